#include "board/LibraryFile.h"

#include "board/LibrarySearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace board {

namespace {

// Reads fields of a file within its size; every offset and length comes from the file itself,
// so each is checked against the size before it is read or added to.
class HeaderReader
{
public:
    explicit HeaderReader(QIODevice &device) : device_(device), size_(device.size()) {}

    quint64 size() const { return quint64(size_); }

    // Whether length bytes from offset lie within the file.
    bool within(quint64 offset, quint64 length) const
    {
        return offset <= size() && length <= size() - offset;
    }

    // The bytes at offset, fewer where the file ends first.
    QByteArray bytes(quint64 offset, qint64 length)
    {
        if (offset >= size() || !device_.seek(qint64(offset)))
            return {};
        return device_.read(qMin(length, qint64(size() - offset)));
    }

private:
    QIODevice &device_;
    qint64 size_;
};

// A field of a header held in a QByteArray whose length the caller has checked.
template <typename T> T field(const QByteArray &data, qsizetype offset, bool bigEndian)
{
    const char *at = data.constData() + offset;
    return bigEndian ? qFromBigEndian<T>(at) : qFromLittleEndian<T>(at);
}

LibraryHeader readElf(HeaderReader &file, const QByteArray &start)
{
    constexpr char elfClass32 = 1, elfClass64 = 2;
    constexpr char littleEndian = 1, bigEndian = 2;
    LibraryHeader header;
    if (start.size() <= 5)
        return {LibraryFileKind::Other, true};
    if (start[4] != elfClass32 && start[4] != elfClass64)
        return {LibraryFileKind::Other, false};
    const bool wide = start[4] == elfClass64;
    header.kind = wide ? LibraryFileKind::Elf64 : LibraryFileKind::Elf32;
    const qsizetype headerSize = wide ? 64 : 52;
    if (start.size() < headerSize || (start[5] != littleEndian && start[5] != bigEndian)) {
        header.damaged = true;
        return header;
    }
    const bool big = start[5] == bigEndian;
    const auto word = [&](qsizetype offset32, qsizetype offset64) -> quint64 {
        return wide ? field<quint64>(start, offset64, big) : field<quint32>(start, offset32, big);
    };
    const quint64 programHeaders = word(28, 32);
    const quint64 sections = word(32, 40);
    const quint16 programHeaderSize = field<quint16>(start, wide ? 54 : 42, big);
    const quint16 programHeaderCount = field<quint16>(start, wide ? 56 : 44, big);
    const quint16 sectionSize = field<quint16>(start, wide ? 58 : 46, big);
    const quint16 sectionCount = field<quint16>(start, wide ? 60 : 48, big);

    // A library is loaded by its program headers: there must be some, whole, and each
    // loaded segment's bytes must be in the file. The section headers come last in the
    // file, so a file cut short loses them first.
    const quint64 tableSize = quint64(programHeaderSize) * programHeaderCount;
    const qsizetype entrySize = wide ? 56 : 32;
    if (programHeaderCount == 0 || programHeaderSize < entrySize ||
        !file.within(programHeaders, tableSize) ||
        (sectionCount > 0 && !file.within(sections, quint64(sectionSize) * sectionCount))) {
        header.damaged = true;
        return header;
    }
    const QByteArray table = file.bytes(programHeaders, qint64(tableSize));
    bool loads = false;
    for (quint64 at = 0; at + quint64(entrySize) <= quint64(table.size());
         at += programHeaderSize) {
        const auto entry = table.mid(qsizetype(at), entrySize);
        constexpr quint32 loadable = 1;
        if (field<quint32>(entry, 0, big) != loadable)
            continue;
        loads = true;
        const quint64 offset = wide ? field<quint64>(entry, 8, big) : field<quint32>(entry, 4, big);
        const quint64 length =
            wide ? field<quint64>(entry, 32, big) : field<quint32>(entry, 16, big);
        if (!file.within(offset, length))
            header.damaged = true;
    }
    if (!loads || quint64(table.size()) < tableSize)
        header.damaged = true;
    return header;
}

LibraryHeader readPe(HeaderReader &file, const QByteArray &start)
{
    // The DOS header's last field points to the PE header.
    if (start.size() < 0x40)
        return {LibraryFileKind::Other, true};
    const quint32 peOffset = field<quint32>(start, 0x3c, false);
    constexpr qsizetype coffSize = 24; // "PE\0\0" and the COFF file header
    const QByteArray coff = file.bytes(peOffset, coffSize);
    if (coff.size() < coffSize)
        return {LibraryFileKind::Other, true};
    if (!coff.startsWith(QByteArray("PE\0\0", 4)))
        return {LibraryFileKind::Other, false};
    LibraryHeader header;
    constexpr quint16 machineI386 = 0x14c;
    constexpr quint16 machineAmd64 = 0x8664;
    switch (field<quint16>(coff, 4, false)) {
    case machineI386:
        header.kind = LibraryFileKind::Pe32;
        break;
    case machineAmd64:
        header.kind = LibraryFileKind::Pe64;
        break;
    default:
        return header;
    }
    const quint16 sectionCount = field<quint16>(coff, 6, false);
    const quint32 symbols = field<quint32>(coff, 12, false);
    const quint32 symbolCount = field<quint32>(coff, 16, false);
    const quint16 optionalSize = field<quint16>(coff, 20, false);
    // The section table follows the optional header; each section's bytes must be in the
    // file, and so must the symbol table that MinGW's DLLs carry at their end.
    constexpr quint64 sectionEntrySize = 40, symbolSize = 18;
    const quint64 table = quint64(peOffset) + coffSize + optionalSize;
    const quint64 tableSize = sectionEntrySize * sectionCount;
    if (sectionCount == 0 || optionalSize == 0 || !file.within(table, tableSize) ||
        (symbols != 0 && !file.within(symbols, symbolSize * symbolCount))) {
        header.damaged = true;
        return header;
    }
    // The symbol table's strings follow it, led by their length.
    if (symbols != 0) {
        const quint64 strings = quint64(symbols) + symbolSize * symbolCount;
        const QByteArray length = file.bytes(strings, 4);
        if (length.size() < 4 || !file.within(strings, field<quint32>(length, 0, false)))
            header.damaged = true;
    }
    // A signature is kept after the sections, at a file offset of its own (the data
    // directory's fifth entry, after the optional header's fixed part).
    const QByteArray optional = file.bytes(quint64(peOffset) + coffSize, optionalSize);
    const quint16 magic = optional.size() >= 2 ? field<quint16>(optional, 0, false) : 0;
    const qsizetype directories = magic == 0x20b ? 112 : 96;
    constexpr qsizetype signatureEntry = 4 * 8;
    if ((magic == 0x10b || magic == 0x20b) && optional.size() >= directories + signatureEntry + 8) {
        const quint32 offset = field<quint32>(optional, directories + signatureEntry, false);
        const quint32 length = field<quint32>(optional, directories + signatureEntry + 4, false);
        if (length != 0 && !file.within(offset, length))
            header.damaged = true;
    }
    const QByteArray sections = file.bytes(table, qint64(tableSize));
    for (qsizetype at = 0; at + qsizetype(sectionEntrySize) <= sections.size();
         at += qsizetype(sectionEntrySize)) {
        const quint32 length = field<quint32>(sections, at + 16, false);
        const quint32 offset = field<quint32>(sections, at + 20, false);
        if (length != 0 && !file.within(offset, length))
            header.damaged = true;
    }
    if (quint64(sections.size()) < tableSize)
        header.damaged = true;
    return header;
}

} // namespace

LibraryHeader readLibraryHeader(QIODevice &device)
{
    HeaderReader file(device);
    const QByteArray start = file.bytes(0, 0x40);
    if (start.startsWith("\x7f"
                         "ELF"))
        return readElf(file, start);
    if (start.startsWith("MZ"))
        return readPe(file, start);
    return {};
}

LibraryFileFacts examineLibraryFile(const QString &file)
{
    LibraryFileFacts facts;
    facts.entry = librarysearch::entryKind(file);
    if (facts.entry != EntryKind::File)
        return facts;
    // A regular file: its open and its reads return at once.
    QFile image(file);
    if (!image.open(QIODevice::ReadOnly)) {
        facts.kind = LibraryFileKind::Unreadable;
        return facts;
    }
    facts.size = image.size();
    const LibraryHeader header = readLibraryHeader(image);
    facts.kind = header.kind;
    facts.damaged = header.damaged;
    return facts;
}

QString findInFolders(const QString &fileName, const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo candidate(QDir(folder), fileName);
        if (librarysearch::entryKind(candidate.absoluteFilePath()) != EntryKind::Missing)
            return candidate.absoluteFilePath();
    }
    return {};
}

} // namespace board
