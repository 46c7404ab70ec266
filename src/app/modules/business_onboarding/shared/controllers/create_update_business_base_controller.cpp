// The business form's load, modes, section handlers and leaving.
#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"

#include "app/base/date_pattern.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/inventory/inventory_config.h"
#include "app/core/inventory/service_charge_config.h"
#include "app/core/pos/pos_settings.h"
#include "app/core/session/app_config_store.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/utils/status_utils.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/models/area_info.h"
#include "app/modules/business_onboarding/shared/services/business_onboarding_save_core.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/customers/loyalty_api.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

// The positions are the values of inventoryProfileIndex, with "off" at 0. hydrateInventory() and
// applyInventoryProfile() translate through this list in opposite directions, so a profile added
// at the end also needs the upper bound of 4 in hydrateInventory() raised.
const QStringList& onboardingInventoryProfiles()
{
    static const QStringList profiles{QStringLiteral("off"), QStringLiteral("basic"), QStringLiteral("standard"),
                                      QStringLiteral("professional"), QStringLiteral("enterprise")};
    return profiles;
}

// The form's type index only takes the first two rows. The third is listed so that
// hydrateServiceCharge() finds it at 2 and shows it as fixed; without the row the search would
// give -1 and the charge would show as a percentage.
const QStringList& onboardingScTypes()
{
    static const QStringList types{QStringLiteral("percentage"), QStringLiteral("fixed"), QStringLiteral("per_person")};
    return types;
}

// The order is that of scAppliesToIndex, and the clamp to 0..2 in serviceChargeConfigFromForm()
// matches these three rows.
const QStringList& onboardingScAppliesTo()
{
    static const QStringList values{QStringLiteral("all"), QStringLiteral("dine_in"), QStringLiteral("takeaway_only")};
    return values;
}

// Gives null for a missing key, where operator[] would add an empty entry. buildFields() stores
// the result untested, so a misspelt key shows up only when the field is first used.
BusinessFieldPtr onboardingTake(BusinessFieldMap& fields, const QString& key)
{
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : it->second;
}

// A field may be unset: buildFields() does not make the country, state and city fields, and they
// read as empty text until something does.
QString onboardingFieldText(const BusinessFieldPtr& field)
{
    return field ? field->text() : QString();
}

} // namespace

// Only stores what it is given. The fields are made in onInit() and the route's arguments are read
// in runLoad(); until then `business` is an empty record with the configured defaults.
CreateUpdateBusinessBaseController::CreateUpdateBusinessBaseController(BusinessFormKind kind,
                                                                       std::shared_ptr<BusinessFormEnvironment> environment,
                                                                       std::any routeArguments)
    : business(Business::empty(AppConfigStore::businessDefaults())),
      m_kind(kind),
      m_env(std::move(environment)),
      m_arguments(std::move(routeArguments))
{}

// The timer's callback holds a plain `this`, so it must not fire after destruction, even if
// onClose() did not run first.
CreateUpdateBusinessBaseController::~CreateUpdateBusinessBaseController()
{
    m_highlightTimer.cancel();
}

// ---- modes ----------------------------------------------------------------------------------------

QString CreateUpdateBusinessBaseController::signedInRole() const
{
    return m_env->signedInRole();
}

// Needs the prefill that runLoad() takes from the route's arguments, so it is false before that,
// also for a system administrator.
bool CreateUpdateBusinessBaseController::isSystemAdminManagedCreate() const
{
    return BusinessEditPolicy::isSystemAdmin(signedInRole()) && isCreate && createPrefill.has_value();
}

// Not the opposite of the managed create: a system administrator who creates without a prefill is
// in neither mode.
bool CreateUpdateBusinessBaseController::isSystemAdminManagedEdit() const
{
    return BusinessEditPolicy::isSystemAdmin(signedInRole()) && !isCreate;
}

// Looks at the role alone and not at isCreate. runLoad() turns away a create by anyone but a
// system administrator.
bool CreateUpdateBusinessBaseController::isSuperAdminLimitedEdit() const
{
    return BusinessEditPolicy::isSuperAdmin(signedInRole());
}

// In the system administrator's form only that role may change the switches; the other kinds leave
// the answer to the shared policy.
bool CreateUpdateBusinessBaseController::canEditBooleanSettings() const
{
    if (m_kind == BusinessFormKind::systemAdmin)
        return BusinessEditPolicy::isSystemAdmin(signedInRole());
    return BusinessEditPolicy::canEditBooleanSettings(signedInRole());
}

// Every prefill that is not for a new business counts as a branch; without a prefill the label is
// empty.
QString CreateUpdateBusinessBaseController::businessCreateModeLabel() const
{
    if (!createPrefill)
        return {};
    return createPrefill->isNewBusiness() ? QStringLiteral("New business (head office)") : QStringLiteral("Branch");
}

