#include "app/modules/promos/shared/manage_promo_list_controller.h"

#include "app/base/json/json_write.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/modules/base/listing_reply.h"
#include "app/modules/promos/web/promo_usage_stats_dialog.h"
#include "data/remote/v1/promo/promo_code_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

ManagePromoListController::ManagePromoListController(fw::Navigator* navigator)
    : promos(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
             {.pageSize = 10, .tab = QStringLiteral("00"), .clearOnFailure = true, .tag = QStringLiteral("promos.load")}),
      m_navigator(navigator)
{
}

ManagePromoListController::~ManagePromoListController() = default;

void ManagePromoListController::onReady()
{
    BaseController::onReady();
    fw::spawn(openList(), QStringLiteral("promos.open"));
}

void ManagePromoListController::onClose()
{
    m_searchDelay.cancel();
    BaseController::onClose();
}

void ManagePromoListController::filterPromoListByQuery(const QString& text)
{
    promos.search.set(text);
    m_searchDelay.run([this] {
        promos.page.set(0);
        fw::spawn(promos.reload(), QStringLiteral("promos.load"));
    });
}

void ManagePromoListController::onPromoTabClicked(const QString& id)
{
    if (id != promos.tab.value()) {
        promos.setTab(id);
        return;
    }
    promos.page.set(0);
    fw::spawn(promos.reload(), QStringLiteral("promos.load"));
}

QCoro::Task<void> ManagePromoListController::openList()
{
    const Business business = session_view::defaultBusinessOrEmpty();
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("PROMO_VIEW"), business)) {
        fw::toastError(RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("PROMO_VIEW"), business)
                           .value_or(fw::text("textOperationNotAllowed")));
        auto back = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(back));
        co_return;
    }
    onPromoListOpening();
    auto load = promos.reload();
    co_await fw::guarded(lifeToken(), std::move(load));
}

QCoro::Task<void> ManagePromoListController::refreshScreen()
{
    return promos.reload();
}

QCoro::Task<fw::ListingPage<PromoCode>> ManagePromoListController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    jsonio::Object filters;
    if (query.tab == QLatin1String("01") || query.tab == QLatin1String("02"))
        filters["discountTypeCode"] = jsonio::str(query.tab);
    else if (query.tab == QLatin1String("03"))
        filters["endTo"] = jsonio::str(fw::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs));
    auto request = PromoCodeApi::list(session_view::defaultBusinessOrEmpty().id, jsonio::JsonMap(std::move(filters)), query.pageSize,
                                      query.page + 1, query.search.trimmed());
    const auto reply = co_await std::move(request);
    fw::ListingPage<PromoCode> page;
    if (!listing_reply::usable(reply, token, page))
        co_return page;
    listing_reply::fill(page, *reply.data());
    co_return page;
}

PromoManageCore::Row ManagePromoListController::tableRow(const PromoCode& promo) const
{
    const PromoManageCore::Rows rows = PromoManageCore::buildTableRowMap({promo});
    return rows.empty() ? PromoManageCore::Row{} : rows.front().second;
}

QCoro::Task<void> ManagePromoListController::showPromoUsageStats(PromoCode promo)
{
    const QString businessId = session_view::defaultBusinessOrEmpty().id.trimmed();
    if (businessId.isEmpty() || promo.code.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Please select a business and valid promo code."));
        co_return;
    }
    auto shown = promo_stats::showPromoUsageStats(promo, businessId);
    co_await fw::guarded(lifeToken(), std::move(shown));
}
