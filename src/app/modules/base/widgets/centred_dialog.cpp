/*
 * Fills in the popup options for centred dialogs, which differ only in name, barrier dismissal and
 * binding.
 */
#include "app/modules/base/widgets/centred_dialog.h"

#include "app/custom_widgets/dialogs/dialog_observers.h"

namespace centred_dialog {

fw::PopupOptions options(const QString& name, bool dismissible, fw::Binding binding)
{
    fw::PopupOptions options;
    options.kind = fw::RouteKind::Dialog;
    options.placement = fw::Placement::Center;
    options.barrierDismissible = dismissible;
    options.barrierColor = DialogObserver::barrierColor();
    options.name = name;
    // An empty binding is left out, so the list holds only real ones.
    if (binding)
        options.bindings.push_back(std::move(binding));
    return options;
}

} // namespace centred_dialog
