/*
 * Sends the three destructive steps on a business and reads the list of kept backups. The steps
 * share deletion_requests::post and differ only in request name and path; the list fills its own
 * operation and decodes each entry together with the business record stored in it.
 */
#include "data/remote/v1/deletions/business_deletion_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/record_defaults.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/deletions/deletion_requests.h"

#include <boost/json.hpp>

namespace business_deletion_api_detail {

// The placeholder takes the business id in all three paths, so a backup too is addressed by its
// business and not by an id of its own.
constexpr IdPath kDeleteBusiness{u"admin/businesses/{}/delete-with-backup"};
constexpr IdPath kRestoreBusiness{u"admin/business-backups/{}/restore"};
constexpr IdPath kPermanentlyDeleteBusiness{u"admin/business-backups/{}/permanent-delete"};

// The password is the body's only member; the business is named by the path.
boost::json::object withPassword(const QString& password)
{
    return boost::json::object{{"password", jsonio::toJsonString(password)}};
}

} // namespace business_deletion_api_detail

QCoro::Task<remote::ApiResult<DeletionResult>> BusinessDeletionApi::deleteWithBackup(QString businessId, QString password)
{
    return deletion_requests::post("businessDeletion.delete", business_deletion_api_detail::kDeleteBusiness(businessId),
                                   business_deletion_api_detail::withPassword(password));
}

QCoro::Task<remote::ApiResult<DeletionResult>> BusinessDeletionApi::restore(QString businessId, QString password)
{
    return deletion_requests::post("businessDeletion.restore", business_deletion_api_detail::kRestoreBusiness(businessId),
                                   business_deletion_api_detail::withPassword(password));
}

QCoro::Task<remote::ApiResult<DeletionResult>> BusinessDeletionApi::permanentlyDelete(QString businessId, QString password)
{
    return deletion_requests::post("businessDeletion.permanentDelete", business_deletion_api_detail::kPermanentlyDeleteBusiness(businessId),
                                   business_deletion_api_detail::withPassword(password));
}

QCoro::Task<remote::ApiResult<QList<BusinessBackupEntry>>> BusinessDeletionApi::listBackups()
{
    remote::ApiOperation<QList<BusinessBackupEntry>> op;
    op.name = QStringLiteral("businessDeletion.listBackups");
    op.path = QStringLiteral("admin/business-backups");
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return remote::area::decodeList<BusinessBackupEntry>(data, {"entries"}, [](const jsonio::Object& map, jsonio::ReadStatus& status) {
            BusinessBackupEntry entry = BusinessBackupEntry::fromMap(map, status);
            // The kept business is read with a status of its own, so problems in that record do
            // not count against the entry. Without a "data" object, `business` stays as
            // BusinessBackupEntry::fromMap left it.
            if (const jsonio::Value* kept = jsonio::find(map, "data"); kept && kept->is_object()) {
                jsonio::ReadStatus businessStatus;
                entry.business = Business::fromMap(kept->get_object(), businessStatus, remote::businessDefaults());
            }
            // Runs for both cases above: an entry with businessId "b7" whose kept record has no
            // id, or which has no record, ends up with business.id "b7".
            if (entry.business.id.trimmed().isEmpty())
                entry.business.id = entry.businessId;
            return entry;
        });
    };
    return remote::V1ApiInvoker::run(std::move(op));
}
