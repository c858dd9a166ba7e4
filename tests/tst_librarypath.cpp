// The driver found by name through LD_LIBRARY_PATH as shell profiles leave it: an empty
// element (":", "/x:", "/x::/y") or a relative one (".") means the working directory to the
// dynamic linker, and the working directory here holds a driver that must never load. The
// loader reads the variable when the process starts, so each row runs this test again as a
// child with the variable set; the child connects and tells what it loaded.
#include "board/DriverLibraryBoard.h"
#include "board/LibrarySearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include <sys/stat.h>

using board::DriverLibraryBoard;

namespace {

// Set in the run that acts as the child: what to do to the judged file before its load.
constexpr char ChildRun[] = "K8055_TEST_LIBRARY_PATH_CHILD";
const QString fakeFile = QStringLiteral(FAKE_DRIVER_FILE);
const QString fakeLibrary = QStringLiteral(FAKE_DRIVER_DIR "/complete/" FAKE_DRIVER_FILE);

// Puts a named pipe where the judged file was, right before the loader opens it: an open of
// the pipe would wait for a writer for good.
class SwappingBoard : public DriverLibraryBoard
{
public:
    using DriverLibraryBoard::DriverLibraryBoard;
    bool swap = false;

protected:
    bool loadLibrary() override
    {
        if (swap && (!QFile::remove(fileName()) ||
                     ::mkfifo(QFile::encodeName(fileName()).constData(), 0600) != 0))
            return false;
        return DriverLibraryBoard::loadLibrary();
    }
};

// The child: connects through the search by name and prints what it answered, the file it
// judged and every driver file mapped into the process.
int runChild()
{
    SwappingBoard board;
    board.swap = qEnvironmentVariable(ChildRun) == QLatin1String("pipe");
    const std::int32_t answer = board.OpenDevice(0);
    QString mapped;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (const QString file = QFile::decodeName(line.mid(line.indexOf('/')));
                line.contains(QFile::encodeName(fakeFile)) && !mapped.contains(file))
                mapped += file + QLatin1Char(';');
    }
    std::printf("%d\n%s\n%s\n", answer, qPrintable(board.fileName()), qPrintable(mapped));
    return 0;
}

// A library's first bytes, for this system but of the other word size, or of another
// processor: the dynamic linker passes over both.
QByteArray foreignHeader(bool otherWordSize)
{
    QByteArray header(64, '\0');
    header.replace(0, 4,
                   "\x7f"
                   "ELF");
    const bool wide = sizeof(void *) == 8;
    header[4] = char((wide != otherWordSize) ? 2 : 1);
    header[5] = 1;  // little-endian
    header[16] = 3; // a shared library
#if defined(Q_PROCESSOR_X86_64) || defined(Q_PROCESSOR_X86_32)
    header[18] = char(otherWordSize ? (wide ? 3 : 62) : (wide ? 183 : 40)); // x86, or ARM
#else
    header[18] = char(otherWordSize ? (wide ? 40 : 183) : (wide ? 62 : 3)); // ARM, or x86
#endif
    return header;
}

} // namespace

class LibraryPathTest : public QObject
{
    Q_OBJECT

private slots:
    void theWorkingDirectoryNeverLoads_data();
    void theWorkingDirectoryNeverLoads();
};

void LibraryPathTest::theWorkingDirectoryNeverLoads_data()
{
    QTest::addColumn<QString>("path");
    // "pipe": a pipe takes the judged file's place before the load.
    QTest::addColumn<QString>("swap");
    // The folder whose driver loads; empty where none may.
    QTest::addColumn<QString>("loads");
    QTest::newRow(":") << ":"
                       << ""
                       << "";
    QTest::newRow("/x:") << "/x:"
                         << ""
                         << "x";
    QTest::newRow("/x::/y") << "/x::/y"
                            << ""
                            << "x";
    QTest::newRow(".") << "."
                       << ""
                       << "";
    QTest::newRow("./x, relative") << "./x"
                                   << ""
                                   << "";
    QTest::newRow("the other word size first") << "/wide:/x"
                                               << ""
                                               << "x";
    QTest::newRow("another processor first") << ":/arm:/y"
                                             << ""
                                             << "y";
    QTest::newRow("a pipe swapped in after the judging") << "/x"
                                                         << "pipe"
                                                         << "x";
}

void LibraryPathTest::theWorkingDirectoryNeverLoads()
{
    QFETCH(QString, path);
    QFETCH(QString, swap);
    QFETCH(QString, loads);
    // A driver installed on this machine would answer the rows that find none here.
    if (!board::librarysearch::locate(DriverLibraryBoard::defaultLibraryName()).isEmpty())
        QSKIP("a driver is installed on this machine");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir top(root.path());
    for (const char *folder : {"work", "work/x", "x", "y", "wide", "arm"})
        QVERIFY(top.mkpath(folder));
    // The working directory's driver, and one in a folder named as relative to it.
    for (const char *folder : {"work", "work/x", "x", "y"})
        QVERIFY(
            QFile::copy(fakeLibrary, top.filePath(QString::fromLatin1(folder) + '/' + fakeFile)));
    for (const auto &[folder, otherWordSize] : {std::pair{"wide", true}, std::pair{"arm", false}}) {
        QFile header(top.filePath(QString::fromLatin1(folder) + '/' + fakeFile));
        QVERIFY(header.open(QIODevice::WriteOnly));
        header.write(foreignHeader(otherWordSize));
    }
    QStringList elements = path.split(':');
    for (QString &element : elements)
        if (element.startsWith('/'))
            element = top.path() + element;

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ChildRun), swap.isEmpty() ? QStringLiteral("-") : swap);
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), elements.join(':'));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(top.filePath("work"));
    child.start(QCoreApplication::applicationFilePath(), {});
    // Emulated, the child takes its time to start; a blocked load never ends.
    if (!child.waitForFinished(120'000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the load did not come back");
    }
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardError().constData());
    const QStringList told = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n');
    QCOMPARE(told.size(), 4);
    const QString expected = loads.isEmpty() ? QString() : top.filePath(loads + '/' + fakeFile);
    // The maps name files by their real paths.
    const QString work = QDir(top.filePath("work")).canonicalPath() + '/';
    QVERIFY2(!told[2].contains(work), qPrintable(told[2]));
    QCOMPARE(told[0], loads.isEmpty() ? "-1" : "0");
    if (!loads.isEmpty()) {
        QCOMPARE(told[1], expected);
        // Mapped from the file judged, even where a pipe has its name now.
        QVERIFY2(told[2].startsWith(QDir(top.filePath(loads)).canonicalPath() + '/' + fakeFile),
                 qPrintable(told[2]));
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(ChildRun))
        return runChild();
    LibraryPathTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_librarypath.moc"
