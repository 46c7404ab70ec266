// The customer's in-app order notification: a card in the top right corner of the window with
// the notification's title and description and the choices "No, Thanks" and "View Detail". The
// card is a pop-up of the root navigator over a see-through barrier; however it closes (either
// button, or a tap beside it) the notification is deleted at the back end once, and "View
// Detail" then opens the screen the notification points to.
#pragma once

#include "app/models/app_notification.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class CustomText;
class WebAppOrderNotificationsController;

class OrderNotificationCard : public QWidget {
public:
    static constexpr int kEdgeMargin = 16; // from the window's top and right edges
    static constexpr int kMaxWidth = 420;

    // `onChoice` gets true for "View Detail", false for "No, Thanks".
    OrderNotificationCard(const AppNotification& notification, std::function<void(bool viewDetail)> onChoice,
                          QWidget* parent = nullptr);

    CustomText* titleText() const { return m_title; }
    CustomText* descriptionText() const { return m_description; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CustomText* m_title = nullptr;
    CustomText* m_description = nullptr;
};

// Shows the card for `notification` on the root navigator; false when no window is up to show
// it on. Every way the card closes hands the notification back to `controller` once.
bool showOrderNotificationCard(const AppNotification& notification, std::weak_ptr<WebAppOrderNotificationsController> controller);
