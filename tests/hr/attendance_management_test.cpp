// Attendance management: the texts of a row on the business's clock, the bulk record of a day,
// the list's filters as sent, and over the fake back end the bulk mark (who is marked, who is
// skipped, and that a lookup that failed never leads to a second record) and the approval of a
// regularisation (asked first, read afresh, refused for one's own record and without the right).
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/hr/attendance_management/shared/controllers/attendance_management_web_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"

#include <QtCore/QUrlQuery>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace attendance_management_test {

using testsupport::ScriptedReply;

// The trailing Z in the texts makes Qt::ISODate read them as UTC, so the expected moments do not
// depend on the time zone of the machine that runs the test.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

TEST(AttendanceRows, TextsOfARowOnTheBusinessClock)
{
    // displayRow is given the record alone, so the clock comes from the default business. It has
    // to be in place before the first row is built: 09:05 UTC then reads as 14:05.
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // no country: UTC+5
    struct Row {
        const char* name;
        const char* checkIn;  // empty: none
        const char* checkOut; // empty: none
        // Hours are given in hundredths to keep the table in whole numbers: 850 stands for 8.50
        // hours. With nullopt the record has no hours at all, which is shown as "-" and not as
        // "0.00".
        std::optional<int64_t> workHundredths;
        bool late;
        bool overtime;
        AttendanceDisplayRow want;
    };
    const Row rows[] = {
        {"an afternoon moment: the 24-hour hour, then the day period", "2026-12-20T09:05:00Z", "2026-12-20T17:35:00Z", 850, true,
         false, {"Ayesha", "20261220", "14:05 PM", "22:35 PM", "Checked Out", "Yes", "No", "8.50"}},
        {"a morning check-in, no check-out yet", "2026-12-20T03:30:00Z", "", std::nullopt, false, false,
         {"Ayesha", "20261220", "08:30 AM", "-", "Checked Out", "No", "No", "-"}},
        {"a leave day has no clock times", "", "", std::nullopt, false, true,
         {"Ayesha", "20261220", "-", "-", "Checked Out", "No", "Yes", "-"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Attendance a = Attendance::empty();
        a.employeeName = QStringLiteral("Ayesha");
        a.attendanceDate = QStringLiteral("20261220");
        a.status = QStringLiteral("Checked Out");
        // Looks at the first character of the text: an empty one leaves the optional unset, and an
        // unset moment is what has to show as "-".
        if (*r.checkIn)
            a.checkIn = utc(r.checkIn);
        if (*r.checkOut)
            a.checkOut = utc(r.checkOut);
        // Dividing two whole decimals keeps floating point out of the value, so 850 / 100 gives
        // exactly the two places the row expects.
        if (r.workHundredths)
            a.workHours = Decimal::fromInt(*r.workHundredths) / Decimal::fromInt(100);
        a.isLate = r.late;
        a.isOvertime = r.overtime;
        const AttendanceDisplayRow got = AttendanceManagementWebController::displayRow(a);
        EXPECT_EQ(got.checkIn, r.want.checkIn);
        EXPECT_EQ(got.checkOut, r.want.checkOut);
        EXPECT_EQ(got.isLate, r.want.isLate);
        EXPECT_EQ(got.isOvertime, r.want.isOvertime);
        EXPECT_EQ(got.workHours, r.want.workHours);
        // The export is built from the row already shown, not from the record, so the exported
        // cells must carry the very same texts, the "-" included.
        const boost::json::object exported = AttendanceManagementWebController::exportRow(got);
        EXPECT_EQ(exported.at("checkIn"), boost::json::value(r.want.checkIn.toStdString()));
        EXPECT_EQ(exported.at("workHours"), boost::json::value(r.want.workHours.toStdString()));
        EXPECT_EQ(got.attendanceDate, QStringLiteral("20261220")) << "the day key as stored";
        EXPECT_EQ(exported.at("attendanceDate"), "20261220");
    }
    struct Summary {
        int marked;
        int failed;
        const char* text;
    };
    // With a failure the text is two sentences, each with its full stop. With none the second
    // sentence goes, and the first ends without a stop.
    for (const Summary& s : {Summary{3, 1, "Marked attendance for 3 employee(s). 1 failed."},
                             Summary{2, 0, "Marked attendance for 2 employee(s)"}})
        EXPECT_EQ(AttendanceManagementWebController::markedText(s.marked, s.failed), QString::fromLatin1(s.text));
}

// Each row marks 18 December when that day is already over, so the record must be closed: in at
// 04:00 UTC, which is 09:00 at UTC+5, and out as many hours later as the shift gives. Ten hours
// end at 14:00 UTC, the usual eight at 12:00 UTC.
TEST(AttendanceBulkRecord, InAtNineOnTheBusinessClockAndOutAtTheShiftsEnd)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // UTC+5
    Shift evening = Shift::empty();
    evening.id = QStringLiteral("sh-10");
    evening.shiftHours = 10;
    // This shift exists but its hours are left as empty() sets them. It covers a code that is
    // found and still gives no usable length, which must fall back to eight hours and not to a day
    // of none.
    Shift blank = Shift::empty();
    blank.id = QStringLiteral("sh-0");
    const std::vector<Shift> shifts{evening, blank};
    struct Row {
        const char* name;
        const char* shiftCode;
        const char* checkOut;
        const char* hours;
    };
    const Row rows[] = {
        {"the person's shift gives its hours", "sh-10", "2026-12-18T14:00:00Z", "10.00"},
        {"no shift: a working day of eight hours", "", "2026-12-18T12:00:00Z", "8.00"},
        {"a shift code nobody has", "sh-gone", "2026-12-18T12:00:00Z", "8.00"},
        {"a shift without hours", "sh-0", "2026-12-18T12:00:00Z", "8.00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        User u = User::empty();
        // The blanks around the id are deliberate: the record must carry the trimmed id.
        u.id = QStringLiteral(" usr-7 ");
        u.name = QStringLiteral("Chand Bibi");
        u.shiftCode = QString::fromLatin1(r.shiftCode);
        // The moment of marking is 13:00 on the following day at UTC+5, later than the end of even
        // the ten-hour shift. With an earlier one the longer row could be left open and have no
        // check-out to compare.
        const Attendance a = AttendanceManagementWebController::presentRecord(
            u, QDate(2026, 12, 18), shifts, utc("2026-12-19T08:00:00Z"), QStringLiteral("biz-1"));
        EXPECT_EQ(a.employeeId, QStringLiteral("usr-7"));
        EXPECT_EQ(a.attendanceDate, QStringLiteral("20261218"));
        EXPECT_EQ(a.status, QStringLiteral("Present"));
        // Both optionals are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(a.checkIn && a.checkOut);
        EXPECT_EQ(*a.checkIn, utc("2026-12-18T04:00:00Z")) << "09:00 in the business's zone";
        EXPECT_EQ(*a.checkOut, utc(r.checkOut));
        EXPECT_FALSE(a.isCheckedIn()) << "a marked day is never an open check-in";
        ASSERT_TRUE(a.workHours);
        EXPECT_EQ(a.workHours->toFixed(2), QString::fromLatin1(r.hours));
    }
}

// A day marked while it is being worked gets no check-out yet: the hours are not worked, and
// the person checks out themselves. Today marked before its nine o'clock on the business's clock
// is in from the moment of marking, never from a time still to come, which would keep the person
// on shift with a check-out the back end refuses as coming before the check-in; any other day
// keeps its nine o'clock.
TEST(AttendanceBulkRecord, ADayStillBeingWorkedIsLeftOpen)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // UTC+5
    User u = User::empty();
    u.id = QStringLiteral("usr-7");
    u.name = QStringLiteral("Chand Bibi");
    struct Row {
        const char* name;
        QDate day;
        const char* now;
        const char* checkIn;
        // Tells whether the day was over when it was marked. Check-out and work hours go together:
        // a closed record has both, an open one neither.
        bool closed;
    };
    const QDate day(2026, 12, 18);
    // Without a shift the day runs from 04:00 to 12:00 UTC. The end itself counts as over: at
    // 11:59 the record stays open, at 12:00 it is closed. The start is cut to the moment of
    // marking only when the marked day is today at UTC+5, so 03:59 is kept as 03:59, while
    // yesterday and tomorrow keep 04:00 of their own date.
    const Row rows[] = {
        {"marked at noon of the day", day, "2026-12-18T07:00:00Z", "2026-12-18T04:00:00Z", false},
        {"a minute before the day's end", day, "2026-12-18T11:59:00Z", "2026-12-18T04:00:00Z", false},
        {"at the day's end", day, "2026-12-18T12:00:00Z", "2026-12-18T04:00:00Z", true},
        {"marked for a future day", day, "2026-12-17T12:00:00Z", "2026-12-18T04:00:00Z", false},
        {"today at 05:51 there", day, "2026-12-18T00:51:00Z", "2026-12-18T00:51:00Z", false},
        {"today a minute past midnight there (19:01 the day before in UTC)", day, "2026-12-17T19:01:00Z",
         "2026-12-17T19:01:00Z", false},
        {"today a minute before nine", day, "2026-12-18T03:59:00Z", "2026-12-18T03:59:00Z", false},
        {"today at nine", day, "2026-12-18T04:00:00Z", "2026-12-18T04:00:00Z", false},
        {"yesterday, marked early today", day.addDays(-1), "2026-12-18T00:51:00Z", "2026-12-17T04:00:00Z", true},
        {"tomorrow, marked early today", day.addDays(1), "2026-12-18T00:51:00Z", "2026-12-19T04:00:00Z", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Attendance a = AttendanceManagementWebController::presentRecord(u, r.day, {}, utc(r.now), QStringLiteral("biz-1"));
        ASSERT_TRUE(a.checkIn);
        EXPECT_EQ(*a.checkIn, utc(r.checkIn));
        // The day key follows the picked day and not the UTC date of the check-in: the row marked
        // at 19:01 UTC on the 17th still belongs to 20261218.
        EXPECT_EQ(a.attendanceDate, r.day.toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(a.checkOut.has_value(), r.closed);
        EXPECT_EQ(a.workHours.has_value(), r.closed);
        if (r.closed) {
            EXPECT_EQ(*a.checkOut, utc(r.checkIn).addSecs(8 * 3600)) << "eight hours without a shift";
        }
        // Adding five hours gives the date on the business's clock, so only rows marked for their
        // own today are checked. For 19:01 UTC on the 17th it gives 00:01 on the 18th, which
        // counts as today. A future day is left out because its check-in rightly lies ahead.
        if (utc(r.now).addSecs(5 * 3600).date() == r.day) {
            EXPECT_LE(*a.checkIn, utc(r.now)) << "today's check-in is never still to come";
        }
    }
}

TEST(AttendanceCalendar, WeeksOfAMonthWithTheirDaysRecordsAndNames)
{
    struct Row {
        const char* name;
        QDate month;
        int weeks;
        int firstColumn; // of day 1, Monday 0
    };
    // The days before the first of the month count towards the weeks: December has 1 + 31 = 32
    // cells and needs five weeks, November 6 + 30 = 36 and needs six. February takes exactly 28,
    // yet a fifth week is expected. The dates also fall on different days of their months, as only
    // the month matters.
    const Row rows[] = {
        {"December 2026 starts on a Tuesday", QDate(2026, 12, 9), 5, 1},
        {"February 2027 fills four weeks exactly: an empty week after", QDate(2027, 2, 1), 5, 0},
        {"November 2026 starts on a Sunday and runs into a sixth week", QDate(2026, 11, 30), 6, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // No records and a null date for today: this part looks at the shape of the grid alone.
        const auto weeks = AttendanceManagementWebController::calendarWeeks(r.month, {}, QDate());
        ASSERT_EQ(int(weeks.size()), r.weeks);
        // A cell outside the month has day 0, so the first of the month must stand in its column
        // with a 0 just before it.
        EXPECT_EQ(weeks[0][size_t(r.firstColumn)].day, 1);
        // A month that starts on a Monday has no cell before its first day, and the index would
        // wrap round to a huge number.
        if (r.firstColumn > 0) {
            EXPECT_EQ(weeks[0][size_t(r.firstColumn - 1)].day, 0);
        }
        // The highest day number in the whole grid must be the length of the month, which shows
        // that the last days are neither cut off nor overrun.
        int last = 0;
        for (const auto& week : weeks)
            for (const auto& cell : week)
                last = std::max(last, cell.day);
        EXPECT_EQ(last, r.month.daysInMonth());
    }
    std::vector<Attendance> records;
    // Three records share one day to check their order. The key of 19 November has the same day
    // number as a December cell, so matching by day alone would put it there.
    for (const char* key : {"20261220", "20261220", "20261220", "20261119", "20261221"}) {
        Attendance a = Attendance::empty();
        a.attendanceDate = QString::fromLatin1(key);
        // The name is the record's position in the list, taken before it is added: "0", "1", "2"
        // and so on.
        a.employeeName = QString::number(records.size());
        records.push_back(a);
    }
    const auto weeks = AttendanceManagementWebController::calendarWeeks(QDate(2026, 12, 1), records, QDate(2026, 12, 21));
    // December starts in column 1, so week 2, column 6 holds day 2 * 7 + 6 = 20.
    const AttendanceCalendarDay& twentieth = weeks[2][6]; // Sunday 20 December
    ASSERT_EQ(twentieth.day, 20);
    ASSERT_EQ(twentieth.records.size(), 3u);
    EXPECT_EQ(twentieth.records[2].employeeName, QStringLiteral("2")) << "in list order";
    EXPECT_FALSE(twentieth.today);
    EXPECT_TRUE(weeks[3][0].today) << "Monday 21 December";
    EXPECT_EQ(weeks[3][0].records.size(), 1u);
    EXPECT_TRUE(weeks[2][5].records.empty()) << "a November day key stays out of December";

    struct Name {
        const char* full;
        const char* shown;
    };
    // Up to eight characters are shown whole; nine are cut to the first eight and three dots. They
    // are counted as a reader sees them: the e and its combining accent are one, so the cut name
    // keeps the space and the D. Counting code units would lose the D.
    for (const Name& n : {Name{"Ayesha", "Ayesha"}, Name{"Abcdefgh", "Abcdefgh"}, Name{"Abcdefghi", "Abcdefgh..."},
                          Name{"Muhammad Ali", "Muhammad..."}, Name{"Ame\u0301lie Durand", "Ame\u0301lie D..."}, Name{"", ""}})
        EXPECT_EQ(AttendanceManagementWebController::chipName(QString::fromUtf8(n.full)), QString::fromUtf8(n.shown)) << n.full;
}

// Answers every question as told and remembers what it was asked.
class ScriptedDialogs : public ControllerDialogs {
public:
    // The answer given to every question until a test changes it.
    bool agree = true;
    QStringList asked;
    QCoro::Task<bool> confirm(QString, QString message, QString) override
    {
        // Noted before the answer is given, so a question that is declined counts as asked too.
        asked << message;
        co_return agree;
    }
    // Success messages are agreed to but not noted, so they never add to the count of questions.
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// One member of staff as the back end lists them. Status "01" is used for a member who is to be
// marked and "02" for an inactive one.
std::string user(const char* id, const char* name, const char* status)
{
    return boost::json::serialize(boost::json::object{{"id", id}, {"name", name}, {"status", status}, {"role", "CASHIER"}});
}

// One attendance as the back end returns it, on 18 December with both times set. The note marks it
// as the back end's copy, so a test can tell it from an older one held by the list.
std::string record(const char* id, const char* employeeId, const char* name, bool regularised = false)
{
    return boost::json::serialize(boost::json::object{{"id", id},
                                                      {"employeeId", employeeId},
                                                      {"employeeName", name},
                                                      {"attendanceDate", "20261218"},
                                                      {"status", "Checked Out"},
                                                      {"note", "as read afresh"},
                                                      {"checkIn", "2026-12-18T04:00:00Z"},
                                                      {"checkOut", "2026-12-18T12:00:00Z"},
                                                      {"isRegularized", regularised}});
}

// Joins the controller to the fake back end, with scripted answers in place of the dialogs and the
// date sheet. The dialogs and the counter last for a whole test, so a test that runs a table of
// rows has to reset them itself for each row.
class AttendanceManagement : public hrtest::HrAreaTest {
protected:
    // bulkDay is the answer of the date sheet; nullopt stands for a sheet closed without a choice.
    std::shared_ptr<AttendanceManagementWebController> controller(std::optional<QDate> bulkDay = std::nullopt)
    {
        Business b;
        b.id = QStringLiteral("biz-1");
        User me = User::empty();
        me.id = QStringLiteral("usr-hr");
        AttendanceManagementPorts ports;
        // With no shifts, a bulk record falls back to eight hours, which is why the requests below
        // check out at 12:00 UTC.
        ports.loadShifts = []() -> QCoro::Task<std::vector<Shift>> { co_return std::vector<Shift>{}; };
        // The lambda counts through this, so the controller must not ask once the fixture is gone.
        // As a coroutine it reads its captures from the lambda object, which therefore has to live
        // until the task ends.
        ports.askBulkDate = [this, bulkDay](QDate) -> QCoro::Task<std::optional<QDate>> {
            ++dateQuestions;
            co_return bulkDay;
        };
        return std::make_shared<AttendanceManagementWebController>(b, me, dialogs, ports);
    }
    // The query strings of the recorded requests with this method and exactly this path, in the
    // order they were recorded. A request for a single record has a longer path and is not among
    // them.
    std::vector<QUrlQuery> queries(const char* method, const std::string& path) const
    {
        std::vector<QUrlQuery> out;
        for (const auto& r : backend.requests())
            if (r.method == method && r.path == path) {
                const std::string::size_type at = r.target.find('?');
                // Without a question mark the result is an empty query. Adding one to npos would
                // wrap to 0 and the whole target would be parsed as a query.
                out.emplace_back(at == std::string::npos ? QString() : QString::fromStdString(r.target.substr(at + 1)));
            }
        return out;
    }
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    int dateQuestions = 0;
};

TEST_F(AttendanceManagement, TheListAsksForTheBusinessDaysTheStateAndTheName)
{
    signInAs("SUPER_ADMIN");
    backend.on("GET", "/api/v1/attendances", ScriptedReply::json(200, areatest::envelope("[" + record("a1", "usr-1", "Ayesha") + "]")));
    auto c = controller();
    c->setRange(QDate(2026, 12, 1), QDate(2026, 12, 20));
    testsupport::await(c->attendances.reload());
    c->attendances.tab.set(QStringLiteral("On Leave"));
    c->attendances.search.set(QStringLiteral("ayesha"));
    testsupport::await(c->attendances.reload());
    // The range's own load is spawned beside the awaited ones, so the requests may reach the back
    // end in another order than they were made: each is told by what it asks.
    const std::vector<QUrlQuery> asked = queries("GET", "/api/v1/attendances");
    ASSERT_GE(asked.size(), 2u);
    for (const QUrlQuery& q : asked) {
        // Each end is sent as midnight of the picked day, with no zone letter. Full decoding is
        // asked for so that the comparison holds whether or not the colons were sent
        // percent-encoded.
        EXPECT_EQ(q.queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded), QStringLiteral("2026-12-01T00:00:00.000"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("endDate"), QUrl::FullyDecoded), QStringLiteral("2026-12-20T00:00:00.000"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("businessId")), QStringLiteral("biz-1"));
    }
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const QUrlQuery& q) {
        return !q.hasQueryItem(QStringLiteral("status")) && !q.hasQueryItem(QStringLiteral("search"));
    })) << "\"All\" sends no state";
    // The filtered load is found by its having a state, since its place among the requests is not
    // fixed.
    const auto onLeave =
        std::find_if(asked.begin(), asked.end(), [](const QUrlQuery& q) { return q.hasQueryItem(QStringLiteral("status")); });
    ASSERT_NE(onLeave, asked.end());
    EXPECT_EQ(onLeave->queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded), QStringLiteral("On Leave"));
    EXPECT_EQ(onLeave->queryItemValue(QStringLiteral("search")), QStringLiteral("ayesha"));
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](const QUrlQuery& q) { return q.hasQueryItem(QStringLiteral("search")); }),
              1)
        << "only the load after the tab and the search asks for them";

    // No order is kept between the two ends: the range is asked for as picked.
    backend.clearRequests();
    c->setRange(QDate(2026, 12, 20), QDate(2026, 12, 1));
    testsupport::await(c->attendances.reload());
    const std::vector<QUrlQuery> inverted = queries("GET", "/api/v1/attendances");
    ASSERT_FALSE(inverted.empty());
    // The later day stays as the start and the earlier one as the end: the two are neither swapped
    // nor refused.
    EXPECT_EQ(inverted.back().queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded), QStringLiteral("2026-12-20T00:00:00.000"));
    EXPECT_EQ(inverted.back().queryItemValue(QStringLiteral("endDate"), QUrl::FullyDecoded), QStringLiteral("2026-12-01T00:00:00.000"));
}

