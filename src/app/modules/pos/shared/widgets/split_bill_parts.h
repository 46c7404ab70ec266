// What the split bill widgets share: a label of plain text, the thin bar that moves while a sheet
// reads or writes, and the opening of a sheet over its own controller in the window's centre.
#pragma once

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/modules/base/widgets/centred_dialog.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/routes.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QProgressBar;

namespace split_bill_parts {
// Names, amounts and server texts are shown as they are, never as markup.
QLabel* plainLabel(const QString& text, qreal size, int weight, const QString& objectName = {});

// A bar `height` pixels high that moves without a figure: the sheet is busy, for how long is not known.
QProgressBar* busyStrip(const QString& objectName, int height);

// Opens `View` (made from its controller and the dialog's handle, in the pop-up frame) in the
// window's centre, named `name`, over the controller `make` gives, registered for the sheet's
// route; a tap outside closes it only when `dismissible`. An empty handle while there is no window.
template <typename View, typename Controller>
fw::DialogHandle openSheet(const QString& name, bool dismissible, std::function<std::shared_ptr<Controller>()> make)
{
    fw::Binding binding = [make = std::move(make)](const fw::RouteContext& ctx) { ctx.registry().put(make()); };
    return dialog_parts::openRootDialog(
        [](const fw::RouteContext& ctx) -> QWidget* {
            return new PopDialogFrame(new View(ctx.find<Controller>(), ctx.dialog()), std::nullopt);
        },
        centred_dialog::options(name, dismissible, std::move(binding)));
}

// Waits for the sheet behind `handle`: true only when it closed with true (false when it never
// opened, was cancelled or closed with false).
QCoro::Task<bool> closedWithTrue(fw::DialogHandle handle);
} // namespace split_bill_parts
