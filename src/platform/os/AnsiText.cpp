/*
 * Converts between QString and Windows-1252 bytes one character at a time. Values below 0x80 or
 * from 0xA0 to 0xFF map to themselves, and 0x80 to 0x9F go through the kHigh table both ways.
 * decodeText tries strict UTF-8 first and uses the table only when that fails. appendLine writes
 * one encoded line through FileWriter in Append mode.
 */
#include "AnsiText.h"

#include "FileWriter.h"

#include <QStringDecoder>

namespace platform::os {

namespace {
// Code points of bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // A linear search of the 32 entries; the zero entries never match, since a c below 0x80 has
    // already returned.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}
} // namespace

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A full pair is one character beyond the code page and becomes a single '?'; a lone
        // surrogate goes to encodeOne, which also gives '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        out += encodeOne(c.unicode());
    }
    return out;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // An undefined byte in 0x80 to 0x9F, whose entry is 0, becomes the code point of the same
        // value.
        if (u >= 0x80 && u < 0xA0 && kHigh[u - 0x80])
            out += QChar(kHigh[u - 0x80]);
        else
            out += QChar(char16_t(u));
    }
    return out;
}

QString decodeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Stateless decoding makes hasError cover every invalid sequence in this one call, including
    // one cut off at the end.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
}

bool appendLine(const QString &fileName, QStringView line)
{
    FileWriter file;
    // The chain stops at the first failure; the FileWriter's destructor then discards, which in
    // Append mode keeps what the file already held.
    return file.open(fileName, FileWriter::Mode::Append) && file.write(toWindows1252(line) + "\r\n") && file.commit();
}

} // namespace platform::os
