/*
 * Runs the compact form that creates or edits one raw material. The constructor copies the record,
 * fills the fields from it and subscribes to the name and price texts, which keep the price
 * preview current. The unit picker writes into the copied record, while the picture and the
 * switches stay in observable state until save gathers everything. Save checks the right first,
 * then the fields, and calls close only when the back end has returned a record. Waits go through
 * fw::guarded with the controller's life token, as the pop-up can be closed while one is pending.
 */
#include "app/base/number_format.h"
#include "app/modules/product_editor/shared/controllers/add_raw_material_web_popup_controller.h"
#include "app/base/typed_value.h"

#include "app/base/json/json_read.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/constants/app_enums.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/base/raw_material_record.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/controllers/product_form_environment.h"
#include "app/modules/product_editor/shared/services/product_save_core.h"
#include "framework/async.h"

namespace {

const QString kRawQuickAddRequired = QStringLiteral("This field is required");

// A right of the product tasks or of the raw-item tasks: the raw-items screens open the quick
// add for either, so its save accepts either.
struct RawQuickAddTasks {
    QString product;
    QString rawItem;
};

RawQuickAddTasks rawQuickAddTasks(bool isCreate)
{
    return isCreate ? RawQuickAddTasks{QStringLiteral("PRODUCTS_CREATE"), QStringLiteral("RAW_ITEMS_CREATE")}
                    : RawQuickAddTasks{QStringLiteral("PRODUCTS_UPDATE"), QStringLiteral("RAW_ITEMS_UPDATE")};
}

// The field's validator, the preview and save all read the price by this one rule, so a price that
// passes under the field is also the one that is previewed and stored.
typed::AmountRule rawPriceRule()
{
    return {.most = CreateUpdateProductWebController::kMaxPrice};
}

// Gives none for an empty or refused text, so callers have to test it and cannot mistake such a
// text for a price of 0.
std::optional<int64_t> rawQuickAddWhole(const QString& text)
{
    return typed::readAmount(text, rawPriceRule()).value;
}

} // namespace

// A record without an id can still be passed to create from: its values fill the form, but the
// save is a create.
AddRawMaterialWebPopupController::AddRawMaterialWebPopupController(std::shared_ptr<ProductFormEnvironment> environment,
                                                                   Business businessArg, std::optional<Product> existing)
    : business(std::move(businessArg)),
      isCreate(!existing || existing->id.isEmpty()),
      product(existing ? existing->clone() : Product::empty()),
      m_env(std::move(environment))
{
    nameField.setRequired(true, kRawQuickAddRequired);
    nameField.addFormatter(fw::formatters::maxLength(100));
    priceField.setRequired(true, kRawQuickAddRequired);
    // Whole rupees typed as they stand: a fraction, a sign or a price past the largest is refused
    // under the field, never stripped or cut to another price.
    priceField.addValidator([](const QString& t) { return typed::readAmount(t, rawPriceRule()).error; },
                            fw::FormField::RuleKind::Reading);
    unitField.setRequired(true, kRawQuickAddRequired);

    // Every opening starts from the record alone: nothing of an earlier opening shows.
    isAvailable.set(product.isCurrentlyAvailable);
    sellAsIndividual.set(product.sellRawProductAsIndividual);
    imageUrls.set({product.imageUrls.begin(), product.imageUrls.end()});
    nameField.text.set(product.productName);
    // A negative price means that none is set and leaves the box empty, while 0 is shown as "0".
    priceField.text.set(product.sellingPrice < 0 ? QString() : QString::number(product.sellingPrice));
    unitField.text.set(selectedUnitDisplayLabel());
    // Subscribed only after the texts are filled, so the filling does not trigger the preview; it
    // is worked out once below. The bag is the last member declared and is therefore destroyed
    // before the fields it listens to.
    m_listeners += nameField.text.subscribe([this](const QString&) { refreshPricePerUnitPreview(); });
    m_listeners += priceField.text.subscribe([this](const QString&) { refreshPricePerUnitPreview(); });
    refreshPricePerUnitPreview();
}

AddRawMaterialWebPopupController::~AddRawMaterialWebPopupController() = default;

QString AddRawMaterialWebPopupController::title() const
{
    return isCreate ? QStringLiteral("Add New Raw Material") : QStringLiteral("Update Raw Material");
}

QString AddRawMaterialWebPopupController::saveLabel() const
{
    return isCreate ? QStringLiteral("Save") : QStringLiteral("Update");
}

// Empty when the record has no unit code, which keeps the unit field blank so that its required
// rule applies.
QString AddRawMaterialWebPopupController::selectedUnitDisplayLabel() const
{
    const QString code = product.unitCode.trimmed();
    return code.isEmpty() ? QString() : AppEnums::getUnitLabel(code);
}

// Needs a price and a unit, otherwise the preview is emptied; the name is optional. With price
// 250, unit "Kg" and name "Sugar" it reads as 250 with its currency, then "for 1 Kg of Sugar". The
// unit has no listener, so whoever changes it must call this.
void AddRawMaterialWebPopupController::refreshPricePerUnitPreview()
{
    const QString priceText = priceField.text.value().trimmed();
    const QString unit = selectedUnitDisplayLabel().trimmed();
    const std::optional<int64_t> price = rawQuickAddWhole(priceText);
    if (priceText.isEmpty() || unit.isEmpty() || !price) {
        pricePerUnitPreview.set({});
        return;
    }
    // Both values go into one arg call, which replaces the markers in a single pass, so a percent
    // sign in the unit's name is not taken for a marker.
    QString preview = QStringLiteral("%1 for 1 %2").arg(number_format::withCurrency(QString::number(*price)), unit);
    const QString name = nameField.text.value().trimmed();
    if (!name.isEmpty())
        preview += QStringLiteral(" of ") + name;
    pricePerUnitPreview.set(preview);
}

