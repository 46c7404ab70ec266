// Leave management's list: which requests the search, the state and the dates let through, the
// texts of a row, the team calendar's month of who is away, and a decision asked first, taken on
// the request as read afresh and never on one's own.
#include "app/base/json/json_read.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"
#include "support/scoped_default_business.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>

namespace leave_management_test {

// Reads an ISO text; the closing "Z" makes the moment UTC, so the expected values do not depend on
// the zone of the machine that runs the tests. A text that cannot be parsed gives an invalid
// QDateTime instead of a failure here, so a mistyped date shows up later, as a wrong list or cell.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Builds a request from LeaveRequest::empty() and sets just what the filters, cells and calendar
// below are tested on. The employee's id, the number of days, the reason and the creation date
// stay as empty() gives them; a test that needs them sets them afterwards.
LeaveRequest leave(const char* id, const char* name, const char* type, const char* status, const char* start, const char* end)
{
    LeaveRequest l = LeaveRequest::empty();
    l.id = QString::fromLatin1(id);
    l.employeeName = QString::fromLatin1(name);
    l.leaveType = QString::fromLatin1(type);
    l.status = QString::fromLatin1(status);
    l.startDate = utc(start);
    l.endDate = utc(end);
    return l;
}

// The ids of the requests, in order, as one text.
QString idsOf(const std::vector<LeaveRequest>& shown)
{
    // The ids are put together without a separator. That stays unambiguous because the lists
    // compared this way use ids of one letter: "ab" can only be a followed by b, and a changed
    // order would read "ba" and fail.
    QString ids;
    for (const LeaveRequest& l : shown)
        ids += l.id;
    return ids;
}

// Every row filters the same four requests, so a row's expected ids follow from what it changes.
// By default c (15 November) and d (24 December) start too far outside the range, which leaves a
// and b for the search and the state to choose from.
TEST(LeaveFilters, SearchStateAndTheDaysTheRequestsStart)
{
    const std::vector<LeaveRequest> all = {
        leave("a", "Ayesha Khan", "Casual Leave", "PENDING", "2026-12-10T07:00:00Z", "2026-12-11T07:00:00Z"),
        leave("b", "Bilal Ahmed", "Sick Leave", "APPROVED", "2026-12-01T07:00:00Z", "2026-12-01T07:00:00Z"),
        leave("c", "Chand Bibi", "Casual Leave", "REJECTED", "2026-11-15T07:00:00Z", "2026-11-16T07:00:00Z"),
        leave("d", "Dur e Nayab", "Sick Leave", "PENDING", "2026-12-24T07:00:00Z", "2026-12-26T07:00:00Z"),
    };
    // The default range. The filter lets starts through from a day before the first bound to a day
    // after the second, so here it takes starts between 30 November and 21 December, both at 00:00
    // UTC and both excluded.
    const QDateTime from = utc("2026-12-01T00:00:00Z");
    const QDateTime to = utc("2026-12-20T00:00:00Z");
    // One call of the filter and the ids it should return. A nullptr for from or to means the
    // default bound declared above, so a row that tests one end of the range leaves the other end
    // alone.
    struct Row {
        const char* name;
        const char* search;
        const char* status;
        const char* from;
        const char* to;
        const char* ids;
    };
    // The last four rows set a bound against a request's start at 07:00. With a range from 16
    // November 06:59, the limit a day earlier is 15 November 06:59, one minute before c starts, so
    // c is listed. From 07:00 the limit equals c's start and c drops out. The upper end works
    // alike for d: 23 December 08:00 reaches past its start on the 24th, while 07:00 meets it
    // exactly and leaves it out.
    const Row rows[] = {
        {"the range alone", "", "All", nullptr, nullptr, "ab"},
        {"a name, in any case", "AYESHA", "All", nullptr, nullptr, "a"},
        {"a leave type", "sick", "All", nullptr, nullptr, "b"},
        {"spaces are searched as typed", " ", "All", nullptr, nullptr, "ab"},
        {"a search nobody matches", "zz", "All", nullptr, nullptr, ""},
        {"the state, as the back end writes it", "", "Pending", nullptr, nullptr, "a"},
        {"approved", "", "Approved", nullptr, nullptr, "b"},
        {"state and search apart", "bilal", "Pending", nullptr, nullptr, ""},
        // The bounds reach a day further either way, and are never met exactly.
        {"a start just within a day before the range", "", "All", "2026-11-16T06:59:00Z", nullptr, "abc"},
        {"a start exactly a day before the range", "", "All", "2026-11-16T07:00:00Z", nullptr, "ab"},
        {"a start within a day after the range", "", "All", nullptr, "2026-12-23T08:00:00Z", "abd"},
        {"a start exactly a day after the range", "", "All", nullptr, "2026-12-23T07:00:00Z", "ab"},
    };
    for (const Row& r : rows) {
        // Puts the row's name into the message of any failure below, since the expectations are
        // the same lines of code for every row.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(idsOf(LeaveManagementWebController::filtered(all, QString::fromLatin1(r.search), QString::fromLatin1(r.status),
                                                               r.from ? utc(r.from) : from, r.to ? utc(r.to) : to)),
                  QString::fromLatin1(r.ids));
    }
}

