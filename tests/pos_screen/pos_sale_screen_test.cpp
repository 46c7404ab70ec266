// The whole point of sale on screen: a sale made with the mouse and one made with the keyboard
// only, each placed once through the real status dialog; the held-orders panel; and screenshots
// of the screen in both catalogue modes, both themes and two window sizes.
#include "pos_core/pos_catalogue_test_support.h"
#include "pos_screen/pos_screen_port_fakes.h"
#include "remote/area_test_support.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/constants/routes.h"
#include "framework/route_bindings.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"
#include "support/installed_theme.h"

#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/views/point_of_sale_select_items_listing_web_view.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_paint.h"
#include "app/modules/pos/item_listings/widgets/pos_held_orders_overlay.h"
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/modules/pos/shared/widgets/pos_checkout_tiles.h"
#include "app/theme/custom_font_style.h"
#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"
#include "app/modules/pos/mobile/widgets/pos_mob_screen_dialogs.h"
#include "framework/async.h"
#include "app/core/services/printer_catalog.h"
#include "app/core/utils/app_plateform.h"
#include "app/modules/settings/receipt_printers/shared/controllers/receipt_printer_settings_controller.h"
#include "app/modules/settings/receipt_printers/shared/views/receipt_printer_settings_sheet.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>
#include <QtWidgets/QListWidget>

namespace pos_sale_screen_test {

using poscatalogue_test::product;
using testsupport::ScriptedReply;
using Screen = PointOfSaleSelectItemsListingWebController;

// Each test runs against a whole sale screen built by SetUp: a real controller and view, with the
// catalogue, holds, loyalty and split sheets replaced by fakes and the server by scripted replies.
// Tests act through object names, with clicks and keys, then read the result from three places:
// the controller in `screen`, the sale held by the OfflineOrderUtilTest singleton, and the
// requests the fake server recorded. Several of the objects used are process-wide singletons, so
// SetUp and TearDown both put them back to a known state.
class PosSaleScreen : public areatest::AreaTest, public testsupport::ScreenFixture {
protected:
    // The order matters: the storage, session, products and server replies are all in place before
    // open() runs, because open() starts the controller and waits for its rows to match the
    // products in `source`. A failed ASSERT here makes GoogleTest skip the test body, while
    // TearDown still runs.
    void SetUp() override
    {
        AreaTest::SetUp();
        // The screen's texts as the program shows them.
        fw::Translations::instance().clear();
        // Tests compare English texts such as "Change Status" and "Receipt printers", so the
        // translations have to be installed before any widget is built.
        l10n::installTranslations();
        HiveServiceProbe::reset();
        ASSERT_TRUE(boxDir.isValid());
        // The result is checked for being there before its `ok` is read, so an opening that never
        // finishes fails the test instead of dereferencing nothing.
        auto opened = testsupport::await(HiveService::init({store.get(), boxDir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        Business business;
        business.id = QStringLiteral("b1");
        business.name = QStringLiteral("Demo Restaurant");
        // The id "b1" ties several parts together: the scripted sequence path below contains it,
        // held orders carry it as their sender, and the printer and product management tests
        // expect it back. Change it in all of them or in none.
        session->business = business;
        User user;
        user.id = QStringLiteral("u1");
        user.name = QStringLiteral("Cashier");
        user.role = QStringLiteral("CASHIER");
        session->user = user;
        const char* names[] = {"Masala Tea", "Chicken Karahi", "Garlic Naan", "Mango Lassi", "Seekh Kebab", "Gulab Jamun"};
        // These prices are the base of the totals asserted later: two p0 and one p1 make 2 * 250 +
        // 1450 = 1950, and two p2 make 2 * 120 = 240. The position in the array is the number in
        // the id, so inserting a product in the middle shifts the ids that tests use.
        const int64_t prices[] = {250, 1450, 120, 380, 690, 300};
        for (int i = 0; i < 6; ++i)
            source->fresh.push_back(product(QStringLiteral("p%1").arg(i), QString::fromUtf8(names[i]), prices[i]));
        // A virtual hook, called from SetUp and not from a constructor, so a derived fixture's
        // override does run. It comes after the six standard products, which the override may
        // therefore change as well as extend.
        addProducts();
        auto& server = RemoteFixture::backend;
        server.on("GET", "/api/v1/businesses/b1/sequences/peek?type=order",
                  ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
        server.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        // The reply says nothing about how often it was asked for. That a sale is sent once is
        // proved by placements(), which counts the recorded requests to this path.
        server.on("POST", "/api/v1/pos/orders",
                  ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"status":"confirmed"})")));
        open();
    }
    void TearDown() override
    {
        // The screen is still null when SetUp stopped before open() created it, so it is tested
        // before closing.
        if (screen)
            screen->close();
        // The theme outlives the fixture. The screenshot test, for one, finishes in the dark
        // theme, and without this the next test would start with its colours.
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        fw::Translations::instance().clear();
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }

    // More products for the catalogue, before the screen opens.
    virtual void addProducts() {}

    // Builds the screen in a fixed sequence. The dialogs object has to exist to go into the ports,
    // yet it can be attached only once the controller exists, so it is created first and attached
    // between create() and start(). The fixture keeps its own shared pointers to the catalogue and
    // the holds, which lets a test change them after the screen has opened.
    void open()
    {
        // The sale lives in a singleton, so lines left by an earlier test would otherwise be
        // counted in this one.
        OfflineOrderUtilTest::getInstance()->clear();
        auto dialogs = std::make_shared<PosScreenDialogsOnScreen>();
        PosScreenPorts ports;
        ports.catalogue = source;
        ports.dialogs = dialogs;
        ports.holds = holds;
        ports.loyalty = std::make_shared<pos_screen_fakes::SilentLoyalty>();
        ports.splitSheets = std::make_shared<pos_screen_fakes::NoSplitSheets>();
        // The set is read through `this` at each question, not copied, so a test can fill
        // `refused` after the screen is open and the next permission check sees it.
        ports.hasTaskPermission = [this](const QString& task) { return !refused.contains(task); };
        screen = Screen::create(std::move(ports));
        dialogs->attach(screen);
        screen->start();
        ASSERT_NE(showPage([this] { return new PointOfSaleSelectItemsListingWebView(screen); }), nullptr);
        // The row count is compared with the source and not with a fixed 6, so the same wait
        // serves the fixture with bookings, where the catalogue holds seven products. settle()
        // inside the condition lets pending work go on between two looks.
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            return !screen->isLoading.value() && screen->tabRows.size() == source->fresh.size();
        }));
        // The customer comes from the order panel's customer picker.
        CustomerInfo customer;
        customer.id = QStringLiteral("c1");
        customer.name = QStringLiteral("Walk-in Customer");
        screen->selectedCustomer.set(customer);
        // The customer is written twice with the same id: in the controller's selection above and
        // in the receiver of the order itself. Keep the two alike when changing either.
        OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) {
            o.receiverInfo.id = QStringLiteral("c1");
            o.receiverInfo.name = QStringLiteral("Walk-in Customer");
        });
        settle();
    }

    // Brings the screen into grid mode when needed and returns the visible grid, or null if none
    // is shown. The screen opens in list mode, so the first call in a test clicks the toggle and
    // later calls find the grid already there.
    PosCatalogueGridView* grid()
    {
        if (screen->displayMode.value() != Screen::kGrid)
            click(QStringLiteral("posDisplayGrid"));
        return shown<PosCatalogueGridView>(QStringLiteral("posProductGrid"));
    }
    // Walks the model's rows in order and compares the id of the first product in each row. A row
    // without data is passed over, and an id that is not shown gives an invalid index, which
    // tapAdd() turns into a failure.
    QModelIndex tile(PosCatalogueGridView* view, const QString& id)
    {
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            const PosCatalogueRowPtr shown = view->rowOf(index);
            if (shown && shown->front().id == id)
                return index;
        }
        return {};
    }
    // Adds one unit of a product whatever its tile currently shows. The ASSERT leaves this helper
    // only, not the calling test, so callers check the outcome through quantities().
    void tapAdd(PosCatalogueGridView* view, const QString& id)
    {
        const QModelIndex index = tile(view, id);
        ASSERT_TRUE(index.isValid()) << id.toStdString();
        // A product in the sale shows its count; a tap on the count opens the pill, whose plus adds.
        auto [control, parts] = PosCatalogueViewProbe::controlAt(*view, index);
        if (control.shown != pos_catalogue::QuantityShown::addButton && control.shown != pos_catalogue::QuantityShown::pill) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
            settle();
            // The first click changed what the tile draws, so the control and its parts are read
            // again. The rectangles from before belong to the count, not to the pill, and have no
            // use for finding the plus.
            std::tie(control, parts) = PosCatalogueViewProbe::controlAt(*view, index);
        }
        // On an open pill the middle of the whole control is not the plus, so the plus has its own
        // target. A plain add button is hit in its centre.
        const QRectF target = control.shown == pos_catalogue::QuantityShown::pill ? parts.plus : parts.whole;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, target.center().toPoint());
        settle();
    }
    // Presses Tab until the named widget holds the focus. The focus is looked at before each
    // press, so a widget that already has it is accepted without moving. The limit of 120 turns a
    // name the Tab chain never reaches into a false result instead of an endless loop.
    bool tabTo(const QString& name)
    {
        for (int i = 0; i < 120; ++i) {
            QWidget* focused = QApplication::focusWidget();
            if (focused && focused->objectName() == name)
                return true;
            press(Qt::Key_Tab);
        }
        return false;
    }
    // Copies the product lines of the sale into an ordered map, so a comparison does not depend on
    // the order in which lines were added. Two p0 and one p1 give {p0: 2, p1: 1}.
    static std::map<QString, int64_t> quantities()
    {
        std::map<QString, int64_t> out;
        for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
            out[id] = line.selectedQuantity.value();
        return out;
    }
    static const Order& order() { return OfflineOrderUtilTest::getInstance()->currentOrder.value(); }
    size_t placements() const { return RemoteFixture::backend.requestsTo("POST", "/api/v1/pos/orders").size(); }
    // True once exactly one order request was made, loading has ended and the sale is empty again,
    // which is how a new sale starts. The request count never falls, so a second request makes the
    // condition unreachable and the wait ends in false.
    bool placedOnce()
    {
        return testsupport::waitUntil([this] {
            settle();
            return placements() == 1 && !screen->isLoading.value() && quantities().empty();
        });
    }
    // A shown widget of that name anywhere (pop-ups included); null while there is none.
    template <typename T = QWidget>
    static T* shown(const QString& name)
    {
        // allWidgets() covers every top-level window, which is why pop-ups are found too. Name,
        // visibility and type must all fit; dynamic_cast also works for classes that declare no
        // meta-object, where qobject_cast could not tell them apart.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible())
                if (auto* typed = dynamic_cast<T*>(w))
                    return typed;
        return nullptr;
    }

    // Removed from disk when the fixture object is destroyed, which is after TearDown has reset
    // the storage service that was opened in it.
    QTemporaryDir boxDir;
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    // Declared after `session` because members are initialised in order of declaration and this
    // one is built from it.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> registeredSession{session};
    std::shared_ptr<poscatalogue_test::FakeCatalogueSource> source = std::make_shared<poscatalogue_test::FakeCatalogueSource>();
    std::shared_ptr<pos_screen_fakes::MemoryHolds> holds = std::make_shared<pos_screen_fakes::MemoryHolds>();
    // Null until open() has created it; shared with the dialogs object and the view factory.
    std::shared_ptr<Screen> screen;
    QSet<QString> refused; // the tasks the user may not do
};

