/*
 * Operates the control panel through its own widgets and timers and checks what it shows and which
 * driver calls it makes, in which order. All tests but the last build a Fixture, whose panel talks
 * to a recording board; they clear the board's list of calls after any setup that would blur it,
 * act, and compare the list. The last test puts real driver libraries behind the panel, each with
 * something missing, and holds the report's wording against the panel's behaviour. Style and fonts
 * must be installed before the first panel is built, which initTestCase() does.
 */
#include "app/ControlPanel.h"
#include "app/DriverMessages.h"
#include "app/PanelStyle.h"
#include "board/DriverLibraryBoard.h"
#include "draw/Fonts.h"
#include "support/BoxText.h"
#include "support/Named.h"
#include "support/RecordingBoard.h"
#include "support/ScriptedRandom.h"
#include "support/Try.h"
#include "widgets/SurfaceWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <limits>

using app::ControlPanel;
using testsupport::RecordingBoard;
using testsupport::ScriptedRandom;

namespace {

// A panel with its surroundings, built anew for each test and each row, so no state passes from
// one to the next.
struct Fixture
{
    RecordingBoard board;
    ScriptedRandom random;
    // Must stay the last member. The panel works on the very board and random source declared
    // above it; members are built in this order and destroyed in reverse, so both are there for as
    // long as the panel is.
    ControlPanel window{board, random, 7};

    // Finds a control by its object name, which the tests use throughout. With no type given it
    // comes back as a plain QWidget, enough for clicks, geometry and focus.
    template <typename T = QWidget> T *child(const char *name)
    {
        return &testsupport::named<T>(window, name);
    }
    QString label1() { return child<QLabel>("Label1")->text(); }
    // Given out by reference so that a test can emit timeout() itself and run a tick at once,
    // without waiting for the clock.
    platform::PreciseTimer &timer(const char *name) { return *child<platform::PreciseTimer>(name); }
};

// Room a caption needs inside its control, drawn the way the panel draws it.
bool captionFits(QWidget *control, const QString &caption)
{
    const QFontMetrics metrics(control->font());
    // A check box shares its width with the indicator and the gap after it, and both sizes come
    // from the style in use, so they are asked for and not assumed.
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box);
        const int spacing =
            box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
        // The font's full height may exceed the box by two pixels: a box 13 high takes a font up
        // to 15 high. The indicator gets no such allowance.
        return indicator + spacing + metrics.horizontalAdvance(caption) <= box->width() &&
               metrics.height() <= box->height() + 2 &&
               box->style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, box) <= box->height();
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        // The area inside the button's frame and margins, which is smaller than the button itself.
        const QRect area =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QRect needed =
            metrics.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
        // Wrapping happens at blanks only: no line may be wider than the area.
        return area.contains(needed);
    }
    // What is neither a check box nor a push button has its caption measured as a single line,
    // without wrapping.
    return metrics.horizontalAdvance(caption) <= control->width() &&
           metrics.height() <= control->height();
}

} // namespace

class ControlPanelTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test. Captions are measured with this style and
    // these fonts, so a panel built earlier would be judged by the wrong ones.
    void initTestCase()
    {
        // QApplication takes ownership of the style, so nothing here deletes it.
        QApplication::setStyle(new app::PanelStyle);
        draw::installFontSubstitutes();
    }
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void tabOrderAndFocusFollowTheLayout();
    void startUpPlacesTheStarsAndTouchesNoDriver();
    void lightBoxesRunTheirHandlerOnlyWhenTheirValueChanges();
    void connectShowsTheOutcome_data();
    void connectShowsTheOutcome();
    void disconnectAndEndCallTheDriverInOrder();
    void closeBoxEndsWithoutADriverCall();
    void aFaultInAHandlerStopsThePanelThere();
    void aFaultAmongTheBoxesStopsAtItsBox_data();
    void aFaultAmongTheBoxesStopsAtItsBox();
    void aMissingDriverIsReportedWithoutBlockingAndActsAsNoBoard_data();
    void aMissingDriverIsReportedWithoutBlockingAndActsAsNoBoard();
};

