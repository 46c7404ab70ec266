/*
 * Shows what a composite product costs, either from catalogue prices with options to choose or
 * from purchase history with a chart. The controller holds the product, the mode and the choices;
 * the view subscribes to them and replaces its single content widget on a change, showing a wait,
 * a refusal, the history or the catalogue breakdown. Clicks on modes and options go to the
 * controller and come back as such a rebuild, while opening a variation is remembered in the view
 * itself. History panels follow their own history objects and redraw without the view. The same
 * view also fills a bottom sheet, which closes the controller when it is destroyed.
 */
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/cards/report_components.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/decimal.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/text/pixel_label.h"
#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/core/config/config_readers.h"
#include "app/base/json/json_read.h"
#include "app/core/session/app_config_store.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/screen_size_utils.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>

#include <algorithm>

namespace {

QLabel* costLabel(const QString& text, QWidget* parent, int px = 14, QFont::Weight weight = QFont::Normal,
                  const char* name = nullptr)
{
    QLabel* l = kit::pixelLabel(text, px, weight, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// For catalogue amounts, which are whole currency units; history amounts go through
// costMoneyMinor(), and mixing the two would be wrong by a factor of 100. The cast names the
// overload exactly, since int64_t and qint64 are different types on some platforms.
QString costMoney(int64_t whole)
{
    return AppUtils::formatCurrency(qint64(whole));
}

// For history amounts, which count hundredths of a unit, as the chart's division by 100 shows.
// They are scaled once more to Decimal's raw form: 1250, meaning 12.50, is handed over as 125000.
QString costMoneyMinor(int64_t minor)
{
    return AppUtils::formatCurrency(Decimal::fromRaw(minor * 100));
}

QFrame* costCard(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("costCard"));
    // The id selector keeps background and border on the frame itself; declarations without a
    // selector would reach the labels inside as well. The colours are read once, when the card is
    // made.
    f->setStyleSheet(QStringLiteral("#costCard{background:%1;border:1px solid %2;border-radius:10px;}")
                         .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
    return f;
}

// A cost card inside a plain holder of its own name (the card's look goes by the card's name).
QWidget* namedCostCard(QFrame* card, const QString& name, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(name);
    auto* line = new QVBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    // The holder now owns the card. Callers go on filling the card through their own pointer but
    // must put the returned holder, not the card, into their layout.
    card->setParent(holder);
    line->addWidget(card);
    return holder;
}

// The name of the configured sub-unit a component is counted in; "N/A" without a code, the code
// itself when no configured sub-unit has it (or has no name).
QString costUnitName(const QString& code)
{
    if (code.isEmpty())
        return QStringLiteral("N/A");
    jsonio::ReadStatus status;
    const auto [unit, subUnit] = config::findConfigUnit(AppConfigStore::current(), code, status);
    // A match is judged by comparing ids, so a lookup that found nothing falls back to the code
    // without `status` being read.
    return subUnit.id == code && !subUnit.name.isEmpty() ? subUnit.name : code;
}

// Name, unit, quantity, price, total: one row per component. `compact` fits a phone's width.
QWidget* componentsTable(const std::vector<CompositeProductInfo>& parts, QWidget* parent, bool compact = false)
{
    auto* box = costCard(parent);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(compact ? 8 : 14, 10, compact ? 8 : 14, 10);
    g->setHorizontalSpacing(compact ? 6 : 18);
    const int px = compact ? 12 : 14;
    const QStringList heads{QStringLiteral("Name"), QStringLiteral("Unit"),
                            compact ? QStringLiteral("Qty") : QStringLiteral("Quantity"), QStringLiteral("Price"),
                            compact ? QStringLiteral("Total") : QStringLiteral("Total Price")};
    for (int c = 0; c < heads.size(); ++c) {
        auto* h = costLabel(heads[c], box, compact ? 12 : 13, QFont::DemiBold);
        h->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::primary().name()));
        g->addWidget(h, 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignCenter);
    }
    // Row 0 holds the headings, so the components start at row 1.
    int r = 1;
    for (const auto& p : parts) {
        auto* name = costLabel(p.productName.isEmpty() ? QStringLiteral("N/A") : p.productName, box, px);
        // On a phone a long name takes more lines; in the wide table it stays on one.
        name->setWordWrap(compact);
        g->addWidget(name, r, 0);
        g->addWidget(costLabel(costUnitName(p.unitCode), box, px), r, 1, Qt::AlignCenter);
        g->addWidget(costLabel(QString::number(p.quantity), box, px), r, 2, Qt::AlignCenter);
        g->addWidget(costLabel(costMoney(p.sellingPrice), box, px), r, 3, Qt::AlignCenter);
        // Worked out here from whole units: a quantity of 3 at a price of 40 shows 120.
        g->addWidget(costLabel(costMoney(p.quantity * p.sellingPrice), box, px), r, 4, Qt::AlignCenter);
        ++r;
    }
    // The name column gets 3 of 11 parts of the spare width and the other four columns get 2 each.
    g->setColumnStretch(0, 3);
    for (int c = 1; c < 5; ++c)
        g->setColumnStretch(c, 2);
    return box;
}

// One recipe's history: the line on how the figures are made (when asked), the chart of every
// point, a seek bar on the picked point and that point's breakdown by material. It redraws
// itself as its history loads; the seek bar only redraws the picked point's parts.
class CostHistoryPanel : public QWidget {
public:
    // The panel keeps a reference to the history, which therefore has to live as long as the panel
    // does.
    CostHistoryPanel(CompositeCostHistory& history, QWidget* parent)
        : QWidget(parent),
          m_history(history)
    {
        setObjectName(QStringLiteral("costHistoryPanel"));
        m_layout = kit::flatLayout<QVBoxLayout>(this, 12);
        m_bindings += history.isLoading.subscribe([this](bool) { rebuild(); });
        m_bindings += history.message.subscribe([this](const QString&) { rebuild(); });
        // A new point refreshes only the labels and the table. A full rebuild here would destroy
        // the slider while the user is still dragging it.
        m_bindings += history.selectedPoint.subscribe([this](int) { refreshPoint(); });
        rebuild();
    }

private:
    // Draws one of four states, tested in this order: loading, a message, nothing read yet, or the
    // chart with its seek bar and breakdown. Loading comes first, so a message left from an
    // earlier read does not hide the spinner.
    void rebuild()
    {
        kit_layout::clearLayout(m_layout);
        // A QPointer becomes null only once its widget is destroyed. Clearing these by hand makes
        // refreshPoint() do nothing in the states below that return before any labels are built.
        m_breakdownHost = nullptr;
        m_pointLabel = nullptr;
        m_pointTotal = nullptr;
        const CompositeCostHistory& h = m_history;
        if (h.isLoading.value()) {
            auto* spinner = new KitSpinner(28, 3, AppColors::primary(), this);
            spinner->setObjectName(QStringLiteral("costHistoryLoading"));
            m_layout->addWidget(spinner, 0, Qt::AlignCenter);
            return;
        }
        if (!h.message.value().isEmpty()) {
            auto* said = costLabel(h.message.value(), this, 14, QFont::Normal, "historyMessage");
            said->setAlignment(Qt::AlignCenter);
            said->setWordWrap(true);
            m_layout->addWidget(said);
            return;
        }
        if (h.points.empty())
            return; // not read yet
        if (h.explains) {
            auto* explain =
                costLabel(QStringLiteral("Qty from recipe. Unit prices only from stock-in history (weighted average after each "
                                         "purchase). Materials without stock-in show as —."),
                          this, 12, QFont::Normal, "costHistoryExplanation");
            explain->setWordWrap(true);
            m_layout->addWidget(explain);
        }
        QdBarLineChartCard::Config chart;
        chart.title = h.chartTitle();
        // Beyond 8 points the dates shrink to day and month numbers so more of them fit; with 8 or
        // fewer the month is written as a short name.
        const bool dense = h.points.size() > 8;
        QdChartSeries series;
        series.label = QStringLiteral("Total cost");
        series.color = AppColors::primary();
        series.isCurrency = true;
        // A label and a value are added together for each point, so both lists keep the same
        // length and order. The chart takes whole units: 1250 hundredths become 12.5.
        for (const auto& p : h.points) {
            chart.labels.push_back(p.isCurrentSnapshot ? QStringLiteral("Now")
                                                       : BusinessDateTime::formatQt(
                                                           p.date, dense ? QStringLiteral("dd/MM") : QStringLiteral("dd MMM")));
            series.values.push_back(double(p.totalCostMinor) / 100.0);
        }
        chart.series = {series};
        chart.height = 220;
        chart.initialType = QdBarLineChartType::line;
        chart.showTypeToggle = false;
        chart.emptyMessage = QStringLiteral("No cost history");
        chart.accentColor = AppColors::primary();
        // From 14 points on, at most 6 dates are written under the axis, however long the history
        // is.
        if (chart.labels.size() >= 14)
            chart.maxXLabels = 6;
        auto* card = new QdBarLineChartCard(chart, this);
        card->setObjectName(QStringLiteral("costHistoryChart"));
        m_layout->addWidget(card);
        // seekBar() creates the two point labels and the next lines the breakdown's host.
        // refreshPoint() needs all three and returns early if one is missing, so it comes last.
        m_layout->addWidget(seekBar());
        m_breakdownHost = new QWidget(this);
        // The host gets its layout now because refreshPoint() clears and refills that layout on
        // each change of point.
        kit::flatLayout<QVBoxLayout>(m_breakdownHost, 0);
        m_layout->addWidget(m_breakdownHost);
        refreshPoint();
    }

