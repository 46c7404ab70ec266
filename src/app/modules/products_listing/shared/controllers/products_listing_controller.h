// The product list of a business: pages of products from the back end, kept per product-type
// tab, filtered by category tab and search, grouped into titled sections; the table's low-stock
// threshold column with its drafts and one bulk save; the display mode; the record actions
// (edit through the product editor's route, composite cost).
//
// Loads are ticketed: a newer full load supersedes an older one, so two overlapping loads never
// mix their pages, and a further page that arrives after a full reload started is dropped. A
// failed load is said in an error toast, never left to read as an empty catalogue. Threshold
// drafts survive a further page; a full reload or leaving the screen asks before it drops them.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/models/business.h"
#include "app/models/optional_product_info.h"
#include "app/models/product.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/products_listing/shared/controllers/product_listing_popups.h"
#include "app/modules/products_listing/shared/controllers/product_listing_rules.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

namespace jsonio {
class JsonList;
}

enum class ListingKind { products, rawItems };

// Variant id to threshold, in the product's variant order.

class ProductsListingController : public BaseController, public Refreshable {
public:
    static constexpr int kPageSize = 100;
    static inline constexpr fw::Millis kSearchDelay{300};
    static inline const QString kGrid = QStringLiteral("GRID");
    static inline const QString kList = QStringLiteral("LIST");

    // `business` is the session's record of the listed business (never one handed in by a
    // route argument, whose rights could be anything).
    // `dialogs` asks the confirmations (deleting, dropping unsaved alerts); without them nothing
    // is deleted or dropped.
    // Without `popups` the raw-material form, the variation thresholds and the cost sheet do not open.
    ProductsListingController(ListingKind kind, Business business, std::shared_ptr<ControllerDialogs> dialogs = {},
                              std::shared_ptr<ProductListingPopups> popups = {});
    ~ProductsListingController() override;

    const ListingKind kind;

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isLoadingMore{false};
    fw::Rx<bool> hasMore{true};
    fw::Rx<int> currentPage{1};
    // The listing may not be viewed: the refusal the screen shows in the list's place. A failed
    // load is told in a toast instead.
    fw::Rx<QString> loadError;
    fw::Rx<ProductTypeTab> selectedProductTypeTab;
    // The shown records as positions in tabViewProducts(), in the type tab's order.
    fw::RxList<int> shownPositions;
    fw::RxList<CategoryGroup> categoryGroups;
    fw::RxList<CategoryTab> categoryTabs;
    fw::Rx<CategoryTab> selectedCategoryTab{CategoryTab{listing::kAllSubCategories, QStringLiteral("All")}};
    fw::Rx<int> selectedCategoryTabIndex{0};
    fw::FormField searchText;
    fw::Rx<QString> displayMode{kGrid};
    fw::Rx<bool> hasLowInventoryAlertChanges{false};
    fw::Rx<bool> isSavingLowInventoryAlerts{false};
    // Bumped whenever a threshold draft changes, so the shown cells follow it.
    fw::Rx<int> alertDraftRevision{0};

    const std::vector<ProductTypeTab>& productTypeTabs() const { return m_typeTabs; }
    bool hideProductTypeTabs() const { return kind == ListingKind::rawItems; }
    QString listingScreenTitle() const;
    QString listingAddButtonLabel() const;
    // The listing's view right: without it the page shows only the refusal, and offers none of
    // the listing's actions.
    bool mayViewListing() const;
    bool isRawMaterialListingContext() const;
    const Business& business() const { return m_business; }

    // Loads page 1 (and with `loadAll` every further page), superseding any load in flight.
    QCoro::Task<void> fetchDataFromServer(bool loadAll = false);
    QCoro::Task<void> loadNextPage(bool showLoadingIndicator = true);
    // Refresh: asks first when threshold drafts would be lost.
    QCoro::Task<void> refresh();
    void onProductTabClicked(const ProductTypeTab& tab);
    void onCategoryTabClicked(const CategoryTab& tab);
    // Debounced; blank text filters at once.
    void filterList(const QString& text);

    const Product* getProductById(const QString& id) const;
    const std::vector<ViewProduct>& tabViewProducts() const { return m_tab->tab.records; }
    size_t shownCount() const { return shownPositions.value().size(); }
    const ViewProduct& shownAt(size_t index) const { return m_tab->tab.records[size_t(shownPositions.value()[index])]; }
    size_t productCount() const { return m_products.size(); }

    // Display mode: "GRID" or "LIST" (any case, with blanks); anything else is ignored. Kept per
    // signed-in user in the encrypted box under "<user id>@products_listing_display_mode".
    void setDisplayMode(const QString& mode);
    static QString storedDisplayMode(const QString& userId);
    static void storeDisplayMode(const QString& userId, const QString& mode);

    // Thresholds of the table's column.
    bool showLowInventoryAlertColumn() const;
    // A product with variations reads "Small: 5, Large: \u2014" (empty when no size has an alert).
    QString lowInventoryAlertDisplayTextFor(const QString& productId);
    void setLowInventoryAlertText(const QString& productId, const QString& text);
    // A product with variations: the variant thresholds from the variation pop-up.
    void setVariationAlertDraft(const QString& productId, VariantAlerts variantAlerts);
    VariantAlerts variationAlertDraft(const QString& productId);
    // One line per variant ("Small: 4"), empty for a product without variations.
    QString lowInventoryAlertTooltipFor(const QString& productId);
    // Loads the full product, shows the variation pop-up and takes what OK returns into the
    // product's draft; Cancel changes nothing.
    QCoro::Task<void> openVariationLowAlertEditor(QString productId);
    QCoro::Task<void> saveLowInventoryAlertChanges();
    // The update list of the bulk save: products with variations first, then the others.
    jsonio::JsonList collectLowInventoryAlertUpdates() const;
    void resetLowInventoryAlertDrafts();

