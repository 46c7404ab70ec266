// Checking in and out of the working day: the day key on the business's clock, the record that
// stands for a day, the position text and the hours worked; and the controller over the fake back
// end, which must find a check-in still open from before midnight, never check in twice when the
// day cannot be read, send nothing without a position, and check out of the record as it stands.
#include "hr/attendance_test_support.h"
#include "app/core/hr/attendance_day.h"
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"
#include "app/modules/hr/check_in_check_out/shared/views/check_in_panels.h"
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
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace check_in_test {

using hrtest::FakeGeo;
using hrtest::run;

using testsupport::ScriptedReply;

// The Z in the text makes Qt read a UTC moment, so the expected values in the tests don't hang on
// the time zone of the machine that runs them. A malformed text gives an invalid QDateTime and no
// error, so a typo in a row shows up as a failed comparison further on.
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
    // Each row pairs a UTC moment with the key of its day five hours later and the key before that
    // one. 2026-12-31T19:30Z is 00:30 on 1 January 2027 there, so the key is 20270101 and the day
    // before crosses back over the year. 2028-02-29T20:00Z is already 1 March there, and the day
    // before must be the leap day.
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
    // Month 13 and day 32 make no date, so the result is empty, not a key computed from nonsense.
    // Qt's comparison treats a null and an empty string as equal, so this line accepts either.
    EXPECT_EQ(attendance_day::previousDayKey(QStringLiteral("20261332")), QString());
}

