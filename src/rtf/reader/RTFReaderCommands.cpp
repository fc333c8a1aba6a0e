// The control-word table and its handlers, the parameter readings and table
// lookups they share, and the stack of character states.
#include "rtf/reader/RTFReader.h"

#include "rtf/reader/RTFText.h"

#include <cmath>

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

} // namespace

void RTFReader::createCommandDictionary()
{
    commandDictionary.clear();
    addCommandItem("\\uc", &RTFReader::command_uc);
    addCommandItem("{", &RTFReader::command_open_brace);
    addCommandItem("}", &RTFReader::command_close_brace);
    addCommandItem("\\~", &RTFReader::command_esc_tidle);
    addCommandItem("\\_", &RTFReader::command_esc_underscore);
    addCommandItem("\\-", &RTFReader::command_esc_dash);
    addCommandItem("\\\\", &RTFReader::command_esc_backslash);
    addCommandItem("\\{", &RTFReader::command_esc_open_brace);
    addCommandItem("\\}", &RTFReader::command_esc_close_brace);
    addCommandItem("\\f", &RTFReader::command_f);
    addCommandItem("\\fs", &RTFReader::command_fs);
    addCommandItem("\\b", &RTFReader::command_b);
    addCommandItem("\\i", &RTFReader::command_i);
    addCommandItem("\\ul", &RTFReader::command_ul);
    addCommandItem("\\ulnone", &RTFReader::command_ulnone);
    addCommandItem("\\strike", &RTFReader::command_strike);
    addCommandItem("\\super", &RTFReader::command_super);
    addCommandItem("\\sub", &RTFReader::command_sub);
    addCommandItem("\\nosupersub", &RTFReader::command_nosupersub);
    addCommandItem("\\cs", &RTFReader::command_cs);
    addCommandItem("\\cf", &RTFReader::command_cf);
    addCommandItem("\\cb", &RTFReader::command_cb);
    addCommandItem("\\plain", &RTFReader::command_plain);
    addCommandItem("\\cbpat", &RTFReader::command_cbpat);
    addCommandItem("\\fi", &RTFReader::command_fi);
    addCommandItem("\\li", &RTFReader::command_li);
    addCommandItem("\\ql", &RTFReader::command_ql);
    addCommandItem("\\qc", &RTFReader::command_qc);
    addCommandItem("\\qr", &RTFReader::command_qr);
    addCommandItem("\\qf", &RTFReader::command_qf);
    addCommandItem("\\ri", &RTFReader::command_ri);
    addCommandItem("\\sa", &RTFReader::command_sa);
    addCommandItem("\\sb", &RTFReader::command_sb);
    addCommandItem("\\sl", &RTFReader::command_sl);
    addCommandItem("\\pagebb", &RTFReader::command_pagebb);
    addCommandItem("\\page", &RTFReader::command_page);
    addCommandItem("\\tx", &RTFReader::command_tx);
    addCommandItem("\\par", &RTFReader::command_par);
    addCommandItem("\\pard", &RTFReader::command_pard);
    addCommandItem("\\s", &RTFReader::command_s);
    addCommandItem("\\tab", &RTFReader::command_tab);
    addCommandItem("\\lquote", &RTFReader::command_lquote);
    addCommandItem("\\rquote", &RTFReader::command_rquote);
    addCommandItem("\\ldblquote", &RTFReader::command_ldblquote);
    addCommandItem("\\rdblquote", &RTFReader::command_rdblquote);
    addCommandItem("\\bullet", &RTFReader::command_bullet);
    addCommandItem("\\endash", &RTFReader::command_endash);
    addCommandItem("\\emdash", &RTFReader::command_emdash);
    addCommandItem("\\emspace", &RTFReader::command_emspace);
    addCommandItem("\\enspace", &RTFReader::command_enspace);
    addCommandItem("\\qmspace", &RTFReader::command_qmspace);
    addCommandItem("\\margl", &RTFReader::command_margl);
    addCommandItem("\\margr", &RTFReader::command_margr);
    addCommandItem("\\margt", &RTFReader::command_margt);
    addCommandItem("\\margb", &RTFReader::command_margb);
    addCommandItem("\\paperw", &RTFReader::command_paperw);
    addCommandItem("\\paperh", &RTFReader::command_paperh);
    addCommandItem("\\pict", &RTFReader::command_pict);
    addCommandItem("\\picw", &RTFReader::command_picw);
    addCommandItem("\\pich", &RTFReader::command_pich);
    addCommandItem("\\pngblip", &RTFReader::command_pngblip);
    addCommandItem("\\jpegblip", &RTFReader::command_jpegblip);
    addCommandItem("\\macpict", &RTFReader::command_macpict);
    addCommandItem("\\emfblip", &RTFReader::command_emfblip);
    addCommandItem("\\pmmetafile", &RTFReader::command_pmmetafile);
    addCommandItem("\\wmetafile", &RTFReader::command_wmetafile);
    addCommandItem("\\dibitmap", &RTFReader::command_dibitmap);
    addCommandItem("\\wbitmap", &RTFReader::command_wbitmap);
    // Line ends and cell separators, so that list entries held in lines or
    // table cells stay apart.
    addCommandItem("\\line", &RTFReader::command_line);
    addCommandItem("\\row", &RTFReader::command_row);
    addCommandItem("\\cell", &RTFReader::command_cell);
    addCommandItem("\\intbl", &RTFReader::command_intbl);
    // Page, section and column breaks end a line as well.
    addCommandItem("\\sect", &RTFReader::command_line);
    addCommandItem("\\column", &RTFReader::command_line);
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
// Handlers

void RTFReader::command_uc(QByteArrayView, QByteArrayView p) { writableStyle().unicodeSkipCount = n(p); }
void RTFReader::command_open_brace(QByteArrayView, QByteArrayView) { processGroupStart(); }
void RTFReader::command_close_brace(QByteArrayView, QByteArrayView) { processGroupEnd(); }

void RTFReader::command_esc_tidle(QByteArrayView, QByteArrayView)
{
    flushPending();
    if (pendingCellSeparator_) {
        pendingCellSeparator_ = false;
        TextSegment("\t");
    }
    NonbreakingSpace();
}

void RTFReader::command_esc_underscore(QByteArrayView, QByteArrayView)
{
    flushPending();
    if (pendingCellSeparator_) {
        pendingCellSeparator_ = false;
        TextSegment("\t");
    }
    NonbreakingHyphen();
}

void RTFReader::command_esc_dash(QByteArrayView, QByteArrayView) { HyphenationPoint(); }

void RTFReader::command_esc_backslash(QByteArrayView, QByteArrayView)
{
    flushPending();
    if (pendingCellSeparator_) {
        pendingCellSeparator_ = false;
        TextSegment("\t");
    }
    EscapedCharacter("\\");
}

void RTFReader::command_esc_open_brace(QByteArrayView, QByteArrayView)
{
    flushPending();
    if (pendingCellSeparator_) {
        pendingCellSeparator_ = false;
        TextSegment("\t");
    }
    EscapedCharacter("{");
}

void RTFReader::command_esc_close_brace(QByteArrayView, QByteArrayView)
{
    flushPending();
    if (pendingCellSeparator_) {
        pendingCellSeparator_ = false;
        TextSegment("\t");
    }
    EscapedCharacter("}");
}

void RTFReader::command_f(QByteArrayView, QByteArrayView p) { writableStyle().font = lookUpFont(n(p)); }

void RTFReader::command_fs(QByteArrayView, QByteArrayView p)
{
    // Half-points to whole points, halves away from zero.
    const double points = std::round(x(p) / 2.0);
    if (points >= 9.2e18)
        writableStyle().fontSize = std::numeric_limits<qint64>::max();
    else if (points <= -9.2e18)
        writableStyle().fontSize = std::numeric_limits<qint64>::min();
    else
        writableStyle().fontSize = qint64(points);
}

void RTFReader::command_b(QByteArrayView, QByteArrayView p) { writableStyle().bold = boolValue(p); }
void RTFReader::command_i(QByteArrayView, QByteArrayView p) { writableStyle().italic = boolValue(p); }
void RTFReader::command_ul(QByteArrayView, QByteArrayView p) { writableStyle().underline = boolValue(p); }
void RTFReader::command_ulnone(QByteArrayView, QByteArrayView) { writableStyle().underline = false; }
void RTFReader::command_strike(QByteArrayView, QByteArrayView p) { writableStyle().strikeThrough = boolValue(p); }
void RTFReader::command_super(QByteArrayView, QByteArrayView p) { writableStyle().scriptLevel = scriptOf(1, p); }
void RTFReader::command_sub(QByteArrayView, QByteArrayView p) { writableStyle().scriptLevel = scriptOf(-1, p); }
void RTFReader::command_nosupersub(QByteArrayView, QByteArrayView) { writableStyle().scriptLevel = 0; }
void RTFReader::command_cs(QByteArrayView, QByteArrayView p) { writableStyle().characterStyle = n(p); }

void RTFReader::command_cf(QByteArrayView, QByteArrayView p)
{
    writableStyle().textColor = lookUpColor(n(p));
    writableStyle().useForegroundColor = true;
}

void RTFReader::command_cb(QByteArrayView, QByteArrayView p)
{
    writableStyle().backgroundColor = lookUpColor(n(p));
    writableStyle().useBackgroundColor = true;
}

void RTFReader::command_plain(QByteArrayView, QByteArrayView) { writableStyle().reset(); }
void RTFReader::command_cbpat(QByteArrayView, QByteArrayView p)
{
    currentParagraphAttributes->backgroundColor = lookUpColor(n(p));
}
void RTFReader::command_fi(QByteArrayView, QByteArrayView p) { currentParagraphAttributes->firstIndent = x(p); }
void RTFReader::command_li(QByteArrayView, QByteArrayView p) { currentParagraphAttributes->leftMargin = x(p); }
void RTFReader::command_ql(QByteArrayView, QByteArrayView)
{
    currentParagraphAttributes->alignment = RTFAlignment::Left;
}
void RTFReader::command_qc(QByteArrayView, QByteArrayView)
{
    currentParagraphAttributes->alignment = RTFAlignment::Center;
}
void RTFReader::command_qr(QByteArrayView, QByteArrayView)
{
    currentParagraphAttributes->alignment = RTFAlignment::Right;
}
void RTFReader::command_qf(QByteArrayView, QByteArrayView)
{
    currentParagraphAttributes->alignment = RTFAlignment::Justified;
}
void RTFReader::command_ri(QByteArrayView, QByteArrayView p) { currentParagraphAttributes->rightMargin = x(p); }
void RTFReader::command_sa(QByteArrayView, QByteArrayView p) { currentParagraphAttributes->afterspace = x(p); }
void RTFReader::command_sb(QByteArrayView, QByteArrayView p) { currentParagraphAttributes->beforeSpace = x(p); }
void RTFReader::command_sl(QByteArrayView, QByteArrayView p) { currentParagraphAttributes->lineSpacing = x(p); }
void RTFReader::command_pagebb(QByteArrayView, QByteArrayView) { currentParagraphAttributes->pageBreak = true; }
void RTFReader::command_page(QByteArrayView command, QByteArrayView parameter)
{
    currentParagraphAttributes->pageBreak = true;
    command_line(command, parameter);
}
void RTFReader::command_tx(QByteArrayView, QByteArrayView p) { currentParagraphAttributes->tabStops.append(n(p)); }

void RTFReader::command_par(QByteArrayView, QByteArrayView)
{
    flushPending();
    pendingCellSeparator_ = false;
    if (tableParagraph_) {
        // The paragraph may be the last of its table cell: then the cell's
        // tab, not a line end, follows it, and the row stays one line.
        pendingParagraphEnd_ = true;
        return;
    }
    NewParagraph();
    currentParagraphAttributes->pageBreak = false;
}

void RTFReader::command_pard(QByteArrayView, QByteArrayView)
{
    currentParagraphAttributes->reset();
    tableParagraph_ = false;
}

void RTFReader::command_intbl(QByteArrayView, QByteArrayView) { tableParagraph_ = true; }

void RTFReader::command_s(QByteArrayView, QByteArrayView p)
{
    if (applyStyles)
        processStyle(p);
}

void RTFReader::command_tab(QByteArrayView, QByteArrayView) { emitText("\t"); }
void RTFReader::command_lquote(QByteArrayView, QByteArrayView) { emitText("'"); }
void RTFReader::command_rquote(QByteArrayView, QByteArrayView) { emitText("'"); }
void RTFReader::command_ldblquote(QByteArrayView, QByteArrayView) { emitText("\""); }
void RTFReader::command_rdblquote(QByteArrayView, QByteArrayView) { emitText("\""); }
void RTFReader::command_bullet(QByteArrayView, QByteArrayView) { emitText("\xE2\x80\xA2"); }
void RTFReader::command_endash(QByteArrayView, QByteArrayView) { emitText("\xE2\x80\x93"); }
void RTFReader::command_emdash(QByteArrayView, QByteArrayView) { emitText("\xE2\x80\x94"); }
void RTFReader::command_emspace(QByteArrayView, QByteArrayView) { emitText("\xE2\x80\x83"); }
void RTFReader::command_enspace(QByteArrayView, QByteArrayView) { emitText("\xE2\x80\x82"); }
void RTFReader::command_qmspace(QByteArrayView, QByteArrayView) { emitText("\xE2\x80\x81"); }
void RTFReader::command_margl(QByteArrayView, QByteArrayView p) { documentAttributes->leftMargin = n(p); }
void RTFReader::command_margr(QByteArrayView, QByteArrayView p) { documentAttributes->rightMargin = n(p); }
void RTFReader::command_margt(QByteArrayView, QByteArrayView p) { documentAttributes->topMargin = n(p); }
void RTFReader::command_margb(QByteArrayView, QByteArrayView p) { documentAttributes->bottomMargin = n(p); }
void RTFReader::command_paperw(QByteArrayView, QByteArrayView p) { documentAttributes->pageWidth = n(p); }
void RTFReader::command_paperh(QByteArrayView, QByteArrayView p) { documentAttributes->pageHeight = n(p); }

void RTFReader::command_pict(QByteArrayView, QByteArrayView)
{
    // A picture lives in a group that the file closes; \pict outside any
    // group, or in a group that never closes, would hide all later text.
    if (stackLevel <= 0 || !currentGroupCloses())
        return;
    pictureFlag = true;
    pictureStackLevel = getStackLevel();
    picw = 0;
    pich = 0;
    pictureData_.clear();
}

void RTFReader::command_picw(QByteArrayView, QByteArrayView p) { picw = n(p); }
void RTFReader::command_pich(QByteArrayView, QByteArrayView p) { pich = n(p); }
void RTFReader::command_pngblip(QByteArrayView, QByteArrayView) { pictureType = 1; }
void RTFReader::command_jpegblip(QByteArrayView, QByteArrayView) { pictureType = 2; }
void RTFReader::command_macpict(QByteArrayView, QByteArrayView) { pictureType = 3; }
void RTFReader::command_emfblip(QByteArrayView, QByteArrayView) { pictureType = -1; }
void RTFReader::command_pmmetafile(QByteArrayView, QByteArrayView) { pictureType = -1; }
void RTFReader::command_wmetafile(QByteArrayView, QByteArrayView) { pictureType = -1; }
void RTFReader::command_dibitmap(QByteArrayView, QByteArrayView) { pictureType = -1; }
void RTFReader::command_wbitmap(QByteArrayView, QByteArrayView) { pictureType = -1; }

void RTFReader::command_line(QByteArrayView, QByteArrayView)
{
    flushPending();
    pendingCellSeparator_ = false;
    LineBreak();
}

void RTFReader::command_row(QByteArrayView, QByteArrayView)
{
    pendingParagraphEnd_ = false; // the row's own line end takes its place
    flushPending();
    pendingCellSeparator_ = false;
    LineBreak();
}

void RTFReader::command_cell(QByteArrayView, QByteArrayView)
{
    // The tab goes out only when another cell's text follows in the row; it
    // takes the place of the paragraph end that closed the cell.
    pendingParagraphEnd_ = false;
    flushPending();
    pendingCellSeparator_ = true;
}

} // namespace orvanel::rtf
