// The stock movements of one inventory item, or of every item, within a date range (the last 180
// days until changed), a page at a time; a search by product name narrows the rows already
// fetched, and while it is typed every reload fetches the whole range to search in.
//
// Fetches are ticketed: a newer fetch or a closed screen drops an older reply, so the list always
// shows the range and page asked last. A failed fetch empties the list and says why in its place.
#pragma once

#include "app/models/business.h"
#include "app/models/inventory.h"
#include "app/modules/base/base_controller.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/listing.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class InventoryMovementsController : public BaseController {
public:
    static constexpr int kSearchLimit = 5000;
    static inline constexpr fw::Millis kSearchDelay{200};
    static inline const QString kEndBeforeStart = QStringLiteral("End date must after start date");

    // `item` none: the movements of every item, titled "History". An item without an id lists
    // every item's movements too, under its (blank) name.
    InventoryMovementsController(Business business, std::optional<InventoryInfoData> item);

    fw::Rx<QString> screenTitle;
    // The fetched page, its loading state, paging and the search text; a newer fetch supersedes an
    // older one. The names below are the listing's own observables under this screen's words.
    fw::Listing<InventoryHistory> listing;
    fw::RxList<InventoryHistory>& rows = listing.rows;
    fw::Rx<bool>& isLoading = listing.loading;
    fw::Rx<int>& total = listing.total;
    fw::Rx<int>& page = listing.page;
    fw::Rx<int>& rowsPerPage = listing.pageSize;
    fw::Rx<QString>& searchText = listing.search;
    // The search box; the filter empties it without ending the search in force (`searchText`).
    fw::FormField searchBox;
    fw::Rx<QDateTime> fromDate;
    fw::Rx<QDateTime> toDate;

    bool fetchAll() const { return !m_item; }
    int pageCount() const { return listing.pageCount(); }
    bool showsPager() const { return !isLoading.value() && !rows.value().empty() && searchText.value().trimmed().isEmpty(); }

    QCoro::Task<void> fetch();
    // Ignored while a search narrows the fetched rows.
    void setPage(int index);
    void setRowsPerPage(int count);
    void onSearchChanged(const QString& text);
    // A range picked in the filter: refused (false, with the toast) when it ends before it starts;
    // otherwise kept, back to the first page, fetched.
    bool applyRange(const QDate& from, const QDate& to);

protected:
    void onReady() override;
    void onClose() override;

private:
    // The listing's load port: one page of the range, or up to kSearchLimit rows to search in.
    QCoro::Task<fw::ListingPage<InventoryHistory>> fetchPage(fw::ListingQuery query, fw::CancelToken token);
    std::vector<InventoryHistory> matching(const QString& search) const;
    // After the search delay: a query narrows what was fetched; an empty one fetches the first
    // page again.
    void performSearch(const QString& text);

    Business m_business;
    std::optional<InventoryInfoData> m_item;
    std::vector<InventoryHistory> m_fetched;
    fw::Debouncer m_searchDelay{kSearchDelay};
};
