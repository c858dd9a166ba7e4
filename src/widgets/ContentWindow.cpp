#include "widgets/ContentWindow.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace widgets {

namespace {
// Round a later content's title.
constexpr int TitleMargin = 8;
} // namespace

ContentWindow::ContentWindow(const QList<QWidget *> &contents, Qt::WindowFlags flags)
    : QWidget(nullptr, flags)
{
    Q_ASSERT(!contents.isEmpty());
    QWidget &first = *contents.first();
    setWindowTitle(first.windowTitle());
    // A widget that changes windows loses the focus; the content's choice stays.
    QWidget *const focus = first.focusWidget();
    setFont(first.font());

    // Each keeps its own size and content; the window takes the size they need, and no
    // other. The first reaches the window's edges, as it does alone.
    auto *row = new QHBoxLayout(this);
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(&first, 0, Qt::AlignTop);
    titles_.append(nullptr); // the window's own title
    for (QWidget *content : contents.mid(1)) {
        auto *line = new QFrame(this);
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        row->addWidget(line);
        auto *title = new QLabel(content->windowTitle(), this);
        title->setObjectName(content->objectName() + QStringLiteral("Title"));
        title->setContentsMargins(TitleMargin, TitleMargin, TitleMargin, 0);
        titles_.append(title);
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(title);
        column->addWidget(content);
        column->addStretch();
        row->addLayout(column);
    }
    for (QWidget *content : contents) {
        // A screen reader names each part as its window would be named.
        if (contents.size() > 1)
            content->setAccessibleName(content->windowTitle());
        const qsizetype i = contents_.size();
        contents_.append(content);
        connect(content, &QWidget::windowTitleChanged, this,
                [this, i](const QString &title) { followTitle(i, title); });
    }
    if (focus)
        focus->setFocus();
    // Sized now: a window is placed by its size before it shows.
    row->activate();
}

void ContentWindow::followTitle(qsizetype i, const QString &title)
{
    // Every title is followed where it is shown, and by the name a screen reader gives it.
    if (QLabel *label = titles_[i])
        label->setText(title);
    else
        setWindowTitle(title);
    if (contents_.size() > 1)
        contents_[i]->setAccessibleName(title);
}

} // namespace widgets
