// What a user reads for each fault of the driver library, checked as facts and claims rather
// than as paragraphs: which file or folders, which function, why, what to do, and what the
// panel then does. The claims must be what the panel really does: tst_controlpanel and
// tst_runpanel watch it do so with the same words.
#include "app/DriverMessages.h"
#include "app/Identity.h"
#include "board/DriverLibraryBoard.h"
#include "board/LibrarySearch.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <sys/stat.h>
#endif

using board::DriverFault;
using board::LibraryFileKind;

namespace {

// Each claim in the few words that carry it.
// The status the panel shows when connecting finds no card, as the user sees it.
const QString NoCard =
    QStringLiteral("Nach „Verbindung herstellen“ zeigt die Statuszeile „Card  0 not found“");
const QString ConnectsAnyway = QStringLiteral("lässt sich trotzdem verbinden");
// A library is loaded once, at the first call: a new one takes a new start.
const QString Restart = QStringLiteral("Starten Sie das Bedienfeld anschließend neu.");
const QString DriverOption = QStringLiteral("--driver DATEI");

bool onWindows()
{
    const LibraryFileKind own = board::librarysearch::programKind();
    return own == LibraryFileKind::Pe32 || own == LibraryFileKind::Pe64;
}

const bool Wide = sizeof(void *) == 8;
const QString OwnBits = Wide ? QStringLiteral("64") : QStringLiteral("32");
const QString OtherBits = Wide ? QStringLiteral("32") : QStringLiteral("64");

DriverFault fault(DriverFault::Kind kind, LibraryFileKind fileKind)
{
    DriverFault fault;
    fault.kind = kind;
    fault.programKind = board::librarysearch::programKind();
    fault.fileKind = fileKind;
    fault.driverFileName = onWindows() ? "k8055d.dll" : "libk8055d.so";
    fault.file = "/opt/karte/" + fault.driverFileName;
    fault.installFolder = onWindows() ? "C:\\Bedienfeld" : "";
    return fault;
}

// Where the driver belongs, as this system's user is told: the places and the option.
QStringList whereTheDriverBelongs(const DriverFault &fault)
{
    // A file named that is not there: its path first; the option is what the user gave.
    if (fault.kind == DriverFault::Kind::FileMissing)
        return onWindows() ? QStringList{"Prüfen Sie den angegebenen Pfad.", fault.driverFileName,
                                         "\n  " + fault.installFolder, "PATH"}
                           : QStringList{"Prüfen Sie den angegebenen Pfad.", fault.driverFileName,
                                         "/usr/local/lib", "sudo ldconfig"};
    if (onWindows())
        return {fault.driverFileName, "\n  " + fault.installFolder, "PATH", DriverOption};
    return {fault.driverFileName, "/usr/local/lib", "sudo ldconfig", "LD_LIBRARY_PATH",
            DriverOption};
}

// What every load failure says beside its own facts and advice: that only a new start loads
// the library, and what the panel does until then.
QStringList loadFailureClaims(const DriverFault & /*fault*/)
{
    return {Restart, NoCard, "Ausgänge lassen sich nicht schalten", "liest keine Eingänge"};
}

// The words that begin the advice on where the driver belongs: true only where it is not there.
QString placementAdvice()
{
    return onWindows() ? "Kopieren Sie die Treiber-DLL der Karte"
                       : "Installieren Sie die Treiberbibliothek der Karte";
}

QString driverTerm()
{
    return onWindows() ? "Treiber-DLL" : "Treiberbibliothek";
}

// One case of the advice table: a load failure, the words its advice must hold, and whether
// that advice is where the driver belongs.
struct AdviceCase
{
    const char *name;
    DriverFault fault;
    QString says;
    bool placement;
};

// Every kind of load failure with the advice it takes; where the file is there, the advice is
// about that file or the panel that fits it, never where to copy the driver.
QList<AdviceCase> adviceCases()
{
    const bool windows = onWindows();
    const LibraryFileKind own = board::librarysearch::programKind();
    QList<AdviceCase> cases;
    DriverFault notFound = fault(DriverFault::Kind::NotFound, LibraryFileKind::Missing);
    notFound.file.clear();
    cases.append({"not found", notFound, "Programmordner", true});
    if (!windows)
        cases.last().says = "/usr/local/lib";
    // The option is what the user gave: the path is what to check.
    cases.append({"file missing", fault(DriverFault::Kind::FileMissing, LibraryFileKind::Missing),
                  "Prüfen Sie den angegebenen Pfad.", false});
    DriverFault folder = fault(DriverFault::Kind::NotAFile, LibraryFileKind::Missing);
    folder.entry = board::EntryKind::Folder;
    cases.append({"a folder", folder, "Geben Sie eine Datei in diesem Ordner an", false});
    DriverFault pipe = fault(DriverFault::Kind::NotAFile, LibraryFileKind::Missing);
    pipe.entry = board::EntryKind::Pipe;
    cases.append({"a pipe", pipe,
                  "Geben Sie stattdessen den direkten Pfad zur Datei der " + driverTerm() + " an",
                  false});
    cases.append({"empty", fault(DriverFault::Kind::Empty, LibraryFileKind::Other),
                  "vollständige Kopie der " + driverTerm(), false});
    cases.append({"damaged", fault(DriverFault::Kind::Damaged, own), "vollständige Kopie", false});
    cases.append({"unreadable", fault(DriverFault::Kind::Unreadable, LibraryFileKind::Unreadable),
                  "Leserechte für die Datei", false});
    const bool wide = sizeof(void *) == 8;
    const DriverFault otherBits =
        fault(DriverFault::Kind::OtherBitness,
              windows ? (wide ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64)
                      : (wide ? LibraryFileKind::Elf32 : LibraryFileKind::Elf64));
    cases.append(
        {"the other word size", otherBits,
         windows ? "starten Sie die " + OtherBits + "-Bit-Version" : OwnBits + "-Bit-Version",
         false});
    if (windows) {
        DriverFault onWindows32 = fault(DriverFault::Kind::OtherBitness, LibraryFileKind::Pe64);
        onWindows32.programKind = LibraryFileKind::Pe32;
        onWindows32.systemRuns64Bit = false;
        cases.append({"a 64-bit DLL on 32-bit Windows", onWindows32,
                      "32-Bit-Version von k8055d.dll", false});
    }
    DriverFault otherProcessor = fault(DriverFault::Kind::OtherProcessor, own);
    otherProcessor.fileProcessor = board::Processor::Other;
    cases.append({"another processor", otherProcessor, "kompiliert ist", false});
    cases.append({"an object file", fault(DriverFault::Kind::ObjectFile, own),
                  "aus den Objektdateien entsteht", false});
    cases.append({"not a library", fault(DriverFault::Kind::NotALibrary, LibraryFileKind::Other),
                  "Ersetzen Sie die Datei durch die " + driverTerm() + " der Karte", false});
    cases.append({"changed while loading", fault(DriverFault::Kind::Changed, own),
                  "bis die Datei vollständig kopiert ist", false});
    cases.append({"no procfs to tell what loaded", fault(DriverFault::Kind::Unverifiable, own),
                  "mount -t proc proc /proc", false});
    DriverFault dependency = fault(DriverFault::Kind::DependencyMissing, own);
    dependency.dependency = "libusb0.dll";
    cases.append({"a dependency missing", dependency, "„libusb0.dll“", false});
    cases.append({"not loadable", fault(DriverFault::Kind::NotLoadable, own),
                  "ersetzen Sie die Datei durch eine " + driverTerm(), false});
    if (!windows)
        cases.last().says = "Ersetzen Sie die Datei durch eine Treiberbibliothek";
    return cases;
}

} // namespace

class DriverMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void eachFaultNamesItsFactsAndWhatThePanelThenDoes_data();
    void eachFaultNamesItsFactsAndWhatThePanelThenDoes();
    void theSystemsWordsStandInsideTheSentence_data();
    void theSystemsWordsStandInsideTheSentence();
    void aLibraryForAnotherProcessorNamesBothProcessors();
    void eachLoadFailureGivesOneAdvice_data();
    void eachLoadFailureGivesOneAdvice();
    void everyKindOfLoadFailureHasItsAdvice();
    void aFileNameThatIsNoUtf8KeepsItsBytesAndReads();
    void theFoldersSearchedStandOneToALine();
    void theMessageBoxKeepsPathsAndOptionsWhole();
};

void DriverMessagesTest::eachFaultNamesItsFactsAndWhatThePanelThenDoes_data()
{
    QTest::addColumn<DriverFault>("fault");
    // What the first line says happened.
    QTest::addColumn<QString>("headline");
    // The facts (file, folders, function, why) and the claims (what to do, what the panel
    // then does) that the message must hold.
    QTest::addColumn<QStringList>("says");
    // Claims that would be untrue for this fault.
    QTest::addColumn<QStringList>("untrue");
    // Whether "Verbindung herstellen" still connects: the message says so, or names the
    // status that the panel shows instead.
    QTest::addColumn<bool>("connects");

    const bool windows = onWindows();
    const QString system = windows ? "Windows" : "Linux";
    const QString notLoaded = "konnte nicht geladen werden";
    // A Windows user is told about administrator rights only where they are needed.
    const QStringList noRights = windows ? QStringList{"Administratorrechte"} : QStringList{};

    DriverFault notFound = fault(DriverFault::Kind::NotFound, LibraryFileKind::Missing);
    notFound.file.clear();
    notFound.searchedName = notFound.driverFileName;
    notFound.searchedFolders = QStringList{"/a", "/b c"};
    QTest::newRow("not found by name")
        << notFound << notLoaded
        << QStringList{"„" + notFound.driverFileName + "“", "gesucht:\n  /a\n  /b c\n",
                       "in keinem dieser Ordner"} +
               whereTheDriverBelongs(notFound) + loadFailureClaims(notFound)
        << noRights << false;

    if (windows) {
        DriverFault protectedFolder = notFound;
        protectedFolder.installFolderProtected = true;
        QTest::newRow("not found, the program folder needs an administrator")
            << protectedFolder << notLoaded
            << QStringList{"Programmordner des Bedienfelds (dazu sind Administratorrechte nötig)"} +
                   whereTheDriverBelongs(protectedFolder) + loadFailureClaims(protectedFolder)
            << QStringList{} << false;
    }

    const DriverFault missing = fault(DriverFault::Kind::FileMissing, LibraryFileKind::Missing);
    QTest::newRow("named file missing")
        << missing << notLoaded
        << QStringList{"Datei: " + missing.file, "nicht vorhanden"} +
               whereTheDriverBelongs(missing) + loadFailureClaims(missing)
        << QStringList{DriverOption} + noRights << false;

    const DriverFault unreadable =
        fault(DriverFault::Kind::Unreadable, LibraryFileKind::Unreadable);
    QTest::newRow("unreadable") << unreadable << notLoaded
                                << QStringList{"Datei: " + unreadable.file, "Leseberechtigung"} +
                                       loadFailureClaims(unreadable)
                                << noRights << false;

    // Neither missing nor forbidden: the system's reason says what.
    DriverFault unreachable = fault(DriverFault::Kind::Unreadable, LibraryFileKind::Missing);
    unreachable.entry = board::EntryKind::Unknown;
    unreachable.systemReason = "Value too large for defined data type";
    QTest::newRow("unreachable, the system says why")
        << unreachable << notLoaded
        << QStringList{"Datei: " + unreachable.file,
                       "kann nicht geöffnet werden (Systemmeldung: Value too large"} +
               loadFailureClaims(unreachable)
        << noRights + QStringList{"nicht vorhanden", "Leseberechtigung", "Gerät"} << false;

    const DriverFault text = fault(DriverFault::Kind::NotALibrary, LibraryFileKind::Other);
    QTest::newRow("not a library")
        << text << notLoaded
        << QStringList{"Datei: " + text.file, "keine Bibliothek für " + system} +
               loadFailureClaims(text)
        << noRights << false;

    DriverFault dos = text;
    dos.dosProgram = true;
    QTest::newRow("a DOS program")
        << dos << notLoaded
        << QStringList{"Datei: " + dos.file, "ein DOS-Programm, keine Bibliothek für " + system} +
               loadFailureClaims(dos)
        << noRights + QStringList{"beschädigt", "heruntergeladen"} << false;

    const DriverFault otherSystem = fault(DriverFault::Kind::NotALibrary,
                                          windows ? LibraryFileKind::Elf64 : LibraryFileKind::Pe64);
    QTest::newRow("the other system's library")
        << otherSystem << notLoaded
        << QStringList{"Datei: " + otherSystem.file,
                       QString("eine Bibliothek für %1, nicht für %2")
                           .arg(windows ? "Linux" : "Windows", system)} +
               loadFailureClaims(otherSystem)
        << noRights << false;

    // Which panel or driver fits, not only that this one does not.
    const DriverFault otherBits =
        fault(DriverFault::Kind::OtherBitness,
              windows ? (Wide ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64)
                      : (Wide ? LibraryFileKind::Elf32 : LibraryFileKind::Elf64));
    const QString ownVersion = OwnBits + "-Bit-Version von " + otherBits.driverFileName;
    // On Windows the other panel too, and which panel to start then.
    const QStringList fits =
        windows ? QStringList{OtherBits + "-Bit-DLL", "Windows-Fehler 193",
                              QString("k8055panel-%1-win%2.msi")
                                  .arg(QString::fromUtf8(app::identity::Version), OtherBits),
                              "starten Sie die " + OtherBits + "-Bit-Version", ownVersion}
                : QStringList{OtherBits + "-Bit-Bibliothek", ownVersion};
    QTest::newRow("the other word size")
        << otherBits << notLoaded
        << QStringList{"Datei: " + otherBits.file,
                       windows ? "die " + OwnBits + "-Bit-Version des Bedienfelds"
                               : "dieses " + OwnBits + "-Bit-Bedienfeld"} +
               fits + loadFailureClaims(otherBits)
        << QStringList{"-Bit-Programm"} + noRights << false;

    // Another processor: both named, and what fits; never a word of the word size.
    const board::Processor ownProcessor = board::librarysearch::programProcessor();
    const bool onArm =
        ownProcessor == board::Processor::Aarch64 || ownProcessor == board::Processor::Arm;
    DriverFault otherProcessor = fault(DriverFault::Kind::OtherProcessor,
                                       windows ? LibraryFileKind::Pe64 : LibraryFileKind::Elf64);
    otherProcessor.fileProcessor = onArm ? board::Processor::X86_64 : board::Processor::Aarch64;
    otherProcessor.programProcessor = ownProcessor;
    const QString ownName =
        QMap<board::Processor, QString>{{board::Processor::X86, "x86 (32-Bit)"},
                                        {board::Processor::X86_64, "x86-64"},
                                        {board::Processor::Arm, "ARM (32-Bit)"},
                                        {board::Processor::Aarch64, "ARM (64-Bit, AArch64)"}}
            .value(ownProcessor);
    const QString fileName = onArm ? "x86-64" : "ARM (64-Bit, AArch64)";
    QTest::newRow("another processor")
        << otherProcessor << notLoaded
        << QStringList{"Datei: " + otherProcessor.file,
                       "eine Bibliothek für " + fileName + "; dieses Bedienfeld läuft auf " +
                           ownName + ".",
                       "eine Version von " + otherProcessor.driverFileName + ", die für " +
                           ownName + " kompiliert ist"} +
               (windows ? QStringList{}
                        : QStringList{onArm ? "Paket für amd64" : "Paket für arm64"}) +
               loadFailureClaims(otherProcessor)
        << QStringList{"-Bit-Bibliothek", "-Bit-DLL", "-Bit-Version", "keine Bibliothek",
                       "nicht vorhanden"} +
               noRights
        << false;
    DriverFault unknownProcessor = otherProcessor;
    unknownProcessor.fileProcessor = board::Processor::Other;
    QTest::newRow("a processor the panel does not know")
        << unknownProcessor << notLoaded
        << QStringList{"eine Bibliothek für einen anderen Prozessor; dieses Bedienfeld läuft "
                       "auf " +
                       ownName + "."} +
               loadFailureClaims(unknownProcessor)
        << QStringList{"Paket für"} + noRights << false;

    const DriverFault objectFile =
        fault(DriverFault::Kind::ObjectFile, board::librarysearch::programKind());
    QTest::newRow("an object file")
        << objectFile << notLoaded
        << QStringList{"eine Objektdatei", "nicht zu einer Bibliothek gelinkt",
                       "(" + objectFile.driverFileName + ")"} +
               loadFailureClaims(objectFile)
        << QStringList{"vollständig kopiert"} + noRights << false;

    const DriverFault changed =
        fault(DriverFault::Kind::Changed, board::librarysearch::programKind());
    QTest::newRow("changed while loading")
        << changed << notLoaded
        << QStringList{"geändert oder ersetzt, während das Bedienfeld sie lud",
                       "bis die Datei vollständig kopiert ist"} +
               loadFailureClaims(changed)
        << noRights << false;

    if (windows) {
        // A 32-bit Windows runs no 64-bit panel: only a 32-bit DLL helps there.
        DriverFault onWindows32 = fault(DriverFault::Kind::OtherBitness, LibraryFileKind::Pe64);
        onWindows32.programKind = LibraryFileKind::Pe32;
        onWindows32.systemRuns64Bit = false;
        QTest::newRow("a 64-bit DLL on 32-bit Windows")
            << onWindows32 << notLoaded
            << QStringList{"64-Bit-DLL", "32-Bit-Windows", "32-Bit-Version von k8055d.dll"} +
                   loadFailureClaims(onWindows32)
            << QStringList{"64-Bit-Version des Bedienfelds", "win64.msi"} + noRights << false;
    }

    // Windows names no library that a DLL lacks, so its own likeliest reason is given.
    const DriverFault notLoadable =
        fault(DriverFault::Kind::NotLoadable, board::librarysearch::programKind());
    QTest::newRow("not loadable for the system's own reason")
        << notLoadable << notLoaded
        << QStringList{"Datei: " + notLoadable.file, windows ? "fehlt eine DLL, von der sie abhängt"
                                                             : "kann die Datei nicht laden"} +
               loadFailureClaims(notLoadable)
        << noRights << false;

    // The driver is in its place: what to install is the library it needs.
    DriverFault dependency =
        fault(DriverFault::Kind::DependencyMissing, board::librarysearch::programKind());
    dependency.dependency = windows ? "libusb0.dll" : "libusb-0.1.so.4";
    QTest::newRow("a library it depends on is missing")
        << dependency << notLoaded
        << QStringList{"Datei: " + dependency.file,
                       // On Windows a library is a DLL, in every text.
                       (windows ? "benötigt eine weitere DLL, „"
                                : "benötigt eine weitere Bibliothek, „") +
                           dependency.dependency + "“",
                       windows ? "in den Ordner, in dem die Treiber-DLL liegt:"
                               : "bereits in einem eigenen Ordner",
                       windows ? "\n  " + QDir::toNativeSeparators("/opt/karte") + "\n"
                               : "LD_LIBRARY_PATH",
                       Restart, NoCard}
        << QStringList{"Installieren Sie die Treiberbibliothek",
                       "Kopieren Sie die Treiberbibliothek", "in PATH eingetragen"} +
               noRights
        << false;

    // Named with --driver: no file at all, or a file that cannot be a library.
    DriverFault folder = fault(DriverFault::Kind::NotAFile, LibraryFileKind::Missing);
    folder.entry = board::EntryKind::Folder;
    folder.file = windows ? "C:\\Karte" : "/opt/karte";
    QTest::newRow("a folder") << folder << notLoaded
                              << QStringList{"Datei: " + folder.file,
                                             "auf einen Ordner, nicht auf eine Datei",
                                             "etwa:\n  " + folder.file + (windows ? "\\" : "/") +
                                                 folder.driverFileName + "\n"} +
                                     loadFailureClaims(folder)
                              << QStringList{"nicht vorhanden"} + noRights << false;
    DriverFault loop = fault(DriverFault::Kind::NotAFile, LibraryFileKind::Missing);
    loop.entry = board::EntryKind::LinkLoop;
    QTest::newRow("a loop of links")
        << loop << notLoaded
        << QStringList{"symbolischen Links im Pfad bilden eine Schleife",
                       "direkten Pfad zur Datei der " + driverTerm()} +
               loadFailureClaims(loop)
        << QStringList{"nicht vorhanden"} + noRights << false;
    const std::pair<board::EntryKind, QString> specials[] = {
        {board::EntryKind::Pipe, "eine benannte Pipe (FIFO)"},
        {board::EntryKind::Device, "ein Gerät"},
        {board::EntryKind::Socket, "einen Socket"}};
    for (const auto &[entry, name] : specials) {
        DriverFault special = fault(DriverFault::Kind::NotAFile, LibraryFileKind::Missing);
        special.entry = entry;
        QTest::newRow(qPrintable("not a file: " + name))
            << special << notLoaded
            << QStringList{"Datei: " + special.file, "nicht auf eine Datei, sondern auf " + name,
                           "direkten Pfad zur Datei der " + driverTerm()} +
                   loadFailureClaims(special)
            << QStringList{"nicht vorhanden"} + noRights << false;
    }
    const DriverFault empty = fault(DriverFault::Kind::Empty, LibraryFileKind::Other);
    QTest::newRow("an empty file")
        << empty << notLoaded
        << QStringList{"Datei: " + empty.file, "ist leer", "vollständige Kopie"} +
               loadFailureClaims(empty)
        << noRights << false;
    const DriverFault damaged =
        fault(DriverFault::Kind::Damaged, board::librarysearch::programKind());
    QTest::newRow("cut short") << damaged << notLoaded
                               << QStringList{"Datei: " + damaged.file,
                                              (onWindows() ? "beginnt wie eine DLL für "
                                                           : "beginnt wie eine Bibliothek für ") +
                                                  system,
                                              "unvollständig oder beschädigt",
                                              "vollständige Kopie"} +
                                      loadFailureClaims(damaged)
                               << QStringList{"fehlt eine DLL"} + noRights << false;

    // The library is there and the card answers unless OpenDevice is the one missing: no word
    // that the library wants installing, and what still works besides what does not.
    const QStringList whatEachDoes[] = {
        {"OpenDevice", "auch wenn eine Karte angeschlossen ist"},
        {"CloseDevice", "gibt „Verbindung trennen“ sie nicht frei",
         "wenn Sie das Bedienfeld beenden"},
        {"ClearAllDigital", "Ausgänge beim Verbinden, beim Trennen, bei „E N D E“",
         "am Ende von „Daten Senden“ nicht ab"},
        {"WriteAllDigital", "Eingänge werden gelesen",
         "kann das Bedienfeld ihre Ausgänge nicht schalten"},
        {"ReadAllDigital", "das Bedienfeld schaltet ihre Ausgänge", "liest es ihre Eingänge nicht",
         "bewegen sich die Schläger nicht"},
    };
    for (const QStringList &does : whatEachDoes) {
        const QString &function = does.first();
        DriverFault functionMissing =
            fault(DriverFault::Kind::FunctionMissing, board::librarysearch::programKind());
        functionMissing.function = function;
        QTest::newRow(qPrintable(function))
            << functionMissing << "fehlt die Funktion „" + function + "“"
            << QStringList{"Datei: " + functionMissing.file,
                           "anderen Version des Treibers",
                           "OpenDevice, CloseDevice, ClearAllDigital, WriteAllDigital und "
                           "ReadAllDigital",
                           "Ersetzen Sie die Datei",
                           DriverOption,
                           Restart} +
                   does.mid(1)
            << QStringList{"Installieren Sie", "Kopieren Sie", "keine Ausgänge", "keine Eingänge"} +
                   noRights
            << (function != "OpenDevice");
    }
}

