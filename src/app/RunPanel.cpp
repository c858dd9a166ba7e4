#include "app/RunPanel.h"

#include "app/Application.h"
#include "app/ControlPanel.h"
#include "app/DriverMessages.h"
#include "app/Language.h"
#include "app/PanelWindows.h"
#include "board/DriverLibraryBoard.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "common/Random.h"
#include "platform/Arguments.h"
#include "platform/Process.h"

#include <QCoreApplication>
#include <memory>
#include <optional>

namespace app {

PanelBoard namedBoard(const Options &options)
{
    if (options.virtualBoard) {
        auto virtualBoard = std::make_unique<board::VirtualBoard>(options.cardAddress);
        board::VirtualBoard &shown = *virtualBoard;
        PanelBoard made(std::move(virtualBoard));
        made.makeView = [&shown] { return std::make_unique<boardwindow::BoardView>(shown); };
        return made;
    }
    auto driver = std::make_unique<board::DriverLibraryBoard>(
        options.driverFile.isEmpty() ? board::DriverLibraryBoard::defaultLibraryName()
                                     : options.driverFile);
    board::DriverLibraryBoard &faulting = *driver;
    PanelBoard made(std::move(driver));
    made.showFaultsIn = [&faulting](ControlPanel &panel) { reportDriverFaults(faulting, panel); };
    return made;
}

namespace {

// The board, the windows and their event loop; all of it is gone when this returns.
int runWindows(Application &application, const Options &options, const BoardFactory &makeBoard)
{
    const PanelBoard board = makeBoard(options);
    common::StdRandom random;
    auto panel = std::make_unique<ControlPanel>(*board.board, random);
    panel->setCardAddress(options.cardAddress);
    if (board.showFaultsIn)
        board.showFaultsIn(*panel);
    QObject::connect(panel.get(), &ControlPanel::faulted, &application, &Application::stop);
    application.setQuitOnLastWindowClosed(false);

    // The windows hold the contents from here on (the board's view, where it has one, made as
    // they show), and end before the board they show.
    PanelWindows windows(std::move(panel), board.makeView);
    QObject::connect(&windows, &PanelWindows::closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.show();
    return application.exec();
}

} // namespace

int runPanel(int &argc, char **argv, const Options &options, const BoardFactory &makeBoard)
{
    Application application(argc, argv);
    const Translation translation(options.language);
    const int status = runWindows(application, options, makeBoard);
    // A fault is shown only now, from no handler and with no timer left to tick.
    if (!application.faultMessage().isEmpty())
        return application.showFault();
    return status;
}

int runProgram(int &argc, char **argv)
{
    platform::prepareProcess();
    const QStringList arguments = platform::commandLineArguments(argc, argv);
    // Read before the graphical application object exists, so --help and --version need no
    // display. For English a plain one meanwhile carries the translation; German, the source
    // texts, needs none (nor does Qt then set up the locale before the panel runs, with its
    // note on a locale that is not UTF-8).
    CommandLine commandLine;
    {
        const Language language = startLanguage(arguments);
        std::optional<QCoreApplication> words;
        std::optional<Translation> translation;
        if (language != Language::German) {
            words.emplace(argc, argv);
            translation.emplace(language);
        }
        commandLine = parseCommandLine(arguments);
        if (commandLine.action != CommandLine::Action::Run)
            return finish(commandLine);
    }
    return runPanel(argc, argv, commandLine.options);
}

} // namespace app
