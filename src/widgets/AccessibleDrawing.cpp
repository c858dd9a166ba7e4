#include "widgets/AccessibleDrawing.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace widgets {

namespace {

// Each widget's drawing, while both live: the reader's interfaces know only the widget.
QHash<const QObject *, const AccessibleDrawing *> &drawings()
{
    static QHash<const QObject *, const AccessibleDrawing *> byWidget;
    return byWidget;
}

const AccessibleDrawing *drawingOf(const QObject *surface)
{
    return drawings().value(surface);
}

// One lamp on a surface: a child without a widget of its own.
class LampAccessible : public QAccessibleInterface
{
public:
    LampAccessible(QWidget &surface, int index) : surface_(&surface), index_(index) {}

    const QWidget *surface() const { return surface_; }
    int index() const { return index_; }

    bool isValid() const override
    {
        const AccessibleDrawing *drawing = drawingOf(surface_);
        return drawing && index_ < drawing->lampCount();
    }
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
        const AccessibleDrawing::Lamp &lamp = drawingOf(surface_)->lamp(index_);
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
        const QRect box = drawingOf(surface_)->lamp(index_).box;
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
        state.checked = drawingOf(surface_)->lamp(index_).on;
        state.invisible = !surface_->isVisible();
        return state;
    }

private:
    QPointer<QWidget> surface_;
    int index_;
};

// A surface as its drawing describes it; a bar's progress is its value. Once the drawing is
// gone (the widget on its way out), a plain widget's.
class SurfaceAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SurfaceAccessible(QWidget &surface) : QAccessibleWidget(&surface) {}

    ~SurfaceAccessible() override
    {
        for (const QAccessible::Id id : lampIds_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override
    {
        const AccessibleDrawing *drawing = drawingOf(object());
        return drawing ? drawing->role() : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && percent() >= 0)
            return QStringLiteral("%1 %").arg(percent());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override
    {
        const AccessibleDrawing *drawing = drawingOf(object());
        return drawing ? drawing->lampCount() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const auto i = static_cast<std::size_t>(index);
        if (lampIds_.size() <= i)
            lampIds_.resize(i + 1, 0);
        if (lampIds_[i] == 0)
            lampIds_[i] =
                QAccessible::registerAccessibleInterface(new LampAccessible(*widget(), index));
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
        if (type == QAccessible::ValueInterface && percent() >= 0)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return percent(); }
    void setCurrentValue(const QVariant &) override {} // shown, not set
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    int percent() const
    {
        const AccessibleDrawing *drawing = drawingOf(object());
        return drawing ? drawing->percent() : -1;
    }

    mutable std::vector<QAccessible::Id> lampIds_;
};

QAccessibleInterface *surfaceFactory(const QString &, QObject *object)
{
    // Asked once for each class along the object's ancestry, most derived first: a widget
    // with a drawing is served at the first ask.
    if (auto *widget = qobject_cast<QWidget *>(object); widget && drawingOf(widget))
        return new SurfaceAccessible(*widget);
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
    drawings().insert(&surface_, this);
    announceTimer_.setSingleShot(true);
    announceTimer_.setInterval(AnnounceIntervalMs);
    QObject::connect(&announceTimer_, &QTimer::timeout, &surface_, [this] { announce(); });
}

AccessibleDrawing::~AccessibleDrawing()
{
    drawings().remove(&surface_);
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
