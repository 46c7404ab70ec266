// The category picker of the product form: the business's categories as tabs ("All" first), the
// tab's sub-categories as rows, a search on their names; the user marks one and confirms. The
// business's own (custom) sub-categories are added and renamed here, one write at a time. The
// screen is the kit's picker over these rules (`pick`): the tabs come with each load, "Add New" is
// offered on a category's tab, and a custom row's "Edit" renames it in the picker's own form.
#pragma once

#include "app/core/business/business_operations_remote.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class SelectSubCategoryController : public fw::Controller {
public:
    static inline const QString kAllId = QStringLiteral("__all__");
    using Choice = std::pair<Category, SubCategory>;
    using Close = std::function<void(std::optional<Choice>)>;
    // What the picker reads and writes; the program's go to the session's catalogue and the
    // business record.
    struct Ports {
        // `fresh`: read the business again from the back end (after a write).
        std::function<QCoro::Task<std::vector<Category>>(Business business, bool fresh)> loadCategories;
        // Both answer whether the business record took the change.
        std::function<QCoro::Task<bool>(Business business, Category category, SubCategory subCategory)> addSubCategory;
        std::function<QCoro::Task<bool>(Business business, SubCategory subCategory)> updateSubCategory;
    };

    SelectSubCategoryController(Ports ports, Business business);

    Close close;
    Business business;
    std::vector<Category> categoryList;
    fw::RxList<Category> categoryTabs;
    fw::RxList<SubCategory> tabSubCategories;
    fw::RxList<SubCategory> filteredSubCategories;
    fw::Rx<QString> selectedCategoryId;
    fw::Rx<QString> selectedSubCategoryId;
    fw::Rx<int> selectedTabIndex{0};
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isWriting{false};
    fw::Rx<QString> searchQuery;

    QCoro::Task<void> start(QString categoryId = {}, QString subCategoryId = {});
    void onCategoryClick(const QString& categoryId);
    void filterList(const QString& text);
    void onSubCategorySelected(const SubCategory& subCategory);
    bool isAllTab() const { return selectedCategoryId.value() == kAllId; }
    bool showsAddNew() const { return !isLoading.value() && !categoryTabs.empty() && !isAllTab(); }
    Category getSelectedCategory() const;
    std::vector<SubCategory> getAllSubCategoriesFlattened() const;
    // Closes with the marked sub-category and its category; false (after the toast) when none is.
    bool handSelection();
    void cancel();
    QCoro::Task<void> refreshScreen(QString categoryId, QString subCategoryId);

    static SubCategory newCustomSubCategory(const QString& name, const QString& emoji, const Category& category);
    // `subCategory` renamed to `name` with `emoji`, as a custom sub-category.
    static SubCategory renamedSubCategory(const SubCategory& subCategory, const QString& name, const QString& emoji);
    // Why `name` (trimmed) cannot be added to the selected category's tab, or nothing.
    QString addRefusal(const QString& name) const;
    // Why `subCategory` cannot be renamed to `name` (trimmed), or nothing: only custom rows, and no
    // other row of its category by that name in any case.
    QString updateRefusal(const SubCategory& subCategory, const QString& name) const;
    // The sub-category of that id, with its category's id, whichever tab is shown.
    std::optional<SubCategory> subCategoryOf(const QString& id) const;

    // The kit's picker over `controller`: "Choose Category", the loaded categories as tabs ("All"
    // first), the tab's sub-categories as rows (custom ones with "Edit"), the mark on
    // `subCategoryId`; Select closes through handSelection, Cancel through cancel. It holds the
    // controller weakly.
    static kit::PickSetup pick(const std::shared_ptr<SelectSubCategoryController>& controller, QString categoryId = {},
                               QString subCategoryId = {});

private:
    // One load of the picker: the categories read the first time, read again from the back end
    // on a Refresh (the same tab asked again) and after a save; a tab change only shows its rows.
    static QCoro::Task<kit::PickLoad> loadTab(std::weak_ptr<SelectSubCategoryController> weak, QString tab, QString categoryId,
                                              QString subCategoryId);
    static QCoro::Task<kit::PickCreated> addFromPicker(std::weak_ptr<SelectSubCategoryController> weak,
                                                       QMap<QString, QString> values);
    static QCoro::Task<kit::PickCreated> renameFromPicker(std::weak_ptr<SelectSubCategoryController> weak, QString id,
                                                          QMap<QString, QString> values);
    // Runs `write` for the row keyed `key` once the write before it has ended; the picker is told
    // `failure`, or the row's key once `done` is toasted and the rows are marked to be read again.
    static QCoro::Task<kit::PickCreated> runWrite(std::shared_ptr<SelectSubCategoryController> c, QString key,
                                                  std::function<QCoro::Task<bool>()> write, QString failure, QString done);
    // The business record is written whole: a second add or rename that started while one runs
    // waits for it, so neither change is lost.
    fw::AsyncLock m_writes;
    bool m_started = false;
    bool m_needsFresh = false;
    QString m_shownTab;

    void clearSearch();
    // Keeps the loaded categories and shows them as tabs, "All" first.
    void showCategories(std::vector<Category> loaded);
    void showTab(const std::vector<SubCategory>& rows);
    Ports m_ports;
};