void ControlPanelTest::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // The row's name is also the control's object name, by which the test looks it up; renaming a
    // row makes it look for another control. Size 8.25 and not bold hold unless a row says
    // otherwise.
    const auto add = [](const char *name, const char *caption, int x, int y, int w, int h,
                        double points = 8.25, bool bold = false) {
        QTest::newRow(name) << QString::fromUtf8(caption) << QRect(x, y, w, h) << points << bold;
    };
    add("Command1", "Verbindung herstellen", 8, 8, 81, 41);
    add("Label1", "Status: Nicht verbunden", 24, 56, 129, 17);
    add("Command2", "Lichter 1,3,5,7", 0, 112, 89, 33);
    add("Check2", "Licht 1 an/aus", 8, 240, 89, 17);
    add("Check3", "Licht 2 an/aus", 8, 264, 89, 13);
    add("Check4", "Licht 3 an/aus", 8, 288, 89, 13);
    add("Check5", "Licht 4 an/aus", 8, 312, 89, 13);
    add("Check6", "Licht 5 an/aus", 104, 240, 89, 17);
    add("Check7", "Licht 6 an/aus", 104, 264, 89, 17);
    add("Check8", "Licht 7 an/aus", 104, 288, 89, 17);
    add("Check9", "Licht 8 an/aus", 104, 312, 89, 13);
    add("Command3", " E N D E", 8, 336, 65, 25);
    add("DigiAN", "Digital an", 0, 80, 89, 25);
    add("DigiAus", "Digital aus", 88, 80, 89, 25);
    add("Command4", "Lichter 2,4,6,8", 88, 112, 89, 33);
    add("Command5", "Verbindung trennen", 88, 8, 81, 41);
    // A push button despite its name: its caption may wrap, and the tests below use it as a button
    // that stays down while the light run is on.
    add("Check1", "Daten Senden", 8, 160, 89, 33);
    add("Picture1", "", 8, 192, 185, 33);
    add("Picture2", "", 216, 8, 475, 475);
    add("Command6", "Pong starten >>", 88, 336, 113, 25, 8.25, true);
    add("Label2", "0", 176, 8, 33, 33, 18);
    add("Label3", "0", 688, 8, 33, 33, 18);
    add("Shape1", "", 0, 0, 177, 73);
    add("Shape2", "", 0, 152, 201, 81);
    add("Shape3", "", 0, 232, 201, 97);
}

void ControlPanelTest::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(double, points);
    QFETCH(bool, bold);
    Fixture f;
    QWidget *control = f.child(QTest::currentDataTag());
    // geometry() is relative to the parent. Only with the panel itself as parent do the numbers in
    // the table mean places on the panel.
    QCOMPARE(control->parentWidget(), &f.window);
    QCOMPARE(control->geometry(), geometry);
    // "MS Sans Serif" itself, or where it has no bold, its scalable successor.
    QCOMPARE(control->font().family(), draw::classicFont().family());
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().bold(), bold);
    if (bold) {
        // Really drawn bold, not just asked for: a bitmap font has no bold to give.
        QFont regular = control->font();
        regular.setBold(false);
        QVERIFY(QFontMetrics(control->font()).horizontalAdvance(caption) >
                QFontMetrics(regular).horizontalAdvance(caption));
    }
    // Stays empty for a control that is neither button nor label, which matches the empty caption
    // in the rows of the pictures and shapes.
    QString text;
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        text = button->text();
    else if (auto *label = qobject_cast<QLabel *>(control))
        text = label->text();
    QCOMPARE(text, caption);
    if (!caption.isEmpty())
        QVERIFY2(captionFits(control, caption), "the caption is cut off");
}

