// The platform administrator deletes a product with its backup and restores it, in the whole
// program against the local back end, by clicks on the window: "All Products" lists the first
// business's products, a row's "Delete" asks the step's password and the back end then holds the
// product only in its backup; the "Deleted Products" tab lists it, its "Restore" with its own
// password puts it back, and the business reads it again exactly as it was.
//
// The owner removes all products of the business from the phone's product list: "Delete All",
// "Yes, Delete", and the back end then holds none of the business's general products nor their
// wastes, stock ledger lines and reviews; its raw material keeps its own, and the owner's other
// business and another owner's business keep everything.
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "e2e/approval_journey.h"
#include "e2e/customers_journey.h"
#include "e2e/journey_seed.h"
#include "e2e/second_till.h"
#include "framework/async.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <map>
#include <set>
#include <tuple>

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

    int rowOf(const QString& name) { return ApprovalJourney::rowOf(name, columnOf(QStringLiteral("Product Name"))); }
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
    m_backend.expectRefusal({"GET", "products/*", 404, "the deleted product read again at the back end"});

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

// ---- every product of the business, from the phone's list ----

const char* const kBusiness = "biz-demo-001";

// Data kept about two of the business's products (a plain one and a size of the pizza), about a
// raw material of its own, and about a product of another business.
QString seedWithProductData()
{
    return journey::seededFixture([](boost::json::value& seed) {
        auto& s = seed.as_object();
        s["products"].as_array().push_back(boost::json::parse(
            R"({"id":"prd-rm-flour","productName":"Flour","displayName":"Flour","businessId":"biz-demo-001","productType":"RM","status":"01","unitCode":"KG","variations":{"combinedVariants":[]}})"));
        s["products"].as_array().push_back(boost::json::parse(
            R"({"id":"prd-other-soup","productName":"Other Soup","displayName":"Other Soup","businessId":"biz-other-002","productType":"G","status":"01","sellingPrice":400,"variations":{"combinedVariants":[]}})"));
        const auto line = [](const char* id, const char* productId, const char* businessId) {
            return boost::json::object{{"id", id}, {"businessId", businessId}, {"productId", productId}, {"quantity", 1}};
        };
        // The pizza is sold by its sizes: a line under its bare id is none of its data.
        s["wastes"] = boost::json::array{line("w-burger", "prd-001", "biz-demo-001"), line("w-pizza-l", "prd-008_prd-008-L", "biz-demo-001"),
                                         line("w-pizza-bare", "prd-008", "biz-demo-001"), line("w-flour", "prd-rm-flour", "biz-demo-001"),
                                         line("w-soup", "prd-other-soup", "biz-other-002")};
        s["inventoryHistory"] = boost::json::array{line("h-burger", "prd-001", "biz-demo-001"), line("h-pizza-m", "prd-008_prd-008-M", "biz-demo-001"),
                                                   line("h-flour", "prd-rm-flour", "biz-demo-001"), line("h-soup", "prd-other-soup", "biz-other-002")};
        for (const auto& [id, item, business] : {std::tuple{"r-burger", "prd-001", "biz-demo-001"}, std::tuple{"r-pizza", "prd-008_prd-008-S_opt_top-cheese", "biz-demo-001"},
                                                 std::tuple{"r-soup", "prd-other-soup", "biz-other-002"}})
            s["reviews"].as_array().push_back(boost::json::object{{"id", id}, {"businessId", business}, {"featureType", "item"}, {"itemId", item}, {"rating", 4}});
    });
}

QString removalStateFileIn(const QTemporaryDir& folder)
{
    return folder.path() + QStringLiteral("/state.json");
}

class ProductRemovalPhoneJourney : public journey::CustomersJourney {
protected:
    ProductRemovalPhoneJourney()
        : journey::CustomersJourney(testsupport::LocalBackend::Options{.fixture = seedWithProductData(), .stateFile = removalStateFileIn(m_folder)})
    {
        // The back end starts from the seed, not from what an earlier run in this process left.
        QFile::remove(removalStateFileIn(m_folder));
        m_phoneLayout = true;
    }

    // What the back end holds: the ids of each list's records, by the business they belong to.
    std::map<std::string, std::map<std::string, std::set<std::string>>> held()
    {
        QFile file(removalStateFileIn(m_folder));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const boost::json::value state = boost::json::parse(file.readAll().toStdString());
        std::map<std::string, std::map<std::string, std::set<std::string>>> out;
        for (const char* list : {"products", "wastes", "inventoryHistory", "reviews"})
            if (const auto* records = state.as_object().if_contains(list))
                for (const auto& r : records->as_array())
                    if (r.as_object().contains("businessId") && r.as_object().contains("id")
                        && (std::string(list) != "reviews" || r.at("featureType") == "item"))
                        out[list][std::string(r.at("businessId").as_string())].insert(std::string(r.at("id").as_string()));
        return out;
    }
    static inline QTemporaryDir m_folder;
};

