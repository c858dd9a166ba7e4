#include "app/Application.h"

#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace app {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    describeProgram();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &fault) {
        std::fprintf(stderr, "k8055panel: Programmfehler: %s\nDas Programm wird beendet.\n",
                     fault.what());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace app