QString CreateUpdateBusinessBaseController::displayOrgaCode() const
{
    return business.orgaCode.trimmed();
}
QString CreateUpdateBusinessBaseController::displayLocaCode() const
{
    return business.locaCode.trimmed();
}

// ---- start ----------------------------------------------------------------------------------------

void CreateUpdateBusinessBaseController::onInit()
{
    BaseController::onInit();
    fieldsReady.set(false);
    buildFields();
    // Two signals say the same thing: the observable for a view, and the completion that runLoad()
    // awaits. Both have to follow buildFields(), because hydrateFromRecord() uses the field
    // pointers without testing them.
    fieldsReady.set(true);
    m_fieldsReady.complete(true);
}

void CreateUpdateBusinessBaseController::buildFields()
{
    businessTypeField = std::make_shared<BusinessFormField>();
    businessTypeField->options = {.name = QStringLiteral("businessTypeField"),
                                  .label = QStringLiteral("Choose business type"),
                                  .keyboard = BusinessFieldKeyboard::none,
                                  .readOnly = true,
                                  .dropDown = true,
                                  .dropDownType = QStringLiteral("02")};
    // The items come from the picker's short list, while hydrateFromRecord() searches the full
    // table. A stored "RETAILER" is therefore still shown, though it is not among the items.
    for (const BusinessType& type : buisnessTypesForPicker())
        businessTypeField->options.items.push_back(businessTypeChoice(type));
    businessTypeField->model().setRequired(true, QStringLiteral("This field is required"));

    BusinessFieldMap general = businessfields::getBusinessGeneralInfoFields();
    businessNameField = onboardingTake(general, QStringLiteral("businessNameField"));
    businessDescField = onboardingTake(general, QStringLiteral("businessDescField"));
    businessPhoneField = onboardingTake(general, QStringLiteral("businessPhoneField"));
    businessAddressField = onboardingTake(general, QStringLiteral("businessAddressField"));
    businessLatitudeField = onboardingTake(general, QStringLiteral("latitudeField"));
    businessLongitudeField = onboardingTake(general, QStringLiteral("longitudeField"));

    deliveryAreaRanges = businessfields::deliveryAreaRangeChoices();

    BusinessFieldMap tax = businessfields::getBusinessTaxDetailsFields();
    taxOnCashField = onboardingTake(tax, QStringLiteral("taxOnCashField"));
    taxOnBankField = onboardingTake(tax, QStringLiteral("taxOnBankField"));
    minOrderAmountField = onboardingTake(tax, QStringLiteral("minOrderAmountField"));
    scRateField = onboardingTake(tax, QStringLiteral("scRateField"));
    scNameField = onboardingTake(tax, QStringLiteral("scNameField"));

    BusinessFieldMap freeDelivery = businessfields::getFreeDeliveryAbovePkrField();
    freeDeliveryAboveField = onboardingTake(freeDelivery, QStringLiteral("freeDeliveryAboveField"));
}

void CreateUpdateBusinessBaseController::onReady()
{
    BaseController::onReady();
    // onReady() cannot wait, so the load runs as a task of its own; the life token is taken now
    // and travels with it, tying its waits to this controller's life.
    fw::spawn(
        [this, life = lifeToken()]() -> QCoro::Task<void> {
            auto loading = loadForm();
            co_await fw::guarded(life, std::move(loading));
        },
        QStringLiteral("business form load"));
}

QCoro::Task<void> CreateUpdateBusinessBaseController::loadForm()
{
    auto loading = runLoad();
    co_await std::move(loading);
}

// Says that the load is over, not that it succeeded: a refused create completes it too, so that
// nobody is left waiting.
void CreateUpdateBusinessBaseController::completeInitialization()
{
    m_initialized.complete(true);
}

