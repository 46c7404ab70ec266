/*
 * Builds the widgets of two screens: the listing of supplier demands with the chosen demand beside
 * it, and the making of a new demand in a supplier step and a products step. The controllers hold
 * the state. The helpers read it once while drawing, and clicks call back into the controller. A
 * part that changes is either a fw::Region, redrawn when a value it watches changes, or a fixed
 * widget that a subscription shows, hides or fills. A helper that reads a further controller value
 * therefore needs that value added to the watches of the region that draws it.
 */
#include "app/modules/vendors/web/views/supplier_demands_web_views.h"

#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_range_pager.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/modules/vendors/shared/controllers/supplier_demands_controllers.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/code_value.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtGui/QAction>

#include <tuple>

namespace supplier_demand_views {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// A glyph of the bundled icon font the kit's list does not name: a download arrow.
constexpr auto kDownloadIcon = static_cast<MaterialIcon>(0xf090);
// And a pointing hand: the prompt to choose a demand.
constexpr auto kTapIcon = static_cast<MaterialIcon>(0xe913);

// A status's colour in the table: submitted in the brand colour, fulfilled green, partly
// fulfilled blue, cancelled red, a draft in the plain ink.
QColor statusColour(const QString& status)
{
    // The codes are compared exactly, in lower case, so "Submitted" would not match. A draft has
    // no branch of its own: it reaches the last return together with an empty status and with
    // codes that are not listed here.
    if (status == QLatin1String("submitted"))
        return AppColors::primary();
    if (status == QLatin1String("fulfilled"))
        return AppColors::demandFulfilled();
    if (status == QLatin1String("partially_fulfilled"))
        return AppColors::demandPartlyFulfilled();
    if (status == QLatin1String("cancelled"))
        return AppColors::demandCancelled();
    return kit::formInk().now();
}

// Turns a table row into the demand behind it, or null when the row is outside the loaded rows:
// with 20 rows, 19 gives the last demand, while 20 and -1 give null. The pointer leads into the
// controller's own vector, so use it at once and don't keep it past a change of the rows.
const SupplierDemand* demandOnRow(const ManageSupplierDemandsWebController* c, int row)
{
    const std::vector<SupplierDemand>& rows = c->demands.rows.value();
    return row >= 0 && size_t(row) < rows.size() ? &rows[size_t(row)] : nullptr;
}

// Makes the cells of one demand. Their names and their order are the same as those of the columns
// in demandTable, so a column added, renamed or moved there needs the same change here.
grid::DataGridRow demandTableRow(const SupplierDemand& d)
{
    using grid::TableDesignUtil;
    grid::DataGridRow row;
    // A dash stands in both for a demand without supplier details and for a supplier whose name is
    // empty, so the cell is not left blank.
    const QString supplier = d.vendorInfo && !d.vendorInfo->name.isEmpty() ? d.vendorInfo->name : QStringLiteral("—");
    // One colour serves the whole pill: full strength for the text and 12 percent for the fill
    // behind it, so the two keep matching whatever the status is.
    const QColor ink = statusColour(d.status);
    row.cells = {TableDesignUtil::normalDataGridCellStart(QStringLiteral("demandNumber"), d.demandNumber),
                 TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"), d.statusLabel(), colourAtOpacity(ink, 0.12), ink),
                 TableDesignUtil::normalDataGridCellStart(QStringLiteral("vendorName"), supplier),
                 TableDesignUtil::normalDataGridCellStart(QStringLiteral("totalLines"),
                                                          QString::number(d.totalLines) + QStringLiteral(" items")),
                 TableDesignUtil::normalDataGridCellStart(QStringLiteral("totalQty"),
                                                          QStringLiteral("Qty ") + QString::number(d.totalRequestedQty)),
                 TableDesignUtil::normalDataGridCellStart(
                     QStringLiteral("date"), d.createdDate ? BusinessDateTime::formatDateTime(d.createdDate, QStringLiteral("dd MMM yyyy"))
                                                           : QStringLiteral("—")),
                 TableDesignUtil::normalDataGridCell(QStringLiteral("action"), QStringLiteral("›"))};
    return row;
}

// The page's demands as a table; a tap on a row opens its demand beside the list.
kit::ListingTable demandTable(ManageSupplierDemandsWebController* c)
{
    kit::ListingTable t;
    t.objectName = QStringLiteral("demandsTable");
    // Each entry is the cell name used by demandTableRow, the heading and the width. The last
    // column has an empty heading because it holds just the arrow of the row. The seven widths add
    // up to 828.
    t.columns = {{QStringLiteral("demandNumber"), QStringLiteral("Demand #"), 130},
                 {QStringLiteral("status"), QStringLiteral("Status"), 150},
                 {QStringLiteral("vendorName"), QStringLiteral("Supplier"), 200},
                 {QStringLiteral("totalLines"), QStringLiteral("Items"), 90},
                 {QStringLiteral("totalQty"), QStringLiteral("Qty"), 100},
                 {QStringLiteral("date"), QStringLiteral("Date"), 110},
                 {QStringLiteral("action"), QString(), 48}};
    // The count and the rows are read through the controller at each call and not copied here, so
    // the table needs no rebuilding of its description when another page of demands arrives.
    t.rowCount = [c] { return int(c->demands.rows.value().size()); };
    // A row number that no longer exists gives an empty row instead of a read past the end, for
    // instance when the rows have shrunk since the count was taken.
    t.rowAt = [c](int row) {
        const SupplierDemand* d = demandOnRow(c, row);
        return d ? demandTableRow(*d) : grid::DataGridRow{};
    };
    t.loading = &c->demands.loading;
    t.onRowTap = [c](int row) {
        if (const SupplierDemand* d = demandOnRow(c, row))
            fw::spawn(c->openDemandDetail(*d), QStringLiteral("supplierDemands.detail"));
    };
    t.fitWidth = true;
    // These are the values whose change makes the rows be drawn again: the demands themselves, the
    // loading flag and the page number.
    t.watch = [c](fw::Region& rows) { rows.watch(c->demands.rows).watch(c->demands.loading).watch(c->demands.page); };
    return t;
}

// The demand's exports behind one download button, which turns while an export runs.
QWidget* exportMenu(ManageSupplierDemandsWebController* c, QWidget* parent)
{
    // Read once, while the button is made. The button changes between its two forms because the
    // detail panel watches isExporting and draws itself again, which calls this function anew.
    const bool exporting = c->isExporting().value();
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("demandExportMenu"));
    button->setToolTip(QStringLiteral("Export"));
    button->setAccessibleName(QStringLiteral("Export"));
    button->setAutoRaise(true);
    // InstantPopup opens the menu on the press itself, as the button has no action of its own
    // besides its entries.
    button->setPopupMode(QToolButton::InstantPopup);
    const int size = qRound(customSizeScaler(20));
    button->setIconSize(QSize(size, size));
    // While an export runs the button has no icon and no menu and is disabled, so a second export
    // can't be started from it. It returns early, before the menu is made.
    if (exporting) {
        auto* inside = new QHBoxLayout(button);
        inside->setContentsMargins(0, 0, 0, 0);
        auto* spinner = new KitSpinner(customSizeScaler(20), customSizeScaler(2), AppColors::primary(), button);
        spinner->setObjectName(QStringLiteral("demandExportSpinner"));
        inside->addWidget(spinner, 0, Qt::AlignCenter);
        // QToolButton works out its size from its icon and text and not from a layout placed in
        // it, so the room for the spinner is set by hand: a size of 20 gives a button of at least
        // 28 by 28.
        button->setMinimumSize(size + 8, size + 8);
        button->setEnabled(false);
        return button;
    }
    button->setIcon(QIcon(materialicons::pixmap(kDownloadIcon, size, AppColors::primary(), 2.0)));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("demandExportEntries"));
    using Format = ManageSupplierDemandsWebController::ExportFormat;
    const std::tuple<const char*, const char*, Format> formats[] = {{"Export PDF", "demandExportPDF", Format::pdf},
                                                                    {"Export Excel", "demandExportExcel", Format::excel}};
    for (const auto& [text, name, format] : formats) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setObjectName(QString::fromLatin1(name));
        // The button is the context object, so the connection ends with it when the panel is
        // redrawn. The format is copied into the lambda as f, because the loop variable is gone by
        // the time an entry is chosen.
        QObject::connect(action, &QAction::triggered, button,
                         [c, f = format] { fw::spawn(c->exportDemand(f), QStringLiteral("supplierDemands.export")); });
    }
    // setMenu does not take ownership of the menu. It is deleted with the button because the
    // button was given as its parent above.
    button->setMenu(menu);
    return button;
}

