#pragma once

#include <QByteArray>
#include <QString>

// File names as the system holds them: on Linux bytes, which need not be UTF-8. A name is
// decoded as file names are, and a byte that is no part of a character there is kept as a
// character of its own, U+DC80 to U+DCFF, which no text holds (a lone surrogate, as Python's
// "surrogateescape" keeps it): encoded again, the name is the very bytes it was.
namespace platform {

QString decodeFileName(const QByteArray &bytes);

QByteArray encodeFileName(const QString &name);

// The name as a user can read it: each kept byte written as \xNN, as a shell's $'…' writes it.
QString readableFileName(const QString &name);

} // namespace platform