    // Builds the box under the chart: a slider over the points and two empty labels, which
    // refreshPoint() fills in. It also stores those labels in the members.
    QWidget* seekBar()
    {
        const CompositeCostHistory& h = m_history;
        auto* box = costCard(this);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(14, 10, 14, 10);
        const int count = int(h.points.size());
        // A single point leaves nothing to seek, so the labels stand there without a slider.
        if (count >= 2) {
            auto* slider = new QSlider(Qt::Horizontal, box);
            slider->setObjectName(QStringLiteral("costHistorySlider"));
            slider->setRange(0, count - 1);
            // Set after the range, since a slider clamps its value to the range it has at that
            // moment, and before the connection below, so the starting value is not reported as a
            // choice by the user.
            slider->setValue(h.selectedPoint.value());
            slider->setStyleSheet(
                QStringLiteral("QSlider::sub-page:horizontal{background:%1;border-radius:2px;}"
                               "QSlider::handle:horizontal{background:%1;width:14px;margin:-5px 0;border-radius:7px;}"
                               "QSlider::groove:horizontal{height:4px;background:%2;border-radius:2px;}")
                    .arg(AppColors::primary().name(), AppColors::instance().borderSoft.name()));
            CompositeCostHistory* history = &m_history;
            // The slider is the connection's context and the lambda holds the history, not the
            // panel, so the connection ends with the slider that a rebuild replaces.
            connect(slider, &QSlider::valueChanged, slider, [history](int value) { history->selectPoint(value); });
            v->addWidget(slider);
        }
        m_pointLabel = costLabel(QString(), box, 13, QFont::DemiBold, "costPointLabel");
        m_pointTotal = costLabel(QString(), box, 15, QFont::Bold, "costPointTotal");
        m_pointTotal->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::primary().name()));
        v->addWidget(m_pointLabel);
        v->addWidget(m_pointTotal);
        return box;
    }

    // Shows the picked point's date, total and materials. It reads the history only and does not
    // move the slider, which is the source of the change while it is dragged.
    void refreshPoint()
    {
        if (!m_breakdownHost || !m_pointLabel || !m_pointTotal)
            return;
        const CompositeCostHistory& h = m_history;
        const int at = h.selectedPoint.value();
        // The selection may lie outside the points; the labels are then hidden and the breakdown
        // stays empty.
        const bool shown = at >= 0 && at < int(h.points.size());
        if (shown) {
            const auto& p = h.points[size_t(at)];
            m_pointLabel->setText(p.isCurrentSnapshot
                                      ? QStringLiteral("Current (latest inventory prices)")
                                      : BusinessDateTime::formatQt(p.date, QStringLiteral("MMM d, yyyy \u2022 hh:mm AP")));
            m_pointTotal->setText(QStringLiteral("Total cost: ") + costMoneyMinor(p.totalCostMinor));
        }
        m_pointLabel->setVisible(shown);
        m_pointTotal->setVisible(shown);
        QLayout* layout = m_breakdownHost->layout();
        // The table is made anew for each point, because the number of materials and the notes
        // above it can differ from point to point.
        kit_layout::clearLayout(layout);
        layout->addWidget(pointBreakdown());
    }

    QWidget* pointBreakdown()
    {
        const CompositeCostHistory& h = m_history;
        auto* w = new QWidget(m_breakdownHost);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        const int at = h.selectedPoint.value();
        // An empty widget is returned, not null, so the caller can add the result without a test.
        if (at < 0 || at >= int(h.points.size()))
            return w;
        const auto& p = h.points[size_t(at)];
        v->addWidget(costLabel(QStringLiteral("Raw material breakdown"), w, 15, QFont::DemiBold));
        // The name of the purchase behind the point is optional, and the current snapshot does not
        // show one even if it is set.
        if (!p.isCurrentSnapshot && p.triggerProductName && !p.triggerProductName->isEmpty())
            v->addWidget(costLabel(QStringLiteral("After stock-in: ") + *p.triggerProductName, w, 12));
        // The dash is explained only if at least one material has no cost; with no materials at
        // all the note is left out.
        if (std::any_of(p.lines.begin(), p.lines.end(), [](const auto& l) { return !l.hasCost; }))
            v->addWidget(costLabel(QStringLiteral("— means no stock-in history for that material yet (not catalog price)."), w,
                                   12, QFont::Normal, "noCostNote"));
        auto* box = costCard(w);
        box->setObjectName(QStringLiteral("costPointTable"));
        auto* g = kit::flatLayout<QGridLayout>(box, 0);
        const QStringList heads{QStringLiteral("Material"), QStringLiteral("Qty"), QStringLiteral("Unit price"),
                                QStringLiteral("Total")};
        QColor headTint = AppColors::primary();
        headTint.setAlphaF(0.08);
        for (int col = 0; col < heads.size(); ++col) {
            auto* head = costLabel(heads[col], box, 13, QFont::DemiBold);
            // HexArgb keeps the 8 percent opacity in the colour's text; the plain name() would
            // drop it and give a solid primary background.
            head->setStyleSheet(QStringLiteral("background:%1;padding:8px 10px;").arg(headTint.name(QColor::HexArgb)));
            head->setAlignment(col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            g->addWidget(head, 0, col);
        }
        int r = 1;
        for (const auto& line : p.lines) {
            // Rows alternate between two backgrounds: the first, row 1, takes the card's colour
            // and row 2 the page's.
            const QString shade = r % 2 ? AppColors::instance().cardSurface.name() : AppColors::instance().pageBackground.name();
            const QString muted = AppColors::instance().shade500.name();
            // Places one cell in the current row; it sees `r` by reference, so the increment at
            // the end of the loop moves the next cells down. `dim` adds the muted colour used for
            // missing prices.
            auto cell = [&](const QString& text, int col, bool dim) {
                auto* l = costLabel(text, box, 13);
                l->setStyleSheet(QStringLiteral("background:%1;padding:7px 10px;%2")
                                     .arg(shade, dim ? QStringLiteral("color:") + muted : QString()));
                l->setAlignment(col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
                g->addWidget(l, r, col);
            };
            cell(line.productName.isEmpty() ? QStringLiteral("N/A") : line.productName, 0, false);
            cell(QString::number(line.quantity), 1, false);
            // Without a stock-in price both money columns show a dash instead of zero, so an
            // unknown cost is not read as free. The quantity comes from the recipe and is still
            // shown.
            cell(line.hasCost ? costMoneyMinor(line.unitCostMinor) : QStringLiteral("—"), 2, !line.hasCost);
            cell(line.hasCost ? costMoneyMinor(line.lineCostMinor) : QStringLiteral("—"), 3, !line.hasCost);
            ++r;
        }
        g->setColumnStretch(0, 3);
        for (int col = 1; col < 4; ++col)
            g->setColumnStretch(col, 2);
        v->addWidget(box);
        return w;
    }

    CompositeCostHistory& m_history;
    fw::SubscriptionBag m_bindings;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_breakdownHost;
    QPointer<QLabel> m_pointLabel;
    QPointer<QLabel> m_pointTotal;
};

} // namespace

