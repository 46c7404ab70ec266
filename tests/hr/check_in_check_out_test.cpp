// Checking in and out of the working day: the day key on the business's clock, the record that
// stands for a day, the position text and the hours worked; and the controller over the fake back
// end, which must find a check-in still open from before midnight, never check in twice when the
// day cannot be read, work with no position at all, and check out of the record as it stands.
#include "hr/attendance_test_support.h"
#include "app/core/hr/attendance_day.h"
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"
#include "app/modules/hr/check_in_check_out/web/views/check_in_check_out_web_dialog.h"
#include "app/modules/hr/hr_feature.h"
#include "data/remote/v1/attendance/attendance_api.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "remote/area_test_support.h"
#include "support/async.h"
#include "support/scoped_default_business.h"
#include "support/test_box.h"
#include "app/core/storage/hive_service.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include "app/core/session/v1_auth_token_service.h"

#include <QtCore/QUrlQuery>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace check_in_test {

using hrtest::FakeGeo;
using hrtest::run;

using testsupport::ScriptedReply;

QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

TEST(AttendanceDay, DayKeysFollowTheBusinessClock)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // no country: UTC+5
    struct Row {
        const char* at;
        const char* key;
        const char* before;
    };
    const Row rows[] = {
        {"2026-12-20T18:59:59Z", "20261220", "20261219"}, // 23:59:59 in the business
        {"2026-12-20T19:00:00Z", "20261221", "20261220"}, // midnight there, still the 20th in UTC
        {"2026-12-31T19:30:00Z", "20270101", "20261231"},
        {"2028-02-29T20:00:00Z", "20280301", "20280229"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        const QString key = attendance_day::dayKeyAt(utc(r.at));
        EXPECT_EQ(key, QString::fromLatin1(r.key));
        EXPECT_EQ(attendance_day::previousDayKey(key), QString::fromLatin1(r.before));
    }
    EXPECT_EQ(attendance_day::previousDayKey(QStringLiteral("20261332")), QString());
}

TEST(AttendanceDay, RecordOfADayPositionAndHours)
{
    auto record = [](const char* id, const char* day) {
        Attendance a = Attendance::empty();
        a.id = QString::fromLatin1(id);
        a.attendanceDate = QString::fromLatin1(day);
        return a;
    };
    const QList<Attendance> list{record("older", "20261219"), record("today", "20261220"), record("today-2", "20261220")};
    EXPECT_EQ(attendance_day::recordOfDay(list, QStringLiteral("20261220"))->id, QStringLiteral("today"));
    EXPECT_EQ(attendance_day::recordOfDay(list, QStringLiteral("20261221"))->id, QStringLiteral("older"))
        << "no record of the day: the newest of the list";
    EXPECT_FALSE(attendance_day::recordOfDay({}, QStringLiteral("20261220")).has_value());

    EXPECT_EQ(attendance_day::positionText(24.86, 67), QStringLiteral("24.86,67.0"));
    EXPECT_EQ(attendance_day::positionText(-33.8688, 151.2093), QStringLiteral("-33.8688,151.2093"));

    struct Hours {
        const char* in;
        const char* out;
        const char* hours; // empty: none
    };
    const Hours hours[] = {
        {"2026-12-20T03:10:00Z", "2026-12-20T11:55:00Z", "8.75"},
        {"2026-12-20T18:40:00Z", "2026-12-20T20:25:59Z", "1.75"},    // across midnight there, seconds dropped
        {"2026-12-20T18:40:00Z", "2026-12-20T18:40:40Z", "0"},       // under a minute
        {"2026-12-20T09:00:00Z", "2026-12-20T09:20:00Z", "0.3333"},  // a third of an hour, four places
        {"2026-12-20T09:00:00Z", "2026-12-20T08:00:00Z", "0"},       // a clock that went back
    };
    for (const Hours& h : hours) {
        SCOPED_TRACE(h.out);
        const auto worked = attendance_day::workHours(utc(h.in), utc(h.out));
        ASSERT_TRUE(worked.has_value());
        EXPECT_EQ(worked->toString(), QString::fromLatin1(h.hours));
    }
    EXPECT_FALSE(attendance_day::workHours(utc("2026-12-20T03:10:00Z"), std::nullopt).has_value());
}

