/*
 * Prepares requests on their way out and repairs or reports certain failures on their way back.
 * Outgoing paths lose their leading slashes, credentials are set afresh, and an expired access
 * token is refreshed before the request may go on. A 401 can lead to one refresh and one resend
 * through the whole chain, while a 503 with a business-day code drives the gate. Refreshes meet in
 * one process-wide state without a lock, so the code relies on running on a single thread.
 */
#include "data/remote/v1/core/interceptors/interceptors.h"

#include "app/base/json/json_read.h"

#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/core/reply_reading.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QCoreApplication>

#include <boost/json.hpp>

#include <algorithm>
#include <coroutine>

namespace remote {

QString replyErrorCode(const HttpResponse& response)
{
    const ErrorEnvelope e = readErrorEnvelope(response.json(), response.status);
    return e.hasCode ? e.code : QString();
}

// ---- path normaliser ----

QString PathNormalizerInterceptor::normalize(const QString& path)
{
    if (path.isEmpty() || path.contains(QLatin1String("://")) || !path.startsWith(QLatin1Char('/')))
        return path;
    // All leading slashes go, not just one: "//orders/1" becomes "orders/1" and "/" becomes empty.
    qsizetype i = 0;
    while (i < path.size() && path[i] == QLatin1Char('/'))
        ++i;
    return path.mid(i);
}

QCoro::Task<Interceptor::RequestStep> PathNormalizerInterceptor::onRequest(HttpRequest& request, HttpClient&)
{
    request.path = normalize(request.path);
    co_return RequestStep::next();
}

// ---- authorization and business headers ----

QCoro::Task<Interceptor::RequestStep> CredentialsInterceptor::onRequest(HttpRequest& request, HttpClient& client)
{
    // Both headers are dropped before any early return, so anonymous and foreign requests leave
    // without them. It also matters on a retry, whose copied request still holds the old token: if
    // no token is held by then, the stale one must not be sent again.
    request.removeHeader("Authorization");
    request.removeHeader("x-business-id");
    if (request.extra.anonymous || !client.isApiRootRequest(request))
        co_return RequestStep::next();
    const QString token = session_ports::tokens()->accessToken();
    if (!token.isEmpty())
        request.setHeader("Authorization", "Bearer " + token.toUtf8());
    if (m_withBusiness && !request.extra.businessIdNull && !request.extra.suppressBusinessId) {
        const QString businessId = currentDefaultBusinessId();
        if (!businessId.isEmpty())
            request.setHeader("x-business-id", businessId.toUtf8());
    }
    co_return RequestStep::next();
}

// ---- token refresh ----

namespace {

// One refresh run and the coroutines parked on it. A caller that finds it done goes straight on
// with the result; the others leave their handle and are resumed by finish(), which must therefore
// be reached on every path.
struct Flight {
    bool done = false;
    bool result = false;
    std::vector<std::coroutine_handle<>> waiters;

    struct Awaiter {
        std::shared_ptr<Flight> flight;
        bool await_ready() const noexcept { return flight->done; }
        void await_suspend(std::coroutine_handle<> h) { flight->waiters.push_back(h); }
        bool await_resume() const noexcept { return flight->result; }
    };

