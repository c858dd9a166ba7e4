#include "boardwindow/InputKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using boardwindow::InputKeys;

namespace {

// The keys with a widget they serve, which every key event below is meant for.
struct ServedKeys : InputKeys
{
    QWidget window;
    ServedKeys() { serve(window); }
};

bool send(ServedKeys &keys, QEvent::Type type, int key, bool autoRepeat = false,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    return keys.eventFilter(&keys.window, &event);
}

bool press(ServedKeys &keys, int key, bool autoRepeat = false)
{
    return send(keys, QEvent::KeyPress, key, autoRepeat);
}

bool release(ServedKeys &keys, int key, bool autoRepeat = false)
{
    return send(keys, QEvent::KeyRelease, key, autoRepeat);
}

// A window with the kinds of control the panel has, shown and active, with the input keys
// filtering the whole application as they do when the panel runs on the virtual board.
struct Panel
{
    QWidget window;
    QPushButton *button = new QPushButton(QStringLiteral("Verbindung herstellen"), &window);
    QCheckBox *checkBox = new QCheckBox(QStringLiteral("Licht 1 an/aus"), &window);
    InputKeys keys;

    Panel()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(checkBox);
        qApp->installEventFilter(&keys);
        keys.serve(window);
        window.show();
        window.activateWindow();
    }
    QAbstractButton *control(const QString &kind)
    {
        return kind == QLatin1String("button") ? static_cast<QAbstractButton *>(button) : checkBox;
    }
};

} // namespace

class VirtualKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void eachKeyHoldsItsInput_data();
    void eachKeyHoldsItsInput();
    void autoRepeatAndSecondKeysChangeNothing();
    void leavingTheApplicationLetsGoOfEveryKey();
    void inputKeyNeverReachesTheFocusedControl_data();
    void inputKeyNeverReachesTheFocusedControl();
    void controlKeysStillWork();
};

void VirtualKeysTest::eachKeyHoldsItsInput_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("bits");

    // The keys written on the board window and in the README.
    QTest::newRow("W: left paddle up") << int(Qt::Key_W) << 1;
    QTest::newRow("S: left paddle down") << int(Qt::Key_S) << 2;
    QTest::newRow("G: serve") << int(Qt::Key_G) << 4;
    QTest::newRow("H: serve") << int(Qt::Key_H) << 4;
    QTest::newRow("O: right paddle up") << int(Qt::Key_O) << 8;
    QTest::newRow("L: right paddle down") << int(Qt::Key_L) << 16;
    // The keys the main window's controls use, and any other, pass untouched.
    QTest::newRow("Space") << int(Qt::Key_Space) << 0;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 0;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0;
    QTest::newRow("A") << int(Qt::Key_A) << 0;
}

void VirtualKeysTest::eachKeyHoldsItsInput()
{
    QFETCH(int, key);
    QFETCH(int, bits);

    ServedKeys keys;
    QSignalSpy changed(&keys, &InputKeys::heldInputsChanged);
    QCOMPARE(press(keys, key), bits != 0);
    QCOMPARE(keys.heldInputs(), bits);
    QCOMPARE(release(keys, key), bits != 0);
    QCOMPARE(keys.heldInputs(), 0);
    QCOMPARE(changed.count(), bits != 0 ? 2 : 0);
}

void VirtualKeysTest::autoRepeatAndSecondKeysChangeNothing()
{
    ServedKeys keys;
    QSignalSpy changed(&keys, &InputKeys::heldInputsChanged);

    QVERIFY(press(keys, Qt::Key_W));
    // The keyboard repeats a held key as release and press pairs: the input stays held,
    // and the repeats are kept from the controls too.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(release(keys, Qt::Key_W, true));
        QVERIFY(press(keys, Qt::Key_W, true));
    }
    QCOMPARE(keys.heldInputs(), 1);
    QCOMPARE(changed.count(), 1);

    // Both serve keys down: the serve holds until the last of them is let go.
    press(keys, Qt::Key_G);
    press(keys, Qt::Key_H);
    release(keys, Qt::Key_G);
    QCOMPARE(keys.heldInputs(), 1 | 4);
    release(keys, Qt::Key_H);
    QCOMPARE(keys.heldInputs(), 1);

    // A release without its press (the key went down in another program) changes nothing.
    QVERIFY(release(keys, Qt::Key_L));
    QCOMPARE(keys.heldInputs(), 1);
    QCOMPARE(changed.count(), 3);

    // Ctrl pressed while W is held: W's release still lets go of its input.
    QVERIFY(send(keys, QEvent::KeyRelease, Qt::Key_W, false, Qt::ControlModifier));
    QCOMPARE(keys.heldInputs(), 0);
}

void VirtualKeysTest::leavingTheApplicationLetsGoOfEveryKey()
{
    ServedKeys keys;
    press(keys, Qt::Key_S);
    press(keys, Qt::Key_O);
    QCOMPARE(keys.heldInputs(), 2 | 8);

    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QVERIFY(!keys.eventFilter(qApp, &inactive));
    QCOMPARE(keys.heldInputs(), 0);
}

void VirtualKeysTest::inputKeyNeverReachesTheFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("held");

    // Inputs 1 and 2 move the left paddle, 3 serves, 4 and 5 move the right one.
    static constexpr struct
    {
        Qt::Key key;
        const char *name;
        int held;
    } keys[] = {{Qt::Key_W, "W", 0b00001}, {Qt::Key_S, "S", 0b00010}, {Qt::Key_G, "G", 0b00100},
                {Qt::Key_H, "H", 0b00100}, {Qt::Key_O, "O", 0b01000}, {Qt::Key_L, "L", 0b10000}};
    for (const char *control : {"button", "check box"})
        for (const auto &key : keys)
            QTest::addRow("%s, key %s", control, key.name)
                << QString::fromLatin1(control) << int(key.key) << key.held;
}

void VirtualKeysTest::inputKeyNeverReachesTheFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, held);

    Panel panel;
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    QAbstractButton *button = panel.control(control);
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);
    const bool checked = button->isChecked();
    QSignalSpy pressed(button, &QAbstractButton::pressed);

    // Through the window system, as a real key arrives.
    QTest::keyPress(panel.window.windowHandle(), Qt::Key(key));
    QCOMPARE(panel.keys.heldInputs(), held);
    QTest::keyRelease(panel.window.windowHandle(), Qt::Key(key));
    QCOMPARE(panel.keys.heldInputs(), 0);

    QCOMPARE(pressed.count(), 0);
    QCOMPARE(button->isChecked(), checked);
    QCOMPARE(QApplication::focusWidget(), button);
}

// The filter takes the input keys only: a focused button is still pressed with Space and
// the focus still moves with Tab.
void VirtualKeysTest::controlKeysStillWork()
{
    Panel panel;
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    QAbstractButton *button = panel.control(QStringLiteral("button"));
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    QTest::keyClick(panel.window.windowHandle(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QTest::keyClick(panel.window.windowHandle(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != button);
    QCOMPARE(panel.keys.heldInputs(), 0);
}

QTEST_MAIN(VirtualKeysTest)
#include "tst_virtualkeys.moc"