TEST(AttendanceDay, RecordOfADayPositionAndHours)
{
    // Builds on the empty record and sets just the id and the day, the two fields these checks
    // look at.
    auto record = [](const char* id, const char* day) {
        Attendance a = Attendance::empty();
        a.id = QString::fromLatin1(id);
        a.attendanceDate = QString::fromLatin1(day);
        return a;
    };
    // Two records share the 20th, so the lookup must take the first match, "today", and not
    // "today-2". For the 21st nothing matches and the answer is the front entry, "older" of the
    // 19th, although later days follow it. The fallback therefore goes by the order of the list
    // and compares no dates; whoever passes the list decides what it yields.
    const QList<Attendance> list{record("older", "20261219"), record("today", "20261220"), record("today-2", "20261220")};
    EXPECT_EQ(attendance_day::recordOfDay(list, QStringLiteral("20261220"))->id, QStringLiteral("today"));
    EXPECT_EQ(attendance_day::recordOfDay(list, QStringLiteral("20261221"))->id, QStringLiteral("older"))
        << "no record of the day: the newest of the list";
    // An empty list has no front entry to fall back on, so this is the case in which a caller must
    // test the optional before reading it.
    EXPECT_FALSE(attendance_day::recordOfDay({}, QStringLiteral("20261220")).has_value());

    // A whole number of degrees still gets one decimal, so 67 becomes "67.0". Other values keep
    // their own digits, and no space follows the comma. The check-in and check-out bodies further
    // down expect this same text.
    EXPECT_EQ(attendance_day::positionText(24.86, 67), QStringLiteral("24.86,67.0"));
    EXPECT_EQ(attendance_day::positionText(-33.8688, 151.2093), QStringLiteral("-33.8688,151.2093"));

    struct Hours {
        const char* in;
        const char* out;
        const char* hours; // empty: none
    };
    // Whole minutes are counted first and then divided by 60. From 18:40:00 to 20:25:59 there are
    // 105 full minutes, which gives 1.75 with the 59 seconds lost; 40 seconds make no full minute
    // and give 0; 20 minutes give 0.3333. An end before the start is held at 0 and never becomes
    // negative.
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
    // Without a check-out there is no value at all, which keeps a shift still running apart from
    // one that lasted 0 hours.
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
    // No result means the dialog was closed without an action: text and flag stay, and the reload
    // runs once. Any result sets the flag and spares the reload. A check-in at 18:40Z is written
    // as 11:40 PM, five hours on; a check-in without a moment leaves the old text standing; a
    // check-out empties the text.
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
        // Counts the reloads in a variable that starts at 0 for each row. The coroutine reaches
        // its capture through the closure, so the closure is a named local that lives until the
        // await below has returned.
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
    // A missing time leaves its key out of the map; it isn't stored as an empty value. That is why
    // the size is 3 here, and why each of the two maps is checked for the absence of the other
    // action's time.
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
    // The reader gets a std::any and must cope with whatever the screen closed with: an empty any,
    // a bool in place of a map, or a map without "result". The row with "result" false also
    // carries isCheckedIn true, which shows that "result" alone decides whether the rest of the
    // map counts.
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
        // This has to be an ASSERT: if a row wrongly read back as nothing, or as something, the
        // field checks below would be skipped or would test the wrong case.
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
    // A blank role, spaces included, falls back to "Staff". Known codes have a label of their own,
    // which need not resemble the code, as SYSTEM_ADMIN shows. An unknown code keeps its capitals
    // and has its underscore turned into a space, so SHIFT_LEAD reads "SHIFT LEAD".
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
    // The base fixture comes first, since the store, the directory and the back end used here
    // belong to it. The clock is set to 19:30Z so that the business's day (20261221) and the UTC
    // day (20261220) differ: code that took the UTC date would ask for the wrong records.
    // Throughout these tests "today" is 20261221 and "yesterday" is 20261220.
    void SetUp() override
    {
        AreaTest::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        business.emplace(QStringLiteral("biz-1"));
        clock = std::make_shared<fw::VirtualClock>(utc("2026-12-20T19:30:00Z")); // 00:30 on the 21st there
        // The clock is installed for the whole process, not for this fixture, so TearDown has to
        // take it out again or later tests would run on it.
        fw::Clock::install(clock);
        backend.on("GET", "/api/v1/shifts", ScriptedReply::json(200, areatest::envelope("[]")));
        // Answers the list by the attendanceDate in the query, so one handler serves today's and
        // yesterday's reads. It looks up days and failDay anew on each request; the tests set both
        // before they start a run, which is how one handler covers every row of a table.
        backend.onRequest("GET", "/api/v1/attendances", [this](const testsupport::RecordedRequest& r) {
            const QUrlQuery q(QUrl(QString::fromStdString(r.target)).query());
            const std::string day = q.queryItemValue(QStringLiteral("attendanceDate")).toStdString();
            // A default shared_future is not valid, so tests that leave holdToday alone pass
            // straight through. The flag is raised before the wait: it tells the test that the
            // request is under way and its reply is being held back.
            if (holdToday.valid() && day == "20261221") {
                todayReached = true;
                holdToday.wait();
            }
            // The failure is checked before the lookup, so a day named in failDay fails even when
            // days holds records for it.
            if (failDay == day)
                return ScriptedReply::json(500, areatest::refusal("INTERNAL", "down"));
            // A day missing from the map is answered as an empty list, not as an error, so a test
            // needs to enter just the days that have records. The reply says there is no next
            // page, so one request covers a day.
            const auto found = days.find(day);
            return ScriptedReply::json(200, areatest::envelope(found == days.end() ? "[]" : found->second,
                                                               R"({"pagination":{"page":1,"hasNext":false}})"));
        });
        geo = std::make_shared<FakeGeo>();
    }
    // gtest calls this even when an ASSERT in SetUp ended it early, and geo, created last there,
    // may then still be null. The pending fix is released before the clock, the business and the
    // base fixture are taken away, so that the coroutine it wakes still finds them in place.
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
    // Each call makes a new controller, so nothing shown or loaded by an earlier one carries over,
    // while all of them share the one geo that the test adjusts. The user id matches the
    // employeeId that record() writes.
    std::shared_ptr<CheckInCheckOutController> controller()
    {
        User u = User::empty();
        u.id = QStringLiteral("usr-cashier");
        u.name = QStringLiteral("Demo Cashier");
        u.role = QStringLiteral("CASHIER");
        u.setHomeBusinessId(QStringLiteral("biz-1")); // no default business stored: the user's own
        return std::make_shared<CheckInCheckOutController>(u, geo);
    }
    // Goes by the method alone, whatever the path, so an empty result says that nothing of that
    // kind was sent to any endpoint. It covers the requests since the last clearRequests(), which
    // is why the tests clear before the step they measure.
    std::vector<testsupport::RecordedRequest> sent(const char* method)
    {
        std::vector<testsupport::RecordedRequest> out;
        for (auto& r : backend.requests())
            if (r.method == method)
                out.push_back(r);
        return out;
    }

    // Gives the JSON text of a single record; a caller that wants a list adds the brackets.
    // Leaving out the check-out makes the record an open one: checkOut is then an explicit null
    // and the status "Checked In", so the two fields can't contradict each other.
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
    // Day key to the JSON array of that day's records, as text.
    std::map<std::string, std::string> days;
    // The one day whose read is answered with status 500.
    std::string failDay;
    // When set, the reply to today's read waits for it (the back end's thread waits, the program
    // does not).
    std::shared_future<void> holdToday;
    // Written on the back end's thread and polled by the test's, hence atomic.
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
    // An open record of yesterday wins over a closed one of today, and a closed record of
    // yesterday shows nothing at all, while today's closed record shows both its times: 19:05Z and
    // 19:20Z become 12:05 AM and 12:20 AM. Either read failing is enough for loadFailed, even when
    // the other day came back empty, because an open check-in could lie in the day that was not
    // read.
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
        // The label follows the flag alone, so after a failed read it still says "Check In"; the
        // refusal comes when the check-in is tried.
        EXPECT_EQ(c->actionText.value(), r.checkedIn ? QStringLiteral("Check Out") : QStringLiteral("Check In"));
        EXPECT_TRUE(toasts.empty()) << "a day that cannot be read is told only when a check-in is refused";
    }
}

