#include "Readers.h"

#include "app/CommandLine.h"
#include "app/Identity.h"
#include "board/LibraryFile.h"
#include "board/LinkerConfiguration.h"
#include "platform/Arguments.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>

namespace fuzzing {

namespace {

QList<QByteArray> parts(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
}

// A promise broken: the fuzzer keeps the input that did it. The line is told, since the
// optimiser merges the aborts.
void expect(bool kept, unsigned line = __builtin_LINE())
{
    if (kept)
        return;
    std::fprintf(stderr, "%s:%u: a promise broken\n", __FILE__, line);
    std::abort();
}

// A file's bytes as a device that watches what a reader asks of it: every read must lie
// within the file, and all of them together within LibraryHeaderReadLimit. The file may be
// longer than the bytes, the rest zeros: only a long file lets a header's tables grow past
// what the budget allows, and a real library is far longer than a fuzzer's input.
class WatchedFile : public QIODevice
{
public:
    WatchedFile(const QByteArray &bytes, qint64 size) : bytes_(bytes), size_(size)
    {
        // Unbuffered: each read() the reader makes is one readData(), of the length it asked.
        expect(open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    }

    qint64 size() const override { return size_; }

    bool seek(qint64 offset) override
    {
        at_ = offset;
        return QIODevice::seek(offset);
    }

    // What the reader asked for in all, and whether it ever asked for bytes past the end.
    qint64 asked() const { return asked_; }
    bool pastTheEnd() const { return pastTheEnd_; }

protected:
    qint64 readData(char *data, qint64 length) override
    {
        asked_ += length;
        if (at_ < 0 || length > size_ - at_)
            pastTheEnd_ = true;
        const qint64 given = qBound<qint64>(0, size_ - at_, length);
        const qint64 fromBytes = qBound<qint64>(0, bytes_.size() - at_, given);
        if (fromBytes > 0)
            std::memcpy(data, bytes_.constData() + at_, std::size_t(fromBytes));
        std::memset(data + fromBytes, 0, std::size_t(given - fromBytes));
        at_ += given;
        return given;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray &bytes_;
    qint64 size_;
    qint64 at_ = 0;
    qint64 asked_ = 0;
    bool pastTheEnd_ = false;
};

board::LibraryHeader headerOf(const QByteArray &bytes, qint64 size)
{
    WatchedFile file(bytes, size);
    const board::LibraryHeader header = board::readLibraryHeader(file);
    // Bounded, whatever the header's fields promise.
    expect(!file.pastTheEnd());
    expect(file.asked() <= board::LibraryHeaderReadLimit);
    return header;
}

board::LibraryHeader headerOf(const QByteArray &bytes)
{
    return headerOf(bytes, bytes.size());
}

bool isLibrary(const board::LibraryHeader &header)
{
    return header.kind != board::LibraryFileKind::Other &&
           header.kind != board::LibraryFileKind::Missing &&
           header.kind != board::LibraryFileKind::Unreadable;
}

// The libraries a file imports, read within the file and the import reader's budget; each a
// plain file name, named once.
QStringList importsOf(const QByteArray &bytes, qint64 size)
{
    WatchedFile file(bytes, size);
    const QStringList names = board::readImportedLibraries(file);
    expect(!file.pastTheEnd());
    expect(file.asked() <= board::ImportedLibrariesReadLimit);
    expect(names.size() <= board::ImportedLibrariesCounted);
    for (const QString &name : names)
        expect(!name.isEmpty() && name.size() < 256 && !name.contains(QLatin1Char('/')) &&
               !name.contains(QLatin1Char('\\')) && names.count(name) == 1);
    return names;
}

} // namespace

void readLibraryHeader(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The import table is read from the same headers, and told by the bytes alone.
    const QStringList imports = importsOf(bytes, bytes.size());
    importsOf(bytes, qint64(64) << 20);
    expect(importsOf(bytes, bytes.size()) == imports);
    const board::LibraryHeader header = headerOf(bytes);
    // The same bytes at the start of a file of 64 MiB, whose tables may then be as long as
    // their fields say.
    headerOf(bytes, qint64(64) << 20);
    // Told by the bytes alone: read again, the same.
    const board::LibraryHeader again = headerOf(bytes);
    expect(header.kind == again.kind && header.damaged == again.damaged &&
           header.processor == again.processor && header.objectFile == again.objectFile);
    if (!isLibrary(header) || header.damaged)
        return;
    // Bytes appended after a whole library never change what it is: nothing in a file's end
    // can tell of its start.
    for (const QByteArray &tail : {QByteArray(1, '\0'), QByteArray(4096, '\xff'), bytes}) {
        const board::LibraryHeader longer = headerOf(bytes + tail);
        expect(longer.kind == header.kind && !longer.damaged &&
               longer.processor == header.processor && longer.objectFile == header.objectFile);
    }
    // A whole library cut inside its first header is never a good one: the fixed part of a
    // 32-bit ELF header is 52 bytes, of a 64-bit one or of the DOS header that leads to a PE
    // header 64. Its tables may overlap it, so a cut after it may still leave a good one.
    if (header.objectFile)
        return;
    const qsizetype fixed = header.kind == board::LibraryFileKind::Elf32 ? 52 : 64;
    const qsizetype cut = qsizetype(std::uint8_t(bytes.back())) % qMin(bytes.size(), fixed);
    const board::LibraryHeader shorter = headerOf(bytes.left(cut));
    expect(!isLibrary(shorter) || shorter.damaged);
}

namespace {

// The files of a configuration, each as its name below the scratch folder and its text;
// ld.so.conf first. A later file of the same name takes an earlier one's place.
using Configuration = QList<std::pair<QString, QByteArray>>;

const QString TopFile = QStringLiteral("ld.so.conf");

// A folder per process, emptied for each configuration written there.
QDir scratchFolder()
{
    static QTemporaryDir scratch;
    expect(scratch.isValid());
    return QDir(scratch.filePath(QStringLiteral("conf")));
}

// The folders the reader finds in the configuration, written afresh to the scratch folder.
QStringList foldersOf(const Configuration &configuration)
{
    QDir top = scratchFolder();
    top.removeRecursively();
    expect(top.mkpath(QStringLiteral("special")));
    expect(::mkfifo(QFile::encodeName(top.filePath(QStringLiteral("special/pipe"))), 0600) == 0);
    // Reached by its link alone: a pipe's own entry is no file to a folder's listing.
    expect(QFile::link(QStringLiteral("pipe"), top.filePath(QStringLiteral("special/pipe.conf"))));
    for (const auto &[name, text] : configuration) {
        top.mkpath(QFileInfo(top.filePath(name)).path());
        QFile file(top.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    return board::linkerConfigurationFolders(top.filePath(TopFile));
}

Configuration configurationOf(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> files = parts(data, size);
    Configuration configuration{{TopFile, files.first()}};
    // A few more files, each where its name puts it below the folder.
    for (qsizetype i = 1; i < qMin(files.size(), qsizetype(16)); ++i) {
        const QByteArray &file = files[i];
        const qsizetype end = file.indexOf('\n');
        const QString name = QDir::cleanPath(QString::fromUtf8(file.left(end)));
        if (name.isEmpty() || name == QLatin1String(".") || QDir::isAbsolutePath(name) ||
            name.startsWith(QLatin1String("..")) || name.startsWith(QLatin1String("special")))
            continue;
        configuration.append({name, end < 0 ? QByteArray() : file.mid(end + 1)});
    }
    return configuration;
}

// Whether a file's includes may reach beyond the scratch folder, into the machine's own
// files, which another program may change between two reads.
bool reachesOut(const QByteArray &file)
{
    if (file.contains(".."))
        return true;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &line : QString::fromLocal8Bit(file).split(QLatin1Char('\n'))) {
        // Trimmed of any blank Unicode knows (a no-break space, say), more than the reader's
        // blanks of the C locale: a line is taken for an include sooner here than there.
        const QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.first() == QLatin1String("include") &&
            std::any_of(words.cbegin() + 1, words.cend(),
                        [](const QString &word) { return word.startsWith(QLatin1Char('/')); }))
            return true;
    }
    return false;
}

// Every line with a comment after it and a comment line before it, each a copy of the line.
// A comment goes after a line only where the line ends in a character of its own: after a
// byte that begins an unfinished UTF-8 sequence, the "#" would be read as a part of it.
QByteArray commented(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines) {
        const bool endsWhole = line.isEmpty() || quint8(line.back()) < 0x80;
        line = '#' + line + '\n' + line + (endsWhole ? '#' + line : QByteArray());
    }
    return lines.join('\n');
}

} // namespace

void readLinkerConfiguration(const std::uint8_t *data, std::size_t size)
{
    const Configuration configuration = configurationOf(data, size);
    const QStringList folders = foldersOf(configuration);
    // Read again, the same: the reader keeps nothing from one call to the next.
    expect(board::linkerConfigurationFolders(scratchFolder().filePath(TopFile)) == folders);
    // A folder is what a line holds before its comment, with no blank at either end (the C
    // locale's: the reader keeps a name's bytes, a no-break space among them).
    const auto blank = [](QChar c) { return c.unicode() < 0x80 && std::isspace(c.unicode()); };
    for (const QString &folder : folders)
        expect(folder.startsWith(QLatin1Char('/')) && !folder.contains(QLatin1Char('#')) &&
               !blank(folder.back()));

    // The rest only where every include stays in the scratch folder, and every file well
    // below the size the reader passes over.
    if (std::any_of(configuration.cbegin(), configuration.cend(), [](const auto &file) {
            return reachesOut(file.second) || file.second.size() > (1 << 18);
        }))
        return;

    // Each folder is a line's own bytes, UTF-8 or not.
    for (const QString &folder : folders)
        expect(std::any_of(configuration.cbegin(), configuration.cend(), [&](const auto &file) {
            return file.second.contains(platform::encodeFileName(folder));
        }));

    // Comments change nothing.
    Configuration withComments = configuration;
    for (auto &file : withComments)
        file.second = commented(file.second);
    expect(foldersOf(withComments) == folders);

    // A name that no file holds, so that no pattern can name it but one with a wildcard.
    QString unnamed;
    for (int n = 5731; unnamed.isEmpty(); ++n) {
        const QByteArray digits = QByteArray::number(n);
        if (std::none_of(configuration.cbegin(), configuration.cend(), [&](const auto &file) {
                return file.first.toUtf8().contains(digits) || file.second.contains(digits);
            }))
            unnamed = QString::fromLatin1(digits);
    }
    const QString unnamedFile = unnamed + QStringLiteral(".conf");
    const QByteArray unnamedText = '/' + unnamed.toLatin1() + '\n';

    // Files no pattern names change nothing: one in a folder of its own, and where no file
    // holds a wildcard, one beside each file.
    Configuration withUnnamed = configuration;
    const bool wildcards =
        std::any_of(configuration.cbegin(), configuration.cend(), [](const auto &file) {
            for (const char c : {'*', '?', '['})
                if (file.first.contains(QLatin1Char(c)) || file.second.contains(c))
                    return true;
            return false;
        });
    // A pattern's wildcards may stand for folders too, as glob(3) reads them.
    if (!wildcards) {
        withUnnamed.append({unnamed + '/' + unnamedFile, unnamedText});
        for (const auto &file : configuration) {
            const QString beside = QFileInfo(file.first).path() + '/' + unnamedFile;
            withUnnamed.append({QDir::cleanPath(beside), unnamedText});
        }
    }
    expect(foldersOf(withUnnamed) == folders);

    // Order is kept: a folder before everything ld.so.conf says comes first, one after it
    // last.
    Configuration framed = configuration;
    const QByteArray first = '/' + unnamed.toLatin1() + "-first";
    const QByteArray last = '/' + unnamed.toLatin1() + "-last";
    // The last file of its name is the one written.
    const auto topFile = std::find_if(framed.rbegin(), framed.rend(),
                                      [](const auto &file) { return file.first == TopFile; });
    QByteArray &top = topFile->second;
    top = first + '\n' + top + (top.isEmpty() || top.endsWith('\n') ? "" : "\n") + last + '\n';
    expect(foldersOf(framed) == QStringList{QString::fromLatin1(first)} + folders +
                                    QStringList{QString::fromLatin1(last)});
}

void readCommandLine(const std::uint8_t *data, std::size_t size)
{
    QList<QByteArray> words = parts(data, size);
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QStringList arguments = platform::commandLineArguments(int(words.size()), argv.data());
    expect(arguments.size() == words.size());

    const app::CommandLine line = app::parseCommandLine(arguments);
    switch (line.action) {
    case app::CommandLine::Action::Run:
        // A card the board has, or no run at all.
        expect(line.text.isEmpty());
        expect(line.options.cardAddress >= 0 && line.options.cardAddress <= 3);
        expect(!line.options.virtualBoard || line.options.driverFile.isEmpty());
        // The driver's file is, byte for byte, a word the user gave: the one after a
        // "--driver", or what follows "--driver=" in one.
        if (!line.options.driverFile.isEmpty()) {
            const QByteArray file = platform::encodeFileName(line.options.driverFile);
            bool given = false;
            for (qsizetype i = 1; i < words.size(); ++i)
                given = given || words[i] == "--driver=" + file ||
                        (i > 1 && words[i - 1] == "--driver" && words[i] == file);
            expect(given);
        }
        break;
    case app::CommandLine::Action::Print:
        expect(!line.text.isEmpty());
        break;
    case app::CommandLine::Action::Fail:
        // Said as the program, and pointing to the help.
        expect(
            line.text.startsWith(QString::fromUtf8(app::identity::Name) + QStringLiteral(": ")) &&
            line.text.contains(QStringLiteral("--help")));
        break;
    }
}

} // namespace fuzzing
