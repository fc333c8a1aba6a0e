// The event-driven RTF parser. A caller makes one reader, calls parse once
// with the whole text of an RTF file and receives what the file holds through
// the virtual event methods below, which a subclass overrides (the text-pane
// sink TextAreaRTFReader is one). The header tables (fonts, colours,
// stylesheet) stay readable after the parse, for the RTF writer's style
// extraction among others.
//
// The reader works on the UTF-8 bytes of the text: every position is a byte
// position, text runs go out as the bytes of the file, and the characters
// the reader makes itself (escapes, \u, quotes) go out as UTF-8.
#pragma once

#include "rtf/reader/RTFDocumentAttributes.h"
#include "rtf/reader/RTFFont.h"
#include "rtf/reader/RTFParagraphAttributes.h"
#include "rtf/reader/RTFStyleAttributes.h"
#include "rtf/reader/RTFUtilities.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvanel::platform {
class PictureDecoder;
struct DecodedPicture;
} // namespace orvanel::platform

namespace orvanel::rtf {

class RTFReader {
public:
    // applyStyles: whether \s applies the formatting of that style's
    // stylesheet entry.
    // pictures: decodes \pict data; without one no picture is made.
    explicit RTFReader(bool applyStyles, platform::PictureDecoder* pictures = nullptr);
    virtual ~RTFReader();
    RTFReader(const RTFReader&) = delete;
    RTFReader& operator=(const RTFReader&) = delete;

    // Runs the whole pipeline over one RTF file: its bytes as the file holds
    // them (parseBytes, the loading path), or text that has them as UTF-8.
    void parse(const QString& rtf);
    void parseBytes(QByteArrayView rtf);

    // Registers a control word (with its backslash) whose groups are skipped.
    void addSkipGroup(const QByteArray& word);
    // A text listing of the font, colour and style tables.
    QString dump() const;
    // Every control word the reader acts on, with its backslash ("\\b"; "{"
    // and "}" for the braces), in the order of its table.
    static std::vector<QByteArrayView> controlWordNames();

    RTFParagraphAttributes& getCurrentParagraphAttributes() { return *currentParagraphAttributes; }
    // The current character state, to change (it becomes this group's own).
    RTFStyleAttributes& getCurrentStyle() { return writableStyle(); }
    // The current character state, to read.
    const RTFStyleAttributes& currentStyle() const { return *currentStyleAttributes; }
    QByteArray getLastText() const { return lastText.toByteArray(); }
    bool getPictureFlag() const { return pictureFlag; }
    qint64 getStackLevel() const { return stackLevel; }

    // Colour number index of the colour table; black outside it.
    Color lookUpColor(qint64 index) const;
    // The font-table entry itself, or a new empty font (not stored) when the
    // table has no such number. Never null.
    RTFFontPtr lookUpFont(qint64 number) const;
    // The stylesheet definition stored under key ("s3", "default"), or "".
    QString lookUpStyle(const QString& key) const;
    // Reads one colour-table text ("\colortbl;\red255\green0\blue0;") and
    // appends its colours.
    void parseColors(QByteArrayView text);

    // Splits a token into control word and parameter: "\fs24 " gives "\fs"
    // and "24 "; "\b " gives "\b" and " "; a token without a control word
    // ("{", "\'e9") gives the whole token and "".
    static void parseCommand(const QString& token, QString& command, QString& parameter);
    static void parseCommand(QByteArrayView token, QByteArray& command, QByteArray& parameter);
    // True for an empty or blank parameter and for any number but 0.
    static bool booleanValue(const QString& parameter);
    // direction (1 superscript, -1 subscript) unless the parameter is the number 0.
    static qint64 scriptValue(qint64 direction, const QString& parameter);

    // The tables of the parsed document, read-only for other code (the RTF
    // writer's style extraction reads them).
    const QMap<QString, QString>& styleTable() const { return styles; }
    const QMap<qint64, RTFFontPtr>& fontTable() const { return fonts; }
    const QList<Color>& colorTable() const { return colors; }
    const RTFDocumentAttributes& getDocumentAttributes() const { return *documentAttributes; }
    qint64 getEncoding() const { return encoding; }
    qint64 getCodePage() const { return codePage; }

protected:
    // Events. Each default does nothing; a subclass overrides the ones it
    // handles. Texts are UTF-8 (runs of the file's own bytes, or characters
    // the reader made).
    virtual void AddPicture(const platform::DecodedPicture& picture);
    // Whether AddPicture looks at a picture's pixels. A sink that answers
    // false gets pictures with their size but no image, and no picture is
    // decoded for it: decoding a large picture costs seconds and memory.
    virtual bool usesPicturePixels() const { return true; }
    virtual void CommandSegment(QByteArrayView command, QByteArrayView parameter);
    virtual void EndOfParsing(const RTFDocumentAttributes& attributes);
    virtual void EscapedCharacter(QByteArrayView text);
    virtual void GroupEnd();
    virtual void GroupStart();
    virtual void HyphenationPoint();
    virtual void InfoGroupSegment(QByteArrayView group);
    virtual void NewParagraph();
    // \line, \row, \page, \sect and \column: a line ends inside the paragraph,
    // after a table row or at a page, section or column break.
    virtual void LineBreak();
    virtual void NonbreakingHyphen();
    virtual void NonbreakingSpace();
    virtual void SkippedGroup(QByteArrayView group);
    virtual void StartOfParsing();
    virtual void TextSegment(QByteArrayView text);

