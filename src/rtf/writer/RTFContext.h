// One paragraph, or one group inside a paragraph, of an RTF document under
// construction: its formatting, its escaped text or ready picture, and its
// nested groups. The writer fills contexts and asks each for its RTF.
#pragma once

#include "rtf/reader/RTFUtilities.h"
#include "rtf/writer/RTFDictionary.h"
#include "rtf/writer/RTFStyleLookups.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace orvanel::rtf {

class RTFContext {
public:
    RTFContext();
    ~RTFContext();
    RTFContext(const RTFContext&) = delete;
    RTFContext& operator=(const RTFContext&) = delete;

    // Lengths in inches, font sizes in points, line spacing as a multiple of
    // single spacing. Colours count only while their use flag is set.
    double afterSpace = 0;
    RTFAlignment alignment{};
    Color backgroundColor{};
    double beforeSpace = 0;
    bool bold = false;
    QString characterStyleName;
    double firstIndent = 0;
    QString font;
    qint64 fontSize = 0;
    Color foregroundColor{};
    bool italic = false;
    double leftMargin = 0;
    double lineSpacing = 0;
    bool pageBreak = false;
    Color paragraphBackgroundColor{};
    QString paragraphStyleName;
    QString pictData;   // ready RTF picture text, written unchanged
    bool plain = false; // kept, copied and compared; writes nothing
    double rightMargin = 0;
    bool strikeThrough = false;
    QList<double> tabstops;
    QString text; // already escaped for RTF
    bool underline = false;
    bool useBackgroundColor = false;
    bool useForegroundColor = false;
    bool useParagraphBackgroundColor = false;

    void addTabStop(double position);
    // A new empty group (alignment none), appended after the existing ones.
    std::shared_ptr<RTFContext> newSubcontext();
    const std::vector<std::shared_ptr<RTFContext>>& getContextList() const { return contextList; }

    // Copies the formatting attributes (not text, picture, indents, line
    // spacing, tab stops, script level or groups).
    void copyAttributes(const RTFContext& source);
    // 0 when the two count as the same formatting, else -1.
    int Operator_Compare(const RTFContext& other) const;

    void setSubscript(qint64 size);
    void setSuperscript(qint64 size);
    qint64 getScriptLevel() const { return scriptLevel; }

    // Adds the font names and colour keys this context and its groups use.
    void findFontNames(RTFDictionary& fonts) const;
    void findColors(RTFDictionary& colors) const;
    // This context's words and text, then each group in braces.
    QString getRTF(const RTFContextLookups& writer) const;
    // A diagnostic listing, one indented line per item.
    QString dump() const;

private:
    void appendOwnRTF(QStringList& pieces, const RTFContextLookups& writer) const;
    void addOwnColors(RTFDictionary& colors) const;
    template <typename Visit>
    void visitAll(Visit visit) const;

    std::vector<std::shared_ptr<RTFContext>> contextList;
    qint64 scriptLevel = 0;
};

} // namespace orvanel::rtf