// Follows a sale from the tiles to the request body. The second tap on p0 goes through the branch
// of tapAdd() that copes with a tile already showing a count.
TEST_F(PosSaleScreen, ASaleMadeWithTheMouseIsPlacedOnceAndANewSaleStarts)
{
    PosCatalogueGridView* view = grid();
    ASSERT_NE(view, nullptr);
    tapAdd(view, QStringLiteral("p0"));
    tapAdd(view, QStringLiteral("p0"));
    tapAdd(view, QStringLiteral("p1"));
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"p0", 2}, {"p1", 1}}));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    // 2 * 250 + 1450 = 1950: the total is the plain sum of the lines, with nothing added for the
    // take-away type or for cash. It is asserted before checkout, so a wrong sum is not mistaken
    // for a fault in placing the order.
    ASSERT_EQ(order().cart.cartGrandTotalAmount, 2 * 250 + 1450);

    click(QStringLiteral("posCheckoutButton"));
    // The dialog does not have to be there when the click returns, so its Save button is polled
    // for, with settle() giving the screen time between looks.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return shown(QStringLiteral("posChangeStatusSave")) != nullptr;
    }));
    screenshot(QStringLiteral("pos_checkout_status_dialog"));
    // The dialog's words are its title and the assignment heading, whatever status is chosen: the
    // chips and Save carry the rest.
    QWidget* dialog = shown(QStringLiteral("posChangeStatusDialog"));
    ASSERT_NE(dialog, nullptr);
    // Collects the texts of the labels not hidden inside the dialog. They are sorted, because
    // findChildren() follows the object tree and not the layout, so the expected list below has to
    // be in alphabetical order.
    const auto words = [dialog] {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisibleTo(dialog) && !label->text().isEmpty())
                texts << label->text();
        texts.sort();
        return texts;
    };
    const QStringList expected{QStringLiteral("Assign Order"), QStringLiteral("Change Status")};
    EXPECT_EQ(words(), expected);
    // ACCEPTED comes last on purpose: the status left chosen here is the one Save sends, and the
    // request is later expected to carry it as its workflow state.
    for (const char* status : {"PREPARING", "ACCEPTED"}) {
        click(QStringLiteral("posStatusOption_") + QLatin1String(status));
        EXPECT_EQ(words(), expected) << status;
    }
    screenshot(QStringLiteral("pos_checkout_status_accepted"));
    click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(placedOnce());
    // Reading the first request is sound here because placedOnce() has just established that there
    // is exactly one.
    const auto sent = RemoteFixture::backend.requestsTo("POST", "/api/v1/pos/orders");
    const auto body = boost::json::parse(sent[0].body).as_object();
    // Three units were tapped but the order has two lines, since the second p0 raised the quantity
    // of its line instead of starting another.
    EXPECT_EQ(body.at("lines").as_array().size(), 2u);
    EXPECT_EQ(body.at("workflowState").as_string(), "ACCEPTED");
    EXPECT_EQ(body.at("payment").as_object().at("method").as_string(), "CASH");
    // The button must be usable again after the order, or the next sale could not be checked out.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("posCheckoutButton"))->isEnabled());
}

// No mouse is used after the switch to the grid. The focus is set on the search once, and from
// there tabTo() and key presses carry the sale to the end, so a control missing from the Tab chain
// fails at its own ASSERT.
TEST_F(PosSaleScreen, ASaleMadeWithTheKeyboardOnlyIsPlacedOnce)
{
    PosCatalogueGridView* view = grid();
    ASSERT_NE(view, nullptr);
    // From the product search, Tab reaches the products and the arrows move among them.
    find<QWidget>(QStringLiteral("posProductSearchInput"))->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabTo(QStringLiteral("posProductGrid")));
    // Six presses at most, one for each product, so a grid that ignores the arrows ends the loop.
    // The loop can stop for either reason, hence the ASSERT after it.
    for (int i = 0; i < 6 && view->currentIndex() != tile(view, QStringLiteral("p2")); ++i)
        press(Qt::Key_Right);
    ASSERT_EQ(view->currentIndex(), tile(view, QStringLiteral("p2")));
    press(Qt::Key_Plus);
    press(Qt::Key_Plus);
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"p2", 2}}));
    // A choice redraws its part of the order panel; the cashier stays on the choice just made, so
    // the next Tab goes on from there.
    const auto focusedName = [] {
        QWidget* focused = QApplication::focusWidget();
        return (focused ? focused->objectName() : QStringLiteral("(nothing)")).toStdString();
    };
    ASSERT_TRUE(tabTo(QStringLiteral("orderType_TAKE_AWAY")));
    // Both activation keys are exercised in this sale: Space on the tiles and the status option,
    // Return on the checkout and Save buttons.
    press(Qt::Key_Space);
    EXPECT_EQ(screen->checkout().selectedOrderType.value(), QStringLiteral("TAKE_AWAY"));
    EXPECT_EQ(focusedName(), "orderType_TAKE_AWAY");
    ASSERT_TRUE(tabTo(QStringLiteral("paymentMethod_CASH")));
    press(Qt::Key_Space);
    EXPECT_EQ(focusedName(), "paymentMethod_CASH");
    ASSERT_TRUE(tabTo(QStringLiteral("posCheckoutButton")));
    press(Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return shown(QStringLiteral("posChangeStatusSave")) != nullptr;
    }));
    ASSERT_TRUE(tabTo(QStringLiteral("posStatusOption_ACCEPTED")));
    press(Qt::Key_Space);
    ASSERT_TRUE(tabTo(QStringLiteral("posChangeStatusSave")));
    press(Qt::Key_Return);
    ASSERT_TRUE(placedOnce());
    const auto body = boost::json::parse(RemoteFixture::backend.requestsTo("POST", "/api/v1/pos/orders")[0].body).as_object();
    // Two Garlic Naan at 120 make 240. to_number() accepts the value whether the JSON holds it as
    // a signed, an unsigned or an exactly integral floating number, so the check is about the
    // amount and not its encoding.
    EXPECT_EQ(body.at("totals").as_object().at("total").to_number<int64_t>(), 240);
}

