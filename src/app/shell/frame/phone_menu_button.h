// The phone layout's menu button in the business shell's header. It opens the business's
// dashboard menus, the same entries and rules as the large-screen sidebar (a group's entries in
// a submenu, the day-bound ones refused while the day is closed, the rights checked), each taken
// through the sidebar's own click handlers, so a member of staff reaches the screens of their
// menus on the phone layout as on the large screen.
//
// Object names: "phoneMenuButton", its menu "phoneMenu", an entry's action its menu id.
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QToolButton>

class QMenu;

class PhoneMenuButton : public QToolButton {
public:
    explicit PhoneMenuButton(QWidget* parent = nullptr);
    ~PhoneMenuButton() override;

    QMenu* entries() const { return m_menu; }
    // Puts the entries in the menu as the menus stand now.
    void refill();

private:
    QMenu* m_menu = nullptr;
    fw::SubscriptionBag m_watch;
};
