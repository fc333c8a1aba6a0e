// For widget tests: the lines a list pane shows, one a line, whichever line
// ends its text holds.
#pragma once

#include "platform/pane/ListPane.h"

#include <QString>

namespace orvanel::testing {

// A line ends at a line feed, a carriage return or the two together.
inline QString shownLines(const platform::ListPane& pane)
{
    QString text = pane.text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace orvanel::testing
