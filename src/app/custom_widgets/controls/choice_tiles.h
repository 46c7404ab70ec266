// kit::ChoiceTiles: a row of equal tiles, one of them chosen (how an order was paid). Each tile
// shows its glyph above its label, centred, the label on two lines at most. The chosen tile has a
// primary border twice the plain width, a primary tint behind it (stronger in the dark look), its
// label in the primary colour and heavier, and a round check badge on its top-right corner that
// stands a little outside it. A change of choice eases over 180 ms. Tiles that cannot be pressed
// still show which one is chosen. Object names <names>_<key>.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QString>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class KitMotion;

namespace kit {

struct TileChoice {
    QString key;
    QString glyph;
    QString label;
};

class ChoiceTile final : public QAbstractButton {
public:
    ChoiceTile(TileChoice choice, QWidget* parent = nullptr);
    ~ChoiceTile() override;

    const QString& key() const { return m_choice.key; }
    void setChosen(bool chosen);
    bool chosen() const { return m_chosen; }
    // How far the chosen look has come in, 0 to 1.
    qreal chosenness() const;
    // Where the tile's body and its badge are drawn, in the tile's own coordinates: the badge
    // straddles the body's top-right corner, so the widget keeps room for it.
    QRectF bodyRect() const;
    QRectF badgeRect() const;
    // The label as drawn: at most two lines, the second cut with an ellipsis when it does not fit.
    QStringList labelLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TileChoice m_choice;
    bool m_chosen = false;
    std::unique_ptr<KitMotion> m_motion;
};

class ChoiceTiles final : public QWidget {
public:
    ChoiceTiles(std::vector<TileChoice> choices, const QString& names, std::function<void(const QString& key)> onSelect,
                QWidget* parent = nullptr);

    // The owner's choice; an unknown or empty key chooses none.
    void setSelected(const QString& key);
    // Without presses the tiles only show the choice.
    void setPressable(bool pressable);
    const std::vector<ChoiceTile*>& tiles() const { return m_tiles; }

private:
    std::vector<ChoiceTile*> m_tiles;
    fw::SubscriptionBag m_watch;
};

} // namespace kit
