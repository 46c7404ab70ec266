// Allocates the number of an online order at the back end. Never fails towards its caller:
// every failure gives -1 (the order stays unnumbered) with a debug line.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class OrderNumberGenerator {
public:
    QCoro::Task<qint64> generateOrderNumber(QString businessId);
};
