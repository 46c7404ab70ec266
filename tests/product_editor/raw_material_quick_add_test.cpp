// The raw-material quick add and its unit picker: the save's checks in order, what it sends and
// hands back, the price preview, the picture; the unit picker's tabs, marks and search; and both
// on screen, opened from the ingredient picker, over the fake back end.
#include "product_editor/product_form_fixture.h"

#include "app/base/json/json_read.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/constants/routes.h"
#include "app/modules/product_editor/product_editor_feature.h"
#include "app/modules/product_editor/shared/controllers/add_raw_material_web_popup_controller.h"
#include "app/modules/product_editor/shared/controllers/select_sub_unit_controller.h"
#include "app/modules/product_editor/web/views/add_raw_material_web_popup_view.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "app/modules/product_editor/web/views/select_raw_materials_web_popup_view.h"
#include "app/modules/product_editor/web/views/select_sub_unit_view.h"
#include "app/shell/feature.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

using namespace producttest;
using testsupport::ScriptedReply;

namespace {

// The back end's answer to a create: the body as sent, with the id and a name of its own making
// (so a caller that shows the controller's record instead of the stored one is caught).
void echoCreatedRawMaterial(testsupport::FakeBackend& backend)
{
    // The handler builds its answer from each request, so one registration serves any number of
    // creates. The body sent must be a JSON object with a string productName: "Sugar" goes in and
    // "Sugar (stored)" comes back, with the id "rm-new".
    backend.onRequest("POST", "/api/v1/products", [](const testsupport::RecordedRequest& r) {
        auto body = boost::json::parse(r.body).as_object();
        body["id"] = "rm-new";
        body["productName"] = std::string(body["productName"].as_string().c_str()) + " (stored)";
        body["createdDate"] = "2026-02-01T00:00:00.000Z";
        return ScriptedReply::json(200, areatest::envelope(boost::json::serialize(body)));
    });
}

// Drives the controllers directly, with no window or widget. A test sets the environment first,
// builds a controller through quickAdd, types into its fields, awaits the action and then reads
// what was sent, toasted and closed.
class RawQuickAdd : public ProductFormTest {
protected:
    std::shared_ptr<AddRawMaterialWebPopupController> quickAdd(std::optional<Product> existing = std::nullopt)
    {
        auto c = std::make_shared<AddRawMaterialWebPopupController>(env, business, std::move(existing));
        // The recorder stands in for the pop-up's owner and captures this, so a controller must
        // not call close once the fixture is gone.
        c->close = [this](std::optional<Product> p) { closedWith.push_back(std::move(p)); };
        return c;
    }
    // Has three readings: an empty vector means close was never called, an entry without a product
    // means closed with no record, and an entry with a product means closed after a save.
    std::vector<std::optional<Product>> closedWith;
};

TEST_F(RawQuickAdd, SaveChecksInOrderAndSendsARawMaterial)
{
    // unitText is what the field shows and unitCode is what the product holds. They are separate
    // columns because the save checks both, with a different message for each.
    struct Row {
        const char* what;
        QSet<QString> rights;
        const char* name;
        const char* price;
        const char* unitText;
        const char* unitCode;
        const char* toast; // empty: saved
    };
    const QSet<QString> none;
    // Either right is enough alone: the "raw-items right alone" row saves with RAW_ITEMS_CREATE
    // and no PRODUCTS_CREATE, and the "price 0" row saves the other way round.
    const QSet<QString> products{QStringLiteral("PRODUCTS_CREATE")};
    const QSet<QString> rawItems{QStringLiteral("RAW_ITEMS_CREATE")};
    // The third row lacks both the unit's text and its code, yet expects the message for a missing
    // input and not "Please select a unit.". That pins the required-field check ahead of the
    // held-unit check. The last row shows that a price of 0 counts as given.
    const Row rows[] = {
        {"no right", none, "Sugar", "120", "Kilogram (kg)", "UNIT_KILOGRAM", "Operation not allowed"},
        {"name missing", products, "", "120", "Kilogram (kg)", "UNIT_KILOGRAM", "Please input and then proceed"},
        {"unit field empty", products, "Sugar", "120", "", "", "Please input and then proceed"},
        {"unit shown, none held", products, "Sugar", "120", "Kilogram (kg)", "", "Please select a unit."},
        {"raw-items right alone", rawItems, "Sugar", "120", "Kilogram (kg)", "UNIT_KILOGRAM", ""},
        {"price 0", products, "Sugar", "0", "Kilogram (kg)", "UNIT_KILOGRAM", ""},
    };
    echoCreatedRawMaterial(backend);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // All three records are emptied for each row, so the counts below can be exact. Left
        // alone, the toast of the "no right" row would still be in the list when "name missing" is
        // compared.
        backend.clearRequests();
        toasts.clear();
        closedWith.clear();
        // Set before the controller is built, so the row's rights are in force both at
        // construction and at the save.
        env->rights = r.rights;
        auto c = quickAdd();
        c->nameField.input(QString::fromUtf8(r.name));
        c->priceField.input(QString::fromUtf8(r.price));
        // Text and code are set apart from each other, which going through the unit picker would
        // not do. Only so can a row reach the state where a unit is shown but none is held.
        c->unitField.text.set(QString::fromUtf8(r.unitText));
        c->product.unitCode = QString::fromUtf8(r.unitCode);
        // Runs the save to its end, so the checks below see the final state and not one halfway
        // through a request.
        testsupport::await(c->save());
        const bool saved = QString::fromUtf8(r.toast).isEmpty();
        EXPECT_EQ(writes().size(), saved ? 1u : 0u);
        EXPECT_EQ(errorToasts(), saved ? QStringList{} : QStringList{QString::fromUtf8(r.toast)});
        // An ASSERT, because front() on an empty vector is undefined. A wrong count ends the whole
        // test, so the rows after it do not run.
        ASSERT_EQ(closedWith.size(), saved ? 1u : 0u);
        // Checked for refused rows as well: an early return from the save must not leave the flag
        // set.
        EXPECT_FALSE(c->isSaving.value());
        if (!saved)
            continue;
        const auto body = bodyOf(writes().front());
        EXPECT_EQ(body.at("productType"), "RM");
        EXPECT_EQ(body.at("productName"), "Sugar");
        EXPECT_EQ(body.at("description"), "Sugar") << "an empty description takes the name";
        // as_int64 also pins the JSON type: the typed "120" must go out as the integer 120, not as
        // a string or a fraction.
        EXPECT_EQ(body.at("sellingPrice").as_int64(), std::stoll(r.price));
        // Goes out as -1 whatever the selling price is: the rows with 120 and with 0 both send it.
        EXPECT_EQ(body.at("originalPrice").as_int64(), -1);
        EXPECT_EQ(body.at("unitCode"), "UNIT_KILOGRAM");
        EXPECT_EQ(body.at("businessId"), "b1");
        EXPECT_EQ(body.at("approvalStatus"), "10") << "a new item waits for the platform's approval";
        // The caller gets the stored record, not the controller's.
        ASSERT_TRUE(closedWith.front());
        EXPECT_EQ(closedWith.front()->id, QStringLiteral("rm-new"));
        EXPECT_EQ(closedWith.front()->productName, QStringLiteral("Sugar (stored)"));
    }
}

