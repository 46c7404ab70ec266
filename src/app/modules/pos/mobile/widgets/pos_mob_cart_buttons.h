// The phone till's two cart buttons. PosMobProceedButton: the cart icon, "Proceed" and a white
// badge with the units in the cart, a circle up to 99 and a rounded bar 10 wide per character
// above. PosMobEmptyCartButton: the cart icon, "Empty Cart" and the units in a primary pill.
// Object names: the button's own, and "<name>Badge" for the count.
#pragma once

#include <QtWidgets/QPushButton>

class QLabel;

// A push button sized by the row laid inside it (its own text is empty).
class PosMobRowButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

class PosMobProceedButton : public PosMobRowButton {
public:
    PosMobProceedButton(const QString& name, QWidget* parent = nullptr);
    // The cart's units as the till writes them ("" reads as 0).
    void setCount(const QString& units);
    QLabel* badge() const { return m_badge; }

private:
    QLabel* m_badge = nullptr;
};

class PosMobEmptyCartButton : public PosMobRowButton {
public:
    PosMobEmptyCartButton(const QString& name, QWidget* parent = nullptr);
    void setCount(const QString& units);
    QLabel* badge() const { return m_badge; }

private:
    QLabel* m_badge = nullptr;
};
