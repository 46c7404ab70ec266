/*
 * Backs a small form that creates or edits one raw material. The constructor copies an existing
 * product, or an empty one, into editable fields, and the price preview and the checks read those
 * fields as typed. Saving runs the checks first, then lays the fields over the stored product and
 * sends it, so whatever the form does not show is taken from that product. A picked image only
 * changes the form's image list and reaches the back end with the next save.
 */
#include "app/base/number_format.h"
#include "app/modules/products_listing/shared/controllers/raw_material_quick_add.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/raw_material_record.h"
#include "data/remote/v1/products/product_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"

// Members are initialised in declaration order, so isCreate has to be declared before m_product,
// which moves the product out of `existing`. A product with a blank id counts as new.
RawMaterialQuickAdd::RawMaterialQuickAdd(Business business, std::optional<Product> existing,
                                         std::shared_ptr<ImagePickerSource> imagePicker)
    : isCreate(!existing || existing->id.trimmed().isEmpty()),
      m_business(std::move(business)),
      m_product(existing ? std::move(*existing) : Product::empty()),
      m_imagePicker(std::move(imagePicker))
{
    imageUrls.set(m_product.imageUrls);
    name = m_product.productName;
    // A negative price leaves the box empty, while 0 is a real price and shows as "0".
    priceText = m_product.sellingPrice < 0 ? QString() : QString::number(m_product.sellingPrice);
    unitCode = m_product.unitCode;
    isAvailable = m_product.isCurrentlyAvailable;
    sellAsIndividual = m_product.sellRawProductAsIndividual;
}

// Empty until there is a whole, non-negative price and a unit; the name is optional. Price "1500",
// unit "kg" and name "Flour" give the formatted 1500 followed by " for 1 kg of Flour".
QString RawMaterialQuickAdd::pricePreview(const QString& unitLabel) const
{
    bool ok = false;
    const qlonglong price = priceText.trimmed().toLongLong(&ok);
    if (!ok || price < 0 || unitLabel.trimmed().isEmpty())
        return {};
    QString text = QStringLiteral("%1 for 1 %2").arg(number_format::withCurrency(QString::number(price)), unitLabel.trimmed());
    if (!name.trimmed().isEmpty())
        text += QStringLiteral(" of ") + name.trimmed();
    return text;
}

std::optional<QString> RawMaterialQuickAdd::check() const
{
    // A raw item is the menu's and the pantry's: either the product right or the raw-item right.
    const QString productTask = isCreate ? QStringLiteral("PRODUCTS_CREATE") : QStringLiteral("PRODUCTS_UPDATE");
    const QString rawTask = isCreate ? QStringLiteral("RAW_ITEMS_CREATE") : QStringLiteral("RAW_ITEMS_UPDATE");
    if (!RoleBasedPermissions::hasTaskPermission(productTask, m_business)
        && !RoleBasedPermissions::hasTaskPermission(rawTask, m_business))
        return QStringLiteral("Operation not allowed");
    // The unit gets its own message only when it is the sole blank: "Salt" at "20" without a unit
    // asks for the unit, but with the name blank too the general message is given.
    if (name.trimmed().isEmpty() || priceText.trimmed().isEmpty() || unitCode.trimmed().isEmpty())
        return unitCode.trimmed().isEmpty() && !name.trimmed().isEmpty() && !priceText.trimmed().isEmpty()
            ? QStringLiteral("Please select a unit.")
            : QStringLiteral("Please input and then proceed");
    bool ok = false;
    const qlonglong price = priceText.trimmed().toLongLong(&ok);
    // Text such as "12.5" or a number too big for 64 bits fails the parse; 0 and kMaxPrice itself
    // are accepted.
    if (!ok || price < 0 || price > kMaxPrice)
        return QStringLiteral("Please enter a valid price.");
    return std::nullopt;
}

// Returns the saved product, or nullopt when nothing was saved. Refusals and failures have already
// been told in a toast by then, so the caller need not report them.
QCoro::Task<std::optional<Product>> RawMaterialQuickAdd::save()
{
    // A second call during a running save ends silently, which keeps a double tap from creating
    // the item twice.
    if (isSaving.value())
        co_return std::nullopt;
    if (const auto refusal = check()) {
        fw::toastError(*refusal);
        co_return std::nullopt;
    }
    isSaving.set(true);
    // The price is parsed without an ok flag because check() has just accepted the same text, with
    // no suspension in between.
    Product record = raw_materials::saveRecord(m_product, name.trimmed(), priceText.trimmed().toLongLong(), m_business.id);
    record.unitCode = unitCode.trimmed();
    record.isCurrentlyAvailable = isAvailable;
    record.imageUrls = imageUrls.value();
    record.sellRawProductAsIndividual = sellAsIndividual;
    if (record.description.trimmed().isEmpty())
        record.description = record.productName;
    // As every product save: a new item waits for the platform's approval unless its administrator
    // adds it, an edited one keeps the approval it had; an empty status is active.
    if (record.status.trimmed().isEmpty())
        record.status = QStringLiteral("01");
    if (isCreate) {
        record.approvalStatus = AppUtils::isSystemAdminRole() ? QStringLiteral("01") : QStringLiteral("10");
        record.createdDate = fw::Clock::instance().now().toUTC();
    }
    const QString id = record.id;
    auto request = isCreate ? ProductApi::create(record, m_business.id) : ProductApi::update(id, record, m_business.id);
    auto result = co_await std::move(request);
    // Cleared before the result is looked at, so the form can be submitted again after a failure.
    isSaving.set(false);
    if (result.isFailure()) {
        const auto& e = *result.error();
        fw::toastError(!e.userMessage().isEmpty()   ? e.userMessage()
                           : !e.message().isEmpty() ? e.message()
                           : isCreate               ? QStringLiteral("Error saving product. Please try again.")
                                                    : QStringLiteral("Error updating product. Please try again."));
        co_return std::nullopt;
    }
    // The back end's copy wins; a success without data falls back to the record as sent.
    co_return result.data() ? std::optional<Product>(*result.data()) : std::optional<Product>(record);
}

// The shared pointer, held by the coroutine and by the callback, keeps the form alive while the
// picker and upload run. Without a storage folder no picker opens. The new address replaces the
// whole image list.
QCoro::Task<void> RawMaterialQuickAdd::captureImage(std::shared_ptr<RawMaterialQuickAdd> form)
{
    const std::optional<QString> folder = ObjectStoragePaths::productImages(&form->m_business);
    if (!folder)
        co_return;
    auto uploader = std::make_shared<BaseController>(form->m_imagePicker);
    auto captured = uploader->captureImage(ImageSourceKind::gallery, *folder,
                                           [form](const QString& address) { form->imageUrls.set(QStringList{address}); }, {});
    co_await std::move(captured);
}
