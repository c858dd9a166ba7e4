#pragma once

#include <QApplication>

namespace app {

// The application object, with the program's name and version and the panel's look (style,
// icon, fonts) set up for every window it will show. A fault that escapes a handler (an arithmetic
// overflow, which play never produces) ends the program with a clear message instead of undefined
// behaviour inside the event loop.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace app
