// Stores one saved list, both panes and a title, in a saved-lists file the way
// "Save This List to Database" does, so that the responsiveness benchmark can
// show a big saved list without first sorting it through the window.
//
//   store_saved_list <folder of the file> <unsorted text file> <sorted text file> <title>
#include "documents/SavedLists.h"
#include "documents/SavedListsDatabase.h"

#include <QFile>
#include <QString>
#include <cstdio>

using namespace orvanel::documents;

namespace {

bool readText(const char* path, QString& text)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "store_saved_list: cannot read %s: %s\n", path, qPrintable(file.errorString()));
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: store_saved_list <folder> <unsorted file> <sorted file> <title>\n");
        return 2;
    }
    QString unsorted;
    QString sorted;
    if (!readText(argv[2], unsorted) || !readText(argv[3], sorted))
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const DatabaseLocation location{folder, folder + QStringLiteral("/sortedlist.db")};
    if (const auto made = CreateTable(location); !made.ok()) {
        std::fprintf(stderr, "store_saved_list: %s\n", qPrintable(made.error().reason));
        return 1;
    }
    const SavedLists lists(location.dbfile);
    const auto stored = lists.store(SavedLists::currentDateStamp(), unsorted, sorted, QString::fromUtf8(argv[4]));
    if (!stored.ok()) {
        std::fprintf(stderr, "store_saved_list: %s\n", qPrintable(stored.error().reason));
        return 1;
    }
    return 0;
}
