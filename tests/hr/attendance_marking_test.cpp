// Marking an employee's attendance on the phone, and the screens that lead to it: the shift day a
// moment belongs to (a night shift's morning is the evening it began), late and overtime at their
// edges, the hours less the breaks; the marking over the fake back end, which must key the record
// by the shift day, send nothing without the right, an employee or a readable day, and close the
// evening's record after midnight with the breaks of the record and of the screen; the details'
// rows, tabs and buttons; and the picker's role filter, name search and refusal of inactive staff.
#include "hr/attendance_test_support.h"
#include "support/widget_probes.h"
#include "hr/hr_area_fixture.h"

#include "app/core/hr/attendance_day.h"
#include "app/modules/hr/add_update_attendance/shared/controllers/add_update_attendance_controller.h"
#include "app/modules/hr/add_update_attendance/mobile/views/add_update_attendance_view.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/hr/attendance_details/shared/controllers/attendance_details_controllers.h"
#include "app/modules/hr/attendance_details/mobile/views/attendance_details_views.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "framework/route_context.h"

#include <QtCore/QUrlQuery>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <map>

namespace attendance_marking_test {

using testsupport::ScriptedReply;

// Both forms used in the tables, with and without milliseconds, go through this one format. The
// trailing Z makes the result a UTC time, so a moment reads five hours earlier here than on the
// business's wall clock: 23:30 there is written 18:30Z.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

// Starts from the empty shift so that a field not set here keeps its empty value. The start and
// end are wall-clock texts on the business's clock, not UTC; the hours feed the overtime and the
// grace, in minutes, feeds the lateness.
Shift shift(const char* id, const char* start, const char* end, int64_t hours, int64_t grace)
{
    Shift s = Shift::empty();
    s.id = QString::fromLatin1(id);
    s.startTime = QString::fromLatin1(start);
    s.endTime = QString::fromLatin1(end);
    s.shiftHours = hours;
    s.gracePeriod = grace;
    return s;
}

// Its end is earlier than its start, which is what makes the shift cross midnight. It begins at
// 17:00Z and, with ten minutes' grace, a check-in counts as late after 17:10Z.
const Shift kNight = shift("sh-night", "22:00", "06:00", 8, 10);
const Shift kDay = shift("sh-day", "09:00", "17:00", 8, 15);

// The business has no country: its clock is UTC+5.
TEST(ShiftDay, TheDayAMomentBelongsToAndWhetherItIsLate)
{
    // shiftDayAt is passed no time zone, so the business whose clock applies has to be in place
    // before the rows are worked out and stay so until the last one.
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1"));
    struct Row {
        const char* name;
        Shift shift;
        const char* at;
        const char* key;
        const char* start; // "" for none
        bool late;
    };
    // The first row traced: 18:30Z is 23:30 on the 20th, the shift began at 22:00, which is
    // 17:00Z, and an hour and a half exceeds the grace of ten minutes, so it is late. At 13:00 on
    // the 21st last night's shift ended at 06:00, so the day is the 21st, whose start is still
    // ahead and cannot be late.
    const Row rows[] = {
        {"night shift at 23:30: its own evening", kNight, "2026-12-20T18:30:00.000Z", "20261220", "2026-12-20T17:00:00.000Z", true},
        {"night shift at 03:00: the evening before", kNight, "2026-12-20T22:00:00.000Z", "20261220", "2026-12-20T17:00:00.000Z",
         true},
        {"night shift at 13:00: today's", kNight, "2026-12-21T08:00:00.000Z", "20261221", "2026-12-21T17:00:00.000Z", false},
        {"night shift at 22:05, within the grace", kNight, "2026-12-21T17:05:00.000Z", "20261221", "2026-12-21T17:00:00.000Z",
         false},
        {"day shift at 09:15 exactly with 15 minutes' grace", kDay, "2026-12-21T04:15:00.000Z", "20261221",
         "2026-12-21T04:00:00.000Z", false},
        {"a millisecond later", kDay, "2026-12-21T04:15:00.001Z", "20261221", "2026-12-21T04:00:00.000Z", true},
        {"day shift past midnight is not moved back", kDay, "2026-12-20T19:30:00.000Z", "20261221", "2026-12-21T04:00:00.000Z",
         false},
        {"no shift: the calendar day, never late", Shift::empty(), "2026-12-20T19:30:00.000Z", "20261221", "", false},
        {"a start that is no time", shift("x", "9:5", "17:00", 8, 0), "2026-12-21T10:00:00.000Z", "20261221", "", false},
        {"an hour past the day", shift("x", "25:00", "06:00", 8, 0), "2026-12-21T10:00:00.000Z", "20261221", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const attendance_day::ShiftDay day = attendance_day::shiftDayAt(r.shift, utc(r.at));
        EXPECT_EQ(day.dayKey, QString::fromLatin1(r.key));
        // Tests the first character, so an empty text means that no start is expected. That is the
        // case without a shift and with a start that cannot be read as a time; the day key then
        // falls back to the calendar day.
        if (*r.start)
            EXPECT_EQ(day.start, std::optional<QDateTime>(utc(r.start)));
        else
            EXPECT_FALSE(day.start.has_value());
        // The limit belongs to the grace: 09:00 plus 15 minutes is 09:15:00.000, which is still on
        // time, while 09:15:00.001 is late.
        EXPECT_EQ(attendance_day::isLate(day, r.shift, utc(r.at)), r.late);
    }
}

TEST(AttendanceHours, OvertimeAndHoursLessTheBreaks)
{
    struct OvertimeRow {
        const char* name;
        Shift shift;
        const char* in;
        const char* out;
        bool overtime;
        qint64 hours;
    };
    // Overtime counts in whole hours beyond the shift. From 04:00 to 14:05 is 10 h 5 min; less 8
    // hours that leaves 2 h 5 min, so 2. In the first row 9 h 59 min does not reach a whole hour
    // over 9, so there is neither flag nor hours.
    const OvertimeRow overtimeRows[] = {
        {"9 h 59 min on a 9-hour shift", shift("s", "09:00", "18:00", 9, 0), "2026-12-21T04:00:00Z", "2026-12-21T13:59:00Z", false,
         0},
        {"10 h 5 min on an 8-hour shift", kDay, "2026-12-21T04:00:00Z", "2026-12-21T14:05:00Z", true, 2},
        {"no shift: never overtime", Shift::empty(), "2026-12-21T04:00:00Z", "2026-12-21T20:00:00Z", false, 0},
    };
    for (const OvertimeRow& r : overtimeRows) {
        SCOPED_TRACE(r.name);
        const attendance_day::Overtime o = attendance_day::overtimeOf(r.shift, utc(r.in), utc(r.out));
        EXPECT_EQ(o.overtime, r.overtime);
        EXPECT_EQ(o.hours, r.hours);
    }
    // A null end leaves breakEnd unset, which is how a break that is still running is represented.
    const auto brk = [](const char* start, const char* end) {
        BreakTime b;
        b.breakStart = utc(start);
        if (end)
            b.breakEnd = utc(end);
        return b;
    };
    struct HoursRow {
        const char* name;
        std::vector<BreakTime> breaks;
        const char* out;
        const char* hours;
    };
    // The hours are decimal text of at most four places. First row: 04:00 to 12:30 is 510 minutes,
    // less 45 is 465, and 465 / 60 is 7.75. Second row: the 90 seconds are cut to one whole
    // minute, so 59 / 60 gives 0.9833.
    const HoursRow hourRows[] = {
        {"09:00 to 17:30 less 30 and 15 minutes",
         {brk("2026-12-21T07:00:00Z", "2026-12-21T07:30:00Z"), brk("2026-12-21T10:00:00Z", "2026-12-21T10:15:00Z")},
         "2026-12-21T12:30:00Z", "7.75"},
        {"a break of 90 seconds takes one minute", {brk("2026-12-21T07:00:00Z", "2026-12-21T07:01:30Z")}, "2026-12-21T05:00:00Z",
         "0.9833"},
        {"an open break takes nothing", {brk("2026-12-21T07:00:00Z", nullptr)}, "2026-12-21T05:00:00Z", "1"},
    };
    for (const HoursRow& r : hourRows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(attendance_day::workHoursLessBreaks(utc("2026-12-21T04:00:00Z"), utc(r.out), r.breaks).toString(),
                  QString::fromLatin1(r.hours));
    }
    // Without a check-in there is no span to measure, and the answer is zero rather than an error.
    EXPECT_EQ(attendance_day::workHoursLessBreaks(std::nullopt, utc("2026-12-21T05:00:00Z"), {}).toString(), QStringLiteral("0"));

    // The record's breaks stay; the screen's new ones join them in order of start.
    const std::vector<BreakTime> merged = attendance_day::mergedBreaks(
        {brk("2026-12-21T07:00:00Z", "2026-12-21T07:10:00Z")},
        {brk("2026-12-21T06:00:00Z", "2026-12-21T06:05:00Z"), brk("2026-12-21T07:00:00Z", "2026-12-21T07:10:00Z")});
    // One stored break and two of the screen's make three, but the break from 07:00 to 07:10
    // stands in both lists and is kept once. Without that, a break already saved would be taken
    // off the hours twice.
    ASSERT_EQ(merged.size(), 2u);
    // The earlier break came from the second list, so this order shows a sort by start and not a
    // plain joining of the lists.
    EXPECT_EQ(merged[0].breakStart, std::optional<QDateTime>(utc("2026-12-21T06:00:00Z")));
    EXPECT_EQ(merged[1].breakStart, std::optional<QDateTime>(utc("2026-12-21T07:00:00Z")));
}

// Builds the text of one record as the back end would send it. Left without a check-out it
// describes an employee still at work, which the controllers must offer to check out.
std::string record(const char* id, const char* day, const char* in, const char* out = nullptr)
{
    boost::json::object o{{"id", id},      {"employeeId", "usr-cashier"}, {"attendanceDate", day},
                          {"checkIn", in}, {"status", "Pending"},         {"businessId", "biz-1"}};
    // The field is always present, as null when there is no check-out. The null pointer has to be
    // tested here because it must not be read as text, and both arms are JSON values so that the
    // conditional has one type.
    o["checkOut"] = out ? boost::json::value(out) : boost::json::value(nullptr);
    return boost::json::serialize(o);
}

// The employee's records by day key, as the back end lists them; writes are echoed back.
class AttendanceScreens : public hrtest::HrAreaTest {
protected:
    // The handlers capture the fixture and look at days and failDay when a request arrives, so a
    // test can change either between two rows without registering the handlers again.
    void SetUp() override
    {
        HrAreaTest::SetUp();
        geo = std::make_shared<hrtest::FakeGeo>();
        backend.onRequest("GET", "/api/v1/attendances", [this](const testsupport::RecordedRequest& r) {
            const QUrlQuery q(QUrl(QString::fromStdString(r.target)).query());
            // The day key in the query is the lookup key, so a controller that asks for the
            // calendar day instead of the shift day finds a different list and the test shows it.
            const std::string day = q.queryItemValue(QStringLiteral("attendanceDate")).toStdString();
            if (failDay == day)
                return ScriptedReply::json(500, areatest::refusal("INTERNAL", "down"));
            // A day that is not in the map answers with an empty list, which means no record yet.
            // That is a successful reading and differs from the 500 above, after which nothing may
            // be written.
            const auto found = days.find(day);
            return ScriptedReply::json(200, areatest::envelope(found == days.end() ? "[]" : found->second,
                                                               R"({"pagination":{"page":1,"hasNext":false}})"));
        });
        // Answers with the body that was sent, under a server id, so the controller receives a
        // record consistent with its own write and a test needs no reply of its own.
        const auto echo = [](const testsupport::RecordedRequest& r) {
            auto body = boost::json::parse(r.body).as_object();
            body["id"] = "srv-1";
            return ScriptedReply::json(200, areatest::envelope(boost::json::serialize(body)));
        };
        backend.onRequest("POST", "/api/v1/attendances", echo);
        // Writes are accepted for the record a1; a test that updates another id registers its own
        // reply, as the refused check-out of a2 does.
        backend.onRequest("PUT", "/api/v1/attendances/a1", echo);
    }
    // Assigned to the night shift unless a test changes the shift code. A blank id can be passed
    // to stand for an employee who is not known.
    User employee(const char* id = "usr-cashier") const
    {
        User u = User::empty();
        u.id = QString::fromLatin1(id);
        u.name = QStringLiteral("Demo Cashier");
        u.shiftCode = QStringLiteral("sh-night");
        return u;
    }
    // Gives the controller a shown widget and waits until it reports ready. It returns nothing
    // because ASSERT_TRUE leaves the function with a bare return; a failure here therefore ends
    // this helper, not the test that called it.
    template <typename C>
    void ready(const std::shared_ptr<C>& c)
    {
        auto view = std::make_unique<QWidget>();
        c->attachView(view.get());
        view->show();
        ASSERT_TRUE(testsupport::waitUntil([&] { return c->isReady(); }));
        // The fixture takes the widget over, since it would otherwise be destroyed at the end of
        // this call while the controller is still attached to it.
        views.push_back(std::move(view));
    }
    // Opens the marking screen's controller over fakes. Set the clock, days, failDay and the
    // employee's shift before calling it, because the controller checks the day's status as it
    // opens; a test that counts requests or toasts clears them afterwards.
    std::shared_ptr<AddUpdateAttendanceController> marking(const User& who, bool mayMark = true)
    {
        AddUpdateAttendancePorts ports;
        ports.loadShifts = [this]() -> QCoro::Task<std::vector<Shift>> {
            std::vector<Shift> copy = shifts; // g++ 12 moves a member named in co_return out of its owner
            co_return copy;
        };
        // The right is granted for biz-1 alone, so a controller that asked about some other
        // business would be refused and the successful markings would fail.
        ports.mayMark = [mayMark](const Business& b) { return mayMark && b.id == QLatin1String("biz-1"); };
        // Counts how often the screen closes as saved, so that a test can tell one close from none
        // and from a repeated one.
        ports.closeSaved = [this] { ++closed; };
        // The same object as the fixture's, so a test can turn positioning on or change the fix
        // after the controller has been built.
        ports.geo = geo;
        // Notes the folder before it answers, so a test can see both where the picture would go
        // and whether the picker was reached at all. An empty optional stands for a picker that
        // was closed without a picture.
        ports.capturePhoto = [this](QString folder) -> QCoro::Task<std::optional<QString>> {
            photoFolders.push_back(folder);
            std::optional<QString> copy = photo;
            co_return copy;
        };
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("biz-1");
        // The employee travels as the route argument named user, the way a screen that opens this
        // one hands it over.
        auto c = std::make_shared<AddUpdateAttendanceController>(fw::ArgMap{{QStringLiteral("user"), who}}, b, ports);
        ready(c);
        // The screen's own status check, started as it opened, is waited for: a second check run
        // beside it would let the first one's late answer land after the test has taken breaks.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            // The tests' clock moves on a little at every poll. The time after opening can
            // therefore be slightly later than the one set, and a test that needs an exact moment
            // sets the clock again.
            clock->advance(std::chrono::milliseconds(20));
            return !c->isLoading.value();
        }, std::chrono::seconds(10)));
        return c;
    }
    // Copies the requests of one method in the order they were recorded, so the result stays
    // usable after the back end's list has been cleared.
    std::vector<testsupport::RecordedRequest> requests(const char* method) const
    {
        std::vector<testsupport::RecordedRequest> out;
        for (const auto& r : backend.requests())
            if (r.method == method)
                out.push_back(r);
        return out;
    }

    // Shared with the controller through its ports: the tests set the fix and whether positioning
    // is enabled, and read how many times a position was asked for.
    std::shared_ptr<hrtest::FakeGeo> geo;
    std::vector<Shift> shifts{kNight, kDay};
    // From day key to the text of a JSON array of that day's records; the text goes into the reply
    // as it stands, so it must be valid JSON.
    std::map<std::string, std::string> days;
    // The one day key whose reading is answered with a 500; reading the other days still works.
    std::string failDay;
    int closed = 0;
    // What the picker returns next. Left empty, it behaves as though the user backed out.
    std::optional<QString> photo;
    std::vector<QString> photoFolders;
    // Declared after the other members here, so the widgets are destroyed before the fakes and the
    // data above them.
    std::vector<std::unique_ptr<QWidget>> views;
};

