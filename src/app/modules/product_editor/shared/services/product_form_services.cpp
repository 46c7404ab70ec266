/*
 * Answers what the product form asks of the program and carries the results back. Catalogue reads
 * go through one helper that turns a failed request into an empty optional and leaves its message
 * in a string shared with the catalogue. Pickers open over the navigator chosen by formNavigator()
 * and resolve to an empty optional when there is none; raw materials and sub-categories go to a
 * routed page on narrow layouts, while the other openers make one dialog call for both layouts.
 * After a save, the category link is made on the business passed in and then copied into the
 * session's selected business.
 */
#include "app/modules/product_editor/shared/services/product_form_services.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/business/business_operations_remote.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/constants/routes.h"
#include "app/core/services/image_storage_service.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/models/business_operations.h"
#include "app/models/config/default_config_data.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/stored_image_address.h"
#include "app/modules/product_editor/web/views/add_raw_material_web_popup_view.h"
#include "app/modules/product_editor/web/views/add_update_option_group_with_items_web_view.h"
#include "app/modules/product_editor/web/views/select_fixed_products_web_popup_view.h"
#include "app/modules/product_editor/web/views/select_raw_materials_web_popup_view.h"
#include "app/modules/product_editor/web/views/select_sub_category_view.h"
#include "app/modules/product_editor/web/views/select_sub_unit_view.h"
#include "data/remote/v1/products/product_api.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

namespace {

// The business's products that `filters` choose, as the till lists them; none for a failed read,
// whose message for the user (else its technical one) goes to `failure` when given.
QCoro::Task<std::optional<std::vector<Product>>> listProducts(QString businessId, boost::json::object filters,
                                                              std::shared_ptr<QString> failure = {})
{
    // `businessId` is a parameter by value, so it stays in the coroutine's frame for the whole
    // read, even when the caller has long returned.
    auto request = ProductApi::listAll(businessId, QStringLiteral("pos"), jsonio::JsonMap(std::move(filters)));
    auto result = co_await std::move(request);
    // Cleared only once the read has ended, so the previous message stays readable while a new
    // read runs. When two reads overlap, the one that ends last decides the text.
    if (failure)
        failure->clear();
    // A result without data counts as failed too. If it has no error object either, the caller
    // gets nullopt while the message stays empty, so an empty message does not prove success.
    if (result.isFailure() || !result.data()) {
        if (failure && result.error())
            *failure = result.error()->userMessage().isEmpty() ? result.error()->message() : result.error()->userMessage();
        co_return std::nullopt;
    }
    // An empty vector is a successful read that matched nothing, which callers can tell from
    // nullopt. The items are copied because `result` dies with this coroutine.
    const auto& items = result.data()->items;
    co_return std::vector<Product>(items.begin(), items.end());
}

} // namespace

// Not a coroutine itself: it returns the helper's task and passes the failure string as a shared
// pointer, so nothing in the running read refers back to this object.
QCoro::Task<std::optional<std::vector<Product>>> RestOptionGroupCatalogue::products(QString businessId)
{
    return listProducts(std::move(businessId), {{"isCurrentlyAvailable", true}, {"productType", "G,CP,RM"}}, m_lastFailure);
}

// The same request as allRawMaterials() plus the availability filter. Both write the same failure
// string, so lastFailure() speaks for whichever of the two ended last.
QCoro::Task<std::optional<std::vector<Product>>> RestRawMaterialCatalogue::availableRawMaterials(QString businessId)
{
    return listProducts(std::move(businessId), {{"productType", "RM"}, {"isCurrentlyAvailable", true}}, m_lastFailure);
}

// Sends no availability filter, so the request does not narrow the raw materials by whether they
// can be used now.
QCoro::Task<std::optional<std::vector<Product>>> RestRawMaterialCatalogue::allRawMaterials(QString businessId)
{
    return listProducts(std::move(businessId), {{"productType", "RM"}}, m_lastFailure);
}

bool AppProductFormEnvironment::hasTaskPermission(const QString& task, const Business& business) const
{
    return RoleBasedPermissions::hasTaskPermission(task, business);
}

std::optional<QString> AppProductFormEnvironment::taskErrorMessage(const QString& task, const Business& business) const
{
    return RoleBasedPermissions::getTaskErrorMessage(task, business);
}

bool AppProductFormEnvironment::isSystemAdmin() const
{
    return PlatformRolePermissions::isSystemAdmin();
}

bool AppProductFormEnvironment::inventoryCheckEnabled(const Business& business) const
{
    return business.isCheckAndUpdateInventoryEnabled();
}

// The question goes to the one program-wide upload service and names no form or product, so the
// answer does not tell whose upload is pending.
bool AppProductFormEnvironment::hasPendingUploads() const
{
    return ImageStorageService::instance().hasPendingUploads();
}

