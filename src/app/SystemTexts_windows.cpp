#include "app/SystemTexts.h"

#include "app/CommandLine.h"
#include "app/Identity.h"

#include <QDir>
#include <QFileInfo>

namespace app::systemtexts {

QString driverTerm()
{
    return QStringLiteral("Treiber-DLL");
}

QString otherBitnessReason(int fileBits, int ownBits)
{
    // The loader's own number for it, which a search for help finds.
    return QStringLiteral("Die Datei ist eine %1-Bit-DLL, die die %2-Bit-Version des "
                          "Bedienfelds nicht laden kann (Windows-Fehler 193).")
        .arg(fileBits)
        .arg(ownBits);
}

QString otherBitnessAdvice(const board::DriverFault &fault, int fileBits, int ownBits)
{
    // A 32-bit Windows runs no 64-bit panel: there only a DLL of its own kind helps.
    if (fileBits == 64 && !fault.systemRuns64Bit)
        return QStringLiteral("Auf diesem 32-Bit-Windows benötigt das Bedienfeld die "
                              "32-Bit-Version von %1: Ersetzen Sie die Datei durch sie und starten "
                              "Sie das Bedienfeld anschließend neu.")
            .arg(fault.driverFileName);
    // The installer of this very version, built for the other Windows, and the panel to start
    // then; or a DLL for this panel, and this one started again.
    return QStringLiteral(
               "Zu dieser DLL passt die %1-Bit-Version des Bedienfelds (%2-%3-win%1.msi): "
               "Installieren Sie sie, kopieren Sie die DLL in ihren Programmordner und starten "
               "Sie die %1-Bit-Version. Wenn Sie bei der %4-Bit-Version bleiben möchten, "
               "ersetzen Sie die Datei durch die %4-Bit-Version von %5 und starten Sie das "
               "Bedienfeld anschließend neu.")
        .arg(fileBits)
        .arg(QString::fromUtf8(identity::Name), QString::fromUtf8(identity::Version))
        .arg(ownBits)
        .arg(fault.driverFileName);
}

QString panelForProcessor(board::Processor /*processor*/)
{
    // The panel is made for x86 Windows only, and a DLL for x86 is told by its word size.
    return {};
}

QString notLoadableReason()
{
    // Windows names no missing DLL, and that is its most common reason.
    return QStringLiteral("Windows kann die Datei nicht laden; häufig fehlt eine Bibliothek, "
                          "von der sie abhängt.");
}

namespace {

// The folder the driver's file lies in, where its own DLLs are looked for first.
QString driverFolder(const board::DriverFault &fault)
{
    return QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(fault.file)).path());
}

} // namespace

QString notLoadableAdvice(const board::DriverFault &fault)
{
    return QStringLiteral("Gehören zur Treiber-DLL weitere DLLs, kopieren Sie diese in den Ordner, "
                          "in dem sie liegt („%1“); sonst ersetzen Sie die Datei durch eine "
                          "Treiber-DLL, die Windows laden kann.")
        .arg(driverFolder(fault));
}

QString searchedPlaces()
{
    return QStringLiteral("im Programmordner, in den Systemordnern von Windows und in den Ordnern "
                          "von PATH");
}

QString dependencyAdvice(const board::DriverFault &fault)
{
    // Only there, in the program's folder and in Windows' system folder does the panel look
    // for it: a DLL in the current folder or on PATH could be anyone's.
    return QStringLiteral("Kopieren Sie „%1“ in den Ordner, in dem die Treiber-DLL liegt („%2“). "
                          "Im aktuellen Ordner und in den Ordnern von PATH sucht das Bedienfeld "
                          "sie nicht.")
        .arg(fault.dependency, driverFolder(fault));
}

QString whereTheDriverBelongs(const board::DriverFault &fault)
{
    const QString rights = fault.installFolderProtected
                               ? QStringLiteral(" (dazu sind Administratorrechte nötig)")
                               : QString();
    return QStringLiteral("Kopieren Sie die Treiber-DLL der Karte (%1) in den Programmordner "
                          "„%2“%3 oder in einen Ordner, der in PATH eingetragen ist. Sie können "
                          "die Datei auch beim Start mit %4 angeben.")
        .arg(fault.driverFileName, fault.installFolder, rights, driverOptionUsage());
}

QString pathSeparators()
{
    return QStringLiteral("/ oder \\");
}

} // namespace app::systemtexts
