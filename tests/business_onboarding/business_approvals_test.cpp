// The platform operator's business listing: organisations as one row each (their head office
// with its branches counted), tabs by state, the search, the selection on the pending tab, and
// the approval sent as one request naming the selected businesses.
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/models/faq_info.h"
#include "app/modules/approval_process/business/business_listing_for_approval/controllers/business_listing_for_approval_controller.h"
#include "app/modules/approval_process/business/business_orga_group_utils.h"
#include "app/modules/approval_process/products/product_listing_for_approval/controllers/product_listing_for_approval_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "data/remote/v1/products/product_approval_api.h"
#include "framework/async.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/test_box.h"
#include "business_onboarding/signed_in_fixture.h"

#include <boost/json.hpp>

#include <QtCore/QUrlQuery>

namespace business_approvals_test {

using testsupport::ScriptedReply;
using Controller = BusinessListingForApprovalController;

// Builds a business with just the fields that the grouping looks at. Both codes default to "01",
// so a business made from an id and two organisation codes is neither waiting nor inactive, and a
// test names a code only where it matters.
Business business(QString id, QString orga, QString loca, QString approval = QStringLiteral("01"), QString status = QStringLiteral("01"))
{
    // The id is copied into the name from b.id and not from the parameter, because the parameter
    // has been moved from by then and no longer holds the text.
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
    // Becomes the last part of the generated test's name, so it must be unique among the rows and
    // made of letters and digits only, as GoogleTest demands of parameter names.
    const char* name;
    std::vector<Business> group;
    QString representative; // empty: none
};

// Takes its rows from the instantiation below; each row runs as a test of its own, so one failing
// group does not hide the others.
class HeadOfficeOfGroup : public ::testing::TestWithParam<HeadOfficeRow> {};

TEST_P(HeadOfficeOfGroup, IsTheFirstHeadOfficeOrALoneBusinessOutsideAnyOrganisation)
{
    // The result may be empty, and the test turns that into an empty id. An expected head office
    // therefore needs a non-empty id, otherwise it could not be told from "none".
    const auto head = BusinessOrgaGroupUtils::headOfficeInGroup(GetParam().group);
    EXPECT_EQ(head ? head->id : QString(), GetParam().representative);
}

// The rows fix how the two codes are compared. Surrounding spaces do not count (" ORG " equals
// "ORG"), letter case does ("ORG" and "org" differ), and the first match wins when two qualify.
// Without an organisation code a single business stands for itself only if its location code is
// empty too: "solo" does, while "odd" with "LOC" gives no head office.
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

// The key tells the two kinds of group apart: "orga:" with the trimmed code for an organisation,
// "legacy:" with the business id for one that has no organisation code. The prefix also keeps an
// id from colliding with an organisation code of the same text.
TEST(BusinessOrgaGroups, KeysGroupByTrimmedOrganisationAndKeepOrderAndDuplicates)
{
    // Five businesses go in and two groups come out. The two "a" and " ORG" (trimmed to "ORG")
    // share one key, "solo" gets its own, and the groups stand in the order in which their first
    // member appeared.
    const auto groups = BusinessOrgaGroupUtils::groupBusinesses(
        {business("a", "ORG", "ORG"), business("solo", "", ""), business("", "ORG", "X"), business("b", " ORG", "B"),
         business("a", "ORG", "ORG")});
    // An assertion that ends the test, because the lines after it index both groups and would read
    // past the end if one were absent.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, QStringLiteral("orga:ORG"));
    EXPECT_EQ(groups[1].first, QStringLiteral("legacy:solo"));
    QStringList ids;
    for (const Business& b : groups[0].second)
        ids << b.id;
    EXPECT_EQ(ids, (QStringList{"a", "b", "a"})); // the id-less one left out, the duplicate kept
}

// Unlike the organisation codes, the approval code is compared as it stands: " 10" with a leading
// space is not pending. An empty code is, which is why a business whose record carries no approval
// status turns up among the waiting ones.
TEST(BusinessOrgaGroups, PendingIsNoCodeOrExactlyTen)
{
    const std::vector<std::pair<QString, bool>> rows = {
        {"", true}, {"10", true}, {"01", false}, {"approved", false}, {"02", false}, {" 10", false}};
    for (const auto& [code, pending] : rows)
        EXPECT_EQ(BusinessOrgaGroupUtils::isPendingApproval(business("x", "", "", code)), pending) << code.toStdString();
}

// Empty parts leave the frame of the text unchanged: the label and value simply vanish between
// "option: " and ", value: ".
TEST(ItemDetailsText, NamesTheLabelAndTheValue)
{
    const std::vector<std::pair<ItemDetails, QString>> rows = {
        {{QStringLiteral("Phone"), QStringLiteral("+92 300")}, QStringLiteral("ItemDetails{option: Phone, value: +92 300}")},
        {{QString(), QString()}, QStringLiteral("ItemDetails{option: , value: }")}};
    for (const auto& [details, text] : rows)
        EXPECT_EQ(details.toString(), text);
}

// ---- the listing against the fake back end ----

struct AnsweringDialogs final : ControllerDialogs {
    // Counts the questions put to the person, while told counts the success messages. The tests
    // read told to learn whether the controller claimed success, so a refused request must leave
    // it unchanged.
    int asked = 0;
    int told = 0;
    // Read at the moment the question is asked, so a test can cancel one click and confirm the
    // next on the same controller.
    bool answer = true;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString, QString) override
    {
        // The reply to a success message is true whatever answer holds; only the questions can be
        // declined.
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

// The caption of the tab `key` as the listing `c` shows it; empty when it has no such tab.
template <typename Listing, typename Tabs>
QString tabLabelOf(const Listing& c, const Tabs& tabs, const QString& key)
{
    // Returns the caption of the first tab with this key. The listing and its tabs are template
    // parameters because both the business and the product controller are examined through it.
    for (const auto& tab : tabs)
        if (tab.key == key)
            return c.tabLabel(tab);
    return QString();
}

// Signs in a system administrator and scripts the two reads that the business listing needs. The
// product tests derive from it and replace the business reply with their own.
class BusinessApprovalsFixture : public business_onboarding_test::SignedInFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the sign-in and the scripted replies below build on what
        // it prepares.
        SignedInFixture::SetUp();
        signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
        // The reply declares itself page 1 of 1, so one load is one request to this route. The
        // tests that count requests to detect a reload depend on that.
        backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, kPlatform));
        backend.on("GET", "/api/v1/users",
                   ScriptedReply::json(200, R"({"data":[{"id":"u-1","role":"SUPER_ADMIN","phoneNo":" +92300 "}]})"));
    }
    // Shared with the controller: the controller asks through it and the test keeps its own handle
    // to read the counters. GoogleTest builds a new fixture object for each test, so the counters
    // start at zero every time.
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    // Keeps the order of the rows, so a comparison with an expected list checks the sorting as
    // well as the contents.
    static QStringList names(const std::vector<ViewBusiness>& rows)
    {
        QStringList out;
        for (const ViewBusiness& r : rows)
            out << r.name;
        return out;
    }
};

// Of the six businesses in kPlatform three rows remain: HARB folds three businesses into its head
// office, "solo" and SLP give one each, and the GONE branch gives none because no head office
// stands for it.
TEST_F(BusinessApprovalsFixture, OneRowPerOrganisationInTheTabsOfItsState)
{
    // No creation flow is passed, as this test never asks for a new business.
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    struct TabRow {
        QString key;
        QStringList names;
        QString label;
    };
    // The tabs overlap. Harbour Grill is active and also pending, because its branch br-1 waits
    // although the head office itself is approved. Corner Cafe is pending because its record has
    // no approval status. Sleepy Diner has status "02" and so appears only under "All" and the
    // inactive tab.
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
        // Must end the test on a missing tab, since the next line dereferences the iterator.
        ASSERT_NE(tab, tabs.end());
        EXPECT_EQ(c.tabLabel(*tab), row.label);
    }
    // The loop ends on the pending tab, which lacks the third row, so the full list is chosen
    // again before rows are read by position.
    c.onBusinessTabClicked(Controller::kAll);
    const ViewBusiness& harbour = c.businessList.value().front();
    // The count includes the head office: one plus two branches makes 3, and a business outside
    // any organisation counts as 1.
    EXPECT_EQ(harbour.totalBranches, 3);
    // Only br-1 carries "10". The head office is approved, so it adds nothing here even though its
    // row is listed as pending.
    EXPECT_EQ(harbour.pendingApproval, 1);
    EXPECT_EQ(harbour.ownerPhoneNo, QStringLiteral("+92300")); // the organisation owner's, trimmed
    const ViewBusiness& corner = c.businessList.value()[1];
    EXPECT_EQ(corner.totalBranches, 1);
    EXPECT_EQ(corner.ownerPhoneNo, QStringLiteral("+922")); // no organisation: its own phone
    EXPECT_FALSE(c.isLoading.value());
}