// A refresh after the record vanished (or could not be read): not checked in, while the times
// shown before stay.
TEST_F(CheckInController, ARefreshWithoutTheRecordKeepsTheTimesShown)
{
    // Yesterday is not entered, so it reads as an empty list and the state rests on today's record
    // alone.
    days = {{"20261221", "[" + record("b1", "20261221", "2026-12-20T19:05:00Z") + "]"}};
    auto c = controller();
    run(*clock, c->checkCurrentStatus());
    ASSERT_TRUE(c->isCheckedIn.value());
    // Both passes use the same controller, so the times from the first load have to survive an
    // empty reply and then a failed one. The clock reads 12:05 AM because the record began at
    // 19:05Z.
    for (const char* failing : {"", "20261221"}) {
        SCOPED_TRACE(*failing ? "the day cannot be read" : "the record is gone");
        days = {{"20261221", "[]"}};
        failDay = failing;
        run(*clock, c->refreshAttendance());
        EXPECT_FALSE(c->isCheckedIn.value());
        EXPECT_EQ(c->checkInTimeText.value(), QStringLiteral("12:05 AM"));
        EXPECT_TRUE(c->checkInAt.value().has_value());
    }
}

// Signed out while today's records were on their way: nothing more is asked without the session
// (the day before would have gone out with no token, only to be refused), and the day is not
// shown as one without a check-in, though yesterday's is still open.
TEST_F(CheckInController, ASignOutWhileTodayIsReadAsksNothingMoreWithoutTheSession)
{
    // Yesterday's open record is the trap: a second read would find it and turn the flag on, so
    // the outcome shows whether that read took place.
    days = {{"20261221", "[]"}, {"20261220", "[" + record("a1", "20261220", "2026-12-20T18:40:00Z") + "]"}};
    std::promise<void> release;
    // The test keeps the promise and the handler waits on the shared future. If an ASSERT below
    // leaves the test early, destroying the promise also makes the future ready, so the back end's
    // thread isn't left waiting.
    holdToday = release.get_future().share();
    auto c = controller();
    auto done = std::make_shared<bool>(false);
    // run() would block until the task ended, but here the test must act in the middle of it. So
    // the task is started through driveVoid and the clock is moved by hand in the two waits below.
    auto driver = hrtest::driveVoid(c->checkCurrentStatus(), done);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        clock->advance(std::chrono::milliseconds(20));
        return todayReached.load();
    }));
    // The order matters: today's request has gone out with the session, the token is cleared and
    // its storage awaited, and then the reply is released. Releasing earlier would let the
    // controller go on to yesterday while still signed in.
    testsupport::await(V1AuthTokenService::instance().clearAndAwaitStorage());
    release.set_value();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        clock->advance(std::chrono::milliseconds(20));
        return *done;
    }));
    const auto reads = backend.requestsTo("GET", "/api/v1/attendances");
    // One read, for today, and then loadFailed: the day counts as unknown, not as one without a
    // check-in.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_NE(reads.front().target.find("attendanceDate=20261221"), std::string::npos);
    EXPECT_TRUE(c->loadFailed.value());
    EXPECT_FALSE(c->isCheckedIn.value());
}

