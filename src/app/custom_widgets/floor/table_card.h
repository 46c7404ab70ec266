// The card of one restaurant table on the desktop table screen: a stripe and a header in the
// colour of its state, its name with the state pill, its type, its seats and guests, and the
// actions that fit the table (its QR code, split a merged group, move the order). A tap anywhere
// else on the card is the card's own. The owner gives the texts and what may be done.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "framework/clock.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace kit {

struct TableCardFace {
    QString key; // object names: tableCard_<key>, tableCardQr_<key>, tableCardSplit_<key>, tableCardTransfer_<key>
    QString name;
    QString statusCode;
    QString statusLabel;
    QString typeLabel;
    QString seats;
    QString guests;
    QString splitLine; // "Split: " and the split bill's progress; empty: none
    bool inactive = false;
    bool occupied = false;
    bool selected = false;
    bool showQr = false;
    bool showSplit = false;
    bool showTransfer = false;
    std::function<void()> onTap, onQr, onSplit, onTransfer;
};

// One shadow a card casts, in design sizes.
struct TableCardShadow {
    QColor color;
    qreal blur = 0;
    qreal offsetY = 0;
    qreal spread = 0;
    bool operator==(const TableCardShadow&) const = default;
};

// The shadows of a card `lift` of the way (0 resting, 1 lifted) between rest and lifted: none
// for an inactive card; else the drop shadow, and under a chosen card the glow in `glow`.
std::vector<TableCardShadow> tableCardShadows(bool inactive, bool selected, qreal lift, const QColor& glow);

class TableCard : public kit::Hoverable<QPushButton> {
public:
    // A card under the pointer rises; it and its shadows move over this long, easing out.
    static constexpr fw::Millis kLiftDuration{220};
    static constexpr qreal kLiftHeight = 3;

    explicit TableCard(TableCardFace face, QWidget* parent = nullptr);
    // How far the card has risen now, eased: 0 at rest, 1 lifted.
    qreal lift() const;
    QSize sizeHint() const override;
    // Three cards share a row whatever their texts: a long one is cut short, never widening the grid.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The card under the pointer rises, unless it is inactive.
    void hoverChanged(bool on) override { liftTo(on && !m_face.inactive ? 1 : 0); }

private:
    void liftTo(qreal target);
    void placeActions();

    TableCardFace m_face;
    QVBoxLayout* m_layout = nullptr;
    int m_bodyTop = 0;
    // The lift moves from `m_liftFrom` to `m_liftTo` from `m_liftStart` on fw::Clock, so a test
    // steps it with the virtual clock.
    qreal m_liftFrom = 0;
    qreal m_liftTo = 0;
    fw::Millis m_liftStart{0};
    fw::Millis m_liftLength{0};
    fw::Timer m_liftFrames;
};

} // namespace kit
