// The roles, platform team, enterprise and dashboard areas over real HTTP: each operation's
// request and decoded reply, the staff bodies (the PIN only at creation), the guards, the
// enterprise reply map, the dashboard payloads, and the platform-wide calls that carry no
// business header.
#include "staff_area_wire.h"

#include "data/remote/v1/dashboards/dashboard_apis.h"
#include "data/remote/v1/enterprise/enterprise_features_api.h"
#include "data/remote/v1/platform_team/platform_team_api.h"
#include "data/remote/v1/roles/roles_api.h"

using namespace remotetest;
using namespace staffwire;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace admin_test {

// Every test here starts signed in with an access and a refresh token, so a header that is absent
// from a request was left out by the call and not merely unavailable. The dashboard test at the
// end depends on this.
class AdminAreasTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        // This override replaces the base version, and googletest calls only the most derived one,
        // so the shared set-up has to be run by hand, and before the tokens are stored.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

// The sample is shaped to expose mistakes. The name has spaces around it, so a body with "Dee"
// proves trimming; the PIN is set, so an update body without it proves that it was dropped. Fields
// left as User::empty() gives them appear as "" or [] in the create body and are absent from the
// update body.
User staffMember()
{
    User u = User::empty();
    u.id = QStringLiteral("r1");
    u.name = QStringLiteral(" Dee ");
    u.userId = QStringLiteral("dee");
    u.phoneNo = QStringLiteral("+44");
    u.pinCode = QStringLiteral("654321");
    u.role = QStringLiteral("CASHIER");
    u.status = QStringLiteral("01");
    return u;
}

// Two tables share one sample member: first the calls that reach the back end, then the calls that
// must be refused before anything is sent.
TEST_F(AdminAreasTest, RolesSendStaffBodiesAndNeverKeepAPin)
{
    const User member = staffMember();
    // The reply carries a PIN on purpose. Without one, the check for an empty PIN below would pass
    // even if the decoder copied it.
    const std::string one = R"({"data":{"role":{"id":"r1","name":"Dee","pinCode":"654321"}}})";
    // Holds for a user that was decoded, has the right id and has an empty PIN. The task is taken
    // by value and moved on, because valueOf consumes it. The create row uses it too: the PIN goes
    // out in the request, yet the user handed back has none.
    auto noPin = [](auto task) {
        auto u = valueOf(std::move(task));
        return u && u->id == QStringLiteral("r1") && u->pinCode.isEmpty();
    };
    // A row reads: label, call, method, full target with its query, expected body ("" for none),
    // scripted reply, and how often the loader is shown. The id is accepted both under data.role
    // and directly under data, hence the wrapped and the bare row.
    const std::vector<WireCase> cases = {
        {"list",
         [] {
             // The two zeros are out of range as limit and page and go out as limit=10 and page=1.
             // The business id is trimmed, and the extra filter is appended after the fixed sort
             // and view parameters.
             return valueOf(RolesApi::list(QStringLiteral(" b1 "), {}, boost::json::object{{"role", "RIDER"}}, 0, 0, true))
                        ->items.size()
                 == 1;
         },
         "GET", "/api/v1/roles?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc&view=summary&role=RIDER", "",
         R"({"data":[{"id":"r1"}],"meta":{"pagination":{"page":1}}})", 1},
        {"get wrapped", [&] { return noPin(RolesApi::getById(QStringLiteral(" r1 "))); }, "GET", "/api/v1/roles/r1", "", one, 1},
        {"get bare", [&] { return noPin(RolesApi::getById(QStringLiteral("r1"))); }, "GET", "/api/v1/roles/r1", "",
         R"({"data":{"id":"r1","pinCode":"654321"}})", 1},
        {"create", [&] { return noPin(RolesApi::create(member, QStringLiteral(" b1 "), QStringLiteral(" pw "))); }, "POST",
         "/api/v1/roles",
         R"({"name":"Dee","userId":"dee","email":"","imageUrl":"","phoneNo":"+44","pinCode":"654321","department":"","documents":[],"emergencyContact":"","status":"01","loginMode":"","address":"","role":"CASHIER","shiftCode":"","createdBy":"","firebaseToken":"","businessId":"b1","homeBusinessId":"b1","password":"pw"})",
         one, 0},
        {"update", [&] { return noPin(RolesApi::update(QStringLiteral("r1"), member, QStringLiteral("b1"))); }, "PUT",
         "/api/v1/roles/r1",
         R"({"businessId":"b1","homeBusinessId":"b1","name":"Dee","userId":"dee","phoneNo":"+44","status":"01","role":"CASHIER"})",
         one, 0},
        {"update every text",
         [&] {
             // The counterpart of the row above: once a text is filled in, it joins the update
             // body, and so does a document list that is not empty. The copied member still has
             // PIN 654321, and the expected body shows that an update leaves it out even when all
             // else is sent.
             User u = member;
             u.email = QStringLiteral(" dee@example.com ");
             u.imageUrl = QStringLiteral("https://img/dee.png");
             u.department = QStringLiteral("Kitchen");
             u.emergencyContact = QStringLiteral("+45");
             u.loginMode = QStringLiteral("PIN");
             u.address = QStringLiteral("1 High St");
             u.shiftCode = QStringLiteral("S1");
             u.createdBy = QStringLiteral("owner");
             u.firebaseToken = QStringLiteral("device");
             u.documents = {QStringLiteral("https://img/id.png")};
             return noPin(RolesApi::update(QStringLiteral(" r1 "), u, QStringLiteral(" b1 ")));
         },
         "PUT", "/api/v1/roles/r1",
         R"({"businessId":"b1","homeBusinessId":"b1","name":"Dee","userId":"dee","email":"dee@example.com","imageUrl":"https://img/dee.png","phoneNo":"+44","department":"Kitchen","emergencyContact":"+45","status":"01","loginMode":"PIN","address":"1 High St","role":"CASHIER","shiftCode":"S1","createdBy":"owner","firebaseToken":"device","documents":["https://img/id.png"]})",
         one, 0},
        {"reset PIN only",
         [&] {
             // The password is a single space and counts as not given, so its key is missing from
             // the body, while the PIN is trimmed from " 112233 " to "112233". If both were blank
             // the call would be refused, as the last guard row shows.
             return noPin(RolesApi::resetCredentials(QStringLiteral("r1"), QStringLiteral("b1"), QStringLiteral(" "),
                                                     QStringLiteral(" 112233 ")));
         },
         "PATCH", "/api/v1/roles/r1", R"({"businessId":"b1","homeBusinessId":"b1","pinCode":"112233"})", one, 0},
        {"delete", [] { return *valueOf(RolesApi::remove(QStringLiteral("r/1"), false)); }, "DELETE", "/api/v1/roles/r%2F1", "",
         R"({"data":"gone"})", 0},
    };
    // The loader counter is handed over to be held against the last number of each row. List
    // passes true and expects 1; delete passes false and expects 0.
    expectWire(backend, cases, loaderShown);

    // Each row gives the error code, the technical message and the text for the user. The rows
    // also fix the order of the checks: "update id first" has a blank id, an empty user and a
    // blank business, and must be refused for the id. "create name" leaves several required fields
    // empty and must hear about the name first.
    const std::vector<GuardCase> guards = {
        {"list", [] { return errorOf(RolesApi::list(QStringLiteral(" "), {}, {}, 10, 1, true)); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"walk", [] { return errorOf(RolesApi::listAll(QString(), true)); }, "BUSINESS_ID_REQUIRED", "businessId is empty",
         "Please select a business first."},
        {"get", [] { return errorOf(RolesApi::getById(QString())); }, "BAD_REQUEST", "id is empty", "Role user id is required."},
        {"delete", [] { return errorOf(RolesApi::remove(QStringLiteral(" "), true)); }, "BAD_REQUEST", "id is empty",
         "Role user id is required for delete."},
        {"update id first", [] { return errorOf(RolesApi::update(QString(), User::empty(), QString())); }, "BAD_REQUEST",
         "id is empty", "Role user id is required."},
        {"create business", [&] { return errorOf(RolesApi::create(member, QString())); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"create name", [] { return errorOf(RolesApi::create(User::empty(), QStringLiteral("b1"))); }, "VALIDATION_ERROR",
         "name is required", "Name is required."},
        {"create phone",
         [&] {
             // The name is valid here, so the check gets as far as the phone number. A single
             // space counts as missing, just like an empty text.
             User u = member;
             u.phoneNo = QStringLiteral(" ");
             return errorOf(RolesApi::create(u, QStringLiteral("b1")));
         },
         "VALIDATION_ERROR", "phoneNo is required", "Phone number is required."},
        {"update role",
         [&] {
             // The role is the only thing wrong with this copy, which shows that an update checks
             // the required fields too, not only a create.
             User u = member;
             u.role.clear();
             return errorOf(RolesApi::update(QStringLiteral("r1"), u, QStringLiteral("b1")));
         },
         "VALIDATION_ERROR", "role is required", "Role is required."},
        {"reset nothing",
         [] { return errorOf(RolesApi::resetCredentials(QStringLiteral("r1"), QStringLiteral("b1"), {}, QStringLiteral(" "))); },
         "VALIDATION_ERROR", "password or pinCode required", "Enter a new password or PIN to reset credentials."},
    };
    // The rows above have already raised the counter, so the guards are measured from here. An
    // unchanged count proves that a refused call stops before the loader comes up, although some
    // of these calls ask for it.
    const int before = loaderShown;
    expectGuards(backend, guards);
    EXPECT_EQ(loaderShown, before);
}

// Follows the walk over two pages. Page 1 gives r1 and says hasNext, so page 2 is asked for; that
// one gives r2 and no pagination at all, which must end the walk.
TEST_F(AdminAreasTest, RolesWalkShowsTheLoaderForTheFirstPageOnly)
{
    // One handler serves both pages and chooses by the query, since a fixed reply would announce a
    // next page again and again.
    backend.onRequest("GET", "/api/v1/roles", [](const RecordedRequest& r) {
        // The ampersand belongs to the match: "page=1" alone would also be found in "page=10" or
        // "page=12".
        if (r.target.find("page=1&") != std::string::npos)
            return ScriptedReply::json(200, R"({"data":[{"id":"r1"}],"meta":{"pagination":{"page":1,"hasNext":true}}})");
        return ScriptedReply::json(200, R"({"data":[{"id":"r2"}]})");
    });
    auto all = valueOf(RolesApi::listAll(QStringLiteral("b1"), true));
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 2);
    // Exactly two. A walk that did not take the missing pagination as the end would ask for a
    // third page and be given r2 again.
    EXPECT_EQ(backend.requests().size(), 2u);
    // The loader was asked for with true and two pages were fetched, yet it may appear once only,
    // or it would flicker from page to page.
    EXPECT_EQ(loaderShown, 1);
}

// Here the lists sit under data.records. The test covers how lenient the reading is, which shapes
// are still refused, and the one id that is stopped before sending.
TEST_F(AdminAreasTest, PlatformTeamReadsRecordsAndRoles)
{
    // The reads expect no loader and the writes expect one. In the first row the text "x" among
    // the records is skipped rather than failing the whole list; in the second a missing records
    // key simply means an empty list.
    const std::vector<WireCase> cases = {
        {"members", [] { return valueOf(PlatformTeamApi::listMembers())->size() == 1; }, "GET",
         "/api/v1/platform-team/members?page=1&limit=50", "", R"({"data":{"records":[{"id":"m1"},"x"]}})", 0},
        {"members without records", [] { return valueOf(PlatformTeamApi::listMembers())->isEmpty(); }, "GET",
         "/api/v1/platform-team/members?page=1&limit=50", "", R"({"data":{}})", 0},
        {"roles",
         [] {
             // Three records pin the defaults of the two flags. A role is active unless isActive
             // is false: OPS lacks the key and X has null, and both are active. It is a system
             // role only on a real JSON true, so the text "true" of OPS does not count, while Y is
             // an inactive system role.
             auto roles = valueOf(PlatformTeamApi::listRoles());
             return roles->size() == 3 && roles->at(0).isActive && !roles->at(0).isSystem && roles->at(1).isActive
                 && !roles->at(2).isActive && roles->at(2).isSystem;
         },
         "GET", "/api/v1/platform-team/roles", "",
         R"({"data":{"records":[{"code":"OPS","isSystem":"true"},{"code":"X","isActive":null},{"code":"Y","isActive":false,"isSystem":true}]}})",
         0},
        {"create member",
         [] {
             // The object is passed through as the body unchanged, and the reply's data comes back
             // as a raw map, so a key lookup is all there is to check.
             return valueOf(PlatformTeamApi::createMember(boost::json::object{{"name", "Eve"}, {"role", "OPS"}}))->contains("id");
         },
         "POST", "/api/v1/platform-team/members", R"({"name":"Eve","role":"OPS"})", R"({"data":{"id":"m2"}})", 1},
        {"create role",
         [] {
             // The order of the arguments is code, description, name, and all three are strings,
             // so a mix-up would compile. The different values "d" and "Ops" make it show in the
             // body.
             return valueOf(PlatformTeamApi::createRole(QStringLiteral("OPS"), QStringLiteral("d"), QStringLiteral("Ops")))->code
                 == QStringLiteral("OPS");
         },
         "POST", "/api/v1/platform-team/roles", R"({"code":"OPS","name":"Ops","description":"d"})", R"({"data":{"code":"OPS"}})",
         1},
        {"member role",
         [] { return valueOf(PlatformTeamApi::updateMemberRole(QStringLiteral("m 2"), QStringLiteral("ADMIN"))).has_value(); },
         "PATCH", "/api/v1/platform-team/members/m%202/role", R"({"role":"ADMIN"})", R"({"data":{"id":"m 2"}})", 1},
        {"seed", [] { return valueOf(PlatformTeamApi::seedDefaultRoles()).has_value(); }, "POST",
         "/api/v1/platform-team/roles/seed-defaults", "", R"({"data":[1,2]})", 1},
    };
    // The seed row answers with a list, [1,2], and must still succeed, whereas a list in reply to
    // creating a member is an error in the table below.
    expectWire(backend, cases, loaderShown);

    // Replies that arrive with status 200 but in a shape that cannot be read. A missing records
    // key was fine above; records holding an object must be a parse error, so that a changed reply
    // is not mistaken for an empty team.
    struct Bad {
        const char* label;
        std::function<std::optional<remote::ApiError>()> call;
        const char* method;
        const char* path;
        const char* reply;
    } bad[] = {
        {"records not a list", [] { return errorOf(PlatformTeamApi::listRoles()); }, "GET", "/api/v1/platform-team/roles",
         R"({"data":{"records":{"a":1}}})"},
        {"member not an object", [] { return errorOf(PlatformTeamApi::createMember({})); }, "POST",
         "/api/v1/platform-team/members", R"({"data":[1]})"},
    };
    for (const auto& b : bad) {
        // Names the row in any failure below, as the checks are the same for all rows.
        SCOPED_TRACE(b.label);
        backend.on(b.method, b.path, ScriptedReply::json(200, b.reply));
        const auto error = b.call();
        // Must be fatal: the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), QStringLiteral("PARSE_ERROR"));
    }
    // Only an id that would leave an empty path segment stops before sending, by the shared refusal.
    const auto empty = errorOf(PlatformTeamApi::updateMemberRole(QString(), QStringLiteral("ADMIN")));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->code(), QStringLiteral("VALIDATION_ERROR"));
    EXPECT_EQ(empty->userMessage(), QStringLiteral("The record id is not valid."));
}

// Unlike the roles area, which trims " r1 " to r1, this one sends ids and roles untouched. " m2 "
// becomes %20m2%20 in the path. An id of one space becomes %20, which is a segment that is not
// empty, so it is sent; only the empty id of the test above is refused.
TEST_F(AdminAreasTest, PlatformTeamSendsTheMemberIdAsTheConsoleHoldsIt)
{
    const std::vector<WireCase> cases = {
        {"spaces around kept",
         [] { return valueOf(PlatformTeamApi::updateMemberRole(QStringLiteral(" m2 "), QStringLiteral("OPS"))).has_value(); },
         "PATCH", "/api/v1/platform-team/members/%20m2%20/role", R"({"role":"OPS"})", R"({"data":{"id":"m2"}})", 1},
        {"role sent as given",
         [] { return valueOf(PlatformTeamApi::updateMemberRole(QStringLiteral("m3"), QStringLiteral(" OPS"))).has_value(); },
         "PATCH", "/api/v1/platform-team/members/m3/role", R"({"role":" OPS"})", R"({"data":{"id":"m3"}})", 1},
        {"blank id goes to the back end",
         [] { return valueOf(PlatformTeamApi::updateMemberRole(QStringLiteral(" "), QString())).has_value(); }, "PATCH",
         "/api/v1/platform-team/members/%20/role", R"({"role":""})", R"({"data":{"id":"x"}})", 1},
    };
    expectWire(backend, cases, loaderShown);
}

// These calls have no model types and give back a map whatever data is. An object comes through as
// it is, a list goes under "records", a single value under "value", and a reply without data gives
// an empty map.
TEST_F(AdminAreasTest, EnterpriseReadsAndActionsAnswerRawMaps)
{
    using E = EnterpriseFeaturesApi;
    // False both when the call failed and when the key is missing. The rows below capture this
    // helper by value, which is cheap as it holds nothing itself.
    auto has = [](auto task, const char* key) {
        auto map = valueOf(std::move(task));
        return map && map->contains(key);
    };
    // Shared by the rows that are about the request. Finding "ok" at the top level shows that data
    // was unwrapped and not nested once more.
    const char* object = R"({"data":{"ok":true}})";
    // The GET rows expect no loader and the POST rows expect one. A blank business leaves
    // businessId out of the query instead of being refused, and scheduler runs ask for 20 entries
    // where the other paged lists ask for 10. The checkout amounts must travel as JSON numbers,
    // 1500 and 12.5, not as texts.
    const std::vector<WireCase> cases = {
        {"audit logs, blank business", [=] { return has(E::listAuditLogs(QStringLiteral(" ")), "ok"); }, "GET",
         "/api/v1/audit-logs?page=1&limit=10", "", object, 0},
        {"docx templates", [=] { return has(E::listDocxTemplates(QStringLiteral(" b1 ")), "ok"); }, "GET",
         "/api/v1/docx-templates?page=1&limit=10&businessId=b1", "", object, 0},
        {"card payments as records",
         [=] {
             // A size of 1 matters as much as the two records: it shows that the pagination in
             // meta is not added to the map.
             auto map = valueOf(E::listStripePayments(QStringLiteral("b1")));
             return map->size() == 1 && map->at("records").as_array().size() == 2;
         },
         "GET", "/api/v1/stripe/payments?page=1&limit=10&businessId=b1", "", R"({"data":[1,2],"meta":{"pagination":{"page":1}}})",
         0},
        {"scheduler runs", [=] { return has(E::listSchedulerRuns(), "ok"); }, "GET", "/api/v1/scheduler/runs?page=1&limit=20", "",
         object, 0},
        {"scheduler jobs as a value",
         [=] {
             // The data is the bare number 3, so it has no keys of its own and is reached through
             // "value".
             auto map = valueOf(E::listSchedulerJobs());
             return map->size() == 1 && map->at("value") == 3;
         },
         "GET", "/api/v1/scheduler/jobs", "", R"({"data":3})", 0},
        {"recurring", [=] { return has(E::listRecurringSchedules(QStringLiteral("b1")), "ok"); }, "GET",
         "/api/v1/recurring-schedules?page=1&limit=10&businessId=b1", "", object, 0},
        {"documents", [=] { return has(E::listDocuments(QStringLiteral("b1")), "ok"); }, "GET",
         "/api/v1/documents?page=1&limit=10&businessId=b1", "", object, 0},
        {"folders, no data", [=] { return valueOf(E::listDocumentFolders())->empty(); }, "GET", "/api/v1/documents/folders", "",
         R"({"success":true})", 0},
        {"e-mail logs", [=] { return has(E::listEmailLogs(QStringLiteral("b1")), "ok"); }, "GET",
         "/api/v1/emails/logs?page=1&limit=10&businessId=b1", "", object, 0},
        {"queue", [=] { return has(E::queueStats(), "value"); }, "GET", "/api/v1/queue/stats", "",
         R"({"data":"idle","meta":{"at":1}})", 0},
        {"test e-mail",
         [=] {
             // The caller gives only the context and the recipient. The address is trimmed, and
             // the template key "generic" is filled in by the call.
             return has(E::sendTestEmail(boost::json::object{{"title", "Hi"}}, QStringLiteral(" a@b.c ")), "ok");
         },
         "POST", "/api/v1/emails/test", R"({"to":"a@b.c","templateKey":"generic","context":{"title":"Hi"}})", object, 1},
        {"checkout", [=] { return has(E::createStripeCheckoutSession(Decimal::fromInt(1500), QStringLiteral(" b1 ")), "ok"); }, "POST",
         "/api/v1/stripe/checkout-session", R"({"businessId":"b1","purpose":"one_time","amount":1500})", object, 1},
        {"checkout with decimals", [=] { return has(E::createStripeCheckoutSession(*Decimal::parse("12.5"), QStringLiteral("b1")), "ok"); },
         "POST", "/api/v1/stripe/checkout-session", R"({"businessId":"b1","purpose":"one_time","amount":12.5})", object, 1},
        {"docx without data", [=] { return has(E::generateDocx({}, QStringLiteral(" t1 ")), "ok"); }, "POST",
         "/api/v1/docx-templates/t1/generate", R"({"save":true})", object, 1},
        {"docx with data",
         [=] {
             // The data key appears only when there is something to send: the row above passes {}
             // and its body holds nothing but save.
             return has(E::generateDocx(boost::json::object{{"total", 5}}, QStringLiteral("t1")), "ok");
         },
         "POST", "/api/v1/docx-templates/t1/generate", R"({"save":true,"data":{"total":5}})", object, 1},
        {"credit statement",
         [=] {
             // Four strings in a row, business, customer, from and to, each with its own value so
             // that swapped arguments show in the body. The customer id is trimmed, and save is
             // added by the call.
             return has(E::generateCreditStatementPdf(QStringLiteral("b1"), QStringLiteral(" c1 "), QStringLiteral("2025-03-01"),
                                                      QStringLiteral("2025-03-31")),
                        "ok");
         },
         "POST", "/api/v1/document-generation/credit-statement",
         R"({"businessId":"b1","customerId":"c1","dateFrom":"2025-03-01","dateTo":"2025-03-31","save":true})", object, 1},
        {"invoice", [=] { return has(E::generateInvoicePdf(QStringLiteral(" i/1 ")), "ok"); }, "POST",
         "/api/v1/document-generation/invoice/i%2F1?save=true", "", object, 1},
        {"quotation", [=] { return has(E::generateQuotationPdf(QStringLiteral("q1")), "ok"); }, "POST",
         "/api/v1/document-generation/quotation/q1?save=true", "", object, 1},
        {"pause", [=] { return has(E::pauseRecurringSchedule(QStringLiteral("s1")), "ok"); }, "POST",
         "/api/v1/recurring-schedules/s1/pause", "", object, 1},
        {"resume", [=] { return has(E::resumeRecurringSchedule(QStringLiteral("s1")), "ok"); }, "POST",
         "/api/v1/recurring-schedules/s1/resume", "", object, 1},
        {"run now", [=] { return has(E::runRecurringScheduleNow(QStringLiteral("s1")), "ok"); }, "POST",
         "/api/v1/recurring-schedules/s1/run-now", "", object, 1},
        {"reminders", [=] { return has(E::runCreditBookOverdueReminders(), "ok"); }, "POST", "/api/v1/credit-books/reminders/run",
         "", object, 1},
    };
    expectWire(backend, cases, loaderShown);

    // The areas check no id of their own: a blank one stops only at the shared refusal of an id
    // that would leave an empty path segment.
    const char* pathRefused = "invalid id for a request path";
    // The wording for the user is the same for each id that is refused as a path segment, so the
    // rows below share it.
    const char* notValid = "The record id is not valid.";
    // Both " " and an empty id are refused here, because these areas trim before they build the
    // path; the platform team's ids are not trimmed, and there a space gets through. The owner's
    // dashboard checks its business itself and so answers with a code and text of its own.
    const std::vector<GuardCase> guards = {
        {"docx", [] { return errorOf(E::generateDocx({}, QStringLiteral(" "))); }, "VALIDATION_ERROR", pathRefused, notValid},
        {"invoice", [] { return errorOf(E::generateInvoicePdf(QString())); }, "VALIDATION_ERROR", pathRefused, notValid},
        {"quotation", [] { return errorOf(E::generateQuotationPdf(QString())); }, "VALIDATION_ERROR", pathRefused, notValid},
        {"pause", [] { return errorOf(E::pauseRecurringSchedule(QStringLiteral(" "))); }, "VALIDATION_ERROR", pathRefused,
         notValid},
        {"statistics", [] { return errorOf(SystemAdminDashboardApi::fetchBusinessStatistics(QStringLiteral(" "), {}, {})); },
         "VALIDATION_ERROR", pathRefused, notValid},
        {"owner dashboard", [] { return errorOf(AdminDashboardApi::fetchSummary(QString(), {}, {}, {})); },
         "BUSINESS_ID_REQUIRED", "businessId is empty", "Please select a business first."},
    };
    const int before = loaderShown;
    expectGuards(backend, guards);
    EXPECT_EQ(loaderShown, before);
}

// Covers the owner's dashboard and the platform-wide one: first requests and payloads, then exact
// amounts, then headers, then replies that must be refused. The later parts build on the first
// table having run.
TEST_F(AdminAreasTest, DashboardsReadTheirPayloadsAndPlatformCallsCarryNoBusinessHeader)
{
    const QDateTime start = QDateTime::fromString(QStringLiteral("2025-03-01T00:00:00+05:00"), Qt::ISODate);
    const QDateTime end = QDateTime::fromString(QStringLiteral("2025-03-31T23:59:59+05:00"), Qt::ISODate);
    // Times are sent in UTC. Midnight on 1 March at +05:00 is 19:00 on 28 February, and 23:59:59
    // on 31 March is 18:59:59 the same day. Sending the local time would therefore even give the
    // wrong start date. Colons are percent-encoded as %3A.
    const std::string range = "startDate=2025-02-28T19%3A00%3A00.000Z&endDate=2025-03-31T18%3A59%3A59.000Z";
    // Lives outside the table because a row answers only true or false, while the amounts are
    // examined after the table has run.
    std::optional<AdminDashboardSummaryPayload> summary;
    const std::vector<WireCase> cases = {
        {"snapshot",
         [=] {
             // The end comes before the start in the arguments, though the query has them the
             // other way round. The mode " Copy " is trimmed and lowered to copy. The reading is
             // lenient: the 3 and the "x" are skipped, expenses that are not a list count as none,
             // and orders are taken from the "Orders" list inside the orders object.
             auto raw = valueOf(AdminDashboardApi::fetchSnapshot(QStringLiteral(" b1 "), end, QStringLiteral(" Copy "), start));
             return raw->customers.size() == 1 && raw->orders.size() == 1 && raw->expenses.isEmpty() && raw->wastes.size() == 1;
         },
         "GET", "/api/v1/admin-dashboard/snapshot?businessId=b1&" + range + "&orderDataMode=copy&slim=1", "",
         R"({"data":{"customers":[3,{"id":"c1"}],"expenses":{"a":1},"wastes":[{"id":"w1"}],"orders":{"Orders":[{"id":"o1"},"x"]}}})",
         0},
        {"snapshot with an order array",
         [=] {
             // An unknown mode such as "copied" falls back to actual. Orders given directly as a
             // list, without the inner "Orders" key, are not read, so the result is empty and not
             // an error.
             return valueOf(AdminDashboardApi::fetchSnapshot(QStringLiteral("b1"), end, QStringLiteral("copied"), start))
                 ->orders.isEmpty();
         },
         "GET", "/api/v1/admin-dashboard/snapshot?businessId=b1&" + range + "&orderDataMode=actual&slim=1", "",
         R"({"data":{"orders":[{"id":"o1"}]}})", 0},
        {"summary",
         [&summary, start, end] {
             // The result is captured by reference so that it reaches the checks below; a copy
             // captured by value would be const here, and the assignment would not compile. The
             // empty mode goes out as actual.
             summary = valueOf(AdminDashboardApi::fetchSummary(QStringLiteral("b1"), end, QString(), start));
             return summary.has_value();
         },
         "GET", "/api/v1/admin-dashboard/summary?businessId=b1&" + range + "&orderDataMode=actual", "",
         R"({"data":{"Revenue":{"totalRevenue":1234567.89,"percentageDifference":-4.25},"Expense":{"totalExpense":0.1},)"
         R"("Profit":{"currentProfit":1234567.79},"NewUsers":{"totalNewUsers":7},"Waste":{"totalWaste":null},)"
         R"("graphs":{"revenue":{"bars":[]},"waste":[1]}}})",
         0},
        {"metrics",
         [=] {
             // Graphs given as null read as an empty map, while a list in the same place is
             // refused in the last table.
             auto m = valueOf(AdminDashboardApi::fetchMetrics(QStringLiteral("b1"), end, QStringLiteral("copy"), start));
             return m->topCards.contains("users") && m->graphs.empty();
         },
         "GET", "/api/v1/admin-dashboard/metrics?businessId=b1&" + range + "&orderDataMode=copy", "",
         R"({"data":{"topCards":{"users":{"total":3}},"graphs":null}})", 0},
        {"platform metrics",
         [] {
             // The platform calls take their dates as text and pass them on as given, merely
             // percent-encoded, with no conversion to UTC. The end comes first here as well.
             auto m = valueOf(SystemAdminDashboardApi::fetchMetrics({}, QStringLiteral("2025-03-31T00:00:00Z"),
                                                                    QStringLiteral("2025-03-01T00:00:00Z")));
             return m->totals.contains("Users") && m->graphs.contains("ordersTrend");
         },
         "GET", "/api/v1/system-admin-dashboard/metrics?startDate=2025-03-01T00%3A00%3A00Z&endDate=2025-03-31T00%3A00%3A00Z", "",
         R"({"data":{"totals":{"Users":4},"graphs":{"ordersTrend":{}}}})", 0},
        {"business statistics",
         [] {
             // "e" and "s" are no dates at all, which shows that the texts are not checked, and
             // makes swapped arguments visible in the query.
             return valueOf(SystemAdminDashboardApi::fetchBusinessStatistics(QStringLiteral(" b1 "), QStringLiteral("e"),
                                                                             QStringLiteral("s")))
                 ->contains("products");
         },
         "GET", "/api/v1/system-admin-dashboard/business/b1/statistics?startDate=s&endDate=e", "",
         R"({"data":{"products":{"total":2}}})", 0},
    };
    expectWire(backend, cases, loaderShown);

    // Amounts are exact decimals: what was earned less what was spent is the profit to the last
    // cent, which binary floating point would not give.
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->revenue.total, *Decimal::parse("1234567.89"));
    EXPECT_EQ(summary->revenue.percentageDifference, *Decimal::parse("-4.25"));
    // 1234567.89 less 0.1 must equal 1234567.79 exactly, so this compares without a tolerance.
    EXPECT_EQ(summary->revenue.total - summary->expense.total, summary->profit.total);
    EXPECT_EQ(summary->newUsers.total, Decimal::fromInt(7));
    // The reply has null for this total, and null reads as zero; a text in place of a number is an
    // error further down.
    EXPECT_TRUE(summary->waste.total.isZero());
    EXPECT_TRUE(summary->graph("revenue").contains("bars"));
    // The waste graph was sent as [1]. One graph of the wrong shape reads as empty and does not
    // cost the rest of the summary.
    EXPECT_TRUE(summary->graph("waste").empty());

    // The business header: the owner's dashboard carries the default business; the platform-wide
    // calls never do.
    backend.clearRequests();
    // No replies are scripted for these three calls; they use those left from the table. The
    // recorded requests were cleared first, so the indexes 0 to 2 below match the order of the
    // calls.
    ASSERT_TRUE(valueOf(AdminDashboardApi::fetchMetrics(QStringLiteral("b1"), end, QString(), start)));
    ASSERT_TRUE(valueOf(SystemAdminDashboardApi::fetchMetrics({}, QStringLiteral("e"), QStringLiteral("s"))));
    ASSERT_TRUE(valueOf(
        SystemAdminDashboardApi::fetchBusinessStatistics(QStringLiteral("b1"), QStringLiteral("e"), QStringLiteral("s"))));
    const auto sent = backend.requests();
    // Fatal, since the lines below index into the list.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].header("x-business-id"), "b1");
    EXPECT_FALSE(sent[1].hasHeader("x-business-id"));
    EXPECT_FALSE(sent[2].hasHeader("x-business-id"));
    // Shows that the platform call was still sent signed in, so only the business header was
    // withheld.
    EXPECT_TRUE(sent[1].hasHeader("authorization"));

    // Figures of the wrong kind cannot be read.
    struct Bad {
        const char* label;
        std::function<std::optional<remote::ApiError>()> call;
        // There is no method column as in the platform team's table, because all of these calls
        // are GETs.
        const char* path;
        const char* reply;
    } bad[] = {
        {"summary total as text", [=] { return errorOf(AdminDashboardApi::fetchSummary(QStringLiteral("b1"), end, {}, start)); },
         "/api/v1/admin-dashboard/summary", R"({"data":{"Revenue":{"totalRevenue":"12"}}})"},
        {"summary total beyond the decimal range",
         [=] { return errorOf(AdminDashboardApi::fetchSummary(QStringLiteral("b1"), end, {}, start)); },
         "/api/v1/admin-dashboard/summary", R"({"data":{"Waste":{"totalWaste":1e300}}})"},
        {"metrics graphs as a list",
         [=] { return errorOf(AdminDashboardApi::fetchMetrics(QStringLiteral("b1"), end, {}, start)); },
         "/api/v1/admin-dashboard/metrics", R"({"data":{"graphs":[1]}})"},
        {"platform totals as text", [] { return errorOf(SystemAdminDashboardApi::fetchMetrics({}, {}, {})); },
         "/api/v1/system-admin-dashboard/metrics", R"({"data":{"totals":"many"}})"},
        {"statistics not an object",
         [] { return errorOf(SystemAdminDashboardApi::fetchBusinessStatistics(QStringLiteral("b1"), {}, {})); },
         "/api/v1/system-admin-dashboard/business/b1/statistics", R"({"data":[1]})"},
    };
    // Each reply is well-formed JSON with status 200, so the refusal comes from the decoding
    // alone. An amount as the text "12" is not converted, and 1e300 is refused rather than cut to
    // what the decimal type can hold.
    for (const auto& b : bad) {
        SCOPED_TRACE(b.label);
        backend.on("GET", b.path, ScriptedReply::json(200, b.reply));
        const auto error = b.call();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), QStringLiteral("PARSE_ERROR"));
    }
}

} // namespace admin_test
