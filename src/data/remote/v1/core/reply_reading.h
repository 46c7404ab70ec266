// Reading a reply, written once: the JSON body (parsed once per reply), the error envelope and
// the texts of bare HTTP statuses. Every client and step reads replies through these.
#pragma once

#include "app/base/json/json_limits.h"
#include "data/remote/v1/core/http_types.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

namespace boost::json {
class object;
class value;
} // namespace boost::json

namespace remote {

// How deep a reply may nest: the program's one limit, shared with the records it stores.
inline constexpr int kMaxReplyDepth = jsonio::kMaxDepth;

struct ParsedBody {
    std::shared_ptr<const boost::json::value> value; // null unless problem is None
    BodyProblem problem = BodyProblem::None;
};
ParsedBody readJsonBody(const QByteArray& body);
// The body as JSON, or null when it is empty, not JSON or nested past kMaxReplyDepth.
std::shared_ptr<const boost::json::value> parseJsonBody(const QByteArray& body);

// The developer's account of the problem ("The reply is nested deeper than 512 levels").
QString describeBodyProblem(BodyProblem problem);

// "BAD_REQUEST" for 400 … "HTTP_<status>" for a status without a name of its own.
QString statusToCode(int status);
// The English text of a status whose reply carries no message.
QString defaultMessageForStatus(int status);

// The error of a reply: "error.code" / "error.message" when "error" is an object, else the
// top-level "code" / "message"; a missing code or message falls back to the status's own.
struct ErrorEnvelope {
    QString code;
    QString message;
    bool hasCode = false;    // the reply named a code
    bool hasMessage = false; // the reply carried a message
    // The "details" object of the error, or null.
    std::shared_ptr<const boost::json::object> details;
};
ErrorEnvelope readErrorEnvelope(const boost::json::value* body, int status);

} // namespace remote
