// CreateUpdateProductWebController: the product form. It creates and updates general products
// ("G"), composite products ("CP", made of raw materials) and raw materials ("RM"), with
// variations, option groups, fixed items, images, time deals and reservation rules.
//
// The form works on its own copy of the product: the field models live here, apart from any
// widget, and Save folds them back into the record. What a Save may not touch (status,
// approval, expiry, reservation, fixed items) goes out exactly as it was loaded.
//
// Save is guarded from the press: it is refused until the product has loaded, and a second press
// while one is running is ignored, so a double click sends one request.
#pragma once

#include "app/models/business.h"
#include "app/models/drop_down.h"
#include "app/models/product.h"
#include "app/modules/product_editor/shared/controllers/product_form_environment.h"
#include "framework/completer.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kit {
class CustomDatePicker;
}

// One variation's form state; the card shows it, the Save folds it into its combined variant.
struct ProductVariationValueWidget {
    QString variantId; // the combined variant it edits
    QString variationName;
    fw::Rx<QString> title;
    fw::FormField displayNameField;
    fw::FormField priceField;
    fw::FormField originalPriceField;
    fw::FormField descriptionField;
    fw::FormField productCodeField;
    fw::FormField barCodeField;
    fw::FormField batchNumberField;
    fw::FormField shelfNumberField;
    fw::FormField expiryDateField;  // "yyyy-MM-dd", empty when no day is picked
    fw::FormField expiryShownField; // the date field's own text ("dd-MM-yyyy")
    // The card's date field while the card shows one: a picked day's expiry is its time stamp.
    QPointer<kit::CustomDatePicker> expiryPicker;
    fw::FormField lowInventoryAlertField;
    fw::Rx<QString> discountPercentText;
    fw::RxList<CompositeProductInfo> compositeProducts;
    fw::RxList<OptionGroup> optionGroups;
    fw::Rx<bool> hasOptionGroups{false};
    fw::Rx<bool> isAvailable{true};
    QString cardKey;

    // The fields that must validate, in screen order.
    std::vector<fw::FormField*> getFieldsForValidation(const ProductFieldRules& rules);
    QString fieldName(const fw::FormField* field) const;
};

// What the form closes with after a save: the stored product, a copy the caller may keep.
struct ProductFormResult {
    bool result = true;
    QString productId;
    Product product = Product::empty();
};

class RawMaterialCatalogue;
class TextEditingController;
class ReservationRulesController;
class TimeDealScheduleController;

class CreateUpdateProductWebController : public fw::Controller {
public:
    static inline const QString kCreateTask = QStringLiteral("PRODUCTS_CREATE");
    static inline const QString kUpdateTask = QStringLiteral("PRODUCTS_UPDATE");
    static inline const QString kReservationTask = QStringLiteral("PRODUCTS_CREATE_UPDATE_RESERVATION");
    static constexpr int64_t kMaxPrice = 112233445555;
    static constexpr int kDiscardWaitMs = 120000;

    struct Args {
        bool isCreate = true;
        Product product = Product::empty();
        Business business;
        // Opened from the menu import: a create hands its product straight back to it.
        bool isFromMenuAIImport = false;
        // A deleted product as its backup keeps it: shown, never saved, since the product it
        // would update is gone (only a restore brings it back).
        bool fromBackup = false;
    };

    CreateUpdateProductWebController(std::shared_ptr<ProductFormEnvironment> environment, Args args);
    const std::shared_ptr<ProductFormEnvironment>& environment() const { return m_env; }
    ~CreateUpdateProductWebController() override;
    bool isFromBackup() const { return m_args.fromBackup; }

    // ---- state ----
    bool isCreate = true;
    Product product = Product::empty();
    Business business;
    fw::Rx<bool> isSaving{false};
    fw::Rx<bool> isFormReady{false};
    fw::Rx<bool> fieldsEnabled{true};
    fw::Rx<bool> isReservationForm{false};
    fw::RxList<QString> productImages;
    ProductFieldRules productFormFields;