// The list opens on the last 30 days, stretched to the first day of every pending request: one
// filed for next month (or one left undecided for months) is listed for its decision, together with
// whatever else starts within the stretched range; decided requests stretch nothing.
TEST(LeaveFilters, TheOpeningRangeReachesEveryPendingRequest)
{
    // Each a day's leave of one person (named after its id's letter), in the order listed.
    const std::pair<const char*, const char*> asked[] = {
        {"PENDING", "2027-02-05T07:00:00Z"},  {"APPROVED", "2027-01-20T07:00:00Z"}, {"APPROVED", "2027-03-01T07:00:00Z"},
        {"pending", "2026-10-01T07:00:00Z"},  {"REJECTED", "2026-09-01T07:00:00Z"}, {"APPROVED", "2026-12-20T07:00:00Z"},
    };
    std::vector<LeaveRequest> all;
    const char* names[] = {"Ayesha Khan", "Bilal Ahmed", "Chand Bibi", "Dur e Nayab", "Emaan", "Faiz"};
    // The index gives both the id and the name: asked[0] becomes request "a" of Ayesha Khan,
    // asked[5] becomes "f" of Faiz. An entry added to asked needs a name at the same place in
    // names, or names[i] reads past its end.
    for (size_t i = 0; i < std::size(asked); ++i) {
        const std::string id(1, char('a' + i));
        all.push_back(leave(id.c_str(), names[i], "Casual Leave", asked[i].first, asked[i].second, asked[i].second));
    }
    // "Now" is 2 January 2027 at 07:04 in this test, the upper bound of the range. Even with the
    // day added at each end, the plain range lets through just f, of 20 December.
    const QDateTime from = utc("2026-12-03T07:04:00Z"); // 30 days before now
    const QDateTime to = utc("2027-01-02T07:04:00Z");
    EXPECT_EQ(idsOf(LeaveManagementWebController::filtered(all, {}, QStringLiteral("All"), from, to)), QStringLiteral("f"))
        << "the plain 30 days hide both pending requests";

    // Each end moves on its own to the furthest pending start outside it. The lower one goes back
    // to d on 1 October, stored as "pending", and not to e on 1 September, which is rejected. The
    // upper one goes on to a on 5 February and not to c on 1 March, which is approved.
    const auto [first, last] = LeaveManagementWebController::reachingPending(all, from, to);
    EXPECT_EQ(first, utc("2026-10-01T07:00:00Z")) << "back to the oldest pending request, whatever case its state is in";
    EXPECT_EQ(last, utc("2027-02-05T07:00:00Z")) << "on to next month's; the approved one of March stretches nothing";
    // Within the stretched range: everything; the state filter and the search still narrow it.
    for (const auto& [search, status, ids] : {std::tuple{"", "All", "abdf"}, std::tuple{"", "Pending", "ad"},
                                              std::tuple{"", "Approved", "bf"}, std::tuple{"ayesha", "All", "a"}}) {
        // The stretched bounds are the very starts of d and a. Both still pass the filter, which
        // excludes its limits, because it reaches a day beyond each bound. The approved b of 20
        // January comes along since it now lies inside, while c and e stay outside.
        SCOPED_TRACE(std::string(search) + "/" + status);
        EXPECT_EQ(idsOf(LeaveManagementWebController::filtered(all, QString::fromLatin1(search), QString::fromLatin1(status), first,
                                                             last)),
                  QString::fromLatin1(ids));
    }

    // Without a pending request outside it, the range stays as it was.
    const std::vector<LeaveRequest> decided = {all[1], all[2], all[4], all[5]};
    // The list holds everything but the two pending requests, a and d. Three of its four starts
    // lie well outside the range, so unchanged ends show that being outside does not move them
    // unless the request is pending.
    const auto kept = LeaveManagementWebController::reachingPending(decided, from, to);
    EXPECT_EQ(kept.first, from);
    EXPECT_EQ(kept.second, to);
    const std::vector<LeaveRequest> within = {
        leave("g", "Gul", "Casual Leave", "PENDING", "2026-12-25T07:00:00Z", "2026-12-25T07:00:00Z")};
    // The request starts on 25 December, between the bounds. The range may grow to take a pending
    // request in, but it must not shrink to fit one.
    const auto inside = LeaveManagementWebController::reachingPending(within, from, to);
    EXPECT_EQ(inside.first, from) << "a pending request already inside moves neither end";
    EXPECT_EQ(inside.second, to);
}

