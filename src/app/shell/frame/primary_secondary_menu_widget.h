// PrimaryAndSecondaryMenuWidgetForWeb: the business sidebar's menu list in one scrolling column.
// The top menus are expandable sections (one open at a time, the controller decides) with their
// child rows; below a divider come the bottom menus. Everything it shows and does goes through
// the one sidebar controller: hover is the controller's hover state, a press is the
// controller's click handling, and the scroll offset is kept in the controller so a rebuilt list
// starts where the last one stood.
//
// Each section and each bottom item follows only the values it shows, so a selection, expansion
// or hover change restyles those rows in place. The number of sections is fixed when the list is
// built: a section whose index is gone from the controller's lists shows nothing.
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class PrimaryAndSecondaryMenuWidgetForWebController;
class QScrollArea;

class PrimaryAndSecondaryMenuWidgetForWeb : public QWidget {
public:
    explicit PrimaryAndSecondaryMenuWidgetForWeb(QWidget* parent = nullptr);
    ~PrimaryAndSecondaryMenuWidgetForWeb() override;

    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void persistListScrollOffset();

    std::shared_ptr<PrimaryAndSecondaryMenuWidgetForWebController> m_controller;
    QScrollArea* m_scroll = nullptr;
    double m_initialOffset = 0;
    bool m_offsetApplied = false;
    fw::SubscriptionBag m_subscriptions;
};
