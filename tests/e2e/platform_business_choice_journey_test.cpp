// The platform administrator narrows All Products to one business through the business choice
// beside the search, in the whole program against the local back end, by clicks: the choice names
// the business picked, every row is one of its products, and the back end was asked for that
// business's products.
#include "e2e/approval_journey.h"
#include "e2e/journey_seed.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/second_till.h"

#include <QtWidgets/QAbstractButton>

namespace platform_business_choice_journey {

class PlatformBusinessChoiceJourney : public journey::ApprovalJourney {
public:
    using journey::ProgramJourney::settle; // the picker clicks settle the program between steps

protected:
    PlatformBusinessChoiceJourney() : journey::ApprovalJourney(seedWithTwoDeletedProducts(), QStringLiteral("productApprovalsTable")) {}

    // A deleted product of Demo Grill House and one of Another Kitchen, as the backup store keeps them.
    static QString seedWithTwoDeletedProducts()
    {
        return journey::seededFixture([](boost::json::value& seed) {
            const auto& products = seed.at("products").as_array();
            boost::json::object backups;
            const std::pair<const char*, const char*> gone[] = {{"biz-demo-001", "Old Grill Soup"}, {"biz-other-002", "Old Kitchen Pie"}};
            int n = 0;
            for (const auto& [businessId, name] : gone) {
                boost::json::object product = products.at(0).as_object();
                const std::string id = "prd-gone-00" + std::to_string(++n);
                product["id"] = id;
                product["productName"] = name;
                product["businessId"] = businessId;
                backups["products-" + id] = {{"collection", "products"}, {"data", product}, {"originalId", id}, {"productId", id},
                                             {"businessId", businessId}, {"backupDate", "2026-06-01T09:00:00.000Z"}};
            }
            seed.as_object()["deletedProductBackups"] = std::move(backups);
        });
    }

    int rowCount()
    {
        grid::DataTableView* t = table();
        return t ? t->model()->rowCount() : 0;
    }
    // The business names of the rows shown.
    QStringList businessesShown()
    {
        QStringList names;
        for (int r = 0; r < rowCount(); ++r)
            names << cell(r, columnOf(QStringLiteral("Business Name")));
        return names;
    }
    QString chipText()
    {
        auto* chip = qobject_cast<QAbstractButton*>(shown(QStringLiteral("productApprovalsBusiness")));
        return chip ? chip->text() : QString();
    }
    // Picks `businessId` in the business choice's picker.
    void choose(const QString& businessId)
    {
        click(QStringLiteral("productApprovalsBusiness"));
        ASSERT_TRUE(e2e::clickPickerRow(*this, QStringLiteral("productApprovalsBusinessPicker"), businessId)) << toastText().toStdString();
        ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("productApprovalsBusinessPicker"), QStringLiteral("pickSelect")));
    }
};

TEST_F(PlatformBusinessChoiceJourney, AllProductsListsOnlyTheChosenBusinessesProducts)
{
    m_window->resize(1280, 800);
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("PRODUCTS_APPROVALS"),
                                             [&] { return rowCount() > 0; }))
        << toastText().toStdString();
    // One business is chosen at first (the first of the list), never "All", and the rows are its
    // products alone.
    ASSERT_TRUE(settleUntil([&] { return chipText().startsWith(QStringLiteral("🏢 ")) && rowCount() > 0; }));
    const QString first = chipText().mid(QStringLiteral("🏢 ").size()).chopped(2);
    EXPECT_NE(first, QStringLiteral("All"));
    EXPECT_NE(first, QStringLiteral("Another Kitchen"));
    for (const QString& name : businessesShown())
        EXPECT_EQ(name, first);

    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("biz-other-002")));
    ASSERT_TRUE(settleUntil([&] { return chipText().contains(QStringLiteral("Another Kitchen")) && rowCount() > 0 && cell(0, columnOf(QStringLiteral("Business Name"))) == QStringLiteral("Another Kitchen"); }))
        << chipText().toStdString() << " / " << businessesShown().join(QStringLiteral(", ")).toStdString();
    for (const QString& name : businessesShown())
        EXPECT_EQ(name, QStringLiteral("Another Kitchen"));
    // The rows are that business's products as the back end holds them (read by its owner).
    QStringList shownNames;
    for (int r = 0; r < rowCount(); ++r)
        shownNames << cell(r, columnOf(QStringLiteral("Product Name")));
    QStringList held;
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        ASSERT_TRUE(reader.signIn(QStringLiteral("other")));
        const auto [status, reply] = reader.call("GET", QStringLiteral("products?businessId=biz-other-002&limit=10"));
        ASSERT_EQ(status, 200);
        for (const auto& p : reply.at("data").as_array())
            held << QString::fromStdString(std::string(p.at("productName").as_string()));
    }
    shownNames.sort();
    held.sort();
    EXPECT_EQ(shownNames, held);
    screenshot(QStringLiteral("journey_all_products_chosen_business"));

    // The deleted tab starts from "All", with a deleted product of two businesses; choosing one
    // names it on the chip and leaves its product alone.
    const auto openTab = [&](const char* key) {
        const QString name = QStringLiteral("productApprovalsTab_") + QString::fromLatin1(key);
        ASSERT_TRUE(settleUntil([&] { return shown(name) != nullptr; })) << name.toStdString();
        click(name);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("productApprovalsTab_ALL_PRODUCTS")) != nullptr; }));
    };
    ASSERT_NO_FATAL_FAILURE(openTab("RESTORE_DATA"));
    ASSERT_TRUE(settleUntil([&] { return rowCount() == 2; })) << businessesShown().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(chipText().contains(QStringLiteral("All")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("biz-other-002")));
    ASSERT_TRUE(settleUntil([&] { return rowCount() == 1; })) << businessesShown().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(chipText().contains(QStringLiteral("Another Kitchen"))) << chipText().toStdString();
    EXPECT_EQ(cell(0, columnOf(QStringLiteral("Product Name"))), QStringLiteral("Old Kitchen Pie"));
    screenshot(QStringLiteral("journey_deleted_products_chosen_business"));

    // Back on all products: the business chosen there, not the first of the list.
    ASSERT_NO_FATAL_FAILURE(openTab("ALL_PRODUCTS"));
    EXPECT_TRUE(chipText().contains(QStringLiteral("Another Kitchen"))) << chipText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return rowCount() > 0; }));
    for (const QString& name : businessesShown())
        EXPECT_EQ(name, QStringLiteral("Another Kitchen"));
}

} // namespace platform_business_choice_journey