// Builds the fixed frame: headings, mode chips and a scroll area whose content rebuild() replaces.
// In a sheet the title, heading and mode line are left out, because the sheet has its own header,
// and the margins are tighter.
CompositeCostWebView::CompositeCostWebView(std::shared_ptr<CompositeCostController> controller, QWidget* parent, bool inSheet)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_inSheet(inSheet)
{
    setObjectName(QStringLiteral("CompositeCostWebView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(inSheet ? 14 : 24, inSheet ? 12 : 18, inSheet ? 14 : 24, inSheet ? 12 : 18);
    if (!inSheet) {
        m_title = costLabel(QStringLiteral("Cost Breakdown"), this, 22, QFont::Bold, "costTitle");
        root->addWidget(m_title);
        // The product's name and where its costs come from, once it is read.
        m_heading = costLabel(QString(), this, 18, QFont::DemiBold, "costHeading");
        m_modeLine = costLabel(QString(), this, 13, QFont::Normal, "costModeLine");
        // The colour is given as a function instead of a value, so it can be asked for again.
        kitlooks::tintedText(m_modeLine, [] { return AppColors::instance().shade600; });
        root->addWidget(m_heading);
        root->addWidget(m_modeLine);
    }
    // Asked once, at construction: the chips are not added later if the answer changes.
    if (m_controller->offersInventoryMode()) {
        auto* chips = new QHBoxLayout;
        auto* catalogue = new QPushButton(QStringLiteral("Catalog Price"), this);
        catalogue->setObjectName(QStringLiteral("catalogModeChip"));
        auto* history = new QPushButton(QStringLiteral("Inventory History"), this);
        history->setObjectName(QStringLiteral("inventoryModeChip"));
        for (auto* b : {catalogue, history}) {
            b->setCheckable(true);
            b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;padding:8px 18px;}"
                                            "QPushButton:checked{background:%2;color:white;border-color:%2;}")
                                 .arg(AppColors::instance().borderSoft.name(), AppColors::primary().name()));
            chips->addWidget(b, 1);
        }
        // A plain pointer is enough in the click handlers: they are tied to the view, and the view
        // shares ownership of the controller.
        CompositeCostController* c = m_controller.get();
        connect(catalogue, &QPushButton::clicked, this, [c] { c->setMode(CompositeCostBreakdownMode::catalog); });
        connect(history, &QPushButton::clicked, this, [c] { c->setMode(CompositeCostBreakdownMode::inventory); });
        // Both chips are set from the mode, which keeps them exclusive without a button group,
        // also when the mode is changed from elsewhere.
        m_bindings += c->mode.subscribe([catalogue, history](CompositeCostBreakdownMode m) {
            catalogue->setChecked(m == CompositeCostBreakdownMode::catalog);
            history->setChecked(m == CompositeCostBreakdownMode::inventory);
        });
        catalogue->setChecked(true);
        root->addLayout(chips);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The sheet uses the narrow tables, and its content is meant to fit the width and scroll up
    // and down only.
    if (inSheet)
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    m_body = new QVBoxLayout(holder);
    m_body->setContentsMargins(0, 8, 0, 8);
    scroll->setWidget(holder);
    root->addWidget(scroll, 1);

    // Each of these changes leads to the same full rebuild, which reads the controller's present
    // state, so it does not matter which one arrives first or whether several follow one another.
    m_bindings += m_controller->mode.subscribe([this](CompositeCostBreakdownMode) { rebuild(); });
    m_bindings += m_controller->selectionVersion.subscribe([this](int) { rebuild(); });
    // The page reads its product by id: a wait, then the product or why it could not be read.
    m_bindings += m_controller->isLoading.subscribe([this](bool) { rebuild(); });
    m_bindings += m_controller->errorMessage.subscribe([this](const QString&) { rebuild(); });
    m_bindings += m_controller->productVersion.subscribe([this](int) { rebuild(); });
    // The first drawing does not wait for a change.
    rebuild();
}

