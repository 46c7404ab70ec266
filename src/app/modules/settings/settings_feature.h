// The signed-in user's PIN: create and change; the receipt printers of a business.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

struct Feature;

namespace fw {
class Navigator;
}

Feature settingsFeature();

// The receipt printer settings of the business as a modal sheet; completes when it closes.
QCoro::Task<> showReceiptPrinterSettings(fw::Navigator& navigator, QString businessId);
