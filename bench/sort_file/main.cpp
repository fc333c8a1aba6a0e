// Sorts a list file the way the Sort commands do and writes exactly the
// sorted pane's text to standard output; "count N" goes to standard error.
#include "sorting/Parallel.h"
#include "sorting/SortEngine.h"
#include "sorting/SortMessages.h"
#include "sorting/SortOptions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

using orvanel::sorting::SortOptions;

namespace {

const char* kUsage = "usage: sort_file [--mode=ascending|descending|nosort] [--title=TEXT] [--OPTION=VALUE ...] FILE\n"
                     "OPTION is any stored sort option: a switch takes 0 or 1, a pop-up its row number,\n"
                     "ignoreprefix its text, prefixes separated by \"\\n\". Unset options keep the stored defaults.\n"
                     "Options:";

std::optional<bool> parseSwitch(const QString& value)
{
    if (value == QLatin1String("0"))
        return false;
    if (value == QLatin1String("1"))
        return true;
    return std::nullopt;
}

// One --name=value of the command line, the sort options read from the
// table the preferences store keeps them by.
bool applyFlag(const QString& name, const QString& value, SortOptions& options, QString& mode, QString& title)
{
    if (name == QLatin1String("mode")) {
        mode = value;
        return value == QLatin1String("ascending") || value == QLatin1String("descending")
               || value == QLatin1String("nosort");
    }
    if (name == QLatin1String("title")) {
        title = value;
        return true;
    }
    for (const orvanel::sorting::OptionField& field : orvanel::sorting::optionFields) {
        if (name != QLatin1String(field.key))
            continue;
        if (field.text) {
            QString text = value;
            text.replace(QLatin1String("\\n"), QLatin1String("\n"));
            options.*field.text = text;
            return true;
        }
        if (field.row) {
            bool ok = false;
            const int row = value.toInt(&ok);
            if (!ok || row < 0 || row >= field.rows().size())
                return false;
            options.*field.row = row;
            return true;
        }
        const auto on = parseSwitch(value);
        if (!on)
            return false;
        options.*field.on = *on;
        return true;
    }
    return false;
}

void printUsage()
{
    std::fputs(kUsage, stderr);
    for (const orvanel::sorting::OptionField& field : orvanel::sorting::optionFields)
        std::fprintf(stderr, " %s", field.key);
    std::fputs("\n", stderr);
}

// Where to cut a text into about `parts` chunks: just after line feeds, so
// that no character is split.
template <typename Text, typename Char>
std::vector<qsizetype> cutsAtLineFeeds(const Text& text, Char feed, int parts)
{
    std::vector<qsizetype> cuts{0};
    for (int part = 1; part < parts; ++part) {
        const qsizetype from = std::max(cuts.back(), text.size() * part / parts);
        const qsizetype at = text.indexOf(feed, from);
        if (at < 0)
            break;
        cuts.push_back(at + 1);
    }
    cuts.push_back(text.size());
    return cuts;
}

// UTF-8 to UTF-16, a chunk per worker, each decoded straight into the
// result at its byte offset (a chunk never has more UTF-16 units than bytes)
// and then moved down into place. Only the file's first chunk drops a
// byte-order mark, as QString::fromUtf8 does for the whole file.
QString decodeUtf8(const QByteArray& bytes)
{
    const auto cuts = cutsAtLineFeeds(bytes, '\n', orvanel::sorting::partsFor(size_t(bytes.size()), 1 << 20, 4));
    const int parts = int(cuts.size()) - 1;
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* target = text.data();
    std::vector<qsizetype> lengths(static_cast<size_t>(parts));
    orvanel::sorting::runParts(parts, [&](int part) {
        QStringDecoder::Flags flags = QStringDecoder::Flag::Stateless;
        if (part > 0)
            flags |= QStringDecoder::Flag::ConvertInitialBom;
        QStringDecoder decoder(QStringDecoder::Utf8, flags);
        const qsizetype begin = cuts[size_t(part)];
        QChar* end =
            decoder.appendToBuffer(target + begin, QByteArrayView(bytes).sliced(begin, cuts[size_t(part) + 1] - begin));
        lengths[size_t(part)] = end - (target + begin);
    });
    qsizetype length = 0;
    for (int part = 0; part < parts; ++part) {
        if (length != cuts[size_t(part)])
            std::memmove(target + length, target + cuts[size_t(part)], size_t(lengths[size_t(part)]) * sizeof(QChar));
        length += lengths[size_t(part)];
    }
    text.truncate(length);
    return text;
}

// Runs step as the engine runs a sort: on the workers first and, when memory
// runs out, once more on this thread alone, since every worker takes address
// space of its own (a stack, an allocator arena). Out of memory again, the
// step throws std::bad_alloc.
template <typename Step>
auto aloneIfMemoryRunsOut(Step step) -> decltype(step())
{
    try {
        return step();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    bool& alone = orvanel::sorting::callingThreadOnly();
    const bool was = alone;
    alone = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{alone, was};
    return step();
}

bool writeBytes(const QByteArray& bytes, std::FILE* out)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size());
}