CompositeCostWebView::~CompositeCostWebView() = default;

// Replaces the content with one widget for the controller's present state. A wait goes before a
// refusal and a refusal before figures, so an old error is not shown during a new read.
void CompositeCostWebView::rebuild()
{
    if (m_content) {
        m_body->removeWidget(m_content);
        // Deleted later because a rebuild can start inside this content: ticking an option changes
        // the selection, which ends up here while the option's row is still handling the click. It
        // leaves the layout at once, so old and new do not share the space.
        m_content->deleteLater();
    }
    const bool loading = m_controller->isLoading.value();
    const QString refusal = m_controller->errorMessage.value();
    // Both are missing in a sheet, where the constructor does not create them.
    if (m_heading && m_modeLine) {
        // The name and the price source are hidden during a wait or a refusal, when there are no
        // figures for them to describe.
        const bool shown = !loading && refusal.isEmpty();
        m_heading->setText(m_controller->product().productName);
        m_modeLine->setText(m_controller->offersInventoryMode()
                                    && m_controller->mode.value() == CompositeCostBreakdownMode::inventory
                                ? QStringLiteral("Cost from inventory purchase history")
                                : QStringLiteral("Cost from catalog recipe prices"));
        m_heading->setVisible(shown);
        m_modeLine->setVisible(shown);
    }
    if (loading) {
        m_content = costLabel(QStringLiteral("Loading cost breakdown..."), this, 14, QFont::Normal, "costLoading");
        m_content->setMinimumHeight(120);
        // The cast holds because m_content was made by costLabel() just above.
        static_cast<QLabel*>(m_content)->setAlignment(Qt::AlignCenter);
    } else if (!refusal.isEmpty()) {
        m_content = new ReportZeroState(QStringLiteral("Unable to load cost breakdown"), refusal, {}, {}, this);
        m_content->setObjectName(QStringLiteral("costUnavailable"));
    } else {
        // Both functions return a widget without a parent; adding it to the layout below gives it
        // one, and so an owner.
        m_content = m_controller->mode.value() == CompositeCostBreakdownMode::inventory ? historyView() : catalogueView();
    }
    m_body->addWidget(m_content);
}

