// The platform operator's business listing: organisations as one row each (their head office
// with its branches counted), tabs by state, the search, the selection on the pending tab, and
// the approval sent as one request naming the selected businesses.
#include "app/core/session/session.h"
#include "app/modules/approval_process/business/business_listing_for_approval/controllers/business_listing_for_approval_controller.h"
#include "app/modules/approval_process/business/business_orga_group_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"
#include "business_onboarding/signed_in_fixture.h"

#include <boost/json.hpp>

namespace business_approvals_test {

using testsupport::ScriptedReply;
using Controller = BusinessListingForApprovalController;

Business business(QString id, QString orga, QString loca, QString approval = QStringLiteral("01"), QString status = QStringLiteral("01"))
{
    Business b;
    b.id = std::move(id);
    b.name = b.id;
    b.orgaCode = std::move(orga);
    b.locaCode = std::move(loca);
    b.approvalStatus = std::move(approval);
    b.status = std::move(status);
    return b;
}

// ---- grouping ----

struct HeadOfficeRow {
    const char* name;
    std::vector<Business> group;
    QString representative; // empty: none
};

class HeadOfficeOfGroup : public ::testing::TestWithParam<HeadOfficeRow> {};

TEST_P(HeadOfficeOfGroup, IsTheFirstHeadOfficeOrALoneBusinessOutsideAnyOrganisation)
{
    const auto head = BusinessOrgaGroupUtils::headOfficeInGroup(GetParam().group);
    EXPECT_EQ(head ? head->id : QString(), GetParam().representative);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, HeadOfficeOfGroup,
    ::testing::Values(
        HeadOfficeRow{"branchFirst", {business("br", "ORG", "ORG-2"), business("ho", "ORG", "ORG")}, "ho"},
        HeadOfficeRow{"codesTrimmed", {business("ho", " ORG ", "ORG")}, "ho"},
        HeadOfficeRow{"caseDiffers", {business("br", "ORG", "org")}, ""},
        HeadOfficeRow{"twoHeadOffices", {business("ho1", "ORG", "ORG"), business("ho2", "ORG", "ORG")}, "ho1"},
        HeadOfficeRow{"loneOutsideOrganisation", {business("solo", "", "")}, "solo"},
        HeadOfficeRow{"loneWithLocationOnly", {business("odd", "", "LOC")}, ""},
        HeadOfficeRow{"branchesWithoutHeadOffice", {business("b1", "ORG", "A"), business("b2", "ORG", "B")}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BusinessOrgaGroups, KeysGroupByTrimmedOrganisationAndKeepOrderAndDuplicates)
{
    const auto groups = BusinessOrgaGroupUtils::groupBusinesses(
        {business("a", "ORG", "ORG"), business("solo", "", ""), business("", "ORG", "X"), business("b", " ORG", "B"),
         business("a", "ORG", "ORG")});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, QStringLiteral("orga:ORG"));
    EXPECT_EQ(groups[1].first, QStringLiteral("legacy:solo"));
    QStringList ids;
    for (const Business& b : groups[0].second)
        ids << b.id;
    EXPECT_EQ(ids, (QStringList{"a", "b", "a"})); // the id-less one left out, the duplicate kept
}

TEST(BusinessOrgaGroups, PendingIsNoCodeOrExactlyTen)
{
    const std::vector<std::pair<QString, bool>> rows = {
        {"", true}, {"10", true}, {"01", false}, {"approved", false}, {"02", false}, {" 10", false}};
    for (const auto& [code, pending] : rows)
        EXPECT_EQ(BusinessOrgaGroupUtils::isPendingApproval(business("x", "", "", code)), pending) << code.toStdString();
}

// ---- the listing against the fake back end ----

struct AnsweringDialogs final : ControllerDialogs {
    int asked = 0;
    int told = 0;
    bool answer = true;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString, QString) override
    {
        ++told;
        co_return true;
    }
};

// An organisation of a head office and two branches (one waiting), a business outside any
// organisation that waits, an inactive head office, and a branch whose head office is gone.
const char* const kPlatform = R"({"data":[
  {"id":"ho-1","name":"Harbour Grill","orgaCode":"HARB","locaCode":"HARB","status":"01","approvalStatus":"01","phoneNo":"+921"},
  {"id":"br-1","name":"Harbour Marina","orgaCode":"HARB","locaCode":"HARB-2","status":"01","approvalStatus":"10"},
  {"id":"br-2","name":"Harbour Beach","orgaCode":"HARB","locaCode":"HARB-3","status":"01","approvalStatus":"01"},
  {"id":"solo","name":"Corner Cafe","status":"01","phoneNo":"+922"},
  {"id":"ho-2","name":"Sleepy Diner","orgaCode":"SLP","locaCode":"SLP","status":"02","approvalStatus":"01"},
  {"id":"br-9","name":"Lost Branch","orgaCode":"GONE","locaCode":"GONE-2","status":"01","approvalStatus":"10"}
 ],"meta":{"pagination":{"page":1,"totalPages":1}}})";

