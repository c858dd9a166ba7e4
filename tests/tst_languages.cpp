// The panel in its two languages: which one a session gets, that each caption fits its
// control in either, and that the English banner stands in the middle as the German one does.
#include "app/CommandLine.h"
#include "app/ControlPanel.h"
#include "app/DriverMessages.h"
#include "app/Language.h"
#include "app/PanelStyle.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "draw/Fonts.h"
#include "support/RecordingBoard.h"
#include "support/ScriptedRandom.h"
#include "tst_game_rig.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>
#include <memory>

using app::Language;
using gametest::GameRig;

// Checks the language choice as a pure function of its inputs, then builds panels, messages and a
// game banner under a chosen app::Translation and compares what comes out. Tables filled by the
// slots ending in _data feed the slots of the same name, and Language is declared a metatype so
// that it can travel in their columns. Where a translation is needed it is a local object created
// before the texts it should affect, and it stays in scope until they have been read.
Q_DECLARE_METATYPE(app::Language)

namespace {

// The room a caption has inside its control, and whether it fits there as the panel draws
// it: a button's caption wraps at blanks inside the button's contents; a check box's follows
// its box on one line; a label's stands on one line from its left edge.
QString captionMisfit(const QWidget *control, const QString &caption)
{
    // Taken from the control's own font, since controls may be set in different fonts and sizes.
    const QFontMetrics metrics(control->font());
    QStyleOptionButton option;
    // Copies the control's rectangle, state and font into the option; without it the style would
    // work out the room from an empty rectangle.
    option.initFrom(control);
    QRect room;
    QRect needed;
    if (const auto *box = qobject_cast<const QCheckBox *>(control)) {
        option.text = caption;
        room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        // The needed rectangle starts at the room's own corner, so the containment test at the end
        // comes down to comparing width and height.
        needed = QRect(room.topLeft(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
        // The box's own height may be a few pixels under the line's (13 for a 14-pixel
        // line): what counts is the width.
        needed.setHeight(std::min(needed.height(), room.height()));
    } else if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The text is laid out centred within the room and wraps at blanks. A single word wider
        // than the room cannot wrap, and too many lines grow past the height; either way the
        // result sticks out of the room and counts as a misfit.
        needed = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption);
    } else {
        // Takes labels and whatever else is neither a check box nor a push button, as one
        // unwrapped line.
        room = control->contentsRect();
        needed = QRect(room.topLeft(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
    }
    // An empty answer means the caption fits; a caption exactly as wide as its room still does,
    // because containment includes the edges.
    if (room.contains(needed))
        return {};
    return QStringLiteral("„%1“ needs %2×%3 px, has %4×%5")
        .arg(caption)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// The same short names serve in the test rows' names and as the expected values of the option
// test. Whatever is not English comes out as "de".
QString languageName(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("de");
}

} // namespace

// Qt Test runs initTestCase once before the rest, then each _data slot ahead of its test, which
// runs once per row. The last two tests have no table and loop over their cases themselves.
class LanguagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must be in place before a panel is built or measured: captionMisfit asks the control's
        // style for the room, and the font substitutes decide how wide a text comes out. The
        // application takes ownership of the style.
        QApplication::setStyle(new app::PanelStyle);
        draw::installFontSubstitutes();
    }
    void theSessionChoosesTheLanguage_data();
    void theSessionChoosesTheLanguage();
    void theOptionChoosesItForOneStart_data();
    void theOptionChoosesItForOneStart();
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
    void theEnglishBannerStandsInTheMiddle_data();
    void theEnglishBannerStandsInTheMiddle();
    void germanIsTheSourceAndNeedsNoTranslation();
    void englishLeavesNoGermanWordBehind();
};

// The rows pin down three rules: the first entry in the list that is English or German wins, a C
// or POSIX messages locale gives German even against an English list, and German is the answer
// when nothing matches.
void LanguagesTest::theSessionChoosesTheLanguage_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("messagesLocale");
    QTest::addColumn<Language>("expected");
    const auto row = [](const char *name, QStringList ui, const char *locale, Language expected) {
        QTest::newRow(name) << ui << QString::fromLatin1(locale) << expected;
    };
    row("English", {"en-US", "en"}, "en_US.UTF-8", Language::English);
    row("British English", {"en-GB"}, "en_GB.UTF-8", Language::English);
    row("German", {"de-DE", "de"}, "de_DE.UTF-8", Language::German);
    row("Austrian German", {"de-AT"}, "de_AT.UTF-8", Language::German);
    // French is passed over and en-GB stands before de, so English wins although German is in the
    // list too.
    row("the first it has, English", {"fr-FR", "en-GB", "de"}, "fr_FR.UTF-8", Language::English);
    row("the first it has, German", {"pt-BR", "de", "en"}, "pt_BR.UTF-8", Language::German);
    row("none it has", {"fr-FR", "fr"}, "fr_FR.UTF-8", Language::German);
    row("no list", {}, "", Language::German);
    row("C, whatever LANGUAGE says", {"en"}, "C", Language::German);
    row("C.UTF-8", {"en"}, "C.UTF-8", Language::German);
    row("POSIX", {"en"}, "POSIX", Language::German);
    row("the C locale's own list", {"C"}, "", Language::German);
}

