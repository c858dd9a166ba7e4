// The command line as a user meets it: the program itself run with --help, --version and
// wrong options, under an English and a German locale; and the manual page's options
// against the program's own list, so the two cannot drift apart.

#include "app/CommandLine.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QStringList &arguments, const QString &lang)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("LANG"), lang);
    // Should the program wrongly go on to open its window, it does so without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(K8055_PROGRAM), arguments);
    if (!process.waitForFinished(10'000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Windows text streams end lines with CR LF.
    const auto text = [](const QByteArray &bytes) {
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

// The frame and the messages QCommandLineParser writes by itself.
const QStringList EnglishTexts = {
    QStringLiteral("Usage:"),        QStringLiteral("[options]"),
    QStringLiteral("Options:"),      QStringLiteral("Arguments:"),
    QStringLiteral("Displays"),      QStringLiteral("Unknown option"),
    QStringLiteral("Missing value"), QStringLiteral("Unexpected value"),
};

// The names of the options the manual page describes, from the tags of its OPTIONS section,
// each with whether its tag shows a value.
QMap<QString, bool> manualPageOptions(const QString &page)
{
    QMap<QString, bool> options;
    const qsizetype start = page.indexOf(QStringLiteral("\n.SH OPTIONS\n"));
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    const QStringList lines = page.mid(start, end - start).split(QLatin1Char('\n'));
    static const QRegularExpression name(QStringLiteral(R"(\\-(?:\\-)?([A-Za-z][A-Za-z-]*))"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != QStringLiteral(".TP"))
            continue;
        const QString tag = lines[i + 1];
        const bool takesValue =
            tag.startsWith(QStringLiteral(".BI")) || tag.contains(QStringLiteral("\\fI"));
        for (const QRegularExpressionMatch &match : name.globalMatch(tag))
            options.insert(match.captured(1), takesValue);
    }
    return options;
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void everythingPrintedIsGermanWhateverTheLocale_data();
    void everythingPrintedIsGermanWhateverTheLocale();
    void manualPageDescribesExactlyTheProgramsOptions();
};

void CommandLineTest::everythingPrintedIsGermanWhateverTheLocale_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString help = QStringLiteral("Aufruf: k8055panel [Optionen]\n");
    const QString hint = QStringLiteral("\nDie Optionen zeigt „k8055panel --help“.\n");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << help << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << help << QString();
    QTest::newRow("--help-all, the parser's own help option")
        << QStringList{"--help-all"} << 0 << help << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("k8055panel " K8055_VERSION "\n") << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << QString()
                                    << "k8055panel: Unbekannte Option --bogus." + hint;
    QTest::newRow("unknown short options") << QStringList{"-xy"} << 1 << QString()
                                           << "k8055panel: Unbekannte Optionen: -x, -y." + hint;
    QTest::newRow("missing value") << QStringList{"--driver"} << 1 << QString()
                                   << "k8055panel: Nach der Option --driver fehlt der Wert "
                                      "DATEI." +
                                          hint;
    QTest::newRow("value where none belongs")
        << QStringList{"--virtual=ja"} << 1 << QString()
        << "k8055panel: Die Option --virtual erwartet keinen Wert." + hint;
    QTest::newRow("options that exclude each other")
        << QStringList{"--virtual", "--driver", "x.so"} << 1 << QString()
        << "k8055panel: --virtual und --driver schließen einander aus." + hint;
}

void CommandLineTest::everythingPrintedIsGermanWhateverTheLocale()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run english = runProgram(arguments, QStringLiteral("C"));
    const Run german = runProgram(arguments, QStringLiteral("de_DE.UTF-8"));
    for (const Run &run : {english, german}) {
        QCOMPARE(run.exitCode, exitCode);
        // The help is compared by its first line; all of it is checked below.
        QCOMPARE(run.out.left(out.size()), out);
        QCOMPARE(run.out.isEmpty(), out.isEmpty());
        QCOMPARE(run.err, err);
        for (const QString &text : EnglishTexts) {
            QVERIFY2(!run.out.contains(text) && !run.err.contains(text), qPrintable(text));
        }
    }
    QCOMPARE(german.out, english.out);

    if (out == QStringLiteral("Aufruf: k8055panel [Optionen]\n")) {
        QCOMPARE(english.out, app::helpText());
        for (const QString &line : english.out.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 79, qPrintable(line));
    }
}

void CommandLineTest::manualPageDescribesExactlyTheProgramsOptions()
{
    QFile file(QStringLiteral(K8055_MANUAL_PAGE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QMap<QString, bool> page = manualPageOptions(QString::fromUtf8(file.readAll()));
    QVERIFY(!page.isEmpty());

    QSet<QString> known;
    for (const QCommandLineOption &option : app::commandLineOptions()) {
        const QStringList names = option.names();
        known.unite(QSet<QString>(names.cbegin(), names.cend()));
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp))
            continue;
        for (const QString &name : names) {
            QVERIFY2(page.contains(name), qPrintable("the page lacks " + name));
            QVERIFY2(page[name] == !option.valueName().isEmpty(),
                     qPrintable("the page shows a value for " + name + " or lacks one"));
        }
    }
    for (const QString &name : page.keys())
        QVERIFY2(known.contains(name), qPrintable("the program has no option " + name));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
