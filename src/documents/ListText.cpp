/*
 * Reads list files from disk, turns their bytes into text, and describes the two document types
 * the open panel offers. readListFile only fetches the bytes; decodeListFile then chooses a
 * decoding from the byte-order mark, and without one falls back to UTF-8 or, byte by byte,
 * Windows-1252. FileTypes1 keeps each type description in a function-local static built on first
 * use, and openPanelTypes turns them into the panel's extension lists.
 */
#include "documents/ListText.h"

#include "platform/Dialogs.h"
#include "platform/MixedText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace orvanel::documents {

QString decodeWindows1252(const QByteArray& bytes)
{
    // One character per byte, so the text is exactly as long as the input; the loop fills every
    // slot of the uninitialized buffer.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = platform::windows1252Character(static_cast<unsigned char>(bytes[i]));
    return text;
}

platform::Result<QByteArray> readListFile(const QString& path)
{
    // Missing paths and folders are rejected before any open, with their own message.
    if (!QFileInfo(path).isFile())
        return platform::fail(QStringLiteral("it is not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::fail(file.errorString());
    QByteArray bytes = file.readAll();
    // readAll can return short data when a read fails, so the device error is checked afterwards
    // and a partial read is reported as a failure.
    if (file.error() != QFileDevice::NoError)
        return platform::fail(file.errorString());
    return bytes;
}

QString decodeListFile(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // Only the mark itself is dropped: a U+FEFF after it is part of the text,
    // which Qt's decoders would take for a second mark unless told.
    constexpr auto flags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    // Notepad's "Unicode": the byte-order mark alone says UTF-16.
    if (view.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE, flags).decode(view.sliced(2));
    if (view.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE, flags).decode(view.sliced(2));
    // A UTF-8 mark is dropped, and the rest takes the same path as an unmarked file.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // UTF-8 as it is; a file with stray 8-bit bytes is read in one more pass,
    // each stray byte costing only its own reading.
    return platform::decodeUtf8OrWindows1252(view);
}

QString crToLf(QString text)
{
    // Each carriage return becomes a line feed on its own, so "a\r\nb" becomes "a", two line
    // feeds, then "b".
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool hasRtfExtension(const QString& fileName)
{
    // Names under four characters give false, and the match ignores case, so "List.RTF" counts.
    return fileName.size() >= 4 && fileName.right(4).compare(QStringLiteral(".rtf"), Qt::CaseInsensitive) == 0;
}

QString suggestedFileName(const QString& title)
{
    // A blank title, or one that yields no file name, falls back to Untitled.
    if (isBlank(title))
        return QStringLiteral("Untitled");
    // The title as typed, spaces and dots included.
    const QString name = platform::fileNameFrom(title);
    return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

const DocumentFileType& FileTypes1::Rtf()
{
    // Built once, on the first call; every call returns a reference to the same object.
    static const DocumentFileType type{QStringLiteral("application/rtf"),
                                       QStringLiteral(".rtf"),
                                       QStringLiteral("TEXT"),
                                       QStringLiteral("MSWD"),
                                       QString(),
                                       true,
                                       QString(),
                                       QStringLiteral("public.rtf")};
    return type;
}

const DocumentFileType& FileTypes1::Text()
{
    static const DocumentFileType type{
        QStringLiteral("text/plain"),
        QStringLiteral(".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt"),
        QStringLiteral("TEXT"),
        QStringLiteral("????"),
        QString(),
        true,
        QString(),
        QStringLiteral("public.text")};
    return type;
}

const QList<DocumentFileType>& FileTypes1::all()
{
    // Rtf comes first, then Text, and openPanelTypes keeps this order.
    static const QList<DocumentFileType> types{Rtf(), Text()};
    return types;
}

QList<platform::FileType> FileTypes1::openPanelTypes()
{
    QList<platform::FileType> types;
    for (const DocumentFileType& type : all()) {
        platform::FileType panelType;
        panelType.name = type.Name;
        // Extensions are split on semicolons, empty pieces are skipped, and a leading dot is
        // removed, so ".txt" becomes "txt" for the panel.
        for (const QString& extension : type.Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            panelType.extensions << (extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension);
        types << panelType;
    }
    return types;
}

} // namespace orvanel::documents