// The cell shown on the screen and the value exported for the same column are held to one expected
// text, so a change to the format of either has to be made to both.
TEST(LeaveRows, TextsOfARowOnTheBusinessCalendar)
{
    // A named object, so that it lasts until the end of the test. A temporary would be gone at the
    // end of this line, before any cell is made into text.
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // no country: UTC+5
    // The start is 19:30 UTC on the 20th, which is 00:30 on the 21st at UTC+5, so a cell that
    // showed the UTC date would fail. The end, 07:00 UTC, is noon of the same day there.
    LeaveRequest l = leave("a", "Ayesha Khan", "CL", "Approved", "2026-12-20T19:30:00Z", "2026-12-22T07:00:00Z");
    // The dates cover two days of the business's calendar, the 21st and the 22nd, yet the number
    // is set to 3. The cell has to show the stored number, not one worked out from the dates.
    l.leaveDays = 3;
    l.reason = QStringLiteral("Family wedding");
    l.createdDate = utc("2026-12-01T10:00:00Z");
    struct Cell {
        const char* column;
        const char* text;
    };
    // The type and the state as stored.
    for (const Cell& c : {Cell{"employeeName", "Ayesha Khan"}, Cell{"leaveType", "CL"},
                          Cell{"startDate", "21/12/2026"}, // after midnight there
                          Cell{"endDate", "22/12/2026"}, Cell{"leaveDays", "3"}, Cell{"status", "Approved"},
                          Cell{"reason", "Family wedding"}, Cell{"createdDate", "01/12/2026"}}) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(LeaveManagementWebController::cellText(l, QString::fromLatin1(c.column)), QString::fromLatin1(c.text));
        // The exported row is a JSON object keyed by the same column names. at() throws when a key
        // is missing and as_string() when the value is not a string, so the number of days and the
        // dates must be exported as text too.
        EXPECT_EQ(QString::fromStdString(std::string(LeaveManagementWebController::exportRow(l).at(c.column).as_string())),
                  QString::fromLatin1(c.text));
    }
    // A default QDateTime is invalid and stands for a request without a creation date. Its cell
    // has to be empty rather than show a made-up day.
    l.createdDate = QDateTime();
    EXPECT_EQ(LeaveManagementWebController::cellText(l, QStringLiteral("createdDate")), QString()) << "no date: no text";
}

