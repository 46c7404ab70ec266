// The menu import behind the operator's menu import screen: AIMenuAnalysisService cleans the
// JSON an outside AI tool made of a restaurant's menu and parses it (off the UI thread) into the
// menu records; ProductBatchCreatorService checks the parsed items, turns them into catalogue
// products of one business, and writes them, the business's product counter and any new
// sub-categories in one batch request.
#pragma once

#include "app/models/menu_analysis.h"
#include "app/models/product.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct Business;

class AIMenuAnalysisService {
public:
    // Surrounding blanks (a byte-order mark too) and a code fence around the text removed.
    static QString cleanMenuText(const QString& text);
    // The whole parse on the calling thread: the items, or no items and an error text.
    static MenuAnalysisResult parseMenuText(const QString& text);
    static bool validateAIResponse(const MenuAnalysisResult& result);

    // parseMenuText on a worker thread. Never fails; answers nothing when a later parse of this
    // service started meanwhile (the screen shows only the latest text's result).
    QCoro::Task<std::optional<MenuAnalysisResult>> parseMenuJSON(QString text);

private:
    std::shared_ptr<std::atomic<uint64_t>> m_latest = std::make_shared<std::atomic<uint64_t>>(0);
};

struct MenuImportResult {
    bool success = false;
    QString message;
    int totalProducts = 0;
    int successCount = 0;
    int failedCount = 0;
    QStringList errors;
    std::vector<Product> products; // as given, with the values completed for the batch
};

class ProductBatchCreatorService {
public:
    // The problems of the parsed items, item by item; empty when all are fine.
    static QStringList validateProducts(const std::vector<AIProductData>& items);
    // The catalogue products of the items for `business`, in item order; an item whose
    // conversion fails is left out. Only https image addresses are kept.
    static std::vector<Product> createProductsFromAIFormat(const std::vector<AIProductData>& items, const Business& business);
    // Writes the valid products in one batch; never fails outwards. The result carries the
    // products with the values completed for the batch, so the screen may import again.
    QCoro::Task<MenuImportResult> importProductsBatch(Business business, std::vector<Product> products);

    // The first problem of a product at 1-based position k, or none.
    static std::optional<QString> validateForBatch(const Product& product, int position);
};
