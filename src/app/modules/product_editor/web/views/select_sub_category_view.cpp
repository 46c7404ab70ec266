/*
 * Lets the user choose a sub-category, on a page or in a pop-up, and supplies the catalogue reads
 * and business writes that the controller calls through its ports. The pop-up gets its answer in
 * two parts: the picker's return tells whether anything was picked, while the controller's close
 * callback delivers the category and sub-category themselves.
 */
#include "app/modules/product_editor/web/views/select_sub_category_view.h"

#include "app/core/business/business_operations_remote.h"
#include "app/core/business/catalogue_cache.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/product_editor/shared/controllers/select_sub_category_controller.h"
#include "app/modules/product_editor/web/views/cancelling_pick_page.h"

SelectSubCategoryView::SelectSubCategoryView(std::shared_ptr<SelectSubCategoryController> controller, QString categoryId,
                                             QString subCategoryId, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("selectSubCategoryView"));
    product_editor::fillWithCancellingPick(
        this, m_controller, SelectSubCategoryController::pick(m_controller, std::move(categoryId), std::move(subCategoryId)));
}

SelectSubCategoryView::~SelectSubCategoryView() = default;

SelectSubCategoryController::Ports programSubCategoryPorts()
{
    SelectSubCategoryController::Ports ports;
    // The port lambdas are coroutines without captures: what they need arrives by value and lives
    // in the coroutine's frame, so it stays valid across the co_await.
    ports.loadCategories = [](Business b, bool fresh) -> QCoro::Task<std::vector<Category>> {
        // The first load lists the business's own sub-categories as the form holds them; a load
        // after a write names no business, so the catalogue reads it afresh from the back end.
        std::shared_ptr<const Business> known = b.id.isEmpty() || fresh ? nullptr : std::make_shared<const Business>(b);
        // A business without an id yields neither an id nor a known record, which leaves its type
        // to select the list.
        std::optional<QString> id = b.id.isEmpty() ? std::nullopt : std::optional<QString>(b.id);
        QString type = b.businessType;
        auto loading = CatalogueCache::getAllCategoriesList(type, id, true, known, false);
        co_return co_await std::move(loading);
    };
    ports.addSubCategory = [](Business b, Category category, SubCategory s) -> QCoro::Task<bool> {
        auto writing = BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(std::make_shared<Business>(std::move(b)),
                                                                                      category.id, s);
        co_return co_await std::move(writing);
    };
    ports.updateSubCategory = [](Business b, SubCategory s) -> QCoro::Task<bool> {
        auto writing = BusinessOperationsRemote::updateBusinessSubCategory(std::make_shared<Business>(std::move(b)), s);
        co_return co_await std::move(writing);
    };
    return ports;
}

QCoro::Task<std::optional<std::pair<Category, SubCategory>>>
openSelectSubCategoryDialog(fw::Navigator& navigator, Business business, std::shared_ptr<SelectSubCategoryController> controller)
{
    // The business is used only for the program's own controller; with a caller's controller it is
    // ignored.
    if (!controller)
        controller = std::make_shared<SelectSubCategoryController>(programSubCategoryPorts(), std::move(business));
    // Select runs the rules, which close with the choice; the picker then answers its keys.
    auto chosen = std::make_shared<std::optional<SelectSubCategoryController::Choice>>();
    // The callback shares ownership of the result, so even a late call would not write into a
    // finished coroutine's frame.
    controller->close = [chosen](std::optional<SelectSubCategoryController::Choice> choice) { *chosen = std::move(choice); };
    auto picking = kit::pickKeys(&navigator, SelectSubCategoryController::pick(controller));
    const std::optional<kit::PickChoice> picked = co_await std::move(picking);
    // A caller may keep the controller, so the callback of this finished opening is taken off it.
    controller->close = nullptr;
    if (!picked)
        co_return std::nullopt;
    // Still empty if the picker answered without close having delivered a choice; the result is
    // then none as well.
    std::optional<std::pair<Category, SubCategory>> out = *chosen;
    co_return out;
}