    fw::Rx<bool> cbDoesProductContainVariation{false};
    fw::Rx<bool> cbDoesVariationHaveOptions{false};
    fw::Rx<bool> cbDoesProductContainFixedItems{false};
    fw::Rx<bool> cbIsReservationDeal{false};
    fw::Rx<bool> cbIsTimeDealProduct{false};
    fw::Rx<bool> cbSellRawMaterialAsIndividual{false};
    fw::Rx<bool> cbTaxApplied{false};
    fw::Rx<bool> cbSellOnline{false};
    fw::Rx<bool> cbIsCurrentlyAvailable{true};
    fw::Rx<bool> cbUsedAsAddOns{false};
    fw::Rx<bool> cbIsPopular{false};

    fw::Rx<bool> showSellAsIndividual{false};
    fw::Rx<bool> showVariationCheckbox{true};
    fw::Rx<bool> showFixedItemsCheckbox{true};
    fw::Rx<bool> showCompositeProductsList{false};
    fw::Rx<bool> showOptionGroupsSection{true};
    fw::Rx<bool> showRawProductsPerVariation{false};
    fw::Rx<bool> isRawMaterialMode{false};

    fw::RxList<CompositeProductInfo> compositeProducts;
    fw::RxList<OptionGroup> productOptionGroups;
    fw::RxList<Product> fixedItems;
    fw::RxList<std::shared_ptr<ProductVariationValueWidget>> variationWidgets;
    fw::Rx<QHash<int, bool>> expandedVariations;

    std::vector<DropDown> productTypes;
    std::vector<DropDown> productStatuses;
    fw::Rx<QString> selectedProductType{QStringLiteral("G")};
    fw::Rx<QString> selectedProductStatus{QStringLiteral("01")};
    QString storedProductType;
    bool hadVariationsAtLoad = false;
    bool hasSavedChanges = false;
    // A save came before the latest one while the form was open (another product, or a raw
    // material of the quick add): the opener is told only that something was saved.
    bool savedEarlier = false;

private:
    // The product's own fields come from the form-field registry, under "CreateUpdateProductWebView"
    // and the field's name; these keep them while the form lives (declared before the fields).
    std::vector<std::shared_ptr<TextEditingController>> m_registeredFields;
    fw::FormField& registeredField(const char* name);

public:
    static inline const QString kFieldOwner = QStringLiteral("CreateUpdateProductWebView");
    fw::FormField& productNameField;
    fw::FormField& productDescriptionField;
    fw::FormField& productCategoryField;
    fw::FormField& productStatusField;
    // Shows the chosen type's label; the type itself is `selectedProductType`.
    fw::FormField& productTypeField;
    fw::FormField& productPriceField;
    fw::FormField& productOriginalPriceField;
    fw::FormField& productCodeField;
    fw::FormField& productBarCodeField;
    fw::FormField& productBatchNumberField;
    fw::FormField& productShelfNumberField;
    fw::FormField& productLowInventoryAlertField;
    fw::FormField& productExpiryDateField; // "yyyy-MM-dd", empty when no day is picked
    fw::FormField productExpiryShownField; // the date field's own text ("dd-MM-yyyy")
    fw::Rx<QString> productDiscountPercentText;
    // The chosen sub-category's emoji, shown in front of the category field's text; empty for none.
    fw::Rx<QString> categoryEmoji;

    // Reservation and time-deal state the Save folds in.
    ReservationRules reservationRules = ReservationRules::empty();
    TimeDealSchedule timeDealSchedule = TimeDealSchedule::empty();
    // The two editors' screens write into the records above.
    std::shared_ptr<ReservationRulesController> reservationRulesController;
    std::shared_ptr<TimeDealScheduleController> timeDealScheduleController;

    // The field the last failed Save brought into view: "productNameField", or
    // "variation:<index>:<field>" for a field of a variation card.
    fw::Rx<QString> scrollTarget;

    // ---- which optional fields the form shows ----
    bool showsCodeField() const;
    // The description unless the form settings make it unavailable.
    bool showsDescriptionField() const;
    bool showsOptionalField(const QString& ruleKey) const;
    bool showProductLevelLowInventoryAlertField() const;
    // A variation card's optional field ("PRODUCT_VARIATION_FILED_…"): shown where the rules
    // make it available (the code always), required where they ask for it.
    bool showsVariationField(const QString& ruleKey) const;
    bool requiresVariationField(const QString& ruleKey) const;
    bool showsVariationLowInventoryAlert() const;

