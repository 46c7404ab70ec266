/*
 * Turns the raw bytes of a reply into parsed JSON and works out an error's code, message and
 * details from what it finds there. The parse reports failure as a value, so an empty, malformed
 * or too deeply nested body gives a null tree and a reason. The error reader accepts that null
 * tree and fills the gaps from the two status tables, so code and message come either from the
 * reply or from its status. Nothing here keeps state between calls.
 */
#include "data/remote/v1/core/reply_reading.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

namespace remote {

ParsedBody readJsonBody(const QByteArray& body)
{
    // Checked before parsing, so an empty body is reported as Empty and not as a syntax error.
    if (body.isEmpty())
        return {nullptr, BodyProblem::Empty};
    boost::json::parse_options options;
    options.max_depth = kMaxReplyDepth;
    boost::system::error_code ec;
    auto v = boost::json::parse(boost::json::string_view(body.constData(), size_t(body.size())), ec, {}, options);
    // Tested ahead of the general failure below, which would otherwise report a body that is too
    // deep as NotJson.
    if (ec == boost::json::error::too_deep)
        return {nullptr, BodyProblem::TooDeep};
    if (ec)
        return {nullptr, BodyProblem::NotJson};
    return {std::make_shared<const boost::json::value>(std::move(v)), BodyProblem::None};
}

std::shared_ptr<const boost::json::value> parseJsonBody(const QByteArray& body)
{
    return readJsonBody(body).value;
}

// None falls out of the switch to the last line: a body that parsed well but is a list or a bare
// value gets "The reply is not a JSON object".
QString describeBodyProblem(BodyProblem problem)
{
    switch (problem) {
    case BodyProblem::Empty: return QStringLiteral("The reply is empty");
    case BodyProblem::NotJson: return QStringLiteral("The reply is not JSON");
    case BodyProblem::TooDeep: return QStringLiteral("The reply is nested deeper than %1 levels").arg(kMaxReplyDepth);
    case BodyProblem::None: break;
    }
    return QStringLiteral("The reply is not a JSON object");
}

QString statusToCode(int status)
{
    switch (status) {
    case 400: return QStringLiteral("BAD_REQUEST");
    case 401: return QStringLiteral("UNAUTHORIZED");
    case 403: return QStringLiteral("FORBIDDEN");
    case 404: return QStringLiteral("NOT_FOUND");
    case 409: return QStringLiteral("CONFLICT");
    case 422: return QStringLiteral("UNPROCESSABLE_ENTITY");
    case 429: return QStringLiteral("TOO_MANY_REQUESTS");
    case 500: return QStringLiteral("INTERNAL_SERVER_ERROR");
    case 502: return QStringLiteral("BAD_GATEWAY");
    case 503: return QStringLiteral("SERVICE_UNAVAILABLE");
    case 504: return QStringLiteral("GATEWAY_TIMEOUT");
    default: return QStringLiteral("HTTP_") + QString::number(status);
    }
}

QString defaultMessageForStatus(int status)
{
    // Every status from 500 up shares this text and never reaches the switch, while statusToCode
    // still tells 502 from 503.
    if (status >= 500)
        return QStringLiteral("The server encountered an error. Please try again shortly.");
    switch (status) {
    case 0: return QStringLiteral("No response from server.");
    case 401: return QStringLiteral("You are not authorized. Please sign in.");
    case 403: return QStringLiteral("You do not have permission for this action.");
    case 404: return QStringLiteral("The requested resource was not found.");
    case 422: return QStringLiteral("The submitted data is invalid.");
    case 429: return QStringLiteral("Too many requests. Please slow down.");
    default: return QStringLiteral("Request failed (HTTP %1).").arg(status);
    }
}

// Code and message are looked up separately, and a JSON null counts as missing. For
// {"error":{"code":"X"},"message":"m"} the code comes from the inner object and the message from
// the top level. With a null body and status 404 the result is NOT_FOUND with the 404 text, and
// both flags stay false.
ErrorEnvelope readErrorEnvelope(const boost::json::value* body, int status)
{
    const boost::json::object* obj = (body && body->is_object()) ? &body->as_object() : nullptr;
    const boost::json::object* err = nullptr;
    if (obj)
        if (const auto* e = obj->if_contains("error"); e && e->is_object())
            err = &e->as_object();
    auto pick = [&](const char* key) -> const boost::json::value* {
        if (err)
            if (const auto* v = err->if_contains(key); v && !v->is_null())
                return v;
        if (obj)
            if (const auto* v = obj->if_contains(key); v && !v->is_null())
                return v;
        return nullptr;
    };
    ErrorEnvelope out;
    const auto* codeV = pick("code");
    const auto* msgV = pick("message");
    out.hasCode = codeV != nullptr;
    out.hasMessage = msgV != nullptr;
    out.code = codeV ? jsonio::readAnyAsText(codeV) : statusToCode(status);
    out.message = msgV ? jsonio::readAnyAsText(msgV) : defaultMessageForStatus(status);
    // Details are read from the inner "error" object alone, with no top-level fallback. They are
    // copied, so the envelope stays valid after the body is released.
    if (err)
        if (const auto* d = err->if_contains("details"); d && d->is_object())
            out.details = std::make_shared<const boost::json::object>(d->as_object());
    return out;
}

} // namespace remote
