#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace app {

void describeProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("k8055panel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(K8055_VERSION));
}

Options parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Bedienfeld für die K8055-USB-Interfacekarte: acht Ausgänge, fünf Eingänge, "
                       "Lichtlauf und Pong."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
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
    // parse(), not process(): process() would want the application object, and with it a
    // display, just to print a line of text.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "k8055panel: %s\n", qPrintable(parser.errorText()));
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet(version)) {
        std::printf("k8055panel %s\n", K8055_VERSION);
        std::exit(EXIT_SUCCESS);
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("k8055panel"));
        std::fputs(qPrintable(text), stdout);
        std::exit(EXIT_SUCCESS);
    }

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
