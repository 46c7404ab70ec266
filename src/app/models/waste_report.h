// What the waste area alone reads: the report summary of the waste history, and the bundles of a
// refused waste save that the stock cannot cover, with the texts the waste screens show for them.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/models/waste.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

struct WasteReportProductAgg {
    QString productId, productName, unitCode;
    int64_t totalQty = 0, totalValue = 0;
};

struct WasteReportSourceProductAgg {
    QString sourceProductId, sourceProductName, sourceKind;
    int64_t totalQty = 0, totalValue = 0, entryCount = 0, batchCount = 0;
};

struct WasteReasonTotals {
    int64_t value = 0;
    int64_t qty = 0;
};

struct WasteReportSummary {
    int64_t entries = 0, uniqueSkus = 0, sumQty = 0, sumValue = 0;
    QMap<QString, WasteReasonTotals> byReason;
    std::vector<WasteReportProductAgg> byProduct;
    std::vector<WasteReportSourceProductAgg> bySourceProduct;
    int64_t bySourceProductTotal = 0;
    jsonio::JsonMap wasteGraph;
    QMap<QString, int64_t> tabCounts;

    // Integers: an integer unchanged, another number truncated, a whole-number text parsed, else 0.
    static WasteReportSummary fromMap(const jsonio::Object& map);
};

struct WasteStockMismatchLine {
    QString headerTitle;
    QString sourceProductId;
    int64_t requested = 0;
    int64_t available = 0;
    std::vector<WasteSkuShortage> shortages;

    static WasteStockMismatchLine fromMap(const jsonio::Object& map);
    // The lines of an error's "details" ("mismatches"); unexpected shapes give fewer or none.
    static std::vector<WasteStockMismatchLine> listFromApiDetails(const jsonio::Object* details);
    // One message of several lines for a message box.
    static QString buildSummaryBody(const std::vector<WasteStockMismatchLine>& lines);
    // One statement per shortage (or per line without shortages).
    static QStringList buildDetailStatements(const std::vector<WasteStockMismatchLine>& lines);

    // The trimmed header title, else the trimmed source product id, else "Item".
    QString title() const;
};