// A missing or wrongly typed "productFormFields" gives an empty table, and a field whose entry is
// not an object is left out. A flag that is absent or not a boolean keeps ProductFieldRule's
// default: {"name": {"isRequired": true, "isAvailable": "yes"}} gives "name" a rule with
// isRequired true and isAvailable at its default.
ProductFieldRules AppProductFormEnvironment::readRules(const jsonio::Object& config)
{
    ProductFieldRules rules;
    const auto* fields = config.if_contains("productFormFields");
    if (!fields || !fields->is_object())
        return rules;
    for (const auto& [key, value] : fields->as_object()) {
        const auto* rule = value.if_object();
        if (!rule)
            continue;
        ProductFieldRule r;
        if (const auto* a = rule->if_contains("isAvailable"); a && a->is_bool())
            r.isAvailable = a->as_bool();
        if (const auto* q = rule->if_contains("isRequired"); q && q->is_bool())
            r.isRequired = q->as_bool();
        // The key is a string view, so its length is passed along instead of relying on a
        // terminator.
        rules.insert(QString::fromUtf8(key.data(), qsizetype(key.size())), r);
    }
    return rules;
}

ProductFieldRules AppProductFormEnvironment::productFormFields() const
{
    // The form keeps to the built-in field rules; the synced app configuration's copy of the table
    // is the platform's own record and does not steer the form.
    const jsonio::Value builtIn = DefaultConfigData::section("formFieldsConfig");
    // as_object() throws on any other kind of value, hence the test first; a section that is not
    // an object leaves the table empty.
    return builtIn.is_object() ? readRules(builtIn.as_object()) : ProductFieldRules{};
}

// True only when the outcome is the primary choice; any other outcome, also one without a value,
// gives false. The tap callback is empty because the answer is read from the dialog's outcome.
QCoro::Task<bool> AppProductFormEnvironment::confirm(QString title, QString message, QString yes, QString no)
{
    PopDialogOptions options;
    options.negativeButtonText = no;
    auto handle = PopDialog::confirmationDialog(
        message, [] {}, yes, title, options);
    auto outcome = co_await handle.outcome<DialogChoice>();
    co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
}

fw::Navigator* AppProductFormEnvironment::formNavigator() const
{
    // The result can be null, so callers test it before they dereference it.
    return m_navigator ? m_navigator : fw::Navigator::root();
}

// Tells whether the user took the positive button over an offered negative one. Without a negative
// text there is no choice to report and the result is false even after a tap on the positive
// button, so callers must not read false as a refusal in that case.
QCoro::Task<bool> AppProductFormEnvironment::success(QString title, QString message, QString positive, QString negative)
{
    PopDialogOptions options;
    options.title = title;
    if (!negative.isEmpty()) {
        options.negativeButtonText = negative;
        options.onNegativeTap = [] {};
    }
    auto handle = PopDialog::successDialog(
        message, [] {}, positive, options);
    auto outcome = co_await handle.outcome<DialogChoice>();
    co_return !negative.isEmpty() && outcome.hasValue() && outcome.value == DialogChoice::Primary;
}

namespace {

// What the form opens over its navigator: nothing without one. `open` gets the navigator and
// whether the layout is narrow, where the pickers show as pages rather than dialogs.
template <class Result, class Open>
QCoro::Task<std::optional<Result>> openOverFormNavigator(fw::Navigator* navigator, Open open)
{
    if (!navigator)
        co_return std::nullopt;
    // The layout is read once, at opening. `open` is a parameter by value and so lives in this
    // coroutine's frame, which keeps the lambda's captures alive until the dialog resolves.
    auto opening = open(*navigator, !ScreenSizeUtils::isWebDesktop());
    co_return co_await std::move(opening);
}

} // namespace

// The lambda is mutable because it moves its captures on into the dialog, so it may run only once;
// openOverFormNavigator() calls it at most once. The same holds for the other openers built this
// way.
QCoro::Task<std::optional<OptionGroup>>
AppProductFormEnvironment::openOptionGroupEditor(QString currentProductId, std::optional<OptionGroup> group, Business business,
                                                 OptionGroupPlace place)
{
    // The narrow layouts show the editor as a page of two steps, as they do the other pickers.
    return openOverFormNavigator<OptionGroup>(
        formNavigator(), [id = std::move(currentProductId), group = std::move(group), business = std::move(business),
                          place](fw::Navigator& navigator, bool narrow) mutable {
            return openOptionGroupEditorDialog(navigator, std::move(id), std::move(group), std::move(business), {}, narrow,
                                               place);
        });
}

