// The words a user reads for each fault of the driver library: the facts the board reported,
// the system's own words inside a German sentence, what to do, and what the panel then does,
// which must be what it really does (tst_mainwindow and tst_runpanel watch it do so).
#include "app/CommandLine.h"
#include "app/DriverMessages.h"
#include "app/Identity.h"
#include "app/SystemTexts.h"
#include "board/LibrarySearch.h"

#include <QTest>

using board::DriverFault;
using board::LibraryFileKind;

namespace {

const QString NotFoundStatus = QStringLiteral("„Card  0 not found“");

DriverFault fault(DriverFault::Kind kind)
{
    DriverFault fault;
    fault.kind = kind;
    fault.programKind = board::librarysearch::programKind();
    fault.fileKind = fault.programKind;
    fault.driverFileName = board::librarysearch::fileNameFor(QStringLiteral("k8055d"));
    fault.file = QStringLiteral("/opt/karte/") + fault.driverFileName;
    fault.installFolder = board::librarysearch::installFolder();
    return fault;
}

bool onWindows()
{
    const LibraryFileKind own = board::librarysearch::programKind();
    return own == LibraryFileKind::Pe32 || own == LibraryFileKind::Pe64;
}

} // namespace

class DriverMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void aLoadFailureSaysWhyAndWhatThePanelDoes_data();
    void aLoadFailureSaysWhyAndWhatThePanelDoes();
    void aMissingFunctionIsNamedWithWhatStillWorks_data();
    void aMissingFunctionIsNamedWithWhatStillWorks();
    void theSystemsWordsStandInsideTheSentence_data();
    void theSystemsWordsStandInsideTheSentence();
};

void DriverMessagesTest::aLoadFailureSaysWhyAndWhatThePanelDoes_data()
{
    QTest::addColumn<DriverFault>("fault");
    // What the message must say beside the frame every load failure has.
    QTest::addColumn<QStringList>("parts");

    const bool windows = onWindows();
    const QString system = windows ? "Windows" : "Linux";
    const bool wide = sizeof(void *) == 8;
    const QString own = wide ? "64" : "32";
    const QString other = wide ? "32" : "64";

    DriverFault notFound = fault(DriverFault::Kind::NotFound);
    notFound.file.clear();
    notFound.searchedName = notFound.driverFileName;
    notFound.searchedFolders = QStringList{"/a", "/b c"};
    QTest::newRow("not found by name")
        << notFound
        << QStringList{"„" + notFound.driverFileName +
                           "“ wurde in diesen Ordnern gesucht: /a, /b c.",
                       "Grund: In keinem dieser Ordner wurde sie gefunden."};

    DriverFault missing = fault(DriverFault::Kind::FileMissing);
    missing.fileKind = LibraryFileKind::Missing;
    QTest::newRow("named file missing")
        << missing
        << QStringList{"Datei: " + missing.file, "Grund: Die Datei ist nicht vorhanden."};

    DriverFault unreadable = fault(DriverFault::Kind::Unreadable);
    unreadable.fileKind = LibraryFileKind::Unreadable;
    QTest::newRow("unreadable") << unreadable
                                << QStringList{"Grund: Die Datei kann nicht gelesen werden; "
                                               "vermutlich fehlt die Leseberechtigung."};

    DriverFault text = fault(DriverFault::Kind::NotALibrary);
    text.fileKind = LibraryFileKind::Other;
    QTest::newRow("not a library")
        << text << QStringList{"Grund: Die Datei ist keine Bibliothek für " + system + "."};

    DriverFault otherSystem = fault(DriverFault::Kind::NotALibrary);
    otherSystem.fileKind = windows ? LibraryFileKind::Elf64 : LibraryFileKind::Pe64;
    QTest::newRow("the other system's library")
        << otherSystem
        << QStringList{"Grund: Die Datei ist eine Bibliothek für " +
                       QString(windows ? "Linux" : "Windows") + ", nicht für " + system + "."};

    DriverFault otherBits = fault(DriverFault::Kind::OtherBitness);
    otherBits.fileKind = windows ? (wide ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64)
                                 : (wide ? LibraryFileKind::Elf32 : LibraryFileKind::Elf64);
    // Which panel or driver fits, not only that this one does not.
    const QStringList bitsParts =
        windows ? QStringList{"Grund: Die Datei wurde für " + other +
                                  "-Bit-Windows erstellt; "
                                  "dieses " +
                                  own +
                                  "-Bit-Programm kann sie nicht laden "
                                  "(Windows-Fehler 193).",
                              "Installieren Sie stattdessen das " + other +
                                  "-Bit-Bedienfeld "
                                  "(k8055panel-" +
                                  QString::fromUtf8(app::identity::Version) + "-win" + other +
                                  ".msi), oder verwenden Sie die " + own +
                                  "-Bit-Version von k8055d.dll."}
                : QStringList{"Grund: Die Datei wurde für ein " + other +
                                  "-Bit-System erstellt; "
                                  "dieses " +
                                  own + "-Bit-Programm kann sie nicht laden.",
                              "Benötigt wird die " + own + "-Bit-Version von libk8055d.so."};
    QTest::newRow("the other word size") << otherBits << bitsParts;

    DriverFault dependency = fault(DriverFault::Kind::NotLoadable);
    QTest::newRow("a dependency missing")
        << dependency
        << QStringList{"Grund: Das System kann die Datei nicht laden; häufig fehlt eine "
                       "Bibliothek, von der sie abhängt."};

    if (windows) {
        DriverFault protectedFolder = fault(DriverFault::Kind::NotFound);
        protectedFolder.installFolder = "C:\\Program Files\\K8055";
        protectedFolder.installFolderProtected = true;
        QTest::newRow("the program folder needs an administrator")
            << protectedFolder
            << QStringList{"in den Programmordner „C:\\Program Files\\K8055“ (dazu sind "
                           "Administratorrechte nötig) oder in einen Ordner aus PATH"};
    }
}

