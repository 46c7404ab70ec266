/*
 * Edits the product categories of each business type as a two-level list, with a working copy and
 * an as-loaded copy per type code. Loading turns a type's stored tree into both copies, edits find
 * a category or sub-category by id within the selected type, and the write-back builds a new tree
 * for each type whose copies differ. A tree that cannot be read in full loads as an empty list in
 * both copies, so it counts as unchanged and stays as stored while its tab is not edited. Open
 * rows are view state and take no part in that comparison.
 */
#include "app/modules/web/admin/manage_app_config/mixins/app_config_product_categories_mixin.h"

#include "app/base/json/json_read.h"
#include "app/modules/business_onboarding/business_onboarding_feature.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_host.h"
#include "app/modules/web/admin/manage_app_config/mixins/app_config_list_editing.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <boost/json.hpp>

namespace product_categories_editor {

// A stored category with its known fields in place and its sub-categories likewise; none when
// the stored value is not an object.
std::optional<jsonio::Object> readCategory(const jsonio::Value& stored)
{
    // Has to be tested first, because normalisedEntry would turn such a value into a blank
    // category.
    if (!stored.is_object())
        return std::nullopt;
    jsonio::Object category = app_config_lists::normalisedEntry(stored);
    app_config_lists::setText(category, "imageUrl", app_config_lists::textOf(category, "imageUrl"));
    jsonio::Array subs;
    // A missing or null sub-list is accepted and becomes an empty one. Any other shape, or a
    // single sub-category that is not an object, rejects the whole category.
    if (const auto* storedSubs = category.if_contains("subCategories"); storedSubs && !storedSubs->is_null()) {
        if (!storedSubs->is_array())
            return std::nullopt;
        for (const jsonio::Value& sub : storedSubs->get_array()) {
            if (!sub.is_object())
                return std::nullopt;
            subs.push_back(app_config_lists::normalisedEntry(sub));
        }
    }
    // Assigned only after the loop, because the loop reads from the very list that this replaces.
    category["subCategories"] = std::move(subs);
    return category;
}

jsonio::Array& subCategoriesOf(jsonio::Object& category)
{
    return app_config_lists::childList(category, "subCategories");
}

} // namespace product_categories_editor

AppConfigProductCategoriesMixin::AppConfigProductCategoriesMixin(ManageAppConfigHost& host) : m_host(host) {}

std::vector<AppConfigProductCategoriesMixin::BusinessTypeTab> AppConfigProductCategoriesMixin::businessTypeTabs()
{
    std::vector<BusinessTypeTab> tabs;
    // The type's code serves as the key of the working and loaded maps and of the stored object,
    // while the label heads the messages.
    for (const BusinessTypeLabel& type : businessTypeLabels())
        tabs.push_back({type.code, type.label, type.icon});
    return tabs;
}

void AppConfigProductCategoriesMixin::loadBusinessTypeData(const QString& businessType, const jsonio::Object& stored)
{
    jsonio::Array categories;
    // Clears the mark of an earlier load, so that a tree that can be read now is not still listed
    // as unreadable.
    m_unreadable.erase(businessType);
    if (const jsonio::Value* tree = stored.if_contains(businessType.toStdString())) {
        const jsonio::Object* object = tree->if_object();
        const jsonio::Value* list = object ? object->if_contains("categories") : nullptr;
        // Three cases pass: a list, a null and no "categories" field at all. A type with no stored
        // tree never gets here and simply loads empty.
        bool readable = object && (!list || list->is_null() || list->is_array());
        if (readable && list && list->is_array())
            for (const jsonio::Value& entry : list->get_array()) {
                auto category = product_categories_editor::readCategory(entry);
                if (!category) {
                    readable = false;
                    // One bad category makes the whole tree unreadable: with three categories of
                    // which the second is malformed, none is loaded.
                    break;
                }
                categories.push_back(std::move(*category));
            }
        if (!readable) {
            qCWarning(lcConfig) << "Error loading business type data for" << businessType << ": the stored tree is not of its shape";
            m_unreadable.insert(businessType);
            // Drops the categories read before the bad one, so the editor does not show part of a
            // tree as if it were the whole.
            categories.clear();
        }
    }
    // Both copies must start out equal, or a list that was only loaded would count as edited. The
    // copy comes first because the next line moves the source away.
    m_loaded[businessType] = categories;
    businessTypeData[businessType] = std::move(categories);
}

