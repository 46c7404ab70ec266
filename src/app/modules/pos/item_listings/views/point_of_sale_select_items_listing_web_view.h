// The view of "/pos/items": the catalogue on the left and the order on the right (one at a time
// with a step bar on a narrow window), the screen-wide actions in their bars, the product search
// and the grid/list switch. The catalogue body and the order panel's body are slots the catalogue
// and order panel widgets fill; the view keeps no sale state of its own.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class PointOfSaleSelectItemsListingWebController;
class PosHeldOrdersOverlay;
class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

class PointOfSaleSelectItemsListingWebView : public fw::ControllerView<PointOfSaleSelectItemsListingWebController> {
public:
    explicit PointOfSaleSelectItemsListingWebView(std::shared_ptr<PointOfSaleSelectItemsListingWebController> controller,
                                                  QWidget* parent = nullptr);

    static QWidget* page(const fw::RouteContext& ctx);

    // Shared by the grid and the list form of the catalogue.
    fw::Rx<int> currentPage{0};
    fw::Rx<int> rowsPerPage{10};

    PointOfSaleSelectItemsListingWebController& controller() const { return *m_controller; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildCataloguePanel();
    QWidget* buildOrderPanel();
    QWidget* buildCatalogueBody(QWidget* parent);
    QWidget* buildProductsCard(QWidget* catalogue, QWidget* parent);
    QWidget* buildOrderPanelBody(QWidget* parent);
    void restyle();

    QAbstractButton* m_listSegment = nullptr;
    QAbstractButton* m_gridSegment = nullptr;
    QPushButton* m_holdButton = nullptr;
    QPushButton* m_checkoutButton = nullptr;
    PosHeldOrdersOverlay* m_heldOrders = nullptr;
    QAbstractButton* m_heldOrdersButton = nullptr;
    QAbstractButton* m_refreshButton = nullptr;
    QAbstractButton* m_printersButton = nullptr;
    std::vector<QLabel*> m_titles;
};
