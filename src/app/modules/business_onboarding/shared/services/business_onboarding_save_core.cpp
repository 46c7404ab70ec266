#include "app/modules/business_onboarding/shared/services/business_onboarding_save_core.h"

#include "app/base/json/json_read.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/saved_business.h"
#include "app/core/utils/status_utils.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <boost/json.hpp>

namespace {
const QString kOnboardingNoCodes = QStringLiteral("00000");

// A system administrator's save stands approved; anyone else's waits for approval ("10"). A
// business without a status is active.
void stampApproval(Business& business, const QString& role)
{
    business.approvalStatus = BusinessEditPolicy::isSystemAdmin(role) ? QStringLiteral("01") : QStringLiteral("10");
    if (business.status.isEmpty())
        business.status = QStringLiteral("01");
}
} // namespace

void BusinessOnboardingSaveCore::prepareForCreate(Business& business, bool systemAdminManaged, const QString& role)
{
    if (!systemAdminManaged || (business.orgaCode.trimmed().isEmpty() && business.locaCode.trimmed().isEmpty())) {
        business.orgaCode = kOnboardingNoCodes;
        business.locaCode = kOnboardingNoCodes;
    }
    stampApproval(business, role);
    business.createdDate = fw::Clock::instance().now();
}

void BusinessOnboardingSaveCore::prepareForUpdate(Business& business, const QString& role)
{
    // Codes the system administrator left blank stay blank on an update; anyone else's blank codes
    // read "no codes".
    if (business.orgaCode.trimmed().isEmpty() && business.locaCode.trimmed().isEmpty()
        && !BusinessEditPolicy::isSystemAdmin(role)) {
        business.orgaCode = kOnboardingNoCodes;
        business.locaCode = kOnboardingNoCodes;
    }
    stampApproval(business, role);
}

QCoro::Task<remote::ApiResult<Business>> BusinessOnboardingSaveCore::create(Business business, bool systemAdminManaged,
                                                                            QString role)
{
    prepareForCreate(business, systemAdminManaged, role);
    auto sending = BusinessApi::create(std::move(business));
    co_return co_await std::move(sending);
}

QCoro::Task<remote::ApiResult<Business>> BusinessOnboardingSaveCore::update(Business business, QString role)
{
    prepareForUpdate(business, role);
    const QString id = business.id;
    auto sending = BusinessApi::update(id, std::move(business), true);
    co_return co_await std::move(sending);
}

QCoro::Task<BusinessPhoneCheckResult> BusinessOnboardingSaveCore::checkPhoneUnique(QString businessId, QString phone)
{
    if (phone.trimmed().isEmpty())
        co_return BusinessPhoneCheckResult{BusinessPhoneCheckStatus::ok};
    try {
        auto asking = UsersApi::getUsersAndBusinessesByPhone(phone, false);
        auto reply = co_await std::move(asking);
        if (reply.isFailure() || !reply.data()) {
            const QString said = reply.isFailure() ? reply.error()->userMessage().trimmed() : QString();
            co_return BusinessPhoneCheckResult{BusinessPhoneCheckStatus::apiError,
                                               said.isEmpty() ? remote::ApiErrorResolver::fromException(nullptr) : said};
        }
        const std::vector<Business> holders =
            BusinessPayload::decodeList(boost::json::value(*reply.data())).value_or(std::vector<Business>{});
        if (holders.empty())
            co_return BusinessPhoneCheckResult{BusinessPhoneCheckStatus::ok};
        if (holders.size() == 1 && !businessId.isEmpty() && holders.front().id == businessId)
            co_return BusinessPhoneCheckResult{BusinessPhoneCheckStatus::ok};
        co_return BusinessPhoneCheckResult{BusinessPhoneCheckStatus::duplicate};
    } catch (const std::exception& error) {
        qCWarning(lcBusiness) << "Error checking phone number:" << error.what();
        co_return BusinessPhoneCheckResult{BusinessPhoneCheckStatus::apiError, remote::ApiErrorResolver::fromException(&error)};
    }
}

void BusinessOnboardingSaveCore::syncAfterPersist(const Business& saved)
{
    storeSavedBusiness(saved);
    CustomBaseController::instance()->businessCrudOptController()->selectedBusiness.set(
        saved.clone(AppConfigStore::businessDefaults()));
}
