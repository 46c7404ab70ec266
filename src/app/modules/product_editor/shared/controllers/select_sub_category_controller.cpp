#include "app/modules/product_editor/shared/controllers/select_sub_category_controller.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/base/base_controller.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

using namespace std::chrono_literals;

SelectSubCategoryController::SelectSubCategoryController(Ports ports, Business businessArg)
    : business(std::move(businessArg)),
      m_ports(std::move(ports))
{
    newSubCategoryNameField.setRequired(true, QStringLiteral("This field is required"));
    editSubCategoryNameField.setRequired(true, QStringLiteral("This field is required"));
}

QCoro::Task<void> SelectSubCategoryController::start(QString categoryId, QString subCategoryId)
{
    isLoading.set(true);
    auto loading = m_ports.loadCategories(business, false);
    std::vector<Category> loaded = co_await fw::guarded(lifeToken(), std::move(loading));
    categoryList = std::move(loaded);
    Category all;
    all.id = kAllId;
    all.name = QStringLiteral("All");
    std::vector<Category> tabs{all};
    tabs.insert(tabs.end(), categoryList.begin(), categoryList.end());
    categoryTabs.set(std::move(tabs));
    selectedCategoryId.set(categoryId);
    selectedSubCategoryId.set(subCategoryId);
    if (categoryList.empty()) {
        isLoading.set(false);
        co_return;
    }
    selectedTabIndex.set(0);
    onCategoryClick(kAllId);
}

std::vector<SubCategory> SelectSubCategoryController::getAllSubCategoriesFlattened() const
{
    std::vector<SubCategory> out;
    for (const Category& c : categoryList)
        for (SubCategory s : c.subCategories) {
            if (s.categoryId.isEmpty())
                s.categoryId = c.id;
            out.push_back(std::move(s));
        }
    return out;
}

void SelectSubCategoryController::showTab(const std::vector<SubCategory>& rows)
{
    tabSubCategories.set(rows);
    clearSearch();
    filteredSubCategories.set(rows);
    isLoading.set(false);
}

void SelectSubCategoryController::onCategoryClick(const QString& categoryId)
{
    selectedCategoryId.set(categoryId);
    if (categoryId == kAllId) {
        showTab(getAllSubCategoriesFlattened());
        return;
    }
    for (const Category& c : categoryList)
        if (c.id == categoryId && !c.id.isEmpty()) {
            showTab(c.subCategories);
            return;
        }
    showTab(std::vector<SubCategory>(tabSubCategories.begin(), tabSubCategories.end()));
}

void SelectSubCategoryController::clearSearch()
{
    searchQuery.set({});
}

void SelectSubCategoryController::filterList(const QString& text)
{
    searchQuery.set(text);
    if (text.trimmed().isEmpty()) {
        filteredSubCategories.set(std::vector<SubCategory>(tabSubCategories.begin(), tabSubCategories.end()));
        return;
    }
    std::vector<SubCategory> kept;
    for (const SubCategory& s : tabSubCategories)
        if (BaseController::matchesSearchQuery(text, s.name))
            kept.push_back(s);
    filteredSubCategories.set(std::move(kept));
}

void SelectSubCategoryController::onSubCategorySelected(const SubCategory& subCategory)
{
    if (!subCategory.categoryId.isEmpty())
        selectedCategoryId.set(subCategory.categoryId);
    selectedSubCategoryId.set(subCategory.id);
}

Category SelectSubCategoryController::getSelectedCategory() const
{
    for (const Category& c : categoryList)
        if (c.id == selectedCategoryId.value())
            return c;
    return Category::empty();
}

void SelectSubCategoryController::handSelection()
{
    const QString categoryId = selectedCategoryId.value();
    const QString subId = selectedSubCategoryId.value();
    if (!categoryId.isEmpty() && categoryId != kAllId && !subId.isEmpty()) {
        for (const Category& c : categoryList) {
            if (c.id != categoryId)
                continue;
            for (const SubCategory& s : c.subCategories)
                if (s.id == subId) {
                    if (close)
                        close(Choice{c, s});
                    return;
                }
            break;
        }
    }
    SnackBarHelper::error(QStringLiteral("Please select an option and then proceed"));
}

void SelectSubCategoryController::cancel()
{
    if (close)
        close(std::nullopt);
}

SubCategory SelectSubCategoryController::newCustomSubCategory(const QString& name, const QString& emoji, const Category& category)
{
    SubCategory s;
    s.id = AppUtils::newLocalTempKey();
    s.name = name.trimmed();
    s.key = s.name;
    s.key.replace(QLatin1Char(' '), QLatin1Char('_'));
    s.emoji = emoji.trimmed();
    s.showOrder = int64_t(category.subCategories.size());
    s.isAvailable = true;
    s.categoryId = category.id;
    s.orderIndex = 0;
    s.source = QStringLiteral("custom");
    return s;
}