// The order of steps matters. The record is chosen, prefilled, for an edit read afresh, and copied
// as loaded; then it fills the fields, and only at the end is the snapshot taken. An earlier
// snapshot would make the loaded values look like unsaved edits.
QCoro::Task<void> CreateUpdateBusinessBaseController::runLoad()
{
    auto life = lifeToken();
    co_await fw::guarded(life, m_fieldsReady.completion());

    // The route's business, or the edit kept by the shared holder (also across a restart).
    auto holder = CustomBaseController::instance()->businessCrudOptController();
    // A business in the arguments wins and is written to the shared holder, mode included, so both
    // agree. Without one the holder supplies mode and record. Each side gets its own clone, which
    // keeps edits in the form out of the holder.
    if (auto routed = BusinessOnboardingArgs::businessOf(m_arguments)) {
        isCreate = BusinessOnboardingArgs::isCreateOf(m_arguments, true);
        business = routed->clone(AppConfigStore::businessDefaults());
        holder->isCreate.set(isCreate);
        holder->selectedBusiness.set(business.clone(AppConfigStore::businessDefaults()));
    } else {
        isCreate = holder->isCreate.value();
        business = holder->selectedBusiness.value().clone(AppConfigStore::businessDefaults());
    }

    // The prefill goes over the chosen record, and before hydrateFromRecord(), which carries its
    // values on to the fields.
    createPrefill = BusinessCreatePrefill::fromArguments(m_arguments);
    if (createPrefill)
        createPrefill->applyTo(business);

    // A refused create completes the initialization before it leaves, although no field was
    // filled. It then lets one frame pass, and goes to the dashboard when there is no screen to
    // close back to.
    if (isCreate && !BusinessEditPolicy::isSystemAdmin(signedInRole())) {
        m_env->showError(kCreateRefused);
        completeInitialization();
        co_await fw::guarded(life, fw::nextFrame());
        if (m_env->canClose())
            m_env->closeForm(BusinessOnboardingResult::nothingSaved());
        else
            co_await fw::guarded(life, m_env->moveToDashboard());
        co_return;
    }

    // An edit starts from the stored record rather than from the copy that came along. If the read
    // fails, or its record has no id, that copy stays in use and no error is shown.
    if (!isCreate && !business.id.trimmed().isEmpty()) {
        auto reading = BusinessApi::getById(business.id, false);
        auto reply = co_await fw::guarded(life, std::move(reading));
        if (reply.isSuccess() && reply.data() && !reply.data()->id.isEmpty()) {
            business = *reply.data();
            holder->selectedBusiness.set(business.clone(AppConfigStore::businessDefaults()));
        }
    }

    // Kept in every mode: the super administrator's merge starts from it, and the save asks
    // for an inactive reason only when the business was active as loaded.
    if (!isCreate)
        loadedBusiness = business.clone(AppConfigStore::businessDefaults());

    // Comes before the snapshot, which includes the country, state and city texts, so what is set
    // up here does not count as an edit.
    if (isSystemAdminManagedCreate())
        co_await fw::guarded(life, initGeographyFieldsForSystemAdminCreate());

    hydrateFromRecord();
    // True keeps the category ids of the record. With false the ids would come from the form's own
    // selection, which the load has not filled yet.
    co_await fw::guarded(life, reloadCategoriesForBusinessType(true));

    // Runs beside the load instead of within it: the form does not wait for the loyalty rules, and
    // they are not part of the snapshot, so a late reply does not look like an edit.
    if (!isCreate && m_kind != BusinessFormKind::systemAdmin && BusinessEditPolicy::isSuperAdmin(signedInRole())
        && !business.id.isEmpty())
        fw::spawn([this, life]() -> QCoro::Task<void> { co_await fw::guarded(life, loadBusinessLoyaltySettings()); },
                  QStringLiteral("business loyalty rules"));

    // The snapshot comes first, so that whoever resumes on the completion gets a meaningful answer
    // from hasUnsavedChanges().
    markSaved();
    completeInitialization();
}

// Fills the fields and observables from `business`, and in two cases corrects the record itself:
// an unknown business type, and an inventory map that disagrees with the resolved one. The
// snapshot includes the record, so it has to be taken after this.
void CreateUpdateBusinessBaseController::hydrateFromRecord()
{
    const auto& types = buisnessTypes();
    auto found = std::find_if(types.begin(), types.end(), [&](const BusinessType& t) { return t.code == business.businessType; });
    // An unknown or empty type becomes the first row, "RESTAURANT", in the record as well as on
    // screen; the category reload that follows reads the type from the record and so matches what
    // is shown.
    if (found == types.end()) {
        selectedBusinessTypeIndex.set(0);
        business.businessType = types.front().code;
        found = types.begin();
    } else {
        selectedBusinessTypeIndex.set(int(found - types.begin()));
    }
    businessTypeField->select(businessTypeChoice(*found));

    businessNameField->setText(business.name);
    businessDescField->setText(business.description);
    businessPhoneField->setText(PhoneNumberUtils::stripDialCode(business.phoneNo));
    businessAddressField->setText(business.addressInfo.address);
    businessLatitudeField->setText(business.addressInfo.latitude);
    businessLongitudeField->setText(business.addressInfo.longitude);
    businessLogoUrl.set(business.imageUrl);
    businessCoverUrl.set(business.coverImageUrl);

    businessTimings.set(business.businessTimings);
    loadDeliveryAreas();

    // A new business starts with tax applied whatever its record says; for an edit the record
    // decides.
    taxApplied.set(isCreate || BusinessTaxUtil::isTaxAppliedForBusiness(business));
    const auto& kinds = salesType();
    const auto kind =
        std::find_if(kinds.begin(), kinds.end(), [&](const RadioButtonData& k) { return k.id == business.taxType; });
    selectedSalesTypeIndex.set(kind == kinds.end() ? 0 : int(kind - kinds.begin()));

    // In a new form a zero rate shows as empty text, so the required rule still asks for a value;
    // in an edit a stored zero is shown as it is. The two amounts below follow the same pattern.
    const auto rateText = [this](Decimal rate) {
        return isCreate && rate.toDouble() == 0 ? QString() : AppUtils::formatDouble(rate);
    };
    taxOnCashField->setText(rateText(business.salesTaxOnCash));
    taxOnBankField->setText(rateText(business.taxOnCardOrBankTransfer));
    minOrderAmountField->setText(isCreate && business.minOrderAmount == 0 ? QString() : QString::number(business.minOrderAmount));
    freeDeliveryAboveField->setText(
        isCreate && business.freeDeliveryAbovePkr == 0 ? QString() : QString::number(business.freeDeliveryAbovePkr));

    // Only "02" shows as inactive; an empty status and every other code show as active.
    isActive.set(business.status.isEmpty() || business.status != QLatin1String("02"));
    isPopular.set(business.isPopular);
    sellOnline.set(business.izSellOnline);
    loyaltyProgramEnabled.set(business.loyaltyProgramEnabled);
    creditBookEnabled.set(business.creditBookEnabled);

    hydrateInventory();
    hydrateServiceCharge();
    hydratePosSettings();
}

