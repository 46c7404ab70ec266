// The platform administrator deletes a product with its backup and restores it, in the whole
// program against the local back end, by clicks on the window: "All Products" lists the first
// business's products, a row's "Delete" asks the step's password and the back end then holds the
// product only in its backup; the "Deleted Products" tab lists it, its "Restore" with its own
// password puts it back, and the business reads it again exactly as it was.
#include "e2e/approval_journey.h"
#include "e2e/journey_seed.h"
#include "e2e/second_till.h"

namespace product_deletion_journey {

class ProductDeletionJourney : public journey::ApprovalJourney {
protected:
    ProductDeletionJourney()
        : journey::ApprovalJourney(journey::seededFixture([](boost::json::value& seed) {
              // A name no other product of the menu has, to find its row by, in the business the
              // listing opens on.
              for (auto& product : seed.at("products").as_array())
                  if (product.at("id") == "prd-001") {
                      product.as_object()["productName"] = "Harbour Burger";
                      product.as_object()["businessId"] = "biz-demo-002";
                  }
          }),
                                   QStringLiteral("productApprovalsTable"))
    {}

    int rowOf(const QString& name) { return ApprovalJourney::rowOf(name, 2); }
    // The product as its business's owner reads it: its record, or the status of a refusal.
    std::pair<int, boost::json::value> productOfTheBusiness()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        return owner.call("GET", QStringLiteral("products/prd-001"));
    }
    // "Continue" in the success dialog that says `told`.
    void continueAfter(const QString& told)
    {
        QAbstractButton* next = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (next = buttonWithText(QStringLiteral("Continue"))) != nullptr; })) << toastText().toStdString();
        EXPECT_NE(shown(QStringLiteral("successDialog")), nullptr) << told.toStdString();
        click(next);
    }
};

TEST_F(ProductDeletionJourney, TheAdministratorDeletesAProductWithItsBackupAndRestoresIt)
{
    const auto [status, before] = productOfTheBusiness();
    ASSERT_EQ(status, 200);
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("PRODUCTS_APPROVALS"),
                                             [&] { return rowOf(QStringLiteral("Harbour Burger")) >= 0; }))
        << toastText().toStdString();

    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("Harbour Burger")), QStringLiteral("delete")));
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("ProdDelete2026")));
    ASSERT_NO_FATAL_FAILURE(continueAfter(QStringLiteral("Product has been deleted successfully")));
    EXPECT_EQ(productOfTheBusiness().first, 404) << "the business no longer has it";
    {
        e2e::SecondTill admin(m_backend.apiRoot());
        ASSERT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
        const auto [listed, reply] = admin.call("GET", QStringLiteral("admin/product-backups"));
        ASSERT_EQ(listed, 200);
        const auto& entries = reply.at("data").as_array();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.at(0).at("productId").as_string(), "prd-001");
        EXPECT_EQ(entries.at(0).at("data").at("productName"), before.at("data").at("productName"));
    }

    click(QStringLiteral("productApprovalsTab_RESTORE_DATA"));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("Harbour Burger")) >= 0; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_product_deletion_deleted"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_product_deletion_deleted_dark"));
    setDarkLook(false);
    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("Harbour Burger")), QStringLiteral("restore")));
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("ProdRestore202")));
    ASSERT_NO_FATAL_FAILURE(continueAfter(QStringLiteral("Product has been restored successfully")));

    // Back whole, and gone from the deleted products.
    const auto [statusAfter, after] = productOfTheBusiness();
    ASSERT_EQ(statusAfter, 200);
    EXPECT_EQ(after.at("data"), before.at("data"));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("Harbour Burger")) < 0; }));
}

} // namespace product_deletion_journey
