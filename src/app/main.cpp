#include "app/CommandLine.h"
#include "app/RunPanel.h"
#include "platform/Arguments.h"
#include "platform/Process.h"

int main(int argc, char *argv[])
{
    platform::prepareProcess();
    // Read before the application object exists, so --help and --version need no display.
    const app::CommandLine commandLine =
        app::parseCommandLine(platform::commandLineArguments(argc, argv));
    if (commandLine.action != app::CommandLine::Action::Run)
        return app::finish(commandLine);
    return app::runPanel(argc, argv, commandLine.options);
}
