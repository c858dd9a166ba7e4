// The command line: its every case read in-process as one table; the program itself run with
// --help, --version and a wrong word, under an English and a German locale, with no display to
// be had; and the manual page's options against the program's own list, so the two cannot
// drift apart.

#include "app/CommandLine.h"
#include "app/Identity.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using app::CommandLine;

namespace {

// Serves twice: as the first word of each argument list given to the parser, and as the expected
// name in the messages, the usage line and the version text.
const QString Name = QString::fromUtf8(app::identity::Name);

// The frame and the messages QCommandLineParser writes by itself.
const QStringList EnglishTexts = {
    QStringLiteral("Usage:"),        QStringLiteral("[options]"),
    QStringLiteral("Options:"),      QStringLiteral("Arguments:"),
    QStringLiteral("Displays"),      QStringLiteral("Unknown option"),
    QStringLiteral("Missing value"), QStringLiteral("Unexpected value"),
};

// What one run of the program left behind. The -1 stands until a run has really ended, and since
// the expected exit codes are 0 and 1, a run that hangs fails at the first comparison.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program to its end and gives its exit code and both streams. The environment is
// this process's own with the language and the display replaced, so library paths and the like
// stay as the test was started with.
Run runProgram(const QStringList &arguments, const QString &lang)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These three take precedence over LANG. Left in from the shell that started the test, any of
    // them could give both runs the same language, and the locale loop would prove nothing.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("LANG"), lang);
    // No display to be had: a platform that does not exist makes any attempt to open one
    // end the program with an error.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(K8055_PROGRAM), arguments);
    // Comes back false after 60 seconds, and also when the program could not be started at all.
    // The second wait lets the killed process really end before the QProcess is destroyed, and the
    // empty Run carries the -1.
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Windows text streams end lines with CR LF.
    const auto text = [](const QByteArray &bytes) {
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    // After a crash exitCode() means nothing, so a crash counts as -1 as well and cannot pass for
    // an orderly exit.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

// The names of the options the manual page describes, from the tags of its OPTIONS section,
// each with whether its tag shows a value.
QMap<QString, bool> manualPageOptions(const QString &page)
{
    QMap<QString, bool> options;
    // The newline in front ties the match to the start of a line. The German page has its own
    // heading, tried when the English one is not found.
    qsizetype start = page.indexOf(QStringLiteral("\n.SH OPTIONS\n"));
    if (start < 0)
        start = page.indexOf(QStringLiteral("\n.SH OPTIONEN\n"));
    // Searching from start + 1 steps over the newline before the section's own heading. From start
    // itself the heading would be found as its own end, and the section would be empty.
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    const QStringList lines = page.mid(start, end - start).split(QLatin1Char('\n'));
    // Matches the hyphens as roff writes them, with a backslash, and captures the bare name as
    // QCommandLineOption::names() gives it: \-h yields "h", \-\-driver yields "driver".
    static const QRegularExpression name(QStringLiteral(R"(\\-(?:\\-)?([A-Za-z][A-Za-z-]*))"));
    // A tag is the line after .TP, so the loop stops one line early and lines[i + 1] always
    // exists.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != QStringLiteral(".TP"))
            continue;
        const QString tag = lines[i + 1];
        // A value is recognised by its italics: .BI alternates bold and italic words, and \fI
        // switches to italics within a line.
        const bool takesValue =
            tag.startsWith(QStringLiteral(".BI")) || tag.contains(QStringLiteral("\\fI"));
        // One tag may name an option twice, short and long. Each name gets its own entry, and both
        // share what the tag says about a value.
        for (const QRegularExpressionMatch &match : name.globalMatch(tag))
            options.insert(match.captured(1), takesValue);
    }
    return options;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryCase_data();
    void readsEveryCase();
    void helpFitsATerminalAndNamesThisSystemsPaths();
    void helpInABoxLinesUpWithoutBlanks();
    void programPrintsWhatTheParserSaysWithoutADisplay_data();
    void programPrintsWhatTheParserSaysWithoutADisplay();
    void manualPageDescribesExactlyTheProgramsOptions_data();
    void manualPageDescribesExactlyTheProgramsOptions();
};

void CommandLineTest::readsEveryCase_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    // For Fail, the message between the program's name and the pointer to --help.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("driverFile");
    QTest::addColumn<bool>("virtualBoard");
    QTest::addColumn<int>("cardAddress");

