// Partner requests (leads) and complaints sent to the platform.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/partner_request.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

// Input of LeadApi::updateStatus, turned into the request body by LeadPayload::forStatus.
struct LeadStatusChange {
    QString newStatus;
    // Left out of the body when empty; otherwise sent exactly as typed, spaces included.
    QString notes;
    QString changedBy;
    QString changedByName;
};

// Bodies for the lead calls; neither builder checks its input.
struct LeadPayload {
    static jsonio::Object forCreate(const PartnerRequest& lead);
    static jsonio::Object forStatus(const LeadStatusChange& change);
};

// Leads are not tied to a business, so no call here takes a business id.
class LeadApi {
public:
    // extraFilters are passed along beside the paging, the search text and the summary view.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<PartnerRequest>>>
    list(remote::CancelToken cancel, jsonio::JsonMap extraFilters, int pageSize, int page, QString search);
    static QCoro::Task<remote::ApiResult<PartnerRequest>> getById(QString id);
    static QCoro::Task<remote::ApiResult<PartnerRequest>> create(PartnerRequest lead);
    // Sends only the status change, not the whole lead, and hands back the lead from the reply.
    static QCoro::Task<remote::ApiResult<PartnerRequest>> updateStatus(QString id, LeadStatusChange change);
};

struct ComplaintPayload {
    // Scoped to `scopeId` trimmed, or the platform's feedback scope when blank.
    static jsonio::Object forCreate(const ComplaintSuggestions& complaint, const QString& scopeId);
};

class ComplaintApi {
public:
    static QCoro::Task<remote::ApiResult<ComplaintSuggestions>> create(ComplaintSuggestions complaint, QString scopeId);
};
