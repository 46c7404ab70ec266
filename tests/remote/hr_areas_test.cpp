// The business-day and HR areas over real HTTP: attendance, shifts, leave, leave balances and
// payroll share one shape (page, record, create and update in the business scope), stated here as
// rows; then each area's own rules: balance rounding, the active day, the walks' limits, the
// leave walk's loader, attendance with leaves and the HR summary.
#include "staff_area_wire.h"

#include "data/remote/v1/attendance/attendance_api.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "data/remote/v1/hr_dashboard/hr_dashboard_api.h"
#include "data/remote/v1/leave/leave_api.h"
#include "data/remote/v1/payroll/payroll_api.h"
#include "data/remote/v1/shifts/shift_api.h"

using namespace remotetest;
using namespace staffwire;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace hr_test {

// Tokens are put in place before each test's own body runs, so the tests can count requests
// exactly, such as one for a write and five for the leave walk.
class HrAreasTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called by hand. It goes first, so
        // that the tokens are added to a fixture that is already prepared.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

// A reply whose record sits under `key`.
std::string kWrapped(const char* key)
{
    // For the key "Leave" this gives {"data":{"Leave":{"id":"r1"}}}. The id is r1 whatever was
    // asked for, so a row that asks for a1 and reads r1 proves that the id came from the reply and
    // not from the argument.
    return std::string(R"({"data":{")") + key + R"(":{"id":"r1"}}})";
}

// A row holds the label, the call with its own check of the parsed value, the method, the full
// target, the sent body (empty for a GET), the reply to script and how often the loader shows.
TEST_F(HrAreasTest, RecordAreasSendTheirPageQueriesAndReadRecordsWrappedOrBare)
{
    // The blank status is there to be dropped: the expected targets carry employeeId=e1 and no
    // status parameter at all.
    const boost::json::object filters{{"employeeId", "e1"}, {"status", ""}};
    // The "x" between the two records is not an object. The list rows expect two items, so a stray
    // entry is skipped and does not fail the page.
    const std::string page = R"({"data":{"%KEY%":[{"id":"r1"},"x",{"id":"r2"}]},"meta":{"page":1,"totalPages":1}})";
    // Puts the area's own list name into a copy of the template, so the template can be used
    // again. The 5 is the length of "%KEY%" and must change with it.
    auto pageOf = [&](const char* key) {
        std::string s = page;
        s.replace(s.find("%KEY%"), 5, key);
        return s;
    };
    // Used for the wrapped leave row. Its neighbour sends the same request but gets the record
    // directly under data, which shows that both reply forms are read.
    const std::string wrappedLeave = kWrapped("Leave");
    // Edge cases sit among the plain rows. A shift list asked with 0 and 0 is sent as page 1 with
    // limit 10, the id "lb 1" is escaped to lb%201, and an array in place of a record gives a
    // record with an empty id, not an error. For a payroll record the flag alone decides whether
    // the loader shows.
    const std::vector<WireCase> cases = {
        {"attendance list",
         [&] {
             // The limit comes before the page in the call, so 5 and 2 become page=2&limit=5. The
             // search text and business id are padded to show that both are trimmed before they
             // reach the query.
             return valueOf(AttendanceApi::list(filters, 5, 2, QStringLiteral(" ann "), QStringLiteral(" b1 "),
                                                QStringLiteral("summary")))
                        ->items.size()
                 == 2;
         },
         "GET",
         "/api/v1/attendances?businessId=b1&page=2&limit=5&sortBy=createdDate&sortDir=desc&search=ann&view=summary&employeeId=e1",
         "", pageOf("Attendances"), 0},
        {"attendance record wrapped",
         [] { return valueOf(AttendanceApi::getById(QStringLiteral(" a1 ")))->id == QStringLiteral("r1"); }, "GET",
         "/api/v1/attendances/a1", "", kWrapped("Attendance"), 1},
        {"attendance array is the empty record",
         [] { return valueOf(AttendanceApi::getById(QStringLiteral("a1")))->id.isEmpty(); }, "GET", "/api/v1/attendances/a1", "",
         R"({"data":[{"id":"r1"}]})", 1},
        {"shift list", [] { return valueOf(ShiftApi::list(0, 0, QStringLiteral("b1")))->items.size() == 2; }, "GET",
         "/api/v1/shifts?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc", "", pageOf("Shifts"), 0},
        {"leave list", [&] { return valueOf(LeaveApi::list(filters, 20, 1, QStringLiteral("b1")))->items.size() == 2; }, "GET",
         "/api/v1/leaves?businessId=b1&page=1&limit=20&sortBy=createdDate&sortDir=desc&view=summary&employeeId=e1", "",
         pageOf("Leaves"), 0},
        {"leave record bare", [] { return valueOf(LeaveApi::getById(QStringLiteral("l1")))->id == QStringLiteral("l1"); }, "GET",
         "/api/v1/leaves/l1", "", R"({"data":{"id":"l1"}})", 1},
        {"leave record wrapped", [] { return valueOf(LeaveApi::getById(QStringLiteral("l1")))->id == QStringLiteral("r1"); },
         "GET", "/api/v1/leaves/l1", "", wrappedLeave, 1},
        {"balance list without view",
         [&] { return valueOf(LeaveBalanceApi::list(filters, 10, 1, QStringLiteral("b1")))->items.size() == 2; }, "GET",
         "/api/v1/leave-balances?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc&employeeId=e1", "",
         pageOf("LeaveBalances"), 0},
        {"balance list with view",
         [&] {
             // The balance list sends a view only when it is given one, as the row before this
             // shows. The leave and payroll lists send view=summary without being asked.
             return valueOf(LeaveBalanceApi::list({}, 10, 1, QStringLiteral("b1"), QStringLiteral("summary")))->items.size() == 2;
         },
         "GET", "/api/v1/leave-balances?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc&view=summary", "",
         pageOf("LeaveBalances"), 0},
        {"balance record", [] { return valueOf(LeaveBalanceApi::getById(QStringLiteral("lb 1")))->id == QStringLiteral("r1"); },
         "GET", "/api/v1/leave-balances/lb%201", "", kWrapped("LeaveBalance"), 1},
        {"payroll list", [] { return valueOf(PayrollApi::list({}, 10, 3, QStringLiteral("b1")))->items.size() == 2; }, "GET",
         "/api/v1/payrolls?businessId=b1&page=3&limit=10&sortBy=createdDate&sortDir=desc&view=summary", "", pageOf("Payrolls"),
         0},
        {"payroll record, loader asked",
         [] { return valueOf(PayrollApi::getById(QStringLiteral("p1"), true))->id == QStringLiteral("r1"); }, "GET",
         "/api/v1/payrolls/p1", "", kWrapped("Payroll"), 1},
        {"payroll record, no loader",
         [] { return valueOf(PayrollApi::getById(QStringLiteral("p1"), false))->id == QStringLiteral("p1"); }, "GET",
         "/api/v1/payrolls/p1", "", R"({"data":{"id":"p1"}})", 0},
    };
    expectWire(backend, cases, loaderShown);
}

// A write: the call, its method and path, and whether it shows the loader.
struct WriteCase {
    const char* label;
    // Held as a function so that the request goes out inside the loop, after the route is scripted
    // and the loader count is noted, and not while the table is being built.
    std::function<bool()> call;
    std::string method;
    // Serves both as the scripted route and as the exact target expected, so a query string added
    // to a write would fail its row.
    std::string path;
    // The growth of loaderShown expected from this one call, not a running total.
    int loader;
};

// The records are filled with ids, and two of them with a foreign business, so that the body
// checks can tell what the API replaces or removes from what was simply never set.
TEST_F(HrAreasTest, WritesSendTheRecordInTheBusinessScopeWithoutItsId)
{
    Attendance attendance = Attendance::empty();
    attendance.id = QStringLiteral("a1");
    // Deliberately differs from the business passed to the call. The body must still say b1, so
    // the argument wins over what the record holds.
    attendance.businessId = QStringLiteral("other");
    Shift shift = Shift::empty();
    shift.id = QStringLiteral("s1");
    shift.businessId = QStringLiteral("other");
    LeaveRequest leave = LeaveRequest::empty();
    leave.id = QStringLiteral("l1");
    LeaveBalance balance = LeaveBalance::empty();
    balance.id = QStringLiteral("lb1");
    Payroll payroll = Payroll::empty();
    payroll.id = QStringLiteral("p1");
    // Padded, while the body is compared with "b1": the scope is trimmed before it is written into
    // the record.
    const QString b = QStringLiteral(" b1 ");
    // The generic parameter lets one helper take the task of each record type. It reports only
    // that a value arrived, as the content of the reply does not matter here.
    auto ok = [](auto task) { return valueOf(std::move(task)).has_value(); };
    // Shift, leave, balance and payroll writes show the loader when no flag is passed, and the
    // last row turns it off with false. The attendance rows pass the flag explicitly, once each
    // way.
    const std::vector<WriteCase> cases = {
        {"attendance create", [&] { return ok(AttendanceApi::create(attendance, b, false)); }, "POST", "/api/v1/attendances", 0},
        {"attendance update", [&] { return ok(AttendanceApi::update(QStringLiteral(" a1 "), attendance, b, true)); }, "PUT",
         "/api/v1/attendances/a1", 1},
        {"shift create", [&] { return ok(ShiftApi::create(shift, b)); }, "POST", "/api/v1/shifts", 1},
        {"shift update", [&] { return ok(ShiftApi::update(QStringLiteral("s1"), shift, b)); }, "PUT", "/api/v1/shifts/s1", 1},
        {"leave create", [&] { return ok(LeaveApi::create(leave, b)); }, "POST", "/api/v1/leaves", 1},
        {"leave update", [&] { return ok(LeaveApi::update(QStringLiteral("l1"), leave, b)); }, "PUT", "/api/v1/leaves/l1", 1},
        {"balance create", [&] { return ok(LeaveBalanceApi::create(balance, b)); }, "POST", "/api/v1/leave-balances", 1},
        {"balance update", [&] { return ok(LeaveBalanceApi::update(QStringLiteral("lb1"), balance, b)); }, "PUT",
         "/api/v1/leave-balances/lb1", 1},
        {"payroll create", [&] { return ok(PayrollApi::create(payroll, b)); }, "POST", "/api/v1/payrolls", 1},
        {"payroll update", [&] { return ok(PayrollApi::update(QStringLiteral("p1"), payroll, b)); }, "PUT", "/api/v1/payrolls/p1",
         1},
        {"payroll update quietly", [&] { return ok(PayrollApi::update(QStringLiteral("p1"), payroll, b, false)); }, "PUT",
         "/api/v1/payrolls/p1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Forgets the previous row's request, so that the count of one below belongs to this call
        // alone.
        backend.clearRequests();
        // The same bare record answers each area, so an id directly under data is enough for a
        // write to succeed.
        backend.on(c.method, c.path, ScriptedReply::json(200, R"({"data":{"id":"x"}})"));
        // The counter keeps growing over the rows, so the check uses the difference: a row that
        // expects 0 still passes after others have shown the loader.
        const int before = loaderShown;
        EXPECT_TRUE(c.call());
        EXPECT_EQ(loaderShown - before, c.loader);
        const auto sent = backend.requests();
        // Has to be an ASSERT: with no request sent, reading sent[0] below would run past the end
        // of the list.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].target, c.path);
        const boost::json::value parsed = boost::json::parse(sent[0].body);
        const auto& body = parsed.as_object();
        // On an update the id travels in the path only, and on a create the record's own id is
        // left out as well.
        EXPECT_FALSE(body.contains("id"));
        EXPECT_EQ(body.at("businessId"), "b1");
        // Both business members come from the one argument. The records set no home business here,
        // so its value can't have been copied from them.
        EXPECT_EQ(body.at("homeBusinessId"), "b1");
        // Two members are the business scope, so a size above 3 means that at least two more came
        // from the record itself.
        EXPECT_GT(body.size(), 3u) << "the record's own members travel too";
    }
}

// A row gives the call, the error code, the technical message and the text for the user. Blank
// input such as " " is refused just like an empty string.
TEST_F(HrAreasTest, GuardsRefuseBeforeSending)
{
    // The order of the checks shows in the rows. With both ids blank, the fetch with leaves
    // reports the business first. An update with a good id but no business gives VALIDATION_ERROR
    // with the joint message, where a create without a business gives BUSINESS_ID_REQUIRED.
    const std::vector<GuardCase> cases = {
        {"attendance list", [] { return errorOf(AttendanceApi::list({}, 10, 1, {}, QStringLiteral(" "), {})); },
         "BUSINESS_ID_REQUIRED", "tenant id is empty", "Please select a business first."},
        {"attendance walk", [] { return errorOf(AttendanceApi::listAll({}, 1, 10, QString())); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"attendance record", [] { return errorOf(AttendanceApi::getById(QStringLiteral(" "))); }, "VALIDATION_ERROR",
         "id is empty", "Invalid attendance id."},
        {"attendance create", [] { return errorOf(AttendanceApi::create(Attendance::empty(), QString(), true)); },
         "BUSINESS_ID_REQUIRED", "businessId is empty", "Please select a business first."},
        {"attendance update",
         [] { return errorOf(AttendanceApi::update(QStringLiteral("a1"), Attendance::empty(), QString(), true)); },
         "VALIDATION_ERROR", "id or businessId is empty", "Please select a business and try again."},
        {"with leaves, both blank", [] { return errorOf(AttendanceApi::fetchWithLeaves(QString(), QString())); },
         "BUSINESS_ID_REQUIRED", "businessId is empty", "Please select a business first."},
        {"with leaves, no employee",
         [] { return errorOf(AttendanceApi::fetchWithLeaves(QStringLiteral("b1"), QStringLiteral(" "))); },
         "EMPLOYEE_ID_REQUIRED", "employeeId is empty", "Employee information is missing."},
        {"shift walk", [] { return errorOf(ShiftApi::listAll(QStringLiteral(" "))); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"shift update", [] { return errorOf(ShiftApi::update(QString(), Shift::empty(), QStringLiteral("b1"))); },
         "VALIDATION_ERROR", "id or businessId is empty", "Please select a business and try again."},
        {"leave record", [] { return errorOf(LeaveApi::getById(QString())); }, "VALIDATION_ERROR", "id is empty",
         "Invalid leave id."},
        {"leave walk with loader", [] { return errorOf(LeaveApi::listAll(true, QStringLiteral(" "))); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"balance record", [] { return errorOf(LeaveBalanceApi::getById(QString())); }, "VALIDATION_ERROR", "id is empty",
         "Invalid leave balance id."},
        {"balance list", [] { return errorOf(LeaveBalanceApi::list({}, 10, 1, QString())); }, "BUSINESS_ID_REQUIRED",
         "tenant id is empty", "Please select a business first."},
        {"payroll record", [] { return errorOf(PayrollApi::getById(QString(), true)); }, "VALIDATION_ERROR", "id is empty",
         "Invalid payroll id."},
        {"payroll create", [] { return errorOf(PayrollApi::create(Payroll::empty(), QString())); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"day close", [] { return errorOf(BusinessDayApi::closeDay(QStringLiteral(" "), {})); }, "VALIDATION_ERROR",
         "id is empty", "Invalid business day id."},
        {"day by id", [] { return errorOf(BusinessDayApi::getById(QString())); }, "VALIDATION_ERROR", "id is empty",
         "Invalid business day id."},
        {"active day", [] { return errorOf(BusinessDayApi::getActive(QStringLiteral(" "), true)); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"active status", [] { return errorOf(BusinessDayApi::getActiveStatus(QString(), true)); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"day list", [] { return errorOf(BusinessDayApi::list(QString())); }, "BUSINESS_ID_REQUIRED", "businessId is empty",
         "Please select a business first."},
        {"HR summary", [] { return errorOf(HrDashboardApi::fetchSummary(QStringLiteral(" "), QStringLiteral("e1"))); },
         "BUSINESS_ID_REQUIRED", "businessId is empty", "Please select a business first."},
    };
    expectGuards(backend, cases);
    // Several rows ask for the loader, such as the attendance create and the leave walk. It must
    // stay hidden for them too, so the guard has to run before the loader is shown.
    EXPECT_EQ(loaderShown, 0);
}

// Builds a JSON array with running ids: records(3, 200) gives r200, r201 and r202, and a count of
// 0 gives []. The comma goes before each record but the first.
std::string records(int count, int from)
{
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += std::string(i ? "," : "") + R"({"id":"r)" + std::to_string(from + i) + R"("})";
    return out + "]";
}

// A back end whose every page is full and says another follows.
ScriptedReply fullPage(const RecordedRequest& r)
{
    // The target must contain page=, as the position found is used without a check. Reading the
    // number stops at the first character that is not a digit, so "page=2&limit=100" gives 2.
    const auto at = r.target.find("page=");
    const int page = std::stoi(r.target.substr(at + 5));
    // Page 1 holds r100 to r199 and page 2 holds r200 to r299, so ids never repeat between pages.
    // There are 100 records whatever limit was asked for, and hasNext stays true, so a walk over
    // these pages can end only by its own limits.
    ScriptedReply reply = ScriptedReply::json(
        200, R"({"data":)" + records(100, page * 100) + R"(,"meta":{"pagination":{"page":1,"hasNext":true}}})");
    // Walks of hundreds of pages: compressing each in the fake server cost more than the walk.
    reply.compress = false;
    return reply;
}

TEST_F(HrAreasTest, WalksKeepTheirLimits)
{
    // Attendance: page size clamped, the record cap cuts a page.
    backend.onRequest("GET", "/api/v1/attendances", &fullPage);
    // The page brings 100 records and the cap of 10 cuts it, so ten come back from a single
    // request.
    auto attendance = valueOf(AttendanceApi::listAll({}, 1, 10, QStringLiteral("b1")));
    ASSERT_TRUE(attendance.has_value());
    EXPECT_EQ(attendance->size(), 10);
    ASSERT_EQ(backend.requests().size(), 1u);
    // Without a size argument the walk asks for pages of 100, even though only 10 records are
    // wanted.
    EXPECT_NE(backend.requests()[0].target.find("page=1&limit=100&"), std::string::npos);
    // A size of 0 is raised to 1 and 500 is lowered to 100. The closing ampersand matters: without
    // it "limit=1" would also match limit=100 and the first pair would prove nothing.
    for (const auto& [size, limit] : {std::pair{0, "limit=1&"}, std::pair{500, "limit=100&"}}) {
        backend.clearRequests();
        ASSERT_TRUE(valueOf(AttendanceApi::listAll({}, 1, 1, QStringLiteral("b1"), size)));
        EXPECT_NE(backend.requests()[0].target.find(limit), std::string::npos) << size;
    }

    // Leave: 500 records over full pages stop after page 5 with exactly 500; the filters go to
    // every page and the loader shows once around the walk.
    backend.clearRequests();
    backend.onRequest("GET", "/api/v1/leaves", &fullPage);
    // The final argument, 500, is the record cap. The status is a single space here, which must be
    // dropped just like an empty one.
    auto leaves = valueOf(
        LeaveApi::listAll(true, QStringLiteral("b1"), boost::json::object{{"employeeId", "e1"}, {"status", " "}}, 50, 500));
    ASSERT_TRUE(leaves.has_value());
    EXPECT_EQ(leaves->size(), 500);
    const auto leavePages = backend.requests();
    // Five pages of 100 reach the cap exactly, so no sixth request may follow although the fifth
    // reply still says that more exist.
    ASSERT_EQ(leavePages.size(), 5u);
    for (const auto& r : leavePages) {
        EXPECT_NE(r.target.find("&view=summary&employeeId=e1"), std::string::npos) << r.target;
        EXPECT_EQ(r.target.find("status="), std::string::npos) << r.target;
    }
    // These are totals since the start of the test. A value of 1 therefore also shows that the
    // attendance walks above did not show the loader.
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);

    // A failed page fails the walk and still hides the loader.
    backend.on("GET", "/api/v1/leaves", ScriptedReply::json(500, R"({"success":false,"error":{"code":"BOOM"}})"));
    // Awaited directly, because the failure itself is examined. The first half of the check below
    // covers a call that gave no result at all, before the result is looked into.
    auto failed = await(LeaveApi::listAll(true, QStringLiteral("b1")));
    ASSERT_TRUE(failed && failed->isFailure());
    EXPECT_EQ(failed->error()->code(), QStringLiteral("BOOM"));
    EXPECT_EQ(loaderShown, 2);
    // Shown and hidden counts must stay equal. A walk that left early on the failed page without
    // hiding the loader would leave this at 1.
    EXPECT_EQ(loaderHidden, 2);

    // Payroll: a back end that always has more ends after page 200 (20000 payrolls).
    backend.clearRequests();
    backend.onRequest("GET", "/api/v1/payrolls", &fullPage);
    // Two hundred round trips: about 7 s on a busy machine, so the hang guard is wider here.
    auto payrolls = valueOf(PayrollApi::listAll(QStringLiteral("b1")), std::chrono::seconds(45));
    ASSERT_TRUE(payrolls.has_value());
    EXPECT_EQ(payrolls->size(), 20000);
    // The replies never stop promising another page, so a walk without its own page limit would go
    // past 200 requests.
    EXPECT_EQ(backend.requests().size(), 200u);
}

// Covers two things: what happens to balances on their way out, and how the active day and its
// status are read when the reply holds little or nothing.
TEST_F(HrAreasTest, BusinessDayRoundsBalancesAndReadsEmptyReplies)
{
    // Only the balance changes on the way out: 1234.567 is sent as 1234.57, while businessId and
    // eodMode pass through as they are.
    const boost::json::object open{{"businessId", "b1"}, {"openingBalance", 1234.567}, {"eodMode", "manual"}};
    // A whole number goes through the same rounding and is expected in the body as 10.0.
    const boost::json::object whole{{"openingBalance", 10}};
    // 1.005 is held as 1.00499…: its two-place text is 1.00.
    const boost::json::object binaryHalf{{"openingBalance", 1.005}};
    // A balance given as text is not a number to round, so it is sent as the same string with all
    // three decimals.
    const boost::json::object asText{{"openingBalance", "12.345"}};
    // Rounds down to 99.99. The notes keep their spaces, although the day id passed beside them is
    // trimmed for the path.
    const boost::json::object close{{"actualClosingBalance", 99.994}, {"closingNotes", " n "}};
    // Shared by the open, close, active and by-id rows. The close row checks isOpen() because the
    // result follows the status in the reply, and this reply says open.
    const std::string day = R"({"data":{"businessDay":{"id":"d1","status":"open"}}})";
    const std::vector<WireCase> cases = {
        {"open rounds", [&] { return valueOf(BusinessDayApi::openDay(open))->id == QStringLiteral("d1"); }, "POST",
         "/api/v1/business-days/open", R"({"businessId":"b1","openingBalance":1234.57,"eodMode":"manual"})", day, 1},
        {"open whole", [&] { return valueOf(BusinessDayApi::openDay(whole)).has_value(); }, "POST", "/api/v1/business-days/open",
         R"({"openingBalance":10.0})", day, 1},
        {"open as its two-place text", [&] { return valueOf(BusinessDayApi::openDay(binaryHalf)).has_value(); }, "POST",
         "/api/v1/business-days/open", R"({"openingBalance":1.0})", day, 1},
        {"open text", [&] { return valueOf(BusinessDayApi::openDay(asText)).has_value(); }, "POST", "/api/v1/business-days/open",
         R"({"openingBalance":"12.345"})", day, 1},
        {"close", [&] { return valueOf(BusinessDayApi::closeDay(QStringLiteral(" d1 "), close))->isOpen(); }, "POST",
         "/api/v1/business-days/d1/close", R"({"actualClosingBalance":99.99,"closingNotes":" n "})", day, 1},
        {"active empty object", [] { return valueOf(BusinessDayApi::getActive(QStringLiteral(" b1 ")))->id.isEmpty(); }, "GET",
         "/api/v1/business-days/active?businessId=b1", "", R"({"data":{}})", 0},
        {"active day", [] { return valueOf(BusinessDayApi::getActive(QStringLiteral("b1"), true))->id == QStringLiteral("d1"); },
         "GET", "/api/v1/business-days/active?businessId=b1", "", day, 1},
        {"status without data",
         [] {
             // With no data member in the reply, the status is built from the question: not open,
             // "closed", and the business that was asked about, already trimmed.
             auto s = valueOf(BusinessDayApi::getActiveStatus(QStringLiteral(" b1 "), false));
             return !s->open && s->businessId == QStringLiteral("b1") && s->status == QStringLiteral("closed");
         },
         "GET", "/api/v1/business-days/active/status?businessId=b1", "", R"({"success":true})", 0},
        {"status array",
         [] {
             // Here data exists but is an array, and the result differs from the row above: the
             // business and status texts stay empty and nothing is filled in from the argument.
             auto s = valueOf(BusinessDayApi::getActiveStatus(QStringLiteral("b1"), true));
             return !s->open && s->businessId.isEmpty() && s->status.isEmpty();
         },
         "GET", "/api/v1/business-days/active/status?businessId=b1", "", R"({"data":[1]})", 1},
        {"status open",
         [] { return valueOf(BusinessDayApi::getActiveStatus(QStringLiteral("b1"), false))->dayId == QStringLiteral("d1"); },
         "GET", "/api/v1/business-days/active/status?businessId=b1", "",
         R"({"data":{"open":true,"dayId":"d1","businessId":"b1"}})", 0},
        {"list", [] { return valueOf(BusinessDayApi::list(QStringLiteral("b1")))->items.size() == 2; }, "GET",
         "/api/v1/business-days?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc", "",
         R"({"data":{"businessDays":[{"id":"d1"},{"id":"d2"}]}})", 0},
        {"by id", [] { return valueOf(BusinessDayApi::getById(QStringLiteral("d 1")))->id == QStringLiteral("d1"); }, "GET",
         "/api/v1/business-days/d%201", "", day, 0},
    };
    expectWire(backend, cases, loaderShown);
}

// Each of the two replies carries only one of the lists, so the test also shows that a missing
// list reads as empty and does not fail the bundle.
TEST_F(HrAreasTest, AttendanceWithLeavesReadsBothLists)
{
    backend.on("GET", "/api/v1/attendances/with-leaves",
               ScriptedReply::json(200, R"({"data":{"Attendances":[{"id":"a1"},3,{"id":"a2"}]}})"));
    auto bundle = valueOf(AttendanceApi::fetchWithLeaves(QStringLiteral(" b1 "), QStringLiteral(" e1 ")));
    ASSERT_TRUE(bundle.has_value());
    // The 3 between the two records is not an object and is skipped, which leaves two.
    EXPECT_EQ(bundle->attendances.size(), 2);
    EXPECT_TRUE(bundle->approvedLeaves.isEmpty());
    EXPECT_EQ(backend.requests()[0].target, "/api/v1/attendances/with-leaves?businessId=b1&employeeId=e1");
    // Scripting the same route again replaces the earlier reply, so the second fetch sees the
    // leaves alone.
    backend.on("GET", "/api/v1/attendances/with-leaves",
               ScriptedReply::json(200, R"({"data":{"ApprovedLeaves":[{"id":"l1"}]}})"));
    bundle = valueOf(AttendanceApi::fetchWithLeaves(QStringLiteral("b1"), QStringLiteral("e1")));
    ASSERT_TRUE(bundle.has_value());
    EXPECT_EQ(bundle->approvedLeaves.size(), 1);
}

// Missing members fall back to zero or empty, but a member that is present with text where a
// number belongs fails the whole summary.
TEST_F(HrAreasTest, HrSummaryDefaultsWhatIsMissingAndRefusesNonNumbers)
{
    struct Case {
        const char* label;
        // Raw JSON placed as the value of data, so a row can also send something that is not an
        // object.
        const char* data;
        // When false, the three counts after it are not looked at, because the loop moves on once
        // the error is checked.
        bool parses;
        // Fractions are cut off, not rounded: 12.9 is read as 12.
        int64_t employees;
        // Also acts as a switch: a value above zero turns on the detailed checks at the end of the
        // loop, which fit the "figures" row alone.
        int chartPoints;
        // The "figures" row expects 2 because the entry "text" is kept as an empty record. This
        // differs from the paged lists, where an entry that is not an object is dropped.
        int recent;
    } cases[] = {
        {"empty object", "{}", true, 0, 0, 0},
        {"not an object", "[1,2]", true, 0, 0, 0},
        {"figures", R"({"employeeCount":12.9,"attendanceChartData":[{"title":5}],"recentAttendance":["text",{"id":"a1"}],
                        "payrollStats":{"totalThisMonth":3,"totalAmountThisMonth":1500.5}})",
         true, 12, 1, 2},
        {"count as text", R"({"employeeCount":"12"})", false, 0, 0, 0},
        {"chart value as text", R"({"attendanceChartData":[{"title":"Mon","value":"3"}]})", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        backend.clearRequests();
        backend.on("GET", "/api/v1/hr/dashboard-summary", ScriptedReply::json(200, std::string(R"({"data":)") + c.data + "}"));
        // Awaited directly because some rows expect a failure. The blank employee is not an error
        // here: it is left out of the query, while a blank business would be refused.
        auto r = await(HrDashboardApi::fetchSummary(QStringLiteral(" b1 "), QStringLiteral(" ")));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(backend.requests()[0].target, "/api/v1/hr/dashboard-summary?businessId=b1");
        if (!c.parses) {
            ASSERT_TRUE(r->isFailure());
            // The HTTP reply is a 200, so the failure comes from reading the body: "12" in quotes
            // is not accepted as a count.
            EXPECT_EQ(r->error()->code(), QStringLiteral("PARSE_ERROR"));
            // A failed result has no summary to read, so the checks below must be skipped.
            continue;
        }
        ASSERT_TRUE(r->isSuccess()) << r->toString().toStdString();
        const auto& s = *r->data();
        EXPECT_EQ(s.employeeCount, c.employees);
        EXPECT_EQ(s.attendanceChartData.size(), c.chartPoints);
        EXPECT_EQ(s.recentAttendance.size(), c.recent);
        if (c.chartPoints) {
            // The title was sent as the number 5 and is read as text, so the leniency goes one
            // way: a number may stand for text, but text may not stand for a number.
            EXPECT_EQ(s.attendanceChartData[0].title, QStringLiteral("5"));
            // The chart point has no value member, which reads as zero. The same member given as
            // "3" fails in the last row.
            EXPECT_TRUE(s.attendanceChartData[0].value.isZero());
            EXPECT_TRUE(s.recentAttendance[0].id.isEmpty());
            EXPECT_EQ(s.payrollStats.totalThisMonth, 3);
            // Compared as text, so the amount must keep its decimal form and come back as 1500.5.
            EXPECT_EQ(s.payrollStats.totalAmountThisMonth.toString(), QStringLiteral("1500.5"));
        }
    }
    // The rows above leave the employee blank, so this last call checks the other side: an
    // employee that is given is trimmed and added after the business.
    backend.clearRequests();
    backend.on("GET", "/api/v1/hr/dashboard-summary", ScriptedReply::json(200, R"({"data":{}})"));
    ASSERT_TRUE(valueOf(HrDashboardApi::fetchSummary(QStringLiteral("b1"), QStringLiteral(" e1 "))));
    EXPECT_EQ(backend.requests()[0].target, "/api/v1/hr/dashboard-summary?businessId=b1&employeeId=e1");
}

} // namespace hr_test