TEST_F(CheckInController, APositionIsNeededToCheckInOrOut)
{
    struct Row {
        const char* name;
        bool service;
        GeoPermission permission;
        std::optional<GeoCoordinates> fix;
        bool hang;
        int fixes; // the fixes asked for, per mark
    };
    // The checks come in stages, and the count of fixes shows where each row stops. With the
    // service off or the permission refused, no position is asked for (0); with both in order one
    // is asked for, whether it fails, never comes or arrives (1). FakeGeo answers a request for
    // permission with the same value as the check, so "denied" stays denied.
    const Row rows[] = {
        {"location service off", false, GeoPermission::whileInUse, std::nullopt, false, 0},
        {"permission refused for good", true, GeoPermission::deniedForever, std::nullopt, false, 0},
        {"permission refused again when asked", true, GeoPermission::denied, std::nullopt, false, 0},
        {"no fix", true, GeoPermission::whileInUse, std::nullopt, false, 1},
        {"a fix that never comes", true, GeoPermission::whileInUse, std::nullopt, true, 1},
        {"a fix", true, GeoPermission::whileInUse, GeoCoordinates{24.86, 67}, false, 1},
    };
    // Echoes the body with an id added, so what the controller shows after the check-in comes from
    // what it sent itself.
    backend.onRequest("POST", "/api/v1/attendances", [](const testsupport::RecordedRequest& r) {
        auto body = boost::json::parse(r.body).as_object();
        body["id"] = "srv-1";
        return ScriptedReply::json(200, areatest::envelope(boost::json::serialize(body)));
    });
    backend.on("GET", "/api/v1/attendances/a1",
               ScriptedReply::json(200, areatest::envelope(record("a1", "20261221", "2026-12-20T19:05:00Z"))));
    backend.onRequest("PUT", "/api/v1/attendances/a1", [](const testsupport::RecordedRequest& r) {
        return ScriptedReply::json(200, areatest::envelope(r.body));
    });
    // Each row goes through a check-in and then a check-out under the same conditions. The virtual
    // clock isn't set back in between, so the time spent waiting for the fix that never comes adds
    // up over the rows.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        geo->enabled = r.service;
        geo->permission = r.permission;
        geo->fix = r.fix;
        // With hang set, the source waits on a completer that stays open until TearDown. The
        // action can then end only by the controller's own time limit, which runs out because
        // run() moves the virtual clock in steps of 20 ms.
        geo->hang = r.hang;
        const bool sends = r.fix.has_value();

        // Check-in on a day without a record.
        backend.clearRequests();
        toasts.clear();
        geo->fixes = 0;
        days = {};
        auto c = controller();
        run(*clock, c->checkCurrentStatus());
        const QDateTime before = clock->now();
        // There are two optionals here. The outer one comes from run() and is empty if the task
        // didn't end; the inner one is the controller's answer and is empty if no check-in was
        // made. A refusal is therefore a full outer and an empty inner one.
        const auto in = run(*clock, c->performAction());
        ASSERT_TRUE(in.has_value());
        EXPECT_EQ(in->has_value(), sends);
        EXPECT_EQ(geo->fixes, r.fixes);
        EXPECT_FALSE(c->isLoading.value());
        EXPECT_FALSE(c->isFetchingLocation.value());
        const auto posts = sent("POST");
        if (!sends) {
            EXPECT_TRUE(posts.empty());
            EXPECT_FALSE(c->isCheckedIn.value());
            ASSERT_FALSE(toasts.empty());
            EXPECT_EQ(toasts.back().message, QStringLiteral("Location is required for check-in"));
        } else {
            ASSERT_EQ(posts.size(), 1u);
            const auto body = boost::json::parse(posts[0].body).as_object();
            const QDateTime sentIn =
                QDateTime::fromString(QString::fromStdString(std::string(body.at("checkIn").as_string())), Qt::ISODate);
            EXPECT_EQ((*in)->checkInTime, sentIn) << "the opener hears the moment that was recorded";
            // The moment is bounded, not exact, because run() moves the clock while the action is
            // under way.
            EXPECT_GE(sentIn, before);
            EXPECT_LT(sentIn, before.addSecs(60));
            EXPECT_EQ(body.at("attendanceDate"), "20261221") << "the business's day, not the UTC one";
            EXPECT_EQ(body.at("employeeId"), "usr-cashier");
            EXPECT_EQ(body.at("status"), "Checked In");
            EXPECT_EQ(body.at("businessId"), "biz-1");
            EXPECT_EQ(body.at("homeBusinessId"), "biz-1");
            EXPECT_EQ(body.at("isLate"), false);
            // The id must be missing altogether, while checkOut and checkInPhoto must be present
            // as nulls: at() throws for a key that isn't there, so the next two lines check for
            // presence too.
            EXPECT_FALSE(body.contains("id"));
            EXPECT_TRUE(body.at("checkOut").is_null());
            EXPECT_TRUE(body.at("checkInPhoto").is_null());
            EXPECT_EQ(body.at("checkInLocation"), "24.86,67.0");
            EXPECT_TRUE(c->isCheckedIn.value());
            // Holds as long as the rows before this one have used less than a minute of virtual
            // time, since the clock started at 00:30:00 there. Further rows that wait for a time
            // limit could push the text to 12:31 AM.
            EXPECT_EQ(c->checkInTimeText.value(), QStringLiteral("12:30 AM"));
            EXPECT_EQ(c->checkInLocationText.value(), QStringLiteral("24.86,67.0"));
            EXPECT_EQ(toasts.back().message, QStringLiteral("Check-in successful"));
        }

        // Check-out of today's open record.
        backend.clearRequests();
        toasts.clear();
        geo->fixes = 0;
        days = {{"20261221", "[" + record("a1", "20261221", "2026-12-20T19:05:00Z") + "]"}};
        // A second controller, since the first one may already stand as checked in.
        // performAction() picks check-in or check-out by the loaded state, so the ASSERT on
        // isCheckedIn below makes sure that a check-out is what gets tested.
        auto o = controller();
        run(*clock, o->checkCurrentStatus());
        ASSERT_TRUE(o->isCheckedIn.value());
        const auto out = run(*clock, o->performAction());
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->has_value(), sends);
        EXPECT_EQ(geo->fixes, r.fixes);
        EXPECT_FALSE(o->isLoading.value());
        const auto puts = sent("PUT");
        if (!sends) {
            EXPECT_TRUE(puts.empty());
            EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/attendances/a1").empty()) << "nothing asked without a position";
            EXPECT_TRUE(o->isCheckedIn.value());
            ASSERT_FALSE(toasts.empty());
            EXPECT_EQ(toasts.back().message, QStringLiteral("Location is required for check-out"));
        } else {
            ASSERT_EQ(puts.size(), 1u);
            const auto body = boost::json::parse(puts[0].body).as_object();
            EXPECT_EQ(body.at("checkOutLocation"), "24.86,67.0");
            EXPECT_EQ(body.at("status"), "Checked Out");
            EXPECT_FALSE(o->isCheckedIn.value());
            EXPECT_EQ(toasts.back().message, QStringLiteral("Check-out successful"));
        }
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
        {"the records cannot be read", "[]", "20261221", "Error checking attendance status"},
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
        // Cleared after the load, so the toast examined below comes from the attempt to check in.
        toasts.clear();
        // Calls the check-in directly, because performAction() would check out when the day is
        // open. The location service is off here, as FakeGeo starts out, and still the toast is
        // about the day and not about the location: the state of the day is checked before a
        // position is asked for.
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
    // The note exists in the single record but not in the list the controller loads first. Finding
    // it in the PUT body below shows that the record was read again just before it was written,
    // and that unrelated fields are passed on.
    stored["note"] = "covering for Ali";
    backend.on("GET", "/api/v1/attendances/a1", ScriptedReply::json(200, areatest::envelope(boost::json::serialize(stored))));
    backend.onRequest("PUT", "/api/v1/attendances/a1", [](const testsupport::RecordedRequest& r) {
        auto body = boost::json::parse(r.body).as_object();
        body["id"] = "a1";
        return ScriptedReply::json(200, areatest::envelope(boost::json::serialize(body)));
    });
    geo->enabled = true;
    geo->fix = GeoCoordinates{24.86, 67};
    auto c = controller();
    run(*clock, c->checkCurrentStatus());
    ASSERT_TRUE(c->isCheckedIn.value());
    // 19:30Z and 55 minutes make 20:25Z. From the check-in at 18:40Z that is 105 minutes, hence
    // the 1.75 hours and the "1h 45m" below; the seconds that run() adds fall away, as long as
    // they stay under a minute.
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
    // Replaces the reply for the single record alone. The list in days still has it open, so the
    // controller loads as checked in and meets the check-out when it reads the record again; it
    // then sends no PUT, returns no result and drops its flag.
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