void DriverMessagesTest::eachFaultNamesItsFactsAndWhatThePanelThenDoes()
{
    QFETCH(DriverFault, fault);
    QFETCH(QString, headline);
    QFETCH(QStringList, says);
    QFETCH(QStringList, untrue);
    QFETCH(bool, connects);
    const QString message = app::driverFaultMessage(fault);

    const QString firstLine = message.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(firstLine.contains(driverTerm() + " der Karte") && firstLine.contains(headline),
             qPrintable(message));
    // The new start may end a sentence of other advice.
    for (const QString &claim : std::as_const(says))
        QVERIFY2(
            message.contains(claim, claim == Restart ? Qt::CaseInsensitive : Qt::CaseSensitive),
            qPrintable(claim + "\n---\n" + message));
    for (const QString &claim : std::as_const(untrue))
        QVERIFY2(!message.contains(claim), qPrintable(claim + "\n---\n" + message));
    // The status it names is the one the panel then shows, and the panel acts as if no board
    // answered rather than as if there were none.
    QCOMPARE(message.contains("„Card  0 not found“"), !connects);
    QCOMPARE(message.contains(NoCard), !connects);
    QCOMPARE(message.contains(ConnectsAnyway), connects);
    QVERIFY2(!message.contains("keine Karte"), qPrintable(message));
}

