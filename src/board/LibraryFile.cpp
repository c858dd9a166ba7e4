#include "board/LibraryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace board {

namespace {

LibraryFileKind peKind(QFile &image, const QByteArray &dosHeader)
{
    if (dosHeader.size() < 0x40)
        return LibraryFileKind::Other;
    const auto peOffset = qFromLittleEndian<quint32>(dosHeader.constData() + 0x3c);
    if (!image.seek(peOffset))
        return LibraryFileKind::Other;
    const QByteArray peHeader = image.read(6);
    if (peHeader.size() < 6 || !peHeader.startsWith(QByteArray("PE\0\0", 4)))
        return LibraryFileKind::Other;
    constexpr quint16 machineI386 = 0x14c;
    constexpr quint16 machineAmd64 = 0x8664;
    switch (qFromLittleEndian<quint16>(peHeader.constData() + 4)) {
    case machineI386:
        return LibraryFileKind::Pe32;
    case machineAmd64:
        return LibraryFileKind::Pe64;
    default:
        return LibraryFileKind::Other;
    }
}

} // namespace

LibraryFileKind libraryFileKind(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return LibraryFileKind::Missing;
    QFile image(file);
    if (!image.open(QIODevice::ReadOnly))
        return LibraryFileKind::Unreadable;
    const QByteArray header = image.read(0x40);
    if (header.startsWith("\x7f"
                          "ELF") &&
        header.size() > 4) {
        constexpr char elfClass32 = 1, elfClass64 = 2;
        if (header[4] == elfClass32)
            return LibraryFileKind::Elf32;
        if (header[4] == elfClass64)
            return LibraryFileKind::Elf64;
        return LibraryFileKind::Other;
    }
    if (header.startsWith("MZ"))
        return peKind(image, header);
    return LibraryFileKind::Other;
}

QString findInFolders(const QString &fileName, const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo candidate(QDir(folder), fileName);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

} // namespace board
