// The cost page of a composite product: the catalogue-price breakdown with its option choice,
// and the cost of the recipe over the components' stock-in history. The history is read in one
// page of at most 5000 movements; a page that comes back full is flagged, so the chart never
// passes a cut history off as the whole.
#pragma once

#include "app/core/inventory/composite_cost_model.h"
#include "app/core/inventory/composite_inventory_cost_breakdown.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// One recipe's cost over its components' stock-in history: the product's own, or one
// variation's. It reads its history once, when the history is first shown.
class CompositeCostHistory {
public:
    CompositeCostHistory(fw::Service* owner, std::vector<CompositeProductInfo> components, QString name, bool explains);

    const std::vector<CompositeProductInfo> components;
    // The variation's name over its card; empty for the product's own history.
    const QString name;
    // The line on how the figures are made stands over the first history only.
    const bool explains;
    // "<name> — cost over time" for a variation, "Composite cost over time" for the product.
    QString chartTitle() const;

    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> message;
    fw::Rx<bool> truncated{false};
    std::vector<CompositeCostTimelinePoint> points;
    // The point the seek bar picked; the last one once loaded, -1 without points.
    fw::Rx<int> selectedPoint{-1};
    void selectPoint(int index);

private:
    friend class CompositeCostController;
    bool m_loaded = false;
    fw::RequestGuard m_guard;
};

class CompositeCostController : public BaseController {
public:
    static constexpr int kHistoryLimit = 5000;

    // Shows `product` as given (the phone's sheet, whose opener holds the full product).
    CompositeCostController(Product product, QString businessId, bool inventoryEnabled);
    // The page: the product is read by `productId` (else by the id of `given`) once the page shows;
    // `given`, when it has an id, stands in where that read fails.
    struct ById {
        QString productId;
        Product given;
    };
    CompositeCostController(ById load, QString businessId, bool inventoryEnabled);
    void onReady() override;
    // The read of the page's product; "Product not found." without an id, the back end's word on
    // a failed read (none of this when a given product stands in).
    QCoro::Task<void> loadProduct();
    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> errorMessage;
    fw::Rx<int> productVersion{0}; // bumped when the loaded product replaces the one shown

    CompositeCostModel& model() { return m_model; }
    const Product& product() const { return m_model.product(); }
    bool offersInventoryMode() const { return m_inventoryEnabled && !m_businessId.trimmed().isEmpty(); }

    fw::Rx<CompositeCostBreakdownMode> mode{CompositeCostBreakdownMode::catalog};
    fw::Rx<int> selectionVersion{0}; // bumped by each option tap, so views redraw the totals

    // The histories the inventory mode shows: one per variation with components, in the
    // variations' order, for a product with variations; else the product's own when it has
    // components. None when there is nothing to analyse.
    const std::vector<std::unique_ptr<CompositeCostHistory>>& histories();

    void setMode(CompositeCostBreakdownMode next);
    void toggleOption(const QString& groupId, const QString& optionId, bool multipleChoice);
    QCoro::Task<void> loadHistory(CompositeCostHistory* history);

private:
    // Starts the read of each history not read yet and not being read.
    void readUnreadHistories();

    CompositeCostModel m_model;
    QString m_businessId;
    bool m_inventoryEnabled;
    std::optional<ById> m_byId;
    std::vector<std::unique_ptr<CompositeCostHistory>> m_histories;
    bool m_historiesMade = false;
    fw::RequestGuard m_load{this};
};
