/*
 * Reads the present state of widgets so that checks can assert on it, in many cases straight from
 * private members. The probes keep nothing between calls, and quantity controls are located by the
 * view's own quantityControlIn(), so the answer follows the view's layout. ThemeStateProbe is the
 * exception, as it changes the object it is given.
 */
#include "support/widget_probes.h"

#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/auth_side_rails.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/custom_widgets/text/custom_text.h"

#include <QtWidgets/QLabel>
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/modules/pos/mobile/widgets/pos_mob_catalogue_list.h"
#include "app/modules/splash/shared/views/splash_logo.h"
#include "app/modules/splash/shared/views/splash_screen_view.h"
#include "app/shell/frame/business_day_top_alert_bar.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/theme/theme_state.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>

#include <algorithm>
#include <cmath>

namespace grid {

bool DataTableAreaProbe::showsSkeleton(const DataTableArea& area)
{
    return area.m_stack->currentWidget() == area.m_skeleton;
}

bool DataTableAreaProbe::showsEmptyView(const DataTableArea& area)
{
    return area.m_stack->currentWidget() == area.m_empty;
}

int DataTableAreaProbe::designOverflow(const DataTableArea& area)
{
    if (area.m_options.fitToContent)
        return 0;
    const QMargins pad = area.m_options.outerPadding;
    // With a width of 800 and 20 of padding on each side, 758 pixels are left; a plan 900.4 wide
    // then overflows by 142.4, rounded up to 143. The floor of zero covers an area narrower than
    // its padding.
    const qreal available = std::max(0, area.width() - pad.left() - pad.right() - 2);
    const TableWidths plan = planTableWidths(area.m_options.widths, available);
    return plan.overflow ? int(std::ceil(plan.tableWidth - available)) : 0;
}

} // namespace grid

bool BusinessDayTopAlertBarProbe::lockShown(const BusinessDayTopAlertBar& bar)
{
    // isHidden() reads the lock's own state, so the answer does not depend on the bar's window
    // being on screen, as isVisible() would.
    return bar.m_lock && !bar.m_lock->isHidden();
}

bool PlatformMapPreviewProbe::pinShown(const PlatformMapPreview& preview)
{
    return preview.m_pin && !preview.m_pin->isHidden();
}

CustomIcon* QdChartCardShellProbe::toggleTile(const QdChartCardShell& shell, QdBarLineChartType type)
{
    return type == QdBarLineChartType::bar ? shell.m_barTile : shell.m_lineTile;
}

int QdDonutChartCardProbe::legendTopOffset(const QdDonutChartCard& card)
{
    // Counts only the margin beyond the scaled base: if qdChartPx(4) rounds to 4 and the top
    // margin is 10, the offset is 6.
    return card.m_legendRows ? card.m_legendRows->layout()->contentsMargins().top() - int(std::lround(qdChartPx(4))) : 0;
}

PosCatalogueViewProbe::Control PosCatalogueViewProbe::controlAt(const PosCatalogueGridView& view, const QModelIndex& index)
{
    const PosCatalogueRowPtr row = view.rowOf(index);
    return row ? view.quantityControlIn(*row, view.visualRect(index)) : Control{};
}

PosCatalogueViewProbe::Control PosCatalogueViewProbe::controlAt(const PosProductTableView& view, int row)
{
    // The rectangle has to come from the quantity column's index, as the control is placed inside
    // that one cell and not across the row.
    const QModelIndex index = view.model()->index(row, pos_table::quantity);
    const PosCatalogueRowPtr catalogueRow = view.rowOf(index);
    return catalogueRow ? view.quantityControlIn(*catalogueRow, view.visualRect(index)) : Control{};
}

PosCatalogueViewProbe::Control PosCatalogueViewProbe::controlAt(const PosMobCatalogueListView& view, const QModelIndex& index)
{
    const PosCatalogueRowPtr row = view.rowOf(index);
    return row ? view.quantityControlIn(*row, view.visualRect(index)) : Control{};
}

qreal ScrollableTabBarProbe::maxOffset(const ScrollableTabBar& bar)
{
    return bar.m_scroll->horizontalScrollBar()->maximum();
}

qreal SplashScreenViewProbe::logoOpacity(const SplashScreenView& view)
{
    return view.m_logo ? view.m_logo->opacity() : 0.0;
}

void ThemeStateProbe::setSystemDark(ThemeState& theme, bool dark)
{
    // Recomputing comes after the write, so that it works from the new value.
    theme.m_systemDark.set(dark);
    theme.recompute();
}

namespace testsupport {

qreal hoverProgress(const CustomText& text)
{
    const HoverTextWrapper* wrapper = text.hoverWrapper();
    return wrapper && wrapper->drawsUnderline() ? wrapper->progress() : 0;
}

QRect railRect(const AuthSideRailBase& rail)
{
    const int b = AuthSideRailBase::bleed();
    // Moves each edge inwards: with a bleed of 10, a 100 x 300 geometry at (0, 0) becomes 80 x 280
    // at (10, 10).
    return rail.geometry().adjusted(b, b, -b, -b);
}

bool showsPlaceholder(const sidebar_columns::SideMenuColumnCore& core)
{
    return core.placeholder() != nullptr;
}

QString emptyViewWords(const QWidget* root, const QString& names)
{
    if (!root)
        return {};
    for (const QWidget* w : root->findChildren<const QWidget*>(names + QStringLiteral("NoRecord"))) {
        const auto* view = dynamic_cast<const CustomNoRecord*>(w);
        // Visibility is judged relative to root, so a view counts even while root itself is not on
        // screen; a view of the same name hidden below root is passed over.
        if (!view || !view->isVisibleTo(root))
            continue;
        QString words = view->body()->titleLabel()->text();
        if (const QLabel* subtitle = view->body()->subtitleLabel())
            words += u'\n' + subtitle->text();
        return words;
    }
    return {};
}

} // namespace testsupport
