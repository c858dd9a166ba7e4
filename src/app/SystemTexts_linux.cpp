#include "app/SystemTexts.h"

#include "app/CommandLine.h"

namespace app::systemtexts {

QString otherBitnessReason(int fileBits, int ownBits)
{
    return QStringLiteral("Die Datei wurde für ein %1-Bit-System erstellt; dieses %2-Bit-Programm "
                          "kann sie nicht laden.")
        .arg(fileBits)
        .arg(ownBits);
}

QString otherBitnessAdvice(const board::DriverFault &fault, int /*fileBits*/, int ownBits)
{
    return QStringLiteral("Benötigt wird die %1-Bit-Version von %2.")
        .arg(ownBits)
        .arg(fault.driverFileName);
}

QString whereTheDriverBelongs(const board::DriverFault &fault)
{
    return QStringLiteral("Installieren Sie die Treiberbibliothek der Karte, %1, in einen Ordner "
                          "des Bibliothekssuchpfads, etwa /usr/local/lib (anschließend „sudo "
                          "ldconfig“ ausführen), oder in einen Ordner aus LD_LIBRARY_PATH, oder "
                          "geben Sie die Datei beim Start mit %2 an.")
        .arg(fault.driverFileName, driverOptionUsage());
}

QString pathSeparators()
{
    return QStringLiteral("/");
}

} // namespace app::systemtexts
