// One entry of an RTF document's font table.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace orvanel::rtf {

struct RTFFont {
    qint64 characterSet = -1; // the \fcharset number; -1 when none was given
    QString font;             // the font's name

    // A new font with the same name and character set.
    std::shared_ptr<RTFFont> clone() const { return std::make_shared<RTFFont>(*this); }
    // Character set 0 counts as a character set.
    bool hasCharSet() const { return characterSet >= 0; }
    void reset()
    {
        font.clear();
        characterSet = -1;
    }
};

using RTFFontPtr = std::shared_ptr<RTFFont>;

} // namespace orvanel::rtf
