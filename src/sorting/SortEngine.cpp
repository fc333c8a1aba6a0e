// The sort run: split, accept, order, then write title, headers, index
// numbers and entries into one text.
#include "sorting/SortEngine.h"
#include "platform/ListLines.h"

#include "sorting/AsciiText.h"
#include "sorting/CaseMapping.h"
#include "sorting/EntryFunctions.h"
#include "sorting/Parallel.h"
#include "sorting/SortList.h"
#include "sorting/SortMessages.h"

#include <QStringView>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace orvanel::sorting {

namespace {

// Fewest rows a writing part gets: half a sorting part, as writing a row (its
// case change, header test and copy) does more than keying it does, so half
// as many rows make a part worth a thread.
constexpr std::size_t kSmallestWritePart = kSmallestRowPart / 2;

// None for a name that is not a mode's.
std::optional<SortMode> modeNamed(QStringView name)
{
    if (name.compare(QLatin1String("ascending"), Qt::CaseInsensitive) == 0)
        return SortMode::Ascending;
    if (name.compare(QLatin1String("descending"), Qt::CaseInsensitive) == 0)
        return SortMode::Descending;
    if (name.compare(QLatin1String("nosort"), Qt::CaseInsensitive) == 0)
        return SortMode::NoSort;
    return std::nullopt;
}

// Where a part of the output goes: with no target it only counts, so that a
// first pass can size the text that a second pass writes without appends.
struct Sink {
    QChar* target = nullptr;
    qsizetype length = 0;

    void put(QStringView text)
    {
        if (target && !text.isEmpty())
            std::memcpy(target + length, text.data(), size_t(text.size()) * sizeof(QChar));
        length += text.size();
    }
    void put(char16_t c)
    {
        if (target)
            target[length] = QChar(c);
        ++length;
    }
    QChar* cursor() const { return target ? target + length : nullptr; }
};

// The letter a row is listed under: headerLetter of its stripped text, the
// text its key is made from. A key that begins with no ASCII letter or digit
// ("?" for "中") rules out the accent-free letter without working out the
// first character's ASCII form again: that form, when there is one, begins
// the key.
QString groupLetter(const SortList& list, qsizetype row, bool accentsort)
{
    const std::string_view key = list.compareKey(row);
    const bool asciiLetter = accentsort && !key.empty() && isAsciiLetterOrDigit(char16_t(key.front()));
    return headerLetter(list.strippedText(row), asciiLetter);
}

// The header rule for the written rows, with the run state it carries: the
// previous letter (always one that agrees with the letter of the row written
// before) and whether "0-9" has been written. Letters are compared by their
// caseless forms, so "K" and the Kelvin sign share one group.
class Headers {
public:
    Headers(bool groupnumbers, bool accentsort, QString previous, bool groupWritten)
        : groupnumbers_(groupnumbers)
        , accentsort_(accentsort)
        , groupWritten_(groupWritten)
        , previous_(std::move(previous))
        , previousCaseless_(caselessForm(previous_))
    {
    }

    void writeFor(Sink& out, const SortList& list, qsizetype row)
    {
        // Most rows share their group with the row before: tell that from the
        // first unit the row keeps, without reading its text.
        const int first = list.strippedFirstUnit(row);
        if (first >= 0 && first < 0x80) {
            const char16_t c = asciiUpper(char16_t(first));
            if (previous_.size() == 1 && previous_[0].unicode() == c)
                return;
        }
        const QString letter = groupLetter(list, row, accentsort_);
        QString caseless = caselessForm(letter);
        if (caseless == previousCaseless_) {
            previous_ = letter; // the same group; keeps the quick test above useful
            return;
        }
        if (groupnumbers_ && isNumericCharacter(QStringView(letter))) {
            if (!groupWritten_) {
                write(out, u"0-9");
                groupWritten_ = true;
            }
        } else {
            write(out, letter);
        }
        previous_ = letter;
        previousCaseless_ = std::move(caseless);
    }

private:
    void write(Sink& out, QStringView header)
    {
        // A blank line closes the group before; the first header has none above it.
        if (!previous_.isEmpty())
            out.put(u'\n');
        out.put(header);
        out.put(u'\n');
        out.put(u'\n');
    }