bool darkTheme()
{
    return ThemeState::instance().isDark().value();
}

// Besides being the ink of secondary texts, this is what stockColour and priorityColour fall back
// to for a value they do not single out.
QColor secondaryInk()
{
    return AppColors::alertNone();
}

QColor redInk()
{
    return AppColors::alertCritical();
}

QColor amberInk()
{
    return AppColors::alertMedium();
}

// The stock state's colour; the codes are compared as the back end writes them.
QColor stockColour(const QString& status)
{
    if (status == QLatin1String("OUT_OF_STOCK"))
        return redInk();
    if (status == QLatin1String("LOW_STOCK"))
        return amberInk();
    return secondaryInk();
}

// The label is put in lower case first, so "Critical" and "CRITICAL" both come out red, unlike the
// codes in stockColour, which must match exactly. "low", an empty label and an unknown one all
// take the secondary ink.
QColor priorityColour(const QString& label)
{
    const QString l = label.toLower();
    if (l == QLatin1String("critical"))
        return redInk();
    if (l == QLatin1String("high"))
        return AppColors::alertHigh();
    if (l == QLatin1String("medium"))
        return amberInk();
    return secondaryInk();
}

// A pill in a single colour, the text at full strength on a faint fill of the same ink, so callers
// pass one colour and can't mismatch the two.
QLabel* chip(const QString& text, const QColor& ink, QWidget* parent)
{
    return card::pill(text, colourAtOpacity(ink, kBadgeToneFillOpacity), ink, parent);
}

// Draws the supplier step in one of three states: placeholders while the suppliers load, a message
// when none are left to show, or a card for each supplier. It runs at every redraw of its region,
// so it keeps nothing between calls.
void supplierStep(CreateSupplierDemandWebController* c, QVBoxLayout* into, QWidget* holder)
{
    if (c->isSuppliersLoading.value()) {
        // Four cards' worth of placeholders, each a card's height.
        for (int i = 0; i < 4; ++i) {
            auto* placeholder = new ShimmerBox(0, 72, 12, holder);
            placeholder->setObjectName(QStringLiteral("demandSupplierShimmer"));
            into->addWidget(placeholder);
        }
        // Leaving here keeps the "No suppliers found" message from showing during loading, when
        // the list may still be empty.
        return;
    }
    const auto shown = c->filteredVendors();
    // The same message covers a list with no suppliers at all and a search that matches none,
    // which is why its text names both remedies. No return is needed after it, since the loop
    // below has nothing to go through.
    if (shown.empty()) {
        auto* none = new CustomNoRecord(QStringLiteral("No suppliers found"),
                                        QStringLiteral("Add suppliers first or try a different search."), holder);
        none->setObjectName(QStringLiteral("demandNoSuppliers"));
        into->addWidget(none);
    }
    for (const VendorInfo& v : shown) {
        QPushButton* box = card::tappable(QStringLiteral("demandSupplier_") + card::nameKey(v.id), holder);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
        h->addWidget(card::well(QStringLiteral("🚚"), box));
        auto* who = new QVBoxLayout();
        who->addWidget(card::text(v.name, TextRole::BodyStrong, box));
        if (!v.contactPersonName.isEmpty())
            who->addWidget(card::muted(v.contactPersonName, TextRole::Label, box));
        if (!v.phoneNo.isEmpty())
            who->addWidget(card::muted(v.phoneNo, TextRole::Label, box));
        h->addLayout(who, 1);
        h->addWidget(card::muted(QStringLiteral("›"), TextRole::SheetTitle, box));
        // The supplier is captured by value: `shown` is local to this function, so a reference to
        // its element would be dead by the time the card is tapped.
        card::tapTarget(box, [c, v] { fw::spawn(c->selectVendor(v), QStringLiteral("supplierDemand.vendor")); });
        into->addWidget(box);
    }
}

// Shows the counts of the finished analysis. The total is shown even when it is 0, while the other
// pills appear just for counts above 0: 12 candidates with 3 critical, none out of stock and 5 low
// give "12 suggestions", "3 critical" and "5 low stock".
void summaryPills(CreateSupplierDemandWebController* c, QVBoxLayout* into, QWidget* holder)
{
    const auto summary = c->analysisSummary.value();
    // While a new analysis runs, a summary still held from before is not shown.
    if (!summary || c->isAnalysing.value())
        return;
    auto* row = new QHBoxLayout();
    row->addWidget(chip(QStringLiteral("%1 suggestions").arg(summary->totalCandidates), AppColors::primary(), holder));
    if (summary->criticalCount > 0)
        row->addWidget(chip(QStringLiteral("%1 critical").arg(summary->criticalCount), AppColors::alertCritical(), holder));
    if (summary->outOfStockCount > 0)
        row->addWidget(chip(QStringLiteral("%1 out of stock").arg(summary->outOfStockCount), AppColors::alertHigh(), holder));
    if (summary->lowStockCount > 0)
        row->addWidget(chip(QStringLiteral("%1 low stock").arg(summary->lowStockCount), AppColors::alertMedium(), holder));
    row->addStretch();
    into->addLayout(row);
}