TEST_F(AttendanceManagement, ABulkMarkCreatesOneRecordForEachActiveMemberWithoutOneAndNoneWhereTheLookupFailed)
{
    signInAs("SUPER_ADMIN");
    // Each member is one case: u-new has no record, u-has has one, u-off is inactive, u-down has a
    // lookup that fails, and u-race has an empty lookup but is refused when the record is created.
    const std::string staff = "[" + user("u-new", "Ayesha", "01") + "," + user("u-has", "Bilal", "01") + ","
        + user("u-off", "Chand", "02") + "," + user("u-down", "Danish", "01") + "," + user("u-race", "Emaan", "01") + "]";
    // hasNext is false, so the staff list ends with this one page.
    backend.on("GET", "/api/v1/roles", ScriptedReply::json(200, areatest::envelope(staff, R"({"pagination":{"page":1,"hasNext":false}})")));
    // The lookup is made for each person, told apart by employeeId in the query. An error reply
    // for u-down must not be taken for an empty list: that would create a record for someone who
    // may already have one.
    backend.onRequest("GET", "/api/v1/attendances", [](const testsupport::RecordedRequest& r) {
        if (r.target.find("employeeId=u-down") != std::string::npos)
            return ScriptedReply::json(500, areatest::refusal("INTERNAL", "down"));
        if (r.target.find("employeeId=u-has") != std::string::npos)
            return ScriptedReply::json(200, areatest::envelope("[" + record("a-has", "u-has", "Bilal") + "]"));
        return ScriptedReply::json(200, areatest::envelope("[]"));
    });
    backend.onRequest("POST", "/api/v1/attendances", [](const testsupport::RecordedRequest& r) {
        // The lookup for this person found nothing, so the refusal comes only at the creation, as
        // when another user marks the day between the two requests.
        if (r.body.find("u-race") != std::string::npos)
            return ScriptedReply::json(409, areatest::refusal("ATTENDANCE_EXISTS", "This day is already marked"));
        return ScriptedReply::json(200, areatest::envelope(record("a-new", "u-new", "Ayesha")));
    });
    auto c = controller(QDate(2026, 12, 18));
    testsupport::await(c->bulkMarkAttendance());
    const std::vector<boost::json::object> made = sent("POST");
    // The size is asserted first because both entries are indexed below. They are expected in the
    // order of the staff list.
    ASSERT_EQ(made.size(), 2u) << "Ayesha, and Emaan whom someone marked meanwhile";
    EXPECT_EQ(made[0].at("employeeId"), "u-new");
    EXPECT_EQ(made[0].at("status"), "Present");
    EXPECT_EQ(made[0].at("attendanceDate"), "20261218");
    EXPECT_EQ(made[0].at("businessId"), "biz-1");
    EXPECT_EQ(made[0].at("checkIn"), "2026-12-18T04:00:00.000Z");
    // A check-out is sent only for a day that is over, so this line holds only when the
    // controller's clock stands at or after 12:00 UTC on the marked day.
    EXPECT_EQ(made[0].at("checkOut"), "2026-12-18T12:00:00.000Z");
    EXPECT_EQ(made[1].at("employeeId"), "u-race");
    for (const auto& body : made)
        EXPECT_NE(body.at("employeeId"), "u-off") << "an inactive member is not marked";
    // One record was created and one failure is counted, although two members met an error reply,
    // one at the lookup and one at the creation.
    EXPECT_EQ(toastTexts(), QStringLiteral("Marked attendance for 1 employee(s). 1 failed."));
    // The flag must be down again even after a run with failures.
    EXPECT_FALSE(c->isMarking.value());
}

