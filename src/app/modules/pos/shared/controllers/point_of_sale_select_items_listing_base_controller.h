// PointOfSaleSelectItemsListingBaseController: the shared base of every point-of-sale catalogue
// screen. It prepares the order in progress for a new, resumed or modified sale, loads the
// catalogue from the local store (the cached copy at once, then a fresh one), groups it into
// sub-category tabs, keeps time-deal products current every 30 seconds, searches the selected
// tab, and puts tapped products into the sale.
//
// A catalogue pass rebuilds the catalogue, never the sale: the lines already in the sale (tapped,
// typed or resumed) are laid over every pass, so the cached→fresh pass and the time-deal ticks
// keep their quantities and fields. A resumed order's stored lines are merged once per opening;
// afterwards the sale itself is what each pass keeps.
//
// Rows are shared, read-only values: the tabs, the shown rows and the search index hold the same
// rows, and a row is never changed once built (a pass builds new ones). Quantities live in the
// sale (the holder's selectedProducts and quantity fields); `cartChanged` names the line whose
// quantity changed, so a tile model repaints one tile without an object per product.
#pragma once

#include "app/core/compute/pos_search_compute.h"
#include "app/models/category.h"
#include "app/models/offline_order_util.h"
#include "app/models/order.h"
#include "app/models/product.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/remote/v1/core/cancel_token.h"
#include "framework/clock.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"
#include "framework/signal.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class IPosHost;
class PosCatalogueSource;
struct Business;

struct PosCatalogueRouteArguments {
    bool isResumeOrderData = false;
    std::optional<Order> order;
    bool isOrderForModification = false;
    bool allowOnlyAdditionsInModification = false;
};

class PointOfSaleSelectItemsListingBaseController : public fw::Controller {
public:
    using OnLoaded = std::function<void(bool)>;
    static constexpr fw::Millis kTimeDealRefresh{30000};
    static constexpr fw::Millis kSearchDebounce{300};
    static constexpr fw::Millis kPillVisible{2000};
    static inline const QString kTimeDealClosedText =
        QStringLiteral("This time deal is not available right now (outside its active hours)");

    PointOfSaleSelectItemsListingBaseController(std::shared_ptr<PosCatalogueSource> source, std::shared_ptr<IPosHost> host,
                                                PosCatalogueRouteArguments arguments = {});
    ~PointOfSaleSelectItemsListingBaseController() override;

    // ---- what the screens show ----
    fw::RxList<PosCatalogueRowPtr> visibleRows;
    // The rows visibleRows holds as one list shared with workers, when there is one: a search's
    // rows, made beside them on its worker, or the tab's own rows its index was built over. Null
    // otherwise, and it may still hold rows shown earlier: compare before use.
    std::shared_ptr<const std::vector<PosCatalogueRowPtr>> sharedVisibleRows() const { return m_sharedVisibleRows; }
    // While the opening's catalogue is grouped, visibleRows holds its first rows from the store:
    // the tiles are shown (still loading: no tabs, no page count yet).
    fw::Rx<bool> showsOpeningRows{false};
    std::vector<PosCatalogueRowPtr> tabRows;
    fw::RxList<SubCategory> subCategoryTabs;
    fw::RxList<SubCategory> filteredSubCategoryTabs;
    fw::FormField categoryFilterField;
    fw::FormField productSearchField;
    std::vector<SubCategory> posSubCategories;
    fw::Rx<QString> selectedSubCategoryId;
    fw::Rx<QString> cartTotalText{QStringLiteral("0")};
    fw::Rx<QString> cartItemCountText;
    fw::Rx<bool> isLoading{false};
    fw::Rx<bool> isRemoteSearching{false};
    fw::RxMap<QString, bool> pillVisible;
    PosCatalogSnapshot rawCatalogue; // the last pass's catalogue, as the store gave it
    // The line whose quantity changed.
    fw::Signal<QString> cartChanged;

    // ---- order preparation ----
    void initValues();
    void setSenderInfo();
    void initCartData();
    void addBusinessInfoToCart(const Business& business);

    // ---- catalogue ----
    QCoro::Task<> fetchDataFromServer(OnLoaded onLoaded, bool forceFullSync = false, bool showProgressDialog = false);
    virtual QCoro::Task<> proceedWithListData(PosCatalogSnapshot products, OnLoaded onLoaded);
    void filterCategoryList(const QString& text, bool defer = true);
    // Selects a tab, as the screens do: drops what is in flight, shows the tab's rows and searches
    // them again when the field holds text.
    void selectSubCategory(const QString& id);
    bool timeDealRefreshRunning() const { return m_timeDealTimer.active(); }

    // ---- search ----
    void filterList(const QString& text);
    void clearSearchCache();
    void rebuildSearchIndex();
    void invalidatePendingSearch();
    void onCategoryListingScopeChanged();
    // Local searches still computing (a screen's progress mark; tests wait for it to reach 0).
    int localSearchesRunning() const { return m_localSearchesRunning; }

