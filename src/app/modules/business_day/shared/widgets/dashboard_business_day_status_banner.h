// The dashboards' business-day card: start the day, look at or end the running day, or see that an
// automatic end of day is coming. It follows the business-day gate and stays empty while the
// gate's own bars (pending completion, automatic end-of-day warning) speak. After its first frame it asks the
// gate for a refresh if its state is stale, and again whenever the program comes back to the
// front. Without a gate registered it shows nothing.
#pragma once

#include "app/modules/business_day/shared/widgets/business_day_banner_card.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class BusinessDayGateService;
class QBoxLayout;
class QFrame;

class DashboardBusinessDayStatusBanner : public QWidget {
public:
    // From this width the buttons sit beside the text; narrower, below it.
    static constexpr int kWideFrom = 520;

    explicit DashboardBusinessDayStatusBanner(bool showActions, QWidget* parent = nullptr);
    ~DashboardBusinessDayStatusBanner() override;

    business_day_banner::Card card() const { return m_content.card; }

private:
    void rebuild();
    void refreshIfStale();

    const bool m_showActions;
    std::shared_ptr<BusinessDayGateService> m_gate;
    business_day_banner::CardContent m_content;
    QFrame* m_card = nullptr;
    QBoxLayout* m_body = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
};

// The banner with its actions where the dashboards place it: empty while the gate suppresses the
// dashboard banner, so the lock or warning bar alone tells the state.
class DashboardBusinessDayStatusBannerSlot : public QWidget {
public:
    explicit DashboardBusinessDayStatusBannerSlot(QWidget* parent = nullptr);
    ~DashboardBusinessDayStatusBannerSlot() override;

    bool suppressed() const;
    DashboardBusinessDayStatusBanner* banner() const { return m_banner; }

private:
    void follow();

    std::shared_ptr<BusinessDayGateService> m_gate;
    DashboardBusinessDayStatusBanner* m_banner = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
};
