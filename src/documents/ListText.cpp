#include "documents/ListText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace orvanel::documents {

namespace {

// 0x80..0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to their C1 codes.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar windows1252Char(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at data[i] (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when there is none.
int utf8SequenceLength(const unsigned char* data, qsizetype i, qsizetype size)
{
    const unsigned char lead = data[i];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > size || data[i + 1] < low || data[i + 1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (!isContinuation(data[i + k]))
            return 0;
    }
    return length;
}

// Each well-formed UTF-8 sequence as UTF-8, each other byte as Windows-1252.
QString decodeMixed(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            text.append(QChar(data[i]));
            ++i;
            continue;
        }
        const int length = utf8SequenceLength(data, i, size);
        if (length == 0) {
            text.append(windows1252Char(data[i]));
            ++i;
            continue;
        }
        char32_t codePoint = data[i] & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k)
            codePoint = (codePoint << 6) | (data[i + k] & 0x3F);
        text.append(QChar::fromUcs4(codePoint));
        i += length;
    }
    return text;
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = windows1252Char(static_cast<unsigned char>(bytes[i]));
    return text;
}

platform::Result<QByteArray> readListFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return platform::fail(QStringLiteral("it is not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::fail(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return platform::fail(file.errorString());
    return bytes;
}

QString decodeListFile(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // Notepad's "Unicode": the byte-order mark alone says UTF-16.
    if (view.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless).decode(view.sliced(2));
    if (view.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless).decode(view.sliced(2));
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(view);
    if (!decoder.hasError())
        return text;
    // One stray byte costs only its own reading, not the whole file's.
    return decodeMixed(view);
}

QString crToLf(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool isBlank(const QString& text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

int countNonBlankLines(const QString& text)
{
    // Runs on every keystroke in the source pane: one pass, no copies.
    int count = 0;
    bool lineHasContent = false;
    for (QChar c : text) {
        if (c == QLatin1Char('\n')) {
            if (lineHasContent)
                ++count;
            lineHasContent = false;
        } else if (!lineHasContent && !c.isSpace()) {
            lineHasContent = true;
        }
    }
    if (lineHasContent)
        ++count;
    return count;
}

bool hasRtfExtension(const QString& fileName)
{
    return fileName.size() >= 4 && fileName.right(4).compare(QStringLiteral(".rtf"), Qt::CaseInsensitive) == 0;
}

QString suggestedFileName(const QString& title)
{
    if (isBlank(title))
        return QStringLiteral("Untitled");
    QString name = title;
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('-');
    }
    // "." and ".." name folders, not files.
    if (name.trimmed() == QLatin1String(".") || name.trimmed() == QLatin1String(".."))
        return QStringLiteral("Untitled");
    return name;
}

const DocumentFileType& FileTypes1::Rtf()
{
    static const DocumentFileType type{
        QStringLiteral("application/rtf"), QStringLiteral(".rtf"), QStringLiteral("TEXT"),
        QStringLiteral("MSWD"), QString(), true, QString(), QStringLiteral("public.rtf")};
    return type;
}

const DocumentFileType& FileTypes1::Text()
{
    static const DocumentFileType type{
        QStringLiteral("text/plain"),
        QStringLiteral(".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt"),
        QStringLiteral("TEXT"), QStringLiteral("????"), QString(), true, QString(), QStringLiteral("public.text")};
    return type;
}

const QList<DocumentFileType>& FileTypes1::all()
{
    static const QList<DocumentFileType> types{Rtf(), Text()};
    return types;
}

QList<platform::FileType> FileTypes1::openPanelTypes()
{
    QList<platform::FileType> types;
    for (const DocumentFileType& type : all()) {
        platform::FileType panelType;
        panelType.name = type.Name;
        for (const QString& extension : type.Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            panelType.extensions << (extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension);
        types << panelType;
    }
    return types;
}

} // namespace orvanel::documents
