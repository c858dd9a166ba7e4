#include "app/SystemTexts.h"

#include "app/CommandLine.h"

namespace app::systemtexts {

QString driverTerm()
{
    return QStringLiteral("Treiberbibliothek");
}

QString otherBitnessReason(int fileBits, int ownBits)
{
    return QStringLiteral("Die Datei ist eine %1-Bit-Bibliothek, die dieses %2-Bit-Bedienfeld "
                          "nicht laden kann.")
        .arg(fileBits)
        .arg(ownBits);
}

QString otherBitnessAdvice(const board::DriverFault &fault, int /*fileBits*/, int ownBits)
{
    return QStringLiteral("Dieses Bedienfeld benötigt die %1-Bit-Version von %2: Ersetzen Sie die "
                          "Datei durch sie und starten Sie das Bedienfeld anschließend neu.")
        .arg(ownBits)
        .arg(fault.driverFileName);
}

QString panelForProcessor(board::Processor processor)
{
    // The Debian packages of the panel, each named by its architecture.
    const auto fits = [](const char *package, const char *machines) {
        return QStringLiteral(" Diese Bibliothek passt zum Bedienfeld aus dem Paket für %1, das "
                              "auf %2 läuft.")
            .arg(QLatin1String(package), QString::fromUtf8(machines));
    };
    switch (processor) {
    case board::Processor::X86_64:
        return fits("amd64", "PCs mit x86-64");
    case board::Processor::Aarch64:
        return fits("arm64", "einem Raspberry Pi mit 64-Bit-System");
    case board::Processor::Arm:
        return fits("armhf", "einem Raspberry Pi mit 32-Bit-System");
    default:
        return {};
    }
}

QString notLoadableReason()
{
    return QStringLiteral("Das System kann die Datei nicht laden.");
}

QString notLoadableAdvice(const board::DriverFault & /*fault*/)
{
    return QStringLiteral("Ersetzen Sie die Datei durch eine Treiberbibliothek, die das System "
                          "laden kann.");
}

QString searchedPlaces()
{
    return QStringLiteral("im Bibliothekssuchpfad des Systems");
}

QString dependencyAdvice(const board::DriverFault &fault)
{
    return QStringLiteral("Installieren Sie „%1“ (meist aus einem Paket Ihrer Distribution) in "
                          "einen Ordner des Bibliothekssuchpfads, oder nehmen Sie den Ordner, in "
                          "dem die Datei liegt, in LD_LIBRARY_PATH auf.")
        .arg(fault.dependency);
}

QString whereTheDriverBelongs(const board::DriverFault &fault)
{
    return QStringLiteral("Installieren Sie die Treiberbibliothek der Karte, %1, in einen Ordner "
                          "des Bibliothekssuchpfads, etwa /usr/local/lib, und führen Sie danach "
                          "„sudo ldconfig“ aus. Sie können sie auch in einen Ordner legen, der "
                          "in LD_LIBRARY_PATH eingetragen ist, oder die Datei beim Start mit %2 "
                          "angeben.")
        .arg(fault.driverFileName, driverOptionUsage());
}

QString pathSeparators()
{
    return QStringLiteral("/");
}

} // namespace app::systemtexts
