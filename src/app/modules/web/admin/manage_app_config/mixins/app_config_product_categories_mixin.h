// The "Product Categories" section of the app-configuration editor: for each business type of
// the platform, its tree of product categories with their sub-categories, edited on working
// copies that a save writes back.
//
// Categories and sub-categories are kept as their whole stored objects, so what this editor does
// not show (a sub-category's emoji, category id, order index and source) travels back unchanged.
// Only a tree the administrator changed is written back, stamped, validated and sent; a tree
// that could not be read is never replaced by the empty tree shown in its place.
#pragma once

#include "app/base/json/json_fwd.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <boost/json/array.hpp>

#include <map>
#include <set>
#include <vector>

class ManageAppConfigHost;

class AppConfigProductCategoriesMixin {
public:
    struct BusinessTypeTab {
        QString value;
        QString label;
        QString icon; // the asset path of its icon
    };

    explicit AppConfigProductCategoriesMixin(ManageAppConfigHost& host);
    ~AppConfigProductCategoriesMixin() { m_businessTypeSwitchTimer.cancel(); }
    AppConfigProductCategoriesMixin(const AppConfigProductCategoriesMixin&) = delete;
    AppConfigProductCategoriesMixin& operator=(const AppConfigProductCategoriesMixin&) = delete;

    // The business types of the platform, in tab order.
    static std::vector<BusinessTypeTab> businessTypeTabs();

    fw::Rx<int> selectedBusinessTypeIndex{0};
    // The working categories of each business type, by its value.
    std::map<QString, jsonio::Array> businessTypeData;
    fw::Rx<bool> isCategoriesLoading{false};
    std::map<QString, bool> expandedCategories;

    void loadAllBusinessTypeData();
    void loadBusinessTypeData(const QString& businessType, const jsonio::Object& stored);
    void flushProductCategoriesToConfig();
    QStringList validateAllProductCategories();
    void disposeProductCategoriesEditor();

    BusinessTypeTab selectedBusinessType() const;
    jsonio::Array& currentCategories();
    // Shows the placeholder and marks the editor changed, also for the tab already selected; the
    // tree comes in 300 ms after the last switch.
    void selectBusinessType(int index);
    static constexpr fw::Millis kBusinessTypeSwitchDelay{300};
    void addCategory();
    void deleteCategory(int index);
    // Where the platform keeps its category pictures.
    static inline const QString kCategoryImageFolder = QStringLiteral("platform/systemCategories");
    // The redraw group of a category's row (and of the rows of its sub-categories).
    static QString categoryRowId(const QString& categoryId) { return QStringLiteral("category_") + categoryId; }

    // `field`: "key", "name", "imageUrl", "showOrder" (its text read as a whole number) or
    // "isAvailable". A typed cell already shows its text; `immediate` redraws the category's row
    // at once, for a change the row does not draw by itself (a new picture).
    void updateCategoryField(const QString& categoryId, const QString& field, const jsonio::Value& value,
                             bool immediate = false);
    // Picks a picture, uploads it into the platform's category folder and puts its address on the
    // category. A cancelled pick or a failed upload keeps the picture it had; the picker tells
    // why an upload failed. Nothing happens without a window to pick in.
    void pickCategoryImage(const QString& categoryId);
    void toggleCategoryExpansion(const QString& categoryId);
    bool isCategoryExpanded(const QString& categoryId) const;
    void addSubCategory(const QString& categoryId);
    void deleteSubCategory(const QString& categoryId, int index);
    void updateSubCategoryField(const QString& categoryId, const QString& subCategoryId, const QString& field,
                                const jsonio::Value& value);
    bool categoriesChanged(const QString& businessType) const;

private:
    QStringList messagesFor(const jsonio::Array& categories) const;

    ManageAppConfigHost& m_host;
    std::map<QString, jsonio::Array> m_loaded;
    // Business types whose stored tree could not be read.
    std::set<QString> m_unreadable;
    fw::Timer m_businessTypeSwitchTimer;
};
