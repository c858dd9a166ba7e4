// The driver found by name through LD_LIBRARY_PATH as shell profiles leave it: an empty
// element (":", "/x:", "/x::/y") or a relative one (".") means the working directory to the
// dynamic linker, and the working directory here holds a driver that must never load. The
// loader reads the variable when the process starts, so each row runs this test again as a
// child with the variable set; the child connects and tells what it loaded. Folders keep
// their bytes, UTF-8 or not, and a driver whose run path is $ORIGIN finds its helper beside it.
#include "board/DriverLibraryBoard.h"
#include "board/LibrarySearch.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using board::DriverLibraryBoard;

namespace {

// Set in the run that acts as the child: what to do to the judged file before its load.
constexpr char ChildRun[] = "K8055_TEST_LIBRARY_PATH_CHILD";
const QString fakeFile = QStringLiteral(FAKE_DRIVER_FILE);
const QString fakeLibrary = QStringLiteral(FAKE_DRIVER_DIR "/complete/" FAKE_DRIVER_FILE);

// Puts another file where the judged file was, right before the loader opens it: a named
// pipe, whose open would wait for a writer for good, or another copy of the driver.
class SwappingBoard : public DriverLibraryBoard
{
public:
    using DriverLibraryBoard::DriverLibraryBoard;
    QString swap;

protected:
    bool loadLibrary() override
    {
        const QByteArray file = platform::encodeFileName(fileName());
        const QByteArray swapped = file + ".new";
        if (swap == QLatin1String("pipe") &&
            (::unlink(file.constData()) != 0 || ::mkfifo(file.constData(), 0600) != 0))
            return false;
        if (swap == QLatin1String("driver") &&
            (!QFile::copy(fakeLibrary, QFile::decodeName(swapped)) ||
             ::rename(swapped.constData(), file.constData()) != 0))
            return false;
        return DriverLibraryBoard::loadLibrary();
    }
};

// The child: connects through the search by name and prints what it answered, the file it
// judged and every driver file mapped into the process, each name as its bytes.
int runChild()
{
    SwappingBoard board;
    board.swap = qEnvironmentVariable(ChildRun);
    const std::int32_t answer = board.OpenDevice(0);
    QByteArray mapped;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (const QByteArray file = line.mid(line.indexOf('/'));
                line.contains(QFile::encodeName(fakeFile)) && !mapped.contains(file))
                mapped += file + ';';
    }
    std::printf("%d\n%s\n%s\n", answer, platform::encodeFileName(board.fileName()).constData(),
                mapped.constData());
    return 0;
}

// Writes a file at a path given as its bytes, which QFile would take as text.
bool writeTo(const QByteArray &to, const QByteArray &bytes)
{
    const int descriptor = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0700);
    QFile target;
    return target.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
           target.write(bytes) == bytes.size();
}

bool copyTo(const QString &from, const QByteArray &to)
{
    QFile source(from);
    return source.open(QIODevice::ReadOnly) && writeTo(to, source.readAll());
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
    QTest::addColumn<QByteArray>("path");
    // "pipe", "driver": a pipe or another driver takes the judged file's place before the
    // load.
    QTest::addColumn<QString>("swap");
    // The folder whose driver loads; empty where none may.
    QTest::addColumn<QByteArray>("loads");
    QTest::newRow(":") << QByteArray(":") << "" << QByteArray();
    QTest::newRow("/x:") << QByteArray("/x:") << "" << QByteArray("x");
    QTest::newRow("/x::/y") << QByteArray("/x::/y") << "" << QByteArray("x");
    // "/w" is no folder: the element is two.
    QTest::newRow("/w;/y, parted at a semicolon too")
        << QByteArray("/w;/y") << "" << QByteArray("y");
    QTest::newRow(".") << QByteArray(".") << "" << QByteArray();
    QTest::newRow("./x, relative") << QByteArray("./x") << "" << QByteArray();
    QTest::newRow("the other word size first") << QByteArray("/wide:/x") << "" << QByteArray("x");
    QTest::newRow("another processor first") << QByteArray(":/arm:/y") << "" << QByteArray("y");
    // Beside a folder of the name a lossy decoding makes of it.
    QTest::newRow("a folder whose name is no UTF-8")
        << QByteArray("/odd\xff") << "" << QByteArray("odd\xff");
    QTest::newRow("a driver whose run path is $ORIGIN")
        << QByteArray("/origin") << "" << QByteArray("origin");
    QTest::newRow("a pipe swapped in after the judging")
        << QByteArray("/x") << "pipe" << QByteArray();
    QTest::newRow("another driver swapped in after the judging")
        << QByteArray("/x") << "driver" << QByteArray();
}

