// The platform administrator approves a product waiting for approval, in the whole program against
// the local back end, by clicks on the window: the side menu's "All Products" lists the first
// business's products, the pending tab shows the waiting product of every business, a tap ticks
// it, "Approve Selected" asks and approves; the back end then holds the product approved with the
// rest of its record as it was, and the pending tab is empty.
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "e2e/approval_journey.h"
#include "e2e/journey_seed.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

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
        // The form saves an option group only with its title and description filled.
        for (auto& group : waiting["optionGroups"].as_array())
            group.as_object()["description"] = "With a drink";
        products.push_back(waiting);
        // A product deleted earlier, as the backup store keeps it.
        boost::json::object gone = products.at(0).as_object();
        gone["id"] = "prd-gone-001";
        gone["productName"] = "Old Harbour Chowder";
        gone["sellingPrice"] = 480;
        const std::string businessId = gone.at("businessId").as_string().c_str();
        boost::json::object backups;
        backups["products-prd-gone-001"] = {{"collection", "products"}, {"data", gone}, {"originalId", "prd-gone-001"},
                                            {"productId", "prd-gone-001"}, {"businessId", businessId},
                                            {"backupDate", "2026-06-01T09:00:00.000Z"}};
        seed.as_object()["deletedProductBackups"] = std::move(backups);
    });
}

class ProductApprovalJourney : public journey::ApprovalJourney {
protected:
    ProductApprovalJourney() : journey::ApprovalJourney(seedWithAWaitingProduct(), QStringLiteral("productApprovalsTable")) {}

    // The row showing `name` in the product name column, or -1 (the ticks stand before it on the
    // pending tab alone).
    int rowOf(const QString& name) { return ApprovalJourney::rowOf(name, columnOf(QStringLiteral("Product Name"))); }
    QString cellUnder(int row, const QString& heading) { return cell(row, columnOf(heading)); }
    // The business's owner reads it: the administrator belongs to no business.
    boost::json::object productAtTheBackEnd(const QString& id) { return atTheBackEnd(QStringLiteral("owner"), QStringLiteral("products/") + id); }

    void openTheReview()
    {
        signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
               Routes::SYSTEM_ADMIN_DASHBOARD);
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("PRODUCTS_APPROVALS"),
                                                 [&] { return rowOf(QStringLiteral("Classic Beef Burger")) >= 0; }))
            << toastText().toStdString();
    }
    // A tab of the review, clicked once it is shown: on a loaded machine the first rows can be in
    // before the tab row is laid out.
    void openTab(const QString& key)
    {
        const QString name = QStringLiteral("productApprovalsTab_") + key;
        ASSERT_TRUE(settleUntil([&] { return shown(name) != nullptr; })) << name.toStdString();
        click(name);
    }
    // The product form over the review, once it shows the product named `name`.
    QWidget* formShowing(const QString& name)
    {
        QWidget* form = shownAnywhere(QStringLiteral("createUpdateProductWebView"));
        auto* field = find<QLineEdit>(QStringLiteral("productNameFieldInput"));
        return form && field && field->isVisible() && field->text() == name ? form : nullptr;
    }
    QString fieldText(const QString& name)
    {
        if (auto* field = find<QLineEdit>(name))
            return field->text();
        auto* lines = find<QPlainTextEdit>(name);
        return lines ? lines->toPlainText() : QStringLiteral("(no field)");
    }
    // The form's own back control, which closes it.
    void closeTheForm(QWidget* form)
    {
        QWidget* back = nullptr;
        for (QWidget* b : form->findChildren<QWidget*>(QStringLiteral("appBarBack")))
            if (b->isVisible())
                back = b;
        ASSERT_NE(back, nullptr);
        click(back);
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("createUpdateProductWebView")) == nullptr; }));
    }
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
    EXPECT_FALSE(cellUnder(burger, QStringLiteral("Business Name")).isEmpty());
    EXPECT_TRUE(filter->text().contains(cellUnder(burger, QStringLiteral("Business Name")))) << filter->text().toStdString();
    EXPECT_FALSE(filter->text().contains(QStringLiteral("All")));
    // The type as the product holds it; no tick column, no help line and no selection's buttons
    // outside the pending tab; each row's three buttons.
    EXPECT_EQ(cellUnder(burger, QStringLiteral("Type")), QStringLiteral("G"));
    EXPECT_EQ(headings(), (QStringList{"Image", "Product Name", "Description", "Type", "Unit", "Business Name", ""}));
    EXPECT_EQ(rowActionLabels(burger), (QStringList{"Delete", "View Details", "Business Details"}));
    EXPECT_EQ(shown(QStringLiteral("productApprovalsHint")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("productApprovalsApprove")), nullptr);
    EXPECT_NE(shown(QStringLiteral("productApprovalsRefresh")), nullptr);
    EXPECT_NE(buttonWithText(QStringLiteral("Restore Data")), nullptr);
    screenshot(QStringLiteral("journey_product_approvals_all"));

    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("PRODUCTS_FOR_APPROVAL")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("productApprovalsHint")) && rowOf(QStringLiteral("Harbour Wrap")) >= 0; }))
        << toastText().toStdString();
    EXPECT_LT(rowOf(QStringLiteral("Classic Beef Burger")), 0) << "only waiting products on the pending tab";
    EXPECT_EQ(cellUnder(rowOf(QStringLiteral("Harbour Wrap")), QStringLiteral("Business Name")), QStringLiteral("Demo Grill House"));
    EXPECT_EQ(headings(), (QStringList{"Select", "Image", "Product Name", "Description", "Type", "Unit", "Business Name", ""}));
    EXPECT_EQ(rowActionLabels(rowOf(QStringLiteral("Harbour Wrap"))),
              (QStringList{"Approve", "Delete", "View Details", "Business Details"}));
    for (const char* name : {"productApprovalsApprove", "productApprovalsCheckAll", "productApprovalsClear", "productApprovalsRefresh"})
        EXPECT_NE(shown(QString::fromLatin1(name)), nullptr) << name;
    ASSERT_NO_FATAL_FAILURE(tickRow(QStringLiteral("Harbour Wrap"), columnOf(QStringLiteral("Product Name"))));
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
    const QString businessName = cellUnder(burger, QStringLiteral("Business Name"));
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