void ControlPanelTest::tabOrderAndFocusFollowTheLayout()
{
    Fixture f;
    f.window.show();
    // Keyboard focus belongs to the active window. Before that focusWidget() may be null, and the
    // next line would follow a null pointer.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command1"));

    QStringList order;
    QWidget *w = f.child("Command1");
    // The focus chain is a ring, so the walk ends when it is back at Command1. It passes through
    // every widget of the window; those the Tab key does not stop at are left out of the list.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f.child("Command1"));
    QCOMPARE(order,
             QStringList({"Command1", "Command2", "Check2", "Check3", "Check4", "Check5", "Check6",
                          "Check7", "Check8", "Check9", "Command3", "DigiAN", "DigiAus", "Command4",
                          "Command5", "Check1", "Picture1", "Picture2", "Command6"}));
    // Stricter than being absent from the list above: NoFocus also means that a click gives them
    // no focus.
    for (const char *name : {"Label1", "Label2", "Label3", "Shape1", "Shape2", "Shape3"})
        QCOMPARE(f.child(name)->focusPolicy(), Qt::NoFocus);
}

void ControlPanelTest::startUpPlacesTheStarsAndTouchesNoDriver()
{
    Fixture f;
    QCOMPARE(f.random.seeds, 1);
    // Three draws for each of 200 stars: X, Y and Speed. One draw more or less would shift all the
    // values after it.
    QCOMPARE(f.random.draws, 600);
    QCOMPARE(f.board.calls, QStringList());
    QCOMPARE(int(f.window.game().FieldSize()), 471);
    for (const game::Star &star : f.window.game().stars()) {
        // Field positions run from 0 to 470. The size 471 itself already lies outside.
        QVERIFY(star.X >= 0 && star.X < 471);
        QVERIFY(star.Y >= 0 && star.Y < 471);
        QVERIFY(star.Speed >= 0.55f && star.Speed < 2.55f);
    }

    // The drawing surface is four pixels smaller each way than the control, 471 against 475.
    const QImage &field = f.child<widgets::SurfaceWidget>("Picture2")->canvas().image();
    QCOMPARE(field.size(), QSize(471, 471));
    // Takes size and format from the field, because images of different formats do not compare as
    // equal. An all-black field shows that the stars are placed but not yet drawn.
    QImage black(field.size(), field.format());
    black.fill(Qt::black);
    QCOMPARE(field, black);
    const draw::Canvas &bar = f.child<widgets::SurfaceWidget>("Picture1")->canvas();
    QCOMPARE(bar.pixel(0, 0), draw::fromQColor(f.window.palette().color(QPalette::Button)));
    QCOMPARE(bar.pixel(180, 28), bar.backColour());

    QCOMPARE(f.label1(), QString("Status: Nicht verbunden"));
    QCOMPARE(f.child<QLabel>("Label2")->text(), QString("0"));
    QCOMPARE(f.child<QLabel>("Label3")->text(), QString("0"));
    for (const char *name : {"Check2", "Check5", "Check9"})
        QVERIFY(!f.child<QCheckBox>(name)->isChecked());
    // Both timers have their intervals from the start but stand still until a button starts them.
    QVERIFY(!f.timer("Timer1").isEnabled());
    QVERIFY(!f.timer("Timer3").isEnabled());
    QCOMPARE(f.timer("Timer1").interval(), 1);
    QCOMPARE(f.timer("Timer3").interval(), 10);

    // The same seed gives the same sky.
    RecordingBoard board;
    // A fresh source, so that the twin's draws begin at the beginning as the first panel's did.
    ScriptedRandom random;
    ControlPanel twin(board, random, 7);
    // The last star depends on all the draws before it, so comparing it alone is enough to notice
    // a sequence that has shifted.
    QCOMPARE(twin.game().stars()[199].Speed, f.window.game().stars()[199].Speed);
}

void ControlPanelTest::lightBoxesRunTheirHandlerOnlyWhenTheirValueChanges()
{
    Fixture f;
    auto *box = f.child<QCheckBox>("Check4");
    box->setChecked(true);
    // Light n has the value 2 to the power n - 1. Check4 is light 3, hence 4.
    QCOMPARE(f.board.writes(), QList<std::int32_t>({4})); // ran before the setter returned
    box->setChecked(true);
    // Setting a box to the value it already has changes nothing, and so must write nothing: the
    // list is the same as before.
    QCOMPARE(f.board.writes(), QList<std::int32_t>({4}));
    // A point near the left edge, on the indicator. The click takes the light away again, so the
    // value written is 0.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(f.board.writes(), QList<std::int32_t>({4, 0}));
    QVERIFY(!box->isChecked());
}

