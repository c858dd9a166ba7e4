#include "app/DriverMessages.h"

#include "app/CommandLine.h"
#include "app/ControlPanel.h"
#include "app/SystemTexts.h"
#include "board/DriverLibraryBoard.h"
#include "platform/FileNames.h"

#include <QDir>

namespace app {

namespace {

using board::DriverFault;
using board::LibraryFileKind;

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
    const QString note = QStringLiteral("Systemmeldung: ") + reason;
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
        return QStringLiteral("eine benannte Pipe (FIFO)");
    case board::EntryKind::Socket:
        return QStringLiteral("einen Socket");
    default:
        return QStringLiteral("ein Gerät");
    }
}

// A processor as a reason names it, after "für" or, dative, after "auf".
QString processorName(board::Processor processor, bool dative = false)
{
    switch (processor) {
    case board::Processor::X86:
        return QStringLiteral("x86 (32 Bit)");
    case board::Processor::X86_64:
        return QStringLiteral("x86-64");
    case board::Processor::Arm:
        return QStringLiteral("ARM (32 Bit)");
    case board::Processor::Aarch64:
        return QStringLiteral("ARM (aarch64)");
    default:
        return dative ? QStringLiteral("einem anderen Prozessor")
                      : QStringLiteral("einen anderen Prozessor");
    }
}

// Why the library could not be loaded: one German sentence, the system's words not yet in it.
QString loadReason(const DriverFault &fault)
{
    switch (fault.kind) {
    case DriverFault::Kind::NotFound:
        return QStringLiteral("Die %1 liegt in keinem dieser Ordner.")
            .arg(systemtexts::driverTerm());
    case DriverFault::Kind::FileMissing:
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    case DriverFault::Kind::NotAFile:
        if (fault.entry == board::EntryKind::Folder)
            return QStringLiteral("Der Pfad verweist auf einen Ordner, nicht auf eine Datei.");
        if (fault.entry == board::EntryKind::LinkLoop)
            return QStringLiteral("Die symbolischen Links im Pfad bilden eine Schleife; der Pfad "
                                  "führt zu keiner Datei.");
        return QStringLiteral("Der Pfad verweist nicht auf eine Datei, sondern auf %1; daraus "
                              "kann das Bedienfeld keine Bibliothek laden.")
            .arg(entryName(fault.entry));
    case DriverFault::Kind::Empty:
        return QStringLiteral("Die Datei ist leer; vermutlich wurde sie nicht vollständig kopiert "
                              "oder heruntergeladen.");
    case DriverFault::Kind::Unreadable:
        // The system's own reason follows.
        if (fault.entry == board::EntryKind::Unknown)
            return QStringLiteral("Die Datei kann nicht geöffnet werden.");
        return QStringLiteral(
            "Die Datei kann nicht gelesen werden; vermutlich fehlt die Leseberechtigung.");
    case DriverFault::Kind::Damaged: {
        const QString its = systemOf(fault.fileKind);
        return QStringLiteral("Die Datei sieht wie eine Bibliothek%1 aus, ist aber unvollständig "
                              "oder beschädigt; vermutlich wurde sie nicht vollständig kopiert "
                              "oder heruntergeladen.")
            .arg(its.isEmpty() ? QString() : QStringLiteral(" für ") + its);
    }
    case DriverFault::Kind::OtherBitness:
        return systemtexts::otherBitnessReason(bitsOf(fault.fileKind), bitsOf(fault.programKind));
    case DriverFault::Kind::OtherProcessor:
        return QStringLiteral("Die Datei ist eine Bibliothek für %1; dieses Bedienfeld läuft auf "
                              "%2.")
            .arg(processorName(fault.fileProcessor), processorName(fault.programProcessor, true));
    case DriverFault::Kind::ObjectFile:
        return QStringLiteral("Die Datei ist eine Objektdatei, die noch nicht zu einer Bibliothek "
                              "gebunden ist.");
    case DriverFault::Kind::Changed:
        return QStringLiteral("Die Datei wurde geändert oder ersetzt, während das Bedienfeld sie "
                              "lud.");
    case DriverFault::Kind::Unverifiable:
        return QStringLiteral("Das Bedienfeld kann nicht prüfen, ob das System die geprüfte Datei "
                              "geladen hat, denn /proc ist kein procfs; deshalb verwendet es die "
                              "Bibliothek nicht.");
    case DriverFault::Kind::NotALibrary: {
        const QString own = systemOf(fault.programKind);
        const QString its = systemOf(fault.fileKind);
        if (!its.isEmpty() && its != own)
            return QStringLiteral("Die Datei ist eine Bibliothek für %1, nicht für %2.")
                .arg(its, own);
        if (fault.dosProgram)
            return QStringLiteral("Die Datei ist ein DOS-Programm, keine Bibliothek für %1.")
                .arg(own);
        return QStringLiteral("Die Datei ist keine Bibliothek für %1.").arg(own);
    }
    case DriverFault::Kind::DependencyMissing:
        return QStringLiteral("Die %1 benötigt eine weitere Bibliothek, „%2“, die das System "
                              "nicht findet.")
            .arg(systemtexts::driverTerm(), fault.dependency);
    default:
        return systemtexts::notLoadableReason();
    }
}

