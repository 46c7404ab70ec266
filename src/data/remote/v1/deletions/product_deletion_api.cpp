/*
 * Builds the product deletion requests and passes them to deletion_requests::post, which all but
 * the backup list go through. There are two families: the admin paths, whose body carries a
 * password, and the business paths, which remove products with their data and send no password.
 * The backup list fills its own ApiOperation with a decoder and runs it through V1ApiInvoker. The
 * methods hold no state and return the task without awaiting it.
 */
#include "data/remote/v1/deletions/product_deletion_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/deletions/deletion_requests.h"

#include <boost/json.hpp>

namespace product_deletion_api_detail {

constexpr IdPath kDeleteProduct{u"admin/products/{}/delete-with-backup"};
constexpr IdPath kRestoreProduct{u"admin/product-backups/{}/restore"};
constexpr IdPath kPermanentlyDeleteProduct{u"admin/product-backups/{}/permanent-delete"};
// The two placeholders take the business first and the product second. Both are plain strings, so
// a swapped call would still compile.
constexpr IdPath kRemoveWithData{u"businesses/{}/products/{}/remove-with-data"};
constexpr IdPath kRemoveAllWithData{u"businesses/{}/products/remove-all-with-data"};

} // namespace product_deletion_api_detail

QCoro::Task<remote::ApiResult<DeletionResult>> ProductDeletionApi::deleteWithBackup(QString productId, QString businessId, QString password)
{
    boost::json::object body{{"businessId", jsonio::toJsonString(businessId)}, {"password", jsonio::toJsonString(password)}};
    return deletion_requests::post("productDeletion.delete", product_deletion_api_detail::kDeleteProduct(productId), std::move(body));
}

// The business comes before the product here, the reverse of deleteWithBackup, so check the order
// at each call.
QCoro::Task<remote::ApiResult<DeletionResult>> ProductDeletionApi::removeWithData(QString businessId, QString productId, QStringList variationIds)
{
    // The ids keep the caller's order and any duplicates. A product without variations sends
    // "variationIds" as an empty array, not as a missing field.
    boost::json::array ids;
    for (const QString& id : variationIds)
        ids.push_back(jsonio::toJsonString(id));
    return deletion_requests::post("productDeletion.removeWithData", product_deletion_api_detail::kRemoveWithData(businessId, productId),
                                   boost::json::object{{"variationIds", std::move(ids)}});
}

QCoro::Task<remote::ApiResult<DeletionResult>> ProductDeletionApi::removeAllWithData(QString businessId)
{
    // The business in the path is the whole request; the body handed over is an empty object.
    return deletion_requests::post("productDeletion.removeAllWithData", product_deletion_api_detail::kRemoveAllWithData(businessId),
                                   boost::json::object{});
}

QCoro::Task<remote::ApiResult<DeletionResult>> ProductDeletionApi::restore(QString productId, QString password)
{
    return deletion_requests::post("productDeletion.restore", product_deletion_api_detail::kRestoreProduct(productId),
                                   boost::json::object{{"password", jsonio::toJsonString(password)}});
}

QCoro::Task<remote::ApiResult<DeletionResult>> ProductDeletionApi::permanentlyDelete(QString productId, QString password)
{
    return deletion_requests::post("productDeletion.permanentDelete", product_deletion_api_detail::kPermanentlyDeleteProduct(productId),
                                   boost::json::object{{"password", jsonio::toJsonString(password)}});
}

QCoro::Task<remote::ApiResult<QList<ProductBackupEntry>>> ProductDeletionApi::listBackups()
{
    remote::ApiOperation<QList<ProductBackupEntry>> op;
    op.name = QStringLiteral("productDeletion.listBackups");
    op.path = QStringLiteral("admin/product-backups");
    // Reads the backups from "entries" and ignores the reply's meta. It captures nothing because
    // it runs after this function has returned.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return remote::area::decodeList<ProductBackupEntry>(data, {"entries"}, &ProductBackupEntry::fromMap);
    };
    return remote::V1ApiInvoker::run(std::move(op));
}
