#include "Readers.h"

#include "app/CommandLine.h"
#include "app/Identity.h"
#include "board/LibraryFile.h"
#include "board/LinkerConfiguration.h"
#include "platform/Arguments.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

} // namespace

void readLibraryHeader(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer file(&bytes);
    expect(file.open(QIODevice::ReadOnly));
    const board::LibraryHeader header = board::readLibraryHeader(file);
    // Told by the bytes alone: read again, the same.
    const board::LibraryHeader again = board::readLibraryHeader(file);
    expect(header.kind == again.kind && header.damaged == again.damaged);
    // Only what starts as a library is one, or a damaged one.
    if (!bytes.startsWith("\x7f"
                          "ELF") &&
        !bytes.startsWith("MZ"))
        expect(header.kind == board::LibraryFileKind::Other && !header.damaged);
    expect(!header.damaged || bytes.size() > 0);
}

void readLinkerConfiguration(const std::uint8_t *data, std::size_t size)
{
    // A folder per process, emptied for each input.
    static QTemporaryDir scratch;
    expect(scratch.isValid());
    QDir top(scratch.filePath(QStringLiteral("conf")));
    top.removeRecursively();
    expect(top.mkpath(QStringLiteral("special")));
    expect(::mkfifo(QFile::encodeName(top.filePath(QStringLiteral("special/pipe.conf"))), 0600) ==
           0);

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
    for (const QString &folder : folders)
        expect(folder.startsWith(QLatin1Char('/')));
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
        expect(line.text.isEmpty());
        expect(!line.options.virtualBoard || line.options.driverFile.isEmpty());
        break;
    case app::CommandLine::Action::Print:
        expect(!line.text.isEmpty());
        break;
    case app::CommandLine::Action::Fail:
        expect(
            line.text.startsWith(QString::fromUtf8(app::identity::Name) + QStringLiteral(": ")) &&
            line.text.endsWith(QStringLiteral("--help“.\n")));
        break;
    }
}

} // namespace fuzzing
