// What the deletion progress dialogs show alike: a band tinted by the run's state with its icon,
// heading, what is being deleted and, while the run goes, a small spinner; the status line; the
// time-stamped log (its newest line in view); and the outcome box once the run has ended. Object
// names are the dialog's `names` followed by "Band", "BandIcon", "Heading", "Subject", "Spinner",
// "Status", "Log", "OutcomeBox" and "Outcome" (the outcome's text).
#pragma once

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/theme/material_icon.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QRgb>

class QVBoxLayout;

namespace deletion_progress_parts {

// The band's tint and ink in the light look, then in the dark one, its icon and its heading;
// `busy` puts the spinner at the band's end.
struct Look {
    QRgb tint;
    QRgb ink;
    QRgb darkTint;
    QRgb darkInk;
    MaterialIcon icon;
    QString heading;
    bool busy = false;
};

// The looks of a run that deletes, has deleted, or has failed.
Look deleting(QString heading);
Look succeeded();
Look failed();

void addBandStatusAndLog(QVBoxLayout* into, const QString& names, const Look& look, const QString& subject, const QString& status,
                         const QStringList& lines);
// A green box with a tick or a red one with an error sign, holding `text`.
void addOutcome(QVBoxLayout* into, const QString& names, bool ok, const QString& text);

// The dialog both run in: a card at most 600 wide and 80 % of the window high over a backdrop at
// half the foreground's strength, fading in over 300 ms; closed neither by the backdrop nor by a
// close icon (the band is its heading), only by its OK across the card. The owner gives the body
// and the primary action.
kit::SheetCore sheet(const QString& names);

template <typename T>
fw::TypedRouteResult<T> open(kit::SheetCore core)
{
    const fw::DialogHandle handle = kit::openSheetRoute(std::move(core));
    if (handle.id() != 0)
        return handle.template outcome<T>();
    fw::Completer<fw::RouteExit> none; // nothing opened: an outcome already over
    none.complete(fw::RouteExit{fw::RouteEnd::Refused, {}});
    return {0, none.completion()};
}

} // namespace deletion_progress_parts