    bool groupnumbers_;
    bool accentsort_;
    bool groupWritten_;
    QString previous_;
    QString previousCaseless_;
};

// The title as the sorted text opens with it: in capitals, then a blank
// line. Empty for a blank title, which leaves titleLength alone.
QString titleBlockOf(const QString& title, int& titleLength)
{
    if (platform::isBlank(title))
        return QString();
    QString block = upperCase(title);
    // What a text pane shows as the title's own line.
    titleLength = int(platform::shownLineEndFrom(block, 0));
    block.append(QLatin1String("\n\n"));
    return block;
}

// Which row goes at each written position: the ascending order read forwards
// or backwards, or, unsorted, the rows as they were accepted.
class RowOrder {
public:
    RowOrder(SortMode mode, const std::vector<std::uint32_t>& ascending, qsizetype rows)
        : mode_(mode)
        , ascending_(ascending)
        , rows_(rows)
    {
    }

    qsizetype rowAt(qsizetype position) const
    {
        switch (mode_) {
        case SortMode::Ascending: return ascending_[size_t(position)];
        case SortMode::Descending: return ascending_[size_t(rows_ - 1 - position)];
        default: return position;
        }
    }

private:
    SortMode mode_;
    const std::vector<std::uint32_t>& ascending_;
    qsizetype rows_;
};

// Writes headers, index numbers and display texts of all rows after the
// title. The rows are cut into parts that are written side by side; each part
// starts from the header state the rows before it leave behind.
class RowsWriter {
public:
    RowsWriter(const SortList& list, const SortOptions& options, const RowOrder& order, bool headers)
        : list_(list)
        , options_(options)
        , order_(order)
        , headers_(headers)
        , rows_(list.rowCount())
        , width_(indexWidth(rows_))
        , parts_(partsFor(std::size_t(rows_), kSmallestWritePart, kPartsPerWorker))
    {
        bounds_.resize(size_t(parts_) + 1);
        for (int part = 0; part <= parts_; ++part)
            bounds_[size_t(part)] = rows_ * part / parts_;
        partHasDigit_ = partsWithDigit();
    }

    // Each part is gone through twice: once to count its length, once to
    // write it into its place in the one result text, so nothing is appended.
    QString write(const QString& titleBlock) const
    {
        std::vector<qsizetype> offsets(static_cast<std::size_t>(parts_) + 1, titleBlock.size());
        runParts(parts_, [&](int part) {
            Sink counter;
            writePart(part, counter);
            offsets[size_t(part) + 1] = counter.length;
        });
        for (int part = 0; part < parts_; ++part)
            offsets[size_t(part) + 1] += offsets[size_t(part)];
        QString text(offsets.back(), Qt::Uninitialized);
        QChar* target = text.data();
        std::memcpy(target, titleBlock.constData(), size_t(titleBlock.size()) * sizeof(QChar));
        runParts(parts_, [&](int part) {
            Sink out{target + offsets[size_t(part)], 0};
            writePart(part, out);
        });
        return text;
    }

private:
    // Which parts hold a row under "0-9": a part after one of them must not
    // write that header again. Only needed when there are headers to group.
    std::vector<char> partsWithDigit() const
    {
        std::vector<char> hasDigit(size_t(parts_), 0);
        if (headers_ && options_.groupnumbers && parts_ > 1)
            runParts(parts_, [&](int part) {
                for (qsizetype i = bounds_[size_t(part)]; i < bounds_[size_t(part) + 1]; ++i)
                    if (underDigitGroup(order_.rowAt(i))) {
                        hasDigit[size_t(part)] = 1;
                        break;
                    }
            });
        return hasDigit;
    }