// The sentence that ends advice for this panel: the library is loaded once, at the first
// call, so a new one takes a new start.
const QString RestartSentence = QStringLiteral("Starten Sie das Bedienfeld anschließend neu.");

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
            advice = QStringLiteral("Geben Sie eine Datei in diesem Ordner an, etwa „%1“.")
                         .arg(QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(fault.file))
                                                           .filePath(fault.driverFileName)));
        else
            advice = QStringLiteral("Geben Sie den Pfad der %1 selbst an.").arg(term);
        break;
    case DriverFault::Kind::Empty:
    case DriverFault::Kind::Damaged:
        advice = QStringLiteral("Ersetzen Sie die Datei durch eine vollständige Kopie der %1.")
                     .arg(term);
        break;
    case DriverFault::Kind::Unreadable:
        advice = QStringLiteral("Erlauben Sie Ihrem Benutzerkonto, die Datei zu lesen, oder "
                                "ersetzen Sie sie durch eine lesbare Kopie.");
        break;
    case DriverFault::Kind::OtherBitness:
        // Its own sentences say which panel to start, or to start this one again.
        return systemtexts::otherBitnessAdvice(fault, bitsOf(fault.fileKind),
                                               bitsOf(fault.programKind));
    case DriverFault::Kind::OtherProcessor:
        advice = QStringLiteral("Dieses Bedienfeld benötigt eine Version von %1, die für %2 "
                                "kompiliert ist.%3")
                     .arg(fault.driverFileName, processorName(fault.programProcessor),
                          systemtexts::panelForProcessor(fault.fileProcessor));
        break;
    case DriverFault::Kind::ObjectFile:
        advice = QStringLiteral("Geben Sie stattdessen die Bibliothek an, die beim Erstellen des "
                                "Treibers aus den Objektdateien entsteht (%1).")
                     .arg(fault.driverFileName);
        break;
    case DriverFault::Kind::NotALibrary:
        advice = QStringLiteral("Ersetzen Sie die Datei durch die %1 der Karte (%2), oder geben "
                                "Sie diese beim Start mit %3 an.")
                     .arg(term, fault.driverFileName, driverOptionUsage());
        break;
    case DriverFault::Kind::Changed:
        advice = QStringLiteral("Warten Sie, bis die Datei vollständig kopiert ist.");
        break;
    case DriverFault::Kind::Unverifiable:
        advice = QStringLiteral("Hängen Sie das Dateisystem proc unter /proc ein (mount -t proc "
                                "proc /proc).");
        break;
    case DriverFault::Kind::DependencyMissing:
        // The driver is where it belongs; what it needs is not.
        advice = systemtexts::dependencyAdvice(fault);
        break;
    default:
        advice = systemtexts::notLoadableAdvice(fault);
        break;
    }
    return advice + QLatin1Char(' ') + RestartSentence;
}

// What "Verbindung herstellen" then shows, as a message quotes it.
QString noCardStatus(std::int32_t cardAddress)
{
    return QStringLiteral("nach „Verbindung herstellen“ zeigt die Statuszeile „%1“")
        .arg(cardNotFoundText(cardAddress));
}

