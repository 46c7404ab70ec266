/*
 * Reads the answers of deletions and restores, and the entries of the backup store, from JSON
 * maps. Top-level keys are read one by one into a default-built result, so a part that is skipped
 * keeps its default. The two backup entries also look into a nested "data" object: the business
 * entry copies three texts from it, and the product entry hands it to Product::fromMap and then
 * fills in the ids.
 */
#include "app/models/deletion_result.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

namespace deletion_result_detail {

// A missing value or one that is not an array gives an empty list. Elements of other kinds are
// turned into text, not dropped, so the list keeps the array's length.
QStringList texts(const jsonio::Value* list)
{
    QStringList out;
    if (list && list->is_array())
        for (const jsonio::Value& v : list->get_array())
            out.append(jsonio::readAnyAsText(&v));
    return out;
}

} // namespace deletion_result_detail

DeletionResult DeletionResult::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    jsonio::ObjectReader r(map, status);
    DeletionResult result;
    // Only a JSON true counts; the text "true" or the number 1 leaves the result a failure.
    result.success = jsonio::readExactlyTrue(jsonio::find(map, "success"));
    result.message = r.text("message");
    const jsonio::Value* error = jsonio::find(map, "error");
    // Null is tested apart so that it gives the empty text that means no error.
    result.error = error && !error->is_null() ? jsonio::readAnyAsText(error) : QString();
    result.orderId = r.text("orderId");
    result.deletedCount = jsonio::readIntOrParsedText(jsonio::find(map, "deletedCount"));
    result.businessId = r.text("businessId");
    result.deletedCollections = deletion_result_detail::texts(jsonio::find(map, "deletedCollections"));
    result.restoredCollections = deletion_result_detail::texts(jsonio::find(map, "restoredCollections"));
    result.restoredCount = jsonio::readIntOrParsedText(jsonio::find(map, "restoredCount"));
    result.failedCount = jsonio::readIntOrParsedText(jsonio::find(map, "failedCount"));
    result.productId = r.text("productId");
    result.keptRawMaterialCount = jsonio::readIntOrParsedText(jsonio::find(map, "keptRawMaterialCount"));
    return result;
}

BusinessBackupEntry BusinessBackupEntry::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    jsonio::ObjectReader r(map, status);
    BusinessBackupEntry entry;
    entry.businessId = r.text("businessId");
    entry.backupDate = r.text("backupDate");
    entry.entryCount = r.intOrParsedText("entryCount");
    // Without a "data" object the name, phone number and image stay empty; the other fields are
    // still filled.
    if (const jsonio::Value* data = jsonio::find(map, "data"); data && data->is_object()) {
        const jsonio::Object& business = data->get_object();
        entry.name = jsonio::readAnyAsText(jsonio::find(business, "name"));
        entry.phoneNo = jsonio::readAnyAsText(jsonio::find(business, "phoneNo"));
        entry.imageUrl = jsonio::readAnyAsText(jsonio::find(business, "imageUrl"));
    }
    return entry;
}

ProductBackupEntry ProductBackupEntry::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    jsonio::ObjectReader r(map, status);
    ProductBackupEntry entry;
    entry.productId = r.text("productId");
    entry.businessId = r.text("businessId");
    entry.businessName = r.text("businessName");
    entry.backupDate = r.text("backupDate");
    if (const jsonio::Value* data = jsonio::find(map, "data"); data && data->is_object()) {
        // A status of its own keeps problems inside the stored product out of the caller's status,
        // so the entry can still be listed.
        jsonio::ReadStatus productStatus;
        entry.product = Product::fromMap(data->get_object(), productStatus);
    }
    // Must follow the reading above, which replaces the whole product. It also gives the product
    // its id when there was no "data" object.
    entry.product.id = entry.productId; // the backup's own id is the product's
    // The product's own business wins; the entry's is used only to fill a blank.
    if (entry.product.businessId.isEmpty())
        entry.product.businessId = entry.businessId;
    return entry;
}