// Builds the catalogue breakdown in one of three forms: a folding card per variation, a line
// saying there is nothing to show, or tables with a total for a product without variations. The
// first two return early, so the code after them deals with a simple product alone.
QWidget* CompositeCostWebView::catalogueView()
{
    auto* w = new QWidget;
    auto* v = kit::flatLayout<QVBoxLayout>(w, 12);
    CompositeCostModel& model = m_controller->model();
    const Product& product = m_controller->product();
    if (model.hasVariations()) {
        const auto costs = model.variationCosts();
        if (costs.empty())
            v->addWidget(costLabel(QStringLiteral("No cost breakdown available for any variation"), w));
        for (const auto& vc : costs) {
            auto* box = costCard(w);
            QWidget* named = namedCostCard(box, QStringLiteral("costVariation_%1").arg(vc.position), w);
            auto* bl = new QVBoxLayout(box);
            // The header opens and closes the card; its arrow points up while it is open.
            const bool open = m_openVariations.contains(vc.position);
            auto* header = new QPushButton(box);
            header->setObjectName(QStringLiteral("costVariationHeader_%1").arg(vc.position));
            header->setFlat(true);
            header->setCursor(Qt::PointingHandCursor);
            auto* headerRow = new QHBoxLayout(header);
            headerRow->setContentsMargins(0, 0, 0, 0);
            auto* headerTitle = costLabel(vc.title, header, 15, QFont::DemiBold);
            // The title and the arrow lie on top of the button; without this they would take the
            // click themselves and the header would not react there.
            headerTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
            headerRow->addWidget(headerTitle, 1);
            auto* arrow = new kitcards::GlyphIcon(open ? MaterialIcon::expandLess : MaterialIcon::expandMore, 22,
                                                  {AppColors::instance().shade600, AppColors::instance().shade600}, header);
            arrow->setObjectName(open ? QStringLiteral("costVariationOpen") : QStringLiteral("costVariationClosed"));
            arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
            headerRow->addWidget(arrow);
            // A push button sizes itself by its own text, which is empty here, and not by the
            // layout inside it, so the height has to be given.
            header->setMinimumHeight(32);
            bl->addWidget(header);
            // Copied, because the handler runs long after `costs` and its entries are gone.
            const int position = vc.position;
            connect(header, &QPushButton::clicked, this, [this, position] {
                // Removing tells whether the position was there, so one call both closes an open
                // card and finds out that a closed one has to be opened.
                if (!m_openVariations.remove(position))
                    m_openVariations.insert(position);
                // Queued, so the click is finished before the header that sent it is replaced.
                QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
            });
            if (open) {
                const auto& groups = model.variationOptionGroups(position);
                if (!groups.empty())
                    bl->addWidget(optionGroupsSection(groups, box));
                // The position serves as an index into the product's variants, so the model and
                // the product must describe the same list.
                const auto& parts = product.variations.combinedVariants[size_t(position)].compositeProducts;
                if (!parts.empty())
                    bl->addWidget(componentsTable(parts, box, m_inSheet));
                auto* total = costCard(box);
                QWidget* namedTotal = namedCostCard(total, QStringLiteral("costVariationTotal_%1").arg(position), box);
                auto* tl = new QGridLayout(total);
                tl->setContentsMargins(16, 12, 16, 12);
                int r = 0;
                // Parts that cost nothing get no line, while the total below is shown even at
                // zero. With materials at 120 and no options, the materials take row 0, the rule
                // row 1 and the total row 2.
                for (const auto& [name, amount] : {std::pair{QStringLiteral("Raw Materials:"), vc.componentsCost},
                                                   std::pair{QStringLiteral("Options:"), vc.optionsPrice}}) {
                    if (amount <= 0)
                        continue;
                    tl->addWidget(costLabel(name, total), r, 0);
                    tl->addWidget(costLabel(costMoney(amount), total), r, 1, Qt::AlignRight);
                    ++r;
                }
                // The rule needs at least one line above it to separate from the total.
                if (r > 0 && vc.total() > 0) {
                    auto* rule = new QFrame(total);
                    rule->setFrameShape(QFrame::HLine);
                    tl->addWidget(rule, r++, 0, 1, 2);
                }
                tl->addWidget(costLabel(QStringLiteral("Total:"), total, 15, QFont::Bold), r, 0);
                tl->addWidget(costLabel(costMoney(vc.total()), total, 15, QFont::Bold, "costVariationTotalAmount"), r, 1,
                              Qt::AlignRight);
                bl->addWidget(namedTotal);
            }
            v->addWidget(named);
        }
        // Takes up the spare height, so a few cards stay at the top instead of spreading over the
        // page.
        v->addStretch();
        return w;
    }
    if (model.isEmpty()) {
        v->addWidget(
            costLabel(QStringLiteral("No cost breakdown available for this product"), w, 14, QFont::Normal, "costEmpty"));
        v->addStretch();
        return w;
    }
    if (!model.optionGroups().empty())
        v->addWidget(optionGroupsSection(model.optionGroups(), w));
    if (!product.compositeProducts.empty())
        v->addWidget(componentsTable(product.compositeProducts, w, m_inSheet));
    if (!product.fixedItems.empty()) {
        std::vector<CompositeProductInfo> fixed;
        // Fixed items borrow the component table. The quantity of 1 makes the row total equal the
        // price, and the values are matched to fields by position, so they must follow the order
        // of the struct's fields.
        for (const auto& f : product.fixedItems)
            fixed.push_back({f.id, f.productName, 1, f.sellingPrice, f.unitCode});
        v->addWidget(componentsTable(fixed, w, m_inSheet));
    }
    auto* total = costCard(w);
    total->setObjectName(QStringLiteral("costTotalBox"));
    auto* tl = new QGridLayout(total);
    tl->setContentsMargins(16, 12, 16, 12);
    int r = 0;
    // Adds a line and moves `r` on only if the amount is above zero, so no gaps appear. Amounts of
    // 120, 0 and 30 fill rows 0 and 1, and the total goes to row 2.
    auto row = [&](const QString& name, int64_t amount) {
        if (amount <= 0)
            return;
        tl->addWidget(costLabel(name, total), r, 0);
        tl->addWidget(costLabel(costMoney(amount), total), r, 1, Qt::AlignRight);
        ++r;
    };
    row(QStringLiteral("Raw Materials:"), model.productComponentsCost());
    row(QStringLiteral("Fixed Items:"), model.fixedItemsCost());
    row(QStringLiteral("Options:"), model.productOptionsPrice());
    tl->addWidget(costLabel(QStringLiteral("Total:"), total, 16, QFont::Bold), r, 0);
    tl->addWidget(costLabel(costMoney(model.simpleTotal()), total, 16, QFont::Bold, "costTotal"), r, 1, Qt::AlignRight);
    v->addWidget(total);
    v->addStretch();
    return w;
}