// The calendar is a list of week rows of seven cells, from Monday at 0 to Sunday at 6. A cell
// outside the month has day 0. Each other cell holds its day's number, whether it is today, and
// the requests whose days include it.
TEST(TeamCalendar, WeeksMondayFirstWithTheRequestsOfEachDay)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // UTC+5
    // December 2026 begins on a Tuesday and ends on a Thursday: five week rows.
    const std::vector<LeaveRequest> leaves = {
        leave("a", "Ayesha Khan", "Casual Leave", "APPROVED", "2026-12-08T07:00:00Z", "2026-12-10T07:00:00Z"),
        leave("b", "Bilal", "Sick Leave", "PENDING", "2026-12-09T07:00:00Z", "2026-12-09T07:00:00Z"),
        leave("c", "Chand", "Sick Leave", "PENDING", "2026-12-09T07:00:00Z", "2026-12-09T07:00:00Z"),
        // From the end of November into December: only its December days.
        leave("d", "Dur", "Casual Leave", "PENDING", "2026-11-30T07:00:00Z", "2026-12-01T07:00:00Z"),
        // Late on the 31st in UTC is the next day there: January, not shown.
        leave("e", "Emaan", "Casual Leave", "PENDING", "2026-12-31T20:00:00Z", "2026-12-31T20:00:00Z"),
    };
    // The first date just names the month: the 15th gives all of December. The second is the day
    // to mark as today. It is passed in rather than read from a clock, so the result is the same
    // whenever the test runs.
    const auto weeks = LeaveManagementWebController::teamCalendar(QDate(2026, 12, 15), QDate(2026, 12, 9), leaves);
    // An assertion that ends the test, because the lines below index the rows directly and would
    // read past the end of a shorter list.
    ASSERT_EQ(weeks.size(), 5u);
    // The 1st is a Tuesday, so one blank cell comes before it and day n sits at position n counted
    // from 0. The 31st is then at 31 = 4 * 7 + 3, the Thursday of the fifth row, and the cell
    // after it is blank again.
    EXPECT_EQ(weeks[0][0].day, 0) << "Monday 30 November is outside the month";
    EXPECT_EQ(weeks[0][1].day, 1);
    EXPECT_EQ(weeks[4][3].day, 31);
    EXPECT_EQ(weeks[4][4].day, 0);
    // Where to look in the grid (row and weekday, both from 0) and what the cell there should
    // hold. The ids are expected in the order in which the requests were given.
    struct Day {
        size_t week;
        size_t weekday;
        int day;
        const char* ids;
        bool today;
    };
    // Request a runs from the 8th to the 10th and appears on both ends and between, while the 7th
    // and 11th stay empty. The 9th also has b and c, so it reads "abc", and it is the one day
    // marked as today. The 31st is empty because e, at 20:00 UTC, falls at 01:00 on 1 January at
    // the business.
    for (const Day& d : {Day{0, 1, 1, "d", false}, Day{1, 0, 7, "", false}, Day{1, 1, 8, "a", false}, Day{1, 2, 9, "abc", true},
                         Day{1, 3, 10, "a", false}, Day{1, 4, 11, "", false}, Day{4, 3, 31, "", false}}) {
        SCOPED_TRACE(d.day);
        const TeamCalendarDay& cell = weeks[d.week][d.weekday];
        EXPECT_EQ(cell.day, d.day);
        EXPECT_EQ(cell.isToday, d.today);
        QString ids;
        for (const LeaveRequest& l : cell.leaves)
            ids += l.id;
        EXPECT_EQ(ids, QString::fromLatin1(d.ids));
    }
    // A month that ends on a Sunday gets an empty last row: May 2027 starts on a Saturday.
    const auto may = LeaveManagementWebController::teamCalendar(QDate(2027, 5, 1), QDate(2026, 12, 9), {});
    // Five blanks come before Saturday the 1st, and 5 + 31 = 36 cells need a sixth row. The 31st
    // is at position 35, the Monday of that row.
    ASSERT_EQ(may.size(), 6u);
    EXPECT_EQ(may[0][5].day, 1);
    EXPECT_EQ(may[5][0].day, 31);
    // February 2027 ends on a Sunday: its last row is empty.
    const auto february = LeaveManagementWebController::teamCalendar(QDate(2027, 2, 1), QDate(2026, 12, 9), {});
    // The month starts on a Monday and its 28 days fill four rows exactly, with the 28th on the
    // last Sunday. A fifth row is still made, so code that draws the grid must cope with a row
    // whose cells are all day 0.
    ASSERT_EQ(february.size(), 5u);
    EXPECT_EQ(february[3][6].day, 28);
    for (const TeamCalendarDay& cell : february[4])
        EXPECT_EQ(cell.day, 0);

    // A name of eight characters, "Ayesha K", is kept whole. "Ayesha Khan" has eleven and is cut
    // to its first eight with three dots added, so the chip's text can be longer than the part of
    // the name it keeps.
    for (const auto& [name, chip] :
         {std::pair{"Ayesha", "Ayesha"}, std::pair{"Ayesha K", "Ayesha K"}, std::pair{"Ayesha Khan", "Ayesha K..."}})
        EXPECT_EQ(LeaveManagementWebController::chipName(QString::fromUtf8(name)), QString::fromUtf8(chip));
    // The state is matched whatever its case. Approved and rejected have colours of their own, and
    // the other states tried, an empty one and "TAKEN" included, share the colour of a pending
    // one. QColor ignores the alpha of a QRgb, so six hex digits are enough for an opaque colour.
    for (const auto& [status, colour] : {std::pair{"APPROVED", 0x22C55E}, std::pair{"Approved", 0x22C55E}, std::pair{"REJECTED", 0xEF4444},
                                         std::pair{"PENDING", 0xF59E0B}, std::pair{"", 0xF59E0B}, std::pair{"TAKEN", 0xF59E0B}})
        EXPECT_EQ(LeaveManagementWebController::chipColour(QString::fromLatin1(status)), QColor(QRgb(colour))) << status;
}

