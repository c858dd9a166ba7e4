<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DriverMessages</name>
    <message>
        <source>Systemmeldung: %1</source>
        <translation>system message: %1</translation>
    </message>
    <message>
        <source>eine benannte Pipe (FIFO)</source>
        <translation>a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>einen Socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>ein Gerät</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>x86 (32-Bit)</source>
        <translation>x86 (32-bit)</translation>
    </message>
    <message>
        <source>ARM (32-Bit)</source>
        <translation>ARM (32-bit)</translation>
    </message>
    <message>
        <source>ARM (64-Bit, AArch64)</source>
        <translation>ARM (64-bit, AArch64)</translation>
    </message>
    <message>
        <source>einem anderen Prozessor</source>
        <translation>another processor</translation>
    </message>
    <message>
        <source>einen anderen Prozessor</source>
        <translation>another processor</translation>
    </message>
    <message>
        <source>Die Datei beginnt wie eine Bibliothek für Linux, ist aber unvollständig oder beschädigt; vermutlich wurde das Kopieren oder Herunterladen abgebrochen.</source>
        <translation>The file begins like a library for Linux but is incomplete or damaged; the copy or download was probably cut short.</translation>
    </message>
    <message>
        <source>Die Datei beginnt wie eine DLL für Windows, ist aber unvollständig oder beschädigt; vermutlich wurde das Kopieren oder Herunterladen abgebrochen.</source>
        <translation>The file begins like a DLL for Windows but is incomplete or damaged; the copy or download was probably cut short.</translation>
    </message>
    <message>
        <source>Die Datei beginnt wie eine Bibliothek, ist aber unvollständig oder beschädigt; vermutlich wurde das Kopieren oder Herunterladen abgebrochen.</source>
        <translation>The file begins like a library but is incomplete or damaged; the copy or download was probably cut short.</translation>
    </message>
    <message>
        <source>Die %1 liegt in keinem dieser Ordner.</source>
        <translation>The %1 is in none of these folders.</translation>
    </message>
    <message>
        <source>Die Datei ist nicht vorhanden.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Der Pfad verweist auf einen Ordner, nicht auf eine Datei.</source>
        <translation>The path leads to a folder, not to a file.</translation>
    </message>
    <message>
        <source>Die symbolischen Links im Pfad bilden eine Schleife; der Pfad führt zu keiner Datei.</source>
        <translation>The symbolic links in the path form a loop; the path leads to no file.</translation>
    </message>
    <message>
        <source>Der Pfad verweist nicht auf eine Datei, sondern auf %1; daraus kann das Bedienfeld keine %2 laden.</source>
        <translation>The path leads not to a file but to %1; the panel cannot load a %2 from it.</translation>
    </message>
    <message>
        <source>Die Datei ist leer; vermutlich wurde sie nicht vollständig kopiert oder heruntergeladen.</source>
        <translation>The file is empty; it was probably not copied or downloaded completely.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geöffnet werden.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden; vermutlich fehlt die Leseberechtigung.</source>
        <translation>The file cannot be read; read permission is probably missing.</translation>
    </message>
    <message>
        <source>Die Datei ist eine Bibliothek für %1; dieses Bedienfeld läuft auf %2.</source>
        <translation>The file is a library for %1; this panel runs on %2.</translation>
    </message>
    <message>
        <source>Die Datei ist eine Objektdatei, die noch nicht zu einer Bibliothek gelinkt wurde.</source>
        <translation>The file is an object file that has not yet been linked into a library.</translation>
    </message>
    <message>
        <source>Die Datei wurde geändert oder ersetzt, während das Bedienfeld sie lud.</source>
        <translation>The file was changed or replaced while the panel was loading it.</translation>
    </message>
    <message>
        <source>Die Datei ist eine Bibliothek für %1, nicht für %2.</source>
        <translation>The file is a library for %1, not for %2.</translation>
    </message>
    <message>
        <source>Die Datei ist ein DOS-Programm, keine Bibliothek für %1.</source>
        <translation>The file is a DOS program, not a library for %1.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Bibliothek für %1.</source>
        <translation>The file is not a library for %1.</translation>
    </message>
    <message>
        <source>Die %1 benötigt eine weitere %2, „%3“, die das System nicht findet.</source>
        <translation>The %1 needs another %2, “%3”, which the system cannot find.</translation>
    </message>
    <message>
        <source>Starten Sie das Bedienfeld anschließend neu.</source>
        <translation>Then start the panel again.</translation>
    </message>
    <message>
        <source>Geben Sie eine Datei in diesem Ordner an, etwa:</source>
        <translation>Name a file in this folder, such as:</translation>
    </message>
    <message>
        <source>Geben Sie stattdessen den direkten Pfad zur Datei der %1 an.</source>
        <translation>Name the direct path to the file of the %1 instead.</translation>
    </message>
    <message>
        <source>Ersetzen Sie die Datei durch eine vollständige Kopie der %1.</source>
        <translation>Replace the file with a complete copy of the %1.</translation>
    </message>
    <message>
        <source>Prüfen Sie den Datenträger, oder ersetzen Sie die Datei durch eine Kopie auf einem anderen Datenträger.</source>
        <translation>Check the disk, or replace the file with a copy on another disk.</translation>
    </message>
    <message>
        <source>Geben Sie Ihrem Benutzerkonto Leserechte für die Datei, oder ersetzen Sie sie durch eine lesbare Kopie.</source>
        <translation>Give your user account permission to read the file, or replace it with a readable copy.</translation>
    </message>
    <message>
        <source>Dieses Bedienfeld benötigt eine Version von %1, die für %2 kompiliert ist.%3</source>
        <translation>This panel needs a version of %1 compiled for %2.%3</translation>
    </message>
    <message>
        <source>Geben Sie stattdessen die Bibliothek an, die beim Erstellen des Treibers aus den Objektdateien entsteht (%1).</source>
        <translation>Name instead the library that building the driver makes from the object files (%1).</translation>
    </message>
    <message>
        <source>Ersetzen Sie die Datei durch die %1 der Karte (%2), oder geben Sie deren Pfad beim Start an:</source>
        <translation>Replace the file with the board’s %1 (%2), or name its path at start:</translation>
    </message>
    <message>
        <source>Warten Sie, bis die Datei vollständig kopiert ist.</source>
        <translation>Wait until the file has been copied completely.</translation>
    </message>
    <message>
        <source>„%1“ wurde in diesen Ordnern gesucht:</source>
        <translation>“%1” was looked for in these folders:</translation>
    </message>
    <message>
        <source>Die %1 der Karte konnte nicht geladen werden.