    // The three helpers fill in what their outcome must leave untouched. A Print or Fail row
    // thereby demands default options too: for "--virtual --driver" the test expects virtualBoard
    // false, although --virtual was read before the error.
    const auto run = [](const char *name, const QStringList &arguments, const QString &driver,
                        bool virtualBoard, int card = 0) {
        QTest::newRow(name) << arguments << CommandLine::Action::Run << QString() << driver
                            << virtualBoard << card;
    };
    const auto print = [](const char *name, const QStringList &arguments, const QString &text) {
        QTest::newRow(name) << arguments << CommandLine::Action::Print << text << QString() << false
                            << 0;
    };
    const auto fail = [](const char *name, const QStringList &arguments, const QString &message) {
        QTest::newRow(name) << arguments << CommandLine::Action::Fail << message << QString()
                            << false << 0;
    };

    run("nothing", {}, {}, false);
    run("--virtual", {"--virtual"}, {}, true);
    run("--virtual --card 2", {"--virtual", "--card", "2"}, {}, true, 2);
    run("--card=3 --driver FILE", {"--card=3", "--driver", "x.so"}, "x.so", false, 3);
    run("--card 0", {"--card", "0"}, {}, false, 0);
    run("--driver FILE", {"--driver", "/opt/karte/libk8055d.so"}, "/opt/karte/libk8055d.so", false);
    run("--driver=FILE, spaces and all", {"--driver=C:\\Треугольник 三角\\k8055d.dll"},
        "C:\\Треугольник 三角\\k8055d.dll", false);

    // Taken from the program itself, so the rows below show only that this text is chosen. Its
    // language, width and paths are checked elsewhere in this class.
    const QString help = app::helpText();
    const QString version = Name + ' ' + QString::fromUtf8(app::identity::Version) + '\n';
    print("--help", {"--help"}, help);
    print("-h", {"-h"}, help);
    print("--help-all, the parser's own help option", {"--help-all"}, help);
    // Help wins over whatever follows it: "mehr" by itself would be a stray word and an error.
    print("--help with more after it", {"--help", "--virtual", "mehr"}, help);
    print("--version", {"--version"}, version);
    print("-v", {"-v"}, version);

    fail("unknown option", {"--bogus"}, "Unbekannte Option --bogus.");
    // One dash with several letters is read as a bundle of short options, so "-xy" gives two
    // unknown ones and the plural message.
    fail("unknown short options", {"-xy"}, "Unbekannte Optionen: -x, -y.");
    fail("missing value", {"--driver"}, "Die Option --driver erwartet einen Wert: --driver DATEI.");
    fail("missing value after another option", {"--virtual", "--driver"},
         "Die Option --driver erwartet einen Wert: --driver DATEI.");
    // Windows calls the driver a DLL, as its board does.
#ifdef Q_OS_WIN
    const QString noDriver =
        "Die Option --driver erwartet den Namen oder Pfad der Treiber-DLL: --driver DATEI.";
#else
    const QString noDriver =
        "Die Option --driver erwartet den Namen oder Pfad der Treiberbibliothek: --driver DATEI.";
#endif
    // An empty value is not a missing one. Here a value was given and is empty, which asks for a
    // name or path; with "--driver" as the last word there is none, which gives the "erwartet
    // einen Wert" message above.
    fail("an empty driver", {"--driver="}, noDriver);
    fail("an empty driver word", {"--driver", ""}, noDriver);
    fail("value where none belongs", {"--virtual=ja"},
         "Die Option --virtual erwartet keinen Wert.");
    // The word after --driver is its value, even one that looks like an option.
    fail("value where none belongs, after a driver so named",
         {"--driver", "--help=x", "--virtual=ja"}, "Die Option --virtual erwartet keinen Wert.");
    fail("options that exclude each other", {"--virtual", "--driver", "x.so"},
         "Die Optionen --virtual und --driver schließen sich gegenseitig aus.");
    fail("a stray word", {"stray"}, "Unerwartetes Argument „stray“.");
    fail("a stray word after an option", {"--virtual", "stray"}, "Unerwartetes Argument „stray“.");
    fail("stray words", {"virtual", "stray"}, "Unerwartete Argumente: „virtual“, „stray“.");
    // An empty word still counts as an argument and is quoted as such, not skipped.
    fail("an empty word", {""}, "Unerwartetes Argument „“.");
    const QString cardRange = "Die Option --card erwartet eine Kartenadresse von 0 bis 3";
    fail("card address 4", {"--card", "4"}, cardRange + ", nicht „4“.");
    fail("card address x", {"--virtual", "--card", "x"}, cardRange + ", nicht „x“.");
    // The word after --card is its value even with a dash in front, so the message is about the
    // address and not about an unknown option -1.
    fail("card address -1", {"--card", "-1"}, cardRange + ", nicht „-1“.");
    // QString::toInt() would read "+2" as 2, which is in range. The row holds the parser to plain
    // digits.
    fail("card address +2", {"--card=+2"}, cardRange + ", nicht „+2“.");
    // With nothing to quote, the message ends after the range, without the "nicht" part.
    fail("card address empty", {"--card="}, cardRange + ".");
    fail("card address missing", {"--card"}, "Die Option --card erwartet einen Wert: --card N.");
    fail("an option after --, which is a word", {"--", "--virtual"},
         "Unerwartetes Argument „--virtual“.");
}