TEST_F(AttendanceScreens, CheckInIsKeptUnderTheShiftDayWithItsPosition)
{
    struct Row {
        const char* name;
        const char* at;
        const char* shiftCode;
        const char* key;
        bool late;
    };
    // The first two rows are four and a half hours apart on either side of midnight, yet both must
    // carry the key 20261220. The last, at 00:30 without a shift, goes to the 21st because there
    // is no evening for it to belong to.
    const Row rows[] = {
        {"23:30 on the night shift", "2026-12-20T18:30:00.000Z", "sh-night", "20261220", true},
        {"03:00 on the night shift: the evening before", "2026-12-20T22:00:00.000Z", "sh-night", "20261220", true},
        {"08:50 on the day shift: on time", "2026-12-21T03:50:00.000Z", "sh-day", "20261221", false},
        {"no shift assigned: the calendar day, not late", "2026-12-20T19:30:00.000Z", "", "20261221", false},
    };
    geo->enabled = true;
    // A longitude without a fraction is chosen on purpose: it shows that the position text keeps
    // one decimal, 67.0 and not 67.
    geo->fix = GeoCoordinates{24.86, 67};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows share one fixture, so requests, toasts and the close count are emptied each
        // time; otherwise the single POST expected below would be counted with those of the rows
        // before it.
        backend.clearRequests();
        toasts.clear();
        closed = 0;
        // Set before the controller is made, because its check on opening already works out the
        // shift day from the current time.
        clock->setNow(utc(r.at));
        User who = employee();
        who.shiftCode = QString::fromLatin1(r.shiftCode);
        auto c = marking(who);
        // With no record for the shift day the main button offers the check-in, and markAttendance
        // below takes that same branch.
        EXPECT_EQ(c->mainActionText(), QStringLiteral("Check In"));
        hrtest::run(*clock, c->markAttendance());
        const auto posts = requests("POST");
        ASSERT_EQ(posts.size(), 1u);
        const auto body = boost::json::parse(posts[0].body).as_object();
        EXPECT_EQ(body.at("attendanceDate"), r.key);
        EXPECT_EQ(body.at("isLate").as_bool(), r.late);
        EXPECT_EQ(body.at("status"), "Pending");
        EXPECT_EQ(body.at("employeeId"), "usr-cashier");
        EXPECT_EQ(body.at("businessId"), "biz-1");
        // A new record goes out without an id, since the back end gives it one.
        EXPECT_FALSE(body.contains("id"));
        // Latitude and longitude joined by a comma without a space, in that order.
        EXPECT_EQ(body.at("checkInLocation"), "24.86,67.0");
        EXPECT_TRUE(body.at("checkInPhoto").is_null()) << "no photo was taken";
        EXPECT_TRUE(body.at("breakTimes").as_array().empty());
        EXPECT_EQ(closed, 1);
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back().message, QStringLiteral("Check-in successful"));
    }
}