// "Options", then a card per group: its title ("Options" without one), a red "Required" badge, its
// description, and a row per available option with its price and a check box; a tap anywhere on a
// row chooses the option.
QWidget* CompositeCostWebView::optionGroupsSection(const std::vector<OptionGroup>& groups, QWidget* parent)
{
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("costOptionGroups"));
    auto* v = kit::flatLayout<QVBoxLayout>(section, 8);
    // This heading stands above the groups; a group without a title repeats the word inside its
    // own card.
    v->addWidget(costLabel(QStringLiteral("Options"), section, 16, QFont::DemiBold));
    const CompositeCostModel& model = m_controller->model();
    for (const auto& g : groups) {
        auto* box = costCard(section);
        auto* bl = new QVBoxLayout(box);
        auto* top = new QHBoxLayout;
        top->addWidget(costLabel(g.title.isEmpty() ? QStringLiteral("Options") : g.title, box, 14, QFont::DemiBold), 1);
        if (g.isRequired) {
            QLabel* badge = kit::listing_card::tonePill(QStringLiteral("Required"), BadgeTone::danger, box);
            badge->setObjectName(QStringLiteral("costGroupRequired"));
            top->addWidget(badge);
        }
        bl->addLayout(top);
        if (!g.description.isEmpty()) {
            auto* description = costLabel(g.description, box, 12);
            description->setObjectName(QStringLiteral("costGroupDescription"));
            description->setWordWrap(true);
            kitlooks::tintedText(description, [] { return AppColors::instance().shade600; });
            bl->addWidget(description);
        }
        // Only this exact text allows several choices; another value, an empty one included, is
        // passed on as a single choice.
        const bool multiple = g.selectionType == QLatin1String("multiple");
        for (const auto& o : g.options) {
            // Unavailable options are left out entirely. A group where none is left still shows
            // its card and title.
            if (!o.isAvailable)
                continue;
            const QString label =
                o.displayTitle() + (o.isFree ? QStringLiteral(" (Free)") : QStringLiteral(" (+%1)").arg(costMoney(o.price)));
            // A free option has no price label, so the check box is given null in its place.
            QLabel* price = o.isFree ? nullptr : costLabel(costMoney(o.price), box, 14, QFont::DemiBold);
            CompositeCostController* c = m_controller.get();
            const QString groupId = g.id;
            const QString optionId = o.id;
            // The box's new state is ignored: the controller toggles the option by its ids, and
            // the rebuild that follows reads the tick from the model again. The ids are copied for
            // the handler, which outlives this loop.
            auto* row = new GenericCheckbox(
                label, model.isSelected(g.id, o.id), [c, groupId, optionId, multiple](bool) { c->toggleOption(groupId, optionId, multiple); },
                price, box);
            row->setObjectName(QStringLiteral("costOption_%1_%2").arg(g.id, o.id));
            bl->addWidget(row);
        }
        v->addWidget(box);
    }
    return section;
}

