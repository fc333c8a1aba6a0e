// Style objects made from the stylesheet of a document the RTF reader has
// parsed: one RTFParagraphStyle per "\s" entry, one RTFCharacterStyle per
// "\cs" entry. They read the reader's tables and change nothing in it.
#pragma once

#include "rtf/reader/RTFReader.h"
#include "rtf/writer/RTFCharacterStyle.h"
#include "rtf/writer/RTFParagraphStyle.h"

#include <memory>
#include <vector>

namespace orvanel::rtf {

// In the order the reader's style table lists its keys. The reader drops
// "{\*\" groups, character-style entries among them, before it reads the
// stylesheet, so after a parse this list is empty.
std::vector<std::shared_ptr<RTFCharacterStyle>> getCharacterStyles(const RTFReader& reader);
std::vector<std::shared_ptr<RTFParagraphStyle>> getParagraphStyles(const RTFReader& reader);

// A style name as a stylesheet holds it, with its "\'hh", "\uN" and "\\",
// "\{", "\}" escapes turned back into characters ("\'hh" in the document's
// code page, Windows-1252 when it names none).
QString unescapeRTFName(const QString& name, qint64 codePage = 0);

} // namespace orvanel::rtf
