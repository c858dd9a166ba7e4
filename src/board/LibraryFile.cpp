#include "board/LibraryFile.h"

#include "board/LibrarySearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace board {

namespace {

// Reads fields of a file within its size; every offset and length comes from the file itself,
// so each is checked against the size before it is read or added to. What it reads in all is
// bounded, whatever the fields say: a file may claim gigabytes of tables.
class HeaderReader
{
public:
    explicit HeaderReader(QIODevice &device, qint64 limit = LibraryHeaderReadLimit)
        : device_(device), size_(device.size()), left_(limit)
    {}

    quint64 size() const { return quint64(size_); }

    // Whether length bytes from offset lie within the file.
    bool within(quint64 offset, quint64 length) const
    {
        return offset <= size() && length <= size() - offset;
    }

    // The bytes at offset, fewer where the file ends first or the reads' budget runs out.
    QByteArray bytes(quint64 offset, qint64 length)
    {
        length = qMin(length, left_);
        if (offset >= size() || length <= 0 || !device_.seek(qint64(offset)))
            return {};
        QByteArray read = device_.read(qMin(length, qint64(size() - offset)));
        left_ -= read.size();
        return read;
    }

private:
    QIODevice &device_;
    qint64 size_;
    qint64 left_;
};

// The entries of a table a header points to that are read at most: a library has a dozen
// program headers and a few dozen sections; beyond these the file is taken on trust.
constexpr quint64 TableEntriesRead = 64;

// A field of a header held in a QByteArray whose length the caller has checked.
template <typename T> T field(const QByteArray &data, qsizetype offset, bool bigEndian)
{
    const char *at = data.constData() + offset;
    return bigEndian ? qFromBigEndian<T>(at) : qFromLittleEndian<T>(at);
}

Processor elfProcessor(quint16 machine)
{
    switch (machine) {
    case 3:
        return Processor::X86;
    case 62:
        return Processor::X86_64;
    case 40:
        return Processor::Arm;
    case 183:
        return Processor::Aarch64;
    default:
        return Processor::Other;
    }
}

Processor peProcessor(quint16 machine)
{
    switch (machine) {
    case 0x14c:
        return Processor::X86;
    case 0x8664:
        return Processor::X86_64;
    case 0x1c0: // ARM
    case 0x1c2: // Thumb
    case 0x1c4: // ARMv7 Thumb-2, Windows RT
        return Processor::Arm;
    case 0xaa64:
        return Processor::Aarch64;
    default:
        return Processor::Other;
    }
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
    if (start[5] != littleEndian && start[5] != bigEndian) {
        header.damaged = true;
        return header;
    }
    const bool big = start[5] == bigEndian;
    // The type and the processor come first, so a file cut short still tells them.
    constexpr qsizetype machineEnd = 20;
    if (start.size() >= machineEnd) {
        constexpr quint16 relocatable = 1;
        header.objectFile = field<quint16>(start, 16, big) == relocatable;
        header.processor = elfProcessor(field<quint16>(start, 18, big));
    }
    if (start.size() < headerSize) {
        header.damaged = true;
        return header;
    }
    // An object file has no program headers to load by: it is no library, whole or not.
    if (header.objectFile)
        return header;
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
    // Each entry by itself: only the fields read, however far apart the header puts them.
    bool loads = false;
    const quint64 entries = qMin(quint64(programHeaderCount), TableEntriesRead);
    for (quint64 i = 0; i < entries; ++i) {
        const QByteArray entry = file.bytes(programHeaders + i * programHeaderSize, entrySize);
        if (entry.size() < entrySize)
            break;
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
    if (!loads)
        header.damaged = true;
    return header;
}

// Whether the first bytes are those of a text: no control character but for line ends and
// tabs. A library's DOS header has zeros in its first bytes.
bool isText(const QByteArray &start)
{
    return std::all_of(start.cbegin(), start.cend(), [](char c) {
        return quint8(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    });
}

// Whether the file holds the whole program its DOS header describes (its size in pages of 512
// bytes, the last one partly used): a DOS program, not a Windows library cut short before its
// PE header, whose DOS part is a stub that reaches past the cut.
bool holdsWholeDosProgram(const HeaderReader &file, const QByteArray &start)
{
    if (start.size() < 0x1c)
        return false;
    const quint16 lastPage = field<quint16>(start, 2, false);
    const quint16 pages = field<quint16>(start, 4, false);
    const quint16 headerParagraphs = field<quint16>(start, 8, false);
    if (pages == 0 || lastPage >= 512)
        return false;
    const quint64 image = quint64(pages) * 512 - (lastPage == 0 ? 0 : 512 - lastPage);
    return quint64(headerParagraphs) * 16 <= image && image <= file.size();
}

LibraryHeader readPe(HeaderReader &file, const QByteArray &start)
{
    // A text may begin with these two letters too.
    if (isText(start))
        return {LibraryFileKind::Other, false};
    LibraryHeader dos;
    dos.dosProgram = holdsWholeDosProgram(file, start);
    dos.damaged = !dos.dosProgram;
    // The DOS header's last field points to the PE header.
    if (start.size() < 0x40)
        return dos;
    const quint32 peOffset = field<quint32>(start, 0x3c, false);
    constexpr qsizetype coffSize = 24; // "PE\0\0" and the COFF file header
    const QByteArray coff = file.bytes(peOffset, coffSize);
    if (coff.size() < coffSize)
        return dos;
    if (!coff.startsWith(QByteArray("PE\0\0", 4))) {
        dos.damaged = false;
        return dos;
    }
    LibraryHeader header;
    const quint16 sectionCount = field<quint16>(coff, 6, false);
    const quint32 symbols = field<quint32>(coff, 12, false);
    const quint32 symbolCount = field<quint32>(coff, 16, false);
    const quint16 optionalSize = field<quint16>(coff, 20, false);
    // Only the optional header's fixed part and its first data directories are read.
    constexpr quint16 optionalRead = 240;
    const QByteArray optional =
        file.bytes(quint64(peOffset) + coffSize, qMin(optionalSize, optionalRead));
    const quint16 magic = optional.size() >= 2 ? field<quint16>(optional, 0, false) : 0;
    constexpr quint16 pe32 = 0x10b, pe32Plus = 0x20b;
    // The word size goes with the processor; for one this program does not know, the optional
    // header tells it.
    header.processor = peProcessor(field<quint16>(coff, 4, false));
    switch (header.processor) {
    case Processor::X86:
    case Processor::Arm:
        header.kind = LibraryFileKind::Pe32;
        break;
    case Processor::X86_64:
    case Processor::Aarch64:
        header.kind = LibraryFileKind::Pe64;
        break;
    default:
        if (magic != pe32 && magic != pe32Plus)
            return {LibraryFileKind::Other, false};
        header.kind = magic == pe32 ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64;
    }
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
    const qsizetype directories = magic == pe32Plus ? 112 : 96;
    constexpr qsizetype signatureEntry = 4 * 8;
    if ((magic == pe32 || magic == pe32Plus) &&
        optional.size() >= directories + signatureEntry + 8) {
        const quint32 offset = field<quint32>(optional, directories + signatureEntry, false);
        const quint32 length = field<quint32>(optional, directories + signatureEntry + 4, false);
        if (length != 0 && !file.within(offset, length))
            header.damaged = true;
    }
    const quint64 readSize = sectionEntrySize * qMin(quint64(sectionCount), TableEntriesRead);
    const QByteArray sections = file.bytes(table, qint64(readSize));
    for (qsizetype at = 0; at + qsizetype(sectionEntrySize) <= sections.size();
         at += qsizetype(sectionEntrySize)) {
        const quint32 length = field<quint32>(sections, at + 16, false);
        const quint32 offset = field<quint32>(sections, at + 20, false);
        if (length != 0 && !file.within(offset, length))
            header.damaged = true;
    }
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

namespace {

// A Windows library's sections, as far as they map its image's addresses to the file.
struct PeSection
{
    quint32 address = 0, length = 0, offset = 0, stored = 0;
};

// The file offset of an address in the image, where a section stores it; 0 where none does
// (no import table lies at the file's start).
quint64 fileOffsetOf(const QList<PeSection> &sections, quint32 address)
{
    for (const PeSection &section : sections) {
        // Within what the section holds in the image and stores in the file alike.
        const quint32 span =
            section.length != 0 ? qMin(section.length, section.stored) : section.stored;
        if (address >= section.address && address - section.address < span)
            return quint64(section.offset) + (address - section.address);
    }
    return 0;
}

} // namespace

QStringList readImportedLibraries(QIODevice &device)
{
    HeaderReader file(device, ImportedLibrariesReadLimit);
    const QByteArray start = file.bytes(0, 0x40);
    if (start.size() < 0x40 || !start.startsWith("MZ"))
        return {};
    const quint32 peOffset = field<quint32>(start, 0x3c, false);
    constexpr qsizetype coffSize = 24;
    const QByteArray coff = file.bytes(peOffset, coffSize);
    if (coff.size() < coffSize || !coff.startsWith(QByteArray("PE\0\0", 4)))
        return {};
    const quint16 sectionCount = field<quint16>(coff, 6, false);
    const quint16 optionalSize = field<quint16>(coff, 20, false);
    constexpr quint16 optionalRead = 240;
    const QByteArray optional =
        file.bytes(quint64(peOffset) + coffSize, qMin(optionalSize, optionalRead));
    constexpr quint16 pe32 = 0x10b, pe32Plus = 0x20b;
    const quint16 magic = optional.size() >= 2 ? field<quint16>(optional, 0, false) : 0;
    if (magic != pe32 && magic != pe32Plus)
        return {};
    // The data directories follow the optional header's fixed part, led by their count; the
    // import table is the second.
    const qsizetype directories = magic == pe32Plus ? 112 : 96;
    constexpr qsizetype importEntry = 8;
    if (optional.size() < directories + importEntry + 8 ||
        field<quint32>(optional, directories - 4, false) < 2)
        return {};
    const quint32 imports = field<quint32>(optional, directories + importEntry, false);
    if (imports == 0)
        return {};

    constexpr quint64 sectionEntrySize = 40;
    const quint64 table = quint64(peOffset) + coffSize + optionalSize;
    const QByteArray entries =
        file.bytes(table, qint64(sectionEntrySize * qMin(quint64(sectionCount), TableEntriesRead)));
    QList<PeSection> sections;
    for (qsizetype at = 0; at + qsizetype(sectionEntrySize) <= entries.size();
         at += qsizetype(sectionEntrySize))
        sections.append(
            {field<quint32>(entries, at + 12, false), field<quint32>(entries, at + 8, false),
             field<quint32>(entries, at + 20, false), field<quint32>(entries, at + 16, false)});

    // One descriptor of 20 bytes for each library, the name's address at 12; a descriptor of
    // zeros ends them.
    QStringList names;
    const quint64 descriptors = fileOffsetOf(sections, imports);
    constexpr qsizetype descriptorSize = 20;
    constexpr qsizetype nameLimit = 256;
    for (qsizetype i = 0; descriptors != 0 && i < ImportedLibrariesCounted; ++i) {
        const QByteArray descriptor =
            file.bytes(descriptors + quint64(i) * descriptorSize, descriptorSize);
        if (descriptor.size() < descriptorSize || descriptor == QByteArray(descriptorSize, '\0'))
            break;
        const quint64 at = fileOffsetOf(sections, field<quint32>(descriptor, 12, false));
        const QByteArray bytes = at == 0 ? QByteArray() : file.bytes(at, nameLimit);
        const qsizetype end = bytes.indexOf('\0');
        const QByteArray name = bytes.left(end);
        // A name is a file name in plain ASCII; anything else is no name the loader looks for.
        const bool plain = end > 0 && std::all_of(name.cbegin(), name.cend(), [](char c) {
                               return c > 0x20 && c < 0x7f && c != '/' && c != '\\' && c != ':';
                           });
        if (plain && !names.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
            names.append(QString::fromLatin1(name));
    }
    return names;
}

bool processorMayFit(Processor library, Processor program)
{
    const auto family = [](Processor p) {
        return p == Processor::X86_64    ? Processor::X86
               : p == Processor::Aarch64 ? Processor::Arm
                                         : p;
    };
    return library == Processor::Unknown || family(library) == family(program);
}

Processor processorNamed(const QString &architecture)
{
    if (architecture == QLatin1String("x86_64"))
        return Processor::X86_64;
    if (architecture == QLatin1String("i386"))
        return Processor::X86;
    if (architecture == QLatin1String("arm64"))
        return Processor::Aarch64;
    if (architecture == QLatin1String("arm"))
        return Processor::Arm;
    return Processor::Other;
}

LibraryFileFacts examineLibraryFile(const QString &file, QFile &image)
{
    LibraryFileFacts facts;
    // Opened once; all that follows is told from what was opened.
    facts.entry = librarysearch::openEntry(file, image, &facts.reason);
    if (facts.entry != EntryKind::File)
        return facts;
    if (!image.isOpen()) {
        facts.kind = LibraryFileKind::Unreadable;
        return facts;
    }
    facts.identity = librarysearch::fileIdentity(image);
    facts.size = image.size();
    if (facts.size == 0) {
        facts.kind = LibraryFileKind::Other;
        // Truly empty only where a read finds its end at once.
        char byte = 0;
        facts.sizeless = image.read(&byte, 1) != 0;
        return facts;
    }
    const LibraryHeader header = readLibraryHeader(image);
    facts.kind = header.kind;
    facts.damaged = header.damaged;
    facts.processor = header.processor;
    facts.objectFile = header.objectFile;
    facts.dosProgram = header.dosProgram;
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