// A state is stored as the back end's id ("PENDING") or as the name a decision writes
// ("Approved"): each is read and written back as it is, and every reader takes both as one state.
TEST(LeaveStates, EachSpellingIsKeptAndReadAsItsState)
{
    struct Row {
        const char* stored; // nullptr: the record has no status
        const char* read;
        const char* filteredBy; // the one state filter that lists it, "" for none
        bool decidable;
        QRgb chip;
    };
    // A missing status and an empty one differ: without the key the request reads as "Pending" and
    // can be decided, while an empty text stays empty, is listed by none of the three filters and
    // cannot be decided. States such as "UNDER_REVIEW" are kept but match none of these filters
    // either.
    const Row rows[] = {
        {"PENDING", "PENDING", "Pending", true, 0xF59E0B},       {"Pending", "Pending", "Pending", true, 0xF59E0B},
        {nullptr, "Pending", "Pending", true, 0xF59E0B},         {"APPROVED", "APPROVED", "Approved", false, 0x22C55E},
        {"Approved", "Approved", "Approved", false, 0x22C55E},   {"REJECTED", "REJECTED", "Rejected", false, 0xEF4444},
        {"Rejected", "Rejected", "Rejected", false, 0xEF4444},   {"UNDER_REVIEW", "UNDER_REVIEW", "", false, 0xF59E0B},
        {"", "", "", false, 0xF59E0B},                           {"CANCELLED", "CANCELLED", "", false, 0xF59E0B},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored ? r.stored : "(none)");
        // The start lies inside the range given to the filter below, and the search there is
        // empty, so whether the request is listed depends on its state alone.
        boost::json::object map{{"id", "l-1"}, {"employeeName", "Ayesha"}, {"startDate", "2026-12-10T07:00:00Z"},
                                {"endDate", "2026-12-10T07:00:00Z"}};
        // For nullptr the key is left out altogether, which is not the same as a null or an empty
        // value.
        if (r.stored)
            map["status"] = r.stored;
        jsonio::ReadStatus status;
        const LeaveRequest l = LeaveRequest::fromMap(map, status);
        EXPECT_EQ(l.status, QString::fromLatin1(r.read));
        EXPECT_EQ(l.toMap().at("status"), r.read) << "written back as read";
        // Tries all three filters on a list of this one request and expects it under the named one
        // and under no other. An empty filteredBy equals none of them, so such a request must be
        // missing from all three.
        for (const char* filter : {"Pending", "Approved", "Rejected"}) {
            const bool listed = !LeaveManagementWebController::filtered({l}, {}, QString::fromLatin1(filter), utc("2026-12-01T00:00:00Z"),
                                                                       utc("2026-12-20T00:00:00Z"))
                                     .empty();
            EXPECT_EQ(listed, std::string(filter) == r.filteredBy) << filter;
        }
        EXPECT_EQ(LeaveStatus::matches(l.status, LeaveStatus::Pending), r.decidable);
        EXPECT_EQ(LeaveManagementWebController::chipColour(l.status), QColor(r.chip));
        EXPECT_EQ(LeaveManagementWebController::cellText(l, QStringLiteral("status")), QString::fromLatin1(r.read));
    }
    // The leading space, the space between the words and the letter case do not matter: this text
    // and the stored form "UNDER_REVIEW" stand for one state.
    EXPECT_EQ(LeaveStatus::canonical(QStringLiteral(" Under Review")), LeaveStatus::UnderReview);
}