// `stored` is the map as saved, `effective` what it amounts to together with the record's
// checkAndUpdateInventory flag. The switches show the effective one.
void CreateUpdateBusinessBaseController::hydrateInventory()
{
    const InventoryConfig stored = InventoryConfig::fromMap(business.inventoryConfig.get());
    const InventoryConfig effective = InventoryConfig::resolve(business.checkAndUpdateInventory, stored);
    int index = 0;
    // Index 0 is kept for disabled inventory. An enabled profile missing from the list is found at
    // -1, raised to 0 by max() and to 1 by the clamp, so it shows as "basic"; "professional" stays
    // at 3.
    if (effective.isEnabled())
        index = std::clamp(int(std::max<qsizetype>(0, onboardingInventoryProfiles().indexOf(effective.profile))), 1, 4);
    inventoryProfileIndex.set(index);
    inventoryEnabled.set(effective.isEnabled());
    lowInventoryStockMessage.set(business.lowInventoryStockMessage);
    // The stored map says "off" although inventory resolves as enabled, so the record takes the
    // preset of the resolved profile and agrees with what the form shows. During the load this
    // happens before the snapshot and is not counted as an edit.
    if (stored.profile == QLatin1String("off") && !stored.inventoryEnabled && effective.isEnabled())
        business.inventoryConfig = jsonio::JsonMap(InventoryConfigPresets::forProfile(effective.profile));
}

void CreateUpdateBusinessBaseController::hydrateServiceCharge()
{
    const ServiceChargeConfig config = ServiceChargeConfig::fromMap(business.serviceChargeConfig.get());
    scEnabled.set(config.enabled);
    // The form offers a percentage or a fixed amount; a stored per-person charge shows as fixed.
    scTypeIndex.set(onboardingScTypes().indexOf(config.type) > 0 ? 1 : 0);
    // An unknown value is found at -1 and shows as the first row, "all".
    scAppliesToIndex.set(std::max<int>(0, int(onboardingScAppliesTo().indexOf(config.appliesTo))));
    scIsWaivable.set(config.isWaivable);
    // A rate of zero or less leaves the field empty. An empty name shows as "Service Charge", the
    // same text serviceChargeConfigFromForm() writes for an empty name.
    const QString rate = config.rate.toDouble() > 0 ? AppUtils::formatDouble(config.rate) : QString();
    const QString name = config.name.trimmed().isEmpty() ? QStringLiteral("Service Charge") : config.name.trimmed();
    scRateField->setText(rate);
    scNameField->setText(name);
}

void CreateUpdateBusinessBaseController::hydratePosSettings()
{
    const PosSettings settings = PosSettings::fromMap(business.posSettings.get());
    posDineIn.set(settings.dineInEnabled);
    posTakeAway.set(settings.takeAwayEnabled);
    posDelivery.set(settings.deliveryEnabled);
    posTableSelectionMandatory.set(settings.tableSelectionMandatory);
}

// ---- unsaved changes ------------------------------------------------------------------------------