void LanguagesTest::theSessionChoosesTheLanguage()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, messagesLocale);
    QFETCH(Language, expected);
    // Both inputs are passed in, so the result does not hang on the language of the machine
    // running the test.
    QCOMPARE(app::languageFor(uiLanguages, messagesLocale), expected);
}

void LanguagesTest::theOptionChoosesItForOneStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en") << QStringList{"--language", "en"} << "en";
    QTest::newRow("de") << QStringList{"--language", "de"} << "de";
    QTest::newRow("with =") << QStringList{"--language=en"} << "en";
    QTest::newRow("any case") << QStringList{"--language", "EN"} << "en";
    // The last option counts, even when the two are written in different forms.
    QTest::newRow("the last one") << QStringList{"--language", "de", "--language=en"} << "en";
    QTest::newRow("after other options")
        << QStringList{"--virtual", "--card", "2", "--language", "en"} << "en";
}

// Whatever the session speaks: set once for the panel and for its help and errors alike.
void LanguagesTest::theOptionChoosesItForOneStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    // Both functions take the whole argument list, in which the program's name comes first.
    arguments.prepend(QStringLiteral("k8055panel"));
    // The language is worked out twice, by startLanguage on its own and by the full parse, and the
    // two must agree, or the panel could speak another language than its help.
    QCOMPARE(languageName(app::startLanguage(arguments)), expected);
    const app::CommandLine commandLine = app::parseCommandLine(arguments);
    QCOMPARE(commandLine.action, app::CommandLine::Action::Run);
    QCOMPARE(languageName(commandLine.options.language), expected);

    // Installed before the texts below are made, as they are put together during the parse.
    const app::Translation translation(app::startLanguage(arguments));
    const QString help = app::parseCommandLine(arguments + QStringList{"--help"}).text;
    QVERIFY2(help.startsWith(expected == "en" ? "Usage: " : "Aufruf: "), qPrintable(help));
    // This call carries no language option, so the wording expected of it follows the translation
    // installed above.
    const QString wrong = app::parseCommandLine({"k8055panel", "--card", "7"}).text;
    QVERIFY2(
        wrong.contains(expected == "en" ? "needs a board address" : "erwartet eine Kartenadresse"),
        qPrintable(wrong));
}

// Builds a panel in each language just to collect its captions, so a button or label added later
// gets its row without a change here. Rows keep the control's name rather than a pointer, because
// the panel is gone at the end of each pass.
void LanguagesTest::everyCaptionFitsItsControl_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // The captions the panel starts with, and the texts its status line takes later.
    for (const Language language : {Language::German, Language::English}) {
        // Comes before the panel, which then takes its captions in this language, and is destroyed
        // after it, before the next pass installs its own.
        const app::Translation translation(language);
        testsupport::RecordingBoard board;
        testsupport::ScriptedRandom random;
        app::ControlPanel panel(board, random, 1);
        const auto row = [&](const QString &control, const QString &text) {
            QTest::newRow(qPrintable(languageName(language) + ' ' + control + ' ' + text))
                << language << control << text;
        };
        for (const QWidget *control : panel.findChildren<QWidget *>()) {
            // QAbstractButton covers push buttons and check boxes alike; widgets that are neither
            // buttons nor labels add no row.
            if (const auto *button = qobject_cast<const QAbstractButton *>(control))
                row(control->objectName(), button->text());
            else if (const auto *label = qobject_cast<const QLabel *>(control))
                row(control->objectName(), label->text());
        }
        // The German source text and its context are given by hand because this class is outside
        // the panel's own tr(); the lookup returns the text in the pass's language.
        row("Label1", QCoreApplication::translate("app::ControlPanel", "Status: Verbunden"));
        row("Label1", app::cardNotFoundText(0));
        // A winner's score ends at 10, the one label text with two digits.
        row("Label2", "10");
    }
}

