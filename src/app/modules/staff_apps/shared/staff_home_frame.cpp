/*
 * Assembles a staff home screen from its parts: staffHomeScroll makes the content, staffBottomNav
 * the tab bar, and staffHomeFrame stacks both, with an optional fixed widget on top, into one page
 * that takes ownership of them.
 */
#include "app/modules/staff_apps/shared/staff_home_frame.h"

#include "app/custom_widgets/layout/pull_to_refresh.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QScrollArea>

QWidget* staffHomeScroll(std::function<void(QVBoxLayout*)> build, std::function<void(fw::Region&)> watch, QWidget* parent,
                         std::function<void()> refresh, const fw::Rx<bool>* busy)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the cards follow the width
    auto* content = new fw::Region(std::move(build));
    // Without `watch` nothing is named here for the region to follow. `busy` below matters only
    // when `refresh` is set.
    if (watch)
        watch(*content);
    scroll->setWidget(content);
    if (refresh)
        kit::addPullToRefresh(scroll, std::move(refresh), busy);
    return scroll;
}

QWidget* staffBottomNav(const QString& name, const std::vector<StaffHomeTab>& tabs, QWidget* parent)
{
    return kit::bottomTabBar(name, tabs, parent);
}

QWidget* staffHomeFrame(const QString& objectName, QWidget* scroll, QWidget* bottomBar, QWidget* parent, QWidget* top)
{
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    if (top) {
        top->setParent(page);
        root->addWidget(top);
    }
    // Reparented to the page whatever parent it was made with; stretch 1 gives it the height that
    // `top` and the bar leave.
    scroll->setParent(page);
    root->addWidget(scroll, 1);
    bottomBar->setParent(page);
    root->addWidget(bottomBar);
    return page;
}