// Draws one suggested product: its tick, a bar in the priority colour, the name with its figures,
// and the quantity to order. Whether it is ticked is read once here. A change of the tick shows
// through the redraw of the whole list, which watches the selection.
QWidget* suggestionRow(CreateSupplierDemandWebController* c, const SupplierDemandSuggestion& s, QWidget* holder)
{
    const bool ticked = c->isTicked(s.productId);
    QFrame* row = card::plain(holder);
    row->setObjectName(QStringLiteral("suggestion_") + card::nameKey(s.productId));
    if (ticked) {
        // A plain child widget does not paint its Window colour unless autoFillBackground is on,
        // so the tint set below needs this line to show.
        row->setAutoFillBackground(true);
        QPalette tint = row->palette();
        tint.setColor(QPalette::Window, colourAtOpacity(AppColors::primary(), darkTheme() ? 0.14 : 0.05));
        row->setPalette(tint);
    }
    auto* h = new QHBoxLayout(row);
    auto* tick = new QCheckBox(row);
    tick->setObjectName(QStringLiteral("suggestionTick_") + card::nameKey(s.productId));
    // The tick is set before the signal is connected. The other way round, drawing a ticked row
    // would itself emit toggled and call toggleLine, changing the controller in the middle of a
    // redraw.
    tick->setChecked(ticked);
    // The lambda needs a copy of the id, because `s` refers to an element of a list that is local
    // to suggestionList.
    const QString id = s.productId;
    QObject::connect(tick, &QCheckBox::toggled, tick, [c, id](bool on) { c->toggleLine(id, on); });
    h->addWidget(tick);
    // A suggestion without a priority gets neither this bar nor the priority chip below, so the
    // name moves left in its row.
    if (!s.priorityLabel.isEmpty()) {
        auto* bar = new QFrame(row);
        bar->setFixedWidth(3);
        bar->setAutoFillBackground(true);
        QPalette ink = bar->palette();
        ink.setColor(QPalette::Window, priorityColour(s.priorityLabel));
        bar->setPalette(ink);
        h->addWidget(bar);
    }
    auto* what = new QVBoxLayout();
    what->addWidget(card::text(s.productName, TextRole::BodyStrong, row));
    auto* chips = new QHBoxLayout();
    if (!s.priorityLabel.isEmpty())
        chips->addWidget(chip(QStringLiteral("● ") + s.priorityLabel.toUpper(), priorityColour(s.priorityLabel), row));
    chips->addWidget(
        card::inked(QStringLiteral("Stock: %1").arg(s.currentQty), TextRole::Label, stockColour(s.stockStatus), row));
    chips->addWidget(card::inked(QStringLiteral("AI suggests: %1").arg(s.suggestedQty), TextRole::Label, secondaryInk(), row));
    if (s.purchaseCount > 0)
        chips->addWidget(card::inked(QStringLiteral("Bought %1x").arg(s.purchaseCount), TextRole::Label, secondaryInk(), row));
    chips->addStretch();
    what->addLayout(chips);
    // Of several reasons just the first is shown. The check is needed because first() may not be
    // called on an empty list.
    if (!s.reasons.isEmpty())
        what->addWidget(card::muted(s.reasons.first(), TextRole::Caption, row));
    h->addLayout(what, 1);
    // The controller can answer null for a product that has no quantity field, and the row is then
    // drawn without the input.
    if (fw::FormField* qty = c->quantityField(s.productId)) {
        auto* box = new QWidget(row);
        box->setFixedWidth(100);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(card::muted(QStringLiteral("🛒 ORDER QTY"), TextRole::Caption, box));
        // The input is bound to the controller's own field and holds no value for itself. That is
        // what lets a typed quantity survive the redraws, which throw the row and its input away.
        auto* input = new kit::TextInputField(*qty,
                                              {.name = QStringLiteral("suggestionQty_") + card::nameKey(s.productId),
                                               .hintText = QStringLiteral("0"),
                                               .showLabel = false,
                                               .isTopMarginRequired = false,
                                               .textAlign = Qt::AlignCenter},
                                              box);
        // Kept while unticked, but not editable until the product is ticked again.
        input->setEnabled(ticked);
        v->addWidget(input);
        h->addWidget(box);
    }
    return row;
}

// Draws the suggestions left by the search and the priority filter, or a message. It draws nothing
// during the analysis, when the products step is hidden and the analysing page is shown in its
// place.
void suggestionList(CreateSupplierDemandWebController* c, QVBoxLayout* into, QWidget* holder)
{
    if (c->isAnalysing.value())
        return;
    const std::vector<SupplierDemandSuggestion> shown = c->filteredSuggestions();
    // The unfiltered list is tested first to tell the two empty cases apart: no suggestions at all
    // asks for purchase history, while suggestions that are all filtered out ask for a different
    // search or filter.
    if (c->suggestions.empty()) {
        auto* none = new CustomNoRecord(QStringLiteral("No products to suggest"),
                                        QStringLiteral("Add purchase history with this supplier first."), holder);
        none->setObjectName(QStringLiteral("suggestionsNone"));
        into->addWidget(none);
    } else if (shown.empty()) {
        auto* none = new CustomNoRecord(QStringLiteral("No match"), QStringLiteral("Try a different search or filter."), holder);
        none->setObjectName(QStringLiteral("suggestionsNoMatch"));
        into->addWidget(none);
    }
    for (const SupplierDemandSuggestion& s : shown)
        into->addWidget(suggestionRow(c, s, holder));
}

// Draws the selected lines on the right of the products step. The lines are asked of the
// controller again at each redraw, so ticks, removals and changed quantities need no bookkeeping
// here.
void demandCart(CreateSupplierDemandWebController* c, QVBoxLayout* into, QWidget* holder)
{
    const std::vector<SupplierDemandLine> lines = c->buildSelectedLines();
    // The sum is kept in 64 bits, so adding up many large quantities has room to spare. Lines of
    // 5, 10 and 2 give "3 products selected · Qty 17".
    int64_t total = 0;
    for (const SupplierDemandLine& l : lines)
        total += l.requestedQty;
    QLabel* count = card::muted(lines.empty() ? QStringLiteral("No products selected")
                                              : QStringLiteral("%1 products selected · Qty %2").arg(lines.size()).arg(total),
                                TextRole::Label, holder);
    count->setObjectName(QStringLiteral("demandCartCount"));
    into->addWidget(count);
    // The stretch before and after the three widgets centres them in the height of the panel. The
    // return leaves out the loop and its own closing stretch.
    if (lines.empty()) {
        into->addStretch();
        into->addWidget(card::well(QStringLiteral("🛒"), holder), 0, Qt::AlignHCenter);
        into->addWidget(card::text(QStringLiteral("Your demand is empty"), TextRole::BodyStrong, holder), 0, Qt::AlignHCenter);
        into->addWidget(
            card::muted(QStringLiteral("Select products from the suggested list on the left"), TextRole::Body, holder), 0,
            Qt::AlignHCenter);
        into->addStretch();
        return;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const SupplierDemandLine& l = lines[i];
        QFrame* line = card::plain(holder);
        line->setObjectName(QStringLiteral("demandCartLine_") + card::nameKey(l.productId));
        if (i % 2 == 1) {
            line->setAutoFillBackground(true);
            QPalette shade = line->palette();
            shade.setColor(QPalette::Window, colourAtOpacity(secondaryInk(), 0.06));
            line->setPalette(shade);
        }
        auto* h = new QHBoxLayout(line);
        h->addWidget(card::muted(QStringLiteral("📦"), TextRole::Body, line));
        QLabel* name = card::elided(l.productName, TextRole::Body, line);
        h->addWidget(name, 1);
        h->addWidget(chip(QStringLiteral("Qty %1").arg(l.requestedQty), AppColors::primary(), line));
        auto* drop = new QToolButton(line);
        drop->setText(QStringLiteral("✕"));
        drop->setAutoRaise(true);
        drop->setObjectName(QStringLiteral("demandCartRemove_") + card::nameKey(l.productId));
        drop->setToolTip(QStringLiteral("Remove"));
        drop->setAccessibleName(QStringLiteral("Remove"));
        // Copied because `lines` ends with this function while the button lives on until the next
        // redraw.
        const QString id = l.productId;
        // Removing a line unticks its product through the same call as the tick box in
        // suggestionRow. The selection stays the one source for both sides, and both lists watch
        // it.
        QObject::connect(drop, &QToolButton::clicked, drop, [c, id] { c->toggleLine(id, false); });
        h->addWidget(drop);
        into->addWidget(line);
    }
    into->addStretch();
}