TEST(CheckInDialog, ResultReachesTheOpenerOrMakesItReload)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1"));
    struct Row {
        const char* name;
        std::optional<CheckInResult> result;
        bool flagBefore;
        bool flagAfter;
        const char* textAfter;
        int reloads;
    };
    const Row rows[] = {
        {"closed without an action", std::nullopt, true, true, "earlier", 1},
        {"checked in", CheckInResult{true, utc("2026-12-20T18:40:00Z"), std::nullopt}, false, true, "11:40 PM", 0},
        {"checked in, no moment", CheckInResult{true, std::nullopt, std::nullopt}, false, true, "earlier", 0},
        {"checked out", CheckInResult{false, std::nullopt, utc("2026-12-20T20:25:00Z")}, true, false, "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fw::Rx<QString> text{QStringLiteral("earlier")};
        fw::Rx<bool> flag{r.flagBefore};
        int reloads = 0;
        auto reload = [&reloads]() -> QCoro::Task<void> {
            ++reloads;
            co_return;
        };
        testsupport::await(CheckInCheckOutDialogUtils::applyResult(text, flag, reload, r.result));
        EXPECT_EQ(flag.value(), r.flagAfter);
        EXPECT_EQ(text.value(), QString::fromLatin1(r.textAfter));
        EXPECT_EQ(reloads, r.reloads);
    }
}

// The phone's screen closes with a map; its opener reads only a map that says an action was done.
TEST(CheckInScreen, TheMapItClosesWithReadsBackAsTheResultAndNothingElseDoes)
{
    const QDateTime in = utc("2026-12-20T18:40:00Z");
    const QDateTime out = utc("2026-12-20T19:05:00Z");
    const fw::ArgMap checkedIn = checkInResultMap(CheckInResult{true, in, std::nullopt});
    EXPECT_EQ(checkedIn.size(), 3u) << "result, isCheckedIn and checkInTime only";
    EXPECT_EQ(checkedIn.count(QStringLiteral("checkOutTime")), 0u);
    const fw::ArgMap checkedOut = checkInResultMap(CheckInResult{false, std::nullopt, out});
    EXPECT_EQ(checkedOut.count(QStringLiteral("checkInTime")), 0u);

    struct Row {
        const char* name;
        std::any closedWith;
        bool read;
        bool isCheckedIn;
        std::optional<QDateTime> inAt, outAt;
    };
    const Row rows[] = {
        {"after a check-in", std::any(checkedIn), true, true, in, std::nullopt},
        {"after a check-out", std::any(checkedOut), true, false, std::nullopt, out},
        {"the back arrow's empty map", std::any(fw::ArgMap{}), false, false, std::nullopt, std::nullopt},
        {"closed with nothing", std::any(), false, false, std::nullopt, std::nullopt},
        {"result false", std::any(fw::ArgMap{{QStringLiteral("result"), false}, {QStringLiteral("isCheckedIn"), true}}), false,
         false, std::nullopt, std::nullopt},
        {"not a map", std::any(true), false, false, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::optional<CheckInResult> read = checkInResultFromMap(r.closedWith);
        ASSERT_EQ(read.has_value(), r.read);
        if (!read)
            continue;
        EXPECT_EQ(read->isCheckedIn, r.isCheckedIn);
        EXPECT_EQ(read->checkInTime, r.inAt);
        EXPECT_EQ(read->checkOutTime, r.outAt);
    }
}

TEST(CheckInDialog, RoleLabels)
{
    struct Row {
        const char* role;
        const char* label;
    };
    const Row rows[] = {{"", "Staff"}, {"  ", "Staff"}, {"CASHIER", "Cashier"}, {"SYSTEM_ADMIN", "Supplier Manager"},
                        {"SHIFT_LEAD", "SHIFT LEAD"}};
    for (const Row& r : rows) {
        User u = User::empty();
        u.role = QString::fromLatin1(r.role);
        EXPECT_EQ(CheckInCheckOutController::roleLabelForUser(u), QString::fromLatin1(r.label)) << r.role;
    }
}

// The day's records of the cashier, by day key, as the back end would list them.
class CheckInController : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        business.emplace(QStringLiteral("biz-1"));
        clock = std::make_shared<fw::VirtualClock>(utc("2026-12-20T19:30:00Z")); // 00:30 on the 21st there
        fw::Clock::install(clock);
        backend.on("GET", "/api/v1/shifts", ScriptedReply::json(200, areatest::envelope("[]")));
        backend.onRequest("GET", "/api/v1/attendances", [this](const testsupport::RecordedRequest& r) {
            const QUrlQuery q(QUrl(QString::fromStdString(r.target)).query());
            const std::string day = q.queryItemValue(QStringLiteral("attendanceDate")).toStdString();
            if (holdToday.valid() && day == "20261221") {
                todayReached = true;
                holdToday.wait();
            }
            if (failDay == day)
                return ScriptedReply::json(500, areatest::refusal("INTERNAL", "down"));
            const auto found = days.find(day);
            return ScriptedReply::json(200, areatest::envelope(found == days.end() ? "[]" : found->second,
                                                               R"({"pagination":{"page":1,"hasNext":false}})"));
        });
        geo = std::make_shared<FakeGeo>();
    }
    void TearDown() override
    {
        // A fix that never came is let go here: the check-in gave up on it, but its wait, which
        // keeps the source alive, would otherwise outlive the test.
        if (geo)
            geo->never.completeNow(0);
        fw::Clock::install(nullptr);
        business.reset();
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }
    std::shared_ptr<CheckInCheckOutController> controller()
    {
        User u = User::empty();
        u.id = QStringLiteral("usr-cashier");
        u.name = QStringLiteral("Demo Cashier");
        u.role = QStringLiteral("CASHIER");
        u.setHomeBusinessId(QStringLiteral("biz-1")); // no default business stored: the user's own
        return std::make_shared<CheckInCheckOutController>(u, geo);
    }
    std::vector<testsupport::RecordedRequest> sent(const char* method)
    {
        std::vector<testsupport::RecordedRequest> out;
        for (auto& r : backend.requests())
            if (r.method == method)
                out.push_back(r);
        return out;
    }

    static std::string record(const char* id, const char* day, const char* in, const char* out = nullptr)
    {
        boost::json::object o{{"id", id},           {"employeeId", "usr-cashier"}, {"attendanceDate", day},
                              {"checkIn", in},      {"status", out ? "Checked Out" : "Checked In"},
                              {"businessId", "biz-1"}};
        o["checkOut"] = out ? boost::json::value(out) : boost::json::value(nullptr);
        return boost::json::serialize(o);
    }

    std::optional<testsupport::ScopedDefaultBusiness> business;
    std::shared_ptr<fw::VirtualClock> clock;
    std::shared_ptr<FakeGeo> geo;
    std::map<std::string, std::string> days;
    std::string failDay;
    // When set, the reply to today's read waits for it (the back end's thread waits, the program
    // does not).
    std::shared_future<void> holdToday;
    std::atomic<bool> todayReached{false};
};

