// The business form's validation and save: the checks in tab order, the copy of the form into
// the record, and the create or update.
#include "app/base/account_status.h"
#include "app/base/json/json_read.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/utils/status_utils.h"
#include "app/core/constants/translation_keys.h"
#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"
#include "app/modules/business_onboarding/shared/services/business_onboarding_save_core.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/log.h"

#include <QtCore/QScopeGuard>

#include <boost/json.hpp>

namespace {

// Reads a coordinate and gives nothing for empty or non-numeric text. The limit counts as inside
// on both ends: with 90, "90" and "-90" pass while "90.5" does not.
std::optional<double> onboardingCoordinate(const QString& text, double limit)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < -limit || value > limit)
        return std::nullopt;
    return value;
}

// Goes on after a failure so that every field gets validated in one pass. Null fields are skipped,
// which lets callers pass fields that this kind of form never made.
bool onboardingValidateAll(const std::vector<BusinessFieldPtr>& fields)
{
    bool valid = true;
    for (const BusinessFieldPtr& field : fields)
        if (field && !field->validate())
            valid = false;
    return valid;
}

} // namespace

QCoro::Task<void> CreateUpdateBusinessBaseController::validateAndSubmitSingleScreen()
{
    // One save at a time, from the press to the back end's answer: a double click sends one
    // request.
    if (isSaving.value())
        co_return;
    // No wait lies between the test above and this line, so a second press can't slip in before
    // the flag is up.
    isSaving.set(true);
    auto life = lifeToken();
    // Clears the flag on every way out, including the many early returns. The guard can run after
    // the controller is gone, hence the test of life before the member is touched.
    auto done = qScopeGuard([this, life] {
        if (life.alive())
            isSaving.set(false);
    });

    const QString inputMessage = kInputAndProceed;
    if (!onboardingValidateAll({businessTypeField, businessNameField, businessDescField, businessAddressField,
                                businessLatitudeField, businessLongitudeField})) {
        focusValidationTab(generalTab);
        m_env->showError(inputMessage);
        co_return;
    }
    // Field validation marks empty drop-downs first; validateGeographyForSubmit then checks the
    // codes in the record and shows its own message, so none is added here.
    if (shouldShowGeographyFields() && geographyReady.value()) {
        if (!onboardingValidateAll(geographyValidationFields())) {
            focusValidationTab(generalTab);
            m_env->showError(inputMessage);
            co_return;
        }
        if (!validateGeographyForSubmit()) {
            focusValidationTab(generalTab);
            co_return;
        }
    }
    if (!onboardingCoordinate(businessLatitudeField->text(), 90)) {
        focusValidationTab(generalTab);
        m_env->showError(QStringLiteral("Enter a valid latitude between -90 and 90."));
        co_return;
    }
    if (!onboardingCoordinate(businessLongitudeField->text(), 180)) {
        focusValidationTab(generalTab);
        m_env->showError(QStringLiteral("Enter a valid longitude between -180 and 180."));
        co_return;
    }

    // The index is clamped into the list, so an unset -1 gives the first type. From here on the
    // form is copied into business piece by piece between the checks, while loadedBusiness keeps
    // the record as last loaded or saved.
    business.businessType =
        buisnessTypes().at(size_t(std::clamp<int>(selectedBusinessTypeIndex.value(), 0, int(buisnessTypes().size()) - 1))).code;
    business.name = businessNameField->text();
    business.description = businessDescField->text();
    business.addressInfo.address = businessAddressField->text().trimmed();
    business.addressInfo.latitude = businessLatitudeField->text().trimmed();
    business.addressInfo.longitude = businessLongitudeField->text().trimmed();

    // On success this also writes business.phoneNo, and on failure it has already shown the
    // reason, so only the tab is switched here.
    const bool phoneOk = co_await fw::guarded(life, validateBusinessPhoneUniqueness());
    if (!phoneOk) {
        focusValidationTab(generalTab);
        co_return;
    }

    if (selectedCategoryIds.value().isEmpty()) {
        focusValidationTab(categoriesTab);
        m_env->showError(inputMessage);
        co_return;
    }
    QStringList ids = selectedCategoryIds.value().values();
    // Sorted so that the same selection gives the same list whatever order the ids come out in.
    ids.sort();
    business.categoryIds = ids;
    business.businessTimings = businessTimings.value();
    business.useStandardDeliveryCharges = useStandardDeliveryCharges.value();
    // Relies on the address having its city code by now, which each area copies. It reports its
    // own errors and focuses the tab itself.
    if (!buildDeliveryAreasForSave())
        co_return;

    // Empty text means 0, while "1500" is stored as 1500. Text such as "12.5" or "-1" stops the
    // save.
    const QString freeText = freeDeliveryAboveField->text().trimmed();
    int64_t freeDelivery = 0;
    if (!freeText.isEmpty()) {
        bool ok = false;
        freeDelivery = freeText.toLongLong(&ok);
        if (!ok || freeDelivery < 0) {
            focusValidationTab(deliveryTab);
            m_env->showError(QStringLiteral("Enter a valid whole number for free delivery above (PKR)."));
            co_return;
        }
    }
    business.freeDeliveryAbovePkr = freeDelivery;

    // Only remembered here and acted on further down, so messages about service charge and order
    // types come before the one about tax. Missing tax fields count as a failure too.
    bool taxOk = false;
    if (taxOnCashField && taxOnBankField && onboardingValidateAll({taxOnCashField, taxOnBankField})) {
        const int kind = selectedSalesTypeIndex.value();
        // A negative index means no sales type and gives an empty code; 0 gives "S" and anything
        // above gives "V".
        const QString taxType = kind < 0 ? QString() : (kind == 0 ? QStringLiteral("S") : QStringLiteral("V"));
        const auto rate = [](const BusinessFieldPtr& field) {
            return Decimal::fromDouble(BusinessTaxUtil::parseRate(field->text())).value_or(Decimal());
        };
        BusinessTaxUtil::applyToBusiness(business, taxType, rate(taxOnCashField), rate(taxOnBankField));
        taxOk = true;
    }
    // The minimum order is not on any tab: the record keeps the amount it was loaded with.

    if (canEditBooleanSettings()) {
        applyInventoryProfile(inventoryProfileIndex.value());
        // The low stock message can be on only while inventory itself is on, whatever its own
        // switch says.
        business.lowInventoryStockMessage = inventoryEnabled.value() && lowInventoryStockMessage.value();
    }

    const double scRate = BusinessTaxUtil::parseRate(scRateField ? scRateField->text() : QString());
    // Written as a negation so that a rate that is not a number is refused as well. A rate of 0
    // matters only while the service charge is enabled; switched off, an empty field passes.
    if (scEnabled.value() && !(scRate > 0)) {
        focusValidationTab(otherTab);
        m_env->showError(QStringLiteral("Service charge is enabled — please enter a rate greater than 0."));
        co_return;
    }
    // Runs after the rate check, so an enabled charge is never rebuilt from a rate of 0.
    rebuildServiceChargeConfig();

    if (!posDineIn.value() && !posTakeAway.value() && !posDelivery.value()) {
        focusValidationTab(otherTab);
        m_env->showError(QStringLiteral("Enable at least one POS order type (Dine in, Take away, or Delivery)."));
        co_return;
    }
    writePosSettings();

    // A bad tax rate is said before the inactive-reason question, so a reason typed is not asked
    // again after the rate is mended.
    if (!taxOk) {
        focusValidationTab(otherTab);
        m_env->showError(inputMessage);
        co_return;
    }

    if (canEditBooleanSettings()) {
        if (isActive.value()) {
            business.inactiveReason = QString();
        } else {
            // A business that was inactive when loaded keeps its recorded reason and isn't asked
            // again. A new one has no loadedBusiness, so creating it as inactive does ask.
            const bool alreadyInactive = loadedBusiness && !BusinessStatusUtils::isActive(loadedBusiness->status);
            if (!alreadyInactive) {
                auto asking = m_env->promptInactiveReason();
                std::optional<QString> reason = co_await fw::guarded(life, std::move(asking));
                // Cancelling the question or leaving the reason blank ends the save quietly. The
                // status is written only after this point, so it stays as it was.
                if (!reason || reason->trimmed().isEmpty())
                    co_return;
                business.inactiveReason = reason->trimmed();
            }
        }
        business.status = isActive.value() ? QStringLiteral("01") : QStringLiteral("02");
        // Popularity and selling online are not on the form: they go out as loaded.
        business.creditBookEnabled = creditBookEnabled.value();
    }
    business.loyaltyProgramEnabled = loyaltyProgramEnabled.value();

    // Awaited, not started in the background, so that isSaving stays set until the create or
    // update has finished.
    if (isCreate)
        co_await fw::guarded(life, createBusiness());
    else
        co_await fw::guarded(life, sendUpdateRequest());
}