TEST_F(AttendanceScreens, NothingIsSentWithoutTheRightAnEmployeeAReadableDayOrAFixThatCouldBeHad)
{
    // This is 23:30 on the night shift, so the day looked up is 20261220, the key used in the rows
    // that fail and in the leave record.
    clock->setNow(utc("2026-12-20T18:30:00.000Z"));
    struct Row {
        const char* name;
        bool mayMark;
        const char* employeeId;
        std::string failing;
        bool positioning;
        std::string evening; // the day's records
        const char* toast;
        bool positionAsked;
    };
    // The rows also fix the order of the checks. In the first three positioning is on but is never
    // asked, so the right, the employee and the day come before the position. The leave row has no
    // positioning and still reports the attendance error, so the record is judged before the
    // location is required.
    const Row rows[] = {
        {"no attendance menu", false, "usr-cashier", "", true, "[]", "Operation not allowed", false},
        {"no employee", true, "  ", "", true, "[]", "Employee information is missing.", false},
        {"the day cannot be read", true, "usr-cashier", "20261220", true, "[]", "Error checking attendance. Please try again.",
         false},
        {"positioning without a fix", true, "usr-cashier", "", true, "[]", "Location is required for check-in", true},
        {"no location service", true, "usr-cashier", "", false, "[]", "Location is required for check-in", false},
        {"a leave day's record has no check-in to close", true, "usr-cashier", "", false,
         R"([{"id":"a1","employeeId":"usr-cashier","attendanceDate":"20261220","status":"On Leave","checkIn":null}])",
         "Error checking attendance. Please try again.", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        days = {{"20261220", r.evening}};
        failDay = r.failing;
        geo->enabled = r.positioning;
        geo->fix = std::nullopt;
        geo->fixes = 0;
        closed = 0;
        auto c = marking(employee(r.employeeId), r.mayMark);
        // Cleared after opening, not before: the check on opening reads the day too and may report
        // its own error, and only what markAttendance does is to be judged here.
        backend.clearRequests();
        toasts.clear();
        hrtest::run(*clock, c->markAttendance());
        EXPECT_TRUE(requests("POST").empty());
        // Both methods are looked at, because a record without a check-in could wrongly lead
        // either to a second record or to a check-out on the leave day.
        EXPECT_TRUE(requests("PUT").empty());
        // Tells apart the two rows with the same toast: with positioning on, a fix is requested
        // and none comes; with it off, the refusal comes without a request.
        EXPECT_EQ(geo->fixes > 0, r.positionAsked);
        EXPECT_EQ(closed, 0);
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back().message, QString::fromLatin1(r.toast));
    }
}

