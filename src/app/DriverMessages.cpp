#include "app/DriverMessages.h"

#include "app/CommandLine.h"
#include "app/ControlPanel.h"
#include "app/SystemTexts.h"
#include "board/DriverLibraryBoard.h"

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
// never stand alone after it: "… (Meldung des Systems: …)."
QString withSystemReason(QString sentence, QString reason)
{
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (reason.isEmpty())
        return sentence;
    const QString note = QStringLiteral("Meldung des Systems: ") + reason;
    if (sentence.endsWith(QLatin1String(").")))
        return sentence.insert(sentence.size() - 2, QStringLiteral("; ") + note);
    if (sentence.endsWith(QLatin1Char('.')))
        sentence.chop(1);
    return sentence + QStringLiteral(" (") + note + QStringLiteral(").");
}

// What a path names instead of a file, for "Der Pfad nennt …".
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

// Why the library could not be loaded: one German sentence, the system's words not yet in it.
QString loadReason(const DriverFault &fault)
{
    switch (fault.kind) {
    case DriverFault::Kind::NotFound:
        return QStringLiteral("Die Bibliothek liegt in keinem dieser Ordner.");
    case DriverFault::Kind::FileMissing:
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    case DriverFault::Kind::NotAFile:
        if (fault.entry == board::EntryKind::Folder)
            return QStringLiteral("Der Pfad nennt einen Ordner, keine Datei.");
        return QStringLiteral("Der Pfad nennt keine Datei, sondern %1; daraus lädt das "
                              "Bedienfeld keine Bibliothek.")
            .arg(entryName(fault.entry));
    case DriverFault::Kind::Empty:
        return QStringLiteral("Die Datei ist leer; vermutlich wurde sie nicht vollständig kopiert "
                              "oder heruntergeladen.");
    case DriverFault::Kind::Unreadable:
        return QStringLiteral(
            "Die Datei kann nicht gelesen werden; vermutlich fehlt die Leseberechtigung.");
    case DriverFault::Kind::Damaged: {
        const QString its = systemOf(fault.fileKind);
        return QStringLiteral("Die Datei beginnt wie eine Bibliothek%1, ist aber unvollständig "
                              "oder beschädigt; vermutlich wurde sie nicht vollständig kopiert "
                              "oder heruntergeladen.")
            .arg(its.isEmpty() ? QString() : QStringLiteral(" für ") + its);
    }
    case DriverFault::Kind::OtherBitness:
        return systemtexts::otherBitnessReason(bitsOf(fault.fileKind), bitsOf(fault.programKind));
    case DriverFault::Kind::NotALibrary: {
        const QString own = systemOf(fault.programKind);
        const QString its = systemOf(fault.fileKind);
        if (!its.isEmpty() && its != own)
            return QStringLiteral("Die Datei ist eine Bibliothek für %1, nicht für %2.")
                .arg(its, own);
        return QStringLiteral("Die Datei ist keine Bibliothek für %1.").arg(own);
    }
    case DriverFault::Kind::DependencyMissing:
        return QStringLiteral("Die Bibliothek braucht eine weitere, „%1“, die das System nicht "
                              "findet.")
            .arg(fault.dependency);
    default:
        return systemtexts::notLoadableReason();
    }
}

// What to do about this very file, before where the driver belongs in general.
QString adviceForTheFile(const DriverFault &fault)
{
    switch (fault.kind) {
    case DriverFault::Kind::NotAFile:
        if (fault.entry == board::EntryKind::Folder)
            return QStringLiteral("Geben Sie die Datei darin an, etwa „%1“.")
                .arg(QDir::toNativeSeparators(
                    QDir(QDir::fromNativeSeparators(fault.file)).filePath(fault.driverFileName)));
        return QStringLiteral("Geben Sie den Pfad der Bibliotheksdatei selbst an.");
    case DriverFault::Kind::Empty:
    case DriverFault::Kind::Damaged:
        return QStringLiteral("Ersetzen Sie die Datei durch eine vollständige Kopie der "
                              "Treiberbibliothek.");
    case DriverFault::Kind::OtherBitness:
        return systemtexts::otherBitnessAdvice(fault, bitsOf(fault.fileKind),
                                               bitsOf(fault.programKind));
    default:
        return {};
    }
}

// What "Verbindung herstellen" then shows, as a message quotes it.
QString noCardStatus(std::int32_t cardAddress)
{
    return QStringLiteral("„Verbindung herstellen“ meldet „%1“").arg(cardNotFoundText(cardAddress));
}

