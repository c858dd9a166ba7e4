#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace widgets {

// A top-level window that frames contents: widgets made to be shown in a window, each of
// which keeps its own size, pixel layout and names. One content fills the window. Several
// stand side by side, each after the first set off by a line and titled above with its own
// window title, by which a screen reader names it too. The window is titled as its first
// content; every title is followed as it changes. The window is as large as its contents need
// and no larger. The keyboard focus the first content chose is the window's.
//
// It only frames: whoever made it places, shows and closes it.
class ContentWindow : public QWidget
{
    Q_OBJECT

public:
    // The contents become the window's children, and end with it.
    ContentWindow(const QList<QWidget *> &contents, Qt::WindowFlags flags);

    const QList<QWidget *> &contents() const { return contents_; }

private:
    // Content i's title changed.
    void followTitle(qsizetype i, const QString &title);

    QList<QWidget *> contents_;
    // Where each content's title is shown: the window's own for the first, a label above it
    // for each later one.
    QList<QLabel *> titles_;
};

} // namespace widgets
