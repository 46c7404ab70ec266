/*
 * Two steps feed the loyalty display: the `from` methods read the mixin's current values into
 * plain input structs, and `of` and `posLoyaltyOrderSummaryRows` compute texts and flags from
 * those structs alone. Nothing is stored between calls, so a caller must take new inputs after a
 * value changes. The card and the summary rows are decided separately and share only the `points`
 * formatting, while the card's subtitle also depends on the wording of the mixin's status text.
 */
#include "app/modules/pos/shared/controllers/pos_loyalty_card_state.h"

#include "app/modules/pos/shared/controllers/pos_loyalty_mixin.h"

namespace {

QString points(int64_t value)
{
    return QString::number(value) + QStringLiteral(" pts");
}

} // namespace

PosLoyaltyCardInputs PosLoyaltyCardInputs::from(const PosLoyaltyMixin& loyalty, bool hasCustomer)
{
    // The values are matched by position to the struct's fields. Several neighbours share a type,
    // so a swapped pair would still compile and show the wrong state.
    return {hasCustomer,
            loyalty.loyaltyLoading.value(),
            loyalty.loyaltyUiEnabled.value(),
            loyalty.loyaltyStatusText.value(),
            loyalty.posLoyaltyFieldsReady(),
            loyalty.loyaltyAvailablePoints.value(),
            loyalty.loyaltyEarnPreview.value()};
}

bool PosLoyaltyCardState::isBlockedOrError(const QString& status)
{
    // The words below are searched as lower-case substrings, so "Cannot redeem 5 pts (min 10 or
    // limits)" matches through "cannot redeem". A reworded mixin status that loses its word would
    // be hidden behind an invitation while loyalty is enabled.
    const QString lower = status.toLower();
    for (const char* word : {"blocked", "cannot redeem", "disabled", "could not", "program is off"})
        if (lower.contains(QLatin1String(word)))
            return true;
    return false;
}

PosLoyaltyCardState PosLoyaltyCardState::of(const PosLoyaltyCardInputs& in)
{
    PosLoyaltyCardState state;
    // Both chips depend on this flag. With 0 points available and 5 to earn, the metrics and the
    // earn chip show but the available chip does not.
    state.showMetrics = in.uiEnabled && in.hasCustomer && !in.loading && (in.availablePoints >= 1 || in.earnPreview >= 1);
    state.showAvailableChip = state.showMetrics && in.availablePoints >= 1;
    state.showEarnChip = state.showMetrics && in.earnPreview >= 1;
    state.availableText = points(in.availablePoints);
    state.earnText = QStringLiteral("~") + points(in.earnPreview);
    state.showInput = in.hasCustomer && in.uiEnabled && in.fieldsReady;
    state.headerActive = in.uiEnabled;
    state.opacity = in.uiEnabled ? 1.0 : 0.55;

    // The order matters: a missing customer wins over loading, and loading over any status. The
    // last branch shows the status as it is, either because it explains a block or because loyalty
    // is not enabled.
    if (!in.hasCustomer)
        state.subtitle = QStringLiteral("Select a customer to use points");
    else if (in.loading)
        state.subtitle = QStringLiteral("Loading loyalty balance…");
    else if (in.uiEnabled && !in.statusText.isEmpty() && !isBlockedOrError(in.statusText))
        state.subtitle = state.showMetrics ? QStringLiteral("Redeem balance or earn more on this order")
                                           : QStringLiteral("Apply customer loyalty rewards");
    else if (in.statusText.isEmpty())
        state.subtitle = QStringLiteral("Loading…");
    else
        state.subtitle = in.statusText;
    return state;
}

PosLoyaltySummaryInputs PosLoyaltySummaryInputs::from(const PosLoyaltyMixin& loyalty)
{
    const fw::FormField* input = loyalty.etLoyaltyPointsOrNull();
    return {loyalty.isLoyaltyProgramActive(), input ? input->text.value() : QString(), loyalty.loyaltyUiEnabled.value(),
            loyalty.loyaltyLoading.value(), loyalty.loyaltyEarnPreview.value()};
}

std::vector<PosLoyaltySummaryRow> posLoyaltyOrderSummaryRows(const PosLoyaltySummaryInputs& in)
{
    if (!in.programActive)
        return {};
    bool whole = false;
    const qlonglong parsed = in.typedPoints.trimmed().toLongLong(&whole);
    // Text that is not entirely a whole number counts as 0: " 12 " gives 12, while "12.5" and an
    // empty input give 0.
    const int64_t typed = whole ? parsed : 0;
    const QString toEarn = QStringLiteral("Points to earn");
    if (in.earnPreview >= 1 || in.uiEnabled) {
        std::vector<PosLoyaltySummaryRow> rows{
            {toEarn, in.earnPreview >= 1 ? QStringLiteral("~") + points(in.earnPreview) : points(0)}};
        if (in.uiEnabled && typed >= 1 && in.earnPreview >= 1)
            rows.push_back({QStringLiteral("Points to redeem"), points(typed)});
        return rows;
    }
    // Reached only with loyalty not enabled and no points to earn, so the single row holds a
    // placeholder instead of a number.
    return {{toEarn, in.loading ? QStringLiteral("…") : QStringLiteral("Select customer")}};
}
