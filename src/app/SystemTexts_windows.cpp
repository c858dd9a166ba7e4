#include "app/SystemTexts.h"

#include "app/CommandLine.h"
#include "app/Identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app::systemtexts {

namespace {

// The context lupdate files these words under, for either system's file.
struct SystemTexts
{
    Q_DECLARE_TR_FUNCTIONS(SystemTexts)
};

// The folders before PATH's in the search: the program's, the system's and Windows' own.
constexpr qsizetype FoldersBeforePath = 3;

QString programFolderLines(const board::DriverFault &fault)
{
    return SystemTexts::tr("Der Programmordner des Bedienfelds:") + QStringLiteral("\n  ") +
           fault.installFolder;
}

} // namespace

QString driverTerm()
{
    return SystemTexts::tr("Treiber-DLL");
}

QString libraryTerm()
{
    return SystemTexts::tr("DLL");
}

QString otherBitnessReason(int fileBits, int ownBits)
{
    // The loader's own number for it, which a search for help finds.
    return SystemTexts::tr("Die Datei ist eine %1-Bit-DLL; die %2-Bit-Version des Bedienfelds "
                           "kann sie nicht laden (Windows-Fehler 193).")
        .arg(fileBits)
        .arg(ownBits);
}

QString otherBitnessAdvice(const board::DriverFault &fault, int fileBits, int ownBits)
{
    // A 32-bit Windows runs no 64-bit panel: there only a DLL of its own kind helps.
    if (fileBits == 64 && !fault.systemRuns64Bit)
        return SystemTexts::tr("Auf diesem 32-Bit-Windows benötigt das Bedienfeld die "
                               "32-Bit-Version von %1. Ersetzen Sie die Datei durch die "
                               "32-Bit-Version von %1, und starten Sie das Bedienfeld "
                               "anschließend neu.")
            .arg(fault.driverFileName);
    // The installer of this very version, built for the other Windows, and the panel to start
    // then; or a DLL for this panel, and this one started again.
    return SystemTexts::tr("Zu dieser DLL passt die %1-Bit-Version des Bedienfelds:")
               .arg(fileBits) +
           QStringLiteral("\n  %1-%2-win%3.msi\n")
               .arg(QString::fromUtf8(identity::Name), QString::fromUtf8(identity::Version))
               .arg(fileBits) +
           SystemTexts::tr("Installieren Sie sie, kopieren Sie die DLL in deren Programmordner, "
                           "und starten Sie die %1-Bit-Version. Wenn Sie bei der %2-Bit-Version "
                           "bleiben möchten, ersetzen Sie die Datei durch die %2-Bit-Version von "
                           "%3, und starten Sie das Bedienfeld anschließend neu.")
               .arg(fileBits)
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
    return SystemTexts::tr("Windows kann die Datei nicht laden; häufig fehlt eine DLL, von der "
                           "sie abhängt.");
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
    return SystemTexts::tr("Gehören zur Treiber-DLL weitere DLLs, kopieren Sie diese in den "
                           "Ordner, in dem sie liegt:") +
           QStringLiteral("\n  ") + driverFolder(fault) + QLatin1Char('\n') +
           SystemTexts::tr("Sonst ersetzen Sie die Datei durch eine Treiber-DLL, die Windows laden "
                           "kann.");
}

QString searchedPlaces()
{
    return SystemTexts::tr("im Programmordner, in den Systemordnern von Windows und in den "
                           "Ordnern von PATH");
}

QStringList searchedFolderLines(const QStringList &folders)
{
    // PATH can hold dozens of folders, which no one reads in a message: they are counted.
    QStringList lines = folders.mid(0, FoldersBeforePath);
    const qsizetype fromPath = folders.size() - lines.size();
    if (fromPath > 0)
        lines << SystemTexts::tr("und %n Ordner aus PATH", nullptr, int(fromPath));
    return lines;
}

QString dependencyAdvice(const board::DriverFault &fault)
{
    // Only there, in the program's folder and in Windows' system folder does the panel look
    // for it: a DLL in the current folder or on PATH could be anyone's.
    return SystemTexts::tr("Kopieren Sie „%1“ in den Ordner, in dem die Treiber-DLL liegt:")
               .arg(fault.dependency) +
           QStringLiteral("\n  ") + driverFolder(fault) + QLatin1Char('\n') +
           SystemTexts::tr("Im aktuellen Ordner und in den Ordnern von PATH sucht das Bedienfeld "
                           "sie nicht.");
}

QString whereTheDriverBelongs(const board::DriverFault &fault)
{
    const QString rights = fault.installFolderProtected
                               ? SystemTexts::tr(" (dazu sind Administratorrechte nötig)")
                               : QString();
    // The file was named: the option is what the user already gave.
    if (fault.kind == board::DriverFault::Kind::FileMissing)
        return SystemTexts::tr("Prüfen Sie den angegebenen Pfad. Sie können die Treiber-DLL der "
                               "Karte (%1) auch in den Programmordner des Bedienfelds%2 oder in "
                               "einen Ordner kopieren, der in PATH eingetragen ist; dann findet "
                               "das Bedienfeld sie ohne Pfad.")
                   .arg(fault.driverFileName, rights) +
               QLatin1Char(' ') + programFolderLines(fault);
    return SystemTexts::tr("Kopieren Sie die Treiber-DLL der Karte (%1) in den Programmordner des "
                           "Bedienfelds%2 oder in einen Ordner, der in PATH eingetragen ist.")
               .arg(fault.driverFileName, rights) +
           QLatin1Char(' ') + programFolderLines(fault) + QLatin1Char('\n') +
           SystemTexts::tr("Sie können ihren Pfad auch beim Start angeben:") +
           QStringLiteral("\n  ") + driverOptionUsage();
}

QString pathSeparators()
{
    return SystemTexts::tr("/ oder \\");
}

QString virtualBoardPlace()
{
    return SystemTexts::tr("Ihre Ausgänge zeigt sie in einem eigenen Fenster neben dem "
                           "Bedienfeld");
}

} // namespace app::systemtexts
