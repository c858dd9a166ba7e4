#include "app/SystemTexts.h"

#include "app/CommandLine.h"
#include "app/Identity.h"

namespace app::systemtexts {

QString otherBitnessReason(int fileBits, int ownBits)
{
    // The loader's own number for it, which a search for help finds.
    return QStringLiteral("Die Datei ist eine %1-Bit-DLL, die dieses %2-Bit-Bedienfeld nicht "
                          "laden kann (Windows-Fehler 193).")
        .arg(fileBits)
        .arg(ownBits);
}

QString otherBitnessAdvice(const board::DriverFault &fault, int fileBits, int ownBits)
{
    // A 32-bit Windows runs no 64-bit panel: there only a DLL of its own kind helps.
    if (fileBits == 64 && !fault.systemRuns64Bit)
        return QStringLiteral("Auf diesem 32-Bit-Windows benötigt das Bedienfeld die "
                              "32-Bit-Version von %1.")
            .arg(fault.driverFileName);
    // The installer of this very version, built for the other Windows, and the panel to start
    // then; or a DLL for this panel, which the message's last sentence asks to start again.
    return QStringLiteral(
               "Zu dieser DLL passt das %1-Bit-Bedienfeld (%2-%3-win%1.msi): "
               "Installieren Sie es, kopieren Sie die DLL in seinen Programmordner und "
               "starten Sie das %1-Bit-Bedienfeld. Wenn Sie bei diesem %4-Bit-Bedienfeld "
               "bleiben möchten, benötigen Sie die %4-Bit-Version von %5.")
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

QString dependencyAdvice(const board::DriverFault &fault)
{
    return QStringLiteral("Kopieren Sie „%1“ in den Programmordner „%2“ oder in einen Ordner, der "
                          "in PATH eingetragen ist.")
        .arg(fault.dependency, fault.installFolder);
}

QString whereTheDriverBelongs(const board::DriverFault &fault)
{
    const QString rights = fault.installFolderProtected
                               ? QStringLiteral(" (dazu sind Administratorrechte nötig)")
                               : QString();
    return QStringLiteral("Kopieren Sie die Treiberbibliothek der Karte, %1, in den "
                          "Programmordner „%2“%3 oder in einen Ordner, der in PATH eingetragen "
                          "ist. Sie können die Datei auch beim Start mit %4 angeben.")
        .arg(fault.driverFileName, fault.installFolder, rights, driverOptionUsage());
}

QString pathSeparators()
{
    return QStringLiteral("/ oder \\");
}

} // namespace app::systemtexts
