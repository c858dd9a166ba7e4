#include "app/SystemTexts.h"

#include "app/CommandLine.h"

namespace app::systemtexts {

QString otherBitnessReason(int fileBits, int ownBits)
{
    return QStringLiteral("Die Datei ist eine %1-Bit-Bibliothek, die dieses %2-Bit-Bedienfeld "
                          "nicht laden kann.")
        .arg(fileBits)
        .arg(ownBits);
}

QString otherBitnessAdvice(const board::DriverFault &fault, int /*fileBits*/, int ownBits)
{
    return QStringLiteral("Dieses Bedienfeld braucht die %1-Bit-Version von %2.")
        .arg(ownBits)
        .arg(fault.driverFileName);
}

QString notLoadableReason()
{
    return QStringLiteral("Das System kann die Datei nicht laden.");
}

QString dependencyAdvice(const board::DriverFault &fault)
{
    return QStringLiteral("Installieren Sie „%1“, meist aus einem Paket Ihrer Distribution, in "
                          "einen Ordner des Bibliothekssuchpfads, oder nehmen Sie ihren Ordner in "
                          "LD_LIBRARY_PATH auf.")
        .arg(fault.dependency);
}

QString whereTheDriverBelongs(const board::DriverFault &fault)
{
    return QStringLiteral("Installieren Sie die Treiberbibliothek der Karte, %1, in einen Ordner "
                          "des Bibliothekssuchpfads, etwa /usr/local/lib, und führen Sie danach "
                          "„sudo ldconfig“ aus. Sie können sie auch in einen Ordner aus "
                          "LD_LIBRARY_PATH legen oder die Datei beim Start mit %2 angeben.")
        .arg(fault.driverFileName, driverOptionUsage());
}

QString pathSeparators()
{
    return QStringLiteral("/");
}

} // namespace app::systemtexts
