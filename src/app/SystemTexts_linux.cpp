/*
 * Words, for Linux, what the panel tells its user about a driver library it cannot use: what is
 * wrong with it and what to do next. The functions keep no state, so they can be called in any
 * order, and they turn the facts they are given into text without checking the system themselves.
 * The sentences pass through tr() in one shared context, so an installed translation takes effect
 * at the next call.
 */
#include "app/SystemTexts.h"

#include "app/CommandLine.h"

#include <QCoreApplication>

namespace app::systemtexts {

namespace {

// The context lupdate files these words under, for either system's file.
struct SystemTexts
{
    Q_DECLARE_TR_FUNCTIONS(SystemTexts)
};

} // namespace

QString driverTerm()
{
    return SystemTexts::tr("Treiberbibliothek");
}

QString libraryTerm()
{
    return SystemTexts::tr("Bibliothek");
}

QString otherBitnessReason(int fileBits, int ownBits)
{
    return SystemTexts::tr("Die Datei ist eine %1-Bit-Bibliothek, die dieses %2-Bit-Bedienfeld "
                           "nicht laden kann.")
        .arg(fileBits)
        .arg(ownBits);
}

QString otherBitnessAdvice(const board::DriverFault &fault, int /*fileBits*/, int ownBits)
{
    // One arg() call fills both places of its number: with ownBits 64, each %1 becomes 64 and the
    // next call puts the file name at each %2. The file's own word size plays no part in this
    // advice.
    return SystemTexts::tr("Dieses Bedienfeld benötigt die %1-Bit-Version von %2. Ersetzen Sie "
                           "die Datei durch die %1-Bit-Version von %2, und starten Sie das "
                           "Bedienfeld anschließend neu.")
        .arg(ownBits)
        .arg(fault.driverFileName);
}

QString panelForProcessor(board::Processor processor)
{
    // The Debian packages of the panel, each named by its architecture.
    const auto fits = [](const char *package, const QString &machines) {
        // The leading space lets the sentence follow another one directly. Both values go in with
        // one arg() call, so neither is searched for the other's placeholder.
        return SystemTexts::tr(" Diese Bibliothek passt zum Bedienfeld aus dem Paket für %1, das "
                               "auf %2 läuft.")
            .arg(QLatin1String(package), machines);
    };
    switch (processor) {
    case board::Processor::X86_64:
        return fits("amd64", SystemTexts::tr("PCs mit x86-64"));
    case board::Processor::Aarch64:
        return fits("arm64", SystemTexts::tr("einem Raspberry Pi mit 64-Bit-Betriebssystem"));
    case board::Processor::Arm:
        return fits("armhf", SystemTexts::tr("einem Raspberry Pi mit 32-Bit-Betriebssystem"));
    // Processors without a package here, such as X86, Other and Unknown, add no sentence.
    default:
        return {};
    }
}

QString notLoadableReason()
{
    return SystemTexts::tr("Das System kann die Datei nicht laden.");
}

QString notLoadableAdvice(const board::DriverFault & /*fault*/)
{
    return SystemTexts::tr("Ersetzen Sie die Datei durch eine Treiberbibliothek, die das System "
                           "laden kann.");
}

QString searchedPlaces()
{
    return SystemTexts::tr("im Bibliothekssuchpfad des Systems");
}

// The folders are listed in full and in search order, with no count standing in for the later ones
// as on Windows.
QStringList searchedFolderLines(const QStringList &folders)
{
    return folders;
}

QString dependencyAdvice(const board::DriverFault &fault)
{
    // The dependency is filled for DependencyMissing; with other kinds the quotation marks would
    // stand empty.
    return SystemTexts::tr("Installieren Sie „%1“, meist aus einem Paket Ihrer Distribution. "
                           "Liegt „%1“ bereits in einem eigenen Ordner, nehmen Sie diesen in "
                           "LD_LIBRARY_PATH auf.")
        .arg(fault.dependency);
}

QString whereTheDriverBelongs(const board::DriverFault &fault)
{
    // The file was named: the option is what the user already gave.
    if (fault.kind == board::DriverFault::Kind::FileMissing)
        return SystemTexts::tr("Prüfen Sie den angegebenen Pfad. Sie können die "
                               "Treiberbibliothek der Karte, %1, auch in einen Ordner des "
                               "Bibliothekssuchpfads installieren, etwa /usr/local/lib, und "
                               "danach „sudo ldconfig“ ausführen; dann findet das Bedienfeld sie "
                               "ohne Pfad.")
            .arg(fault.driverFileName);
    // The sentence ends in a colon because the option's usage follows on an indented line. It is
    // appended after arg() has run, so a percent sign in it stays as it is.
    return SystemTexts::tr("Installieren Sie die Treiberbibliothek der Karte, %1, in einen Ordner "
                           "des Bibliothekssuchpfads, etwa /usr/local/lib, und führen Sie danach "
                           "„sudo ldconfig“ aus. Sie können sie auch in einen Ordner legen, der "
                           "in LD_LIBRARY_PATH eingetragen ist, oder ihren Pfad beim Start "
                           "angeben:")
               .arg(fault.driverFileName) +
           QStringLiteral("\n  ") + driverOptionUsage();
}

QString pathSeparators()
{
    return QStringLiteral("/");
}

QString virtualBoardPlace()
{
    return SystemTexts::tr("Ihre Ausgänge zeigt sie neben dem Bedienfeld, in einem eigenen "
                           "Fenster oder, unter Wayland, im Fenster des Bedienfelds");
}

} // namespace app::systemtexts
