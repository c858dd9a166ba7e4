#include "app/DriverMessages.h"

#include "app/CommandLine.h"
#include "app/ControlPanel.h"
#include "app/SystemTexts.h"
#include "board/DriverLibraryBoard.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDir>

namespace app {

namespace {

using board::DriverFault;
using board::LibraryFileKind;

// The context lupdate files these words under.
struct DriverMessages
{
    Q_DECLARE_TR_FUNCTIONS(DriverMessages)
};

// A line of a message that holds one thing to copy whole (a path, a folder, an option): two
// blanks first, so that a message box shows it on its own line, never broken.
const QString LiteralIndent = QStringLiteral("  ");

QString literalLine(const QString &text)
{
    return LiteralIndent + text;
}

// Gives the word size behind a file kind, for the texts about a library and a program that do not
// match: a 32-bit ELF file in a 64-bit program yields 32 and 64. A kind outside the four named
// ones yields 0, which is no size to print, so callers use this for OtherBitness faults only.
int bitsOf(LibraryFileKind kind)
{
    switch (kind) {
    case LibraryFileKind::Elf32:
    case LibraryFileKind::Pe32:
        return 32;
    case LibraryFileKind::Elf64:
    case LibraryFileKind::Pe64:
        return 64;
    default:
        return 0;
    }
}

// The system a library of this kind is made for, as a message names it; empty for no library.
QString systemOf(LibraryFileKind kind)
{
    switch (kind) {
    case LibraryFileKind::Elf32:
    case LibraryFileKind::Elf64:
        return QStringLiteral("Linux");
    case LibraryFileKind::Pe32:
    case LibraryFileKind::Pe64:
        return QStringLiteral("Windows");
    default:
        return {};
    }
}

// The sentence with the system's own words inside it, before its full stop, so that they
// never stand alone after it: "… (Systemmeldung: …)."
QString withSystemReason(QString sentence, QString reason)
{
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (reason.isEmpty())
        return sentence;
    const QString note = DriverMessages::tr("Systemmeldung: %1").arg(reason);
    if (sentence.endsWith(QLatin1String(").")))
        return sentence.insert(sentence.size() - 2, QStringLiteral("; ") + note);
    if (sentence.endsWith(QLatin1Char('.')))
        sentence.chop(1);
    return sentence + QStringLiteral(" (") + note + QStringLiteral(").");
}

// What a path leads to instead of a file, for "Der Pfad verweist … auf …".
QString entryName(board::EntryKind entry)
{
    switch (entry) {
    case board::EntryKind::Pipe:
        return DriverMessages::tr("eine benannte Pipe (FIFO)");
    case board::EntryKind::Socket:
        return DriverMessages::tr("einen Socket");
    default:
        return DriverMessages::tr("ein Gerät");
    }
}

// A processor as a reason names it, after "für" or, dative, after "auf".
QString processorName(board::Processor processor, bool dative = false)
{
    switch (processor) {
    case board::Processor::X86:
        return DriverMessages::tr("x86 (32-Bit)");
    case board::Processor::X86_64:
        return QStringLiteral("x86-64");
    case board::Processor::Arm:
        return DriverMessages::tr("ARM (32-Bit)");
    case board::Processor::Aarch64:
        return DriverMessages::tr("ARM (64-Bit, AArch64)");
    default:
        return dative ? DriverMessages::tr("einem anderen Prozessor")
                      : DriverMessages::tr("einen anderen Prozessor");
    }
}

// A library of the kind the file begins as, for "Die Datei beginnt wie …".
QString damagedReason(LibraryFileKind kind)
{
    switch (kind) {
    case LibraryFileKind::Elf32:
    case LibraryFileKind::Elf64:
        return DriverMessages::tr("Die Datei beginnt wie eine Bibliothek für Linux, ist aber "
                                  "unvollständig oder beschädigt; vermutlich wurde das Kopieren "
                                  "oder Herunterladen abgebrochen.");
    case LibraryFileKind::Pe32:
    case LibraryFileKind::Pe64:
        return DriverMessages::tr("Die Datei beginnt wie eine DLL für Windows, ist aber "
                                  "unvollständig oder beschädigt; vermutlich wurde das Kopieren "
                                  "oder Herunterladen abgebrochen.");
    default:
        return DriverMessages::tr("Die Datei beginnt wie eine Bibliothek, ist aber unvollständig "
                                  "oder beschädigt; vermutlich wurde das Kopieren oder "
                                  "Herunterladen abgebrochen.");
    }
}

// Why the library could not be loaded: one sentence, the system's words not yet in it.
QString loadReason(const DriverFault &fault)
{
    switch (fault.kind) {
    case DriverFault::Kind::NotFound:
        return DriverMessages::tr("Die %1 liegt in keinem dieser Ordner.")
            .arg(systemtexts::driverTerm());
    case DriverFault::Kind::FileMissing:
        return DriverMessages::tr("Die Datei ist nicht vorhanden.");
    case DriverFault::Kind::NotAFile:
        if (fault.entry == board::EntryKind::Folder)
            return DriverMessages::tr("Der Pfad verweist auf einen Ordner, nicht auf eine Datei.");
        if (fault.entry == board::EntryKind::LinkLoop)
            return DriverMessages::tr("Die symbolischen Links im Pfad bilden eine Schleife; der "
                                      "Pfad führt zu keiner Datei.");
        return DriverMessages::tr("Der Pfad verweist nicht auf eine Datei, sondern auf %1; daraus "
                                  "kann das Bedienfeld keine %2 laden.")
            .arg(entryName(fault.entry), systemtexts::libraryTerm());
    case DriverFault::Kind::Empty:
        return DriverMessages::tr("Die Datei ist leer; vermutlich wurde sie nicht vollständig "
                                  "kopiert oder heruntergeladen.");
    case DriverFault::Kind::Unreadable:
        // The system's own reason follows.
        if (fault.entry == board::EntryKind::Unknown)
            return DriverMessages::tr("Die Datei kann nicht geöffnet werden.");
        return DriverMessages::tr(
            "Die Datei kann nicht gelesen werden; vermutlich fehlt die Leseberechtigung.");
    case DriverFault::Kind::Damaged:
        return damagedReason(fault.fileKind);
    case DriverFault::Kind::OtherBitness:
        return systemtexts::otherBitnessReason(bitsOf(fault.fileKind), bitsOf(fault.programKind));
    case DriverFault::Kind::OtherProcessor:
        return DriverMessages::tr("Die Datei ist eine Bibliothek für %1; dieses Bedienfeld läuft "
                                  "auf %2.")
            .arg(processorName(fault.fileProcessor), processorName(fault.programProcessor, true));
    case DriverFault::Kind::ObjectFile:
        return DriverMessages::tr("Die Datei ist eine Objektdatei, die noch nicht zu einer "
                                  "Bibliothek gelinkt wurde.");
    case DriverFault::Kind::Changed:
        return DriverMessages::tr("Die Datei wurde geändert oder ersetzt, während das Bedienfeld "
                                  "sie lud.");
    case DriverFault::Kind::Unverifiable:
        return DriverMessages::tr(
            "Das Bedienfeld kann nicht prüfen, ob das System die geprüfte "
            "Datei geladen hat, denn /proc ist kein procfs; deshalb verwendet "
            "es die Bibliothek nicht.");
    case DriverFault::Kind::NotALibrary: {
        const QString own = systemOf(fault.programKind);
        const QString its = systemOf(fault.fileKind);
        if (!its.isEmpty() && its != own)
            return DriverMessages::tr("Die Datei ist eine Bibliothek für %1, nicht für %2.")
                .arg(its, own);
        if (fault.dosProgram)
            return DriverMessages::tr("Die Datei ist ein DOS-Programm, keine Bibliothek für %1.")
                .arg(own);
        return DriverMessages::tr("Die Datei ist keine Bibliothek für %1.").arg(own);
    }
    case DriverFault::Kind::DependencyMissing:
        return DriverMessages::tr("Die %1 benötigt eine weitere %2, „%3“, die das System nicht "
                                  "findet.")
            .arg(systemtexts::driverTerm(), systemtexts::libraryTerm(), fault.dependency);
    default:
        return systemtexts::notLoadableReason();
    }
}

// The sentence that ends advice for this panel: the library is loaded once, at the first
// call, so a new one takes a new start.
QString restartSentence()
{
    return DriverMessages::tr("Starten Sie das Bedienfeld anschließend neu.");
}

// Sentences and the line after them: on a line of its own where the sentences end with a
// literal line, else after a blank.
QString followedBy(const QString &sentences, const QString &next)
{
    const QString lastLine = sentences.section(QLatin1Char('\n'), -1);
    return sentences +
           (lastLine.startsWith(LiteralIndent) ? QStringLiteral("\n") : QStringLiteral(" ")) + next;
}

// The one piece of advice for a load failure. Where the file is there, it is about that file
// (or the panel that fits it), never where to copy the driver: that is where it already lies.
QString loadFailureAdvice(const DriverFault &fault)
{
    const QString term = systemtexts::driverTerm();
    QString advice;
    switch (fault.kind) {
    case DriverFault::Kind::NotFound:
    case DriverFault::Kind::FileMissing:
        advice = systemtexts::whereTheDriverBelongs(fault);
        break;
    case DriverFault::Kind::NotAFile:
        if (fault.entry == board::EntryKind::Folder)
            advice =
                DriverMessages::tr("Geben Sie eine Datei in diesem Ordner an, etwa:") +
                QLatin1Char('\n') +
                literalLine(QDir::toNativeSeparators(
                    QDir(QDir::fromNativeSeparators(fault.file)).filePath(fault.driverFileName)));
        else
            advice = DriverMessages::tr("Geben Sie stattdessen den direkten Pfad zur Datei der %1 "
                                        "an.")
                         .arg(term);
        break;
    case DriverFault::Kind::Empty:
    case DriverFault::Kind::Damaged:
        advice = DriverMessages::tr("Ersetzen Sie die Datei durch eine vollständige Kopie der %1.")
                     .arg(term);
        break;
    case DriverFault::Kind::Unreadable:
        // Without a reason the system could open it for, permissions are not the cause.
        advice = fault.entry == board::EntryKind::Unknown
                     ? DriverMessages::tr("Prüfen Sie den Datenträger, oder ersetzen Sie die Datei "
                                          "durch eine Kopie auf einem anderen Datenträger.")
                     : DriverMessages::tr("Geben Sie Ihrem Benutzerkonto Leserechte für die Datei, "
                                          "oder ersetzen Sie sie durch eine lesbare Kopie.");
        break;
    case DriverFault::Kind::OtherBitness:
        // Its own sentences say which panel to start, or to start this one again.
        return systemtexts::otherBitnessAdvice(fault, bitsOf(fault.fileKind),
                                               bitsOf(fault.programKind));
    case DriverFault::Kind::OtherProcessor:
        advice = DriverMessages::tr("Dieses Bedienfeld benötigt eine Version von %1, die für %2 "
                                    "kompiliert ist.%3")
                     .arg(fault.driverFileName, processorName(fault.programProcessor),
                          systemtexts::panelForProcessor(fault.fileProcessor));
        break;
    case DriverFault::Kind::ObjectFile:
        advice = DriverMessages::tr("Geben Sie stattdessen die Bibliothek an, die beim Erstellen "
                                    "des Treibers aus den Objektdateien entsteht (%1).")
                     .arg(fault.driverFileName);
        break;
    case DriverFault::Kind::NotALibrary:
        advice = DriverMessages::tr("Ersetzen Sie die Datei durch die %1 der Karte (%2), oder "
                                    "geben Sie deren Pfad beim Start an:")
                     .arg(term, fault.driverFileName) +
                 QLatin1Char('\n') + literalLine(driverOptionUsage());
        break;
    case DriverFault::Kind::Changed:
        advice = DriverMessages::tr("Warten Sie, bis die Datei vollständig kopiert ist.");
        break;
    case DriverFault::Kind::Unverifiable:
        advice = DriverMessages::tr("Hängen Sie das Dateisystem proc unter /proc ein:") +
                 QLatin1Char('\n') + literalLine(QStringLiteral("mount -t proc proc /proc"));
        break;
    case DriverFault::Kind::DependencyMissing:
        // The driver is where it belongs; what it needs is not.
        advice = systemtexts::dependencyAdvice(fault);
        break;
    default:
        advice = systemtexts::notLoadableAdvice(fault);
        break;
    }
    return followedBy(advice, restartSentence());
}

// Where the file was looked for: a line for each folder, as the system sums them up.
QString searchedFolders(const DriverFault &fault)
{
    QStringList lines{
        DriverMessages::tr("„%1“ wurde in diesen Ordnern gesucht:").arg(fault.searchedName)};
    for (const QString &line : systemtexts::searchedFolderLines(fault.searchedFolders))
        lines << literalLine(line);
    return lines.join(QLatin1Char('\n'));
}

// The file a message is about, on a line of its own after its caption, which a message box
// keeps whole too.
QString fileLine(const QString &file)
{
    return DriverMessages::tr("Datei: %1").arg(file);
}

QString loadFailureMessage(const DriverFault &fault, std::int32_t cardAddress)
{
    const QString where =
        fault.kind == DriverFault::Kind::NotFound ? searchedFolders(fault) : fileLine(fault.file);
    return DriverMessages::tr("Die %1 der Karte konnte nicht geladen werden.\n\n%2\nGrund: "
                              "%3\n\n%4\n\nBis zum Neustart arbeitet das Bedienfeld ohne Karte: "
                              "Nach „Verbindung herstellen“ zeigt die Statuszeile „%5“, die "
                              "Ausgänge lassen sich nicht schalten, und das Spiel liest keine "
                              "Eingänge.")
        .arg(systemtexts::driverTerm(), where,
             withSystemReason(loadReason(fault), fault.systemReason), loadFailureAdvice(fault),
             cardNotFoundText(cardAddress));
}

// What the panel does without this one function, the others being there.
QString withoutFunction(const QString &function, std::int32_t cardAddress)
{
    if (function == QLatin1String("OpenDevice"))
        return DriverMessages::tr("Ohne diese Funktion kann das Bedienfeld die Karte nicht "
                                  "öffnen: Nach „Verbindung herstellen“ zeigt die Statuszeile "
                                  "„%1“, auch wenn eine Karte angeschlossen ist.")
            .arg(cardNotFoundText(cardAddress));
    if (function == QLatin1String("CloseDevice"))
        return DriverMessages::tr(
            "Die Karte lässt sich trotzdem verbinden und bedienen. Allerdings gibt „Verbindung "
            "trennen“ sie nicht frei, auch wenn die Statuszeile danach „Status: Nicht verbunden“ "
            "zeigt; frei wird sie erst, wenn Sie das Bedienfeld beenden.");
    if (function == QLatin1String("ClearAllDigital"))
        return DriverMessages::tr(
            "Die Karte lässt sich trotzdem verbinden und bedienen. Allerdings schaltet das "
            "Bedienfeld ihre Ausgänge beim Verbinden, beim Trennen, bei „E N D E“ sowie beim "
            "Anhalten und am Ende von „Daten Senden“ nicht ab.");
    if (function == QLatin1String("WriteAllDigital"))
        return DriverMessages::tr("Die Karte lässt sich trotzdem verbinden, und ihre Eingänge "
                                  "werden gelesen. Allerdings kann das Bedienfeld ihre Ausgänge "
                                  "nicht schalten.");
    if (function == QLatin1String("ReadAllDigital"))
        return DriverMessages::tr("Die Karte lässt sich trotzdem verbinden, und das Bedienfeld "
                                  "schaltet ihre Ausgänge. Allerdings liest es ihre Eingänge "
                                  "nicht: Im Spiel bewegen sich die Schläger nicht, und es gibt "
                                  "keinen Aufschlag.");
    return DriverMessages::tr("Die übrigen Funktionen ruft das Bedienfeld weiterhin auf.");
}

QString missingFunctionMessage(const DriverFault &fault, std::int32_t cardAddress)
{
    const QString term = systemtexts::driverTerm();
    const QString advice =
        DriverMessages::tr("Das Bedienfeld benötigt eine %1 mit allen fünf Funktionen: "
                           "OpenDevice, CloseDevice, ClearAllDigital, WriteAllDigital und "
                           "ReadAllDigital. Ersetzen Sie die Datei durch eine Version mit allen "
                           "fünf Funktionen, oder geben Sie eine solche beim Start an:")
            .arg(term) +
        QLatin1Char('\n') + literalLine(driverOptionUsage());
    return DriverMessages::tr("Der %1 der Karte fehlt die Funktion „%2“.\n\n%3\nGrund: "
                              "%4\n\n%5\n\n%6")
        .arg(term, fault.function, fileLine(fault.file),
             withSystemReason(DriverMessages::tr("Vermutlich stammt die %1 aus einer anderen "
                                                 "Version des Treibers.")
                                  .arg(term),
                              fault.systemReason),
             withoutFunction(fault.function, cardAddress), followedBy(advice, restartSentence()));
}

// How a message box shows a line: as prose, wrapped where it must; whole, never broken (the
// file's line); or whole and indented (a path, a folder, an option).
enum class LineForm
{
    Prose,
    Whole,
    Literal,
};

LineForm formOf(const QString &line)
{
    if (line.startsWith(LiteralIndent))
        return LineForm::Literal;
    return line.startsWith(fileLine(QString())) ? LineForm::Whole : LineForm::Prose;
}

// One paragraph as rich text: a block for each run of lines of one form.
QString paragraphAsRichText(const QString &paragraph, bool first)
{
    QString html;
    QStringList group;
    LineForm form = LineForm::Prose;
    const auto flush = [&] {
        if (group.isEmpty())
            return;
        // The first block of a paragraph stands apart from the one before.
        QString style = QStringLiteral("margin-bottom:0;margin-top:%1px;")
                            .arg(html.isEmpty() && !first ? 10 : 0);
        // Blanks kept as they are ("Card  0 not found"); prose wraps, the rest never.
        style += form == LineForm::Prose ? QStringLiteral("white-space:pre-wrap;")
                                         : QStringLiteral("white-space:pre;");
        if (form == LineForm::Literal)
            style += QStringLiteral("margin-left:16px;");
        html += QStringLiteral("<p style=\"%1\">").arg(style) + group.join(QStringLiteral("<br>")) +
                QStringLiteral("</p>");
        group.clear();
    };
    for (const QString &line : paragraph.split(QLatin1Char('\n'))) {
        const LineForm lineForm = formOf(line);
        if (lineForm != form)
            flush();
        form = lineForm;
        group
            << (form == LineForm::Literal ? line.mid(LiteralIndent.size()) : line).toHtmlEscaped();
    }
    flush();
    return html;
}

} // namespace

QString driverFaultMessage(const DriverFault &fault, std::int32_t cardAddress)
{
    // A file name that is no UTF-8 is shown with its odd bytes written out, wherever it
    // stands: in the file's line, in the advice, in the system's own words.
    return platform::readableFileName(fault.kind == DriverFault::Kind::FunctionMissing
                                          ? missingFunctionMessage(fault, cardAddress)
                                          : loadFailureMessage(fault, cardAddress));
}

QString messageHeadline(const QString &message)
{
    return message.section(QStringLiteral("\n\n"), 0, 0);
}

QString messageDetailsAsRichText(const QString &message)
{
    const QStringList paragraphs =
        message.section(QStringLiteral("\n\n"), 1).split(QStringLiteral("\n\n"));
    QString html;
    for (qsizetype i = 0; i < paragraphs.size(); ++i)
        html += paragraphAsRichText(paragraphs[i], i == 0);
    return html;
}

// Call it while both objects exist, and once per pair, since a second call would connect again and
// show each fault twice.
void reportDriverFaults(board::DriverLibraryBoard &driver, ControlPanel &window)
{
    // The window is also the connection's context object: Qt drops the connection when the window
    // is destroyed, so the captured reference is not used after that.
    QObject::connect(&driver, &board::DriverLibraryBoard::failed, &window,
                     [&window](const DriverFault &fault) {
                         // The address is read when the fault arrives, not when connecting, so a
                         // later setCardAddress is reflected in the text.
                         window.reportDriverFault(driverFaultMessage(fault, window.cardAddress()));
                     });
}

} // namespace app
