// What the product form and its editors need from the running program: the signed-in user's
// rights, the business's inventory switch, the image uploads still running, the field rules of
// the configuration and the dialogs they open. The program provides it over the session and the
// overlays; a test drives a recording one.
#pragma once

#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/composite_product_info.h"
#include "app/models/option_group.h"
#include "app/models/product.h"
#include "app/models/unit.h"
#include "app/modules/product_editor/shared/controllers/option_group_place.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <any>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

// One rule of the form's field configuration; an unset flag takes the default of its reader.
struct ProductFieldRule {
    std::optional<bool> isAvailable;
    std::optional<bool> isRequired;
};
using ProductFieldRules = QHash<QString, ProductFieldRule>;

class ProductFormEnvironment {
public:
    virtual ~ProductFormEnvironment() = default;

    virtual bool hasTaskPermission(const QString& task, const Business& business) const = 0;
    virtual std::optional<QString> taskErrorMessage(const QString& task, const Business& business) const = 0;
    virtual bool isSystemAdmin() const = 0;
    virtual bool inventoryCheckEnabled(const Business& business) const = 0;
    virtual bool hasPendingUploads() const = 0;
    virtual ProductFieldRules productFormFields() const = 0;

    // A yes/no question; true for yes. May never answer (the caller limits the wait).
    virtual QCoro::Task<bool> confirm(QString title, QString message, QString yes, QString no) = 0;
    // The success dialog; true for the positive button (a dialog without one answers false).
    virtual QCoro::Task<bool> success(QString title, QString message, QString positive, QString negative) = 0;
    // The option-group editor over the business's catalogue, for the group at `place` of the form
    // (its texts are registered by it); the saved group, or none on cancel.
    virtual QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditor(QString currentProductId,
                                                                          std::optional<OptionGroup> group, Business business,
                                                                          OptionGroupPlace place) = 0;
    // The fixed-items picker over the business's catalogue, starting from `previous`; the chosen
    // lines, or none when it was cancelled.
    virtual QCoro::Task<std::optional<std::vector<Product>>>
    openFixedItemsPicker(QString currentProductId, std::vector<Product> previous, Business business) = 0;
    // The ingredient picker for the product (`selectedIndex` -1) or one variation; the new
    // ingredient list, or none when it was cancelled.
    virtual QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
    openRawMaterialPicker(std::vector<CompositeProductInfo> previous, Business business, int selectedIndex,
                          QString contextLabel) = 0;
    // The raw-material quick add for `business`: a new one (none) or an edit of `existing` (a
    // copy the quick add owns); the raw material the back end stored, or none when cancelled.
    virtual QCoro::Task<std::optional<Product>> openRawMaterialQuickAdd(Business business, std::optional<Product> existing)
    {
        Q_UNUSED(business);
        Q_UNUSED(existing);
        co_return std::nullopt;
    }
    // The category picker over the business's categories; the chosen category and sub-category,
    // or none when it was closed without a choice.
    virtual QCoro::Task<std::optional<std::pair<Category, SubCategory>>> openSubCategoryPicker(Business business)
    {
        Q_UNUSED(business);
        co_return std::nullopt;
    }
    // The unit picker opened on the current unit and sub-unit (empty for none); the picked pair,
    // or none when it was closed without a choice.
    virtual QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> openUnitPicker(QString unitId, QString subUnitId)
    {
        Q_UNUSED(unitId);
        Q_UNUSED(subUnitId);
        co_return std::nullopt;
    }
    // Adds the category and the sub-category of a saved product (as it was sent) to the business
    // on the back end (the business read fresh, then updated); the business as it now stands, or
    // none when that failed.
    virtual QCoro::Task<std::optional<Business>> linkSavedProductCategory(Business business, Product saved) = 0;
    // Links a category and sub-category just picked for the product to the business on the back
    // end, as soon as they are picked (the answer is not used).
    virtual QCoro::Task<void> linkPickedCategory(Business business, Category category, SubCategory subCategory) = 0;
    // Picks an image, uploads it under `folder` and gives its address; none when cancelled or failed.
    virtual QCoro::Task<std::optional<QString>> pickAndUploadImage(QString folder) = 0;
    // Uploads the picture file at `path` (one dropped on the form) as a picked one is, with the
    // same checks of its kind and size; its address, or none when it was refused or failed.
    virtual QCoro::Task<std::optional<QString>> uploadImageFile(QString path, QString folder)
    {
        Q_UNUSED(path);
        Q_UNUSED(folder);
        co_return std::nullopt;
    }
    // Closes the form with its result for the screen that opened it.
    virtual void closeForm(std::any result) = 0;
};