class BusinessApprovalsFixture : public business_onboarding_test::SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
        backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, kPlatform));
        backend.on("GET", "/api/v1/users",
                   ScriptedReply::json(200, R"({"data":[{"id":"u-1","role":"SUPER_ADMIN","phoneNo":" +92300 "}]})"));
    }
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    static QStringList names(const std::vector<ViewBusiness>& rows)
    {
        QStringList out;
        for (const ViewBusiness& r : rows)
            out << r.name;
        return out;
    }
};

TEST_F(BusinessApprovalsFixture, OneRowPerOrganisationInTheTabsOfItsState)
{
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    struct TabRow {
        QString key;
        QStringList names;
        QString label;
    };
    const std::vector<TabRow> rows = {
        {Controller::kAll, {"Harbour Grill", "Corner Cafe", "Sleepy Diner"}, "All (3)"},
        {Controller::kActive, {"Harbour Grill", "Corner Cafe"}, "Active (2)"},
        {Controller::kInactive, {"Sleepy Diner"}, "inActive (1)"},
        {Controller::kPending, {"Harbour Grill", "Corner Cafe"}, "Pending For Approval (2)"},
    };
    for (const TabRow& row : rows) {
        c.onBusinessTabClicked(row.key);
        EXPECT_EQ(names(c.businessList.value()), row.names) << row.key.toStdString();
        const auto& tabs = c.businessFilterTabs();
        const auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t.key == row.key; });
        ASSERT_NE(tab, tabs.end());
        EXPECT_EQ(c.tabLabel(*tab), row.label);
    }
    c.onBusinessTabClicked(Controller::kAll);
    const ViewBusiness& harbour = c.businessList.value().front();
    EXPECT_EQ(harbour.totalBranches, 3);
    EXPECT_EQ(harbour.pendingApproval, 1);
    EXPECT_EQ(harbour.ownerPhoneNo, QStringLiteral("+92300")); // the organisation owner's, trimmed
    const ViewBusiness& corner = c.businessList.value()[1];
    EXPECT_EQ(corner.totalBranches, 1);
    EXPECT_EQ(corner.ownerPhoneNo, QStringLiteral("+922")); // no organisation: its own phone
    EXPECT_FALSE(c.isLoading.value());
}

TEST_F(BusinessApprovalsFixture, SearchMatchesEveryWordOfTheNameAndATabChangeClearsIt)
{
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    const std::vector<std::pair<QString, QStringList>> rows = {
        {"grill harbour", {"Harbour Grill"}}, {"cafe", {"Corner Cafe"}}, {"   ", {"Harbour Grill", "Corner Cafe", "Sleepy Diner"}},
        {"marina", {}}}; // branches have no rows of their own
    for (const auto& [query, want] : rows) {
        c.filterList(query);
        EXPECT_EQ(names(c.businessList.value()), want) << query.toStdString();
    }
    c.onBusinessTabClicked(Controller::kActive);
    EXPECT_TRUE(c.searchText.value().isEmpty());
    EXPECT_EQ(names(c.businessList.value()), (QStringList{"Harbour Grill", "Corner Cafe"}));
}

TEST_F(BusinessApprovalsFixture, TheSelectedBusinessesAreApprovedInOneRequestThatNamesThem)
{
    backend.on("POST", "/api/v1/businesses/approve", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onBusinessTabClicked(Controller::kPending);
    EXPECT_TRUE(c.isSelectionMode.value());
    c.handleTapOnRow(0);
    c.handleTapOnRow(1);
    c.handleTapOnRow(1); // a second tap unselects
    c.handleTapOnRow(7); // past the rows: nothing
    EXPECT_EQ(c.selectedBusinessIds.value(), (QSet<QString>{"ho-1"}));
    c.selectAllVisible();
    EXPECT_EQ(c.selectedBusinessIds.value(), (QSet<QString>{"ho-1", "solo"}));
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    const auto sent = backend.requestsTo("POST", "/api/v1/businesses/approve");
    ASSERT_EQ(sent.size(), 1u);
    // A row stands for its organisation: its waiting branch is approved, not the approved head office.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessIds":["br-1","solo"]})"));
    EXPECT_EQ(dialogs->told, 1);
    // The reload ends on the pending tab again, with nothing selected.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses").size(), 2u);
    EXPECT_TRUE(c.isSelectionMode.value());
    EXPECT_TRUE(c.selectedBusinessIds.value().isEmpty());
}

TEST_F(BusinessApprovalsFixture, FromTheInactiveTabTheBusinessesAreMadeActive)
{
    backend.on("POST", "/api/v1/businesses/approve", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onBusinessTabClicked(Controller::kInactive);
    EXPECT_FALSE(c.isSelectionMode.value());
    c.handleTapOnRow(0); // outside selection mode a tap selects nothing
    EXPECT_TRUE(c.selectedBusinessIds.value().isEmpty());
    c.selectAllVisible();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    const auto sent = backend.requestsTo("POST", "/api/v1/businesses/approve");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessIds":["ho-2"],"activate":true})"));
}