namespace {

// Everything the form holds, fields and record, as one text; equal texts mean nothing changed.
QString onboardingFormState(const CreateUpdateBusinessBaseController& c)
{
    // The values are added in a fixed order, because two states are compared only as whole texts.
    QStringList parts;
    for (const BusinessFieldPtr& field :
         {c.businessNameField, c.businessDescField, c.businessPhoneField, c.businessAddressField, c.businessLatitudeField,
          c.businessLongitudeField, c.freeDeliveryAboveField, c.taxOnCashField, c.taxOnBankField, c.scRateField, c.scNameField,
          c.businessCountryField, c.businessStateField, c.businessCityGeoField})
        parts << onboardingFieldText(field);
    for (const AreaWidgetPtr& area : c.deliveryAreas.value()) {
        // Only the duration of the chosen unit counts; text left in the other two duration fields
        // is not a change.
        parts << area->deliveryTimeType.value() << onboardingFieldText(area->deliveryAreaField)
              << onboardingFieldText(area->deliveryChargesField) << onboardingFieldText(area->estimatedDeliveryTimeField)
              << onboardingFieldText(area->durationFieldOfUnit());
    }
    // A QSet has no fixed order, so the ids are sorted; otherwise one and the same selection could
    // give two different texts.
    QStringList ids = c.selectedCategoryIds.value().values();
    ids.sort();
    parts << ids.join(QLatin1Char(','));
    for (const TimeSchedule& day : c.businessTimings.value())
        parts << day.toString();
    for (bool flag :
         {c.useStandardDeliveryCharges.value(), c.isActive.value(), c.loyaltyProgramEnabled.value(), c.creditBookEnabled.value(),
          c.scEnabled.value(), c.scIsWaivable.value(), c.posDineIn.value(), c.posTakeAway.value(), c.posDelivery.value(),
          c.posTableSelectionMandatory.value(), c.lowInventoryStockMessage.value()})
        parts << (flag ? QStringLiteral("1") : QStringLiteral("0"));
    for (int index : {c.selectedBusinessTypeIndex.value(), c.selectedSalesTypeIndex.value(), c.scTypeIndex.value(),
                      c.scAppliesToIndex.value(), c.inventoryProfileIndex.value()})
        parts << QString::number(index);
    // The record is added as well, which catches changes that have no field above, such as an
    // uploaded image's address or new organization and location codes.
    parts << QString::fromUtf8(jsonio::toJsonText(boost::json::value(c.business.toMap())));
    // The control character keeps neighbouring values apart: joined without it, "ab" and "c" would
    // give the same text as "a" and "bc".
    return parts.join(QChar(0x1f));
}

} // namespace

// Makes the present state the one to compare with, so it belongs after the last change to fields,
// selections and record.
void CreateUpdateBusinessBaseController::markSaved()
{
    m_savedSnapshot = onboardingFormState(*this);
}

// Builds the whole text anew on each call. Since states are compared, not events, a letter typed
// and deleted again counts as no change.
bool CreateUpdateBusinessBaseController::hasUnsavedChanges() const
{
    return onboardingFormState(*this) != m_savedSnapshot;
}

// ---- general, categories, hours -----------------------------------------------------------------------

void CreateUpdateBusinessBaseController::onBusinessTypeDropDownSelected(const std::optional<DropDown>& choice)
{
    if (!choice)
        return;
    // Searched in the full table, as the index set below is a position there and not in the
    // picker's list. An unknown id leaves the form as it was.
    const auto& types = buisnessTypes();
    const auto found = std::find_if(types.begin(), types.end(), [&](const BusinessType& t) { return t.code == choice->id; });
    if (found == types.end())
        return;
    businessTypeField->select(*choice);
    selectedBusinessTypeIndex.set(int(found - types.begin()));
    // Set before the reload is started, because the reload takes the type from the record.
    business.businessType = found->code;
    fw::spawn(
        [this, life = lifeToken()]() -> QCoro::Task<void> { co_await fw::guarded(life, reloadCategoriesForBusinessType(false)); },
        QStringLiteral("business categories"));
}

// Each call draws a ticket, and only the newest one may write its result. If the user picks one
// type and quickly another, a late reply for the first is dropped and cannot replace the
// categories of the second.
QCoro::Task<void> CreateUpdateBusinessBaseController::reloadCategoriesForBusinessType(bool keepStoredSelection)
{
    auto ticket = m_categoryGuard.next();
    auto reading = CatalogueCache::getAllCategoriesList(business.businessType, std::nullopt, false, nullptr, true);
    std::vector<Category> loaded = co_await std::move(reading);
    if (!ticket.isCurrent())
        co_return;
    // The full list is kept for filterCategories(); the copy has to come before the move below,
    // which gives `loaded` away.
    allCategories = loaded;
    categories.set(std::move(loaded));
    QSet<QString> selected;
    // On load the stored ids are taken as they are, even those the list does not offer. After a
    // change of type only ids that the new list offers stay selected: with "a" and "b" selected
    // and "b" and "c" offered, "b" remains.
    if (keepStoredSelection) {
        for (const QString& id : business.categoryIds)
            selected.insert(id);
    } else {
        QSet<QString> offered;
        for (const Category& category : allCategories)
            offered.insert(category.id);
        for (const QString& id : selectedCategoryIds.value())
            if (offered.contains(id))
                selected.insert(id);
    }
    selectedCategoryIds.set(selected);
}

// Filters the full list and not the rows now shown, so a shorter query brings rows back. The
// selection is kept by id elsewhere, and a hidden category stays selected.
void CreateUpdateBusinessBaseController::filterCategories(const QString& query)
{
    std::vector<Category> shown;
    for (const Category& category : allCategories)
        if (matchesSearchQuery(query, category.name))
            shown.push_back(category);
    categories.set(std::move(shown));
}