// The inventory mode: one history per variation with components, each in a card under the
// variation's name, or the product's own history alone.
QWidget* CompositeCostWebView::historyView()
{
    auto* w = new QWidget;
    auto* v = kit::flatLayout<QVBoxLayout>(w, 12);
    const auto& histories = m_controller->histories();
    // Also the case for a product whose recipe yields no history at all; front() further down
    // relies on this test.
    if (histories.empty()) {
        auto* none = costLabel(QStringLiteral("No raw materials found for inventory cost analysis."), w, 14, QFont::Normal,
                               "historyMessage");
        none->setAlignment(Qt::AlignCenter);
        v->addWidget(none);
    } else if (!m_controller->product().variations.combinedVariants.empty()) {
        for (size_t i = 0; i < histories.size(); ++i) {
            CompositeCostHistory& history = *histories[i];
            auto* box = costCard(w);
            // The number in the name counts histories. A variation without components has none, so
            // it can differ from the position used in the catalogue cards' names.
            QWidget* named = namedCostCard(box, QStringLiteral("costHistoryCard_%1").arg(i), w);
            auto* bl = new QVBoxLayout(box);
            bl->setContentsMargins(14, 12, 14, 12);
            bl->addWidget(costLabel(history.name, box, 15, QFont::DemiBold, "costHistoryCardTitle"));
            // The panel watches its own history, so one variation finishing its load redraws that
            // card and leaves the others, with their picked points, as they are.
            bl->addWidget(new CostHistoryPanel(history, box));
            v->addWidget(named);
        }
    } else {
        v->addWidget(new CostHistoryPanel(*histories.front(), w));
    }
    v->addStretch();
    return w;
}

