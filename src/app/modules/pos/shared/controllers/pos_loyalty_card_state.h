// What the checkout's loyalty card and the loyalty rows under the order summary show, decided
// from the loyalty mixin's values alone, so the rules are tested without widgets and the widgets
// only draw the result.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class PosLoyaltyMixin;

struct PosLoyaltyCardInputs {
    bool hasCustomer = false; // the selected customer has an id or a phone number
    bool loading = false;
    bool uiEnabled = false;
    QString statusText;
    bool fieldsReady = false;
    int64_t availablePoints = 0;
    int64_t earnPreview = 0;

    static PosLoyaltyCardInputs from(const PosLoyaltyMixin& loyalty, bool hasCustomer);
};

struct PosLoyaltyCardState {
    QString subtitle;
    bool showMetrics = false;
    bool showAvailableChip = false;
    bool showEarnChip = false;
    QString availableText; // "120 pts"
    QString earnText;      // "~5 pts"
    bool showInput = false;
    bool headerActive = false;
    qreal opacity = 1.0; // the card fades while loyalty cannot be used

    static PosLoyaltyCardState of(const PosLoyaltyCardInputs& in);
    // A status that explains why points cannot be used is shown; any other status is replaced
    // by an invitation, since the chips already say the balance.
    static bool isBlockedOrError(const QString& status);
};

struct PosLoyaltySummaryRow {
    QString label;
    QString value;
    bool operator==(const PosLoyaltySummaryRow&) const = default;
};

struct PosLoyaltySummaryInputs {
    bool programActive = false;
    QString typedPoints; // the points input's text
    bool uiEnabled = false;
    bool loading = false;
    int64_t earnPreview = 0;

    static PosLoyaltySummaryInputs from(const PosLoyaltyMixin& loyalty);
};

std::vector<PosLoyaltySummaryRow> posLoyaltyOrderSummaryRows(const PosLoyaltySummaryInputs& in);
