#pragma once

#include "app/Language.h"
#include "board/Board.h"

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
    // The card address "Verbindung herstellen" opens, and the virtual board answers at.
    std::int32_t cardAddress = board::DefaultCardAddress;
    // The language the panel speaks: --language's, else the user's (startLanguage()).
    Language language = Language::German;
};

// What the command line asks for: the panel run with its options, or a text printed and the
// program ended. Every text is in the language the program speaks (Language.h).
struct CommandLine
{
    enum class Action
    {
        Run,
        // The text on standard output, then success: --help, --version.
        Print,
        // The text, an error with a pointer to --help, on standard error, then failure.
        Fail,
    };

    Action action = Action::Run;
    QString text;
    Options options;
    // The text as a message box shows it, where it differs: a box's font is proportional, so
    // the help's columns there become lines of their own. Empty where the box shows text.
    QString boxText;
};

// Every option the program accepts, in the order --help lists them; hidden ones included.
QList<QCommandLineOption> commandLineOptions();

// How the help is laid out: in columns for a console's fixed-width font, or each option on a
// line of its own above its description, for a message box, which wraps the lines itself.
enum class HelpLayout
{
    Columns,
    Lines,
};

// The help that --help prints.
QString helpText(HelpLayout layout = HelpLayout::Columns);

// The option that names the driver's file, as a message shows it: "--driver DATEI".
QString driverOptionUsage();

// Reads the command line, program name first. Needs no graphical application object, so
// main() can call it before that one, and --help and --version work without a display; its
// texts are in the language the running application's translation gives (Translation).
CommandLine parseCommandLine(const QStringList &arguments);

// Prints a Print or Fail outcome's text where it belongs, or shows it in a message box where
// printing would reach no one (Windows, started without a console); returns the exit status.
// Call it before the application object exists: the box waits for the user.
int finish(const CommandLine &commandLine);

} // namespace app