QCoro::Task<std::optional<std::vector<Product>>>
AppProductFormEnvironment::openFixedItemsPicker(QString currentProductId, std::vector<Product> previous, Business business)
{
    // The narrow layouts show the same picker as a page: the catalogue with a continue bar, then
    // the chosen lines.
    return openOverFormNavigator<std::vector<Product>>(
        formNavigator(),
        [id = std::move(currentProductId), previous = std::move(previous),
         business = std::move(business)](fw::Navigator& navigator, bool narrow) mutable {
            return openSelectFixedProductsDialog(navigator, std::move(id), std::move(previous), std::move(business), {}, narrow);
        });
}

// Branches on the layout itself because the two pickers take different things: the desktop dialog
// also gets the context label and a quick-add action, which the narrow page does not. On the
// narrow path an empty list comes back as nullopt, while the dialog's outcome is passed on
// unchanged.
QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
AppProductFormEnvironment::openRawMaterialPicker(std::vector<CompositeProductInfo> previous, Business business, int selectedIndex,
                                                 QString contextLabel)
{
    fw::Navigator* navigator = formNavigator();
    if (!navigator)
        co_return std::nullopt;
    if (!ScreenSizeUtils::isWebDesktop()) {
        auto picked = ProductFormMobileNavigation::openSelectRawProducts(*navigator, std::move(previous), selectedIndex,
                                                                         std::move(business));
        co_return co_await std::move(picked);
    }
    // Captures the navigator pointer and not `this`, so the dialog can run it without this
    // environment; the navigator itself must still exist then. It passes no existing product.
    auto quickAdd = [navigator](Business owner) {
        return openRawMaterialQuickAddDialog(*navigator, std::make_shared<AppProductFormEnvironment>(navigator), std::move(owner),
                                             std::nullopt);
    };
    auto outcome = co_await openSelectRawMaterialsDialog(*navigator, std::move(previous), std::move(business), selectedIndex,
                                                         std::move(contextLabel), {}, std::move(quickAdd));
    co_return outcome;
}

// Nullopt stands for no navigator as well as for no choice, so a caller cannot tell the two apart.
QCoro::Task<std::optional<std::pair<Category, SubCategory>>> AppProductFormEnvironment::openSubCategoryPicker(Business business)
{
    fw::Navigator* navigator = formNavigator();
    if (!navigator)
        co_return std::nullopt;
    if (!ScreenSizeUtils::isWebDesktop()) {
        auto picked = ProductFormMobileNavigation::openSelectSubCategory(*navigator, std::move(business));
        co_return co_await std::move(picked);
    }
    auto outcome = co_await openSelectSubCategoryDialog(*navigator, std::move(business));
    co_return outcome;
}

// The layout flag is ignored here: the same dialog call serves narrow and wide layouts. Both ids
// are handed to the dialog as they came.
QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> AppProductFormEnvironment::openUnitPicker(QString unitId, QString subUnitId)
{
    return openOverFormNavigator<std::pair<Unit, SubUnit>>(
        formNavigator(), [unitId = std::move(unitId), subUnitId = std::move(subUnitId)](fw::Navigator& navigator, bool) mutable {
            return openSelectSubUnitDialog(navigator, std::move(unitId), std::move(subUnitId));
        });
}

// Gives the dialog a new environment on the same navigator but without this one's close callback.
// A closeForm() from the quick add therefore goes back on the navigator and cannot run the
// callback that closes the product form itself.
QCoro::Task<std::optional<Product>> AppProductFormEnvironment::openRawMaterialQuickAdd(Business business,
                                                                                       std::optional<Product> existing)
{
    return openOverFormNavigator<Product>(
        formNavigator(),
        [business = std::move(business), existing = std::move(existing)](fw::Navigator& navigator, bool) mutable {
            return openRawMaterialQuickAddDialog(navigator, std::make_shared<AppProductFormEnvironment>(&navigator),
                                                 std::move(business), std::move(existing));
        });
}

// The link is worked out first, while `saved` is still whole, since the request then takes the
// product by move. Nullopt covers both a product that yields no link and a business that does not
// hold the link after the request.
QCoro::Task<std::optional<Business>> linkProductCategoryToBusiness(Business business, Product saved)
{
    const auto link = BusinessOperations::linkOfSavedProduct(saved);
    if (!link)
        co_return std::nullopt;
    // Shared with the request, which works on this very object; keeping `held` here lets the
    // result be read after the await.
    auto held = std::make_shared<Business>(std::move(business));
    auto linking = BusinessOperationsRemote::ensureSubCategoryLinkedFromSavedProduct(held, std::move(saved));
    co_await std::move(linking);
    // The link answers nothing: the business it was handed holds the link once it is made.
    if (!BusinessOperations::holdsLink(*held, link->first, link->second))
        co_return std::nullopt;
    co_return std::optional<Business>(*held);
}

