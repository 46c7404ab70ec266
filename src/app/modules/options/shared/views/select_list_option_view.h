// SelectListOptionView: the option-list screen. An app bar "Select an option" with a back
// button, the search field, the options as tappable rows (label, the description under it when
// there is one, and a round marker that is filled with a check on a marked row), "No Record Found"
// when nothing matches, and the "Select" button that answers the opener.
//
// Object names: "selectOptionAppBar", "selectOptionSearch" (its editor "selectOptionSearchInput"),
// "selectOptionRow_<id>", "selectOptionEmpty", "selectOptionButton".
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class SelectListOptionController;
class QVBoxLayout;

class SelectListOptionView final : public fw::ControllerView<SelectListOptionController> {
public:
    explicit SelectListOptionView(std::shared_ptr<SelectListOptionController> controller, QWidget* parent = nullptr);

private:
    void rebuildRows();

    QWidget* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_empty = nullptr;
};
