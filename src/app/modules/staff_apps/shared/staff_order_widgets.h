// The pieces the kitchen's and the rider's screens are built from, in the theme's sizes and
// colours: titled section cards, order tiles, figure pills, the rows of an order's detail
// cards, the dotted divider between them and the status card at the top of a detail.
#pragma once

#include "app/theme/material_icon.h"
#include "app/models/order.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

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
// One order as the staff's order cards show it (<objectName>): its number and date over a badge
// in `badgeColour`, the customer, with `withContact` the customer's phone and the delivery
// address, and "Amount: " with the grand total; a press runs `onTap`. `lastRow`, when given, makes
// a last row of the card under the amount, the chevron at its end.
// How the rider's home cuts a card's texts and borders it: the customer on one line and the
// address as given (`address`, "Address not available" when empty) on at most two, each cut with
// an ellipsis, and the border in `border` when given.
struct OrderCardLook {
    bool cutTexts = false;
    std::function<QColor()> border;
};
QWidget* orderCard(const Order& order, const QString& objectName, const QString& badge, const QColor& badgeColour,
                   bool withContact, bool withPhone, std::function<void()> onTap, QWidget* parent,
                   const std::function<QWidget*(QWidget* card)>& lastRow = {}, const OrderCardLook& look = {});
// A figure over its label on the colour's tint (a pipeline pill, a KPI card).
QWidget* figurePill(const QString& objectName, const QString& label, const QString& figure, const QColor& colour,
                    QWidget* parent);
// A labelled bar filled to `fraction` (0..1) in `colour`.
QWidget* proportionBar(const QString& objectName, const QString& label, const QString& value, double fraction,
                       const QColor& colour, QWidget* parent);
// One part of a whole: its bar's object name, its label, its amount, the amount as shown, its colour.
struct SharePart {
    QString name;
    QString label;
    int64_t amount = 0;
    QString shown;
    QColor colour;
};
// A section card (see sectionCard) with a bar for each part above zero, filled to its share of
// the parts' sum; nothing is added when the sum is below 1.
void addShareCard(QVBoxLayout* into, const QString& name, const QString& title, const QString& subtitle,
                  const std::vector<SharePart>& parts, QWidget* parent);
// Label at the left, value at the right; or the label over the value (at most two lines).
QWidget* infoRow(const QString& label, const QString& value, QWidget* parent, bool emphasised = false);
QWidget* infoRowKeyOnTop(const QString& label, const QString& value, QWidget* parent);
// "Phone" (or another label) over a number, a call button at the right (<objectName>).
QWidget* infoRowWithAction(const QString& label, const QString& value, const QString& actionGlyph, const QString& objectName,
                           std::function<void()> onAction, QWidget* parent);
// A tile of a stop on the way (<objectName>): the glyph on the colour's tint over the title and
// "View on Map"; a press runs `onTap`.
QWidget* placeTile(const QString& objectName, const QString& glyph, const QColor& colour, const QString& title,
                   std::function<void()> onTap, QWidget* parent);
// The order's status in its colour, in a card tinted with it, beside `icon` in white on the
// status colour (the cook's restaurant, the rider's delivery truck).
QWidget* statusCard(const QString& label, const QColor& colour, MaterialIcon icon, QWidget* parent);
// The cart's lines: quantity, name and line total, products then deals.
QWidget* orderItems(const Order& order, QWidget* parent);
// The payment card's rows: method, subtotal, discount, tax, delivery charges and the total.
void addPaymentRows(const Order& order, QVBoxLayout* into, QWidget* parent);
// The order's number as shown everywhere ("#000042", or the id's first eight characters).
QString orderNumber(const Order& order);
// "MMM dd, yyyy • hh:mm a" in the business's time.
QString orderDate(const Order& order);
// The colour the program gives an order status (its dot on the board).
QColor statusColour(const QString& status);
// A loading block of the given height.
QWidget* skeletonBlock(int height, QWidget* parent);

// The pieces of a staff member's home, the kitchen's look: each names its widgets after `prefix`
// ("kitchen", "orderTaker").
// The greeting card: the initial, "Good morning," over the member's name (or `fallbackName`),
// the workspace line and the refresh button (<prefix>Hero, <prefix>HeroGreeting, <prefix>HeroName,
// <prefix>Refresh).
QWidget* homeHero(const QString& prefix, const QString& fallbackName, const QString& workspace, std::function<void()> onRefresh,
                  QWidget* parent);
// The attendance card: "On shift" with the check-in time, or "Start your shift" (<prefix>ShiftCard);
// the whole card is one tap target that runs `onTap` (the check-in and check-out screen).
QWidget* shiftCard(const QString& prefix, bool checkedIn, const QString& checkInTime, std::function<void()> onTap,
                   QWidget* parent);
// Today's big figure under its caption, a chip under it (<prefix>Hero<figureName>, <chipName>).
QWidget* heroFigure(const QString& name, const QString& caption, const QString& figure, const QString& figureName,
                    const QString& chip, const QString& chipName, QWidget* parent);
// Three figures side by side: this week, this month, all time (<prefix>KpiWeek, …Month, …All).
QWidget* kpiRow(const QString& prefix, const QString& week, const QString& month, const QString& allTime, QWidget* parent);
// One pill of a pipeline: its label, its count, its colour.
struct PipelinePill {
    QString label;
    int count = 0;
    QColor colour;
};
// "Today's pipeline" with its pills side by side (<prefix>Pipeline<label>).
void pipelineCard(const QString& prefix, const QString& subtitle, const std::vector<PipelinePill>& pills, QVBoxLayout* into,
                  QWidget* parent);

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
