/*
 * Downloads the complete business list on the first fetch, keeps it in m_all sorted by creation
 * date, and serves later searches and page changes from that copy. The listing calls fetch on a
 * reload; fetchDataFromServer empties the copy first, so its reload reaches the server. A chosen
 * business travels to the upload screen as a route argument.
 */
#include "app/modules/vendor_modules/shared/business_listing_for_bulk_upload_controller.h"

#include "app/base/named_like.h"
#include "app/core/constants/routes.h"
#include "data/remote/v1/business/business_api.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>

BusinessListingForBulkUploadController::BusinessListingForBulkUploadController(fw::Navigator* navigator) : m_navigator(navigator)
{}

void BusinessListingForBulkUploadController::onReady()
{
    BaseController::onReady();
    fw::spawn(businesses.reload(), QStringLiteral("bulkUploadBusinesses.load"));
}

QCoro::Task<void> BusinessListingForBulkUploadController::fetchDataFromServer()
{
    // fetch asks the server only while m_all is empty, so without this reset the reload would page
    // the old copy again.
    m_all.reset();
    // Every business shows again; the text left in the search box applies once it is changed.
    businesses.search.set(QString());
    businesses.page.set(0);
    auto loading = businesses.reload();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

std::vector<Business> BusinessListingForBulkUploadController::matching(const std::vector<Business>& all, const QString& query)
{
    return named_like::kept(all, query);
}

QCoro::Task<fw::ListingPage<Business>> BusinessListingForBulkUploadController::fetch(fw::ListingQuery query,
                                                                                     fw::CancelToken token)
{
    fw::ListingPage<Business> page;
    if (!m_all) {
        auto listing = BusinessApi::listAll(token);
        const remote::ApiResult<QList<Business>> reply = co_await std::move(listing);
        if (token.isCancelled())
            co_return page;
        if (reply.isFailure()) {
            const QString message = reply.error()->userMessage();
            page.error = message.isEmpty() ? QStringLiteral("Error While requesting") : message;
            co_return page;
        }
        const QList<Business> list = reply.data().value_or(QList<Business>{});
        std::vector<Business> all(list.begin(), list.end());
        std::stable_sort(all.begin(), all.end(),
                         [](const Business& a, const Business& b) { return a.createdDate > b.createdDate; });
        // Stored only after a good reply: a cancelled or failed load leaves m_all empty, and the
        // next fetch tries again.
        m_all = std::move(all);
    }
    const std::vector<Business> shown = matching(*m_all, query.search);
    page.total = int(shown.size());
    // Pages count from zero: page 2 with 10 rows starts at index 20 and takes rows 20 to 29. A
    // page past the end comes back without rows, but its total still counts every match.
    const size_t from = size_t(std::max(0, query.page) * std::max(1, query.pageSize));
    for (size_t i = from; i < shown.size() && i < from + size_t(query.pageSize); ++i)
        page.rows.push_back(shown[i]);
    co_return page;
}

QCoro::Task<void> BusinessListingForBulkUploadController::handleBusinessSelection(Business business)
{
    if (!m_navigator)
        co_return;
    fw::ArgMap args;
    args[QStringLiteral("business")] = business;
    auto opened = m_navigator->toNamed(Routes::UPLOAD_BULK_PRODUCTS, std::any(args));
    co_await fw::guarded(lifeToken(), std::move(opened));
}
