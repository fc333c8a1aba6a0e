// The saved-lists list as a table view shows it: the cells' texts, which cell
// the user may edit, and which edits are handed on to be decided.
#include "documents/widgets/SavedListsModel.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace orvanel;
using documents::SavedListRow;
using documents::SavedListsModel;

namespace {

// Each test gets a fresh model already shown in a table view, holding two rows, and a record of
// every titleEdited signal in the order it arrived.
struct ShownRows : ::testing::Test {
    void SetUp() override
    {
        view.setModel(&rows);
        // Row 0 has key 42 and row 1 has key 7, so the checks below can tell the key column apart
        // from the row number.
        rows.setRows({SavedListRow{42, QStringLiteral("2026-12-14 09:30:00"), QStringLiteral("Desserts")},
                      SavedListRow{7, QStringLiteral("2026-12-13 18:05:12"), QStringLiteral("It's \"mine\"")}});
        // Each titleEdited emission is kept as a (row, column) pair, so a test can count the edits
        // handed on and see which cell each came from.
        QObject::connect(&rows, &SavedListsModel::titleEdited, [this](int row, int column) {
            edits.push_back({row, column});
        });
    }
    QString cell(int row, int column) const { return view.model()->index(row, column).data().toString(); }
    bool editable(int row, int column) const
    {
        return view.model()->flags(view.model()->index(row, column)).testFlag(Qt::ItemIsEditable);
    }
    // Goes through the view's model as an editor delegate would, and returns setData's answer,
    // which is false when the model refuses the edit.
    bool edit(int row, int column, const QString& text)
    {
        return view.model()->setData(view.model()->index(row, column), text);
    }

    SavedListsModel rows;
    QTableView view;
    std::vector<std::pair<int, int>> edits;
};

} // namespace

// Each row shows three columns: date stamp, title and key. Only the title column carries the
// editable flag.
TEST_F(ShownRows, cellsShowDateTitleAndIdAndOnlyTheTitleIsEditable)
{
    ASSERT_EQ(view.model()->rowCount(), 2);
    ASSERT_EQ(view.model()->columnCount(), 3);
    const struct {
        int row, column;
        const char* text;
        bool editable;
    } cases[] = {
        {0, 0, "2026-12-14 09:30:00", false}, {0, 1, "Desserts", true},      {0, 2, "42", false},
        {1, 0, "2026-12-13 18:05:12", false}, {1, 1, "It's \"mine\"", true}, {1, 2, "7", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell(c.row, c.column), QString::fromUtf8(c.text)) << c.row << "," << c.column;
        EXPECT_EQ(editable(c.row, c.column), c.editable) << c.row << "," << c.column;
    }
    EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date Stamp"));
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Title"));
    // The key column has an empty header.
    EXPECT_EQ(view.model()->headerData(2, Qt::Horizontal).toString(), QString());
    // A write to the date column is refused and leaves the shown text as it was.
    EXPECT_FALSE(edit(0, 0, QStringLiteral("yesterday")));
    EXPECT_EQ(cell(0, 0), QStringLiteral("2026-12-14 09:30:00"));
}

TEST_F(ShownRows, onlyAChangedTitleIsHandedOnAndTheStoredTitleStaysUntilDecided)
{
    // Setting a title to the text it already has is accepted but emits nothing, so an editor
    // closed without a change raises no question.
    EXPECT_TRUE(edit(1, 1, QStringLiteral("It's \"mine\""))); // the editor closed unchanged
    EXPECT_TRUE(edits.empty());

    EXPECT_TRUE(edit(1, 1, QStringLiteral("Bob's list")));
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Bob's list"));
    // The changed text is shown at once, while row() keeps the stored title until setTitle
    // decides.
    EXPECT_EQ(rows.row(1).title, QStringLiteral("It's \"mine\""));

    // Putting the stored title back, then storing a new one, hands nothing on.
    rows.setTitle(1, rows.row(1).title, false);
    EXPECT_EQ(cell(1, 1), QStringLiteral("It's \"mine\""));
    // Passing true changes the stored title as well as the shown one, and still sends no signal.
    rows.setTitle(1, QString(), true);
    EXPECT_EQ(cell(1, 1), QString());
    EXPECT_EQ(rows.row(1).title, QString());
    EXPECT_EQ(edits.size(), 1u);

    // A new listing shows the table's titles, not an undecided edit.
    EXPECT_TRUE(edit(0, 1, QStringLiteral("edited")));
    // setRows replaces every row, so row 0's undecided edit is dropped.
    rows.setRows({SavedListRow{42, QStringLiteral("2026-12-14 09:30:00"), QStringLiteral("Desserts")}});
    EXPECT_EQ(view.model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Desserts"));
}