// The business's owner is not offered "Delete All" (the system administrator alone is, and no menu
// of the phone brings a system administrator to a business's product list); the operation the
// button runs is driven on the owner's list to hold what the back end removes.
TEST_F(ProductRemovalPhoneJourney, DeletingAllProductsOfTheBusinessLeavesRawMaterialsAndOtherBusinesses)
{
    // The menus of the business's catalogue open while its day is open.
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    const auto before = held();
    ASSERT_GT(before.at("products").at(kBusiness).size(), 2u);
    ASSERT_TRUE(before.at("products").at(kBusiness).contains("prd-rm-flour"));

    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_PRODUCTS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_PRODUCT; })) << route().toStdString() << " " << toastText().toStdString();
    auto listing = navigator().registry().find<ProductsListingController>();
    ASSERT_NE(listing, nullptr);
    ASSERT_TRUE(settleUntil([&] { return !listing->isLoading.value() && listing->shownCount() > 1; }));
    EXPECT_FALSE(shown(QStringLiteral("deleteAllProductsButton"))) << "offered to the system administrator only";
    screenshot(QStringLiteral("journey_product_delete_all_phone_light"));

    fw::spawn(listing->handleDeleteAllProducts(), QStringLiteral("journey.deleteAll"));
    ASSERT_TRUE(settleUntil([&] { return buttonWithText(QStringLiteral("Yes, Delete")) != nullptr; }));
    screenshot(QStringLiteral("journey_product_delete_all_confirm_phone_light"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_product_delete_all_confirm_phone_dark"));
    setDarkLook(false);
    click(buttonWithText(QStringLiteral("Yes, Delete")));

    // The raw material stays, which the note says; the list loads again with it alone.
    ASSERT_TRUE(settleUntil([&] { return toastText() == QStringLiteral("Coming soon"); })) << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        return !listing->isLoading.value() && listing->shownCount() == 1 && listing->shownAt(0).id == QStringLiteral("prd-rm-flour");
    })) << listing->shownCount();
    screenshot(QStringLiteral("journey_product_delete_all_after_phone_light"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_product_delete_all_after_phone_dark"));
    setDarkLook(false);

    const auto after = held();
    using Ids = std::set<std::string>;
    EXPECT_EQ(after.at("products").at(kBusiness), Ids{"prd-rm-flour"});
    EXPECT_EQ(after.at("wastes").at(kBusiness), (Ids{"w-flour", "w-pizza-bare"}));
    EXPECT_EQ(after.at("inventoryHistory").at(kBusiness), Ids{"h-flour"});
    EXPECT_FALSE(after.contains("reviews") && after.at("reviews").contains(kBusiness)) << "the products' reviews went with them";
    // The owner's second business and another owner's business keep all they had.
    for (const char* business : {"biz-demo-002", "biz-other-002"}) {
        for (const char* list : {"products", "wastes", "inventoryHistory", "reviews"}) {
            const bool had = before.contains(list) && before.at(list).contains(business);
            ASSERT_EQ(had, after.contains(list) && after.at(list).contains(business)) << list << " " << business;
            if (had) {
                EXPECT_EQ(after.at(list).at(business), before.at(list).at(business)) << list << " " << business;
            }
        }
    }
    EXPECT_TRUE(after.at("products").at("biz-other-002").contains("prd-other-soup"));
    EXPECT_TRUE(after.at("reviews").at("biz-other-002").contains("r-soup"));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/businesses/biz-demo-001/products/remove-all-with-data 200")))
        << m_backend.lines().join(u'\n').right(2000).toStdString();
}

// One product from the phone's list: the pizza goes with the data of each of its sizes, in one
// request naming the sizes the list showed; everything else of the business stays.
TEST_F(ProductRemovalPhoneJourney, TheOwnerDeletesOneProductWithTheDataOfEachOfItsVariations)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    const auto before = held();
    ASSERT_TRUE(before.at("products").at(kBusiness).contains("prd-008"));

    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_PRODUCTS")));
    auto listing = navigator().registry().find<ProductsListingController>();
    ASSERT_NE(listing, nullptr);
    ASSERT_TRUE(settleUntil([&] { return !listing->isLoading.value() && listing->getProductById(QStringLiteral("prd-008")) != nullptr; }));
    fw::spawn(listing->deleteProduct(QStringLiteral("prd-008")), QStringLiteral("journey.deleteProduct"));
    ASSERT_TRUE(settleUntil([&] { return buttonWithText(QStringLiteral("Yes, Delete")) != nullptr; }));
    click(buttonWithText(QStringLiteral("Yes, Delete")));
    ASSERT_TRUE(settleUntil([&] { return !listing->isLoading.value() && listing->getProductById(QStringLiteral("prd-008")) == nullptr; }))
        << toastText().toStdString();

    const auto after = held();
    auto without = [](std::set<std::string> ids, std::initializer_list<const char*> gone) {
        for (const char* id : gone)
            EXPECT_EQ(ids.erase(id), 1u) << id;
        return ids;
    };
    EXPECT_EQ(after.at("products").at(kBusiness), without(before.at("products").at(kBusiness), {"prd-008"}));
    EXPECT_EQ(after.at("wastes").at(kBusiness), without(before.at("wastes").at(kBusiness), {"w-pizza-l"}));
    EXPECT_EQ(after.at("inventoryHistory").at(kBusiness), without(before.at("inventoryHistory").at(kBusiness), {"h-pizza-m"}));
    EXPECT_EQ(after.at("reviews").at(kBusiness), without(before.at("reviews").at(kBusiness), {"r-pizza"}));
    for (const char* business : {"biz-demo-002", "biz-other-002"})
        for (const char* list : {"products", "wastes", "inventoryHistory", "reviews"})
            if (before.contains(list) && before.at(list).contains(business)) {
                EXPECT_EQ(after.at(list).at(business), before.at(list).at(business)) << list << " " << business;
            }
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/businesses/biz-demo-001/products/prd-008/remove-with-data 200")))
        << m_backend.lines().join(u'\n').right(2000).toStdString();
}

} // namespace product_deletion_journey
