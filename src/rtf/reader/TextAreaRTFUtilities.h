// setRTF: the one way into the RTF reader for the rest of the program.
#pragma once

#include "rtf/reader/RTFUtilities.h"

#include <QString>

namespace orvanel::platform {
class StyledTextPane;
class PictureDecoder;
} // namespace orvanel::platform

namespace orvanel::rtf {

// Lays the RTF text into the pane (which the caller empties first) and puts
// the caret at the start with nothing selected. Catches nothing: odd picture
// data throws RTFOutOfBoundsError, and the text laid in so far stays.
void setRTF(platform::StyledTextPane& pane, const QString& rtf, bool applyStyles = true,
            platform::PictureDecoder* pictures = nullptr);

} // namespace orvanel::rtf
