// The small parts the refund screens share: the choice chips and the steppers of a line, and how
// quantities and amounts are written (quantities whole as the till sells them, amounts in rupees
// with two decimals).
#pragma once

#include "app/base/decimal.h"

#include <QtCore/QString>

#include <functional>

class QPushButton;
class QToolButton;
class QWidget;

namespace refund_parts {

QString qtyText(Decimal q);
QString amountText(Decimal a);
QToolButton* stepButton(const QString& glyph, const QString& name, QWidget* parent, std::function<void()> press);
QPushButton* chip(const QString& label, const QString& name, bool chosen, QWidget* parent, std::function<void()> press);

} // namespace refund_parts