// Tab and Shift+Tab walk the order types and Space chooses the one reached, one after another:
// after a choice the focus stays on it, so the next Tab goes to its neighbour.
TEST_F(PosSaleScreen, OrderTypesAreChosenInTurnWithTabAndSpace)
{
    // One key press with the state expected after it: the widget that has the focus and the order
    // type in force. The two are separate because moving the focus must not change the choice.
    struct Step {
        Qt::Key key;
        const char* focused;
        const char* chosen;
    };
    // The walk starts on take-away. After HOME_DELIVERY is chosen, two Backtabs lead to TAKE_AWAY
    // and then IN_STORE while the choice stays HOME_DELIVERY; the Space that follows is what
    // changes it. The last step shows that Return chooses as well as Space. The steps depend on
    // each other, so a new one has to fit the state left by the one before.
    const Step steps[] = {{Qt::Key_Space, "orderType_TAKE_AWAY", "TAKE_AWAY"},
                          {Qt::Key_Tab, "orderType_HOME_DELIVERY", "TAKE_AWAY"},
                          {Qt::Key_Space, "orderType_HOME_DELIVERY", "HOME_DELIVERY"},
                          {Qt::Key_Backtab, "orderType_TAKE_AWAY", "HOME_DELIVERY"},
                          {Qt::Key_Backtab, "orderType_IN_STORE", "HOME_DELIVERY"},
                          {Qt::Key_Space, "orderType_IN_STORE", "IN_STORE"},
                          {Qt::Key_Tab, "orderType_TAKE_AWAY", "IN_STORE"},
                          {Qt::Key_Return, "orderType_TAKE_AWAY", "TAKE_AWAY"}};
    find<QWidget>(QStringLiteral("posProductSearchInput"))->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabTo(QStringLiteral("orderType_TAKE_AWAY")));
    int n = 0;
    for (const Step& step : steps) {
        press(step.key);
        // The focus widget is asked for anew after each key, since a choice redraws the tiles and
        // a pointer kept from an earlier step might no longer be the one in use.
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ((focused ? focused->objectName() : QStringLiteral("(nothing)")).toStdString(), step.focused) << "step " << n;
        EXPECT_EQ(screen->checkout().selectedOrderType.value().toStdString(), step.chosen) << "step " << n;
        ++n;
    }
}

// The control the keyboard is on draws the ring around itself, and only that one: the order
// type and payment tiles, the checkout button and the products.
TEST_F(PosSaleScreen, TheControlReachedWithTabDrawsTheFocusRing)
{
    tapAdd(grid(), QStringLiteral("p0"));
    const QColor ring = AppColors::primary();
    // Adds up the differences of the three channels and accepts less than 40, which leaves room
    // for smoothed edges. Differences of 10, 10 and 10 give 30 and pass; 20, 20 and 0 give 40 and
    // do not.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    };
    struct Row {
        const char* name;
        bool tile; // drawn edge to edge: the ring's colour stands at its left edge
    };
    for (const Row row : {Row{"orderType_TAKE_AWAY", true}, Row{"orderType_IN_STORE", true}, Row{"paymentMethod_CASH", true},
                          Row{"paymentMethod_BANK_TRANSFER", true}, Row{"posCheckoutButton", false},
                          Row{"posHoldOrderButton", false}, Row{"posRefreshButton", false}}) {
        const QString name = QString::fromLatin1(row.name);
        QWidget* target = shown(name);
        ASSERT_NE(target, nullptr) << row.name;
        // Each control starts from the search field, so the first picture is taken without the
        // focus on the control and the way there is the same Tab chain each time.
        find<QWidget>(QStringLiteral("posProductSearchInput"))->setFocus(Qt::TabFocusReason);
        settle();
        const QImage before = target->grab().toImage();
        ASSERT_TRUE(tabTo(name)) << row.name;
        // The picture after the move is taken of the widget that really has the focus, not of the
        // pointer found before Tab was pressed.
        target = QApplication::focusWidget();
        const QImage after = target->grab().toImage();
        EXPECT_NE(before, after) << row.name << ": nothing drawn for the focus";
        if (row.tile) {
            // One pixel in from the left edge, half way down, lies on the ring of a tile drawn
            // edge to edge and stays away from rounded corners. The other buttons are checked only
            // for a visible change.
            const int middle = after.height() / 2;
            EXPECT_TRUE(near(after.pixelColor(1, middle), ring)) << row.name << ": no ring at its edge";
            // Without this a tile that is simply filled with the ring's colour would pass the
            // check above.
            EXPECT_FALSE(near(before.pixelColor(1, middle), ring)) << row.name << ": the ring drawn without the focus";
        }
    }
    // The products: the tile the keys work on is ringed while the grid holds the focus.
    PosCatalogueGridView* view = grid();
    find<QWidget>(QStringLiteral("posProductSearchInput"))->setFocus(Qt::TabFocusReason);
    settle();
    const QImage before = view->viewport()->grab().toImage();
    ASSERT_TRUE(tabTo(QStringLiteral("posProductGrid")));
    ASSERT_TRUE(view->currentIndex().isValid());
    const QImage after = view->viewport()->grab().toImage();
    const QRect current = view->visualRect(view->currentIndex());
    // Only the current tile's rectangle is compared, so a change elsewhere in the grid cannot
    // stand in for the ring.
    EXPECT_NE(before.copy(current), after.copy(current)) << "no ring on the current product";
    screenshot(QStringLiteral("pos_keyboard_focus_ring"));
}

// The catalogue's bar holds, from left to right, the receipt printers, drag and drop, the held
// orders and the refresh; the display toggle shows the mode in force and a press on it changes
// only what it should.
TEST_F(PosSaleScreen, TheBarsActionsStandInTheirOrderAndTheToggleShowsTheMode)
{
    QWidget* panel = find<QWidget>(QStringLiteral("posCataloguePanel"));
    ASSERT_TRUE(panel);
    std::vector<std::pair<int, QString>> placed;
    for (const char* name : {"posReceiptPrintersButton", "posDragDropToggle", "posHeldOrdersButton", "posRefreshButton"}) {
        QWidget* action = find<QWidget>(QString::fromLatin1(name));
        ASSERT_TRUE(action) << name;
        // Positions are mapped to the common panel, because x() is relative to each widget's own
        // parent and the buttons need not share one.
        placed.emplace_back(action->mapTo(panel, QPoint()).x(), QString::fromLatin1(name));
    }
    // Comparing neighbours is enough: if each button is strictly left of the next, the whole row
    // is in order.
    for (size_t i = 1; i < placed.size(); ++i)
        EXPECT_LT(placed[i - 1].first, placed[i].first) << placed[i - 1].second.toStdString() << " before " << placed[i].second.toStdString();

    const auto* list = find<QAbstractButton>(QStringLiteral("posDisplayList"));
    // This local hides the fixture's grid() helper for the rest of the test; it is the toggle's
    // button, not the product view.
    const auto* grid = find<QAbstractButton>(QStringLiteral("posDisplayGrid"));
    ASSERT_TRUE(list && grid);
    struct Step {
        const char* press; // null: as the screen opens
        const char* mode;
    };
    // The modes run LIST, GRID, GRID, LIST, LIST. Pressing the button of the mode already in force
    // is in the series twice, because such a press must leave the mode alone and not flip it.
    for (const Step& step : {Step{nullptr, "LIST"}, Step{"posDisplayGrid", "GRID"}, Step{"posDisplayGrid", "GRID"},
                             Step{"posDisplayList", "LIST"}, Step{"posDisplayList", "LIST"}}) {
        SCOPED_TRACE(step.press ? step.press : "opened");
        if (step.press)
            click(QString::fromLatin1(step.press));
        EXPECT_EQ(screen->displayMode.value(), QString::fromLatin1(step.mode));
        // Both buttons are checked after each step, so a toggle showing two modes at once, or
        // none, is caught.
        EXPECT_EQ(list->isChecked(), screen->displayMode.value() == Screen::kList);
        EXPECT_EQ(grid->isChecked(), screen->displayMode.value() == Screen::kGrid);
    }
}

