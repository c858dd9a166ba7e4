// The readers of outside input on the fuzzers' inputs: every seed, and every input a fuzzer
// once found (tests/fuzz/regressions/), through the very functions the fuzz targets call,
// each of which aborts where a reader breaks a promise; the sanitizer build watches their
// memory too. And the seed libraries, real ones of both systems and word sizes, read as what
// they are, whole and cut short.
#include "board/LibraryFile.h"
#include "fuzz/Readers.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using board::LibraryFileKind;

namespace {

const QString Inputs = QStringLiteral(K8055_FUZZ_INPUTS);

using Reader = void (*)(const std::uint8_t *, std::size_t);

// What one of the library file's readers makes of these bytes, handed to it as its file.
template <typename Read> auto readBytes(QByteArray bytes, Read read)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer);
}

} // namespace

Q_DECLARE_METATYPE(Reader)

class FuzzInputsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyInputComesBack_data();
    void everyInputComesBack();
    void realLibrariesReadAsWhatTheyAre_data();
    void realLibrariesReadAsWhatTheyAre();
    void realLibrariesNameWhatTheyImport_data();
    void realLibrariesNameWhatTheyImport();
};

void FuzzInputsTest::everyInputComesBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Reader>("reader");
    const QList<std::pair<QString, Reader>> readers = {
        {QStringLiteral("libraryheader"), fuzzing::readLibraryHeader},
        {QStringLiteral("linkerconfiguration"), fuzzing::readLinkerConfiguration},
        {QStringLiteral("commandline"), fuzzing::readCommandLine}};
    int seeds = 0;
    for (const auto &[name, reader] : readers) {
        for (const QString &kind : {QStringLiteral("corpus"), QStringLiteral("regressions")}) {
            QDirIterator files(Inputs + '/' + kind + '/' + name, QDir::Files);
            while (files.hasNext()) {
                const QString file = files.next();
                QTest::newRow(qPrintable(kind + '/' + name + '/' + files.fileName()))
                    << file << reader;
                seeds += kind == QLatin1String("corpus");
            }
        }
    }
    QVERIFY(seeds >= 3);
}

void FuzzInputsTest::everyInputComesBack()
{
    QFETCH(QString, file);
    QFETCH(Reader, reader);
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QByteArray bytes = input.readAll();
    reader(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
}

void FuzzInputsTest::realLibrariesReadAsWhatTheyAre_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<LibraryFileKind>("kind");
    const QString seeds = Inputs + QStringLiteral("/corpus/libraryheader/");
    QTest::newRow("Linux, 32-bit") << seeds + "linux32.so" << LibraryFileKind::Elf32;
    QTest::newRow("Linux, 64-bit") << seeds + "linux64.so" << LibraryFileKind::Elf64;
    QTest::newRow("Windows, 32-bit") << seeds + "windows32.dll" << LibraryFileKind::Pe32;
    QTest::newRow("Windows, 64-bit") << seeds + "windows64.dll" << LibraryFileKind::Pe64;
}

void FuzzInputsTest::realLibrariesReadAsWhatTheyAre()
{
    QFETCH(QString, file);
    QFETCH(LibraryFileKind, kind);
    QFile library(file);
    QVERIFY(library.open(QIODevice::ReadOnly));
    const QByteArray whole = library.readAll();
    const auto read = [](const QByteArray &bytes) {
        return readBytes(bytes, [](QIODevice &device) { return board::readLibraryHeader(device); });
    };
    QCOMPARE(read(whole).kind, kind);
    QVERIFY(!read(whole).damaged);
    // Cut anywhere, it still says what it was meant to be where its header is whole, and
    // that it is damaged: the bytes a header points to are gone.
    for (qsizetype size = 4; size < whole.size(); ++size) {
        const board::LibraryHeader header = read(whole.left(size));
        QVERIFY2(header.damaged, qPrintable(QString::number(size)));
        QVERIFY2(header.kind == kind || header.kind == LibraryFileKind::Other,
                 qPrintable(QString::number(size)));
    }
}

// The import table, read wherever the panel runs: what a Windows driver needs besides itself,
// named when Windows finds that one missing; a file cut short names nothing it does not hold.
void FuzzInputsTest::realLibrariesNameWhatTheyImport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("imports");
    const QString seeds = Inputs + QStringLiteral("/corpus/libraryheader/");
    const QStringList kernel{QStringLiteral("KERNEL32.dll")};
    QTest::newRow("Windows, 32-bit") << seeds + "windows32-imports.dll" << kernel;
    QTest::newRow("Windows, 64-bit") << seeds + "windows64-imports.dll" << kernel;
    QTest::newRow("Windows, 64-bit, importing nothing") << seeds + "windows64.dll" << QStringList();
    QTest::newRow("Linux, 64-bit") << seeds + "linux64.so" << QStringList();
}

void FuzzInputsTest::realLibrariesNameWhatTheyImport()
{
    QFETCH(QString, file);
    QFETCH(QStringList, imports);
    QFile library(file);
    QVERIFY(library.open(QIODevice::ReadOnly));
    const QByteArray whole = library.readAll();
    const auto read = [](const QByteArray &bytes) {
        return readBytes(bytes,
                         [](QIODevice &device) { return board::readImportedLibraries(device); });
    };
    QCOMPARE(read(whole), imports);
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QStringList names = read(whole.left(size));
        QVERIFY2(names.isEmpty() || names == imports, qPrintable(QString::number(size)));
    }
}

QTEST_GUILESS_MAIN(FuzzInputsTest)
#include "tst_fuzzinputs.moc"
