// A page of the product form that is one pick (kit::pickKeysPage) filling it whole: Select closes
// the page through its controller's rules already, so only a pick closed without a choice is
// answered here, by the controller's cancel().
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"

#include <QtWidgets/QBoxLayout>

#include <memory>
#include <optional>

namespace product_editor {

template <typename Controller>
void fillWithCancellingPick(QWidget* page, const std::shared_ptr<Controller>& controller, kit::PickSetup setup)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    std::weak_ptr<Controller> weak = controller;
    column->addWidget(kit::pickKeysPage(std::move(setup), [weak](std::optional<kit::PickChoice> chosen) {
        if (auto c = weak.lock(); c && !chosen)
            c->cancel();
    }));
}

} // namespace product_editor
