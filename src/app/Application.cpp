#include "app/Application.h"

#include "app/Identity.h"
#include "app/Logging.h"
#include "app/PanelIcon.h"
#include "app/PanelStyle.h"
#include "draw/Fonts.h"

#include <QMessageBox>
#include <cstdlib>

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
    QFont font = box.font();
    font.setFamily(draw::classicFont().family());
    box.setFont(font);
    box.exec();
    return EXIT_FAILURE;
}

} // namespace app
