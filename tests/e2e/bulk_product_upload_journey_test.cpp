// The platform administrator fills a business's catalogue from a spreadsheet, in the whole
// program against the local back end: the side menu's "Bulk Upload" lists the platform's
// businesses, the demo restaurant is chosen, a workbook of 500 products written here is picked
// in the real file dialog, shown in the preview and uploaded in one request after the
// confirmation; the back end then holds all 500 with their prices and variants. A workbook with a
// price that is not whole or a bad variation column is stopped, after the confirmation, by the
// first such row, and sends nothing; the back end holds nothing of it.
// The business side menu's operator tools, the system administrator's alone, open the same upload
// for the business the administrator works in, over the tools menu.
#include "app/core/export/xlsx_workbook.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/table_rows.h"

#include <QtCore/QFile>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

#include <map>

namespace bulk_product_upload_journey {

using namespace std::chrono_literals;

QByteArray workbookOf(const std::vector<std::vector<QString>>& rows)
{
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Data To Upload"));
    book.append(sheet,
                {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Type"), QStringLiteral("Unit"),
                 QStringLiteral("Bar Code"), QStringLiteral("Price"), QStringLiteral("Variations"),
                 QStringLiteral("Variant Products"), QStringLiteral("Category"), QStringLiteral("Sub Category"),
                 QStringLiteral("Sell Online"), QStringLiteral("Tax Applied")});
    for (const auto& r : rows) {
        xlsx::Row row;
        for (const QString& cell : r)
            row.push_back(cell.isEmpty() ? xlsx::Cell{} : xlsx::Cell{cell});
        book.append(sheet, row);
    }
    return book.finish().bytes;
}

std::vector<QString> productRow(const QString& name, const QString& price, const QString& variations = {},
                                const QString& variants = {}, const QString& type = QStringLiteral("General"))
{
    return {name,
            QStringLiteral("Made in the upload"),
            type,
            QStringLiteral("Piece"),
            QString(),
            price,
            variations,
            variants,
            QString(),
            QString(),
            QStringLiteral("Yes"),
            QStringLiteral("No")};
}

class BulkProductUploadJourney : public journey::ProgramJourney {
protected:
    // The platform administrator at the upload of the demo restaurant, opened from the side menu.
    void openUploadForTheDemoRestaurant()
    {
        signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
               Routes::SYSTEM_ADMIN_DASHBOARD);
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"),
                                                 QStringLiteral("BUSINESS_LISTING_FOR_BULK_UPLOAD"),
                                                 [&] { return shown(QStringLiteral("bulkUploadBusinessesTable")) != nullptr; }));
        grid::DataTableView* table = nullptr;
        int found = -1;
        ASSERT_TRUE(settleUntil([&] {
            QWidget* area = shown(QStringLiteral("bulkUploadBusinessesTable"));
            table = area ? area->findChild<grid::DataTableView*>() : nullptr;
            found = -1;
            found = testsupport::tableRowOf(table, QStringLiteral("Demo Grill House"), 1);
            return found >= 0;
        })) << toastText().toStdString();
        screenshot(QStringLiteral("journey_bulk_upload_businesses"));
        // The picture leads the row, then the name, description, address, city and phone; ten
        // rows a page to start; the search under the bar.
        QStringList headers;
        for (int col = 0; col < table->model()->columnCount() - 1; ++col)
            headers << table->model()->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{QStringLiteral("Image"), QStringLiteral("Name"), QStringLiteral("Description"),
                                        QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("Phone No")}));
        EXPECT_NE(shown(QStringLiteral("paginationRowsPerPage")), nullptr);
        EXPECT_NE(shown(QStringLiteral("bulkUploadBusinessesSearchField")), nullptr);
        // A tap on the row chooses nothing; its Select opens the upload.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(found, 1)).center());
        settle(std::chrono::milliseconds(300));
        EXPECT_EQ(route(), Routes::BUSINESS_LISTING_FOR_BULK_UPLOAD);
        ASSERT_TRUE(testsupport::pressTableAction(table, found, QStringLiteral("select")));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::UPLOAD_BULK_PRODUCTS && shown(QStringLiteral("bulkProductsSelectFile"));
        })) << route().toStdString();
    }
    // Select File, and the file dialog answered with `path` as a person types it.
    void pickWorkbook(const QString& path)
    {
        click(QStringLiteral("bulkProductsSelectFile"));
        ASSERT_NO_FATAL_FAILURE(answerFileDialog(QStringLiteral("bulkProductsFileDialog"), path));
    }
    int previewRows()
    {
        QWidget* area = shown(QStringLiteral("bulkProductsTable"));
        auto* table = area ? area->findChild<grid::DataTableView*>() : nullptr;
        return table ? table->model()->rowCount() : -1;
    }
    // The demo restaurant's products as the back end keeps them, by name.
    std::map<std::string, boost::json::object> catalogue()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        std::map<std::string, boost::json::object> byName;
        QString cursor;
        for (int guard = 0; guard < 10; ++guard) {
            const QString path = QStringLiteral("pos/catalog?businessId=") + kDemoBusiness
                + (cursor.isEmpty() ? QString() : QStringLiteral("&cursor=") + cursor);
            const auto [status, reply] = owner.call("GET", path);
            EXPECT_EQ(status, 200);
            if (status != 200)
                break;
            const auto& data = reply.at("data").as_object();
            for (const auto& p : data.at("items").as_array())
                byName[std::string(p.at("productName").as_string())] = p.as_object();
            cursor = QString::fromStdString(std::string(data.at("nextCursor").as_string()));
            if (cursor.isEmpty())
                break;
        }
        return byName;
    }
};

