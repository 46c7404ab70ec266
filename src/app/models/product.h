// Product: a catalogue product of a business and, at the same time, a line of a cart or an
// order (selected quantity, chosen options, order-edit marks). A plain copy shares nothing with
// its source; clone() goes through the JSON form, for a record exactly as it reads back.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/models/category.h"
#include "app/models/composite_product_info.h"
#include "app/models/observable_field.h"
#include "app/models/option_group.h"
#include "app/models/product_variations.h"
#include "app/models/reservation.h"
#include "app/models/reviews.h"
#include "app/models/time_deal_schedule.h"
#include "app/models/unit.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QByteArray;
struct InventoryInfo;

// What the point-of-sale stock pills need from the session: whether the default business
// enforces stock, and the catalogue of its current business by product id.
struct PosCatalogView {
    bool stockEnforced = false;
    std::function<const Product*(const QString& productId)> byId;
};

struct Product {
    QString id;
    QDateTime createdDate;
    QDateTime expiryDate;
    bool hasExpiryDate = false;       // in memory only
    bool hadExpiryDateOnLoad = false; // in memory only
    QString productName;
    QString baseCatalogProductName;
    QString displayName;
    QString businessId;
    QString businessName;
    QString productType; // "G", "RM", "CP"
    QString currentState;
    QString inventoryState;
    QString description;
    QString status; // "01" active, "02" inactive
    QString categoryId;
    QString businessType;
    QString approvalStatus; // "10" pending, "01" approved
    bool perHourService = false;
    bool isSelected = false;
    SubCategory subCategory;
    QStringList imageUrls;
    int64_t sellingPrice = -1;
    int64_t originalPrice = -1;
    int64_t buyingPrice = 0;
    int64_t stock = 0;
    int64_t lowInventoryAlert = -1; // below 0: no alert
    QString unitCode;
    ObservableField<int64_t> selectedQuantity{0};
    ObservableField<bool> discountAppliedUsingPromo{false};
    QString code;
    QString barCode;
    QString batchNumber;
    QString shelfNumber;
    bool sellOnline = false;
    bool isCurrentlyAvailable = true;
    bool taxApplied = false;
    bool usedAsAddOns = false;
    bool isPopular = false;
    bool isAnyVariationSelected = false;
    bool sellRawProductAsIndividual = false;
    int64_t orderIndex = 0;
    std::vector<CompositeProductInfo> compositeProducts;
    Rating rating;
    ProductVariations variations;
    std::vector<OptionGroup> optionGroups;
    std::vector<OptionGroup> selectedOptionGroups;
    std::vector<Product> fixedItems;
    QString specialInstructions;
    QString ifNotAvailableOption; // "remove", "cancel_entire_order", "call_me" or empty
    QString workflowLineExtras;
    int64_t initialOrderQty = 0;
    QString orderModificationTag; // "added", "qty_plus", "qty_minus" or empty
    bool isReservationDeal = false;
    QString reservationDealCategory;
    std::vector<Product> reservationDealProducts;
    std::optional<ReservationRules> reservationRules;
    bool isTimeDealProduct = false;
    std::optional<TimeDealSchedule> timeDealSchedule;
    // In memory only. Set on a product the local store read in its listing form: only the fields
    // the catalogue screens read before a product is opened (names, codes, type, status, prices,
    // stock, images, tab, availability, time deal, variants' ids, titles, codes, prices and stock)
    // are filled, and this is its whole stored record, read when the rest is needed (completed()).
    std::shared_ptr<const QByteArray> storedRecord;

    // Every field at its default, both dates now (UTC).
    static Product empty();
    static Product fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    Product clone() const;
    QString toString() const;
    // Whether only the listing form was read (storedRecord is set).
    bool isListingForm() const { return storedRecord != nullptr; }
    // The whole product: a copy of this one, or for a listing form the product its stored record
    // reads as (the listing form's own fields when the record does not read).
    Product completed() const;

    QString firstImage() const { return imageUrls.isEmpty() ? QString() : imageUrls.front(); }
    bool hasCatalogVariations() const { return !variations.combinedVariants.empty(); }
    bool isVariant() const { return hasCatalogVariations(); }
    QString posListingSearchName() const;
    // The name of the sub-unit whose id is `unitCode` among `units` (the synced configuration's
    // usable units, as config::configUnits lists them); empty when none has it.
    QString getUnitLabel(const std::vector<Unit>& units) const;