void DriverMessagesTest::aLoadFailureSaysWhyAndWhatThePanelDoes()
{
    QFETCH(DriverFault, fault);
    QFETCH(QStringList, parts);
    const QString message = app::driverFaultMessage(fault);
    QVERIFY2(message.startsWith("Die Treiberbibliothek der Karte konnte nicht geladen "
                                "werden.\n\n"),
             qPrintable(message));
    for (const QString &part : std::as_const(parts))
        QVERIFY2(message.contains(part), qPrintable(part + "\n---\n" + message));
    // Where the library belongs, that only a new start loads it, and what the panel does
    // until then: every call answers as if no board were there.
    QVERIFY2(message.contains(app::systemtexts::whereTheDriverBelongs(fault) +
                              " Starten Sie das Bedienfeld danach neu.\n\n"),
             qPrintable(message));
    QVERIFY2(message.contains(app::driverOptionUsage()), qPrintable(message));
    QVERIFY2(message.endsWith("Bis dahin arbeitet das Bedienfeld ohne Karte: „Verbindung "
                              "herstellen“ meldet " +
                              NotFoundStatus +
                              ", die Lichter erreichen keine Ausgänge, und das Spiel erhält "
                              "keine Eingaben."),
             qPrintable(message));
}

void DriverMessagesTest::aMissingFunctionIsNamedWithWhatStillWorks_data()
{
    QTest::addColumn<QString>("function");
    // What the panel does without it, as the message must tell.
    QTest::addColumn<QString>("effect");
    QTest::newRow("OpenDevice") << "OpenDevice"
                                << "„Verbindung herstellen“ meldet " + NotFoundStatus +
                                       ", auch wenn eine Karte angeschlossen ist.";
    QTest::newRow("CloseDevice") << "CloseDevice"
                                 << "nur geben „Verbindung trennen“ und „E N D E“ sie nicht frei";
    QTest::newRow("ClearAllDigital")
        << "ClearAllDigital"
        << "nur schaltet das Bedienfeld ihre Ausgänge beim Verbinden, beim Trennen, bei "
           "„E N D E“ sowie beim Anhalten und am Ende von „Daten Senden“ nicht ab.";
    QTest::newRow("WriteAllDigital")
        << "WriteAllDigital"
        << "nur erreichen die Lichter des Bedienfelds ihre Ausgänge nicht.";
    QTest::newRow("ReadAllDigital")
        << "ReadAllDigital"
        << "nur liest das Bedienfeld ihre Eingänge nicht: Im Spiel bewegen sich die Schläger "
           "nicht, und kein Ball wird aufgeschlagen.";
}

