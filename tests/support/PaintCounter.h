#pragma once

#include <QEvent>
#include <QObject>

namespace testsupport {

// Counts the paints a widget gets, from outside it: for measuring a repaint rate.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QObject &widget) { widget.installEventFilter(this); }

    quint64 count() const { return count_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    quint64 count_ = 0;
};

} // namespace testsupport
