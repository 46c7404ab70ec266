// One row per back-end operation: the call, the request it must send (method, raw target with
// its encoded query, body text in the order sent, or none) and a reply; the row's check reads
// the decoded result. Used by the staff and administration area tests.
#pragma once

#include "remote_fixture.h"

#include <boost/json.hpp>

#include <functional>
#include <string>

namespace staffwire {

struct WireCase {
    const char* label;
    // Runs the operation; answers whether the decoded result is the expected one.
    std::function<bool()> call;
    std::string method;
    std::string target; // raw, with its encoded query
    std::string body;   // exact JSON text; empty: no body
    std::string reply = R"({"success":true,"data":{}})";
    int loader = -1; // times the loader shows (-1: not checked)
};

inline std::string pathOf(const std::string& target)
{
    return target.substr(0, target.find('?'));
}

// Runs each row against the fake back end and checks the one request it sent.
inline void expectWire(testsupport::FakeBackend& backend, const std::vector<WireCase>& cases, const int& loaderShown)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        backend.clearRequests();
        backend.on(c.method, pathOf(c.target), testsupport::ScriptedReply::json(200, c.reply));
        const int loaderBefore = loaderShown;
        EXPECT_TRUE(c.call()) << "decoded result";
        const auto sent = backend.requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].target, c.target);
        if (c.body.empty()) {
            EXPECT_TRUE(sent[0].body.empty()) << sent[0].body;
        } else {
            EXPECT_EQ(sent[0].body, c.body);
        }
        if (c.loader >= 0) {
            EXPECT_EQ(loaderShown - loaderBefore, c.loader);
        }
    }
}

struct GuardCase {
    const char* label;
    std::function<std::optional<remote::ApiError>()> call;
    const char* code;
    const char* technical;
    const char* userMessage;
};

// The failure of a finished call, or none.
template <typename Task>
std::optional<remote::ApiError> errorOf(Task task)
{
    auto r = testsupport::await(std::move(task));
    return r && r->isFailure() ? r->error() : std::nullopt;
}

// Each row fails with its guard error, status 0, and nothing reaches the back end.
inline void expectGuards(testsupport::FakeBackend& backend, const std::vector<GuardCase>& cases)
{
    backend.clearRequests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto error = c.call();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), QString::fromLatin1(c.code));
        EXPECT_EQ(error->message(), QString::fromLatin1(c.technical));
        EXPECT_EQ(error->userMessage(), QString::fromLatin1(c.userMessage));
        EXPECT_EQ(error->statusCode(), 0);
    }
    EXPECT_TRUE(backend.requests().empty());
}

// The success value of a finished call, or none. `limit` only guards against a hang.
template <typename Task>
auto valueOf(Task task, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    auto r = testsupport::await(std::move(task), limit);
    using Value = std::decay_t<decltype(*r->data())>;
    return r && r->isSuccess() && r->data() ? std::optional<Value>(*r->data()) : std::optional<Value>();
}

} // namespace staffwire
