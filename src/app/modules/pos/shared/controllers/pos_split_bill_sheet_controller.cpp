/*
 * Holds one draft split for each of three tabs and turns the active one into a configuration on
 * confirm. The constructor reads the lines and fills every tab from the same starting guest count;
 * later edits go through setters that ignore values out of range. confirm() validates first, then
 * either publishes the result in done for the checkout or saves it on the back end and publishes
 * it only after success. saving guards that one request.
 */
#include "app/modules/pos/shared/controllers/pos_split_bill_sheet_controller.h"

#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/pos/pos_refund_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

namespace util = PosSplitBillUtil;

namespace {

QStringList splitAmountTexts(Decimal total, int guests)
{
    QStringList out;
    for (Decimal amount : util::prefillAmounts(total, guests))
        out << amount.toString();
    return out;
}

} // namespace

PosSplitBillSheetController::PosSplitBillSheetController(Inputs inputs)
    : m_inputs(std::move(inputs)),
      m_lines(util::readLines(m_inputs.lines))
{
    // The same adjusted count feeds both calls, so the tabs open in agreement.
    const int guests = util::startingGuests(m_inputs.startingGuests);
    equalCount.set(guests);
    rebuildForGuests(guests);
}

void PosSplitBillSheetController::rebuildForGuests(int guests)
{
    // Typed amounts and assigned shares are discarded here, since both were made for another
    // number of guests.
    amountFields.set(splitAmountTexts(m_inputs.orderTotal, guests));
    itemGuestCount.set(guests);
    lineShares.set(util::startingShares(m_lines, guests));
}

QString PosSplitBillSheetController::estimateText() const
{
    // A total of 3,000 among 3 guests reads as about 1,000 each; this is display only and is not
    // sent.
    const Decimal each = m_inputs.orderTotal / Decimal::fromInt(equalCount.value());
    return QStringLiteral("~ ") + util::formatAmount(each) + QStringLiteral(" each");
}

void PosSplitBillSheetController::changeEqualCount(int delta)
{
    const int next = equalCount.value() + delta;
    // A step beyond either limit is dropped whole: at kMaxGuests, +1 changes nothing and keeps the
    // typed amounts.
    if (next < util::kMinGuests || next > util::kMaxGuests)
        return;
    equalCount.set(next);
    rebuildForGuests(next);
}

void PosSplitBillSheetController::addGuestField()
{
    if (!canAddGuest())
        return;
    // The new guest starts at 0 and the other fields keep their text; equalCount does not follow.
    amountFields.update([](QStringList& fields) { fields << QStringLiteral("0"); });
}

void PosSplitBillSheetController::setAmountText(int index, const QString& text)
{
    if (index < 0 || index >= amountFields.value().size())
        return;
    amountFields.update([&](QStringList& fields) { fields[index] = text; });
}

void PosSplitBillSheetController::setItemGuestCount(int guests)
{
    if (guests < util::kMinGuests || guests > util::kMaxGuests)
        return;
    // Only the split by item starts over; the equal count and the amount fields keep their values.
    itemGuestCount.set(guests);
    lineShares.set(util::startingShares(m_lines, guests));
}

void PosSplitBillSheetController::assignLine(int line, int guest)
{
    if (line < 0 || size_t(line) >= m_lines.size() || guest < 0 || guest >= itemGuestCount.value())
        return;
    // Replaces all shares of the line, so an earlier split by quantity is lost: with quantity 3
    // and guest 1, the map becomes {1: 3}.
    lineShares.update([&](std::vector<PosLineShares>& shares) { shares[size_t(line)] = {{guest, m_lines[size_t(line)].qty}}; });
}

bool PosSplitBillSheetController::canSplitLine(int line) const
{
    // A quantity of 1 or less goes whole to one guest, while 1.5 can be split.
    return line >= 0 && size_t(line) < m_lines.size() && m_lines[size_t(line)].qty > Decimal::fromInt(1);
}

QStringList PosSplitBillSheetController::quantityPrefill(int line) const
{
    QStringList out;
    if (line < 0 || size_t(line) >= m_lines.size())
        return out;
    // The line's quantity sets the format of every field: for 2.5 a share of 1 shows as 1.00, for
    // 3 it shows as 1.
    const bool fractional = m_lines[size_t(line)].qty.raw() % Decimal::kScale != 0;
    const PosLineShares& shares = lineShares.value()[size_t(line)];
    for (int guest = 0; guest < itemGuestCount.value(); ++guest) {
        const auto found = shares.find(guest);
        // A guest missing from the map holds nothing of this line and gets a zero field.
        const Decimal share = found == shares.end() ? Decimal() : found->second;
        out << share.toFixed(fractional ? 2 : 0);
    }
    return out;
}

bool PosSplitBillSheetController::applyQuantitySplit(int line, const QStringList& typed)
{
    if (!canSplitLine(line))
        return false;
    // The outcome holds either a refusal text or the new shares, so lineShares changes only once
    // the typed values are accepted.
    auto outcome = util::splitQuantity(typed, m_lines[size_t(line)].qty);
    if (const QString* refusal = std::get_if<QString>(&outcome)) {
        fw::toastError(*refusal);
        return false;
    }
    lineShares.update([&](std::vector<PosLineShares>& shares) { shares[size_t(line)] = std::get<PosLineShares>(outcome); });
    return true;
}

QString PosSplitBillSheetController::confirmText() const
{
    return m_inputs.checkoutMode ? QStringLiteral("Apply split") : QStringLiteral("Save split");
}

QCoro::Task<> PosSplitBillSheetController::confirm()
{
    if (saving.value())
        co_return;
    // The equal split is the starting outcome; the other two tabs overwrite it with their own
    // result or refusal.
    PosSplitOutcome<PosSplitBillConfigResult> outcome =
        PosSplitBillConfigResult{.mode = util::kEqual, .seatCount = equalCount.value()};
    if (tab.value() == ByAmount)
        outcome = util::byAmount(amountFields.value(), m_inputs.orderTotal);
    else if (tab.value() == ByItem)
        outcome = util::byItem(m_lines, lineShares.value());
    if (const QString* refusal = std::get_if<QString>(&outcome)) {
        fw::toastError(*refusal);
        co_return;
    }
    PosSplitBillConfigResult result = std::get<PosSplitBillConfigResult>(std::move(outcome));
    if (m_inputs.checkoutMode) {
        // The checkout has no order to save to yet, so the result goes back without a request.
        done.set(std::move(result));
        co_return;
    }
    if (m_inputs.orderId.trimmed().isEmpty() || m_inputs.businessId.trimmed().isEmpty())
        co_return;

    PosSplitConfig config;
    config.businessId = m_inputs.businessId;
    config.orderId = m_inputs.orderId;
    config.mode = result.mode;
    config.seatCount = result.seatCount;
    // Empty amounts or assignments are not copied, which leaves the config's fields at their
    // defaults, as in an equal split.
    if (!result.amounts.empty())
        config.amounts = result.amounts;
    if (!result.assignments.empty())
        config.assignments = result.assignments;
    saving.set(true);
    auto request = PosSplitBillApi::configure(std::move(config));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Reset on failure as well, so confirm can be pressed again with the draft intact.
    saving.set(false);
    if (reply.isFailure()) {
        fw::toastError(remote::ApiErrors::fromResult(reply));
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Split bill configured"));
    done.set(std::move(result));
}