%2
Grund: %3

%4

Bis zum Neustart arbeitet das Bedienfeld ohne Karte: Nach „Verbindung herstellen“ zeigt die Statuszeile „%5“, die Ausgänge lassen sich nicht schalten, und das Spiel liest keine Eingänge.</source>
        <translation>The board’s %1 could not be loaded.

%2
Reason: %3

%4

Until it is started again, the panel works without a board: after “Connect” the status line shows “%5”, the outputs cannot be switched, and the game reads no inputs.</translation>
    </message>
    <message>
        <source>Ohne diese Funktion kann das Bedienfeld die Karte nicht öffnen: Nach „Verbindung herstellen“ zeigt die Statuszeile „%1“, auch wenn eine Karte angeschlossen ist.</source>
        <translation>Without this function the panel cannot open the board: after “Connect” the status line shows “%1”, even when a board is plugged in.</translation>
    </message>
    <message>
        <source>Die Karte lässt sich trotzdem verbinden und bedienen. Allerdings gibt „Verbindung trennen“ sie nicht frei, auch wenn die Statuszeile danach „Status: Nicht verbunden“ zeigt; frei wird sie erst, wenn Sie das Bedienfeld beenden.</source>
        <translation>The board can still be connected and used. However, “Disconnect” does not release it, even though the status line then shows “Status: Not connected”; it is released only when you end the panel.</translation>
    </message>
    <message>
        <source>Die Karte lässt sich trotzdem verbinden und bedienen. Allerdings schaltet das Bedienfeld ihre Ausgänge beim Verbinden, beim Trennen, bei „E N D E“ sowie beim Anhalten und am Ende von „Daten Senden“ nicht ab.</source>
        <translation>The board can still be connected and used. However, the panel does not switch its outputs off on connecting, on disconnecting, on “E N D”, or when “Send Data” is stopped or ends.</translation>
    </message>
    <message>
        <source>Die Karte lässt sich trotzdem verbinden, und ihre Eingänge werden gelesen. Allerdings kann das Bedienfeld ihre Ausgänge nicht schalten.</source>
        <translation>The board can still be connected, and its inputs are read. However, the panel cannot switch its outputs.</translation>
    </message>
    <message>
        <source>Die Karte lässt sich trotzdem verbinden, und das Bedienfeld schaltet ihre Ausgänge. Allerdings liest es ihre Eingänge nicht: Im Spiel bewegen sich die Schläger nicht, und es gibt keinen Aufschlag.</source>
        <translation>The board can still be connected, and the panel switches its outputs. However, it does not read its inputs: in the game the paddles do not move, and there is no serve.</translation>
    </message>
    <message>
        <source>Die übrigen Funktionen ruft das Bedienfeld weiterhin auf.</source>
        <translation>The panel goes on calling the other functions.</translation>
    </message>
    <message>
        <source>Das Bedienfeld benötigt eine %1 mit allen fünf Funktionen: OpenDevice, CloseDevice, ClearAllDigital, WriteAllDigital und ReadAllDigital. Ersetzen Sie die Datei durch eine Version mit allen fünf Funktionen, oder geben Sie eine solche beim Start an:</source>
        <translation>The panel needs a %1 with all five functions: OpenDevice, CloseDevice, ClearAllDigital, WriteAllDigital and ReadAllDigital. Replace the file with a version that has all five, or name one at start:</translation>
    </message>
    <message>
        <source>Der %1 der Karte fehlt die Funktion „%2“.

