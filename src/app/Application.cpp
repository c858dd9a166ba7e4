#include "app/Application.h"

#include "app/Identity.h"
#include "app/PanelIcon.h"
#include "app/PanelStyle.h"
#include "draw/Fonts.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace app {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromUtf8(identity::Name));
    setApplicationVersion(QString::fromUtf8(identity::Version));
    setStyle(new PanelStyle);
    setWindowIcon(panelIcon());
    // Lets a Wayland desktop match the window to its desktop entry, and so to its icon.
    setDesktopFileName(QString::fromUtf8(identity::DesktopId));
    draw::installFontSubstitutes();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &fault) {
        std::fprintf(stderr, "%s: Programmfehler: %s\nDas Programm wird beendet.\n", identity::Name,
                     fault.what());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace app
