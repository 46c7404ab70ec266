// The settings hub on the desktop: on the left the signed-in person's photo, name and phone, the
// categories and the version; on the right the chosen category's sections. Choosing a category
// switches the right pane in place; the route stays.
#pragma once

#include "framework/page_fwd.h"
#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class SettingScreenOptionsController;
class QVBoxLayout;
namespace fw {
class Region;
} // namespace fw

class SettingScreenOptionsWebDesktopView final : public fw::ControllerView<SettingScreenOptionsController> {
public:
    explicit SettingScreenOptionsWebDesktopView(std::shared_ptr<SettingScreenOptionsController> controller,
                                                QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);

    int selectedIndex() const { return m_selected.value(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool narrow() const;

    fw::Rx<int> m_selected{0};
    // Under the two panes' width (the phone layout) one pane shows at a time.
    fw::Rx<bool> m_showingContent{false};
    bool m_builtNarrow = false;
    fw::Region* m_region = nullptr;
};