void AppConfigProductCategoriesMixin::loadAllBusinessTypeData()
{
    isCategoriesLoading.set(true);
    // One copy of the stored trees serves all tabs. The load replaces every working list, so edits
    // not yet flushed are lost.
    const jsonio::Object stored = m_host.config.productCategories.get();
    for (const BusinessTypeTab& tab : businessTypeTabs())
        loadBusinessTypeData(tab.value, stored);
    isCategoriesLoading.set(false);
}

bool AppConfigProductCategoriesMixin::categoriesChanged(const QString& businessType) const
{
    return app_config_lists::listChanged(businessTypeData, m_loaded, businessType);
}

void AppConfigProductCategoriesMixin::flushProductCategoriesToConfig()
{
    // A reference, so the new trees go straight into the working configuration and the trees of
    // unchanged types stay as they are.
    jsonio::Object& stored = m_host.config.productCategories.get();
    // Read once, so all trees written in one pass carry the same time.
    const int64_t now = fw::Clock::instance().now().toMSecsSinceEpoch();
    for (const BusinessTypeTab& tab : businessTypeTabs()) {
        if (!categoriesChanged(tab.value))
            continue;
        jsonio::Array& categories = businessTypeData[tab.value];
        // Sorts the working list itself, so the rows in the editor take their show order as well.
        app_config_lists::sortByShowOrder(categories);
        // Sub-categories are sorted within their own category, and a category without a sub-list
        // gets an empty one on the way.
        for (jsonio::Value& v : categories)
            if (auto* category = v.if_object())
                app_config_lists::sortByShowOrder(product_categories_editor::subCategoriesOf(*category));
        // The tree is built from nothing and holds just these three fields.
        jsonio::Object tree;
        tree["businessType"] = jsonio::toJsonString(tab.value);
        // Copied rather than moved, because the editor still needs its working list afterwards.
        tree["categories"] = categories;
        tree["lastUpdated"] = now;
        stored[tab.value.toStdString()] = std::move(tree);
    }
}

QStringList AppConfigProductCategoriesMixin::messagesFor(const jsonio::Array& categories) const
{
    return app_config_lists::missingNamesAndKeys(categories, QStringLiteral("Category"), "subCategories",
                                                 QStringLiteral("Sub Category"));
}

QStringList AppConfigProductCategoriesMixin::validateAllProductCategories()
{
    QStringList all;
    // Unchanged types are passed over, so an incomplete entry that was stored before does not add
    // a message until its type is edited.
    for (const BusinessTypeTab& tab : businessTypeTabs())
        if (categoriesChanged(tab.value))
            all << app_config_lists::underTab(tab.label, messagesFor(businessTypeData[tab.value]));
    return all;
}

void AppConfigProductCategoriesMixin::disposeProductCategoriesEditor()
{
    // The delayed step uses this object, so it must not fire after the editor is closed. The
    // working and loaded lists are kept; only the open rows are forgotten.
    m_businessTypeSwitchTimer.cancel();
    expandedCategories.clear();
}

AppConfigProductCategoriesMixin::BusinessTypeTab AppConfigProductCategoriesMixin::selectedBusinessType() const
{
    const auto tabs = businessTypeTabs();
    // Returned by value, because the list of tabs is local to this call.
    return tabs[app_config_lists::tabPlace(selectedBusinessTypeIndex, tabs.size())];
}

jsonio::Array& AppConfigProductCategoriesMixin::currentCategories()
{
    // A type that was not loaded gets an empty working list here and, lacking a loaded copy, then
    // counts as changed.
    return businessTypeData[selectedBusinessType().value];
}

void AppConfigProductCategoriesMixin::selectBusinessType(int index)
{
    if (index < 0 || index >= int(businessTypeTabs().size()))
        return;
    selectedBusinessTypeIndex.set(index);
    // Raised before the redraw, so that the panel is drawn in its loading state.
    isCategoriesLoading.set(true);
    m_host.rebuild();
    m_host.markDirty();
    // Quick taps settle once, after the last.
    m_businessTypeSwitchTimer.cancel();
    m_businessTypeSwitchTimer = fw::Clock::instance().singleShot(kBusinessTypeSwitchDelay, nullptr, [this] {
        // No data is fetched here: the lists were filled by the load, and this step only ends the
        // loading state and redraws.
        isCategoriesLoading.set(false);
        m_host.rebuild();
        m_host.markDirty();
    });
}

void AppConfigProductCategoriesMixin::addCategory()
{
    jsonio::Array& categories = currentCategories();
    jsonio::Object category = app_config_lists::newEntry(int64_t(categories.size()));
    // Gives a new category the same fields that readCategory puts in place for a stored one.
    category["imageUrl"] = "";
    category["subCategories"] = jsonio::Array();
    categories.push_back(std::move(category));
    m_host.rebuild();
    m_host.markDirty();
}

