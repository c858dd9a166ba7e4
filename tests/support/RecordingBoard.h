#pragma once

#include "board/Board.h"

#include <QString>
#include <QStringList>
#include <deque>

namespace testsupport {

// A board that records every call as text ("OpenDevice(0)", "WriteAllDigital(5)", ...)
// and answers with scripted results, or throws where a test asks for a fault.
class RecordingBoard : public board::Board
{
public:
    std::int32_t OpenDevice(std::int32_t cardAddress) override;
    void CloseDevice() override;
    void ClearAllDigital() override;
    void WriteAllDigital(std::int32_t pattern) override;
    std::int32_t ReadAllDigital() override;

    QStringList calls;
    // Result of every OpenDevice call.
    std::int32_t openResult = 0;
    // Results of the next ReadAllDigital calls, in order; when used up, `inputs` is read.
    std::deque<std::int32_t> scriptedInputs;
    std::int32_t inputs = 0;
    // A call of this function ("OpenDevice", ...) is recorded, then throws, as a fault inside
    // the panel's handler would; none while empty.
    QString failOn;
    // That call throws something that is no std::exception instead.
    bool failWithoutMessage = false;

    // The values of the WriteAllDigital calls, in order.
    QList<std::int32_t> writes() const;
};

} // namespace testsupport