void ControlPanelTest::connectShowsTheOutcome_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("label");
    const QString unchanged = "Status: Nicht verbunden";
    // The two blanks in "Card  0" belong to the text the label shows.
    QTest::newRow("no board") << 0 << -1 << "Card  0 not found";
    // Any result from 0 to 3 counts as connected, even one that differs from the address asked
    // for: here the address is 0 in all four rows.
    for (int r = 0; r <= 3; ++r)
        QTest::newRow(qPrintable(QString("card %1").arg(r))) << 0 << r << "Status: Verbunden";
    // Results other than -1 to 3 leave the label as it was. The two ends of int are there so that
    // the range is tested at its extremes and not just beside its borders.
    QTest::newRow("-2 leaves the label") << 0 << -2 << unchanged;
    QTest::newRow("4 leaves the label") << 0 << 4 << unchanged;
    QTest::newRow("lowest") << 0 << std::numeric_limits<int>::min() << unchanged;
    QTest::newRow("highest") << 0 << std::numeric_limits<int>::max() << unchanged;
    // Another card address, as --card sets it.
    QTest::newRow("no board at address 2") << 2 << -1 << "Card  2 not found";
    QTest::newRow("the card at address 3") << 3 << 3 << "Status: Verbunden";
}

void ControlPanelTest::connectShowsTheOutcome()
{
    QFETCH(int, address);
    QFETCH(int, result);
    QFETCH(QString, label);
    Fixture f;
    // For address 0 the setter is not called, so those rows also show that 0 is what the panel
    // uses by itself.
    if (address != 0)
        f.window.setCardAddress(address);
    f.child<QCheckBox>("Check2")->setChecked(true);
    f.child<QCheckBox>("Check4")->setChecked(true);
    // Drops the writes made by checking the two boxes, so the list holds only what the click on
    // Command1 causes.
    f.board.calls.clear();
    f.board.openResult = result;

    QTest::mouseClick(f.child("Command1"), Qt::LeftButton);
    // The outputs are cleared before the device is opened, whatever the opening then returns.
    QCOMPARE(f.board.calls,
             QStringList({"ClearAllDigital", QStringLiteral("OpenDevice(%1)").arg(address)}));
    QCOMPARE(f.label1(), label);
    // Connecting leaves the pattern and the boxes alone.
    QCOMPARE(f.window.outputLights().DigitalOut(), 5);
    QVERIFY(f.child<QCheckBox>("Check2")->isChecked());
}

void ControlPanelTest::disconnectAndEndCallTheDriverInOrder()
{
    Fixture f;
    QSignalSpy ended(&f.window, &ControlPanel::endRequested);
    f.window.show();
    f.board.openResult = 0;
    QTest::mouseClick(f.child("Command1"), Qt::LeftButton);
    QTest::mouseClick(f.child("Command5"), Qt::LeftButton);
    QCOMPARE(f.label1(), QString("Status: Nicht verbunden"));
    QTest::mouseClick(f.child("Command5"), Qt::LeftButton); // no order is enforced
    QCOMPARE(ended.count(), 0);
    QTest::mouseClick(f.child("Command3"), Qt::LeftButton);
    // Four clicks with two calls each: connecting clears and opens; the two disconnects and the
    // end each clear and close. Nothing is left out because the device is closed already.
    QCOMPARE(f.board.calls,
             QStringList({"ClearAllDigital", "OpenDevice(0)", "ClearAllDigital", "CloseDevice",
                          "ClearAllDigital", "CloseDevice", "ClearAllDigital", "CloseDevice"}));
    // The panel asks to end; its windows' owner closes them.
    QCOMPARE(ended.count(), 1);
}

