/*
 * Checks number conversions, checked 32-bit arithmetic and a seeded random source against exact
 * results. The two table-driven tests take their rows from the function of the same name ending in
 * _data, which Qt Test runs first; QFETCH finds a column by name and type, so both sides must
 * agree. Failures surface as NumericFault, whose German text is compared word for word, so
 * rewording a message breaks rows here.
 */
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
    // The same rows go through the 16-bit conversion, so an expected value must fit in 16 bits as
    // well.
    QCOMPARE(int(toInt16(value)), expected);
}

void NumbersTest::conversionsRejectValuesOutOfRange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    // The fault's message, written for a German reader; empty where the value fits.
    QTest::addColumn<QString>("fault");
    const QString int16 = QStringLiteral(" in eine 16-Bit-Ganzzahl");
    const QString int32 = QStringLiteral(" in eine 32-Bit-Ganzzahl");
    const QString of = QStringLiteral("Überlauf bei der Umwandlung von ");
    QTest::newRow("byte 0.5 is 0") << "byte" << 0.5 << QString();
    QTest::newRow("byte 255.49") << "byte" << 255.49 << QString();
    // The range applies to the rounded value: 255.49 gives 255 and fits, while the tie 255.5 goes
    // to the even 256, one past a byte.
    QTest::newRow("byte 255.5 rounds to 256") << "byte" << 255.5 << of + "255,5 in ein Byte";
    QTest::newRow("byte -0.5 rounds to 0") << "byte" << -0.5 << QString();
    QTest::newRow("byte -0.6") << "byte" << -0.6 << of + "-0,6 in ein Byte";
    QTest::newRow("int16 32767") << "int16" << 32767.0 << QString();
    QTest::newRow("int16 32767.5") << "int16" << 32767.5 << of + "32767,5" + int16;
    QTest::newRow("int16 40000, no fraction") << "int16" << 40000.0 << of + "40000" + int16;
    // The half that fails at the top fits at the bottom: 32767.5 goes to the even 32768, out of
    // range, but -32768.5 goes to -32768, the lowest 16-bit value.
    QTest::newRow("int16 -32768.5 ties to even") << "int16" << -32768.5 << QString();
    QTest::newRow("int32 2^31") << "int32" << 2147483648.0 << of + "2147483648" + int32;
    QTest::newRow("int32 1e20, written out")
        << "int32" << 1e20 << of + "100000000000000000000" + int32;
    QTest::newRow("int32 nan") << "int32" << std::numeric_limits<double>::quiet_NaN()
                               << "Umwandlung eines ungültigen Werts (NaN)" + int32;
    QTest::newRow("int32 infinity")
        << "int32" << -std::numeric_limits<double>::infinity() << of + "minus unendlich" + int32;
}

void NumbersTest::conversionsRejectValuesOutOfRange()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(QString, fault);
    // Stays empty when nothing is thrown, which matches the empty fault of a row whose value fits.
    QString raised;
    try {
        if (kind == "byte")
            toByte(value);
        else if (kind == "int16")
            toInt16(value);
        else
            toInt32(value);
    } catch (const NumericFault &error) {
        raised = QString::fromUtf8(error.what());
    }
    QCOMPARE(raised, fault);
}

void NumbersTest::checkedArithmeticRaisesOnOverflow()
{
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    // Runs the operation inside the try and returns the fault's text, or an empty string if none
    // was raised; the calls come wrapped in lambdas so that they throw in here.
    const auto message = [](auto operation) {
        try {
            operation();
        } catch (const NumericFault &error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    QCOMPARE(checkedAdd(max - 1, 1), max);
    QCOMPARE(message([&] { checkedAdd(max, 1); }),
             QString("Überlauf bei einer Addition (Ergebnis 2147483648)"));
    QCOMPARE(checkedSub(0, 1), -1);
    QCOMPARE(message([&] { checkedSub(min, 1); }),
             QString("Überlauf bei einer Subtraktion (Ergebnis -2147483649)"));
    // Exact, beyond what a double holds to the unit.
    QCOMPARE(message([&] { checkedMul(max, max); }),
             QString("Überlauf bei einer Multiplikation (Ergebnis 4611686014132420609)"));
    // Floors instead of rounding to nearest: toInt32 would give 0 for -0.25 and 471 for 470.999.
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
    // Evenly spread, 200000 draws put about 200 values below 0.001 and as many above 0.999, so
    // these bounds show that the range is filled to both ends while 1 itself stays out.
    QVERIFY(lowest >= 0.0f && lowest < 0.001f);
    QVERIFY(highest < 1.0f && highest > 0.999f);
}

QTEST_APPLESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