    // The product editor for a listed product (its full record first), or for a new one; the
    // list reloads once the editor closes.
    QCoro::Task<void> openProductById(QString productId);
    QCoro::Task<void> addNewRecord();
    // The menu import for this business; the listing loads again when it imported something.
    QCoro::Task<void> openMenuImport();
    // Raw materials are added and changed in the raw-material pop-up instead of the product form
    // (on a raw-items list, or on the "Raw Items" tab, or for a raw material); the saved one is
    // taken into the list as the back end returned it.
    void applySavedProductToListing(Product product);
    // What the product form closed with: a saved product takes its place, a bare "something was
    // saved" reads every page again (the drafts asked about first), anything else changes nothing.
    QCoro::Task<void> onProductFormClosed(std::any closed);
    // The composite cost page of a listed product.
    QCoro::Task<void> openCompositeCostForProduct(QString productId);
    // The phone's cost sheet: the full product first (a listed summary holds no recipe), then the
    // sheet.
    QCoro::Task<void> showCompositeProductCostPopup(QString productId);

    // Delete of one listed product with its variations, after a confirmation. A raw
    // material is not deleted here (only a note says so); a refused or failed delete says why and
    // keeps the product listed; a deleted one leaves the list (the phone reloads the first page).
    QCoro::Task<void> deleteProduct(QString productId);
    bool reloadsAfterDelete = false;
    // The delete action is offered to system administrators only; the delete right is checked too.
    static bool offersDelete();

    // "Delete All" of the product listing, after a confirmation: every general and composite
    // product of the business goes with its data in one step of the server's, all or none; raw
    // materials stay (a note says their removal is not here yet). A business without products is
    // told so, a refused or failed removal says why, and the list loads again once products went.
    QCoro::Task<void> handleDeleteAllProducts();
    // Offered on the product listing to the system administrator only, decided when the screen is built.
    bool offersDeleteAll() const;

    // The phone's search box: 200 ms of quiet, then the list's own search delay.
    static inline constexpr fw::Millis kPhoneSearchDelay{200};
    void onSearchChanged(const QString& text);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return fetchDataFromServer(); }

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    // The delete right, then the question: true once the person said yes; a missing right says so.
    QCoro::Task<bool> mayDeleteAndConfirmed(QString option, QString question);
    struct Page {
        bool ok = false;
        QString error;
        std::vector<Product> products;
        bool hasNext = false;
    };
    QCoro::Task<Page> fetchPage(int page);
    // The business read again, with its sub-categories as they are now, then the first page: the
    // page is resolved against the fresh categories, never raced by them.
    QCoro::Task<void> startLoading();
    QCoro::Task<void> fetchFreshBusinessData();
    QCoro::Task<void> openProductForm(bool isCreate, Product product);
    // Takes a page in, giving the window its turn after emptying the lists and every 48
    // products; false when the load of `ticket` was superseded or the screen closed meanwhile
    // (the rest of the page is dropped).
    QCoro::Task<bool> ingest(fw::RequestGuard::Ticket ticket, std::vector<Product> page, bool replace);
    // Adds page `number` after the rows shown; false (logged, the rows kept) when it failed, or
    // when the load of `ticket` was superseded while it was taken in.
    QCoro::Task<bool> appendPage(fw::RequestGuard::Ticket ticket, int number, Page page);
    void rebuildBuckets();
    // After the products changed: the buckets again, the type tab shown again, and the category
    // tab shown again while it is still one of the tabs.
    void reshowTabs();
    void ensureBuckets();
    void storeProduct(size_t at, Product product);
    void applyFilter(const QString& query);
    void recomputeDirty();
    bool hasListingPermission(const QString& option) const;
    QString viewOption() const;
    QString permissionError(const QString& option) const;
    QString updateOption() const;

    Business m_business;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<ProductListingPopups> m_popups;
    std::vector<ProductTypeTab> m_typeTabs;
    std::vector<Product> m_products;
    std::vector<listing::RowCache> m_rowCache; // beside m_products
    QHash<QString, size_t> m_productIndex;
    std::map<QString, std::vector<size_t>> m_buckets; // positions in m_products, in display order
    bool m_bucketsStale = true;
    // A type tab as built, with the sub-categories it met; kept per tab until the products change,
    // so going back to a tab shown before builds nothing.
    struct TabState {
        listing::TabListing tab;
        listing::SubCategoryRegistry registry;
    };
    std::map<QString, std::shared_ptr<const TabState>> m_tabCache;
    std::shared_ptr<const TabState> m_tab;
    // The category tab shown when the product form opened: the next type-tab selection (the
    // reload after a save, or whatever comes first) shows it again, where that tab still has it.
    std::optional<QString> m_pendingCategoryTabId;
    fw::Debouncer m_search{kSearchDelay};
    fw::Debouncer m_phoneSearch{kPhoneSearchDelay};
    fw::RequestGuard m_loads{this};
    fw::RequestGuard::Ticket m_currentLoad;

    // Threshold drafts by product id, in the order they were first touched.
    QStringList m_alertOrder;
    QHash<QString, int64_t> m_alertBaselines;
    QHash<QString, QString> m_alertTexts;
    QStringList m_variationOrder;
    QHash<QString, VariantAlerts> m_variationBaselines;
    QHash<QString, VariantAlerts> m_variationDrafts;
};
