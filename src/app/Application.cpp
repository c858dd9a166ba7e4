#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace app {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("k8055panel"));
    setApplicationDisplayName(QStringLiteral("Skendra K8055"));
    setApplicationVersion(QStringLiteral(K8055_VERSION));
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
