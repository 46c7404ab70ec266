// A phone home page that hands the system back to its controller's double-press rule once it is
// shown: the first press only warns, a second one within the window leaves. A controller gone
// by then lets the route go.
#pragma once

#include "framework/navigator.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace dashboard {

class DoubleBackPage : public QWidget {
public:
    // `press`: the controller's rule, true when the route may be left; it answers true once its
    // controller is gone.
    DoubleBackPage(const QString& objectName, std::function<bool()> press, fw::Navigator* navigator, fw::RouteId route,
                   QWidget* parent = nullptr);

    // The rule of a controller held weakly, so the page never keeps it alive.
    template <typename C>
    static std::function<bool()> ruleOf(const std::shared_ptr<C>& controller)
    {
        std::weak_ptr<C> weak = controller;
        return [weak] {
            auto c = weak.lock();
            return !c || c->handleDoubleBackPress();
        };
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<bool()> m_press;
    QPointer<fw::Navigator> m_navigator;
    fw::RouteId m_route;
    bool m_guarded = false;
};

} // namespace dashboard