    void finish(bool r)
    {
        done = true;
        result = r;
        // The list is moved out and each handle is resumed from the event loop, not from this
        // loop. A woken request may run far, even into a new refresh, and must not do so while
        // finish() is still working. The done flag is set first so that nobody parks after the
        // list was taken.
        auto ws = std::move(waiters);
        for (auto h : ws)
            QMetaObject::invokeMethod(
                qApp, [h] { h.resume(); }, Qt::QueuedConnection);
    }
};

// The one refresh of the process.
struct SharedRefresh {
    std::shared_ptr<Flight> running;
};

SharedRefresh& shared()
{
    static SharedRefresh s;
    return s;
}

} // namespace

void TokenRefreshInterceptor::resetShared()
{
    // Only the shared pointer is dropped. A refresh already running keeps its own Flight and still
    // wakes its waiters, but the next request that needs a refresh starts a new one.
    auto& s = shared();
    s.running.reset();
}

bool TokenRefreshInterceptor::isAuthEndpoint(const QString& path)
{
    // Matched as a lower-case substring, so "v1/Auth/Login" counts, with or without a host or
    // prefix in front.
    const QString p = path.toLower();
    return p.contains(QLatin1String("auth/refresh")) || p.contains(QLatin1String("auth/login"))
        || p.contains(QLatin1String("auth/register")) || p.contains(QLatin1String("auth/logout"));
}

QCoro::Task<bool> TokenRefreshInterceptor::singleFlightRefresh()
{
    // The first caller does the refresh, and whoever comes while it runs waits here for the same
    // answer. With three requests expiring together, refreshTokens is called once.
    if (auto running = shared().running; running && !running->done) {
        // A named awaiter: g++ 12 destroys a braced temporary inside co_await twice.
        Flight::Awaiter joined{running};
        const bool result = co_await joined;
        co_return result;
    }
    const auto source = session_ports::tokens();
    auto flight = std::make_shared<Flight>();
    // Published before the first suspension; set any later, a request arriving during the wait
    // would start a second refresh.
    shared().running = flight;
    bool ok = false;
    try {
        auto refresh = source->refreshTokens(true);
        ok = co_await std::move(refresh);
    } catch (...) {
        // Swallowing the exception turns it into a plain failure, so finish() below still runs and
        // no waiter stays suspended. A handler cannot contain co_await, so the sign-out report is
        // started here without being awaited.
        ok = false;
        auto sink = session_ports::expiredSink();
        sink->sessionExpired(QStringLiteral("refresh_exception"), QString());
    }
    // After resetShared() the slot may be empty or hold a newer refresh, which this older one must
    // not clear.
    if (shared().running == flight)
        shared().running.reset();
    flight->finish(ok);
    co_return ok;
}

QCoro::Task<Interceptor::RequestStep> TokenRefreshInterceptor::onRequest(HttpRequest& request, HttpClient& client)
{
    const auto source = session_ports::tokens();
    SessionTokenSource& tokens = *source;
    // Auth endpoints are let through because a refresh call sent through this chain would
    // otherwise wait for the very refresh it is part of.
    if (!switches().apiAuthEnabled || request.extra.anonymous || isAuthEndpoint(request.path)
        || !client.isApiRootRequest(request))
        co_return RequestStep::next();
    // The request keeps the header the credentials step set before any refresh here; if the
    // back end refuses that token, the error hook resends the request with the new one.
    if (tokens.accessToken().isEmpty() || !tokens.isAccessTokenExpired())
        co_return RequestStep::next();
    // Expiry is asked again after the reload, since the held token may have changed during the
    // wait; if it is valid now, no refresh is spent.
    if (!tokens.refreshToken().isEmpty()) {
        co_await tokens.reloadIfSessionEpochChanged();
        if (tokens.isAccessTokenExpired()) {
            const bool ok = co_await singleFlightRefresh();
            if (!ok)
                co_return RequestStep::reject({HttpErrorKind::BadResponse,
                                               QStringLiteral("Session expired — could not refresh access token"), std::nullopt});
        }
        co_return RequestStep::next();
    }
    // Expired with nothing to refresh from: the session is reported as ended and the request is
    // rejected before it is sent.
    const auto sink = session_ports::expiredSink();
    co_await sink->sessionExpired(QStringLiteral("access_expired_no_refresh"), QStringLiteral("AUTH_TOKEN_EXPIRED"));
    co_return RequestStep::reject({HttpErrorKind::BadResponse, QStringLiteral("Session expired"), std::nullopt});
}

QCoro::Task<Interceptor::ErrorStep> TokenRefreshInterceptor::onError(HttpRequest& request, HttpError error, HttpClient& client)
{
    const auto source = session_ports::tokens();
    SessionTokenSource& tokens = *source;
    // A reply from any other host says nothing about our session.
    if (!switches().apiAuthEnabled || request.extra.anonymous || !client.isApiRootRequest(request))
        co_return ErrorStep::next(std::move(error));
    // (No conditional expressions with class temporaries in coroutines: GCC 12 mis-destroys them.)
    const bool is401 = error.response && error.response->status == 401;
    QString code;
    if (is401)
        code = replyErrorCode(*error.response);
    // A 401 without a code counts as refreshable, so a bare or non-JSON reply still gets its
    // retry. Any code outside this list means a new token would not help, and the error is passed
    // on.
    const bool refreshable = code.isEmpty() || code == QLatin1String("AUTH_TOKEN_EXPIRED")
        || code == QLatin1String("AUTH_TOKEN_INVALID") || code == QLatin1String("UNAUTHORIZED");

    if (!tokens.refreshToken().isEmpty() && !isAuthEndpoint(request.path) && !request.extra.retriedAfterRefresh && is401
        && refreshable) {
        // "Bearer abc" yields "abc". Without such a header the held token stands in, which makes
        // the comparison below true and forces a refresh.
        const QByteArray sent = request.header("Authorization");
        QString refused;
        if (sent.startsWith("Bearer "))
            refused = QString::fromUtf8(sent.mid(7));
        if (refused.isEmpty())
            refused = tokens.accessToken();
        bool ok = true;
        // Refresh only when the refused token is still the one held; otherwise someone else has
        // already replaced it and the retry simply uses the new one.
        if (refused == tokens.accessToken())
            ok = co_await singleFlightRefresh();
        // The token is checked as well as the result, because the session may have ended during
        // the wait; the original 401 is then passed on.
        if (ok && !tokens.accessToken().isEmpty()) {
            // The retry passes the whole chain again, so the credentials step sets the new token.
            HttpRequest retry = request;
            // Set on the copy, this makes a second 401 skip the branch, so a request is resent at
            // most once.
            retry.extra.retriedAfterRefresh = true;
            // Holds the client for the length of the resend, even if its owner replaces it
            // meanwhile. It requires a client owned by a shared_ptr, as create() returns.
            auto self = client.shared_from_this();
            auto task = self->send(std::move(retry));
            auto outcome = co_await std::move(task);
            // An outcome holds either a reply or an error, so without a reply the error can be
            // dereferenced. It replaces the first 401, being the newer answer.
            if (outcome.response)
                co_return ErrorStep::resolve(std::move(*outcome.response));
            co_return ErrorStep::next(std::move(*outcome.error));
        }
        co_return ErrorStep::next(std::move(error));
    }
    const auto sink = session_ports::expiredSink();
    // Only a 401 with no refresh token and a code the sink calls terminal ends the session; other
    // failures pass through untouched.
    if (tokens.refreshToken().isEmpty() && is401 && sink->isTerminalAuthCode(code))
        co_await sink->sessionExpired(QStringLiteral("auth_error_no_refresh"), code);
    co_return ErrorStep::next(std::move(error));
}

// ---- business day ----

QCoro::Task<Interceptor::ErrorStep> BusinessDayErrorInterceptor::onError(HttpRequest& request, HttpError error,
                                                                         HttpClient& client)
{
    // Acted on once (a retried request's error comes back through the outer chain) and only for
    // the API root's replies.
    if (!error.response || error.response->status != 503 || error.businessDayHandled || !client.isApiRootRequest(request))
        co_return ErrorStep::next(std::move(error));
    const ErrorEnvelope envelope = readErrorEnvelope(error.response->json(), 503);
    if (!envelope.hasCode)
        co_return ErrorStep::next(std::move(error));
    const QString code = envelope.code;
    const QString message = envelope.hasMessage ? envelope.message : QString();
    // Borrowed from envelope, which must stay alive until the toast text has been built.
    const boost::json::object* details = envelope.details.get();

    BusinessDayGate* gate = businessDayGate();
    if (!gate)
        co_return ErrorStep::next(std::move(error));
    // The mark travels with the error. If a resent request ends in a 503, its own chain acts and
    // sets the mark, and the outer chain then sees it and passes the error on without a second
    // toast. Codes matching neither branch are marked too, but have no other effect.
    error.businessDayHandled = true;
    if (code == QLatin1String("BUSINESS_DAY_NOT_OPEN")) {
        gate->signalBusinessDayNotOpen();
        fw::toastError(ErrorTranslator::resolve(code, details, message), QStringLiteral("Error"));
        co_await gate->blockIfDayClosed(false, true);
    } else if (code == QLatin1String("BUSINESS_DAY_PENDING_EOD")) {
        gate->signalPendingEodCompletion();
        fw::toastError(ErrorTranslator::resolve(code, details, message), QStringLiteral("Error"));
        // The gate is awaited before the error moves on, so the caller learns of the failure only
        // after the gate has finished. The active day is refreshed only after that block has
        // returned.
        co_await gate->blockIfDayClosed(false, false);
        co_await gate->refreshActiveDay(false, true);
    }
    co_return ErrorStep::next(std::move(error));
}

} // namespace remote