QString loadFailureMessage(const DriverFault &fault, std::int32_t cardAddress)
{
    const QString where =
        fault.kind == DriverFault::Kind::NotFound
            ? QStringLiteral("„%1“ wurde in diesen Ordnern gesucht: %2.")
                  .arg(fault.searchedName, fault.searchedFolders.join(QStringLiteral(", ")))
            : QStringLiteral("Datei: %1").arg(fault.file);
    QString advice;
    if (fault.kind == DriverFault::Kind::DependencyMissing) {
        // The driver is where it belongs; what it needs is not.
        advice = systemtexts::dependencyAdvice(fault);
    } else {
        advice = adviceForTheFile(fault);
        if (!advice.isEmpty())
            advice += QLatin1Char(' ');
        advice += systemtexts::whereTheDriverBelongs(fault);
    }
    // The library is loaded once, at the first call: a new one takes a new start.
    return QStringLiteral("Die Treiberbibliothek der Karte konnte nicht geladen werden.\n\n%1\n"
                          "Grund: %2\n\n%3 Starten Sie dieses Bedienfeld anschließend neu.\n\n"
                          "Bis dahin arbeitet das Bedienfeld ohne Karte: %4, die Lichter "
                          "erreichen keine Ausgänge, und das Spiel erhält keine Eingaben.")
        .arg(where, withSystemReason(loadReason(fault), fault.systemReason), advice,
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
            "danach „Status: Nicht verbunden“ zeigt; frei wird sie erst, wenn das "
            "Bedienfeld endet.");
    if (function == QLatin1String("ClearAllDigital"))
        return QStringLiteral("Die Karte lässt sich trotzdem verbinden und bedienen. Allerdings "
                              "schaltet das Bedienfeld ihre Ausgänge beim Verbinden, beim Trennen, "
                              "bei „E N D E“ sowie beim Anhalten und am Ende von „Daten Senden“ "
                              "nicht ab.");
    if (function == QLatin1String("WriteAllDigital"))
        return QStringLiteral("Die Karte lässt sich trotzdem verbinden, und ihre Eingänge werden "
                              "gelesen. Allerdings erreichen die Lichter des Bedienfelds ihre "
                              "Ausgänge nicht.");
    if (function == QLatin1String("ReadAllDigital"))
        return QStringLiteral("Die Karte lässt sich trotzdem verbinden, und die Lichter erreichen "
                              "ihre Ausgänge. Allerdings liest das Bedienfeld ihre Eingänge nicht: "
                              "Im Spiel bewegen sich die Schläger nicht, und kein Ball wird "
                              "aufgeschlagen.");
    return QStringLiteral("Die übrigen Funktionen ruft das Bedienfeld weiterhin auf.");
}

QString missingFunctionMessage(const DriverFault &fault, std::int32_t cardAddress)
{
    return QStringLiteral(
               "Der Treiberbibliothek der Karte fehlt die Funktion „%1“.\n\nDatei: %2\nGrund: "
               "%3\n\n%4\n\nDas Bedienfeld braucht eine Treiberbibliothek mit allen fünf "
               "Funktionen: OpenDevice, CloseDevice, ClearAllDigital, WriteAllDigital und "
               "ReadAllDigital. Ersetzen Sie die Datei durch die passende Version, oder geben "
               "Sie eine Treiberbibliothek der passenden Version beim Start mit %5 an. Starten "
               "Sie dieses Bedienfeld anschließend neu.")
        .arg(fault.function, fault.file,
             withSystemReason(QStringLiteral("Vermutlich stammt die Bibliothek aus einer "
                                             "anderen Version des Treibers."),
                              fault.systemReason),
             withoutFunction(fault.function, cardAddress), driverOptionUsage());
}

} // namespace

QString driverFaultMessage(const DriverFault &fault, std::int32_t cardAddress)
{
    return fault.kind == DriverFault::Kind::FunctionMissing
               ? missingFunctionMessage(fault, cardAddress)
               : loadFailureMessage(fault, cardAddress);
}

void reportDriverFaults(board::DriverLibraryBoard &driver, ControlPanel &window)
{
    QObject::connect(&driver, &board::DriverLibraryBoard::failed, &window,
                     [&window](const DriverFault &fault) {
                         window.reportDriverFault(driverFaultMessage(fault, window.cardAddress()));
                     });
}

} // namespace app
