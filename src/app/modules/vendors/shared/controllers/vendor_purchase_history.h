// VendorPurchaseHistory: a supplier's purchase days of the last 365 days, read in one go (pages of
// 100 one after another, at most 50) and kept by day, newest first, for the phone's account, where
// the days are searched by their date rather than paged through the back end.
#pragma once

#include "app/models/business.h"
#include "app/models/vendor_info.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class VendorPurchaseHistory {
public:
    explicit VendorPurchaseHistory(Business business);
    ~VendorPurchaseHistory();
    VendorPurchaseHistory(const VendorPurchaseHistory&) = delete;
    VendorPurchaseHistory& operator=(const VendorPurchaseHistory&) = delete;

    static constexpr int kPageSize = 100;
    static constexpr int kMaxPages = 50;

    fw::Rx<bool> isLoading{false};
    fw::Rx<QStringList> dates;         // every day read, newest first
    fw::Rx<QStringList> filteredDates; // what the date search leaves

    // Whether the signed-in user may see what was bought from a supplier.
    bool allowed() const;
    // Reads the year again; without the right or a supplier nothing is asked and the days are cleared.
    // A failed page ends the read quietly with the days read before it.
    QCoro::Task<void> fetch(QString vendorId);
    void clear();
    std::optional<VendorPurchaseEvent> eventFor(const QString& dateKey) const;
    void filterByDate(const QString& query);
    // One day's lines for the same 365 days; none when the back end refused.
    QCoro::Task<std::optional<VendorPurchaseEventDetail>> fetchDetail(QString vendorId, QString dateKey);

    // 365 days of 24 hours before `now`, no calendar arithmetic.
    static QDateTime startDate(const QDateTime& now);
    // "28 Aug 2025" on the business's clock, or the key itself when it is no date.
    static QString dayLabel(const QString& dateKey);
    // The days whose label or key hold every word of the query; an empty query keeps them all.
    static QStringList filterDates(const QStringList& dates, const QString& query);
    // The lines whose name, quantity, type and unit hold every word of the query.
    static std::vector<VendorPurchaseLine> filterLines(const std::vector<VendorPurchaseLine>& lines, const QString& query);
    // "1 item purchased", "3 items purchased"; a day counted as holding none says one.
    static QString itemsText(int64_t itemCount);

private:
    Business m_business;
    QHash<QString, VendorPurchaseEvent> m_byDate;
    int m_generation = 0; // a newer read makes an older one's pages land nowhere
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // a read in flight ends with its owner
};
