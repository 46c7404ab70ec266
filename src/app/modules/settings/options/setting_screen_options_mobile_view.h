// The settings hub on a phone: the signed-in person's summary, one tile per category and the
// version; a tile opens that category's own page over the hub, drawn from the same sections as
// the desktop's right pane. Back on a category page returns to the tiles.
#pragma once

#include "framework/route_context.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class SettingScreenOptionsController;
struct SettingsSection;

namespace SettingScreenOptionsSections {
// The sections of the category `sectionId` in their order; none for an id the hub does not have.
std::vector<SettingsSection> forSectionId(const QString& sectionId, SettingScreenOptionsController& controller);
} // namespace SettingScreenOptionsSections

class SettingScreenOptionsMobileView final : public fw::ControllerView<SettingScreenOptionsController> {
public:
    explicit SettingScreenOptionsMobileView(std::shared_ptr<SettingScreenOptionsController> controller,
                                            QWidget* parent = nullptr);

private:
    void openSection(const QString& id, const QString& title, const QString& subtitle);
};

// One category's page, pushed over the hub (no route of its own); it uses the hub's controller.
class SettingScreenOptionsMobileSectionView final : public QWidget {
public:
    SettingScreenOptionsMobileSectionView(std::shared_ptr<SettingScreenOptionsController> controller, QString sectionId,
                                          QString title, QString subtitle, fw::DialogHandle handle,
                                          QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<SettingScreenOptionsController> m_controller;
};
