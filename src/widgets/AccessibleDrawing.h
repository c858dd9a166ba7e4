#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QTimer>
#include <vector>

class QWidget;

namespace widgets {

// What a screen reader learns of a surface's drawing, which it cannot read itself: the
// surface's role, the progress a bar shows, and the lamps drawn on it, each a child with its
// name and whether it is lit ("an" or "aus"). The surface's name and description are the
// widget's own (QWidget::setAccessibleName and setAccessibleDescription). Whoever draws keeps
// this up to date; the reader reads it through QAccessible, which finds it by the widget for
// as long as both live: any widget may have one, and a SurfaceWidget has.
//
// Changes are announced to assistive technology, gathered to a few a second: a light run
// changes the bar and a lamp every millisecond, far faster than anyone can listen.
class AccessibleDrawing
{
public:
    static constexpr int AnnounceIntervalMs = 100;

    explicit AccessibleDrawing(QWidget &surface);
    ~AccessibleDrawing();
    Q_DISABLE_COPY_MOVE(AccessibleDrawing)

    QAccessible::Role role() const { return role_; }
    void setRole(QAccessible::Role role) { role_ = role; }

    // A bar's progress in percent, 0 to 100, or -1 where the surface shows no progress.
    int percent() const { return percent_; }
    void setPercent(int percent);

    struct Lamp
    {
        QString name;
        QRect box; // on the surface widget
        bool on = false;
    };
    // Adds a lamp, dark, and gives its index.
    int addLamp(const QString &name, const QRect &box);
    int lampCount() const { return static_cast<int>(lamps_.size()); }
    const Lamp &lamp(int index) const { return lamps_[static_cast<std::size_t>(index)]; }
    void setLampOn(int index, bool on);

private:
    void announceSoon();
    void announce();

    QWidget &surface_;
    QAccessible::Role role_ = QAccessible::Graphic;
    int percent_ = -1;
    int announcedPercent_ = -1;
    std::vector<Lamp> lamps_;
    std::vector<bool> announcedOn_;
    QTimer announceTimer_;
};

// What a reader hears for a lamp's state.
QString lampStateText(bool on);

} // namespace widgets
