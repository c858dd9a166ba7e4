#pragma once

#include "game/Controls.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;

namespace boardwindow {

// The keyboard keys that hold the virtual board's five inputs, and the event filter that turns
// them into held inputs.
//
// Installed on the application, the filter takes exactly these keys, press and release, on
// their way to a widget of the panel's own windows (those it serves), before the widget sees
// them: so they work whichever of the panel's windows is active and never reach a focused
// control there. A key pressed with Ctrl, Alt or Meta is a shortcut, not an input, and any
// key meant for another window (a message box, say) is not the panel's: both pass on
// untouched. None of the keys is one that a control uses (Space, Enter, Tab, the arrows): only
// letters, the left player's on the left of the keyboard, the right player's on the right,
// and the serve on two keys in the middle so that each player reaches it.
class InputKeys : public QObject
{
    Q_OBJECT

public:
    // A key and the game's control whose input it holds; the game says which input that is.
    struct Binding
    {
        int key; // Qt::Key
        game::Control control;
    };
    static constexpr std::array<Binding, 6> Bindings = {{
        {Qt::Key_W, game::Control::LeftUp},
        {Qt::Key_S, game::Control::LeftDown},
        {Qt::Key_G, game::Control::Serve}, // from the left player's side
        {Qt::Key_H, game::Control::Serve}, // from the right player's side
        {Qt::Key_O, game::Control::RightUp},
        {Qt::Key_L, game::Control::RightDown},
    }};

    // The keys of a control as written on the board window: {"W"}, {"G", "H"}.
    static QStringList keyNames(game::Control control);

    explicit InputKeys(QObject *parent = nullptr);

    // Takes the keys meant for this widget, the widgets inside it and the window it is in.
    void serve(QWidget &widget);

    // The inputs held by keys now, input n in bit n-1.
    std::int32_t heldInputs() const;

    // A key went down or up. Returns whether it is an input key, which the caller then
    // keeps from everyone else. The keyboard's auto-repeat changes nothing.
    bool keyPressed(int key, bool autoRepeat = false);
    bool keyReleased(int key, bool autoRepeat = false);
    // Lets go of every key: a key released while another program had the keyboard sends
    // no release to us.
    void releaseAll();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void heldInputsChanged(std::int32_t bits);

private:
    bool setKey(int key, bool autoRepeat, bool down);
    bool serves(const QObject *receiver) const;
    bool isDown(int key) const;

    QList<QPointer<QWidget>> served_;
    std::array<bool, Bindings.size()> down_{};
};

} // namespace boardwindow
