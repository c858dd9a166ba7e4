#include "widgets/AccessibleDrawing.h"

#include "widgets/SurfaceWidget.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPointer>

namespace widgets {

namespace {

const AccessibleDrawing &drawingOf(const QWidget *surface)
{
    return static_cast<const SurfaceWidget *>(surface)->accessibleDrawing();
}

// One lamp on a surface: a child without a widget of its own.
class LampAccessible : public QAccessibleInterface
{
public:
    LampAccessible(SurfaceWidget &surface, int index) : surface_(&surface), index_(index) {}

    const QWidget *surface() const { return surface_; }
    int index() const { return index_; }

    bool isValid() const override { return surface_ && index_ < drawingOf(surface_).lampCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        const QAccessibleInterface *owner = parent();
        return owner ? owner->window() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(surface_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const AccessibleDrawing::Lamp &lamp = drawingOf(surface_).lamp(index_);
        switch (t) {
        case QAccessible::Name:
            return lamp.name;
        case QAccessible::Value:
        case QAccessible::Description:
            return lampStateText(lamp.on);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        // Nowhere while hidden, as the surface itself.
        if (!isValid() || !surface_->isVisible())
            return {};
        const QRect box = drawingOf(surface_).lamp(index_).box;
        return {surface_->mapToGlobal(box.topLeft()), box.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // A lamp shows an output; nobody switches it here.
        state.readOnly = true;
        state.checkable = true;
        state.checked = drawingOf(surface_).lamp(index_).on;
        state.invisible = !surface_->isVisible();
        return state;
    }

private:
    QPointer<SurfaceWidget> surface_;
    int index_;
};

// A surface as its drawing describes it; a bar's progress is its value.
class SurfaceAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SurfaceAccessible(SurfaceWidget &surface) : QAccessibleWidget(&surface) {}

    ~SurfaceAccessible() override
    {
        for (const QAccessible::Id id : lampIds_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override { return drawing().role(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && drawing().percent() >= 0)
            return QStringLiteral("%1 %").arg(drawing().percent());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return drawing().lampCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const auto i = static_cast<std::size_t>(index);
        if (lampIds_.size() <= i)
            lampIds_.resize(i + 1, 0);
        if (lampIds_[i] == 0)
            lampIds_[i] = QAccessible::registerAccessibleInterface(
                new LampAccessible(*static_cast<SurfaceWidget *>(widget()), index));
        return QAccessible::accessibleInterface(lampIds_[i]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *lamp = dynamic_cast<const LampAccessible *>(child);
        return lamp && lamp->surface() == widget() ? lamp->index() : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *lamp = child(i); lamp->rect().contains(x, y))
                return lamp;
        return nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && drawing().percent() >= 0)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return drawing().percent(); }
    void setCurrentValue(const QVariant &) override {} // shown, not set
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const AccessibleDrawing &drawing() const { return drawingOf(widget()); }

    mutable std::vector<QAccessible::Id> lampIds_;
};

QAccessibleInterface *surfaceFactory(const QString &className, QObject *object)
{
    // Asked once for each class along the object's ancestry, most derived first.
    if (className == QLatin1String(SurfaceWidget::staticMetaObject.className()))
        return new SurfaceAccessible(*static_cast<SurfaceWidget *>(object));
    return nullptr;
}

} // namespace

QString lampStateText(bool on)
{
    return on ? QStringLiteral("an") : QStringLiteral("aus");
}

AccessibleDrawing::AccessibleDrawing(QWidget &surface) : surface_(surface)
{
    static const bool installed = (QAccessible::installFactory(surfaceFactory), true);
    Q_UNUSED(installed);
    announceTimer_.setSingleShot(true);
    announceTimer_.setInterval(AnnounceIntervalMs);
    QObject::connect(&announceTimer_, &QTimer::timeout, &surface_, [this] { announce(); });
}

void AccessibleDrawing::setPercent(int percent)
{
    if (percent == percent_)
        return;
    percent_ = percent;
    announceSoon();
}

int AccessibleDrawing::addLamp(const QString &name, const QRect &box)
{
    lamps_.push_back({name, box, false});
    announcedOn_.push_back(false);
    return lampCount() - 1;
}

void AccessibleDrawing::setLampOn(int index, bool on)
{
    Lamp &lamp = lamps_[static_cast<std::size_t>(index)];
    if (lamp.on == on)
        return;
    lamp.on = on;
    announceSoon();
}

void AccessibleDrawing::announceSoon()
{
    if (!announceTimer_.isActive())
        announceTimer_.start();
}

void AccessibleDrawing::announce()
{
    // Only what differs from the last announcement: a lamp switched on and off again in
    // between has nothing new to say.
    if (percent_ >= 0 && percent_ != announcedPercent_) {
        announcedPercent_ = percent_;
        QAccessibleValueChangeEvent event(&surface_, percent_);
        QAccessible::updateAccessibility(&event);
    }
    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        if (lamps_[i].on == announcedOn_[i])
            continue;
        announcedOn_[i] = lamps_[i].on;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent state(&surface_, changed);
        state.setChild(static_cast<int>(i));
        QAccessible::updateAccessibility(&state);
        QAccessibleEvent description(&surface_, QAccessible::DescriptionChanged);
        description.setChild(static_cast<int>(i));
        QAccessible::updateAccessibility(&description);
    }
}

} // namespace widgets