%3
Grund: %4

%5

%6</source>
        <translation>The board’s %1 lacks the function “%2”.

%3
Reason: %4

%5

%6</translation>
    </message>
    <message>
        <source>Vermutlich stammt die %1 aus einer anderen Version des Treibers.</source>
        <translation>The %1 probably comes from another version of the driver.</translation>
    </message>
    <message>
        <source>Datei: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Das Bedienfeld kann nicht prüfen, ob das System die geprüfte Datei geladen hat, denn /proc ist kein procfs; deshalb verwendet es die Bibliothek nicht.</source>
        <translation>The panel cannot check that the system loaded the file it checked, as /proc is not procfs; so it does not use the library.</translation>
    </message>
    <message>
        <source>Hängen Sie das Dateisystem proc unter /proc ein:</source>
        <translation>Mount the proc file system on /proc:</translation>
    </message>
</context>
<context>
    <name>HelpWords</name>
    <message>
        <source>Zeigt diese Hilfe an.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Wie --help.</source>
        <translation>Like --help.</translation>
    </message>
    <message>
        <source>Zeigt die Versionsnummer an.</source>
        <translation>Shows the version number.</translation>
    </message>
    <message>
        <source>Lädt die %1 der Karte aus DATEI. Eine Angabe mit %2 gilt als Pfad zur Datei; ein relativer Pfad bezieht sich auf das Arbeitsverzeichnis. Ein Name ohne Pfad wie k8055d wird %3 gesucht; das Arbeitsverzeichnis gehört nie dazu.</source>
        <translation>Loads the board’s %1 from FILE. A name with %2 is a path to the file; a relative path starts at the working directory. A name without a path, such as k8055d, is looked for %3; the working directory is never searched.</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Öffnet mit „Verbindung herstellen“ die Karte mit der Adresse N (%1 bis %2, wie an ihren Jumpern eingestellt) statt Karte %3; auch die virtuelle Karte antwortet dann unter dieser Adresse.</source>
        <translation>“Connect” opens the board at address N (%1 to %2, as set by its jumpers) instead of board %3; the virtual board then answers at this address too.</translation>
    </message>
    <message>
        <source>Startet das Bedienfeld mit einer virtuellen Karte statt einer echten. %1; ihre Eingänge lassen sich dort mit der Maus oder der Tastatur betätigen. Wie eine echte Karte antwortet sie nur, solange sie verbunden ist („Verbindung herstellen“).</source>
        <translation>Starts the panel with a virtual board instead of a real one. %1; its inputs can be worked there with the mouse or the keyboard. Like a real board, it answers only while it is connected (“Connect”).</translation>
    </message>
    <message>
        <source>Spricht bei diesem Start SPRACHE: de (Deutsch) oder en (Englisch). Ohne die Option spricht das Bedienfeld die erste Sprache Ihrer Sitzung, die es kennt, sonst Deutsch.</source>
        <translation>Speaks LANGUAGE for this start: de (German) or en (English). Without the option the panel speaks the first language of your session that it knows, else German.</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>Bedienfeld für die K8055-USB-Interfacekarte: acht Ausgänge, fünf Eingänge, zufällig flackernde Lichter und Pong.</source>
        <translation>Control panel for the K8055 USB interface board: eight outputs, five inputs, randomly flickering lights and Pong.</translation>
    </message>
    <message>
        <source>%1: %2
