// The frame the cook's and the rider's home screens share: the home's content in a scroll area,
// built again whenever what it reads changes, over a bottom bar of tabs whose first is the home
// itself.
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class QVBoxLayout;
class QWidget;
namespace fw {
class Region;
}

struct StaffHomeTab {
    QString name;
    QString label;
    bool active = false;         // the home's own tab: drawn chosen, a press changes nothing
    std::function<void()> onTap; // the others open their screen
};

// The scrolling content: `build` fills it, `watch` names what it reads. With `refresh`, pulling
// the content down from its top runs it, the line over it following `busy` (the load's flag).
QWidget* staffHomeScroll(std::function<void(QVBoxLayout*)> build, std::function<void(fw::Region&)> watch, QWidget* parent,
                         std::function<void()> refresh = {}, const fw::Rx<bool>* busy = nullptr);
// The bar of tabs, named `name`.
QWidget* staffBottomNav(const QString& name, const std::vector<StaffHomeTab>& tabs, QWidget* parent);
// The home page: the scrolling content over the bar.
QWidget* staffHomeFrame(const QString& objectName, QWidget* scroll, QWidget* bottomBar, QWidget* parent);
