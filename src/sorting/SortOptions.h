// The sort options as the preferences window holds them and the store keeps
// them: the eight the user sets, and spiltby, a ninth stored setting with no
// visible control that nothing reads. A snapshot is what one sort run reads.
#pragma once

#include <QString>
#include <QStringList>

namespace orvanel::sorting {

// Rows of the case-change pop-up, by index.
enum class CaseChange {
    NoCase = 0,
    AllLowerCase = 1,
    AllUpperCase = 2,
    CapitalizeEachWord = 3,
    CapitalizeFirstWord = 4,
};

// "No Case", "All LowerCase", "All UpperCase", "Capitalize 1st Letter of Each Word",
// "Capitalize 1st Letter of 1st Word"
QStringList caseChangeRowTexts();
// "Line", "Paragraph"
QStringList spiltbyRowTexts();

struct SortOptions {
    QString ignoreprefix = QStringLiteral("A\rAn\rThe");
    int spiltby = 0;    // row index; stored and restored, read by nothing else
    int casechange = 0; // row index, see CaseChange
    bool smartsort = true;
    bool checkdups = false;
    bool addalphaheader = false;
    bool groupnumbers = false;
    bool addindexno = false;
    bool accentsort = true;

    bool operator==(const SortOptions&) const = default;
};

// Each setting as the store keeps it and the preferences window holds it:
// its key, which also names the control holding it, and where SortOptions
// keeps it: as text, as a pop-up's row number or as a switch.
struct OptionField {
    const char* key;
    QString SortOptions::*text = nullptr;
    int SortOptions::*row = nullptr;
    QStringList (*rows)() = nullptr; // the pop-up's rows, in order
    bool SortOptions::*on = nullptr;
};

// In the order the settings are stored and loaded.
inline constexpr OptionField optionFields[] = {
    {.key = "ignoreprefix", .text = &SortOptions::ignoreprefix},
    {.key = "spiltby", .row = &SortOptions::spiltby, .rows = spiltbyRowTexts},
    {.key = "casechange", .row = &SortOptions::casechange, .rows = caseChangeRowTexts},
    {.key = "smartsort", .on = &SortOptions::smartsort},
    {.key = "checkdups", .on = &SortOptions::checkdups},
    {.key = "addalphaheader", .on = &SortOptions::addalphaheader},
    {.key = "groupnumbers", .on = &SortOptions::groupnumbers},
    {.key = "addindexno", .on = &SortOptions::addindexno},
    {.key = "accentsort", .on = &SortOptions::accentsort},
};

} // namespace orvanel::sorting
