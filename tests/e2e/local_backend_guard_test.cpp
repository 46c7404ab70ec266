// Which of the local back end's console lines fail a journey: a refusal (400 or above) that is not
// on the journey's list. The list matches by method, path (a "*" within one segment) and status.
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace local_backend_guard {

using testsupport::LocalBackend;

TEST(LocalBackendGuard, OnlyRefusalsOffTheListAreReported)
{
    const std::vector<LocalBackend::Refusal> list{
        {QStringLiteral("POST"), QStringLiteral("users/auth/login-with-password"), 401, QStringLiteral("a wrong password")},
        {QStringLiteral("PUT"), QStringLiteral("orders/*/status"), 409, QStringLiteral("a stale write")},
    };
    struct Case {
        const char* line;
        bool reported;
    };
    const Case cases[] = {
        {"REQ GET /api/orders 200 -", false},
        {"REQ POST /api/orders 201 -", false},
        {"REQ POST /api/users/auth/login-with-password 401 INVALID_CREDENTIALS", false},
        {"REQ post /api/users/auth/login-with-password 401 INVALID_CREDENTIALS", false},
        // Another status, method or path than the list's.
        {"REQ POST /api/users/auth/login-with-password 429 TOO_MANY_ATTEMPTS", true},
        {"REQ PUT /api/users/auth/login-with-password 401 INVALID_CREDENTIALS", true},
        {"REQ POST /api/users/auth/login-with-pin 401 INVALID_CREDENTIALS", true},
        {"REQ PUT /api/orders/ord-1/status 409 STALE_VERSION", false},
        {"REQ PUT /api/v1/orders/ord-1/status 409 STALE_VERSION", false},
        {"REQ PUT /api/orders/ord-1/status 409 STALE_VERSION replayed", false},
        // "*" stands within one segment only, and the whole path must match.
        {"REQ PUT /api/orders/ord-1/lines/status 409 STALE_VERSION", true},
        {"REQ PUT /api/orders/ord-1/status/x 409 STALE_VERSION", true},
        {"REQ PUT /api/users/usr-1 422 VALIDATION_ERROR", true},
        {"REQ GET /api/users/usr-1 404 USER_NOT_FOUND", true},
        {"REQ GET /api/reports 500 INTERNAL", true},
        // Lines that are not requests.
        {"LOCAL_BACKEND_READY port=1234 pid=1", false},
        {"socket connected 404", false},
    };
    for (const Case& c : cases) {
        const QStringList reported = LocalBackend::unexpectedRefusals({QString::fromLatin1(c.line)}, list);
        EXPECT_EQ(!reported.isEmpty(), c.reported) << c.line;
    }
    // Without a list every refusal is reported, each once and in order.
    const QStringList lines{QStringLiteral("REQ GET /api/a 404 NOT_FOUND"), QStringLiteral("REQ GET /api/b 200 -"),
                            QStringLiteral("REQ PUT /api/c 422 VALIDATION_ERROR")};
    EXPECT_EQ(LocalBackend::unexpectedRefusals(lines, {}),
              (QStringList{QStringLiteral("REQ GET /api/a 404 NOT_FOUND"), QStringLiteral("REQ PUT /api/c 422 VALIDATION_ERROR")}));
}

// A back end started at an instant stamps from it, not from the machine's time; a change through
// its test control is followed by now(), and a restart goes on from where the clock had come to.
TEST(LocalBackendClock, StartsWhereItIsToldFollowsItsChangesAndARestartGoesOnFromThere)
{
    const QDateTime start(QDate(2027, 3, 10), QTime(20, 30), QTimeZone::utc());
    LocalBackend backend(LocalBackend::Options{.clockAt = start});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const auto stamped = [&] {
        e2e::SecondTill till(backend.apiRoot());
        const auto [status, body] = till.callUnderRoot("GET", QStringLiteral("health"), nullptr);
        EXPECT_EQ(status, 200);
        boost::system::error_code missing;
        const boost::json::value* at = body.find_pointer("/timestamp", missing);
        return at && at->is_string() ? QDateTime::fromString(QString::fromStdString(std::string(at->get_string())), Qt::ISODateWithMs)
                                     : QDateTime();
    };
    // The back end's clock ran from the instant before its ready line came, this side's after it.
    const QDateTime before = backend.now();
    EXPECT_GE(before, start);
    const QDateTime first = stamped();
    EXPECT_GE(first, before) << first.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_LT(first, start.addDays(1)) << first.toString(Qt::ISODateWithMs).toStdString();

    e2e::SecondTill control(backend.apiRoot());
    const boost::json::value aDay{{"shiftSeconds", 86400}};
    ASSERT_EQ(control.call("POST", QStringLiteral("test/clock"), &aDay).first, 200);
    ASSERT_EQ(backend.waitForLines(QStringLiteral("CLOCK "), 1).size(), 1);
    EXPECT_GE(backend.now(), start.addDays(1));

    ASSERT_TRUE(backend.restart()) << backend.error().toStdString();
    const QDateTime afterRestart = stamped();
    EXPECT_GE(afterRestart, start.addDays(1)) << afterRestart.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_LT(afterRestart, start.addDays(2)) << afterRestart.toString(Qt::ISODateWithMs).toStdString();
}

} // namespace local_backend_guard
