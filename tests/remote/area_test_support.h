// Helpers for the area tests: a fixture with fresh tokens, and the request body in a form that
// compares key order too.
#pragma once

#include "remote_fixture.h"

#include "app/base/json/json_map.h"

#include <boost/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace areatest {

class AreaTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }

    // The one request the back end saw (fails the test when there were more or none).
    testsupport::RecordedRequest onlyRequest() const
    {
        auto sent = backend.requests();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? testsupport::RecordedRequest{} : sent.back();
    }
};

// Every number as a double, so 10 and 10.0 compare equal (amounts travel as fractions).
inline void normaliseNumbers(boost::json::value& v)
{
    if (v.is_int64())
        v = double(v.get_int64());
    else if (v.is_uint64())
        v = double(v.get_uint64());
    else if (auto* a = v.if_array())
        for (auto& item : *a)
            normaliseNumbers(item);
    else if (auto* o = v.if_object())
        for (auto& kv : *o)
            normaliseNumbers(kv.value());
}

// JSON text in one canonical spelling, key order kept: "{"a":1}" and "{ "a" : 1.0 }" compare equal,
// {"a":1,"b":2} and {"b":2,"a":1} do not.
inline std::string canonicalJson(const std::string& text)
{
    if (text.empty())
        return {};
    boost::system::error_code ec;
    auto v = boost::json::parse(text, ec);
    if (ec)
        return "<not JSON: " + text + ">";
    normaliseNumbers(v);
    return boost::json::serialize(v);
}

inline jsonio::JsonMap jsonMap(const char* text)
{
    return jsonio::JsonMap(boost::json::parse(text).as_object());
}

inline std::string envelope(const std::string& data, const std::string& meta = {})
{
    return R"({"success":true,"data":)" + data + (meta.empty() ? "" : R"(,"meta":)" + meta) + "}";
}

inline std::string refusal(const std::string& code, const std::string& message = "refused")
{
    return R"({"success":false,"error":{"code":")" + code + R"(","message":")" + message + R"("}})";
}

// One operation over HTTP: what it sends and what its caller gets back. `call` runs the operation
// and describes the result ("ERR:<code>" for a failure, else a summary of the decoded value).
struct OperationCase {
    const char* name;
    std::string method;
    std::string path;      // scripted route (raw path)
    std::string replyData; // the data of a success envelope
    std::function<QString()> call;
    std::string target; // expected raw target, query included
    std::string body;   // expected body (canonical JSON), empty for none
    QString result;     // expected description of the result
};

inline void runOperationCases(AreaTest& fixture, testsupport::FakeBackend& backend, const std::vector<OperationCase>& cases)
{
    (void)fixture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on(c.method, c.path, testsupport::ScriptedReply::json(200, envelope(c.replyData)));
        EXPECT_EQ(c.call(), c.result);
        auto sent = backend.requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].target, c.target);
        EXPECT_EQ(canonicalJson(sent[0].body), canonicalJson(c.body));
    }
}

// "ERR:<code>" for a failure, else `describe(value)`.
template <typename T, typename Describe>
QString describeResult(const std::optional<remote::ApiResult<T>>& r, Describe describe)
{
    if (!r)
        return QStringLiteral("TIMEOUT");
    if (r->isFailure())
        return QStringLiteral("ERR:") + r->error()->code();
    return r->data() ? describe(*r->data()) : QStringLiteral("null");
}

} // namespace areatest
