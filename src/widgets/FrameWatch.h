#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

namespace widgets {

// Tells once that the window system has framed a window. Most window systems give the
// size of a window's frame (title bar and border) only after the window is mapped, so a
// window placed by its frame before its first show is placed again when this tells.
// A window that is painted with the frame it had when watched (none, or one known early)
// needs nothing more: the watch ends then without a word. It is the window's child, and
// deletes itself once it ends.
class FrameWatch : public QObject
{
    Q_OBJECT

public:
    // Watch before the window's first show.
    explicit FrameWatch(QWidget &window);

    static QMargins frameOf(const QWidget &window);

signals:
    void framed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    QWidget &window_;
    QMargins frame_;
    bool ended_ = false;
};

} // namespace widgets