TEST_F(AttendanceManagement, ABulkMarkEndsWithItsReasonWhenItCannotStart)
{
    struct Row {
        const char* name;
        const char* role;
        int staffStatus;
        const char* staff;
        std::optional<QDate> day;
        const char* toast;
        int dateQuestions;
    };
    // The rows also fix the order of the checks. Without the right the date is not even asked for,
    // hence 0 questions. A closed sheet ends the run before the staff are judged: its staff list
    // is empty too, yet no "No employees found" appears.
    const Row rows[] = {
        {"a role without the attendance menu", "CASHIER", 200, "[]", QDate(2026, 12, 18), "Operation not allowed", 0},
        {"the sheet closed", "SUPER_ADMIN", 200, "[]", std::nullopt, "", 1},
        {"the staff cannot be read", "SUPER_ADMIN", 500, "[]", QDate(2026, 12, 18), "Failed to fetch employees", 1},
        {"a business without staff", "SUPER_ADMIN", 200, "[]", QDate(2026, 12, 18), "No employees found", 1},
        {"everyone marked already", "SUPER_ADMIN", 200, "[{\"id\":\"u-has\",\"name\":\"Bilal\",\"status\":\"01\"}]",
         QDate(2026, 12, 18), "No attendance marked. All employees may already have attendance for this date.", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The fixture is shared by all rows, so requests, toasts and the counter of the row before
        // would otherwise be counted again.
        backend.clearRequests();
        toasts.clear();
        dateQuestions = 0;
        signInAs(r.role);
        backend.on("GET", "/api/v1/roles",
                   r.staffStatus == 200 ? ScriptedReply::json(200, areatest::envelope(r.staff, R"({"pagination":{"page":1,"hasNext":false}})"))
                                        : ScriptedReply::json(500, areatest::refusal("INTERNAL", "down")));
        // Every lookup finds a record, so in the last row the only member is passed over and
        // nothing is created.
        backend.on("GET", "/api/v1/attendances", ScriptedReply::json(200, areatest::envelope("[" + record("a-has", "u-has", "Bilal") + "]")));
        auto c = controller(r.day);
        testsupport::await(c->bulkMarkAttendance());
        EXPECT_TRUE(sent("POST").empty());
        EXPECT_EQ(dateQuestions, r.dateQuestions);
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

TEST_F(AttendanceManagement, ARegularisationIsAskedReadAfreshAndSentOnce)
{
    struct Row {
        const char* name;
        const char* role;
        const char* employeeId; // whose record
        bool agree;
        // What the back end's copy says when it is read again, which may differ from what the list
        // showed.
        bool freshRegularised;
        int questions;
        int puts;
        const char* toast;
    };
    // The right is checked before the question, so the cashier is asked nothing. Declining ends it
    // without a request or a toast. The fresh copy being regularised already does not stop the
    // update, and neither does the record belonging to usr-hr, the user the controller is built
    // with.
    const Row rows[] = {
        {"approved", "SUPER_ADMIN", "usr-1", true, false, 1, 1, "Regularization approved"},
        {"declined", "SUPER_ADMIN", "usr-1", false, false, 1, 0, ""},
        {"approved meanwhile by someone else: approved again as read", "SUPER_ADMIN", "usr-1", true, true, 1, 1, "Regularization approved"},
        {"one's own record: asked and sent like any other", "SUPER_ADMIN", "usr-hr", true, false, 1, 1, "Regularization approved"},
        {"a role without the attendance menu", "CASHIER", "usr-1", true, false, 0, 0, "Operation not allowed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        toasts.clear();
        dialogs->asked.clear();
        dialogs->agree = r.agree;
        signInAs(r.role);
        // The list is answered as empty, so the record that is sent can come only from the read by
        // id or from the copy passed in.
        backend.on("GET", "/api/v1/attendances", ScriptedReply::json(200, areatest::envelope("[]")));
        backend.on("GET", "/api/v1/attendances/a1",
                   ScriptedReply::json(200, areatest::envelope(record("a1", r.employeeId, "Ayesha", r.freshRegularised))));
        backend.on("PUT", "/api/v1/attendances/a1", ScriptedReply::json(200, areatest::envelope(record("a1", r.employeeId, "Ayesha", true))));
        auto c = controller();
        // This copy has no clock times and a different note, so the values checked in the request
        // below can come only from the fresh read.
        Attendance listed = Attendance::empty();
        listed.id = QStringLiteral("a1");
        listed.employeeId = QString::fromLatin1(r.employeeId);
        listed.employeeName = QStringLiteral("Ayesha");
        listed.note = QStringLiteral("the list's old copy");
        testsupport::await(c->approveRegularization(listed));
        EXPECT_EQ(dialogs->asked.size(), r.questions);
        // front() must not be called on an empty list, and a row without the right asks nothing.
        if (r.questions) {
            EXPECT_EQ(dialogs->asked.front(), QStringLiteral("Approve attendance regularization for Ayesha?"));
        }
        const std::vector<boost::json::object> puts = sent("PUT");
        ASSERT_EQ(int(puts.size()), r.puts);
        if (!puts.empty()) {
            EXPECT_EQ(puts[0].at("isRegularized"), true);
            EXPECT_EQ(puts[0].at("note"), "as read afresh") << "the record as it stands now, not the list's copy";
            // The moment read as 04:00:00Z goes back unchanged, written with milliseconds.
            EXPECT_EQ(puts[0].at("checkIn"), "2026-12-18T04:00:00.000Z");
            // The record read from the back end names no business, so the id must have been added
            // on the way out.
            EXPECT_EQ(puts[0].at("businessId"), "biz-1");
        }
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

} // namespace attendance_management_test
