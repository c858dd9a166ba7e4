#include "board/LibrarySearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <iterator>

#include <windows.h>

namespace board::librarysearch {

namespace {

QString folderFrom(UINT (*query)(wchar_t *, UINT))
{
    wchar_t buffer[MAX_PATH];
    const UINT length = query(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return QDir::toNativeSeparators(QString::fromWCharArray(buffer, int(length)));
}

// The folder of the program's .exe; known with or without an application object.
QString programFolder()
{
    wchar_t buffer[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer))
        return {};
    return QDir::toNativeSeparators(
        QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(length))))
            .absolutePath());
}

QString tr(const char *text)
{
    return QCoreApplication::translate("board", text);
}

} // namespace

QString fileNameFor(const QString &name)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".dll") : name;
}

QStringList searchFolders()
{
    QStringList folders{programFolder(), folderFrom([](wchar_t *buffer, UINT size) {
                            return ::GetSystemDirectoryW(buffer, size);
                        }),
                        folderFrom([](wchar_t *buffer, UINT size) {
                            return ::GetWindowsDirectoryW(buffer, size);
                        })};
    folders += qEnvironmentVariable("PATH").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    folders.removeAll(QString());
    folders.removeDuplicates();
    return folders;
}

QString locate(const QString &name)
{
    // The driver's own dependencies are looked for without the working directory, too.
    ::SetDllDirectoryW(L"");

    const QString file = fileNameFor(name);
    const QString found = findInFolders(file, searchFolders());
    return found.isEmpty() ? QDir(programFolder()).absoluteFilePath(file) : found;
}

QString explainUnloadable(LibraryFileKind kind)
{
    // The loader's error code does not survive QLibrary (it reports "Unknown error 0xc1" at
    // best), so the file's own header tells: a DLL for the other x86 Windows cannot be
    // loaded into this process (Windows error 193), and the way out is the panel built for
    // that Windows, or the driver built for this one.
    const int ownBits = sizeof(void *) == 8 ? 64 : 32;
    const LibraryFileKind other = ownBits == 64 ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64;
    if (kind == other) {
        const int otherBits = ownBits == 64 ? 32 : 64;
        return tr("Die Datei wurde für %1-Bit-Windows erstellt; dieses %2-Bit-Programm kann sie "
                  "nicht laden (Windows-Fehler 193). Installieren Sie stattdessen das "
                  "%1-Bit-Bedienfeld (k8055panel-%3-win%1.msi) oder verwenden Sie die "
                  "%2-Bit-Version von k8055d.dll.")
            .arg(otherBits)
            .arg(ownBits)
            .arg(QStringLiteral(K8055_VERSION));
    }
    if (kind == LibraryFileKind::Other || kind == LibraryFileKind::Elf32 ||
        kind == LibraryFileKind::Elf64)
        return tr("Die Datei ist keine Bibliothek für Windows.");
    return {};
}

QString whereItBelongs()
{
    const QString folder = programFolder();
    // Below Program Files or the Windows folder only an administrator may add files.
    bool protectedFolder = false;
    for (const char *variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "windir"}) {
        const QString root = QDir::toNativeSeparators(qEnvironmentVariable(variable));
        if (!root.isEmpty() && folder.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive))
            protectedFolder = true;
    }
    const QString rights =
        protectedFolder ? tr(" (dazu sind Administratorrechte nötig)") : QString();
    return tr("Kopieren Sie die Treiberbibliothek der Karte, k8055d.dll, in den Programmordner "
              "„%1“%2 oder in einen Ordner aus PATH, oder geben Sie die Datei beim Start mit "
              "--driver DATEI an. Bis dahin meldet sich keine Karte.")
        .arg(folder, rights);
}

QString pathSeparatorsText()
{
    return QStringLiteral("/ oder \\");
}

} // namespace board::librarysearch
