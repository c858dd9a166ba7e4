#pragma once

#include <QCoreApplication>
#include <QString>

namespace app {

struct Options
{
    // Load the driver library from this file instead of the system's library search.
    QString driverFile;
    // Run on the virtual board, with its own window, instead of the driver library.
    bool virtualBoard = false;
};

// Reads the command line. --help and --version print and end the program here.
Options parseCommandLine(const QCoreApplication &application);

} // namespace app
