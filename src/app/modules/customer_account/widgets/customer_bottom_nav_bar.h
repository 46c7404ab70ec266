// The customer's four tabs (the restaurants, their orders, their favourites, their account) in a
// bar at the foot of each tab's screen. A tap replaces the screen instead of stacking it, so the
// tabs never pile up behind each other; the bar takes no room while nobody is signed in.
#pragma once

#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

struct CustomerTabRoute {
    QString path;
    fw::ArgMap arguments; // every tab but the restaurants knows it was opened from the bar
};

class CustomerBottomNavBar final : public QWidget {
public:
    static constexpr int kTabs = 4;

    explicit CustomerBottomNavBar(int currentIndex, QWidget* parent = nullptr);

    // The route of a tab; none outside 0 to 3.
    static std::optional<CustomerTabRoute> routeForIndex(int index);
    // Replaces the current screen with the tab's; the tab already shown does nothing.
    void onTap(int index);

    int currentIndex() const { return m_currentIndex; }

private:
    void paint();

    int m_currentIndex;
    std::array<QPushButton*, kTabs> m_items{};
    QFrame* m_line = nullptr;
    std::array<QLabel*, kTabs> m_icons{};
    std::array<QLabel*, kTabs> m_labels{};
    fw::SubscriptionBag m_bindings;
};
