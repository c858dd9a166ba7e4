#include "board/LinkerConfiguration.h"

#include "board/LibrarySearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace board {

namespace {

void readConfiguration(const QString &file, QStringList &folders, QSet<QString> &read)
{
    // Each file once, however often it is included: an include loop ends. Only regular
    // files are opened, and without waiting (a pipe swapped in after the look at its entry
    // answers at once); a file of the kernel's (/proc/kmsg) shows no size and is not read.
    // What is read stops at a configuration's size, whatever the file grew to since.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (canonical.isEmpty() || read.contains(canonical))
        return;
    read.insert(canonical);
    constexpr qint64 largest = 1 << 20;
    QFile configuration;
    if (librarysearch::openEntry(file, configuration) != EntryKind::File ||
        !configuration.isOpen() || configuration.size() == 0)
        return;
    const QByteArray text = configuration.read(largest + 1);
    if (text.size() > largest)
        return;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QDir base = QFileInfo(file).absoluteDir();
    for (const QByteArray &bytes : text.split('\n')) {
        QString line = QString::fromLocal8Bit(bytes);
        line = line.left(line.indexOf(QLatin1Char('#'))).trimmed();
        QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        if (words.size() > 1 && words.takeFirst() == QLatin1String("include")) {
            // A glob in the file name only, as the configurations in use write them.
            for (const QString &pattern : std::as_const(words)) {
                const QFileInfo where(base, pattern);
                const QDir folder = where.absoluteDir();
                for (const QString &included :
                     folder.entryList({where.fileName()}, QDir::Files, QDir::Name))
                    readConfiguration(folder.filePath(included), folders, read);
            }
        } else if (line.startsWith(QLatin1Char('/'))) {
            folders << line;
        }
    }
}

} // namespace

QStringList linkerConfigurationFolders(const QString &file)
{
    QStringList folders;
    QSet<QString> read;
    readConfiguration(file, folders, read);
    return folders;
}

} // namespace board