// Every tab's label counts its rows before any search, the pending tab's too (one organisation
// with two waiting businesses is one row); the tab bar offers every tab but the deleted
// businesses', whatever rows that one holds.
TEST_F(BusinessApprovalsFixture, EachTabCountsItsRowsAndTheTabBarNeverOffersTheDeletedOnes)
{
    // Replaces the fixture's reply and has to stand before the first fetch. Here the head office
    // and one branch of HARB both wait, "solo" waits, and "ok" does not, which gives three rows in
    // all and two on the pending tab.
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, R"({"data":[
      {"id":"ho-1","name":"Harbour Grill","orgaCode":"HARB","locaCode":"HARB","status":"01","approvalStatus":"10"},
      {"id":"br-1","name":"Harbour Marina","orgaCode":"HARB","locaCode":"HARB-2","status":"01","approvalStatus":"10"},
      {"id":"br-2","name":"Harbour Beach","orgaCode":"HARB","locaCode":"HARB-3","status":"01","approvalStatus":"01"},
      {"id":"solo","name":"Corner Cafe","status":"01","approvalStatus":"10"},
      {"id":"ok","name":"Quiet Deli","status":"01","approvalStatus":"01"}
     ],"meta":{"pagination":{"page":1,"totalPages":1}}})"));
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onBusinessTabClicked(Controller::kPending);
    EXPECT_EQ(names(c.businessList.value()), (QStringList{"Harbour Grill", "Corner Cafe"}));
    // The row's own number counts businesses (ho-1 and br-1), whereas the tab's label counts rows;
    // the same data gives 2 in both places for different reasons.
    EXPECT_EQ(c.businessList.value().front().pendingApproval, 2);
    // Leaves only Corner Cafe on screen. The labels checked next must still give the full numbers,
    // so they cannot be taken from the list being shown.
    c.filterList(QStringLiteral("corner"));
    const auto label = [&](const QString& key) { return tabLabelOf(c, c.businessFilterTabs(), key); };
    // A tab without rows shows its bare caption, not "(0)": the inactive tab reads "inActive" and
    // the deleted one "Restore Data".
    const std::vector<std::pair<QString, QString>> labels = {{Controller::kAll, "All (3)"},
                                                             {Controller::kActive, "Active (3)"},
                                                             {Controller::kInactive, "inActive"},
                                                             {Controller::kPending, "Pending For Approval (2)"},
                                                             {Controller::kDeleted, "Restore Data"}};
    for (const auto& [key, want] : labels)
        EXPECT_EQ(label(key), want) << key.toStdString();
    QStringList offered;
    // The deleted tab stays in the complete list of five and is dropped only from the list offered
    // to the tab bar, so code that looks a tab up by key should use the complete one.
    for (const RoleManagementTabData& tab : c.visibleBusinessFilterTabs())
        offered << tab.key;
    EXPECT_EQ(offered, (QStringList{Controller::kAll, Controller::kActive, Controller::kInactive, Controller::kPending}));
    EXPECT_EQ(c.businessFilterTabs().size(), 5u);
}

// Words may come in any order and letter case is ignored: "grill harbour" finds Harbour Grill. A
// query of nothing but spaces counts as no query and returns all rows.
TEST_F(BusinessApprovalsFixture, SearchMatchesEveryWordOfTheNameAndATabChangeClearsIt)
{
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    const std::vector<std::pair<QString, QStringList>> rows = {
        {"grill harbour", {"Harbour Grill"}}, {"cafe", {"Corner Cafe"}}, {"   ", {"Harbour Grill", "Corner Cafe", "Sleepy Diner"}},
        {"marina", {}}}; // branches have no rows of their own
    // Each query starts from the tab's full rows and not from the previous result. After "grill
    // harbour" has left one row, "cafe" could otherwise find nothing.
    for (const auto& [query, want] : rows) {
        c.filterList(query);
        EXPECT_EQ(names(c.businessList.value()), want) << query.toStdString();
    }
    // The last query left the list empty, so the two rows expected here show that the tab change
    // drops the filter itself and not just the text in the search field.
    c.onBusinessTabClicked(Controller::kActive);
    EXPECT_TRUE(c.searchText.value().isEmpty());
    EXPECT_EQ(names(c.businessList.value()), (QStringList{"Harbour Grill", "Corner Cafe"}));
}

TEST_F(BusinessApprovalsFixture, TheSelectedBusinessesAreApprovedInOneRequestThatNamesThem)
{
    // The reply to the approval has to be scripted before the click, because the controller sends
    // the request and reloads within the one awaited call.
    backend.on("POST", "/api/v1/businesses/approve", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onBusinessTabClicked(Controller::kPending);
    // The pending tab switches selection on by itself; no held press is needed before the taps.
    EXPECT_TRUE(c.isSelectionMode.value());
    c.handleTapOnRow(0);
    c.handleTapOnRow(1);
    c.handleTapOnRow(1); // a second tap unselects
    c.handleTapOnRow(7); // past the rows: nothing
    // The selection holds the id of the row, which is the head office's "ho-1". It is turned into
    // the ids of the waiting businesses only when the request is built.
    EXPECT_EQ(c.selectedBusinessIds.value(), (QSet<QString>{"ho-1"}));
    c.selectAllVisible();
    EXPECT_EQ(c.selectedBusinessIds.value(), (QSet<QString>{"ho-1", "solo"}));
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    // One request must carry all the businesses; a request for each one would fail the count
    // below.
    const auto sent = backend.requestsTo("POST", "/api/v1/businesses/approve");
    ASSERT_EQ(sent.size(), 1u);
    // A row stands for its organisation: its waiting branch is approved, not the approved head office.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessIds":["br-1","solo"]})"));
    EXPECT_EQ(dialogs->told, 1);
    // The reload ends on the pending tab again, with nothing selected.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses").size(), 2u);
    // Opening the pending tab already switched selection on, so it must survive the reload, while
    // the ticks must not: the rows they named have just been dealt with.
    EXPECT_TRUE(c.isSelectionMode.value());
    EXPECT_TRUE(c.selectedBusinessIds.value().isEmpty());
}

TEST_F(BusinessApprovalsFixture, FromTheInactiveTabTheBusinessesAreMadeActive)
{
    backend.on("POST", "/api/v1/businesses/approve", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // Selection is off on this tab until a held press starts it, yet selecting all visible rows
    // and approving them still works.
    c.onBusinessTabClicked(Controller::kInactive);
    EXPECT_FALSE(c.isSelectionMode.value());
    c.handleTapOnRow(0); // outside selection mode a tap selects nothing
    EXPECT_TRUE(c.selectedBusinessIds.value().isEmpty());
    c.selectAllVisible();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    const auto sent = backend.requestsTo("POST", "/api/v1/businesses/approve");
    ASSERT_EQ(sent.size(), 1u);
    // The additional "activate" field belongs to the inactive tab. The comparison covers the whole
    // body, so the pending tab's request, which is checked in the same way, must not contain it.
    // Here the row's own business is named, since ho-2 is itself inactive.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessIds":["ho-2"],"activate":true})"));
}

TEST_F(BusinessApprovalsFixture, NothingIsSentWhenCancelledOrNothingSelectedAndARefusalKeepsTheSelection)
{
    // The route is scripted from the start, so the checks that nothing was sent rest on the
    // recorded requests and not on a missing reply.
    backend.on("POST", "/api/v1/businesses/approve",
               ScriptedReply::json(403, R"({"success":false,"error":{"code":"PERMISSION_DENIED","message":"Only the platform administrator approves businesses."}})"));
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onBusinessTabClicked(Controller::kPending);
    // Drops whatever the load and the tab change may have reported, so the emptiness checked below
    // concerns the approval click alone.
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick())); // nothing selected: nothing asked or said
    EXPECT_EQ(dialogs->asked, 0);
    EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().join(QLatin1Char('|')).toStdString();
    c.handleTapOnRow(0);
    // Declining the question leaves the tick in place; the next attempt uses the same selection
    // without another tap.
    dialogs->answer = false;
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    EXPECT_EQ(dialogs->asked, 1);
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/businesses/approve").empty());
    dialogs->answer = true;
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    // Exactly one: the cancelled attempt sent nothing and the refused one is not repeated.
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/businesses/approve").size(), 1u);
    EXPECT_EQ(dialogs->told, 0) << "a refusal never reads as approved";
    // The person reads the program's own wording for a lack of permission, not the sentence that
    // the server put in its reply.
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("You do not have permission to perform this action.")))
        << toastTexts().join(QLatin1Char('|')).toStdString();
    // The tick stays on after a refusal, so the person can try again without choosing the rows
    // anew.
    EXPECT_EQ(c.selectedBusinessIds.value(), (QSet<QString>{"ho-1"}));
}

