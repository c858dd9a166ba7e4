#include "board/LibrarySearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>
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
    return QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(length)));
}

// The folder of the program's .exe; known with or without an application object.
QString programFolder()
{
    wchar_t buffer[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer))
        return {};
    return QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(length))))
        .absolutePath();
}

} // namespace

QString locate(const QString &name)
{
    // The driver's own dependencies are looked for without the working directory, too.
    ::SetDllDirectoryW(L"");

    QString file = name;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".dll");
    const QString ownFolder = programFolder();
    QStringList folders{ownFolder, folderFrom([](wchar_t *buffer, UINT size) {
                            return ::GetSystemDirectoryW(buffer, size);
                        }),
                        folderFrom([](wchar_t *buffer, UINT size) {
                            return ::GetWindowsDirectoryW(buffer, size);
                        })};
    folders += qEnvironmentVariable("PATH").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &folder : std::as_const(folders)) {
        // A relative folder ("." or a bare name) would be the working directory again.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo candidate(QDir(folder), file);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return QDir(ownFolder).absoluteFilePath(file);
}

QString explainLoadFailure(const QString &file)
{
    // The loader's error code does not survive QLibrary (it reports "Unknown error 0xc1"
    // at best), so the file's own header tells: a PE image for the other x86 machine is a
    // DLL that this process cannot load (Windows error 193), and the way out is the panel
    // built for that machine, or the driver built for this one.
    QFile image(file);
    if (!image.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dosHeader = image.read(0x40);
    if (dosHeader.size() < 0x40 || !dosHeader.startsWith("MZ"))
        return {};
    const auto peOffset = qFromLittleEndian<quint32>(dosHeader.constData() + 0x3c);
    if (!image.seek(peOffset))
        return {};
    const QByteArray peHeader = image.read(6);
    if (peHeader.size() < 6 || !peHeader.startsWith(QByteArray("PE\0\0", 4)))
        return {};
    constexpr quint16 machineI386 = 0x14c;
    constexpr quint16 machineAmd64 = 0x8664;
    const int ownBits = sizeof(void *) == 8 ? 64 : 32;
    const quint16 otherMachine = ownBits == 64 ? machineI386 : machineAmd64;
    if (qFromLittleEndian<quint16>(peHeader.constData() + 4) != otherMachine)
        return {};
    const int otherBits = ownBits == 64 ? 32 : 64;
    return QCoreApplication::translate(
               "board", "Die Datei ist für %1-Bit-Windows gebaut; dieses %2-Bit-Programm kann sie "
                        "nicht laden (Windows-Fehler 193). Installieren Sie stattdessen das "
                        "%1-Bit-Bedienfeld (k8055panel-%3-win%1.msi), oder besorgen Sie die "
                        "%2-Bit-Version von k8055d.dll.")
        .arg(otherBits)
        .arg(ownBits)
        .arg(QStringLiteral(K8055_VERSION));
}

QString whereItBelongs()
{
    return QCoreApplication::translate(
        "board", "Legen Sie die Treiberbibliothek der Karte, k8055d.dll, in den Ordner des "
                 "Programms (dorthin, wo k8055panel.exe liegt) oder in einen Ordner aus PATH, "
                 "oder nennen Sie ihre Datei beim Start mit --driver DATEI. Bis dahin "
                 "antwortet keine Karte.");
}

} // namespace board::librarysearch
