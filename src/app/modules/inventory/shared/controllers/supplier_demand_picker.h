// The business's open supplier demands (submitted or partially fulfilled), newest first, 12 a
// page, searched by demand number after 350 ms without typing. Each load takes a ticket, so an
// older search answering late never replaces the newer one's list.
#pragma once

#include "app/models/supplier_demand.h"
#include "framework/async.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class SupplierDemandPicker {
public:
    static constexpr int kPageSize = 12;
    static inline constexpr fw::Millis kSearchDelay{350};
    static inline const QString kOpenStatuses = QStringLiteral("submitted,partially_fulfilled");

    explicit SupplierDemandPicker(QString businessId);
    ~SupplierDemandPicker();

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isLoadingMore{false};
    fw::RxList<SupplierDemand> demands;
    int page() const { return m_page; }
    int totalPages() const { return m_totalPages; }
    bool hasMore() const { return m_page < m_totalPages; }

    // Page 1 replaces the list; a later page adds to it.
    QCoro::Task<void> fetch(int page);
    QCoro::Task<void> loadMore();
    // Debounced: the search runs 350 ms after the last change.
    void onSearchChanged(const QString& text);
    // Page 1 for the text, at once.
    QCoro::Task<void> search(QString text);

    // The card texts.
    static QString titleOf(const SupplierDemand& demand);
    static QString supplierOf(const SupplierDemand& demand);
    static QString countsOf(const SupplierDemand& demand);

private:
    QString m_businessId;
    QString m_search;
    int m_page = 1;
    int m_totalPages = 1;
    fw::RequestGuard m_loads;
    fw::Debouncer m_searchDelay{kSearchDelay};
};