void ControlPanelTest::closeBoxEndsWithoutADriverCall()
{
    Fixture f;
    f.window.show();
    f.child<QCheckBox>("Check3")->setChecked(true);
    f.child<QPushButton>("Check1")->click();   // Daten Senden
    f.child<QPushButton>("Command6")->click(); // Pong starten >>
    // The box and the two buttons may have called the driver. From here on the list must stay
    // empty.
    f.board.calls.clear();
    f.window.close();
    QCOMPARE(f.board.calls, QStringList());
    // The timers are its windows' owner's to stop when the panel ends (tst_panelwindows);
    // the stop makes no driver call either.
    f.window.stop();
    QVERIFY(!f.timer("Timer1").isEnabled() && !f.timer("Timer3").isEnabled());
    // stop() also lets the button up, so it does not go on showing a light run that has ended.
    QVERIFY(!f.child<QPushButton>("Check1")->isChecked());
    QCOMPARE(f.board.calls, QStringList());
}

// A fault inside a handler goes no further than the handler's guard: both timers stop, the
// fault is told once, and no handler of the panel runs again.
void ControlPanelTest::aFaultInAHandlerStopsThePanelThere()
{
    Fixture f;
    QSignalSpy faulted(&f.window, &ControlPanel::faulted);
    f.child<QPushButton>("Command1")->click(); // Verbindung herstellen
    f.child<QPushButton>("Check1")->click();   // Daten Senden
    f.child<QPushButton>("Command6")->click(); // Pong starten >>
    QVERIFY(f.timer("Timer1").isEnabled() && f.timer("Timer3").isEnabled());

    // Names the driver call that is to throw from now on; the others go on working.
    f.board.failOn = QStringLiteral("ReadAllDigital");
    // Runs the handler before the next line is reached. No event loop turns in between, so the
    // count of faults comes from this one tick.
    emit f.timer("Timer3").timeout();
    QCOMPARE(faulted.count(), 1);
    QCOMPARE(faulted.first().first().toString(), QString("Testfehler in ReadAllDigital"));
    QVERIFY(!f.timer("Timer1").isEnabled() && !f.timer("Timer3").isEnabled());

    // The board works again from here. If the panel stays silent now, that is because it has
    // stopped and not because the driver still fails.
    f.board.failOn.clear();
    f.board.calls.clear();
    emit f.timer("Timer1").timeout();
    emit f.timer("Timer3").timeout();
    // After the fault this button no longer starts a game: Timer3 stays off, as checked below.
    f.child<QPushButton>("Command6")->click();
    f.child<QCheckBox>("Check2")->setChecked(true);
    QVERIFY(!f.timer("Timer3").isEnabled());
    QCOMPARE(f.board.calls, QStringList());
    QCOMPARE(faulted.count(), 1);
}

// The first row throws with a message, which must be told word for word. The second throws
// something that carries none, and a fixed text takes its place.
void ControlPanelTest::aFaultAmongTheBoxesStopsAtItsBox_data()
{
    QTest::addColumn<bool>("withoutMessage");
    QTest::addColumn<QString>("told");
    QTest::newRow("a standard exception") << false << "Testfehler in WriteAllDigital";
    QTest::newRow("anything else thrown") << true << "unbekannter Fehler";
}