// One Tab from the product search reaches the products in either mode, with the row or tile the
// keys work on ringed, and a second Tab goes on past them.
TEST_F(PosSaleScreen, TabFromTheProductSearchReachesTheProductsInEitherMode)
{
    // 1280 x 800 with the side menu open leaves the page about 1,020 pixels: the list gives way
    // its picture column there.
    window()->setFixedSize(1020, 800);
    settle();
    for (const char* mode : {"posDisplayList", "posDisplayGrid"}) {
        click(QString::fromLatin1(mode));
        const QString viewName = QString::fromLatin1(mode) == QStringLiteral("posDisplayList") ? QStringLiteral("posProductTable")
                                                                                               : QStringLiteral("posProductGrid");
        // The common base class of the table and the grid lets one body test both modes.
        auto* view = shown<QAbstractItemView>(viewName);
        ASSERT_NE(view, nullptr) << mode;
        find<QWidget>(QStringLiteral("posProductSearchInput"))->setFocus(Qt::TabFocusReason);
        settle();
        const QImage before = view->viewport()->grab().toImage();
        // A single press and not tabTo(), since the point is that nothing stands between the
        // search and the products.
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), view)
            << mode << ": Tab went to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("nothing"));
        ASSERT_TRUE(view->currentIndex().isValid()) << mode;
        const QImage after = view->viewport()->grab().toImage();
        EXPECT_NE(before, after) << mode << ": nothing drawn for the focus";
        // The ring's colour at the left edge of the current row or tile, half way down.
        QRect current = view->visualRect(view->currentIndex());
        // In a table visualRect() covers one cell, while the ring surrounds the whole row. The
        // cells of the visible columns are joined to find the row's left edge; a tile in the grid
        // needs no such step.
        if (auto* table = qobject_cast<QTableView*>(view))
            for (int column = 0; column < table->model()->columnCount(); ++column)
                if (!table->isColumnHidden(column) && table->columnWidth(column) > 0)
                    current = current.united(table->visualRect(table->model()->index(table->currentIndex().row(), column)));
        // The grabbed image is measured in device pixels and the rectangles in logical ones. At a
        // ratio of 2, logical x = 10 is read at image x = 20.
        const qreal scale = after.devicePixelRatio();
        bool ringed = false;
        // The search covers 16 logical pixels from the edge, because a tile may draw its ring
        // somewhat inside its rectangle. One pixel close to the primary colour is enough.
        for (int x = current.left(); x < current.left() + 16 && !ringed; ++x) {
            const QColor c = after.pixelColor(QPoint(int(x * scale), int(current.center().y() * scale)));
            ringed = std::abs(c.red() - AppColors::primary().red()) + std::abs(c.green() - AppColors::primary().green())
                    + std::abs(c.blue() - AppColors::primary().blue())
                < 40;
        }
        EXPECT_TRUE(ringed) << mode << ": no ring at the current product's edge";
        // The keys act on it: + adds the ringed product.
        const size_t lines = quantities().size();
        // The number of lines has to rise by one, which proves that the key reached the ringed
        // product and that this product was not in the sale before.
        press(Qt::Key_Plus);
        EXPECT_EQ(quantities().size(), lines + 1) << mode;
        press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), view) << mode << ": Tab stays on the products";
        // The second mode may start on the same product. If it were still in the sale, + would
        // raise its quantity and the number of lines would not grow.
        OfflineOrderUtilTest::getInstance()->selectedProducts.clear();
        settle();
    }
}

TEST_F(PosSaleScreen, ACashierSearchesMovesAndAddsFromTheKeyboardAndSeesWhereTheFocusIs)
{
    ASSERT_EQ(screen->displayMode.value(), Screen::kList);
    auto* table = shown<QAbstractItemView>(QStringLiteral("posProductTable"));
    ASSERT_NE(table, nullptr);
    // Ctrl+F from anywhere on the screen reaches the search.
    find<QWidget>(QStringLiteral("posCheckoutButton"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("posProductSearchInput"));
    for (const QChar c : QStringLiteral("naan"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    // Filtering is waited for instead of assumed. Of the six names only "Garlic Naan" contains
    // "naan", so one row is left and it is p2.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return table->model()->rowCount() == 1;
    }));
    // Down goes on to the list, on the product found; Enter adds it, + adds another, - takes one off.
    press(Qt::Key_Down);
    // The quantity goes 1 with Return, 2 and 3 with the two plus keys, and back to 2 with minus.
    ASSERT_EQ(QApplication::focusWidget(), table);
    press(Qt::Key_Return);
    press(Qt::Key_Plus);
    press(Qt::Key_Plus);
    press(Qt::Key_Minus);
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"p2", 2}}));

    // Back to the whole list: the arrows move the current row, and the frame follows it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    // One Backspace has to empty the field, which works only if Ctrl+F selected the text already
    // in it. Deleting a single letter would leave "naa", which still matches one product, and the
    // wait for six rows would fail.
    press(Qt::Key_Backspace);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return table->model()->rowCount() == 6;
    }));
    // The first Down leaves the search and lands on row 0; the second moves to row 1.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(table->currentIndex().row(), 1);
    const PosCatalogueRowPtr second = static_cast<PosProductTableView*>(table)->rowOf(table->currentIndex());
    ASSERT_TRUE(second);
    const QString secondId = second->front().id;
    // The product in row 1 is read from the view, so the test does not rest on a sort order. It
    // must differ from p2, or the expected map below would hold the same key twice and lose one
    // entry.
    ASSERT_NE(secondId, QStringLiteral("p2"));
    press(Qt::Key_Return);
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{secondId, 1}, {"p2", 2}}));
    settle();
    // The current row is framed in the theme's focus colour: its left edge, halfway down.
    const QImage drawn = table->viewport()->grab().toImage();
    const QRect rowBox = table->visualRect(table->model()->index(1, 0));
    int framed = 0;
    for (int x = rowBox.left(); x < rowBox.left() + 4; ++x) {
        // The image may be larger than the viewport on a scaled display, so each coordinate is
        // multiplied by the ratio of the two sizes before the pixel is read.
        const QColor seen = drawn.pixelColor(x * drawn.width() / table->viewport()->width(),
                                             rowBox.center().y() * drawn.height() / table->viewport()->height());
        // Here each channel has its own limit of 40, unlike the checks elsewhere in these tests
        // that limit the sum of the three. Any one of the four pixels at the edge will do.
        if (std::abs(seen.red() - AppColors::primary().red()) < 40 && std::abs(seen.green() - AppColors::primary().green()) < 40
            && std::abs(seen.blue() - AppColors::primary().blue()) < 40)
            ++framed;
    }
    EXPECT_GT(framed, 0) << "no focus frame on the current row";
    screenshot(QStringLiteral("pos_list_keyboard_focus"));
}

TEST_F(PosSaleScreen, PricesInTheListAreWholeBesideTheOpenSideMenu)
{
    // 1280 x 800 with the side menu open leaves the page about 1,020 pixels.
    window()->setFixedSize(1020, 800);
    settle();
    ASSERT_EQ(screen->displayMode.value(), Screen::kList);
    auto* table = shown<QTableView>(QStringLiteral("posProductTable"));
    ASSERT_NE(table, nullptr);
    // The text is measured with a style spelled out here, weight 500 and size 13 before scaling.
    // The result means something only while the price cells are painted in the same style, so the
    // two have to change together.
    const QFontMetrics metrics(TextStyle{QColor(), 500, customSizeScaler(13)}.font());
    const int pad = int(std::ceil(2 * customSizeScaler(8)));
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        const PosCatalogueRowPtr row =
            static_cast<PosProductTableView*>(table)->rowOf(table->model()->index(r, pos_table::amount));
        ASSERT_TRUE(row);
        const QString price = pos_catalogue_paint::priceText(*row);
        // The price and the padding on both sides must fit in the column. The padding is rounded
        // up to a whole pixel, so the comparison errs on the strict side.
        EXPECT_LE(metrics.horizontalAdvance(price) + pad, table->columnWidth(pos_table::amount)) << price.toStdString();
    }
    screenshot(QStringLiteral("pos_list_prices_1020x800"));
}

