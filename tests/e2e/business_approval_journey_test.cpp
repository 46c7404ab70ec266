// The platform administrator approves a business waiting for approval, in the whole program
// against the local back end, by clicks on the window: the side menu's "All Businesses" lists
// the organisations, the pending tab shows the waiting head office with its waiting branch
// counted, a tap selects the organisation, "Approve Selected" asks and approves; the back end then
// holds the head office and its branch approved, and the pending tab is empty.
#include "app/custom_widgets/text/custom_text.h"
#include "e2e/approval_journey.h"
#include "e2e/journey_seed.h"

#include <QtWidgets/QLabel>

namespace business_approval_journey {

QString seedWithAWaitingOrganisation()
{
    return journey::seededFixture([](boost::json::value& seed) {
        auto& businesses = seed.at("businesses").as_array();
        boost::json::object head = businesses.at(0).as_object();
        head["id"] = "biz-harb-001";
        head["name"] = "Harbour Kitchen";
        head["orgaCode"] = "HARB";
        head["locaCode"] = "HARB";
        head["approvalStatus"] = "10";
        head["status"] = "01";
        boost::json::object branch = head;
        branch["id"] = "biz-harb-002";
        branch["name"] = "Harbour Kitchen Marina";
        branch["locaCode"] = "HARB-02";
        businesses.push_back(head);
        businesses.push_back(branch);
        // A business deleted earlier, as the backup store keeps it.
        boost::json::object gone = businesses.at(0).as_object();
        gone["id"] = "biz-gone-001";
        gone["name"] = "Old Harbour Deli";
        gone["orgaCode"] = "GONE";
        gone["locaCode"] = "GONE";
        boost::json::object backups;
        backups["businesses-biz-gone-001"] = {{"collection", "businesses"}, {"data", gone}, {"originalId", "biz-gone-001"},
                                              {"businessId", "biz-gone-001"}, {"backupDate", "2026-06-01T09:00:00.000Z"}};
        seed.as_object()["deletedBusinessBackups"] = std::move(backups);
    });
}

class BusinessApprovalJourney : public journey::ApprovalJourney {
protected:
    BusinessApprovalJourney() : journey::ApprovalJourney(seedWithAWaitingOrganisation(), QStringLiteral("businessApprovalsTable")) {}

    // The row showing `name` under "Name", or -1 (the ticks stand before it on the pending tab alone).
    int rowOfName(const QString& name) { return rowOf(name, columnOf(QStringLiteral("Name"))); }
    QString cellUnder(int row, const QString& heading) { return cell(row, columnOf(heading)); }

