// The sort run: split, accept, order, then write title, headers, index
// numbers and entries into one text.
#include "sorting/SortEngine.h"

#include "sorting/EntryFunctions.h"
#include "sorting/SortList.h"

#include <QStringView>

#include <memory>

namespace orvanel::sorting {

namespace {

enum class Mode { Ascending, Descending, NoSort, Other };

Mode modeOf(const QString& mode)
{
    if (mode.compare(QLatin1String("ascending"), Qt::CaseInsensitive) == 0)
        return Mode::Ascending;
    if (mode.compare(QLatin1String("descending"), Qt::CaseInsensitive) == 0)
        return Mode::Descending;
    if (mode.compare(QLatin1String("nosort"), Qt::CaseInsensitive) == 0)
        return Mode::NoSort;
    return Mode::Other;
}

// Length of the first paragraph of a text: what a text pane shows as the
// title's own line.
qsizetype firstParagraphLength(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029)
            return i;
    }
    return text.size();
}

// The header rule for one written row, with the run state it carries.
class Headers {
public:
    Headers(bool groupnumbers) : groupnumbers_(groupnumbers) {}

    void writeFor(QString& out, QStringView stripped)
    {
        const QStringView first = firstCharacter(stripped);
        // Most rows share their group with the row before: skip the work then.
        if (first.size() == 1 && first[0].unicode() < 0x80) {
            char16_t c = first[0].unicode();
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - 32);
            if (previous_.size() == 1 && previous_[0].unicode() == c)
                return;
        }
        const QString letter = headerLetter(stripped);
        if (letter == previous_)
            return;
        if (groupnumbers_ && isNumericCharacter(QStringView(letter))) {
            if (!groupWritten_) {
                write(out, QStringLiteral("0-9"));
                groupWritten_ = true;
            }
        } else {
            write(out, letter);
        }
        previous_ = letter;
    }

private:
    void write(QString& out, const QString& header)
    {
        // A blank line closes the group before; the first header has none above it.
        if (!previous_.isEmpty())
            out.append(QLatin1Char('\n'));
        out.append(header);
        out.append(QLatin1String("\n\n"));
    }

    bool groupnumbers_;
    bool groupWritten_ = false;
    QString previous_;
};

} // namespace

SortResult sortList(const QString& source, const QString& title, const SortOptions& options,
                    const QString& mode)
{
    const Mode runMode = modeOf(mode);
    SortList list(prefixList(options.ignoreprefix), options);

    // Split at line feeds only; a carriage return is part of its entry.
    const QStringView text(source);
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    list.reserve(lines);
    std::unique_ptr<DuplicateSet> duplicates;
    if (options.checkdups)
        duplicates = std::make_unique<DuplicateSet>(list, lines);

    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView entry = text.mid(start, end - start);
        start = end + 1;
        // The duplicate test sees only the rows accepted so far.
        if (duplicates && duplicates->checkdup(entry))
            continue;
        if (isBlank(entry))
            continue;
        list.append(entry);
        if (duplicates)
            duplicates->add(list.rowCount() - 1);
    }
    duplicates.reset();

    std::vector<std::uint32_t> order;
    if (runMode != Mode::NoSort)
        order = list.ascendingOrder();

    SortResult result;
    const qsizetype rows = list.rowCount();
    const qsizetype indexWidth = options.addindexno ? QString::number(rows).size() + 2 : 0;
    result.text.reserve(source.size() + rows * (indexWidth + 1) + title.size() + 64);

    if (!isBlank(title)) {
        const QString upper = title.toUpper();
        result.text.append(upper);
        result.text.append(QLatin1String("\n\n"));
        result.titleLength = int(firstParagraphLength(upper));
    }

    if (runMode == Mode::Other)
        return result;

    const bool headers = options.addalphaheader && runMode != Mode::NoSort;
    Headers headerRule(options.groupnumbers);
    qsizetype counter = 0;
    for (qsizetype i = 0; i < rows; ++i) {
        qsizetype row = i;
        if (runMode == Mode::Ascending)
            row = order[size_t(i)];
        else if (runMode == Mode::Descending)
            row = order[size_t(rows - 1 - i)];
        ++counter;
        if (headers)
            headerRule.writeFor(result.text, list.strippedText(row));
        if (options.addindexno)
            result.text.append(indexzeropad(counter, rows, true));
        list.appendDisplayText(result.text, row);
        result.text.append(QLatin1Char('\n'));
    }
    result.count = int(counter);
    return result;
}

} // namespace orvanel::sorting