// The refusal has to come from the back end for this to mean anything, so the record passes every
// local check and exactly one PUT is expected. No rights are set here; the test relies on the
// fixture's own environment allowing the save.
TEST_F(RawQuickAdd, AnEditWorksOnACopyAndAFailedSaveKeepsThePopUpOpen)
{
    backend.on("PUT", "/api/v1/products/rm-1",
               ScriptedReply::json(409, R"({"error":{"code":"PRICE_OUT_OF_RANGE","message":"The price is out of range."}})"));
    Product flour = Product::empty();
    flour.id = QStringLiteral("rm-1");
    flour.productName = QStringLiteral("Flour");
    flour.productType = QStringLiteral("RM");
    flour.sellingPrice = 2;
    flour.unitCode = QStringLiteral("UNIT_GRAM");
    // Differs from the name on purpose. With an empty description the save would fill in the name,
    // and the check on the body could not tell a kept description from a copied one.
    flour.description = QStringLiteral("Fine wheat flour");
    flour.imageUrls = {QStringLiteral("https://img.example/flour.png"), QStringLiteral("https://img.example/sack.png")};
    auto c = quickAdd(flour);
    EXPECT_FALSE(c->isCreate);
    EXPECT_EQ(c->title(), QStringLiteral("Update Raw Material"));
    EXPECT_EQ(c->saveLabel(), QStringLiteral("Update"));
    // The record holds only the code UNIT_GRAM, so the controller has to look up the text to show.
    // The price goes the same way, from the number 2 to the text "2".
    EXPECT_EQ(c->unitField.text.value(), QStringLiteral("Gram (g)"));
    EXPECT_EQ(c->priceField.text.value(), QStringLiteral("2"));
    c->nameField.input(QStringLiteral("Bread flour"));
    testsupport::await(c->save());
    EXPECT_EQ(errorToasts().size(), 1u);
    EXPECT_FALSE(c->isSaving.value());
    // Close is not called after a failed save, so what the user typed stays in the open pop-up and
    // can be sent again.
    EXPECT_TRUE(closedWith.empty());
    EXPECT_EQ(flour.productName, QStringLiteral("Flour")) << "the caller's record is untouched";
    ASSERT_EQ(writes().size(), 1u);
    const auto body = bodyOf(writes().front());
    EXPECT_EQ(body.at("description"), "Fine wheat flour") << "a description of its own stays";
    // Both pictures go back with the PUT although only the name was changed, so an edit of one
    // field does not cost the record its second picture.
    EXPECT_EQ(body.at("imageUrls").as_array().size(), 2u);
}

