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
    fw::Rx<bool> isHistoryLoading{false};
    fw::Rx<QString> historyMessage;
    fw::Rx<bool> historyTruncated{false};
    std::vector<CompositeCostTimelinePoint> points;
    // The point the seek bar picked; the last one once loaded, -1 without points.
    fw::Rx<int> selectedPoint{-1};
    void selectPoint(int index);

    void setMode(CompositeCostBreakdownMode next);
    void toggleOption(const QString& groupId, const QString& optionId, bool multipleChoice);
    QCoro::Task<void> loadHistory();

private:
    CompositeCostModel m_model;
    QString m_businessId;
    bool m_inventoryEnabled;
    bool m_historyLoaded = false;
    std::optional<ById> m_byId;
    fw::RequestGuard m_history{this};
    fw::RequestGuard m_load{this};
};
