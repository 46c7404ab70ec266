// Refunds: the refund desk of the large screen, opened from the side menu's Refund entry and
// from an order's Refund button.
#pragma once

#include <QtCore/QString>

struct Feature;

Feature refundFeature();

// A refund's type in the words the refund desk uses ("Full refund", "Partial refund", …), for
// the screens of other features that show a refund; another code as it is.
QString refundTypeLabelOf(const QString& type);