namespace {

// The sheet's content: a header in the primary colour with the product's name and a close
// button, then the breakdown, which keeps its own mode and choices for as long as the sheet is open.
class CompositeCostSheet : public QWidget {
public:
    // Sets up the header and places the view below it with the in-sheet layout. The title is read
    // once here, so the product has to be known when the sheet is created.
    CompositeCostSheet(std::shared_ptr<CompositeCostController> controller, fw::DialogHandle dialog)
        : m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("CompositeProductCostDialog"));
        auto* root = kit::flatLayout<QVBoxLayout>(this, 0);
        auto* header = new QFrame(this);
        header->setObjectName(QStringLiteral("costSheetHeader"));
        header->setStyleSheet(QStringLiteral("#costSheetHeader{background:%1;border-top-left-radius:16px;"
                                             "border-top-right-radius:16px;}")
                                  .arg(AppColors::primary().name()));
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(16, 12, 10, 12);
        auto* title = costLabel(m_controller->product().productName + QStringLiteral(" - Cost Breakdown"), header, 16,
                                QFont::DemiBold, "costSheetTitle");
        title->setStyleSheet(QStringLiteral("color:white"));
        title->setWordWrap(true);
        // Limits a long name to two lines plus 2 pixels: at a line spacing of 20 the title is at
        // most 42 high.
        title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * 2 + 2);
        row->addWidget(title, 1);
        auto* close = new QPushButton(QStringLiteral("✕"), header);
        close->setObjectName(QStringLiteral("closeCostSheet"));
        close->setFlat(true);
        close->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;font-size:18px;padding:4px 8px;}"));
        row->addWidget(close);
        root->addWidget(header);
        root->addWidget(new CompositeCostWebView(m_controller, this, true), 1);
        // The handle is captured by value, so it is still there when the button is pressed after
        // the constructor has ended.
        connect(close, &QPushButton::clicked, this, [dialog] { dialog.close(); });
    }
    // Runs however the sheet goes away, not just through its button. The inner view is a child and
    // is destroyed after this body, and it shares the controller, so the controller still exists
    // if closing it notifies the view.
    ~CompositeCostSheet() override { m_controller->close(); }

private:
    std::shared_ptr<CompositeCostController> m_controller;
};

} // namespace

// Opens the breakdown in a sheet with a controller of its own, so its mode and choices are
// separate from those of a page that shows the same product.
fw::DialogHandle CompositeCostWebView::openSheet(Product product, QString businessId, bool inventoryEnabled)
{
    RoundedSheetOptions options;
    // The sheet grows to at most 85 percent of the available height; the view inside scrolls
    // beyond that.
    options.maxHeightFactor = 0.85;
    options.floating = ScreenSizeUtils::opensFloatingSheets();
    return BottomSheetUtils::openRoundedBottomSheetRoute(
        nullptr,
        [product = std::move(product), businessId = std::move(businessId),
         inventoryEnabled](const fw::RouteContext& ctx) -> QWidget* {
            // The controller is made when the route builds its content, not when openSheet() is
            // called. The captures are constant inside the lambda, so the product is copied from
            // them and the builder could run again with the same data.
            return new CompositeCostSheet(std::make_shared<CompositeCostController>(product, businessId, inventoryEnabled),
                                          ctx.dialog());
        },
        options);
}
