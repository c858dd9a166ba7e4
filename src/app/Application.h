#pragma once

#include <QApplication>
#include <QString>

namespace app {

// The application object, with the program's name and version and the panel's look (style,
// icon, fonts) set up for every window it will show.
//
// A fault inside a handler (an arithmetic overflow, which play never produces) stops the
// panel where the handler runs (ControlPanel::guarded) and comes here: stop() writes it to
// standard error and ends the event loop with EXIT_FAILURE. Once the panel's windows (and
// with them their timers) are gone, showFault() tells the user in a box, outside any handler.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    // The message of the fault that stopped the panel; empty while none did.
    QString faultMessage() const { return fault_; }

    // Shows faultMessage() in a box and waits for the user; returns the status the program
    // ends with. Call only after the event loop and with the panel's windows gone.
    int showFault();

public slots:
    // A handler failed: the event loop ends, and the program with it.
    void stop(const QString &message);

private:
    QString fault_;
};

} // namespace app
