#include "platform/FileNames.h"

#include <QFile>

namespace platform {

namespace {

constexpr char16_t KeptByte = 0xdc00;

// A kept byte is a lone low surrogate: the same code unit after a high one is the second
// half of a character beyond the first plane (U+1F4A9 is D83D DCA9), not a byte.
bool isKeptByte(const QString &name, qsizetype at)
{
    const char16_t c = name[at].unicode();
    return c >= KeptByte + 0x80 && c <= KeptByte + 0xff &&
           !(at > 0 && name[at - 1].isHighSurrogate());
}

bool holdsKeptByte(const QString &name)
{
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (isKeptByte(name, at))
            return true;
    }
    return false;
}

} // namespace

QString decodeFileName(const QByteArray &bytes)
{
    QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) == bytes)
        return name;
    // Piece by piece: the longest run of up to four bytes from here (UTF-8 has up to four in
    // a character) that decodes to whole characters and encodes back to itself; a byte that
    // starts none is kept.
    name.clear();
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype length = qMin<qsizetype>(4, bytes.size() - at);
        for (; length > 0; --length) {
            const QByteArray run = bytes.mid(at, length);
            const QString decoded = QFile::decodeName(run);
            if (QFile::encodeName(decoded) == run && !decoded.contains(QChar::ReplacementCharacter))
                break;
        }
        if (length == 0) {
            name += QChar(char16_t(KeptByte + quint8(bytes[at])));
            ++at;
        } else {
            name += QFile::decodeName(bytes.mid(at, length));
            at += length;
        }
    }
    return name;
}

QByteArray encodeFileName(const QString &name)
{
    if (!holdsKeptByte(name))
        return QFile::encodeName(name);
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= name.size(); ++at) {
        if (at < name.size() && !isKeptByte(name, at))
            continue;
        bytes += QFile::encodeName(name.mid(from, at - from));
        if (at < name.size())
            bytes += char(name[at].unicode() - KeptByte);
        from = at + 1;
    }
    return bytes;
}

QString readableFileName(const QString &name)
{
    QString readable;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (isKeptByte(name, at))
            readable +=
                QStringLiteral("\\x%1").arg(name[at].unicode() - KeptByte, 2, 16, QLatin1Char('0'));
        else
            readable += name[at];
    }
    return readable;
}

} // namespace platform
