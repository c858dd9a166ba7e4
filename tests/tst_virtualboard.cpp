/*
 * Drives a VirtualBoard directly, without any window, to pin down which card address it answers,
 * how its eight outputs and five inputs behave, and when it signals a change. Each test builds its
 * own board, so nothing carries over between tests. Within a test the order of calls matters:
 * writes, clears and reads take effect only after an OpenDevice with the board's own address,
 * while outputs and held inputs outlive CloseDevice.
 */
#include "board/VirtualBoard.h"

#include <QSignalSpy>
#include <QTest>

using board::VirtualBoard;

class VirtualBoardTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyItsCardAddressAnswers_data();
    void onlyItsCardAddressAnswers();
    void outputsChangeOnlyWhileOpen();
    void inputsReadOnlyWhileOpen();
    void signalsOnlyRealChanges();
};

void VirtualBoardTest::onlyItsCardAddressAnswers_data()
{
    // Where the board's jumpers are set; -1 for a board made without an address.
    QTest::addColumn<int>("jumpers");
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<int>("address");
    // The address itself on success, -1 on refusal: a board set to 2 returns 2, not 0.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("openAfter");

    QTest::newRow("address 0") << -1 << false << 0 << 0 << true;
    QTest::newRow("address 1") << -1 << false << 1 << -1 << false;
    QTest::newRow("address 3") << -1 << false << 3 << -1 << false;
    QTest::newRow("address -1") << -1 << false << -1 << -1 << false;
    QTest::newRow("address 0 again while open") << -1 << true << 0 << 0 << true;
    // A failed open elsewhere does not release the board that is open.
    QTest::newRow("address 2 while open at 0") << -1 << true << 2 << -1 << true;
    QTest::newRow("set to 2: address 2") << 2 << false << 2 << 2 << true;
    QTest::newRow("set to 2: address 0") << 2 << false << 0 << -1 << false;
    QTest::newRow("set to 3: address 0 while open") << 3 << true << 0 << -1 << true;
}

void VirtualBoardTest::onlyItsCardAddressAnswers()
{
    QFETCH(int, jumpers);
    QFETCH(bool, openFirst);
    QFETCH(int, address);
    QFETCH(int, result);
    QFETCH(bool, openAfter);

    // Both branches build the board in place, so no copy of the QObject is needed. The -1 rows
    // also prove that the default address is 0.
    VirtualBoard board = jumpers < 0 ? VirtualBoard() : VirtualBoard(jumpers);
    if (openFirst)
        board.OpenDevice(board.cardAddress());
    QCOMPARE(board.OpenDevice(address), result);
    QCOMPARE(board.isOpen(), openAfter);
}

void VirtualBoardTest::outputsChangeOnlyWhileOpen()
{
    VirtualBoard board;
    board.WriteAllDigital(0xff);
    QCOMPARE(board.outputs(), 0);

    board.OpenDevice(0);
    board.WriteAllDigital(0x1a5); // bits above 7 are no outputs
    QCOMPARE(board.outputs(), 0xa5);
    // Outputs count from 1, so output n is bit n - 1: 0xa5 is 10100101, with outputs 1 and 8 on
    // and 2 off.
    QVERIFY(board.isOutputOn(1));
    QVERIFY(!board.isOutputOn(2));
    QVERIFY(board.isOutputOn(8));
    board.ClearAllDigital();
    QCOMPARE(board.outputs(), 0);

    // Closing keeps the outputs as they are, and a closed board takes neither writes nor
    // clears until it is opened again.
    board.WriteAllDigital(5);
    board.CloseDevice();
    QCOMPARE(board.outputs(), 5);
    board.WriteAllDigital(0xff);
    board.ClearAllDigital();
    QCOMPARE(board.outputs(), 5);
    QCOMPARE(board.OpenDevice(0), 0);
    QCOMPARE(board.outputs(), 5);
    // All bits of -1 are set, and the low eight remain as 0xff.
    board.WriteAllDigital(-1);
    QCOMPARE(board.outputs(), 0xff);
}

void VirtualBoardTest::inputsReadOnlyWhileOpen()
{
    VirtualBoard board;
    board.setHeldInputs(0xff); // five inputs only
    QCOMPARE(board.heldInputs(), 0x1f);
    QCOMPARE(board.ReadAllDigital(), 0);

    board.OpenDevice(0);
    QCOMPARE(board.ReadAllDigital(), 0x1f);
    board.setHeldInputs(0b10100);
    QCOMPARE(board.ReadAllDigital(), 0b10100);

    board.CloseDevice();
    QCOMPARE(board.ReadAllDigital(), 0);
    QCOMPARE(board.heldInputs(), 0b10100);
    // A refused open leaves the board closed, so the read gives 0 although 0b10100 is still held.
    board.OpenDevice(1);
    QCOMPARE(board.ReadAllDigital(), 0);
}

// A view repaints on these signals, so a 1 kHz run that rewrites the same pattern must not
// flood it.
void VirtualBoardTest::signalsOnlyRealChanges()
{
    VirtualBoard board;
    QSignalSpy opened(&board, &VirtualBoard::openChanged);
    QSignalSpy outputs(&board, &VirtualBoard::outputsChanged);
    QSignalSpy inputs(&board, &VirtualBoard::heldInputsChanged);

    board.CloseDevice();
    board.OpenDevice(1);
    QCOMPARE(opened.count(), 0);
    board.OpenDevice(0);
    board.OpenDevice(0);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.last().at(0).toBool(), true);

    // Outputs start at 0, so this clear is silent. Of the writes only the first 3 signals, since
    // 0x103 masks to 3 again; the last clear gives the second signal, 0.
    board.ClearAllDigital();
    board.WriteAllDigital(3);
    board.WriteAllDigital(3);
    board.WriteAllDigital(0x103);
    board.ClearAllDigital();
    QCOMPARE(outputs.count(), 2);
    QCOMPARE(outputs.at(0).at(0).toInt(), 3);
    QCOMPARE(outputs.at(1).at(0).toInt(), 0);

    board.setHeldInputs(4);
    // 0x20 is a sixth bit, beyond the five inputs, so the held value stays 4.
    board.setHeldInputs(4 | 0x20);
    QCOMPARE(inputs.count(), 1);

    board.CloseDevice();
    board.CloseDevice();
    // The spy's count runs on: one signal from the open, one from the first close.
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened.last().at(0).toBool(), false);
}

QTEST_GUILESS_MAIN(VirtualBoardTest)
#include "tst_virtualboard.moc"
