// ProductDetailPosMobController: the product pop-up of the point of sale. The cashier picks a
// variation, chooses options within each group's minimum and maximum, sets a quantity and adds
// the configured line to the sale (or updates the line being edited).
//
// The pop-up owns only its choices. The sale, its totals, the price of a line with options and
// the time-deal gate belong to the catalogue controller it is opened from, and the stock rule to
// PosStockEnforcement, so a line added here is priced and checked exactly as a tap on a tile is.
// Stock is counted per product (per variant) over every line of the sale that draws on it.
#pragma once

#include "app/models/product.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OfflineOrderUtilTest;
class PointOfSaleSelectItemsListingBaseController;
class PosCatalogStore;

class ProductDetailPosMobController : public fw::Controller {
public:
    static inline const QString kEditCartTask = QStringLiteral("POS_EDIT_CART");

    struct Options {
        // The desktop pop-up shows its placeholder first and sets the content up after its first
        // frame (initPopupContent); other hosts set it up when the controller is ready.
        bool deferPopupContentInit = false;
        bool embeddedInWebPosPopup = false;
        // The signed-in user's task rights and a task's refusal text; the session's default
        // business is asked when not given.
        std::function<bool(const QString& task)> hasTaskPermission;
        std::function<std::optional<QString>(const QString& task)> taskErrorMessage;
        // Recording waste: the configured line is handed here instead of going into the sale,
        // with whether the product alone was chosen. The choice is made against an empty sale of
        // the pop-up's own, so the till's order in progress is neither read nor changed, and no
        // catalogue controller is needed (a line's price is the sale's one rule for options).
        std::function<void(const Product& line, bool productAlone)> takeWasteLine;
        // Shows the "How do you want to waste?" choice: the product alone, or with its options.
        bool wasteSelectionMode = false;
        // Where a bundle's fixed items are read first (a line of a resumed order does not carry
        // them); the run's store when not given, none when the run has none.
        std::shared_ptr<PosCatalogStore> catalogStore;
    };

    ProductDetailPosMobController(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                  std::optional<Product> editItem, std::vector<Product> products, Options options);
    ~ProductDetailPosMobController() override;

    // ---- what the view shows ----
    fw::Rx<std::vector<Product>> popupProducts;
    fw::Rx<QStringList> popupImageUrls;
    fw::Rx<bool> hasVariations{false};
    fw::Rx<QString> popupProductName;
    fw::Rx<QString> itemDescription;
    fw::Rx<int64_t> popupQuantity{1};
    fw::Rx<int> selectedVariationIndex{-1};
    fw::Rx<std::vector<OptionGroup>> shownOptionGroups;
    // Group id → the chosen option ids, in the order they were chosen.
    fw::Rx<QHash<QString, QStringList>> selectedOptionIds;
    fw::Rx<QHash<QString, bool>> expandedOptionGroups;
    // The group the option list is asked to bring into view; the list resets it once it scrolled.
    fw::Rx<std::optional<int>> scrollTargetGroupIndex;
    fw::Rx<bool> popupContentReady{false};

    // Set once the pop-up is done (an add, or its close control); the pop-up closes itself when it
    // sees it.
    fw::Rx<bool> closeRequested{false};

    // Waste: the product alone (its options left untouched), chosen at the start; cleared to
    // choose the options thrown away with it.
    fw::Rx<bool> wasteProductAlone{true};
    // The line goes to the waste, not into the sale.
    bool recordsWaste() const { return bool(m_options.takeWasteLine); }
    bool isWasteSelectionMode() const { return m_options.wasteSelectionMode && bool(m_options.takeWasteLine); }
    // The options are skipped while the product alone is chosen.
    bool wasteSkipsOptions() const { return isWasteSelectionMode() && wasteProductAlone.value(); }

    const std::optional<Product>& editItem() const { return m_editItem; }
    bool isEditing() const { return m_editItem.has_value(); }

