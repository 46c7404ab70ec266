// Pieces the business-day screens share: the texts of the report figures as the screens show
// them, and small plain-text building blocks in the program's palette.
#pragma once

#include "app/base/decimal.h"
#include "app/models/business_day.h"

#include <QtGui/QColor>
#include <QtWidgets/QLabel>

class QFrame;

namespace business_day_ui {

// Where a value is missing.
inline const QString kDash = QStringLiteral("\u2014");

// "Rs. " and the amount with two decimals.
QString money(Decimal value);
// Completed of total as a whole percent ("78%"), or "—" when the rounded total is below 1.
QString completionRate(const BusinessDay& day);
// Amber when the variance is a cent or more either way, else green.
QColor varianceColour(Decimal variance);
// Completed " / " total, both rounded to whole numbers.
QString ordersRatio(const BusinessDay& day);

QLabel* label(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent);
// A rounded card in the palette's card surface; `accent` (when valid) tints its border.
QFrame* card(const QString& objectName, QWidget* parent, const QColor& accent = QColor(), bool selected = false);

} // namespace business_day_ui
