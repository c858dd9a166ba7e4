#pragma once

#include <QMessageBox>
#include <QString>
#include <QTextDocumentFragment>

namespace testsupport {

// What a message box says, as a reader of it takes it in: its headline, then its informative
// text as the words it shows (rich text read as plain text, a paragraph to a line).
inline QString boxText(const QMessageBox &box)
{
    const auto words = [](const QString &text) {
        return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                         : text;
    };
    if (box.informativeText().isEmpty())
        return words(box.text());
    return words(box.text()) + QStringLiteral("\n\n") + words(box.informativeText());
}

} // namespace testsupport
