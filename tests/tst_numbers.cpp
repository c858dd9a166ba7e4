#include "common/Numbers.h"
#include "common/Random.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace common;

class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void roundingGoesToTheEvenNeighbourOnTies_data();
    void roundingGoesToTheEvenNeighbourOnTies();
    void conversionsRejectValuesOutOfRange_data();
    void conversionsRejectValuesOutOfRange();
    void checkedArithmeticRaisesOnOverflow();
    void randomValuesStayInTheHalfOpenUnitInterval();
};

void NumbersTest::roundingGoesToTheEvenNeighbourOnTies_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5 down") << 0.5 << 0;
    QTest::newRow("1.5 up") << 1.5 << 2;
    QTest::newRow("2.5 down") << 2.5 << 2;
    QTest::newRow("-0.5 to zero") << -0.5 << 0;
    QTest::newRow("-1.5 to -2") << -1.5 << -2;
    QTest::newRow("-0.75 to -1") << -0.75 << -1;
    QTest::newRow("112.5 star brightness") << 112.5 << 112;
    QTest::newRow("not a tie") << 2.50001 << 3;
    // 1.375 * 100 is 137.5 exactly in binary, so the tie goes to 138.
    QTest::newRow("137.5 star brightness") << 1.375f * 100.0 << 138;
}

void NumbersTest::roundingGoesToTheEvenNeighbourOnTies()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(toInt32(value), expected);
    QCOMPARE(int(toInt16(value)), expected);
}

void NumbersTest::conversionsRejectValuesOutOfRange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("faults");
    QTest::newRow("byte 0.5 is 0") << "byte" << 0.5 << false;
    QTest::newRow("byte 255.49") << "byte" << 255.49 << false;
    QTest::newRow("byte 255.5 rounds to 256") << "byte" << 255.5 << true;
    QTest::newRow("byte -0.5 rounds to 0") << "byte" << -0.5 << false;
    QTest::newRow("byte -0.6") << "byte" << -0.6 << true;
    QTest::newRow("int16 32767") << "int16" << 32767.0 << false;
    QTest::newRow("int16 32767.5") << "int16" << 32767.5 << true;
    QTest::newRow("int16 -32768.5 ties to even") << "int16" << -32768.5 << false;
    QTest::newRow("int32 2^31") << "int32" << 2147483648.0 << true;
    QTest::newRow("int32 nan") << "int32" << std::numeric_limits<double>::quiet_NaN() << true;
    QTest::newRow("int32 infinity") << "int32" << std::numeric_limits<double>::infinity() << true;
}

void NumbersTest::conversionsRejectValuesOutOfRange()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(bool, faults);
    bool raised = false;
    try {
        if (kind == "byte")
            toByte(value);
        else if (kind == "int16")
            toInt16(value);
        else
            toInt32(value);
    } catch (const NumericFault &) {
        raised = true;
    }
    QCOMPARE(raised, faults);
}

void NumbersTest::checkedArithmeticRaisesOnOverflow()
{
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    QCOMPARE(checkedAdd(max - 1, 1), max);
    QVERIFY_THROWS_EXCEPTION(NumericFault, checkedAdd(max, 1));
    QCOMPARE(checkedSub(0, 1), -1);
    QVERIFY_THROWS_EXCEPTION(NumericFault, checkedSub(min, 1));
    QVERIFY_THROWS_EXCEPTION(NumericFault, checkedMul(65536, 65536));
    QCOMPARE(floorToInt32(-0.25), -1);
    QCOMPARE(floorToInt32(470.999f), 470);
}

void NumbersTest::randomValuesStayInTheHalfOpenUnitInterval()
{
    StdRandom a(42), b(42);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const float r = a.next();
        QCOMPARE(r, b.next()); // one seed, one stream
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    QVERIFY(lowest >= 0.0f && lowest < 0.001f);
    QVERIFY(highest < 1.0f && highest > 0.999f);
}

QTEST_APPLESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
