#include "app/modules/manage_business/shared/controllers/manage_business_controller.h"

#include "app/base/account_status.h"
#include "app/base/named_like.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/core/utils/status_utils.h"
#include "app/modules/base/business_lists.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>

namespace manage_business {

// Who a load was asked for: a reply for another user or role is not theirs to see.
struct ManageBusinessLoadTag {
    QString userId;
    QString role;
    bool operator==(const ManageBusinessLoadTag&) const = default;
    static ManageBusinessLoadTag now()
    {
        const User user = Session::getLoggedInUser();
        return {user.id, user.role};
    }
};

} // namespace manage_business

ManageBusinessController::ManageBusinessController(std::shared_ptr<BusinessCreateFlow> createFlow, std::any routeArguments)
    : m_createFlow(std::move(createFlow)),
      m_arguments(std::move(routeArguments))
{}

bool ManageBusinessController::isSystemAdmin()
{
    return BusinessEditPolicy::isSystemAdmin(Session::getLoggedInUser().role);
}

bool ManageBusinessController::blocksInactiveBusinessEdit(const Business& business) const
{
    return business.isOperationallyInactive() && !isSystemAdmin();
}

bool ManageBusinessController::isCurrentBusiness(const Business& business)
{
    return SharedPrefQuery::getDefaultState() == SharedPrefQuery::kBusiness && !business.id.isEmpty()
        && business.id == BusinessContext::getDefaultBusiness().id;
}

void ManageBusinessController::onReady()
{
    BaseController::onReady();
    m_openCreateFlowAfterLoad = fw::argValue<bool>(m_arguments, kNavigateToBusinessCreation).value_or(false);
    fw::spawn(fetchDataFromServer(), QStringLiteral("manageBusiness.fetch"));
}

QCoro::Task<void> ManageBusinessController::fetchDataFromServer()
{
    // One load at a time: a load asked for meanwhile is dropped, not queued.
    if (m_fetchRunning)
        co_return;
    m_fetchRunning = true;
    const fw::LifeToken life = lifeToken();
    auto loading = loadOnce();
    const bool loaded = co_await fw::guarded(life, std::move(loading));
    m_fetchRunning = false;
    m_lastLoadSucceeded = loaded;
    if (loaded && m_openCreateFlowAfterLoad) {
        m_openCreateFlowAfterLoad = false;
        fw::spawn(addNewRecord(), QStringLiteral("manageBusiness.createAfterLoad"));
    }
}

QCoro::Task<bool> ManageBusinessController::loadOnce()
{
    isLoading.set(true);
    const fw::LifeToken life = lifeToken();
    const auto tag = manage_business::ManageBusinessLoadTag::now();
    try {
        auto ticket = m_guard.next();
        auto fetching = business_lists::listedFor(BusinessEditPolicy::isSystemAdmin(tag.role), ticket.token);
        remote::ApiResult<std::vector<Business>> result = co_await fw::guarded(life, std::move(fetching));
        if (!ticket.isCurrent())
            co_return false;
        isLoading.set(false);
        if (!(tag == manage_business::ManageBusinessLoadTag::now())) {
            qCDebug(lcUi) << "manageBusiness: a list loaded for another sign-in is dropped";
            co_return false;
        }
        if (result.isFailure()) {
            if (result.error()->code() != QLatin1String("REQUEST_CANCELLED"))
                fw::toastError(result.error()->userMessage());
            co_return false;
        }
        std::vector<Business> list = result.data().value_or(std::vector<Business>{});
        std::stable_sort(list.begin(), list.end(),
                         [](const Business& a, const Business& b) { return a.createdDate > b.createdDate; });
        // A reload shows the whole list again, whatever the search field still holds.
        allBusinesses.set(list);
        visibleBusinesses.set(std::move(list));
        co_return true;
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        if (life.alive())
            isLoading.set(false);
        qCDebug(lcUi).noquote() << QStringLiteral("Error fetching businesses: ") + QString::fromUtf8(e.what());
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
    }
    co_return false;
}

void ManageBusinessController::filterList(const QString& text)
{
    visibleBusinesses.set(named_like::kept(allBusinesses.value(), text));
}

QCoro::Task<void> ManageBusinessController::addNewRecord()
{
    if (!isSystemAdmin()) {
        fw::toastError(kCreateRefused);
        co_return;
    }
    if (isOpening.value() || !m_createFlow)
        co_return;
    isOpening.set(true);
    const fw::LifeToken life = lifeToken();
    bool saved = false;
    try {
        auto creating = m_createFlow->startCreateAndNavigate(BusinessOnboardingRoutes::forPlatform());
        saved = co_await fw::guarded(life, std::move(creating));
    } catch (...) {
        if (life.alive())
            isOpening.set(false);
        throw;
    }
    if (saved) {
        auto reloading = fetchDataFromServer();
        co_await fw::guarded(life, std::move(reloading));
        auto refreshing = PostBusinessOnboardingNavigation::refreshDashboardIfPresent();
        co_await std::move(refreshing);
    }
    if (life.alive())
        isOpening.set(false);
}

QCoro::Task<void> ManageBusinessController::updateRecord(Business business)
{
    if (blocksInactiveBusinessEdit(business)) {
        fw::toastError(TranslationKeys::textBusinessInactiveCannotSelect());
        co_return;
    }
    auto opening = openBusinessForEdit(std::move(business));
    co_await std::move(opening);
}

QCoro::Task<void> ManageBusinessController::openBusinessForEdit(Business business)
{
    if (isOpening.value())
        co_return;
    if (blocksInactiveBusinessEdit(business)) {
        fw::toastError(TranslationKeys::textBusinessInactiveCannotSelect());
        co_return;
    }
    isOpening.set(true);
    // Clearing the field does not filter again: the list stays as it was until the next load.
    searchController.text.set(QString());
    const fw::LifeToken life = lifeToken();
    try {
        // The list holds summary records: the form always gets the full one.
        auto hydrating = ListingDetailHydrator::tryEnsureFullBusiness(business);
        std::optional<Business> full = co_await fw::guarded(life, std::move(hydrating));
        if (!full) {
            isOpening.set(false);
            co_return;
        }
        if (auto holder = CustomBaseController::instance()->businessCrudOptController()) {
            holder->isCreate.set(false);
            holder->selectedBusiness.set(*full);
        }
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator) {
            isOpening.set(false);
            co_return;
        }
        fw::RouteResult editing =
            navigator->toNamed(BusinessOnboardingRoutes::forPlatform(), BusinessOnboardingArgs::forEdit(*full));
        const std::any result = co_await fw::guarded(life, std::move(editing));
        if (BusinessOnboardingResult::saved(result)) {
            auto reloading = fetchDataFromServer();
            co_await fw::guarded(life, std::move(reloading));
            if (AppPlateform::isWebOrDesktopPlateform) {
                auto refreshing = PostBusinessOnboardingNavigation::refreshDashboardIfPresent();
                co_await std::move(refreshing);
            }
        }
    } catch (...) {
        if (life.alive())
            isOpening.set(false);
        throw;
    }
    if (life.alive())
        isOpening.set(false);
}
