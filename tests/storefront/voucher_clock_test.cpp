// A voucher's end is judged on the server's time, never on the device's own clock or zone: a
// device whose clock is behind and whose zone is far from the business's still sees a voucher
// past its end on the server as expired, and one still running as running.
#include "app/base/server_time.h"
#include "app/models/promo_code.h"
#include "app/modules/storefront/shared/controllers/apply_voucher_mob_controller.h"
#include "framework/clock.h"
#include "support/device_zone.h"
#include "support/virtual_clock.h"

#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <chrono>

namespace voucher_clock_cases {
namespace {

TEST(VoucherExpiry, IsJudgedOnTheServersTime)
{
    const testsupport::DeviceZone zone("HST10");
    fw::ScopedVirtualClock clock;
    const auto restore = qScopeGuard([] { server_time::setOffset(std::chrono::milliseconds(0)); });
    PromoCode voucher = PromoCode::empty(QTimeZone::utc());
    voucher.endDate = QDateTime(QDate(2026, 3, 31), QTime(0, 0), Qt::UTC);
    struct Row {
        const char* what;
        QDateTime device; // the device's clock, in UTC
        std::chrono::milliseconds serverAhead;
        bool expired;
    };
    using std::chrono::hours;
    const Row rows[] = {
        {"an hour before the end on both", QDateTime(QDate(2026, 3, 30), QTime(23, 0), Qt::UTC), hours(0), false},
        {"past the end on the server, the device two hours behind", QDateTime(QDate(2026, 3, 30), QTime(23, 0), Qt::UTC),
         hours(2), true},
        {"past the end on the device only, the server an hour behind it", QDateTime(QDate(2026, 3, 31), QTime(0, 30), Qt::UTC),
         -hours(1), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clock->setNow(r.device);
        server_time::setOffset(r.serverAhead);
        const QString text = ApplyVoucherMobController::expiryText(voucher);
        EXPECT_EQ(text.startsWith(QStringLiteral("Expired on ")), r.expired) << text.toStdString();
        EXPECT_EQ(text.startsWith(QStringLiteral("Expires on ")), !r.expired) << text.toStdString();
    }
}

} // namespace
} // namespace voucher_clock_cases