TEST_F(BusinessApprovalsFixture, AFailedLoadKeepsTheRowsAndSaysWhy)
{
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // Scripts the same route again after a good load, so the second fetch fails while the
    // controller already holds three rows.
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":""}})"));
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    EXPECT_EQ(names(c.businessList.value()), (QStringList{"Harbour Grill", "Corner Cafe", "Sleepy Diner"}));
    // One failure gives one toast, even though the server's message is empty. The count must hold
    // before the toast is read by index.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
    // The loading flag has to be cleared on the failing path as well, otherwise the listing would
    // stay in its loading state.
    EXPECT_FALSE(c.isLoading.value());
}

TEST_F(BusinessApprovalsFixture, PagesClampAndAPageSizeChangeReturnsToTheFirstPage)
{
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // Three rows at two a page make two pages, the count being rounded up. Pages are numbered from
    // 0, so page 1 holds only the third row.
    c.setRowsPerPage(2);
    EXPECT_EQ(c.totalPages(), 2);
    c.page.set(1);
    EXPECT_EQ(names(c.shownRows()), (QStringList{"Sleepy Diner"}));
    // The page can be set to any number; shownRows limits it when it picks the rows. With two
    // pages, 9 is read as the last page, index 1.
    c.page.set(9);
    EXPECT_EQ(names(c.shownRows()), (QStringList{"Sleepy Diner"})); // clamped to the last page
    // A size of 0 is treated as 1, which avoids a division by zero and an empty page. The change
    // also takes the page from 9 back to 0, so the first row is shown.
    c.setRowsPerPage(0);
    EXPECT_EQ(c.page.value(), 0);
    EXPECT_EQ(names(c.shownRows()), (QStringList{"Harbour Grill"})); // at least one row a page
}

// A held press selects in any tab; another tab leaves selection mode with an empty selection,
// and a press past the rows does nothing.
TEST_F(BusinessApprovalsFixture, AHeldPressSelectsInAnyTabUntilAnotherTabIsChosen)
{
    Controller c(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // The list has three rows, so position 5 is past the end and must not even switch selection
    // on.
    c.handleLongPressOnRow(5);
    EXPECT_FALSE(c.isSelectionMode.value());
    // Outside selection mode one held press does two things: it starts the mode and selects the
    // row that was pressed.
    c.handleLongPressOnRow(1);
    EXPECT_TRUE(c.isSelectionMode.value());
    EXPECT_EQ(c.selectedBusinessIds.value(), (QSet<QString>{"solo"}));
    c.handleLongPressOnRow(0); // already on: added to what is selected
    EXPECT_EQ(c.selectedBusinessIds.value(), (QSet<QString>{"solo", "ho-1"}));
    // The full list does not turn selection on by itself and neither does the active tab, so
    // moving between them ends both the mode and the selection.
    c.onBusinessTabClicked(Controller::kActive);
    EXPECT_FALSE(c.isSelectionMode.value());
    EXPECT_TRUE(c.selectedBusinessIds.value().isEmpty());
}

// Stands in for the creation dialogs. It records how the controller called it and answers with
// saves, so a test can play a person who finishes the form or one who leaves it.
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
    // This call and the next answer with no choice made. They complete the interface so that the
    // class can be instantiated; the checks below look only at what startCreateAndNavigate
    // recorded.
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
    // Two conditions must both hold for a reload. An administrator who saves causes one more list
    // request, one who leaves the form causes none, and a support member never reaches the flow,
    // so its saves value of true has no effect.
    for (const Row row : {Row{"SYSTEM_ADMIN", true, 1}, Row{"SYSTEM_ADMIN", false, 0}, Row{"SA_SUPPORT", true, 0}}) {
        User user = User::empty();
        user.id = QStringLiteral("u-1");
        user.role = QString::fromLatin1(row.role);
        user.status = QStringLiteral("01");
        // The user is put straight into the session before the controller is built, replacing the
        // administrator that the fixture signed in.
        Session::storeLoggedInUser(user);
        auto flow = std::make_shared<RecordingCreateFlow>();
        flow->saves = row.saves;
        Controller c(dialogs, flow);
        ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
        // The record of requests grows over all three rounds, so the number is taken after the
        // first load and only the difference is compared.
        const size_t before = backend.requestsTo("GET", "/api/v1/businesses").size();
        toasts.clear();
        ASSERT_TRUE(testsupport::await(c.createNewBusiness()));
        const bool admin = std::string(row.role) == "SYSTEM_ADMIN";
        EXPECT_EQ(c.canCreateBusiness(), admin) << row.role;
        EXPECT_EQ(flow->routes.size(), admin ? 1 : 0) << row.role;
        // The flag starts as false in the recorder. For the administrator it therefore shows that
        // the controller passed it as true, and for anyone else that the flow was not called.
        EXPECT_EQ(flow->fromList, admin) << row.role;
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses").size() - before, row.loads) << row.role << " " << row.saves;
        EXPECT_EQ(toastTexts().contains(QStringLiteral("Only system admin can create businesses.")), !admin) << row.role;
    }
}

// ---- the product review ----

// Three businesses: Harbour Grill with an approved, a waiting and an inactive product, Corner Cafe
// with a waiting one, Quiet Deli with an approved one. The fake back end filters as the real one.
const char* const kProductBusinesses = R"({"data":[
  {"id":"b-1","name":"Harbour Grill","status":"01","approvalStatus":"01"},
  {"id":"b-2","name":"Corner Cafe","status":"01","approvalStatus":"01"},
  {"id":"","name":"No Id"},
  {"id":"b-3","name":"Quiet Deli","status":"01","approvalStatus":"01"},
  {"id":"b-1","name":"Harbour Twice"}
 ],"meta":{"pagination":{"page":1,"totalPages":1}}})";

// One product as the scripted server stores it. The fields point at string literals, which live as
// long as the program, so copying a row is cheap and leaves nothing dangling.
struct StoredProduct {
    const char* id;
    const char* business;
    const char* name;
    const char* status;
    const char* approval;
};
// Each filter selects a known part: approval "10" gives p-2 and p-4, status "02" gives p-3, and
// b-1 without a filter gives p-1 to p-3. A change here shifts the counts expected in most product
// tests.
const std::vector<StoredProduct> kProducts = {
    {"p-1", "b-1", "Beef Burger", "01", "01"},  {"p-2", "b-1", "Lamb Wrap", "01", "10"}, {"p-3", "b-1", "Old Soup", "02", "01"},
    {"p-4", "b-2", "Chai Latte", "01", "10"},   {"p-5", "b-3", "Rye Bread", "01", "01"},
};

