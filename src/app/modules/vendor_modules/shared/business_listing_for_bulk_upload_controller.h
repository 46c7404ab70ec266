// The platform's businesses, for the operator to choose the one whose catalogue a spreadsheet
// fills: every business loaded once (Refresh loads again), searched by name and paged here.
#pragma once

#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "framework/listing.h"

#include <optional>
#include <vector>

namespace fw {
class Navigator;
}

class BusinessListingForBulkUploadController : public BaseController {
public:
    explicit BusinessListingForBulkUploadController(fw::Navigator* navigator);

    fw::Listing<Business> businesses{
        this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); }, {.pageSize = 10}};

    // Loads every business again and shows them all, whatever the search box holds.
    QCoro::Task<void> fetchDataFromServer();
    // Opens the bulk upload for the business.
    QCoro::Task<void> handleBusinessSelection(Business business);

    // The businesses whose name holds `query` (without case), in the order given.
    static std::vector<Business> matching(const std::vector<Business>& all, const QString& query);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Business>> fetch(fw::ListingQuery query, fw::CancelToken token);

    fw::Navigator* m_navigator = nullptr;
    std::optional<std::vector<Business>> m_all;
};