void CreateUpdateBusinessBaseController::toggleSelectedItem(const QString& id)
{
    QSet<QString> selected = selectedCategoryIds.value();
    // remove() tells whether the id was there, so one call both tests and deselects; only an id
    // that was missing is inserted.
    if (!selected.remove(id))
        selected.insert(id);
    selectedCategoryIds.set(selected);
}

void CreateUpdateBusinessBaseController::updateBusinessTimingOpenStatus(int index, bool open)
{
    // Changes a copy and sets the list as a whole, so that the change goes through the observable.
    std::vector<TimeSchedule> days = businessTimings.value();
    if (index < 0 || index >= int(days.size()))
        return;
    days[size_t(index)].isOpen = open;
    businessTimings.set(std::move(days));
}

QCoro::Task<void> CreateUpdateBusinessBaseController::selectTime(bool opening, int index)
{
    auto life = lifeToken();
    if (index < 0 || index >= int(businessTimings.size()))
        co_return;
    const TimeSchedule& day = businessTimings.at(size_t(index));
    QTime initial = QTime::fromString(opening ? day.openingTime : day.closingTime, QStringLiteral("HH:mm"));
    // A stored time that is empty or not in the "HH:mm" form opens the picker at 00:00.
    auto picking = m_env->pickTime(initial.isValid() ? initial : QTime(0, 0));
    std::optional<QTime> picked = co_await fw::guarded(life, std::move(picking));
    // The list is read again after the wait, as it may have changed while the picker was open; for
    // the same reason the index is tested a second time and `day` is no longer used. A cancelled
    // pick leaves the times as they were.
    std::vector<TimeSchedule> days = businessTimings.value();
    if (picked && index < int(days.size())) {
        const QString text = convertTimeOfDayToString(*picked);
        (opening ? days[size_t(index)].openingTime : days[size_t(index)].closingTime) = text;
    }
    businessTimings.set(std::move(days));
}

QCoro::Task<void> CreateUpdateBusinessBaseController::handleImageCapture()
{
    return uploadBusinessImage(QStringLiteral("logo"), &ObjectStoragePaths::businessLogo, &Business::imageUrl, businessLogoUrl);
}

QCoro::Task<void> CreateUpdateBusinessBaseController::handleImageCaptureBusinessCover()
{
    return uploadBusinessImage(QStringLiteral("cover image"), &ObjectStoragePaths::businessCover, &Business::coverImageUrl,
                               businessCoverUrl);
}

// Serves the logo and the cover alike: `storagePath` turns the business name into the folder,
// `address` names the record's member to write, and `shown` is the observable for the same
// picture.
QCoro::Task<void> CreateUpdateBusinessBaseController::uploadBusinessImage(QString what, QString (*storagePath)(const QString&),
                                                                          QString Business::*address, fw::Rx<QString>& shown)
{
    auto life = lifeToken();
    // The picture is stored under the business's name, so a business without one cannot have it yet.
    const QString name = businessNameField->text().trimmed().isEmpty() ? business.name : businessNameField->text();
    if (name.trimmed().isEmpty()) {
        m_env->showError(QStringLiteral("Enter business name before uploading %1.").arg(what));
        co_return;
    }
    auto picking = m_env->pickAndUploadImage(storagePath(name));
    std::optional<QString> uploaded = co_await fw::guarded(life, std::move(picking));
    if (!uploaded)
        co_return;
    // The record and the observable are written together, and only after a finished upload; a
    // cancelled or failed one leaves the former picture in both.
    business.*address = *uploaded;
    shown.set(*uploaded);
}

// ---- other settings -------------------------------------------------------------------------------

void CreateUpdateBusinessBaseController::writePosSettings()
{
    PosSettings settings;
    settings.dineInEnabled = posDineIn.value();
    settings.takeAwayEnabled = posTakeAway.value();
    settings.deliveryEnabled = posDelivery.value();
    settings.tableSelectionMandatory = posTableSelectionMandatory.value();
    business.posSettings = jsonio::JsonMap(settings.toMap());
}

// The flag has to be set first, because writePosSettings() rebuilds the record's map from all four
// flags.
void CreateUpdateBusinessBaseController::setPosFlag(fw::Rx<bool>& flag, bool value)
{
    flag.set(value);
    writePosSettings();
}
void CreateUpdateBusinessBaseController::onPosDineInChanged(bool value)
{
    setPosFlag(posDineIn, value);
}
void CreateUpdateBusinessBaseController::onPosTakeAwayChanged(bool value)
{
    setPosFlag(posTakeAway, value);
}
void CreateUpdateBusinessBaseController::onPosDeliveryChanged(bool value)
{
    setPosFlag(posDelivery, value);
}
void CreateUpdateBusinessBaseController::onPosTableSelectionMandatoryChanged(bool value)
{
    setPosFlag(posTableSelectionMandatory, value);
}

