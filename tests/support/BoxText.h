#pragma once

#include <QMessageBox>
#include <QString>
#include <QTextDocumentFragment>

namespace testsupport {

// What a message box says, as a reader of it takes it in: its headline, then its informative
// text as the words it shows (rich text read as plain text, a paragraph to a line).
inline QString boxText(const QMessageBox &box)
{
    if (box.informativeText().isEmpty())
        return box.text();
    return box.text() + QStringLiteral("\n\n") +
           QTextDocumentFragment::fromHtml(box.informativeText()).toPlainText();
}

} // namespace testsupport
