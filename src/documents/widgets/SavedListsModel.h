// The rows of the saved-lists list: date stamp, title (editable) and the
// hidden id, read straight from the listing's rows. A list of a hundred
// thousand saved lists costs one row struct each, not three cell objects.
#pragma once

#include "documents/SavedLists.h"

#include <QAbstractTableModel>
#include <QHash>
#include <vector>

namespace orvanel::documents {

class SavedListsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DateStampColumn = 0, TitleColumn = 1, IdColumn = 2, ColumnCount = 3 };

    explicit SavedListsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A user's edit of a title cell: titleEdited follows when the text changed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Replaces every row (the list as the table holds it now).
    void setRows(std::vector<SavedListRow> rows);
    // The row as the table held it when listed; the title cell may show an edit.
    const SavedListRow& row(int row) const { return rows_[size_t(row)]; }
    QString shownTitle(int row) const;
    // stored: the title is now the table's too.
    void setTitle(int row, const QString& title, bool stored);

signals:
    void titleEdited(int row, int column);

private:
    bool valid(int row) const { return row >= 0 && size_t(row) < rows_.size(); }

    std::vector<SavedListRow> rows_;
    // Title cells that show the user's text rather than the table's, by row.
    QHash<int, QString> edits_;
};

} // namespace orvanel::documents
