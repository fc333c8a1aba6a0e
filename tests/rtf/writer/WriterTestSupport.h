// Helpers of the RTF writer tests: colours, fixed-number lookups, and a check
// of every written document with unrtf, an independent RTF reader.
#pragma once

#include "rtf/reader/RTFUtilities.h"
#include "rtf/writer/RTFStyleLookups.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orvanel::rtf::testing {

Color rgb(int red, int green, int blue);

// Answers the four lookups from fixed tables, as a writer would after
// writing its tables; unknown names or colours give "?".
class FixedLookups : public RTFContextLookups {
public:
    QHash<QString, QString> fonts;
    QHash<QString, QString> colors; // colour key to number
    QHash<QString, QString> paragraphStyles;
    QHash<QString, QString> characterStyles;
    mutable QStringList colorQueries;

    QString getFontNumber(const QString& fontName) const override;
    QString getColorNumber(const Color& color) const override;
    QString getParagraphStyle(const QString& styleName) const override;
    QString getCharacterStyle(const QString& styleName) const override;
};

// The plain text unrtf makes of an RTF document ("--text" output without its
// banner). Records a test failure when unrtf is missing or fails.
QString unrtfText(const QString& rtf);

// Checks that unrtf reads the document and that every ASCII run of the
// expected text comes through, in order (unrtf's text mode drops \u
// characters, so those are not looked for).
void expectUnrtfReads(const QString& rtf, const QString& expectedText);

} // namespace orvanel::rtf::testing