void CommandLineTest::readsEveryCase()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, text);
    QFETCH(QString, driverFile);
    QFETCH(bool, virtualBoard);
    QFETCH(int, cardAddress);

    // The parser expects the program's name as the first word, as in argv, so each row's arguments
    // go after it.
    const CommandLine commandLine = app::parseCommandLine(QStringList{Name} + arguments);
    QCOMPARE(commandLine.action, action);
    // Fail rows hold only the middle of the message. For "--bogus" the whole is the name, ":
    // Unbekannte Option --bogus." and the line that points to --help. The arg() with two values
    // fills both places in one pass, so a percent sign in the message is not taken for a place to
    // fill.
    if (action == CommandLine::Action::Fail)
        text = QStringLiteral("%1: %2\nEine Übersicht der Optionen zeigt „%1 --help“.\n")
                   .arg(Name, text);
    QCOMPARE(commandLine.text, text);
    QCOMPARE(commandLine.options.driverFile, driverFile);
    QCOMPARE(commandLine.options.virtualBoard, virtualBoard);
    QCOMPARE(commandLine.options.cardAddress, cardAddress);
    // Matters most for the help rows: their expected text comes from the program itself, so the
    // comparison above would not notice a frame left in English.
    for (const QString &english : EnglishTexts)
        QVERIFY2(!commandLine.text.contains(english), qPrintable(english));
}

void CommandLineTest::helpFitsATerminalAndNamesThisSystemsPaths()
{
    const QString help = app::helpText();
    QVERIFY(help.startsWith(QStringLiteral("Aufruf: %1 [Optionen]\n").arg(Name)));
    // 79 characters keep a line from wrapping on a terminal 80 columns wide. size() counts UTF-16
    // units, so an umlaut counts as one.
    for (const QString &line : help.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 79, qPrintable(line));
    // A backslash makes a path only where it is the system's own separator.
    QCOMPARE(help.contains(QLatin1Char('\\')), QDir::separator() == QLatin1Char('\\'));
    QVERIFY(help.contains(QStringLiteral("virtuellen Karte")));
}