    // The reader's state, open to subclasses.
    bool applyStyles = false;
    qint64 codePage = 0; // \ansicpg
    QList<Color> colors; // colour table
    std::unique_ptr<RTFParagraphAttributes> currentParagraphAttributes;
    RTFStyleAttributesPtr currentStyleAttributes;
    QByteArrayView document; // document part of the normalised text
    std::unique_ptr<RTFDocumentAttributes> documentAttributes;
    qint64 encoding = 0;            // 0 \ansi, 1 \mac, 2 \pc
    QMap<qint64, RTFFontPtr> fonts; // font table
    QByteArray header;              // header part of the normalised text
    QList<QByteArray> headerGroups; // top-level pieces of the header
    QByteArrayView lastText;        // last text run before a token
    // The token grammar as regular expressions. The tokenizer scans by hand
    // (one pass, no allocation per token); these state the grammar it
    // follows and the tests hold the scanner to them.
    QRegularExpression parserCommand;
    QRegularExpression parserText;
    qint64 pich = 0;
    bool pictureFlag = false;
    qint64 pictureStackLevel = 0;
    qint64 pictureType = 0; // 1 png, 2 jpeg, 3 macpict, -1 the others
    qint64 picw = 0;
    QByteArray skipGroup; // raw text of the group being skipped
    QHash<QByteArray, QByteArray> skipGroups;
    qint64 skipLevel = kNotSkipping;
    bool skipping = false;
    qint64 stackLevel = 0;
    // The saved character states, innermost last; one entry stands for as
    // many group levels in a row as saved the same state.
    struct SavedStyle {
        RTFStyleAttributesPtr state;
        qint64 levels = 1;
    };
    std::vector<SavedStyle> styleAttributes;
    QMap<QString, QString> styles; // stylesheet: "s1", "default" -> definition

    static constexpr qint64 kNotSkipping = 10000000;

private:
    friend struct RTFReaderTestAccess;

public:
    // The patterns of parserCommand and parserText.
    static const char* const kCommandPattern;
    static const char* const kTextPattern;

private:
    void reset();
    void createParsers();
    // Each pass writes its text whole into out, or gives false and leaves
    // out alone when it has nothing to change.
    bool convertBinaryCommands(QByteArrayView text, QByteArray& out) const;
    static bool isBinCommand(QByteArrayView text, qsizetype p, QByteArrayView& digits);
    bool makeSubsitutions(QByteArrayView text, QByteArray& out) const;
    static bool removeReturns(QByteArrayView text, QByteArray& out);
    // Whether the text holds a "{\*\" group opening anywhere.
    static bool containsCommentGroup(QByteArrayView text);
    static QByteArray stripCommentGroups(QByteArrayView text);
    // borrowed: text wraps the caller's bytes without a copy.
    void parseText(QByteArray text, bool borrowed = false);
    static qsizetype findheaderEnd(QByteArrayView text);
    void parseHeaderAndDocument(QByteArrayView text);
    static bool isEscaped(QByteArrayView text, qsizetype p);
    static bool startsWith(QByteArrayView text, QByteArrayView prefix);

    // Header tables.
    void parseHeader();
    static QByteArrayView stripGroup(QByteArrayView text);
    void parsePreamble(QByteArrayView text);
    // Where the opening words of a document without header tables end.
    static qsizetype preambleEnd(QByteArrayView text);
    void parseFonts(QByteArrayView text);
    void parseStyles(QByteArrayView text);

    // Document groups.
    void parseDocument();
    // One top-level piece: a whole group or a run of text between groups.
    struct Piece {
        QByteArrayView text;
        bool dropped = false; // a "{\*\" group, or an info, header or footer piece
    };
    static std::vector<Piece> findGroups(QByteArrayView text);
    void processGroups(std::vector<Piece>& pieces);