jsonio::Object CreateUpdateBusinessBaseController::serviceChargeConfigFromForm() const
{
    // Starts from the stored map so keys the form does not edit travel unchanged.
    jsonio::Object config = business.serviceChargeConfig.get();
    const QString name = onboardingFieldText(scNameField).trimmed();
    // The rate written is never below zero: a parsed -5 becomes 0.
    const double rate = std::max(0.0, BusinessTaxUtil::parseRate(onboardingFieldText(scRateField)));
    // Every index but 0 counts as fixed, so a stored per-person charge becomes "fixed" in the
    // record once this map is written to it.
    const int type = scTypeIndex.value() == 0 ? 0 : 1;
    config["enabled"] = scEnabled.value();
    config["name"] = jsonio::toJsonString(name.isEmpty() ? QStringLiteral("Service Charge") : name);
    config["type"] = jsonio::toJsonString(onboardingScTypes().at(type));
    config["rate"] = rate;
    // at() must not be given a position outside the list, hence the clamp.
    config["appliesTo"] = jsonio::toJsonString(onboardingScAppliesTo().at(std::clamp(scAppliesToIndex.value(), 0, 2)));
    config["isWaivable"] = scIsWaivable.value();
    return config;
}

// Run on each change of a service charge switch. It rebuilds the whole map and so also takes along
// the name and rate as typed so far.
void CreateUpdateBusinessBaseController::rebuildServiceChargeConfig()
{
    business.serviceChargeConfig = jsonio::JsonMap(serviceChargeConfigFromForm());
}

void CreateUpdateBusinessBaseController::onScTypeChanged(int index)
{
    scTypeIndex.set(index);
    rebuildServiceChargeConfig();
}
void CreateUpdateBusinessBaseController::onScAppliesToChanged(int index)
{
    scAppliesToIndex.set(index);
    rebuildServiceChargeConfig();
}
void CreateUpdateBusinessBaseController::onScEnabledChanged(bool value)
{
    scEnabled.set(!value);
    rebuildServiceChargeConfig();
}
void CreateUpdateBusinessBaseController::onScIsWaivableChanged(bool value)
{
    scIsWaivable.set(!value);
    rebuildServiceChargeConfig();
}

// Sets only the index, not the record's tax type; the snapshot sees the change through the index.
void CreateUpdateBusinessBaseController::onChangeTaxType(int index)
{
    selectedSalesTypeIndex.set(index);
}

// An index outside the list counts as "off". The preset replaces the record's whole inventory map,
// so values that belonged to the former profile do not survive a switch.
void CreateUpdateBusinessBaseController::applyInventoryProfile(int index)
{
    const QString profile = index >= 0 && index < onboardingInventoryProfiles().size() ? onboardingInventoryProfiles().at(index)
                                                                                       : QStringLiteral("off");
    const jsonio::Object preset = InventoryConfigPresets::forProfile(profile);
    const InventoryConfig config = InventoryConfig::fromMap(preset);
    business.inventoryConfig = jsonio::JsonMap(preset);
    // The separate flag has to follow the map, because hydrateInventory() resolves the two
    // together.
    business.checkAndUpdateInventory = config.isEnabled();
    inventoryEnabled.set(config.isEnabled());
}

void CreateUpdateBusinessBaseController::onInventoryProfileChanged(int index)
{
    inventoryProfileIndex.set(index);
    applyInventoryProfile(index);
}

void CreateUpdateBusinessBaseController::onChangeLowInventoryStockMessage(bool value)
{
    lowInventoryStockMessage.set(value);
    business.lowInventoryStockMessage = value;
}

// This switch and the next two change only their observable and leave the record alone; the
// snapshot reads the observables directly.
void CreateUpdateBusinessBaseController::setActive(bool value)
{
    isActive.set(value);
}
void CreateUpdateBusinessBaseController::setCreditBookEnabled(bool value)
{
    creditBookEnabled.set(value);
}
void CreateUpdateBusinessBaseController::setLoyaltyProgramEnabled(bool value)
{
    loyaltyProgramEnabled.set(value);
}

QCoro::Task<void> CreateUpdateBusinessBaseController::editSystemAdminOrgaLocaCodes()
{
    auto life = lifeToken();
    if (!isSystemAdminManagedCreate() || !createPrefill)
        co_return;
    // For a branch the last argument is true, which makes the organization code read-only in the
    // dialog.
    auto editing =
        m_env->editOrgaLocaCodes(createPrefill->mode(), business.orgaCode, business.locaCode, createPrefill->isBranch());
    std::optional<OrgaLocaCodesDialogResult> result = co_await fw::guarded(life, std::move(editing));
    // The prefill is optional and is used again below, so it is tested once more after the wait.
    if (!result || !createPrefill)
        co_return;
    // The codes go into the record and the prefill alike, so that the two stay equal.
    business.orgaCode = result->orgaCode;
    business.locaCode = result->locaCode;
    createPrefill = createPrefill->copyWith(result->orgaCode, result->locaCode);
    // The codes are plain strings and announce nothing; the raised number is what tells an
    // observer to read them again.
    orgaLocaRevision.set(orgaLocaRevision.value() + 1);
}