// A message box's font is proportional: blanks line up no columns there. Its help has each
// option on a line of its own, the whole description on the next, and no run of blanks.
void CommandLineTest::helpInABoxLinesUpWithoutBlanks()
{
    const CommandLine commandLine = app::parseCommandLine(QStringList{Name, "--help"});
    const QString box = commandLine.boxText;
    QVERIFY(box.startsWith(QStringLiteral("Aufruf: %1 [Optionen]\n").arg(Name)));
    QVERIFY2(!box.contains(QStringLiteral("  ")), qPrintable(box));
    for (const QCommandLineOption &option : app::commandLineOptions()) {
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp))
            continue;
        // The newlines on both sides show that the description stands whole on its line, neither
        // wrapped nor run on behind the option's name.
        QVERIFY2(box.contains("\n" + option.description() + "\n"), qPrintable(box));
        // The pattern puts two dashes before this name, so an option must list its long name last.
        // It accepts "-h, --help" as well as "--card N", and the description must follow on the
        // very next line. That is escaped because its punctuation would otherwise act as pattern
        // signs.
        const QString name = option.names().constLast();
        QVERIFY2(box.contains(QRegularExpression("\n(-\\w, )?--" + name + "( \\w+)?\n" +
                                                 QRegularExpression::escape(option.description()))),
                 qPrintable(name + "\n---\n" + box));
    }
    // The version shows in the box as it prints. An error speaks as a box does, where nothing
    // can be typed: no console's program prefix, and the help named where it can be read.
    QVERIFY(app::parseCommandLine(QStringList{Name, "--version"}).boxText.isEmpty());
    const QString error = app::parseCommandLine(QStringList{Name, "--card", "9"}).boxText;
    QVERIFY2(error.startsWith("Das Bedienfeld wurde mit einer fehlerhaften Befehlszeile "
                              "gestartet: Die Option --card erwartet eine Kartenadresse von 0 "
                              "bis 3, nicht „9“.\n\n"),
             qPrintable(error));
    QVERIFY2(error.contains("in einer Eingabeaufforderung"), qPrintable(error));
}

// Each row ends in a printed text or an error, never in a panel, as that would need the display
// runProgram() takes away. The exit codes are written out here, while the texts come from the
// parser.
void CommandLineTest::programPrintsWhatTheParserSaysWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("--help") << QStringList{"--help"} << 0;
    QTest::newRow("--version") << QStringList{"--version"} << 0;
    QTest::newRow("a stray word") << QStringList{"stray"} << 1;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 1;
    QTest::newRow("a card address out of range") << QStringList{"--card", "4"} << 1;
}

void CommandLineTest::programPrintsWhatTheParserSaysWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    // Worked out once, outside the loop: both locales must give the very same text, German under
    // "C" too.
    const CommandLine expected = app::parseCommandLine(QStringList{Name} + arguments);
    const bool fails = expected.action == CommandLine::Action::Fail;

    for (const QString &lang : {QStringLiteral("C"), QStringLiteral("de_DE.UTF-8")}) {
        const Run run = runProgram(arguments, lang);
        QCOMPARE(run.exitCode, exitCode);
        // One stream has the whole text and the other must be empty. Even a single warning from a
        // library on the error stream fails the row.
        QCOMPARE(run.out, fails ? QString() : expected.text);
        QCOMPARE(run.err, fails ? expected.text : QString());
    }
}

void CommandLineTest::manualPageDescribesExactlyTheProgramsOptions_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("English") << QStringLiteral(K8055_MANUAL_PAGE);
    QTest::newRow("German") << QStringLiteral(K8055_GERMAN_MANUAL_PAGE);
}

void CommandLineTest::manualPageDescribesExactlyTheProgramsOptions()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QMap<QString, bool> page = manualPageOptions(QString::fromUtf8(file.readAll()));
    // Without a single option read, the page's layout was not recognised. That is told here, not
    // as the first option the page seems to lack.
    QVERIFY(!page.isEmpty());

    QSet<QString> known;
    for (const QCommandLineOption &option : app::commandLineOptions()) {
        const QStringList names = option.names();
        // Hidden options count as known but are not asked for below: the page may describe them
        // and need not. A visible option must appear under each of its names.
        known.unite(QSet<QString>(names.cbegin(), names.cend()));
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp))
            continue;
        for (const QString &name : names) {
            QVERIFY2(page.contains(name), qPrintable("the page lacks " + name));
            // valueName() is empty for an option that takes no value. --card has one, so its tag
            // must show a value; --virtual has none, so its tag must not.
            QVERIFY2(page[name] == !option.valueName().isEmpty(),
                     qPrintable("the page shows a value for " + name + " or lacks one"));
        }
    }
    for (const QString &name : page.keys())
        QVERIFY2(known.contains(name), qPrintable("the program has no option " + name));
}

// Makes a QCoreApplication only, so this test needs no display either.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