    // ---- loading ----
    void setValues();
    void showHideDataForType();
    void setProductStructureMode(bool variation);
    bool setFormMode(bool reservation);
    void onProductTypeSelected(const QString& typeId);
    void onProductStatusSelected(const QString& statusId);
    void onProductContainFixedItemsChanged(bool on);
    void onSubCategoryPicked(const SubCategory& subCategory);
    // The category picker; a confirmed choice sets the product's category and sub-category and
    // links both to the business.
    QCoro::Task<void> selectCategory();
    // The name field changed: in variation mode the variations' names follow it; the cards, their
    // typed values, option groups and ingredients stay.
    void onProductNameChanged(const QString& text);
    void addVariation(const QString& size);
    static QString formatDiscountPercentDisplay(std::optional<int64_t> selling, std::optional<int64_t> original);

    // ---- option groups ----
    QCoro::Task<void> openOptionGroupPopup(int variationIndex, std::optional<int> groupIndex);
    // A variation card's "Add Option Group": the variation is marked as having groups, then the
    // editor opens on a new group for it; an index out of range does nothing.
    QCoro::Task<void> addOptionGroupToVariation(int variationIndex);
    void mergeOptionGroup(int variationIndex, std::optional<int> groupIndex, OptionGroup group);
    void deleteOptionGroupDirectly(int variationIndex, const QString& groupId);
    // A group's Delete: asks first; -1 for the product's own groups, else the variation's. After
    // a yes, `exit` (the card's leaving, when it has one) plays out before the group goes.
    QCoro::Task<void> deleteOptionGroup(int variationIndex, int groupIndex, std::function<fw::Completion<bool>()> exit = {});

    // ---- variation cards ----
    // "Add Variation": a new, empty variation named after the product, while variations are on.
    void addAreaOption();
    // A card's delete: refused for the last one, asked before it goes; the folded cards keep
    // their state across the renumbering.
    QCoro::Task<void> deleteDeliveryArea(int index);
    void toggleVariationExpanded(int index);
    bool isVariationExpanded(int index) const;

    // ---- fixed items and ingredients ----
    // The form's lists change only when a picker is confirmed; a cancelled one leaves them.
    QCoro::Task<void> selectFixedProducts();
    // -1 for the product's own ingredients, else the variation's index.
    QCoro::Task<void> selectRawProducts(int variationIndex = -1);
    // The picker's header: the product's name, and the variation's after an em dash.
    QString ingredientSelectionContextLabel(int variationIndex = -1) const;
    // A row's remove button in the tables: asks, then takes that very entry off the list (found
    // again after the question); a cancel changes nothing. The Save sends what is left.
    QCoro::Task<void> removeFixedItem(int index);
    // -1 for the product's own ingredients, else the variation's index.
    QCoro::Task<void> removeIngredient(int variationIndex, int index);
    // What a fixed item's row shows: the first variant's title (else the product's name), one
    // "• <quantity> x <name>" line per selected option, and the quantity chosen.
    static QString fixedItemTitle(const Product& item);
    static QStringList fixedItemOptionLines(const Product& item);
    static int64_t fixedItemQuantity(const Product& item);

    // ---- raw-material mode: the business's raw materials, unavailable ones too ----
    fw::RxList<Product> rawMaterials;
    fw::RxList<Product> filteredRawMaterials;
    fw::Rx<bool> isRawMaterialsLoading{false};
    // Loaded each time the form enters raw-material mode.
    void setRawMaterialCatalogue(std::shared_ptr<RawMaterialCatalogue> catalogue);
    QCoro::Task<void> loadRawMaterials();
    void filterRawMaterials(const QString& text);
    // The quick add: a new raw material (none) or an edit of a copy of `existing`; a save
    // reloads the list and counts as a saved change of the form.
    QCoro::Task<void> openAddRawMaterialPopup(std::optional<Product> existing);