// "Digital an" sets the eight boxes one after another, each running its handler: a fault in
// the first leaves the other seven as they were, with no handler run for them.
void ControlPanelTest::aFaultAmongTheBoxesStopsAtItsBox()
{
    QFETCH(bool, withoutMessage);
    QFETCH(QString, told);
    Fixture f;
    QSignalSpy faulted(&f.window, &ControlPanel::faulted);
    f.child<QPushButton>("Command1")->click(); // Verbindung herstellen
    f.board.failOn = QStringLiteral("WriteAllDigital");
    f.board.failWithoutMessage = withoutMessage;
    // Drops the calls made by connecting, so that the single attempted write stands alone in the
    // list.
    f.board.calls.clear();
    f.child<QPushButton>("DigiAN")->click();
    QCOMPARE(faulted.count(), 1);
    QCOMPARE(faulted.first().first().toString(), told);
    // The value 1 is light 1 alone. A handler run for the second box would add another entry.
    QCOMPARE(f.board.calls, QStringList({"WriteAllDigital(1)"}));
    QString shown;
    // Writes Check2 to Check9 as a row of digits, first light on the left, so a failure shows all
    // eight at a glance. The first stays checked although its write failed.
    for (int n = 2; n <= 9; ++n)
        shown += f.child<QCheckBox>(qPrintable(QStringLiteral("Check%1").arg(n)))->isChecked()
                     ? QLatin1Char('1')
                     : QLatin1Char('0');
    QCOMPARE(shown, QString("10000000"));
}

void ControlPanelTest::aMissingDriverIsReportedWithoutBlockingAndActsAsNoBoard_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("connected");
    QTest::addColumn<int>("inputsRead");
    // What the message says the panel does meanwhile; the panel must then do it.
    QTest::addColumn<QString>("claim");
    const QString fakes = QStringLiteral(FAKE_DRIVER_DIR);
    // The status text as the message quotes it, two blanks included. It is expected in the rows
    // where no card can be found.
    const QString noCard =
        QStringLiteral("Nach „Verbindung herstellen“ zeigt die Statuszeile „Card  0 not found“");
    QTest::newRow("library") << "k8055d_not_installed"
                             << "k8055d_not_installed"
                             << "Card  0 not found" << 0 << noCard;
#ifdef FAKE_DRIVER_NEEDS_DEPENDENCY
    // Here the named file exists but a library it needs does not. The message must name the one
    // that is really missing.
    QTest::newRow("a library it depends on")
        << FAKE_DRIVER_NEEDS_DEPENDENCY << "fake_k8055d_dependency"
        << "Card  0 not found" << 0 << noCard;
#endif
    // The fakes hold input 2; a driver without ReadAllDigital reads as no inputs at all.
    const QMap<QString, QString> claims{
        {"OpenDevice", noCard},
        {"CloseDevice", "gibt „Verbindung trennen“ sie nicht frei"},
        {"ClearAllDigital", "ihre Ausgänge beim Verbinden, beim Trennen"},
        {"WriteAllDigital", "kann das Bedienfeld ihre Ausgänge nicht schalten"},
        {"ReadAllDigital", "Im Spiel bewegen sich die Schläger nicht"}};
    // Each function has a folder of its own, named "no" and the function, with a fake driver that
    // lacks just that one.
    for (const char *function :
         {"OpenDevice", "CloseDevice", "ClearAllDigital", "WriteAllDigital", "ReadAllDigital"}) {
        const QString name = QString::fromLatin1(function);
        // Only a missing OpenDevice ends in "not found"; with another function missing the panel
        // connects. Even without OpenDevice the inputs read as 2, since ReadAllDigital is there:
        // only its own row expects 0.
        QTest::newRow(function) << fakes + "/no" + name + "/" FAKE_DRIVER_FILE << "„" + name + "“"
                                << (name == "OpenDevice" ? "Card  0 not found"
                                                         : "Status: Verbunden")
                                << (name == "ReadAllDigital" ? 0 : 2) << claims[name];
    }
}