TEST_F(PosSaleScreen, OrderTypesPaymentMethodsAndStatusPillsReadWholeBesideTheOpenSideMenu)
{
    // 1280 x 800 with the side menu open leaves the page about 1,020 pixels.
    window()->setFixedSize(1020, 800);
    // handleChangeDisplayMode() takes no mode and switches to the other one, so it is called only
    // when the list is not already shown.
    if (screen->displayMode.value() != Screen::kList)
        screen->handleChangeDisplayMode();
    settle();
    const QFontMetricsF bold(kitcards::cardFont(13, 600));
    QStringList seen;
    for (QWidget* widget : window()->findChildren<QWidget*>()) {
        // The button has no meta-object of its own, so it is told by its name and its type.
        const auto* button = dynamic_cast<const OrderTypeButton*>(widget);
        if (!button || !button->isVisibleTo(window()))
            continue;
        const QStringList lines = button->shownLines();
        seen << button->shownLabel();
        // Labels may wrap at spaces, and the joined lines must give the full label again: "Bank"
        // and "Transfer" make "Bank Transfer". A shortened line breaks the equality.
        EXPECT_EQ(lines.join(QLatin1Char(' ')), button->shownLabel()) << "cut: " << lines.join(QLatin1Char('|')).toStdString();
        for (const QString& line : lines)
            EXPECT_LE(bold.horizontalAdvance(line), button->textWidth()) << line.toStdString();
        // Wrapping is only a gain if the button is tall enough for all its lines; two lines need
        // twice the font's height.
        EXPECT_GE(button->height(), int(lines.size()) * bold.height()) << button->shownLabel().toStdString();
    }
    // Naming the labels guards the loop above, which would pass without a single check if it found
    // no button.
    for (const char* label : {"Dine-in", "Take Away", "Delivery", "Cash", "Credit Card", "Bank Transfer"})
        EXPECT_TRUE(seen.contains(QString::fromUtf8(label))) << label;

    auto* table = shown<QTableView>(QStringLiteral("posProductTable"));
    ASSERT_NE(table, nullptr);
    const qreal pad = 2 * customSizeScaler(8);
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        const PosCatalogueRowPtr row =
            static_cast<PosProductTableView*>(table)->rowOf(table->model()->index(r, pos_table::status));
        ASSERT_TRUE(row);
        const QString type = pos_catalogue_paint::typeLabel(*row);
        ASSERT_FALSE(type.isEmpty());
        const PosPillLook look = PosCatalogTypePill::lookFor(type);
        const qreal inner = table->columnWidth(pos_table::status) - pad;
        // The pill the cell draws (its width held to the cell) is the pill the label needs whole.
        EXPECT_EQ(pos_pills::size(type, look, inner), pos_pills::size(type, look)) << type.toStdString();
    }
    screenshot(QStringLiteral("pos_list_labels_1020x800"));
}

// A catalogue with product codes and a table for booking: the code column's header and a
// booking's "Book Now" chip in the price and quantity columns.
class PosSaleScreenWithBookings : public PosSaleScreen {
protected:
    // Gives the six products a code built from the number in their id, so p5 becomes KH-005, and
    // then adds one bookable product. The booking is appended after the loop and keeps its own
    // code.
    void addProducts() override
    {
        for (Product& p : source->fresh)
            p.code = QStringLiteral("KH-") + p.id.mid(1).rightJustified(3, u'0');
        Product table = product(QStringLiteral("p9"), QStringLiteral("Chef's Table for Two"), 4500);
        table.isReservationDeal = true;
        table.code = QStringLiteral("RSV-01");
        source->fresh.push_back(table);
    }
};

TEST_F(PosSaleScreenWithBookings, HeadersAndBookNowReadWholeAtEveryWidthOfTheWindow)
{
    // From beside the open side menu at 1280 x 800 (the page about 1,020 wide) to the whole window.
    int codeShown = 0;
    int bookings = 0;
    // The same page is resized from narrow to wide, so the columns also have to be laid out again
    // correctly and not just once at opening.
    for (const int width : {1020, 1100, 1180, 1280}) {
        SCOPED_TRACE(width);
        window()->setFixedSize(width, 800);
        if (screen->displayMode.value() != Screen::kList)
            screen->handleChangeDisplayMode();
        settle();
        auto* table = static_cast<PosProductTableView*>(shown<QTableView>(QStringLiteral("posProductTable")));
        ASSERT_NE(table, nullptr);
        const QHeaderView* header = table->horizontalHeader();
        const QFontMetricsF metrics(header->font());
        // The header keeps this margin on both sides of its text, so twice its size is taken from
        // the column before the line is compared.
        const int margin = table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            if (table->isColumnHidden(c))
                continue;
            const QString label = table->model()->headerData(c, Qt::Horizontal).toString();
            const QStringList lines = table->headerLines(c);
            EXPECT_EQ(lines.join(QLatin1Char(' ')), label) << "cut: " << lines.join(QLatin1Char('|')).toStdString();
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), table->columnWidth(c) - 2 * margin) << line.toStdString();
            EXPECT_LE(lines.size() * metrics.lineSpacing(), header->height()) << label.toStdString();
            if (c == pos_table::code)
                ++codeShown;
        }
        int columns = 0;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            columns += table->isColumnHidden(c) ? 0 : table->columnWidth(c);
        // Each column may fit its own text while their sum is still too wide, so the total is
        // checked against the viewport as well.
        EXPECT_LE(columns, table->viewport()->width()) << "the last column is cut at the table's edge";
        const qreal pad = 2 * customSizeScaler(8);
        // The chip is measured in a cell of 10000 by 100, far larger than it can need, which gives
        // its natural width and not one already squeezed by a column.
        const qreal chip = pos_pills::bookNowBox(QRectF(0, 0, 1e4, 1e2), Qt::AlignLeft).width();
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const PosCatalogueRowPtr row = table->rowOf(table->model()->index(r, pos_table::amount));
            ASSERT_TRUE(row);
            if (!row->front().isReservationDeal)
                continue;
            ++bookings;
            for (const int c : {int(pos_table::amount), int(pos_table::quantity)})
                EXPECT_LE(chip, table->columnWidth(c) - pad) << "Book Now cut in column " << c;
        }
        screenshot(QStringLiteral("pos_list_codes_bookings_%1x800").arg(width));
    }
    // Narrow windows may hide the code column, but at least one of the widths has to show it.
    EXPECT_GT(codeShown, 0) << "the code column never showed: its header was never checked";
    // One bookable product at four widths gives four visits. Another width or another booking
    // changes this number.
    EXPECT_EQ(bookings, 4);
}

TEST_F(PosSaleScreen, TheListsColumnsFitBesideItsScrollBarAndAnAddNeverScrollsItSideways)
{
    // Beside the open side menu and short enough that the rows need the vertical scroll bar.
    window()->setFixedSize(1020, 560);
    if (screen->displayMode.value() != Screen::kList)
        screen->handleChangeDisplayMode();
    settle();
    auto* table = static_cast<PosProductTableView*>(shown<QTableView>(QStringLiteral("posProductTable")));
    ASSERT_NE(table, nullptr);
    // The scroll bar is what makes this case different, as it takes width from the viewport. If
    // the rows fitted in the height, the comparison below would prove nothing about it.
    ASSERT_TRUE(table->verticalScrollBar()->isVisible());
    int columns = 0;
    // Hidden columns need no separate test, because a table view reports their width as 0.
    for (int c = 0; c < table->model()->columnCount(); ++c)
        columns += table->columnWidth(c);
    EXPECT_LE(columns, table->viewport()->width());
    // The plus of the last row shown: the sale takes the line and the pictures stay in sight.
    const int row = 1;
    const auto [control, parts] = PosCatalogueViewProbe::controlAt(*table, row);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
    settle();
    EXPECT_EQ(quantities().size(), 1u);
    // Clicking a cell must not make the table bring it into view by moving sideways; both the
    // scroll position and the place of the picture column show whether it did.
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
    EXPECT_GE(table->columnViewportPosition(pos_table::image), 0);
}

