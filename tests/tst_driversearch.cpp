// Where the panel finds k8055d.dll by name on Windows. This test's own folder holds the
// complete fake driver, its PATH a fake without ReadAllDigital, and the working folder it
// sets a fake without OpenDevice: the one beside the program must win, and the one in the
// working folder must never be loaded, even when it is the only one there is.
#include "board/DriverLibraryBoard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using board::DriverLibraryBoard;

class DriverSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theProgramsOwnFolderComesFirst();
    void theWorkingFolderIsNeverSearched();

private:
    QTemporaryDir workingFolder_;
    QString previous_;
};

void DriverSearchTest::initTestCase()
{
    const QString fakes = QStringLiteral(FAKE_DRIVER_DIR);
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/k8055d.dll"));
    QVERIFY(QFile::copy(fakes + "/noOpenDevice/k8055d.dll", workingFolder_.filePath("k8055d.dll")));
    QVERIFY(QFile::copy(fakes + "/noOpenDevice/k8055d.dll",
                        workingFolder_.filePath("k8055d_planted.dll")));
    previous_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingFolder_.path()));
}

void DriverSearchTest::cleanupTestCase()
{
    QDir::setCurrent(previous_);
}

void DriverSearchTest::theProgramsOwnFolderComesFirst()
{
    DriverLibraryBoard board;
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    // The working folder's fake has no OpenDevice, the PATH's no ReadAllDigital.
    QCOMPARE(board.OpenDevice(0), 0);
    board.ReadAllDigital();
    QCOMPARE(failures.count(), 0);
}

void DriverSearchTest::theWorkingFolderIsNeverSearched()
{
    DriverLibraryBoard board(QStringLiteral("k8055d_planted"));
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    QCOMPARE(board.OpenDevice(0), -1);
    QVERIFY(!board.isLoaded());
    QCOMPARE(failures.count(), 1);
}

QTEST_GUILESS_MAIN(DriverSearchTest)
#include "tst_driversearch.moc"