    // ---- adding to the sale ----
    static bool isSimpleProduct(const PosCatalogueRow& row);
    int64_t getItemCartCount(const Product& product) const;
    std::optional<Product> findCanonicalListingProduct(const Product& product) const;
    Product resolveProductForCartOps(const Product& product);
    bool assertTimeDealSellableOrToast(const Product& product) const;
    // A tap on a catalogue tile: a simple product is added, any other opens the product pop-up.
    // False when nothing was added.
    bool addToCart(const PosCatalogueRowPtr& row);
    // One more unit of a line already in the sale (a pill's or the order panel's plus button).
    bool increaseLine(const QString& lineId);
    // Writes a line the product pop-up configured (its id, options and quantity as given) into the
    // sale, after taking out `removedLineIds` (an edited line, a line merged under a new id). The
    // pop-up has checked stock and time deals; the totals follow from the lines as for every add.
    void putConfiguredLine(const Product& line, const QStringList& removedLineIds = {});
    void showPill(const QString& lineId);
    void hidePill(const QString& lineId);
    void cancelPillTimer(const QString& lineId);
    virtual int64_t getProductTotalPriceWithOptions(const Product& product) const;

    // ---- resuming ----
    std::vector<Product> changeVarientToOriginal() const;
    static std::vector<Product> prepareResumeProductsForPosMerge(const std::vector<Product>& lines,
                                                                 const std::vector<Product>& catalogue);
    static Product mergeResumeLineWithCatalogProduct(const Product& line, const Product& catalogueProduct);
    static void normalizeThinCartProductForResume(Product& product);

protected:
    void onInit() override;
    void onClose() override;

    OfflineOrderUtilTest& sale() const { return *m_sale; }
    const PosCatalogueRouteArguments& arguments() const { return m_arguments; }
    // A screen that starts a new sale or opens a held order in place takes new arguments; the
    // next pass merges the resumed lines again.
    void setArguments(PosCatalogueRouteArguments arguments);
    void setQuantityField(const QString& lineId, int64_t quantity);
    void syncCartFromSale();
    // The sale's lines that hold at least one unit.
    std::vector<Product> liveSaleLines() const;

private:
    struct GroupedPass;
    struct IndexedTab;
    QCoro::Task<> updateProductList(PosCatalogSnapshot catalogue, std::vector<const Product*> products, OnLoaded onLoaded);
    void initMaps();
    void addProdustAndDealsIntoMap(Product::ProductGroups groups, bool initQty);
    void applyPosSubCategoryTabsFromSnapshot();
    void mergeSaleLines(const std::vector<Product>& lines, const std::vector<Product>& catalogue);
    void ensureResumeCartVisibleInSidePanel(const std::vector<Product>& lines);
    void updateTimeDealTimer(bool catalogueHasTimeDeal);
    QCoro::Task<> refreshTimeDeals();
    void fillTabRows();
    bool addUnit(Product& line);

    QCoro::Task<> performSearch(QString query);
    // Keeps the tab's index once its worker made it, so a tap finds the listing lookup ready.
    QCoro::Task<> keepBuiltIndex(std::shared_ptr<IndexedTab> indexed);
    void performSearchInline(const QString& query);
    QCoro::Task<> performRemoteSearch(QString query);
    std::vector<PosCatalogueRowPtr> scopeSearchResultsToCategoryListing(const std::vector<PosCatalogueRowPtr>& rows) const;
    const QHash<QString, PosCatalogueRowPtr>& categoryListingLookup() const;
    PosCatalogueRowPtr matchRowToCategoryListing(const QHash<QString, PosCatalogueRowPtr>& lookup,
                                                 const PosCatalogueRow& row) const;
    void showRows(std::vector<PosCatalogueRowPtr> rows);
    // `shared`: the same rows as one list for the tiles (sharedVisibleRows), made beside them.
    void showRows(std::vector<PosCatalogueRowPtr> rows, std::shared_ptr<const std::vector<PosCatalogueRowPtr>> shared);
    // The first rows of the All tab straight from the stored products, shown while the
    // opening's grouping runs on a worker.
    void showOpeningRows(const PosCatalogSnapshot& catalogue, const QDateTime& moment, const QTimeZone& zone);

    std::shared_ptr<PosCatalogueSource> m_source;
    std::shared_ptr<IPosHost> m_host;
    std::shared_ptr<OfflineOrderUtilTest> m_sale;
    PosCatalogueRouteArguments m_arguments;
    bool m_resumeMerged = false;
    bool m_firstTabSelected = false;
    // Catalogue passes group their products on a worker; only the newest pass is applied, and it
    // answers the onLoaded of every pass it superseded.
    fw::RequestGuard m_passes{this};
    std::shared_ptr<const GroupedPass> m_lastGrouping;
    // The rows of the selected tab by the ids a product is matched under, and the rows it was built over.
    struct ListingLookupOf {
        std::vector<PosCatalogueRowPtr> rows;
        std::shared_ptr<const QHash<QString, PosCatalogueRowPtr>> lookup;
    };
    mutable std::shared_ptr<ListingLookupOf> m_listingLookup;
    std::vector<OnLoaded> m_waitingOnLoaded;
    uint64_t m_pickGeneration = 0; // raised by each pass as it picks its products
    fw::Timer m_timeDealTimer;
    bool m_isRefreshingTimeDeals = false;
    QHash<QString, fw::Timer> m_pillTimers;

    // Search: the index of the selected tab and the rows of its entries, the last local result.
    std::shared_ptr<IndexedTab> m_indexed;
    uint64_t m_tabVersion = 0; // raised whenever tabRows changes
    QString m_lastQuery;
    std::vector<int> m_lastResultIndices;
    fw::Timer m_searchDebounce;
    std::optional<remote::CancelToken> m_remoteSearchToken;
    uint64_t m_localSearchGeneration = 0;
    uint64_t m_remoteSearchGeneration = 0;
    int m_localSearchesRunning = 0;
    std::shared_ptr<const std::vector<PosCatalogueRowPtr>> m_sharedVisibleRows;
};
