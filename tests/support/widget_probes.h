// Read-backs of kit and shell widgets for checks: which of its parts a widget shows now and
// where it placed them. Each probe is a friend of the one widget it reads, or reads only what
// the widget offers anyway.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include "app/custom_widgets/charts/qd_chart_models.h"
#include "app/modules/pos/item_listings/widgets/pos_quantity_control.h"

#include <utility>

class AuthSideRailBase;
class BusinessDayTopAlertBar;
class CustomText;
class CustomIcon;
class PlatformMapPreview;
class QdChartCardShell;
class PosCatalogueGridView;
class PosMobCatalogueListView;
class PosProductTableView;
class QModelIndex;
class QdDonutChartCard;
class ScrollableTabBar;
class SplashScreenView;
class ThemeState;

namespace grid {
class DataTableArea;

struct DataTableAreaProbe {
    static bool showsSkeleton(const DataTableArea& area);
    static bool showsEmptyView(const DataTableArea& area);
    // Past the frame's inside by this many pixels, the design columns of a table that does not
    // fit to its content make it scroll sideways once it shows rows (0: they fit). Told while
    // the skeleton or the empty view stands in for the table too.
    static int designOverflow(const DataTableArea& area);
};
} // namespace grid

namespace sidebar_columns {
class SideMenuColumnCore;
}

struct BusinessDayTopAlertBarProbe {
    static bool lockShown(const BusinessDayTopAlertBar& bar);
};

struct PlatformMapPreviewProbe {
    static bool pinShown(const PlatformMapPreview& preview);
};

struct QdChartCardShellProbe {
    // The bar (or line) toggle tile; null when there is no toggle.
    static CustomIcon* toggleTile(const QdChartCardShell& shell, QdBarLineChartType type);
};

struct QdDonutChartCardProbe {
    // How far down the legend's rows start now.
    static int legendTopOffset(const QdDonutChartCard& card);
};

// Where a tile's, row's or card's quantity control stands now, in viewport coordinates, and
// what it shows.
struct PosCatalogueViewProbe {
    using Control = std::pair<pos_catalogue::QuantityControl, pos_quantity::Parts>;
    static Control controlAt(const PosCatalogueGridView& view, const QModelIndex& index);
    static Control controlAt(const PosProductTableView& view, int row);
    static Control controlAt(const PosMobCatalogueListView& view, const QModelIndex& index);
};

struct ScrollableTabBarProbe {
    static qreal maxOffset(const ScrollableTabBar& bar);
};

struct SplashScreenViewProbe {
    // The logo's opacity now (0 when there is no logo).
    static qreal logoOpacity(const SplashScreenView& view);
};

struct ThemeStateProbe {
    // What a platform that reports its colour scheme would tell.
    static void setSystemDark(ThemeState& theme, bool dark);
};

class QWidget;

namespace testsupport {

// 0 … 1: how far the hover underline has grown (0 when none is drawn).
qreal hoverProgress(const CustomText& text);
// The rail itself in the parent's coordinates (the geometry less the bleed).
QRect railRect(const AuthSideRailBase& rail);
bool showsPlaceholder(const sidebar_columns::SideMenuColumnCore& core);
// The words of a listing's empty view (<names>NoRecord) shown under `root`: its title, and its
// subtitle on a line of its own when it has one; empty while no such view is shown.
QString emptyViewWords(const QWidget* root, const QString& names);

} // namespace testsupport
