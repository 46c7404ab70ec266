// The dashboards' low-stock card: the counts the low-stock alert service keeps, its summary and
// "View details", which opens the detail sheet. It takes no space without the service, for a role
// that does not see stock alerts or for a business with the alerts switched off, and while the
// service has nothing to show. For as long as it exists, every return of the program to the front
// asks the service for a refresh.
#pragma once

#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class LowStockAlertService;
class QFrame;

namespace low_stock_alert {

// "Low stock alert" while nothing is out of stock, "Inventory stock alert" otherwise.
QString title(int64_t outOfStockCount);

struct CardColours {
    QColor background;
    QColor border;
    QColor accent;
};
CardColours cardColours(bool dark);

} // namespace low_stock_alert

class DashboardLowStockAlertBanner : public QWidget {
public:
    explicit DashboardLowStockAlertBanner(QWidget* parent = nullptr);
    ~DashboardLowStockAlertBanner() override;

    // Whether the service, the role and the business allow the card at all.
    bool eligible() const { return m_service != nullptr; }
    // Whether the card is built (eligible and the service has alerts to show).
    bool showsCard() const { return m_card != nullptr; }

private:
    void rebuild();
    void refreshIfEligible();

    std::shared_ptr<LowStockAlertService> m_service;
    QFrame* m_card = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
    fw::Subscription m_lifecycle;
};
