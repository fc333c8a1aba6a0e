// Text rules of list files: decoding a list file, line ends, the blank test
// and the names the file panels use.
#pragma once

#include "platform/Dialogs.h"
#include "platform/ListLines.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvanel::documents {

// The whole content of the list file at path; the reason when it is no file
// or cannot be read.
platform::Result<QByteArray> readListFile(const QString& path);

// A list file's bytes as text: each well-formed UTF-8 sequence as UTF-8 and
// each other byte as its Windows-1252 character, so no byte is lost and a
// stray one garbles nothing around it; a leading UTF-8 byte-order mark is
// dropped. A file that begins with a UTF-16 byte-order mark is UTF-16.
QString decodeListFile(const QByteArray& bytes);
// Windows-1252 as Windows maps it (the five unassigned bytes to C1 controls).
QString decodeWindows1252(const QByteArray& bytes);

// Every carriage return becomes a line feed; a CR LF pair becomes two.
QString crToLf(QString text);

// Blank: empty once white space is trimmed from both ends (the rule of
// platform/ListLines.h, by which entries are counted and sorted).
using platform::isBlank;

// True when the name's last four characters are ".rtf", letter case ignored.
bool hasRtfExtension(const QString& fileName);

// The file name a save panel suggests for a list title: "Untitled" for a
// blank title, "." or ".."; otherwise the title unchanged, untrimmed, except
// that a slash or NUL becomes "-", so the name cannot lead out of the panel's folder.
QString suggestedFileName(const QString& title);

// The program's two document types, as offered by the open panel.
struct DocumentFileType {
    QString Name;
    QString Extensions; // ".rtf" or ".asc;.ascii;...", semicolon separated
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = true;
    QString ConformsTo;
    QString UTI;
};

struct FileTypes1 {
    static const DocumentFileType& Rtf();
    static const DocumentFileType& Text();
    // Rtf, then Text, in the order they were made.
    static const QList<DocumentFileType>& all();
    // The open panel's types: name from Name, extensions without their dots.
    static QList<platform::FileType> openPanelTypes();
};

} // namespace orvanel::documents