void DriverMessagesTest::aMissingFunctionIsNamedWithWhatStillWorks()
{
    QFETCH(QString, function);
    QFETCH(QString, effect);
    DriverFault missing = fault(DriverFault::Kind::FunctionMissing);
    missing.function = function;
    const QString message = app::driverFaultMessage(missing);

    QVERIFY2(message.startsWith("Der Treiberbibliothek der Karte fehlt die Funktion „" + function +
                                "“.\n\nDatei: " + missing.file +
                                "\nGrund: Vermutlich stammt die Bibliothek aus einer anderen "
                                "Version des Treibers.\n\n"),
             qPrintable(message));
    QVERIFY2(message.contains(effect), qPrintable(message));
    // The library is there and the card answers unless OpenDevice is the one missing: no
    // word that the library wants installing or that no card will answer.
    const bool opens = function != "OpenDevice";
    QCOMPARE(message.contains(NotFoundStatus), !opens);
    QCOMPARE(message.contains("Die Karte lässt sich trotzdem verbinden"), opens);
    for (const char *untrue : {"keine Karte", "Installieren Sie", "Kopieren Sie"})
        QVERIFY2(!message.contains(QString::fromUtf8(untrue)), untrue);
    QVERIFY2(message.endsWith("Das Bedienfeld braucht eine Treiberbibliothek mit allen fünf "
                              "Funktionen: OpenDevice, CloseDevice, ClearAllDigital, "
                              "WriteAllDigital und ReadAllDigital. Ersetzen Sie die Datei durch "
                              "die passende Version, oder geben Sie diese beim Start mit " +
                              app::driverOptionUsage() +
                              " an, und starten Sie das Bedienfeld danach neu."),
             qPrintable(message));
}

void DriverMessagesTest::theSystemsWordsStandInsideTheSentence_data()
{
    QTest::addColumn<DriverFault>("fault");
    QTest::addColumn<QString>("reason");

    DriverFault notFound = fault(DriverFault::Kind::NotFound);
    notFound.systemReason =
        "libk8055d.so: cannot open shared object file: No such file or directory";
    QTest::newRow("after a German reason")
        << notFound
        << "Grund: In keinem dieser Ordner wurde sie gefunden (Meldung des Systems: libk8055d.so: "
           "cannot open shared object file: No such file or directory).\n";

    DriverFault function = fault(DriverFault::Kind::FunctionMissing);
    function.function = "ReadAllDigital";
    // Windows ends its words with a full stop; the sentence has one already.
    function.systemReason = "The specified procedure could not be found.";
    QTest::newRow("with a full stop of their own")
        << function
        << "Grund: Vermutlich stammt die Bibliothek aus einer anderen Version des Treibers "
           "(Meldung des Systems: The specified procedure could not be found).\n";

    if (onWindows()) {
        DriverFault otherBits = fault(DriverFault::Kind::OtherBitness);
        otherBits.fileKind = sizeof(void *) == 8 ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64;
        otherBits.systemReason = "%1 is not a valid Win32 application.";
        QTest::newRow("after a reason in parentheses")
            << otherBits
            << "nicht laden (Windows-Fehler 193; Meldung des Systems: %1 is not a valid Win32 "
               "application).\n";
    }
}

void DriverMessagesTest::theSystemsWordsStandInsideTheSentence()
{
    QFETCH(DriverFault, fault);
    QFETCH(QString, reason);
    const QString message = app::driverFaultMessage(fault);
    QVERIFY2(message.contains(reason), qPrintable(message));
}

QTEST_GUILESS_MAIN(DriverMessagesTest)
#include "tst_drivermessages.moc"
