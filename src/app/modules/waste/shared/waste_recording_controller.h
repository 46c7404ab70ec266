// Recording waste from the catalogue, on the desktop and on the phone: the business's products
// with their stock (each size a product of its own), filtered by sub-category and search, a count
// per product, the selection of bundles those counts make, and the one save with its reason.
//
// A product's count is read from its bundle, so a reload of the catalogue never disagrees with the
// selection. The save is sent once: one key per selection until the back end took it, a second
// press while one runs is dropped, and the selection is emptied as soon as it was saved, so
// leaving the success message another way cannot book the same waste twice.
#pragma once

#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/drop_down.h"
#include "app/models/product.h"
#include "app/core/navigation/refreshable.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/waste/shared/waste_selection.h"
#include "framework/clock.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

// Asks for the reason of a waste save among `reasons`: the chosen id, or nothing when the person
// closed the question.
class WasteReasonChoice {
public:
    virtual ~WasteReasonChoice() = default;
    virtual QCoro::Task<std::optional<QString>> choose(std::vector<DropDown> reasons, bool centred) = 0;
};

// What the product pop-up gave back for waste: the configured line (its size, chosen options and
// fixed items, and how many), and whether the product alone was chosen, its options untouched.
struct WasteConfigured {
    Product line;
    bool productAlone = false;
};

// Opens the product pop-up for one catalogue product, with `prefill` the line being edited (none
// for a new choice). `wasteChoice` shows the choice between the product alone and with options.
// Nothing when the person closed the pop-up.
class WasteProductConfigurator {
public:
    virtual ~WasteProductConfigurator() = default;
    virtual QCoro::Task<std::optional<WasteConfigured>> configure(Product product, std::optional<Product> prefill,
                                                                  bool wasteChoice) = 0;
};

struct WasteCatalogueRow {
    Product product;
    QString name;
    int64_t unitPrice = 0;
    int64_t stock = 0;
    bool stockKept = false;
};

// The sellable catalogue of a products-with-stock reply, each size a product of its own.
std::vector<WasteCatalogueRow> wasteCatalogueRowsFrom(const jsonio::Object& data);
// The configured refusal of a task the member may not perform, else "Operation not allowed".
QString wasteRefusalOf(const QString& task, const Business& business);

class WasteRecordingController : public BaseController, public Refreshable {
public:
    static inline const QString kAll = QStringLiteral("AllSubCategories");
    static inline const QString kSaved = QStringLiteral("Waste has been added successfully");

