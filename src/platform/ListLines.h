// How a list's text divides into lines and which of them count: the one rule
// behind every count of a pane, the counts the user sees included.
#pragma once

#include <QStringView>

namespace orvanel::platform {

// Blank: nothing but white space (or nothing).
bool isBlank(QStringView text);

// Lines end at line feeds only (a carriage return is an ordinary character
// inside a line); a line counts when it is not blank.
int countNonBlankLines(QStringView text);

} // namespace orvanel::platform