// Decides whether the typed phone number may be saved, and stores it if so. An empty number is
// allowed and clears the stored one. Otherwise the formatted number, not the typed text, is both
// checked and stored, so the two can't differ.
QCoro::Task<bool> CreateUpdateBusinessBaseController::validateBusinessPhoneUniqueness()
{
    auto life = lifeToken();
    const QString typed = businessPhoneField->text().trimmed();
    if (typed.isEmpty()) {
        business.phoneNo = QString();
        co_return true;
    }
    const PhoneValidationResult formatted = PhoneNumberUtils::validateAndFormat(typed);
    if (!formatted.isValid || formatted.formatted.isEmpty()) {
        m_env->showError(TranslationKeys::textInvalidPhoneNumberEntered());
        co_return false;
    }
    auto checking = BusinessOnboardingSaveCore::checkPhoneUnique(business.id, formatted.formatted);
    const BusinessPhoneCheckResult result = co_await fw::guarded(life, std::move(checking));
    // Only the ok case writes phoneNo; the others leave the record's number alone. The return
    // after the switch refuses any status the cases don't name.
    switch (result.status) {
    case BusinessPhoneCheckStatus::ok: business.phoneNo = formatted.formatted; co_return true;
    case BusinessPhoneCheckStatus::duplicate:
        m_env->showError(QStringLiteral("Phone number already exists with a user or business"));
        co_return false;
    case BusinessPhoneCheckStatus::apiError:
        // Saving on without knowing would let two businesses share a number; a Save that stops
        // there says why, in the failure's own words.
        m_env->showError(result.failure);
        co_return false;
    }
    co_return false;
}

