// The small parts the refund screens share: the choice chips and the steppers of a line, and how
// quantities and amounts are written (quantities whole as the till sells them, amounts in rupees
// with two decimals).
#pragma once

#include "app/base/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;
namespace fw {
class Region;
}

namespace refund_parts {

QString qtyText(Decimal q);
QString amountText(Decimal a);
// A sale's or a refund's moment on the business's clock, "dd MMM yyyy, hh:mm AM" with its year;
// `none` when there is no moment.
QString momentText(const std::optional<QDateTime>& at, const QString& none = {});
QToolButton* stepButton(const QString& glyph, const QString& name, QWidget* parent, std::function<void()> press);
// A "−" and a "+" button (named `name` + "Minus" and `name` + "Plus") after what `into` holds;
// each hands `set` the quantity `qty` one less or one more.
void addQtySteps(QBoxLayout* into, const QString& name, Decimal qty, QWidget* parent, std::function<void(Decimal)> set);
QPushButton* chip(const QString& label, const QString& name, bool chosen, QWidget* parent, std::function<void()> press);
// What became of a refund the program closed on, as a wrapping line named `name`; nothing for an
// empty text.
void addInterruptedNotice(QVBoxLayout* into, const QString& told, const QString& name, QWidget* parent);

// A muted line across the list in the place of its cards ("Loading…", nothing to show), named `name`.
QLabel* centredNote(QVBoxLayout* into, const QString& text, const QString& name, QWidget* parent);
// The bar under a step's list: `caption` at the left and the figure `amount` writes at the right
// (named `name`), written again whenever what `watch` names changes.
std::function<QWidget*(QWidget* parent)> amountBar(QString caption, QString name, std::function<QString()> amount,
                                                   std::function<void(fw::Region&)> watch);

} // namespace refund_parts