    // Tokenizer and dispatch.
    void processText(QByteArrayView text);
    static std::vector<qsizetype> findUnclosedOpenings(QByteArrayView text);
    // Whether the innermost open group has its closing brace in the text.
    bool currentGroupCloses();
    qint64 processToken(QByteArrayView command, QByteArrayView parameter);
    static qint64 calculateSkip(QByteArrayView text, qsizetype position, qint64 count);
    bool isSkipGroup(bool previousTokenOpenedGroup, QByteArrayView command) const;
    void addToSkipText(QByteArrayView text);
    // One control word: how it is spelt, the parts of the reader's state it
    // writes, and what it does with its parameter (digits with their
    // delimiting space, possibly empty). commandTable holds a row for every
    // word the reader knows (RTFReaderCommands.cpp).
    struct CommandRow {
        std::string_view word; // with its backslash; a literal
        // 0 for a word that makes text or an event, which a style passes over.
        quint64 fields;
        void (*run)(RTFReader& reader, QByteArrayView parameter);
    };
    static std::span<const CommandRow> commandTable();
    // The word's row, or null.
    const CommandRow* findCommand(QByteArrayView word) const;
    void processStyle(QByteArrayView parameter);
    // One formatting word that applying a style runs.
    struct StyleStep {
        const CommandRow* row;
        QByteArrayView value;
    };
    void collectStyleSteps(const QByteArray& key, std::vector<StyleStep>& steps);
    std::vector<StyleStep> resolveStyle(const QByteArray& key);
    void processUnicode(qint64 value);

    // Escapes, group ends and pictures.
    void processEscapedCharacter(int value);
    void processGroupEnd();
    std::optional<platform::DecodedPicture> openMacPicture(const QByteArray& bytes);
    std::optional<platform::DecodedPicture> openPicture(const QByteArray& bytes, int kind);
    std::optional<platform::DecodedPicture> fitToCanvas(std::optional<platform::DecodedPicture> picture);
    RTFUtilities::PictureUse pictureUse() const;

    // What waits for the next text: a lead byte of a double-byte character,
    // a high surrogate, the paragraph end of a table cell (which a cell end
    // drops); flushPending lets them out, a cell separator goes out by itself.
    void flushPending();
    // Only the characters: a lead byte and a high surrogate.
    void flushCharacters();
    void emitText(QByteArrayView text);
    // What a control symbol's character lets out first: what waits, and a
    // table cell's tab.
    void beforeCharacter();
    // A line end of \line, \row, \page, \sect or \column.
    void breakLine();

    // The dictionary of commandTable, and the stack of character states.
    void createCommandDictionary();
    void processGroupStart();
    void pushStyle();
    void popStyle();
    // The current state, made the group's own first when it is still shared
    // with an enclosing group.
    RTFStyleAttributes& writableStyle();
    const TextEncoding* escapeEncoding(bool& fromFont);

    std::unordered_map<std::string_view, const CommandRow*> commandDictionary; // the rows by word
    platform::PictureDecoder* pictureDecoder_ = nullptr;
    QHash<QByteArray, QByteArray> styleDefinitions_; // the stylesheet as bytes
    bool lastTokenOpenedGroup_ = false;              // whether the previous token was "{"
    QByteArray pictureData_;                         // hexadecimal runs of the open picture group
    std::vector<qsizetype> groupOpenings_;           // byte position of each open group's "{"
    std::vector<qsizetype> unclosedOpenings_;        // byte positions of "{" never closed
    bool unclosedKnown_ = false;                     // unclosedOpenings_ found (when first needed)
    QByteArrayView scannedText_;                     // the text processText runs over
    qsizetype tokenPosition_ = 0;                    // byte position of the token being handled
    QByteArray normalisedText_; // the normalised text (header, document and lastText point into it)
    QByteArray processedText_;  // the document without its dropped groups, when any
    int pendingLeadByte_ = -1;  // first byte of a double-byte character
    const TextEncoding* pendingLeadEncoding_ = nullptr;
    char16_t pendingHighSurrogate_ = 0;
    bool pendingCellSeparator_ = false;
    bool pendingParagraphEnd_ = false; // a \par in a table cell, until the cell ends
    bool tableParagraph_ = false;      // \intbl since the last \pard
    int styleDepth_ = 0;               // nesting of styles while one is resolved
    int styleBudget_ = 0;              // words the style being resolved may still run
    std::vector<QByteArray> activeStyles_;
    std::map<QByteArray, std::vector<StyleStep>> resolvedStyles_; // "s3" -> its merged words
};

} // namespace orvanel::rtf
