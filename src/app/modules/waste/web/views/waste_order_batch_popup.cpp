/*
 * Builds the detail of one saved waste batch and opens it in a centred sheet. The batch is moved
 * into a shared state which the tab callbacks and the body hold together, so the data lives as
 * long as any of them. The header and the facts are built once. A tab press only sets the state's
 * view key; the region watching that key then builds the figures and the list again from the same
 * data, either grouped by source product or line by line.
 */
#include "app/modules/waste/web/views/waste_order_batch_popup.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/outlined_tone_pill.h"
#include "app/custom_widgets/cards/pair_grid_layout.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/modules/waste/shared/waste_selection.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/region.h"
#include "framework/rx.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace {

namespace card = kit::listing_card;

// The amount goes to the formatter as integer text, so no floating-point rounding enters here.
QString wasteBatchMoney(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

// One tone gives both colours: full strength for the text and a fainter shade of it for the fill.
QLabel* wasteBatchPill(const QString& text, BadgeTone tone, QWidget* parent)
{
    const QColor c = badgeToneColour(tone);
    return card::pill(text, colourAtOpacity(c, kBadgeToneFillOpacity), c, parent);
}

// A glyph of the bundled icon font the kit's list does not name: a flag.
constexpr auto kReasonFlag = static_cast<MaterialIcon>(0xe153);

// The four facts under the header, each its icon beside its caption over its value: two a row
// while the block is wider than 480, else one under the other.
QWidget* wasteBatchMetaGrid(const waste::OrderBatchGroup& g, const waste_popup::ReasonLabel& reasonLabel, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("wasteBatchMeta"));
    const int pad = qRound(customSizeScaler(14));
    // The width at which the grid changes its arrangement is scaled like the gaps, so the two keep
    // their proportion at any scale.
    auto* grid = new kitcards::PairGridLayout(
        {.across = qRound(customSizeScaler(18)), .down = qRound(customSizeScaler(14)), .stacked = qRound(customSizeScaler(12))},
        qRound(customSizeScaler(480)), box);
    grid->setContentsMargins(pad, pad, pad, pad);
    const QString customer = g.customerName.trimmed();
    // The order here is the order on screen and also numbers the object names: wasteBatchMeta0 is
    // the date, wasteBatchMeta3 the customer. A tile put in between renumbers those after it. The
    // reason label may be an empty function, which must not be called, so the bare code stands in
    // for it.
    const struct {
        MaterialIcon icon;
        QString caption;
        QString value;
    } tiles[] = {
        {MaterialIcon::schedule, fw::text("Date"), BusinessDateTime::formatDateTime(g.date, QStringLiteral("yyyy-MM-dd hh:mm a"))},
        {MaterialIcon::swapHoriz, fw::text("Full / Partial"), waste::sourceLabel(g.wasteSource)},
        {kReasonFlag, fw::text("Reason"), reasonLabel ? reasonLabel(g.reasonCode) : g.reasonCode},
        {MaterialIcon::person, fw::text("Customer Name"), customer.isEmpty() ? fw::text("Walkin Customer") : customer},
    };
    int i = 0;
    for (const auto& tile : tiles) {
        auto* holder = new QWidget(box);
        holder->setObjectName(QStringLiteral("wasteBatchMetaTile%1").arg(i));
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(qRound(customSizeScaler(8)));
        row->addWidget(new kitcards::GlyphIcon(tile.icon, 16, kit::formMutedInk(), holder), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(qRound(customSizeScaler(2)));
        texts->addWidget(card::muted(tile.caption, theme::TextRole::Label, holder));
        QLabel* value = card::text(tile.value, theme::TextRole::Body, holder);
        value->setObjectName(QStringLiteral("wasteBatchMeta%1").arg(i));
        value->setWordWrap(true);
        texts->addWidget(value);
        row->addLayout(texts, 1);
        grid->addWidget(holder);
        ++i;
    }
    return box;
}

// One row of a list: its position, name and pills, and at the right the quantity over the value.
QWidget* wasteBatchRow(int position, const QString& name, const QStringList& pills, int64_t qty, int64_t value,
                       const QString& objectName, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, theme::space::s, 0, theme::space::s);
    QLabel* badge = card::pill(QString::number(position), colourAtOpacity(AppColors::primary(), 0.1), AppColors::primary(), row);
    const int side = qRound(customSizeScaler(28));
    // The square has a fixed side, so the names of rows 9 and 10 start at the same distance from
    // the left.
    badge->setFixedSize(side, side);
    badge->setAlignment(Qt::AlignCenter);
    h->addWidget(badge, 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    auto* title = card::text(name, theme::TextRole::BodyStrong, row);
    title->setWordWrap(true);
    middle->addWidget(title);
    auto* pillRow = new QHBoxLayout;
    for (const QString& p : pills)
        pillRow->addWidget(wasteBatchPill(p, BadgeTone::neutral, row));
    // The stretch takes the width left over and keeps the pills together at the left.
    pillRow->addStretch(1);
    middle->addLayout(pillRow);
    // This column alone has a stretch factor, so spare width goes to the name and the quantity and
    // value stay at the right edge.
    h->addLayout(middle, 1);
    auto* right = new QVBoxLayout;
    auto* q = card::text(fw::text("Qty {count}", {{"count", QString::number(qty)}}), theme::TextRole::BodyStrong, row);
    q->setAlignment(Qt::AlignRight);
    auto* v = card::text(wasteBatchMoney(value), theme::TextRole::Body, row);
    v->setAlignment(Qt::AlignRight);
    right->addWidget(q);
    right->addWidget(v);
    h->addLayout(right);
    return row;
}

// The thin rule between two rows of a list.
QWidget* wasteBatchDivider(QWidget* parent)
{
    auto* rule = new WebShellRule(parent);
    rule->setFixedHeight(1);
    rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return rule;
}

// A list with nothing to show: its sentence in a box.
QWidget* wasteBatchEmpty(const QString& text, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    auto* inside = new QVBoxLayout(box);
    inside->addWidget(card::note(text, box));
    return box;
}

// Adds an s for every count but one: 0 gives "0 items", 1 gives "1 item", 3 gives "3 lines". The
// word passed in must therefore be one that forms its plural with a plain s.
QString wasteBatchCount(size_t n, const char* one)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(fw::text(one), n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

namespace waste_popup {

// Group and label are taken by value because the content goes on reading them after this function
// has returned. The widget handed back is a child of the given parent, which deletes it.
QWidget* orderBatchDetail(waste::OrderBatchGroup group, ReasonLabel reasonLabel, QWidget* parent)
{
    struct State {
        waste::OrderBatchGroup group;
        std::vector<waste::OrderSourceItem> items;
        ReasonLabel reasonLabel;
        // Holds the key of the open tab. The body compares it with "items" and treats any other
        // key as the lines view.
        fw::Rx<QString> view{QStringLiteral("items")};
    };
    auto state = std::make_shared<State>();
    // The grouping has to come before the move below: once the group is moved from, its lines can
    // no longer be relied on.
    state->items = waste::groupOrderWasteBySourceProduct(group.lines);
    state->group = std::move(group);
    state->reasonLabel = std::move(reasonLabel);

    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("wasteBatchDetail"));
    auto* col = new QVBoxLayout(holder);
    // Refers to the group inside the state, since the parameter has been emptied by the move.
    const waste::OrderBatchGroup& g = state->group;

    auto* head = new QHBoxLayout;
    auto* label = card::text(g.orderLabel(), theme::TextRole::SheetTitle, holder);
    label->setObjectName(QStringLiteral("wasteBatchOrder"));
    head->addWidget(label);
    // The comparison is exact apart from blanks at the ends, so " order_full " counts as full and
    // "Order_Full" does not.
    const bool full = g.wasteSource.trimmed() == QLatin1String("order_full");
    // The whole order wasted reads blue; a part of it, or anything else, amber.
    const QColor modeColour = full ? AppColors::refundReportBlue() : AppColors::refundReportAmber();
    auto* mode = card::pill(waste::sourceLabel(g.wasteSource), modeColour, AppColors::whiteStatic(), holder);
    mode->setObjectName(QStringLiteral("wasteBatchMode"));
    head->addWidget(mode);
    // Outlined: the reason is told, not marked.
    auto* reason = card::outlinedTonePill(state->reasonLabel ? state->reasonLabel(g.reasonCode) : g.reasonCode,
                                          BadgeTone::neutral, holder);
    reason->setObjectName(QStringLiteral("wasteBatchReason"));
    head->addWidget(reason);
    head->addStretch(1);
    col->addLayout(head);
    col->addWidget(wasteBatchMetaGrid(g, state->reasonLabel, holder));

    kit::ListingTabs tabs;
    tabs.prefix = QStringLiteral("wasteBatchTab_");
    tabs.tabs = [] {
        return std::vector<kit::ListingTab>{{QStringLiteral("items"), fw::text("Order items")},
                                            {QStringLiteral("lines"), fw::text("See more detail")}};
    };
    tabs.selected = [state] { return state->view.value(); };
    // Setting the key is all a tab press does; the tabs and the body both watch it and redraw
    // themselves.
    tabs.onTab = [state](const QString& key) { state->view.set(key); };
    tabs.watch = [state](fw::Region& r) { r.watch(state->view); };
    col->addWidget(kit::listingTabs(std::move(tabs), holder));

    // The builder runs again after each change of the view, so it must take everything from the
    // state and keep nothing between runs. It captures the state by value, which keeps the batch
    // alive with the region.
    auto* body = new fw::Region(
        [state](QVBoxLayout* into) {
            QWidget* area = into->parentWidget();
            // Taken anew from the state, because the reference of the same name outside is not
            // captured and belongs to a call that has ended by the time a tab is pressed.
            const waste::OrderBatchGroup& g = state->group;
            const bool items = state->view.value() == QLatin1String("items");
            // The two views count different things. The items view adds up the bundle quantities,
            // so items of 2 and 1 show 3; the lines view takes the group's own total.
            int64_t qty = 0;
            if (items)
                for (const auto& item : state->items)
                    qty += item.bundleQuantity;
            else
                qty = g.totalQty();
            auto* strip = new QWidget(area);
            strip->setObjectName(QStringLiteral("wasteBatchFigures"));
            auto* figures = new QHBoxLayout(strip);
            figures->setContentsMargins(0, 0, 0, 0);
            // Accents and cards are paired by index, so a fourth card needs a fourth accent, or
            // the loop would read past the end. The third card reads the group's total in both
            // views and stays the same when the tab changes.
            const QColor accents[] = {AppColors::refundReportBlue(), AppColors::refundReportAmber(), AppColors::refundReportRed()};
            const std::pair<QString, QString> cards[] = {
                {items ? fw::text("Order items") : fw::text("Item lines"),
                 QString::number(items ? state->items.size() : g.lines.size())},
                {items ? fw::text("Order qty") : fw::text("Item qty"), QString::number(qty)},
                {fw::text("Total value"), wasteBatchMoney(g.totalValue())},
            };
            int i = 0;
            for (const auto& [caption, value] : cards) {
                QFrame* figureCard = card::tinted(accents[i], strip);
                figureCard->setObjectName(QStringLiteral("wasteBatchFigureCard%1").arg(i));
                auto* inside = new QVBoxLayout(figureCard);
                inside->addWidget(card::muted(caption, theme::TextRole::Label, figureCard));
                QLabel* shown = card::inked(value, theme::TextRole::BodyStrong, accents[i], figureCard);
                shown->setObjectName(QStringLiteral("wasteBatchFigure%1").arg(i));
                inside->addWidget(shown);
                // Equal stretch factors give the cards equal shares of the width, however long
                // their values are.
                figures->addWidget(figureCard, 1);
                ++i;
            }
            into->addWidget(strip);
            auto* section = new QHBoxLayout;
            section->addWidget(card::text(items ? fw::text("As placed on order") : fw::text("Inventory / bundle lines"),
                                          theme::TextRole::BodyStrong, area));
            section->addStretch(1);
            section->addWidget(
                card::muted(items ? wasteBatchCount(state->items.size(), "item") : wasteBatchCount(g.lines.size(), "line"),
                            theme::TextRole::Label, area));
            into->addLayout(section);
            if (items) {
                if (state->items.empty())
                    into->addWidget(wasteBatchEmpty(fw::text("No order items found for this save."), area));
                // Counts the rows already made. The rule goes in before every row but the first,
                // so three rows get two rules and none stands at the end.
                int n = 0;
                for (const waste::OrderSourceItem& item : state->items) {
                    if (n > 0)
                        into->addWidget(wasteBatchDivider(area));
                    QStringList pills;
                    if (const QString kind = waste::batchKindLabel(item.sourceKind); !kind.isEmpty())
                        pills << kind;
                    // For an item with nested detail the pill tells how many lines it was written
                    // off as, with the singular for exactly one.
                    if (item.hasNestedDetail)
                        pills << QStringLiteral("%1 %2")
                                     .arg(item.lines.size())
                                     .arg(item.lines.size() == 1 ? fw::text("item") : fw::text("items"));
                    pills << fw::text("Unit {amount}", {{"amount", wasteBatchMoney(item.unitValue())}});
                    // Raised before the row is made, so positions and object names start at 1: the
                    // first row is wasteBatchItem1.
                    ++n;
                    into->addWidget(wasteBatchRow(n, item.name, pills, item.bundleQuantity, item.totalValue,
                                                  QStringLiteral("wasteBatchItem%1").arg(n), area));
                }
                // Ends the items view; what follows is built for the lines view alone.
                return;
            }
            if (g.lines.empty())
                into->addWidget(wasteBatchEmpty(fw::text("No inventory lines found for this save."), area));
            int n = 0;
            for (const Waste& w : g.lines) {
                if (n > 0)
                    into->addWidget(wasteBatchDivider(area));
                QStringList pills;
                const QString source = w.sourceProductName.trimmed();
                // The source is named only where it says something new: "Fries" out of "Burger
                // Meal" gets "From Burger Meal", while "Fries" whose source is also "Fries" gets
                // no such pill.
                if (!source.isEmpty() && source != w.productName.trimmed())
                    pills << fw::text("From {name}", {{"name", source}});
                if (const QString kind = waste::batchKindLabel(w.sourceKind); !kind.isEmpty())
                    pills << kind;
                if (!w.unitCode.trimmed().isEmpty())
                    pills << w.unitCode.trimmed();
                pills << fw::text("Unit {amount}", {{"amount", wasteBatchMoney(w.wasteAmount)}});
                ++n;
                // A name of blanks shows the dash, so that the row is never without a title.
                const QString name = w.productName.trimmed().isEmpty() ? QStringLiteral("—") : w.productName;
                // The amount of a line is that of one unit, as its pill says, so the row's value
                // is the product: 250 at a quantity of 4 shows 1000. The checked product can come
                // back without a value, and the row then shows a zero amount.
                into->addWidget(wasteBatchRow(n, name, pills, w.wasteQuantity,
                                              waste::checkedMultiply(w.wasteAmount, w.wasteQuantity).value_or(0),
                                              QStringLiteral("wasteBatchLine%1").arg(n), area));
            }
        },
        holder);
    // The builder reads the view, so it must be watched; otherwise a tab press would move the
    // selected tab and leave the old list under it.
    body->watch(state->view);
    // The stretch factor hands the spare height to the list, and the header, facts and tabs keep
    // their own.
    col->addWidget(body, 1);
    return holder;
}

// The result of opening the route is dropped, so a caller learns neither when nor how the pop-up
// was closed.
void showOrderBatchDetail(waste::OrderBatchGroup group, ReasonLabel reasonLabel)
{
    kit::SheetCore core;
    core.title = fw::text("Order waste detail");
    core.names = QStringLiteral("wasteBatchSheet");
    core.titleIcon = MaterialIcon::receiptLong;
    core.placement = kit::SheetPlacement::Centre;
    core.motion = PopDialogMotion{.length = fw::Millis(260), .fromScale = 0.96, .leaves = true};
    core.shape = PopDialogShape{.maxCardWidth = 720, .maxHeightShare = 0.86, .barrierOpacity = 0.4,
                                .barrierLabel = QStringLiteral("waste_order_detail")};
    // The sheet's body owns the batch through its captures. They are constant inside the lambda,
    // so each build passes copies on and the captured batch stays whole for another one.
    core.body = [group = std::move(group), reasonLabel = std::move(reasonLabel)](const fw::RouteContext&, QWidget* parent) {
        return orderBatchDetail(group, reasonLabel, parent);
    };
    (void)kit::openSheetRoute(std::move(core));
}

} // namespace waste_popup
