// setRTF and setRTFBytes: the way into the RTF reader for the rest of the program.
#pragma once

#include "rtf/reader/RTFUtilities.h"

#include <QByteArrayView>
#include <QString>

namespace orvanel::platform {
class StyledTextPane;
class PictureDecoder;
} // namespace orvanel::platform

namespace orvanel::rtf {

// Lays an RTF file's bytes into the pane (which the caller empties first) and
// puts the caret at the start with nothing selected. The bytes go in as the
// file holds them, so that \bin counts what the writer counted. Damaged
// picture data leaves the picture out; other errors pass to the caller, and
// the text laid in so far stays.
void setRTFBytes(platform::StyledTextPane& pane, QByteArrayView rtfBytes, bool applyStyles = true,
                 platform::PictureDecoder* pictures = nullptr);
// setRTF for RTF held as text (its UTF-8 bytes are read).
void setRTF(platform::StyledTextPane& pane, const QString& rtf, bool applyStyles = true,
            platform::PictureDecoder* pictures = nullptr);

} // namespace orvanel::rtf
