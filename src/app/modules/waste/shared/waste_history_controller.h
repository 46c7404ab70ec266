// The waste history of one business over a period: the back end's summary (entries, quantity,
// value, by reason and by product) and the entries a page at a time, by tab (every product, one
// kind, raw items on their own or as part of products, waste taken from orders), and the export
// of what the screen shows as CSV, Excel or PDF.
#pragma once

#include "app/core/export/report_files.h"
#include "app/models/business.h"
#include "app/models/date_range_filter.h"
#include "app/models/waste.h"
#include "app/models/waste_report.h"
#include "app/modules/waste/shared/waste_batches.h"
#include "app/core/navigation/refreshable.h"
#include "app/modules/base/base_controller.h"
#include "framework/listing.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <vector>

struct WasteHistoryTab {
    QString key;
    QString label;
    QString sourceKind;  // sent as "sourceKind"; empty: none
    QString wasteSource; // sent as "wasteSource"; empty: none
};

// The tabs in their order, keyed "0" to "7".
const std::vector<WasteHistoryTab>& wasteHistoryTabs();

// What a tab's table lists: its entries one by one (raw items, paged by the back end), the saves
// of the period by the product placed (catalogue products), or the saves by order (waste taken
// from orders). The saves are grouped from every entry of the period and paged here.
enum class WasteHistoryRows { entries, batches, orders };
WasteHistoryRows wasteHistoryRowsOf(const WasteHistoryTab& tab);

class WasteHistoryController : public BaseController, public Refreshable {
public:
    using ExportFormat = report_export::ReportFile;
    // Entries an export takes at most; past it the export says it is cut.
    static constexpr int kExportCap = 10000;
    // Pages the whole-period reads walk at most, however short the back end makes them.
    static constexpr int kHistoryPages = 200;

    explicit WasteHistoryController(Business business, bool phone);
    ~WasteHistoryController() override;

    fw::Listing<Waste> entries;
    fw::Rx<WasteReportSummary> summary;
    fw::Rx<bool> summaryLoading{false};
    fw::Rx<QString> summaryError;
    fw::Rx<QDate> from;
    fw::Rx<QDate> to;
    const fw::Rx<bool>& isExporting() const { return m_exports.isExporting(); }
    // Where exports go; empty: the user's Downloads folder.
    QString exportFolder;
    QString lastExportPath;

    bool isPhone() const { return m_phone; }
    bool mayRecord() const;
    const WasteHistoryTab& activeTab() const;
    // The chosen days, from the first's midnight to the last's end, on the local clocks.
    DateRangeFilter period() const;
    QString periodText() const;
    QString reasonLabel(const QString& code) const;

    QCoro::Task<void> reload();
    // The phone's "Add Waste": the recording screen, after whose save the list loads again; refused
    // without the right to record waste.
    QCoro::Task<void> addNewWaste();
    // The menu entry chosen again while the history is shown reloads it, as its Refresh button does.
    QCoro::Task<void> refreshScreen() override { return reload(); }
    void setTab(const QString& key);
    // The three families of tabs: "product" (every product and its kinds), "raw" (raw materials on
    // their own or within products) and "orders" (waste saved from orders).
    static QString familyOf(const QString& tabKey);
    QString activeFamily() const { return familyOf(activeTab().key); }
    static std::vector<QString> tabsOfFamily(const QString& family);
    // Opens the family on its first tab.
    void setFamily(const QString& family);
    // "General (12)" with the summary's count of the tab; the bare label before any count came.
    QString tabLabelWithCount(const WasteHistoryTab& tab) const;
    QString familyLabelWithCount(const QString& family, const QString& label) const;
    QString familyHelperText() const;
    QString searchPlaceholder() const;
    bool hasListFilter() const
    {
        return !entries.search.value().trimmed().isEmpty() || !reasonFilter.value().trimmed().isEmpty();
    }
    // What an empty history says: the filters' own words while a search or reason is set, the
    // period's otherwise, with one tip under it.
    struct EmptyState {
        QString title;
        QString message;
        QString tip;
    };
    EmptyState emptyState() const;
    // The history narrowed to what the search matches: its figures, charts and rows alike, from
    // the first page. A reply for an earlier text never replaces that of a later one.
    void setSearch(const QString& text);
    // Something to show for the period and filters: entries counted by the summary or listed.
    bool hasData() const;
    // The reason code the history is narrowed to; empty: every reason.
    fw::Rx<QString> reasonFilter;
    void setReasonFilter(const QString& code);
    // "All reasons" (no code) and then the waste reasons a history is filtered by, as code and label.
    static std::vector<std::pair<QString, QString>> reasonChoices();
    void setPeriod(QDate start, QDate end);
    // The period chips: "today", "week" (from its Monday), "month" and "year" (from their first
    // day), each ending today, and "custom", days the user picked. The screen opens on "month",
    // marked.
    fw::Rx<QString> periodKey;
    void choosePeriod(const QString& key);
    // Picked days, marked "custom"; a range that ends before it starts changes nothing.
    void chooseCustomPeriod(QDate first, QDate last);
    // The hours the business's clocks are ahead of UTC now, for the day picker.
    int offsetHours() const;
    struct Days {
        QDate first;
        QDate last;
    };
    // The days of the chip `key` around `today` (the business's date); "custom" and any other key
    // give none (invalid dates).
    static Days daysOf(const QString& key, QDate today);
    // Today on the business's clocks.
    QDate today() const;
    QCoro::Task<void> exportHistory(ExportFormat format);
    // "Tab: … · Reason: … · Search: …", the filters a file was written under.
    QString exportFilterSummary() const;
    // What an export file is written from: the figures, reason and product totals and one detail
    // per entry, all worked out from `rows`.
    boost::json::object exportPayload(const std::vector<Waste>& rows) const;
    // The whole save an order-waste entry belongs to, read from the back end; none (and a toast)
    // when it cannot be read.
    QCoro::Task<std::optional<waste::OrderBatchGroup>> orderBatchOf(Waste entry);
    bool isOrdersTab() const { return !activeTab().wasteSource.isEmpty(); }
    WasteHistoryRows rowsKind() const { return wasteHistoryRowsOf(activeTab()); }