TEST_F(PosSaleScreen, TheStatusDialogGrowsForThePersonRowAndNothingInItOverlaps)
{
    PosCatalogueGridView* view = grid();
    tapAdd(view, QStringLiteral("p0"));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return shown(QStringLiteral("posChangeStatusSave")) != nullptr;
    }));
    QWidget* dialog = shown(QStringLiteral("posChangeStatusDialog"));
    ASSERT_NE(dialog, nullptr);
    // Compares each pair of the dialog's visible direct children once, then checks that each lies
    // inside the dialog. Deeper widgets are not compared, as they sit within their own parent. The
    // findings come back as text, so a failed comparison with an empty list names the widgets
    // concerned.
    const auto overlaps = [dialog] {
        std::vector<QWidget*> parts;
        for (QWidget* w : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                parts.push_back(w);
        QStringList found;
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                if (parts[i]->geometry().intersects(parts[j]->geometry()))
                    found << parts[i]->objectName() + QStringLiteral(" over ") + parts[j]->objectName();
        for (QWidget* w : parts)
            if (!dialog->rect().contains(w->geometry()))
                found << w->objectName() + QStringLiteral(" outside the dialog");
        return found;
    };
    EXPECT_EQ(overlaps(), QStringList());
    // Ctrl+F leaves the keys with the open dialog.
    click(QStringLiteral("posStatusOption_ACCEPTED"));
    // The key goes to the widget inside the dialog that has the focus, because the shortcut must
    // not reach past the open dialog to the product search.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
    // From a status without the person row.
    click(QStringLiteral("posStatusOption_PREPARING"));
    settle();
    // Height and place are noted for a status without the person row. The later steps compare with
    // these values, so they must be taken before ASSIGNED_TO_PREPARING is chosen.
    const int before = dialog->height();
    const QRect shownAt = dialog->geometry();
    click(QStringLiteral("posStatusOption_ASSIGNED_TO_PREPARING"));
    settle();
    ASSERT_NE(shown(QStringLiteral("posAssignPersonButton")), nullptr);
    EXPECT_GT(dialog->height(), before);
    // It grows upwards from where it stood: same width, same bottom right corner, in the window.
    EXPECT_EQ(dialog->width(), shownAt.width());
    // With the width unchanged and the same bottom right corner, the extra height can only have
    // gone upwards.
    EXPECT_EQ(dialog->geometry().bottomRight(), shownAt.bottomRight());
    EXPECT_TRUE(dialog->parentWidget()->rect().contains(dialog->geometry()));
    EXPECT_EQ(overlaps(), QStringList());
    screenshot(QStringLiteral("pos_status_dialog_assign_preparing"));
    // Another status takes the row away and the dialog shrinks back.
    click(QStringLiteral("posStatusOption_PREPARING"));
    settle();
    // The row must be gone from view and the height back to its first value, so nothing is left
    // reserved for it.
    EXPECT_EQ(shown(QStringLiteral("posAssignPersonButton")), nullptr);
    EXPECT_EQ(dialog->height(), before);
    EXPECT_EQ(overlaps(), QStringList());
    // Accept adds no row: the dialog keeps its size and place.
    click(QStringLiteral("posStatusOption_ACCEPTED"));
    settle();
    EXPECT_EQ(dialog->height(), before);
    EXPECT_EQ(dialog->geometry().bottomRight(), shownAt.bottomRight());
    EXPECT_EQ(overlaps(), QStringList());
}

// A toast of the sale stands at its place at the top, over the till's receipt buttons and its
// bar's actions when they are there; once its two seconds are up a press reaches them again.
TEST_F(PosSaleScreen, ASalesToastKeepsItsPlaceAndLeavesTheReceiptButtonsAndTheBarsActionsInReachOnceGone)
{
    // Shown by the window's own host (this fixture's area catches the services' toasts).
    host().showToast(fw::ToastKind::Error, QString(), QStringLiteral("Please select a table for dine-in orders"));
    settle();
    settle();
    screenshot(QStringLiteral("pos_sale_toast_over_actions"));
    expectTheToastAtItsPlaceThenControlsInReach({"printGuest", "printKitchen", "printPackaging", "posHeldOrdersButton",
                                                 "posRefreshButton", "posReceiptPrintersButton"});
}

// The stations' printers are chosen from the point of sale itself, for the business it sells for.
TEST_F(PosSaleScreen, TheReceiptPrintersButtonOpensThePrinterSheetOfTheBusiness)
{
    // Says that printers cannot be listed and returns none, so the test does not depend on the
    // printers of the machine it runs on.
    class NoPrinters final : public PrinterCatalog {
    public:
        bool canListPrinters() const override { return false; }
        std::vector<SystemPrinter> printers() const override { return {}; }
    };
    registry().put<PrinterCatalog>(std::make_shared<NoPrinters>());
    // What the program's start-up sets on a desktop; put back whatever happens below.
    struct DesktopBuild {
        // exchange() stores the old value and sets the new one in a single step. A failed ASSERT
        // returns from the test body, and the destructor then still restores the static flag.
        bool was = std::exchange(AppPlateform::isWebOrDesktopPlateform, true);
        ~DesktopBuild() { AppPlateform::isWebOrDesktopPlateform = was; }
    } desktop;
    EXPECT_EQ(find<QWidget>(QStringLiteral("posReceiptPrintersButton"))->toolTip(), QStringLiteral("Receipt printers"));
    click(QStringLiteral("posReceiptPrintersButton"));
    ReceiptPrinterSettingsSheet* sheet = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // The sheet is looked for by type among the window's widgets, not by object name, and it
        // counts only when visible.
        for (QWidget* widget : window()->findChildren<QWidget*>())
            if (auto* found = dynamic_cast<ReceiptPrinterSettingsSheet*>(widget); found && found->isVisible())
                sheet = found;
        return sheet != nullptr;
    }));
    auto controller = navigator().registry().find<ReceiptPrinterSettingsController>();
    ASSERT_NE(controller, nullptr);
    // "b1" is the business of the session set up by the fixture; the sheet was given no business
    // by the test itself.
    EXPECT_EQ(controller->businessId(), QStringLiteral("b1"));
}

TEST_F(PosSaleScreen, TheHeldOrdersPanelListsSearchesAndClosesOnlyOnceArmed)
{
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    held.createdDate = QDateTime(QDate(2026, 3, 3), QTime(12, 30), Qt::UTC);
    held.cart.totalItemInCart = 3;
    held.cart.cartGrandTotalAmount = 1830;
    // The order is put into the same fake the open screen uses, before the click that makes the
    // panel load it.
    holds->stored[held.holdId] = held;
    click(QStringLiteral("posHeldOrdersButton"));
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        auto* list = shown<QListWidget>(QStringLiteral("posHeldOrdersList"));
        return list && list->count() == 1;
    }));
    screenshot(QStringLiteral("pos_held_orders_overlay"));
    // A tap outside the panel before 180 ms is swallowed; after, it closes the panel.
    QWidget* overlay = find<QWidget>(QStringLiteral("posHeldOrdersOverlay"));
    // The point is 20 pixels in from the bottom left corner of the overlay, well away from the
    // panel near its action. The same point is clicked again later, so the time passed is what
    // differs.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(20, overlay->height() - 20));
    EXPECT_TRUE(screen->heldOrdersOverlayOpen.value());
    settle(std::chrono::milliseconds(200));
    type(QStringLiteral("posHeldOrdersSearchInput"), QStringLiteral("zzz"));
    // A search without a match hides the list and shows the empty message; shown() returns null
    // for a widget that exists but is hidden.
    EXPECT_EQ(shown<QListWidget>(QStringLiteral("posHeldOrdersList")), nullptr) << "no list of nothing";
    EXPECT_TRUE(find<QWidget>(QStringLiteral("posHeldOrdersEmpty"))->isVisible());
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(20, overlay->height() - 20));
    settle();
    EXPECT_FALSE(screen->heldOrdersOverlayOpen.value());
}

// While the held orders load, the panel shows its placeholder: a header bar and eight rows 4
// apart in the rows' columns, no list, header or text; the list takes its place once loaded.
TEST_F(PosSaleScreen, TheHeldOrdersPanelWaitsUnderEightPlaceholderRows)
{
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.cart.totalItemInCart = 3;
    holds->stored[held.holdId] = held;
    click(QStringLiteral("posHeldOrdersButton"));
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        auto* list = shown<QListWidget>(QStringLiteral("posHeldOrdersList"));
        return list && list->count() == 1;
    }));
    auto* shimmer = dynamic_cast<PosHeldOrdersShimmer*>(find<QWidget>(QStringLiteral("posHeldOrdersShimmer")));
    ASSERT_NE(shimmer, nullptr);
    EXPECT_FALSE(shimmer->isVisible());
    // The flag is set by hand on a panel that has already loaded. This holds the waiting state for
    // as long as the checks need, which a load from memory would not.
    screen->heldOrdersLoading.set(true);
    settle();
    EXPECT_TRUE(shimmer->isVisible());
    for (const char* hidden : {"posHeldOrdersList", "posHeldOrdersHeader", "posHeldOrdersEmpty"}) {
        // find() is used and not shown(), because the widgets have to exist and be hidden; shown()
        // could not tell hidden from absent.
        EXPECT_FALSE(find<QWidget>(QString::fromLatin1(hidden))->isVisible()) << hidden;
    }
    const std::vector<SkeletonCard> cards = PosHeldOrdersShimmer::cards(shimmer->width());
    // One card for the header bar and eight for the rows make nine.
    ASSERT_EQ(cards.size(), size_t(1 + PosHeldOrdersShimmer::kRows));
    EXPECT_EQ(PosHeldOrdersShimmer::kRows, 8);
    EXPECT_EQ(cards[0].blocks.size(), 3u) << "number, date and item bars over the header";
    for (size_t i = 1; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i].blocks.size(), 5u) << "tile, number, date, items, expand";
        // Distances and widths are floating values after scaling, so they are compared with a
        // tolerance of 0.01. The gap is measured from the bottom of one card to the top of the
        // next, the header included.
        EXPECT_NEAR(cards[i].frame.top() - cards[i - 1].frame.bottom(), customSizeScaler(4), 0.01);
        EXPECT_NEAR(cards[i].blocks[0].rect.width(), customSizeScaler(36), 0.01);
        // The number's and the date's bars stand in the shares 12 : 20 of the free width.
        EXPECT_NEAR(cards[i].blocks[1].rect.width() / cards[i].blocks[2].rect.width(), 12.0 / 20.0, 0.01);
    }
    screenshot(QStringLiteral("pos_held_orders_loading"));
    screen->heldOrdersLoading.set(false);
    settle();
    EXPECT_FALSE(shimmer->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("posHeldOrdersList"))->isVisible());
}

