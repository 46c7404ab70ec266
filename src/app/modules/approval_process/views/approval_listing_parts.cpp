#include "app/modules/approval_process/views/approval_listing_parts.h"

#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/theme/theme_tokens.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace approval_view {

grid::GridCell tickCell(bool tickable, bool ticked)
{
    const QString mark = !tickable ? QString() : ticked ? QStringLiteral("☑") : QStringLiteral("☐");
    return grid::TableDesignUtil::normalDataGridCell(QStringLiteral("select"), mark);
}

QWidget* hintLine(const QString& names, const QString& text, std::function<bool()> shown, std::function<void(fw::Region&)> watch,
                  QWidget* parent)
{
    auto* region = new fw::Region(
        [names, text, shown](QVBoxLayout* into) {
            if (!shown())
                return;
            QLabel* hint = kit::listing_card::muted(text, theme::TextRole::Label, into->parentWidget(), 600);
            hint->setObjectName(names + QStringLiteral("Hint"));
            into->addWidget(hint);
        },
        parent);
    if (watch)
        watch(*region);
    return region;
}

QWidget* tickHint(const QString& names, const fw::Rx<QString>& tab, std::function<bool()> tickable, QWidget* parent)
{
    return hintLine(names, QStringLiteral("ⓘ Select items using checkboxes for batch approval."), std::move(tickable),
                    [&tab](fw::Region& r) { r.watch(tab); }, parent);
}

std::vector<kit::ListingAction> tickActions(TickActions a)
{
    const auto ticked = a.ticked;
    return {{QStringLiteral("Approve Selected"), a.names + QStringLiteral("Approve"), a.approve, true,
             [ticked] {
                 const int n = ticked();
                 return n == 0 ? QStringLiteral("Approve Selected") : QStringLiteral("Approve Selected (%1)").arg(n);
             },
             a.tickable},
            {QStringLiteral("Check All"), a.names + QStringLiteral("CheckAll"), a.tickAll, false, {}, a.tickable},
            {QStringLiteral("Clear"), a.names + QStringLiteral("Clear"), a.clear, false, {}, a.tickable}};
}

QWidget* businessFilter(const QString& names, const fw::Rx<DropDown>& chosen, std::function<void()> open, QWidget* parent)
{
    auto* region = new fw::Region(
        [names, &chosen, open](QVBoxLayout* into) {
            auto* button = new QPushButton(QStringLiteral("🏢 %1 ▾").arg(chosen.value().label), into->parentWidget());
            button->setObjectName(names + QStringLiteral("Business"));
            button->setToolTip(QStringLiteral("Business"));
            QObject::connect(button, &QPushButton::clicked, button, open);
            into->addWidget(button);
        },
        parent);
    region->watch(chosen);
    return region;
}

} // namespace approval_view
