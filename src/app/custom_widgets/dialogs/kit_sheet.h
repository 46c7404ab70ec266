// kit::openSheet: the program's one sheet. A card with a title and a close icon, the owner's body,
// and an action bar with a primary and an optional secondary action, on the dialog frame
// (centred), as a side panel, or hanging from the bottom edge in the phone layout (a window under
// 600 wide; elsewhere a bottom sheet is the centred card).
//
// The primary action is a coroutine the owner gives: while it runs the button shows itself busy
// and neither action nor the close icon runs again; when it answers a value the sheet closes with
// it, and when it answers nothing (a refused form, a failed save) the sheet stays open for the
// person to mend it. The secondary action closes the sheet with no value, after the owner's
// callback when there is one. The caller awaits the typed route outcome, as for any pop-up:
//
//     auto opened = kit::openSheet<Supplier>(std::move(setup));
//     fw::RouteOutcome<Supplier> outcome = co_await fw::guarded(lifeToken(), std::move(opened));
//
// Object names, with names "supplierSheet": "supplierSheet" (the card's content),
// "supplierSheetTitle" (and "supplierSheetTitleIcon"), "supplierSheetClose", "supplierSheetPrimary", "supplierSheetSecondary".
#pragma once

#include "app/custom_widgets/dialogs/pop_dialog_motion.h"
#include "app/theme/material_icon.h"
#include "framework/route_context.h"
#include "framework/routes.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