// Where the panel stands: under the action, right edges lined up; above it without room below;
// on a narrow screen as wide as the screen leaves beside 16 on each side; never lower than 280.
TEST(HeldOrdersPanelGeometry, StandsUnderOrAboveItsActionAndStaysOnScreen)
{
    // Scales a design size and cuts it to a whole number, so the expected rectangles follow the
    // screen's scale. Sums are made of parts scaled one by one.
    const auto px = [](int design) { return int(customSizeScaler(design)); };
    // QRect::right() and bottom() lie one less than position plus size: the first anchor ends at
    // 700 + 160 - 1 = 859 and 80 + 32 - 1 = 111. At scale 1 the panel below stands at x = 859 -
    // 420 = 439, y = 119. Above, it starts at 700 - 520 - 8 = 172. An anchor running past the
    // right edge gives x = 1280 - 420 - 16 = 844.
    const struct {
        const char* label;
        QSize screen;
        QRect anchor;
        QRect expected;
    } rows[] = {
        {"below", {1280, 800}, {700, 80, 160, 32}, {859 - px(420), 111 + px(8), px(420), px(520)}},
        {"above", {1280, 800}, {700, 700, 160, 32}, {859 - px(420), std::max(px(12), 700 - px(520) - px(8)), px(420), px(520)}},
        {"narrow", {400, 800}, {300, 80, 60, 32}, {px(16), 111 + px(8), 400 - px(32), px(520)}},
        // No room below on a short screen: above the action, but never above 12.
        {"short", {1280, 300}, {700, 20, 160, 32}, {859 - px(420), px(12), px(420), px(280)}},
        {"past the right edge", {1280, 800}, {1200, 80, 200, 32}, {1280 - px(420) - px(16), 111 + px(8), px(420), px(520)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(posHeldOrdersPanelGeometry(row.screen, row.anchor), row.expected);
    }
}

TEST_F(PosSaleScreen, AHeldOrderOpensWithOneClickAndOnlyOnceWithADoubleClick)
{
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    held.createdDate = QDateTime(QDate(2026, 3, 3), QTime(12, 30), Qt::UTC);
    holds->stored[held.holdId] = held;
    // The second round opens the same stored order again, so the wait for one row also shows that
    // opening an order does not take it out of the holds.
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "double click" : "one click");
        // The fake counts loads over its whole life, so each round compares with the count at its
        // own start.
        const size_t loadsBefore = holds->loads;
        click(QStringLiteral("posHeldOrdersButton"));
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            auto* list = shown<QListWidget>(QStringLiteral("posHeldOrdersList"));
            return list && list->count() == 1;
        }));
        auto* list = shown<QListWidget>(QStringLiteral("posHeldOrdersList"));
        const QPoint middle = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, middle);
        // The double click follows the first click at the same point, before the screen has been
        // given time to settle. This is the moment at which a second opening could slip in.
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, middle);
        settle();
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            return !screen->heldOrdersOverlayOpen.value();
        }));
        EXPECT_EQ(holds->loads, loadsBefore + 1) << "the held order is opened once";
    }
}

TEST_F(PosSaleScreen, AHeldOrderRowOpensToShowItsItemsAndClosesAgain)
{
    Order full = Order::empty();
    full.holdId = QStringLiteral("hold-8");
    full.serialNo = 32;
    full.createdDate = QDateTime(QDate(2026, 3, 3), QTime(13, 5), Qt::UTC);
    Product tea = product(QStringLiteral("p0"), QStringLiteral("Masala Tea"), 250);
    tea.selectedQuantity.set(2);
    Product naan = product(QStringLiteral("p2"), QStringLiteral("Garlic Naan"), 120);
    naan.selectedQuantity.set(1);
    full.cart.productsList = {tea, naan};
    Deal deal;
    deal.name = QStringLiteral("Family Deal");
    deal.sellingPrice = 2000;
    deal.selectedQuantity.set(1);
    full.cart.dealsList = {deal};
    // Two teas, one naan and one deal make 4 items, on three lines: two for products and one for
    // the deal.
    full.cart.totalItemInCart = 4;
    Order bare = Order::empty();
    bare.holdId = QStringLiteral("hold-9");
    bare.serialNo = 33;
    bare.createdDate = full.createdDate;
    holds->stored[full.holdId] = full;
    holds->stored[bare.holdId] = bare;
    click(QStringLiteral("posHeldOrdersButton"));
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        auto* list = shown<QListWidget>(QStringLiteral("posHeldOrdersList"));
        return list && list->count() == 2;
    }));
    auto* list = shown<QListWidget>(QStringLiteral("posHeldOrdersList"));
    EXPECT_NE(shown(QStringLiteral("posHeldOrdersHeader")), nullptr);
    const QString items = QStringLiteral("posHeldOrderItems_hold-8");
    EXPECT_EQ(shown(items), nullptr) << "rows start closed";
    // Item 1 is the row of hold-8, since hold-9 with the higher serial number stands above it. Its
    // height is noted while closed, for comparison once it is open.
    const int closedHeight = list->visualItemRect(list->item(1)).height();

    click(QStringLiteral("posHeldOrderExpand_hold-8"));
    settle();
    QWidget* opened = shown(items);
    ASSERT_NE(opened, nullptr);
    QStringList texts;
    for (QLabel* label : opened->findChildren<QLabel*>())
        texts << label->text();
    for (const char* expected : {"Item name", "Masala Tea", "Garlic Naan", "Family Deal"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // Lines are striped alternately starting with the second, so three lines give exactly one
    // striped widget. A fourth line would make it two.
    EXPECT_EQ(opened->findChildren<QWidget*>(QStringLiteral("posHeldOrderLineStriped")).size(), 1u)
        << "the second of three lines";
    EXPECT_GT(list->visualItemRect(list->item(1)).height(), closedHeight) << "the opened row grows to show its lines";

    click(QStringLiteral("posHeldOrderExpand_hold-9"));
    settle();
    QWidget* empty = shown(QStringLiteral("posHeldOrderItems_hold-9"));
    ASSERT_NE(empty, nullptr);
    // An order without lines opens to a single label with a dash: no column heading and no empty
    // table.
    ASSERT_EQ(empty->findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(empty->findChildren<QLabel*>().front()->text(), QStringLiteral("-"));
    screenshot(QStringLiteral("pos_held_orders_overlay_opened"));

    // This click closes hold-8 only if it is still open, so the test also shows that opening
    // hold-9 did not close it.
    click(QStringLiteral("posHeldOrderExpand_hold-8"));
    settle();
    EXPECT_EQ(shown(items), nullptr);
}

// The cashier may switch the theme while the screen is open: every text and the list form must
// follow it, not keep the colours of the mode the screen was built in.
TEST_F(PosSaleScreen, AThemeChangeOnTheOpenScreenReachesEveryTextAndTheList)
{
    PosCatalogueGridView* view = grid();
    tapAdd(view, QStringLiteral("p0"));
    click(QStringLiteral("posDisplayList"));
    QColor previousRowsLabel = shown<QLabel>(QStringLiteral("paginationRowsLabel"))->palette().color(QPalette::WindowText);
    // The fixture starts in the light theme, so dark comes first. Each round is then a real
    // change, and the label's colour has to differ from that of the round before.
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        installed_theme::apply(dark);
        settle();
        QWidget* page = find<QWidget>(QStringLiteral("PointOfSaleSelectItemsListingWebView"));
        int texts = 0;
        // CardText declares no meta-object of its own, so it is told from a plain label by its type.
        for (QLabel* label : page->findChildren<QLabel*>()) {
            auto* text = dynamic_cast<kitcards::CardText*>(label);
            if (!text || !text->isVisible())
                continue;
            ++texts;
            // The colour in use is compared with what the label's own mode-aware colour gives at
            // this moment, so the test needs no list of colours for either theme.
            EXPECT_EQ(text->palette().color(QPalette::WindowText), text->modeColor().now()) << text->text().toStdString();
        }
        // Guards against a loop that found no visible text and so compared nothing.
        EXPECT_GT(texts, 10);
        const QColor rowsLabel = shown<QLabel>(QStringLiteral("paginationRowsLabel"))->palette().color(QPalette::WindowText);
        EXPECT_NE(rowsLabel, previousRowsLabel) << "the pager's label keeps the other mode's ink";
        previousRowsLabel = rowsLabel;
        auto* table = find<QWidget>(QStringLiteral("posProductTable"));
        // The table is held to the application's palette after the switch. A table keeping a
        // palette of its own from the earlier theme would differ in these roles.
        EXPECT_EQ(table->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        EXPECT_EQ(table->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
    }
}

TEST_F(PosSaleScreen, ScreenshotsInBothModesThemesAndSizes)
{
    PosCatalogueGridView* view = grid();
    tapAdd(view, QStringLiteral("p0"));
    tapAdd(view, QStringLiteral("p1"));
    tapAdd(view, QStringLiteral("p4"));
    // Two sizes, two themes and two modes give eight pictures of the same sale. The innermost loop
    // alternates the mode, and the dark theme is the last one left in force.
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)})
        for (const bool dark : {false, true})
            for (const QString& mode : {Screen::kGrid, Screen::kList}) {
                installed_theme::apply(dark);
                window()->setFixedSize(size);
                if (screen->displayMode.value() != mode)
                    screen->handleChangeDisplayMode();
                settle();
                // The mode and theme fill the first two places in one call, then width and height
                // take the next two, giving names like pos_grid_light_1280x800.
                screenshot(QStringLiteral("pos_%1_%2_%3x%4")
                               .arg(mode.toLower(), dark ? QStringLiteral("dark") : QStringLiteral("light"))
                               .arg(size.width())
                               .arg(size.height()));
            }
    // Changing size, theme and mode must leave the sale as it was.
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"p0", 1}, {"p1", 1}, {"p4", 1}}));
}