void DriverMessagesTest::theSystemsWordsStandInsideTheSentence_data()
{
    QTest::addColumn<DriverFault>("fault");
    // The system's words as the message must show them.
    QTest::addColumn<QString>("words");

    DriverFault notFound = fault(DriverFault::Kind::NotFound, LibraryFileKind::Missing);
    notFound.searchedFolders = QStringList{"/a"};
    notFound.systemReason =
        "libk8055d.so: cannot open shared object file: No such file or directory";
    QTest::newRow("after a German reason") << notFound << notFound.systemReason;

    DriverFault function =
        fault(DriverFault::Kind::FunctionMissing, board::librarysearch::programKind());
    function.function = "ReadAllDigital";
    // Windows ends its words with a full stop; the sentence has one already.
    function.systemReason = "The specified procedure could not be found.";
    QTest::newRow("with a full stop of their own")
        << function << "The specified procedure could not be found";

    if (onWindows()) {
        // The German reason ends in parentheses of its own, which take the words in.
        DriverFault otherBits = fault(DriverFault::Kind::OtherBitness,
                                      Wide ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64);
        otherBits.systemReason = "%1 is not a valid Win32 application.";
        QTest::newRow("after a reason in parentheses")
            << otherBits << "%1 is not a valid Win32 application";
    }
}

