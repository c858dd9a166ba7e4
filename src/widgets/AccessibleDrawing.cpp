#include "widgets/AccessibleDrawing.h"

#include "widgets/SurfaceWidget.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace widgets {

namespace {

// A surface as its drawing describes it. A bar is an indicator: its progress is its value,
// which a reader can read but not set, and it offers no action, not even to take the focus.
class SurfaceAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SurfaceAccessible(QWidget &surface) : QAccessibleWidget(&surface) {}

    QAccessible::Role role() const override
    {
        const AccessibleDrawing *drawn = drawing();
        return drawn ? drawn->role() : QAccessibleWidget::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (percent() >= 0)
            s.readOnly = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && percent() >= 0)
            return QStringLiteral("%1 %").arg(percent());
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && percent() >= 0)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::ActionInterface && percent() >= 0)
            return nullptr;
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return percent(); }
    void setCurrentValue(const QVariant &) override {} // shown, not set
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // None once the surface is on its way out: while QWidget's destructor runs, the object is
    // a SurfaceWidget no longer, and its drawing is gone.
    const AccessibleDrawing *drawing() const
    {
        const auto *surface = qobject_cast<const SurfaceWidget *>(object());
        return surface ? &surface->accessibleDrawing() : nullptr;
    }
    int percent() const
    {
        const AccessibleDrawing *drawn = drawing();
        return drawn ? drawn->percent() : -1;
    }
};

// Qt asks once for each class along an object's ancestry, most derived first; the answer
// depends on the class alone.
QAccessibleInterface *surfaceFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(SurfaceWidget::staticMetaObject.className()))
        return new SurfaceAccessible(*static_cast<SurfaceWidget *>(object));
    return nullptr;
}

} // namespace

AccessibleDrawing::AccessibleDrawing(QWidget &surface) : surface_(surface)
{
    static const bool installed = (QAccessible::installFactory(surfaceFactory), true);
    Q_UNUSED(installed);
}

void AccessibleDrawing::setPercent(int percent)
{
    if (percent == percent_)
        return;
    percent_ = percent;
    // Nobody listens: nothing to gather.
    if (QAccessible::isActive())
        announcer_.changed();
}

void AccessibleDrawing::announce()
{
    // Only what differs from the last announcement.
    if (percent_ >= 0 && percent_ != announcedPercent_ && QAccessible::isActive()) {
        announcedPercent_ = percent_;
        QAccessibleValueChangeEvent event(&surface_, percent_);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace widgets
