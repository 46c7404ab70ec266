// The ingredient picker of a composite product (or of one of its variations): the business's
// available raw materials in a searchable grid, the ticked ones in tick order with a quantity each.
// It builds a new ingredient list; the form's list changes only when the form takes the result.
#pragma once

#include "app/models/business.h"
#include "app/models/composite_product_info.h"
#include "app/models/product.h"
#include "app/modules/product_editor/shared/controllers/raw_material_selection.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// The raw materials a picker offers; the program's reads the products area.
class RawMaterialCatalogue {
public:
    virtual ~RawMaterialCatalogue() = default;
    // The business's raw materials that are available now; none on failure.
    virtual QCoro::Task<std::optional<std::vector<Product>>> availableRawMaterials(QString businessId) = 0;
    // Every raw material of the business, unavailable ones too; none on failure.
    virtual QCoro::Task<std::optional<std::vector<Product>>> allRawMaterials(QString businessId) = 0;
    // Why the last read failed, in the back end's words for the user (else its technical ones);
    // empty when not known.
    virtual QString lastFailure() const { return {}; }
};

// One ticked ingredient as the selection panel paints it.
struct RawIngredientRow {
    QString id;
    QString name;
    QString details; // price and unit
    QString imageUrl;
    QString quantityText;
    bool unavailable = false; // kept from the recipe although not offered now
    bool unpriced = false;
    bool operator==(const RawIngredientRow&) const = default;
};

class SelectRawMaterialsWebPopupController : public fw::Controller {
public:
    using Close = std::function<void(std::optional<std::vector<CompositeProductInfo>>)>;

    SelectRawMaterialsWebPopupController(std::shared_ptr<RawMaterialCatalogue> catalogue,
                                         std::vector<CompositeProductInfo> previousSelection, Business business,
                                         int selectedIndex, QString contextLabel);
    ~SelectRawMaterialsWebPopupController() override;

    Close close;
    // The raw-material quick add for `business`; the saved raw material, or none when cancelled.
    // Without it the picker offers no "Add New".
    std::function<QCoro::Task<std::optional<Product>>(Business)> quickAdd;
    const std::vector<CompositeProductInfo> previousSelection;
    Business business;
    const int selectedIndex;
    const QString contextLabel;

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> hasAnyOffered{false};
    // Points into the loaded raw materials; replaced whenever they are.
    fw::RxList<const Product*> visibleProducts;
    fw::RxList<RawIngredientRow> selectedRows;
    fw::Rx<int> selectionRevision{0};

    QCoro::Task<void> loadRawMaterials();
    void filterBySearch(const QString& text);
    void filterRightPanelBySearch(const QString& text);
    void toggleSelection(const QString& id);
    // Opens the quick add; what it creates is offered and ticked at once, whatever its
    // availability says.
    QCoro::Task<void> openAddRawMaterial();
    // What the quantity box keeps of `typed` (digits only, never past the largest quantity).
    QString setQuantity(const QString& id, const QString& typed);
    bool isSelected(const QString& id) const { return m_selection.isSelected(id); }
    bool hasAnySelected() const { return !m_selection.selectedIdsInOrder().isEmpty(); }

    static QString priceText(int64_t sellingPrice);
    // The unit's name for a unit code ("-" for none; the code itself when no unit has it).
    static QString unitText(const QString& unitCode);

    // Closes with the ingredients, or refuses with "Please input and then proceed".
    void confirmSelection();
    void cancel();

private:
    void publishSelection();

    std::shared_ptr<RawMaterialCatalogue> m_catalogue;
    RawMaterialSelection m_selection;
    QString m_searchText;
    QString m_rightPanelQuery;
    fw::RequestGuard m_loadGuard{this};
};
