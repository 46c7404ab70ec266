// The restaurants that deliver to the customer, and a table link's guest ordering.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class MorvessaSfrCustomerDashboardWebController;
class MorvessaSfrFavouritesMobController;
class MorvessaSfrRestaurantsListingMobController;
struct ShippingAddress;
class QListView;
class QModelIndex;
class TableQrGuestController;
class RestaurantMoreInfoViewController;
class RestaurantReviewsPopupController;

class MorvessaSfrRestaurantsListingMobView : public QWidget {
public:
    // `phone`: the filters behind the filter button, in a sheet. `dashboard` (the desktop customer home): the filters panel and the list side by
    // side, one at a time with "Next" and "Back" when the two are narrower than 720.
    // `favouritesPanel`: the desktop's favourites, a panel with its count and its own search.
    enum class Layout { phone, dashboard, favouritesPanel };
    explicit MorvessaSfrRestaurantsListingMobView(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller,
                                                  QWidget* parent = nullptr, Layout layout = Layout::phone);
    // The desktop customer home, on its own controller.
    explicit MorvessaSfrRestaurantsListingMobView(std::shared_ptr<MorvessaSfrCustomerDashboardWebController> dashboard,
                                                  QWidget* parent = nullptr);
    // The customer's favourites: the phone page (`phone`) or the desktop panel (`favouritesPanel`),
    // both on the one favourites controller.
    MorvessaSfrRestaurantsListingMobView(std::shared_ptr<MorvessaSfrFavouritesMobController> favourites, Layout layout,
                                         QWidget* parent = nullptr);
    ~MorvessaSfrRestaurantsListingMobView() override;
    static QWidget* page(const fw::RouteContext& ctx);
    static QWidget* dashboardPage(const fw::RouteContext& ctx);
    static QWidget* favouritesPanelPage(const fw::RouteContext& ctx);
    // Where the heart of a restaurant's card sits in the list or grid showing it.
    static QRect heartRect(const QListView* list, const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// A restaurant's phone, opening hours and location, shown in a pop-up over its menu.
class RestaurantMoreInfoView : public fw::ControllerView<RestaurantMoreInfoViewController> {
public:
    explicit RestaurantMoreInfoView(std::shared_ptr<RestaurantMoreInfoViewController> controller, QWidget* parent = nullptr);
    ~RestaurantMoreInfoView() override;
    // 460 wide where the window has room; a phone's window gets a narrower panel.
    QSize sizeHint() const override;
};

// Every review of a restaurant, with its summary and the three orders.
class RestaurantReviewsPopupView : public fw::ControllerView<RestaurantReviewsPopupController> {
public:
    explicit RestaurantReviewsPopupView(std::shared_ptr<RestaurantReviewsPopupController> controller, QWidget* parent = nullptr);
    ~RestaurantReviewsPopupView() override;
    // 560 x 560 where the window has room; a narrower window (a phone's) gets a narrower dialog.
    QSize sizeHint() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

using TableQrGuestView = fw::ScreenView<TableQrGuestController>;
void buildScreen(TableQrGuestView& view);

// The map opened at a point for the customer to pin an address: the pinned place made into an
// address over `current`, or the saved address chosen there; nothing when the map is closed.
QCoro::Task<std::optional<ShippingAddress>> pinAddressOnMap(double latitude, double longitude, ShippingAddress current);
