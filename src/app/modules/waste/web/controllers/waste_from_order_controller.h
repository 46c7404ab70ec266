// Waste from a delivered order, on the desktop: the orders the back end offers (searched after a
// pause, paged here), the chosen order's remaining lines as bundles, and the one save of the
// whole rest of the order under a reason.
//
// Each kind of request (orders, preview, catalogue) has its own guard: a newer one supersedes the
// older, whose late reply is dropped. Right before the save the preview is read again: when the
// order changed meanwhile (a refund, another till's waste) the screen shows the new rest and saves
// nothing, so what is booked is always what the person saw.
#pragma once

#include "app/models/business.h"
#include "app/models/drop_down.h"
#include "app/models/product.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/waste/shared/order_waste.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class WasteReasonChoice;

class WasteFromOrderController : public BaseController {
public:
    static inline const QString kSaved = QStringLiteral("Order waste saved.");

    WasteFromOrderController(Business business, std::shared_ptr<WasteReasonChoice> reasons);
    ~WasteFromOrderController() override;

    fw::Rx<bool> isLoadingOrders{false};
    fw::Rx<bool> isLoadingPreview{false};
    fw::Rx<bool> isSubmitting{false};
    fw::Rx<bool> isSelectionOpen{false};
    fw::Rx<bool> isSaveEnabled{false};
    fw::RxList<waste::EligibleOrder> orders;
    fw::Rx<std::optional<waste::EligibleOrder>> selectedOrder;
    fw::RxList<waste::Bundle> bundles;
    fw::Rx<QString> searchText;
    // What the search box shows; each edit reaches `search`.
    fw::FormField searchBox;
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};

    QCoro::Task<void> fetchOrders();
    // Each change of the search box; the orders are fetched 350 ms after the last one.
    void search(const QString& text);
    QCoro::Task<void> selectOrder(waste::EligibleOrder order);
    void clearSelection();
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;
    // Save: the right, an order with lines, then the reason; its choice sends the save.
    QCoro::Task<void> save();
    // The send itself with a chosen reason; true only when the back end recorded the waste.
    QCoro::Task<bool> submit(QString reasonCode);

    int pageCount() const;
    std::vector<waste::EligibleOrder> pageRows() const;
    void setRowsPerPage(int rows);

    const Product* catalogueProduct(const QString& productId) const;
    int64_t totalQuantity() const;
    std::optional<int64_t> totalValue() const;
    const std::vector<DropDown>& reasons() const { return m_reasons; }

protected:
    void onReady() override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> loadPreview(QString orderId);
    QCoro::Task<void> loadCatalogue();
    void refreshSaveEnabled();
    // Keeps the page inside the list, back at the first page when the list is another one.
    void syncPage();

    Business m_business;
    std::shared_ptr<WasteReasonChoice> m_reasonChoice;
    std::vector<DropDown> m_reasons;
    std::vector<Product> m_catalogue;
    QHash<QString, size_t> m_catalogueIndex;
    size_t m_loadedLineCount = 0;
    QString m_ordersSignature;
    fw::RequestGuard m_orderLoads{this};
    fw::RequestGuard m_previewLoads{this};
    fw::RequestGuard m_catalogueLoads{this};
    fw::Debouncer m_searchDelay{std::chrono::milliseconds(350)};
};