void ControlPanelTest::aMissingDriverIsReportedWithoutBlockingAndActsAsNoBoard()
{
    QFETCH(QString, file);
    QFETCH(QString, missing);
    QFETCH(QString, connected);
    QFETCH(int, inputsRead);
    QFETCH(QString, claim);
    // A library is loaded once per process, so the inputs set through this handle are the ones the
    // board below reads from the same file.
    QLibrary fake(file);
    using SetInputsFn = void (*)(std::int32_t);
    // resolve() gives null where the library cannot be loaded. Those rows skip the call and expect
    // no inputs.
    if (auto setInputs = reinterpret_cast<SetInputsFn>(fake.resolve("FakeDriver_SetInputs")))
        setInputs(2);

    board::DriverLibraryBoard driver(file);
    ScriptedRandom random;
    ControlPanel window(driver, random, 1);
    QSignalSpy ended(&window, &ControlPanel::endRequested);
    // Connected before the first click, so that the first failing call is reported.
    app::reportDriverFaults(driver, window);
    window.show();

    // Every driver call the panel makes, each more than once: connect, lights, a light run,
    // a game, disconnect.
    auto *connectButton = window.findChild<QPushButton *>("Command1");
    // Must come before the click that causes the warning, and fails the test if the warning never
    // comes. The name is escaped because it is to be matched as plain text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(missing)));
    QTest::mouseClick(connectButton, Qt::LeftButton);
    // Reached only because the report does not hold up the click: a box that waited for an answer
    // would keep mouseClick() from returning.
    QCOMPARE(window.findChild<QLabel *>("Label1")->text(), connected);
    // The same fault again. The count of boxes at the end shows that repeating it opens no second
    // report.
    QTest::mouseClick(connectButton, Qt::LeftButton);
    window.findChild<QCheckBox *>("Check3")->setChecked(true);
    window.findChild<QPushButton *>("DigiAN")->click();
    window.findChild<QPushButton *>("Check1")->click();
    window.findChild<QPushButton *>("Command6")->click();
    auto &timer1 = *window.findChild<platform::PreciseTimer *>("Timer1");
    auto &timer3 = *window.findChild<platform::PreciseTimer *>("Timer3");
    // Ticks both timers by hand, so the light run and the game each call the driver three times at
    // least, however slow the machine.
    for (int i = 0; i < 3; ++i) {
        emit timer1.timeout();
        emit timer3.timeout();
    }
    QCOMPARE(window.game().state().InputBits, inputsRead);
    // The timers keep ticking with the report open.
    const quint64 ticks = timer3.tickCount();
    // Unlike the ticks by hand, this waits for the timer itself: at least three more of its own
    // ticks while the report is open.
    TRY_VERIFY(timer3.tickCount() > ticks + 2);
    // The second click lets the button up again and ends the light run, hence Timer1 is off.
    window.findChild<QPushButton *>("Check1")->click();
    QVERIFY(!timer1.isEnabled());
    auto *disconnectButton = window.findChild<QPushButton *>("Command5");
    QTest::mouseClick(disconnectButton, Qt::LeftButton);
    QTest::mouseClick(disconnectButton, Qt::LeftButton);
    QCOMPARE(window.findChild<QLabel *>("Label1")->text(), QString("Status: Nicht verbunden"));

    // The report is a child of the panel and is found through it. One box stands for all the
    // failed calls made above.
    const auto boxes = window.findChildren<QMessageBox *>();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first()->isVisible());
    // Not modal, so the panel's buttons could be used all along.
    QVERIFY(!boxes.first()->isModal());
    const QString message = testsupport::boxText(*boxes.first());
    QVERIFY2(message.contains(missing), qPrintable(message));
    // No claim that what the panel did contradicts: the status it showed, and what it does.
    QVERIFY2(message.contains(claim), qPrintable(message));
    // Holds both ways: the message quotes this status exactly when the label showed it. Without
    // WriteAllDigital the label says "Verbunden", so the quote must be absent.
    QCOMPARE(message.contains("„Card  0 not found“"), connected == "Card  0 not found");
    QVERIFY2(!message.contains("keine Karte"), qPrintable(message));
    // Again both ways: the message speaks of unread inputs only in the rows where the game read 0,
    // and must do so there.
    QCOMPARE(message.contains("Eingänge nicht") || message.contains("keine Eingänge"),
             inputsRead == 0);

    // The end button still works after a driver fault and with the report open, and asks to end
    // just once.
    QTest::mouseClick(window.findChild<QPushButton *>("Command3"), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
}

// Widgets need a full QApplication, which this macro makes before the first test runs.
QTEST_MAIN(ControlPanelTest)
#include "tst_controlpanel.moc"
