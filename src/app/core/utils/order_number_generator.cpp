/*
 * Awaits one back-end request for the next value of the "order" sequence of a business and passes
 * the value on only when it is positive. A blank id ends the coroutine before a request is made.
 * After the reply, failure is tested before the data is read.
 */
#include "app/core/utils/order_number_generator.h"

#include "data/remote/v1/business/business_api.h"
#include "framework/log.h"

// The id is taken by value so that the coroutine frame owns it across the co_await; a reference
// could outlive the caller's string.
QCoro::Task<qint64> OrderNumberGenerator::generateOrderNumber(QString businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty()) {
        qCDebug(lcBusiness).noquote() << QStringLiteral(
            "[POS][orderNo] generateOrderNumber: businessId empty — v1 only, returning -1");
        co_return -1;
    }
    const QString type = QStringLiteral("order");
    qCDebug(lcBusiness).noquote()
        << QStringLiteral("[POS][orderNo][v1] allocating businessId=%1 type=%2 showLoading=false").arg(id, type);
    try {
        auto result = co_await BusinessApi::allocateNextSequence(id, false, type);
        if (result.isFailure()) {
            const auto& e = *result.error();
            qCDebug(lcBusiness).noquote() << QStringLiteral("[POS][orderNo][v1] FAIL code=%1 status=%2 message=%3 userMessage=%4")
                                                 .arg(e.code())
                                                 .arg(e.statusCode())
                                                 .arg(e.message(), e.userMessage());
            co_return -1;
        }
        // A successful reply without data becomes -1 here, so the one test below refuses it
        // together with 0 and negative values.
        const qint64 next = result.data() ? result.data()->next : -1;
        if (next <= 0) {
            qCDebug(lcBusiness).noquote()
                << QStringLiteral("[POS][orderNo][v1] FAIL invalid next=%1 businessId=%2 type=%3").arg(next).arg(id, type);
            co_return -1;
        }
        qCDebug(lcBusiness).noquote()
            << QStringLiteral("[POS][orderNo][v1] OK next=%1 businessId=%2 type=%3").arg(next).arg(id, type);
        co_return next;
    } catch (const std::exception& e) {
        qCDebug(lcBusiness).noquote() << QStringLiteral("[POS][orderNo][v1] EXCEPTION ") + QString::fromUtf8(e.what());
        co_return -1;
    }
}
