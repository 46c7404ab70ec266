#include "app/models/supplier_demand_suggestion.h"

#include "app/base/json/json_read.h"

std::optional<SupplierDemandSuggestion> SupplierDemandSuggestion::fromMap(const jsonio::Object& map)
{
    jsonio::ReadStatus status;
    jsonio::ObjectReader r(map, status);
    SupplierDemandSuggestion s;
    s.productId = r.anyText("productId");
    s.productName = r.anyText("productName");
    s.productType = r.anyText("productType");
    s.categoryId = r.anyText("categoryId");
    s.unitCode = r.anyText("unitCode");
    s.currentQty = r.intOrParsedText("currentQty", 0);
    s.lowInventoryAlert = r.intOrParsedText("lowInventoryAlert", -1);
    s.stockStatus = r.anyText("stockStatus");
    s.suggestedQty = r.intOrParsedText("suggestedQty", 0);
    s.estimatedUnitCostMinor = r.intOrParsedText("estimatedUnitCostMinor", 0);
    s.estimatedLineTotalMinor = r.intOrParsedText("estimatedLineTotalMinor", 0);
    s.priorityScore = r.intOrParsedText("priorityScore", 0);
    s.priorityLabel = r.anyText("priorityLabel");
    s.purchaseCount = r.intOrParsedText("purchaseCount", 0);
    const jsonio::Value* average = r.find("avgPurchaseQty");
    if (average && !average->is_null()) {
        const std::optional<Decimal> read = jsonio::readDecimalText(average);
        if (!read)
            return std::nullopt;
        s.avgPurchaseQty = *read;
    }
    if (const jsonio::Value* days = r.find("daysSinceLastPurchase"); days && !days->is_null())
        s.daysSinceLastPurchase = jsonio::readIntOrParsedText(days, 0);
    if (const jsonio::Value* list = r.find("reasons"); list && list->is_array())
        for (const jsonio::Value& reason : list->as_array()) {
            const QString t = jsonio::readAnyAsText(&reason).trimmed();
            if (!t.isEmpty())
                s.reasons << t;
        }
    s.selected = r.exactlyTrue("selected");
    return s;
}

SupplierDemandAnalysisSummary SupplierDemandAnalysisSummary::fromMap(const jsonio::Object& map)
{
    jsonio::ReadStatus status;
    jsonio::ObjectReader r(map, status);
    SupplierDemandAnalysisSummary s;
    s.totalCandidates = r.coerceInt("totalCandidates", 0);
    s.criticalCount = r.coerceInt("criticalCount", 0);
    s.highCount = r.coerceInt("highCount", 0);
    s.outOfStockCount = r.coerceInt("outOfStockCount", 0);
    s.lowStockCount = r.coerceInt("lowStockCount", 0);
    s.historyLookbackDays = r.coerceInt("historyLookbackDays", 0);
    s.vendorProductCount = r.coerceInt("vendorProductCount", 0);
    s.analyzedAt = r.anyText("analyzedAt");
    return s;
}

std::optional<SupplierDemandSuggestionsResponse> SupplierDemandSuggestionsResponse::fromMap(const jsonio::Object& map)
{
    SupplierDemandSuggestionsResponse response;
    if (const jsonio::Value* list = jsonio::find(map, "suggestions"); list && list->is_array())
        for (const jsonio::Value& row : list->as_array()) {
            if (!row.is_object())
                continue;
            std::optional<SupplierDemandSuggestion> read = SupplierDemandSuggestion::fromMap(row.as_object());
            if (!read)
                return std::nullopt;
            response.suggestions.push_back(std::move(*read));
        }
    if (const jsonio::Value* summary = jsonio::find(map, "analysisSummary"); summary && summary->is_object())
        response.analysisSummary = SupplierDemandAnalysisSummary::fromMap(summary->as_object());
    return response;
}
