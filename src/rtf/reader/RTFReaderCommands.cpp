// The control-word table: every word the reader knows, with the parts of the
// state it writes and what it does; the parameter readings and table lookups
// the words share; the stack of character states; and stylesheet styles,
// which run the table's formatting words.
#include "rtf/reader/RTFReader.h"

#include "rtf/reader/RTFText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanel::rtf {

using namespace text;

namespace {

qint64 n(QByteArrayView parameter) { return integerValue(parameter); }
double x(QByteArrayView parameter) { return doubleValue(parameter); }

bool boolValue(QByteArrayView parameter)
{
    if (trimmed(parameter).isEmpty())
        return true;
    return integerValue(parameter) != 0;
}

qint64 scriptOf(qint64 direction, QByteArrayView parameter)
{
    if (trimmed(parameter).isEmpty())
        return direction;
    return integerValue(parameter) == 0 ? 0 : direction;
}

// Half-points to whole points, halves away from zero.
qint64 pointsOf(QByteArrayView parameter)
{
    const double points = std::round(x(parameter) / 2.0);
    if (points >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (points <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(points);
}

// The parts of the reader's state a word writes. Only words that write some
// act when a style is applied: a stylesheet describes formatting, so the
// words that write none (those that make text or events, or that depend on
// where they stand, as \pict) do nothing there. The fields also merge a
// style's words: a later word that writes everything an earlier one wrote
// makes the earlier one pointless.
enum StateField : quint64 {
    kBackground = 1ull << 0,
    kBold = 1ull << 1,
    kCharacterStyle = 1ull << 2,
    kFont = 1ull << 3,
    kFontSize = 1ull << 4,
    kItalic = 1ull << 5,
    kScript = 1ull << 6,
    kStrike = 1ull << 7,
    kTextColor = 1ull << 8,
    kUnderline = 1ull << 9,
    kSkipCount = 1ull << 10,
    kAfter = 1ull << 11,
    kAlignment = 1ull << 12,
    kShading = 1ull << 13,
    kBefore = 1ull << 14,
    kFirstIndent = 1ull << 15,
    kLeftIndent = 1ull << 16,
    kLineSpacing = 1ull << 17,
    kPageBreak = 1ull << 18,
    kRightIndent = 1ull << 19,
    kTabStops = 1ull << 20,
    kInTable = 1ull << 21,
    kMarginLeft = 1ull << 22,
    kMarginRight = 1ull << 23,
    kMarginTop = 1ull << 24,
    kMarginBottom = 1ull << 25,
    kPageWidth = 1ull << 26,
    kPageHeight = 1ull << 27,
    kPictureWidth = 1ull << 28,
    kPictureHeight = 1ull << 29,
    kPictureType = 1ull << 30,
};
constexpr quint64 kPlainFields =
    kBackground | kBold | kCharacterStyle | kFont | kFontSize | kItalic | kScript | kStrike | kTextColor | kUnderline;
constexpr quint64 kPardFields = kAfter | kAlignment | kShading | kBefore | kFirstIndent | kLeftIndent | kLineSpacing
                                | kPageBreak | kRightIndent | kTabStops | kInTable;

} // namespace

std::span<const RTFReader::CommandRow> RTFReader::commandTable()
{
    // A new control word is a row here; one that a style should keep says
    // which parts of the state it writes.
    using R = RTFReader;
    using P = QByteArrayView;
    static constexpr CommandRow table[] = {
        {"\\uc", kSkipCount, [](R& r, P p) { r.writableStyle().unicodeSkipCount = n(p); }},
        {"{", 0, [](R& r, P) { r.processGroupStart(); }},
        {"}", 0, [](R& r, P) { r.processGroupEnd(); }},
        {"\\~", 0,
         [](R& r, P) {
             r.beforeCharacter();
             r.NonbreakingSpace();
         }},
        {"\\_", 0,
         [](R& r, P) {
             r.beforeCharacter();
             r.NonbreakingHyphen();
         }},
        {"\\-", 0, [](R& r, P) { r.HyphenationPoint(); }},
        {"\\\\", 0,
         [](R& r, P) {
             r.beforeCharacter();
             r.EscapedCharacter("\\");
         }},
        {"\\{", 0,
         [](R& r, P) {
             r.beforeCharacter();
             r.EscapedCharacter("{");
         }},
        {"\\}", 0,
         [](R& r, P) {
             r.beforeCharacter();
             r.EscapedCharacter("}");
         }},

        // Characters
        {"\\f", kFont, [](R& r, P p) { r.writableStyle().font = r.lookUpFont(n(p)); }},
        {"\\fs", kFontSize, [](R& r, P p) { r.writableStyle().fontSize = pointsOf(p); }},
        {"\\b", kBold, [](R& r, P p) { r.writableStyle().bold = boolValue(p); }},
        {"\\i", kItalic, [](R& r, P p) { r.writableStyle().italic = boolValue(p); }},
        {"\\ul", kUnderline, [](R& r, P p) { r.writableStyle().underline = boolValue(p); }},
        {"\\ulnone", kUnderline, [](R& r, P) { r.writableStyle().underline = false; }},
        {"\\strike", kStrike, [](R& r, P p) { r.writableStyle().strikeThrough = boolValue(p); }},
        {"\\super", kScript, [](R& r, P p) { r.writableStyle().scriptLevel = scriptOf(1, p); }},
        {"\\sub", kScript, [](R& r, P p) { r.writableStyle().scriptLevel = scriptOf(-1, p); }},
        {"\\nosupersub", kScript, [](R& r, P) { r.writableStyle().scriptLevel = 0; }},
        {"\\cs", kCharacterStyle, [](R& r, P p) { r.writableStyle().characterStyle = n(p); }},
        {"\\cf", kTextColor,
         [](R& r, P p) {
             r.writableStyle().textColor = r.lookUpColor(n(p));
             r.writableStyle().useForegroundColor = true;
         }},
        {"\\cb", kBackground,
         [](R& r, P p) {
             r.writableStyle().backgroundColor = r.lookUpColor(n(p));
             r.writableStyle().useBackgroundColor = true;
         }},
        {"\\plain", kPlainFields, [](R& r, P) { r.writableStyle().reset(); }},

        // Paragraphs
        {"\\cbpat", kShading, [](R& r, P p) { r.currentParagraphAttributes->backgroundColor = r.lookUpColor(n(p)); }},
        {"\\fi", kFirstIndent, [](R& r, P p) { r.currentParagraphAttributes->firstIndent = x(p); }},
        {"\\li", kLeftIndent, [](R& r, P p) { r.currentParagraphAttributes->leftMargin = x(p); }},
        {"\\ql", kAlignment, [](R& r, P) { r.currentParagraphAttributes->alignment = RTFAlignment::Left; }},
        {"\\qc", kAlignment, [](R& r, P) { r.currentParagraphAttributes->alignment = RTFAlignment::Center; }},
        {"\\qr", kAlignment, [](R& r, P) { r.currentParagraphAttributes->alignment = RTFAlignment::Right; }},
        {"\\qf", kAlignment, [](R& r, P) { r.currentParagraphAttributes->alignment = RTFAlignment::Justified; }},
        {"\\ri", kRightIndent, [](R& r, P p) { r.currentParagraphAttributes->rightMargin = x(p); }},
        {"\\sa", kAfter, [](R& r, P p) { r.currentParagraphAttributes->afterspace = x(p); }},
        {"\\sb", kBefore, [](R& r, P p) { r.currentParagraphAttributes->beforeSpace = x(p); }},
        {"\\sl", kLineSpacing, [](R& r, P p) { r.currentParagraphAttributes->lineSpacing = x(p); }},
        {"\\pagebb", kPageBreak, [](R& r, P) { r.currentParagraphAttributes->pageBreak = true; }},
        {"\\page", 0,
         [](R& r, P) {
             r.currentParagraphAttributes->pageBreak = true;
             r.breakLine();
         }},
        // Tab stops add up: a style keeps every \tx after its last \pard.
        {"\\tx", kTabStops, [](R& r, P p) { r.currentParagraphAttributes->tabStops.append(n(p)); }},
        {"\\par", 0,
         [](R& r, P) {
             r.flushPending();
             r.pendingCellSeparator_ = false;
             if (r.tableParagraph_) {
                 // The paragraph may be the last of its table cell: then the
                 // cell's tab, not a line end, follows it, and the row stays
                 // one line.
                 r.pendingParagraphEnd_ = true;
                 return;
             }
             r.NewParagraph();
             r.currentParagraphAttributes->pageBreak = false;
         }},
        {"\\pard", kPardFields,
         [](R& r, P) {
             r.currentParagraphAttributes->reset();
             r.tableParagraph_ = false;
         }},
        // A style's own words, merged into the style that names it.
        {"\\s", 0,
         [](R& r, P p) {
             if (r.applyStyles)
                 r.processStyle(p);
         }},

        // Characters made by a word
        {"\\tab", 0, [](R& r, P) { r.emitText("\t"); }},
        {"\\lquote", 0, [](R& r, P) { r.emitText("'"); }},
        {"\\rquote", 0, [](R& r, P) { r.emitText("'"); }},
        {"\\ldblquote", 0, [](R& r, P) { r.emitText("\""); }},
        {"\\rdblquote", 0, [](R& r, P) { r.emitText("\""); }},
        {"\\bullet", 0, [](R& r, P) { r.emitText("\xE2\x80\xA2"); }},
        {"\\endash", 0, [](R& r, P) { r.emitText("\xE2\x80\x93"); }},
        {"\\emdash", 0, [](R& r, P) { r.emitText("\xE2\x80\x94"); }},
        {"\\emspace", 0, [](R& r, P) { r.emitText("\xE2\x80\x83"); }},
        {"\\enspace", 0, [](R& r, P) { r.emitText("\xE2\x80\x82"); }},
        {"\\qmspace", 0, [](R& r, P) { r.emitText("\xE2\x80\x81"); }},

        // The page
        {"\\margl", kMarginLeft, [](R& r, P p) { r.documentAttributes->leftMargin = n(p); }},
        {"\\margr", kMarginRight, [](R& r, P p) { r.documentAttributes->rightMargin = n(p); }},
        {"\\margt", kMarginTop, [](R& r, P p) { r.documentAttributes->topMargin = n(p); }},
        {"\\margb", kMarginBottom, [](R& r, P p) { r.documentAttributes->bottomMargin = n(p); }},
        {"\\paperw", kPageWidth, [](R& r, P p) { r.documentAttributes->pageWidth = n(p); }},
        {"\\paperh", kPageHeight, [](R& r, P p) { r.documentAttributes->pageHeight = n(p); }},

        // Pictures
        {"\\pict", 0,
         [](R& r, P) {
             // A picture lives in a group that the file closes; \pict outside
             // any group, or in a group that never closes, would hide all
             // later text.
             if (r.stackLevel <= 0 || !r.currentGroupCloses())
                 return;
             r.pictureFlag = true;
             r.pictureStackLevel = r.getStackLevel();
             r.picw = 0;
             r.pich = 0;
             r.pictureData_.clear();
         }},
        {"\\picw", kPictureWidth, [](R& r, P p) { r.picw = n(p); }},
        {"\\pich", kPictureHeight, [](R& r, P p) { r.pich = n(p); }},
        {"\\pngblip", kPictureType, [](R& r, P) { r.pictureType = 1; }},
        {"\\jpegblip", kPictureType, [](R& r, P) { r.pictureType = 2; }},
        {"\\macpict", kPictureType, [](R& r, P) { r.pictureType = 3; }},
        {"\\emfblip", kPictureType, [](R& r, P) { r.pictureType = -1; }},
        {"\\pmmetafile", kPictureType, [](R& r, P) { r.pictureType = -1; }},
        {"\\wmetafile", kPictureType, [](R& r, P) { r.pictureType = -1; }},
        {"\\dibitmap", kPictureType, [](R& r, P) { r.pictureType = -1; }},
        {"\\wbitmap", kPictureType, [](R& r, P) { r.pictureType = -1; }},

        // Line ends and cell separators, so that list entries held in lines
        // or table cells stay apart; page, section and column breaks end a
        // line as well.
        {"\\line", 0, [](R& r, P) { r.breakLine(); }},
        {"\\row", 0,
         [](R& r, P) {
             r.pendingParagraphEnd_ = false; // the row's own line end takes its place
             r.breakLine();
         }},
        {"\\cell", 0,
         [](R& r, P) {
             // The tab goes out only when another cell's text follows in the
             // row; it takes the place of the paragraph end that closed the
             // cell.
             r.pendingParagraphEnd_ = false;
             r.flushPending();
             r.pendingCellSeparator_ = true;
         }},
        {"\\intbl", kInTable, [](R& r, P) { r.tableParagraph_ = true; }},
        {"\\sect", 0, [](R& r, P) { r.breakLine(); }},
        {"\\column", 0, [](R& r, P) { r.breakLine(); }},
    };
    return table;
}

std::vector<QByteArrayView> RTFReader::controlWordNames()
{
    std::vector<QByteArrayView> names;
    for (const CommandRow& row : commandTable())
        names.emplace_back(row.word.data(), qsizetype(row.word.size()));
    return names;
}

void RTFReader::createCommandDictionary()
{
    commandDictionary.clear();
    for (const CommandRow& row : commandTable())
        commandDictionary[row.word] = &row;
}

void RTFReader::beforeCharacter()
{
    flushPending();
    if (pendingCellSeparator_) {
        pendingCellSeparator_ = false;
        TextSegment("\t");
    }
}

void RTFReader::breakLine()
{
    flushPending();
    pendingCellSeparator_ = false;
    LineBreak();
}

// ---------------------------------------------------------------------------
// Shared readings and lookups

namespace {

// The first control word anywhere in the token, letters of either case, and
// its parameter; a token without one is the command by itself.
void splitCommand(QByteArrayView token, QByteArrayView& command, QByteArrayView& parameter)
{
    for (qsizetype i = token.indexOf('\\'); i >= 0; i = token.indexOf('\\', i + 1)) {
        if (const ControlWord word = controlWordAt(token, i, WordRule::EitherCase); word.found()) {
            command = token.sliced(i, word.wordEnd - i);
            parameter = token.sliced(word.wordEnd, word.end - word.wordEnd);
            return;
        }
    }
    command = token;
    parameter = QByteArrayView();
}

} // namespace

void RTFReader::parseCommand(QByteArrayView token, QByteArray& command, QByteArray& parameter)
{
    QByteArrayView c, p;
    splitCommand(token, c, p);
    command = c.toByteArray();
    parameter = p.toByteArray();
}

void RTFReader::parseCommand(const QString& token, QString& command, QString& parameter)
{
    const QByteArray bytes = token.toUtf8();
    QByteArrayView c, p;
    splitCommand(bytes, c, p);
    command = utf8Text(c);
    parameter = utf8Text(p);
}

bool RTFReader::booleanValue(const QString& parameter) { return boolValue(parameter.toUtf8()); }

qint64 RTFReader::scriptValue(qint64 direction, const QString& parameter)
{
    return scriptOf(direction, parameter.toUtf8());
}

Color RTFReader::lookUpColor(qint64 index) const
{
    if (index >= 0 && index < colors.size())
        return colors[qsizetype(index)];
    return Color::black();
}

RTFFontPtr RTFReader::lookUpFont(qint64 number) const
{
    auto it = fonts.constFind(number);
    if (it != fonts.constEnd())
        return it.value();
    return std::make_shared<RTFFont>();
}

void RTFReader::processGroupStart()
{
    pushStyle();
    GroupStart();
    ++stackLevel;
    groupOpenings_.push_back(tokenPosition_);
}

void RTFReader::pushStyle()
{
    // The group starts with its parent's state, shared: a copy is made only
    // when a word inside the group changes the state (writableStyle). Levels
    // that save the same state are counted, not stored, so a deep nest of
    // groups that change nothing costs almost nothing.
    if (!styleAttributes.empty() && styleAttributes.back().state == currentStyleAttributes)
        ++styleAttributes.back().levels;
    else
        styleAttributes.push_back({currentStyleAttributes, 1});
}

RTFStyleAttributes& RTFReader::writableStyle()
{
    if (currentStyleAttributes.use_count() > 1)
        currentStyleAttributes = std::make_shared<RTFStyleAttributes>(currentStyleAttributes.get());
    return *currentStyleAttributes;
}

void RTFReader::popStyle()
{
    if (styleAttributes.empty())
        return;
    currentStyleAttributes = styleAttributes.back().state;
    if (--styleAttributes.back().levels == 0)
        styleAttributes.pop_back();
}

// ---------------------------------------------------------------------------
// Styles

void RTFReader::collectStyleSteps(const QByteArray& key, std::vector<StyleStep>& steps)
{
    // A style may name another style; chains are followed to a fixed depth,
    // a style that is already being applied is not applied again (it would
    // never end), and one application runs a bounded number of words.
    constexpr int kMaxDepth = 16;
    if (styleDepth_ >= kMaxDepth || styleBudget_ <= 0)
        return;
    if (std::find(activeStyles_.begin(), activeStyles_.end(), key) != activeStyles_.end())
        return;
    const auto found = styleDefinitions_.constFind(key);
    if (found == styleDefinitions_.constEnd() || found->isEmpty())
        return;
    struct Guard {
        RTFReader& reader;
        Guard(RTFReader& r, const QByteArray& k)
            : reader(r)
        {
            reader.activeStyles_.push_back(k);
            ++reader.styleDepth_;
        }
        ~Guard()
        {
            reader.activeStyles_.pop_back();
            --reader.styleDepth_;
        }
    } guard(*this, key);

    // The stylesheet is not changed while the document is read, so the
    // steps may point into its text.
    const QByteArrayView d(*found);
    const qsizetype n = d.size();
    for (qsizetype p = d.indexOf('\\'); p >= 0 && p < n; p = d.indexOf('\\', p)) {
        const ControlWord scanned = controlWordAt(d, p, WordRule::StyleDefinition);
        if (!scanned.found()) {
            ++p;
            continue;
        }
        // The value is the number alone, without the delimiting space.
        const QByteArrayView word = d.sliced(p, scanned.wordEnd - p);
        const QByteArrayView value = d.sliced(scanned.wordEnd, scanned.numberEnd - scanned.wordEnd);
        if (--styleBudget_ < 0)
            break;
        p = scanned.end;
        const CommandRow* row = findCommand(word);
        if (!row)
            continue;
        // Applying a style sets formatting and puts no text in: a word that
        // makes text, or anything else but formatting, is passed over (plain
        // text, \'hh and \u are never taken up here). Otherwise a style of
        // many \tab words, used over and over, would make a small file
        // load as a huge one.
        if (row->word == "\\s")
            collectStyleSteps("s" + trimmed(value).toByteArray(), steps);
        else if (row->fields != 0)
            steps.push_back({row, value});
    }
}

std::vector<RTFReader::StyleStep> RTFReader::resolveStyle(const QByteArray& key)
{
    std::vector<StyleStep> steps;
    styleDepth_ = 0;
    styleBudget_ = 1024; // words one use of a style may run, its chain included
    activeStyles_.clear();
    collectStyleSteps(key, steps);

    // No word of a style makes text, so only the last word to write each
    // part of the state matters; the others go. Tab stops add up, so every
    // \tx after the last \pard stays.
    std::vector<bool> keep(steps.size(), true);
    quint64 written = 0;
    bool tabsCleared = false;
    for (std::size_t i = steps.size(); i-- > 0;) {
        const CommandRow& row = *steps[i].row;
        if (row.word == "\\tx") {
            keep[i] = !tabsCleared;
            continue;
        }
        const quint64 fields = row.fields;
        keep[i] = (fields & ~written) != 0;
        written |= fields;
        tabsCleared = tabsCleared || (fields & kTabStops);
    }
    std::vector<StyleStep> kept;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (keep[i])
            kept.push_back(steps[i]);
    return kept;
}

void RTFReader::processStyle(QByteArrayView parameter)
{
    // Each style is resolved once (its chain followed, its words merged) and
    // then each use runs the merged words, so the work of a use does not grow
    // with the length of the style's chain.
    const QByteArray key = "s" + trimmed(parameter).toByteArray();
    auto it = resolvedStyles_.find(key);
    if (it == resolvedStyles_.end())
        it = resolvedStyles_.emplace(key, resolveStyle(key)).first;
    const std::vector<StyleStep>& steps = it->second;
    for (const StyleStep& step : steps)
        step.row->run(*this, step.value);
}

} // namespace orvanel::rtf
