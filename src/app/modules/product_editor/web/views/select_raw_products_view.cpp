/*
 * Fills a plain widget with the pick that the controller describes.
 */
#include "app/modules/product_editor/web/views/select_raw_products_view.h"

#include "app/modules/product_editor/shared/controllers/select_raw_products_controller.h"
#include "app/modules/product_editor/web/views/cancelling_pick_page.h"

SelectRawProductsView::SelectRawProductsView(std::shared_ptr<SelectRawProductsController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("selectRawProductsView"));
    // Reads the member, not the parameter: the initialiser list has moved from the parameter, so
    // it is null by now.
    product_editor::fillWithCancellingPick(this, m_controller, SelectRawProductsController::pick(m_controller));
}

SelectRawProductsView::~SelectRawProductsView() = default;