Eine Übersicht der Optionen zeigt „%1 --help“.
</source>
        <translation>%1: %2
“%1 --help” lists the options.
</translation>
    </message>
    <message>
        <source>Das Bedienfeld wurde mit einer fehlerhaften Befehlszeile gestartet: %2

Die möglichen Optionen zeigt „%1 --help“ in einer Eingabeaufforderung.</source>
        <translation>The panel was started with a faulty command line: %2

“%1 --help” in a command prompt lists the options.</translation>
    </message>
    <message>
        <source>Unbekannte Option %1.</source>
        <translation>Unknown option %1.</translation>
    </message>
    <message>
        <source>Unbekannte Optionen: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>Die Option %1 erwartet keinen Wert.</source>
        <translation>The option %1 takes no value.</translation>
    </message>
    <message>
        <source>Die Option %1 erwartet einen Wert: %1 %2.</source>
        <translation>The option %1 needs a value: %1 %2.</translation>
    </message>
    <message>
        <source>Die Befehlszeile ist fehlerhaft.</source>
        <translation>The command line is faulty.</translation>
    </message>
    <message>
        <source>Die Option --card erwartet eine Kartenadresse von %1 bis %2</source>
        <translation>The option --card needs a board address from %1 to %2</translation>
    </message>
    <message>
        <source>%1, nicht „%2“.</source>
        <translation>%1, not “%2”.</translation>
    </message>
    <message>
        <source>Aufruf: %1 [Optionen]
</source>
        <translation>Usage: %1 [options]
</translation>
    </message>
    <message>
        <source>

Optionen:
</source>
        <translation>

Options:
</translation>
    </message>
    <message>
        <source>
Optionen:
</source>
        <translation>
