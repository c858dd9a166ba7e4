/*
 * Every device call is appended to `calls` before failIfAsked may throw, so a call that faults
 * still shows in the record. writes() parses its numbers back out of that same text, so the
 * wording of the WriteAllDigital entry and its parsing must change together.
 */
#include "support/RecordingBoard.h"

#include <stdexcept>

namespace testsupport {

namespace {

void failIfAsked(const RecordingBoard &board, const char *function)
{
    if (board.failOn != QLatin1String(function))
        return;
    if (board.failWithoutMessage)
        throw 42;
    throw std::runtime_error(std::string("Testfehler in ") + function);
}

} // namespace

std::int32_t RecordingBoard::OpenDevice(std::int32_t cardAddress)
{
    calls << QStringLiteral("OpenDevice(%1)").arg(cardAddress);
    failIfAsked(*this, "OpenDevice");
    return openResult;
}

void RecordingBoard::CloseDevice()
{
    calls << QStringLiteral("CloseDevice");
    failIfAsked(*this, "CloseDevice");
}

void RecordingBoard::ClearAllDigital()
{
    calls << QStringLiteral("ClearAllDigital");
    failIfAsked(*this, "ClearAllDigital");
}

void RecordingBoard::WriteAllDigital(std::int32_t pattern)
{
    calls << QStringLiteral("WriteAllDigital(%1)").arg(pattern);
    failIfAsked(*this, "WriteAllDigital");
}

std::int32_t RecordingBoard::ReadAllDigital()
{
    calls << QStringLiteral("ReadAllDigital");
    failIfAsked(*this, "ReadAllDigital");
    // With 3 and 7 scripted and `inputs` at 1, reads give 3, 7, 1, 1. A read that throws has not
    // reached this point and uses up no scripted value.
    if (scriptedInputs.empty())
        return inputs;
    const std::int32_t value = scriptedInputs.front();
    scriptedInputs.pop_front();
    return value;
}

QList<std::int32_t> RecordingBoard::writes() const
{
    QList<std::int32_t> values;
    const QString prefix = QStringLiteral("WriteAllDigital(");
    for (const QString &call : calls) {
        // "WriteAllDigital(5)" loses the prefix and the closing bracket, leaving "5".
        if (call.startsWith(prefix))
            values << call.mid(prefix.size()).chopped(1).toInt();
    }
    return values;
}

} // namespace testsupport
