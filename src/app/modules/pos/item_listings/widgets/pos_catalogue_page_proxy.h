// One page of the catalogue's tile model: the grid shows it as tiles, the product table as rows
// of several columns (each column reads the same tile). Only the page's rows exist in the view,
// so 50,000 products cost the view a page, and a quantity change in the tile model repaints the
// page's row only when it is on the page.
#pragma once

#include "app/models/offline_order_util.h"

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QStringList>

class PosCatalogueTileModel;

class PosCataloguePageProxy final : public QAbstractProxyModel {
public:
    // `headers` name the columns (one column, without a header, for the grid).
    explicit PosCataloguePageProxy(PosCatalogueTileModel* tiles, QStringList headers = {}, QObject* parent = nullptr);

    // Shows rows [first, end) of the tile model.
    void setSlice(int first, int end);
    int firstRow() const { return m_first; }
    PosCatalogueTileModel* tiles() const { return m_tiles; }
    // The catalogue row behind an item of the page (null outside it).
    PosCatalogueRowPtr rowOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Each column is its own cell: the default would send every column's gestures to the first
    // (the source has one column).
    QModelIndex buddy(const QModelIndex& index) const override { return index; }

private:
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    int shownRows() const;

    PosCatalogueTileModel* m_tiles;
    QStringList m_headers;
    int m_first = 0;
    int m_end = 0;
};
