/*
 * Draws the small pieces the approval listings have in common, taking their state as callbacks and
 * watched values instead of a particular controller. The hint and the business filter are regions
 * whose builder reads the state afresh on each redraw. Watched values are passed by reference, so
 * their owner must outlive the widgets made here.
 */
#include "app/modules/approval_process/views/approval_listing_parts.h"

#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace approval_view {

grid::GridCell tickCell(bool ticked)
{
    return {QStringLiteral("select"), grid::CheckCell{.checked = ticked, .label = ticked ? QStringLiteral("☑") : QStringLiteral("☐")}};
}

QWidget* hintLine(const QString& names, const QString& text, std::function<bool()> shown, std::function<void(fw::Region&)> watch,
                  QWidget* parent)
{
    auto* region = new fw::Region(
        [names, text, shown](QVBoxLayout* into) {
            // Returning without adding a label leaves the region empty but in place, so a later
            // redraw can bring the hint back.
            if (!shown())
                return;
            QLabel* hint = kit::listing_card::muted(text, theme::TextRole::Label, into->parentWidget(), 600);
            hint->setObjectName(names + QStringLiteral("Hint"));
            into->addWidget(hint);
        },
        parent);
    // Without a watch function nothing is subscribed here, and the hint stays as it was first
    // drawn.
    if (watch)
        watch(*region);
    return region;
}

// The condition is asked again only when the tab changes, so it should depend on the tab; other
// state could change without the hint following.
QWidget* tickHint(const QString& names, const fw::Rx<QString>& tab, std::function<bool()> tickable, QWidget* parent)
{
    return hintLine(names, QStringLiteral("ⓘ Select items using checkboxes for batch approval."), std::move(tickable),
                    [&tab](fw::Region& r) { r.watch(tab); }, parent);
}

std::vector<kit::ListingAction> tickActions(TickActions a)
{
    // The label's lambda outlives this call, so it takes its own copy of the counter.
    const auto ticked = a.ticked;
    return {{.text = QStringLiteral("Approve Selected"),
             .objectName = a.names + QStringLiteral("Approve"),
             .onClick = a.approve,
             .primary = true,
             .liveText =
                 [ticked] {
                     // Read each time the label is asked for: 0 ticks give "Approve Selected", 3
                     // give "Approve Selected (3)".
                     const int n = ticked();
                     return n == 0 ? QStringLiteral("Approve Selected") : QStringLiteral("Approve Selected (%1)").arg(n);
                 },
             .shownWhen = a.tickable,
             .icon = MaterialIcon::checkCircle,
             .fill = AppColors::successStatic()},
            {.text = QStringLiteral("Check All"),
             .objectName = a.names + QStringLiteral("CheckAll"),
             .onClick = a.tickAll,
             .primary = true,
             .shownWhen = a.tickable,
             .icon = MaterialIcon::checklist},
            {.text = QStringLiteral("Clear"),
             .objectName = a.names + QStringLiteral("Clear"),
             .onClick = a.clear,
             .shownWhen = a.tickable,
             .icon = MaterialIcon::close}};
}

QWidget* businessFilter(const QString& names, const fw::Rx<DropDown>& chosen, std::function<void()> open, QWidget* parent)
{
    auto* region = new fw::Region(
        [names, &chosen, open](QVBoxLayout* into) {
            auto* button = new QPushButton(into->parentWidget());
            // The business's name on one line, cut with an ellipsis past the control's width.
            const int widest = qRound(customSizeScaler(240));
            // The name is shortened before the icon and arrow are added, so those stay visible. If
            // the limit is 240 pixels and the decoration measures 40, the name gets 240 - 40 - 16
            // = 184. The tooltip carries the full label.
            const QString name = button->fontMetrics().elidedText(chosen.value().label, Qt::ElideRight,
                                                                   widest - button->fontMetrics().horizontalAdvance(QStringLiteral("🏢  ▾")) - 16);
            button->setText(QStringLiteral("🏢 %1 ▾").arg(name));
            button->setMaximumWidth(widest);
            button->setObjectName(names + QStringLiteral("Business"));
            button->setToolTip(chosen.value().label);
            // With the button as context, the connection ends together with the button it belongs
            // to.
            QObject::connect(button, &QPushButton::clicked, button, open);
            into->addWidget(button);
        },
        parent);
    region->watch(chosen);
    return region;
}

} // namespace approval_view