// The business is wrapped in a pointer held only for the request, so the caller gets back neither
// a changed business nor word of whether the link was made.
QCoro::Task<void> linkCategoryToBusiness(Business business, Category category, SubCategory subCategory)
{
    auto request = BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(std::make_shared<Business>(std::move(business)),
                                                                                   category.id, std::move(subCategory));
    co_await std::move(request);
}

QCoro::Task<void> AppProductFormEnvironment::linkPickedCategory(Business business, Category category, SubCategory subCategory)
{
    return linkCategoryToBusiness(std::move(business), std::move(category), std::move(subCategory));
}

QCoro::Task<std::optional<Business>> AppProductFormEnvironment::linkSavedProductCategory(Business business, Product saved)
{
    auto request = linkProductCategoryToBusiness(std::move(business), std::move(saved));
    std::optional<Business> linked = co_await std::move(request);
    // The session's business learns the link too, so the next form opened on it asks nothing.
    if (linked) {
        auto session = CustomBaseController::instance()->productCrudOptController();
        // The selection is read after the await, when another business may have been chosen, so
        // the ids are compared before anything is written. Only the two link lists are copied,
        // which leaves the session's other fields as they are now. `linked` is returned whether or
        // not the session was updated.
        if (session->selectedBusiness.value().id == linked->id)
            session->selectedBusiness.update([&linked](Business& b) {
                b.businessSubCategories = linked->businessSubCategories;
                b.categoryIds = linked->categoryIds;
            });
    }
    co_return linked;
}

QCoro::Task<std::optional<QString>> AppProductFormEnvironment::pickAndUploadImage(QString folder)
{
    // The shared pick, compress and upload of the screens' base, which ends in a toast on failure.
    auto storing = storedGalleryImageAddress(std::make_shared<BaseController>(), std::move(folder));
    co_return co_await std::move(storing);
}

namespace {

// The "pick" of a file the user already chose by dropping it, so a dropped file takes the very
// path of a picked one: read, checked for a picture's bytes and the size cap, then uploaded.
class GivenImageFile : public ImagePickerSource {
public:
    explicit GivenImageFile(QString path) : m_path(std::move(path)) {}
    // A copy: QCoro's co_return moves from an lvalue, which would empty the path.
    QCoro::Task<std::optional<QString>> pickImage(ImageSourceKind) override { co_return std::optional<QString>(m_path); }

private:
    // pickImage() leaves it unchanged, so a second pick answers the same path.
    QString m_path;
};

} // namespace

// Puts GivenImageFile where the controller would have its picker, so the shared storing code asks
// for a picture and gets the given path, whatever image source it names.
QCoro::Task<std::optional<QString>> AppProductFormEnvironment::uploadImageFile(QString path, QString folder)
{
    auto storing =
        storedGalleryImageAddress(std::make_shared<BaseController>(std::make_shared<GivenImageFile>(std::move(path))),
                                  std::move(folder));
    co_return co_await std::move(storing);
}

// Just one way out runs: the callback, when there is one, and otherwise the navigator. The early
// return keeps a form with a callback from going back on the navigator as well. With neither, the
// result is dropped.
void AppProductFormEnvironment::closeForm(std::any result)
{
    if (m_close) {
        m_close(std::move(result));
        return;
    }
    fw::Navigator* navigator = formNavigator();
    if (navigator)
        navigator->back(std::move(result));
}

QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
ProductFormMobileNavigation::openSelectRawProducts(fw::Navigator& navigator, std::vector<CompositeProductInfo> previous,
                                                   int selectedIndex, Business business)
{
    fw::ArgMap args{{QStringLiteral("business"), std::move(business)},
                    {QStringLiteral("selectedIndex"), selectedIndex},
                    {QStringLiteral("rawProducts"), std::move(previous)}};
    std::any result = co_await navigator.toNamed(Routes::SELECT_RAW_PRODUCTS, std::move(args));
    // The pointer form of any_cast gives null instead of throwing, so going back without a result
    // ends in nullopt. The page must return exactly this vector type, as any other type reads as
    // no choice. An empty list is treated like going back.
    if (const auto* chosen = std::any_cast<std::vector<CompositeProductInfo>>(&result); chosen && !chosen->empty())
        co_return *chosen;
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::pair<Category, SubCategory>>>
ProductFormMobileNavigation::openSelectSubCategory(fw::Navigator& navigator, Business business)
{
    fw::ArgMap args{{QStringLiteral("categoryId"), QString()},
                    {QStringLiteral("subCategoryId"), QString()},
                    {QStringLiteral("business"), std::move(business)}};
    std::any result = co_await navigator.toNamed(Routes::SELECT_SUB_CATEGORY, std::move(args));
    // Matches only this exact pair type; an empty or different result fails the cast and falls
    // through to nullopt.
    if (const auto* chosen = std::any_cast<std::pair<Category, SubCategory>>(&result))
        co_return *chosen;
    co_return std::nullopt;
}