class ProductApprovalsFixture : public BusinessApprovalsFixture {
protected:
    using PController = ProductListingForApprovalController;
    void SetUp() override
    {
        // Has to run before the replies below: it scripts the business route too, and the script
        // set last is the one that answers.
        BusinessApprovalsFixture::SetUp();
        backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, kProductBusinesses));
        // A handler and not a fixed reply, because the answer depends on the query. It reads
        // failingBusiness and restoredProducts anew at every request, so a test can change them
        // after the set-up.
        backend.onRequest("GET", "/api/v1/products", [this](const testsupport::RecordedRequest& r) {
            const QUrlQuery q(QUrl(QString::fromStdString(r.target)).query());
            const std::string business = q.queryItemValue(QStringLiteral("businessId")).toStdString();
            // The comparison comes before any filtering. While failingBusiness is empty it matches
            // a request that names no business, so such a request gets the error too and cannot
            // pass unnoticed.
            if (failingBusiness == business)
                return ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":"down"}})");
            boost::json::array rows;
            // Works on a copy, so the constant table stays the same for every test. Restored
            // products are appended and therefore come last within their business: b-2 then yields
            // p-4, p-9.
            std::vector<StoredProduct> stored = kProducts;
            stored.insert(stored.end(), restoredProducts.begin(), restoredProducts.end());
            for (const StoredProduct& p : stored) {
                // The right-hand side is a std::string, which makes this a comparison of the text.
                // With two plain character pointers the addresses would be compared instead.
                if (p.business != business)
                    continue;
                // A filter counts only if the query contains it. The request for all products of a
                // business has neither filter and gets the waiting and the inactive ones as well.
                if (q.hasQueryItem(QStringLiteral("status")) && q.queryItemValue(QStringLiteral("status")) != QLatin1String(p.status))
                    continue;
                if (q.hasQueryItem(QStringLiteral("approvalStatus")) &&
                    q.queryItemValue(QStringLiteral("approvalStatus")) != QLatin1String(p.approval))
                    continue;
                rows.push_back(boost::json::object{{"id", p.id},          {"businessId", p.business}, {"productName", p.name},
                                                   {"status", p.status}, {"approvalStatus", p.approval},
                                                   {"imageUrls", boost::json::array{std::string("https://img.invalid/") + p.id}}});
            }
            // Taken before the array is moved into the reply, after which its size could no longer
            // be relied on.
            const auto n = rows.size();
            return ScriptedReply::json(200, boost::json::serialize(boost::json::object{
                                                {"data", std::move(rows)},
                                                {"meta", {{"pagination", {{"page", 1}, {"totalPages", 1}, {"total", n}}}}}}));
        });
    }
    // The business ids the product requests named, in order, and their filters.
    QStringList productRequests() const
    {
        // Gives one line for each request, such as "b-1" or "b-1 approvalStatus=10", so that a
        // test can compare order, business and filters in a single list.
        QStringList out;
        for (const auto& r : backend.requestsTo("GET", "/api/v1/products")) {
            const QUrlQuery q(QUrl(QString::fromStdString(r.target)).query());
            QString line = q.queryItemValue(QStringLiteral("businessId"));
            for (const char* key : {"status", "approvalStatus"})
                if (q.hasQueryItem(QLatin1String(key)))
                    line += QStringLiteral(" %1=%2").arg(QLatin1String(key), q.queryItemValue(QLatin1String(key)));
            out << line;
        }
        return out;
    }
    static QStringList ids(const std::vector<approval::ViewProduct>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            out << r.id;
        return out;
    }
    static QStringList optionIds(const std::vector<DropDown>& options)
    {
        QStringList out;
        for (const DropDown& d : options)
            out << d.id;
        return out;
    }
    // A picker that answers with the business of this id (none: closed without a choice).
    PController::BusinessPicker answering(QString id)
    {
        // Notes the options before it answers, so an empty offered list means that the picker was
        // not opened. The lambda is itself a coroutine and reads its captures from the closure,
        // which must therefore live until the task has ended.
        return [this, id](std::vector<DropDown> options) -> QCoro::Task<std::optional<DropDown>> {
            offered = optionIds(options);
            for (const DropDown& d : options)
                if (d.id == id)
                    co_return d;
            co_return std::nullopt;
        };
    }
    // The business whose product request is to fail; the others go on answering as before.
    std::string failingBusiness;
    QStringList offered;
    std::vector<StoredProduct> restoredProducts; // back among their business's products after a restore
};

TEST_F(ProductApprovalsFixture, TabsShowOneBusinessAllItsProductsAndEveryBusinessesInactiveOrWaitingOnes)
{
    // The picker is given an empty id. Businesses without an id are left out of the options, so
    // nothing matches and it closes without a choice.
    PController c(dialogs, answering({}));
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // First open: the first business's products, and its tab offers no "All".
    EXPECT_EQ(c.selectedBusiness.value().id, QStringLiteral("b-1"));
    EXPECT_EQ(ids(c.productList.value()), (QStringList{"p-1", "p-2", "p-3"}));
    EXPECT_EQ(optionIds(c.businessOptions()), (QStringList{"b-1", "b-2", "b-3"})); // the id-less one left out, the repeat once
    // Opening the tab reads the products of the chosen business alone; the other two are not asked
    // for.
    EXPECT_EQ(productRequests(), (QStringList{"b-1"}));
    // A copy, as the list is replaced by the tab changes further down.
    const approval::ViewProduct first = c.productList.value().front();
    EXPECT_EQ(first.businessName, QStringLiteral("Harbour Grill")); // the first name of a repeated id
    EXPECT_EQ(first.image, QStringLiteral("https://img.invalid/p-1"));

    struct TabRow {
        QString key;
        QStringList rows;
        QStringList options;
        QStringList requests;
        QString label;
    };
    // The pending and inactive tabs ask every business in turn, then offer only those that
    // returned something. For pending, b-3 is asked but has no waiting product, so the options are
    // "ALL", b-1 and b-2. The label of the all-products tab counts the chosen business's three
    // products, not all five.
    const std::vector<TabRow> rows = {
        {PController::kPending, {"p-2", "p-4"}, {"ALL", "b-1", "b-2"}, {"b-1 approvalStatus=10", "b-2 approvalStatus=10", "b-3 approvalStatus=10"},
         "Pending For Approval (2)"},
        {PController::kInactive, {"p-3"}, {"ALL", "b-1"}, {"b-1 status=02", "b-2 status=02", "b-3 status=02"}, "In-Active Products (1)"},
        // Back on all products: "All" is no choice there, so the first business is chosen again.
        {PController::kAllProducts, {"p-1", "p-2", "p-3"}, {"b-1", "b-2", "b-3"}, {"b-1"}, "All Products (3)"},
    };
    for (const TabRow& row : rows) {
        // Empties the record so that the comparison below sees only the requests made by this tab
        // change.
        backend.clearRequests();
        ASSERT_TRUE(testsupport::await(c.onProductTabClicked(row.key)));
        EXPECT_EQ(ids(c.productList.value()), row.rows) << row.key.toStdString();
        EXPECT_EQ(optionIds(c.businessOptions()), row.options) << row.key.toStdString();
        EXPECT_EQ(productRequests(), row.requests) << row.key.toStdString();
        const auto& tabs = c.productFilterTabs();
        const auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t.key == row.key; });
        ASSERT_NE(tab, tabs.end());
        EXPECT_EQ(c.tabLabel(*tab), row.label);
        // As in the business listing, the waiting tab is the one that opens ready for ticking.
        EXPECT_EQ(c.isSelectionMode.value(), row.key == PController::kPending);
        EXPECT_FALSE(c.isLoading.value());
    }
}