QCoro::Task<void> CreateUpdateBusinessBaseController::loadBusinessLoyaltySettings()
{
    auto life = lifeToken();
    const QString id = business.id.trimmed();
    // A business being created has no stored rules to read, so rules and error are cleared
    // instead.
    if (id.isEmpty() || isCreate) {
        loyaltySettings.set(std::nullopt);
        loyaltyError.set({});
        loyaltyLoading.set(false);
        co_return;
    }
    // One read at a time; a read asked for while one runs (the re-read after a save) runs once
    // that one is done, so the rules shown are never older than the last request.
    if (m_loyaltyReading) {
        m_loyaltyReadAgain = true;
        co_return;
    }
    m_loyaltyReading = true;
    loyaltyLoading.set(true);
    do {
        // Cleared before the wait, not after it, so that a request arriving during the read is
        // kept. Three calls during one read set the flag three times and lead to a single further
        // round.
        m_loyaltyReadAgain = false;
        loyaltyError.set({});
        // The id comes from the record again in each round, so a repeated read uses whatever the
        // record holds by then.
        auto reading = LoyaltyApi::getBusinessSettings(business.id.trimmed());
        auto reply = co_await fw::guarded(life, std::move(reading));
        if (reply.isSuccess() && reply.data()) {
            loyaltySettings.set(*reply.data());
        } else {
            // A failed read also drops the rules shown before, so the error does not stand beside
            // old values. A successful reply without data has no error to quote and gets the
            // general text.
            loyaltySettings.set(std::nullopt);
            loyaltyError.set(reply.isFailure() && reply.error() ? reply.error()->userMessage()
                                                                : QStringLiteral("Could not load loyalty rules"));
        }
    } while (m_loyaltyReadAgain);
    m_loyaltyReading = false;
    loyaltyLoading.set(false);
}

// ---- tab strip ------------------------------------------------------------------------------------

void CreateUpdateBusinessBaseController::attachOnboardingTabController(OnboardingTabStrip* strip)
{
    // The strip is not owned, so it has to be detached before it is destroyed; onClose() detaches
    // it as well.
    m_tabStrip = strip;
}

void CreateUpdateBusinessBaseController::detachOnboardingTabController()
{
    m_tabStrip = nullptr;
}

void CreateUpdateBusinessBaseController::focusValidationTab(int index)
{
    // The strip may be absent or have fewer tabs, for example while no view is attached; then
    // nothing moves, but the highlight below is still set.
    if (index >= 0 && index <= otherTab && m_tabStrip && index < m_tabStrip->tabCount())
        m_tabStrip->animateToTab(index);
    highlightedTabIndex.set(index);
    // A timer left from an earlier call would end the new highlight too soon, so it is cancelled
    // before another starts. When the new one fires, -1 takes the highlight away.
    m_highlightTimer.cancel();
    m_highlightTimer =
        fw::Clock::instance().singleShot(fw::Millis(kHighlightMs), nullptr, [this] { highlightedTabIndex.set(-1); });
}

// ---- leaving --------------------------------------------------------------------------------------

QCoro::Task<void> CreateUpdateBusinessBaseController::onBackButtonClicked()
{
    auto life = lifeToken();
    if (!hasUnsavedChanges()) {
        co_await popOrNavigateAfterOnboarding(BusinessOnboardingResult::nothingSaved());
        co_return;
    }
    auto asking =
        m_env->confirm(QStringLiteral("Confirmation"),
                       QStringLiteral("You have some pending information which is not updated. Do you want to discard?"),
                       QStringLiteral("Yes, Discard"));
    const bool discard = co_await fw::guarded(life, std::move(asking));
    // Discarding saved nothing: a "saved" result would have the caller reload as after a save.
    if (discard)
        co_await popOrNavigateAfterOnboarding(BusinessOnboardingResult::nothingSaved());
}

// Tries three ways out in a fixed order: close back to the opener, replace the form by
// postSaveRoute(), or move to the dashboard. Only the first one hands over `result`.
QCoro::Task<void> CreateUpdateBusinessBaseController::popOrNavigateAfterOnboarding(std::any result)
{
    auto life = lifeToken();
    if (m_env->canClose()) {
        // Closing the form may end this controller, so the environment is held by a local pointer
        // and nothing after closeForm() goes through a member.
        auto env = m_env;
        env->closeForm(std::move(result));
        co_await env->refreshDashboardIfPresent();
        co_return;
    }
    if (!postSaveRoute().isEmpty()) {
        m_env->replaceForm(postSaveRoute());
        co_return;
    }
    co_await fw::guarded(life, m_env->moveToDashboard());
}

void CreateUpdateBusinessBaseController::onClose()
{
    // Cancelled before the base class closes, so that the callback does not change the highlight
    // of a closed form.
    m_highlightTimer.cancel();
    detachOnboardingTabController();
    BaseController::onClose();
}
