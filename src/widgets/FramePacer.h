#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace widgets {

// Brings a widget's changes to the screen no faster than the screen refreshes, however fast
// they come: the first change after a quiet frame shows at once, later ones at the end of the
// frame, all of them in one showing. A 1 kHz light run costs one repaint a frame. A frame
// starts when the pacer hands the changes over (calls show), whoever paints them then.
class FramePacer : public QObject
{
    Q_OBJECT

public:
    // show: brings what changed to the screen; called from the event loop, never from
    // changed().
    FramePacer(QWidget &widget, std::function<void()> show);

    // Something changed that the screen does not show yet.
    void changed();

private:
    QWidget &widget_;
    std::function<void()> show_;
    QTimer timer_;
    QElapsedTimer sinceHandedOver_;
};

} // namespace widgets