TEST_F(ProductApprovalsFixture, TheBusinessFilterNarrowsTheTabAndKeepsItsChoices)
{
    // This picker chooses b-2 each time it is opened, which lets the second opening stand for a
    // person who picks what is already chosen.
    PController c(dialogs, answering(QStringLiteral("b-2")));
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kPending)));
    EXPECT_EQ(c.selectedBusiness.value().id, QStringLiteral("ALL"));
    backend.clearRequests();
    ASSERT_TRUE(testsupport::await(c.openBusinessSelection()));
    EXPECT_EQ(offered, (QStringList{"ALL", "b-1", "b-2"}));
    EXPECT_EQ(productRequests(), (QStringList{"b-2 approvalStatus=10"})); // one business fetched alone
    EXPECT_EQ(ids(c.productList.value()), (QStringList{"p-4"}));
    // The count follows the business filter: two products wait in all, one of them at b-2.
    EXPECT_EQ(c.getFilteredTabCount(PController::kPending), 1);
    // A fetch for one business keeps the choices "All" found.
    EXPECT_EQ(optionIds(c.businessOptions()), (QStringList{"ALL", "b-1", "b-2"}));
    // Picking the business already chosen loads nothing.
    backend.clearRequests();
    // The tab and the choice are both unchanged, so the rows on screen are still right and another
    // read would bring nothing.
    ASSERT_TRUE(testsupport::await(c.openBusinessSelection()));
    EXPECT_TRUE(productRequests().isEmpty());
    // The search: every word somewhere in the product's or the business's name.
    struct SearchRow {
        QString query;
        QStringList rows;
    };
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kAllProducts)));
    EXPECT_EQ(c.selectedBusiness.value().id, QStringLiteral("b-2")); // the chosen business stays where it is offered
    // The chosen business carries over to another tab only where that tab offers it. The one
    // inactive product belongs to b-1, so b-2 falls back to "ALL", and that choice is still in
    // force when the pending tab opens next.
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kInactive)));
    EXPECT_EQ(c.selectedBusiness.value().id, QStringLiteral("ALL")); // not among the inactive tab's choices
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kPending)));
    // The words may be spread over both names: "wrap" is in Lamb Wrap and "harbour" in its
    // business. "chai grill" fails because Chai Latte belongs to Corner Cafe, so no single row has
    // both words.
    for (const SearchRow& row : {SearchRow{"wrap harbour", {"p-2"}}, SearchRow{"chai grill", {}}, SearchRow{"   ", {"p-2", "p-4"}},
                                 SearchRow{"CAFE", {"p-4"}}}) {
        c.filterList(row.query);
        EXPECT_EQ(ids(c.productList.value()), row.rows) << row.query.toStdString();
        EXPECT_EQ(c.getFilteredTabCount(PController::kPending), 2) << "the search never changes a count";
    }
}

TEST_F(ProductApprovalsFixture, TheTickedProductsAreApprovedInOneRequestThatNamesThem)
{
    backend.on("POST", "/api/v1/products/approve", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    PController c(dialogs, answering({}));
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kPending)));
    // Row 0 is p-2 and row 1 is p-4, in the order in which the businesses were asked. After the
    // four taps only p-4 is left ticked.
    c.handleTapOnRow(1);
    c.handleTapOnRow(0);
    c.handleTapOnRow(0); // a second tap unticks
    c.handleTapOnRow(5); // past the rows: nothing
    EXPECT_EQ(c.selectedProductIds.value(), (QSet<QString>{"p-4"}));
    c.selectAllVisible();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    const auto sent = backend.requestsTo("POST", "/api/v1/products/approve");
    ASSERT_EQ(sent.size(), 1u);
    // Product rows stand for themselves, so the ticked ids are sent unchanged. They go in row
    // order although p-4 was ticked first; the set that holds the ticks has no order of its own.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"productIds":["p-2","p-4"]})"));
    EXPECT_EQ(dialogs->asked, 1);
    EXPECT_EQ(dialogs->told, 1);
    // Reloaded on the pending tab, still ticking, with nothing ticked.
    EXPECT_TRUE(c.isSelectionMode.value());
    EXPECT_TRUE(c.selectedProductIds.value().isEmpty());
    // One request for the first business on opening, three for the pending tab (one for each
    // business) and three more for the reload after the approval.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size(), 1u + 3u + 3u);
}

// The button on a single row works without any tick, and the tab it is pressed on decides whether
// the request also carries "activate".
TEST_F(ProductApprovalsFixture, OneProductIsApprovedOrOnTheInactiveTabMadeActive)
{
    backend.on("POST", "/api/v1/products/approve", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    struct Row {
        QString tab;
        QString product;
        bool confirmed;
        std::string body; // empty: nothing sent
    };
    // The last two rows send nothing for different reasons: one question is declined, and p-1 is
    // already approved and so is not among the rows of the pending tab.
    const std::vector<Row> rows = {
        {PController::kPending, "p-4", true, R"({"productIds":["p-4"]})"},
        {PController::kInactive, "p-3", true, R"({"productIds":["p-3"],"activate":true})"},
        {PController::kPending, "p-4", false, ""},
        {PController::kPending, "p-1", true, ""}, // not a row of the tab: no product to act on
    };
    for (const Row& row : rows) {
        // A new controller for every row, while the dialogs and the server are shared by all four.
        // That is why the requests are cleared and the success count is compared with its earlier
        // value.
        PController c(dialogs, answering({}));
        ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
        ASSERT_TRUE(testsupport::await(c.onProductTabClicked(row.tab)));
        backend.clearRequests();
        dialogs->answer = row.confirmed;
        const int told = dialogs->told;
        ASSERT_TRUE(testsupport::await(c.handleApproveClick(row.product)));
        const auto sent = backend.requestsTo("POST", "/api/v1/products/approve");
        if (row.body.empty()) {
            EXPECT_TRUE(sent.empty()) << row.product.toStdString();
            EXPECT_EQ(dialogs->told, told);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << row.product.toStdString();
        EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(row.body));
        EXPECT_EQ(dialogs->told, told + 1);
        EXPECT_FALSE(backend.requestsTo("GET", "/api/v1/products").empty()) << "the tab loads again after the success";
    }
}

TEST_F(ProductApprovalsFixture, ARefusalNeverReadsAsApprovedAndKeepsTheTicks)
{
    // Stays in force for the whole test, so the approval of ticked products and that of a single
    // one meet the same refusal.
    backend.on("POST", "/api/v1/products/approve",
               ScriptedReply::json(403, R"({"success":false,"error":{"code":"PERMISSION_DENIED","message":"Only the platform administrator approves products."}})"));
    PController c(dialogs, answering({}));
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kPending)));
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick())); // nothing ticked: nothing asked or said
    EXPECT_EQ(dialogs->asked, 0);
    EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/products/approve").empty());
    c.handleTapOnRow(0);
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    EXPECT_EQ(dialogs->told, 0);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("You do not have permission to perform this action.")))
        << toastTexts().join(QLatin1Char('|')).toStdString();
    // The tick on p-2 is kept as it was, which also shows that the failed approval did not reload
    // the tab and clear it.
    EXPECT_EQ(c.selectedProductIds.value(), (QSet<QString>{"p-2"}));
    toasts.clear();
    // The single-row path reports a refusal in the same way, although it does not use the ticks at
    // all.
    ASSERT_TRUE(testsupport::await(c.handleApproveClick(QStringLiteral("p-2"))));
    EXPECT_EQ(dialogs->told, 0);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("You do not have permission to perform this action.")));
}

TEST_F(ProductApprovalsFixture, TicksOfProductsNoLongerLoadedApproveNothing)
{
    backend.on("POST", "/api/v1/products/approve", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    PController c(dialogs, answering(QStringLiteral("b-2")));
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kPending)));
    c.selectAllVisible();
    // The tab loads again without the ticked products (another operator approved them meanwhile).
    failingBusiness = "b-1";
    // Of the three requests only the one for b-1 fails, yet p-4 of b-2 is not shown either: a
    // partial list would look like a complete one.
    ASSERT_TRUE(testsupport::await(c.reloadCurrentTabData()));
    EXPECT_TRUE(c.productList.value().empty()) << "a failed fetch empties the tab, never half fills it";
    // Sets the tick directly, which no tap could do on an empty tab, to get a ticked id that has
    // no loaded row behind it.
    c.selectedProductIds.set({QStringLiteral("p-2")});
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.handleApproveSelectedClick()));
    // Ticks are checked against the loaded rows before anything is sent. With none left the person
    // gets an error, not a success for an approval that never happened.
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/products/approve").empty());
    EXPECT_EQ(dialogs->told, 0);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Error approving products")));
}