TEST_F(BusinessApprovalsFixture, NothingIsSentWhenCancelledOrNothingSelectedAndARefusalKeepsTheSelection)
{
    backend.on("POST", "/api/v1/businesses/approve",
               ScriptedReply::json(403, R"({"success":false,"error":{"code":"PERMISSION_DENIED","message":"Only the platform administrator approves businesses."}})"));
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onBusinessTabClicked(Controller::kPending);
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick())); // nothing selected
    EXPECT_EQ(dialogs->asked, 0);
    c.handleTapOnRow(0);
    dialogs->answer = false;
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    EXPECT_EQ(dialogs->asked, 1);
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/businesses/approve").empty());
    dialogs->answer = true;
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/businesses/approve").size(), 1u);
    EXPECT_EQ(dialogs->told, 0) << "a refusal never reads as approved";
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Only the platform administrator approves businesses.")))
        << toastTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c.selectedBusinessIds.value(), (QSet<QString>{"ho-1"}));
}

TEST_F(BusinessApprovalsFixture, AFailedLoadKeepsTheRowsAndSaysWhy)
{
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":""}})"));
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    EXPECT_EQ(names(c.businessList.value()), (QStringList{"Harbour Grill", "Corner Cafe", "Sleepy Diner"}));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
    EXPECT_FALSE(c.isLoading.value());
}

TEST_F(BusinessApprovalsFixture, PagesClampAndAPageSizeChangeReturnsToTheFirstPage)
{
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.setRowsPerPage(2);
    EXPECT_EQ(c.totalPages(), 2);
    c.page.set(1);
    EXPECT_EQ(names(c.shownRows()), (QStringList{"Sleepy Diner"}));
    c.page.set(9);
    EXPECT_EQ(names(c.shownRows()), (QStringList{"Sleepy Diner"})); // clamped to the last page
    c.setRowsPerPage(0);
    EXPECT_EQ(c.page.value(), 0);
    EXPECT_EQ(names(c.shownRows()), (QStringList{"Harbour Grill"})); // at least one row a page
}

struct RecordingCreateFlow final : BusinessCreateFlow {
    QStringList routes;
    bool fromList = false;
    bool saves = true;
    QCoro::Task<bool> startCreateAndNavigate(QString route, bool fromSystemAdminBusinessList) override
    {
        routes << route;
        fromList = fromSystemAdminBusinessList;
        co_return saves;
    }
    QCoro::Task<std::optional<BusinessCreatePrefill>> run() override { co_return std::nullopt; }
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> showOrgaLocaCodesDialog(QString, QString, QString, bool) override
    {
        co_return std::nullopt;
    }
};

TEST_F(BusinessApprovalsFixture, OnlyTheSystemAdministratorCreatesABusinessAndACreatedOneReloads)
{
    struct Row {
        const char* role;
        bool saves;
        size_t loads; // list requests after the first load
    };
    for (const Row row : {Row{"SYSTEM_ADMIN", true, 1}, Row{"SYSTEM_ADMIN", false, 0}, Row{"SA_SUPPORT", true, 0}}) {
        User user = User::empty();
        user.id = QStringLiteral("u-1");
        user.role = QString::fromLatin1(row.role);
        user.status = QStringLiteral("01");
        Session::storeLoggedInUser(user);
        auto flow = std::make_shared<RecordingCreateFlow>();
        flow->saves = row.saves;
        Controller c(dialogs, flow);
        ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
        const size_t before = backend.requestsTo("GET", "/api/v1/businesses").size();
        toasts.clear();
        ASSERT_TRUE(testsupport::await(c.createNewBusiness()));
        const bool admin = std::string(row.role) == "SYSTEM_ADMIN";
        EXPECT_EQ(c.canCreateBusiness(), admin) << row.role;
        EXPECT_EQ(flow->routes.size(), admin ? 1 : 0) << row.role;
        EXPECT_EQ(flow->fromList, admin) << row.role;
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses").size() - before, row.loads) << row.role << " " << row.saves;
        EXPECT_EQ(toastTexts().contains(QStringLiteral("Only system admin can create businesses.")), !admin) << row.role;
    }
}

} // namespace business_approvals_test
