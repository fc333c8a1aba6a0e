// Turns the source pane's text into the sorted pane's text.
#pragma once

#include "platform/Result.h"
#include "sorting/SortOptions.h"

#include <QString>
#include <QStringView>

namespace orvanel::sorting {

struct SortResult {
    QString text;  // the sorted pane's whole text
    int count = 0; // rows written (the sorted count badge)
    // Length in QChars of the title paragraph at the start of text (without its
    // line feed), to be centred; -1 when no title line was written.
    int titleLength = -1;
    // At least one entry was looked at for its prefix. The prefix list then
    // reads with line feeds for carriage returns (normalisePrefixText), in its
    // control and in what is stored from it, as it always has after a sort.
    bool prefixesLookedUp = false;
};

// The three sort commands: rows in ascending order, the exact reverse of
// that, or as they were entered.
enum class SortMode { Ascending, Descending, NoSort };

// Throws nothing: a list that does not fit in memory is a failure whose
// reason (messages::sortOutOfMemory) the caller shows; nothing was sorted
// then, and the source is untouched.
platform::Result<SortResult> sortList(const QString& source, const QString& title, const SortOptions& options,
                                      SortMode mode);

// The same with the mode given by its name, for callers that read it as text
// (the sort_file tool's command line, tables of cases): "ascending",
// "descending" or "nosort", letter case ignored. Any other name writes the
// title alone.
platform::Result<SortResult> sortList(const QString& source, const QString& title, const SortOptions& options,
                                      QStringView modeName);

} // namespace orvanel::sorting
