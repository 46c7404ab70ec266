/*
 * Turns an order's refund into a card in two steps: resolve works out plain rows and groups, and
 * section lays them out as widgets. The figures come from the refund record when one is given,
 * otherwise from the refund summary on the order, which supplies no reason, notes, time or lines.
 * Amounts from either source go through amountText, so they read alike. Nothing is kept between
 * calls, so a changed order or record shows only once section is called again.
 */
#include "app/base/number_format.h"
#include "app/modules/order_detail/shared/widgets/order_refund_summary_widgets.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/order_detail/shared/widgets/order_detail_parts.h"
#include "app/modules/refund/refund_feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"

#include <boost/json.hpp>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

const QColor kOdGreen = status_colors::goodDot();
const QColor kOdRed = status_colors::badDot();
const QColor kOdBlue(0x1D, 0x4E, 0xD8);

// The result of the lookup goes to the reader unchecked, so a key the summary lacks is handled
// there and not here.
Decimal odSummaryAmount(const Order& order, std::string_view key)
{
    return jsonio::readNumberOrParsedDecimal(jsonio::find(order.refundSummary.get(), key));
}

QString odQuantityText(Decimal qty)
{
    return qty.toString();
}

// Chip text and colour come from the caller because they depend on the group and on where the
// goods went. The amount is lineTotal as it stands, not multiplied by the quantity.
RefundSectionLine odLineOf(const RefundRecordLine& line, QString chip, QColor colour)
{
    return {std::move(chip), colour, line.displayLabel(), OrderRefundSummaryWidgets::amountText(line.lineTotal),
            odQuantityText(line.qty)};
}

} // namespace

QString OrderRefundSummaryWidgets::labelForRefundType(const QString& type)
{
    // The refund wizard's own names for the four types; a refund without a type shows a dash here.
    if (type.trimmed().isEmpty())
        return QStringLiteral("\u2014");
    return refundTypeLabelOf(type);
}

QString OrderRefundSummaryWidgets::amountText(Decimal amount)
{
    // The decimals are fixed before the currency is added, so 12.5 reads "Rs. 12.50".
    return number_format::withCurrency(amount.toFixed(2));
}

