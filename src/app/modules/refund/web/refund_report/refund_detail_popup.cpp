/*
 * Shows one refund in a centred pop-up, with its facts, money, payment and notes, and two tabs for
 * the refund's lines and the order's. refund_detail::open puts the refund into a shared RdState,
 * leaves the sheet's body holding it and spawns rdLoadOrder with a weak pointer. rdBody builds the
 * widgets once; the regions inside it rebuild when tab, loading, error or loaded change, and so
 * the customer, status and order lines arrive after the refund is already on show. The
 * refund_detail functions turn the records into texts and sums, using a dash for many missing
 * values.
 */
#include "app/modules/refund/web/refund_report/refund_detail_popup.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/loading_notice.h"
#include "app/modules/refund/shared/refund_flow_logic.h"
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/rx.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

#include <boost/json.hpp>

namespace {

namespace rdCard = kit::listing_card;

// Stands for a missing value, so that an empty field does not look like a part that failed to
// draw.
const QString rdNone = QStringLiteral("\u2014");

QString rdAmount(Decimal amount)
{
    return refund_detail::amountText(amount);
}

// What one opening of the pop-up holds: the refund, the tab shown and the refunded order's load.
struct RdState {
    // A copy made by open, so the pop-up does not depend on the caller's record staying alive.
    RefundModel refund;
    fw::Rx<int> tab{0}; // 0 the refund's lines, 1 the order's
    fw::Rx<bool> loading{false};
    fw::Rx<QString> error;
    fw::Rx<int> loaded{0}; // counts the order's arrivals, for the parts that show it
    // Not observed: writing it redraws nothing by itself, which is why loaded is raised after it.
    std::optional<PosOrder> order;
};

// Holds the state only before and after the request. If the pop-up closed in between, the second
// lock finds nothing and the reply is dropped without a message.
QCoro::Task<void> rdLoadOrder(std::weak_ptr<RdState> weak, std::shared_ptr<RefundReportSource> source)
{
    std::shared_ptr<RdState> state = weak.lock();
    if (!state)
        co_return;
    const QString id = state->refund.orderId.trimmed();
    // A blank id ends here without a request. Loading is never switched on, so the order tab shows
    // the error at once.
    if (id.isEmpty()) {
        state->error.set(QStringLiteral("Order id missing on this refund."));
        co_return;
    }
    state->error.set({});
    state->loading.set(true);
    state.reset(); // a closed pop-up is not kept open by its load
    // The source is a shared pointer taken by value, so the coroutine keeps it alive until the
    // reply is in.
    auto reading = source->order(id);
    const remote::ApiResult<PosOrder> reply = co_await std::move(reading);
    state = weak.lock();
    if (!state)
        co_return;
    if (reply.isFailure() || !reply.data()) {
        // A failed reply tells its own message when it has one. A blank message, or a successful
        // reply without data, gets the fixed text.
        const QString told = reply.isFailure() ? reply.error()->userMessage().trimmed() : QString();
        state->error.set(told.isEmpty() ? QStringLiteral("Could not load original order.") : told);
    } else {
        // In place before loaded is raised, because the parts that watch loaded read the order
        // when they rebuild.
        state->order = *reply.data();
        state->loaded.set(state->loaded.value() + 1);
    }
    // Comes last: the order tab shows only the loading notice until then. Switched off earlier,
    // the tab could show its text for an empty order before the result is in.
    state->loading.set(false);
}

// Gives the same label back, so it can be named within the call that adds it to a layout.
QLabel* rdNamed(QLabel* label, const QString& name)
{
    label->setObjectName(name);
    return label;
}

QLabel* rdPill(const QString& text, const QColor& colour, QWidget* parent)
{
    // One colour serves twice: thinned for the fill, full for the text.
    return rdCard::pill(text, colourAtOpacity(colour, kBadgeToneFillOpacity), colour, parent);
}

// One line of a list: its place, its label over its pills, and under them the quantity and the
// amount. Stacked, so a centred pop-up of the desktop's narrow dialog width shows them whole.
QWidget* rdLineRow(int position, const QString& label, const QStringList& pills, Decimal qty, Decimal amount,
                   const QString& name, QWidget* parent)
{
    QFrame* row = rdCard::plain(parent);
    // The parts take their names from the row's: refundDetailLine2 holds refundDetailLine2Label,
    // refundDetailLine2Qty and refundDetailLine2Amount.
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->addWidget(rdCard::well(QString::number(position), row), 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    QLabel* title = rdCard::text(label, theme::TextRole::BodyStrong, row);
    title->setObjectName(name + QStringLiteral("Label"));
    title->setWordWrap(true);
    middle->addWidget(title);
    auto* pillRow = new QHBoxLayout;
    for (const QString& p : pills)
        pillRow->addWidget(rdPill(p, badgeToneColour(BadgeTone::neutral), row));
    // Takes up the rest of the row, so the pills keep their own width at the left.
    pillRow->addStretch(1);
    middle->addLayout(pillRow);
    auto* figures = new QHBoxLayout;
    QLabel* q = rdCard::text(QStringLiteral("Qty ") + refund_detail::qtyText(qty), theme::TextRole::BodyStrong, row);
    q->setObjectName(name + QStringLiteral("Qty"));
    QLabel* v = rdCard::text(rdAmount(amount), theme::TextRole::BodyStrong, row);
    v->setObjectName(name + QStringLiteral("Amount"));
    figures->addWidget(q);
    figures->addStretch(1);
    figures->addWidget(v);
    middle->addLayout(figures);
    // The middle gets all the width beside the number, which lets a long label wrap.
    h->addLayout(middle, 1);
    return row;
}

void rdSection(QVBoxLayout* into, const QString& title, const QString& count, const QString& name, QWidget* parent)
{
    into->addWidget(rdCard::text(title, theme::TextRole::BodyStrong, parent));
    QLabel* counted = rdNamed(rdCard::muted(count, theme::TextRole::Label, parent), name);
    // Wraps because the count can be followed by an amount, as it is for add-ons and for the
    // order's lines.
    counted->setWordWrap(true);
    into->addWidget(counted);
}

QWidget* rdBox(const QString& text, const QString& name, QWidget* parent)
{
    QFrame* box = rdCard::plain(parent);
    auto* v = new QVBoxLayout(box);
    QLabel* label = rdCard::muted(text, theme::TextRole::Body, box);
    label->setObjectName(name);
    label->setWordWrap(true);
    v->addWidget(label);
    return box;
}

// The refunded section stands even without lines, with a box saying so; replacements and add-ons
// appear only when there are any. Numbering starts again at 1 in each section, so a row's place
// and its object name follow its own list.
void rdRefundTab(QVBoxLayout* into, const RefundModel& r, QWidget* parent)
{
    rdSection(into, QStringLiteral("Refunded items"), refund_detail::countText(r.refundLines.size(), QStringLiteral("line")),
              QStringLiteral("refundDetailRefundedCount"), parent);
    if (r.refundLines.empty())
        into->addWidget(
            rdBox(QStringLiteral("No refund lines on this document."), QStringLiteral("refundDetailNoLines"), parent));
    int n = 0;
    for (const RefundRecordLine& l : r.refundLines) {
        QStringList pills{refund_detail::dispositionLabel(l.disposition), QStringLiteral("Unit ") + rdAmount(l.unitPrice)};
        // Only a split line went two ways, so only it gets the third pill: 5 units parted 3 to 2
        // read "Inv 3 · Waste 2".
        if (l.disposition == QLatin1String("split"))
            pills << QStringLiteral("Inv ") + refund_detail::qtyText(l.inventoryQty) + QStringLiteral(" \u00b7 Waste ")
                    + refund_detail::qtyText(l.wasteQty);
        ++n;
        into->addWidget(
            rdLineRow(n, l.displayLabel(), pills, l.qty, l.lineTotal, QStringLiteral("refundDetailLine%1").arg(n), parent));
    }
    if (!r.replacementLines.empty()) {
        rdSection(into, QStringLiteral("Replacement items"),
                  refund_detail::countText(r.replacementLines.size(), QStringLiteral("line")),
                  QStringLiteral("refundDetailReplacementCount"), parent);
        n = 0;
        for (const RefundRecordLine& l : r.replacementLines) {
            ++n;
            into->addWidget(rdLineRow(n, l.displayLabel(),
                                      {QStringLiteral("Replace \u00b7 ") + refund_detail::dispositionLabel(l.disposition),
                                       QStringLiteral("Unit ") + rdAmount(l.unitPrice)},
                                      l.qty, l.lineTotal, QStringLiteral("refundDetailReplacement%1").arg(n), parent));
        }
    }
    if (!r.addOnLines.empty()) {
        // The amount beside the count is the refund's own addOnAmount, not a sum over the lines
        // below.
        rdSection(into, QStringLiteral("Add-on items (new sale)"),
                  refund_detail::countText(r.addOnLines.size(), QStringLiteral("line")) + QStringLiteral(" \u00b7 ")
                      + rdAmount(r.addOnAmount),
                  QStringLiteral("refundDetailAddOnCount"), parent);
        n = 0;
        for (const RefundRecordLine& l : r.addOnLines) {
            ++n;
            into->addWidget(rdLineRow(n, l.displayLabel(),
                                      {QStringLiteral("Add-on"), QStringLiteral("Unit ") + rdAmount(l.unitPrice)}, l.qty,
                                      l.lineTotal, QStringLiteral("refundDetailAddOn%1").arg(n), parent));
        }
    }
}

// The order of the tests matters: loading hides an error, an error hides the text for an empty
// order, and only past all three is the order known to be there and to have lines. Each early
// return leaves a single notice in the tab.
void rdOrderTab(QVBoxLayout* into, const RdState& s, QWidget* parent)
{
    if (s.loading.value()) {
        into->addWidget(kit::loadingNotice(QString(), QStringLiteral("refundDetailOrderLoading"), parent, theme::space::xl));
        return;
    }
    if (!s.error.value().isEmpty()) {
        into->addWidget(rdBox(s.error.value(), QStringLiteral("refundDetailOrderError"), parent));
        return;
    }
    if (!s.order || s.order->lines.empty()) {
        into->addWidget(
            rdBox(QStringLiteral("No original order lines found."), QStringLiteral("refundDetailOrderEmpty"), parent));
        return;
    }
    rdSection(into, QStringLiteral("As placed on order"), refund_detail::orderHeading(*s.order),
              QStringLiteral("refundDetailOrderCount"), parent);
    int n = 0;
    for (const refund_detail::OrderLineRow& line : refund_detail::orderLines(*s.order)) {
        ++n;
        into->addWidget(rdLineRow(n, line.label, {QStringLiteral("Unit ") + rdAmount(line.unitPrice)}, line.qty, line.amount,
                                  QStringLiteral("refundDetailOrderLine%1").arg(n), parent));
    }
}

// The part of the pop-up under its header that scrolls. It asks for its whole content's height,
// so a pop-up that fits shows everything; in a shorter window only this part scrolls and the
// header stays where it is.
class RdBodyScroll final : public QScrollArea {
public:
    RdBodyScroll(QWidget* content, QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("refundDetailBodyScroll"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The content follows the viewport's width, so its labels wrap instead of needing the
        // horizontal bar switched off above.
        setWidgetResizable(true);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setWidget(content);
        // Comes after setWidget, because that call turns the content's background fill on. With
        // all three fills off, the sheet's own surface shows through.
        content->setAutoFillBackground(false);
    }
    QSize sizeHint() const override
    {
        const QWidget* content = widget();
        // Wrapped text grows taller as it gets narrower, so the height is asked for the width
        // really at hand. A viewport that has no width yet falls back on the content's hint.
        const int w = viewport()->width() > 0 ? viewport()->width() : content->sizeHint().width();
        return {content->sizeHint().width(),
                content->hasHeightForWidth() ? content->heightForWidth(w) : content->sizeHint().height()};
    }
    // Height 0 lets a short window squeeze this part as far as it must. The width is kept, since
    // there is no horizontal bar to reach what would be cut off.
    QSize minimumSizeHint() const override { return {widget()->minimumSizeHint().width(), 0}; }
};

// The six facts: two a row, each half the width less the gap, when the grid has more than 480
// units; one a row otherwise.
class RdMetaGrid final : public QFrame {
public:
    explicit RdMetaGrid(QWidget* parent) : QFrame(parent)
    {
        setObjectName(QStringLiteral("refundDetailMeta"));
        m_grid = new QGridLayout(this);
        m_grid->setHorizontalSpacing(18);
        m_grid->setVerticalSpacing(theme::space::m);
    }
    void addTile(QWidget* tile)
    {
        m_tiles.push_back(tile);
        // Forced, since a new tile needs its cell even when the number of columns stays the same.
        place(true);
    }
    // Exactly the scaled 480 still gives one column; two need more than that.
    static int columnsFor(int width) { return width > customSizeScaler(480) ? 2 : 1; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        // Not forced: the tiles move only when the width crosses the limit, not at every step of a
        // resize.
        place(false);
    }

private:
    void place(bool always)
    {
        const int columns = columnsFor(width());
        if (!always && columns == m_columns)
            return;
        m_columns = columns;
        // All tiles leave the grid before any is placed anew, so no old cell is still taken while
        // the others move. removeWidget does not delete them.
        for (QWidget* tile : m_tiles)
            m_grid->removeWidget(tile);
        // Fills row by row: tile 3, counted from 0, goes to row 1, column 1 with two columns, and
        // to row 3, column 0 with one.
        for (size_t i = 0; i < m_tiles.size(); ++i)
            m_grid->addWidget(m_tiles[i], int(i) / columns, int(i) % columns);
        // Both columns are set each time. Going back to one column, the second must lose its
        // stretch, or the empty column would keep half the width.
        for (int c = 0; c < 2; ++c)
            m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    }

    // Plain pointers in the order of adding; the tiles belong to the grid as child widgets.
    std::vector<QWidget*> m_tiles;
    QGridLayout* m_grid = nullptr;
    int m_columns = 1;
};

// The fixed header under the sheet's receipt and title: the order, and its type and reason as chips.
QWidget* rdHeader(const RefundModel& r, QWidget* parent)
{
    // Built once and outside any region: its texts come from the refund alone, which does not
    // change while the pop-up is open.
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("refundDetailHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* col = new QVBoxLayout;
    col->addWidget(rdNamed(rdCard::text(refund_detail::orderLabel(r), theme::TextRole::SheetTitle, header),
                           QStringLiteral("refundDetailOrder")));
    auto* chips = new QHBoxLayout;
    // The type filled in the primary colour, the reason outlined in the neutral one.
    chips->addWidget(rdNamed(rdCard::pill(RefundFlowLogic::refundTypeText(r.type), AppColors::primary(), Qt::white, header),
                             QStringLiteral("refundDetailTypeChip")));
    const QColor neutral = badgeToneColour(BadgeTone::neutral);
    chips->addWidget(rdNamed(rdCard::pill(refund_detail::reasonText(r), Qt::transparent, neutral, header, neutral),
                             QStringLiteral("refundDetailReasonChip")));
    chips->addStretch(1);
    col->addLayout(chips);
    row->addLayout(col, 1);
    return header;
}

// Builds the content once. Only the regions follow the state; header, money, payment and notes are
// read straight from the refund, which is complete from the start. The lambdas capture the shared
// state and so keep it alive as long as the widgets that hold them.
QWidget* rdBody(std::shared_ptr<RdState> state, QWidget* parent)
{
    const RefundModel& r = state->refund;
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("refundDetail"));
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(theme::space::l);
    outer->addWidget(rdHeader(r, frame));
    // Made without a parent, because RdBodyScroll takes it over through setWidget at the end.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("refundDetailContent"));
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(theme::space::l);

    // Six facts; the customer and the order's status come with the order.
    auto* meta = new fw::Region(
        [state](QVBoxLayout* into) {
            QWidget* area = into->parentWidget();
            const RefundModel& r = state->refund;
            // The dash stays when the order did not load or carries a blank status; "Loading…"
            // shows only while the request is under way.
            QString status = rdNone;
            if (state->order && !state->order->status.trimmed().isEmpty())
                status = state->order->status.trimmed();
            else if (state->loading.value())
                status = QStringLiteral("Loading…");
            const std::tuple<MaterialIcon, QString, QString> tiles[] = {
                {MaterialIcon::schedule, QStringLiteral("Refunded at"), refund_detail::whenText(r)},
                {MaterialIcon::category, QStringLiteral("Refund type"), RefundFlowLogic::refundTypeText(r.type)},
                {MaterialIcon::helpOutline, QStringLiteral("Reason"), refund_detail::reasonText(r)},
                {MaterialIcon::person, QStringLiteral("Customer"), refund_detail::customerName(state->order)},
                {MaterialIcon::badge, QStringLiteral("Processed by"), refund_detail::processedByText(r)},
                {MaterialIcon::infoOutline, QStringLiteral("Order status"), status},
            };
            auto* box = new RdMetaGrid(area);
            // Runs alongside tiles: entry i names tile i, so the two lists have to change
            // together. "When" gives refundDetailTileWhen, refundDetailTileWhenIcon and
            // refundDetailWhen.
            static const char* const names[] = {"When", "Type", "Reason", "Customer", "ProcessedBy", "OrderStatus"};
            int i = 0;
            for (const auto& [glyph, caption, value] : tiles) {
                auto* tile = new QWidget(box);
                tile->setObjectName(QStringLiteral("refundDetailTile") + QLatin1String(names[i]));
                auto* v = new QHBoxLayout(tile);
                v->setContentsMargins(0, 0, 0, 0);
                v->setSpacing(theme::space::m);
                QLabel* mark = rdCard::tintedIconWell(glyph, AppColors::primary(), tile);
                mark->setObjectName(QStringLiteral("refundDetailTile") + QLatin1String(names[i]) + QStringLiteral("Icon"));
                v->addWidget(mark, 0, Qt::AlignTop);
                QVBoxLayout* fact = rdCard::captionOver(caption, value, tile);
                // Item 1 is taken as the value under its caption. itemAt gives null past the end
                // and qobject_cast null for another kind of widget, so an unexpected layout is
                // left unnamed or unwrapped instead of being dereferenced.
                if (QLayoutItem* item = fact->itemAt(1); item && item->widget()) {
                    item->widget()->setObjectName(QStringLiteral("refundDetail") + QLatin1String(names[i]));
                    if (auto* label = qobject_cast<QLabel*>(item->widget()))
                        label->setWordWrap(true);
                }
                v->addLayout(fact, 1);
                box->addTile(tile);
                ++i;
            }
            into->addWidget(box);
        },
        holder);
    // The error is not watched, as no fact shows it. A failed load is still noticed when loading
    // goes off, which turns "Loading…" into the dash.
    meta->watch(state->loading).watch(state->loaded);
    col->addWidget(meta);

    // The money, two cards a row, each tinted in its own colour.
    auto* money = new QWidget(holder);
    money->setObjectName(QStringLiteral("refundDetailMoney"));
    auto* grid = new QGridLayout(money);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(theme::space::m);
    // The refunded, add-on and net amounts are the record's own figures; the net is not worked out
    // from the other two. The last entry ends the object names: "Net" gives
    // refundDetailMoneyCardNet and refundDetailMoneyNet.
    const std::tuple<QString, QString, QColor, QString> cards[] = {
        {QStringLiteral("Refunded to customer"), rdAmount(r.refundAmount), AppColors::refundReportBlue(), QStringLiteral("Refunded")},
        {QStringLiteral("Add-on collected"), rdAmount(r.addOnAmount), AppColors::refundReportAmber(), QStringLiteral("AddOn")},
        {QStringLiteral("Net refund"), rdAmount(r.netRefund), AppColors::refundReportRed(), QStringLiteral("Net")},
        {QStringLiteral("Customer paid"), rdAmount(refund_detail::customerPaid(r)), AppColors::refundReportGreen(),
         QStringLiteral("CustomerPaid")},
        {QStringLiteral("Refund lines"), QString::number(r.refundLines.size()), AppColors::primary(),
         QStringLiteral("LineCount")},
        {QStringLiteral("Refund qty"), refund_detail::qtyText(refund_detail::refundQtyTotal(r)), AppColors::refundReportBlue(),
         QStringLiteral("Qty")},
    };
    int i = 0;
    for (const auto& [caption, value, colour, name] : cards) {
        QFrame* card = rdCard::tinted(colour, money);
        card->setObjectName(QStringLiteral("refundDetailMoneyCard") + name);
        auto* tile = new QVBoxLayout(card);
        tile->addWidget(rdCard::muted(caption, theme::TextRole::Label, card));
        // One line, cut with an ellipsis when the card is too narrow for the figure.
        QLabel* v = rdCard::elided(value, theme::TextRole::Figure, card);
        v->setObjectName(QStringLiteral("refundDetailMoney") + name);
        tile->addWidget(v);
        // Fills row by row: card 3, counted from 0, is "Customer paid" and lands in row 1, column
        // 1.
        grid->addWidget(card, i / 2, i % 2);
        ++i;
    }
    // Equal stretches hold both columns at the same share of the width, whatever the length of the
    // figures.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    col->addWidget(money);

    if (refund_detail::showsPayment(r)) {
        QFrame* pay = rdCard::tinted(AppColors::refundReportGreen(), holder);
        pay->setObjectName(QStringLiteral("refundDetailPayment"));
        auto* v = new QVBoxLayout(pay);
        v->addWidget(rdCard::text(QStringLiteral("Customer payment"), theme::TextRole::BodyStrong, pay));
        // Each field 160 units wide, as many to a row as the box holds.
        auto* fieldsBox = new QWidget(pay);
        auto* fields = new kitcards::FlowLayout(theme::space::m, theme::space::m, fieldsBox);
        fields->setContentsMargins(0, 0, 0, 0);
        // A list that can grow, since the transaction reference is there only when the refund has
        // one. Fields are named by place, so "Paid at" is refundDetailPayment5 with a reference
        // and refundDetailPayment4 without.
        std::vector<std::pair<QString, QString>> facts{
            {QStringLiteral("Amount"), rdAmount(refund_detail::customerPaid(r))},
            {QStringLiteral("Payment mode"), r.paymentMethod.trimmed().isEmpty() ? rdNone : r.paymentMethod.trimmed()},
            {QStringLiteral("Status"), r.paymentStatus.trimmed().isEmpty() ? rdNone : r.paymentStatus.trimmed()},
            {QStringLiteral("Due (at refund)"), rdAmount(r.customerPaymentDue)}};
        if (!r.paymentTxnRef.trimmed().isEmpty())
            facts.emplace_back(QStringLiteral("Txn ref"), r.paymentTxnRef.trimmed());
        facts.emplace_back(QStringLiteral("Paid at"),
                           r.paymentPaidAt && r.paymentPaidAt->isValid()
                               ? BusinessDateTime::formatDateTime(r.paymentPaidAt, QStringLiteral("yyyy-MM-dd hh:mm a"))
                               : rdNone);
        int f = 0;
        for (const auto& [caption, value] : facts) {
            auto* field = new QWidget(fieldsBox);
            field->setObjectName(QStringLiteral("refundDetailPaymentField%1").arg(f));
            field->setFixedWidth(int(customSizeScaler(160)));
            QVBoxLayout* fact = rdCard::captionOver(caption, value, field);
            fact->setContentsMargins(0, 0, 0, 0);
            // Here the caption and value are the field's whole layout, so they are installed on
            // it; in the tiles above they stand beside an icon and join its row.
            field->setLayout(fact);
            if (QLayoutItem* item = fact->itemAt(1); item && item->widget()) {
                item->widget()->setObjectName(QStringLiteral("refundDetailPayment%1").arg(f));
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    label->setWordWrap(true);
            }
            fields->addWidget(field);
            ++f;
        }
        v->addWidget(fieldsBox);
        col->addWidget(pay);
    }

    // The tab keys are the state's tab numbers written as text: "1" is read back as 1 by toInt. A
    // key that is no number would read as 0 and show the refund's lines.
    kit::ListingTabs tabs;
    tabs.prefix = QStringLiteral("refundDetailTab_");
    tabs.tabs = [] {
        return std::vector<kit::ListingTab>{{QStringLiteral("0"), QStringLiteral("Refund detail")},
                                            {QStringLiteral("1"), QStringLiteral("Order items")}};
    };
    tabs.selected = [state] { return QString::number(state->tab.value()); };
    tabs.onTab = [state](const QString& key) { state->tab.set(key.toInt()); };
    tabs.watch = [state](fw::Region& r) { r.watch(state->tab); };
    col->addWidget(kit::listingTabs(std::move(tabs), holder));

    auto* body = new fw::Region(
        [state](QVBoxLayout* into) {
            QWidget* area = into->parentWidget();
            if (state->tab.value() == 0)
                rdRefundTab(into, state->refund, area);
            else
                rdOrderTab(into, *state, area);
        },
        holder);
    body->setObjectName(QStringLiteral("refundDetailTabBody"));
    // rdOrderTab reads loading, error and the order, so all of them are watched besides the tab.
    // While the refund's lines are shown, such a rebuild writes the same rows again.
    body->watch(state->tab).watch(state->loading).watch(state->error).watch(state->loaded);
    col->addWidget(body);

    // Notes made of blanks count as none, which spares a heading over an empty box.
    if (const QString notes = r.notes.trimmed(); !notes.isEmpty()) {
        col->addWidget(rdCard::text(QStringLiteral("Notes"), theme::TextRole::BodyStrong, holder));
        col->addWidget(rdBox(notes, QStringLiteral("refundDetailNotes"), holder));
    }
    // Takes up spare height below the last section, so the sections are not spread apart when
    // there is more room than content.
    col->addStretch(1);
    outer->addWidget(new RdBodyScroll(holder, frame), 1);
    return frame;
}

} // namespace

namespace refund_detail {

// A number of 0 or less counts as no number and leaves the bare word "Order".
QString orderLabel(const RefundModel& refund)
{
    return refund.orderNo > 0 ? AppUtils::formatOrderNumberWithHash(refund.orderNo) : QStringLiteral("Order");
}

QString whenText(const RefundModel& refund)
{
    // createdDate steps in only when refundedAt is absent. A refundedAt that is present but
    // invalid gives the dash, not the creation date.
    const std::optional<QDateTime>& at = refund.refundedAt ? refund.refundedAt : refund.createdDate;
    if (!at || !at->isValid())
        return rdNone;
    return BusinessDateTime::formatDateTime(at, QStringLiteral("yyyy-MM-dd hh:mm a"));
}

QString reasonText(const RefundModel& refund)
{
    const QString reason = refund.reason.trimmed();
    return reason.isEmpty() ? rdNone : reason;
}

// The role is shown only behind a name: "Till 2" with the role "cashier" reads "Till 2 (cashier)",
// while a role without a name still gives the dash.
QString processedByText(const RefundModel& refund)
{
    const QString name = refund.processedByName.trimmed();
    if (name.isEmpty())
        return rdNone;
    const QString role = refund.processedByRole.trimmed();
    return role.isEmpty() ? name : name + QStringLiteral(" (") + role + u')';
}

// The two substitutes mean different things: the dash says that no order is at hand, still loading
// or failed, and the walk-in text that the order is there but names no customer.
QString customerName(const std::optional<PosOrder>& order)
{
    if (!order)
        return rdNone;
    const QString name = jsonio::readAnyAsText(jsonio::find(order->customer.get(), "name")).trimmed();
    return name.isEmpty() ? QStringLiteral("Walkin Customer") : name;
}

QString amountText(Decimal amount)
{
    // The shortest text of the number that always shows a fraction, as the refund record keeps it.
    QString digits = amount.toString();
    // 12 is written "12.0", while 12.5 stays as it is.
    if (!digits.contains(u'.'))
        digits += QStringLiteral(".0");
    return AppUtils::getAmountWithCurrency(digits);
}

// Keeps a fraction, unlike refund_parts::qtyText, which cuts it off: 3 is written "3" and 1.5 is
// written "1.50".
QString qtyText(Decimal qty)
{
    return qty == qty.roundedTo(0) ? QString::number(qty.truncated()) : qty.toFixed(2);
}

// Gives "1 line", "2 lines" and "0 lines". The plural is a plain s, so `one` must be a word that
// takes it.
QString countText(size_t count, const QString& one)
{
    return QString::number(count) + u' ' + one + (count == 1 ? QString() : QStringLiteral("s"));
}

// A single sign of a payment is enough: an amount or a due above zero, a method, a status other
// than "not_required", or an add-on line. A refund that has nothing but the status "pending"
// therefore shows the payment box.
bool showsPayment(const RefundModel& refund)
{
    const QString status = refund.paymentStatus.trimmed();
    const bool nothing = !(refund.paymentAmount > Decimal()) && !(refund.customerPaymentDue > Decimal())
        && refund.paymentMethod.trimmed().isEmpty() && (status.isEmpty() || status == QLatin1String("not_required"))
        && refund.addOnLines.empty();
    return !nothing;
}

// Falls back on what was due when no paid amount is recorded: paid 0 with 40 due gives 40. The
// payment box and the money card both use it, so they show the same figure.
Decimal customerPaid(const RefundModel& refund)
{
    return refund.paymentAmount > Decimal() ? refund.paymentAmount : refund.customerPaymentDue;
}

Decimal refundQtyTotal(const RefundModel& refund)
{
    // Starts at zero, so a refund without lines gives 0. Replacement and add-on lines are not
    // counted.
    Decimal sum;
    for (const RefundRecordLine& l : refund.refundLines)
        sum = sum + l.qty;
    return sum;
}

QString dispositionLabel(const QString& disposition)
{
    static const std::vector<RefundFlowLogic::CodeLabel> labels{{QStringLiteral("inventory"), QStringLiteral("Inventory")},
                                                                {QStringLiteral("waste"), QStringLiteral("Waste")},
                                                                {QStringLiteral("split"), QStringLiteral("Split")}};
    const QString d = disposition.trimmed();
    // The last argument is the code itself, or the dash when it is blank, so that a code outside
    // the table can still be shown as it stands.
    return RefundFlowLogic::labelOfCode(d, labels, d.isEmpty() ? rdNone : d);
}

// The order keeps its lines as JSON, so each field is looked up by key. Every entry gives one row,
// in the order's own sequence, which keeps the row count equal to the count in orderHeading.
std::vector<OrderLineRow> orderLines(const PosOrder& order)
{
    std::vector<OrderLineRow> rows;
    for (const jsonio::JsonMap& entry : order.lines) {
        const jsonio::Object& line = entry.get();
        OrderLineRow row;
        row.label = resolveRefundLineDisplayName(jsonio::readAnyAsText(jsonio::find(line, "name")),
                                                 jsonio::readAnyAsText(jsonio::find(line, "variantKey")));
        // Falls back from the resolved name to the product id and from there to "Item", so that a
        // row without a name can still be told apart where an id exists.
        if (row.label.trimmed().isEmpty()) {
            const QString product = jsonio::readAnyAsText(jsonio::find(line, "productId"));
            row.label = product.isEmpty() ? QStringLiteral("Item") : product;
        }
        row.qty = jsonio::readNumberOrParsedDecimal(jsonio::find(line, "qty"));
        row.unitPrice = jsonio::readNumberOrParsedDecimal(jsonio::find(line, "sellingPrice"));
        const Decimal total = jsonio::readNumberOrParsedDecimal(jsonio::find(line, "lineTotal"));
        // The recorded total is used when it is above zero. Otherwise price times quantity stands
        // in: 25 and 3 give 75.
        row.amount = total > Decimal() ? total : row.unitPrice * row.qty;
        rows.push_back(std::move(row));
    }
    return rows;
}

QString orderHeading(const PosOrder& order)
{
    // Read from the order's totals and not summed from the lines, so it can differ from the
    // amounts of the rows below. An empty text is written as 0.
    const QString total = jsonio::readAnyAsText(jsonio::find(order.totals.get(), "total"));
    return countText(order.lines.size(), QStringLiteral("item")) + QStringLiteral(" \u00b7 ")
        + number_format::withCurrency(total.isEmpty() ? QStringLiteral("0") : total);
}

// The sheet is opened before the load is spawned, so the refund itself does not wait for the
// order. The refund is copied, and the caller's reference need not outlast the call.
void open(const RefundModel& refund, std::shared_ptr<RefundReportSource> source)
{
    auto state = std::make_shared<RdState>();
    state->refund = refund;
    kit::SheetCore core;
    core.title = QStringLiteral("Refund detail");
    core.titleIcon = MaterialIcon::receiptLong;
    core.names = QStringLiteral("refundDetailPopup");
    core.placement = kit::SheetPlacement::Centre;
    // It fades in while growing from 96 % over 260 ms, and leaves the same way.
    core.motion = PopDialogMotion{.length = fw::Millis(260), .fromScale = 0.96, .leaves = true};
    // A record in full: up to 720 wide and 86 % of the window high, over a darker backdrop.
    core.shape = PopDialogShape{
        .maxCardWidth = 720, .maxHeightShare = 0.86, .barrierOpacity = 0.40, .barrierLabel = QStringLiteral("refund_detail")};
    core.body = [state](const fw::RouteContext&, QWidget* parent) { return rdBody(state, parent); };
    (void)kit::openSheetRoute(std::move(core));
    // The order is read once per opening; the sheet's body holds the state, so a reply after it
    // closed finds nothing to fill.
    std::weak_ptr<RdState> weak = state;
    // Leaves the body's share as the one that decides how long the state lives. The weak pointer
    // is taken before this, as an emptied pointer would have nothing to give it.
    state.reset();
    fw::spawn(rdLoadOrder(std::move(weak), std::move(source)), QStringLiteral("refund.report.detail.order"));
}

} // namespace refund_detail
