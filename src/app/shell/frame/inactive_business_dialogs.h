// What the staff of a deactivated business see, and the administrator's prompt for the reason.
//
//   buildLoginBlockScaffold  the full-window block page: the dark inactive panel with the block
//                            note, "Yes, Logout" and (when given) "Switch Profile", centred on a
//                            dark surface in a scrollable area
//   businessInactiveBlockPage  the page of the block route: the business of the route's
//                            arguments (else the session's default one); switching is offered
//                            when another business of the user is active; logging out signs out
//                            through the session service
//   promptInactiveReason     the compact dialog asking for the reason (at least 10 characters
//                            after trimming); its outcome is the trimmed reason, none when
//                            cancelled: `co_await promptInactiveReason().outcome<QString>()`
//   openSwitchProfileFlow    opens the registered profile switcher
//
// The realtime deactivation notice is StatusNoticeDialogs::showBusinessDeactivation.
#pragma once

#include "app/models/business.h"
#include "framework/route_context.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

struct InactiveBlockLayout {
    qreal sideInset = 0; // left and right
    qreal topInset = 0;  // top and bottom
    qreal maxWidth = 0;
    qreal panelWidth = 0;
};

class BusinessInactiveDialogs {
public:
    static constexpr int kMinimumReasonLength = 10;

    static QWidget* buildLoginBlockScaffold(const Business& business, std::function<void()> onLogout,
                                            std::function<void()> onSwitch = {});
    // Where the block page puts its panel in a window `windowWidth` wide: 40 from the sides from
    // 720 up (20 below), 28 from the top and bottom, between 320 and 760 wide (640 below 720).
    static InactiveBlockLayout blockLayout(qreal windowWidth);

    static fw::DialogHandle promptInactiveReason();
    // The reason the prompt accepts: the trimmed text when it has at least 10 characters.
    static std::optional<QString> acceptedReason(const QString& text);

    static void openSwitchProfileFlow();
};

// The page factory of BusinessInactiveHandler::kBlockRoute.
QWidget* businessInactiveBlockPage(const fw::RouteContext& ctx);