    // The saves of the page shown, as its load cut them; the listing's total counts saves there.
    const std::vector<waste::BatchGroup>& pageBatchGroups() const { return m_pageBatches; }
    const std::vector<waste::OrderBatchGroup>& pageOrderGroups() const { return m_pageOrders; }
    // The saves opened to show their lines; a new tab starts with all closed.
    fw::Rx<QSet<QString>> expandedBatchKeys;
    bool isBatchExpanded(const waste::BatchGroup& group) const;
    // Only a save with lines of its own opens.
    void toggleBatchExpanded(const waste::BatchGroup& group);
    // Set when the period held more entries than are grouped: the saves listed are the newest.
    fw::Rx<bool> groupsCut{false};
    // The value wasted per day of the period, as the summary gives it, in its order; days without
    // a name are left out and a repeated day keeps its first place and its last amount.
    std::vector<std::pair<QString, int64_t>> dailyTotalsForChart() const;

    // The desktop's detail under the charts: 0 the totals of the tab, 1 its entry log. A tab or
    // family chosen from the screen opens it on the totals again; the orders tab has its saves only.
    fw::Rx<int> detailSubTab{0};
    void setDetailSubTab(int index);
    bool isRawTab() const { return activeTab().sourceKind.startsWith(QLatin1String("raw_")); }
    // "Products" on a raw tab (raw items are the products counted), "Sources" on the others.
    QString skuFigureTitle() const;
    // What that figure counts: the raw items wasted on a raw tab, else the products placed that the
    // totals list (over all their pages), never the items inside them: a deal of a bun and a cola
    // is one source.
    int64_t skuFigureCount() const;
    // The first detail tab's name: "Totals by product" on a raw tab, "Totals by source" otherwise.
    QString totalsTabLabel() const;
    // The heading over the detail and its line, as the tab and the detail tab say.
    std::pair<QString, QString> detailHeading() const;
    // One row of the totals: a raw item's (raw tabs) or a placed product's (the other tabs) quantity
    // and value over the period and filters, as the summary counts them.
    struct TotalsRow {
        QString name;
        int64_t qty = 0;
        int64_t value = 0;
    };
    std::vector<TotalsRow> totalsRows() const;
    // The totals a page at a time: its page (from 0, kept within the rows) and its size; a new tab,
    // search, reason or period starts again from the first page.
    fw::Rx<int> totalsPage{0};
    fw::Rx<int> totalsRowsPerPage{15};
    int totalsPageCount() const;
    std::vector<TotalsRow> totalsPageRows() const;
    void setTotalsRowsPerPage(int rows);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Waste>> page(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> loadSummary();
    QCoro::Task<void> start();
    jsonio::JsonMap filters() const;
    QCoro::Task<fw::ListingPage<Waste>> groupedPage(fw::ListingQuery query, fw::CancelToken token);

    Business m_business;
    bool m_phone = false;
    fw::RequestGuard m_summaries{this};
    report_export::ExportGuard m_exports;
    // Every entry of the period the saves are grouped from, and what it was asked with: a new page
    // of the same tab, period and search is cut from it without asking again.
    std::vector<Waste> m_groupedEntries;
    QString m_groupedKey;
    std::vector<waste::BatchGroup> m_pageBatches;
    std::vector<waste::OrderBatchGroup> m_pageOrders;
    fw::SubscriptionBag m_watch;
};
