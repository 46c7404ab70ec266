// The detail panel: a list and the detail of its chosen row, from one description. On a large
// screen the detail sits beside the list (the split layout's secondary panel); in a narrow window
// or on a phone the detail takes the whole page once a row is chosen, with a Back bar under it
// that clears the choice and shows the list again.
//
//     kit::DetailPanelSetup d;
//     d.list = kit::listingPage(std::move(o), this);
//     d.body = [c](QVBoxLayout* into, QWidget* holder) { … the chosen row's detail … };
//     d.watch = [c](fw::Region& detail) { detail.watch(c->detailRecord); };      // rebuilds the detail
//     d.hasSelection = [c] { return !c->selectedItem.value().productId.isEmpty(); };
//     d.watchSelection = [c](fw::Region& choice) { choice.watch(c->selectedItem); };
//     d.onClear = [c] { c->clearSelection(); };
//     layout->addWidget(kit::detailPanel(std::move(d), this));
//
// The detail is an fw::Region: built once, and again once after the frame when what `watch`
// watches changes (a detail whose parts follow their own observables watches nothing), quiet
// once the page is gone. Object names: <objectName> for the split layout,
// <objectName>Detail for the detail.
#pragma once

#include "framework/region.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace kit {

struct DetailPanelSetup {
    QString objectName;
    QWidget* list = nullptr; // the primary panel; the detail panel takes it over
    std::function<void(QVBoxLayout* into, QWidget* holder)> body;
    std::function<void(fw::Region& detail)> watch;
    // Whether a row is chosen: a narrow page shows the detail only then, and moves between list
    // and detail when what `watchSelection` watches changes.
    std::function<bool()> hasSelection;
    std::function<void(fw::Region& choice)> watchSelection;
    // Back from the detail of a narrow page: the screen clears its choice.
    std::function<void()> onClear;
    int listShare = 3;
    int detailShare = 2;
    // Below this width the detail takes the whole page.
    double narrowBreakpoint = 720;
    QString backLabel = QStringLiteral("Back");
};

QWidget* detailPanel(DetailPanelSetup setup, QWidget* parent = nullptr);

// A choice the screen keeps as the chosen row's id (empty: none): a row is chosen while the id is
// set, and Back clears it.
void choiceById(DetailPanelSetup& setup, fw::Rx<QString>& selectedId);

} // namespace kit