namespace kit {

enum class SheetPlacement { Centre, Side, Bottom };

// An icon button in the title row before the close icon (a refresh), with its tooltip; it takes
// no tap while `blocked` says so or the primary action runs. Named `name`.
struct SheetHeaderAction {
    MaterialIcon icon{};
    QString tooltip;
    QString name;
    std::function<void()> run;
    const fw::Rx<bool>* blocked = nullptr;
};

struct SheetCore {
    QString title;
    // An icon in the primary colour before the title, saying what the sheet holds (a receipt
    // for a record); none by default. Named as the title with "Icon" after it.
    std::optional<MaterialIcon> titleIcon;
    // A muted line under the title (<names>Subtitle); none when empty.
    QString subtitle;
    // A part right after the title in its row (a record's status pill), the close icon still at
    // the row's far end; none by default.
    std::function<QWidget*(QWidget* parent)> besideTitle;
    // The subtitle may be selected with the mouse and copied (a record's number).
    bool subtitleSelectable = false;
    std::vector<SheetHeaderAction> headerActions;
    // The close icon's tooltip; none when empty.
    QString closeTooltip;
    QString names;
    SheetPlacement placement = SheetPlacement::Centre;
    bool dismissible = true; // a tap outside (or Escape, but not on the dialog frame) closes it with no value
    std::function<QWidget*(const fw::RouteContext& ctx, QWidget* parent)> body;
    QString primaryText = QStringLiteral("Save");
    // The primary's words while it runs; empty: the words it had (a label the owner keeps).
    QString busyText = QStringLiteral("Saving…");
    std::function<QCoro::Task<std::optional<std::any>>()> primary;
    QString secondaryText; // empty: no secondary action
    std::function<void()> secondary;
    // A primary action whose words and availability change while the sheet is open (the
    // owner's observables, which must live as long as the sheet: hold their owner in `body` or
    // `primary`). A blocked action neither shows itself enabled nor runs.
    const fw::Rx<QString>* primaryLabel = nullptr;
    const fw::Rx<bool>* primaryBlocked = nullptr;
    // A centred sheet wider than the kit's dialogs (a month's calendar): its width as a share
    // of the window's. None: the dialog's own width.
    std::optional<qreal> widthFraction;
    // With `widthFraction`: the most height, as a share of the window's (none: the window's).
    std::optional<qreal> maxHeightFraction;
    // A body that changes its height while the sheet is open (figures that replace their
    // placeholders) makes the sheet take its height again; off, the sheet keeps the height it
    // was given and a body grown since scrolls.
    bool followsBodyHeight = false;
    // How a centred sheet on the dialog frame comes and goes (the frame's own motion unless given).
    std::optional<PopDialogMotion> motion;
    // A centred sheet's own size limits and backdrop (the frame's own unless given).
    PopDialogShape shape;
    // A body that carries its own heading (a band tinted by its state): no title row and no
    // close icon, so the sheet closes only through its own actions. Such a body fits itself to
    // the height it is given and does not scroll as a whole.
    bool bodyHeading = false;
    // The primary action as one button across the sheet's width, with no secondary beside it.
    bool primaryAcross = false;
    // A 40 x 4 rounded bar centred over the title row (<names>Handle): the grip of a sheet pulled
    // up from the bottom, which a drag downwards puts away in the phone layout.
    bool dragHandle = false;
    // Off: the title row has no close icon, and the sheet closes only through its actions.
    bool closeIcon = true;
};

// The untyped sheet; its outcome holds what the primary action answered.
fw::DialogHandle openSheetRoute(SheetCore core);

template <typename T>
struct SheetSetup {
    QString title;
    std::optional<MaterialIcon> titleIcon; // as SheetCore's
    QString subtitle;                      // as SheetCore's
    std::function<QWidget*(QWidget* parent)> besideTitle; // as SheetCore's
    bool subtitleSelectable = false;       // as SheetCore's
    std::vector<SheetHeaderAction> headerActions;
    QString closeTooltip;
    QString names;
    SheetPlacement placement = SheetPlacement::Centre;
    bool dismissible = true;
    std::function<QWidget*(const fw::RouteContext& ctx, QWidget* parent)> body;
    QString primaryText = QStringLiteral("Save");
    QString busyText = QStringLiteral("Saving…");
    // A value closes the sheet with it; nothing keeps it open.
    std::function<QCoro::Task<std::optional<T>>()> primary;
    QString secondaryText;
    std::function<void()> secondary;
    const fw::Rx<QString>* primaryLabel = nullptr;
    const fw::Rx<bool>* primaryBlocked = nullptr;
    std::optional<qreal> widthFraction; // as SheetCore's
    std::optional<qreal> maxHeightFraction;
    bool followsBodyHeight = false;     // as SheetCore's
    bool dragHandle = false;            // as SheetCore's
    bool closeIcon = true;              // as SheetCore's
    bool primaryAcross = false;         // as SheetCore's
};

namespace detail {
// Takes the action by value: the sheet may close while it runs.
template <typename T>
QCoro::Task<std::optional<std::any>> untyped(std::function<QCoro::Task<std::optional<T>>()> action)
{
    auto running = action();
    std::optional<T> value = co_await std::move(running);
    if (!value)
        co_return std::nullopt;
    std::optional<std::any> out{std::any(std::move(*value))};
    co_return out;
}
} // namespace detail

template <typename T>
fw::TypedRouteResult<T> openSheet(SheetSetup<T> setup)
{
    SheetCore core;
    core.title = std::move(setup.title);
    core.titleIcon = setup.titleIcon;
    core.subtitle = std::move(setup.subtitle);
    core.besideTitle = std::move(setup.besideTitle);
    core.subtitleSelectable = setup.subtitleSelectable;
    core.headerActions = std::move(setup.headerActions);
    core.closeTooltip = std::move(setup.closeTooltip);
    core.names = std::move(setup.names);
    core.placement = setup.placement;
    core.dismissible = setup.dismissible;
    core.body = std::move(setup.body);
    core.primaryText = std::move(setup.primaryText);
    core.busyText = std::move(setup.busyText);
    if (setup.primary)
        core.primary = [action = std::move(setup.primary)] { return detail::untyped<T>(action); };
    core.secondaryText = std::move(setup.secondaryText);
    core.secondary = std::move(setup.secondary);
    core.primaryLabel = setup.primaryLabel;
    core.primaryBlocked = setup.primaryBlocked;
    core.widthFraction = setup.widthFraction;
    core.maxHeightFraction = setup.maxHeightFraction;
    core.followsBodyHeight = setup.followsBodyHeight;
    core.dragHandle = setup.dragHandle;
    core.closeIcon = setup.closeIcon;
    core.primaryAcross = setup.primaryAcross;
    const fw::DialogHandle handle = openSheetRoute(std::move(core));
    if (handle.id() != 0)
        return handle.template outcome<T>();
    fw::Completer<fw::RouteExit> none; // nothing opened: an outcome already over
    none.complete(fw::RouteExit{fw::RouteEnd::Refused, {}});
    return {0, none.completion()};
}

} // namespace kit
