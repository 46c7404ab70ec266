// CreateUpdateBusinessBaseController: the one controller behind the large-screen business form,
// the mobile steps and the system administrator's form. It holds the business being edited and
// every form value, loads them when the screen opens, reacts to the sections' controls and runs
// the validation and save.
//
// What the form sends is what it holds: values no section shows (selling online, popularity,
// the minimum order) go out as they were loaded, and a field the user emptied goes out empty.
// Save is guarded from the press, so a double click sends one request. Leaving asks before
// dropping changes made since the record was loaded or last saved.
//
// The geography lists load one after the other down the cascade; each reply is tagged with the
// choice it was asked for and dropped when that choice has changed since.
#pragma once

#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/geo_country.h"
#include "app/models/shipping_address.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/business_onboarding/business_onboarding_contract.h"
#include "app/modules/business_onboarding/shared/controllers/business_form_environment.h"
#include "app/modules/business_onboarding/shared/controllers/business_form_fields.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <any>
#include <memory>
#include <optional>

// The tab strip of the large-screen form, as the controller moves it.
class OnboardingTabStrip {
public:
    virtual ~OnboardingTabStrip() = default;
    virtual int tabCount() const = 0;
    virtual void animateToTab(int index) = 0;
};

// Which screen runs the controller.
enum class BusinessFormKind { largeScreen, mobile, systemAdmin };

class CreateUpdateBusinessBaseController : public BaseController {
public:
    // Tabs of the large-screen form and steps of the mobile form.
    enum Tab { generalTab = 0, categoriesTab = 1, deliveryTab = 2, hoursTab = 3, otherTab = 4 };
    static constexpr int kHighlightMs = 4000;
    static inline const QString kNoCodes = QStringLiteral("00000");
    static inline const QString kInputAndProceed = QStringLiteral("Please input and then proceed");
    static inline const QString kCreateRefused = QStringLiteral("Business creation is managed by system admin.");

    CreateUpdateBusinessBaseController(BusinessFormKind kind, std::shared_ptr<BusinessFormEnvironment> environment,
                                       std::any routeArguments);
    ~CreateUpdateBusinessBaseController() override;

    BusinessFormKind kind() const { return m_kind; }
    BusinessFormEnvironment& environment() const { return *m_env; }
    const std::any& routeArguments() const { return m_arguments; }
    // Completes when the fields are built and the record is loaded (also after a refused create).
    fw::Completion<bool> initialized() const { return m_initialized.completion(); }

    // ---- state ----
    Business business;
    bool isCreate = true;
    std::optional<Business> loadedBusiness;
    std::optional<BusinessCreatePrefill> createPrefill;
    fw::Rx<int> orgaLocaRevision{0};
    fw::Rx<int> selectedBusinessTypeIndex{0};

    BusinessFieldPtr businessTypeField;
    BusinessFieldPtr businessNameField;
    BusinessFieldPtr businessDescField;
    BusinessFieldPtr businessPhoneField;
    BusinessFieldPtr businessAddressField;
    BusinessFieldPtr businessLatitudeField;
    BusinessFieldPtr businessLongitudeField;
    BusinessFieldPtr freeDeliveryAboveField;
    BusinessFieldPtr taxOnCashField;
    BusinessFieldPtr taxOnBankField;
    BusinessFieldPtr minOrderAmountField;
    BusinessFieldPtr scRateField;
    BusinessFieldPtr scNameField;

    fw::Rx<QString> businessLogoUrl;
    fw::Rx<QString> businessCoverUrl;
    fw::Rx<bool> fieldsReady{false};

    std::vector<Category> allCategories;
    fw::RxList<Category> categories;
    fw::Rx<QSet<QString>> selectedCategoryIds;
    kit::FieldBundle categorySearchController;
    fw::RxList<TimeSchedule> businessTimings;

    fw::RxList<AreaWidgetPtr> deliveryAreas;
    std::vector<DropDown> deliveryAreaRanges;
    fw::Rx<bool> useStandardDeliveryCharges{false};