    boost::json::object businessAtTheBackEnd(const QString& id)
    {
        return atTheBackEnd(QStringLiteral("sysadmin"), QStringLiteral("businesses/") + id);
    }
};

TEST_F(BusinessApprovalJourney, TheAdministratorApprovesAWaitingOrganisation)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("BUSINESS_APPROVALS"),
                                             [&] { return rowOfName(QStringLiteral("Harbour Kitchen")) >= 0; }))
        << toastText().toStdString();
    EXPECT_EQ(route(), Routes::BUSINESS_LISTING_FOR_APPROVAL);
    // One row for the organisation: the branch is counted, not listed.
    EXPECT_LT(rowOfName(QStringLiteral("Harbour Kitchen Marina")), 0);
    const int all = rowOfName(QStringLiteral("Harbour Kitchen"));
    EXPECT_EQ(cellUnder(all, QStringLiteral("Total Branches")), QStringLiteral("2"));
    EXPECT_EQ(cellUnder(all, QStringLiteral("Pending Approval")), QStringLiteral("2"));
    // Outside the pending tab: no tick column, no help line, no selection's buttons; each row
    // opens its details; the tab bar never offers the deleted businesses.
    EXPECT_EQ(headings(), (QStringList{"Image", "Name", "Owner Phone", "Total Branches", "Pending Approval", ""}));
    EXPECT_EQ(rowActionLabels(all), QStringList{QStringLiteral("View Details")});
    EXPECT_EQ(shown(QStringLiteral("businessApprovalsHint")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("businessApprovalsApprove")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("businessApprovalsTab_RESTORE_DATA")), nullptr);
    for (const char* name : {"businessApprovalsCreate", "businessApprovalsRefresh", "businessApprovalsRestoreData"})
        EXPECT_NE(shown(QString::fromLatin1(name)), nullptr) << name;
    // The tab's count comes with its own read, which may land after the rows.
    EXPECT_TRUE(settleUntil([&] { return buttonWithText(QStringLiteral("Pending For Approval (1)")) != nullptr; }))
        << "the tab counts its rows";
    screenshot(QStringLiteral("journey_business_approvals_all"));

    click(QStringLiteral("businessApprovalsTab_BUSINESSES_FOR_APPROVAL"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessApprovalsHint")) && rowOfName(QStringLiteral("Harbour Kitchen")) >= 0; }));
    EXPECT_EQ(headings(), (QStringList{"Select", "Image", "Name", "Owner Phone", "Total Branches", "Pending Approval", ""}));
    ASSERT_NO_FATAL_FAILURE(tickRow(QStringLiteral("Harbour Kitchen"), columnOf(QStringLiteral("Name"))));
    // The title stands on one line beside the bar's buttons, the search on a line of its own.
    auto* title = shown<QLabel>(QStringLiteral("businessApprovalsTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->height(), 2 * title->fontMetrics().lineSpacing()) << "the title wraps";
    QWidget* search = shown(QStringLiteral("businessApprovalsSearch"));
    ASSERT_NE(search, nullptr);
    // The search filters the rows by name; a tab change empties it.
    typeInto(QStringLiteral("businessApprovalsSearchInput"), QStringLiteral("no such kitchen"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessApprovalsNoRecord")) != nullptr; }));
    typeInto(QStringLiteral("businessApprovalsSearchInput"), QStringLiteral("harbour"));
    ASSERT_TRUE(settleUntil([&] { return rowOfName(QStringLiteral("Harbour Kitchen")) >= 0; }));
    EXPECT_GT(search->mapTo(m_window.get(), QPoint()).y(), title->mapTo(m_window.get(), QPoint()).y() + title->height() / 2);
    screenshot(QStringLiteral("journey_business_approvals_selected"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_business_approvals_selected_dark"));
    setDarkLook(false);

    ASSERT_NO_FATAL_FAILURE(approveTheTickedRow());

    // What the back end holds: the whole organisation approved; the other businesses untouched.
    EXPECT_EQ(businessAtTheBackEnd(QStringLiteral("biz-harb-001")).at("approvalStatus").as_string(), "01");
    EXPECT_EQ(businessAtTheBackEnd(QStringLiteral("biz-harb-002")).at("approvalStatus").as_string(), "01");
    EXPECT_EQ(businessAtTheBackEnd(QStringLiteral("biz-harb-002")).at("status").as_string(), "01");
    EXPECT_EQ(businessAtTheBackEnd(kDemoBusiness).at("name").as_string(), "Demo Grill House");
    ASSERT_TRUE(settleUntil([&] { return table() == nullptr || rowOfName(QStringLiteral("Harbour Kitchen")) < 0; }))
        << "the organisation has left the pending tab";
}

// "View Details" on the deleted tab opens the detail page of a deleted business as its backup keeps
// it, on its own, as the page of any business: it asks the back end for the business and offers
// the page's controls; the page's back control returns to the listing.
TEST_F(BusinessApprovalJourney, ADeletedBusinessOpensItsDetailPageFromItsBackup)
{
    // The back end's true answers about a business, and an organisation, that are gone.
    m_backend.expectRefusal({"GET", "businesses/biz-gone-001", 404, "the business was deleted"});
    m_backend.expectRefusal({"GET", "system-admin-dashboard/business/biz-gone-001/statistics", 404, "the business was deleted"});
    m_backend.expectRefusal({"GET", "users", 404, "its organisation went with it"});
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("BUSINESS_APPROVALS"),
                                             [&] { return rowOfName(QStringLiteral("Harbour Kitchen")) >= 0; }))
        << toastText().toStdString();
    EXPECT_LT(rowOfName(QStringLiteral("Old Harbour Deli")), 0) << "a deleted business is not among the live ones";
    click(QStringLiteral("businessApprovalsRestoreData"));
    ASSERT_TRUE(settleUntil([&] { return rowOfName(QStringLiteral("Old Harbour Deli")) >= 0; })) << toastText().toStdString();
    EXPECT_EQ(rowActionLabels(rowOfName(QStringLiteral("Old Harbour Deli"))), (QStringList{"Permanently Delete", "View Details", "Restore"}));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/admin/business-backups")));
    ASSERT_NO_FATAL_FAILURE(rowAction(rowOfName(QStringLiteral("Old Harbour Deli")), QStringLiteral("backupDetails")));
    ASSERT_TRUE(settleUntil([&] {
        auto* name = shown<QLabel>(QStringLiteral("businessDetailName"));
        return route() == Routes::BUSINESS_DETAIL_STATISTICS && name && name->text() == QStringLiteral("Old Harbour Deli");
    })) << route().toStdString() << " " << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ GET /api/v1/businesses/biz-gone-001")); }));
    // Alone: a deleted business has no organisation to switch to.
    EXPECT_EQ(shown(QStringLiteral("bdsBranch:biz-harb-001")), nullptr);
    for (const char* control : {"businessDetailEdit", "businessDetailDelete", "businessDetailPeriods", "businessDetailConfig"})
        EXPECT_NE(shown(QString::fromLatin1(control)), nullptr) << control;
    screenshot(QStringLiteral("journey_business_approvals_deleted_detail"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_business_approvals_deleted_detail_dark"));
    setDarkLook(false);

    QWidget* back = nullptr;
    for (QWidget* b : shown(QStringLiteral("BusinessDetailStatisticsView"))->findChildren<QWidget*>(QStringLiteral("appBarBack")))
        if (b->isVisible())
            back = b;
    ASSERT_NE(back, nullptr);
    click(back);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_LISTING_FOR_APPROVAL && rowOfName(QStringLiteral("Old Harbour Deli")) >= 0; }))
        << route().toStdString();
}

// The detail page opened bare, with no business (nothing in the program opens it so; the route
// walk does): a plain page with one message, "Business not found", and no toast that says the
// same in other words, nor a title inviting to add a business.
TEST_F(BusinessApprovalJourney, TheDetailPageWithoutABusinessSaysSoOnce)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    (void)navigator().toNamed(Routes::BUSINESS_DETAIL_STATISTICS);
    QStringList toastsSeen;
    const auto noteToasts = [&] {
        if (!toastText().isEmpty() && !toastsSeen.contains(toastText()))
            toastsSeen << toastText();
    };
    ASSERT_TRUE(settleUntil([&] {
        noteToasts();
        return shown(QStringLiteral("BusinessDetailNotFound")) != nullptr;
    })) << route().toStdString();
    for (int i = 0; i < 10; ++i) {
        settle(std::chrono::milliseconds(50));
        noteToasts();
    }
    EXPECT_TRUE(toastsSeen.isEmpty()) << toastsSeen.join(QStringLiteral(" | ")).toStdString();
    QStringList texts;
    for (QLabel* l : shown(QStringLiteral("BusinessDetailNotFound"))->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            texts << l->text();
    // The kit's text is no QObject class of its own: it is told apart by its C++ type.
    for (QWidget* w : shown(QStringLiteral("BusinessDetailNotFound"))->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<CustomText*>(w); t && t->isVisible() && !t->shownText().isEmpty())
            texts << t->shownText();
    EXPECT_EQ(texts, QStringList{QStringLiteral("Business not found")}) << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Add Business Details"))) << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ GET /api/v1/system-admin-dashboard/business/")));
    screenshot(QStringLiteral("journey_business_detail_not_found"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_business_detail_not_found_dark"));
    setDarkLook(false);
}

} // namespace business_approval_journey
