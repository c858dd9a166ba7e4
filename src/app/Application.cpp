#include "app/Application.h"

#include "app/Identity.h"
#include "app/Logging.h"
#include "app/PanelIcon.h"
#include "app/PanelStyle.h"
#include "draw/Fonts.h"

#include <QMessageBox>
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
    installMessageHandler();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // After a fault nothing of the panel runs again, its timers' ticks least of all.
    if (stopped_)
        return false;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &fault) {
        stop(QString::fromUtf8(fault.what()));
        return false;
    }
}

void Application::stop(const QString &message)
{
    const QString text =
        QStringLiteral("Programmfehler: %1.\n\nDas Programm wird beendet.").arg(message);
    // Standard error first: it holds the message even where no box can be shown.
    qCCritical(lcPanel).noquote() << text;
    // The first fault is the cause; a later one (in the box, say) only ends it sooner.
    if (fault_.isEmpty())
        fault_ = text;
    stopped_ = true;
    exit(EXIT_FAILURE);
}

int Application::run()
{
    const int status = exec();
    // The loop is over and no handler runs any more: the windows close down as usual.
    stopped_ = false;
    return status;
}

int Application::showFault()
{
    // Without a console (a Windows program started from its menu) the box is all a user
    // sees of it.
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(identity::Title), fault_,
                    QMessageBox::Ok);
    QFont font = box.font();
    font.setFamily(draw::classicFont().family());
    box.setFont(font);
    box.exec();
    return EXIT_FAILURE;
}

} // namespace app