Options:
</translation>
    </message>
    <message>
        <source>Unerwartetes Argument %1.</source>
        <translation>Unexpected argument %1.</translation>
    </message>
    <message>
        <source>Unerwartete Argumente: %1.</source>
        <translation>Unexpected arguments: %1.</translation>
    </message>
    <message>
        <source>Die Option --driver erwartet den Namen oder Pfad der %1: %2.</source>
        <translation>The option --driver needs the name or path of the %1: %2.</translation>
    </message>
    <message>
        <source>Die Optionen --virtual und --driver schließen sich gegenseitig aus.</source>
        <translation>The options --virtual and --driver exclude each other.</translation>
    </message>
    <message>
        <source>Die Option --language erwartet de oder en, nicht „%1“.</source>
        <translation>The option --language needs de or en, not “%1”.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>SystemTexts</name>
    <message>
        <source>Treiberbibliothek</source>
        <translation>driver library</translation>
    </message>
    <message>
        <source>Bibliothek</source>
        <translation>library</translation>
    </message>
    <message>
        <source>Die Datei ist eine %1-Bit-Bibliothek, die dieses %2-Bit-Bedienfeld nicht laden kann.</source>
        <translation>The file is a %1-bit library, which this %2-bit panel cannot load.</translation>
    </message>
    <message>
        <source>Dieses Bedienfeld benötigt die %1-Bit-Version von %2. Ersetzen Sie die Datei durch die %1-Bit-Version von %2, und starten Sie das Bedienfeld anschließend neu.</source>
        <translation>This panel needs the %1-bit version of %2. Replace the file with the %1-bit version of %2, then start the panel again.</translation>
    </message>
    <message>
        <source> Diese Bibliothek passt zum Bedienfeld aus dem Paket für %1, das auf %2 läuft.</source>
        <translation> This library fits the panel from the package for %1, which runs on %2.</translation>
    </message>
    <message>
        <source>PCs mit x86-64</source>
        <translation>x86-64 PCs</translation>
    </message>
    <message>
        <source>einem Raspberry Pi mit 64-Bit-Betriebssystem</source>
        <translation>a Raspberry Pi with a 64-bit operating system</translation>
    </message>
    <message>
        <source>einem Raspberry Pi mit 32-Bit-Betriebssystem</source>
        <translation>a Raspberry Pi with a 32-bit operating system</translation>
    </message>
    <message>
        <source>Das System kann die Datei nicht laden.</source>
        <translation>The system cannot load the file.</translation>
    </message>
    <message>
        <source>Ersetzen Sie die Datei durch eine Treiberbibliothek, die das System laden kann.</source>
        <translation>Replace the file with a driver library that the system can load.</translation>
    </message>
    <message>
        <source>im Bibliothekssuchpfad des Systems</source>
        <translation>in the system’s library search path</translation>
    </message>
    <message>
        <source>Installieren Sie „%1“, meist aus einem Paket Ihrer Distribution. Liegt „%1“ bereits in einem eigenen Ordner, nehmen Sie diesen in LD_LIBRARY_PATH auf.</source>
        <translation>Install “%1”, usually from a package of your distribution. If “%1” already lies in a folder of its own, add that folder to LD_LIBRARY_PATH.</translation>
    </message>
    <message>
        <source>Prüfen Sie den angegebenen Pfad. Sie können die Treiberbibliothek der Karte, %1, auch in einen Ordner des Bibliothekssuchpfads installieren, etwa /usr/local/lib, und danach „sudo ldconfig“ ausführen; dann findet das Bedienfeld sie ohne Pfad.</source>
        <translation>Check the path you gave. You can also install the board’s driver library, %1, into a folder of the library search path, such as /usr/local/lib, and then run “sudo ldconfig”; the panel then finds it without a path.</translation>
    </message>
    <message>
        <source>Installieren Sie die Treiberbibliothek der Karte, %1, in einen Ordner des Bibliothekssuchpfads, etwa /usr/local/lib, und führen Sie danach „sudo ldconfig“ aus. Sie können sie auch in einen Ordner legen, der in LD_LIBRARY_PATH eingetragen ist, oder ihren Pfad beim Start angeben:</source>
        <translation>Install the board’s driver library, %1, into a folder of the library search path, such as /usr/local/lib, and then run “sudo ldconfig”. You can also put it into a folder listed in LD_LIBRARY_PATH, or name its path at start:</translation>
    </message>
    <message>
        <source>Ihre Ausgänge zeigt sie neben dem Bedienfeld, in einem eigenen Fenster oder, unter Wayland, im Fenster des Bedienfelds</source>
        <translation>It shows its outputs beside the panel, in a window of its own or, on Wayland, in the panel’s window</translation>
    </message>
    <message>
        <source>Der Programmordner des Bedienfelds:</source>
        <translation>The panel’s program folder:</translation>
    </message>
    <message>
        <source>Treiber-DLL</source>
        <translation>driver DLL</translation>
    </message>
    <message>
        <source>DLL</source>
        <translation>DLL</translation>
    </message>
    <message>
        <source>Die Datei ist eine %1-Bit-DLL; die %2-Bit-Version des Bedienfelds kann sie nicht laden (Windows-Fehler 193).</source>
        <translation>The file is a %1-bit DLL; the %2-bit version of the panel cannot load it (Windows error 193).</translation>
    </message>
    <message>
        <source>Auf diesem 32-Bit-Windows benötigt das Bedienfeld die 32-Bit-Version von %1. Ersetzen Sie die Datei durch die 32-Bit-Version von %1, und starten Sie das Bedienfeld anschließend neu.</source>
        <translation>On this 32-bit Windows the panel needs the 32-bit version of %1. Replace the file with the 32-bit version of %1, then start the panel again.</translation>
    </message>
    <message>
        <source>Zu dieser DLL passt die %1-Bit-Version des Bedienfelds:</source>
        <translation>This DLL fits the %1-bit version of the panel:</translation>
    </message>
    <message>
        <source>Installieren Sie sie, kopieren Sie die DLL in deren Programmordner, und starten Sie die %1-Bit-Version. Wenn Sie bei der %2-Bit-Version bleiben möchten, ersetzen Sie die Datei durch die %2-Bit-Version von %3, und starten Sie das Bedienfeld anschließend neu.</source>
        <translation>Install it, copy the DLL into its program folder, and start the %1-bit version. To stay with the %2-bit version, replace the file with the %2-bit version of %3, then start the panel again.</translation>
    </message>
    <message>
        <source>Windows kann die Datei nicht laden; häufig fehlt eine DLL, von der sie abhängt.</source>
        <translation>Windows cannot load the file; often a DLL it depends on is missing.</translation>
    </message>
    <message>
        <source>im Programmordner, in den Systemordnern von Windows und in den Ordnern von PATH</source>
        <translation>in the program folder, in the system folders of Windows and in the folders of PATH</translation>
    </message>
    <message numerus="yes">
        <source>und %n Ordner aus PATH</source>
        <translation>
            <numerusform>and %n folder from PATH</numerusform>
            <numerusform>and %n folders from PATH</numerusform>
        </translation>
    </message>
    <message>
        <source> (dazu sind Administratorrechte nötig)</source>
        <translation> (this needs administrator rights)</translation>
    </message>
    <message>
        <source>Prüfen Sie den angegebenen Pfad. Sie können die Treiber-DLL der Karte (%1) auch in den Programmordner des Bedienfelds%2 oder in einen Ordner kopieren, der in PATH eingetragen ist; dann findet das Bedienfeld sie ohne Pfad.</source>
        <translation>Check the path you gave. You can also copy the board’s driver DLL (%1) into the panel’s program folder%2 or into a folder listed in PATH; the panel then finds it without a path.</translation>
    </message>
    <message>
        <source>Kopieren Sie die Treiber-DLL der Karte (%1) in den Programmordner des Bedienfelds%2 oder in einen Ordner, der in PATH eingetragen ist.</source>
        <translation>Copy the board’s driver DLL (%1) into the panel’s program folder%2 or into a folder listed in PATH.</translation>
    </message>
    <message>
        <source>Sie können ihren Pfad auch beim Start angeben:</source>
        <translation>You can also name its path at start:</translation>
    </message>
    <message>
        <source>/ oder \</source>
        <translation>/ or \</translation>
    </message>
    <message>
        <source>Ihre Ausgänge zeigt sie in einem eigenen Fenster neben dem Bedienfeld</source>
        <translation>It shows its outputs in a window of its own beside the panel</translation>
    </message>
    <message>
        <source>Gehören zur Treiber-DLL weitere DLLs, kopieren Sie diese in den Ordner, in dem sie liegt:</source>
        <translation>If the driver DLL comes with further DLLs, copy them into the folder it lies in:</translation>
    </message>
    <message>
        <source>Sonst ersetzen Sie die Datei durch eine Treiber-DLL, die Windows laden kann.</source>
        <translation>Otherwise replace the file with a driver DLL that Windows can load.</translation>
    </message>
    <message>
        <source>Kopieren Sie „%1“ in den Ordner, in dem die Treiber-DLL liegt:</source>
        <translation>Copy “%1” into the folder the driver DLL lies in:</translation>
    </message>
    <message>
        <source>Im aktuellen Ordner und in den Ordnern von PATH sucht das Bedienfeld sie nicht.</source>
        <translation>The panel does not look for it in the current folder or in the folders of PATH.</translation>
    </message>
