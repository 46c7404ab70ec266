/*
 * Turns pasted menu text into products and sends them to the back end as one batch. The text is
 * stripped of blanks and code fences, parsed on a worker thread and checked as a whole;
 * createProductsFromAIFormat makes products from the items, and importProductsBatch validates
 * them, builds the operations and waits for the reply. A problem with one product becomes a
 * message or a log line while the others go on. Parses share a counter, so a result overtaken by a
 * newer request is dropped.
 */
#include "app/core/services/menu_import_services.h"

#include "app/base/json/json_read.h"
#include "app/base/link_policy.h"
#include "app/core/utils/app_utils.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/product_variations.h"
#include "data/remote/base_client/request_attr.h"
#include "data/remote/source/batch_operation_remote_data_source.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QSet>

#include <boost/json.hpp>

#include <qcoro/qcorofuture.h>

namespace menu_import {

// QChar::isSpace does not cover U+FEFF, the byte order mark that pasted text can start with; left
// in place it would hide the opening fence and upset the parser.
bool isBlank(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Both loops stop where the ends meet, so text made of blanks alone comes out empty.
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

const QString kFence = QStringLiteral("```");
const QString kInvalid = QStringLiteral("Invalid JSON format or missing required fields");

QString approvalStatusForImporter()
{
    return AppUtils::isSystemAdminRole() ? QStringLiteral("01") : QStringLiteral("10");
}

// The business's sub-category named `name` (trimmed, without case) or with that id, else a new one.
SubCategory mapSubCategory(const QString& name, const Business& business)
{
    // An empty name gives a sub-category without id and name, which importProductsBatch skips when
    // it collects new ones.
    SubCategory sub;
    if (name.isEmpty())
        return sub;
    const QString wanted = name.trimmed().toLower();
    // The first match wins. The name is compared trimmed and without case, the id exactly as
    // given.
    for (const SubCategory& existing : business.businessSubCategories)
        if (existing.name.trimmed().toLower() == wanted || existing.id == name)
            return existing;
    sub.id = AppUtils::newLocalTempKey();
    sub.name = name;
    // A new entry is numbered after the existing ones: with 4 in the business it gets 5. The
    // business itself is not changed, so a second new name gets 5 as well; importProductsBatch
    // numbers the collected ones afresh.
    sub.showOrder = int64_t(business.businessSubCategories.size()) + 1;
    sub.orderIndex = sub.showOrder;
    return sub;
}

// Builds one product from one item. It may throw; createProductsFromAIFormat then logs and skips
// that item.
Product productFromItem(const AIProductData& item, const Business& business, const QDateTime& now)
{
    Product p = Product::empty();
    p.id.clear();
    p.productName = item.productName;
    p.displayName = item.displayTitle();
    p.description = item.description.value_or(QString());
    p.businessId = business.id;
    p.businessName = business.name;
    p.productType = item.catalogueProductType();
    p.status = QStringLiteral("01");
    p.approvalStatus = approvalStatusForImporter();
    p.sellOnline = item.sellOnline;
    p.taxApplied = item.taxApplied;
    p.isCurrentlyAvailable = item.isCurrentlyAvailable;
    p.createdDate = now;
    p.expiryDate = now;
    p.sellingPrice = item.sellingPrice();
    // The flag and the data are both needed. An item that is flagged but has no data gets no
    // variants, and validateProducts is the place that reports it.
    if (item.hasVariations && item.variations) {
        for (const AIVariant& v : item.variations->variants) {
            CombinedVariant cv = CombinedVariant::empty();
            cv.id = AppUtils::newLocalTempKey();
            cv.title = item.productName;
            cv.combinedTitle = v.combinedTitle(item.productName);
            cv.displayName = v.displayTitle();
            cv.description = v.description.value_or(QString());
            cv.price = v.wholePrice();
            cv.originalPrice = cv.price;
            cv.createdDate = now;
            cv.expiryDate = now;
            p.variations.combinedVariants.push_back(std::move(cv));
        }
    }
    p.subCategory = mapSubCategory(item.subCategoryName(), business);
    // Image addresses come from pasted outside text: only https ones are kept.
    for (const QString& image : item.images)
        if (links::isOpenableRecordLink(image))
            p.imageUrls.append(image.trimmed());
    return p;
}

// Makes the head that the batch operations share; the caller adds the part that fits the type:
// "data", "incrementFields" or "updateFields".
boost::json::object operation(const char* type, const char* collection, const QString& documentId)
{
    boost::json::object op;
    op["type"] = type;
    op["collection"] = collection;
    op["documentId"] = documentId.toStdString();
    return op;
}

} // namespace menu_import

// ---- analysis ----

QString AIMenuAnalysisService::cleanMenuText(const QString& text)
{
    // The outer blanks go first, because the fence tests look at the very start and end. The fence
    // with "json" is tested before the bare one and takes 3 + 4 = 7 characters; the other order
    // would leave the word "json" in front of the object. A fenced {} with line breaks around it
    // comes out as {}.
    QString t = menu_import::trimBlanks(text);
    if (t.startsWith(menu_import::kFence + QStringLiteral("json")))
        t.remove(0, 7);
    if (t.startsWith(menu_import::kFence))
        t.remove(0, 3);
    if (t.endsWith(menu_import::kFence))
        t.chop(3);
    return menu_import::trimBlanks(t);
}

bool AIMenuAnalysisService::validateAIResponse(const MenuAnalysisResult& result)
{
    if (result.error && !result.error->isEmpty())
        return false;
    // An error that is present but empty counts as no error. It is reset on a copy, so
    // isValidForImport judges the content and the caller's result keeps its field.
    MenuAnalysisResult clean = result;
    clean.error.reset();
    return clean.isValidForImport();
}

// Syntax errors, a top level of the wrong kind and unreadable fields carry the reason in the
// message; a readable menu that fails validation gets the fixed kInvalid text. It is static and
// uses no service state, which lets parseMenuJSON run it on a worker.
MenuAnalysisResult AIMenuAnalysisService::parseMenuText(const QString& text)
{
    const auto failure = [](const QString& why) {
        qCDebug(lcBusiness).noquote() << "Parse Menu JSON Error " + why;
        return MenuAnalysisResult::failed(QStringLiteral("Failed to parse JSON: ") + why);
    };
    // Kept in a named variable because the string_view handed to the parser points into it.
    const QByteArray utf8 = cleanMenuText(text).toUtf8();
    boost::system::error_code ec;
    // With the error code given, bad syntax is reported through `ec` and becomes a failed result
    // instead of an exception.
    const boost::json::value doc = boost::json::parse(boost::json::string_view(utf8.constData(), size_t(utf8.size())), ec);
    if (ec)
        return failure(QString::fromStdString(ec.message()));
    if (!doc.is_object())
        return failure(QStringLiteral("the top level is not an object"));
    jsonio::ReadStatus status;
    MenuAnalysisResult result = MenuAnalysisResult::fromMap(doc.get_object(), status);
    if (!status.ok())
        return failure(status.message());
    if (!validateAIResponse(result))
        return MenuAnalysisResult::failed(menu_import::kInvalid);
    return result;
}

// Gives nothing when a newer call has started meanwhile, which is different from a failed result.
// With two calls, the first holds ticket 1 and the second moves the counter to 2; the first then
// finds 2 and returns nothing, whichever finishes first. The older parse is not cancelled, only
// its result is dropped.
QCoro::Task<std::optional<MenuAnalysisResult>> AIMenuAnalysisService::parseMenuJSON(QString text)
{
    // The copy of the shared pointer keeps the counter alive over the wait, even if the service
    // object goes away.
    const std::shared_ptr<std::atomic<uint64_t>> latest = m_latest;
    const uint64_t ticket = ++*latest;
    QFuture<MenuAnalysisResult> parsing =
        QtConcurrent::run(&fw::workPool(), fw::asWorker([text = std::move(text)] { return parseMenuText(text); }));
    MenuAnalysisResult result = co_await parsing;
    if (latest->load() != ticket)
        co_return std::nullopt;
    co_return std::optional<MenuAnalysisResult>(std::move(result));
}

// ---- products ----

QStringList ProductBatchCreatorService::validateProducts(const std::vector<AIProductData>& items)
{
    // Gathers the problems of the whole list, several for one item if need be. A second item with
    // no name and a negative price gives "Product 2: Product name is required" and "Product 2:
    // Price cannot be negative".
    QStringList messages;
    for (size_t i = 0; i < items.size(); ++i) {
        const AIProductData& item = items[i];
        const QString label = item.productName.isEmpty() ? QStringLiteral("Product %1").arg(i + 1) : item.productName;
        if (item.productName.isEmpty())
            messages.append(label + QStringLiteral(": Product name is required"));
        if (item.basePrice.isNegative())
            messages.append(label + QStringLiteral(": Price cannot be negative"));
        // Variation data is looked at only when the flag is set.
        if (!item.hasVariations)
            continue;
        if (!item.variations)
            messages.append(label + QStringLiteral(": Has variations but variations data is missing"));
        else if (item.variations->variants.empty())
            messages.append(label + QStringLiteral(": Has variations but no variants found"));
        else
            for (const AIVariant& v : item.variations->variants)
                if (v.price.isNegative())
                    messages.append(label + QStringLiteral(" (") + v.combination
                                    + QStringLiteral("): Variant price cannot be negative"));
    }
    return messages;
}

std::vector<Product> ProductBatchCreatorService::createProductsFromAIFormat(const std::vector<AIProductData>& items,
                                                                            const Business& business)
{
    // Read once, so the products of one run carry the same time.
    const QDateTime now = fw::Clock::instance().now();
    std::vector<Product> products;
    for (const AIProductData& item : items) {
        // The try stands inside the loop, so one bad item does not cost the rest. The returned
        // list can be shorter than `items`, and positions in the two need not match.
        try {
            products.push_back(menu_import::productFromItem(item, business, now));
        } catch (const std::exception& e) {
            qCDebug(lcBusiness).noquote() << "Error creating product: " + item.productName + QStringLiteral(": ")
                    + QString::fromUtf8(e.what());
        }
    }
    return products;
}

// Returns the first problem found, unlike validateProducts, which gathers them. `k` counts from 1
// and goes into the message as it is.
std::optional<QString> ProductBatchCreatorService::validateForBatch(const Product& p, int k)
{
    const QString position = QStringLiteral("Product ") + QString::number(k);
    if (p.productName.isEmpty())
        return position + QStringLiteral(": Product name is required");
    const QString named = position + QStringLiteral(" (") + p.productName + QStringLiteral("): ");
    if (p.businessId.isEmpty())
        return named + QStringLiteral("Business ID is required");
    // A product with variations is judged by its variants' prices, and its own selling price is
    // not looked at. Without variations, -1 is let through as a selling price while any other
    // negative one is refused: -1 passes, -2 does not. For a variant -1 is refused too.
    if (p.hasCatalogVariations()) {
        for (const CombinedVariant& v : p.variations.combinedVariants)
            if (v.price < 0)
                return named + QStringLiteral("Variant '") + v.combinedTitle + QStringLiteral("' has invalid price");
    } else if (p.sellingPrice < 0 && p.sellingPrice != -1) {
        return named + QStringLiteral("Invalid price");
    }
    // A product without option groups passes; a group that is present needs a title and at least
    // one option.
    for (const OptionGroup& g : p.optionGroups) {
        if (g.title.isEmpty())
            return named + QStringLiteral("Option group title is required");
        if (g.options.empty())
            return named + QStringLiteral("Option group '") + g.title + QStringLiteral("' has no options");
    }
    return std::nullopt;
}

// Takes its arguments by value because the coroutine outlives the call while it waits for the
// reply. Failures come back in the result: totalProducts is the number given, and `errors` holds
// the reasons.
QCoro::Task<MenuImportResult> ProductBatchCreatorService::importProductsBatch(Business business, std::vector<Product> products)
{
    MenuImportResult result;
    const int given = int(products.size());
    result.totalProducts = given;
    if (products.empty()) {
        result.message = QStringLiteral("No products to import");
        co_return result;
    }
    try {
        const QDateTime now = fw::Clock::instance().now();
        boost::json::array operations;
        int prepared = 0;
        for (int k = 1; k <= given; ++k) {
            // A reference, so the values filled in below also show in the products handed back
            // with the result.
            Product& p = products[size_t(k - 1)];
            try {
                if (const auto problem = validateForBatch(p, k)) {
                    result.errors.append(*problem);
                    // A refused product adds no operation, and the loop goes on with the next one.
                    continue;
                }
                if (p.status.isEmpty())
                    p.status = QStringLiteral("01");
                if (p.approvalStatus.isEmpty())
                    p.approvalStatus = menu_import::approvalStatusForImporter();
                // Replaces the times set when the product was made, so what is sent in one batch
                // carries one time.
                p.createdDate = now;
                p.expiryDate = now;
                if (p.businessId.isEmpty())
                    p.businessId = business.id;
                if (p.businessName.isEmpty())
                    p.businessName = business.name;
                boost::json::object set = menu_import::operation("set", "products", p.id);
                set["data"] = p.toMap();
                operations.emplace_back(std::move(set));
                // Counted after its operation is in the list, so a product that throws on the way
                // is an error and not part of the count.
                ++prepared;
            } catch (const std::exception& e) {
                const QString why = QString::fromUtf8(e.what());
                result.errors.append(QStringLiteral("Product %1 (%2): %3").arg(k).arg(p.productName, why));
                qCDebug(lcBusiness).noquote() << QStringLiteral("Error preparing product %1: %2").arg(k).arg(why);
            }
        }
        // Without this stop the batch would still carry the counter update, with an increment of
        // 0.
        if (prepared == 0) {
            result.message = QStringLiteral("No valid products to import. All products have errors.");
            result.products = std::move(products);
            result.failedCount = given;
            co_return result;
        }

        boost::json::object counter = menu_import::operation("update", "businesses", business.id);
        boost::json::object increments;
        // Counts the products that got an operation, not the number given: 10 given with 2 refused
        // adds 8.
        increments["totalProductsCount"] = prepared;
        counter["incrementFields"] = std::move(increments);
        operations.emplace_back(std::move(counter));

        // Sub-categories the products name that the business does not have yet.
        const auto& known = business.businessSubCategories;
        QSet<QString> knownIds;
        QSet<QString> knownNames;
        for (const SubCategory& s : known) {
            knownIds.insert(s.id);
            knownNames.insert(s.name.toLower());
        }
        std::vector<SubCategory> collected;
        QSet<QString> collectedIds;
        for (const Product& p : products) {
            const SubCategory& s = p.subCategory;
            // A sub-category is new when it has an id and a name, neither of them is known to the
            // business, and its id has not been collected yet. Names are compared without case.
            if (s.id.isEmpty() || s.name.isEmpty() || knownIds.contains(s.id) || knownNames.contains(s.name.toLower())
                || collectedIds.contains(s.id))
                continue;
            SubCategory fresh;
            fresh.id = s.id;
            fresh.name = s.name;
            fresh.categoryId = p.categoryId;
            // Numbering goes on after the known and the already collected ones: with 4 known, the
            // first new one gets 5 and the next 6.
            fresh.showOrder = int64_t(known.size() + collected.size()) + 1;
            fresh.orderIndex = fresh.showOrder;
            collectedIds.insert(fresh.id);
            collected.push_back(std::move(fresh));
        }
        if (!collected.empty()) {
            boost::json::array list;
            // The field is sent as a full list, with the known sub-categories first and the new
            // ones after them, which agrees with the order numbers.
            for (const SubCategory& s : known)
                list.emplace_back(s.toMap());
            for (const SubCategory& s : collected)
                list.emplace_back(s.toMap());
            boost::json::object subs = menu_import::operation("update", "businesses", business.id);
            boost::json::object fields;
            fields["businessSubCategories"] = std::move(list);
            subs["updateFields"] = std::move(fields);
            operations.emplace_back(std::move(subs));
        }

        boost::json::object batch;
        batch["operations"] = std::move(operations);
        BatchOperationRemoteDataSource source;
        auto send = source.executeBatchOperation(std::move(batch), true);
        const remote::ApiResult<boost::json::object> reply = co_await std::move(send);
        // Moved after the reply, once the loops above are done with the list; both the success and
        // the refusal hand the products back.
        result.products = std::move(products);
        if (reply.isSuccess()) {
            result.success = true;
            result.message = QStringLiteral("Successfully imported %1 product(s)").arg(prepared);
            result.successCount = prepared;
            // With 10 given and 8 prepared this is 2, and the messages of those 2 stay in `errors`
            // although the import counts as a success.
            result.failedCount = given - prepared;
            co_return result;
        }
        const QString refusal = reply.error()->message();
        result.message = refusal.isEmpty() ? QStringLiteral("Failed to import products") : refusal;
        // A refused batch counts every product as failed, including those that had passed
        // validation.
        result.failedCount = given;
        // Placed ahead of the messages about single products, so the reason for the whole batch is
        // read first.
        result.errors.prepend(refusal.isEmpty() ? QStringLiteral("Batch operation failed") : refusal);
        co_return result;
    } catch (const std::exception& e) {
        const QString why = QString::fromUtf8(e.what());
        qCDebug(lcBusiness).noquote() << "Batch Import Error " + why;
        // Starts from a new result, so no half-filled counts or messages remain; it carries no
        // products, and the exception's text is its one error.
        MenuImportResult failed;
        failed.message = QStringLiteral("Failed to import products: ") + why;
        failed.totalProducts = given;
        failed.failedCount = given;
        failed.errors = QStringList{why};
        co_return failed;
    }
}
