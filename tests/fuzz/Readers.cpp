#include "Readers.h"

#include "app/CommandLine.h"
#include "app/Identity.h"
#include "board/LibraryFile.h"
#include "board/LinkerConfiguration.h"
#include "platform/Arguments.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>

namespace fuzzing {

namespace {

QList<QByteArray> parts(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
}

// A promise broken: the fuzzer keeps the input that did it.
void expect(bool kept)
{
    if (!kept)
        std::abort();
}

board::LibraryHeader headerOf(QByteArray bytes)
{
    QBuffer file(&bytes);
    expect(file.open(QIODevice::ReadOnly));
    return board::readLibraryHeader(file);
}

bool isLibrary(const board::LibraryHeader &header)
{
    return header.kind != board::LibraryFileKind::Other &&
           header.kind != board::LibraryFileKind::Missing &&
           header.kind != board::LibraryFileKind::Unreadable;
}

} // namespace

void readLibraryHeader(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const board::LibraryHeader header = headerOf(bytes);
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

void readLinkerConfiguration(const std::uint8_t *data, std::size_t size)
{
    // A folder per process, emptied for each input.
    static QTemporaryDir scratch;
    expect(scratch.isValid());
    QDir top(scratch.filePath(QStringLiteral("conf")));
    top.removeRecursively();
    expect(top.mkpath(QStringLiteral("special")));
    expect(::mkfifo(QFile::encodeName(top.filePath(QStringLiteral("special/pipe"))), 0600) == 0);
    // Reached by its link alone: a pipe's own entry is no file to a folder's listing.
    expect(QFile::link(QStringLiteral("pipe"), top.filePath(QStringLiteral("special/pipe.conf"))));

    const QList<QByteArray> files = parts(data, size);
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(top.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    };
    write(QStringLiteral("ld.so.conf"), files.first());
    // A few more files, each where its name puts it below the folder.
    for (qsizetype i = 1; i < qMin(files.size(), qsizetype(16)); ++i) {
        const QByteArray &file = files[i];
        const qsizetype end = file.indexOf('\n');
        const QString name = QDir::cleanPath(QString::fromUtf8(file.left(end)));
        if (name.isEmpty() || name == QLatin1String(".") || QDir::isAbsolutePath(name) ||
            name.startsWith(QLatin1String("..")) || name.startsWith(QLatin1String("special")))
            continue;
        top.mkpath(QFileInfo(top.filePath(name)).path());
        write(name, end < 0 ? QByteArray() : file.mid(end + 1));
    }

    const QStringList folders =
        board::linkerConfigurationFolders(top.filePath(QStringLiteral("ld.so.conf")));
    // Each folder is a line of one of the files, as written there but for CRs, which reading
    // as text may or may not keep (a CR LF is read as LF; CRs inside a line stay or go as the
    // line was buffered). Only where every include stays in the scratch folder: one that
    // reaches beyond it reads the machine's own files.
    const auto reachesOut = [](const QByteArray &file) {
        if (file.contains(".."))
            return true;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString &line : QString::fromLocal8Bit(file).split(QLatin1Char('\n'))) {
            // Trimmed as the reader trims, of any blank Unicode knows (a no-break space, say).
            const QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
            if (!words.isEmpty() && words.first() == QLatin1String("include") &&
                std::any_of(words.cbegin() + 1, words.cend(),
                            [](const QString &word) { return word.startsWith(QLatin1Char('/')); }))
                return true;
        }
        return false;
    };
    const bool inside = std::none_of(files.cbegin(), files.cend(), reachesOut);
    for (const QString &folder : inside ? folders : QStringList()) {
        expect(std::any_of(files.cbegin(), files.cend(), [&](const QByteArray &file) {
            return QString::fromLocal8Bit(file)
                .remove(QLatin1Char('\r'))
                .contains(QString(folder).remove(QLatin1Char('\r')));
        }));
    }
    // Read again, the same: the reader keeps nothing from one call to the next.
    expect(board::linkerConfigurationFolders(top.filePath(QStringLiteral("ld.so.conf"))) ==
           folders);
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
