// The desktop board's options: a card under the board's "Options" button with the active
// channel's delivery types (each with its order count and unread notifications), the tab
// settings for those who may change the tabs, and the listing's time period. Everything it shows
// is read live from the board's controller while it is open; a delivery type or the tab settings
// close it, a time period only closes its own list, so the counts follow the new period in place.
#pragma once

#include <memory>

class OrderWorkflowWebController;
class QWidget;

namespace popup_menus {
class AnchoredPopup;
}

class OrderWorkflowOptionsDialog {
public:
    // Nothing is shown while `anchor` has no laid-out box yet.
    static popup_menus::AnchoredPopup* showNearAnchor(QWidget* anchor, std::shared_ptr<OrderWorkflowWebController> controller);
};