TEST_F(AttendanceScreens, AfterMidnightTheEveningsRecordIsClosedWithItsBreaksAndTheScreens)
{
    // Checked in at 23:30; since then a personal break of 5 minutes was written on another device.
    days = {{"20261220", "[" + record("a1", "20261220", "2026-12-20T18:30:00.000Z") + "]"}};
    // The record read by its id holds more than the one in the day's list, which has neither note
    // nor breaks. A check-out built from the list alone would drop both, and the expectations
    // below would catch it.
    boost::json::object stored = boost::json::parse(record("a1", "20261220", "2026-12-20T18:30:00.000Z")).as_object();
    stored["note"] = "covering for Ali";
    stored["breakTimes"] = boost::json::array{boost::json::object{
        {"breakStart", "2026-12-20T18:35:00.000Z"}, {"breakEnd", "2026-12-20T18:40:00.000Z"}, {"breakType", "Personal"}, {"note", ""}}};
    backend.on("GET", "/api/v1/attendances/a1", ScriptedReply::json(200, areatest::envelope(boost::json::serialize(stored))));
    geo->enabled = true;
    geo->fix = GeoCoordinates{24.86, 67};
    auto c = marking(employee());
    // The open record of the evening puts the screen past its check-in, from which the breaks and
    // the check-out follow.
    EXPECT_EQ(c->stage.value(), AddUpdateAttendanceController::Stage::afterCheckIn);
    clock->setNow(utc("2026-12-20T18:50:00.000Z"));
    EXPECT_EQ(c->mainActionText(), QStringLiteral("Check Out"));
    c->startBreak(QStringLiteral("Lunch"));
    // A second break while lunch is running is refused and changes nothing: just one break begins
    // at 18:50, and it is still named Lunch when it is written.
    c->startBreak(QStringLiteral("Tea"));
    EXPECT_EQ(toasts.back().message, QStringLiteral("You are already on a break"));
    clock->setNow(utc("2026-12-20T19:05:00.000Z"));
    // Ends the lunch after 15 minutes, from 18:50 to 19:05. The second call finds no break running
    // and must not move the end that was just set.
    c->endBreak();
    c->endBreak();
    EXPECT_EQ(toasts.back().message, QStringLiteral("No active break to end"));
    clock->setNow(utc("2026-12-20T19:20:00.000Z"));
    // Left running on purpose, so that the check-out ten minutes later has an open break to close.
    c->startBreak(QStringLiteral("Tea"));
    // 00:30 in the business: the night shift's day is still the 20th; the open tea break ends now.
    clock->setNow(utc("2026-12-20T19:30:00.000Z"));
    backend.clearRequests();
    hrtest::run(*clock, c->markAttendance());
    EXPECT_TRUE(requests("POST").empty()) << "no second day opened";
    const auto puts = requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    const auto body = boost::json::parse(puts[0].body).as_object();
    EXPECT_EQ(body.at("attendanceDate"), "20261220");
    EXPECT_EQ(body.at("note"), "covering for Ali") << "written on the record as it stands now";
    // Checked as a window of one minute because the clock is handed to run and may have moved on
    // from the time set above.
    const QDateTime out = utc(std::string(body.at("checkOut").as_string()).c_str());
    EXPECT_GE(out, utc("2026-12-20T19:30:00.000Z"));
    EXPECT_LT(out, utc("2026-12-20T19:31:00.000Z"));
    const auto& breaks = body.at("breakTimes").as_array();
    // One break from the stored record and two from the screen, in order of start: 18:35, 18:50
    // and 19:20.
    ASSERT_EQ(breaks.size(), 3u);
    EXPECT_EQ(breaks[0].at("breakType"), "Personal");
    EXPECT_EQ(breaks[1].at("breakType"), "Lunch");
    EXPECT_EQ(breaks[2].at("breakType"), "Tea");
    EXPECT_FALSE(breaks[2].at("breakEnd").is_null()) << "the open break ends at the check-out";
    // 60 minutes less 5, 15 and 10 of breaks.
    EXPECT_DOUBLE_EQ(body.at("workHours").to_number<double>(), 0.5);
    // One hour at work on a shift of eight is far from overtime, so the flag is false and the
    // hours are written as 0 rather than left out.
    EXPECT_FALSE(body.at("isOvertime").as_bool());
    EXPECT_EQ(body.at("overtimeHours").to_number<int64_t>(), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(body.at("checkOutLocation"), "24.86,67.0");
    EXPECT_EQ(toasts.back().message, QStringLiteral("Check-out successful"));
}

TEST_F(AttendanceScreens, APhotoIsOptionalAndGoesWithItsMark)
{
    clock->setNow(utc("2026-12-20T18:30:00.000Z"));
    // A blank id is no id. The folder is built from it, so the capture is refused before the
    // picker opens, which the empty list of folders confirms.
    auto nobody = marking(employee(" "));
    hrtest::run(*clock, nobody->captureAttendancePhoto(true));
    EXPECT_EQ(toasts.back().message, QStringLiteral("User id is required before uploading attendance photo."));
    EXPECT_TRUE(photoFolders.empty());

    geo->enabled = true;
    geo->fix = GeoCoordinates{24.86, 67};
    auto c = marking(employee());
    // Closing the picker is no error: the busy flag must be dropped on this path as well, or the
    // main button would stay held.
    photo = std::nullopt; // the user closed the picker
    hrtest::run(*clock, c->captureAttendancePhoto(true));
    EXPECT_FALSE(c->isUploadingPhoto.value()) << "the capture is over, and the main button free again";
    EXPECT_TRUE(c->mainActionEnabled());
    EXPECT_EQ(c->checkInPhoto.value(), QString());
    ASSERT_EQ(photoFolders.size(), 1u);
    // The folder is made of the business's id, a fixed part and the employee's id, so pictures of
    // different employees are kept apart.
    EXPECT_EQ(photoFolders[0], QStringLiteral("biz-1/attendanceImages/usr-cashier"));
    photo = QStringLiteral("http://127.0.0.1/api/static-images/biz-1/attendanceImages/p.png");
    // The argument true selects the check-in's photo: the address returned lands in checkInPhoto,
    // not in the check-out's.
    hrtest::run(*clock, c->captureAttendancePhoto(true));
    EXPECT_EQ(c->checkInPhoto.value(), *photo);
    EXPECT_EQ(toasts.back().message, QStringLiteral("Photo captured successfully"));
    backend.clearRequests();
    hrtest::run(*clock, c->markAttendance());
    const auto posts = requests("POST");
    ASSERT_EQ(posts.size(), 1u);
    // The capture itself writes no record; the address is held by the controller and leaves with
    // the check-in.
    EXPECT_EQ(boost::json::parse(posts[0].body).at("checkInPhoto"), boost::json::value(photo->toStdString()));
}

// While the position is read, the tile concerned shows its spinner and the main button is held;
// the fix that comes back fills the tile.
TEST_F(AttendanceScreens, TheCaptureTileSpinsAndTheMainButtonWaitsWhileThePositionIsRead)
{
    clock->setNow(utc("2026-12-20T18:30:00.000Z"));
    geo->enabled = true;
    geo->fix = GeoCoordinates{24.86, 67};
    // The fix is held back until the test releases it, so the state in between lasts long enough
    // to be looked at.
    geo->hang = true;
    auto c = marking(employee());
    // A second widget over the controller that marking has already made ready; what the tile's
    // click changes in the controller has to show up in this view.
    AddUpdateAttendanceView view(c, [] {});
    view.resize(390, 844);
    view.show();
    auto* tile = view.findChild<QPushButton*>(QStringLiteral("markCaptureLocation"));
    ASSERT_NE(tile, nullptr);
    tile->click();
    // The spinner is waited for because the click merely starts the reading; the widget appears
    // once the view has followed the controller's state.
    ASSERT_TRUE(testsupport::waitUntil([&] { return view.findChild<QWidget*>(QStringLiteral("markCaptureLocationBusy")) != nullptr; }));
    auto* main = view.findChild<CustomButtonNew*>(QStringLiteral("markAttendanceMain"));
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->isActive());
    EXPECT_EQ(main->label(), QStringLiteral("Check In")) << "the button keeps its words";
    // Releases the waiting position request, after which the controller goes on with the fix set
    // above.
    geo->never.completeNow(0);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        auto* line = view.findChild<QLabel*>(QStringLiteral("markCaptureLocationSubtitle"));
        return line && line->text() == QStringLiteral("Location captured");
    }));
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("markCaptureLocationBusy")), nullptr);
    // Found again instead of using the earlier pointer, because the view may have rebuilt its
    // widgets when the state changed and the old button might be gone.
    main = view.findChild<CustomButtonNew*>(QStringLiteral("markAttendanceMain"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isActive());
    EXPECT_EQ(c->checkInLocation.value(), QStringLiteral("24.86,67.0"));
}

