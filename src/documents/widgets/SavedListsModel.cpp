/*
 * Serves the saved-lists table to a view from a vector of listed rows, keeping the user's title
 * edits aside in a hash keyed by row. data and shownTitle read an edit before the row's own title.
 * setData records a changed title edit and emits titleEdited so the owner can decide it. setTitle
 * with stored set writes the row itself. setRows replaces everything inside a model reset.
 */
#include "documents/widgets/SavedListsModel.h"

namespace orvanel::documents {

SavedListsModel::SavedListsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// A flat table: only the invisible root has rows, so any valid parent has none.
int SavedListsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int SavedListsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SavedListsModel::data(const QModelIndex& index, int role) const
{
    // Only display and edit roles carry text; a row outside the vector gives an empty value.
    if (!index.isValid() || !valid(index.row()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const SavedListRow& saved = rows_[size_t(index.row())];
    switch (index.column()) {
    case DateStampColumn: return saved.DateStamp;
    case TitleColumn: return shownTitle(index.row());
    // The id is given as text, e.g. 42 becomes "42".
    case IdColumn: return QString::number(saved.id);
    default: return {};
    }
}

QVariant SavedListsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case DateStampColumn: return QStringLiteral("Date Stamp");
    case TitleColumn: return QStringLiteral("Title");
    default: return QString(); // the id column has no header text
    }
}

Qt::ItemFlags SavedListsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == TitleColumn)
        result |= Qt::ItemIsEditable;
    return result;
}

bool SavedListsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !valid(index.row()) || index.column() != TitleColumn || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (text == shownTitle(index.row()))
        return true; // an editor closed without a change: nothing to decide
    // E.g. row title "Groceries", user types "Food": the row keeps "Groceries", the hash gets
    // "Food", and the cell shows "Food" until setTitle decides it.
    setTitle(index.row(), text, false);
    emit titleEdited(index.row(), index.column());
    return true;
}

void SavedListsModel::setRows(std::vector<SavedListRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Edits are keyed by row number, so none may outlive the rows they were made on.
    edits_.clear();
    endResetModel();
}

QString SavedListsModel::shownTitle(int row) const
{
    if (!valid(row))
        return {};
    const auto edit = edits_.constFind(row);
    return edit != edits_.constEnd() ? *edit : rows_[size_t(row)].title;
}

void SavedListsModel::setTitle(int row, const QString& title, bool stored)
{
    if (!valid(row))
        return;
    if (stored)
        rows_[size_t(row)].title = title;
    // Once the title is stored, or set back to the table's text, the row and the text match and
    // the pending edit is dropped.
    if (title == rows_[size_t(row)].title)
        edits_.remove(row);
    else
        edits_.insert(row, title);
    const QModelIndex cell = index(row, TitleColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

} // namespace orvanel::documents