void LibraryPathTest::theWorkingDirectoryNeverLoads()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, swap);
    QFETCH(QByteArray, loads);
    // A driver installed on this machine would answer the rows that find none here.
    if (!board::librarysearch::locate(DriverLibraryBoard::defaultLibraryName()).isEmpty())
        QSKIP("a driver is installed on this machine");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray top = QFile::encodeName(root.path()) + '/';
    const QByteArray file = '/' + QFile::encodeName(fakeFile);
    for (const QByteArray folder :
         {"work", "work/x", "x", "y", "wide", "arm", "origin", "odd\xff", "odd\xef\xbf\xbd"})
        QVERIFY(::mkdir((top + folder).constData(), 0700) == 0);
    // QTemporaryDir removes names as text: these go by their bytes.
    const auto removeOdd = qScopeGuard([&] {
        for (const QByteArray folder : {"odd\xff", "odd\xef\xbf\xbd"}) {
            ::unlink((top + folder + file).constData());
            ::rmdir((top + folder).constData());
        }
    });
    // The working directory's driver, and one in a folder named as relative to it.
    for (const QByteArray folder : {"work", "work/x", "x", "y", "odd\xff", "odd\xef\xbf\xbd"})
        QVERIFY(copyTo(fakeLibrary, top + folder + file));
    QVERIFY(copyTo(QStringLiteral(FAKE_DRIVER_ORIGIN), top + "origin" + file));
    QVERIFY(copyTo(
        QStringLiteral(FAKE_DRIVER_DEPENDENCY),
        top + "origin/" +
            QFile::encodeName(QFileInfo(QStringLiteral(FAKE_DRIVER_DEPENDENCY)).fileName())));
    for (const auto &[folder, otherWordSize] : {std::pair{"wide", true}, std::pair{"arm", false}})
        QVERIFY(writeTo(top + folder + file, foreignHeader(otherWordSize)));
    QList<QByteArray> elements = path.split(':');
    for (QByteArray &element : elements)
        if (element.startsWith('/'))
            element = top + element.mid(1).replace(";/", ";" + top);

    // The bytes as they are: QProcessEnvironment would keep the variable as text.
    const QByteArray previous = qgetenv("LD_LIBRARY_PATH");
    qputenv(ChildRun, swap.isEmpty() ? QByteArray("-") : swap.toLatin1());
    qputenv("LD_LIBRARY_PATH", elements.join(':'));
    QProcess child;
    child.setWorkingDirectory(root.path() + "/work");
    child.start(QCoreApplication::applicationFilePath(), {});
    const bool started = child.waitForStarted();
    qunsetenv(ChildRun);
    if (previous.isNull())
        qunsetenv("LD_LIBRARY_PATH");
    else
        qputenv("LD_LIBRARY_PATH", previous);
    QVERIFY(started);
    // Emulated, the child takes its time to start; a blocked load never ends.
    if (!child.waitForFinished(120'000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the load did not come back");
    }
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardError().constData());
    const QList<QByteArray> told = child.readAllStandardOutput().split('\n');
    QCOMPARE(told.size(), 4);
    // The maps name files by their real paths.
    const QByteArray real = QFile::encodeName(QDir(root.path()).canonicalPath()) + '/';
    QVERIFY2(!told[2].contains(real + "work/"), told[2].constData());
    QCOMPARE(told[0], loads.isEmpty() ? "-1" : "0");
    if (loads.isEmpty()) {
        // Refused before anything of it was mapped.
        QVERIFY2(!told[2].contains(file), told[2].constData());
    } else {
        QCOMPARE(told[1], top + loads + file);
        // Mapped from the file judged, and that alone.
        QCOMPARE(told[2], real + loads + file + ';');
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