// "View Details" on a product's row opens the product form over the review, on the product as the
// back end holds it (its whole record, read again) with its business; the review stays under the
// form, and the form's back control returns to it.
TEST_F(ProductApprovalJourney, AProductsRowOpensItInTheProductFormOverTheReview)
{
    const boost::json::object before = productAtTheBackEnd(QStringLiteral("prd-wait-001"));
    ASSERT_NO_FATAL_FAILURE(openTheReview());
    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("PRODUCTS_FOR_APPROVAL")));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("Harbour Wrap")) >= 0; })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("Harbour Wrap")), QStringLiteral("viewDetails")));
    QWidget* form = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (form = formShowing(QStringLiteral("Harbour Wrap"))) != nullptr; }))
        << toastText().toStdString() << " " << route().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/products/prd-wait-001"))) << "the whole record is read";
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/businesses/") + QString::fromLatin1(before.at("businessId").as_string().c_str())));
    EXPECT_EQ(fieldText(QStringLiteral("productDescriptionFieldInput")), QStringLiteral("Grilled fish in a wrap"));
    EXPECT_EQ(fieldText(QStringLiteral("productPriceFieldInput")), QString::number(before.at("sellingPrice").to_number<int64_t>()));
    EXPECT_NE(table(), nullptr) << "the review stays under the form";
    screenshot(QStringLiteral("journey_product_approvals_form"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_product_approvals_form_dark"));
    setDarkLook(false);

    // Its back control closes it with nothing sent, back on the review's pending tab.
    ASSERT_NO_FATAL_FAILURE(closeTheForm(form));
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ PUT /api/v1/products/")));
    EXPECT_EQ(route(), Routes::PRODUCT_LISTING_FOR_APPROVAL);
    EXPECT_GE(rowOf(QStringLiteral("Harbour Wrap")), 0);
    EXPECT_EQ(productAtTheBackEnd(QStringLiteral("prd-wait-001")), before);
}

// The administrator changes a product's price in the form over the review and saves: the back end
// holds the new price and the rest of the product as it was, and the form closes onto the review.
TEST_F(ProductApprovalJourney, TheAdministratorChangesAProductsPriceInTheFormOverTheReview)
{
    const boost::json::object before = productAtTheBackEnd(QStringLiteral("prd-wait-001"));
    ASSERT_NO_FATAL_FAILURE(openTheReview());
    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("PRODUCTS_FOR_APPROVAL")));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("Harbour Wrap")) >= 0; })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("Harbour Wrap")), QStringLiteral("viewDetails")));
    QWidget* form = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (form = formShowing(QStringLiteral("Harbour Wrap"))) != nullptr; }))
        << toastText().toStdString();
    const std::string businessId = before.at("businessId").as_string().c_str();
    const boost::json::object businessBefore = atTheBackEnd(QStringLiteral("owner"), QStringLiteral("businesses/") + QString::fromStdString(businessId));
    const int64_t oldPrice = before.at("sellingPrice").to_number<int64_t>();
    const int64_t newPrice = oldPrice - 50;
    typeInto(QStringLiteral("productPriceFieldInput"), QString::number(newPrice));
    click(shownAnywhere(QStringLiteral("saveProductButton")));
    // The form says the product was saved and closes once that is taken in; no toast on the way
    // says otherwise (the product kept the category it had, so the business is not asked to
    // take it again as news of this save).
    const auto said = [] {
        auto* message = dynamic_cast<dialog_parts::TextBlock*>(shownAnywhere(QStringLiteral("dialogMessage")));
        return message ? message->text() : QString();
    };
    QStringList toastsSeen;
    ASSERT_TRUE(settleUntil([&] {
        if (!toastText().isEmpty() && !toastsSeen.contains(toastText()))
            toastsSeen << toastText();
        return said() == QLatin1String("Your product has been updated.");
    })) << toastText().toStdString() << " / " << said().toStdString();
    for (int i = 0; i < 5; ++i) {
        settle(std::chrono::milliseconds(50));
        if (!toastText().isEmpty() && !toastsSeen.contains(toastText()))
            toastsSeen << toastText();
    }
    EXPECT_TRUE(toastsSeen.isEmpty()) << toastsSeen.join(QStringLiteral(" | ")).toStdString();
    click(shownAnywhere(QStringLiteral("dialogPrimaryButton")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("createUpdateProductWebView")) == nullptr; }))
        << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PUT /api/v1/products/prd-wait-001")));
    boost::json::object after = productAtTheBackEnd(QStringLiteral("prd-wait-001"));
    EXPECT_EQ(after.at("sellingPrice").to_number<int64_t>(), newPrice);
    // The form writes the whole record back, its lists with every field it knows; what the product
    // said stays as it was: every plain field, the option groups' options and prices, the category.
    boost::json::object expected = before;
    expected["sellingPrice"] = newPrice;
    for (const auto& [key, value] : expected) {
        const auto* now = after.if_contains(key);
        if (key == "updatedAt" || key == "updatedBy" || value.is_object() || value.is_array())
            continue;
        EXPECT_TRUE(now && *now == value) << key << " was " << boost::json::serialize(value) << " now "
                                          << (now ? boost::json::serialize(*now) : std::string("(gone)"));
    }
    const auto optionsOf = [](const boost::json::object& product) {
        std::vector<std::string> said;
        for (const auto& group : product.at("optionGroups").as_array())
            for (const auto& option : group.at("options").as_array())
                said.push_back(std::string(group.at("title").as_string()) + "/" + std::string(option.at("name").as_string())
                               + "=" + std::to_string(option.at("price").to_number<int64_t>()));
        return said;
    };
    EXPECT_EQ(optionsOf(after), optionsOf(before));
    EXPECT_EQ(after.at("subCategory").at("id"), before.at("subCategory").at("id"));
    EXPECT_EQ(after.at("categoryId"), before.at("categoryId"));
    EXPECT_EQ(route(), Routes::PRODUCT_LISTING_FOR_APPROVAL);
    EXPECT_GE(rowOf(QStringLiteral("Harbour Wrap")), 0);
    // The administrator changes products, never the business itself: its record is as it was.
    boost::json::object businessAfter = atTheBackEnd(QStringLiteral("owner"), QStringLiteral("businesses/") + QString::fromStdString(businessId));
    EXPECT_EQ(businessAfter.at("categoryIds"), businessBefore.at("categoryIds"));
    EXPECT_EQ(businessAfter.if_contains("businessSubCategories") ? boost::json::serialize(businessAfter.at("businessSubCategories")) : std::string(),
              businessBefore.if_contains("businessSubCategories") ? boost::json::serialize(businessBefore.at("businessSubCategories")) : std::string());
}

