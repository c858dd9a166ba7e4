#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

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
    const QCommandLineOption virtualBoard(
        QStringList{QStringLiteral("virtual")},
        QStringLiteral("Betreibt das Bedienfeld ohne Karte an einer virtuellen Karte, deren "
                       "Ausgänge und Eingänge ein zweites Fenster zeigt; die Eingänge "
                       "halten dort Knöpfe und Tasten."));
    parser.addOption(virtualBoard);
    parser.process(application);

    Options options;
    options.driverFile = parser.value(driver);
    options.virtualBoard = parser.isSet(virtualBoard);
    if (options.virtualBoard && parser.isSet(driver)) {
        std::fputs("k8055panel: --virtual und --driver schließen einander aus.\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    return options;
}

} // namespace app
