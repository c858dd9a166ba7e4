#pragma once

#include <QTest>

// Wait for a condition with the events running, then check it as QVERIFY and QCOMPARE do:
// what QTRY_VERIFY and QTRY_COMPARE do. Qt 6.8's own macros narrow their millisecond count
// to int inside every use, which -Wconversion reports at each test line; QTest::qWaitFor
// takes the deadline as it is, on every Qt 6. The waiting ends early when the condition
// holds, or after 5 s (TIMEOUT milliseconds), and the check then tells what was found.
#define TRY_VERIFY_WITH_TIMEOUT(condition, timeout)                                                \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return bool(condition); }, timeout);                           \
        QVERIFY(condition);                                                                        \
    } while (false)
#define TRY_VERIFY(condition) TRY_VERIFY_WITH_TIMEOUT(condition, 5000)
#define TRY_COMPARE(actual, expected)                                                              \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, 5000);                       \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