// Reached by its path by a member of the team the console does not give the product approvals:
// the refusal, and neither the businesses nor their products are asked for.
TEST_F(ProductApprovalsFixture, AMemberNotGivenTheProductApprovalsIsRefusedWithoutARead)
{
    const struct {
        const char* role;
        bool reads;
    } cases[] = {{"SA_SUPPORT", false}, {"SA_FINANCE", false}, {"SA_OPERATIONS", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.role);
        // Signs in anew for each role and before the controller is built, so its first fetch
        // already runs under that role.
        signInAs(QStringLiteral("sa-2"), QString::fromLatin1(k.role));
        toasts.clear();
        // The record is not cleared between the roles, so growth since this point is what shows a
        // read.
        const size_t businessesBefore = backend.requestsTo("GET", "/api/v1/businesses").size();
        const size_t productsBefore = backend.requestsTo("GET", "/api/v1/products").size();
        PController c(dialogs, answering({}));
        ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
        // A refusal returns early, and the loading flag must be down on that path too.
        EXPECT_FALSE(c.isLoading.value());
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses").size() > businessesBefore, k.reads);
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size() > productsBefore, k.reads);
        EXPECT_EQ(c.productList.value().empty(), !k.reads);
        EXPECT_EQ(toastTexts().contains(TranslationKeys::textOperationNotAllowed()), !k.reads);
    }
}

TEST_F(ProductApprovalsFixture, WithoutBusinessesEveryTabIsEmptyAndThePickerSaysSo)
{
    // A successful reply with no entries, so the empty tabs below come from having no businesses
    // and not from a failed load.
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, R"({"data":[],"meta":{"pagination":{"page":1,"totalPages":1}}})"));
    PController c(dialogs, answering(QStringLiteral("b-1")));
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    EXPECT_TRUE(c.productList.value().empty());
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.openBusinessSelection()));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("No businesses available")));
    EXPECT_TRUE(offered.isEmpty()) << "no picker opened";
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kPending)));
    EXPECT_TRUE(c.productList.value().empty());
    // The pending tab asks once for each business, so without businesses it sends no product
    // request at all.
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/products").empty());
}

// Without any business the deleted tab still lists the backed-up products; with businesses it
// offers "All" and every business, and starts from "All" whatever was chosen before.
TEST_F(ProductApprovalsFixture, TheDeletedTabListsBackupsWithoutABusinessAndOffersEveryBusinessFromAll)
{
    backend.on("GET", "/api/v1/admin/product-backups", ScriptedReply::json(200, R"({"data":[
      {"productId":"p-gone","businessId":"b-1","businessName":"Grill","_docId":"products-p-gone","backupDate":"2026-06-01T09:00:00.000Z",
       "data":{"id":"p-gone","productName":"Old Pie","businessId":"b-1"}}]})"));
    // The name shown comes from the product kept inside the backup's "data", which is where "Old
    // Pie" stands in the reply above.
    const auto deletedNames = [](const PController& c) {
        QStringList out;
        for (const approval::ViewProduct& row : c.productList.value())
            out << row.name;
        return out;
    };
    {
        backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, R"({"data":[],"meta":{"pagination":{"page":1,"totalPages":1}}})"));
        // The third argument asks for a password. Passing one is what makes the deleted tab
        // available; it answers with nothing here because the test only looks at the list.
        PController c(dialogs, answering({}), [](QString, QString, QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
        ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kDeleted)));
        EXPECT_EQ(deletedNames(c), QStringList{QStringLiteral("Old Pie")});
    }
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, kProductBusinesses));
    PController c(dialogs, answering({}), [](QString, QString, QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // Checked first so that the "ALL" found after the tab change is known to be a reset and not
    // the value from the start.
    ASSERT_EQ(c.selectedBusiness.value().id, QStringLiteral("b-1")) << "all products start from the first business";
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kDeleted)));
    EXPECT_EQ(c.selectedBusiness.value().id, QStringLiteral("ALL"));
    QStringList ids;
    for (const DropDown& d : c.businessOptions())
        ids << d.id;
    // Every business, those without a deleted product too.
    EXPECT_EQ(ids, (QStringList{"ALL", "b-1", "b-2", "b-3"}));
    // The "ALL" option comes first and brings a description of its own, since no business record
    // stands behind it.
    EXPECT_EQ(c.businessOptions().front().description, QStringLiteral("Show all businesses"));
    EXPECT_EQ(deletedNames(c), QStringList{QStringLiteral("Old Pie")});
}

// Calls the request function directly, without a controller, because the cleaning of the ids takes
// place there and holds for every caller.
TEST_F(ProductApprovalsFixture, AnApprovalNamingNoProductIsRefusedWithoutARequest)
{
    backend.on("POST", "/api/v1/products/approve", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    struct Row {
        QStringList ids;
        bool activate;
        std::string body; // empty: refused here
    };
    // The ids are trimmed, blanks are dropped and repeats are merged with the first position kept:
    // " p-1", "p-1", "" and "p-2 " become p-1 and p-2. If nothing remains, the call is refused
    // whatever the activate flag says.
    for (const Row& row : {Row{{" p-1", "p-1", "", "p-2 "}, false, R"({"productIds":["p-1","p-2"]})"},
                           Row{{"p-3"}, true, R"({"productIds":["p-3"],"activate":true})"}, Row{{" ", ""}, false, ""},
                           Row{{}, true, ""}}) {
        backend.clearRequests();
        const auto reply = testsupport::await(ProductApprovalApi::approveProducts(row.ids, row.activate));
        ASSERT_TRUE(reply.has_value());
        const auto sent = backend.requestsTo("POST", "/api/v1/products/approve");
        // The server is scripted to accept everything, so a failed reply can only have been made
        // on this side, before any request.
        EXPECT_EQ(reply->isSuccess(), !row.body.empty()) << row.ids.join(',').toStdString();
        if (row.body.empty()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(reply->error()->userMessage(), QStringLiteral("No valid products to approve"));
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(row.body));
    }
}

// ---- deleting a product, restoring it and removing its backup ----

const char* const kProductBackups = R"({"data":[
  {"_docId":"products-p-9","collection":"products","productId":"p-9","businessId":"b-2","businessName":"Corner Cafe",
   "backupDate":"2026-06-01T09:00:00.000Z","data":{"id":"p-9","businessId":"b-2","productName":"Old Muffin","status":"01"}}]})";

// One deletion step with the server's answer and what the person should then see. told and toast
// exclude each other: a step ends in a success dialog or in an error toast.
struct ProductStepRow {
    const char* name;
    const char* action; // "delete", "restore", "permanentDelete"
    int status;
    const char* body;
    int told;      // success dialogs
    QString toast; // the error toast; empty: none
};

// Answers the password dialog for the person: `password`, or nothing (cancelled).
QCoro::Task<std::optional<QString>> answerPassword(QStringList* settings, std::optional<QString> password, QString setting)
{
    // Noted before the answer is given, so a cancelled dialog is recorded as well. The list is
    // passed as a pointer and must outlive the task, while the other parameters are copied into
    // the coroutine.
    settings->append(setting);
    co_return password;
}

// The fixture already derives from GoogleTest's test class, so only the parameter interface is
// added; a second test base would be ambiguous.
class ProductDeletionSteps : public ProductApprovalsFixture, public ::testing::WithParamInterface<ProductStepRow> {
protected:
    PController::PasswordAsker asking(std::optional<QString> password)
    {
        // An ordinary lambda that hands its values to a coroutine function. The task then owns
        // copies of the password and the setting and does not depend on the closure.
        return [this, password](QString, QString, QString setting) { return answerPassword(&settings, password, std::move(setting)); };
    }
    QStringList settings;
};

