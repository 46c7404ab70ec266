#include "app/modules/vendor_modules/shared/business_listing_for_default_selection_controller.h"

#include "app/base/account_status.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/app_landing.h"
#include "app/core/session/business_context.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendor_modules/shared/business_listing_for_bulk_upload_controller.h"
#include "framework/async.h"
#include "framework/feedback.h"

BusinessListingForDefaultSelectionController::BusinessListingForDefaultSelectionController(
    std::shared_ptr<ControllerDialogs> dialogs, std::vector<Business> businesses)
    : shown(businesses),
      m_dialogs(std::move(dialogs)),
      m_all(std::move(businesses))
{
    m_bindings += search.text.subscribe([this](const QString& q) { filterList(q); });
}

void BusinessListingForDefaultSelectionController::filterList(const QString& query)
{
    shown.set(BusinessListingForBulkUploadController::matching(m_all, query));
}

void BusinessListingForDefaultSelectionController::handleBusinessSelection(const Business& business)
{
    fw::spawn(choose(business), QStringLiteral("defaultBusiness.choose"));
}

QCoro::Task<void> BusinessListingForDefaultSelectionController::choose(Business business)
{
    if (BusinessStatusUtils::isInactive(business.status)) {
        fw::toastError(TranslationKeys::textBusinessInactiveCannotSelect());
        co_return;
    }
    // A second tap while the first choice is saved or its dialog is open chooses nothing more.
    if (m_choosing)
        co_return;
    m_choosing = true;
    const fw::LifeToken life = lifeToken();
    // Kept only once the server took it: a refusal is told and changes nothing.
    auto persisting = DefaultProfileUtils::persistDefaultBusinessProfileOnceAgreed(business);
    const std::optional<QString> refused = co_await fw::guarded(life, std::move(persisting));
    if (refused) {
        m_choosing = false;
        fw::toastError(*refused);
        co_return;
    }
    auto asking = m_dialogs->success(TranslationKeys::textSuccess(), TranslationKeys::textProfileChnagedSuccess(),
                                     TranslationKeys::textContinue());
    const bool pressed = co_await fw::guarded(life, std::move(asking));
    m_choosing = false;
    if (!pressed)
        co_return;
    // The dashboard replaces every screen, this picker too: nothing of it is read after this.
    auto opening = AppLanding::openBusinessDashboardOrInactiveBlock(nullptr, std::move(business));
    co_await std::move(opening);
}
