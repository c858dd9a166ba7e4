#include "app/Application.h"

#include "app/Identity.h"
#include "app/Logging.h"
#include "app/PanelIcon.h"
#include "app/PanelStyle.h"
#include "draw/Fonts.h"

#include <QMessageBox>
#include <QPalette>
#include <QStyleHints>
#include <QTimer>
#include <cstdlib>

namespace app {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromUtf8(identity::Name));
    setApplicationVersion(QString::fromUtf8(identity::Version));
    setStyle(new PanelStyle);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Light on every system: Qt 6.8 would follow a dark scheme (Windows' dark app mode, a
    // Linux desktop's dark setting), Qt 6.4 does not. Asked for, the system's own colours of
    // its light scheme still count, a high-contrast one among them; where the desktop's
    // theme stays dark all the same (a GTK theme set to its dark variant), Fusion's light
    // face colour stands in, the others made from it (the style's own palette would be dark).
    styleHints()->setColorScheme(Qt::ColorScheme::Light);
    if (styleHints()->colorScheme() == Qt::ColorScheme::Dark)
        setPalette(QPalette(QColor(0xef, 0xef, 0xef)));
#endif
    // Given at the event loop's first turn, once the first window is on its way: on X11 the
    // window takes its icon as a property of 300 KB, which it need not wait for to show. (On
    // Windows every window has it from the start, from the program's own icon resource.)
    QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(panelIcon()); });
    // Lets a Wayland desktop match the window to its desktop entry, and so to its icon.
    setDesktopFileName(QString::fromUtf8(identity::DesktopId));
    draw::installFontSubstitutes();
    installMessageHandler();
}

void Application::stop(const QString &message)
{
    const QString text = tr("Programmfehler: %1.\n\nDas Programm wird beendet.").arg(message);
    // Standard error first: it holds the message even where no box can be shown.
    qCCritical(lcPanel).noquote() << text;
    // The first fault is the cause; a later one only ends it sooner.
    if (fault_.isEmpty())
        fault_ = text;
    exit(EXIT_FAILURE);
}

int Application::showFault()
{
    // Without a console (a Windows program started from its menu) the box is all a user
    // sees of it.
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(identity::Title), fault_,
                    QMessageBox::Ok);
    box.setFont(draw::inClassicFace(box.font()));
    box.exec();
    return EXIT_FAILURE;
}

} // namespace app