</context>
<context>
    <name>app::Application</name>
    <message>
        <source>Programmfehler: %1.

Das Programm wird beendet.</source>
        <translation>Program error: %1.

The program ends.</translation>
    </message>
</context>
<context>
    <name>app::ControlPanel</name>
    <message>
        <source>Spielstand: links %1, rechts %2</source>
        <translation>Score: left %1, right %2</translation>
    </message>
    <message>
        <source>Verbindung herstellen</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Status: Nicht verbunden</source>
        <translation>Status: Not connected</translation>
    </message>
    <message>
        <source>Lichter 1,3,5,7</source>
        <translation>Lights 1,3,5,7</translation>
    </message>
    <message>
        <source>Licht %1 an/aus</source>
        <translation>Light %1 on/off</translation>
    </message>
    <message>
        <source> E N D E</source>
        <translation> E N D</translation>
    </message>
    <message>
        <source>Digital an</source>
        <translation>Digital on</translation>
    </message>
    <message>
        <source>Digital aus</source>
        <translation>Digital off</translation>
    </message>
    <message>
        <source>Lichter 2,4,6,8</source>
        <translation>Lights 2,4,6,8</translation>
    </message>
    <message>
        <source>Verbindung trennen</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Daten Senden</source>
        <translation>Send Data</translation>
    </message>
    <message>
        <source>Pong starten &gt;&gt;</source>
        <translation>Start Pong &gt;&gt;</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Pong starten</source>
        <translation>Start Pong</translation>
    </message>
    <message>
        <source>Lichter 1, 3, 5 und 7</source>
        <translation>Lights 1, 3, 5 and 7</translation>
    </message>
    <message>
        <source>Lichter 2, 4, 6 und 8</source>
        <translation>Lights 2, 4, 6 and 8</translation>
    </message>
    <message>
        <source>Licht %1</source>
        <translation>Light %1</translation>
    </message>
    <message>
        <source>Fortschritt von „Daten Senden“</source>
        <translation>Progress of “Send Data”</translation>
    </message>
    <message>
        <source>Spielfeld</source>
        <translation>Playing field</translation>
    </message>
    <message>
        <source>Punkte des linken Spielers</source>
        <translation>Left player’s points</translation>
    </message>
    <message>
        <source>Punkte des rechten Spielers</source>
        <translation>Right player’s points</translation>
    </message>
    <message>
        <source>%1 – Karte %2</source>
        <translation>%1 – Board %2</translation>
    </message>
    <message>
        <source>Status: Verbunden</source>
        <translation>Status: Connected</translation>
    </message>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