    fw::Rx<bool> taxApplied{false};
    fw::Rx<int> selectedSalesTypeIndex{-1};
    fw::Rx<bool> inventoryEnabled{false};
    fw::Rx<int> inventoryProfileIndex{0};
    fw::Rx<bool> lowInventoryStockMessage{false};
    fw::Rx<bool> isActive{true};
    fw::Rx<bool> isPopular{false};
    fw::Rx<bool> sellOnline{true};
    fw::Rx<bool> loyaltyProgramEnabled{false};
    fw::Rx<bool> creditBookEnabled{true};
    fw::Rx<bool> loyaltyLoading{false};
    fw::Rx<std::optional<jsonio::JsonMap>> loyaltySettings;
    fw::Rx<QString> loyaltyError;

    fw::Rx<bool> scEnabled{false};
    fw::Rx<int> scTypeIndex{0}; // 0 percentage, 1 fixed, 2 per person (only when stored so)
    fw::Rx<int> scAppliesToIndex{0};
    fw::Rx<bool> scIsWaivable{true};
    fw::Rx<bool> posDineIn{true};
    fw::Rx<bool> posTakeAway{true};
    fw::Rx<bool> posDelivery{true};
    fw::Rx<bool> posTableSelectionMandatory{true};

    fw::Rx<int> highlightedTabIndex{-1};
    fw::Rx<bool> isSaving{false};

    // ---- geography (the system administrator's managed create only) ----
    BusinessFieldPtr businessCountryField;
    BusinessFieldPtr businessStateField;
    BusinessFieldPtr businessCityGeoField;
    fw::Rx<bool> geographyReady{false};
    fw::Rx<bool> geoHasSubdivisions{false};
    fw::Rx<QString> geoSubdivisionLabel{QStringLiteral("Province / State")};
    std::vector<GeoCountry> geoCountries;
    std::vector<GeoSubdivision> geoSubdivisions;
    std::vector<GeoCity> geoCities;
    std::optional<GeoCountry> selectedGeoCountry;
    std::optional<GeoSubdivision> selectedGeoSubdivision;
    std::optional<GeoCity> selectedGeoCity;

    // ---- modes ----
    bool isSystemAdminManagedCreate() const;
    bool shouldShowGeographyFields() const { return isSystemAdminManagedCreate(); }
    bool isSystemAdminManagedEdit() const;
    bool isSuperAdminLimitedEdit() const;
    virtual bool useFullWidthOnboardingWeb() const { return false; }
    // Whether status, credit book and inventory are the form's to write.
    virtual bool canEditBooleanSettings() const;
    // Where the form goes after a save when it cannot simply close; empty: the dashboard.
    virtual QString postSaveRoute() const { return {}; }
    QString businessCreateModeLabel() const;
    QString displayOrgaCode() const;
    QString displayLocaCode() const;
    // Whether the record differs from what was loaded or last saved.
    bool hasUnsavedChanges() const;

    // ---- general, categories, hours ----
    void onBusinessTypeDropDownSelected(const std::optional<DropDown>& choice);
    QCoro::Task<void> reloadCategoriesForBusinessType(bool keepStoredSelection);
    void filterCategories(const QString& query);
    void toggleSelectedItem(const QString& id);
    void updateBusinessTimingOpenStatus(int index, bool open);
    QCoro::Task<void> selectTime(bool opening, int index);
    QCoro::Task<void> handleImageCapture();
    QCoro::Task<void> handleImageCaptureBusinessCover();

    // ---- other settings ----
    void onPosDineInChanged(bool value);
    void onPosTakeAwayChanged(bool value);
    void onPosDeliveryChanged(bool value);
    void onPosTableSelectionMandatoryChanged(bool value);
    void onScTypeChanged(int index);
    void onScAppliesToChanged(int index);
    // Both take the negated switch state, so the flag ends equal to the switch.
    void onScEnabledChanged(bool value);
    void onScIsWaivableChanged(bool value);
    void onChangeTaxType(int index);
    void onInventoryProfileChanged(int index);
    void onChangeLowInventoryStockMessage(bool value);
    void setActive(bool value);
    void setCreditBookEnabled(bool value);
    void setLoyaltyProgramEnabled(bool value);
    // Reopens the codes dialog of a managed create; a result replaces the codes.
    QCoro::Task<void> editSystemAdminOrgaLocaCodes();
    QCoro::Task<void> loadBusinessLoyaltySettings();

