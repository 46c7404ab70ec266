// How a route row (app/shell/feature.h, declared by a feature entry) becomes an entry of the
// route table.
//
// guardedEntry gives the entry its one AuthMiddleware (flags from `access`, the screen name for
// its log line) and the guards the row's flags ask for, in their order: the shipping-address
// guard first, then AuthMiddleware, the menu-access guard, then the business-day guard or the
// platform-team role guard. The page is wrapped by responsiveWidget unless `wrap` says bare;
// `shell` names the shell the page frame shows it in (none unless the row says otherwise). Only
// the not-found page and the table links ("/t/:slug") are built with unguardedEntry; entryOf
// picks one of the two by the row's `unguarded` flag.
#pragma once

#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/routes.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace AppPages {

fw::RouteEntry guardedEntry(PageRow row);
fw::RouteEntry unguardedEntry(PageRow row);
fw::RouteEntry entryOf(PageRow row);

// A binding that gives a route a fresh controller under `tag`: the T already registered under that
// tag (an earlier opening of the same screen) is removed and closed first, then `make()` is
// registered under the tag in the route's scope. Screens that share a view type but not a state
// (the start-of-day, end-of-day and combined business-day screens) each use their own tag.
template <typename T>
fw::Binding freshUnderTag(QString tag, std::function<std::shared_ptr<T>()> make)
{
    return [tag = std::move(tag), make = std::move(make)](const fw::RouteContext& ctx) {
        ctx.registry().template remove<T>(tag);
        ctx.registry().template put<T>(make(), fw::Registry::PutOptions{.tag = tag});
    };
}

// The tags of the six business-day screens.
struct BusinessDayTags {
    static inline const QString webCombined = QStringLiteral("biz_day_web_combined");
    static inline const QString mobCombined = QStringLiteral("biz_day_mob_combined");
    static inline const QString webStartOfDay = QStringLiteral("biz_day_web_sod");
    static inline const QString webEndOfDay = QStringLiteral("biz_day_web_eod");
    static inline const QString mobStartOfDay = QStringLiteral("biz_day_mob_sod");
    static inline const QString mobEndOfDay = QStringLiteral("biz_day_mob_eod");
};

} // namespace AppPages