    // `phone`: the phone's screen, which needs the right to record waste to open at all (the
    // desktop's needs the right to see waste).
    WasteRecordingController(Business business, bool phone, std::shared_ptr<ControllerDialogs> dialogs,
                             std::shared_ptr<WasteReasonChoice> reasons,
                             std::shared_ptr<WasteProductConfigurator> configurator = nullptr);
    ~WasteRecordingController() override;

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isSaving{false};
    fw::RxList<WasteCatalogueRow> visibleRows;
    fw::RxList<waste::Bundle> bundles;
    fw::Rx<QString> selectedTab{kAll};
    fw::Rx<QString> searchText;
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};

    const std::vector<SubCategory>& tabs() const { return m_tabs; }
    const std::vector<DropDown>& reasons() const { return m_reasons; }
    bool isPhone() const { return m_phone; }

    QCoro::Task<void> load();
    // The menu entry chosen again while the screen is shown reloads it, as its Refresh button does.
    QCoro::Task<void> refreshScreen() override { return load(); }
    void selectTab(const QString& subCategoryId);
    void filter(const QString& text);
    void setPage(int page);
    void setRowsPerPage(int rows);
    int pageCount() const;
    std::vector<WasteCatalogueRow> pageRows() const;

    // A product's count: the quantities of all its bundles, 0 without one.
    int64_t countOf(const QString& productId) const;
    // A product with options to choose or fixed items is configured in the product pop-up: plus
    // opens it, minus and a typed count leave it alone.
    static bool requiresConfiguration(const Product& product);
    bool needsConfiguration(const QString& productId) const;
    // One more of the product: the pop-up for a product that needs it (replacing the bundle
    // `replaceBundleId` when given), else a plain plus.
    QCoro::Task<void> beginConfigurableWasteSelection(QString productId, std::optional<QString> replaceBundleId = {});
    // Opens a bundle again in the product pop-up (a plain product with its count); a changed
    // choice takes its place (or joins an equal one). A product no longer loaded is left alone.
    QCoro::Task<void> editBundle(QString bundleId);
    bool isEditable(const waste::Bundle& bundle) const;
    // What the pop-up gave back for `productId`, at `position` (the end when none).
    void takeConfigured(const QString& productId, const WasteConfigured& configured, std::optional<size_t> position);
    void plus(const QString& productId);
    void minus(const QString& productId);
    // A typed count: digits only, up to the largest count; anything else counts as 0. The bundle
    // it makes goes to the end of the selection.
    void setCount(const QString& productId, const QString& text);
    void bundlePlus(const QString& bundleId);
    // At 1 it asks before the bundle goes.
    QCoro::Task<void> bundleMinus(QString bundleId);
    QCoro::Task<void> confirmRemove(QString bundleId);
    void removeBundle(const QString& bundleId);

    int64_t totalQuantity() const;
    // None when the selection's value does not fit.
    std::optional<int64_t> totalValue() const;

    // The desktop catalogue as cards ("GRID") or as a table ("LIST"), as the member last chose.
    static inline const QString kGrid = QStringLiteral("GRID");
    static inline const QString kList = QStringLiteral("LIST");
    fw::Rx<QString> displayMode{kGrid};
    // Trimmed and upper-cased; any other word changes nothing. A change is kept for the member.
    void setDisplayMode(const QString& mode);

    // A card's quantity opens into a pill with minus and plus, and closes again two seconds after
    // its last tap; each product's pill keeps its own time.
    static constexpr fw::Millis kPillOpen{2000};
    fw::RxMap<QString, bool> pillVisible;
    bool isPillOpen(const QString& productId) const
    {
        const bool* open = pillVisible.find(productId);
        return open && *open;
    }
    void showPill(const QString& productId);
    void hidePill(const QString& productId);
    // The add button or the pill's plus: one more, and the pill open two more seconds.
    void handlePillPlusClick(const QString& productId);
    // The pill's minus: one less; the pill stays open while any are left.
    void handlePillMinusClick(const QString& productId);

    // "Waste from Order": its screen for a member who may record waste, else the refusal.
    void openWasteFromOrder();

    // Save: checks the selection and the right, asks for the reason, sends, tells the outcome.
    QCoro::Task<void> save();
    // The send itself with a chosen reason; true only when the back end recorded the waste.
    QCoro::Task<bool> submit(QString reasonCode);

    // The loaded catalogue, by product id, and the names it gives its items: what the selected
    // items' lines are named from.
    waste::ProductLookup productLookup() const;
    waste::NameLookup nameLookup() const;

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    const WasteCatalogueRow* rowOf(const QString& productId) const;
    void setBundleCount(const QString& productId, int64_t count, std::optional<size_t> position = {},
                        const QString& subtitle = {});
    int64_t simpleCountOf(const QString& productId) const;
    void addToBundle(const QString& bundleId, int64_t delta);
    void refreshVisible();
    QString refusalOf(const QString& task) const;
    QCoro::Task<void> start();

    Business m_business;
    bool m_phone = false;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<WasteReasonChoice> m_reasonChoice;
    std::shared_ptr<WasteProductConfigurator> m_configurator;
    std::vector<DropDown> m_reasons;
    std::vector<WasteCatalogueRow> m_rows;
    QHash<QString, size_t> m_rowIndex;
    std::vector<SubCategory> m_tabs;
    fw::RequestGuard m_loads{this};
    QHash<QString, fw::Timer> m_pillTimers;
};
