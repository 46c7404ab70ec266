// The status tab settings screen: per channel, each delivery type's status tabs as buttons a tap
// shows or hides, and Save. All state lives in ChangeSecondLevelTabsController.
#pragma once

#include "framework/page_fwd.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class ChangeSecondLevelTabsController;
class QVBoxLayout;

class ChangeSecondLevelTabsView final : public QWidget {
public:
    ChangeSecondLevelTabsView(std::shared_ptr<ChangeSecondLevelTabsController> controller, std::function<void()> onBack,
                              QWidget* parent = nullptr);
    ~ChangeSecondLevelTabsView() override;

    static QWidget* page(const fw::RouteContext& ctx);

private:
    void scheduleRebuild();
    void rebuild();

    std::shared_ptr<ChangeSecondLevelTabsController> m_controller;
    QWidget* m_channels = nullptr;
    QVBoxLayout* m_list = nullptr;
    bool m_rebuildQueued = false;
    fw::SubscriptionBag m_bindings;
};