// UTF-16 to UTF-8 a few chunks at a time, one per worker, written in order.
// A batch is written only once all of it is converted, so a batch that ran
// out of memory is converted again, a chunk at a time on this thread.
bool writeUtf8(const QString& text, std::FILE* out)
{
    const int workers = orvanel::sorting::partsFor(size_t(text.size()), 1 << 20);
    const int chunks = std::max<int>(workers, int(text.size() >> 22));
    const auto cuts = cutsAtLineFeeds(text, QLatin1Char('\n'), chunks);
    const int count = int(cuts.size()) - 1;
    const auto chunkBytes = [&](int chunk) {
        return QStringView(text).mid(cuts[size_t(chunk)], cuts[size_t(chunk) + 1] - cuts[size_t(chunk)]).toUtf8();
    };
    std::vector<QByteArray> batch(static_cast<size_t>(workers));
    for (int first = 0; first < count; first += workers) {
        const int inBatch = std::min(workers, count - first);
        bool converted = true;
        try {
            orvanel::sorting::runParts(inBatch, [&](int part) { batch[size_t(part)] = chunkBytes(first + part); });
        } catch (const std::bad_alloc&) {
            converted = false;
        } catch (const std::length_error&) {
            converted = false;
        }
        if (!converted) {
            for (QByteArray& bytes : batch)
                bytes = QByteArray();
            for (int part = 0; part < inBatch; ++part) {
                if (!writeBytes(chunkBytes(first + part), out))
                    return false;
            }
            continue;
        }
        for (int part = 0; part < inBatch; ++part) {
            if (!writeBytes(batch[size_t(part)], out))
                return false;
        }
    }
    return std::fflush(out) == 0;
}

int run(int argc, char* argv[])
{
    SortOptions options;
    QString mode = QStringLiteral("ascending");
    QString title;
    QString path;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            if (equals < 0 || !applyFlag(argument.mid(2, equals - 2), argument.mid(equals + 1), options, mode, title)) {
                std::fprintf(stderr, "sort_file: bad option %s\n", argv[i]);
                printUsage();
                return 2;
            }
        } else if (path.isEmpty()) {
            path = argument;
        } else {
            printUsage();
            return 2;
        }
    }
    if (path.isEmpty()) {
        printUsage();
        return 2;
    }

    QString source;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "sort_file: cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 1;
        }
        // Decode straight from the mapped file where the system allows it.
        const qint64 size = file.size();
        uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
        if (mapped) {
            const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size));
            source = aloneIfMemoryRunsOut([&] { return decodeUtf8(bytes); });
        } else {
            const QByteArray bytes = file.readAll();
            source = aloneIfMemoryRunsOut([&] { return decodeUtf8(bytes); });
        }
    }

    const auto sorted = orvanel::sorting::sortList(source, title, options, mode);
    if (!sorted) {
        std::fprintf(stderr, "sort_file: %s\n", qPrintable(sorted.error()));
        return 1;
    }
    const orvanel::sorting::SortResult& result = *sorted;
    source = QString();
    if (!writeUtf8(result.text, stdout)) {
        std::fprintf(stderr, "sort_file: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr, "count %d\n", result.count);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Memory that runs out outside the engine is reported as the engine
    // reports it, not left to end the program.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::fflush(stdout);
    std::fprintf(stderr, "sort_file: %s\n", qPrintable(orvanel::sorting::messages::sortOutOfMemory()));
    return 1;
}
