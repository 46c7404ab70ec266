/*
 * Fills the phone's screen with a product's details under an app bar, on top of a shared detail
 * frame. The opening function sets up a full-size popup and passes a factory that makes the page;
 * the page lays down an empty column, and the bar and detail view go in when showContent runs.
 */
#include "app/modules/pos/mobile/widgets/pos_mob_product_detail_page.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/modules/pos/shared/widgets/product_detail_pos_web_view.h"
#include "app/theme/app_colors.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

PosMobProductDetailPage::PosMobProductDetailPage(std::shared_ptr<ProductDetailPosMobController> controller,
                                                 fw::DialogHandle handle, QWidget* parent)
    : PosProductDetailFrame(std::move(controller), handle, QStringLiteral("posMobProductDetail"), parent)
{
    // The column must exist before showWhenReady, since showContent adds to it through layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    showWhenReady(false);
}

PosMobProductDetailPage::~PosMobProductDetailPage() = default;

// Meant to run once per page: a second call would append another bar and another view below the
// first.
void PosMobProductDetailPage::showContent()
{
    // The bar names the product, known once the content is set up.
    auto* bar = new CustomAppBarCustom([c = m_controller.get()] { c->handleBackClicked(); },
                                       m_controller->popupProductName.value(), {}, this);
    // The name was read once as the bar was made, so later changes to popupProductName do not
    // reach it.
    bar->setObjectName(QStringLiteral("posMobProductDetailBar"));
    layout()->addWidget(bar);
    m_view = new ProductDetailPosWebView(m_controller, this, true);
    layout()->addWidget(m_view);
    m_view->show();
}

void PosMobProductDetailPage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), AppColors::instance().cardSurface);
}

fw::DialogHandle openPhoneProductDetailPage(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                            std::vector<Product> products, std::optional<Product> editItem)
{
    fw::PopupOptions popup;
    popup.placement = fw::Placement::Fill;
    // A tap outside does not close the page, so leaving goes through the page's own controls.
    popup.barrierDismissible = false;
    return openProductDetailFrame(
        std::move(catalogue), std::move(products), std::move(editItem), {}, std::move(popup),
        [](std::shared_ptr<ProductDetailPosMobController> controller, fw::DialogHandle handle) -> PosProductDetailFrame* {
            return new PosMobProductDetailPage(std::move(controller), handle);
        });
}
