// Row texts of the two option pop-ups; their order is part of the stored option.
#include "sorting/SortOptions.h"

namespace orvanel::sorting {

QStringList caseChangeRowTexts()
{
    return {QStringLiteral("No Case"), QStringLiteral("All LowerCase"), QStringLiteral("All UpperCase"),
            QStringLiteral("Capitalize 1st Letter of Each Word"), QStringLiteral("Capitalize 1st Letter of 1st Word")};
}

QStringList spiltbyRowTexts() { return {QStringLiteral("Line"), QStringLiteral("Paragraph")}; }

} // namespace orvanel::sorting