TEST_F(RawQuickAdd, PreviewFollowsPriceUnitAndName)
{
    struct Row {
        const char* price;
        const char* unitCode;
        const char* name;
        const char* preview;
    };
    // Traced by row: without a name the " of ..." part is left out; " Sugar " is trimmed; "0120"
    // is read as a number and shown as 120; without a price or without a unit there is no preview
    // at all.
    const Row rows[] = {
        {"120", "UNIT_KILOGRAM", "", "Rs. 120 for 1 Kilogram (kg)"},
        {"120", "UNIT_KILOGRAM", " Sugar ", "Rs. 120 for 1 Kilogram (kg) of Sugar"},
        {"0120", "UNIT_KILOGRAM", "Sugar", "Rs. 120 for 1 Kilogram (kg) of Sugar"},
        {"", "UNIT_KILOGRAM", "Sugar", ""},
        {"120", "", "Sugar", ""},
    };
    for (const Row& r : rows) {
        Product p = Product::empty();
        // The unit goes in through the record before the controller is built, as it would for an
        // existing item, while name and price are typed afterwards.
        p.unitCode = QString::fromUtf8(r.unitCode);
        auto c = quickAdd(p);
        c->nameField.input(QString::fromUtf8(r.name));
        c->priceField.input(QString::fromUtf8(r.price));
        // Read straight after the typing with nothing awaited, so the preview must be up to date
        // by the time input returns.
        EXPECT_EQ(c->pricePerUnitPreview.value(), QString::fromUtf8(r.preview)) << r.price << "/" << r.unitCode;
    }
    auto c = quickAdd();
    EXPECT_TRUE(c->isCreate) << "a blank record creates";
    EXPECT_EQ(c->priceField.text.value(), QString()) << "a blank record's -1 is no price";
    // What is typed stays as typed and is refused, never stripped to another price ("12a.5" was
    // once kept as 125).
    c->priceField.input(QStringLiteral("12a.5"));
    EXPECT_EQ(c->priceField.text.value(), QStringLiteral("12a.5"));
    EXPECT_FALSE(c->priceField.validate());
    // Thirteen digits, all kept in the field. The number is refused by validate and not cut down
    // to one that fits.
    c->priceField.input(QStringLiteral("1122334455551"));
    EXPECT_EQ(c->priceField.text.value(), QStringLiteral("1122334455551"));
    EXPECT_FALSE(c->priceField.validate()) << "past the largest price is refused";
    // The message is read after validate has run on the same text; "too large" is told apart from
    // input that is no number.
    EXPECT_EQ(c->priceField.error.value(), QStringLiteral("Amount is too large"));
    // A comma between the digits is accepted, unlike the letter in "12a.5".
    c->priceField.input(QStringLiteral("1,250"));
    EXPECT_TRUE(c->priceField.validate());
}

TEST_F(RawQuickAdd, AnUploadReplacesTheFirstPictureAndKeepsTheOthers)
{
    // Replaces the file dialog and the upload with a fixed answer. It always returns a filled
    // optional, so to the controller a picture was picked each time; what varies is the address in
    // answer, which is read when the coroutine runs.
    struct Uploading final : RecordingEnvironment {
        QString answer;
        QString folder;
        QCoro::Task<std::optional<QString>> pickAndUploadImage(QString f) override
        {
            folder = f;
            co_return answer;
        }
    };
    auto uploads = std::make_shared<Uploading>();
    // The swap must come before quickAdd, which hands env to the new controller. uploads points to
    // the same object and keeps its full type, so the test can change the answer between calls.
    env = uploads;
    Product p = Product::empty();
    p.id = QStringLiteral("rm-1");
    p.imageUrls = {QStringLiteral("https://img.example/a.png"), QStringLiteral("https://img.example/b.png")};
    auto c = quickAdd(p);
    uploads->answer = QStringLiteral("https://img.example/new.png");
    testsupport::await(c->handleImageCapture());
    // Copied into a plain vector so that length, order and content are compared in one go: a.png
    // at index 0 is replaced and b.png stays at index 1.
    EXPECT_EQ(std::vector<QString>(c->imageUrls.begin(), c->imageUrls.end()),
              (std::vector<QString>{QStringLiteral("https://img.example/new.png"), QStringLiteral("https://img.example/b.png")}));
    // The folder is the business's id followed by "/products", so pictures of different businesses
    // land in different folders.
    EXPECT_EQ(uploads->folder, QStringLiteral("b1/products"));
    // The second upload works on the list the first one left, which is why the picture expected to
    // survive is new.png and not a.png.
    uploads->answer = QStringLiteral("file:///etc/passwd");
    testsupport::await(c->handleImageCapture());
    EXPECT_EQ(c->imageUrls.at(0), QStringLiteral("https://img.example/new.png")) << "a local path is refused";
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Failed to upload image. Please try again.")});
    // Clears the whole list, b.png included, whereas an upload touches the first entry alone.
    c->removeImage();
    EXPECT_TRUE(c->imageUrls.empty());
}

std::vector<Unit> configuredUnits()
{
    // The read status is not passed on; the callers instead assert that the list has at least two
    // units before they index it.
    jsonio::ReadStatus status;
    return CatalogueCache::getAllUnitsList(status);
}

// Flattens the rows to their sub-unit names in display order, so one comparison covers both which
// rows are listed and their order.
QStringList names(const std::vector<UnitSubUnitPair>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.subUnit.name;
    return out;
}