QString loadFailureMessage(const DriverFault &fault, std::int32_t cardAddress)
{
    const QString where =
        fault.kind == DriverFault::Kind::NotFound
            ? QStringLiteral("„%1“ wurde in diesen Ordnern gesucht: %2.")
                  .arg(fault.searchedName, fault.searchedFolders.join(QStringLiteral(", ")))
            : QStringLiteral("Datei: %1").arg(fault.file);
    return QStringLiteral("Die %1 der Karte konnte nicht geladen werden.\n\n%2\nGrund: "
                          "%3\n\n%4\n\nBis dahin arbeitet das Bedienfeld ohne Karte: %5, die "
                          "Lichter schalten keine Ausgänge, und das Spiel liest keine Eingänge.")
        .arg(systemtexts::driverTerm(), where,
             withSystemReason(loadReason(fault), fault.systemReason), loadFailureAdvice(fault),
             noCardStatus(cardAddress));
}

// What the panel does without this one function, the others being there.
QString withoutFunction(const QString &function, std::int32_t cardAddress)
{
    if (function == QLatin1String("OpenDevice"))
        return QStringLiteral("Ohne diese Funktion kann das Bedienfeld die Karte nicht öffnen: %1, "
                              "auch wenn eine Karte angeschlossen ist. Die übrigen Funktionen ruft "
                              "es weiterhin auf.")
            .arg(noCardStatus(cardAddress));
    if (function == QLatin1String("CloseDevice"))
        return QStringLiteral(
            "Die Karte lässt sich trotzdem verbinden und bedienen. Allerdings "
            "gibt „Verbindung trennen“ sie nicht frei, auch wenn die Statuszeile "
            "danach „Status: Nicht verbunden“ zeigt; frei wird sie erst, wenn Sie das "
            "Bedienfeld beenden.");
    if (function == QLatin1String("ClearAllDigital"))
        return QStringLiteral("Die Karte lässt sich trotzdem verbinden und bedienen. Allerdings "
                              "schaltet das Bedienfeld ihre Ausgänge beim Verbinden, beim Trennen, "
                              "bei „E N D E“ sowie beim Anhalten und am Ende von „Daten Senden“ "
                              "nicht ab.");
    if (function == QLatin1String("WriteAllDigital"))
        return QStringLiteral("Die Karte lässt sich trotzdem verbinden, und ihre Eingänge werden "
                              "gelesen. Allerdings schalten die Lichter des Bedienfelds ihre "
                              "Ausgänge nicht.");
    if (function == QLatin1String("ReadAllDigital"))
        return QStringLiteral("Die Karte lässt sich trotzdem verbinden, und die Lichter schalten "
                              "ihre Ausgänge. Allerdings liest das Bedienfeld ihre Eingänge nicht: "
                              "Im Spiel bewegen sich die Schläger nicht, und es gibt keinen "
                              "Aufschlag.");
    return QStringLiteral("Die übrigen Funktionen ruft das Bedienfeld weiterhin auf.");
}

QString missingFunctionMessage(const DriverFault &fault, std::int32_t cardAddress)
{
    const QString term = systemtexts::driverTerm();
    return QStringLiteral(
               "Der %1 der Karte fehlt die Funktion „%2“.\n\nDatei: %3\nGrund: %4\n\n%5\n\n"
               "Das Bedienfeld benötigt eine %1 mit allen fünf Funktionen: OpenDevice, "
               "CloseDevice, ClearAllDigital, WriteAllDigital und ReadAllDigital. Ersetzen Sie "
               "die Datei durch die passende Version, oder geben Sie eine %1 der passenden "
               "Version beim Start mit %6 an. %7")
        .arg(term, fault.function, fault.file,
             withSystemReason(QStringLiteral("Vermutlich stammt die %1 aus einer anderen "
                                             "Version des Treibers.")
                                  .arg(term),
                              fault.systemReason),
             withoutFunction(fault.function, cardAddress), driverOptionUsage(), RestartSentence);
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

void reportDriverFaults(board::DriverLibraryBoard &driver, ControlPanel &window)
{
    QObject::connect(&driver, &board::DriverLibraryBoard::failed, &window,
                     [&window](const DriverFault &fault) {
                         window.reportDriverFault(driverFaultMessage(fault, window.cardAddress()));
                     });
}

} // namespace app