    // ---- tab strip ----
    void attachOnboardingTabController(OnboardingTabStrip* strip);
    void detachOnboardingTabController();
    virtual void focusValidationTab(int index);

    // ---- leaving ----
    QCoro::Task<void> onBackButtonClicked();
    QCoro::Task<void> popOrNavigateAfterOnboarding(std::any result = BusinessOnboardingResult::savedResult());

    // ---- delivery ----
    void addAreaOption();
    QCoro::Task<void> deleteDeliveryArea(int index);
    QCoro::Task<void> onStandardDeliveryModeChanged(bool value);
    // The unit of a row's delivery time editor, written at once.
    void selectDeliveryTimeUnit(int index, const QString& unitType);
    // The editor's Save: false (with its message) when it must stay open.
    bool saveDeliveryTime(int index);

    // ---- geography ----
    QCoro::Task<void> initGeographyFieldsForSystemAdminCreate();
    QCoro::Task<void> onGeographyCountrySelected(std::optional<DropDown> choice);
    QCoro::Task<void> onGeographyStateSelected(std::optional<DropDown> choice);
    void onGeographyCitySelected(const std::optional<DropDown>& choice);
    std::vector<BusinessFieldPtr> geographyValidationFields() const;
    bool validateGeographyForSubmit();

    // ---- save ----
    QCoro::Task<void> validateAndSubmitSingleScreen();

    // The whole load of the ready hook (run by it); the system administrator's controller runs
    // it only for a system administrator.
    virtual QCoro::Task<void> loadForm();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;
    void completeInitialization();

private:
    struct Impl;
    // (defined in the .cpp files of the controller)
    QCoro::Task<void> runLoad();
    void buildFields();
    void hydrateFromRecord();
    void hydrateServiceCharge();
    void hydratePosSettings();
    void hydrateInventory();
    void loadDeliveryAreas();
    void rebuildServiceChargeConfig();
    jsonio::Object serviceChargeConfigFromForm() const;
    void applyInventoryProfile(int index);
    void writePosSettings();
    void setPosFlag(fw::Rx<bool>& flag, bool value);
    // The logo and the cover: `what` names the picture in the message, `address` its field of the record.
    QCoro::Task<void> uploadBusinessImage(QString what, QString (*storagePath)(const QString&), QString Business::*address,
                                          fw::Rx<QString>& shown);
    QString signedInRole() const;
    bool buildDeliveryAreasForSave();
    QCoro::Task<bool> validateBusinessPhoneUniqueness();
    QCoro::Task<void> createBusiness();
    QCoro::Task<void> sendUpdateRequest();
    // The business a create or an update sent back, kept as the record and as what was loaded; a
    // refusal or an empty reply is told (its own message, else `otherwise`) and keeps nothing.
    bool keepSavedBusiness(const remote::ApiResult<Business>& reply, const QString& otherwise);
    void markSaved();
    QCoro::Task<void> loadCountries();
    QCoro::Task<void> loadCities();

    BusinessFormKind m_kind;
    std::shared_ptr<BusinessFormEnvironment> m_env;
    std::any m_arguments;
    fw::Completer<bool> m_fieldsReady;
    fw::Completer<bool> m_initialized;
    OnboardingTabStrip* m_tabStrip = nullptr;
    QString m_savedSnapshot; // text form of the record as loaded or last saved
    // Clears the tab highlight; a timer the controller cancels when it closes or goes, rather than
    // a coroutine parked on the clock, so nothing of it is left behind.
    fw::Timer m_highlightTimer;
    fw::RequestGuard m_subdivisionGuard;
    fw::RequestGuard m_cityGuard;
    bool m_loyaltyReading = false;
    bool m_loyaltyReadAgain = false;
    fw::RequestGuard m_categoryGuard;
};
