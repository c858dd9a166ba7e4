#include "board/LinkerConfiguration.h"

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
    // files of a configuration's size are read: a pipe or a device could keep the reader
    // waiting for good, as could a file of the kernel's (/proc/kmsg), which shows no size.
    const QFileInfo entry(file);
    const QString canonical = entry.canonicalFilePath();
    if (canonical.isEmpty() || read.contains(canonical))
        return;
    read.insert(canonical);
    constexpr qint64 largest = 1 << 20;
    if (!entry.isFile() || entry.size() == 0 || entry.size() > largest)
        return;
    QFile configuration(file);
    if (!configuration.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QDir base = QFileInfo(file).absoluteDir();
    while (!configuration.atEnd()) {
        QString line = QString::fromLocal8Bit(configuration.readLine());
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
