#include "boardwindow/InputKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace boardwindow {

QStringList InputKeys::keyNames(game::Control control)
{
    QStringList names;
    for (const Binding &binding : Bindings)
        if (binding.control == control)
            names << QKeySequence(binding.key).toString();
    return names;
}

InputKeys::InputKeys(QObject *parent) : QObject(parent) {}

void InputKeys::serve(QWidget &widget)
{
    served_.append(&widget);
}

bool InputKeys::serves(const QObject *receiver) const
{
    // A key reaches the window's handle first and then its widget: only the widget is asked.
    const auto *widget = qobject_cast<const QWidget *>(receiver);
    if (!widget)
        return false;
    // Its window too, which gets the keys while nothing in it has the focus. isAncestorOf()
    // stops at a window's edge: a dialog of the panel is a window of its own.
    return std::any_of(served_.begin(), served_.end(), [widget](const QPointer<QWidget> &w) {
        return w && (w == widget || w->isAncestorOf(widget) || w->window() == widget);
    });
}

bool InputKeys::isDown(int key) const
{
    for (std::size_t i = 0; i < Bindings.size(); ++i)
        if (Bindings[i].key == key && down_[i])
            return true;
    return false;
}

std::int32_t InputKeys::heldInputs() const
{
    std::int32_t bits = 0;
    for (std::size_t i = 0; i < Bindings.size(); ++i)
        if (down_[i])
            bits |= game::inputBit(Bindings[i].control);
    return bits;
}

bool InputKeys::keyPressed(int key, bool autoRepeat)
{
    return setKey(key, autoRepeat, true);
}

bool InputKeys::keyReleased(int key, bool autoRepeat)
{
    return setKey(key, autoRepeat, false);
}

bool InputKeys::setKey(int key, bool autoRepeat, bool down)
{
    std::size_t i = 0;
    while (i < Bindings.size() && Bindings[i].key != key)
        ++i;
    if (i == Bindings.size())
        return false;
    if (autoRepeat || down_[i] == down)
        return true;
    const std::int32_t before = heldInputs();
    down_[i] = down;
    const std::int32_t after = heldInputs();
    if (after != before)
        emit heldInputsChanged(after);
    return true;
}

void InputKeys::releaseAll()
{
    const std::int32_t before = heldInputs();
    down_ = {};
    if (before != 0)
        emit heldInputsChanged(0);
}

bool InputKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!serves(watched))
            break;
        const auto *key = static_cast<const QKeyEvent *>(event);
        // Shift changes nothing: a letter with Caps Lock or Shift still holds its input.
        const bool shortcut =
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
            Qt::NoModifier;
        if (event->type() == QEvent::KeyPress)
            return !shortcut && keyPressed(key->key(), key->isAutoRepeat());
        // A key held before Ctrl went down still lets go of its input.
        if (shortcut && !isDown(key->key()))
            break;
        return keyReleased(key->key(), key->isAutoRepeat());
    }
    case QEvent::ApplicationStateChange:
        if (static_cast<const QApplicationStateChangeEvent *>(event)->applicationState() !=
            Qt::ApplicationActive)
            releaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace boardwindow