// ---- a decision -----------------------------------------------------------------------------------

using testsupport::ScriptedReply;

// Stands in for the dialogs a person would answer. Each question is recorded and answered at once
// from the answer field, so a decision runs to its end inside await() with no window shown.
class FakeDialogs : public ControllerDialogs {
public:
    bool answer = true;
    QStringList asked;
    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) override
    {
        // Title, message and button text become one entry, as in "Approve Leave|Approve leave
        // request for Ayesha?|Approve", so a single comparison checks all three and their order.
        asked << title + u'|' + message + u'|' + confirmText;
        co_return answer;
    }
    // The success dialog is accepted without being recorded, so it does not appear among the
    // questions a test compares.
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// Holds what the decision tests share: a back end with one pending request, l-3, dialogs that
// answer as told, and a way to open the screen in a given role. GoogleTest makes a new fixture for
// each test, so answers and replies changed in one do not reach the next.
class LeaveDecision : public hrtest::HrAreaTest {
protected:
    void SetUp() override
    {
        // The override replaces the base's SetUp, so it has to be called by hand, and before the
        // replies are added to the back end that the base provides.
        HrAreaTest::SetUp();
        backend.on("GET", "/api/v1/leaves", ScriptedReply::json(200, areatest::envelope(R"([])", R"({"pagination":{"page":1,"hasNext":false}})")));
        // The stored copy has fields that the request handed to the controller in the tests does
        // not set, such as the rejectionReason "kept". Finding them in the PUT shows that the
        // write was built on this copy.
        backend.on("GET", "/api/v1/leaves/l-3", ScriptedReply::json(200, areatest::envelope(
            R"({"id":"l-3","employeeId":"u-1","employeeName":"Ayesha","status":"PENDING","leaveDays":4,"leaveType":"SL","reason":"Unwell","businessId":"biz-1","rejectionReason":"kept"})")));
        backend.on("PUT", "/api/v1/leaves/l-3", ScriptedReply::json(200, areatest::envelope(R"({"id":"l-3","status":"APPROVED"})")));
    }
    // Signs in before building the controller, because the logged-in user is passed to its
    // constructor. In the other order the controller would get whoever was signed in before.
    std::shared_ptr<LeaveManagementWebController> screen(const char* role)
    {
        signInAs(role);
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("biz-1");
        // The controller shares the fixture's dialogs, so a test can set the answer and read the
        // questions after the screen has been made.
        return std::make_shared<LeaveManagementWebController>(b, Session::getLoggedInUser(), LeaveManagementPorts{.dialogs = dialogs});
    }
    // Counts the requests with this method and exactly this path; a comparison adds 1 when true
    // and 0 when false. Reading "/api/v1/leaves/l-3" therefore does not count as reading the list
    // at "/api/v1/leaves".
    size_t asked(const char* method, const std::string& path) const
    {
        size_t n = 0;
        for (const auto& r : backend.requests())
            n += r.method == method && r.path == path;
        return n;
    }
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
};