void LanguagesTest::everyCaptionFitsItsControl()
{
    QFETCH(Language, language);
    QFETCH(QString, control);
    QFETCH(QString, text);
    const app::Translation translation(language);
    testsupport::RecordingBoard board;
    testsupport::ScriptedRandom random;
    app::ControlPanel panel(board, random, 1);
    // A fresh panel stands in for the one the row was collected from, and the control is found
    // again by its object name. The text comes from the row, so later status texts are measured
    // without bringing the panel into those states.
    const auto *widget = panel.findChild<QWidget *>(control);
    QVERIFY(widget);
    const QString misfit = captionMisfit(widget, text);
    QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
}

void LanguagesTest::theEnglishBannerStandsInTheMiddle_data()
{
    QTest::addColumn<bool>("leftScores");
    QTest::addColumn<QString>("text");
    QTest::newRow("left") << true << "Left player wins!";
    QTest::newRow("right") << false << "The right player has won!";
}

// Measured as the German banner's test measures it: as wide as its text in the banner's font,
// and in the middle of the field.
void LanguagesTest::theEnglishBannerStandsInTheMiddle()
{
    QFETCH(bool, leftScores);
    QFETCH(QString, text);
    const app::Translation translation(Language::English);
    // Checked apart from the drawing, so that a wrong text is told from a wrong position.
    QCOMPARE(game::Game::winnerText(leftScores ? game::Side::Left : game::Side::Right), text);

    const int fieldSize = 471;
    GameRig rig(fieldSize);
    // The scorer stands at 9 and the other side at 3, so this one tick makes it 10 and ends the
    // game. For the left player the ball starts at x 471 - 8 = 463, moving right.
    gametest::scoreTheLastPoint(rig, fieldSize, leftScores, leftScores ? 9 : 3, leftScores ? 3 : 9);
    QVERIFY(!rig.timer.isEnabled());
    QVERIFY(testsupport::onlyTheBanner(rig.field));

    const QRect ink = testsupport::inkBox(rig.field);
    // This canvas is never drawn on; it serves to measure the text in the banner's font,
    // independently of the field.
    draw::Canvas paper(1, 1, 0, draw::Black, draw::Green);
    paper.setFontName(QStringLiteral("Tahoma"));
    paper.setFontSize(22);
    const double width = paper.textWidth(text);
    // A wider banner would be clipped at the field's edges, and the ink could then no longer match
    // the text's width.
    QVERIFY2(width < fieldSize, "the banner is wider than the field");
    // The ink is not exactly the measured width, since that includes the blank margins beside the
    // outer letters.
    QVERIFY2(std::abs(ink.width() - width) <= 8,
             qPrintable(QStringLiteral("ink %1 px, text %2 px").arg(ink.width()).arg(width)));
    // Pixels count from 0 to 470, so the middle is 470 / 2 = 235. QRect's right and bottom are the
    // last pixels inside, which puts the ink's middle on the same scale.
    const double middle = (fieldSize - 1) / 2.0;
    QVERIFY(std::abs((ink.left() + ink.right()) / 2.0 - middle) <= 2);
    // Looser than across, because letters need not fill their line evenly above and below.
    QVERIFY(std::abs((ink.top() + ink.bottom()) / 2.0 - middle) <= 5);
}

// German installs no translation: the panel shows its source texts, the fixed ones exactly;
// English replaces them, the names a screen reader reads and the board window's included,
// except the status line's "Card  0 not found", which stays as the panel has always written
// it.
void LanguagesTest::germanIsTheSourceAndNeedsNoTranslation()
{
    testsupport::RecordingBoard board;
    testsupport::ScriptedRandom random;
    for (const Language language : {Language::German, Language::English}) {
        const app::Translation translation(language);
        // Built anew in each pass, after the translation, while the board and the generator are
        // shared by both.
        app::ControlPanel panel(board, random, 1);
        const bool english = language == Language::English;
        QCOMPARE(panel.findChild<QPushButton *>("Command1")->text(),
                 english ? QString("Connect") : QString("Verbindung herstellen"));
        // The blanks belong to the caption, so the comparison is exact in both languages.
        QCOMPARE(panel.findChild<QPushButton *>("Command3")->text(),
                 english ? QString(" E N D") : QString(" E N D E"));
        QCOMPARE(panel.findChild<QLabel *>("Label1")->text(),
                 english ? QString("Status: Not connected") : QString("Status: Nicht verbunden"));
        QCOMPARE(app::cardNotFoundText(0), QString("Card  0 not found"));
        // What a screen reader says, in the same language.
        QCOMPARE(panel.findChild<QPushButton *>("Command3")->accessibleName(),
                 english ? QString("End") : QString("Ende"));
        QCOMPARE(panel.findChild<QWidget *>("Picture2")->accessibleName(),
                 english ? QString("Playing field") : QString("Spielfeld"));
        // Declared before the view, so it is destroyed after it.
        board::VirtualBoard virtualBoard;
        boardwindow::BoardView view(virtualBoard);
        QCOMPARE(view.windowTitle(),
                 english ? QString("Virtual Board") : QString("Virtuelle Karte"));
        QCOMPARE(view.findChild<QPushButton *>("input3")->accessibleName(),
                 english ? QString("Input 3 (key G or H)") : QString("Eingang 3 (Taste G oder H)"));
        QCOMPARE(view.findChild<QWidget *>("lamp1")->accessibleName(),
                 english ? QString("Output 1") : QString("Ausgang 1"));
        QCOMPARE(game::Game::winnerText(game::Side::Right),
                 english ? QString("The right player has won!")
                         : QString("Der rechte Spieler hat gewonnen!"));
    }
}