TEST_F(RawQuickAdd, UnitPickerOpensOnTheCurrentUnitsTabAndSearchesTheSubUnitsNameAsOnePiece)
{
    const auto units = configuredUnits();
    ASSERT_GE(units.size(), 2u);
    // Pins the order that the tab numbers rest on. Tab 0 is "All" and the unit at index i has tab
    // i + 1, so weight at index 0 has tab 1 and volume, at index 1, has tab 2.
    ASSERT_EQ(units[0].id, QStringLiteral("UNIT_WEIGHT"));

    // Opens on the current unit's tab; an unknown unit, or none, opens "All".
    const SelectSubUnitController current(units, QStringLiteral("UNIT_VOLUME"), QStringLiteral("UNIT_LITER"));
    EXPECT_EQ(current.startTab(), 2);
    EXPECT_EQ(SelectSubUnitController(units, QStringLiteral("UNIT_NONE"), QStringLiteral("x")).startTab(), 0);
    EXPECT_EQ(SelectSubUnitController(units, {}, {}).startTab(), 0);
    const auto volume = current.displayList(2, {});
    // Needed ahead of all_of, which is true for an empty list and would let a tab with no rows
    // pass.
    ASSERT_FALSE(volume.empty());
    EXPECT_TRUE(std::all_of(volume.begin(), volume.end(), [](const auto& r) { return r.unit.id == "UNIT_VOLUME"; }));

    // The search is one piece on the sub-unit's name, trimmed and in any letter case; "All" lists
    // every unit's sub-units in unit order; a tab past the units lists nothing.
    const struct {
        // With N units the valid tabs run from 0 to N, so units.size() + 1 is the first one past
        // the end. Tab 2 with "gram" shows that the search stays within the chosen tab: the word
        // matches three weights, but no volume.
        int tab;
        QString query;
        QStringList names;
    } rows[] = {
        {0,
         QStringLiteral(" GRAM "),
         {QStringLiteral("Gram (g)"), QStringLiteral("Kilogram (kg)"), QStringLiteral("Milligram (mg)")}},
        {0, QStringLiteral("kilo gram"), {}},
        {0, QStringLiteral("weight"), {}}, // the unit's name is not searched
        {2, QStringLiteral("gram"), {}},
        {int(units.size()) + 1, {}, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(names(current.displayList(row.tab, row.query)), row.names) << row.tab << " " << row.query.toStdString();
}

// On screen: the ingredient picker's Add New opens the quick add, the unit comes from the unit
// picker, and the saved raw material is ticked in the picker at once.
struct QuickAddPickers final : RecordingEnvironment {
    // The object must be made with make_shared and its self set right after, before any picker
    // opens; until then self.lock() gives null to the dialogs that take the environment.
    explicit QuickAddPickers(fw::Navigator* nav) : navigator(nav) {}
    // Borrowed from the screen fixture, which has to outlive this environment and every dialog
    // opened through it.
    fw::Navigator* navigator;
    // Weak, because an object that held a strong pointer to itself would never be freed. Each
    // opening turns it into a strong pointer for the dialog.
    std::weak_ptr<QuickAddPickers> self;
    QCoro::Task<std::optional<Product>> openRawMaterialQuickAdd(Business b, std::optional<Product> existing) override
    {
        // The dialog's task sits in this coroutine's frame until the user answers, and its result
        // is passed on unchanged: the stored record, or nothing.
        auto opened = openRawMaterialQuickAddDialog(*navigator, self.lock(), std::move(b), std::move(existing));
        co_return co_await std::move(opened);
    }
    // The program's unit picker, as the program's environment opens it.
    QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> openUnitPicker(QString unitId, QString subUnitId) override
    {
        auto opened = openSelectSubUnitDialog(*navigator, std::move(unitId), std::move(subUnitId));
        co_return co_await std::move(opened);
    }
    QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
    openRawMaterialPicker(std::vector<CompositeProductInfo> previous, Business b, int index, QString label) override
    {
        // The callback takes copies of the navigator pointer and of a strong pointer to the
        // environment instead of this, so the environment lives as long as the picker holds the
        // callback.
        auto* nav = navigator;
        auto me = self.lock();
        RawPickerQuickAdd quick = [nav, me](Business owner) {
            // Passing nullopt means the picker's Add New starts from a blank record each time; the
            // business is the one the picker hands over when the button is clicked.
            return openRawMaterialQuickAddDialog(*nav, me, std::move(owner), std::nullopt);
        };
        auto opened = openSelectRawMaterialsDialog(*navigator, std::move(previous), std::move(b), index, std::move(label), {},
                                                   std::move(quick));
        co_return co_await std::move(opened);
    }
};

// Puts the product form's fake back end together with a real window, so a test can click through
// nested dialogs and then check the requests they caused.
class RawQuickAddScreen : public ProductFormTest, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        // The base's set-up comes first, then the catalogue of two raw materials. Flour's picture
        // is an inline data URL, so painting it needs no image request; Mozzarella has no picture.
        // The lists show Mozzarella at row 0 and Flour at row 1, and the tests' row numbers depend
        // on that.
        ProductFormTest::SetUp();
        serveCatalogue(
            ProductFormTest::backend, {},
            {productJson(
                 "rm-flour", "Flour", "RM", 2, 1,
                 {{"unitCode", "UNIT_GRAM"},
                  {"imageUrls",
                   boost::json::array{
                       "data:image/png;base64,"
                       "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGN4kGAARAwQCgArDgXBOzkqoQAAAABJRU5ErkJggg=="}}}),
             productJson("rm-cheese", "Mozzarella", "RM", 9, 2, {{"unitCode", "UNIT_KILOGRAM"}})});
        echoCreatedRawMaterial(ProductFormTest::backend);
    }
    // Takes a light and a dark picture and ends in the light theme, so the steps after it do not
    // depend on a screenshot having been taken. The settle after each switch lets the repaint
    // finish before the grab.
    void bothThemes(const QString& name, QWidget* widget = nullptr)
    {
        screenshot(name, widget);
        applyAppTheme(true, true);
        settle();
        screenshot(name + QStringLiteral("_dark"), widget);
        applyAppTheme(true, false);
        settle();
    }
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // view. The ASSERT leaves only this helper when the list is missing; the calling test goes on.
    void clickRow(const QString& listName, int row)
    {
        auto* view = find<QListView>(listName);
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
        settle();
    }
    // Without failing the test when it is not there.
    bool shown(const QString& objectName)
    {
        // isVisible is also false when a parent is hidden, so a pop-up that is closed but not yet
        // deleted counts as not shown.
        const auto* w = window()->findChild<QWidget*>(objectName);
        return w && w->isVisible();
    }
    int rows(const QString& listName)
    {
        auto* view = find<QListView>(listName);
        // Returns -1 for a missing or hidden list, which keeps it apart from 0 for a visible list
        // without rows. A wait for "== 2" or "> 0" therefore cannot end on a list that is not on
        // screen.
        return view && view->isVisible() ? view->model()->rowCount() : -1;
    }
};

