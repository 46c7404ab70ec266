// The platform administrator approves a product waiting for approval, in the whole program against
// the local back end, by clicks on the window: the side menu's "All Products" lists the first
// business's products, the pending tab shows the waiting product of every business, a tap ticks
// it, "Approve Selected" asks and approves; the back end then holds the product approved with the
// rest of its record as it was, and the pending tab is empty.
#include "e2e/approval_journey.h"
#include "e2e/journey_seed.h"

namespace product_approval_journey {

QString seedWithAWaitingProduct()
{
    return journey::seededFixture([](boost::json::value& seed) {
        auto& products = seed.at("products").as_array();
        boost::json::object waiting = products.at(0).as_object();
        waiting["id"] = "prd-wait-001";
        waiting["productName"] = "Harbour Wrap";
        waiting["description"] = "Grilled fish in a wrap";
        waiting["approvalStatus"] = "10";
        products.push_back(waiting);
    });
}

class ProductApprovalJourney : public journey::ApprovalJourney {
protected:
    ProductApprovalJourney() : journey::ApprovalJourney(seedWithAWaitingProduct(), QStringLiteral("productApprovalsTable")) {}

    // The row showing `name` in the product name column, or -1.
    int rowOf(const QString& name) { return ApprovalJourney::rowOf(name, 2); }
    // The business's owner reads it: the administrator belongs to no business.
    boost::json::object productAtTheBackEnd(const QString& id) { return atTheBackEnd(QStringLiteral("owner"), QStringLiteral("products/") + id); }
};

TEST_F(ProductApprovalJourney, TheAdministratorApprovesAWaitingProduct)
{
    const boost::json::object before = productAtTheBackEnd(QStringLiteral("prd-wait-001"));
    ASSERT_EQ(before.at("approvalStatus").as_string(), "10");
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("PRODUCTS_APPROVALS"),
                                             [&] { return rowOf(QStringLiteral("Classic Beef Burger")) >= 0; }))
        << toastText().toStdString();
    EXPECT_EQ(route(), Routes::PRODUCT_LISTING_FOR_APPROVAL);
    // The first business of the list is chosen, and the filter names it; its products are listed
    // with its name.
    const int burger = rowOf(QStringLiteral("Classic Beef Burger"));
    auto* filter = qobject_cast<QAbstractButton*>(shown(QStringLiteral("productApprovalsBusiness")));
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(cell(burger, 6).isEmpty());
    EXPECT_TRUE(filter->text().contains(cell(burger, 6))) << filter->text().toStdString();
    EXPECT_FALSE(filter->text().contains(QStringLiteral("All")));
    // The type by its name, as the business's own product list shows it, not its stored code.
    EXPECT_EQ(cell(burger, 4), QStringLiteral("General"));
    screenshot(QStringLiteral("journey_product_approvals_all"));

    click(QStringLiteral("productApprovalsTab_PRODUCTS_FOR_APPROVAL"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("productApprovalsHint")) && rowOf(QStringLiteral("Harbour Wrap")) >= 0; }))
        << toastText().toStdString();
    EXPECT_LT(rowOf(QStringLiteral("Classic Beef Burger")), 0) << "only waiting products on the pending tab";
    EXPECT_EQ(cell(rowOf(QStringLiteral("Harbour Wrap")), 6), QStringLiteral("Demo Grill House"));
    ASSERT_NO_FATAL_FAILURE(tickRow(QStringLiteral("Harbour Wrap"), 2));
    screenshot(QStringLiteral("journey_product_approvals_selected"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_product_approvals_selected_dark"));
    setDarkLook(false);

    ASSERT_NO_FATAL_FAILURE(approveTheTickedRow());

    // What the back end holds: the product approved, the rest of its record as it was.
    boost::json::object after = productAtTheBackEnd(QStringLiteral("prd-wait-001"));
    EXPECT_EQ(after.at("approvalStatus").as_string(), "01");
    EXPECT_EQ(after.at("productName").as_string(), "Harbour Wrap");
    EXPECT_EQ(after.at("description").as_string(), "Grilled fish in a wrap");
    EXPECT_EQ(after.at("sellingPrice"), before.at("sellingPrice"));
    EXPECT_EQ(after.at("status"), before.at("status"));
    ASSERT_TRUE(settleUntil([&] { return table() == nullptr || rowOf(QStringLiteral("Harbour Wrap")) < 0; }))
        << "the product has left the pending tab";
}

// A product's row opens its business, read from the back end, in the business list pop-up.
TEST_F(ProductApprovalJourney, AProductsRowOpensItsBusinessInThePopup)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("PRODUCTS_APPROVALS"),
                                             [&] { return rowOf(QStringLiteral("Classic Beef Burger")) >= 0; }))
        << toastText().toStdString();
    const int burger = rowOf(QStringLiteral("Classic Beef Burger"));
    const QString businessName = cell(burger, 6);
    ASSERT_NO_FATAL_FAILURE(rowAction(burger, QStringLiteral("businessDetails")));
    QWidget* popup = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (popup = shownAnywhere(QStringLiteral("BusinessListingForDefaultSelectionView"))) != nullptr; }))
        << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/businesses/"))) << "the business is read from the back end";
    bool named = false;
    for (QLabel* label : popup->findChildren<QLabel*>())
        named = named || (label->isVisible() && label->text().contains(businessName));
    EXPECT_TRUE(named) << businessName.toStdString();
    screenshot(QStringLiteral("journey_product_approvals_business"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_product_approvals_business_dark"));
    setDarkLook(false);
    // The pop-up's own back control closes it.
    QAbstractButton* back = nullptr;
    for (QAbstractButton* b : popup->findChildren<QAbstractButton*>(QStringLiteral("backButton")))
        if (b->isVisible())
            back = b;
    ASSERT_NE(back, nullptr);
    click(back);
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("BusinessListingForDefaultSelectionView")) == nullptr; }));

}

} // namespace product_approval_journey