TEST_P(ProductDeletionSteps, EachStepAsksItsOwnPasswordAndOnlyTheServersSuccessIsTold)
{
    const ProductStepRow& row = GetParam();
    const std::string action = row.action;
    // Deleting addresses the live product p-1, while the other two steps address the backup of
    // p-9. Only the path of the step under test is scripted.
    const QString path = action == "delete" ? QStringLiteral("/api/v1/admin/products/p-1/delete-with-backup")
                                            : QStringLiteral("/api/v1/admin/product-backups/p-9/%1").arg(action == "restore" ? "restore" : "permanent-delete");
    backend.on("GET", "/api/v1/admin/product-backups", ScriptedReply::json(200, kProductBackups));
    backend.on("POST", path.toStdString(), ScriptedReply::json(row.status, row.body));
    PController c(dialogs, answering({}), asking(QStringLiteral("Secret1")));
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // Restoring and removing for good act on rows of the deleted tab, so it has to be open and
    // loaded first. Deleting starts from the all-products tab.
    if (action != "delete") {
        ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kDeleted)));
        ASSERT_EQ(ids(c.productList.value()), QStringList{"p-9"});
        EXPECT_EQ(c.productList.value().front().businessName, QStringLiteral("Corner Cafe"));
    }
    toasts.clear();
    const int reloadsBefore = int(backend.requests().size());
    ASSERT_TRUE(testsupport::await(action == "delete"    ? c.handleDeleteClick(QStringLiteral("p-1"))
                                   : action == "restore" ? c.handleRestoreClick(QStringLiteral("p-9"))
                                                         : c.handlePermanentlyDeleteClick(QStringLiteral("p-9"))));
    // Each of the three steps is guarded by a password setting of its own, so the password for one
    // is not asked under the name of another.
    const QString setting = action == "delete" ? "productDeletePassword" : action == "restore" ? "productRestorePassword" : "productPermanentDeletePassword";
    EXPECT_EQ(settings, QStringList{setting});
    const auto sent = backend.requestsTo("POST", path.toStdString());
    ASSERT_EQ(sent.size(), 1u);
    // Deleting also names the product's business, b-1; for a backup the id in the path is enough.
    EXPECT_EQ(boost::json::parse(sent[0].body),
              boost::json::parse(action == "delete" ? R"({"businessId":"b-1","password":"Secret1"})" : R"({"password":"Secret1"})"));
    EXPECT_EQ(dialogs->told, row.told);
    EXPECT_EQ(toastTexts(), row.toast.isEmpty() ? QStringList{} : QStringList{row.toast});
    // A success loads the tab again; a failure leaves it as it was.
    EXPECT_EQ(int(backend.requests().size()) > reloadsBefore + 1, row.told > 0);
}

// A status of 200 does not yet mean success. In "notFound" and "noBusiness" the body says success
// false, and its message is shown as it is. An HTTP error gets a prefix naming the step, as in
// "Error during deletion: Incorrect password".
INSTANTIATE_TEST_SUITE_P(
    Steps, ProductDeletionSteps,
    ::testing::Values(
        ProductStepRow{"deleted", "delete", 200, R"({"data":{"success":true,"productId":"p-1","error":null,"message":"Product deleted successfully"}})", 1, ""},
        ProductStepRow{"deleteRefused", "delete", 403, R"({"error":{"code":"CONFIRMATION_PASSWORD_WRONG","message":"Incorrect password"}})", 0,
                       "Error during deletion: Incorrect password"},
        ProductStepRow{"notFound", "delete", 200, R"({"data":{"success":false,"message":"Product not found","error":"PRODUCT_NOT_FOUND"}})", 0,
                       "Product not found"},
        ProductStepRow{"restored", "restore", 200, R"({"data":{"success":true,"productId":"p-9","message":"Product restored successfully","error":null}})", 1,
                       ""},
        ProductStepRow{"noBusiness", "restore", 200,
                       R"({"data":{"success":false,"message":"Backup data invalid: businessId missing","error":"INVALID_BACKUP"}})", 0,
                       "Backup data invalid: businessId missing"},
        ProductStepRow{"removed", "permanentDelete", 200,
                       R"({"data":{"success":true,"productId":"p-9","deletedCount":1,"message":"Backup entries deleted successfully","error":null}})", 1, ""},
        ProductStepRow{"removalFailed", "permanentDelete", 500, R"({"error":{"code":"INTERNAL","message":"disk full"}})", 0,
                       "Error during permanent deletion: disk full"}),
    [](const auto& info) { return std::string(info.param.name); });

// The all-products tab keeps the business chosen on it when another tab's choice was "All", and a
// restore brings that tab's count up to date at once, without the tab being opened again.
TEST_F(ProductApprovalsFixture, ARestoreCountsTheRestoredProductOnAllProductsAtOnce)
{
    backend.on("GET", "/api/v1/admin/product-backups", ScriptedReply::json(200, kProductBackups));
    // The product joins the stored ones only when the restore arrives, so b-2 has one product
    // before the step and two after it.
    backend.onRequest("POST", "/api/v1/admin/product-backups/p-9/restore", [this](const testsupport::RecordedRequest&) {
        restoredProducts.push_back({"p-9", "b-2", "Old Muffin", "01", "01"});
        return ScriptedReply::json(200, R"({"data":{"success":true,"productId":"p-9","message":"Product restored successfully","error":null}})");
    });
    // Declared before the controller, whose password lambda refers to it; locals are destroyed in
    // reverse order, so the list outlives its user.
    QStringList settings;
    PController c(dialogs, answering(QStringLiteral("b-2")),
                  [&settings](QString, QString, QString setting) { return answerPassword(&settings, QStringLiteral("Secret1"), std::move(setting)); });
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // Chooses b-2 on the all-products tab. This is the choice that must survive the visit to the
    // deleted tab, where "ALL" is set instead.
    ASSERT_TRUE(testsupport::await(c.openBusinessSelection()));
    EXPECT_EQ(ids(c.productList.value()), QStringList{"p-4"});
    const auto label = [&](const QString& key) { return tabLabelOf(c, c.productFilterTabs(), key); };
    EXPECT_EQ(label(PController::kAllProducts), QStringLiteral("All Products (1)"));

    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kDeleted)));
    EXPECT_EQ(c.selectedBusiness.value().id, QStringLiteral("ALL"));
    QStringList changes;
    // The label is read inside the callback, so the list records what a redraw at that very moment
    // would show. A count updated only after the last notification would leave "(1)" as the final
    // entry.
    auto watching = c.productList.subscribe([&](const auto&) { changes << label(PController::kAllProducts); });
    ASSERT_TRUE(testsupport::await(c.handleRestoreClick(QStringLiteral("p-9"))));
    EXPECT_EQ(label(PController::kAllProducts), QStringLiteral("All Products (2)"));
    // QList::value gives an empty string for an index out of range, so if no change was announced
    // this fails as a comparison and does not crash on index -1.
    EXPECT_EQ(changes.value(changes.size() - 1), QStringLiteral("All Products (2)")) << "the labels are told to redraw";
    // The count of the other tab is refreshed in the background; the person stays on the deleted
    // tab.
    EXPECT_EQ(c.selectedTab.value(), PController::kDeleted);

    // Back on all products: the business chosen there, not the first one.
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kAllProducts)));
    EXPECT_EQ(c.selectedBusiness.value().id, QStringLiteral("b-2"));
    EXPECT_EQ(ids(c.productList.value()), (QStringList{"p-4", "p-9"}));
    EXPECT_EQ(label(PController::kAllProducts), QStringLiteral("All Products (2)"));
}

// The screen closed while a backup step is with the server: the step ends there, and the loader
// it put up goes down with it instead of staying over the program.
TEST_F(ProductApprovalsFixture, AScreenClosedDuringABackupStepTakesItsLoaderDown)
{
    const std::string restore = "/api/v1/admin/product-backups/p-9/restore";
    ScriptedReply slow = ScriptedReply::json(
        200, R"({"data":{"success":true,"productId":"p-9","message":"Product restored successfully","error":null}})");
    // Holds back a reply that would be a success, which gives the test time to close the screen
    // while the request is still open.
    slow.delay = std::chrono::seconds(3);
    backend.on("GET", "/api/v1/admin/product-backups", ScriptedReply::json(200, kProductBackups));
    backend.on("POST", restore, slow);
    QStringList settings;
    PController c(dialogs, answering({}), [&settings](QString, QString, QString setting) {
        return answerPassword(&settings, QStringLiteral("Secret1"), std::move(setting));
    });
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kDeleted)));
    // Both counters start level, so a later difference comes from the restore step alone.
    ASSERT_EQ(loaderShown, loaderHidden);
    // Started without waiting for it, because the test has to go on and close the screen while the
    // step is running.
    fw::spawn(c.handleRestoreClick(QStringLiteral("p-9")), QStringLiteral("test.restore"));
    // Closing earlier could end the step before its request was sent, which would be a different
    // case from the one tested here.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requestsTo("POST", restore).empty(); }));
    EXPECT_GT(loaderShown, loaderHidden) << "the step runs behind the loader";
    c.close();
    EXPECT_TRUE(testsupport::waitUntil([&] { return loaderShown == loaderHidden; })) << "the loader stayed up";
    // The answer on its way is a success, but it belongs to a closed screen and must not be
    // announced.
    EXPECT_EQ(dialogs->told, 0);
}

