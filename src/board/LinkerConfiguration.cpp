#include "board/LinkerConfiguration.h"

#include "board/LibrarySearch.h"
#include "platform/FileNames.h"

#include <QFile>
#include <QSet>
#include <set>
#include <utility>
#include <vector>

#include <glob.h>
#include <sys/stat.h>

namespace board {

namespace {

// One file being read: its lines, the next one to read, its folder, how deep it is included,
// and the files of the include line being read that are still to come.
struct Frame
{
    QList<QByteArray> lines;
    qsizetype next = 0;
    QByteArray folder;
    int depth = 0;
    QList<QByteArray> included;
};

// The blanks of the C locale, as the linker's tools split a line.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

QByteArray trimmed(const QByteArray &bytes)
{
    qsizetype from = 0, to = bytes.size();
    while (from < to && isBlank(bytes[from]))
        ++from;
    while (to > from && isBlank(bytes[to - 1]))
        --to;
    return bytes.mid(from, to - from);
}

QList<QByteArray> words(const QByteArray &line)
{
    QList<QByteArray> found;
    for (qsizetype at = 0; at < line.size();) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const qsizetype from = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        if (at > from)
            found << line.mid(from, at - from);
    }
    return found;
}

// The files a pattern names, in their order, as glob(3) gives them to ldconfig.
QList<QByteArray> filesMatching(const QByteArray &pattern)
{
    QList<QByteArray> files;
    glob_t matches = {};
    if (::glob(pattern.constData(), 0, nullptr, &matches) == 0) {
        for (std::size_t i = 0; i < matches.gl_pathc; ++i)
            files << QByteArray(matches.gl_pathv[i]);
    }
    ::globfree(&matches);
    return files;
}

class Reader
{
public:
    QStringList folders;

    // Reads a file and, in their place, the files it includes: depth first and in order, as
    // the linker's tools read them, but from a list of its own, never by recursion, so that a
    // chain of any length costs no stack. Each file is read whole and closed before the next
    // is opened.
    void read(const QByteArray &top)
    {
        std::vector<Frame> frames;
        open(top, 0, frames);
        while (!frames.empty()) {
            Frame &frame = frames.back();
            if (!frame.included.isEmpty()) {
                const QByteArray file = frame.included.takeFirst();
                open(file, frame.depth + 1, frames); // frame may move
                continue;
            }
            if (frame.next == frame.lines.size()) {
                frames.pop_back();
                continue;
            }
            QByteArray line = frame.lines[frame.next++];
            if (const qsizetype comment = line.indexOf('#'); comment >= 0)
                line.truncate(comment);
            line = trimmed(line);
            QList<QByteArray> parts = words(line);
            if (parts.size() > 1 && parts.takeFirst() == "include") {
                // Only as many names as could still be read, and none past the depth.
                for (const QByteArray &pattern : std::as_const(parts)) {
                    if (frame.depth >= LinkerConfigurationLimits::Depth ||
                        frame.included.size() >= LinkerConfigurationLimits::Files)
                        break;
                    frame.included << filesMatching(
                        pattern.startsWith('/') ? pattern : frame.folder + '/' + pattern);
                }
            } else if (line.startsWith('/')) {
                folders << platform::decodeFileName(line);
            }
        }
    }

private:
    // Reads one file whole into a new frame, if the bounds let it in and it was not read
    // before; the file is closed again at once.
    void open(const QByteArray &file, int depth, std::vector<Frame> &frames)
    {
        if (depth > LinkerConfigurationLimits::Depth ||
            filesRead_ >= LinkerConfigurationLimits::Files || bytesLeft_ <= 0)
            return;
        QFile configuration;
        if (librarysearch::openEntry(platform::decodeFileName(file), configuration) !=
                EntryKind::File ||
            !configuration.isOpen())
            return;
        // Each file once, however often it is included and by whatever path: a loop ends.
        struct stat entry = {};
        if (::fstat(configuration.handle(), &entry) != 0 ||
            !read_.insert({quint64(entry.st_dev), quint64(entry.st_ino)}).second)
            return;
        ++filesRead_;
        // A file of the kernel's (/proc/kmsg) shows no size and is not read; what is read stops
        // at a configuration's size, whatever the file grew to since.
        if (configuration.size() == 0)
            return;
        const qint64 most = qMin(qint64(LinkerConfigurationLimits::FileBytes), bytesLeft_);
        const QByteArray text = configuration.read(most + 1);
        bytesLeft_ -= text.size();
        if (text.size() > most)
            return;
        const qsizetype slash = file.lastIndexOf('/');
        frames.push_back(Frame{text.split('\n'),
                               0,
                               slash < 0 ? QByteArray(".") : file.left(qMax<qsizetype>(slash, 1)),
                               depth,
                               {}});
    }

    std::set<std::pair<quint64, quint64>> read_;
    int filesRead_ = 0;
    qint64 bytesLeft_ = LinkerConfigurationLimits::Bytes;
};

} // namespace

QStringList linkerConfigurationFolders(const QString &file)
{
    Reader reader;
    reader.read(platform::encodeFileName(file));
    return reader.folders;
}

} // namespace board
