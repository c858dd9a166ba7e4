#include "boardwindow/Lamp.h"

#include "draw/Fonts.h"
#include "widgets/Announcer.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace boardwindow {

namespace {

QString stateText(bool on)
{
    return on ? Lamp::tr("an") : Lamp::tr("aus");
}

// A lamp as a screen reader finds it: a text named by its output, its state in the
// description alone, which is announced when it changes. Not a check box: there is nothing a
// user could switch.
class LampAccessible : public QAccessibleWidget
{
public:
    explicit LampAccessible(QWidget *lamp) : QAccessibleWidget(lamp, QAccessible::StaticText) {}
};

// Qt asks once for each class along an object's ancestry, most derived first.
QAccessibleInterface *lampFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Lamp::staticMetaObject.className()) && object->isWidgetType())
        return new LampAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

Lamp::Lamp(int number, QWidget *parent)
    : QWidget(parent), number_(number),
      // The description tells the state and announces its change (DescriptionChanged).
      announcer_(std::make_unique<widgets::Announcer>(
          [this] { setAccessibleDescription(stateText(on_)); }))
{
    static const bool installed = (QAccessible::installFactory(lampFactory), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("lamp%1").arg(number));
    setAccessibleName(tr("Ausgang %1").arg(number));
    setAccessibleDescription(stateText(on_));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(draw::classicFont());
    fitToFont();
}

void Lamp::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    update(Box);
    announcer_->changed();
}

Lamp::~Lamp() = default;

void Lamp::fitToFont()
{
    const QFontMetricsF metrics(font());
    setFixedSize(Width, NumberTop + static_cast<int>(std::ceil(metrics.height())));
}

void Lamp::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitToFont();
    QWidget::changeEvent(event);
}

// Painted at the screen's own resolution: the number stays sharp on a scaled screen.
void Lamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(draw::toRgb(Board)));
    painter.fillRect(Box, QColor(draw::toRgb(on_ ? On : Off)));
    const QString text = QString::number(number_);
    const QFontMetricsF metrics(font());
    painter.setPen(QColor(draw::toRgb(Number)));
    painter.drawText(QPointF(Box.center().x() + 1 - metrics.horizontalAdvance(text) / 2,
                             NumberTop + metrics.ascent()),
                     text);
}

} // namespace boardwindow