    // ---- images ----
    static constexpr int kMaxImages = 3;
    // Only https addresses and data URLs; never a local file path or another scheme.
    static bool isAcceptedImageReference(const QString& reference);
    // An upload whose address is refused has stored nothing the form can show: it is told as the
    // image picker tells a failed upload.
    static QString refusedImageText() { return QStringLiteral("Failed to upload image. Please try again."); }
    // The upload folder from its parts, each cut down to [A-Za-z0-9_-] (so no "..", no separators).
    static QString uploadFolderFor(const QStringList& segments);
    bool addProductImage(const QString& reference);
    void removeProductImage(int index);
    // An image's close button: asks, then removes it from the product (the stored file stays).
    QCoro::Task<void> deleteImage(int index);
    // The type chips the form offers: general and composite; a raw material keeps its own.
    std::vector<DropDown> offeredProductTypes() const;
    // The label a type code is shown with: a stored code the form does not offer keeps its
    // own label ("Raw Material"), anything unknown reads as general.
    static QString labelForProductType(const QString& typeId);
    static QString labelForStatus(const QString& statusId);
    // Status is set only by a system administrator, and never on a reservation deal.
    bool showsStatusChoice() const;
    QCoro::Task<void> pickProductImage();
    // Picture files dropped on the images: each uploaded as a picked one, in order, while there is
    // room; the ones past the third are refused with the same message as a fourth pick.
    QCoro::Task<void> dropProductImages(QStringList paths);

    // ---- saving ----
    // The Save button. Resolves when this press is over (a refused press at once).
    QCoro::Task<void> handleNextClickLeftPanel();
    bool isSaveEnabled() const { return isFormReady.value() && fieldsEnabled.value() && !isSaving.value(); }
    void syncVariationsFromUI();
    void saveOptionGroupsToVariants();
    // The success result handed to the screen that opened the form.
    ProductFormResult successBackResult() const;
    // What the back arrow closes the form with: nothing, or after a save that the opener has not
    // been handed, that something was saved.
    std::any backResult() const;

protected:
    // The option-group fields the editor registered for this form's groups go with the form.
    void onClose() override;

private:
    QCoro::Task<void> saveReservationMode();
    QCoro::Task<void> saveProductMode();
    QCoro::Task<void> createProduct();
    QCoro::Task<void> sendUpdateRequest();
    QCoro::Task<std::optional<Product>> persistProduct(bool create);
    // The product stored with the availability switch as it stands (true once the server kept
    // it; the form then has saved changes to report).
    QCoro::Task<bool> storeWithAvailability(bool create);
    // Whether the person holds `task` for this business; a snack bar says why not otherwise.
    bool allowedOrTold(const QString& task) const;
    QCoro::Task<void> linkSavedCategory(Product sent);
    QCoro::Task<bool> confirmDiscardVariations();
    // "Are you sure you want to remove this <what> from the list?"; true for yes.
    QCoro::Task<bool> askToRemove(const QString& what);
    // "Are you sure you want to delete this <what>?"; true for yes. Closing the form meanwhile ends
    // the asking coroutine (fw::OwnerGone).
    QCoro::Task<bool> askToDelete(QString what);

    void addVariationWidget(const CombinedVariant& variant, int index);
    void rebuildVariationWidgets();
    void applyLowInventoryAlertFromField();
    void applyCategoryFromField();
    void applyFieldRules();
    // The product's own optional fields that the rules may make required: the rule's key, the
    // field and its object name (what a failed Save scrolls to).
    struct RuleBoundField {
        const char* ruleKey;
        fw::FormField* field;
        const char* name;
    };
    std::array<RuleBoundField, 4> ruleBoundFields();
    int64_t resolveVariationLowInventoryAlert(ProductVariationValueWidget& state, const CombinedVariant& variant) const;
    // A variation's fields beside its name and prices as its card holds them: the texts, the
    // expiry, the low-stock alert, the availability and (for a composite `productType`) its parts.
    void takeVariationDetails(ProductVariationValueWidget& state, CombinedVariant& v, const QString& productType) const;
    std::optional<QString> validateReservationRules() const;
    void scrollToFirstValidationError();
    void toastValidationFailed(const std::optional<QString>& message);
    bool ruleFlag(const QString& key, bool available, bool fallback) const;
    bool enforced(const QString& key) const;
    QString variationBaseName() const;
    QDateTime endOfPickedDay(const QString& text) const;
    QDateTime variantExpiryFrom(const ProductVariationValueWidget& state, const QDateTime& stored) const;

    std::shared_ptr<ProductFormEnvironment> m_env;
    Args m_args;
    bool m_saveRunning = false;
    fw::SubscriptionBag m_listeners;
    std::shared_ptr<RawMaterialCatalogue> m_rawCatalogue;
    QString m_rawMaterialSearch;
    fw::RequestGuard m_rawGuard{this};
};
