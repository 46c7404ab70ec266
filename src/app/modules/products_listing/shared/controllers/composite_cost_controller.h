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
#include <vector>

#include <qcoro/qcorotask.h>

class CompositeCostController : public BaseController {
public:
    static constexpr int kHistoryLimit = 5000;

    CompositeCostController(Product product, QString businessId, bool inventoryEnabled);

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
    fw::RequestGuard m_history{this};
};
