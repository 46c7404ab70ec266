/*
 * Reads the reply of a restock analysis into records. The response reader hands each suggestion
 * map to SupplierDemandSuggestion::fromMap, and one refused suggestion makes the whole reply
 * unreadable. Most fields are filled from the member lists described below; the few with rules of
 * their own are read by hand.
 */
#include "app/models/supplier_demand_suggestion.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"

#include <boost/describe/class.hpp>

// readRecordFields works from these lists, so a new member must be added here as well, or it keeps
// its default value without any error.
BOOST_DESCRIBE_STRUCT(SupplierDemandSuggestion, (),
                      (productId, productName, productType, categoryId, unitCode, currentQty, lowInventoryAlert, stockStatus,
                       suggestedQty, estimatedUnitCostMinor, estimatedLineTotalMinor, priorityScore, priorityLabel, purchaseCount,
                       avgPurchaseQty, daysSinceLastPurchase, reasons, selected))
BOOST_DESCRIBE_STRUCT(SupplierDemandAnalysisSummary, (),
                      (totalCandidates, criticalCount, highCount, outOfStockCount, lowStockCount, historyLookbackDays,
                       vendorProductCount, analyzedAt))

std::optional<SupplierDemandSuggestion> SupplierDemandSuggestion::fromMap(const jsonio::Object& map)
{
    // The average must be a decimal number when given (else the row is unreadable); the days
    // count only when given; the reasons are the non-blank trimmed texts.
    SupplierDemandSuggestion s = jsonio::readRecordFields<jsonio::LenientRules, SupplierDemandSuggestion>(
        map,
        jsonio::Except<&SupplierDemandSuggestion::avgPurchaseQty, &SupplierDemandSuggestion::daysSinceLastPurchase,
                       &SupplierDemandSuggestion::reasons>{});
    // Missing or null keeps the default average; only a value that is there and cannot be read
    // refuses the suggestion.
    const jsonio::Value* average = jsonio::find(map, "avgPurchaseQty");
    if (average && !average->is_null()) {
        const std::optional<Decimal> read = jsonio::readDecimalText(average);
        if (!read)
            return std::nullopt;
        s.avgPurchaseQty = *read;
    }
    // The optional stays unset when the reply says nothing, which differs from 0 days. A value
    // that is there but unreadable falls back to 0.
    if (const jsonio::Value* days = jsonio::find(map, "daysSinceLastPurchase"); days && !days->is_null())
        s.daysSinceLastPurchase = jsonio::readIntOrParsedText(days, 0);
    if (const jsonio::Value* list = jsonio::find(map, "reasons"); list && list->is_array())
        for (const jsonio::Value& reason : list->as_array()) {
            const QString t = jsonio::readAnyAsText(&reason).trimmed();
            if (!t.isEmpty())
                s.reasons << t;
        }
    return s;
}

SupplierDemandAnalysisSummary SupplierDemandAnalysisSummary::fromMap(const jsonio::Object& map)
{
    // The summary has no exceptions: every described field goes through CoercingRules, where the
    // suggestions use LenientRules.
    return jsonio::readRecordFields<jsonio::CoercingRules, SupplierDemandAnalysisSummary>(map);
}

std::optional<SupplierDemandSuggestionsResponse> SupplierDemandSuggestionsResponse::fromMap(const jsonio::Object& map)
{
    SupplierDemandSuggestionsResponse response;
    if (const jsonio::Value* list = jsonio::find(map, "suggestions"); list && list->is_array())
        for (const jsonio::Value& row : list->as_array()) {
            // An item that is no map is skipped, but a map that fails to read ends everything. Two
            // good rows and the number 42 give two suggestions; a third row with an unreadable
            // average gives no response at all.
            if (!row.is_object())
                continue;
            std::optional<SupplierDemandSuggestion> read = SupplierDemandSuggestion::fromMap(row.as_object());
            if (!read)
                return std::nullopt;
            response.suggestions.push_back(std::move(*read));
        }
    // The summary is optional, and its absence does not affect the suggestions.
    if (const jsonio::Value* summary = jsonio::find(map, "analysisSummary"); summary && summary->is_object())
        response.analysisSummary = SupplierDemandAnalysisSummary::fromMap(summary->as_object());
    return response;
}