TEST(AttendanceDetailsRows, CellsOfARecordAndTheLeaveDays)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1"));
    Attendance a = Attendance::empty();
    a.attendanceDate = QStringLiteral("20261221");
    a.checkIn = utc("2026-12-21T04:05:00.000Z");  // 09:05 there
    a.checkOut = utc("2026-12-21T09:30:00.000Z"); // 14:30 there
    a.isLate = true;
    a.overtimeHours = 3;
    std::map<QString, QString> cells = AttendanceDetailsController::rowValues(a);
    // The date cell shows the day key unchanged, whereas the two times are turned into the
    // business's clock.
    EXPECT_EQ(cells.at(QStringLiteral("date")), QStringLiteral("20261221"));
    EXPECT_EQ(cells.at(QStringLiteral("checkIn")), QStringLiteral("09:05 AM"));
    EXPECT_EQ(cells.at(QStringLiteral("checkOut")), QStringLiteral("14:30 PM")) << "the 24-hour hour, then the day period";
    EXPECT_EQ(cells.at(QStringLiteral("late")), QStringLiteral("true"));
    EXPECT_EQ(cells.at(QStringLiteral("absent")), QStringLiteral("false"));
    EXPECT_EQ(cells.at(QStringLiteral("overTime")), QStringLiteral("3"));
    a.checkOut.reset();
    a.overtimeHours = 0;
    cells = AttendanceDetailsController::rowValues(a);
    EXPECT_EQ(cells.at(QStringLiteral("checkOut")), QString());
    // No overtime leaves the cell empty rather than showing 0, as an open check-out does above.
    EXPECT_EQ(cells.at(QStringLiteral("overTime")), QString());

    // A leave from the 10th to the 12th on the business's calendar.
    LeaveRequest leave;
    leave.startDate = utc("2026-12-09T19:00:00.000Z"); // the 10th, 00:00 there
    leave.endDate = utc("2026-12-12T18:59:00.000Z");   // the 12th, 23:59 there
    struct Row {
        const char* at;
        bool onLeave;
    };
    // The moments sit at both edges. 18:59Z on the 9th is 23:59 the evening before the leave and
    // does not count; a minute later it is the 10th and does. At the other end 23:59 on the 12th
    // still counts and 00:00 on the 13th no longer does.
    const Row rows[] = {{"2026-12-09T18:59:00.000Z", false},
                        {"2026-12-09T19:00:00.000Z", true},
                        {"2026-12-11T12:00:00.000Z", true},
                        {"2026-12-12T18:59:00.000Z", true},
                        {"2026-12-12T19:00:00.000Z", false}};
    for (const Row& r : rows)
        EXPECT_EQ(AttendanceDetailsController::isOnLeave({leave}, utc(r.at)), r.onLeave) << r.at;
}

// Adds the details controller to the fixture above, keeping its fake back end, shifts and clock. A
// load comes from the combined reply set by bundle, while a marking looks the day up in days.
class AttendanceDetails : public AttendanceScreens {
protected:
    // Opens the details and returns after their first load, so the reply of bundle has to be set
    // beforehand; setting it later affects the next load.
    std::shared_ptr<AttendanceDetailsController> details()
    {
        AttendanceDetailsController::Ports ports;
        ports.loadShifts = [this]() -> QCoro::Task<std::vector<Shift>> {
            std::vector<Shift> copy = shifts; // g++ 12 moves a member named in co_return out of its owner
            co_return copy;
        };
        // Reads the member when asked, so a row can change the right; the marking helper above
        // fixes it when the controller is made.
        ports.mayMark = [this] { return mayMark; };
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("biz-1");
        auto c = std::make_shared<AttendanceDetailsController>(fw::ArgMap{{QStringLiteral("user"), employee()}}, b, ports);
        ready(c);
        // The first load, which the screen starts as it shows.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            clock->advance(std::chrono::milliseconds(20));
            return c->loads.value() > 0;
        }));
        return c;
    }
    // Both arguments are texts of JSON arrays, put into one object as they stand: the approved
    // leaves and the attendance records. A later call replaces the reply of the earlier one.
    void bundle(const std::string& leaves, const std::string& records)
    {
        backend.on("GET", "/api/v1/attendances/with-leaves",
                   ScriptedReply::json(200, areatest::envelope(R"({"ApprovedLeaves":)" + leaves + R"(,"Attendances":)" + records + "}")));
    }
    bool mayMark = true;
};