// The deleted tab's "View Details" opens a deleted product as its backup keeps it, in the same form:
// to read, not to save, since the product is gone from its business (a restore brings it back).
TEST_F(ProductApprovalJourney, ADeletedProductOpensInTheFormFromItsBackup)
{
    ASSERT_NO_FATAL_FAILURE(openTheReview());
    QWidget* form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("RESTORE_DATA")));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("Old Harbour Chowder")) >= 0; })) << toastText().toStdString();
    EXPECT_EQ(rowActionLabels(rowOf(QStringLiteral("Old Harbour Chowder"))), (QStringList{"Permanently Delete", "View Details", "Restore"}));
    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("Old Harbour Chowder")), QStringLiteral("backupDetails")));
    ASSERT_TRUE(settleUntil([&] { return (form = formShowing(QStringLiteral("Old Harbour Chowder"))) != nullptr; }))
        << toastText().toStdString();
    EXPECT_EQ(fieldText(QStringLiteral("productPriceFieldInput")), QStringLiteral("480"));
    EXPECT_EQ(shownAnywhere(QStringLiteral("saveProductButton")), nullptr) << "nothing to save the backup over";
    auto* price = find<QLineEdit>(QStringLiteral("productPriceFieldInput"));
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(price->isEnabled()) << "the backup is read, not edited";
    screenshot(QStringLiteral("journey_product_approvals_backup_form"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_product_approvals_backup_form_dark"));
    setDarkLook(false);
    ASSERT_NO_FATAL_FAILURE(closeTheForm(form));
    EXPECT_GE(rowOf(QStringLiteral("Old Harbour Chowder")), 0) << "back on the deleted tab";
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ PUT /api/v1/products")));
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/products")));
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ PATCH /api/v1/businesses")));
}

} // namespace product_approval_journey