TEST_F(BulkProductUploadJourney, FiveHundredProductsFromAWorkbookReachTheBackEndInOneUpload)
{
    std::vector<std::vector<QString>> rows;
    rows.push_back(productRow(QStringLiteral("Bulk Pizza"), QString(), QStringLiteral("Large@Size;Small@S"),
                              QStringLiteral("name=Large,price=900;name=Small,price=600")));
    for (int i = 2; i <= 500; ++i)
        rows.push_back(productRow(QStringLiteral("Bulk Item %1").arg(i), QString::number(100 + i)));
    const QString path = writeFile(QStringLiteral("menu_500.xlsx"), workbookOf(rows));
    const std::size_t before = catalogue().size();

    ASSERT_NO_FATAL_FAILURE(openUploadForTheDemoRestaurant());
    auto* title = shown<QLabel>(QStringLiteral("bulkProductsTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Upload Bulk Products - Demo Grill House"));
    ASSERT_NO_FATAL_FAILURE(pickWorkbook(path));
    ASSERT_TRUE(settleUntil([&] { return previewRows() == 500; })) << previewRows() << " " << toastText().toStdString();
    {
        // Each value of the preview stands centred in its cell.
        auto* table = shown(QStringLiteral("bulkProductsTable"))->findChild<grid::DataTableView*>();
        ASSERT_NE(table, nullptr);
        for (int col = 0; col < table->model()->columnCount(); ++col) {
            const auto cell = grid::gridCellAt(table->model()->index(1, col));
            ASSERT_TRUE(cell.has_value()) << col;
            const auto* text = std::get_if<grid::TextCell>(&cell->content);
            ASSERT_NE(text, nullptr) << col;
            EXPECT_EQ(text->align, grid::CellAlign::Centre) << col;
        }
        // Under a heading band in the primary colour, each title centred, the rows shaded by turns.
        auto* header = dynamic_cast<grid::DataTableHeader*>(table->horizontalHeader());
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->primaryBand());
        for (const grid::GridColumn& column : table->gridColumns())
            EXPECT_EQ(column.look, grid::HeaderLook::Centred) << column.label.toStdString();
        EXPECT_TRUE(table->alternateRows());
    }
    screenshot(QStringLiteral("journey_bulk_upload_preview"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_bulk_upload_preview_dark"));
    setDarkLook(false);

    click(QStringLiteral("bulkProductsUpload"));
    QAbstractButton* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Yes, Upload"))) != nullptr; }))
        << toastText().toStdString();
    click(yes);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("All products are uploaded successfully")); }, 60s))
        << toastText().toStdString();
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/products/bulk")).size(), 1) << "one request";
    ASSERT_TRUE(settleUntil([&] { return previewRows() <= 0; })) << "the preview empties after the upload";

    const auto after = catalogue();
    EXPECT_EQ(after.size(), before + 500);
    ASSERT_EQ(after.count("Bulk Item 500"), 1u);
    EXPECT_EQ(after.at("Bulk Item 500").at("sellingPrice").as_int64(), 600);
    EXPECT_EQ(after.at("Bulk Item 500").at("unitCode").as_string(), "P");
    EXPECT_EQ(after.at("Bulk Item 500").at("sellOnline").as_bool(), true);
    EXPECT_EQ(after.at("Bulk Item 500").at("businessId").as_string(), kDemoBusiness.toStdString());
    ASSERT_EQ(after.count("Bulk Pizza"), 1u);
    const auto& pizza = after.at("Bulk Pizza");
    EXPECT_EQ(pizza.at("sellingPrice").as_int64(), -1);
    const auto& variants = pizza.at("variations").at("combinedVariants").as_array();
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].at("combinedTitle").as_string(), "Bulk Pizza(Large)");
    EXPECT_EQ(variants[0].at("price").as_int64(), 900);
    EXPECT_EQ(variants[1].at("price").as_int64(), 600);
}