// Shared end of create and update. A reply that succeeded without data counts as a failure, and
// `otherwise` is shown when there is no error text to use. On success the form's record and
// loadedBusiness are replaced together, so later comparisons start from what the back end
// returned.
bool CreateUpdateBusinessBaseController::keepSavedBusiness(const remote::ApiResult<Business>& reply, const QString& otherwise)
{
    if (reply.isFailure() || !reply.data()) {
        m_env->showError(reply.isFailure() && reply.error() ? reply.error()->userMessage() : otherwise);
        return false;
    }
    business = *reply.data();
    loadedBusiness = business;
    return true;
}

// Sends the new business and, once it is stored, turns the form into an edit form. A refused role
// or a failed reply leaves isCreate set, so pressing save again tries another create.
QCoro::Task<void> CreateUpdateBusinessBaseController::createBusiness()
{
    auto life = lifeToken();
    if (!BusinessEditPolicy::isSystemAdmin(signedInRole())) {
        m_env->showError(kCreateRefused);
        co_return;
    }
    auto sending = BusinessOnboardingSaveCore::create(business, isSystemAdminManagedCreate(), signedInRole());
    auto reply = co_await fw::guarded(life, std::move(sending));
    if (!keepSavedBusiness(reply, QStringLiteral("Error creating business. Please try again.")))
        co_return;
    // From now on a save goes to sendUpdateRequest; without this a second save would create the
    // business twice.
    isCreate = false;
    BusinessOnboardingSaveCore::syncAfterPersist(business);
    markSaved();
    // Environment, route and record are copied before the wait below, because the closing call is
    // not guarded and must not depend on members of the controller.
    auto env = m_env;
    const QString route = postSaveRoute();
    const Business saved = business;
    co_await fw::guarded(life, env->success(TranslationKeys::textBusinessAddedSuccess(), TranslationKeys::textContinue()));
    // The system administrator creates businesses for others: theirs must not become the
    // administrator's own working business.
    const bool becomesDefault = !BusinessEditPolicy::isSystemAdmin(signedInRole());
    co_await env->completeAfterSave(saved, becomesDefault, route);
}

// Asks for confirmation, sends the record and reloads the form parts that depend on the reply.
// Declining sends nothing, though business already holds the values copied from the form.
QCoro::Task<void> CreateUpdateBusinessBaseController::sendUpdateRequest()
{
    auto life = lifeToken();
    auto asking =
        m_env->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to update business details?"),
                       QStringLiteral("Yes, Update"));
    const bool confirmed = co_await fw::guarded(life, std::move(asking));
    if (!confirmed)
        co_return;
    // A separate copy, so the merge for a super administrator shapes only what is sent and the
    // form's own record stays as edited.
    Business toSend = business;
    if (m_kind != BusinessFormKind::systemAdmin && BusinessEditPolicy::isSuperAdmin(signedInRole()) && loadedBusiness)
        toSend = BusinessEditPolicy::mergeSuperAdminUpdate(*loadedBusiness, business);
    auto sending = BusinessOnboardingSaveCore::update(std::move(toSend), signedInRole());
    auto reply = co_await fw::guarded(life, std::move(sending));
    if (!keepSavedBusiness(reply, QStringLiteral("Error updating business. Please try again.")))
        co_return;
    // keepSavedBusiness has just replaced business with the reply, so the service charge and POS
    // settings are taken from it again before the form is marked as saved.
    hydrateServiceCharge();
    hydratePosSettings();
    BusinessOnboardingSaveCore::syncAfterPersist(business);
    markSaved();
    // Started in the background so the success message needn't wait for the loyalty settings.
    if (m_kind != BusinessFormKind::systemAdmin && BusinessEditPolicy::isSuperAdmin(signedInRole()))
        fw::spawn([this, life]() -> QCoro::Task<void> { co_await fw::guarded(life, loadBusinessLoyaltySettings()); },
                  QStringLiteral("business loyalty rules"));
    auto env = m_env;
    const QString route = postSaveRoute();
    const Business saved = business;
    co_await fw::guarded(life,
                         env->success(TranslationKeys::textBusinessDetailsUpdatedSuccess(), TranslationKeys::textContinue()));
    // Uses just the local copies made above. The false says that an updated business does not
    // become the default one.
    co_await env->completeAfterSave(saved, false, route);
}
