#include "app/PanelButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace app {

PanelButton::PanelButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

void PanelButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    // A checked toggle button looks held down, the same as while the mouse presses it.
    if (option.state & QStyle::State_On)
        option.state |= QStyle::State_Sunken;
    painter.drawControl(QStyle::CE_PushButton, option);

    // Pressed, the caption moves a pixel down and right, as on classic desktop buttons.
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & QStyle::State_Sunken)
        area.translate(1, 1);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}

} // namespace app
