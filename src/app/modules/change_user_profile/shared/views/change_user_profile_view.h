// The switch-profile screen: the app bar "Switch Profile" with "Refresh", the search field, and
// below it the loading placeholder, the businesses (one row each, 10 apart) or the empty view;
// on the mobile layout the "Set as default" footer. A tap on a row only selects it on the mobile
// layout and switches at once on the large-screen layout. The same view is the page of the route
// and the content of the large-screen pop-up.
//
// The businesses are one list view over the controller's list: the rows are painted, never made
// as widgets, so thousands of them open at once; the search lets rows through a filter proxy, and
// a new selection or a switch starting or ending only repaints the list.
#pragma once

#include "app/custom_widgets/visuals/business_list_parts.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <QtCore/QSet>

#include <memory>

struct Business;
class BusinessRowDelegate;
class ChangeUserProfileController;
class CustomNoRecord;
class QListView;
class ShimmerBusinessItem;
namespace fw {
class RouteContext;
template <typename T>
class ListModel;
template <typename T>
class RowProxy;
} // namespace fw
namespace kit {
class CustomSearchField;
}

class ChangeUserProfileView final : public QWidget {
public:
    // `largeScreen`: no footer, and a tap switches at once.
    ChangeUserProfileView(std::shared_ptr<ChangeUserProfileController> controller, bool largeScreen, QWidget* parent = nullptr);
    ~ChangeUserProfileView() override;
    // The route's page: the layout follows the platform flag.
    static QWidget* page(const fw::RouteContext& ctx);

    // The list of businesses; its model's rows are the businesses shown, in order.
    QListView* list() const { return m_list; }

protected:
    // Taps on the list's rows and the pointer's shape over them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContent();
    // Lets through the rows of the controller's shown list; the scroll returns to the top only
    // when the rows shown changed.
    void filterRows();
    // The business under `point` of the list's viewport, on its card (not in the gap below it).
    void updateCursor(const QPoint& point);

    std::shared_ptr<ChangeUserProfileController> m_controller;
    bool m_largeScreen;
    // After the controller, so they stop following its lists before it can go.
    std::unique_ptr<fw::ListModel<Business>> m_model;
    std::unique_ptr<fw::RowProxy<Business>> m_proxy;
    QSet<QString> m_shownIds;
    QStringList m_shownOrder; // the ids last let through, to tell a real change from a refresh
    kit::CustomSearchField* m_search = nullptr;
    ShimmerBusinessItem* m_shimmer = nullptr;
    QListView* m_list = nullptr;
    BusinessRowDelegate* m_delegate = nullptr;
    business_list::CardTap m_tap;
    QPoint m_pointer{-1, -1}; // the pointer over the list's viewport, while it is there
    CustomNoRecord* m_empty = nullptr;
    QWidget* m_footer = nullptr;
    fw::SubscriptionBag m_bindings;
};