TEST_F(RawQuickAddScreen, AddNewInTheIngredientPickerCreatesAndTicksARawMaterial)
{
    auto screenEnv = std::make_shared<QuickAddPickers>(&navigator());
    screenEnv->self = screenEnv;
    // The environment is swapped before the page's controller is built, since the controller is
    // handed env at construction and opens its pickers through it.
    env = screenEnv;
    auto c = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    c->setValues();
    ASSERT_NE(showPage([c] { return new CreateUpdateProductWebView(c, false); }), nullptr);
    settle();
    c->onProductTypeSelected(QStringLiteral("CP"));
    settle();
    c->productNameField.text.set(QStringLiteral("Cheese Pizza"));
    settle();
    click(QStringLiteral("selectRawMaterialsButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return rows(QStringLiteral("pickCardsGrid")) == 2;
    }));
    clickRow(QStringLiteral("pickCardsGrid"), 1); // Flour, with its picture
    // The card paints the product's picture (orange), not the name's first letter.
    auto* grid = find<QListView>(QStringLiteral("pickCardsGrid"));
    // Finds a point inside the picture: 6 pixels are taken off each side of the cell, then 8 more
    // to the picture. For a card 200 wide and 260 high, x is left + 8 + 92 and y is top + 8 + 40:
    // the middle across, but well above the middle down. The numbers follow the card's layout and
    // must change with it.
    const QRect card = grid->visualRect(grid->model()->index(1, 0)).adjusted(6, 6, -6, -6);
    const QPoint inPicture(card.left() + 8 + (card.width() - 16) / 2, card.top() + 8 + (card.height() - 100) / 4);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        settle();
        // Grabs the viewport anew on each try, as the picture may be painted some time after the
        // card. Each channel may be off by up to 23, so red 224 passes from 201 to 247, which
        // leaves room for scaling and smoothing.
        const QColor seen = grid->viewport()->grab().toImage().pixelColor(inPicture);
        return std::abs(seen.red() - 0xE0) < 24 && std::abs(seen.green() - 0x60) < 24 && std::abs(seen.blue() - 0x30) < 24;
    })) << "no picture painted";
    bothThemes(QStringLiteral("raw_material_picker_pictures"));

    click(QStringLiteral("pickCardsAddNew"));
    ASSERT_NE(find<QWidget>(QStringLiteral("addRawMaterialWebPopupView")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("rawQuickAddTitle"))->text(), QStringLiteral("Add New Raw Material"));
    type(QStringLiteral("rawQuickAddNameInput"), QStringLiteral("Tomato sauce"));
    type(QStringLiteral("rawQuickAddPriceInput"), QStringLiteral("15"));
    click(QStringLiteral("rawQuickAddSave"));
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Please input and then proceed")}) << "no unit yet";
    EXPECT_TRUE(writes().empty());

    click(QStringLiteral("rawQuickAddUnitInput"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return rows(QStringLiteral("pickList")) > 0;
    }));
    ASSERT_NE(find<QWidget>(QStringLiteral("subUnitPicker")), nullptr);
    // The bar has the back arrow and the title alone; the search stands under the unit tabs, and
    // Select carries its check-list icon.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pickRefresh"))->isVisible());
    // The two widgets may have different parents, so their own y values cannot be compared; mapped
    // to the screen, they can.
    EXPECT_GT(find<QWidget>(QStringLiteral("pickSearchBox"))->mapToGlobal(QPoint(0, 0)).y(),
              find<QWidget>(QStringLiteral("pickTabs"))->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pickSelect"))->icon().isNull());
    // No unit is held yet, so the picker opens on "All" and the search runs over all units' names.
    // "lit" is found inside Milliliter and, in another letter case, at the start of Liter, which
    // makes Liter row 1.
    type(QStringLiteral("pickSearch"), QStringLiteral("lit"));
    ASSERT_EQ(rows(QStringLiteral("pickList")), 2); // Milliliter, Liter
    clickRow(QStringLiteral("pickList"), 1);
    bothThemes(QStringLiteral("sub_unit_picker")); // the whole window: the pop-up's frame paints its surface
    click(QStringLiteral("pickSelect"));
    EXPECT_FALSE(shown(QStringLiteral("subUnitPicker")));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("rawQuickAddUnitInput"))->text(), QStringLiteral("Liter (L)"));
    // The "Example: " in front is the view's; the controller's preview begins at "Rs.".
    EXPECT_EQ(find<QLabel>(QStringLiteral("rawQuickAddPreview"))->text(),
              QStringLiteral("Example: Rs. 15 for 1 Liter (L) of Tomato sauce"));
    bothThemes(QStringLiteral("raw_material_quick_add"), find<QWidget>(QStringLiteral("addRawMaterialWebPopupView")));
    // The second save in the same pop-up: the first was refused for want of a unit and must have
    // left the name, the price and the button usable.
    click(QStringLiteral("rawQuickAddSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !shown(QStringLiteral("addRawMaterialWebPopupView"));
    }));
    // One write in all, so the refused save sent nothing and the accepted one was not sent twice.
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(bodyOf(writes().front()).at("unitCode"), "UNIT_LITER");

    // The new one leads the grid and joins the selection after Flour, quantity 1.
    ASSERT_EQ(rows(QStringLiteral("pickCardsGrid")), 3);
    ASSERT_EQ(rows(QStringLiteral("pickCardsLines")), 2);
    click(QStringLiteral("pickCardsSelect"));
    // The selection reaches the form only after the picker's task has resumed, so the test waits
    // for two entries before it reads them by index.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c->compositeProducts.size() == 2;
    }));
    EXPECT_EQ(c->compositeProducts.at(0).productId, QStringLiteral("rm-flour"));
    EXPECT_EQ(c->compositeProducts.at(1).productId, QStringLiteral("rm-new"));
    EXPECT_EQ(c->compositeProducts.at(1).productName, QStringLiteral("Tomato sauce (stored)"));
    EXPECT_EQ(c->compositeProducts.at(1).quantity, 1);
    EXPECT_EQ(c->compositeProducts.at(1).unitCode, QStringLiteral("UNIT_LITER"));
}