TEST_F(ProductApprovalsFixture, ACancelledPasswordSendsNothingAndWithoutDeletionThereIsNoDeletedTab)
{
    QStringList settings;
    // Records the setting and then answers as a person who closes the password dialog.
    PController c(dialogs, answering({}),
                  [&settings](QString, QString, QString setting) { return answerPassword(&settings, std::nullopt, std::move(setting)); });
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    ASSERT_TRUE(testsupport::await(c.handleDeleteClick(QStringLiteral("p-1"))));
    EXPECT_EQ(settings, QStringList{"productDeletePassword"});
    // A product not loaded, or the deleted tab's steps on a live tab, ask nothing.
    ASSERT_TRUE(testsupport::await(c.handleDeleteClick(QStringLiteral("p-404"))));
    ASSERT_TRUE(testsupport::await(c.handleRestoreClick(QStringLiteral("p-1"))));
    // Still the single entry from the first deletion: an unknown product, and a restore tried
    // outside the deleted tab, both stop before the password is asked.
    EXPECT_EQ(settings.size(), 1);
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/admin/products/p-1/delete-with-backup").empty());
    EXPECT_EQ(c.productFilterTabs().back().key, PController::kDeleted);
    EXPECT_EQ(c.productFilterTabs().back().label, QStringLiteral("Restore Data"));

    // Built without the password argument. Deletion is then not possible, and the deleted tab
    // disappears from the list, leaving three tabs.
    PController without(dialogs, answering({}));
    EXPECT_FALSE(without.canDeleteProducts());
    EXPECT_EQ(without.productFilterTabs().size(), 3u);
}

// ---- a product's business and the product form ----

struct ProductDetailsRow {
    // Names the test; the fields after it give the action, the product, the scripted answers and
    // the visible outcome.
    const char* name;
    const char* action;  // "business", "details", "backupDetails"
    const char* product; // the row's product id
    int businessStatus;  // the answer to the business read; 0: no read expected
    int productStatus;   // the answer to the read of the live product's full record; 0: no read expected
    bool saved;          // what the form closes with
    QString opened;      // "<business id> <product id>" the pop-up or form got; empty: none
    QString toast;
    bool reloads;
};

// Combines the product fixture with the parameter interface, in the same way as the deletion
// steps.
class ProductDetailsSteps : public ProductApprovalsFixture, public ::testing::WithParamInterface<ProductDetailsRow> {};

TEST_P(ProductDetailsSteps, TheProductsBusinessIsReadThenShownOrTheProductOpenedInItsForm)
{
    const ProductDetailsRow& row = GetParam();
    const std::string action = row.action;
    backend.on("GET", "/api/v1/admin/product-backups", ScriptedReply::json(200, kProductBackups));
    // Both businesses get a reply, so a read of the wrong one would succeed and show up in the
    // opened list. A status of 0 in the row marks a read that must not happen; the counts further
    // down check that.
    for (const char* id : {"b-1", "b-2"})
        backend.on("GET", std::string("/api/v1/businesses/") + id,
                   row.businessStatus == 200
                       ? ScriptedReply::json(200, std::string(R"({"data":{"id":")") + id + R"(","name":"Shop )" + id + R"("}})")
                       : ScriptedReply::json(row.businessStatus, R"({"success":false,"error":{"code":"SERVER","message":"down"}})"));
    // The server's whole record of the live product, which the form opens on rather than the row.
    backend.on("GET", "/api/v1/products/p-2",
               row.productStatus == 200
                   ? ScriptedReply::json(200, R"({"data":{"id":"p-2","businessId":"b-1","productName":"Lamb Wrap Platter","sellingPrice":950}})")
                   : ScriptedReply::json(row.productStatus, R"({"success":false,"error":{"code":"SERVER","message":"down"}})"));
    QStringList opened;
    // Writes " -" where the form would write a product, so the pop-up with the business and the
    // product form cannot be mistaken for each other.
    PController::BusinessShower show = [&opened](std::vector<Business> businesses) -> QCoro::Task<void> {
        for (const Business& b : businesses)
            opened << b.id + QStringLiteral(" -");
        co_return;
    };
    // Copied out of the row so that the lambda below can hold it by value.
    const bool saved = row.saved;
    // Also notes the product's name, which shows where the record came from: the server's full
    // record says "Lamb Wrap Platter", the row in the list only "Lamb Wrap".
    PController::ProductOpener open = [&opened, saved](Business business, Product product, bool fromBackup) -> QCoro::Task<bool> {
        opened << business.id + QLatin1Char(' ') + product.id + QLatin1Char(' ') + product.productName
                + (fromBackup ? QStringLiteral(" (backup)") : QString());
        co_return saved;
    };
    QStringList asked; // the deleted tab is there only where a password can be asked
    PController c(dialogs, answering({}),
                  [&asked](QString, QString, QString setting) { return answerPassword(&asked, std::nullopt, std::move(setting)); }, show,
                  open);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    if (action == "backupDetails") {
        ASSERT_TRUE(testsupport::await(c.onProductTabClicked(PController::kDeleted)));
    }
    toasts.clear();
    // The load and the tab change have already read the lists, so the record is emptied; any list
    // read seen afterwards is a reload caused by the action.
    backend.clearRequests();
    const QString id = QLatin1String(row.product);
    ASSERT_TRUE(testsupport::await(action == "business"  ? c.viewAllBusinesses(id)
                                   : action == "details" ? c.handleFullDetailsClick(id)
                                                         : c.handleBackupProductDetailsClick(id)));
    EXPECT_EQ(opened.join(QLatin1Char('|')), row.opened);
    EXPECT_EQ(toastTexts(), row.toast.isEmpty() ? QStringList{} : QStringList{row.toast});
    int businessReads = 0;
    for (const char* b : {"b-1", "b-2"})
        businessReads += int(backend.requestsTo("GET", std::string("/api/v1/businesses/") + b).size());
    // Counted over both businesses: one read in total, and none if the row has no loaded product
    // or the step stops earlier.
    EXPECT_EQ(businessReads, row.businessStatus ? 1 : 0);
    EXPECT_EQ(int(backend.requestsTo("GET", "/api/v1/products/p-2").size()), row.productStatus ? 1 : 0);
    // A reload is a read of either list. Reading the single record of p-2 does not count as one,
    // as the row "formClosedUnsaved" shows: it expects that read and no reload.
    EXPECT_EQ(!backend.requestsTo("GET", "/api/v1/products").empty() || !backend.requestsTo("GET", "/api/v1/admin/product-backups").empty(),
              row.reloads);
}

// The rows also fix the order of the two reads. When the full product cannot be read, no business
// read is expected, but when the business fails the product has already been read: the product
// comes first. In the failing rows saved is true, yet no reload follows, because the form never
// opened.
INSTANTIATE_TEST_SUITE_P(
    Details, ProductDetailsSteps,
    ::testing::Values(
        ProductDetailsRow{"businessShown", "business", "p-1", 200, 0, false, "b-1 -", "", false},
        ProductDetailsRow{"businessReadFails", "business", "p-1", 500, 0, false, "", "down", false},
        ProductDetailsRow{"businessOfNoLoadedProduct", "business", "p-404", 0, 0, false, "", "", false},
        ProductDetailsRow{"formSaved", "details", "p-2", 200, 200, true, "b-1 p-2 Lamb Wrap Platter", "", true},
        ProductDetailsRow{"formClosedUnsaved", "details", "p-2", 200, 200, false, "b-1 p-2 Lamb Wrap Platter", "", false},
        ProductDetailsRow{"formBusinessReadFails", "details", "p-2", 500, 200, true, "", "down", false},
        // Without the whole record the form would save the row's short form over the product.
        ProductDetailsRow{"formProductReadFails", "details", "p-2", 0, 500, true, "", "down", false},
        ProductDetailsRow{"formOfNoLoadedProduct", "details", "p-404", 0, 0, true, "", "", false},
        // A backup holds the whole record already; the product is no longer on the server.
        // It opens as the backup keeps it, which the form shows without a save.
        ProductDetailsRow{"backupOpened", "backupDetails", "p-9", 200, 0, false, "b-2 p-9 Old Muffin (backup)", "", false},
        ProductDetailsRow{"backupMissing", "backupDetails", "p-1", 0, 0, false, "", "Backup data not found", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace business_approvals_test
