#include "support/RecordingBoard.h"

namespace testsupport {

std::int32_t RecordingBoard::OpenDevice(std::int32_t cardAddress)
{
    calls << QStringLiteral("OpenDevice(%1)").arg(cardAddress);
    return openResult;
}

void RecordingBoard::CloseDevice()
{
    calls << QStringLiteral("CloseDevice");
}

void RecordingBoard::ClearAllDigital()
{
    calls << QStringLiteral("ClearAllDigital");
}

void RecordingBoard::WriteAllDigital(std::int32_t pattern)
{
    calls << QStringLiteral("WriteAllDigital(%1)").arg(pattern);
}

std::int32_t RecordingBoard::ReadAllDigital()
{
    calls << QStringLiteral("ReadAllDigital");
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
        if (call.startsWith(prefix))
            values << call.mid(prefix.size()).chopped(1).toInt();
    }
    return values;
}

} // namespace testsupport