// Every message and the help, put together from many texts, in English throughout: no German
// letter, quotation mark or common word left where a text was not put through tr().
void LanguagesTest::englishLeavesNoGermanWordBehind()
{
    const app::Translation translation(Language::English);
    // Both layouts of the help are collected, as they may be put together differently.
    QStringList texts{app::helpText(), app::helpText(app::HelpLayout::Lines)};
    // Each list is one start with something wrong or unusual in its arguments, to bring out a
    // different message.
    for (const QStringList &arguments : QList<QStringList>{{"--bogus"},
                                                           {"--card", "9"},
                                                           {"--driver="},
                                                           {"--virtual", "--driver", "x"},
                                                           {"--language", "fr"},
                                                           {"--help=1"},
                                                           {"--card"},
                                                           {"stray"}}) {
        const app::CommandLine commandLine =
            app::parseCommandLine(QStringList{"k8055panel"} + arguments);
        // Both texts are taken whether or not they are filled; an empty one cannot match the
        // search below.
        texts << commandLine.text << commandLine.boxText;
    }
    using Kind = board::DriverFault::Kind;
    // FunctionMissing is left to its own loop further down, where the function's name varies
    // instead of the entry kind.
    for (const Kind kind :
         {Kind::NotFound, Kind::FileMissing, Kind::NotAFile, Kind::Empty, Kind::Unreadable,
          Kind::Damaged, Kind::OtherBitness, Kind::OtherProcessor, Kind::ObjectFile,
          Kind::NotALibrary, Kind::Changed, Kind::DependencyMissing, Kind::NotLoadable}) {
        // Every kind gets the same filled-in fields, so whichever of them a message uses has a
        // value. The values themselves must hold no word the search looks for, or they would fail
        // the test on their own.
        board::DriverFault fault;
        fault.kind = kind;
        fault.file = QStringLiteral("/opt/board/libk8055d.so");
        fault.driverFileName = QStringLiteral("libk8055d.so");
        fault.searchedName = fault.driverFileName;
        fault.searchedFolders = QStringList{"/a", "/b", "/c", "/d"};
        fault.dependency = QStringLiteral("libusb.so");
        fault.installFolder = QStringLiteral("C:\\Panel");
        // The two kinds differ in word size, so a message comparing them has a real difference to
        // describe.
        fault.fileKind = board::LibraryFileKind::Elf32;
        fault.programKind = board::LibraryFileKind::Elf64;
        // Three entry kinds for each of 13 fault kinds give 39 messages. With 2 help texts, 16
        // from the command lines and 5 for missing functions, 62 texts are searched in all.
        for (const board::EntryKind entry :
             {board::EntryKind::Folder, board::EntryKind::Pipe, board::EntryKind::Unknown}) {
            fault.entry = entry;
            texts << app::driverFaultMessage(fault);
        }
    }
    for (const char *function :
         {"OpenDevice", "CloseDevice", "ClearAllDigital", "WriteAllDigital", "ReadAllDigital"}) {
        board::DriverFault fault;
        fault.kind = Kind::FunctionMissing;
        fault.function = QString::fromLatin1(function);
        fault.file = QStringLiteral("/opt/board/libk8055d.so");
        texts << app::driverFaultMessage(fault);
    }
    // The word boundaries keep English words apart from German ones inside them: "under" holds
    // both "und" and "der" but does not match. Case counts, so "Sie" matches and "sie" does not. A
    // new English text using "die" would match as well.
    static const QRegularExpression german(
        QStringLiteral("[äöüßÄÖÜ„]|\\b(der|die|das|und|Sie|nicht|Datei|Karte|Bedienfeld)\\b"));
    for (const QString &text : std::as_const(texts)) {
        const QRegularExpressionMatch match = german.match(text);
        // The failure shows the word found and the whole text around it, which tells which message
        // it came from.
        QVERIFY2(!match.hasMatch(), qPrintable("„" + match.captured() + "“ in:\n" + text));
    }
}

// The widgets and styles used here need a full QApplication, which this main creates before the
// tests run.
QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
