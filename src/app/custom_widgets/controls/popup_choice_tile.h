// A choice of a product pop-up (the till's and the storefront's): a variation or an option, drawn
// as one tile with its selection mark, title, description, price, price chip and stock pill. It is a button, so the mouse, Tab
// with Space or Enter, and screen readers all reach it; the selection is the controller's, set
// from outside, and a press only asks the controller.
#pragma once

#include "framework/clock.h"

#include <QtCore/QEasingCurve>
#include <QtWidgets/QAbstractButton>

#include <memory>
#include <optional>

class KitMotion;

class PosPopupChoiceTile : public QAbstractButton {
public:
    struct Look {
        QString title;
        QString description; // up to two lines
        QString price;       // a price line under the description (variations)
        QString chip;        // the price chip at the end (options); empty: none
        std::optional<QString> stockLabel;
        bool stockLow = false;
        bool stockOut = false;
        bool roundMark = true;     // a circle for one choice, a rounded square for several
        bool markTrailing = false; // the mark at the end of the row (variations)
        qreal hoverTint = 0.05;      // the brand wash under the pointer of a tile not chosen
        qreal selectedBorder = 1.5;  // the chosen tile's brand border, in pixels
        bool selectedShadow = false; // a soft brand shadow under the chosen tile (drawn by its holder)
        fw::Millis change{0};        // how long the look takes to follow the choice; 0: at once
        QEasingCurve::Type curve = QEasingCurve::OutCubic;
    };

    explicit PosPopupChoiceTile(Look look, QWidget* parent = nullptr);
    ~PosPopupChoiceTile() override;

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // How far the tile is in its chosen look: 0 not chosen, 1 chosen, in between while it changes.
    qreal selectedLevel() const;
    const Look& look() const { return m_look; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int textWidth(int width) const;
    QStringList descriptionLines(int width) const;

    Look m_look;
    bool m_selected = false;
    bool m_hovered = false;
    bool m_drawn = false;
    std::unique_ptr<KitMotion> m_level;
};

// Draws the soft brand shadow under each chosen tile among its children that asks for one, as
// strong as far as that tile has come into its chosen look.
void paintChoiceTileShadows(QWidget& holder, QPainter& painter);
