// Which of the local back end's console lines fail a journey: a refusal (400 or above) that is not
// on the journey's list. The list matches by method, path (a "*" within one segment) and status.
#include "support/local_backend.h"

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

} // namespace local_backend_guard