</context>
<context>
    <name>boardwindow::BoardView</name>
    <message>
        <source>Karte %1: verbunden</source>
        <translation>Board %1: connected</translation>
    </message>
    <message>
        <source>Karte %1: nicht verbunden</source>
        <translation>Board %1: not connected</translation>
    </message>
    <message>
        <source>linker Schläger nach oben</source>
        <translation>left paddle up</translation>
    </message>
    <message>
        <source>linker Schläger nach unten</source>
        <translation>left paddle down</translation>
    </message>
    <message>
        <source>Aufschlag</source>
        <translation>serve</translation>
    </message>
    <message>
        <source>rechter Schläger nach oben</source>
        <translation>right paddle up</translation>
    </message>
    <message>
        <source>rechter Schläger nach unten</source>
        <translation>right paddle down</translation>
    </message>
    <message>
        <source> oder </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Virtuelle Karte</source>
        <translation>Virtual Board</translation>
    </message>
    <message>
        <source>Ausgänge</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Eingang %1 (Taste %2)</source>
        <translation>Input %1 (key %2)</translation>
    </message>
    <message>
        <source>Eingang %1 (Taste %2): %3</source>
        <translation>Input %1 (key %2): %3</translation>
    </message>
    <message>
        <source>Eingänge</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Ausgänge und Eingänge reagieren nur, solange die Karte verbunden ist („Verbindung herstellen“).
Pong: %1 und %2 bewegen den linken Schläger, %3 und %4 den rechten; Aufschlag mit %5.</source>
        <translation>Outputs and inputs answer only while the board is connected (“Connect”).
Pong: %1 and %2 move the left paddle, %3 and %4 the right one; serve with %5.</translation>
    </message>
</context>
<context>
    <name>boardwindow::Lamp</name>
    <message>
        <source>an</source>
        <translation>on</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Ausgang %1</source>
        <translation>Output %1</translation>
    </message>
</context>
<context>
    <name>game::Game</name>
    <message>
        <source>Linker Spieler gewinnt!</source>
        <translation>Left player wins!</translation>
    </message>
    <message>
        <source>Der rechte Spieler hat gewonnen!</source>
        <translation>The right player has won!</translation>
    </message>
</context>
</TS>
