// The category picker's screen: the kit's picker over the category rules (tabs, a search, one row
// per sub-category, custom ones editable in the picker's own form, "Add New" on a category's tab);
// and its opener.
#pragma once

#include "app/models/business.h"
#include "app/models/category.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/modules/product_editor/shared/controllers/select_sub_category_controller.h"

namespace fw {
class Navigator;
}

// The picker as a page of its own (the narrow layouts' route), the mark on `subCategoryId`.
class SelectSubCategoryView : public QWidget {
public:
    SelectSubCategoryView(std::shared_ptr<SelectSubCategoryController> controller, QString categoryId = {},
                          QString subCategoryId = {}, QWidget* parent = nullptr);
    ~SelectSubCategoryView() override;

private:
    std::shared_ptr<SelectSubCategoryController> m_controller;
};

// The program's reads and writes of the picker: the session's catalogue and the business record.
SelectSubCategoryController::Ports programSubCategoryPorts();

// Opens the picker over `navigator` on the business's categories (`controller` made by the
// caller, or the program's over the session when none); the chosen category and sub-category, or
// none when it was closed without a choice.
QCoro::Task<std::optional<std::pair<Category, SubCategory>>>
openSelectSubCategoryDialog(fw::Navigator& navigator, Business business,
                            std::shared_ptr<SelectSubCategoryController> controller = {});
