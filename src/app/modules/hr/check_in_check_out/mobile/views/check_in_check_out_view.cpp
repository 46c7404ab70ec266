/*
 * Builds the phone screen as a listing page above a footer button, both drawn from one controller.
 * The body is rebuilt when the loading, status or session values change, while the footer is
 * rebuilt when the checked-in state flips and otherwise follows a shared enabled flag. A press
 * runs the controller's action, and its result, when there is one, goes to the caller's callback.
 * The day's record is read last, once everything that reacts to it is in place.
 */
#include "app/modules/hr/check_in_check_out/mobile/views/check_in_check_out_view.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"
#include "app/modules/hr/check_in_check_out/shared/views/check_in_panels.h"
#include "app/modules/hr/shared/hr_phone_cards.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>

namespace check_in_phone_view {

// The footer's one action; a finished check-in or check-out hands its result on.
QCoro::Task<void> runCheckInAction(std::shared_ptr<CheckInCheckOutController> c, std::function<void(CheckInResult)> onDone)
{
    auto acting = c->performAction();
    const std::optional<CheckInResult> result = co_await fw::guarded(c->lifeToken(), std::move(acting));
    // Nothing comes back when the action was blocked, refused or failed, so the callback runs for
    // a completed one only; an empty callback is skipped as well.
    if (result && onDone)
        onDone(*result);
}

} // namespace check_in_phone_view

void buildScreen(CheckInCheckOutView& view, std::function<void()> onBack, std::function<void(CheckInResult)> onDone)
{
    CheckInCheckOutController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("checkIn"), QStringLiteral("Check In / Check Out"),
                                                    std::move(onBack), QStringLiteral("checkInPanel"));
    o.onRefresh = [c] { fw::spawn(c->refreshAttendance(), QStringLiteral("checkIn.refresh")); };
    o.contentMargins = QMargins(15, theme::space::m, 15, 0);
    o.searchField = false;
    o.spacing = 12;
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->isLoading)
            .watch(c->isCheckedIn)
            .watch(c->checkInTimeText)
            .watch(c->checkOutTimeText)
            .watch(c->checkInLocationText);
    };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->setSpacing(12);
        check_in_panels::build(c, into, holder, check_in_panels::Layout::phone);
    };
    auto* layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::listingPage(std::move(o), &view), 1);

    // "Check In" or "Check Out", held while today's record or the position is being read.
    auto enabled = std::make_shared<fw::Rx<bool>>(!c->actionBlocked.value());
    // The press handler holds the controller weakly and locks it at the press, so the footer does
    // not keep it alive. The action then holds it through its own shared pointer until it ends.
    std::weak_ptr<CheckInCheckOutController> held = view.sharedController();
    // Each rebuild hands the new button the same shared flag, so it keeps following the
    // subscription below.
    auto* footer = new fw::Region([c, enabled, held, onDone = std::move(onDone)](QVBoxLayout* into) {
        into->setContentsMargins(0, 0, 0, 0);
        into->addWidget(hr_phone_cards::footerRow(
            {{c->isCheckedIn.value() ? QStringLiteral("Check Out") : QStringLiteral("Check In"), QStringLiteral("checkInMain"), enabled,
              [held, onDone] {
                  if (auto self = held.lock())
                      fw::spawn(check_in_phone_view::runCheckInAction(self, onDone), QStringLiteral("checkIn.action"));
              }}},
            nullptr));
    }, &view);
    footer->setObjectName(QStringLiteral("checkInFooter"));
    // The phone's button keeps its words while the position is read; it is only held.
    footer->watch(c->isCheckedIn);
    // Turns blocked into its opposite without rebuilding the footer: blocked true sets enabled
    // false.
    view.bindings() += c->actionBlocked.subscribe([enabled](const bool& blocked) { enabled->set(!blocked); });
    layout->addWidget(footer);

    // The day's record is read as the screen opens.
    fw::spawn(c->checkCurrentStatus(), QStringLiteral("checkIn.status"));
}
