/*
 * Sends partner leads and complaints to the back end. Lead calls go through one shared resource
 * description, which supplies the path, the id path and the reply decoder; the payload builders
 * turn records into request bodies first. Calls on a single lead trim the id and attach the same
 * invalid-id error. Complaints have no such resource and build their one operation directly.
 */
#include "data/remote/v1/leads/lead_api.h"
#include "app/base/json/json_read.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/leads/lead_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"

using namespace remote;

namespace {

// The record is looked for under "Lead" before "PartnerRequest", so the order of the keys matters;
// an empty record is handed over as the fallback.
Decoded<PartnerRequest> decodeLead(const jsonio::Value& data, const jsonio::Value&)
{
    return area::decodeRecordUnderFirstSet<PartnerRequest>(data, {"Lead", "PartnerRequest"}, &PartnerRequest::fromMap,
                                                           PartnerRequest::empty());
}

const area::Resource<PartnerRequest> kLeadsResource{"leads", "leads", lead_paths::leadById, &decodeLead};

const ApiError& leadIdInvalid()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ApiError e = area::Guards::validationId(QStringLiteral("Invalid lead id."));
    return e;
}

} // namespace

jsonio::Object LeadPayload::forCreate(const PartnerRequest& lead)
{
    jsonio::Object m = lead.toMap();
    // A new lead carries no id of its own. stable_erase keeps the remaining keys in their order.
    m.stable_erase("id");
    return m;
}

jsonio::Object LeadPayload::forStatus(const LeadStatusChange& c)
{
    // newStatus is sent even when empty. Notes are tested untrimmed, so notes of two spaces still
    // go out, while the two changedBy texts go through the trimming helper.
    jsonio::Object m{{"newStatus", jsonio::str(c.newStatus)}};
    if (!c.notes.isEmpty())
        m["notes"] = jsonio::str(c.notes);
    area::putTrimmedIfSet(m, "changedBy", c.changedBy);
    area::putTrimmedIfSet(m, "changedByName", c.changedByName);
    return m;
}

QCoro::Task<ApiResult<PaginatedList<PartnerRequest>>> LeadApi::list(CancelToken cancel, jsonio::JsonMap extraFilters,
                                                                    int pageSize, int page, QString search)
{
    area::ListQuery listRequest = area::pageQuery({}, page, pageSize, search, QStringLiteral("summary"));
    // The query above is given an empty business id, so business scoping has to be off for this
    // list.
    listRequest.businessScoped = false;
    return kLeadsResource.page(listRequest,
                               area::pageDecoder<PartnerRequest>({"Leads"}, area::Paging::Flexible, &PartnerRequest::fromMap),
                               {.filters = extraFilters.get(), .cancel = cancel});
}

QCoro::Task<ApiResult<PartnerRequest>> LeadApi::getById(QString id)
{
    const QString lid = id.trimmed();
    return kLeadsResource.getOne(lid, leadIdInvalid());
}

QCoro::Task<ApiResult<PartnerRequest>> LeadApi::create(PartnerRequest lead)
{
    auto op = kLeadsResource.create(LeadPayload::forCreate(lead));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PartnerRequest>> LeadApi::updateStatus(QString id, LeadStatusChange change)
{
    // The trimmed id serves both the path and the guard, so the two judge the same text.
    const QString lid = id.trimmed();
    auto op = kLeadsResource.at(lead_paths::leadStatusById, lid, "PUT", "updateStatus");
    op.body = V1ApiInvoker::encode(LeadPayload::forStatus(change));
    // The guard has to be on the operation before it is moved into the invoker.
    area::require(op, lid, leadIdInvalid());
    return V1ApiInvoker::run(std::move(op));
}

jsonio::Object ComplaintPayload::forCreate(const ComplaintSuggestions& complaint, const QString& scopeId)
{
    // A scope of spaces counts as blank and gets the fixed feedback scope; " b1 " becomes "b1".
    const QString scope = scopeId.trimmed().isEmpty() ? QStringLiteral("morvessa-global-feedback") : scopeId.trimmed();
    jsonio::Object m = complaint.toMap();
    area::putBusinessScope(m, scope);
    m.stable_erase("id");
    return m;
}

QCoro::Task<ApiResult<ComplaintSuggestions>> ComplaintApi::create(ComplaintSuggestions complaint, QString scopeId)
{
    return V1ApiInvoker::run(area::bodyOperation<ComplaintSuggestions>(
        QStringLiteral("complaints.create"), "POST", QStringLiteral("complaints"),
        ComplaintPayload::forCreate(complaint, scopeId),
        area::recordDecoder<ComplaintSuggestions>("Complaint", &ComplaintSuggestions::fromMap), true));
}
