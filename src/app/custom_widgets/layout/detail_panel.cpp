/*
 * Turns one setup into a split layout holding the list and a region for the detail. Two regions do
 * the work: the detail rebuilds its content through the body callback, and a hidden one has no
 * content and only reports that the choice changed. Each callback is optional and is tested before
 * it is called.
 */
#include "app/custom_widgets/layout/detail_panel.h"

#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>

namespace kit {

QWidget* detailPanel(DetailPanelSetup d, QWidget* parent)
{
    auto body = std::move(d.body);
    auto* detail = new fw::Region(
        [body](QVBoxLayout* into) {
            into->setSpacing(theme::space::m);
            if (body)
                body(into, into->parentWidget());
        },
        nullptr);
    detail->setObjectName(d.objectName + QStringLiteral("Detail"));
    // A gap on each side of the divider.
    detail->body()->setContentsMargins(theme::space::xl, 0, 0, 0);
    if (d.list)
        d.list->setContentsMargins(0, 0, theme::space::xl, 0);

    WebSplitPanelOptions options;
    options.primaryFlex = d.listShare;
    options.secondaryFlex = d.detailShare;
    options.narrowBreakpoint = d.narrowBreakpoint;
    options.backLabel = d.backLabel;
    options.stepMode = WebSplitPanelStepMode::selectionDriven;
    // Without a hasSelection callback this is false, the same as no row chosen.
    options.hasSelection = d.hasSelection && d.hasSelection();
    options.onBack = d.onClear;
    auto* split = new WebSplitPanelLayout(d.list, detail, options, parent);
    split->setObjectName(d.objectName);
    if (d.watch)
        d.watch(*detail);
    // The choice moves a narrow page between its two steps in the same event.
    if (d.hasSelection && d.watchSelection) {
        auto* choice = new fw::Region({}, detail); // outside its layout: no build takes it away
        choice->hide();
        // The callback is copied because the setup is local to this call and gone by the time a
        // change arrives.
        choice->setOnChange([split, hasSelection = d.hasSelection] { split->setHasSelection(hasSelection()); });
        d.watchSelection(*choice);
    }
    return split;
}

void choiceById(DetailPanelSetup& setup, fw::Rx<QString>& selectedId)
{
    // The three callbacks hold a reference, not a copy, so selectedId has to outlive the panel
    // built from this setup.
    setup.hasSelection = [&selectedId] { return !selectedId.value().isEmpty(); };
    setup.watchSelection = [&selectedId](fw::Region& choice) { choice.watch(selectedId); };
    setup.onClear = [&selectedId] { selectedId.set(QString()); };
}

} // namespace kit