    // Whether a row comes under "0-9": its group letter is a decimal digit.
    bool underDigitGroup(qsizetype row) const
    {
        const int first = list_.strippedFirstUnit(row);
        if (first < 0x80)
            return isNumericCharacter(char32_t(std::max(0, first)));
        // Outside ASCII only a digit that begins the key can give a digit letter ("①").
        const std::string_view key = list_.compareKey(row);
        return options_.accentsort && !key.empty() && isAsciiDigit(char16_t(key.front()))
               && isNumericCharacter(QStringView(groupLetter(list_, row, true)));
    }

    void writePart(int part, Sink& out) const
    {
        const qsizetype begin = bounds_[size_t(part)];
        const qsizetype end = bounds_[size_t(part) + 1];
        bool groupWritten = false;
        for (int earlier = 0; earlier < part; ++earlier)
            groupWritten = groupWritten || partHasDigit_[size_t(earlier)];
        Headers headerRule(options_.groupnumbers, options_.accentsort,
                           begin > 0 ? groupLetter(list_, order_.rowAt(begin - 1), options_.accentsort) : QString(),
                           groupWritten);
        for (qsizetype i = begin; i < end; ++i) {
            // Written rows are scattered over memory: ask for them early.
            if (i + 16 < end)
                list_.prefetchRow(order_.rowAt(i + 16));
            if (i + 8 < end && out.target)
                list_.prefetchEntry(order_.rowAt(i + 8));
            const qsizetype row = order_.rowAt(i);
            if (headers_)
                headerRule.writeFor(out, list_, row);
            if (options_.addindexno)
                out.length += writeIndexzeropad(out.cursor(), i + 1, width_);
            out.length += list_.writeDisplayText(out.cursor(), row);
            out.put(u'\n');
        }
    }

    const SortList& list_;
    const SortOptions& options_;
    const RowOrder& order_;
    const bool headers_;
    const qsizetype rows_;
    const int width_;
    const int parts_;
    std::vector<qsizetype> bounds_;
    std::vector<char> partHasDigit_;
};

// mode: none when the caller named no mode, which writes the title alone.
SortResult runSort(const QString& source, const QString& title, const SortOptions& options,
                   std::optional<SortMode> mode)
{
    SortList list(prefixList(options.ignoreprefix), options);
    list.acceptLines(source);

    std::vector<std::uint32_t> order;
    if (mode && *mode != SortMode::NoSort)
        order = list.ascendingOrder();

    SortResult result;
    result.prefixesLookedUp = list.rowCount() > 0;
    const QString titleBlock = titleBlockOf(title, result.titleLength);
    if (!mode) {
        result.text = titleBlock;
        return result;
    }

    const RowOrder rowOrder(*mode, order, list.rowCount());
    const bool headers = options.addalphaheader && mode != SortMode::NoSort;
    result.text = RowsWriter(list, options, rowOrder, headers).write(titleBlock);
    result.count = int(list.rowCount());
    return result;
}

// The sort, tried again on the calling thread alone when it ran out of memory.
platform::Result<SortResult> sortRun(const QString& source, const QString& title, const SortOptions& options,
                                     std::optional<SortMode> mode)
{
    for (bool alone : {false, true}) {
        // Every worker thread takes address space of its own (a stack, an
        // allocator arena), so under a tight limit a run that ran out may
        // still fit on the calling thread alone.
        if (alone && workerCount() == 1)
            break;
        struct Alone {
            explicit Alone(bool on)
                : was(callingThreadOnly())
            {
                callingThreadOnly() = was || on;
            }
            ~Alone() { callingThreadOnly() = was; }
            bool was;
        } scope(alone);
        try {
            return runSort(source, title, options, mode);
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) {
        }
    }
    return platform::fail(messages::sortOutOfMemory());
}

} // namespace

platform::Result<SortResult> sortList(const QString& source, const QString& title, const SortOptions& options,
                                      SortMode mode)
{
    return sortRun(source, title, options, mode);
}

platform::Result<SortResult> sortList(const QString& source, const QString& title, const SortOptions& options,
                                      QStringView modeName)
{
    return sortRun(source, title, options, modeNamed(modeName));
}

} // namespace orvanel::sorting
