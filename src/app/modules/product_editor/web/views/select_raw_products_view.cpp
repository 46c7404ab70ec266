#include "app/modules/product_editor/web/views/select_raw_products_view.h"

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/product_editor/shared/controllers/select_raw_products_controller.h"

#include <QtWidgets/QVBoxLayout>

SelectRawProductsView::SelectRawProductsView(std::shared_ptr<SelectRawProductsController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("selectRawProductsView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Select has closed the page through the rules already; Cancel closes it with nothing.
    std::weak_ptr<SelectRawProductsController> weak = m_controller;
    column->addWidget(
        kit::pickKeysPage(SelectRawProductsController::pick(m_controller), [weak](std::optional<kit::PickChoice> chosen) {
            if (auto c = weak.lock(); c && !chosen)
                c->cancel();
        }));
}

SelectRawProductsView::~SelectRawProductsView() = default;
