// The session services over the REST layer on a fake back end (remote fixture), on a virtual
// clock that starts at a fixed instant.
#pragma once

#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QByteArray>

namespace sessiontest {

inline const QDateTime kNow = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// A token shaped as a JWT whose payload is `payload` (unsigned: only the shape matters here).
inline QString jwtWith(const QByteArray& payload)
{
    const auto part = [](const QByteArray& b) {
        return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + u'.' + part(payload) + QStringLiteral(".c2ln");
}

inline QString iso(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODateWithMs);
}

class SessionFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        clock->setNow(kNow);
    }
    void TearDown() override
    {
        V1AuthTokenService::instance().resetForTests();
        V1AuthSessionExpiredHandler::setSignOut({});
        V1AuthSessionExpiredHandler::setMarkSignedOut({});
        RemoteFixture::TearDown();
    }
    // Lets queued calls and due virtual timers run.
    void settle(fw::Millis span = fw::Millis(0))
    {
        clock->advance(span);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    int refreshCalls() const { return int(backend.requestsTo("POST", "/api/v1/auth/refresh").size()); }

    fw::ScopedVirtualClock clock;
};

} // namespace sessiontest