// The unit picker as the quick add opens it, answered by clicks.
using UnitAnswer = std::optional<std::optional<std::pair<Unit, SubUnit>>>;

// Parameters are taken by value because the coroutine runs on after the caller's statement has
// ended. The outer optional of out is filled once the dialog closes and the inner one only if a
// pair was chosen; sharing it keeps the slot alive even if the test stops early.
QCoro::Task<> answerUnit(fw::Navigator* navigator, QString unitId, QString subUnitId, std::shared_ptr<UnitAnswer> out)
{
    auto opened = openSelectSubUnitDialog(*navigator, std::move(unitId), std::move(subUnitId));
    *out = co_await std::move(opened);
}

TEST_F(RawQuickAddScreen, UnitPickerAnswersTheMarkedPairAndATabSwitchDropsTheMarkButKeepsTheSearch)
{
    const auto units = configuredUnits();
    ASSERT_GE(units.size(), 2u);
    // Returns the slot while the picker is still open; it fills when the dialog closes. The check
    // inside is an EXPECT, since ASSERT cannot be used in a function that returns a value.
    const auto open = [&](const QString& unitId, const QString& subUnitId) {
        auto answer = std::make_shared<UnitAnswer>();
        fw::spawn(answerUnit(&navigator(), unitId, subUnitId, answer), QStringLiteral("test.unitPicker"));
        EXPECT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shown(QStringLiteral("pickSelect")); // hidden while the rows load
        }));
        return answer;
    };
    const auto answered = [&](const std::shared_ptr<UnitAnswer>& answer) {
        return testsupport::waitUntil([&] {
            settle();
            return answer->has_value();
        });
    };
    const auto shownRows = [&] {
        std::vector<kit::ChoiceRow> out;
        auto* list = find<QListView>(QStringLiteral("pickList"));
        // The rows' own data is read through the model's second interface, because the painted
        // text is out of reach. The result is empty when the list is missing, hidden or has
        // another kind of model.
        const auto* source = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
        for (int r = 0; source && list->isVisible() && r < list->model()->rowCount(); ++r)
            out.push_back(*source->rowAt(r));
        return out;
    };

    // The current unit's tab, its sub-units by name alone, the current pair marked: Select answers it.
    auto answer = open(QStringLiteral("UNIT_VOLUME"), QStringLiteral("UNIT_LITER"));
    auto* tabs = find<QTabBar>(QStringLiteral("pickTabs"));
    ASSERT_NE(tabs, nullptr);
    // One tab for each unit, plus "All" in front.
    EXPECT_EQ(tabs->count(), int(units.size()) + 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("All"));
    EXPECT_EQ(tabs->currentIndex(), 2);
    ASSERT_FALSE(shownRows().empty());
    for (const kit::ChoiceRow& row : shownRows())
        EXPECT_TRUE(row.subtitle.isEmpty()) << row.title.toStdString();
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(answered(answer));
    // answered has shown that the dialog closed; this checks the inner optional, that a pair was
    // chosen, before the lines below dereference it.
    ASSERT_TRUE(answer->value());
    EXPECT_EQ(answer->value()->first.id, QStringLiteral("UNIT_VOLUME"));
    EXPECT_EQ(answer->value()->second.id, QStringLiteral("UNIT_LITER"));

    // "All" after a search: the search stays, the rows name their unit, and the mark is gone.
    answer = open(QStringLiteral("UNIT_VOLUME"), QStringLiteral("UNIT_LITER"));
    type(QStringLiteral("pickSearch"), QStringLiteral("gram"));
    EXPECT_TRUE(shownRows().empty());
    // Looked up again because the picker was opened anew; the earlier pointer belongs to the
    // dialog that has closed.
    tabs = find<QTabBar>(QStringLiteral("pickTabs"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // Gram, Kilogram and Milligram: the search typed under volume, where it found nothing, now
        // applies to every unit.
        return shownRows().size() == 3;
    }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickSearch"))->text(), QStringLiteral("gram"));
    EXPECT_EQ(shownRows().at(1).title, QStringLiteral("Kilogram (kg)"));
    EXPECT_EQ(shownRows().at(1).subtitle, units[0].name);
    // Liter was marked when the picker opened, so had the mark outlived the tab switch this click
    // would have answered it. Instead there is a toast and the slot stays empty, which means the
    // picker is still open.
    click(QStringLiteral("pickSelect"));
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Please select an option and then proceed")});
    EXPECT_FALSE(answer->has_value());
    clickRow(QStringLiteral("pickList"), 1);
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(answered(answer));
    ASSERT_TRUE(answer->value());
    EXPECT_EQ(answer->value()->first.id, QStringLiteral("UNIT_WEIGHT"));
    EXPECT_EQ(answer->value()->second.name, QStringLiteral("Kilogram (kg)"));

    // An unknown unit opens "All" (here in the dark theme); Cancel answers nothing.
    applyAppTheme(true, true);
    answer = open(QStringLiteral("UNIT_NONE"), QStringLiteral("x"));
    EXPECT_EQ(find<QTabBar>(QStringLiteral("pickTabs"))->currentIndex(), 0);
    screenshot(QStringLiteral("sub_unit_picker_opened_dark"));
    // The theme holds for the whole application, so light is put back before the test ends.
    applyAppTheme(true, false);
    settle();
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(answered(answer));
    // The outer optional is filled and the inner one empty: the picker did close, but without a
    // choice.
    EXPECT_FALSE(answer->value());
}

