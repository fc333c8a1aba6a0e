// Sorts a list file the way the Sort commands do and writes exactly the
// sorted pane's text to standard output; "count N" goes to standard error.
#include "sorting/SortEngine.h"
#include "sorting/SortOptions.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <optional>

using orvanel::sorting::SortOptions;

namespace {

const char* kUsage =
    "usage: sort_file [--mode=ascending|descending|nosort] [--title=TEXT]\n"
    "                 [--smartsort=0|1] [--accentsort=0|1] [--checkdups=0|1]\n"
    "                 [--addalphaheader=0|1] [--groupnumbers=0|1] [--addindexno=0|1]\n"
    "                 [--casechange=0..4] [--ignoreprefix=TEXT] FILE\n"
    "Prefixes in TEXT are separated by \"\\n\". Unset flags keep the stored defaults.\n";

std::optional<bool> parseSwitch(const QString& value)
{
    if (value == QLatin1String("0"))
        return false;
    if (value == QLatin1String("1"))
        return true;
    return std::nullopt;
}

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
    if (name == QLatin1String("ignoreprefix")) {
        QString text = value;
        text.replace(QLatin1String("\\n"), QLatin1String("\n"));
        options.ignoreprefix = text;
        return true;
    }
    if (name == QLatin1String("casechange")) {
        bool ok = false;
        const int row = value.toInt(&ok);
        if (!ok || row < 0 || row > 4)
            return false;
        options.casechange = row;
        return true;
    }
    bool* target = nullptr;
    if (name == QLatin1String("smartsort"))
        target = &options.smartsort;
    else if (name == QLatin1String("accentsort"))
        target = &options.accentsort;
    else if (name == QLatin1String("checkdups"))
        target = &options.checkdups;
    else if (name == QLatin1String("addalphaheader"))
        target = &options.addalphaheader;
    else if (name == QLatin1String("groupnumbers"))
        target = &options.groupnumbers;
    else if (name == QLatin1String("addindexno"))
        target = &options.addindexno;
    if (!target)
        return false;
    const auto on = parseSwitch(value);
    if (!on)
        return false;
    *target = *on;
    return true;
}

} // namespace

int main(int argc, char* argv[])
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
                std::fprintf(stderr, "sort_file: bad option %s\n%s", argv[i], kUsage);
                return 2;
            }
        } else if (path.isEmpty()) {
            path = argument;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (path.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    QString source;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "sort_file: cannot read %s: %s\n", qPrintable(path),
                         qPrintable(file.errorString()));
            return 1;
        }
        source = QString::fromUtf8(file.readAll());
    }

    auto result = orvanel::sorting::sortList(source, title, options, mode);
    source = QString();
    const QByteArray bytes = result.text.toUtf8();
    result.text = QString();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())
        || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "sort_file: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr, "count %d\n", result.count);
    return 0;
}