TEST_F(CheckInController, TheDayStandsAsTheRecordsSay)
{
    struct Row {
        const char* name;
        std::string today;     // 20261221
        std::string yesterday; // 20261220
        std::string failing;
        bool checkedIn;
        const char* checkInText;
        const char* checkOutText;
        bool failed;
    };
    const Row rows[] = {
        {"no record either day", "[]", "[]", "", false, "", "", false},
        {"open since yesterday 23:40", "[]", "[" + record("a1", "20261220", "2026-12-20T18:40:00Z") + "]", "", true,
         "11:40 PM", "", false},
        {"yesterday closed", "[]", "[" + record("a1", "20261220", "2026-12-20T18:40:00Z", "2026-12-20T19:10:00Z") + "]", "",
         false, "", "", false},
        {"today closed, yesterday open: the older open day is still the one on duty",
         "[" + record("b1", "20261221", "2026-12-21T02:00:00Z", "2026-12-21T03:00:00Z") + "]",
         "[" + record("a1", "20261220", "2026-12-20T18:40:00Z") + "]", "", true, "11:40 PM", "", false},
        {"today open", "[" + record("b1", "20261221", "2026-12-20T19:05:00Z") + "]", "[]", "", true, "12:05 AM", "", false},
        {"today closed", "[" + record("b1", "20261221", "2026-12-20T19:05:00Z", "2026-12-20T19:20:00Z") + "]", "[]", "", false,
         "12:05 AM", "12:20 AM", false},
        {"today cannot be read", "[]", "[]", "20261221", false, "", "", true},
        {"yesterday cannot be read", "[]", "[]", "20261220", false, "", "", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        days = {{"20261221", r.today}, {"20261220", r.yesterday}};
        failDay = r.failing;
        toasts.clear();
        auto c = controller();
        run(*clock, c->checkCurrentStatus());
        EXPECT_EQ(c->isCheckedIn.value(), r.checkedIn);
        EXPECT_EQ(c->checkInTimeText.value(), QString::fromLatin1(r.checkInText));
        EXPECT_EQ(c->checkOutTimeText.value(), QString::fromLatin1(r.checkOutText));
        EXPECT_EQ(c->loadFailed.value(), r.failed);
        EXPECT_EQ(c->actionText.value(), r.checkedIn ? QStringLiteral("Check Out") : QStringLiteral("Check In"));
        EXPECT_EQ(toasts.size(), r.failed ? 1u : 0u);
    }
}

// Signed out while today's records were on their way: nothing more is asked without the session
// (the day before would have gone out with no token, only to be refused), and the day is not
// shown as one without a check-in, though yesterday's is still open.
TEST_F(CheckInController, ASignOutWhileTodayIsReadAsksNothingMoreWithoutTheSession)
{
    days = {{"20261221", "[]"}, {"20261220", "[" + record("a1", "20261220", "2026-12-20T18:40:00Z") + "]"}};
    std::promise<void> release;
    holdToday = release.get_future().share();
    auto c = controller();
    auto done = std::make_shared<bool>(false);
    auto driver = hrtest::driveVoid(c->checkCurrentStatus(), done);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        clock->advance(std::chrono::milliseconds(20));
        return todayReached.load();
    }));
    testsupport::await(V1AuthTokenService::instance().clearAndAwaitStorage());
    release.set_value();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        clock->advance(std::chrono::milliseconds(20));
        return *done;
    }));
    const auto reads = backend.requestsTo("GET", "/api/v1/attendances");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_NE(reads.front().target.find("attendanceDate=20261221"), std::string::npos);
    EXPECT_TRUE(c->loadFailed.value());
    EXPECT_FALSE(c->isCheckedIn.value());
}