    // ---- content ----
    void initPopupContent();
    void updateUI();
    void handleBackClicked();

    // ---- variations and options ----
    void handleVariationSelection(int index);
    void loadOptionGroupsForVariation(int index);
    void toggleOptionSelection(const QString& groupId, const QString& optionId);
    void toggleOptionGroupExpanded(const QString& groupId);
    bool isOptionSelected(const QString& groupId, const QString& optionId) const;
    int selectedCountForGroup(const OptionGroup& group) const;
    static int64_t requiredMinSelection(const OptionGroup& group);
    bool isOptionGroupRequirementMet(const OptionGroup& group) const;
    bool isSelectionAtMax(const OptionGroup& group) const;
    static int64_t selectionProgressCap(const OptionGroup& group);
    static bool shouldShowSelectionProgressPill(const OptionGroup& group);
    bool areAllRequiredOptionsSelected() const;
    int getFirstUnselectedRequiredGroupIndex() const;
    int getNextUnselectedRequiredGroupIndexAfter(int index) const;
    QString maxSelectionErrorMessage(const OptionGroup& group) const;
    std::optional<QString> firstRequiredOptionsErrorMessage() const;

    // ---- price, quantity, bundle, commit ----
    // The unit price of the current choice, by the sale's one rule for a line with options.
    int64_t getTotalPriceWithOptions() const;
    void handlePlusClick();
    void handleMinusClick();
    bool isAddToCartEnabled() const;
    // The bundle's fixed items: the catalogue store's copy of the product first, else those the
    // pop-up's products carry.
    std::vector<Product> catalogFixedItemsForPopup() const;
    // What the stock pills of the pop-up read: whether the default business enforces stock.
    PosCatalogView catalogView() const;
    // "<quantity>x <name>"; a quantity the item lacks is read from the store's copy of the product.
    QString fixedBundleDisplayLabel(const Product& item) const;
    // The add or update button. True when the line went into the sale and the pop-up closed.
    bool handleNextClick();

    // ---- line identity ----
    static QString generateCartItemId(const Product& product, const std::vector<OptionGroup>& groups);
    static bool areOptionGroupsEqual(const std::vector<OptionGroup>& a, const std::vector<OptionGroup>& b);
    std::optional<Product> findExistingCartItemWithSameOptions(const Product& product,
                                                               const std::vector<OptionGroup>& groups) const;
    std::vector<OptionGroup> createSelectedOptionGroups() const;

protected:
    void onReady() override;

private:
    const OptionGroup* shownGroup(const QString& groupId) const;
    // The product the choice sells: the chosen variation, or the only product; none while a
    // variation is still to be chosen.
    const Product* productConcerned() const;
    bool isBlocking(const OptionGroup& group) const;
    void clearGroups();
    void showGroups(const std::vector<OptionGroup>& groups);
    void applyDefaultChoices();
    void replaceChoicesFromLine(const Product& line);
    void expandAllOptionGroupsForEdit();
    void refreshItemDescription();
    void requestScrollToOptionGroupsAfterVariationSelection();
    void requestScrollToNextUnselectedRequiredGroup(const QString& groupId);
    void requestScrollToFirstUnselectedRequiredGroup();
    // Units of the product's stock held by the sale's lines, the edited line left out (its units
    // are replaced by the pop-up's quantity).
    int64_t unitsDrawnBySale(const Product& product) const;
    // The catalogue product behind the pop-up: the first product's id without its options and
    // variation parts.
    QString baseCatalogProductId() const;
    // The store's copy of that product, the store bound to the default business first.
    std::optional<Product> catalogProductFromStore() const;
    void hydrateFixedItemsFromCatalog();
    bool hasTaskPermission(const QString& task) const;
    std::optional<QString> taskErrorMessage(const QString& task) const;

    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> m_catalogue;
    std::shared_ptr<OfflineOrderUtilTest> m_sale;
    std::optional<Product> m_editItem;
    Options m_options;
};
