#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace widgets {

// A top-level window that frames contents: widgets made to be shown in a window, each of
// which keeps its own size, pixel layout and names. One content fills the window. Several
// stand side by side, each after the first set off by a line and titled above with its own
// window title, by which a screen reader names it too. The window is titled as its first
// content, and is as large as its contents need and no larger.
//
// Closing the window closes its contents, first to last, each with the close event it would
// get as a window of its own; the window closes once every content has accepted. A content
// that closes itself as a window does closes window() instead, which is itself where it is
// shown alone.
class ContentWindow : public QWidget
{
    Q_OBJECT

public:
    // The contents become the window's children, and end with it.
    ContentWindow(const QList<QWidget *> &contents, Qt::WindowFlags flags);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QList<QPointer<QWidget>> contents_;
};

} // namespace widgets