TEST_F(CheckInController, CheckInWithOrWithoutAPosition)
{
    struct Row {
        const char* name;
        bool service;
        std::optional<GeoCoordinates> fix;
        bool position; // the body carries one
        int fixes;     // the fixes asked for
    };
    const Row rows[] = {
        {"no positioning on this desktop: none asked", false, std::nullopt, false, 0},
        {"positioning without a fix: in without one", true, std::nullopt, false, 1},
        {"positioning that never answers: in without one once the wait is over", true, std::nullopt, false, 1},
        {"a fix", true, GeoCoordinates{24.86, 67}, true, 1},
    };
    backend.onRequest("POST", "/api/v1/attendances", [](const testsupport::RecordedRequest& r) {
        auto body = boost::json::parse(r.body).as_object();
        body["id"] = "srv-1";
        return ScriptedReply::json(200, areatest::envelope(boost::json::serialize(body)));
    });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        toasts.clear();
        days = {};
        geo->enabled = r.service;
        geo->fix = r.fix;
        geo->fixes = 0;
        geo->hang = std::string_view(r.name).find("never") != std::string_view::npos;
        auto c = controller();
        run(*clock, c->checkCurrentStatus());
        const QDateTime before = clock->now();
        const auto result = run(*clock, c->performAction());
        ASSERT_TRUE(result.has_value() && result->has_value());
        EXPECT_TRUE((*result)->isCheckedIn);
        const auto posts = sent("POST");
        ASSERT_EQ(posts.size(), 1u);
        const auto body = boost::json::parse(posts[0].body).as_object();
        const QDateTime sentIn = QDateTime::fromString(QString::fromStdString(std::string(body.at("checkIn").as_string())), Qt::ISODate);
        EXPECT_EQ((*result)->checkInTime, sentIn) << "the opener hears the moment that was recorded";
        EXPECT_GE(sentIn, before);
        EXPECT_LT(sentIn, before.addSecs(60));
        EXPECT_EQ(body.at("attendanceDate"), "20261221") << "the business's day, not the UTC one";
        EXPECT_EQ(body.at("employeeId"), "usr-cashier");
        EXPECT_EQ(body.at("status"), "Checked In");
        EXPECT_EQ(body.at("businessId"), "biz-1");
        EXPECT_FALSE(body.contains("id"));
        EXPECT_TRUE(body.at("checkOut").is_null());
        if (r.position)
            EXPECT_EQ(body.at("checkInLocation"), "24.86,67.0");
        else
            EXPECT_TRUE(body.at("checkInLocation").is_null());
        EXPECT_EQ(geo->fixes, r.fixes);
        EXPECT_TRUE(c->isCheckedIn.value());
        EXPECT_EQ(c->checkInTimeText.value(), QStringLiteral("12:30 AM"));
    }
}

