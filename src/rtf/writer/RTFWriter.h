// Builds an RTF document in memory and writes it out as one text. Used as a
// cursor: every setter acts on the open group, else on the current paragraph,
// else (before the first paragraph) on the default context, whose font is the
// document's default font and which is never written as a paragraph.
#pragma once

#include "rtf/reader/RTFDocumentAttributes.h"
#include "rtf/reader/RTFUtilities.h"
#include "rtf/writer/RTFCharacterStyle.h"
#include "rtf/writer/RTFContext.h"
#include "rtf/writer/RTFDictionary.h"
#include "rtf/writer/RTFParagraphStyle.h"
#include "rtf/writer/RTFStyleLookups.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvanel::rtf {

class RTFWriter : public RTFContextLookups {
public:
    RTFWriter();

    // Styles are held by reference: later changes to them are written.
    // Null pointers are ignored.
    void addCharacterStyle(std::shared_ptr<RTFCharacterStyle> style);
    void addParagraphStyle(std::shared_ptr<RTFParagraphStyle> style);
    void addTabStop(double position);

    // A new paragraph becomes current; an open group is closed.
    void newParagraph();
    // Opens a new group in the current paragraph (closing an open one).
    void startGroup();
    void endGroup();
    // The open group, else the current paragraph (or the default context).
    std::shared_ptr<RTFContext> getContext() const;

    // Inches; stored in twips.
    void setDocumentMargins(double left, double right, double top, double bottom);
    void setPageSize(double width, double height);
    const RTFDocumentAttributes& getDocumentAttributes() const { return docAttributes; }

    void setAfterSpace(double inches);
    void setAlignment(RTFAlignment alignment);
    void setBackgroundColor(const Color& color);
    void setBeforeSpace(double inches);
    void setBold();
    void setCharacterStyle(const QString& styleName);
    void setFirstIndent(double inches);
    void setFont(const QString& fontName);
    void setFontSize(qint64 points);
    void setForegroundColor(const Color& color);
    void setItalic();
    void setLeftMargin(double inches);
    void setLineSpacing(double multiple);
    void setPageBreak();
    void setParagraphBackgroundColor(const Color& color);
    void setParagraphStyle(const QString& styleName);
    void setPicture(const QString& rtfPicture);
    void setPlain();
    void setRightMargin(double inches);
    void setStrikeThrough();
    void setSubscript(qint64 points);
    void setSuperscript(qint64 points);
    // Replaces the open context's text by its escaped RTF form.
    void setText(const QString& text);
    void setUnderline();

    // Lookups of the last document written. getFontNumber and getColorNumber
    // throw RTFMissingKeyError for a font or colour it does not hold.
    QString getCharacterStyle(const QString& styleName) const override;
    QString getColorNumber(const Color& color) const override;
    QString getFontNumber(const QString& fontName) const override;
    QString getParagraphStyle(const QString& styleName) const override;

    // The whole document, built anew on every call.
    QString getRTF();

private:
    void findFontNames();
    void findColors();
    void writeProlog();
    void writeFontTable();
    void writeColorTable();
    void writeStylesheet();
    void writeParagraphStyle(const RTFParagraphStyle& style);
    void writeCharacterStyle(const RTFCharacterStyle& style);
    void writeInfogroup();
    void writePreliminaries();
    void writeContent();

    std::vector<std::shared_ptr<RTFCharacterStyle>> characterStyles;
    RTFDictionary colorList;
    std::vector<std::shared_ptr<RTFContext>> contextList;
    std::shared_ptr<RTFContext> currentContext;
    std::shared_ptr<RTFContext> defaultContext;
    RTFDocumentAttributes docAttributes;
    RTFDictionary fontList;
    std::vector<std::shared_ptr<RTFParagraphStyle>> paragraphStyles;
    QStringList rtfData;
    std::shared_ptr<RTFContext> subcontext;
};

} // namespace orvanel::rtf
