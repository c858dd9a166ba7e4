#pragma once

#include <QApplication>
#include <QString>

namespace app {

// The application object, with the program's name and version and the panel's look (style,
// icon, fonts) set up for every window it will show.
//
// A fault that escapes a handler (an arithmetic overflow, which play never produces) stops
// the panel instead of leaving it in a state no handler expects: the fault is written to
// standard error, no further event reaches any receiver, and the event loop ends with
// EXIT_FAILURE. Once the panel's windows (and with them their timers) are gone, showFault()
// tells the user in a box, outside any handler.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs the event loop until the panel ends or a fault stops it; returns its status.
    int run();

    // The message of the fault that stopped the panel; empty while none did.
    QString faultMessage() const { return fault_; }

    // Shows faultMessage() in a box and waits for the user; returns the status the program
    // ends with. Call only after run() and with the panel's windows gone.
    int showFault();

private:
    void stop(const QString &message);

    QString fault_;
    bool stopped_ = false;
};

} // namespace app
