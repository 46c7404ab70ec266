// The catalogue tiles as one list model over the controller's shown rows. A tap repaints only the
// tiles holding the changed line (the controller's cartChanged), so thousands of tiles need no
// object of their own and a new row list resets the model once.
#pragma once

#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "framework/subscription.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class PosCatalogueTileModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, PriceRole, QuantityRole, IsListRole };

    explicit PosCatalogueTileModel(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                   QObject* parent = nullptr);
    ~PosCatalogueTileModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The catalogue row behind `row` (null outside the model), for delegates that paint more than
    // the roles carry.
    PosCatalogueRowPtr rowAt(int row) const;

    // Positions of the rows holding a product id, and of those whose products share a base id.
    struct RowsByKey {
        QHash<QString, std::vector<int>> byId;
        QHash<QString, std::vector<int>> byBase;
    };

private:
    void lineChanged(const QString& lineId);
    // `ofTab`: the rows are the selected tab's whole list, whose index is kept (m_tabIndex).
    static QCoro::Task<> indexInBackground(QPointer<PosCatalogueTileModel> self, uint64_t version,
                                           std::shared_ptr<const std::vector<PosCatalogueRowPtr>> rows, bool ofTab);

    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> m_controller;
    std::shared_ptr<const std::vector<PosCatalogueRowPtr>> m_rows; // never changed, only replaced
    uint64_t m_version = 0;                                        // raised with every new row list
    std::shared_ptr<const RowsByKey> m_rowsByKey;
    // The selected tab's list and its index, kept while a search's results are shown.
    struct TabIndex {
        std::shared_ptr<const std::vector<PosCatalogueRowPtr>> rows;
        std::shared_ptr<const RowsByKey> byKey;
    };
    TabIndex m_tabIndex;
    bool m_indexing = false;
    fw::Subscription m_rowsChanged;
    fw::Subscription m_cartChanged;
};