    // ---- catalogue rules ----
    // A time deal's schedule is judged on `zone`, the business's clock its owner hands in.
    bool isTimeDealVisibleNow(const QTimeZone& zone) const;
    bool isSellableInCatalogNow(const QTimeZone& zone) const;
    bool isSimple() const { return !hasCatalogVariations() && optionGroups.empty(); }
    // Copies of the available combined variants, cheapest first, equal prices by combined title.
    std::vector<CombinedVariant> availableCombinedVariantsSortedByPrice() const;
    static bool isPosSellableCatalogProduct(const Product& p);
    static bool isStoredStatusActive(const QString& status);

    // Maps are lists of (product id, products) in the order the ids were first met.
    using ProductGroups = std::vector<std::pair<QString, std::vector<Product>>>;
    static ProductGroups splitAllVariantsIntoListPutIntoMap(const std::vector<Product>& products, bool activeOnly);
    static ProductGroups splitAllVariantsIntoListPutIntoMap(const std::vector<const Product*>& products, bool activeOnly);
    // Whether a stored product takes part in those groups at all (active when `activeOnly`, and a
    // raw material only when it is sold on its own).
    static bool entersListingGroups(const Product& stored, bool activeOnly);
    // The group a product that enters them gets: the product itself, one product per available
    // variant (cheapest first), or none for a type the catalogue does not list.
    static std::vector<Product> listingGroupOf(const Product& stored);
    // What each product of that group is found and told apart by, read without making the group.
    struct ListingEntry {
        QString id;
        QString baseCatalogProductName;
        QString productName;
        QString code;
    };
    static std::vector<ListingEntry> listingEntriesOf(const Product& stored);
    // How many products that group holds.
    static size_t listingGroupSize(const Product& stored);
    // Whether that group holds one product per available variant rather than the product itself.
    static bool listsEachVariant(const Product& stored);
    static std::vector<Product> splitAllVarientsAsIndividualProduct(const std::vector<Product>& products, bool excludeComposite,
                                                                    const InventoryInfo& inventory);
    // Per product id, one copy of the product per combined variant (available or not), each holding
    // that variant alone; "G", "CP" and "RM" products without variants once; other types none.
    static ProductGroups splitAllVarientsToSingleProductAndReturnMap(const std::vector<Product>& products);
    // Folds variant products ("<parent>_<variant>" with one combined variant) back into their
    // parents, in order of first appearance; other products stay, the last copy of an id winning.
    static std::vector<Product> revertAllVarientsWithItsParentProduct(const std::vector<Product>& products);

    bool posShowsStockPill(const PosCatalogView& pos) const;
    std::optional<QString> posStockPillLabel(const PosCatalogView& pos) const;
    // A listing item is one product or a list of products (the variant products of one parent).
    static bool posStockPillIsOutForListingItem(const Product& item, const PosCatalogView& pos);
    static bool posStockPillIsOutForListingItem(const std::vector<Product>& item, const PosCatalogView& pos);
    static bool posStockPillIsLowForListingItem(const Product& item, const PosCatalogView& pos);
    static bool posStockPillIsLowForListingItem(const std::vector<Product>& item, const PosCatalogView& pos);
    static std::optional<QString> posStockPillLabelForListingItem(const Product& item, const PosCatalogView& pos);
    static std::optional<QString> posStockPillLabelForListingItem(const std::vector<Product>& item, const PosCatalogView& pos);

    // A running time deal's end is read on `zone`, the business's clock.
    std::optional<QString> posCatalogTypePillLabel(const QTimeZone& zone) const;
    std::optional<QString> orderInventoryTypePillLabel() const;
    QString getIfNotAvailableDisplayLabel() const;
    static QString variationDisplayLabel(const CombinedVariant& v);
    // Each variant's alert (a draft's when given) joined with ", "; empty for a variant without one.
    static QString formatVariationLowAlertSummary(const std::vector<CombinedVariant>& variants,
                                                  const QHash<QString, int64_t>& draftAlerts = {});
    static QString formatVariationLowAlertTooltip(const std::vector<CombinedVariant>& variants,
                                                  const QHash<QString, int64_t>& draftAlerts = {});
    // The alert as text, empty when there is none (below 0).
    QString lowInventoryAlertDisplayText() const;
    // A whole number of 0 or more typed into the alert field, else -1 (no alert).
    static int64_t parseLowInventoryAlertFromInput(const QString& text);
    int64_t productDiscountAmount() const;
    int64_t productDiscountPercentage() const;

    // Price plus the selected, available, not free options (quantity 1 when not above 0).
    int64_t unitPriceWithOptions() const;
};

// A copy of a variant carrying its parent's identity, as the splitters give each variant
// product (its one combined variant).
CombinedVariant addProductInfoWithVariant(const CombinedVariant& variant, const Product& parent);