bool SelectSubCategoryController::saveNewSubCategory()
{
    // The business record is written whole; a second write while one runs could lose the first.
    if (isWriting.value())
        return false;
    const QString name = newSubCategoryNameField.text.value().trimmed();
    if (name.isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Please enter sub category name"));
        return false;
    }
    if (isAllTab()) {
        SnackBarHelper::error(QStringLiteral("Please select a category tab before adding a custom category"));
        return false;
    }
    const Category category = getSelectedCategory();
    if (category.id.isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Please select a category"));
        return false;
    }
    for (const SubCategory& s : category.subCategories)
        if (s.name == name) {
            SnackBarHelper::error(QStringLiteral("Sub category already exists"));
            return false;
        }
    isWriting.set(true);
    fw::spawn(runAdd(category, newCustomSubCategory(name, newSubCategoryEmojiField.text.value(), category)),
              QStringLiteral("subCategory.add"));
    return true;
}

QCoro::Task<void> SelectSubCategoryController::runAdd(Category category, SubCategory created)
{
    // The sheet closes first; the write follows once it is gone.
    auto pause = fw::sleepFor(280ms);
    co_await fw::guarded(lifeToken(), std::move(pause));
    auto adding = m_ports.addSubCategory(business, category, created);
    const bool ok = co_await fw::guarded(lifeToken(), std::move(adding));
    if (!ok) {
        isWriting.set(false);
        SnackBarHelper::error(QStringLiteral("Failed to save custom category. Please try again."));
        co_return;
    }
    auto reload = refreshScreen(category.id, created.id);
    co_await fw::guarded(lifeToken(), std::move(reload));
    isWriting.set(false);
    fw::toast(fw::ToastKind::Success, QStringLiteral("Sub category added successfully!"), QStringLiteral("Success"));
}

void SelectSubCategoryController::beginEdit(const SubCategory& subCategory)
{
    editSubCategoryNameField.text.set(subCategory.name);
    editSubCategoryEmojiField.text.set(subCategory.emoji);
    editSubCategoryNameField.clearError();
}

bool SelectSubCategoryController::updateCustomSubCategory(const SubCategory& subCategory)
{
    if (isWriting.value())
        return false;
    if (!subCategory.isCustom()) {
        SnackBarHelper::error(QStringLiteral("Only custom sub categories can be edited"));
        return false;
    }
    const QString name = editSubCategoryNameField.text.value().trimmed();
    if (name.isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Please enter sub category name"));
        return false;
    }
    const Category category = getSelectedCategory();
    for (const SubCategory& s : category.subCategories)
        if (s.id != subCategory.id && s.name.toLower() == name.toLower()) {
            SnackBarHelper::error(QStringLiteral("Sub category with this name already exists"));
            return false;
        }
    SubCategory edited = subCategory;
    edited.name = name;
    edited.key = name;
    edited.key.replace(QLatin1Char(' '), QLatin1Char('_'));
    edited.emoji = editSubCategoryEmojiField.text.value().trimmed();
    edited.source = QStringLiteral("custom");
    isWriting.set(true);
    fw::spawn(runUpdate(category.id, edited), QStringLiteral("subCategory.edit"));
    return true;
}

QCoro::Task<void> SelectSubCategoryController::runUpdate(QString categoryId, SubCategory edited)
{
    auto updating = m_ports.updateSubCategory(business, edited);
    const bool ok = co_await fw::guarded(lifeToken(), std::move(updating));
    if (!ok) {
        isWriting.set(false);
        SnackBarHelper::error(QStringLiteral("Failed to update sub category"));
        co_return;
    }
    auto reload = refreshScreen(categoryId, edited.id);
    co_await fw::guarded(lifeToken(), std::move(reload));
    isWriting.set(false);
    fw::toast(fw::ToastKind::Success, QStringLiteral("Sub category updated successfully!"), QStringLiteral("Success"));
}

QCoro::Task<void> SelectSubCategoryController::refreshScreen(QString categoryId, QString subCategoryId)
{
    isLoading.set(true);
    newSubCategoryNameField.text.set({});
    newSubCategoryEmojiField.text.set({});
    clearSearch();
    auto loading = m_ports.loadCategories(business, true);
    std::vector<Category> loaded = co_await fw::guarded(lifeToken(), std::move(loading));
    categoryList = std::move(loaded);
    Category all;
    all.id = kAllId;
    all.name = QStringLiteral("All");
    std::vector<Category> tabs{all};
    tabs.insert(tabs.end(), categoryList.begin(), categoryList.end());
    categoryTabs.set(std::move(tabs));
    if (categoryList.empty()) {
        isLoading.set(false);
        co_return;
    }
    int index = -1;
    for (size_t i = 0; i < categoryList.size(); ++i)
        if (!categoryId.isEmpty() && categoryList[i].id == categoryId)
            index = int(i);
    if (index < 0 || categoryId == kAllId) {
        selectedTabIndex.set(0);
        onCategoryClick(kAllId);
    } else {
        selectedTabIndex.set(index + 1);
        onCategoryClick(categoryId);
    }
    if (subCategoryId.isEmpty())
        co_return;
    for (const SubCategory& s : tabSubCategories)
        if (s.id == subCategoryId) {
            onSubCategorySelected(s);
            break;
        }
}
