// MorvessaCustomSidebarTestPage: the development page of the custom business sidebar. On the
// left the sidebar (a spinner until the menus are loaded) in a column that animates between the
// rail's width and the panel's; on the right a short explanation, the button that flips the
// sidebar between panel and rail, a way back and the current route.
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class CustomButtonNew;
class CustomText;
class MorvessaCustomSidebar;
class QVBoxLayout;

class MorvessaCustomSidebarTestPage : public QWidget {
public:
    // The left column's widths: 80 for the rail, 320 for the panel, as design sizes (scaled).
    static int railWidth();
    static int panelWidth();

    explicit MorvessaCustomSidebarTestPage(QWidget* parent = nullptr);
    ~MorvessaCustomSidebarTestPage() override;

    // The page's own notifier: true shows the rail.
    const fw::Rx<bool>& compact() const { return m_compact; }
    void toggleCompact();
    MorvessaCustomSidebar* sidebar() const { return m_sidebar; }

private:
    void showSidebarOrSpinner(bool menusLoaded);
    void refreshTexts();

    fw::Rx<bool> m_compact{false};
    QWidget* m_column = nullptr;
    QVBoxLayout* m_columnLayout = nullptr;
    QPointer<QWidget> m_columnContent;
    MorvessaCustomSidebar* m_sidebar = nullptr;
    QWidget* m_buttonSlot = nullptr;
    QPointer<CustomButtonNew> m_toggle;
    CustomText* m_route = nullptr;
    fw::SubscriptionBag m_subscriptions;
};