// The system administrator, switched into the demo restaurant, finds Manage Quotations in its
// side menu: it says the feature is temporarily unavailable and opens nothing, and nothing is
// uploaded (the upload is the console's, above). The restaurant's owner is not offered it.
TEST_F(BulkProductUploadJourney, TheSideMenusQuotationsEntrySaysItIsUnavailableAndTheOwnerIsNotOfferedIt)
{
    const std::size_t before = catalogue().size();
    // The restaurant is at work: its day is open, so its side menu's entries are not locked.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(owner.openDay());
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    // Into the restaurant, as the profile menu's switch does it.
    fw::spawn(NavHandlingUtils::goToChangeProfile(), QStringLiteral("journey.changeProfile"));
    QListView* list = nullptr;
    QModelIndex row;
    ASSERT_TRUE(settleUntil([&] {
        list = dynamic_cast<QListView*>(find(QStringLiteral("changeProfileList")));
        if (!list || !list->isVisible())
            return false;
        for (int r = 0; r < list->model()->rowCount() && !row.isValid(); ++r)
            if (const Business* b = BusinessRowDelegate::businessAt(list->model()->index(r, 0)); b && b->id == kDemoBusiness)
                row = list->model()->index(r, 0);
        return row.isValid();
    })) << route().toStdString();
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      BusinessRowDelegate::cardRect(list->visualRect(row)).center());
    const bool inTheBusiness = settleUntil([&] {
        return BusinessContext::getDefaultBusiness().id == kDemoBusiness && route() == Routes::BUSINESS_DASHBOARD_WEB
            && shown(QStringLiteral("sidebarRow_ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT")) != nullptr;
    });
    screenshot(QStringLiteral("journey_operator_tools_business_dashboard"));
    ASSERT_TRUE(inTheBusiness) << route().toStdString() << " " << toastText().toStdString();

    clickThroughWindow(find(QStringLiteral("sidebarRow_ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT")));
    QWidget* entry = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (entry = shownAnywhere(QStringLiteral("sidebarFlyoutEntry_ID_BD_QUOTATIONS"))) != nullptr; }));
    clickThroughWindow(entry);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("This feature is temporarily unavailable")); }))
        << toastText().toStdString() << " " << route().toStdString();
    // The plain snackbar with an empty title, not a coloured toast.
    if (auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(m_window->overlayHost()))) {
        EXPECT_EQ(card->kind(), fw::ToastKind::Plain);
        EXPECT_EQ(card->title(), QString());
    } else {
        ADD_FAILURE() << "no toast card";
    }
    screenshot(QStringLiteral("journey_operator_tools_unavailable"));
    settle(1s);
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD_WEB) << "nothing opened";
    EXPECT_FALSE(backendSaw(QStringLiteral("products/bulk")));
    EXPECT_EQ(catalogue().size(), before);

    // The owner's side menu has no such entry.
    signOut();
    signInAsDemo(QStringLiteral("owner"));
    clickThroughWindow(find(QStringLiteral("sidebarRow_ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT")));
    ASSERT_TRUE(
        settleUntil([&] { return shownAnywhere(QStringLiteral("sidebarFlyoutEntry_ID_BD_MANAGE_PRODUCTS")) != nullptr; }));
    EXPECT_EQ(shownAnywhere(QStringLiteral("sidebarFlyoutEntry_ID_BD_QUOTATIONS")), nullptr) << "the owner is offered the tools";
    screenshot(QStringLiteral("journey_operator_tools_not_for_the_owner"));
}

TEST_F(BulkProductUploadJourney, AWorkbookWithBadRowsNamesThemAndSendsNothing)
{
    const QString path = writeFile(
        QStringLiteral("menu_bad.xlsx"),
        workbookOf({productRow(QStringLiteral("Good Tikka"), QStringLiteral("650")),
                    productRow(QStringLiteral("Half Price"), QStringLiteral("9.5")),
                    productRow(QStringLiteral("Odd Type"), QStringLiteral("100"), {}, {}, QStringLiteral("Raw Materials")),
                    productRow(QStringLiteral("Bad Sizes"), QString(), QStringLiteral("Large"),
                               QStringLiteral("name=Large,price=900"))}));
    const std::size_t before = catalogue().size();
    ASSERT_NO_FATAL_FAILURE(openUploadForTheDemoRestaurant());
    ASSERT_NO_FATAL_FAILURE(pickWorkbook(path));
    ASSERT_TRUE(settleUntil([&] { return previewRows() == 4; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_bulk_upload_bad_rows"));

    // The confirmation comes first; the first row that cannot become a product then ends the upload.
    click(QStringLiteral("bulkProductsUpload"));
    QAbstractButton* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Yes, Upload"))) != nullptr; }))
        << toastText().toStdString();
    click(yes);
    ASSERT_TRUE(settleUntil([&] { return toastText() == QStringLiteral("Row 3 (Half Price): Price must be a whole number"); }))
        << toastText().toStdString();
    EXPECT_EQ(previewRows(), 4) << "the rows stay held";
    settle(200ms);
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/products/bulk")));
    const auto after = catalogue();
    EXPECT_EQ(after.size(), before);
    EXPECT_EQ(after.count("Good Tikka"), 0u) << "nothing half-imported";
}

} // namespace bulk_product_upload_journey
