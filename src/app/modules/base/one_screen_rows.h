// The two route rows of a screen that is one widget on both sizes: the large screen's, in the
// business shell, and the phone's, where the screen has no frame to leave by and its own back
// control closes the route. Each row's page carries the row's screen name as its object name;
// both rows put their controller with the same binding.
#pragma once

#include "app/shell/feature.h"
#include "app/shell/screen_row.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <vector>

namespace one_screen_rows {

struct Names {
    QString title;
    QString widePath;
    QString wideName;
    QString phonePath;
    QString phoneName;
};

template <typename Screen, typename Controller>
std::vector<AppPages::PageRow> rows(const Names& names, fw::Binding binding)
{
    const QString wideName = names.wideName;
    const QString phoneName = names.phoneName;
    fw::PageFactory wide = [wideName](const fw::RouteContext& ctx) -> QWidget* {
        auto* screen = new Screen(ctx.find<Controller>());
        screen->setObjectName(wideName);
        return screen;
    };
    fw::PageFactory phone = [phoneName](const fw::RouteContext& ctx) -> QWidget* {
        auto* screen = new Screen(ctx.find<Controller>(), [] {
            if (fw::Navigator* navigator = fw::Navigator::root())
                navigator->back();
        });
        screen->setObjectName(phoneName);
        return screen;
    };
    return {AppPages::screenRow<Screen>(
                names.widePath, names.title,
                {.screenName = wideName, .shell = WebShellKind::business, .page = std::move(wide), .bindings = {binding}}),
            AppPages::screenRow<Screen>(names.phonePath, names.title,
                                        {.screenName = phoneName, .page = std::move(phone), .bindings = {binding}})};
}

} // namespace one_screen_rows
