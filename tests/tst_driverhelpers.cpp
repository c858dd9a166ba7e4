// Where a driver's own helper DLL comes from on Windows: only from beside the driver, the
// program's folder and the system's. A helper of the same name planted in the working
// directory and in a folder of PATH gives another value and leaves a mark when loaded
// (helperdriver/Helper.cpp); it must never run, whether or not one lies beside the driver,
// and a driver without its helper is reported as missing that one.
#include "board/DriverLibraryBoard.h"
#include "platform/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <windows.h>

using board::DriverFault;
using board::DriverLibraryBoard;

namespace {

const QString helpers = QFileInfo(QStringLiteral(HELPER_DRIVER_DIR)).absoluteFilePath();
const QString helperFile = QStringLiteral("k8055helper.dll");
// The values of the helper's three copies (ReadAllDigital answers them).
constexpr std::int32_t besideValue = 1;

QString mark(const QString &place)
{
    return helpers + "/" + place + "/" + helperFile + ".loaded";
}

// Puts folders before the process's PATH, for the search by name and for the system's
// loader alike.
void setPath(const QString &path)
{
    qputenv("PATH", path.toLocal8Bit());
    ::SetEnvironmentVariableW(L"PATH", reinterpret_cast<const wchar_t *>(path.utf16()));
}

} // namespace

class DriverHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void takesTheHelperFromBesideTheDriverOnly_data();
    void takesTheHelperFromBesideTheDriverOnly();
    void theProcessLoadsNoDllFromTheWorkingDirectoryOrPath();

private:
    QString previousFolder_;
    QString previousPath_;
};

void DriverHelpersTest::initTestCase()
{
    for (const QString file :
         {"beside/k8055d.dll", "beside/k8055helper.dll", "alone/k8055d.dll", "deep/k8055d.dll",
          "deep/k8055helper.dll", "noext/k8055d", "noext/k8055d.dll", "noext/k8055helper.dll",
          "workdir/k8055helper.dll", "pathdir/k8055helper.dll"})
        QVERIFY2(QFile::exists(helpers + "/" + file), qPrintable(file));
    QVERIFY(!QFile::exists(helpers + "/alone/" + helperFile));
    QVERIFY(!QFile::exists(helpers + "/deep/k8055deep.dll"));
    previousFolder_ = QDir::currentPath();
    previousPath_ = qEnvironmentVariable("PATH");
    QVERIFY(QDir::setCurrent(helpers + "/workdir"));
}

void DriverHelpersTest::init()
{
    for (const QString place : {"beside", "deep", "noext", "workdir", "pathdir"})
        QFile::remove(mark(place));
    setPath(QDir::toNativeSeparators(helpers + "/pathdir") + ";" + previousPath_);
}

void DriverHelpersTest::cleanupTestCase()
{
    QDir::setCurrent(previousFolder_);
    setPath(previousPath_);
}

void DriverHelpersTest::takesTheHelperFromBesideTheDriverOnly_data()
{
    QTest::addColumn<QString>("driver");
    // For the search by name: the folder put on PATH after the planted helper's.
    QTest::addColumn<QString>("pathFolder");
    // Where the helper loaded lies; empty when none must load.
    QTest::addColumn<QString>("helperPlace");
    // The DLL the driver is then reported to lack.
    QTest::addColumn<QString>("missing");
    // The process set up as the panel's is at its start (platform::prepareProcess()).
    QTest::addColumn<bool>("startedUp");

    const QString none;
    for (const bool startedUp : {false, true}) {
        const char *when = startedUp ? ", after the start-up" : "";
        QTest::addRow("named, its helper beside%s", when)
            << helpers + "/beside/k8055d.dll" << none << "beside" << none << startedUp;
        QTest::addRow("named, no helper beside%s", when)
            << helpers + "/alone/k8055d.dll" << none << none << helperFile << startedUp;
        QTest::addRow("by name, its helper beside%s", when) << "k8055d" << helpers + "/beside"
                                                            << "beside" << none << startedUp;
        QTest::addRow("by name, no helper beside%s", when)
            << "k8055d" << helpers + "/alone" << none << helperFile << startedUp;
    }
    // What is missing two steps away is named too: the helper lies beside the driver, but the
    // DLL it needs itself lies nowhere the system looks.
    QTest::addRow("named, its helper beside lacking its own")
        << helpers + "/deep/k8055d.dll" << none << none << "k8055deep.dll" << true;
    // The loader adds ".dll" to a file name without an extension: the file judged loads, not
    // the k8055d.dll beside it, which lacks OpenDevice.
    QTest::addRow("named without an extension")
        << helpers + "/noext/k8055d" << none << "noext" << none << true;
}

void DriverHelpersTest::takesTheHelperFromBesideTheDriverOnly()
{
    QFETCH(QString, driver);
    QFETCH(QString, pathFolder);
    QFETCH(QString, helperPlace);
    QFETCH(QString, missing);
    QFETCH(bool, startedUp);
    // Once set up, the process stays so: those rows come last.
    if (startedUp)
        platform::prepareProcess();
    if (!pathFolder.isEmpty())
        setPath(QDir::toNativeSeparators(helpers + "/pathdir") + ";" +
                QDir::toNativeSeparators(pathFolder) + ";" + previousPath_);

    DriverLibraryBoard board(driver);
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    const bool loads = !helperPlace.isEmpty();
    QCOMPARE(board.OpenDevice(0), loads ? 0 : -1);
    QCOMPARE(board.isLoaded(), loads);
    if (loads) {
        QCOMPARE(board.ReadAllDigital(), besideValue);
        QCOMPARE(failures.count(), 0);
        QVERIFY(QFile::exists(mark(helperPlace)));
    } else {
        QCOMPARE(failures.count(), 1);
        const auto fault = qvariant_cast<DriverFault>(failures.at(0).at(0));
        QCOMPARE(fault.kind, DriverFault::Kind::DependencyMissing);
        QCOMPARE(fault.dependency, missing);
        QCOMPARE(QDir::fromNativeSeparators(fault.file),
                 QFileInfo(pathFolder.isEmpty() ? driver : pathFolder + "/k8055d.dll")
                     .absoluteFilePath());
    }
    QVERIFY2(!QFile::exists(mark("workdir")), "the helper in the working directory ran");
    QVERIFY2(!QFile::exists(mark("pathdir")), "the helper in PATH ran");

    // The driver is unloaded, and its helper with it, so that the next row's load looks for
    // the helper afresh: the system takes a DLL of a name it holds already. Asked by its path,
    // with the dot that keeps a name without an extension as it is.
    QString loaded = QDir::toNativeSeparators(board.fileName());
    if (!QFileInfo(loaded).fileName().contains('.'))
        loaded += '.';
    if (const HMODULE module =
            ::GetModuleHandleW(reinterpret_cast<const wchar_t *>(loaded.utf16())))
        ::FreeLibrary(module);
    QVERIFY(!::GetModuleHandleW(L"k8055helper.dll"));
}

// What the process loads by a bare name itself, Qt's plugins' dependencies among them, comes
// from the program's and the system's folders only.
void DriverHelpersTest::theProcessLoadsNoDllFromTheWorkingDirectoryOrPath()
{
    platform::prepareProcess();
    QVERIFY(!::LoadLibraryW(L"k8055helper.dll"));
    QVERIFY2(!QFile::exists(mark("workdir")), "the helper in the working directory ran");
    QVERIFY2(!QFile::exists(mark("pathdir")), "the helper in PATH ran");
}

QTEST_GUILESS_MAIN(DriverHelpersTest)
#include "tst_driverhelpers.moc"