TEST_F(AttendanceDetails, TabsCountsAndTheButtonsOfTheShiftDay)
{
    // r1 is late, absent and flagged as overtime with no hours, so it must appear under two tabs
    // and stay out of the third. r2 has two hours but no flag, and is listed as overtime by its
    // hours alone.
    const std::string flagged = R"([
        {"id":"r1","employeeId":"usr-cashier","attendanceDate":"20261218","checkIn":"2026-12-18T17:20:00Z","checkOut":"2026-12-19T01:00:00Z","isLate":true,"isAbsent":true,"overtimeHours":0,"isOvertime":true},
        {"id":"r2","employeeId":"usr-cashier","attendanceDate":"20261217","checkIn":"2026-12-17T17:00:00Z","checkOut":"2026-12-18T03:00:00Z","overtimeHours":2},
        {"id":"r3","employeeId":"usr-cashier","attendanceDate":"20261216","isAbsent":true}])";
    bundle("[]", flagged);
    clock->setNow(utc("2026-12-20T19:30:00.000Z")); // 00:30 on the 21st there
    auto c = details();
    EXPECT_EQ(c->lateCount.value(), 1);
    EXPECT_EQ(c->absentCount.value(), 2);
    const std::pair<const char*, std::vector<QString>> tabs[] = {
        {"ALL", {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")}},
        {"LATE", {QStringLiteral("r1")}},
        {"OVER_TIME", {QStringLiteral("r2")}}, // overtime flagged without hours is not listed
        {"ABSENT", {QStringLiteral("r1"), QStringLiteral("r3")}},
    };
    // The tabs are clicked in turn on one controller, so each must filter the full list. Filtering
    // what the last tab left would show nothing for OVER_TIME after LATE, since r2 is not late.
    for (const auto& [tab, ids] : tabs) {
        c->onTabFilterClicked(QString::fromLatin1(tab));
        std::vector<QString> shown;
        for (const Attendance& a : c->attendanceList.value())
            shown.push_back(a.id);
        EXPECT_EQ(shown, ids) << tab;
    }

    // The buttons follow the newest record when it is of today's calendar day (the 21st).
    struct Row {
        const char* name;
        std::string records;
        bool canIn;
        bool canOut;
    };
    // At 00:30 on the 21st the record open since the evening of the 20th leaves the check-in
    // button on, as these flags go by the calendar day. The marking itself goes by the shift day
    // and would close that record, which the next test covers.
    const Row rows[] = {
        {"nothing yet", "[]", true, false},
        {"checked in today", "[" + record("a1", "20261221", "2026-12-20T19:10:00.000Z") + "]", false, true},
        {"today closed", "[" + record("a1", "20261221", "2026-12-20T19:10:00.000Z", "2026-12-20T19:20:00.000Z") + "]", false,
         false},
        {"open since 23:30 on the 20th: not today's", "[" + record("a1", "20261220", "2026-12-20T18:30:00.000Z") + "]", true,
         false},
        {"today's record without a check-in", R"([{"id":"a1","employeeId":"usr-cashier","attendanceDate":"20261221"}])", true,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bundle("[]", r.records);
        // A new controller per row, so the flags come from its own first load and not from what
        // the row before left behind.
        auto d = details();
        EXPECT_EQ(d->canCheckIn.value(), r.canIn);
        EXPECT_EQ(d->canCheckOut.value(), r.canOut);
    }
}

// Either button marks the shift day: a check-in without position, photo or breaks when the day has
// no record, else the day's record closed with its check-out and overtime only; then a reload.
TEST_F(AttendanceDetails, MarkingChecksTheShiftDayInOrOutAndReloads)
{
    clock->setNow(utc("2026-12-20T19:30:00.000Z")); // 00:30 on the 21st there: the night shift of the 20th
    bundle("[]", "[]");
    // The fixture accepts updates of a1 only; this reply refuses the one of a2, so its message can
    // be followed to the toast.
    backend.onRequest("PUT", "/api/v1/attendances/a2", [](const testsupport::RecordedRequest&) {
        return ScriptedReply::json(409, areatest::refusal("CONFLICT", "The day is locked"));
    });
    struct Row {
        const char* name;
        std::string shiftDay; // the records of the 20th
        std::string failing;
        bool allowed;
        const char* method; // what is sent: "POST", "PUT" or nothing
        const char* toast;  // the last toast, or nothing
        bool reloads;
    };
    const Row rows[] = {
        {"no record of the shift day: checked in", "[]", "", true, "POST", nullptr, true},
        {"the evening's record: checked out", "[" + record("a1", "20261220", "2026-12-20T16:00:00.000Z") + "]", "", true, "PUT",
         nullptr, true},
        {"the day cannot be read", "[]", "20261220", true, nullptr, "Error checking attendance. Please try again.", false},
        {"the day's record has no check-in", R"([{"id":"a1","employeeId":"usr-cashier","attendanceDate":"20261220"}])", "", true,
         nullptr, "Error checking attendance. Please try again.", false},
        {"the check-out is refused", "[" + record("a2", "20261220", "2026-12-20T16:00:00.000Z") + "]", "", true, "PUT",
         "The day is locked", false},
        {"without the attendance menu", "[]", "", false, nullptr, "Operation not allowed", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mayMark = r.allowed;
        auto d = details();
        // Set after the controller has opened, because these answer the lookup that the marking
        // makes for the shift day. The bundle above stays empty, so a row's record can become
        // known through that lookup alone.
        days = {{"20261220", r.shiftDay}};
        failDay = r.failing;
        // The first load is wiped here, so a request for the bundle seen further down can only be
        // the reload after the marking.
        backend.clearRequests();
        toasts.clear();
        hrtest::run(*clock, d->markAttendance());
        const auto posts = sent("POST");
        const auto puts = sent("PUT");
        EXPECT_EQ(posts.size(), r.method && std::string_view(r.method) == "POST" ? 1u : 0u);
        EXPECT_EQ(puts.size(), r.method && std::string_view(r.method) == "PUT" ? 1u : 0u);
        // The right is checked before the day is looked up, so a refusal costs no request of any
        // kind.
        if (!r.allowed) {
            EXPECT_TRUE(backend.requests().empty()) << "nothing is looked up either";
        }
        if (!posts.empty()) {
            const auto& body = posts[0];
            EXPECT_EQ(body.at("attendanceDate"), "20261220") << "the night shift's day";
            EXPECT_EQ(body.at("status"), "Pending");
            EXPECT_EQ(body.at("employeeId"), "usr-cashier");
            EXPECT_EQ(body.at("businessId"), "biz-1");
            EXPECT_EQ(body.at("isLate"), true) << "00:30 is past 22:00 and ten minutes' grace";
            EXPECT_TRUE(body.at("checkInLocation").is_null());
            EXPECT_TRUE(body.at("checkInPhoto").is_null());
            // The shift goes into the record itself, so the check-in carries the shift it was
            // judged by.
            EXPECT_EQ(body.at("shiftInfo").at("id"), "sh-night");
            EXPECT_FALSE(body.contains("id"));
        }
        // The refused update is left out: its row expects one PUT and the toast, and the body is
        // examined where the check-out went through.
        if (!puts.empty() && r.reloads) {
            const auto& body = puts[0];
            // The check-in was at 16:00Z, 21:00 there, so a check-out at 19:30Z makes three and a
            // half hours, of which the overtime rule sees three whole ones.
            const QDateTime out = utc(std::string(body.at("checkOut").as_string()).c_str());
            EXPECT_GE(out, utc("2026-12-20T19:30:00.000Z"));
            EXPECT_LT(out, utc("2026-12-20T19:31:00.000Z"));
            EXPECT_EQ(body.at("isOvertime"), false) << "3 whole hours of an 8-hour shift";
            EXPECT_TRUE(body.at("workHours").is_null()) << "no hours, position or breaks are written here";
            EXPECT_TRUE(body.at("checkOutLocation").is_null());
            EXPECT_EQ(body.at("status"), "Pending");
        }
        if (r.toast) {
            ASSERT_FALSE(toasts.empty());
            EXPECT_EQ(toasts.back().message, QString::fromLatin1(r.toast));
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        // The reload is not finished when the marking returns, so it is waited for. Where none is
        // expected the wait of 300 ms has to run out in full, as an absence cannot be seen any
        // sooner.
        const bool reloaded = testsupport::waitUntil(
            [&] {
                clock->advance(std::chrono::milliseconds(20));
                return !backend.requestsTo("GET", "/api/v1/attendances/with-leaves").empty();
            },
            std::chrono::milliseconds(r.reloads ? 5000 : 300));
        EXPECT_EQ(reloaded, r.reloads);
    }
}

TEST_F(AttendanceDetails, ADayOnLeaveGetsOneLeaveRecordAndNoButtons)
{
    clock->setNow(utc("2026-12-21T06:00:00.000Z")); // 11:00 on the 21st there
    // Starts at 00:00 on the 21st and ends at 23:00 on the 22nd by the business's clock, so 11:00
    // on the 21st falls inside it.
    const std::string leave = R"([{"id":"l1","employeeId":"usr-cashier","status":"APPROVED","leaveType":"Annual Leave",
        "startDate":"2026-12-20T19:00:00Z","endDate":"2026-12-22T18:00:00Z"}])";
    // An older, ordinary record goes along, so the empty list expected below is an effect of the
    // leave and not of a reply without records.
    bundle(leave, "[" + record("r1", "20261219", "2026-12-19T04:00:00Z", "2026-12-19T12:00:00Z") + "]");
    struct Row {
        const char* name;
        std::string today;
        std::string failing;
        size_t posts;
    };
    // The leave record is made only after a successful reading that finds none. If the day cannot
    // be read, a record may already exist, and writing another could double it; the next load can
    // try again.
    const Row rows[] = {
        {"no record of today: one is made", "[]", "", 1},
        {"today's record stands", R"([{"id":"l-rec","employeeId":"usr-cashier","attendanceDate":"20261221","status":"On Leave"}])",
         "", 0},
        {"today cannot be read: none is made", "[]", "20261221", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Has to be in place before the details open, since it is the load itself that looks today
        // up and makes the record.
        days = {{"20261221", r.today}};
        failDay = r.failing;
        backend.clearRequests();
        auto c = details();
        EXPECT_FALSE(c->canCheckIn.value());
        EXPECT_FALSE(c->canCheckOut.value());
        EXPECT_TRUE(c->attendanceList.value().empty());
        // Read directly after the opening, with no further wait: the leave record must have been
        // sent by the time the load is counted.
        const auto posts = requests("POST");
        ASSERT_EQ(posts.size(), r.posts);
        if (r.posts) {
            const auto body = boost::json::parse(posts[0].body).as_object();
            EXPECT_EQ(body.at("status"), "On Leave");
            EXPECT_EQ(body.at("note"), "On approved leave");
            EXPECT_EQ(body.at("attendanceDate"), "20261221");
            // A leave record carries no check-in. The marking tests above rely on that form when
            // they refuse to close such a day.
            EXPECT_TRUE(body.at("checkIn").is_null());
        }
    }
}

// The details screen's texts for a load with records and for one without.
TEST_F(AttendanceDetails, TheScreenShowsItsCountsTabsColumnsAndButtons)
{
    clock->setNow(utc("2026-12-20T19:30:00.000Z")); // 00:30 on the 21st there
    struct Row {
        const char* name;
        std::string records;
        const char* late;
        const char* absent;
        const char* message; // the body's message; empty: the table shows
    };
    // The first row has one late and two absent records and shows the table; the second has
    // nothing to list and shows the message in its place, with both counts at 0.
    const Row rows[] = {
        {"records of late and absent days", R"([
            {"id":"r1","employeeId":"usr-cashier","attendanceDate":"20261218","checkIn":"2026-12-18T04:05:00Z","isLate":true,"isAbsent":true},
            {"id":"r2","employeeId":"usr-cashier","attendanceDate":"20261216","isAbsent":true}])",
         "1", "2", ""},
        {"no records", "[]", "0", "0", "No Record Found\nWe couldn't find any activity at this moment"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bundle("[]", r.records);
        auto d = details();
        AttendanceDetailsView view(d, [] {});
        view.resize(390, 844);
        view.show();
        // A label that is not found gives a marker text instead of a null pointer, so the test
        // fails with a readable difference and does not crash.
        const auto label = [&view](const QString& name) {
            auto* l = view.findChild<QLabel*>(name);
            return l ? l->text() : QStringLiteral("<none>");
        };
        EXPECT_EQ(label(QStringLiteral("attendanceLateCount")), QString::fromLatin1(r.late));
        EXPECT_EQ(label(QStringLiteral("attendanceLateCountCaption")), QStringLiteral("Late Count"));
        EXPECT_EQ(label(QStringLiteral("attendanceAbsentCount")), QString::fromLatin1(r.absent));
        EXPECT_EQ(label(QStringLiteral("attendanceAbsentCountCaption")), QStringLiteral("Absent Days"));
        QStringList tabs;
        // The ids are those that onTabFilterClicked takes, and the tabs' object names are built
        // from them; the words on the buttons are compared separately.
        for (const char* id : {"ALL", "LATE", "OVER_TIME", "ABSENT"}) {
            auto* tab = view.findChild<QAbstractButton*>(QStringLiteral("attendanceDetailsTab_") + QString::fromLatin1(id));
            tabs << (tab ? tab->text() : QStringLiteral("<none>"));
        }
        EXPECT_EQ(tabs, (QStringList{QStringLiteral("All"), QStringLiteral("Late"), QStringLiteral("Over Time"), QStringLiteral("Absent")}));
        auto* in = view.findChild<CustomButtonNew*>(QStringLiteral("attendanceDetailsCheckIn"));
        auto* out = view.findChild<CustomButtonNew*>(QStringLiteral("attendanceDetailsCheckOut"));
        // Checked for both rows, so the two buttons must exist beside the message as well as
        // beneath a table.
        ASSERT_TRUE(in && out) << "the footer is always there";
        EXPECT_EQ(in->label(), QStringLiteral("CheckIn"));
        EXPECT_EQ(out->label(), QStringLiteral("CheckOut"));
        if (*r.message) {
            EXPECT_EQ(testsupport::emptyViewWords(&view, QStringLiteral("attendanceDetails")), QString::fromUtf8(r.message));
        } else {
            // Looked up by type, as this view has one table when there are records. Its headings
            // are read from the model, which gives their order too.
            auto* table = view.findChild<grid::DataTableView*>();
            ASSERT_NE(table, nullptr);
            QStringList headers;
            for (int i = 0; i < table->model()->columnCount(); ++i)
                headers << table->model()->headerData(i, Qt::Horizontal).toString();
            EXPECT_EQ(headers, (QStringList{QStringLiteral("Date"), QStringLiteral("Check In"), QStringLiteral("Check Out"),
                                            QStringLiteral("Late"), QStringLiteral("Absent"), QStringLiteral("Over Time")}));
            EXPECT_EQ(table->model()->rowCount(), 2);
        }
    }
}

// The filter is a comma-separated list that goes to the back end as the role parameter. HR_MANAGER
// gets an empty one, so no roles are named for it. A role without a label, such as SHIFT_LEAD,
// gives an empty text and not its raw code.
TEST(AttendancePicker, TheRolesASignedInRoleMayManage)
{
    EXPECT_EQ(EmployeeListingForAttendanceController::roleFilterFor(QStringLiteral("STORE_MANAGER")),
              QStringLiteral("CASHIER,ORDER_TAKER,ORDER_PREPARATION,ORDER_PACKAGING,DELIVERY_PERSON"));
    EXPECT_EQ(EmployeeListingForAttendanceController::roleFilterFor(QStringLiteral("HR_MANAGER")), QString());
    EXPECT_EQ(EmployeeListingForAttendanceController::roleLabel(QStringLiteral("SYSTEM_ADMIN")), QStringLiteral("Supplier Manager"));
    EXPECT_EQ(EmployeeListingForAttendanceController::roleLabel(QStringLiteral("SHIFT_LEAD")), QString());
}

TEST_F(AttendanceScreens, ThePickerSearchesNamesAndOpensActiveStaff)
{
    // The creation dates are out of order on purpose, the 1st, the 5th and the 3rd, so newest
    // first must turn them into m2, m3, m1. The three statuses differ as well, which the opening
    // of the details depends on below.
    backend.on("GET", "/api/v1/roles", ScriptedReply::json(200, R"({"data":[
        {"id":"m1","name":"ayesha khan","role":"CASHIER","status":"01","phoneNo":"+923001112233","createdDate":"2026-12-01T00:00:00Z"},
        {"id":"m2","name":"Bilal Rider","role":"DELIVERY_PERSON","status":"02","phoneNo":"+923004445566","createdDate":"2026-12-05T00:00:00Z"},
        {"id":"m3","name":"Kamran","role":"ORDER_TAKER","status":"07","phoneNo":"+923007778899","createdDate":"2026-12-03T00:00:00Z"}],
        "meta":{"pagination":{"page":1,"limit":100,"total":3,"totalPages":1,"hasNext":false}}})"));
    User manager = User::empty();
    manager.id = QStringLiteral("usr-mgr");
    manager.role = QStringLiteral("STORE_MANAGER");
    std::vector<QString> opened;
    // Captured by reference in the port, so changing it later changes what the details report when
    // they close.
    bool saved = false;
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("biz-1");
    auto c = std::make_shared<EmployeeListingForAttendanceController>(
        b, manager, EmployeeListingForAttendanceController::Ports{.openDetails = [&](User who) -> QCoro::Task<bool> {
            opened.push_back(who.id);
            co_return saved;
        }});
    hrtest::run(*clock, c->fetchDataFromServer());
    const auto gets = requests("GET");
    ASSERT_EQ(gets.size(), 1u);
    const QUrlQuery q(QUrl(QString::fromStdString(gets[0].target)).query());
    // Decoded in full, because the commas of the list may travel percent-encoded and the
    // comparison would then fail on the spelling alone.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("role"), QUrl::FullyDecoded),
              QStringLiteral("CASHIER,ORDER_TAKER,ORDER_PREPARATION,ORDER_PACKAGING,DELIVERY_PERSON"));
    // Joined with a bar, so one comparison covers who is shown and in which order.
    const auto names = [&] {
        QStringList out;
        for (const User& u : c->users.value())
            out << u.name;
        return out.join(u'|');
    };
    EXPECT_EQ(names(), QStringLiteral("Bilal Rider|Kamran|ayesha khan")) << "newest first";
    // The search looks at names alone, without regard to case and anywhere in the name: a single a
    // finds all three, while the start of a phone number and a role find nobody. The empty search
    // brings the full list back.
    const std::pair<const char*, const char*> searches[] = {
        {"AYESHA", "ayesha khan"}, {"khan", "ayesha khan"}, {"a", "Bilal Rider|Kamran|ayesha khan"}, {"+9230", ""}, {"CASHIER", ""},
        {"", "Bilal Rider|Kamran|ayesha khan"}};
    for (const auto& [query, shown] : searches) {
        c->filterList(QString::fromLatin1(query));
        EXPECT_EQ(names(), QString::fromLatin1(shown)) << query;
    }

    // allUsers keeps the loaded order, newest first, whatever the search shows: 0 is Bilal, 1 is
    // Kamran, 2 is ayesha. The indexes used below rest on that.
    hrtest::run(*clock, c->updateUser(c->allUsers()[0])); // Bilal, "02"
    EXPECT_EQ(toasts.back().message, QStringLiteral("User is inactive"));
    EXPECT_TRUE(opened.empty());
    // A search is set first so that its clearing can be seen; the person opened still comes from
    // the full list, where Kamran stays at index 1.
    c->filterList(QStringLiteral("kam"));
    hrtest::run(*clock, c->updateUser(c->allUsers()[1])); // Kamran, a status of neither kind
    // The status 07 does not stop the opening, so a person is refused for being marked inactive
    // and not for lacking the active status.
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("m3")});
    EXPECT_EQ(c->searchText.value(), QString()) << "the search is cleared as the details open";
    EXPECT_EQ(requests("GET").size(), 1u) << "closed without a saved result: no reload";
    saved = true;
    hrtest::run(*clock, c->updateUser(c->allUsers()[2]));
    // With a saved result the list is fetched anew, which makes two GET requests counting the
    // first load. It is waited for, because the reload may still be under way when updateUser
    // returns.
    EXPECT_TRUE(testsupport::waitUntil([&] { return requests("GET").size() == 2u; }));
}

} // namespace attendance_marking_test
