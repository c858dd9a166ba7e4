#include "app/CommandLine.h"

#include "app/Identity.h"
#include "app/Language.h"
#include "app/SystemTexts.h"
#include "platform/Process.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace app {

namespace {

const QString ProgramName = QString::fromUtf8(identity::Name);

// The context lupdate files these words under.
struct HelpWords
{
    Q_DECLARE_TR_FUNCTIONS(HelpWords)
};
// Columns of a terminal the help is wrapped to.
constexpr qsizetype HelpWidth = 79;

// Our own help and version options rather than the parser's: ours speak the panel's
// language, German or English, as the rest of it does.
struct ProgramOptions
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            HelpWords::tr("Zeigt diese Hilfe an.")};
    // The parser's help option brings this one too; it stays accepted. There are no Qt
    // options to show: the command line is read before Qt could take any.
    QCommandLineOption helpAll{QStringLiteral("help-all"), HelpWords::tr("Wie --help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               HelpWords::tr("Zeigt die Versionsnummer an.")};
    // What makes a path differs between systems.
    QCommandLineOption driver{
        QStringLiteral("driver"),
        HelpWords::tr("Lädt die %1 der Karte aus DATEI. Eine Angabe mit %2 gilt als Pfad zur "
                      "Datei; ein relativer Pfad bezieht sich auf das Arbeitsverzeichnis. Ein "
                      "Name ohne Pfad wie k8055d wird %3 gesucht; das Arbeitsverzeichnis gehört "
                      "nie dazu.")
            .arg(systemtexts::driverTerm(), systemtexts::pathSeparators(),
                 systemtexts::searchedPlaces()),
        HelpWords::tr("DATEI")};
    QCommandLineOption card{
        QStringLiteral("card"),
        HelpWords::tr("Öffnet mit „Verbindung herstellen“ die Karte mit der Adresse N (%1 bis "
                      "%2, wie an ihren Jumpern eingestellt) statt Karte %3; auch die virtuelle "
                      "Karte antwortet dann unter dieser Adresse.")
            .arg(board::FirstCardAddress)
            .arg(board::LastCardAddress)
            .arg(board::DefaultCardAddress),
        QStringLiteral("N")};
    QCommandLineOption virtualBoard{
        QStringLiteral("virtual"),
        HelpWords::tr("Startet das Bedienfeld mit einer virtuellen Karte statt einer echten. "
                      "%1; ihre Eingänge lassen sich dort mit der Maus oder der Tastatur "
                      "betätigen. Wie eine echte Karte antwortet sie nur, solange sie verbunden "
                      "ist („Verbindung herstellen“).")
            .arg(systemtexts::virtualBoardPlace())};
    // Read before the others, to speak this language from the first word on (Language.h).
    QCommandLineOption language{
        QStringLiteral("language"),
        HelpWords::tr("Spricht bei diesem Start SPRACHE: de (Deutsch) oder en (Englisch). Ohne "
                      "die Option spricht das Bedienfeld die erste Sprache Ihrer Sitzung, die "
                      "es kennt, sonst Deutsch."),
        HelpWords::tr("SPRACHE")};

    ProgramOptions() { helpAll.setFlags(QCommandLineOption::HiddenFromHelp); }

    QList<QCommandLineOption> all() const
    {
        return {help, helpAll, version, driver, card, virtualBoard, language};
    }
};

// The program's one line on what it is, the first of --help.
QString description()
{
    return HelpWords::tr("Bedienfeld für die K8055-USB-Interfacekarte: acht Ausgänge, fünf "
                         "Eingänge, zufällig flackernde Lichter und Pong.");
}

QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString synopsis(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << dashed(name);
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

// Breaks text into lines of at most `width` characters at spaces; a longer word gets a
// line of its own.
QStringList wrapped(const QString &text, qsizetype width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

CommandLine failure(const QString &message)
{
    return {CommandLine::Action::Fail,
            HelpWords::tr("%1: %2\nEine Übersicht der Optionen zeigt „%1 --help“.\n")
                .arg(ProgramName, message),
            {},
            // In a box (a start from a shortcut), where nothing can be typed: no console's
            // program prefix, and the help named where it can be read.
            HelpWords::tr("Das Bedienfeld wurde mit einer fehlerhaften Befehlszeile gestartet: "
                          "%2\n\nDie möglichen Optionen zeigt „%1 --help“ in einer "
                          "Eingabeaufforderung.")
                .arg(ProgramName, message)};
}

// Words of a command line, each between the language's quotation marks.
QString quoted(const QStringList &words)
{
    QStringList quotedWords;
    for (const QString &word : words)
        quotedWords << HelpWords::tr("„%1“").arg(word);
    return quotedWords.join(QStringLiteral(", "));
}

// The parser's own error text is English; ours is built from what it found wrong. It names
// the unknown options; the other faults (a value missing after an option that needs one, a
// value given to one that takes none) are found in the words themselves.
QString errorMessage(const QCommandLineParser &parser, const QStringList &arguments,
                     const QList<QCommandLineOption> &options)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList names;
        for (const QString &name : unknown)
            names << dashed(name);
        return (names.size() == 1 ? HelpWords::tr("Unbekannte Option %1.")
                                  : HelpWords::tr("Unbekannte Optionen: %1."))
            .arg(names.join(QStringLiteral(", ")));
    }
    // Only long options take a value or could be given one with "=".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments[i];
        if (word == QLatin1String("--"))
            break;
        if (!word.startsWith(QLatin1String("--")))
            continue;
        const QString name = word.mid(2).section(QLatin1Char('='), 0, 0);
        const bool valueGiven = word.contains(QLatin1Char('='));
        const auto option = std::find_if(options.cbegin(), options.cend(),
                                         [&](const auto &o) { return o.names().contains(name); });
        if (option == options.cend())
            continue;
        if (option->valueName().isEmpty()) {
            if (valueGiven)
                return HelpWords::tr("Die Option %1 erwartet keinen Wert.").arg(dashed(name));
        } else if (!valueGiven) {
            if (i + 1 == arguments.size())
                return HelpWords::tr("Die Option %1 erwartet einen Wert: %1 %2.")
                    .arg(dashed(name), option->valueName());
            ++i; // the next word is its value, whatever it looks like
        }
    }
    return HelpWords::tr("Die Befehlszeile ist fehlerhaft.");
}

