// Pieces both dashboards' screens are built from: the empty panel with its refresh button, the
// section bands, the period buttons, the compact labelled switch, the loading skeletons and the
// grid rules that follow the width.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <QtCore/QMargins>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include "framework/clock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class BusinessDashboardDesktopController;

class BusinessDashboardDesktopController;
class QLabel;
class SystemAdminDashboardDesktopController;
class QVBoxLayout;
namespace dashboard {
struct PeriodFilter;
}
namespace fw {
class Region;
}

namespace dashboard_ui {

// KPI columns for the available width: 5 from 900, 4 from 600, 3 from 400, 2 from 300, else 1.
int kpiColumns(int width);
// Chart pairs stand side by side from this width on.
constexpr int kChartPairWidth = 940;
constexpr int kHeaderRowWidth = 920;

QLabel* plainLabel(const QString& text, double size, int weight, const QColor& color, QWidget* parent = nullptr);
// A card with the dashboard's rounded, bordered frame.
QWidget* elevatedCard(QWidget* parent = nullptr);
// "No dashboard data for the selected period. …" (or `message`) and a "Refresh" button.
QWidget* metricsEmptyPanel(const QString& message, std::function<void()> onRefresh);
// A band with a badge glyph, a title and a line under it.
QWidget* sectionBand(char16_t glyph, const QString& title, const QString& subtitle);
// The same band with its glyph in white on a gradient of `tile`, a thin rule above and below, and
// `insetH` (design length) at both sides.
struct SectionBandLook {
    QColor tile;
    bool rules = true;
    int insetH = 16;
};
QWidget* sectionBand(char16_t glyph, const QString& title, const QString& subtitle, const SectionBandLook& look);

// What the owner's dashboard page shows in its own way on the desk and on the phone; each part is
// made when the page reaches it.
struct OwnerPageParts {
    QString scrollName;
    QMargins margins;
    std::function<QWidget*()> header;
    std::function<QWidget*()> figures;
    char16_t bandGlyph = 0;
    QString bandSubtitle;
    std::function<QWidget*()> charts;
};
// The owner's dashboard page: "no access" with the way out when no dashboard menu is theirs; else,
// in a scrolling column, the header, the business day's banner, the low-stock alert, the figures,
// the "Analytics & Insights" band and the charts.
void buildOwnerPage(const std::shared_ptr<BusinessDashboardDesktopController>& controller, QWidget* page, QVBoxLayout* into,
                    const OwnerPageParts& parts);
// One button per label; the one at `selected` is highlighted; a press calls `onPick` with its index.
QWidget* periodButtons(const std::vector<QString>& labels, int selected, std::function<void(int)> onPick);
// The period buttons of `filters`, the one keyed `selectedKey` highlighted (none matching: the one
// at `unmatched`, -1 for none); a press hands its filter to `onPick`.
// The phone's period chips: one pill per filter in a row that scrolls sideways, 8 apart; a tap, on
// the chosen one too, picks its filter.
QWidget* periodChips(const std::vector<dashboard::PeriodFilter>& filters, const QString& selectedKey,
                     std::function<void(const dashboard::PeriodFilter&)> onPick);
QWidget* periodFilterButtons(const std::vector<dashboard::PeriodFilter>& filters, const QString& selectedKey, int unmatched,
                             std::function<void(const dashboard::PeriodFilter&)> onPick);
// What the owner's pages are built again on: the figures and their loading, the chart type, the
// period, the theme, the access, the two switches and the business's name.
fw::Region& watchOwnerPage(fw::Region& region, const BusinessDashboardDesktopController& c);
// What the platform team's page is built again on: the figures and their loading, the chart type,
// the period, the theme, the failure and the application configuration's state.
fw::Region& watchAdminPage(fw::Region& region, const SystemAdminDashboardDesktopController& c);
// A region over the whole of `page`, edge to edge, that `build` fills; the caller names what it watches.
fw::Region* wholePageRegion(QWidget* page, std::function<void(QVBoxLayout*)> build);
// A shimmering placeholder of that height, full width.
QWidget* skeleton(int height);
// The skeleton blocks of a KPI card of `size`: the icon, the growth pill, the title, the value and
// the footer line, placed where the card draws them.
std::vector<QRectF> kpiSkeletonBlocks(const QSizeF& size);
// The skeleton blocks of a chart card of `size`: the title bar, four filter pills and the switch
// square in its header, the body and, with `footer`, two legend placeholders under the body.
std::vector<QRectF> chartSkeletonBlocks(const QSizeF& size, bool footer);
// A KPI card's loading skeleton, `height` high: the card's outline around its blocks.
QWidget* kpiSkeleton(int height);
// A chart card's loading skeleton, `height` high and full width.
QWidget* chartSkeleton(int height, bool footer);
// The filled "Add Business" button of the platform team's header.
QWidget* addBusinessButton(std::function<void()> onPress);
// A thin indeterminate progress bar, full width.
QWidget* thinProgressBar();
// The bordered box saying the application configuration is not on the back end yet, with its
// "Insert App Configurations" button, active only while `canInsert`.
QWidget* appConfigBanner(bool canInsert, std::function<void()> onInsert);
// A pair of cards: side by side (with flex factors) or stacked.
QWidget* barPieRow(QWidget* bar, QWidget* pie, bool stacked, int barFlex = 1, int pieFlex = 1);

// A compact switch with its label that shows the value it is given and reports a tap on the switch
// (not on its label) with the value asked for; it never moves by itself. The switch keeps the slot of the app's switch but is
// drawn smaller inside it, and its hint opens sooner than the platform's tooltips, after
// kTooltipDelay of the pointer resting on it (on fw::Clock).
class LabeledSwitch : public QWidget {
public:
    static constexpr QSizeF kSwitchSlot{40, 22};
    static constexpr double kDrawnScale = 0.78;
    static constexpr double kLabelGap = 2;
    static constexpr std::chrono::milliseconds kTooltipDelay{350};

    LabeledSwitch(const QString& label, bool value, const QString& tooltip, std::function<void(bool)> onChange,
                  QWidget* parent = nullptr);
    bool value() const { return m_value; }
    void setValue(bool value);
    // Where the switch is drawn, in the widget: the one place a press turns it.
    QRectF switchArea() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void cancelHint();

    QString m_label;
    bool m_value;
    std::function<void(bool)> m_onChange;
    fw::Timer m_hintTimer;
};

// The owner's alerts control while the order tone is locked: a small round red button with a
// white ringing bell (<name>), whose press asks for the tone's unlock; null once the tone is
// unlocked, so a page that watches the unlock flag is rebuilt without it. `tip` is its tooltip
// (none when empty).
QWidget* enableAlertsButton(const QString& name, const QString& tip, QWidget* parent);

// A switch (<name>) showing a saved flag, `onHint` or `offHint` as its tooltip by the flag; a tap
// asks `ask` for the other value, and a tap that would ask for the value shown asks nothing.
LabeledSwitch* flagSwitch(const QString& label, bool on, const QString& onHint, const QString& offHint, const QString& name,
                          std::function<void(bool)> ask);

} // namespace dashboard_ui