QCoro::Task<void> AddRawMaterialWebPopupController::selectProductUnit()
{
    jsonio::ReadStatus status;
    QString unitId;
    QString subUnitId;
    // The record stores only the sub-unit's id, while the picker wants the unit's as well, so the
    // owner is searched for. If there is no match, both ids stay empty and the picker opens
    // without a choice.
    for (const Unit& u : CatalogueCache::getAllUnitsList(status)) {
        for (const SubUnit& s : u.subUnits) {
            if (!product.unitCode.isEmpty() && s.id == product.unitCode) {
                unitId = u.id;
                subUnitId = s.id;
            }
        }
        if (!unitId.isEmpty())
            break;
    }
    // The unit picker opened on the current choice.
    auto picking = m_env->openUnitPicker(unitId, subUnitId);
    std::optional<std::pair<Unit, SubUnit>> picked = co_await fw::guarded(lifeToken(), std::move(picking));
    // A cancelled picker, or a sub-unit without an id, leaves the record and the field as they
    // were.
    if (!picked || picked->second.id.isEmpty())
        co_return;
    // The id is what gets saved and the name is only shown, so the two have to change together.
    // Clearing the error removes a "required" message left by an earlier save attempt.
    product.unitCode = picked->second.id;
    unitField.text.set(picked->second.name);
    unitField.clearError();
    refreshPricePerUnitPreview();
}

QCoro::Task<void> AddRawMaterialWebPopupController::handleImageCapture()
{
    const QString folder = CreateUpdateProductWebController::uploadFolderFor({business.id, QStringLiteral("products")});
    auto picking = m_env->pickAndUploadImage(folder);
    const std::optional<QString> address = co_await fw::guarded(lifeToken(), std::move(picking));
    if (!address)
        co_return;
    // A refused address is reported and the pictures stay unchanged.
    if (!CreateUpdateProductWebController::isAcceptedImageReference(*address)) {
        SnackBarHelper::error(CreateUpdateProductWebController::refusedImageText());
        co_return;
    }
    // The new picture takes the first place; pictures the record already had stay behind it.
    std::vector<QString> images(imageUrls.begin(), imageUrls.end());
    // With [a, b] held, a new picture c gives [c, b]; an empty list becomes [c].
    if (images.empty())
        images.push_back(*address);
    else
        images.front() = *address;
    imageUrls.set(std::move(images));
}

// Empties the whole list, including the pictures behind the first one.
void AddRawMaterialWebPopupController::removeImage()
{
    imageUrls.clear();
}

bool AddRawMaterialWebPopupController::mayWrite() const
{
    const RawQuickAddTasks tasks = rawQuickAddTasks(isCreate);
    return m_env->hasTaskPermission(tasks.product, business) || m_env->hasTaskPermission(tasks.rawItem, business);
}

QCoro::Task<void> AddRawMaterialWebPopupController::save()
{
    // A second press during a save is ignored. The flag is set further down before the first wait,
    // so no other press can slip in between.
    if (isSaving.value())
        co_return;
    if (!mayWrite()) {
        const RawQuickAddTasks tasks = rawQuickAddTasks(isCreate);
        SnackBarHelper::error(m_env->taskErrorMessage(tasks.rawItem, business).value_or(QStringLiteral("Operation not allowed")));
        co_return;
    }
    // All three are validated before the results are combined, so each wrong field shows its own
    // message at once; a chain of && would stop at the first.
    const bool nameOk = nameField.validate();
    const bool priceOk = priceField.validate();
    const bool unitOk = unitField.validate();
    if (!nameOk || !priceOk || !unitOk) {
        SnackBarHelper::error(QStringLiteral("Please input and then proceed"));
        co_return;
    }
    // The unit field holds only the label, so the code that will be saved is checked separately.
    if (product.unitCode.trimmed().isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Please select a unit."));
        co_return;
    }
    const std::optional<int64_t> price = rawQuickAddWhole(priceField.text.value());
    if (!price) {
        SnackBarHelper::error(QStringLiteral("Please enter a valid price."));
        co_return;
    }

    isSaving.set(true);
    // The record is built from a clone, so after a failed save the edited copy is unchanged and
    // the person can try again.
    Product record = raw_materials::saveRecord(product.clone(), nameField.text.value().trimmed(), *price, business.id);
    record.isCurrentlyAvailable = isAvailable.value();
    record.imageUrls = QStringList(imageUrls.begin(), imageUrls.end());
    record.sellRawProductAsIndividual = sellAsIndividual.value();
    // A record without a description takes its name as one.
    if (record.description.isEmpty())
        record.description = record.productName;
    auto request = ProductSaveCore::persist(business, isCreate, std::move(record), m_env->hasPendingUploads());
    remote::ApiResult<Product> result = co_await fw::guarded(lifeToken(), std::move(request));
    // Reset before the result is examined, so each failure path below leaves the form ready for
    // another save.
    isSaving.set(false);
    if (result.isFailure()) {
        SnackBarHelper::error(ProductSaveCore::errorMessage(*result.error(), isCreate));
        co_return;
    }
    // A success without a record counts as a failure here, because close promises the caller the
    // stored product.
    if (!result.data()) {
        SnackBarHelper::error(isCreate ? QStringLiteral("Error saving raw material. Please try again.")
                                       : QStringLiteral("Error updating raw material. Please try again."));
        co_return;
    }
    if (close)
        close(result.data()->clone());
}

// An empty optional tells the opener that nothing was saved.
void AddRawMaterialWebPopupController::cancel()
{
    if (close)
        close(std::nullopt);
}