// The till's dialogs and the phone's ask for the status the same way; each places the dialog where
// its layout wants it: the till's in the bottom right corner at its own width, the phone's across
// 92 % of the window at the bottom centre.
// With no product to sell, "Yes, Add" closes the dialog and opens product management for the
// business in place of the till.
TEST_F(PosSaleScreen, TheNoProductDialogsYesAddOpensProductManagementForTheBusiness)
{
    // Both routes get a blank page, because routeFor() decides which of the two is opened. The
    // wait below asks the same function, so the test holds for either choice.
    for (const QString& path : {Routes::MANAGE_PRODUCT, Routes::PRODUCTS_LISTING_WEB})
        navigator().routes().add({.path = path, .title = path, .page = [](const fw::RouteInfo&) { return new QWidget; }});
    const size_t depth = navigator().stack().size();
    PosScreenDialogsOnScreen dialogs;
    dialogs.showNoProductDialog();
    settle();
    ASSERT_NE(shown(QStringLiteral("dialogPrimaryButton")), nullptr);
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return navigator().currentRoute() == NavHandlingUtils::routeFor(Routes::MANAGE_PRODUCT, Routes::PRODUCTS_LISTING_WEB);
    }));
    // Pushing the page on top of the till would have made the stack one deeper.
    EXPECT_EQ(navigator().stack().size(), depth) << "in place of the till";
    const auto business = fw::argValue<Business>(navigator().arguments(), QStringLiteral("business"));
    // The business is not handed over by the test; it has to arrive in the route's arguments from
    // the dialog's own action.
    ASSERT_TRUE(business.has_value());
    EXPECT_EQ(business->id, QStringLiteral("b1"));
}

TEST_F(PosSaleScreen, EachLayoutsDialogsPlaceTheStatusDialogWhereItsLayoutWantsIt)
{
    struct Case {
        const char* what;
        std::shared_ptr<PosScreenDialogsOnScreen> dialogs;
        bool phone;
    };
    const Case cases[] = {{"till", std::make_shared<PosScreenDialogsOnScreen>(), false},
                          {"phone", std::make_shared<PosMobScreenDialogs>(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.dialogs->attach(screen);
        // The outer optional tells whether the question has ended, the inner one which status was
        // chosen. An engaged outer value with an empty inner one means that it ended without a
        // status.
        std::optional<std::optional<QString>> answered;
        // The lambda captures nothing and takes what it needs as parameters. Those are kept in the
        // coroutine's own frame, while captures would vanish with the temporary lambda at the
        // first suspension. `into` points at a local of this round, so the round waits for the
        // answer before it ends.
        fw::spawn([](std::shared_ptr<PosScreenDialogsOnScreen> dialogs,
                     std::optional<std::optional<QString>>* into) -> QCoro::Task<> {
            auto asking = dialogs->chooseStatus(PosCheckoutBaseController::entriesForRole(QStringLiteral("CASHIER")));
            *into = co_await std::move(asking);
        }(c.dialogs, &answered));
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            return shown(QStringLiteral("posChangeStatusSave")) != nullptr;
        }));
        QWidget* dialog = shown(QStringLiteral("posChangeStatusDialog"));
        ASSERT_NE(dialog, nullptr);
        // geometry() is given in the parent's coordinates, so the parent's rect() is the right
        // area to measure against.
        const QRect area = dialog->parentWidget()->rect();
        const QRect at = dialog->geometry();
        EXPECT_EQ(at.bottom(), area.bottom());
        if (c.phone) {
            // Whole-number division, with the dialog's minimum width as the lower bound: an area
            // 1280 wide gives 1280 * 92 / 100 = 1177.
            EXPECT_EQ(at.width(), std::max(dialog->minimumWidth(), area.width() * 92 / 100));
            // One pixel of difference is allowed, since centring an odd width in an even one
            // cannot be exact.
            EXPECT_LE(std::abs(at.center().x() - area.center().x()), 1);
        } else {
            EXPECT_EQ(at.right(), area.right());
            EXPECT_LT(at.width(), area.width() * 92 / 100);
        }
        click(QStringLiteral("posStatusOption_ACCEPTED"));
        click(QStringLiteral("posChangeStatusSave"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return answered.has_value();
        }));
        EXPECT_EQ(*answered, std::optional<QString>(QStringLiteral("ACCEPTED")));
    }
}

// Without the right to change an order's status the phone's dialog never opens and the refusal is
// told at once; the till opens its dialog and asks at Save.
TEST_F(PosSaleScreen, WithoutTheRightToChangeTheStatusOnlyTheTillOpensTheStatusDialog)
{
    // Set after the screen has opened, which works because the permission port looks into this set
    // at each question.
    refused = {QStringLiteral("ORDERS_CHANGE_STATUS")};
    struct Case {
        const char* what;
        std::shared_ptr<PosScreenDialogsOnScreen> dialogs;
        bool opens;
    };
    const Case cases[] = {{"phone", std::make_shared<PosMobScreenDialogs>(), false},
                          {"till", std::make_shared<PosScreenDialogsOnScreen>(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.clear();
        c.dialogs->attach(screen);
        std::optional<std::optional<QString>> answered;
        fw::spawn([](std::shared_ptr<PosScreenDialogsOnScreen> dialogs,
                     std::optional<std::optional<QString>>* into) -> QCoro::Task<> {
            auto asking = dialogs->chooseStatus(PosCheckoutBaseController::entriesForRole(QStringLiteral("CASHIER")));
            *into = co_await std::move(asking);
        }(c.dialogs, &answered));
        // Waits for whichever comes first, an answer or the dialog, so the two cases share the
        // same steps and the checks below tell them apart.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return answered.has_value() || shown(QStringLiteral("posChangeStatusSave")) != nullptr;
        }));
        QStringList errors;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                errors << t.message;
        if (!c.opens) {
            ASSERT_TRUE(answered.has_value());
            // The question has ended, but with no status: the phone's layout answers by itself
            // when the right is missing.
            EXPECT_EQ(*answered, std::nullopt);
            // The task's own refusal text (the fallback only when it has none).
            const QString refusal = screen->taskRefusalText(QStringLiteral("ORDERS_CHANGE_STATUS")).trimmed();
            // Comparing the whole list also proves that the refusal was told once and not twice.
            EXPECT_EQ(errors, QStringList{refusal.isEmpty() ? QStringLiteral("Operation not allowed") : refusal});
            EXPECT_EQ(shown(QStringLiteral("posChangeStatusDialog")), nullptr);
            continue;
        }
        // The till has not refused anything yet at this point; its dialog is open and no error has
        // been shown.
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
        click(QStringLiteral("posStatusOption_ACCEPTED"));
        click(QStringLiteral("posChangeStatusSave"));
        settle();
        EXPECT_FALSE(answered.has_value()) << "refused at Save: the dialog stays";
        // Save left the question open, so the dialog is closed by hand. This ends the waiting
        // coroutine, which still writes its answer into this round's local variable.
        click(QStringLiteral("posChangeStatusClose"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return answered.has_value();
        }));
    }
}

} // namespace pos_sale_screen_test
