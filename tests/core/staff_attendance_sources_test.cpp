// The back end's answers behind a staff member's status: the sign-in look-up reads the person's
// session document and says yes only for a stored true, and a look-up left unanswered for 45
// seconds reads as not signed in; the attendance list asks the person's records of the day in
// the business and hands back what the back end keeps.
#include "app/core/utils/staff_attendance_sources.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "remote/remote_fixture.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrlQuery>

namespace staff_attendance_sources_test {

using testsupport::ScriptedReply;

// Ends in the id that the tests pass to isSignedIn; the two must change together, or the scripted
// reply no longer belongs to the request.
const std::string kDoc = "/api/collections/user_sessions/docs/rider-1";

class StaffAttendanceSources : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the base set-up has to be called by hand, and
        // it comes before the tokens are stored.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

TEST_F(StaffAttendanceSources, SignedInIsOnlyAStoredTrue)
{
    struct Row {
        const char* name;
        int status;
        const char* body;
        bool signedIn;
    };
    const Row rows[] = {
        {"signed in", 200, R"({"exists":true,"data":{"isLoggedIn":true}})", true},
        {"signed out", 200, R"({"exists":true,"data":{"isLoggedIn":false}})", false},
        {"no document", 200, R"({"exists":false,"data":{}})", false},
        {"not a flag", 200, R"({"exists":true,"data":{"isLoggedIn":"true"}})", false},
        {"refused", 403, R"({"success":false,"error":{"code":"PERMISSION_DENIED","message":"No"}})", false},
    };
    // One look-up serves all rows, so a true remembered from the first row would make the later
    // ones fail.
    SessionDocumentSignedInLookup lookup;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", kDoc, ScriptedReply::json(row.status, row.body));
        // await puts an optional of its own around the result. Comparing with a filled optional
        // also fails if no result came, so a refused read has to give a real false.
        EXPECT_EQ(testsupport::await(lookup.isSignedIn(QStringLiteral("rider-1"))), std::optional<bool>(row.signedIn));
    }
}

TEST_F(StaffAttendanceSources, ALookUpUnansweredFor45SecondsReadsAsNotSignedIn)
{
    // Has to exist before the look-up starts, so that the time limit is measured on this clock.
    fw::ScopedVirtualClock clock;
    // The document's read stays open until the test answers it.
    auto held = std::make_shared<fw::Completer<bool>>();
    // Replaces the read of the document. The completer is shared with the test, which can then
    // answer after the limit has passed.
    SessionDocumentSignedInLookup lookup([held](QString) -> QCoro::Task<bool> {
        auto answer = held->completion();
        co_return co_await answer;
    });
    auto answer = std::make_shared<std::optional<bool>>();
    // The coroutine lambda takes parameters and captures nothing: parameters are copied into the
    // coroutine's frame, while captures would be lost with the temporary lambda at the end of this
    // statement.
    fw::spawn(
        [](SessionDocumentSignedInLookup* l, std::shared_ptr<std::optional<bool>> into) -> QCoro::Task<void> {
            *into = co_await l->isSignedIn(QStringLiteral("rider-1"));
        }(&lookup, answer),
        QStringLiteral("test.signedIn"));
    clock->advance(std::chrono::milliseconds(SessionDocumentSignedInLookup::kLimitMs - 1));
    // Gives resumed coroutines several turns of the event loop. Without them an empty answer could
    // just mean that the result had not been delivered yet.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(answer->has_value()) << "still waiting just before the limit";
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer->has_value(); }));
    EXPECT_EQ(*answer, std::optional<bool>(false)) << "not signed in, though the document would have said yes later";
    // The real answer arrives after the limit and differs from the one given, so a late overwrite
    // would show.
    held->complete(true);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(*answer, std::optional<bool>(false)) << "the late answer is dropped";
}

TEST_F(StaffAttendanceSources, TheAttendanceListAsksThePersonsDayInTheBusiness)
{
    backend.on("GET", "/api/v1/attendances",
               ScriptedReply::json(200, R"({"success":true,"data":[{"id":"a1","employeeId":"rider-1","attendanceDate":"20260305",)"
                                        R"("checkIn":"2026-03-05T04:05:00.000Z"}],"meta":{"page":1,"totalPages":1}})"));
    AttendanceApiListSource source;
    AttendanceQuery query;
    query.businessId = QStringLiteral("b1");
    query.employeeId = QStringLiteral("rider-1");
    query.attendanceDate = QStringLiteral("20260305");
    const auto records = testsupport::await(source.listAttendance(query));
    // There are two layers: the outer optional says that the task finished, the inner one that the
    // back end gave a list.
    ASSERT_TRUE(records && records->has_value());
    ASSERT_EQ((*records)->size(), 1u);
    EXPECT_EQ((*records)->front().id, QStringLiteral("a1"));
    EXPECT_TRUE((*records)->front().isCheckedIn());
    const auto sent = backend.requestsTo("GET", "/api/v1/attendances");
    // The reply says totalPages is 1, so one request is enough and no second page is asked for.
    ASSERT_EQ(sent.size(), 1u);
    // The query is parsed and read by name, so the order of its parameters does not matter.
    const QUrlQuery asked(QUrl(QString::fromStdString(sent[0].target)).query());
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("businessId")), QStringLiteral("b1"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("employeeId")), QStringLiteral("rider-1"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("attendanceDate")), QStringLiteral("20260305"));

    // A failed list is no answer, not an empty day.
    backend.on("GET", "/api/v1/attendances",
               ScriptedReply::json(500, R"({"success":false,"error":{"code":"INTERNAL","message":"down"}})"));
    const auto failed = testsupport::await(source.listAttendance(query));
    // The task did finish, but its inner optional is empty; an empty vector would instead say that
    // the day has no records.
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->has_value());
}

} // namespace staff_attendance_sources_test
