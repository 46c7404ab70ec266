// The pieces the kitchen's and the rider's screens are built from, in the theme's sizes and
// colours: titled section cards, order tiles, figure pills, the rows of an order's detail
// cards, the dotted divider between them and the status card at the top of a detail.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class QFrame;
class QVBoxLayout;

namespace staff_widgets {

// A card with a title, a caption under it and, when `onViewAll` is given, "View all" at the
// right (object name <name>ViewAll); `into` receives the card's body.
QFrame* sectionCard(const QString& name, const QString& title, const QString& subtitle, std::function<void()> onViewAll,
                    QVBoxLayout** into, QWidget* parent);
// One order as a tap target: its number, a second line, the amount and a chevron.
QWidget* orderTile(const Order& order, const QString& objectName, const QString& secondLine, const QString& badge,
                   const QColor& badgeColour, std::function<void()> onTap, QWidget* parent);
// A figure over its label on the colour's tint (a pipeline pill, a KPI card).
QWidget* figurePill(const QString& objectName, const QString& label, const QString& figure, const QColor& colour,
                    QWidget* parent);
// A labelled bar filled to `fraction` (0..1) in `colour`.
QWidget* proportionBar(const QString& objectName, const QString& label, const QString& value, double fraction,
                       const QColor& colour, QWidget* parent);
// Label at the left, value at the right; or the label over the value (at most two lines).
QWidget* infoRow(const QString& label, const QString& value, QWidget* parent, bool emphasised = false);
QWidget* infoRowKeyOnTop(const QString& label, const QString& value, QWidget* parent);
// "Phone" (or another label) over a number, a call button at the right (<objectName>).
QWidget* infoRowWithAction(const QString& label, const QString& value, const QString& actionGlyph, const QString& objectName,
                           std::function<void()> onAction, QWidget* parent);
// The order's status in its colour, in a card tinted with it.
QWidget* statusCard(const QString& label, const QColor& colour, QWidget* parent);
// The cart's lines: quantity, name and line total, products then deals.
QWidget* orderItems(const Order& order, QWidget* parent);
// The payment card's rows: method, subtotal, discount, tax, delivery charges and the total.
void addPaymentRows(const Order& order, QVBoxLayout* into, QWidget* parent);
// The order's number as shown everywhere ("#000042", or the id's first eight characters).
QString orderNumber(const Order& order);
// "MMM dd, yyyy • hh:mm a" in the business's time.
QString orderDate(const Order& order);
// A loading block of the given height.
QWidget* skeletonBlock(int height, QWidget* parent);

// A line of dashes across the width (the kitchen's form or the rider's, cut at the width).
class DottedDivider : public QWidget {
public:
    explicit DottedDivider(bool cutAtWidth, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 17}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_cutAtWidth;
};

} // namespace staff_widgets