// The phone layout's route of the unit picker: the same picker as a page, closed with its answer.
QCoro::Task<> answerUnitRoute(fw::Navigator* navigator, fw::ArgMap arguments,
                              std::shared_ptr<std::optional<fw::RouteOutcome<SelectSubUnitController::Choice>>> out)
{
    // The type given to toNamed has to be the one the page closes with. out stays empty while the
    // page is open; afterwards its outcome either holds a pair or, for a cancel, has no value.
    auto opened = navigator->toNamed<SelectSubUnitController::Choice>(Routes::SELECT_SUB_UNIT, std::move(arguments));
    *out = co_await std::move(opened);
}

TEST_F(RawQuickAddScreen, TheUnitPickersPhoneRouteIsThePickerAsAPageAndClosesWithItsAnswer)
{
    // The test adds the feature's own route rows to the fixture's navigator, so the path, page and
    // bindings tried here are the ones the feature declares.
    for (const AppPages::PageRow& row : productEditorFeature().routes())
        navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    ASSERT_NE(showPage([] { return new QWidget; }), nullptr); // the form the route is opened from
    const struct {
        const char* press;
        bool answers;
    } rows[] = {{"pickSelect", true}, {"pickCancel", false}};
    // Opens the route twice on one navigator, so the second round also shows that the first close
    // went back properly to the page below.
    for (const auto& row : rows) {
        auto outcome = std::make_shared<std::optional<fw::RouteOutcome<SelectSubUnitController::Choice>>>();
        fw::ArgMap arguments{{QStringLiteral("unitId"), QStringLiteral("UNIT_VOLUME")},
                             {QStringLiteral("subUnitId"), QStringLiteral("UNIT_LITER")}};
        fw::spawn(answerUnitRoute(&navigator(), std::move(arguments), outcome), QStringLiteral("test.unitRoute"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            // Both conditions are needed: the route can be current while the rows still load, and
            // Select is hidden until they are there.
            return navigator().currentRoute() == Routes::SELECT_SUB_UNIT && shown(QStringLiteral("pickSelect"));
        })) << row.press;
        EXPECT_FALSE(navigator().top()->isPopup()) << "a page of its own";
        // Shows that the route's arguments reached the controller: UNIT_VOLUME gives tab 2,
        // whereas lost arguments would open "All" at 0.
        EXPECT_EQ(find<QTabBar>(QStringLiteral("pickTabs"))->currentIndex(), 2);
        if (row.answers)
            screenshot(QStringLiteral("sub_unit_picker_phone_route"));
        click(QString::fromLatin1(row.press));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return outcome->has_value();
        })) << row.press;
        EXPECT_EQ((*outcome)->hasValue(), row.answers) << row.press;
        if (row.answers) {
            EXPECT_EQ((*outcome)->value->first.id, QStringLiteral("UNIT_VOLUME"));
            EXPECT_EQ((*outcome)->value->second.id, QStringLiteral("UNIT_LITER"));
        }
        EXPECT_NE(navigator().currentRoute(), Routes::SELECT_SUB_UNIT);
    }
}

} // namespace