RefundSection OrderRefundSummaryWidgets::resolve(const Order& order, const std::optional<RefundModel>& record)
{
    RefundSection s;
    // One sign of a refund is enough: the state, hasRefund() or a record. An order in another
    // state with neither of the others gets the default section, whose shown is false.
    if (order.currentState != QLatin1String("REFUNDED") && !order.hasRefund() && !record)
        return s;
    s.shown = true;
    const jsonio::Object& summary = order.refundSummary.get();
    QString type, method, reason, notes;
    Decimal net, gross, addOn, due;
    if (record) {
        type = record->type;
        net = record->netRefund;
        gross = record->refundAmount;
        addOn = record->addOnAmount;
        due = record->customerPaymentDue;
        method = record->paymentMethod;
        reason = record->reason;
        notes = record->notes;
    } else {
        // A type that is not set stays an empty string, which labelForRefundType turns into a
        // dash.
        const jsonio::Value* t = jsonio::find(summary, "type");
        type = jsonio::isSet(t) ? jsonio::readAnyAsText(t) : QString();
        net = order.refundNetAmount();
        gross = order.refundGrossAmount();
        addOn = odSummaryAmount(order, "addOnAmount");
        due = odSummaryAmount(order, "customerPaymentDue");
        // The method sits one level down, inside customerPayment. If that is not an object, method
        // stays empty and its row is left out.
        const jsonio::Value* payment = jsonio::find(summary, "customerPayment");
        if (payment && payment->is_object())
            method = jsonio::readAnyAsText(jsonio::find(payment->get_object(), "method"));
    }
    // Trimming has to come before the emptiness checks below: a reason made of blanks would
    // otherwise add a row with no visible value.
    type = type.trimmed();
    method = method.trimmed();
    reason = reason.trimmed();
    notes = notes.trimmed();

    s.headRows.push_back({TranslationKeys::textRefundType(), labelForRefundType(type)});
    if (!reason.isEmpty())
        s.headRows.push_back({TranslationKeys::textRefundReason(), reason});
    if (!notes.isEmpty())
        s.headRows.push_back({TranslationKeys::textNotes(), notes});
    if (record && record->refundedAt)
        s.headRows.push_back({TranslationKeys::textRefunded(),
                              BusinessDateTime::formatDateTime(record->refundedAt, QStringLiteral("dd MMM yyyy, hh:mm aa"))});
    if (record) {
        // Refunded and replaced lines chip where their goods went; only the waste colour differs.
        const auto dispositionGroup = [&s](const QString& title, const std::vector<RefundRecordLine>& lines, QColor waste) {
            // Without this an empty list would still put a group title on the card.
            if (lines.empty())
                return;
            RefundSectionGroup g{title, {}};
            for (const auto& l : lines) {
                // Only the exact text "inventory" counts as going back to stock; every other
                // disposition, an empty one included, is chipped as waste.
                if (l.disposition == QLatin1String("inventory"))
                    g.lines.push_back(odLineOf(l, TranslationKeys::textInventory(), kOdGreen));
                else
                    g.lines.push_back(odLineOf(l, TranslationKeys::textWaste(), waste));
            }
            s.groups.push_back(std::move(g));
        };
        dispositionGroup(TranslationKeys::textItemsBeingRefunded(), record->refundLines, kOdRed);
        dispositionGroup(TranslationKeys::textReplacementItems(), record->replacementLines, kOdBlue);
        // Add-on lines are not sorted by disposition, so they all carry the same chip and colour.
        if (!record->addOnLines.empty()) {
            RefundSectionGroup g{TranslationKeys::textAddOnItems(), {}};
            for (const auto& l : record->addOnLines)
                g.lines.push_back(odLineOf(l, TranslationKeys::textAddOnItems(), QColor(0xFF, 0x57, 0x22)));
            s.groups.push_back(std::move(g));
        }
    }
    const Decimal zero;
    // The method row depends on this outer check, so it never appears without an amount. With
    // gross 20, add-on 5, net 15 and due 0 there are three amount rows, net emphasized, then the
    // method if known. Zero and negative amounts get no row.
    if (gross > zero || net > zero || addOn > zero || due > zero) {
        if (gross > zero)
            s.amountRows.push_back({TranslationKeys::textRefundAmount(), amountText(gross)});
        if (addOn > zero)
            s.amountRows.push_back({TranslationKeys::textAddOnItems(), amountText(addOn)});
        if (net > zero)
            s.amountRows.push_back({TranslationKeys::textNetRefund(), amountText(net), true});
        if (due > zero)
            s.amountRows.push_back({QStringLiteral("Customer pays"), amountText(due), true});
        if (!method.isEmpty())
            s.amountRows.push_back({QStringLiteral("Customer payment method"), method});
    }
    // This check looks at the untrimmed texts, so a name and id of blanks still get in and end as
    // the dash. A blank name falls back to the id: id "u7" with role "staff" gives "u7 (staff)",
    // and without a role just "u7".
    if (record && (!record->processedByName.isEmpty() || !record->processedById.isEmpty())) {
        const QString name = record->processedByName.trimmed();
        const QString who = name.isEmpty() ? record->processedById.trimmed() : name;
        const QString role = record->processedByRole.trimmed();
        QString label = QStringLiteral("\u2014");
        if (!who.isEmpty())
            label = role.isEmpty() ? who : who + QStringLiteral(" (") + role + QLatin1Char(')');
        s.processedBy = RefundSectionRow{TranslationKeys::textRefundProcessed(), label};
    }
    return s;
}

QWidget* OrderRefundSummaryWidgets::section(const Order& order, const std::optional<RefundModel>& record, bool forWebRightPanel,
                                            QWidget* parent)
{
    // Resolved before any widget is made, so an order without a refund creates nothing, and the
    // caller must expect null.
    const RefundSection s = resolve(order, record);
    if (!s.shown)
        return nullptr;
    auto* card = detailparts::card(parent, QStringLiteral("orderRefundSection"));
    auto* column = new QVBoxLayout(card);
    const int pad = forWebRightPanel ? 12 : 14;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(4);
    column->addWidget(detailparts::text(TranslationKeys::textRefundSummary(), 16, QFont::DemiBold, card));
    column->addSpacing(6);
    const auto addRow = [&](const RefundSectionRow& row) {
        column->addWidget(detailparts::valueRow(row.label, row.value, row.emphasize, card));
    };
    for (const auto& row : s.headRows)
        addRow(row);
    for (const auto& group : s.groups) {
        column->addSpacing(8);
        // The group title is drawn as a chip in the primary colour; the green, red or blue belongs
        // to the chips of the single lines below it.
        column->addWidget(detailparts::chip(group.chip, AppColors::primary(), card), 0, Qt::AlignLeft);
        for (const auto& line : group.lines)
            column->addWidget(detailparts::lineCard(line.label, QStringLiteral("Qty: ") + line.quantity, line.chip,
                                                    line.chipColor, line.amount, card));
    }
    if (!s.amountRows.empty()) {
        column->addWidget(detailparts::divider(card));
        for (const auto& row : s.amountRows)
            addRow(row);
    }
    if (s.processedBy) {
        column->addWidget(detailparts::divider(card));
        addRow(*s.processedBy);
    }
    return card;
}
