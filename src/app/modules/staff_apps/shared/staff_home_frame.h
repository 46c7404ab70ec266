// The frame the cook's and the rider's home screens share: the home's content in a scroll area,
// built again whenever what it reads changes, over a bottom bar of tabs whose first is the home
// itself.
#pragma once

#include "app/custom_widgets/layout/bottom_tab_bar.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class QVBoxLayout;
class QWidget;
namespace fw {
class Region;
}

// One tab: its icon and label, and whether it is the page's own.
using StaffHomeTab = kit::BottomTab;

// The scrolling content: `build` fills it, `watch` names what it reads. With `refresh`, pulling
// the content down from its top runs it, the line over it following `busy` (the load's flag).
QWidget* staffHomeScroll(std::function<void(QVBoxLayout*)> build, std::function<void(fw::Region&)> watch, QWidget* parent,
                         std::function<void()> refresh = {}, const fw::Rx<bool>* busy = nullptr);
// The bar of tabs, named `name`.
QWidget* staffBottomNav(const QString& name, const std::vector<StaffHomeTab>& tabs, QWidget* parent);
// The home page: the scrolling content over the bar; `top`, when given, stays above the content
// while it scrolls.
QWidget* staffHomeFrame(const QString& objectName, QWidget* scroll, QWidget* bottomBar, QWidget* parent,
                        QWidget* top = nullptr);