namespace {

// In raw-material mode the section's link adds a raw material and a click on a row's picture
// edits that one; a save reloads the section's list and counts as a saved change of the form.
TEST_F(RawQuickAddScreen, TheRawMaterialSectionAddsAndEditsThroughTheQuickAdd)
{
    auto screenEnv = std::make_shared<QuickAddPickers>(&navigator());
    screenEnv->self = screenEnv;
    env = screenEnv;
    Product flour = Product::empty();
    flour.id = QStringLiteral("rm-flour");
    flour.productName = QStringLiteral("Flour");
    flour.productType = QStringLiteral("RM");
    auto c =
        std::make_shared<CreateUpdateProductWebController>(env, CreateUpdateProductWebController::Args{false, flour, business});
    c->setValues();
    // Given to the controller before the view is built, so the section has a source to load its
    // rows from when it first appears.
    c->setRawMaterialCatalogue(std::make_shared<RestRawMaterialCatalogue>());
    ASSERT_NE(showPage([c] { return new CreateUpdateProductWebView(c, false); }), nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return rows(QStringLiteral("rawMaterialsTable")) == 2;
    }));
    // Counted once the first load is in. Later checks compare with this number, so they hold
    // however many requests the opening itself took.
    const size_t loads = ProductFormTest::backend.requestsTo("GET", "/api/v1/products").size();

    click(QStringLiteral("rawMaterialsAddNew"));
    ASSERT_TRUE(shown(QStringLiteral("addRawMaterialWebPopupView")));
    click(QStringLiteral("rawQuickAddCancel"));
    EXPECT_FALSE(shown(QStringLiteral("addRawMaterialWebPopupView")));
    EXPECT_FALSE(c->hasSavedChanges);
    EXPECT_EQ(ProductFormTest::backend.requestsTo("GET", "/api/v1/products").size(), loads) << "a cancel reloads nothing";

    // A click on the first row's picture opens that raw material for an edit.
    auto* table = find<QListView>(QStringLiteral("rawMaterialsTable"));
    const QRect first = table->visualRect(table->model()->index(0, 0));
    // Aims 28 pixels in from the row's left edge at half its height, where the picture is.
    // clickRow would hit the middle of the row, which is not the picture.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(28, first.height() / 2));
    settle();
    ASSERT_TRUE(shown(QStringLiteral("addRawMaterialWebPopupView")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("rawQuickAddTitle"))->text(), QStringLiteral("Update Raw Material"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("rawQuickAddNameInput"))->text(), QStringLiteral("Mozzarella"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("rawQuickAddUnitInput"))->text(), QStringLiteral("Kilogram (kg)"));
    // Scripted for rm-cheese alone, so the save must go to the record of the row that was clicked;
    // the create handler from the set-up does not answer a PUT.
    ProductFormTest::backend.on(
        "PUT", "/api/v1/products/rm-cheese",
        ScriptedReply::json(200, areatest::envelope(R"({"id":"rm-cheese","productName":"Buffalo mozzarella"})")));
    type(QStringLiteral("rawQuickAddNameInput"), QStringLiteral("Buffalo "));
    click(QStringLiteral("rawQuickAddSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !shown(QStringLiteral("addRawMaterialWebPopupView"));
    }));
    // A single write, the PUT, so the cancelled quick add before it sent nothing.
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes().front().method, "PUT");
    EXPECT_TRUE(c->hasSavedChanges);
    // The reload starts after the save and may still be under way when the pop-up is gone, so the
    // test waits for the request count to pass the earlier one.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        settle();
        return ProductFormTest::backend.requestsTo("GET", "/api/v1/products").size() > loads;
    })) << "a save reloads the section";
}

} // namespace