void DriverMessagesTest::theSystemsWordsStandInsideTheSentence()
{
    QFETCH(DriverFault, fault);
    QFETCH(QString, words);
    const QString message = app::driverFaultMessage(fault);
    // Once, in the one pair of parentheses before the reason's full stop, which ends its
    // line: never a sentence of their own after it, nor parentheses inside parentheses.
    const QRegularExpression inside(
        "\\(([^()]*; )?Systemmeldung: " + QRegularExpression::escape(words) + "\\)\\.\n");
    QVERIFY2(message.contains(inside), qPrintable(message));
    QCOMPARE(message.count(words), 1);
}

// The likeliest mistake on a new machine, from the file to the words: a library of this
// system for another processor (a PC's on a Raspberry Pi, an ARM64 DLL on a PC).
void DriverMessagesTest::aLibraryForAnotherProcessorNamesBothProcessors()
{
    const board::Processor own = board::librarysearch::programProcessor();
    const bool onArm = own == board::Processor::Aarch64 || own == board::Processor::Arm;
    QByteArray header(0x40, '\0');
    if (onWindows()) {
        // An ARM64 DLL: the DOS header, then the PE header naming its processor.
        header.replace(0, 2, "MZ");
        header[0x3c] = 0x40;
        header += QByteArray("PE\0\0\x64\xaa", 6) + QByteArray(18, '\0');
    } else {
        // A shared library for x86-64, or for aarch64 on ARM.
        header.replace(0, 7,
                       "\x7f"
                       "ELF\x02\x01\x01");
        header[16] = 3;
        header[18] = onArm ? char(62) : char(183);
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(onWindows() ? "k8055d.dll" : "libk8055d.so"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(header);
    file.close();

    board::DriverLibraryBoard driver(file.fileName());
    QSignalSpy failures(&driver, &board::DriverLibraryBoard::failed);
    QCOMPARE(driver.OpenDevice(0), -1);
    QCOMPARE(failures.count(), 1);
    const QString message =
        app::driverFaultMessage(qvariant_cast<DriverFault>(failures.at(0).at(0)));
    const QString ownName = own == board::Processor::X86_64    ? "x86-64"
                            : own == board::Processor::X86     ? "x86 (32-Bit)"
                            : own == board::Processor::Aarch64 ? "ARM (64-Bit, AArch64)"
                                                               : "ARM (32-Bit)";
    const QString theirs = onArm ? "x86-64" : "ARM (64-Bit, AArch64)";
    QVERIFY2(message.contains("eine Bibliothek für " + theirs + "; dieses Bedienfeld läuft auf " +
                              ownName + "."),
             qPrintable(message));
    for (const char *untrue : {"nicht vorhanden", "No such file", "keine Bibliothek für"})
        QVERIFY2(!message.contains(QString::fromUtf8(untrue)), qPrintable(message));
}

void DriverMessagesTest::eachLoadFailureGivesOneAdvice_data()
{
    QTest::addColumn<DriverFault>("fault");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("placement");
    for (const AdviceCase &c : adviceCases())
        QTest::newRow(c.name) << c.fault << c.says << c.placement;
}

void DriverMessagesTest::eachLoadFailureGivesOneAdvice()
{
    QFETCH(DriverFault, fault);
    QFETCH(QString, says);
    QFETCH(bool, placement);
    const QString message = app::driverFaultMessage(fault);
    // The paragraph after the file and the reason, before what the panel does meanwhile.
    const QString advice = message.section("\n\n", 2, 2);
    QVERIFY2(advice.contains(says), qPrintable(says + "\n---\n" + message));
    QVERIFY2(advice.contains(placementAdvice()) == placement, qPrintable(message));
    // It ends by saying what to start: this panel again once, or the other panel, whose
    // start needs no second one.
    QVERIFY2(advice.endsWith(Restart, Qt::CaseInsensitive), qPrintable(message));
    QVERIFY2(advice.count(Restart, Qt::CaseInsensitive) == 1, qPrintable(message));
    QVERIFY2(!advice.contains("dieses Bedienfeld anschließend"), qPrintable(message));
}

void DriverMessagesTest::everyKindOfLoadFailureHasItsAdvice()
{
    QSet<DriverFault::Kind> covered;
    for (const AdviceCase &c : adviceCases())
        covered.insert(c.fault.kind);
    for (int kind = int(DriverFault::Kind::NotFound);
         kind < int(DriverFault::Kind::FunctionMissing); ++kind)
        QVERIFY2(covered.contains(DriverFault::Kind(kind)), qPrintable(QString::number(kind)));
}

// A folder named in Latin-1 on a UTF-8 system: the name reaches the file system as the bytes
// the user gave, and the message writes the odd byte out rather than a replacement character.
void DriverMessagesTest::aFileNameThatIsNoUtf8KeepsItsBytesAndReads()
{
    for (const QByteArray &bytes :
         {QByteArray("/srv/x\xe4/lib.so"), QByteArray("/\xff\xfe"), QByteArray("/a\xc3"),
          QByteArray("/\xc3\xa4\xe4\xed\xb2\x80"), QByteArray("/Треугольник/lib.so"),
          // Beyond the first plane, whose second half looks like a kept byte, then one.
          QByteArray("/\xf0\x9f\x92\xa9/lib.so"), QByteArray("/\xf0\x9f\x92\xa9\xe4")})
        QCOMPARE(platform::encodeFileName(platform::decodeFileName(bytes)), bytes);
#ifndef Q_OS_UNIX
    QSKIP("Windows holds file names in UTF-16");
#else
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/Gr\xf6\xdf"
                                                              "e";
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    const QString named = platform::decodeFileName(folder + "/libk8055d.so");
    QFile text(dir.filePath("text"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("kein Treiber\n");
    text.close();
    QVERIFY(::rename(QFile::encodeName(text.fileName()).constData(),
                     platform::encodeFileName(named).constData()) == 0);

    board::DriverLibraryBoard driver(named);
    QSignalSpy failures(&driver, &board::DriverLibraryBoard::failed);
    QCOMPARE(driver.OpenDevice(0), -1);
    QCOMPARE(failures.count(), 1);
    const DriverFault fault = qvariant_cast<DriverFault>(failures.at(0).at(0));
    // Found and read, not missing.
    QCOMPARE(fault.kind, DriverFault::Kind::NotALibrary);
    const QString message = app::driverFaultMessage(fault);
    QVERIFY2(message.contains("Datei: " + dir.path() + "/Gr\\xf6\\xdfe/libk8055d.so"),
             qPrintable(message));
    QVERIFY2(!message.contains(QChar::ReplacementCharacter), qPrintable(message));
#endif
}

// One folder a line, each whole; on Windows the program's and the system's folders, and
// those of PATH, which can be dozens, counted.
void DriverMessagesTest::theFoldersSearchedStandOneToALine()
{
    DriverFault notFound = fault(DriverFault::Kind::NotFound, LibraryFileKind::Missing);
    notFound.file.clear();
    notFound.searchedName = notFound.driverFileName;
    notFound.searchedFolders = QStringList{"/p", "/s", "/w", "/path1", "/path 2"};
    const QString message = app::driverFaultMessage(notFound);
    const QString list = "„" + notFound.driverFileName + "“ wurde in diesen Ordnern gesucht:\n" +
                         (onWindows() ? QString("  /p\n  /s\n  /w\n  und 2 Ordner aus PATH\n")
                                      : QString("  /p\n  /s\n  /w\n  /path1\n  /path 2\n"));
    QVERIFY2(message.contains(list), qPrintable(message));
}

// In the box, the first paragraph is the headline; below it each line that holds a path, a
// folder or an option is a block of its own that never breaks, and the blanks of the
// status line's text are kept.
void DriverMessagesTest::theMessageBoxKeepsPathsAndOptionsWhole()
{
    DriverFault notALibrary = fault(DriverFault::Kind::NotALibrary, LibraryFileKind::Other);
    const QString message = app::driverFaultMessage(notALibrary);
    QCOMPARE(app::messageHeadline(message),
             QString("Die " + driverTerm() + " der Karte konnte nicht geladen werden."));
    const QString html = app::messageDetailsAsRichText(message);
    QVERIFY2(!html.contains(app::messageHeadline(message)), qPrintable(html));
    QVERIFY2(
        html.contains("white-space:pre;\">Datei: " + notALibrary.file.toHtmlEscaped() + "</p>"),
        qPrintable(html));
    QVERIFY2(html.contains(QRegularExpression("white-space:pre;margin-left:\\d+px;\">" +
                                              DriverOption + "</p>")),
             qPrintable(html));
    QVERIFY2(html.contains("white-space:pre-wrap;"), qPrintable(html));
    QVERIFY2(html.contains("„Card  0 not found“"), qPrintable(html));
}

QTEST_GUILESS_MAIN(DriverMessagesTest)
#include "tst_drivermessages.moc"
