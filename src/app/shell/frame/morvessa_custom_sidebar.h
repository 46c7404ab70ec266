// MorvessaCustomSidebar: a self-contained business sidebar with two looks, chosen by a boolean the
// host owns and passes in (true: the compact rail of icons; false: the full panel of sections).
// It navigates as the shell's side menu column does, through the one sidebar controller, but
// keeps the pointer hover in its own state. A section with children opens a flyout (panel) or a
// pop-up menu (rail) of its children; the row itself never navigates.
//
// While the controller resolves the menus, or before they are loaded, the loading placeholder
// stands in. Both lists share one scroll position, kept in the controller, so a rebuilt sidebar
// (or the other look) starts where the last list stood.
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class PrimaryAndSecondaryMenuWidgetForWebController;
class QScrollArea;
namespace morvessa_sidebar_detail {
class MorvessaTopSection;
class MorvessaBottomItem;
} // namespace morvessa_sidebar_detail

class MorvessaCustomSidebar : public QWidget {
public:
    enum class Mode { placeholder, panel, rail };

    explicit MorvessaCustomSidebar(const fw::Rx<bool>& compact, QWidget* parent = nullptr);
    ~MorvessaCustomSidebar() override;

    // The host hands over another notifier: the sidebar follows that one from now on.
    void setCompact(const fw::Rx<bool>& compact);

    Mode mode() const { return m_mode; }
    // The list on screen; null while the placeholder shows.
    QScrollArea* list() const { return m_list; }
    int hoveredTopIndex() const { return m_hoveredTop; }
    int hoveredBottomIndex() const { return m_hoveredBottom; }
    // The open flyout or pop-up menu of a section, or null.
    QWidget* openMenu() const { return m_menu; }

    // Hover of the sidebar's own rows (set by the rows on pointer enter and leave).
    void setHoveredTop(int index);
    void setHoveredBottom(int index);
    // Opens the children of top section `index` beside `anchor`, or closes them when they are
    // open for that section.
    void toggleChildrenMenu(int index, QWidget* anchor, bool rail);
    void closeMenu();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* buildFullPanel(int sections);
    QWidget* buildRail(int sections);
    void attachList(QScrollArea* list);
    void writeScrollPosition();

    std::shared_ptr<PrimaryAndSecondaryMenuWidgetForWebController> m_controller;
    const fw::Rx<bool>* m_compact = nullptr;
    fw::Subscription m_compactSub;
    fw::SubscriptionBag m_scope;      // the outer choice of content
    fw::SubscriptionBag m_panelScope; // the full panel's bottom block
    Mode m_mode = Mode::placeholder;
    QWidget* m_content = nullptr;
    QScrollArea* m_list = nullptr;
    bool m_listAttached = false;
    std::vector<morvessa_sidebar_detail::MorvessaTopSection*> m_topRows;
    std::vector<morvessa_sidebar_detail::MorvessaBottomItem*> m_bottomRows;
    int m_hoveredTop = -1;
    int m_hoveredBottom = -1;
    // The shared scroll position: where a newly attached list starts, and the saved offset the
    // sidebar jumps to once after its first frame.
    double m_offset = 0;
    double m_savedAtCreation = 0;
    bool m_firstFrameDone = false;
    QPointer<QWidget> m_menu;
    int m_menuSection = -1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
