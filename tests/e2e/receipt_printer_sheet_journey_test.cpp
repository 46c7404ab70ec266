// The stations' printers chosen at the till in the program's own window: the cashier opens the
// printer sheet from the till's header beside the open side menu, picks the system default
// printer for the kitchen from the drop-down, and Save keeps it for the business.
#include "app/core/services/printer_catalog.h"
#include "app/core/services/receipt_printer_settings.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "e2e/program_journey.h"

#include <QtTest/QTest>
#include <QtWidgets/QMenu>

namespace receipt_printer_sheet_journey {

// Two printers as the print service lists them: the system default and another.
class CounterPrinters final : public PrinterCatalog {
public:
    bool canListPrinters() const override { return true; }
    std::vector<SystemPrinter> printers() const override
    {
        // The third value is the system default flag: it is true for front-desk alone, and the
        // test later expects the Default badge on that entry and none on kitchen-line.
        return {{QStringLiteral("front-desk"), QStringLiteral("Front desk"), true, true},
                {QStringLiteral("kitchen-line"), QStringLiteral("Kitchen line"), false, true}};
    }
};

class ReceiptPrinterSheetJourney : public journey::ProgramJourney {
protected:
    std::shared_ptr<PointOfSaleSelectItemsListingWebController> till;

    // The station's name becomes part of the widget's object name: "kitchen" looks for
    // receiptPrinterStation_kitchen_printer. Null when no such widget is shown or it is not a
    // filter drop-down, so callers check before using it.
    kit::ProfessionalFilterDropdown* choiceOf(const char* station)
    {
        return dynamic_cast<kit::ProfessionalFilterDropdown*>(
            shown(QStringLiteral("receiptPrinterStation_%1_printer").arg(QLatin1String(station))));
    }
    // An empty string stands both for a caption with no text and for no caption shown, so an empty
    // result alone does not prove that the caption exists.
    QString captionOf(const char* station)
    {
        auto* caption =
            dynamic_cast<CustomText*>(shown(QStringLiteral("receiptPrinterStation_%1_caption").arg(QLatin1String(station))));
        return caption ? caption->shownText() : QString();
    }
};

TEST_F(ReceiptPrinterSheetJourney, TheKitchenTakesTheDefaultPrinterPickedInTheSheet)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    // The print service's answer in place of the machine's own (the program's is permanent).
    fw::Registry::instance().remove<PrinterCatalog>({}, fw::Registry::RemoveMode::Force);
    // Registered before the till and its sheet are opened, so that a lookup made from there on
    // finds these two printers, whatever the machine has installed.
    fw::Registry::instance().put<PrinterCatalog>(std::make_shared<CounterPrinters>());
    ASSERT_NO_FATAL_FAILURE(openTillFromSideMenu(till));

    click(QStringLiteral("posReceiptPrintersButton"));
    // Waits for the kitchen's drop-down only; the loop below checks that each station has its own
    // before reading from it.
    ASSERT_TRUE(settleUntil([&] { return choiceOf("kitchen") != nullptr; })) << toastText().toStdString();
    for (const char* station : {"customer", "kitchen", "packaging"}) {
        SCOPED_TRACE(station);
        ASSERT_NE(choiceOf(station), nullptr);
        EXPECT_TRUE(choiceOf(station)->showsHint());
        EXPECT_EQ(choiceOf(station)->accessibleName(), QStringLiteral("Choose printer…"));
        EXPECT_EQ(captionOf(station), QString());
    }
    screenshot(QStringLiteral("journey_receipt_printer_sheet_side_menu"));

    kit::ProfessionalFilterDropdown* kitchen = choiceOf("kitchen");
    QTest::mouseClick(kitchen, Qt::LeftButton);
    // The menu has to be open before its entries can be searched; stopping here also keeps the
    // lines below from using a null menu.
    ASSERT_TRUE(settleUntil([&] { return kitchen->openMenu() != nullptr; }));
    // Entries are named by the printer's id, not by the label the cashier reads: front-desk, not
    // "Front desk".
    QWidget* front = kitchen->openMenu()->findChild<QWidget*>(QStringLiteral("filterDropdownItem_front-desk"));
    QWidget* line = kitchen->openMenu()->findChild<QWidget*>(QStringLiteral("filterDropdownItem_kitchen-line"));
    ASSERT_TRUE(front && line);
    EXPECT_EQ(front->property("filterBadge").toString(), QStringLiteral("Default"));
    EXPECT_EQ(line->property("filterBadge").toString(), QString());
    EXPECT_FALSE(
        testsupport::saveScreenshot(kitchen->openMenu(), QStringLiteral("journey_receipt_printer_sheet_menu")).isEmpty());
    QTest::mouseClick(front, Qt::LeftButton);
    // Looked up by name again in each round instead of through the kitchen pointer, so the wait
    // still holds if the sheet replaces its drop-downs after a pick.
    ASSERT_TRUE(settleUntil([&] { return choiceOf("kitchen") && !choiceOf("kitchen")->showsHint(); }));
    EXPECT_EQ(choiceOf("kitchen")->shownLabel(), QStringLiteral("Front desk"));
    EXPECT_EQ(choiceOf("kitchen")->shownBadge(), QStringLiteral("Default"));
    EXPECT_EQ(captionOf("kitchen"), QStringLiteral("System default printer"));
    EXPECT_TRUE(choiceOf("customer")->showsHint()) << "only the kitchen's choice changed";
    screenshot(QStringLiteral("journey_receipt_printer_sheet_kitchen_default"));

    click(QStringLiteral("receiptPrinterSettingsSave"));
    // The sheet's disappearance is the sign that Save went through; the stored settings are read
    // only after it.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiptPrinterSettingsSheet")) == nullptr; }))
        << toastText().toStdString();
    // The printer's id is what is kept as its URL, with the label stored beside it.
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(kDemoBusiness, ReceiptStation::kitchen), QStringLiteral("front-desk"));
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterName(kDemoBusiness, ReceiptStation::kitchen), QStringLiteral("Front desk"));
    // A station left on its hint must stay without a printer: Save may not fill in the system
    // default for it.
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(kDemoBusiness, ReceiptStation::customer), QString());
}

} // namespace receipt_printer_sheet_journey
