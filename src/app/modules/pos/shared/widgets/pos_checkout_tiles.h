// The checkouts' tiles: a selection tile (customer, table …), the order type tiles and the
// "Hold Order" button. Each shows what it is given and hands a tap to its action.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "app/theme/material_icon.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CustomButtonNew;
struct ShippingAddress;
class PointOfSaleSelectItemsListingWebController;
class QVBoxLayout;
namespace kit {
struct TextInputOptions;
}

class PosCheckoutSelectTile : public kitcards::ThemedCard {
public:
    PosCheckoutSelectTile(QWidget* leading, QWidget* content, std::function<void()> onTap, QWidget* parent = nullptr);
    // An icon well of 44 with the icon at 22 in the brand colour.
    static QWidget* leadingIcon(MaterialIcon icon, QWidget* parent = nullptr);
    // The same well with the icon in its own colour.
    static QWidget* leadingIconWell(MaterialIcon icon, const QColor& color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

// The delivery address card of a home-delivery sale on the phone's checkout: the address's name
// (emphasised), street and contact number, or "Add Address" when it has none of them; a tap on
// the card or its pencil lets the cashier pick the address. Object names: "deliveryAddressBlock"
// and "deliveryAddressEdit".
class AddLocation : public PosCheckoutSelectTile {
public:
    AddLocation(const ShippingAddress& address, std::function<void()> onEdit, QWidget* parent = nullptr);
    // The lines shown, top to bottom.
    const QStringList& shownLines() const { return m_lines; }

private:
    AddLocation(const ShippingAddress& address, std::function<void()> onEdit, QWidget* content, QWidget* parent);
    QStringList m_lines;
};

class OrderTypeButton : public QWidget {
public:
    // `label` is a text key or text of the data; it is translated before it is shown.
    OrderTypeButton(const QString& label, MaterialIcon icon, bool selected, std::function<void()> onTap,
                    QWidget* parent = nullptr);
    bool selected() const { return m_selected; }
    const QString& shownLabel() const { return m_label; }
    // The label's lines as drawn at the button's width: one line when it fits, else its words on
    // two lines ("Take" over "Away"), a line cut with an ellipsis only when a word alone is wider.
    QStringList shownLines() const;
    // The room the lines have across.
    qreal textWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList linesFor(qreal width) const;
    int heightFor(int lines) const;
    QString m_label;
    int m_lines = 1;
    MaterialIcon m_icon;
    bool m_selected;
    std::function<void()> m_onTap;
};

// "Hold Order" with a pause icon, a brand border and a light brand fill.
CustomButtonNew* posHoldOrderButton(std::function<void()> onPressed, QWidget* parent = nullptr);

// The checkouts' outlined amount and note fields (both window sizes): no label of their own, the
// hint inside.
kit::TextInputOptions posCheckoutFieldOptions(const QString& name, const QString& hint);
// An order type's name on its tile: the business's own word for an in-store order.
QString posOrderTypeLabel(const QString& code);

// A tile the checkout added and what a tap on it does (the till also takes Enter on it).
struct PosCheckoutTap {
    QWidget* tile = nullptr;
    std::function<void()> tap;
};

// "Dine-in table" and its tile, for an in-store sale that offers tables: the chosen table's name
// and details (the phone's own second line with `phoneLines`), or "Select Table"; a tap picks a
// table. Nothing for another sale.
std::optional<PosCheckoutTap> posAddTableTile(QVBoxLayout* box, std::shared_ptr<PointOfSaleSelectItemsListingWebController> sale,
                                              const QString& spawnTag, bool phoneLines = false);
// The three payment method tiles in a row (paymentMethod_<code>), the chosen one marked; a tap
// chooses the method. `minimumHeight` 0 keeps each tile's own.
std::vector<PosCheckoutTap>
posAddPaymentMethods(QVBoxLayout* box, std::shared_ptr<PointOfSaleSelectItemsListingWebController> sale, int minimumHeight = 0);
// "Order Summary" with the order number at the right (orderNumberText).
void posAddSummaryHeading(QVBoxLayout* box, PointOfSaleSelectItemsListingWebController& sale);
