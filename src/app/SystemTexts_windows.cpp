#include "app/SystemTexts.h"

#include "app/CommandLine.h"
#include "app/Identity.h"

namespace app::systemtexts {

QString otherBitnessReason(int fileBits, int ownBits)
{
    // The loader's own number for it, which a search for help finds.
    return QStringLiteral("Die Datei wurde für %1-Bit-Windows erstellt; dieses %2-Bit-Programm "
                          "kann sie nicht laden (Windows-Fehler 193).")
        .arg(fileBits)
        .arg(ownBits);
}

QString otherBitnessAdvice(const board::DriverFault &fault, int fileBits, int ownBits)
{
    // The installer of this very version, built for the other Windows.
    return QStringLiteral("Installieren Sie stattdessen das %1-Bit-Bedienfeld (%2-%3-win%1.msi), "
                          "oder verwenden Sie die %4-Bit-Version von %5.")
        .arg(fileBits)
        .arg(QString::fromUtf8(identity::Name), QString::fromUtf8(identity::Version))
        .arg(ownBits)
        .arg(fault.driverFileName);
}

QString whereTheDriverBelongs(const board::DriverFault &fault)
{
    const QString rights = fault.installFolderProtected
                               ? QStringLiteral(" (dazu sind Administratorrechte nötig)")
                               : QString();
    return QStringLiteral("Kopieren Sie die Treiberbibliothek der Karte, %1, in den "
                          "Programmordner „%2“%3 oder in einen Ordner aus PATH, oder geben Sie "
                          "die Datei beim Start mit %4 an.")
        .arg(fault.driverFileName, fault.installFolder, rights, driverOptionUsage());
}

QString pathSeparators()
{
    return QStringLiteral("/ oder \\");
}

} // namespace app::systemtexts