TEST_F(CheckInController, NothingIsSentWhileTheDayIsUnknownOrAlreadyOpen)
{
    struct Row {
        const char* name;
        std::string yesterday;
        std::string failing;
        const char* toast;
    };
    const Row rows[] = {
        {"the records cannot be read", "[]", "20261221", "Today's attendance could not be read. Refresh and try again."},
        {"already checked in since yesterday", "[" + record("a1", "20261220", "2026-12-20T18:40:00Z") + "]", "",
         "You are already checked in"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        days = {{"20261220", r.yesterday}};
        failDay = r.failing;
        auto c = controller();
        run(*clock, c->checkCurrentStatus());
        toasts.clear();
        const auto result = run(*clock, c->performCheckIn());
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->has_value());
        EXPECT_TRUE(sent("POST").empty());
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back().message, QString::fromLatin1(r.toast));
    }
}

TEST_F(CheckInController, CheckOutAfterMidnightWritesTheRecordAsItStandsNow)
{
    days = {{"20261220", "[" + record("a1", "20261220", "2026-12-20T18:40:00Z") + "]"}};
    // Since it was read, a manager noted something on the record: the check-out keeps it.
    boost::json::object stored = boost::json::parse(record("a1", "20261220", "2026-12-20T18:40:00Z")).as_object();
    stored["note"] = "covering for Ali";
    backend.on("GET", "/api/v1/attendances/a1", ScriptedReply::json(200, areatest::envelope(boost::json::serialize(stored))));
    backend.onRequest("PUT", "/api/v1/attendances/a1", [](const testsupport::RecordedRequest& r) {
        auto body = boost::json::parse(r.body).as_object();
        body["id"] = "a1";
        return ScriptedReply::json(200, areatest::envelope(boost::json::serialize(body)));
    });
    auto c = controller();
    run(*clock, c->checkCurrentStatus());
    ASSERT_TRUE(c->isCheckedIn.value());
    clock->advance(std::chrono::minutes(55)); // 01:25 there
    const auto result = run(*clock, c->performAction());
    ASSERT_TRUE(result.has_value() && result->has_value());
    EXPECT_FALSE((*result)->isCheckedIn);
    const auto puts = sent("PUT");
    ASSERT_EQ(puts.size(), 1u);
    const auto body = boost::json::parse(puts[0].body).as_object();
    EXPECT_EQ(body.at("attendanceDate"), "20261220") << "the day it began";
    EXPECT_EQ(body.at("status"), "Checked Out");
    EXPECT_EQ(body.at("note"), "covering for Ali");
    const QDateTime sentOut = QDateTime::fromString(QString::fromStdString(std::string(body.at("checkOut").as_string())), Qt::ISODate);
    EXPECT_EQ((*result)->checkOutTime, sentOut);
    EXPECT_GE(sentOut, utc("2026-12-20T20:25:00Z"));
    EXPECT_LT(sentOut, utc("2026-12-20T20:26:00Z"));
    EXPECT_DOUBLE_EQ(body.at("workHours").to_number<double>(), 1.75);
    EXPECT_FALSE(c->isCheckedIn.value());
    EXPECT_EQ(c->checkOutTimeText.value(), QStringLiteral("01:25 AM"));
    EXPECT_EQ(CheckInCheckOutController::durationText(*c->checkInAt.value(), *c->checkOutAt.value()), QStringLiteral("1h 45m"));

    // A record closed elsewhere meanwhile is not closed again.
    stored["checkOut"] = "2026-12-20T20:00:00Z";
    backend.on("GET", "/api/v1/attendances/a1", ScriptedReply::json(200, areatest::envelope(boost::json::serialize(stored))));
    backend.clearRequests();
    auto again = controller();
    run(*clock, again->checkCurrentStatus());
    ASSERT_TRUE(again->isCheckedIn.value()) << "the list still shows it open";
    toasts.clear();
    const auto second = run(*clock, again->performCheckOut());
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->has_value());
    EXPECT_TRUE(sent("PUT").empty());
    EXPECT_FALSE(again->isCheckedIn.value());
}

} // namespace check_in_test
