// A reader that records its events as short lines, for the tests.
#pragma once

#include "platform/PictureDecoder.h"
#include "rtf/reader/RTFReader.h"

#include <QStringList>

namespace orvanel::testing {

// Each override below appends one line to events in call order, and the overrides for characters
// and line ends also extend text, so a test can check the event sequence and the resulting string
// separately.
class RecordingReader : public rtf::RTFReader {
public:
    explicit RecordingReader(bool applyStyles = true, platform::PictureDecoder* pictures = nullptr)
        : RTFReader(applyStyles, pictures)
    {
    }

    QStringList events;
    QString text; // TextSegment, EscapedCharacter and the control symbols, with \n for paragraph ends
    // Pictures in the order AddPicture received them; the matching events line keeps only width
    // and height.
    QList<platform::DecodedPicture> pictures;

    using RTFReader::codePage;
    using RTFReader::colors;
    using RTFReader::document;
    using RTFReader::encoding;
    using RTFReader::fonts;
    using RTFReader::header;
    using RTFReader::stackLevel;
    using RTFReader::styles;

protected:
    void AddPicture(const platform::DecodedPicture& p) override
    {
        events << QStringLiteral("picture %1x%2").arg(p.width).arg(p.height);
        pictures << p;
    }
    // Word and parameter are joined with a bar, so an empty parameter still shows as a trailing
    // bar.
    void CommandSegment(QByteArrayView c, QByteArrayView p) override
    {
        events << QStringLiteral("command %1|%2").arg(QString::fromUtf8(c), QString::fromUtf8(p));
    }
    void EndOfParsing(const rtf::RTFDocumentAttributes&) override { events << "end"; }
    void EscapedCharacter(QByteArrayView t) override
    {
        events << "escaped " + QString::fromUtf8(t);
        text += QString::fromUtf8(t);
    }
    void GroupEnd() override { events << "}"; }
    void GroupStart() override { events << "{"; }
    void HyphenationPoint() override { events << "hyphenation"; }
    void InfoGroupSegment(QByteArrayView g) override { events << "info " + QString::fromUtf8(g); }
    void NewParagraph() override
    {
        events << "par";
        text += '\n';
    }
    // Adds the same newline as NewParagraph, so only events tells a line break from a paragraph
    // end.
    void LineBreak() override
    {
        events << "line";
        text += '\n';
    }
    // In text the nonbreaking hyphen and space become a plain '-' and ' ', while HyphenationPoint
    // adds nothing to text.
    void NonbreakingHyphen() override
    {
        events << "nbhyphen";
        text += '-';
    }
    void NonbreakingSpace() override
    {
        events << "nbspace";
        text += ' ';
    }
    void SkippedGroup(QByteArrayView g) override { events << "skipped " + QString::fromUtf8(g); }
    void StartOfParsing() override { events << "start"; }
    void TextSegment(QByteArrayView t) override
    {
        events << "text " + QString::fromUtf8(t);
        text += QString::fromUtf8(t);
    }
};

} // namespace orvanel::testing
