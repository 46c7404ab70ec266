// The small model under a card grid painted by a delegate: one copy of the page's rows, replaced
// whole, each row's role values given by the grid that owns it.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>

#include <cstddef>
#include <vector>

template <typename Row>
class CardRowsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // The row at `index`, or null outside the rows.
    const Row* rowAt(const QModelIndex& index) const
    {
        return index.isValid() && size_t(index.row()) < m_rows.size() ? &m_rows[size_t(index.row())] : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row* row = rowAt(index);
        return row ? rowData(*row, role) : QVariant();
    }

protected:
    // What the row gives for `role`; nothing for a role it has no value for.
    virtual QVariant rowData(const Row& row, int role) const = 0;

private:
    std::vector<Row> m_rows;
};