TEST_F(LeaveDecision, AskedFirstAndTakenOnTheFreshCopy)
{
    // A row gives who decides, on whose request, which way and with what answer, then what should
    // follow. An empty question means that no dialog was opened, and written is looked at just
    // when a PUT is expected.
    struct Row {
        const char* name;
        const char* role;
        const char* employeeId;
        bool approve;
        bool answer;
        const char* question;
        size_t puts;
        const char* written;
        const char* toast;
    };
    // The signed-in user's id is "usr-hr", so the last row decides that person's own request and
    // still expects a question and a PUT. The cashier is refused before the question, even though
    // the dialog would have said yes.
    const Row rows[] = {
        {"approved after a yes", "SUPER_ADMIN", "u-1", true, true, "Approve Leave|Approve leave request for Ayesha?|Approve", 1,
         "Approved", "Leave approved successfully"},
        {"rejected after a yes", "SUPER_ADMIN", "u-1", false, true, "Reject Leave|Reject leave request for Ayesha?|Reject", 1,
         "Rejected", "Leave rejected"},
        {"a no sends nothing", "SUPER_ADMIN", "u-1", true, false, "Approve Leave|Approve leave request for Ayesha?|Approve", 0, "", ""},
        {"a role without the leave menu is not asked", "CASHIER", "u-1", true, true, "", 0, "", "Operation not allowed"},
        // The back end, not the screen, judges who may decide whose request.
        {"one's own request is asked and sent like any other", "SUPER_ADMIN", "usr-hr", true, true,
         "Approve Leave|Approve leave request for Ayesha?|Approve", 1, "Approved", "Leave approved successfully"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto c = screen(r.role);
        // The screen's copy carries just the id, the employee and the state. It lacks the reason,
        // the days and the business, so writing it back directly would lose them and fail the
        // checks on the PUT below.
        LeaveRequest pending = LeaveRequest::empty();
        pending.id = QStringLiteral("l-3");
        pending.employeeId = QString::fromLatin1(r.employeeId);
        pending.employeeName = QStringLiteral("Ayesha");
        pending.status = QStringLiteral("PENDING");
        dialogs->answer = r.answer;
        dialogs->asked.clear();
        toasts.clear();
        // Cleared after the screen is made, so the counts below cover the decision alone and not
        // earlier requests.
        backend.clearRequests();
        testsupport::await(r.approve ? c->approveLeave(pending) : c->rejectLeave(pending));
        // Questions are joined with "/", so a second one would show up in the text as well. With
        // no question the joined text is empty.
        EXPECT_EQ(dialogs->asked.join(u'/'), QString::fromLatin1(r.question));
        const std::vector<boost::json::object> writes = sent("PUT");
        ASSERT_EQ(writes.size(), r.puts);
        if (r.puts) {
            // An accepted decision makes one read of the request, one PUT and one read of the
            // list. The count is exact, so a second read of either would fail too.
            EXPECT_EQ(asked("GET", "/api/v1/leaves/l-3"), 1u) << "read afresh first";
            EXPECT_EQ(writes[0].at("status"), r.written);
            // The decider's id goes into approvedBy for a rejection as well as for an approval:
            // the row that writes "Rejected" passes through this line too.
            EXPECT_EQ(writes[0].at("approvedBy"), "usr-hr");
            EXPECT_EQ(writes[0].at("rejectionReason"), "kept") << "the rest as read afresh";
            EXPECT_EQ(writes[0].at("businessId"), "biz-1");
            EXPECT_EQ(asked("GET", "/api/v1/leaves"), 1u) << "the list is read again";
        }
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

TEST_F(LeaveDecision, ARequestDecidedMeanwhileIsNotWrittenAgain)
{
    // Gives the request's path a new reply after the one from SetUp: the stored request is now
    // rejected, while the copy handed to the controller below still says pending.
    backend.on("GET", "/api/v1/leaves/l-3", ScriptedReply::json(200, areatest::envelope(
        R"({"id":"l-3","employeeId":"u-1","employeeName":"Ayesha","status":"REJECTED","leaveDays":4,"businessId":"biz-1"})")));
    auto c = screen("SUPER_ADMIN");
    LeaveRequest pending = LeaveRequest::empty();
    pending.id = QStringLiteral("l-3");
    pending.employeeId = QStringLiteral("u-1");
    pending.employeeName = QStringLiteral("Ayesha");
    pending.status = QStringLiteral("PENDING");
    toasts.clear();
    // The dialog says yes by default and the role may decide, so it is the state read afresh that
    // has to stop the write.
    testsupport::await(c->approveLeave(pending));
    EXPECT_TRUE(sent("PUT").empty());
    // The message names the state found on the back end, not the one asked for, so the person
    // learns why the approval did not happen.
    EXPECT_EQ(toastTexts(), QStringLiteral("This leave request is already rejected"));
}

} // namespace leave_management_test
