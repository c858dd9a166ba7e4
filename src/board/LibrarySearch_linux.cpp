#include "board/LibrarySearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace board::librarysearch {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("board", text);
}

// The folders named in a dynamic linker configuration file and the files it includes.
void readLinkerConfiguration(const QString &file, QStringList &folders, int depth = 0)
{
    QFile configuration(file);
    if (depth > 4 || !configuration.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QDir base = QFileInfo(file).absoluteDir();
    while (!configuration.atEnd()) {
        QString line = QString::fromLocal8Bit(configuration.readLine());
        line = line.left(line.indexOf(QLatin1Char('#'))).trimmed();
        if (line.startsWith(QLatin1String("include"))) {
            const QString pattern = line.mid(7).trimmed();
            const QFileInfo where(base, pattern);
            const QDir folder = where.absoluteDir();
            for (const QString &included :
                 folder.entryList({where.fileName()}, QDir::Files, QDir::Name))
                readLinkerConfiguration(folder.filePath(included), folders, depth + 1);
        } else if (line.startsWith(QLatin1Char('/'))) {
            folders << line;
        }
    }
}

} // namespace

QString fileNameFor(const QString &name)
{
    return name.contains(QLatin1String(".so")) ? name : QStringLiteral("lib%1.so").arg(name);
}

QStringList searchFolders()
{
    // The dynamic linker's order: LD_LIBRARY_PATH, the folders of its configuration (through
    // its cache), then the system's own.
    QStringList folders =
        qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    readLinkerConfiguration(QStringLiteral("/etc/ld.so.conf"), folders);
    folders << QStringLiteral("/lib") << QStringLiteral("/usr/lib");
    folders.removeDuplicates();
    return folders;
}

QString locate(const QString &name)
{
    // The dynamic linker never searches the working directory (unless LD_LIBRARY_PATH names
    // it, which is the user's choice).
    return name;
}

QString explainUnloadable(LibraryFileKind kind)
{
    const int ownBits = sizeof(void *) == 8 ? 64 : 32;
    switch (kind) {
    case LibraryFileKind::Elf32:
    case LibraryFileKind::Elf64: {
        const int bits = kind == LibraryFileKind::Elf32 ? 32 : 64;
        if (bits == ownBits)
            return {};
        return tr("Die Datei wurde für ein %1-Bit-System erstellt; dieses %2-Bit-Programm kann sie "
                  "nicht laden. Benötigt wird die %2-Bit-Version von libk8055d.so.")
            .arg(bits)
            .arg(ownBits);
    }
    case LibraryFileKind::Pe32:
    case LibraryFileKind::Pe64:
        return tr("Die Datei ist eine Bibliothek für Windows; unter Linux benötigt das "
                  "Bedienfeld libk8055d.so.");
    case LibraryFileKind::Other:
        return tr("Die Datei ist keine Bibliothek für Linux.");
    default:
        return {};
    }
}

QString whereItBelongs()
{
    return tr("Installieren Sie die Treiberbibliothek der Karte, libk8055d.so, in einen Ordner "
              "des Bibliothekssuchpfads, etwa /usr/local/lib (anschließend „sudo ldconfig“ "
              "ausführen), oder in einen Ordner aus LD_LIBRARY_PATH, oder geben Sie die Datei "
              "beim Start mit --driver DATEI an. Bis dahin meldet sich keine Karte.");
}

QString pathSeparatorsText()
{
    return QStringLiteral("/");
}

} // namespace board::librarysearch