// A bordered panel with a fixed header and the rebuilt part below it.
QFrame* panel(const QString& name, QWidget* parent)
{
    QFrame* p = card::plain(parent);
    p->setObjectName(name);
    return p;
}

// A frameless scrolled list named `name`, drawn by `draw` with no margins and small gaps; the
// caller says what redraws it.
struct ScrolledList {
    // The widget to put into a layout. It owns the list inside it.
    QScrollArea* scroll;
    // The redrawn part within the scroll area. The caller must add its watches, as scrolledList
    // sets none and the list would otherwise not follow the controller.
    fw::Region* list;
};
ScrolledList scrolledList(const QString& name, std::function<void(QVBoxLayout*)> draw, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // `draw` is moved into the region because it is called again at each redraw, long after
    // scrolledList has returned. The margins and the spacing are set before it runs, so a list may
    // still choose others.
    auto* list = new fw::Region([draw = std::move(draw)](QVBoxLayout* into) {
        into->setContentsMargins(0, 0, 0, 0);
        into->setSpacing(theme::space::s);
        draw(into);
    });
    list->setObjectName(name);
    // setWidget hands the list over to the scroll area, which deletes it with itself.
    scroll->setWidget(list);
    return {scroll, list};
}

// A chip of the demand's header: an icon and a text on a light tint.
QWidget* metaChip(MaterialIcon icon, const QString& text, QWidget* parent)
{
    QFrame* box = card::tinted(kit::formMutedInk().now(), parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(theme::space::s, theme::space::xs, theme::space::m, theme::space::xs);
    line->setSpacing(theme::space::xs);
    // The icon is made without a parent on purpose of the layout: addWidget gives it to the box
    // the layout belongs to.
    line->addWidget(new kitcards::GlyphIcon(icon, 14, kit::formMutedInk()));
    line->addWidget(card::text(text, TextRole::Label, box));
    return box;
}

// One figure of the header: its label over its value, the highlighted one on the brand tint.
QWidget* statTile(const QString& label, const QString& value, bool highlight, const QString& name, QWidget* parent)
{
    // The flag changes both the box and the size of the figure: the highlighted tile is tinted and
    // uses the Figure role, the other is plain and uses BodyStrong.
    QFrame* box = highlight ? card::tinted(AppColors::primary(), parent) : card::plain(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::m, theme::space::s, theme::space::m, theme::space::s);
    column->addWidget(card::muted(label, TextRole::Label, box));
    QLabel* figure = card::elided(value, highlight ? TextRole::Figure : TextRole::BodyStrong, box);
    // The value gets the tile's name with "Value" after it, so "demandDetailItems" holds
    // "demandDetailItemsValue".
    figure->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(figure);
    return box;
}

// The header card: a strip in the status colour, the supplier and the day, the status, phone
// and e-mail chips, the notes when there are any, and the items and total quantity.
QWidget* detailHeader(const SupplierDemand& d, QWidget* parent)
{
    const QColor ink = statusColour(d.status);
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("demandDetailHeader"));
    auto* column = new QVBoxLayout(box);
    // The sides and the top are 0 so that the coloured strip reaches the edges of the card. The
    // inner layout below brings the side margins for everything else.
    column->setContentsMargins(0, 0, 0, theme::space::m);
    column->setSpacing(theme::space::m);
    // The card expects a colour for each theme mode. The status ink is already a single colour
    // here, so it is given for both.
    auto* strip = new kitcards::ThemedCard({.borderWidth = 0, .radius = 0, .fill = kitcards::ModeColor{ink, ink}}, box);
    strip->setObjectName(QStringLiteral("demandDetailStrip"));
    strip->setFixedHeight(qRound(customSizeScaler(4)));
    column->addWidget(strip);
    auto* inner = new QVBoxLayout();
    inner->setContentsMargins(theme::space::m, 0, theme::space::m, 0);
    inner->setSpacing(theme::space::m);
    auto* who = new QHBoxLayout();
    who->setSpacing(theme::space::m);
    who->addWidget(kit::iconWell(char16_t(MaterialIcon::storefront), 40, 22, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    auto* nameLine = new QHBoxLayout();
    const QString supplier = d.vendorInfo && !d.vendorInfo->name.isEmpty() ? d.vendorInfo->name : QStringLiteral("—");
    QLabel* name = card::elided(supplier, TextRole::BodyStrong, box);
    name->setObjectName(QStringLiteral("demandDetailSupplier"));
    nameLine->addWidget(name, 1);
    if (d.createdDate) {
        QLabel* day = card::muted(BusinessDateTime::formatDateTime(d.createdDate, QStringLiteral("dd MMM yyyy")), TextRole::Label, box);
        day->setObjectName(QStringLiteral("demandDetailDate"));
        nameLine->addWidget(day);
    }
    texts->addLayout(nameLine);
    // The chips take further rows where the panel is too narrow for them.
    auto* chipBox = new QWidget(box);
    chipBox->setObjectName(QStringLiteral("demandDetailChips"));
    auto* chips = new kitcards::FlowLayout(theme::space::s, theme::space::s, chipBox);
    QLabel* status = card::pill(d.statusLabel(), colourAtOpacity(ink, 0.12), ink, chipBox);
    status->setObjectName(QStringLiteral("demandStatus_") + card::nameKey(d.id));
    chips->addWidget(status);
    // Supplier details are optional in a demand, so each use tests that they are there before
    // looking at a field. A missing phone number or e-mail leaves its chip out instead of showing
    // an empty one.
    if (d.vendorInfo && !d.vendorInfo->phoneNo.isEmpty())
        chips->addWidget(metaChip(MaterialIcon::phone, d.vendorInfo->phoneNo, chipBox));
    if (d.vendorInfo && !d.vendorInfo->email.isEmpty())
        chips->addWidget(metaChip(MaterialIcon::email, d.vendorInfo->email, chipBox));
    texts->addWidget(chipBox);
    who->addLayout(texts, 1);
    inner->addLayout(who);
    // Notes made of blanks alone count as none. The trimming is for this test only, and the text
    // itself is shown as it was entered.
    if (!d.notes.trimmed().isEmpty()) {
        QFrame* notes = card::tinted(kit::formMutedInk().now(), box);
        notes->setObjectName(QStringLiteral("demandDetailNotes"));
        auto* line = new QHBoxLayout(notes);
        line->addWidget(new kitcards::GlyphIcon(MaterialIcon::notes, 16, kit::formMutedInk()), 0, Qt::AlignTop);
        QLabel* text = card::text(d.notes, TextRole::Label, notes);
        text->setWordWrap(true);
        line->addWidget(text, 1);
        inner->addWidget(notes);
    }
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(theme::space::m);
    tiles->addWidget(statTile(QStringLiteral("Items"), QString::number(d.totalLines), false, QStringLiteral("demandDetailItems"), box), 1);
    tiles->addWidget(
        statTile(QStringLiteral("Total Qty"), QString::number(d.totalRequestedQty), true, QStringLiteral("demandDetailTotalQty"), box), 1);
    inner->addLayout(tiles);
    column->addLayout(inner);
    return box;
}

// The lines card: "Line Items" with their count, then each product with its priority and the
// quantity asked for.
QWidget* detailLines(const SupplierDemand& d, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("demandDetailLines"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::m, theme::space::m, theme::space::m, theme::space::m);
    column->setSpacing(theme::space::s);
    auto* title = new QHBoxLayout();
    title->addWidget(card::text(QStringLiteral("Line Items"), TextRole::BodyStrong, box));
    QLabel* count = chip(QString::number(d.lines.size()), AppColors::primary(), box);
    count->setObjectName(QStringLiteral("demandDetailLineCount"));
    title->addWidget(count);
    title->addStretch(1);
    column->addLayout(title);
    auto* header = new QHBoxLayout();
    // The shares 8 and 2 are repeated in each row below, to keep the headings over their columns.
    // Change them in both places.
    header->addWidget(card::muted(QStringLiteral("Product"), TextRole::Caption, box), 8);
    QLabel* qty = card::muted(QStringLiteral("Qty"), TextRole::Caption, box);
    qty->setAlignment(Qt::AlignCenter);
    header->addWidget(qty, 2);
    column->addLayout(header);
    // The title with a count of 0 and the column headings are already in place by now, so an empty
    // demand still shows the card, with this message where the rows would be.
    if (d.lines.empty()) {
        QLabel* none = card::muted(QStringLiteral("No line items"), TextRole::Label, box);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        return box;
    }
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const SupplierDemandLine& line = d.lines[i];
        // Every second row stands on a light tint.
        QFrame* row = i % 2 == 1 ? card::tinted(kit::formMutedInk().now(), box) : card::plain(box);
        row->setObjectName(QStringLiteral("demandLine_") + card::nameKey(line.productId));
        auto* h = new QHBoxLayout(row);
        h->setSpacing(theme::space::m);
        h->addWidget(kit::iconWell(char16_t(MaterialIcon::shoppingBag), 32, 18, row), 0, Qt::AlignTop);
        auto* what = new QVBoxLayout();
        QLabel* product = card::text(line.productName.isEmpty() ? QStringLiteral("—") : line.productName, TextRole::Body, row);
        product->setWordWrap(true);
        // Caps the wrapped name at two lines plus 2 pixels: with a line spacing of 18 that is 38
        // pixels. A longer name is cut off there, which keeps one row from growing over the rest.
        product->setMaximumHeight(product->fontMetrics().lineSpacing() * 2 + 2);
        what->addWidget(product);
        if (!line.priorityLabel.isEmpty()) {
            const QColor tone = priorityColour(line.priorityLabel);
            what->addWidget(card::pill(line.priorityLabel, colourAtOpacity(tone, 0.10), tone, row), 0, Qt::AlignLeft);
        }
        h->addLayout(what, 8);
        QLabel* asked = chip(QString::number(line.requestedQty), AppColors::primary(), row);
        asked->setObjectName(QStringLiteral("demandLineQty_") + card::nameKey(line.productId));
        asked->setAlignment(Qt::AlignCenter);
        h->addWidget(asked, 2, Qt::AlignCenter);
        column->addWidget(row);
    }
    return box;
}

// The chosen demand: its bar (the number, back to the list, the exports), the header and lines
// scrolling, a draft's Submit to Supplier and Cancel, and the summary pinned under them.
void demandDetail(ManageSupplierDemandsWebController* c, QVBoxLayout* into, QWidget* holder)
{
    // A copy is taken, and `d` below refers into it, so it lasts for this one drawing. The
    // handlers of the buttons capture just the controller and not `d`, which would be gone when
    // they run.
    const std::optional<SupplierDemand> chosen = c->selected.value();
    // Loading goes before the choice: even with a demand already chosen the spinner is shown until
    // its details are in. The hint is left for the case where nothing is chosen and nothing loads.
    if (!chosen || c->isDetailLoading.value()) {
        if (c->isDetailLoading.value()) {
            auto* spinner = new KitSpinner(customSizeScaler(24), customSizeScaler(3), AppColors::primary(), holder);
            spinner->setObjectName(QStringLiteral("demandDetailLoading"));
            into->addStretch(1);
            into->addWidget(spinner, 0, Qt::AlignCenter);
            into->addStretch(1);
            return;
        }
        into->addStretch(1);
        into->addWidget(new kitcards::GlyphIcon(kTapIcon, 32, kit::formMutedInk()), 0, Qt::AlignCenter);
        QLabel* hint = card::muted(QStringLiteral("Select a demand to view details"), TextRole::Body, holder);
        hint->setObjectName(QStringLiteral("demandDetailHint"));
        hint->setAlignment(Qt::AlignCenter);
        into->addWidget(hint);
        into->addStretch(1);
        return;
    }
    const SupplierDemand& d = *chosen;
    CustomAppBarOptions barOptions;
    // The button is made without a parent, since the bar that will show it does not exist yet. It
    // travels to the bar inside the options.
    barOptions.actions = {exportMenu(c, nullptr)};
    // Going back clears the choice through closeRightPanel, the same call the panel's onClear
    // makes, so both ways of leaving the details end in the same state.
    auto* bar = new CustomAppBarCustom([c] { c->closeRightPanel(); }, d.demandNumber, std::move(barOptions), holder);
    bar->setObjectName(QStringLiteral("demandDetailBar"));
    // Tested because the bar may have no back button to name.
    if (bar->backButton())
        bar->backButton()->setObjectName(QStringLiteral("demandDetailClose"));
    into->addWidget(bar);

    auto* scroll = new QScrollArea(holder);
    scroll->setObjectName(QStringLiteral("demandDetailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With sideways scrolling off, whatever is put into the body has to fit the width of the
    // panel. The elided names, the wrapped texts and the flowing chips above see to that.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::space::m);
    column->addWidget(detailHeader(d, body));
    column->addWidget(detailLines(d, body));
    // Just a demand whose status is exactly "draft" gets the two buttons, and for the others the
    // lines are followed directly by the stretch.
    if (d.status == QLatin1String("draft")) {
        auto* actions = new QHBoxLayout();
        QPushButton* submit = kit::primaryButton(QStringLiteral("Submit to Supplier"), QStringLiteral("demandSubmit"), body);
        // The state is read once. When an action starts or ends, the panel is redrawn through its
        // watch on isActionRunning, and this button is made anew with the other state.
        submit->setEnabled(!c->isActionRunning.value());
        QObject::connect(submit, &QPushButton::clicked, submit,
                         [c] { fw::spawn(c->submitExistingDemand(), QStringLiteral("supplierDemands.submit")); });
        // Cancel in the warning colour: outlined, its text red.
        CustomButtonOptions cancelLook = actionButtonLook(false);
        const QColor danger = AppColors::instance().danger;
        cancelLook.borderColor = danger;
        cancelLook.textStyle = TextStyle{danger, 600, customSizeScaler(15)};
        cancelLook.expandWidth = false;
        // The button takes an observable, but this one is made on the spot with the present value
        // and nothing changes it later. As with Submit, it is the redraw of the panel that brings
        // the new state.
        cancelLook.isEnabled = std::make_shared<fw::Rx<bool>>(!c->isActionRunning.value());
        auto* cancel = new CustomButtonNew(
            QStringLiteral("Cancel"), [c] { fw::spawn(c->cancelDemand(), QStringLiteral("supplierDemands.cancel")); }, cancelLook, body);
        cancel->setObjectName(QStringLiteral("demandCancel"));
        actions->addWidget(submit, 1);
        actions->addWidget(cancel);
        column->addLayout(actions);
    }
    // Takes up the spare height, so a short demand stays at the top of the scrolled area instead
    // of being spread over it.
    column->addStretch(1);
    scroll->setWidget(body);
    // The share of 1 gives the scrolled part all the height left over, while the summary below has
    // none and keeps its own. This is what pins the summary to the bottom.
    into->addWidget(scroll, 1);

    QFrame* footer = card::plain(holder);
    footer->setObjectName(QStringLiteral("demandDetailSummary"));
    auto* sums = new QVBoxLayout(footer);
    sums->addWidget(card::muted(QStringLiteral("Summary"), TextRole::Label, footer));
    QLabel* totals = card::text(QString::number(d.totalLines) + QStringLiteral(" items · Qty ") + QString::number(d.totalRequestedQty),
                                TextRole::BodyStrong, footer);
    totals->setObjectName(QStringLiteral("demandDetailTotals"));
    sums->addWidget(totals);
    into->addWidget(footer);
}

} // namespace
} // namespace supplier_demand_views

// Describes the listing and the detail panel as options full of callbacks and then hands both to
// the kit. The callbacks hold the controller and no widgets of the page, apart from the status
// dropdown's own follower.
void buildScreen(ManageSupplierDemandsWebView& view)
{
    view.setObjectName(QStringLiteral("manageSupplierDemandsWebView"));
    ManageSupplierDemandsWebController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("demands"), QStringLiteral("Supplier Demands"), {},
                                                    QStringLiteral("demandsListPanel"));
    o.searchPlaceholder = QStringLiteral("Search by demand #...");
    // The right to create is asked once, when the page is built, and without it the button is not
    // made at all. Refresh is added after it, so it comes second or stands alone.
    if (c->canCreate())
        o.actions.push_back({QStringLiteral("+ New Demand"), QStringLiteral("demandsNew"),
                             [c] { fw::spawn(c->startCreate(), QStringLiteral("supplierDemands.create")); }, true});
    o.actions.push_back({QStringLiteral("⟳ Refresh"), QStringLiteral("demandsRefresh"),
                         [c] { fw::spawn(c->demands.reload(), QStringLiteral("supplierDemands.load")); }});
    // The status beside the search: no choice shows "All Status"; there is no partly
    // fulfilled choice.
    o.besideSearch = [c](QWidget* parent) -> QWidget* {
        kit::FilterDropdownOptions statuses;
        statuses.options = {{QStringLiteral("all"), QStringLiteral("All"), {}, {}},
                            {QStringLiteral("draft"), QStringLiteral("Draft"), {}, {}},
                            {QStringLiteral("submitted"), QStringLiteral("Submitted"), {}, {}},
                            {QStringLiteral("fulfilled"), QStringLiteral("Fulfilled"), {}, {}},
                            {QStringLiteral("cancelled"), QStringLiteral("Cancelled"), {}, {}}};
        // Translates the controller's empty status into "no key", which lets the dropdown show its
        // hint. "draft" stays "draft". It is used both for the first state and for later changes,
        // so the two can't drift apart.
        const auto shownKey = [c]() -> std::optional<QString> {
            const QString status = c->demands.tab.value();
            return status.isEmpty() ? std::nullopt : std::optional<QString>(status);
        };
        statuses.selectedKey = shownKey();
        statuses.hint = QStringLiteral("All Status");
        statuses.width = 190;
        statuses.height = 52;
        // The key "all" exists just inside the dropdown. The controller knows "no filter" as an
        // empty string, so the key is turned into that before it is passed on.
        statuses.onChanged = [c](const QString& key) { c->setStatusFilter(key == QLatin1String("all") ? QString() : key); };
        auto* dropdown = new kit::ProfessionalFilterDropdown(std::move(statuses), parent);
        dropdown->setObjectName(QStringLiteral("demandsStatus"));
        // This region draws nothing and is hidden. It is there to watch the controller's tab and
        // set the dropdown again when the status is changed from elsewhere. The dropdown is its
        // parent, so it ends together with the widget it captures.
        auto* following = new fw::Region({}, dropdown);
        following->hide();
        following->setOnChange([dropdown, shownKey] { dropdown->setSelectedKey(shownKey()); });
        following->watch(c->demands.tab);
        return dropdown;
    };
    o.emptyText = QStringLiteral("No supplier demands\nTap New Demand to create your first supplier purchase request.");
    o.table = supplier_demand_views::demandTable(c);
    // The table's own pager with its rows per page stands under it: no second one.
    o.pager = [] { return kit::ListingPager{}; };
    // This has to come before the options are moved into listingPage below, after which `o` may
    // not be used any more.
    kit::followListing(o, c->demands);
    o.pages = kit::listingTablePages(c->demands);
    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("demandsDesk");
    d.list = kit::listingPage(std::move(o), &view);
    d.body = [c](QVBoxLayout* into, QWidget* holder) { supplier_demand_views::demandDetail(c, into, holder); };
    // The list matches what demandDetail and exportMenu read: the demand, the two running flags
    // and the export state. Without isExporting, for example, the download button would not turn
    // into its spinner.
    d.watch = [c](fw::Region& detail) {
        detail.watch(c->selected).watch(c->isDetailLoading).watch(c->isActionRunning).watch(c->isExporting());
    };
    d.hasSelection = [c] { return c->selected.value().has_value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->selected); };
    d.onClear = [c] { c->closeRightPanel(); };
    d.listShare = 9;
    d.detailShare = 4;
    kit::fillPage(&view, kit::detailPanel(std::move(d), &view));
}