// A card address as the option gives it: one of the digits the jumpers can select, nothing
// else ("+2", " 2" and "02" included, which no one types for a jumper).
std::optional<std::int32_t> cardAddress(const QString &value)
{
    for (std::int32_t address = board::FirstCardAddress; address <= board::LastCardAddress;
         ++address)
        if (value == QString::number(address))
            return address;
    return std::nullopt;
}

QString cardAddressError(const QString &value)
{
    const QString expected = HelpWords::tr("Die Option --card erwartet eine Kartenadresse von %1 "
                                           "bis %2")
                                 .arg(board::FirstCardAddress)
                                 .arg(board::LastCardAddress);
    return value.isEmpty() ? expected + QLatin1Char('.')
                           : HelpWords::tr("%1, nicht „%2“.").arg(expected, value);
}

} // namespace

QList<QCommandLineOption> commandLineOptions()
{
    return ProgramOptions().all();
}

QString helpText(HelpLayout layout)
{
    QString text = HelpWords::tr("Aufruf: %1 [Optionen]\n").arg(ProgramName);
    QList<QCommandLineOption> shown = commandLineOptions();
    shown.removeIf([](const QCommandLineOption &option) {
        return option.flags().testFlag(QCommandLineOption::HiddenFromHelp);
    });
    if (layout == HelpLayout::Lines) {
        text += description() + HelpWords::tr("\n\nOptionen:\n");
        for (const QCommandLineOption &option : shown)
            text += QStringLiteral("\n%1\n%2\n").arg(synopsis(option), option.description());
        return text;
    }
    for (const QString &line : wrapped(description(), HelpWidth))
        text += line + QLatin1Char('\n');
    text += HelpWords::tr("\nOptionen:\n");

    qsizetype nameWidth = 0;
    for (const QCommandLineOption &option : shown)
        nameWidth = std::max(nameWidth, synopsis(option).size());
    const qsizetype indent = 2 + nameWidth + 2;
    for (const QCommandLineOption &option : shown) {
        const QStringList lines = wrapped(option.description(), HelpWidth - indent);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString left = i == 0 ? QStringLiteral("  ") + synopsis(option) : QString();
            text += left.leftJustified(indent) + lines[i] + QLatin1Char('\n');
        }
    }
    return text;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    const ProgramOptions program;
    QCommandLineParser parser;
    parser.addOptions(program.all());
    // parse(), not process(): process() would want the application object, and with it a
    // display, just to print a line of text.
    if (!parser.parse(arguments))
        return failure(errorMessage(parser, arguments, program.all()));
    if (parser.isSet(program.version))
        return {CommandLine::Action::Print,
                QStringLiteral("%1 %2\n").arg(ProgramName, QString::fromUtf8(identity::Version)),
                {},
                {}};
    if (parser.isSet(program.help) || parser.isSet(program.helpAll))
        return {CommandLine::Action::Print, helpText(), {}, helpText(HelpLayout::Lines)};
    // The program takes no words besides options; one there is a typing error, or an option
    // without its dashes, and is not passed over as if nothing had been given.
    const QStringList words = parser.positionalArguments();
    if (!words.isEmpty())
        return failure((words.size() == 1 ? HelpWords::tr("Unerwartetes Argument %1.")
                                          : HelpWords::tr("Unerwartete Argumente: %1."))
                           .arg(quoted(words)));

    CommandLine commandLine;
    commandLine.options.language = startLanguage(arguments);
    commandLine.options.driverFile = parser.value(program.driver);
    // An empty name would fall back to the search without a word.
    if (parser.isSet(program.driver) && commandLine.options.driverFile.isEmpty())
        return failure(HelpWords::tr("Die Option --driver erwartet den Namen oder Pfad der %1: "
                                     "%2.")
                           .arg(systemtexts::driverTerm(), driverOptionUsage()));
    commandLine.options.virtualBoard = parser.isSet(program.virtualBoard);
    if (commandLine.options.virtualBoard && parser.isSet(program.driver))
        return failure(
            HelpWords::tr("Die Optionen --virtual und --driver schließen sich gegenseitig aus."));
    // Read before the parser too (startLanguage()), which takes a known value only.
    if (parser.isSet(program.language) && !languageNamed(parser.value(program.language)))
        return failure(HelpWords::tr("Die Option --language erwartet de oder en, nicht „%1“.")
                           .arg(parser.value(program.language)));
    if (parser.isSet(program.card)) {
        const std::optional<std::int32_t> address = cardAddress(parser.value(program.card));
        if (!address)
            return failure(cardAddressError(parser.value(program.card)));
        commandLine.options.cardAddress = *address;
    }
    return commandLine;
}

QString driverOptionUsage()
{
    const QCommandLineOption driver = ProgramOptions().driver;
    return QStringLiteral("%1 %2").arg(dashed(driver.names().constFirst()), driver.valueName());
}

int finish(const CommandLine &commandLine)
{
    const bool failed = commandLine.action == CommandLine::Action::Fail;
    // Started from a shortcut on Windows, a printed text would reach no one.
    const QString &boxText = commandLine.boxText.isEmpty() ? commandLine.text : commandLine.boxText;
    if (!platform::showWhereNothingPrints(QString::fromUtf8(identity::Title), boxText, failed))
        platform::printText(commandLine.text, failed);
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace app
