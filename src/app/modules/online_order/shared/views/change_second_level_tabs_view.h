// The status tab settings screen: per channel, each delivery type's status tabs as buttons a tap
// shows or hides, and Save. All state lives in ChangeSecondLevelTabsController.
#pragma once

#include "framework/queued_rebuild.h"
#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class ChangeSecondLevelTabsController;
class QVBoxLayout;

class ChangeSecondLevelTabsView final : public fw::ControllerView<ChangeSecondLevelTabsController> {
public:
    ChangeSecondLevelTabsView(std::shared_ptr<ChangeSecondLevelTabsController> controller, std::function<void()> onBack,
                              QWidget* parent = nullptr);
    ~ChangeSecondLevelTabsView() override;

    static QWidget* page(const fw::RouteContext& ctx);

private:
    void rebuild();

    QWidget* m_channels = nullptr;
    QVBoxLayout* m_list = nullptr;
    fw::QueuedRebuild m_rebuild{this, [this] { rebuild(); }};
};