// Builds the widgets of all steps once and afterwards only shows, hides and fills them. Just the
// suppliers, the pills, the suggestions and the cart are redrawn as regions. `back` may be empty,
// in which case the arrow does nothing on the supplier step.
void buildScreen(CreateSupplierDemandWebView& view, std::function<void()> back)
{
    view.setObjectName(QStringLiteral("createSupplierDemandWebView"));
    using namespace supplier_demand_views;
    using Step = CreateSupplierDemandWebController::Step;
    CreateSupplierDemandWebController* c = view.controller();
    auto* layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);

    // The save actions: shown with a supplier, a spinner while saving or exporting.
    auto* actions = new QWidget(&view);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    const QColor muted = kit::formMutedInk().now();
    QToolButton* save =
        appBarLabelledAction(MaterialIcon::save, QStringLiteral("Save Demand"), QStringLiteral("demandSave"), muted, actions);
    QToolButton* saveExport = appBarLabelledAction(MaterialIcon::pictureAsPdf, QStringLiteral("Save & Export PDF"),
                                                   QStringLiteral("demandSaveExport"), muted, actions);
    auto* busy = new KitSpinner(customSizeScaler(20), customSizeScaler(2), AppColors::primary(), actions);
    busy->setObjectName(QStringLiteral("demandSaving"));
    // Both buttons run the same saveDemand. The flag is what tells the plain save from the one
    // that exports as well.
    QObject::connect(save, &QToolButton::clicked, save,
                     [c] { fw::spawn(c->saveDemand(false), QStringLiteral("supplierDemand.save")); });
    QObject::connect(saveExport, &QToolButton::clicked, saveExport,
                     [c] { fw::spawn(c->saveDemand(true), QStringLiteral("supplierDemand.save")); });
    actionRow->addWidget(busy);
    actionRow->addWidget(save);
    actionRow->addWidget(saveExport);
    CustomAppBarOptions bar;
    bar.actions = {actions};
    // With a supplier chosen, back returns to the supplier step (the notes stay).
    auto* appBar = new CustomAppBarCustom(
        [c, back = std::move(back)] {
            // The order makes the arrow go one step at a time: the first press drops the chosen
            // supplier, and a second one, now with none chosen, leaves the page.
            if (c->selectedSupplier.value())
                c->goBackToSupplierStep();
            else if (back)
                back();
        },
        QStringLiteral("Create Supplier Demand"), std::move(bar), &view);
    layout->addWidget(appBar);
    // Sets the actions of the bar from the controller's state. It is called from refresh at each
    // relevant change and keeps nothing of its own, so calling it more often than needed does no
    // harm.
    auto showActions = [c, appBar, actions, save, saveExport, busy] {
        const bool chosen = c->selectedSupplier.value().has_value();
        const bool running = c->isSaving.value() || c->isExporting().value();
        // The spinner lies inside this widget too, so without a supplier it stays out of sight
        // even when the next line turns it on.
        actions->setVisible(chosen);
        busy->setVisible(running);
        // Saving needs at least one selected line. Until then the buttons are visible but greyed
        // out.
        const bool any = c->selectedLineCount() > 0;
        // Both buttons give way to the spinner while a save or an export runs, so neither can be
        // clicked a second time in the meantime.
        save->setVisible(!running);
        saveExport->setVisible(!running);
        save->setEnabled(any);
        saveExport->setEnabled(any);
        // The bar's strip measures its actions again once they are shown or hidden.
        if (QScrollArea* strip = appBar->actionStrip())
            strip->updateGeometry();
    };

    // Supplier step: the search stays out of the rebuilt part, so typing keeps its focus.
    auto* supplierPage = new QWidget(&view);
    supplierPage->setObjectName(QStringLiteral("demandSupplierStep"));
    auto* supplierColumn = new QVBoxLayout(supplierPage);
    supplierColumn->setContentsMargins(theme::space::xxl, theme::space::l, theme::space::xxl, 0);
    auto* hero = card::plain(supplierPage);
    auto* heroRow = new QHBoxLayout(hero);
    heroRow->addWidget(card::well(QStringLiteral("🏪"), hero));
    auto* heroText = new QVBoxLayout();
    heroText->addWidget(card::text(QStringLiteral("Who are you ordering from?"), TextRole::SheetTitle, hero));
    QLabel* heroHint = card::muted(QStringLiteral("Select a supplier to analyze your stock levels and purchase history. "
                                                  "We will suggest products that need replenishment."),
                                   TextRole::Body, hero);
    heroHint->setWordWrap(true);
    heroText->addWidget(heroHint);
    heroRow->addLayout(heroText, 1);
    supplierColumn->addWidget(hero);
    kit::SearchFieldOptions supplierSearch;
    supplierSearch.name = QStringLiteral("demandSupplierSearch");
    supplierSearch.hintText = QStringLiteral("Search suppliers by name or phone...");
    supplierColumn->addWidget(new kit::CustomSearchField(&c->supplierSearch, std::move(supplierSearch), supplierPage));
    auto* supplierScroll = new QScrollArea(supplierPage);
    supplierScroll->setWidgetResizable(true);
    supplierScroll->setFrameShape(QFrame::NoFrame);
    // Runs again at each redraw. The parent of the given layout is passed on as the parent of the
    // new cards, so they belong to the region and not to the page. The stretch at the end keeps a
    // few cards at the top.
    auto* suppliersRegion = new fw::Region([c](QVBoxLayout* into) {
        into->setSpacing(theme::space::m);
        supplierStep(c, into, into->parentWidget());
        into->addStretch();
    });
    suppliersRegion->setObjectName(QStringLiteral("createSupplierDemandBody"));
    // The search text is watched along with the suppliers, because filteredVendors is asked again
    // in each redraw. The search field itself writes to c->supplierSearch.
    suppliersRegion->watch(c->isSuppliersLoading).watch(c->suppliers).watch(c->supplierSearch.text);
    supplierScroll->setWidget(suppliersRegion);
    supplierColumn->addWidget(supplierScroll, 1);
    // The column stops growing at 720 and the holder around it centres it: a page 1200 wide leaves
    // 240 on each side.
    supplierPage->setMaximumWidth(720);
    auto* supplierHolder = new QWidget(&view);
    auto* centred = new QHBoxLayout(supplierHolder);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(supplierPage);
    layout->addWidget(supplierHolder, 1);

    // Products step: the analysing message under a large spinner, then the suggestions beside the
    // demand.
    auto* analysingPage = new QWidget(&view);
    analysingPage->setObjectName(QStringLiteral("demandAnalysingPage"));
    auto* analysingColumn = new QVBoxLayout(analysingPage);
    analysingColumn->addStretch(1);
    analysingColumn->addWidget(new KitSpinner(customSizeScaler(48), customSizeScaler(4), AppColors::primary(), analysingPage), 0,
                               Qt::AlignHCenter);
    // Left empty here, since showStep writes the text with the supplier's name. The same goes for
    // the supplier's name over the suggestions.
    QLabel* analysing = card::text(QString(), TextRole::BodyStrong, analysingPage);
    analysing->setObjectName(QStringLiteral("demandAnalysing"));
    analysing->setAlignment(Qt::AlignCenter);
    analysingColumn->addWidget(analysing);
    QLabel* analysingHint =
        card::muted(QStringLiteral("Checking stock levels, alerts, and purchase patterns"), TextRole::Body, analysingPage);
    analysingHint->setAlignment(Qt::AlignCenter);
    analysingColumn->addWidget(analysingHint);
    analysingColumn->addStretch(1);
    layout->addWidget(analysingPage, 1);
    auto* products = new QWidget(&view);
    products->setObjectName(QStringLiteral("demandProductsStep"));
    auto* sides = new QHBoxLayout(products);
    sides->setContentsMargins(theme::space::xxl, theme::space::l, theme::space::xxl, theme::space::xxl);
    sides->setSpacing(theme::space::l);

    QFrame* left = panel(QStringLiteral("demandSuggestedPanel"), products);
    auto* leftColumn = new QVBoxLayout(left);
    auto* leftHead = new QHBoxLayout();
    auto* leftTitles = new QVBoxLayout();
    leftTitles->addWidget(card::text(QStringLiteral("💡 Suggested Products"), TextRole::SheetTitle, left));
    QLabel* supplierName = card::muted(QString(), TextRole::Label, left);
    supplierName->setObjectName(QStringLiteral("demandSupplierName"));
    leftTitles->addWidget(supplierName);
    leftHead->addLayout(leftTitles, 1);
    auto* all = new QPushButton(QStringLiteral("✓ All"), left);
    all->setObjectName(QStringLiteral("demandSelectAll"));
    all->setToolTip(QStringLiteral("Select all"));
    QObject::connect(all, &QPushButton::clicked, all, [c] { c->selectAllSuggestions(); });
    auto* none = new QPushButton(QStringLiteral("✕ Clear"), left);
    none->setObjectName(QStringLiteral("demandSelectNone"));
    none->setToolTip(QStringLiteral("Clear selection"));
    QObject::connect(none, &QPushButton::clicked, none, [c] { c->deselectAllSuggestions(); });
    leftHead->addWidget(all, 0, Qt::AlignTop);
    leftHead->addWidget(none, 0, Qt::AlignTop);
    leftColumn->addLayout(leftHead);
    auto* pills = new fw::Region([c](QVBoxLayout* into) {
        into->setContentsMargins(0, 0, 0, 0);
        summaryPills(c, into, into->parentWidget());
    });
    pills->setObjectName(QStringLiteral("demandSummaryPills"));
    pills->watch(c->analysisSummary).watch(c->isAnalysing);
    leftColumn->addWidget(pills);
    // The search field and the priority filter stand outside the redrawn list, so the redraw that
    // each typed letter causes does not take the focus from the field.
    auto* toolRow = new QHBoxLayout();
    kit::SearchFieldOptions productSearch;
    productSearch.name = QStringLiteral("demandProductSearch");
    productSearch.hintText = QStringLiteral("Search products...");
    toolRow->addWidget(new kit::CustomSearchField(&c->productSearch, std::move(productSearch), left), 1);
    kit::FilterDropdownOptions priority;
    // "All" has an empty key here, and onChanged passes it on unchanged, so an empty priority
    // means no filter. The status filter of the listing uses the key "all" and has to translate
    // it.
    priority.options = {{QString(), QStringLiteral("All"), QStringLiteral("Priority")},
                        {QStringLiteral("critical"), QStringLiteral("Critical"), std::nullopt},
                        {QStringLiteral("high"), QStringLiteral("High"), std::nullopt},
                        {QStringLiteral("medium"), QStringLiteral("Medium"), std::nullopt},
                        {QStringLiteral("low"), QStringLiteral("Low"), std::nullopt}};
    priority.selectedKey = QString();
    priority.useShortLabel = true;
    priority.width = 168;
    priority.height = 52;
    priority.onChanged = [c](const QString& key) { c->setPriorityFilter(key); };
    auto* priorityBox = new kit::ProfessionalFilterDropdown(std::move(priority), left);
    priorityBox->setObjectName(QStringLiteral("demandPriorityFilter"));
    toolRow->addWidget(priorityBox, 0, Qt::AlignVCenter);
    leftColumn->addLayout(toolRow);
    const ScrolledList suggestions = scrolledList(
        QStringLiteral("demandSuggestionList"),
        [c](QVBoxLayout* into) {
            suggestionList(c, into, into->parentWidget());
            into->addStretch();
        },
        left);
    // quantitiesRevision is not watched here, though the cart watches it. The quantity inputs are
    // part of this list, and redrawing it for a changed quantity would replace the very field
    // being typed in.
    suggestions.list->watch(c->suggestions).watch(c->selection).watch(c->productSearch.text).watch(c->priorityFilter).watch(c->isAnalysing);
    leftColumn->addWidget(suggestions.scroll, 1);
    sides->addWidget(left, 1);

    QFrame* right = panel(QStringLiteral("demandCartPanel"), products);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addWidget(card::text(QStringLiteral("🛒 Your Demand"), TextRole::SheetTitle, right));
    const ScrolledList cart = scrolledList(
        QStringLiteral("demandCart"), [c](QVBoxLayout* into) { demandCart(c, into, into->parentWidget()); }, right);
    // The cart has no input fields, so it can be redrawn for each change of a quantity and keep
    // its lines and total up to date.
    cart.list->watch(c->suggestions).watch(c->selection).watch(c->quantitiesRevision);
    rightColumn->addWidget(cart.scroll, 1);
    rightColumn->addWidget(card::text(QStringLiteral("Notes for supplier"), TextRole::BodyStrong, right));
    // The notes are bound to the controller's field and stand outside the cart's region, so
    // neither a redraw nor a change of step clears what was typed.
    rightColumn->addWidget(new kit::TextInputField(c->notes,
                                                   {.name = QStringLiteral("demandNotes"),
                                                    .hintText = QStringLiteral("Delivery instructions, urgency, etc."),
                                                    .showLabel = false,
                                                    .maxLines = 3},
                                                   right));
    sides->addWidget(right, 1);
    layout->addWidget(products, 1);

    // Shows exactly one of three pages: the suppliers while choosing, otherwise the analysing page
    // during the analysis and the products after it. The three conditions exclude each other, so
    // keep them together when a step is added.
    auto showStep = [c, supplierHolder, analysingPage, analysing, products, supplierName, priorityBox] {
        const bool choosing = c->step.value() == Step::selectSupplier;
        const std::optional<VendorInfo> vendor = c->selectedSupplier.value();
        supplierHolder->setVisible(choosing);
        analysingPage->setVisible(!choosing && c->isAnalysing.value());
        products->setVisible(!choosing && !c->isAnalysing.value());
        // The analysing message falls back to the word "supplier" when there is no name, giving
        // "Analyzing inventory for supplier...".
        const QString name = vendor && !vendor->name.isEmpty() ? vendor->name : QStringLiteral("supplier");
        analysing->setText(QStringLiteral("Analyzing inventory for ") + name + QStringLiteral("..."));
        supplierName->setText(QStringLiteral("Supplier: ") + (vendor ? vendor->name : QString()));
        // Brings the dropdown back to "All" when the filter has been emptied by the controller and
        // not by the user. Other priorities need no such step here, as they are picked in the
        // dropdown itself.
        if (c->priorityFilter.value().isEmpty())
            priorityBox->setSelectedKey(QString());
    };
    // One function for every change, because the page and the buttons depend on overlapping
    // values: a chosen supplier, for instance, affects the texts as well as whether the actions
    // show.
    auto refresh = [showStep, showActions] {
        showStep();
        showActions();
    };
    // The subscriptions are kept in the view's bindings, as the handlers hold plain pointers to
    // widgets that belong to the view. A value newly read in showStep or showActions needs a line
    // of its own here.
    view.bindings() += c->step.subscribe([refresh](auto) { refresh(); });
    view.bindings() += c->selectedSupplier.subscribe([refresh](const auto&) { refresh(); });
    view.bindings() += c->isAnalysing.subscribe([refresh](bool) { refresh(); });
    view.bindings() += c->isSaving.subscribe([refresh](bool) { refresh(); });
    view.bindings() += c->isExporting().subscribe([refresh](bool) { refresh(); });
    view.bindings() += c->selection.subscribe([refresh](const auto&) { refresh(); });
    view.bindings() += c->suggestions.subscribe([refresh](const auto&...) { refresh(); });
    // The save buttons depend on selectedLineCount, so their state is worked out again after a
    // changed quantity as well as after a changed selection.
    view.bindings() += c->quantitiesRevision.subscribe([refresh](int) { refresh(); });
    view.bindings() += c->priorityFilter.subscribe([refresh](const QString&) { refresh(); });
    // Sets the first state once everything is built, so the page opens on the right step without
    // waiting for a change in the controller.
    refresh();
}
