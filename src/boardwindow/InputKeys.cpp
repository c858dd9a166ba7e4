#include "boardwindow/InputKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace boardwindow {

int InputKeys::inputForKey(int key)
{
    for (const Binding &binding : Bindings)
        if (binding.key == key)
            return game::inputOf(binding.control);
    return 0;
}

QStringList InputKeys::keyNames(game::Control control)
{
    QStringList names;
    for (const Binding &binding : Bindings)
        if (binding.control == control)
            names << QKeySequence(binding.key).toString();
    return names;
}

InputKeys::InputKeys(QObject *parent) : QObject(parent) {}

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
        const auto *key = static_cast<const QKeyEvent *>(event);
        return event->type() == QEvent::KeyPress ? keyPressed(key->key(), key->isAutoRepeat())
                                                 : keyReleased(key->key(), key->isAutoRepeat());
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
