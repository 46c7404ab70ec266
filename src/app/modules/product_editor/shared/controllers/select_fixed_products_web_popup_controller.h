// The fixed-items picker of a deal: the business's catalogue by sub-category tab and search on one
// side, the chosen lines (product, variation, options, quantity) on the other. It works on copies:
// the form's fixed items change only when the picker is confirmed and the form takes the result.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"
#include "app/modules/product_editor/shared/controllers/fixed_items_selection.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class OptionGroupCatalogue;

// One line of the selection panel as it is painted.
struct FixedItemLineRow {
    QString key;
    QString title;
    QString summary;
    QString imageUrl;
    int64_t quantity = 1;
    bool operator==(const FixedItemLineRow&) const = default;
};

class ControllerDialogs;

class SelectFixedProductsWebPopupController : public fw::Controller {
public:
    // The configuration dialog: the configured copy, or none when it was cancelled.
    using Configure = std::function<QCoro::Task<std::optional<Product>>(Product product, std::optional<Product> existing,
                                                                        int64_t initialQuantity)>;
    using Close = std::function<void(std::optional<std::vector<Product>>)>;

    // `configure` opens the configuration dialog of a product with options or variations; a
    // picker without one cannot add such a product, so it is refused here (std::invalid_argument)
    // rather than leaving its plus doing nothing. `dialogs` asks before a chosen item is removed;
    // without them it is removed at once.
    SelectFixedProductsWebPopupController(std::shared_ptr<OptionGroupCatalogue> catalogue, QString currentProductId,
                                          std::vector<Product> previousSelection, Business business, Configure configure,
                                          std::shared_ptr<ControllerDialogs> dialogs = {});
    ~SelectFixedProductsWebPopupController() override;

    Close close;

    const QString currentProductId;
    const std::vector<Product> previousSelection;
    Business business;
    // Deals (products holding fixed items) are offered too; a deal's own items never hold one.
    bool offerDeals = false;

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isApplyingConfiguration{false};
    fw::RxList<SubCategory> categories;
    fw::Rx<int> selectedCategoryIndex{0};
    // Points into the loaded catalogue; replaced whenever the catalogue is.
    fw::RxList<const Product*> visibleProducts;
    fw::RxList<FixedItemLineRow> selectedLines;
    // Announced after every change of the selection, so the grid's counts follow.
    fw::Rx<int> selectionRevision{0};

    QCoro::Task<void> loadProducts();
    void refreshProducts();
    void onCategoryClick(int index);
    void filterBySearch(const QString& text);
    void filterRightPanelBySearch(const QString& text);

    static bool hasOptionsOrVariations(const Product& product);
    int64_t getLeftPanelCartCount(const Product& product) const;
    int selectedItemCount() const { return int(m_selection.selectedKeys.size()); }
    QString getDisplayName(const Product& line) const;
    QString selectedOptionsSummary(const Product& line) const;
    QString imageUrlForCartItem(const Product& line) const;
    const FixedItemsSelection& selection() const { return m_selection; }

    QCoro::Task<void> onLeftProductPlus(Product product);
    QCoro::Task<void> onEditSelectedItem(QString key);
    void incrementSelectedItem(const QString& key);
    QCoro::Task<void> decrementSelectedItem(QString key);
    QCoro::Task<void> confirmRemoveSelectedItem(QString key);
    void removeSelectedItem(const QString& key);

    // Closes with the lines, or refuses with a toast when there is none.
    void confirmSelection();
    void cancel();

private:
    QCoro::Task<void> openConfigPopup(Product product, QString editingKey, std::optional<Product> existing);
    void publishSelection();
    void applyFilter();

    std::shared_ptr<OptionGroupCatalogue> m_catalogueSource;
    Configure m_configure;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    FixedItemsCatalogue m_catalogue;
    FixedItemsSelection m_selection;
    QString m_searchText;
    QString m_rightPanelQuery;
    fw::RequestGuard m_loadGuard{this};
};
