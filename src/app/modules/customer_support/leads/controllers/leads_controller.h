// The leads desk: partner requests page by page with a search and a status filter, one request
// open beside the table with its status log, and its status moved on with an optional note.
// Reading needs the console task "SA_LEADS_VIEW", a move "SA_LEADS_MANAGE".
#pragma once

#include "app/models/partner_request.h"
#include "app/modules/base/base_controller.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

class LeadsController : public BaseController {
public:
    LeadsController();

    // The page shown; its tab is the status filter ("all" or a status code).
    fw::Listing<PartnerRequest> leads;

    fw::Rx<QString> selectedRequestId;
    fw::Rx<bool> isLoadingDetail{false};
    fw::Rx<bool> isUpdatingStatus{false};
    // Raised whenever the open request's record changes.
    fw::Rx<int> detailRevision{0};
    fw::FormField selectedNewStatus; // a choice of the statuses the open request may move to
    fw::FormField statusNotes;

    const std::optional<PartnerRequest>& selectedRequest() const { return m_selected; }

    struct FilterOption {
        QString id;
        QString label;
    };
    static std::vector<FilterOption> statusFilterOptions();

    void setStatusFilter(const QString& id);
    // A change of the search text: page 1 is loaded once the text has rested for 300 ms.
    void filterList(const QString& text);
    QCoro::Task<void> handleViewDetail(QString id);
    QCoro::Task<void> saveStatusChange();

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<PartnerRequest>> fetch(fw::ListingQuery query, fw::CancelToken token);
    void setSelected(std::optional<PartnerRequest> request);

    std::optional<PartnerRequest> m_selected;
    fw::Debouncer m_searchDebounce{std::chrono::milliseconds(300)};
};
