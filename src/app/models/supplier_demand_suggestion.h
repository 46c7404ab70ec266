// What the restock analysis of one supplier proposes: the products to demand, how many of each and
// why, and the counts of the analysis.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

// One product the analysis proposes.
struct SupplierDemandSuggestion {
    QString productId;
    QString productName;
    QString productType;
    QString categoryId;
    QString unitCode;
    int64_t currentQty = 0;
    int64_t lowInventoryAlert = -1;
    QString stockStatus;
    int64_t suggestedQty = 0;
    int64_t estimatedUnitCostMinor = 0;
    int64_t estimatedLineTotalMinor = 0;
    int64_t priorityScore = 0;
    QString priorityLabel;
    int64_t purchaseCount = 0;
    Decimal avgPurchaseQty;                       // a fraction when purchases were by weight
    std::optional<int64_t> daysSinceLastPurchase; // none when the reply does not say
    QStringList reasons;
    bool selected = false;

    // Nothing when "avgPurchaseQty" is there and is no number: a reply the analysis did not
    // write as it says, which is refused rather than read as 0.
    static std::optional<SupplierDemandSuggestion> fromMap(const jsonio::Object& map);
    bool operator==(const SupplierDemandSuggestion&) const = default;
};

// The counts of one analysis.
struct SupplierDemandAnalysisSummary {
    int64_t totalCandidates = 0;
    int64_t criticalCount = 0;
    int64_t highCount = 0;
    int64_t outOfStockCount = 0;
    int64_t lowStockCount = 0;
    int64_t historyLookbackDays = 0;
    int64_t vendorProductCount = 0;
    QString analyzedAt;

    static SupplierDemandAnalysisSummary fromMap(const jsonio::Object& map);
    bool operator==(const SupplierDemandAnalysisSummary&) const = default;
};

// The reply of the analysis.
struct SupplierDemandSuggestionsResponse {
    std::vector<SupplierDemandSuggestion> suggestions;            // in reply order; items that are no map skipped
    std::optional<SupplierDemandAnalysisSummary> analysisSummary; // none when the reply's is no map

    // Nothing when one of its suggestions is refused (see SupplierDemandSuggestion::fromMap).
    static std::optional<SupplierDemandSuggestionsResponse> fromMap(const jsonio::Object& map);
};
