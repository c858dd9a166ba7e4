#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

namespace app {

struct Options
{
    // Load the driver library from this file instead of the system's library search.
    QString driverFile;
    // Run on the virtual board, with its own window, instead of the driver library.
    bool virtualBoard = false;
};

// Sets the program's name and version, which --version and --help print.
void describeProgram();

// Every option the program accepts, in the order --help lists them; hidden ones included.
QList<QCommandLineOption> commandLineOptions();

// The German help that --help prints.
QString helpText();

// Reads the command line; --help, --version and a wrong option print and end the program
// here. Runs before the graphical application exists, so these work without a display.
// Everything printed is German, whatever the user's locale.
Options parseCommandLine(const QStringList &arguments);

} // namespace app
