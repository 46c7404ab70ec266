// The document fields of the stock-in review as the business's inventory profile offers them: the
// invoice on one line (its action key moves on to the next field), the notes on several (the key
// starts a new line), each shown only when the profile enables its field.
#include "app/core/inventory/inventory_config.h"
#include "app/base/json/json_map.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/web/views/stock_in_web_view.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "app/theme/custom_font_style.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

using testsupport::await;
using testsupport::ScriptedReply;

namespace stock_in_preview_fields_test {

// Joins the inventory fixture, which brings the business and the fake back end, with the screen
// fixture that shows a page and types into it. The tests differ only in the inventory
// configuration, so the page is built by `review` and not by `SetUp`.
class StockInPreviewFields : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    // Scripts one general product and one supplier. No controller is made here, because a
    // controller is handed the business together with its inventory configuration, and that is
    // chosen later by each test.
    void SetUp() override
    {
        InventoryFixture::SetUp();
        RemoteFixture::backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
                                  ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
            {"id":"bun","productName":"Brioche Bun","productType":"G","sellingPrice":80,"unitCode":"PCS","businessId":"b1"}],
            "InventoryInfo":{}})J")));
        RemoteFixture::backend.on("GET", "/api/v1/vendors",
                                  ScriptedReply::json(200,
                                                      R"J({"success":true,"data":[{"id":"v1","name":"Fresh Farms"}],)J"
                                                      R"J("meta":{"pagination":{"page":1,"hasNext":false}}})J"));
    }
    void TearDown() override
    {
        // `stockIn` is still null when a test ends before its first `review`. Otherwise it is
        // closed while the fixture it was built on still stands.
        if (stockIn)
            stockIn->close();
        InventoryFixture::TearDown();
    }
    // The review of one bun under `config`.
    void review(const InventoryConfig& config)
    {
        // One test may call `review` several times, so the controller of the former page is closed
        // before its pointer is replaced.
        if (stockIn)
            stockIn->close();
        // The configuration has to be in the business before the next line, which hands that
        // business to the new controller.
        business.inventoryConfig = jsonio::JsonMap(config.toMap());
        stockIn = std::make_shared<StockInController>(business, nullptr, popDialogControllerDialogs());
        showPage([&] { return new StockInWebView(stockIn); });
        await(stockIn->load());
        settle();
        // Three at 20 each gives the line both a quantity and a cost, so a profile that insists on
        // a purchase cost lets the review open too.
        stockIn->setQuantity(QStringLiteral("bun"), QStringLiteral("3"));
        stockIn->setUnitCost(QStringLiteral("bun"), QStringLiteral("20"));
        click(QStringLiteral("previewAndSaveButton"));
        settle();
    }
    // Looks through all widgets of the application, so a dialog in a window of its own is found as
    // well. A hidden widget of the same name does not end the search, so one left from an earlier
    // review is not counted as shown.
    bool shown(const char* name)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return true;
        return false;
    }
    // Collects the text of the labels at any depth below the visible widgets of that name. The
    // list is empty when nothing of that name is visible.
    QStringList labelsOf(const char* name)
    {
        QStringList texts;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                for (const QLabel* l : w->findChildren<QLabel*>())
                    texts << l->text();
        return texts;
    }

    std::shared_ptr<StockInController> stockIn;
};

TEST_F(StockInPreviewFields, EachDocumentFieldShowsWhenTheProfileOffersIt)
{
    // The two altered profiles each go against their base: basic offers no notes and gets them by
    // an override, standard offers the invoice and loses it.
    InventoryConfig notesOnly = InventoryConfig::fromProfile(QStringLiteral("basic"));
    notesOnly.fieldOverrides.push_back({QStringLiteral("notes"), InventoryFieldRule{true, false, {}}});
    InventoryConfig invoiceOff = InventoryConfig::fromProfile(QStringLiteral("standard"));
    invoiceOff.fieldOverrides.push_back({QStringLiteral("invoiceNumber"), InventoryFieldRule{false, false, {}}});
    const struct {
        const char* name;
        InventoryConfig config;
        bool invoice;
        bool notes;
    } rows[] = {
        {"basic: neither", InventoryConfig::fromProfile(QStringLiteral("basic")), false, false},
        {"standard: both", InventoryConfig::fromProfile(QStringLiteral("standard")), true, true},
        {"enterprise: the invoice, notes by the document pack", InventoryConfig::fromProfile(QStringLiteral("enterprise")), true,
         true},
        {"notes switched on alone", notesOnly, false, true},
        {"the invoice switched off", invoiceOff, false, true},
    };
    for (const auto& r : rows) {
        review(r.config);
        // Without this stop, a review that never opened would satisfy the rows that expect a field
        // to be absent.
        ASSERT_TRUE(shown("StockInPreviewDialog")) << r.name;
        EXPECT_EQ(shown("invoiceFieldInput"), r.invoice) << r.name;
        EXPECT_EQ(shown("notesFieldInput"), r.notes) << r.name;
        // Closes the review before the next row, since `shown` would otherwise still find the
        // fields of this one.
        press(Qt::Key_Escape);
        settle();
    }
}

TEST_F(StockInPreviewFields, TheInvoiceMovesOnAndTheNotesTakeNewLines)
{
    review(InventoryConfig::fromProfile(QStringLiteral("standard")));
    // A fixed window size keeps the heights measured below, and the screenshot, independent of the
    // size the window opened with.
    window()->resize(1280, 800);
    settle();
    auto* invoice = find<QLineEdit>(QStringLiteral("invoiceFieldInput"));
    auto* notes = find<QPlainTextEdit>(QStringLiteral("notesFieldInput"));
    ASSERT_NE(invoice, nullptr);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(invoice->placeholderText(), QStringLiteral("Bill / GRN reference"));
    EXPECT_EQ(notes->placeholderText(), QStringLiteral("Delivery or purchase notes"));
    EXPECT_TRUE(labelsOf("invoiceField").contains(QStringLiteral("Invoice #")))
        << labelsOf("invoiceField").join(u'|').toStdString();
    EXPECT_TRUE(labelsOf("notesField").contains(QStringLiteral("Notes")));
    // Room for the notes' lines; the invoice's one line.
    EXPECT_GE(notes->height(), qRound(customSizeScaler(88))) << notes->height();
    // The invoice is measured by the box around the line edit, the notes by the editor itself.
    EXPECT_GE(invoice->parentWidget()->height(), qRound(customSizeScaler(46))) << invoice->parentWidget()->height();
    screenshot(QStringLiteral("stock_in_preview_document_fields"));

    type(QStringLiteral("invoiceFieldInput"), QStringLiteral("INV-7"));
    press(Qt::Key_Return, QStringLiteral("invoiceFieldInput"));
    EXPECT_FALSE(invoice->hasFocus()) << "the action key moves on";
    EXPECT_EQ(stockIn->invoiceNumber.text.value(), QStringLiteral("INV-7"));

    // Typing adds to what the field holds, so the two texts with Return between them end as "Back
    // door", a line break and "Before 9", and the focus never leaves the notes.
    type(QStringLiteral("notesFieldInput"), QStringLiteral("Back door"));
    press(Qt::Key_Return, QStringLiteral("notesFieldInput"));
    type(QStringLiteral("notesFieldInput"), QStringLiteral("Before 9"));
    EXPECT_TRUE(notes->hasFocus());
    EXPECT_EQ(stockIn->notes.text.value(), QStringLiteral("Back door\nBefore 9"));
}

} // namespace stock_in_preview_fields_test
