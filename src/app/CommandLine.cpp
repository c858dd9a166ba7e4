#include "app/CommandLine.h"

#include <QCommandLineParser>

namespace app {

Options parseCommandLine(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Bedienfeld für die K8055-USB-Interfacekarte: acht Ausgänge, fünf Eingänge, "
        "Lichtlauf und Pong."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption driver(
        QStringList{QStringLiteral("driver")},
        QStringLiteral("Lädt die Treiberbibliothek der Karte aus DATEI statt über die "
                       "Bibliothekssuche des Systems."),
        QStringLiteral("DATEI"));
    parser.addOption(driver);
    parser.process(application);

    Options options;
    options.driverFile = parser.value(driver);
    return options;
}

} // namespace app
