// The loyalty card of the checkout (with the points input) and the loyalty rows under the order
// summary. Both follow the host's loyalty mixin live; what they show is decided by
// PosLoyaltyCardState and posLoyaltyOrderSummaryRows.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_card_state.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <vector>

class PosLoyaltyMixin;
class QVBoxLayout;
class QGraphicsOpacityEffect;

class PosLoyaltyRedeemSection : public kitcards::ThemedCard {
public:
    PosLoyaltyRedeemSection(PosLoyaltyMixin& loyalty, bool hasCustomer, QWidget* parent = nullptr);
    ~PosLoyaltyRedeemSection() override;
    const PosLoyaltyCardState& state() const { return m_state; }

private:
    void rebuild();
    void ensureInput();

    PosLoyaltyMixin& m_loyalty;
    bool m_hasCustomer;
    PosLoyaltyCardState m_state;
    QVBoxLayout* m_headerIcon = nullptr;
    kitcards::CardText* m_subtitle = nullptr;
    QVBoxLayout* m_chips = nullptr;
    QWidget* m_inputPart = nullptr;
    QWidget* m_input = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    std::vector<fw::Subscription> m_watch;
};

// A card without a frame, so its texts follow the theme mode like the card above it.
class PosLoyaltyOrderSummaryRows : public kitcards::ThemedCard {
public:
    explicit PosLoyaltyOrderSummaryRows(PosLoyaltyMixin& loyalty, QWidget* parent = nullptr);
    ~PosLoyaltyOrderSummaryRows() override;
    const std::vector<PosLoyaltySummaryRow>& rows() const { return m_rows; }

private:
    void rebuild();
    void watchPointsInput();

    PosLoyaltyMixin& m_loyalty;
    std::vector<PosLoyaltySummaryRow> m_rows;
    QVBoxLayout* m_column = nullptr;
    std::vector<fw::Subscription> m_watch;
    fw::Subscription m_typed;
};
