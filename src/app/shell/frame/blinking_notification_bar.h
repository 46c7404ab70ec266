// BlinkingNotificationBar: the green bar at the top of a dashboard that announces order
// notifications still waiting for the user. Its accent strip blinks (white at 70 % and 25 %,
// flipping every 900 ms on fw::Clock) for as long as the bar is shown. Ordinary users see the
// first notification's title and description with "No, Thanks" and "View Detail"; the system
// administrator sees a count title, "View Detail" and a close icon that hides the bar until the
// next notification. Without a notification feed registered it takes no space.
#pragma once

#include "framework/clock.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

struct AppNotification;
class BarTextButton;

// What the bar reads of the in-app order notification controller, and what it asks of it.
class OrderNotificationFeed {
public:
    virtual ~OrderNotificationFeed() = default;
    // In order of arrival, the oldest first.
    virtual const fw::RxList<AppNotification>& activeNotifications() const = 0;
    virtual const fw::Rx<bool>& hiddenForSystemAdmin() const = 0;
    virtual void dismissAllNotifications() = 0;
    virtual void dismissAllAndNavigate(const AppNotification& notification) = 0;
    virtual void navigateToAdminOrdersForSystemAdmin() = 0;
    virtual void hideBarForSystemAdmin() = 0;
};

class BlinkingNotificationBar : public QWidget {
public:
    static constexpr fw::Millis kBlinkEvery{900};

    explicit BlinkingNotificationBar(QWidget* parent = nullptr);
    ~BlinkingNotificationBar() override;

    bool isBlinking() const { return m_blinking; }
    // The accent strip's white opacity now: 0.70 or 0.25.
    qreal stripOpacity() const { return m_stripOn ? 0.70 : 0.25; }
    const QString& titleText() const { return m_title; }
    const QString& pillText() const { return m_pill; }               // "+N", or empty
    const QString& descriptionText() const { return m_description; } // empty when none is shown

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void startBlinking();
    void stopBlinking();
    void placeButtons();
    bool viewerIsSystemAdmin() const;
    QRect textArea() const;

    std::shared_ptr<OrderNotificationFeed> m_feed;
    bool m_shown = false;
    bool m_admin = false;
    bool m_blinking = false;
    bool m_stripOn = true;
    fw::Timer m_blink;
    QString m_title;
    QString m_pill;
    QString m_description;
    BarTextButton* m_noThanks = nullptr;
    BarTextButton* m_viewDetail = nullptr;
    BarTextButton* m_close = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
};
