// The light run as the main window runs it: its toggle button, its timer and its bar.
#include "app/ControlPanel.h"
#include "draw/Canvas.h"
#include "platform/PreciseTimer.h"
#include "support/Named.h"
#include "support/RecordingBoard.h"
#include "support/ScriptedRandom.h"
#include "tst_lightrun_bar.h"
#include "widgets/SurfaceWidget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

class TestLightRunWindow : public QObject
{
    Q_OBJECT

private slots:
    void theToggleButtonRunsTheWindowsTimerAndBar();
};

void TestLightRunWindow::theToggleButtonRunsTheWindowsTimerAndBar()
{
    // The board and the generator are declared before the window that works on them; locals are
    // destroyed in reverse order, so both outlive it.
    testsupport::RecordingBoard board;
    testsupport::ScriptedRandom random;
    app::ControlPanel window(board, random, 1);
    auto *toggle = window.findChild<QPushButton *>(QStringLiteral("Check1"));
    QVERIFY(toggle);
    const draw::Canvas &bar =
        testsupport::named<widgets::SurfaceWidget>(window, "Picture1").canvas();
    // The window chooses the colours of this bar, so the expected strips use the canvas's own pair
    // instead of the header's Back and Fore.
    const Colour back = bar.backColour();
    const Colour fore = bar.foreColour();

    toggle->click();
    QVERIFY(toggle->isChecked());
    QVERIFY(testsupport::named<platform::PreciseTimer>(window, "Timer1").isEnabled());
    QCOMPARE(testsupport::named<platform::PreciseTimer>(window, "Timer1").interval(), 1);

    // Set only now, because building the panel already draws random numbers for the stars. These
    // draws mean no light, light 4 on and light 4 off, hence the writes 0, 8, 0; three ticks make
    // the upper strip 3 pixels wide.
    random.script = {0.0f, 0.5f, 0.5f};
    for (int i = 0; i < 3; ++i)
        emit testsupport::named<platform::PreciseTimer>(window, "Timer1").timeout();
    QCOMPARE(board.writes(), (QList<std::int32_t>{0, 8, 0}));
    QString wrong = wrongPixel(bar, strips(3, 0, back, fore));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // One more flip leaves light 4 on, so the pattern is 8 at the stop and a kept pattern can be
    // told from a cleared one.
    random.script = {0.5f};
    emit testsupport::named<platform::PreciseTimer>(window, "Timer1").timeout();
    board.calls.clear();
    toggle->click();
    QVERIFY(!toggle->isChecked());
    QVERIFY(!testsupport::named<platform::PreciseTimer>(window, "Timer1").isEnabled());
    QCOMPARE(board.calls, QStringList{QStringLiteral("ClearAllDigital")});
    QCOMPARE(window.outputLights().DigitalOut(), 8);
    wrong = wrongPixel(bar, allOf(back));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The run flips bits, never the boxes.
    for (const QCheckBox *box : window.findChildren<QCheckBox *>())
        QVERIFY(!box->isChecked());
}

QTEST_MAIN(TestLightRunWindow)
#include "tst_lightrun_window.moc"