void AppConfigProductCategoriesMixin::deleteCategory(int index)
{
    jsonio::Array& categories = currentCategories();
    // Passing the open rows lets the removed category's entry go with it, so the map does not
    // collect ids that no longer exist.
    if (!app_config_lists::removeAndRenumber(categories, index, &expandedCategories))
        return;
    m_host.rebuild();
    m_host.markDirty();
}

void AppConfigProductCategoriesMixin::updateCategoryField(const QString& categoryId, const QString& field, const jsonio::Value& value,
                                                          bool immediate)
{
    // Only the selected type is searched, so an id from another tab changes nothing.
    jsonio::Object* category = app_config_lists::entryById(currentCategories(), categoryId);
    if (!category || !app_config_lists::setEntryField(*category, field, value))
        return;
    m_host.markDirty();
    // Redraws this category's row alone instead of the whole panel.
    if (immediate)
        m_host.update({categoryRowId(categoryId)});
}

void AppConfigProductCategoriesMixin::pickCategoryImage(const QString& categoryId)
{
    if (!fw::Navigator::root() || !app_config_lists::entryById(currentCategories(), categoryId))
        return;
    // The picker answers later, when the host may be gone, so the token is taken now and tested
    // before this object is touched.
    const fw::LifeToken life = m_host.lifeToken();
    m_host.showImagePickerBottomSheet(kCategoryImageFolder, [this, life, categoryId](const QString& address) {
        // The category is looked up again by id, so an answer that comes after it was deleted, or
        // after another tab was selected, is dropped.
        if (life.alive())
            updateCategoryField(categoryId, QStringLiteral("imageUrl"), jsonio::Value(jsonio::toJsonString(address)), true);
    });
}

void AppConfigProductCategoriesMixin::toggleCategoryExpansion(const QString& categoryId)
{
    // Keeps unknown ids out of the open-row map.
    if (!app_config_lists::entryById(currentCategories(), categoryId))
        return;
    // A category not yet in the map counts as closed, so its first toggle opens it. Unlike the
    // edits, this sets no unsaved mark.
    expandedCategories[categoryId] = !isCategoryExpanded(categoryId);
    m_host.rebuild();
}

bool AppConfigProductCategoriesMixin::isCategoryExpanded(const QString& categoryId) const
{
    return app_config_lists::isOpen(expandedCategories, categoryId);
}

void AppConfigProductCategoriesMixin::addSubCategory(const QString& categoryId)
{
    jsonio::Object* category = app_config_lists::entryById(currentCategories(), categoryId);
    if (!category)
        return;
    jsonio::Array& subs = product_categories_editor::subCategoriesOf(*category);
    // A category with two sub-categories numbered 0 and 1 gives the new one the order 2.
    jsonio::Object sub = app_config_lists::newEntry(int64_t(subs.size()));
    sub["emoji"] = "";
    sub["categoryId"] = "";
    sub["orderIndex"] = 0;
    sub["source"] = "";
    subs.push_back(std::move(sub));
    // Opens the category, so the row just added can be seen.
    expandedCategories[categoryId] = true;
    m_host.rebuild();
    m_host.markDirty();
}

void AppConfigProductCategoriesMixin::deleteSubCategory(const QString& categoryId, int index)
{
    jsonio::Object* category = app_config_lists::entryById(currentCategories(), categoryId);
    if (!category)
        return;
    jsonio::Array& subs = product_categories_editor::subCategoriesOf(*category);
    // No open-row map is passed, since only categories can be expanded.
    if (!app_config_lists::removeAndRenumber(subs, index))
        return;
    m_host.rebuild();
    m_host.markDirty();
}

void AppConfigProductCategoriesMixin::updateSubCategoryField(const QString& categoryId, const QString& subCategoryId,
                                                             const QString& field, const jsonio::Value& value)
{
    // setEntryField would accept this field, so it is turned away here to keep sub-categories
    // without an image.
    if (field == QLatin1String("imageUrl"))
        return;
    jsonio::Object* category = app_config_lists::entryById(currentCategories(), categoryId);
    if (!category)
        return;
    // Looks only inside the given category, so both ids must match.
    jsonio::Object* sub = app_config_lists::entryById(product_categories_editor::subCategoriesOf(*category), subCategoryId);
    // An unknown sub-category or a field that is not taken leaves the mark as it was, and a
    // successful edit redraws nothing.
    if (sub && app_config_lists::setEntryField(*sub, field, value))
        m_host.markDirty();
}
