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

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class ChangeUserProfileController;
class QListView;
namespace business_list {
class Page;
}

class ChangeUserProfileView final : public fw::ControllerView<ChangeUserProfileController> {
public:
    // `largeScreen`: no footer, and a tap switches at once.
    ChangeUserProfileView(std::shared_ptr<ChangeUserProfileController> controller, bool largeScreen, QWidget* parent = nullptr);
    ~ChangeUserProfileView() override;
    // The route's page: the layout follows the platform flag.
    static QWidget* page(const fw::RouteContext& ctx);

    // The list of businesses; its model's rows are the businesses shown, in order.
    QListView* list() const;

private:
    bool m_largeScreen;
    business_list::Page* m_page = nullptr;
};