namespace check_in_panels_test {

// The texts the panels show for a state of the day, on the phone and on the desktop.
TEST(CheckInPanels, WhatEachStateOfTheDayShows)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1"));
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime::fromString(QStringLiteral("2026-12-20T19:30:00Z"), Qt::ISODate)); // 00:30 on the 21st there
    const QDateTime in = QDateTime::fromString(QStringLiteral("2026-12-20T03:10:00Z"), Qt::ISODate);  // 08:10 there
    const QDateTime out = QDateTime::fromString(QStringLiteral("2026-12-20T11:55:00Z"), Qt::ISODate); // 16:55 there
    struct Row {
        const char* name;
        check_in_panels::Layout layout;
        const char* userName;
        const char* role;
        bool checkedIn;
        const char* inText;
        const char* location;
        bool hasOut;
        // Expected, by object name; nullptr: not shown.
        const char* shownName;
        const char* badge;
        const char* status;
        const char* line;
        const char* detailsTitle;
        const char* locationValue;
        const char* login;
        const char* outValue;
        const char* duration;
    };
    using L = check_in_panels::Layout;
    // The role badge appears on the desktop alone. A blank name becomes "User" on the phone and
    // "Staff" on the desktop, and spaces around a name are trimmed. Once the day is closed, the
    // login time and the location give way to the check-out time and the duration, even where a
    // location is set: 03:10Z to 11:55Z is 8h 45m. With no times at all, the details card is left
    // out.
    const Row rows[] = {
        {"phone, no record today", L::phone, "Demo Cashier", "CASHIER", false, "", "", false, "Demo Cashier", nullptr,
         "Not Checked In", "Please check in to start", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"phone, checked in with a position", L::phone, "Demo Cashier", "CASHIER", true, "08:10 AM", "24.86,67.0", false,
         "Demo Cashier", nullptr, "Checked In", "You are currently checked in", "Check-In Details", "Captured", "08:10 AM",
         nullptr, nullptr},
        {"phone, checked in without a position", L::phone, "", "CASHIER", true, "08:10 AM", "", false, "User", nullptr,
         "Checked In", "You are currently checked in", "Check-In Details", nullptr, "08:10 AM", nullptr, nullptr},
        {"phone, the day closed", L::phone, "Demo Cashier", "CASHIER", false, "08:10 AM", "24.86,67.0", true, "Demo Cashier",
         nullptr, "Not Checked In", "Please check in to start", "Today's Session", nullptr, nullptr, "04:55 PM", "8h 45m"},
        {"desktop, no record today, no name or role", L::desktop, "  ", "", false, "", "", false, "Staff", "Staff",
         "Not Checked In", "Please check in to start your shift", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"desktop, checked in", L::desktop, " Demo Cashier ", "CASHIER", true, "08:10 AM", "24.86,67.0", false, "Demo Cashier",
         "Cashier", "Checked In", "You are currently on duty", "Check-In Details", "Captured", "08:10 AM", nullptr, nullptr},
        {"desktop, the day closed", L::desktop, "Demo Cashier", "SHIFT_LEAD", false, "08:10 AM", "", true, "Demo Cashier",
         "SHIFT LEAD", "Not Checked In", "Please check in to start your shift", "Today's Session", nullptr, nullptr, "04:55 PM",
         "8h 45m"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        User u = User::empty();
        u.id = QStringLiteral("usr-cashier");
        u.name = QString::fromLatin1(r.userName);
        u.role = QString::fromLatin1(r.role);
        auto c = std::make_shared<CheckInCheckOutController>(u, std::make_shared<hrtest::FakeGeo>());
        // The state is set straight on the controller instead of being loaded, so the panels are
        // tested without a back end. checkInAt is filled just when there is a text for it, which
        // gives the closed rows both ends of the duration.
        c->isCheckedIn.set(r.checkedIn);
        c->checkInTimeText.set(QString::fromLatin1(r.inText));
        c->checkInLocationText.set(QString::fromLatin1(r.location));
        if (*r.inText)
            c->checkInAt.set(in);
        if (r.hasOut) {
            c->checkOutAt.set(out);
            c->checkOutTimeText.set(QStringLiteral("04:55 PM"));
        }
        // Declared after the controller and so destroyed before it: the panels are built with a
        // bare pointer to the controller and must not outlive it.
        QWidget holder;
        auto* column = new QVBoxLayout(&holder);
        check_in_panels::build(c.get(), column, &holder, r.layout);
        // Searches at any depth, so the labels may move between cards as long as they keep their
        // object names. A label that isn't there gives no value, which keeps "not shown" apart
        // from "shown with an empty text".
        const auto text = [&holder](const char* name) -> std::optional<QString> {
            auto* label = holder.findChild<QLabel*>(QString::fromLatin1(name));
            return label ? std::optional<QString>(label->text()) : std::nullopt;
        };
        const auto expect = [&](const char* name, const char* want) {
            if (want) {
                EXPECT_EQ(text(name), std::optional<QString>(QString::fromLatin1(want))) << name;
            } else {
                EXPECT_EQ(text(name), std::nullopt) << name;
            }
        };
        expect("checkInUserName", r.shownName);
        expect("checkInRoleBadge", r.badge);
        expect("checkInStatus", r.status);
        expect("checkInStatusLine", r.line);
        expect("checkInDetailsTitle", r.detailsTitle);
        expect("checkInLocationValue", r.locationValue);
        expect("checkInLoginValue", r.login);
        expect("checkOutTimeValue", r.outValue);
        expect("checkInDurationValue", r.duration);
        // 19:30Z on Sunday the 20th is 00:30 on Monday the 21st there; a date taken in UTC would
        // name the wrong weekday as well as the wrong day.
        EXPECT_EQ(text("checkInToday"), std::optional<QString>(QStringLiteral("Monday, December 21, 2026")))
            << "today on the business's calendar";
    }

    // While today's record loads, the placeholder stands in the cards' place: three blocks on the
    // desktop, the three cards' outlines on the phone.
    auto c = std::make_shared<CheckInCheckOutController>(User::empty(), std::make_shared<hrtest::FakeGeo>());
    c->isLoading.set(true);
    for (const auto layout : {L::phone, L::desktop}) {
        QWidget holder;
        auto* column = new QVBoxLayout(&holder);
        check_in_panels::build(c.get(), column, &holder, layout);
        // The status label belongs to the real cards, so its absence shows that the placeholder
        // replaces them and isn't laid out beside them.
        EXPECT_EQ(holder.findChild<QLabel*>(QStringLiteral("checkInStatus")), nullptr);
        if (layout == L::desktop) {
            EXPECT_NE(holder.findChild<QWidget*>(QStringLiteral("checkInShimmerBlock_2")), nullptr);
        } else {
            EXPECT_NE(holder.findChild<QWidget*>(QStringLiteral("checkInShimmerInfo")), nullptr);
        }
    }
}

} // namespace check_in_panels_test
