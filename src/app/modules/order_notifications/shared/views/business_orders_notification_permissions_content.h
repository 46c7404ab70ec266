// The order notification rules screen's body: the events of one order type of one business and,
// event by event, the roles told of it. All state lives in the controller; this view shows it and
// forwards taps. The large layout lists the events beside the selected event's role editor; the
// narrow layout shows one expandable card per event.
#pragma once

#include "app/core/notifications/order_notification_rules.h"
#include "framework/page_fwd.h"
#include "framework/queued_rebuild.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class BusinessOrdersNotificationPermissionsBaseController;
class QVBoxLayout;

class BusinessOrdersNotificationPermissionsContent : public QWidget {
public:
    static constexpr int kWideFrom = 980;     // content width of the large layout
    static constexpr int kCompactBelow = 640; // window width below which the header is compact

    BusinessOrdersNotificationPermissionsContent(std::shared_ptr<BusinessOrdersNotificationPermissionsBaseController> controller,
                                                 bool isMobile, QWidget* parent = nullptr);
    ~BusinessOrdersNotificationPermissionsContent() override;

    static QWidget* page(const fw::RouteContext& ctx);

    int selectedEventIndex() const { return m_selectedIndex; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* buildHeader(bool compact, int events, int roles);
    QWidget* buildTypeSwitcher();
    QWidget* buildWide(const std::vector<notification_rules::Event>& rows);
    QWidget* buildNarrow(const std::vector<notification_rules::Event>& rows, bool bottomSave);
    QWidget* buildRoleChips(const QString& type, const QString& status, QWidget* parent);
    QWidget* buildLoading();
    QWidget* buildEmpty();
    void save();

    std::shared_ptr<BusinessOrdersNotificationPermissionsBaseController> m_controller;
    bool m_mobile;
    int m_selectedIndex = 0;
    bool m_wide = false;
    // Rebuilt after the current event: a chip's own click must not delete the chip under it.
    fw::QueuedRebuild m_rebuild{this, [this] { rebuild(); }};
    std::vector<QString> m_expanded; // event keys of the open narrow cards
    QVBoxLayout* m_root = nullptr;
    QWidget* m_body = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
};
