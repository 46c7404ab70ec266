// The product list (cards and table), the cost breakdown, the stock-in grid and the inventory page
// as a person sees them, loaded from the fake back end, with screenshots to look at.
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/inventory/web/views/supplier_demand_picker_dialog.h"
#include "app/modules/products_listing/web/views/product_listing_popups_on_screen.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/modules/inventory/web/views/inventory_report_tables.h"
#include "app/modules/inventory/web/views/inventory_report_web_view.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/custom_widgets/tables/grid_cell.h"
#include "framework/clock.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/web/views/inventory_web_view.h"
#include "app/modules/inventory/web/views/stock_in_web_view.h"
#include "app/modules/vendors/vendors_feature.h"
#include "app/core/inventory/inventory_config.h"
#include "app/base/json/json_map.h"
#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "app/modules/products_listing/shared/widgets/product_card_grid.h"
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "app/modules/products_listing/web/views/products_listing_web_view.h"
#include "app/modules/products_listing/web/widgets/product_card_grid_skeleton.h"
#include "app/custom_widgets/visuals/shimmer_card_grid.h"
#include "support/caught_toasts.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QMenu>
#include <QtGui/QAction>

#include <set>
#include <QtTest/QTest>

using invtest::ProductJson;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// menu() picks from this table with i % 10 and from the next one with i % 4. The divisors are
// written out there, so a table made shorter than its divisor would be read past its end.
const char* kNames[] = {"Classic Beef Burger", "Chicken Tikka Wrap", "Margherita Pizza", "Mint Lemonade", "Chocolate Lava Cake",
                        "Masala Fries",        "Club Sandwich",      "Cold Coffee",      "Garlic Bread",  "Caesar Salad"};
// The fixture registers just mains and drinks with the business, so desserts and sides are the
// groups whose order has to come from their names.
const char* kCategories[][2] = {{"mains", "Mains"}, {"drinks", "Drinks"}, {"desserts", "Desserts"}, {"sides", "Sides"}};

// Builds a menu that is the same on each run. Index 3, 10, 17 and so on is a "CP", index 5, 14, 23
// an "RM", the rest "G"; where both rules fit, as at 59, "CP" wins because it is tested first.
// From the eleventh product a number keeps names apart: index 10 is "Classic Beef Burger 2". Among
// the 36 products most tests use, four are raw items, which fit on one page.
std::vector<ProductJson> menu(int count)
{
    std::vector<ProductJson> out;
    for (int i = 0; i < count; ++i) {
        const auto& cat = kCategories[i % 4];
        ProductJson p{"p" + std::to_string(i), std::string(kNames[i % 10]) + (i >= 10 ? " " + std::to_string(i / 10 + 1) : ""),
                      i % 7 == 3 ? "CP" : (i % 9 == 5 ? "RM" : "G"), i + 1};
        p.subId = cat[0];
        p.subName = cat[1];
        // Each third product has a threshold of 5 and the others carry -1, which the listing
        // treats as no threshold, so both kinds of cell appear in the table.
        p.lowAlert = i % 3 == 0 ? 5 : -1;
        out.push_back(p);
    }
    return out;
}

// Joins the fake back end and session of one base with the window helpers of the other. A test
// scripts the replies, makes a controller, builds the page on it and then awaits the load, so the
// page is already there when the data arrives and has to follow the controller's changes.
class InventoryScreens : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    // The base set-up runs first because the categories are then written into the business it
    // prepared. The session receives its own copy afterwards; a category added after that
    // assignment would be missing from the session.
    void SetUp() override
    {
        InventoryFixture::SetUp();
        SubCategory mains;
        mains.id = QStringLiteral("mains");
        mains.name = QStringLiteral("Mains");
        mains.orderIndex = 1;
        // Copied from mains, so a field not set again below is shared by the two categories; id,
        // name and order are the ones that must differ.
        SubCategory drinks = mains;
        drinks.id = QStringLiteral("drinks");
        drinks.name = QStringLiteral("Drinks");
        drinks.orderIndex = 2;
        business.businessSubCategories = {mains, drinks};
        session->business = business;
    }
    // Answers the product list in pages of 100, as the listing asks for them. With 250 products,
    // page 3 starts at 200, holds the last 50 and reports no further page, since 300 is not below
    // 250. The handler keeps its own copy of the products, because it answers long after this call
    // has returned; calling serve again puts a new menu in place.
    void serve(std::vector<ProductJson> products)
    {
        RemoteFixture::backend.onRequest("GET", "/api/v1/products", [products](const testsupport::RecordedRequest& r) {
            const int page = invtest::pageOf(r);
            const size_t from = size_t(std::max(page - 1, 0)) * 100;
            // Both ends are held to the size of the list, so a page beyond the last is an empty
            // slice instead of iterators past the end.
            std::vector<ProductJson> slice(products.begin() + long(std::min(from, products.size())),
                                           products.begin() + long(std::min(from + 100, products.size())));
            return ScriptedReply::json(200, invtest::productPage(slice, page, from + 100 < products.size()));
        });
    }
    std::shared_ptr<ProductsListingController> listing;
};

// Loads one menu and looks at it in both display modes. The threshold edit at the end remains a
// draft: it brings up the save button, and the drafts are dropped before the controller closes.
TEST_F(InventoryScreens, ProductListShowsCardsAndATableWithThresholds)
{
    serve(menu(36));
    listing = std::make_shared<ProductsListingController>(ListingKind::products, business, popDialogControllerDialogs(),
                                                          productListingPopups());
    showPage([&] { return new ProductsListingWebView(listing); });
    await(listing->fetchDataFromServer());
    settle();
    // The view is found by its Qt base class and then cast, so a plain list view under the same
    // name would give null and stop the test at the assertion below.
    auto* grid = dynamic_cast<ProductCardGrid*>(find<QListView>(QStringLiteral("productCardGrid")));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    // Groups in the business's order, then the unregistered ones by name.
    ASSERT_GT(grid->cards()->rowCount(), 36);
    // Section headers are rows of the same model as the cards. That is why the row count is above
    // 36 for 36 products, and why row 0 is the header of Mains, the business's first category, and
    // not a product.
    EXPECT_TRUE(grid->cards()->index(0).data(ProductCardModel::IsHeaderRole).toBool());
    EXPECT_TRUE(grid->cards()->index(0).data().toString().startsWith(QStringLiteral("Mains")));
    screenshot(QStringLiteral("product_list_grid"));

    click(QStringLiteral("listModeButton"));
    settle();
    listing->setLowInventoryAlertText(QStringLiteral("p1"), QStringLiteral("12"));
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("saveThresholdsButton"))->isVisible());
    screenshot(QStringLiteral("product_list_table"));
    listing->resetLowInventoryAlertDrafts();
    listing->close();
}

// Declared ahead because the next test uses it; the definition stands further down with the other
// lookups of visible widgets.
bool shownWidget(const QString& name);

// The bar offers, left to right, the save of edited thresholds (only while there are some), the
// List/Grid switch, the add button, the menu import and Refresh. The types are picked beside the
// search field; raw items have no category tabs; each narrowing and each switch starts the table
// at its first page again.
TEST_F(InventoryScreens, TheProductListBarSearchRowAndTypePicker)
{
    serve(menu(36));
    listing = std::make_shared<ProductsListingController>(ListingKind::products, business, popDialogControllerDialogs(),
                                                          productListingPopups());
    showPage([&] { return new ProductsListingWebView(listing); });
    window()->setFixedSize(980, 800); // the room beside the open side menu of a 1280 window
    await(listing->fetchDataFromServer());
    click(QStringLiteral("listModeButton"));
    settle();
    EXPECT_FALSE(shownWidget(QStringLiteral("saveThresholdsButton")));
    // The draft is given through the controller and the button has to follow. The button was
    // checked as hidden just before, so its appearance can be put down to this edit.
    listing->setLowInventoryAlertText(QStringLiteral("p1"), QStringLiteral("12"));
    settle();
    const std::pair<const char*, const char*> bar[] = {{"saveThresholdsButton", "Save Changes"},
                                                       {"listModeButton", "List"},
                                                       {"gridModeButton", "Grid"},
                                                       {"addProductButton", "Add New Product"},
                                                       {"menuImportButton", "Import from Menu Image"},
                                                       {"refreshButton", "Refresh"}};
    // The buttons and the search field may have different parents, so their own coordinates cannot
    // be compared; mapping each top left corner to the window gives them one common origin.
    const auto inWindow = [&](QWidget* w) { return QRect(w->mapTo(window(), QPoint(0, 0)), w->size()); };
    QRect before;
    for (const auto& [name, text] : bar) {
        auto* button = find<QAbstractButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_EQ(button->text(), QString::fromUtf8(text)) << name;
        const QRect at = inWindow(button);
        // The first button has no predecessor: a default QRect is null, and the comparison starts
        // with the second button.
        if (!before.isNull()) {
            // Left to right, or on a further line when the bar is too narrow.
            EXPECT_TRUE(at.left() > before.left() || at.top() > before.top()) << name;
        }
        before = at;
    }
    auto* search = find<QLineEdit>(QStringLiteral("productSearchField"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("productSearch")))->hintText(), QStringLiteral("Search..."));
    auto* picker = find<QToolButton>(QStringLiteral("productTypePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->text().startsWith(QStringLiteral("All")));
    // Beside the search field, under the bar.
    EXPECT_GT(inWindow(picker).left(), inWindow(search).right());
    EXPECT_GT(inWindow(search).top(), inWindow(find<QWidget>(QStringLiteral("refreshButton"))).bottom());
    screenshot(QStringLiteral("product_list_bar_beside_side_menu"));

    // The table is looked up anew at each call, and the name is read from column 1 because column
    // 0 holds the thumbnail.
    auto firstName = [&] {
        auto* view = find<QWidget>(QStringLiteral("productTable"))->findChild<QTableView*>();
        return view->model()->index(0, 1).data().toString();
    };
    const QString pageOne = firstName();
    auto toPageTwo = [&] {
        click(QStringLiteral("paginationPage_2"));
        settle();
    };
    toPageTwo();
    // Confirms that page two really starts with another product. Without this, the later checks
    // for the first page would also pass if the pager had done nothing.
    ASSERT_NE(firstName(), pageOne);
    // The order is part of the test. The switch to "G" starts from page two, the one to raw items
    // starts from page two of "G", and the return to all products starts from the raw items'
    // single page.
    const struct {
        const char* type;
        bool categoryTabs;
    } types[] = {{"G", true}, {"RM", false}, {"ALL_PRODUCTS", true}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        if (shownWidget(QStringLiteral("paginationPage_2")))
            toPageTwo(); // the raw items' one page has none
        auto* action = picker->menu()->findChild<QAction*>(QStringLiteral("productType_") + QString::fromLatin1(t.type));
        ASSERT_NE(action, nullptr);
        // The action is triggered directly, without opening the menu, since an open menu would run
        // an event loop of its own and hold up the test.
        action->trigger();
        settle();
        EXPECT_EQ(listing->selectedProductTypeTab.value().key, QString::fromLatin1(t.type));
        EXPECT_EQ(shownWidget(QStringLiteral("productTab_AllSubCategories")), t.categoryTabs);
        // The table's first row is compared with the first product of the controller's narrowed
        // list. If the table had stayed on page two, it would show a later product, or nothing at
        // all for the four raw items.
        EXPECT_EQ(firstName(), listing->shownAt(0).name) << "back on the first page";
    }
    EXPECT_EQ(firstName(), pageOne);
    listing->resetLowInventoryAlertDrafts();
    listing->close();
}

// The table's columns: a thumbnail and the description beside the name; the threshold column only
// where the business tracks stock; no category on the raw items, which share one.
TEST_F(InventoryScreens, TheProductTableColumnsFollowTheListingAndTheStockSetting)
{
    // Six is the smallest menu with a raw item, as index 5 is the first to become "RM". With fewer
    // products the raw item listing would have no row to check.
    serve(menu(6)); // the sixth is a raw item
    // The full set of headers in order; it also gives the position of the Description column
    // further down.
    const QStringList withAll{"Image", "Name", "Description", "Category", "Type", "Low Alert", "Status"};
    const struct {
        const char* name;
        ListingKind kind;
        bool tracksStock;
        QStringList headers;
    } rows[] = {
        {"products, stock tracked", ListingKind::products, true, withAll},
        {"products, no stock", ListingKind::products, false, {"Image", "Name", "Description", "Category", "Type", "Status"}},
        {"raw items", ListingKind::rawItems, true, {"Image", "Name", "Description", "Type", "Low Alert", "Status"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The setting is changed on a copy, which goes to both the controller and the session so
        // that the two agree about stock tracking. The fixture's own business stays as it was and
        // is put back into the session after the loop.
        Business b = business;
        b.checkAndUpdateInventory = row.tracksStock;
        session->business = b;
        listing = std::make_shared<ProductsListingController>(row.kind, b, popDialogControllerDialogs(), productListingPopups());
        showPage([&] { return new ProductsListingWebView(listing); });
        await(listing->fetchDataFromServer());
        click(QStringLiteral("listModeButton"));
        settle();
        auto* view = find<QWidget>(QStringLiteral("productTable"))->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* model = view->model();
        QStringList headers;
        // Columns without a title and the "Action" column are left out, so the comparison covers
        // the data columns alone.
        for (int col = 0; col < model->columnCount(); ++col)
            if (const QString h = model->headerData(col, Qt::Horizontal).toString(); !h.isEmpty() && h != QLatin1String("Action"))
                headers << h;
        EXPECT_EQ(headers, row.headers);
        ASSERT_GT(model->rowCount(), 0);
        // Taken from the full list, yet valid in each of the three cases: the columns that may be
        // missing, Category and Low Alert, stand to the right of Description, so its index stays
        // 2.
        const int description = int(withAll.indexOf(QStringLiteral("Description")));
        EXPECT_EQ(model->index(0, description).data().toString(), QStringLiteral("---")) << "no description of its own";
        listing->close();
    }
    session->business = business;
}

// While a load runs the grid stands as fifteen placeholder cards and the table as its skeleton
// rows, no words; a failed load is the listing's error toast, with no Retry page of its own.
TEST_F(InventoryScreens, TheProductGridWaitsOnPlaceholderCardsAndAFailedLoadIsAToast)
{
    // The listing's request is answered with a 503, so the first half of the test sees a page that
    // has never held a product.
    RemoteFixture::backend.on(
        "GET", "/api/v1/products",
        ScriptedReply::json(503, R"J({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"down"}})J"));
    testsupport::CaughtToasts toasts;
    listing = std::make_shared<ProductsListingController>(ListingKind::products, business, popDialogControllerDialogs(),
                                                          productListingPopups());
    showPage([&] { return new ProductsListingWebView(listing); });
    await(listing->fetchDataFromServer());
    settle();
    EXPECT_TRUE(toasts.caught.contains(QStringLiteral("Error fetching products. Please try again."))) << toasts.said();
    EXPECT_TRUE(testsupport::emptyViewWords(window(), QStringLiteral("product")).startsWith(QStringLiteral("No Record Found")))
        << "what the listing holds: nothing loaded yet";

    listing->setDisplayMode(ProductsListingController::kGrid);
    // The flag is set by hand with no request behind it. The waiting state then lasts as long as
    // the test needs and cannot end in the middle of the checks.
    listing->isLoading.set(true);
    settle();
    auto* cards = dynamic_cast<ShimmerCardGrid*>(find<QWidget>(QStringLiteral("productGridSkeleton")));
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->isVisible());
    EXPECT_FALSE(find<QListView>(QStringLiteral("productCardGrid"))->isVisible());
    EXPECT_FALSE(find<QLabel>(QStringLiteral("productMessage"))->isVisible()) << "no loading words";
    // Asks the placeholder grid for the card frames it lays out at this width; the cards are drawn
    // shapes and not widgets, so they cannot be looked up by name.
    const std::vector<SkeletonCard> laid = cards->cards(cards->width(), window()->width());
    EXPECT_EQ(laid.size(), size_t(product_grid::kSkeletonCards));
    // Cards in one column share their left edge, so the number of different left edges is the
    // number of columns. It must equal what the real grid would use at this width, or the page
    // would jump when the products replace the placeholders.
    std::set<qreal> lefts;
    for (const SkeletonCard& card : laid)
        lefts.insert(card.frame.left());
    EXPECT_EQ(int(lefts.size()), product_grid::columnsForWidth(cards->width()));
    screenshot(QStringLiteral("product_grid_loading"));
    // The display mode changes while the load is still marked as running, so the table has to take
    // over the waiting state from the grid at once.
    click(QStringLiteral("listModeButton"));
    settle();
    auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("productTable")));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->skeleton()->isVisible()) << "the table's own skeleton rows";
    EXPECT_FALSE(cards->isVisible());
    listing->isLoading.set(false);
    settle();
    EXPECT_FALSE(area->skeleton()->isVisible());
    listing->close();
}

// Walks all widgets of the application, because a name may exist twice: a page that was replaced
// can live on, hidden, until it is deleted. A hidden widget with the name is passed over and the
// search goes on, so the answer is true as soon as one visible widget has it.
bool shownWidget(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            return true;
    return false;
}

// The shown widget named `name` (a page built anew leaves the old one until it is deleted).
QWidget* shownNamed(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Gives an empty text when no visible widget has the name or when it is not a label. A test that
// expects an empty text therefore also accepts a line that is not shown.
QString shownLabel(const QString& name)
{
    auto* label = qobject_cast<QLabel*>(shownNamed(name));
    return label ? label->text() : QString();
}

// The texts of the labels inside the shown widgets named `name`.
QStringList labelTexts(const QString& name)
{
    // The outer widget must be visible but its labels are not checked for it, so the text of a
    // hidden label inside is returned as well.
    QStringList texts;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            for (const QLabel* l : w->findChildren<QLabel*>())
                texts << l->text();
    return texts;
}

// A role that may not view the products (the cashier, by the built-in rights) sees only the
// refusal: none of the listing's actions is offered beside it, and nothing is asked of the back
// end. The store manager, who holds the right, is offered them.
TEST_F(InventoryScreens, AListingTheRoleMayNotViewOffersNoneOfItsActions)
{
    // Runs the same page for two roles, one without the right to view and one with it, so that a
    // button missing for the cashier is proved to be there for the manager.
    serve(menu(3));
    for (const char* role : {"CASHIER", "STORE_MANAGER"}) {
        SCOPED_TRACE(role);
        // Compared as a QByteArray, which compares the characters; two plain const char pointers
        // would be compared by address.
        const bool mayView = QByteArray(role) == "STORE_MANAGER";
        // The fake back end lives through both rounds. Requests are cleared at the start so that
        // the count at the end belongs to the role of this round.
        RemoteFixture::backend.clearRequests();
        User user = Session::getLoggedInUser();
        user.role = QString::fromLatin1(role);
        session->user = user;
        // The user is written to the live session and to the stored login alike, so both sources
        // name the same role when the controller asks for the right.
        Session::storeLoggedInUser(user);
        listing = std::make_shared<ProductsListingController>(ListingKind::products, business, popDialogControllerDialogs(),
                                                              productListingPopups());
        listing->start();
        QWidget* page = nullptr;
        showPage([&] { return page = new ProductsListingWebView(listing); });
        listing->attachView(page); // as the route does: the view right is asked once it shows
        // The load is started by attachView, which gives the test nothing to await, so it keeps
        // settling the screen until the flag is down. For the cashier the same wait ends with the
        // refusal in loadError.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !listing->isLoading.value();
        }));
        EXPECT_EQ(listing->loadError.value(), mayView ? QString() : QStringLiteral("You are not allowed to view products."));
        for (const char* action : {"addProductButton", "menuImportButton"})
            EXPECT_EQ(shownWidget(QString::fromLatin1(action)), mayView) << action;
        // The refusal must come before the request: for the cashier the list of product requests
        // is empty, for the manager it is not.
        EXPECT_EQ(RemoteFixture::backend.requestsTo("GET", "/api/v1/products").empty(), !mayView);
        listing->close();
    }
}

// Follows variant thresholds from the pop-up through the draft to the one bulk request. The draft
// belongs to the controller, and nothing is sent until the save at the end.
TEST_F(InventoryScreens, VariantThresholdsComeFromThePopUpIntoTheBulkSave)
{
    // Three variants cover the three ways to be named: by combinedTitle, by displayName, and not
    // at all. Their thresholds are 5, none (-1) and 7. The list and the single product read below
    // return the same product, so it does not matter to the test which of them a value was taken
    // from.
    const std::string tea =
        R"J({"id":"tea","productName":"Masala Tea","productType":"G","orderIndex":1,"businessId":"b1","variations":{"combinedVariants":[)J"
        R"J({"id":"s","combinedTitle":"Masala Tea (Small)","lowInventoryAlert":5},{"id":"l","displayName":"Large cup","lowInventoryAlert":-1},)J"
        R"J({"id":"v3","lowInventoryAlert":7}]}})J";
    auto& server = RemoteFixture::backend;
    server.on(
        "GET", "/api/v1/products",
        ScriptedReply::json(200, R"({"success":true,"data":[)" + tea + R"(],"meta":{"pagination":{"page":1,"hasNext":false}}})"));
    server.on("GET", "/api/v1/products/tea", ScriptedReply::json(200, invtest::envelope(tea)));
    server.on("PATCH", "/api/v1/products/bulk/low-inventory-alerts", ScriptedReply::json(200, invtest::envelope("{}")));
    listing = std::make_shared<ProductsListingController>(ListingKind::products, business, popDialogControllerDialogs(),
                                                          productListingPopups());
    showPage([&] { return new ProductsListingWebView(listing); });
    await(listing->fetchDataFromServer());
    click(QStringLiteral("listModeButton"));
    settle();
    // A threshold of -1 shows as a dash. The third variant has no name, so before any edit its
    // line in the tooltip starts with the colon, although the pop-up labels the same variant with
    // its id.
    EXPECT_EQ(listing->lowInventoryAlertTooltipFor(QStringLiteral("tea")).toStdString(),
              "Masala Tea (Small): 5\nLarge cup: \u2014\n: 7");

    // The editor is spawned and not awaited, because the test has to type into the pop-up while
    // that call is still running; awaiting it here would leave nobody to close the dialog. The
    // first field being visible is the sign that the pop-up has opened.
    auto openPopUp = [&] {
        fw::spawn(listing->openVariationLowAlertEditor(QStringLiteral("tea")), QStringLiteral("test.variations"));
        return testsupport::waitUntil([] { return shownWidget(QStringLiteral("variantAlertField_0")); });
    };
    // Whatever was typed, only OK hands anything back.
    for (const char* closer : {"variationPopupCancelButton", "variationPopupCloseButton", ""}) {
        // The empty string stands for the Escape key, which has no button to click. Each way out
        // begins with a 9 typed into the second field, so there is something to lose.
        SCOPED_TRACE(closer);
        ASSERT_TRUE(openPopUp());
        type(QStringLiteral("variantAlertField_1Input"), QStringLiteral("9"));
        if (*closer)
            click(QString::fromLatin1(closer));
        else
            press(Qt::Key_Escape, QStringLiteral("variantAlertField_1Input"));
        ASSERT_TRUE(testsupport::waitUntil([] { return !shownWidget(QStringLiteral("variantAlertField_0")); }));
        settle();
        EXPECT_FALSE(listing->hasLowInventoryAlertChanges.value());
    }

    // A draft given earlier overrides the variant's own value; a variant without any name shows its id.
    listing->setVariationAlertDraft(QStringLiteral("tea"), {{QStringLiteral("v3"), 8}});
    // The fields now show three sources side by side: 5 is the variant's own value, the empty
    // field is the variant with -1, and 8 is the earlier draft in place of the product's 7.
    ASSERT_TRUE(openPopUp());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("variantAlertField_0Input"))->text(), QStringLiteral("5"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("variantAlertField_1Input"))->text(), QString());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("variantAlertField_2Input"))->text(), QStringLiteral("8"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("variantLabel_1"))->text(), QStringLiteral("Large cup"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("variantLabel_2"))->text(), QStringLiteral("v3"));
    // Emptying a field has to be told apart from typing 0. The cleared first field comes back as
    // -1, no threshold, while the 0 typed into the second one is a real threshold of zero.
    find<QLineEdit>(QStringLiteral("variantAlertField_0Input"))->selectAll();
    press(Qt::Key_Backspace, QStringLiteral("variantAlertField_0Input"));
    // Letters never reach a field.
    type(QStringLiteral("variantAlertField_1Input"), QStringLiteral("x"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("variantAlertField_1Input"))->text(), QString());
    type(QStringLiteral("variantAlertField_1Input"), QStringLiteral("0"));
    screenshot(QStringLiteral("variation_low_stock_popup"));
    click(QStringLiteral("variationPopupOkButton"));
    ASSERT_TRUE(testsupport::waitUntil([] { return !shownWidget(QStringLiteral("variantAlertField_0")); }));
    settle();
    // OK hands back all three variants, including the third, whose field was not touched. The
    // display text below then has the id v3 as the third variant's name, since the draft is shown
    // with the labels of the pop-up.
    EXPECT_EQ(listing->variationAlertDraft(QStringLiteral("tea")),
              (VariantAlerts{{QStringLiteral("s"), -1}, {QStringLiteral("l"), 0}, {QStringLiteral("v3"), 8}}));
    EXPECT_EQ(listing->lowInventoryAlertDisplayTextFor(QStringLiteral("tea")),
              QString::fromUtf8("Masala Tea (Small): \u2014, Large cup: 0, v3: 8"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("saveThresholdsButton"))->isVisible());
    screenshot(QStringLiteral("product_list_variant_draft"));

    await(listing->saveLowInventoryAlertChanges());
    const auto patches = server.requestsTo("PATCH", "/api/v1/products/bulk/low-inventory-alerts");
    // One request for the whole save, however many variants were changed.
    ASSERT_EQ(patches.size(), 1u);
    // Both sides are parsed first, so the order of keys and the white space do not count; the
    // order of the variants does, because arrays compare element by element.
    EXPECT_EQ(boost::json::parse(patches[0].body), boost::json::parse(R"({"businessId":"b1","updates":[
        {"id":"tea","variationAlerts":[{"variantId":"s","lowInventoryAlert":-1},{"variantId":"l","lowInventoryAlert":0},
                                       {"variantId":"v3","lowInventoryAlert":8}]}]})"));
    listing->close();
}

// Guards the design in which a model and a delegate draw the cards. A widget for each product
// would add nearly 3000 to the count, far above the allowance of 20.
TEST_F(InventoryScreens, GridModeBuildsNoWidgetPerProduct)
{
    serve(menu(40));
    listing = std::make_shared<ProductsListingController>(ListingKind::products, business, popDialogControllerDialogs(),
                                                          productListingPopups());
    showPage([&] { return new ProductsListingWebView(listing); });
    await(listing->fetchDataFromServer());
    settle();
    // Counted after the first load has settled, so that the widgets the page builds once are
    // already in the reference number.
    const auto few = window()->findChildren<QWidget*>().size();
    serve(menu(3000));
    await(listing->fetchDataFromServer(true));
    settle();
    // The 3000 products arrive in 30 pages of 100 from serve, so this also proves that the listing
    // followed the pages to the last one before the widgets are counted.
    EXPECT_EQ(listing->shownCount(), 3000u);
    // The same widgets draw 40 products or 3000: only the category tabs may differ.
    EXPECT_LE(window()->findChildren<QWidget*>().size(), few + 20);
    listing->close();
}

// The recipe has one part of each kind: counted components, a fixed item, and an option group with
// a default option and a free one. The total must include what a customer gets without choosing
// anything.
TEST_F(InventoryScreens, CostBreakdownOfARecipe)
{
    Product burger = Product::empty();
    burger.id = QStringLiteral("cp1");
    burger.productName = QStringLiteral("Smash Burger Meal");
    burger.productType = QStringLiteral("CP");
    // Quantity and unit price are the two numbers here: two buns at 150 make 300 and one patty at
    // 80 makes 80.
    CompositeProductInfo bun{QStringLiteral("bun"), QStringLiteral("Brioche bun"), 2, 150, QStringLiteral("PCS")};
    CompositeProductInfo patty{QStringLiteral("patty"), QStringLiteral("Beef patty"), 1, 80, QStringLiteral("PCS")};
    burger.compositeProducts = {bun, patty};
    Product fries = Product::empty();
    fries.productName = QStringLiteral("Fries portion");
    fries.sellingPrice = 50;
    burger.fixedItems = {fries};
    OptionGroup extras;
    extras.id = QStringLiteral("extras");
    extras.title = QStringLiteral("Extras");
    extras.selectionType = QStringLiteral("multiple");
    OptionItem cheese;
    cheese.id = QStringLiteral("cheese");
    cheese.name = QStringLiteral("Cheddar slice");
    cheese.price = 40;
    // Being the default, the cheese counts in the total although nothing is selected; the free
    // salt beside it adds nothing.
    cheese.isDefault = true;
    OptionItem salt;
    salt.id = QStringLiteral("salt");
    salt.name = QStringLiteral("Sea salt");
    salt.isFree = true;
    extras.options = {cheese, salt};
    burger.optionGroups = {extras};
    auto controller = std::make_shared<CompositeCostController>(burger, QStringLiteral("b1"), true);
    showPage([&] { return new CompositeCostWebView(controller); });
    settle();
    // 300 for the buns, 80 for the patty, 50 for the fries and 40 for the default cheese make 470.
    // A missing quantity, fixed item or default option would each give a different sum.
    EXPECT_EQ(find<QLabel>(QStringLiteral("costTotal"))->text(), QStringLiteral("Rs. 470.00"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("costHeading"))->text(), QStringLiteral("Smash Burger Meal"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("costModeLine"))->text(), QStringLiteral("Cost from catalog recipe prices"));
    screenshot(QStringLiteral("composite_cost_breakdown"));
    // The mode is switched to inventory and back again, so the line has to follow each change and
    // not merely leave its first value. The total is not checked in inventory mode, as this test
    // scripts no purchase history.
    click(QStringLiteral("inventoryModeChip"));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("costModeLine"))->text(), QStringLiteral("Cost from inventory purchase history"));
    click(QStringLiteral("catalogModeChip"));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("costModeLine"))->text(), QStringLiteral("Cost from catalog recipe prices"));
    controller->close();
}

// The cost page reads its product by id, as a path opened on its own gives it: the product's
// breakdown, or why it could not be shown; a product handed over stands in when the read fails.
TEST_F(InventoryScreens, TheCostPageReadsItsProductById)
{
    // Two ids are scripted: cp1 is found, with two buns at 150, and gone is answered with a 404.
    auto& server = RemoteFixture::backend;
    server.on("GET", "/api/v1/products/cp1",
              ScriptedReply::json(200, invtest::envelope(R"J({"id":"cp1","productName":"Smash Meal",
        "productType":"CP","businessId":"b1","sellingPrice":900,
        "compositeProducts":[{"productId":"bun","productName":"Brioche bun","quantity":2,"sellingPrice":150,"unitCode":"PCS"}]})J")));
    server.on(
        "GET", "/api/v1/products/gone",
        ScriptedReply::json(404, R"J({"success":false,"error":{"code":"PRODUCT_NOT_FOUND","message":"Product not found."}})J"));
    // The product handed over has the id whose read fails. Its single bun at 150 gives a total of
    // 150, which cannot be mistaken for the 300 of the product read from the back end.
    Product handed = Product::empty();
    handed.id = QStringLiteral("gone");
    handed.productName = QStringLiteral("Kept Meal");
    handed.productType = QStringLiteral("CP");
    handed.compositeProducts = {
        CompositeProductInfo{QStringLiteral("bun"), QStringLiteral("Brioche bun"), 1, 150, QStringLiteral("PCS")}};
    // The title decides which of the two pages is expected: with a title the breakdown is checked,
    // without one the refusal. The total is read in the first case and the refusal in the second,
    // so the unused fields stay empty.
    const struct {
        const char* name;
        CompositeCostController::ById load;
        QString title; // empty: the page says why it could not load
        QString total;
        QString refusal;
    } rows[] = {
        {"read by id",
         {QStringLiteral("cp1"), Product::empty()},
         QStringLiteral("Smash Meal"),
         QStringLiteral("Rs. 300.00"),
         {}},
        {"an id the back end does not know",
         {QStringLiteral("gone"), Product::empty()},
         {},
         {},
         QStringLiteral("Product not found. It may have been deleted.")},
        {"no id", {QString(), Product::empty()}, {}, {}, QStringLiteral("Product not found.")},
        {"a handed product whose read fails",
         {QString(), handed},
         QStringLiteral("Kept Meal"),
         QStringLiteral("Rs. 150.00"),
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto controller = std::make_shared<CompositeCostController>(row.load, QStringLiteral("b1"), false);
        showPage([&] { return new CompositeCostWebView(controller); });
        settle();
        // The page stands before loadProduct is called, and it must show its loading state by
        // itself, without a flash of an empty breakdown.
        EXPECT_TRUE(shownWidget(QStringLiteral("costLoading")));
        await(controller->loadProduct());
        settle();
        EXPECT_FALSE(shownWidget(QStringLiteral("costLoading")));
        EXPECT_EQ(find<QLabel>(QStringLiteral("costTitle"))->text(), QStringLiteral("Cost Breakdown"));
        // Heading and mode line belong to the breakdown and have to be gone when there is nothing
        // to break down, while the page title is the same in both cases.
        EXPECT_EQ(shownWidget(QStringLiteral("costHeading")), !row.title.isEmpty());
        EXPECT_EQ(shownWidget(QStringLiteral("costModeLine")), !row.title.isEmpty());
        if (row.title.isEmpty()) {
            EXPECT_TRUE(shownWidget(QStringLiteral("costUnavailable")));
            QStringList texts;
            for (auto* l : find<QWidget>(QStringLiteral("costUnavailable"))->findChildren<QLabel*>())
                texts << l->text();
            EXPECT_TRUE(texts.contains(QStringLiteral("Unable to load cost breakdown"))) << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts.contains(row.refusal)) << texts.join(u'|').toStdString();
        } else {
            EXPECT_FALSE(shownWidget(QStringLiteral("costUnavailable")));
            EXPECT_EQ(find<QLabel>(QStringLiteral("costHeading"))->text(), row.title);
            // Inventory is off here: the costs come from the recipe's catalogue prices.
            EXPECT_EQ(find<QLabel>(QStringLiteral("costModeLine"))->text(), QStringLiteral("Cost from catalog recipe prices"));
            EXPECT_EQ(find<QLabel>(QStringLiteral("costTotal"))->text(), row.total);
        }
        controller->close();
    }
}

// Walks through the stock-in screen (the details list, its place at three window widths, the
// screen without a demand picker) and then through the inventory page. The two parts share the
// back end but not a controller, and each controller is closed before the next page is shown.
TEST_F(InventoryScreens, StockInGridAndInventoryPage)
{
    auto& server = RemoteFixture::backend;
    // Flour and oil have stock figures, the bun and the cola have none, so the grid is also built
    // for products that were never received. The products come in the order flour, oil, bun, cola,
    // which the details list must keep.
    server.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
              ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                  {"id":"flour","productName":"Flour (Atta)","productType":"RM","sellingPrice":-1,"unitCode":"kg","businessId":"b1","code":"RM-01"
},
                  {"id":"oil","productName":"Cooking Oil","productType":"RM","sellingPrice":-1,"unitCode":"L","businessId":"b1","code":"RM-02"},
                  {"id":"bun","productName":"Brioche Bun","productType":"G","sellingPrice":80,"unitCode":"PCS","businessId":"b1"},
                  {"id":"cola","productName":"Cola Can","productType":"G","sellingPrice":120,"unitCode":"PCS","businessId":"b1"}],
                  "InventoryInfo":
{
    "flour" : {"productId" : "flour", "totalQuantity" : 10, "averageUnitCostMinor" : 5000}, "oil":
    {
        "productId" : "oil", "totalQuantity" : 3, "averageUnitCostMinor" : 42000
    }
}
})J")));
    server.on(
        "GET", "/api/v1/vendors",
        ScriptedReply::json(
            200,
            R"J({"success":true,"data":[{"id":"v1","name":"Fresh Farms Supply"}],"meta":{"pagination":{"page":1,"hasNext":false}}})J"));
    auto stockIn =
        std::make_shared<StockInController>(business, nullptr, popDialogControllerDialogs(), supplierDemandPickerDialog());
    showPage([&] { return new StockInWebView(stockIn); });
    await(stockIn->load());
    settle();
    // Beside the grid, the products given a quantity, in the order they were loaded whatever the
    // order of entry; a cleared quantity leaves the list at once.
    EXPECT_EQ(find<QLabel>(QStringLiteral("stockInDetailsTitle"))->text(), QStringLiteral("New Inventory Details"));
    // The rows are found by the number at the end of their names, counting from 0 until one is
    // missing, so they have to be numbered without a gap. The quantity label is read without a
    // check, as a row that has a name must have a quantity too.
    auto details = [&] {
        std::vector<std::pair<QString, QString>> rows;
        for (int i = 0;; ++i) {
            auto* name = window()->findChild<QLabel*>(QStringLiteral("stockInDetailsName_%1").arg(i));
            if (!name)
                break;
            rows.emplace_back(name->text(),
                              window()->findChild<QLabel*>(QStringLiteral("stockInDetailsQuantity_%1").arg(i))->text());
        }
        return rows;
    };
    auto emptyShown = [&] { return shownWidget(QStringLiteral("stockInDetailsEmpty")); };
    EXPECT_TRUE(details().empty());
    EXPECT_TRUE(emptyShown());
    // The steps build on one another. Cola is entered first but flour, loaded earlier, is listed
    // above it; 1500000 is held to 999999; the empty text takes cola out; and "abc" counts as no
    // quantity, so the list ends empty.
    const struct {
        const char* id;
        const char* quantity;
        std::vector<std::pair<QString, QString>> shown;
    } typing[] = {
        {"cola", "2", {{QStringLiteral("Cola Can"), QStringLiteral("2")}}},
        {"flour", "1500000", {{QStringLiteral("Flour (Atta)"), QStringLiteral("999999")}, {QStringLiteral("Cola Can"), QStringLiteral("2")}}},
        {"cola", "", {{QStringLiteral("Flour (Atta)"), QStringLiteral("999999")}}},
        {"flour", "abc", {}},
    };
    for (const auto& t : typing) {
        SCOPED_TRACE(std::string(t.id) + " " + t.quantity);
        stockIn->setQuantity(QString::fromLatin1(t.id), QString::fromLatin1(t.quantity));
        settle();
        EXPECT_EQ(details(), t.shown);
        // The empty view and the rows must exclude each other at each step, so the view has to
        // disappear with the first quantity and return with the last one removed.
        EXPECT_EQ(emptyShown(), t.shown.empty());
    }
    // From 720 up the list stands beside the grid, its 4 of 13, with Preview and Save under it,
    // at a width beside the open side menu as at the whole window's.
    const QSize wide = window()->size();
    for (const bool narrow : {true, false}) {
        SCOPED_TRACE(narrow ? "beside the side menu" : "whole window");
        window()->setFixedSize(narrow ? QSize(980, 800) : wide);
        settle();
        EXPECT_TRUE(shownWidget(QStringLiteral("stockInDetailsPanel")));
        EXPECT_TRUE(shownWidget(QStringLiteral("stockInGrid")));
        auto* save = find<QWidget>(QStringLiteral("previewAndSaveButton"));
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->isVisible());
        EXPECT_TRUE(find<QWidget>(QStringLiteral("stockInDetailsPanel"))->isAncestorOf(save));
        // The grid takes 9 parts of the width and the list 4, a one-pixel rule between them.
        const int whole = find<QWidget>(QStringLiteral("stockInSplit"))->width() - 1;
        // The rule's pixel is taken off first and the rest is split into 13 parts. In a split 1301
        // wide that leaves 1300, of which the list gets 400 and the grid 900; one pixel of
        // tolerance allows for rounding.
        EXPECT_NEAR(find<QWidget>(QStringLiteral("stockInDetailsPanel"))->width(), whole * 4.0 / 13, 1.0);
    }
    // A window narrower than 720: the grid with Next under it, then the list with Preview and
    // Save and Back; Back shows the grid again.
    stockIn->setQuantity(QStringLiteral("flour"), QStringLiteral("5"));
    // At 640 the split becomes two steps. The quantity of 5 was entered before the change, so the
    // details step can show that the entry outlives the new arrangement.
    window()->setFixedSize(640, 800);
    settle();
    settle();
    EXPECT_TRUE(shownWidget(QStringLiteral("stockInGrid")));
    EXPECT_FALSE(shownWidget(QStringLiteral("stockInDetailsPanel")));
    EXPECT_FALSE(shownWidget(QStringLiteral("previewAndSaveButton")));
    ASSERT_TRUE(shownWidget(QStringLiteral("webSplitNextButton")));
    click(QStringLiteral("webSplitNextButton"));
    settle();
    EXPECT_FALSE(shownWidget(QStringLiteral("stockInGrid")));
    EXPECT_TRUE(shownWidget(QStringLiteral("stockInDetailsPanel")));
    // Being inside the panel and being visible are checked one after the other, since the parent
    // relation also holds for a hidden button.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("stockInDetailsPanel"))->isAncestorOf(find<QWidget>(QStringLiteral("previewAndSaveButton"))));
    EXPECT_TRUE(shownWidget(QStringLiteral("previewAndSaveButton")));
    EXPECT_EQ(details(), (std::vector<std::pair<QString, QString>>{{QStringLiteral("Flour (Atta)"), QStringLiteral("5")}}));
    screenshot(QStringLiteral("stock_in_narrow_details_step"));
    click(QStringLiteral("webSplitBackButton"));
    settle();
    EXPECT_TRUE(shownWidget(QStringLiteral("stockInGrid")));
    EXPECT_FALSE(shownWidget(QStringLiteral("stockInDetailsPanel")));
    // Back at the old size the panel has to return beside the grid by itself, although the narrow
    // layout was last on its first step.
    window()->setFixedSize(wide);
    settle();
    EXPECT_TRUE(shownWidget(QStringLiteral("stockInDetailsPanel")));
    // One line is given a unit cost and the other a total cost, the two ways in which a price can
    // be entered, so the screenshot shows both.
    stockIn->setQuantity(QStringLiteral("flour"), QStringLiteral("25"));
    stockIn->setUnitCost(QStringLiteral("flour"), QStringLiteral("62.5"));
    stockIn->setQuantity(QStringLiteral("bun"), QStringLiteral("3"));
    stockIn->setTotalCost(QStringLiteral("bun"), QStringLiteral("100"));
    settle();
    EXPECT_EQ(dynamic_cast<CustomAppBarCustom*>(find<QWidget>(QStringLiteral("stockInAppBar")))->titleText()->shownText(),
              QStringLiteral("Add New Inventory"));
    screenshot(QStringLiteral("stock_in_grid"));
    stockIn->close();
    // Without a way to pick a supplier demand the screen offers none.
    auto withoutPicker = std::make_shared<StockInController>(business, nullptr, popDialogControllerDialogs());
    showPage([&] { return new StockInWebView(withoutPicker); });
    await(withoutPicker->load());
    settle();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("demandLinkBar"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("stockInGrid"))->isVisible());
    withoutPicker->close();

    // The three rows stand for the three states of the list: flour has 35 with a threshold of 40,
    // oil has none left, and the bun has 63 with -1, no threshold. The line breaks inside the JSON
    // are plain white space to the parser.
    server.on("GET", "/api/v1/inventory-reads/inventory-table-rows", ScriptedReply::json(200, invtest::envelope(R"J({"Rows":[
                  {"productId":"flour","productName":"Flour (Atta)","productUnitCode":"kg","totalQuantity":35,"lowInventoryAlert":40,"averageUnitCostMinor":5893
    },
                  {"productId":"oil","productName":"Cooking Oil","productUnitCode":"L","totalQuantity":0,"lowInventoryAlert":2,"averageUnitCostMinor":42000},
                  {"productId":"bun","productName":"Brioche Bun","productUnitCode":"PCS","totalQuantity":63,"lowInventoryAlert":-1,"averageUnitCostMinor":3333}],
                  "Meta":
    {
        "page" : 1, "limit" : 10, "total" : 3, "totalPages" : 1
    }
    })J")));
    server.on(
        "GET", "/api/v1/inventory-reads/low-stock-summary",
        ScriptedReply::json(200, invtest::envelope(R"J({"lowStockCount":1,"outOfStockCount":1,"totalAlertCount":2,"preview":[
                  {"productId":"oil","productName":"Cooking Oil","totalQuantity":0,"lowInventoryAlert":2},
                  {"productId":"flour","productName":"Flour (Atta)","totalQuantity":35,"lowInventoryAlert":40
    }]
    })J")));
    server.on("GET", "/api/v1/inventory-reads/history-in-range",
              ScriptedReply::json(200, invtest::envelope(R"J({"InventoryHistory":[
                  {"id":"h1","productId":"flour","productName":"Flour (Atta)","quantity":25,"purchaseUnitCostMinor":6250,"newAverageUnitCostMinor":5893,
                   "eventType":"stock_purchase","createdDate":"2026-12-18T09:30:00Z","vendorInfo":{
    "id" : "v1", "name" : "Fresh Farms Supply"}
    }],"Meta":
    {
        "total" : 1
    }
    })J")));
    auto inventory = std::make_shared<InventoryListingController>(business);
    showPage([&] { return new InventoryWebView(inventory); });
    await(inventory->refresh());
    // Selecting loads the history, so it is awaited before the title and the columns are read. The
    // row comes from the list just loaded, which is why the refresh has to be finished first.
    await(inventory->selectItem(inventory->rows.value().front()));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("historyTitle"))->text(), QStringLiteral("Flour (Atta)"));
    // The stock list's columns, left to right; the last one holds the row's chevron.
    auto* stockTable = find<QWidget>(QStringLiteral("inventoryTable"))->findChild<QTableView*>();
    ASSERT_TRUE(stockTable);
    QStringList headers;
    for (int col = 0; col < stockTable->model()->columnCount(); ++col)
        headers << stockTable->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Image"), QStringLiteral("Product"), QStringLiteral("Stock"), QStringLiteral("Status"),
                           QStringLiteral("Type"), QString()}));
    // Column 5 has an empty header, so its content is the one thing that shows what the column is
    // for.
    EXPECT_EQ(stockTable->model()->index(0, 5).data().toString(), QStringLiteral("›"));
    screenshot(QStringLiteral("inventory_page"));
    // In the room the page has beside the open side menu of a 1280 window, the search field
    // leaves the bar rather than run under its buttons.
    window()->setFixedSize(980, 800);
    settle();
    auto* search = find<QLineEdit>(QStringLiteral("inventorySearchInput"));
    ASSERT_NE(search, nullptr);
    // Search field and buttons can sit in different containers once the window is narrow, so their
    // rectangles are compared in window coordinates.
    const auto inWindow = [&](QWidget* w) { return QRect(w->mapTo(window(), QPoint(0, 0)), w->size()); };
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("addStockButton"))->text(), QStringLiteral("Add New Inventory"));
    auto* searchBox = dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("inventorySearch")));
    ASSERT_NE(searchBox, nullptr);
    EXPECT_EQ(searchBox->hintText(), QStringLiteral("Search..."));
    // The bar's actions left to right: the report, the stock-in, Refresh.
    QRect before;
    for (const char* name : {"inventoryReportingButton", "addStockButton", "inventoryRefreshButton"}) {
        const QRect at = inWindow(find<QWidget>(QString::fromLatin1(name)));
        if (!before.isNull()) {
            EXPECT_TRUE(at.left() > before.left() || at.top() > before.top()) << name;
        }
        before = at;
    }
    // The title is checked along with the three buttons: the field must not overlap any of the
    // four when it moves out of the bar.
    for (const char* name : {"inventoryRefreshButton", "inventoryReportingButton", "addStockButton", "inventoryTitle"}) {
        QWidget* part = find<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(part, nullptr) << name;
        EXPECT_FALSE(inWindow(search).intersects(inWindow(part))) << name << " over the search field";
    }
    // Leaving the bar must not be bought by squeezing the field below its own minimum width.
    EXPECT_GE(search->width(), search->minimumWidth());
    screenshot(QStringLiteral("inventory_page_beside_side_menu"));
    inventory->close();
}

// The stock-in screen's search box shows the controller's search: a category tap empties both and
// lists the whole section, a type change keeps it. While the products load the box spins and the
// category bar is placeholders; a search that leaves nothing shows the empty view in the grid.
// A typed quantity is read as typed: past the cap it is the cap, letters are 0 and leave the list.
TEST_F(InventoryScreens, StockInSearchBoxCategoryTapsAndTypedQuantities)
{
    auto& server = RemoteFixture::backend;
    // Two products in Mains and one in Drinks, all of type "G". A section therefore can be told
    // from the whole list, and a search for "burger" from its section.
    server.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
              ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                  {"id":"burger","productName":"Classic Burger","productType":"G","sellingPrice":500,"unitCode":"PCS",
                   "businessId":"b1","subCategory":{"id":"mains","name":"Mains"}},
                  {"id":"wrap","productName":"Chicken Wrap","productType":"G","sellingPrice":400,"unitCode":"PCS",
                   "businessId":"b1","subCategory":{"id":"mains","name":"Mains"}},
                  {"id":"cola","productName":"Cola Can","productType":"G","sellingPrice":120,"unitCode":"PCS",
                   "businessId":"b1","subCategory":{"id":"drinks","name":"Drinks"}}],
                  "InventoryInfo":{}})J")));
    server.on("GET", "/api/v1/vendors",
              ScriptedReply::json(200, R"J({"success":true,"data":[],"meta":{"pagination":{"page":1,"hasNext":false}}})J"));
    auto stockIn = std::make_shared<StockInController>(business, nullptr, popDialogControllerDialogs());
    showPage([&] { return new StockInWebView(stockIn); });
    auto* box = dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("stockInSearch")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->hintText(), QStringLiteral("Search..."));
    auto* bar = dynamic_cast<CustomAppBarCustom*>(find<QWidget>(QStringLiteral("stockInAppBar")));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->titleText()->shownText(), QStringLiteral("Add New Inventory"));
    EXPECT_NE(bar->backButton(), nullptr);
    EXPECT_TRUE(bar->isAncestorOf(find<QWidget>(QStringLiteral("stockInTypeTabs"))));

    // The load is started but not awaited yet. The checks that follow see the screen while the
    // request is still open, which requires load to raise its flags before it first waits; the
    // task is kept and awaited afterwards.
    auto loading = stockIn->load();
    EXPECT_TRUE(shownWidget(QStringLiteral("stockInSearchBusy")));
    EXPECT_TRUE(shownWidget(QStringLiteral("shimmerTabLoader")));
    EXPECT_FALSE(shownWidget(QStringLiteral("stockInCategoryTabs")));
    // The type tabs are hidden during the load as well, so no filter can be tapped before there
    // are products to filter.
    EXPECT_FALSE(shownWidget(QStringLiteral("stockInTypeTabs")));
    await(std::move(loading));
    settle();
    EXPECT_FALSE(shownWidget(QStringLiteral("stockInSearchBusy")));
    EXPECT_FALSE(shownWidget(QStringLiteral("shimmerTabLoader")));
    EXPECT_TRUE(shownWidget(QStringLiteral("stockInCategoryTabs")));

    QLineEdit* input = box->input();
    // Reads the rows the controller has left after search, type and category, so a step is checked
    // at its source and not through the drawn table.
    auto shown = [&] {
        QStringList ids;
        for (const auto& row : stockIn->visibleRows.value())
            ids << row.productId;
        return ids;
    };
    // Each step starts from the state the one before it left, so the order cannot be changed.
    // After the tap on Drinks the section stays chosen: clearing "zzzq" brings back cola alone,
    // not all three products. The longer settling after typing and clearing gives the search time
    // to reach the rows.
    const struct {
        const char* step;
        std::function<void()> act;
        QString boxText;
        QStringList rows;
        bool emptyGrid;
    } steps[] = {
        {"search", [&] { type(QStringLiteral("stockInSearchField"), QStringLiteral("burger")); settle(std::chrono::milliseconds(300)); },
         QStringLiteral("burger"), {QStringLiteral("burger")}, false},
        {"a type change keeps it", [&] { click(QStringLiteral("stockInTypeTab_1")); },
         QStringLiteral("burger"), {QStringLiteral("burger")}, false},
        {"a category tap empties it", [&] { click(QStringLiteral("stockInCategoryTab_drinks")); },
         QString(), {QStringLiteral("cola")}, false},
        {"nothing matches", [&] { type(QStringLiteral("stockInSearchField"), QStringLiteral("zzzq")); settle(std::chrono::milliseconds(300)); },
         QStringLiteral("zzzq"), {}, true},
        {"the clear button", [&] { click(QStringLiteral("stockInSearchClear")); settle(std::chrono::milliseconds(300)); },
         QString(), {QStringLiteral("cola")}, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        // Box and controller are compared with the same text, in both directions: typing has to
        // reach the controller, and a category tap that empties the controller's search has to
        // empty the box.
        EXPECT_EQ(input->text(), step.boxText);
        EXPECT_EQ(stockIn->search.text.value(), step.boxText);
        EXPECT_EQ(shown(), step.rows);
        EXPECT_EQ(shownWidget(QStringLiteral("stockInGridEmpty")), step.emptyGrid);
        if (step.emptyGrid) {
            auto* empty = find<QWidget>(QStringLiteral("stockInGridEmpty"));
            QStringList texts;
            for (auto* label : empty->findChildren<QLabel*>())
                texts << label->text();
            EXPECT_TRUE(texts.contains(QStringLiteral("No Record Found"))) << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("We couldn't find any activity at this moment"))) << texts.join(u'|').toStdString();
        }
    }

    // Keystrokes in the quantity cell reach the controller as typed.
    auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("stockInGrid")));
    ASSERT_NE(area, nullptr);
    // The column is found by its title, so the test does not depend on how many columns the
    // inventory profile puts in front of it. Without such a column the -1 stops the test below.
    int quantityColumn = -1;
    for (int col = 0; col < area->table()->model()->columnCount(); ++col)
        if (area->table()->model()->headerData(col, Qt::Horizontal).toString() == QLatin1String("Add Qty"))
            quantityColumn = col;
    ASSERT_GE(quantityColumn, 0);
    // The last step above left Drinks chosen, so row 0 is the cola. The three entries go into that
    // same cell one after the other, each replacing the one before.
    const struct {
        const char* typed;
        QString panel; // the quantity the list beside the grid shows; empty: the product is not there
    } typing[] = {{"12", QStringLiteral("12")}, {"1500000", QStringLiteral("999999")}, {"xyz", QString()}};
    for (const auto& t : typing) {
        SCOPED_TRACE(t.typed);
        const QModelIndex cell = area->table()->model()->index(0, quantityColumn);
        area->table()->setCurrentIndex(cell);
        area->table()->edit(cell);
        settle();
        QLineEdit* editor = nullptr;
        // A closed editor is deleted later and may still be a child of the viewport in the next
        // round, so the visible one is taken.
        for (auto* e : area->table()->viewport()->findChildren<QLineEdit*>(QStringLiteral("gridCellEditor")))
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        // Selecting the old content first makes the typed text replace it; without that, the
        // second entry could be added to the 12 already there. Return then commits the editor.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(t.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        // The list beside the grid has at most this one row, so its absence is the sign that
        // letters were read as no quantity.
        auto* quantity = window()->findChild<QLabel*>(QStringLiteral("stockInDetailsQuantity_0"));
        EXPECT_EQ(quantity ? quantity->text() : QString(), t.panel);
        EXPECT_EQ(shownWidget(QStringLiteral("stockInDetailsEmpty")), t.panel.isEmpty());
    }
    screenshot(QStringLiteral("stock_in_search_and_category"));
    stockIn->close();
}

// The desktop inventory page as a listing page with a table body: the rows come from the back end
// page, a tab asks the back end for its filter, a tap on a row loads that item's history into the
// table beside it, and a failed load is said with the way to try again instead of the rows.
TEST_F(InventoryScreens, InventoryPageTabsRowTapAndFailure)
{
    // A session on the inventory page from end to end: list, row tap, failed history, narrow
    // window, tab, failed list. The replies are exchanged on the way, and each part starts from
    // the selection and the window size that the previous part left.
    auto& server = RemoteFixture::backend;
    const std::string rowsPath = "/api/v1/inventory-reads/inventory-table-rows";
    server.on("GET", rowsPath, ScriptedReply::json(200, invtest::envelope(R"J({"Rows":[
                  {"productId":"flour","productName":"Flour (Atta)","productUnitCode":"kg","totalQuantity":35,"lowInventoryAlert":40,"averageUnitCostMinor":5893},
                  {"productId":"oil","productName":"Cooking Oil","productUnitCode":"L","totalQuantity":0,"lowInventoryAlert":2,"averageUnitCostMinor":42000}],
                  "Meta":{"page":1,"limit":10,"total":2,"totalPages":1}})J")));
    server.on("GET", "/api/v1/inventory-reads/low-stock-summary",
              ScriptedReply::json(
                  200, invtest::envelope(R"J({"lowStockCount":0,"outOfStockCount":0,"totalAlertCount":0,"preview":[]})J")));
    server.on("GET", "/api/v1/inventory-reads/history-in-range",
              ScriptedReply::json(200, invtest::envelope(R"J({"InventoryHistory":[
                  {"id":"h9","productId":"oil","productName":"Cooking Oil","quantity":4,"purchaseUnitCostMinor":42000,"newAverageUnitCostMinor":42000,
                   "eventType":"stock_purchase","createdDate":"2026-12-18T09:30:00Z","vendorInfo":{"id":"v2","name":"Oil Traders"}}],
                  "Meta":{"total":1}})J")));
    auto inventory = std::make_shared<InventoryListingController>(business);
    showPage([&] { return new InventoryWebView(inventory); });
    await(inventory->refresh());
    settle();

    auto* stock = find<QWidget>(QStringLiteral("inventoryTable"))->findChild<QTableView*>();
    ASSERT_TRUE(stock);
    ASSERT_EQ(stock->model()->rowCount(), 2);
    EXPECT_EQ(stock->model()->index(1, 1).data().toString(), QStringLiteral("Cooking Oil"));
    // The stock cell holds the quantity followed by its unit, so the text is checked up to the
    // blank after the 0.
    EXPECT_TRUE(stock->model()->index(1, 2).data().toString().startsWith(QStringLiteral("0 ")));
    // No history is chosen yet: no range to filter.
    EXPECT_FALSE(shownWidget(QStringLiteral("historyFilterButton")));

    // A tap on the second row: its history, beside the list.
    const QPoint second = stock->visualRect(stock->model()->index(1, 1)).center();
    // visualRect is given in the viewport's coordinates, so the click has to go to the viewport;
    // sent to the view itself it would be off by the header's height.
    QTest::mouseClick(stock->viewport(), Qt::LeftButton, {}, second);
    // The tap starts the load with nothing for the test to await. The single history entry is what
    // it waits for, and the selection is read after that.
    ASSERT_TRUE(testsupport::waitUntil([&] { return inventory->history.value().size() == 1; }));
    settle();
    EXPECT_EQ(inventory->selectedItem.value().productId, QStringLiteral("oil"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("historyTitle"))->text(), QStringLiteral("Cooking Oil"));
    // The cards are searched again at each call, because they are rebuilt with each history and a
    // kept pointer could refer to a deleted one.
    const auto historyCards = [&] { return window()->findChildren<QWidget*>(QStringLiteral("inventoryIngredientCard")); };
    ASSERT_EQ(historyCards().size(), 1);
    EXPECT_EQ(historyCards().front()->findChild<QLabel*>(QStringLiteral("inventoryCardSupplier"))->text(),
              QStringLiteral("Oil Traders"));
    EXPECT_TRUE(shownWidget(QStringLiteral("historyFilterButton")));

    // A history that cannot be loaded is said as such, not shown as an item without movements.
    server.on("GET", "/api/v1/inventory-reads/history-in-range",
              ScriptedReply::json(500, R"J({"success":false,"message":"History is unavailable"})J"));
    QTest::mouseClick(stock->viewport(), Qt::LeftButton, {}, stock->visualRect(stock->model()->index(0, 1)).center());
    // The selection moves to flour even though its history fails. The card of the oil has to go,
    // or one item's movements would stand under another item's name.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !inventory->historyError.value().isEmpty(); }));
    settle();
    EXPECT_EQ(inventory->selectedItem.value().productId, QStringLiteral("flour"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("historyMessage"))->isVisible());
    EXPECT_TRUE(historyCards().isEmpty());

    // In a narrow window the history is a step of its own: the chosen item's, then Back to the
    // list, which clears the choice.
    window()->setFixedSize(640, 800);
    settle();
    settle();
    EXPECT_FALSE(stock->isVisible());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("historyTitle"))->isVisible());
    click(QStringLiteral("webSplitBackButton"));
    settle();
    EXPECT_TRUE(stock->isVisible());
    // Back does more than change the step: the chosen item, its history and the title are all
    // reset. A later return to the wide window then shows the neutral title beside the list, not a
    // half kept selection.
    EXPECT_TRUE(inventory->selectedItem.value().productId.isEmpty());
    EXPECT_TRUE(inventory->history.value().empty());
    EXPECT_EQ(find<QLabel>(QStringLiteral("historyTitle"))->text(), QStringLiteral("History"));
    window()->setFixedSize(kWindowSize);
    settle();

    // A tab asks the back end for its filter, and shows as chosen.
    server.clearRequests();
    click(QStringLiteral("inventoryTab_LOW_STOCK"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (const auto& r : server.requestsTo("GET", rowsPath))
            if (r.target.find("stockFilter=LOW_STOCK") != std::string::npos)
                return true;
        return false;
    }));
    // The request is recorded before its reply is handled, so the loading flag is awaited as well
    // before the tabs are read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !inventory->isLoading.value(); }));
    settle();
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("inventoryTab_LOW_STOCK"))->isChecked());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("inventoryTab_ALL"))->isChecked());

    // A failed load: the reason and the way to try again in the table's place, not an empty table.
    server.on("GET", rowsPath, ScriptedReply::json(500, R"J({"success":false,"message":"Inventory is unavailable"})J"));
    // Refresh is the very action the message recommends, so the same button that could repair the
    // page is used to make the load fail.
    click(QStringLiteral("inventoryRefreshButton"));
    // Both conditions are needed: the error may be set while the load is still finishing, and a
    // page that is still loading may show neither message nor table.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !inventory->loadError.value().isEmpty() && !inventory->isLoading.value(); }));
    settle();
    auto* message = find<QLabel>(QStringLiteral("inventoryMessage"));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->isVisible());
    // The start of the message is left open, as it carries the reason; the ending, which tells the
    // user what to do, is fixed.
    EXPECT_TRUE(message->text().endsWith(QStringLiteral("use Refresh to try again."))) << message->text().toStdString();
    EXPECT_FALSE(stock->isVisible());
    screenshot(QStringLiteral("inventory_page_failed_load"));
    inventory->close();
}

// Which stock-ins the history of a row shows: the row's own, a product row's variants' and a
// variant row's base product's; never a longer id that only begins alike.
TEST(InventoryHistoryMatching, TheRowsOwnItsVariantsAndItsBaseProduct)
{
    // An underscore separates a product id from its variant. So "pizza" takes "pizza_s" but not
    // "pizzas", and "pizza_s_x" still leads back to "pizza". An id that begins with an underscore
    // has no base in front of it and is compared as it stands. Blanks around an id are ignored,
    // and a blank row matches nothing, not even a movement with an empty id.
    const struct {
        const char* row;
        const char* movement;
        bool shown;
    } cases[] = {
        {"pizza", "pizza", true},     {"pizza", " pizza ", true},    {"pizza", "pizza_s", true},
        {"pizza", "pizzas", false},   {"pizza", "burger", false},    {"pizza_s", "pizza_s", true},
        {"pizza_s", "pizza", true},   {"pizza_s", "pizza_l", false}, {"pizza_s_x", "pizza", true},
        {"_s", "_s", true},           {"_s", "_s_1", true},          {"  ", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " / " + c.movement);
        InventoryHistory entry;
        entry.productId = QString::fromLatin1(c.movement);
        EXPECT_EQ(InventoryListingController::historyMatchesProduct(entry, QString::fromLatin1(c.row)), c.shown);
    }
}

// Add New Inventory opens the stock-in screen; only a screen that closed with a stored delivery
// has the page read its list and the chosen item's history again.
TEST_F(InventoryScreens, AddNewInventoryReloadsOnlyAfterAStoredStockIn)
{
    // The real stock-in screen is not needed here: what counts is the result with which the route
    // closes. The controller is pointed at a route that shows just a label, and the test closes it
    // with each possible result.
    auto& server = RemoteFixture::backend;
    const std::string rowsPath = "/api/v1/inventory-reads/inventory-table-rows";
    const std::string historyPath = "/api/v1/inventory-reads/history-in-range";
    server.on("GET", rowsPath, ScriptedReply::json(200, invtest::envelope(R"J({"Rows":[
                  {"productId":"oil","productName":"Cooking Oil","productUnitCode":"L","totalQuantity":3,"lowInventoryAlert":-1}],
                  "Meta":{"page":1,"limit":10,"total":1,"totalPages":1}})J")));
    server.on("GET", historyPath, ScriptedReply::json(200, invtest::envelope(R"J({"InventoryHistory":[],"Meta":{"total":0}})J")));
    auto inventory = std::make_shared<InventoryListingController>(business);
    inventory->stockInRoute = QStringLiteral("/stock-in-stand-in");
    navigator().routes().add({.path = QStringLiteral("/stock-in-stand-in"),
                              .title = QStringLiteral("Stock in"),
                              .page = [](const fw::RouteContext&) -> QWidget* { return new QLabel(QStringLiteral("Stock in")); }});
    // The route's builder holds the shared controller itself, so the page can be built again after
    // the way back with the same list and selection.
    navigator().routes().add({.path = QStringLiteral("/inventory-page"),
                              .title = QStringLiteral("Inventory"),
                              .page = [inventory](const fw::RouteContext&) -> QWidget* { return new InventoryWebView(inventory); }});
    navigator().offAllNamed(QStringLiteral("/inventory-page"));
    await(inventory->refresh());
    // An item has to be chosen beforehand, or there would be no history to read again and the
    // second count could not rise.
    await(inventory->selectItem(inventory->rows.value().front()));
    // The result travels as std::any, so three cases are kept apart: no value at all, a false, and
    // a true. A controller that only asked whether a value is present would reload after false as
    // well.
    const struct {
        const char* how;
        std::any result;
        size_t reads;
    } closings[] = {{"back without saving", std::any(), 0}, {"closed with false", std::any(false), 0}, {"stored", std::any(true), 1}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.how);
        server.clearRequests();
        // addNewInventory waits for the screen's result and finishes after the way back, so it is
        // spawned; awaiting it here would never reach the call that closes the screen.
        fw::spawn(inventory->addNewInventory(), QStringLiteral("test.addNewInventory"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return navigator().currentRoute() == QStringLiteral("/stock-in-stand-in");
        }));
        navigator().back(closing.result);
        // Besides the route, both loading flags must be down, so that a reload which has started
        // is complete before its requests are counted.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return navigator().currentRoute() == QStringLiteral("/inventory-page") && !inventory->isLoading.value()
                && !inventory->isHistoryLoading.value();
        }));
        settle();
        // The list and the history are counted separately: after a stored delivery each is read
        // exactly once, and after the other two closings neither is.
        EXPECT_EQ(server.requestsTo("GET", rowsPath).size(), closing.reads);
        EXPECT_EQ(server.requestsTo("GET", historyPath).size(), closing.reads);
    }
    inventory->close();
}

// The history beside the list: the reply narrowed to the chosen row's stock-ins, a search over
// what was loaded that fetches nothing, a range that every row click sets back to the last 180
// days, a range ending before it starts refused, and the filter that clears the search.
TEST_F(InventoryScreens, TheHistoryPanelSearchesAndFiltersTheChosenItemsStockIns)
{
    // The reply holds three movements: the pizza's own, its variant's, and one of "pizzas", an
    // unrelated product that merely starts alike. The controller has to drop the third, although
    // the back end sent it.
    auto& server = RemoteFixture::backend;
    const std::string historyPath = "/api/v1/inventory-reads/history-in-range";
    server.on("GET", "/api/v1/inventory-reads/inventory-table-rows", ScriptedReply::json(200, invtest::envelope(R"J({"Rows":[
                  {"productId":"pizza","productName":"Pizza","productUnitCode":"PCS","totalQuantity":9,"lowInventoryAlert":-1}],
                  "Meta":{"page":1,"limit":10,"total":1,"totalPages":1}})J")));
    server.on("GET", historyPath, ScriptedReply::json(200, invtest::envelope(R"J({"InventoryHistory":[
                  {"id":"h1","productId":"pizza","productName":"Pizza","quantity":4,"createdDate":"2026-12-18T09:30:00Z","vendorInfo":{"name":"Mill"}},
                  {"id":"h2","productId":"pizza_s","productName":"Pizza Small","quantity":2,"createdDate":"2026-12-19T09:30:00Z","vendorInfo":{"name":"Mill"}},
                  {"id":"h3","productId":"pizzas","productName":"Pizzas Frozen","quantity":7,"createdDate":"2026-12-20T09:30:00Z","vendorInfo":{"name":"Ice"}}],
                  "Meta":{"total":3}})J")));
    auto inventory = std::make_shared<InventoryListingController>(business);
    showPage([&] { return new InventoryWebView(inventory); });
    await(inventory->refresh());
    // Kept as a copy, so it can be selected again later even if the list behind it has been
    // replaced in the meantime.
    const InventoryInfoData pizza = inventory->rows.value().front();
    const QDateTime defaultFrom = inventory->historyFrom.value();
    const QDateTime defaultTo = inventory->historyTo.value();
    // From the start of the day 180 days ago to the last second of today would be 181 days less
    // one second. The range starts at 00:00:59, another 59 seconds later, so 60 seconds are
    // missing from the 181 days.
    EXPECT_EQ(defaultFrom.secsTo(defaultTo), 181 * 86400 - 60) << "00:00:59 180 days back to the end of today";
    await(inventory->selectItem(pizza));
    settle();
    const auto shownNames = [&] {
        QStringList names;
        for (QWidget* card : window()->findChildren<QWidget*>(QStringLiteral("inventoryIngredientCard")))
            if (card->isVisible())
                names << card->findChild<QLabel*>(QStringLiteral("inventoryCardName"))->text();
        return names;
    };
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Pizza"), QStringLiteral("Pizza Small")}));

    // The search narrows what was loaded, word by word, and asks the back end for nothing.
    server.clearRequests();
    // The words are matched one by one, whatever their case or the number of blanks between them:
    // "PIZZA  sma" needs both parts and leaves the small pizza. "frozen" occurs in the reply but
    // only in the movement that was dropped, so it finds nothing. The empty text brings back the
    // whole list.
    const struct {
        const char* text;
        QStringList shown;
    } searches[] = {
        {"small", {QStringLiteral("Pizza Small")}},
        {"PIZZA  sma", {QStringLiteral("Pizza Small")}},
        {"frozen", {}},
        {"", {QStringLiteral("Pizza"), QStringLiteral("Pizza Small")}},
    };
    for (const auto& t : searches) {
        SCOPED_TRACE(t.text);
        inventory->filterHistory(QString::fromLatin1(t.text));
        settle();
        EXPECT_EQ(shownNames(), t.shown);
        EXPECT_EQ(shownWidget(QStringLiteral("historyNoRecord")), t.shown.isEmpty()) << "the empty view only when none match";
    }
    // Counted over all four searches together; a single request from any of them would fail the
    // check.
    EXPECT_TRUE(server.requestsTo("GET", historyPath).empty());

    // A range ending before it starts is refused and nothing is fetched; a good one is fetched.
    const QDateTime dayStart = defaultTo.addDays(-3);
    // The end lies one second before the start, the smallest range that is the wrong way round.
    // The call reports the refusal to its caller and tells the user through a toast.
    EXPECT_FALSE(inventory->applyHistoryRange(dayStart, dayStart.addSecs(-1)));
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("End date must after start date"));
    EXPECT_TRUE(server.requestsTo("GET", historyPath).empty());
    EXPECT_TRUE(inventory->applyHistoryRange(dayStart, defaultTo));
    // An accepted range starts its own load, which the test cannot await directly, so it waits for
    // the request.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requestsTo("GET", historyPath).size() == 1; }));
    EXPECT_EQ(inventory->historyFrom.value(), dayStart);
    const std::string asked = server.requestsTo("GET", historyPath).front().target;
    // The new range is asked for the chosen product and from the beginning: ten entries and no
    // skip, since a position from the old range would mean nothing in the new one.
    EXPECT_NE(asked.find("productId=pizza"), std::string::npos) << asked;
    EXPECT_NE(asked.find("limit=10"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("skip="), std::string::npos) << asked;
    // The same row clicked again starts from the default range.
    await(inventory->selectItem(pizza));
    // The range had been changed to three days just before, so getting both defaults back proves
    // that the click resets it.
    EXPECT_EQ(inventory->historyFrom.value(), defaultFrom);
    EXPECT_EQ(inventory->historyTo.value(), defaultTo);

    // Filter empties the search first, so the whole history shows behind the pop-up; Cancel
    // closes it and fetches nothing.
    settle();
    inventory->filterHistory(QStringLiteral("small"));
    settle();
    // Cleared after the row's own load, so that what is counted at the end can come from nothing
    // but the filter button and its pop-up.
    server.clearRequests();
    click(QStringLiteral("historyFilterButton"));
    settle();
    EXPECT_TRUE(inventory->historySearch.text.value().isEmpty());
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Pizza"), QStringLiteral("Pizza Small")}));
    ASSERT_TRUE(shownWidget(QStringLiteral("historyFilterPeriod")));
    screenshot(QStringLiteral("inventory_history_filter"));
    click(QStringLiteral("historyFilterSecondary"));
    settle();
    EXPECT_FALSE(shownWidget(QStringLiteral("historyFilterPeriod")));
    EXPECT_TRUE(server.requestsTo("GET", historyPath).empty());
    inventory->close();
}

// Adds the scripted products, suppliers, stock figures and the stock-in write to the screens
// fixture, together with helpers that open the screen with a given inventory profile and read the
// review table as texts.
class StockInPreviewScreens : public InventoryScreens {
protected:
    void SetUp() override
    {
        InventoryScreens::SetUp();
        auto& server = RemoteFixture::backend;
        server.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
                  ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                  {"id":"flour","productName":"Flour (Atta)","productType":"RM","sellingPrice":-1,"unitCode":"kg","businessId":"b1"},
                  {"id":"bun","productName":"Brioche Bun","productType":"G","sellingPrice":80,"unitCode":"PCS","businessId":"b1"}],
                  "InventoryInfo":{"flour":{"productId":"flour","totalQuantity":10,"averageUnitCostMinor":5000}}})J")));
        server.on("GET", "/api/v1/vendors",
                  ScriptedReply::json(200,
                                      R"J({"success":true,"data":[{"id":"v1","name":"Fresh Farms Supply","phoneNo":"0300"}],)J"
                                      R"J("meta":{"pagination":{"page":1,"hasNext":false}}})J"));
        server.on("GET", "/api/v1/inventory-reads/info",
                  ScriptedReply::json(200, invtest::envelope(R"J({"InventoryInfo":{"flour":{"productId":"flour",
                  "totalQuantity":10,"averageUnitCostMinor":5000}}})J")));
        server.on("POST", "/api/v1/inventory-writes/stock-in",
                  ScriptedReply::json(200, invtest::envelope(R"J({"historyWritten":2,"historySkippedExisting":0})J")));
    }
    // The profile has to be in the business before the controller is made, as the controller
    // receives the business at construction. Called again within a test, it replaces the
    // controller and the page, so the earlier controller should have been closed by then.
    void openWith(const InventoryConfig& config)
    {
        business.inventoryConfig = jsonio::JsonMap(config.toMap());
        stockIn =
            std::make_shared<StockInController>(business, nullptr, popDialogControllerDialogs(), supplierDemandPickerDialog());
        // As the desktop route gives it: the supplier picker in a pop-up.
        stockIn->setSupplierPicker(&pickSupplierInPopup);
        showPage([&] { return new StockInWebView(stockIn); });
        await(stockIn->load());
        settle();
    }
    // Fresh Farms from the supplier picker, through the review's tile or the chip's Change.
    void pickFreshFarms(const QString& opener)
    {
        // The picker loads its suppliers after it opens, so the entry is waited for before it is
        // clicked. If it does not come, the last toast is printed, which usually says why.
        // Choosing takes two clicks: the entry, then the confirmation.
        click(opener);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shownWidget(QStringLiteral("selectVendor_v1"));
        })) << (toasts.empty() ? std::string() : toasts.back().message.toStdString());
        click(QStringLiteral("selectVendor_v1"));
        click(QStringLiteral("selectVendorChoose"));
        settle(std::chrono::milliseconds(400));
    }
    // Without a review table the list is empty, so a comparison with expected titles fails cleanly
    // and does not crash.
    QStringList previewColumns()
    {
        QStringList titles;
        if (auto* table = find<QTableWidget>(QStringLiteral("stockInPreviewTable")))
            for (int i = 0; i < table->columnCount(); ++i)
                titles << table->horizontalHeaderItem(i)->text();
        return titles;
    }
    // The row must exist and have an item in each column, since the items are read without a
    // check; the tests call it after the review has opened with the lines they entered.
    QStringList previewRow(int row)
    {
        QStringList cells;
        if (auto* table = find<QTableWidget>(QStringLiteral("stockInPreviewTable")))
            for (int i = 0; i < table->columnCount(); ++i)
                cells << table->item(row, i)->text();
        return cells;
    }
    // A test may stop before openWith was reached, hence the check for null. The controller is
    // closed before the base takes down what it was built on, and it may already have been closed
    // in the test itself.
    void TearDown() override
    {
        if (stockIn)
            stockIn->close();
        InventoryScreens::TearDown();
    }
    std::shared_ptr<StockInController> stockIn;
};

TEST_F(StockInPreviewScreens, ColumnsFollowTheCostingPackAndTheTypedExpiry)
{
    // With the costing pack off and no overrides left for single fields, nothing can bring a cost
    // column back, so the profile shows the review at its smallest: product and quantity.
    InventoryConfig withoutCosting = InventoryConfig::fromProfile(QStringLiteral("standard"));
    withoutCosting.fieldPacks.costing = false;
    withoutCosting.fieldOverrides.clear();
    // Amounts are rounded for display alone: 25 at 62.5 is 1562.5 and shows as 1563; 3 at 33.335
    // is 100.005 and shows as 100, with the unit cost as 33.34. Rows without a refusal leave that
    // field null, and that decides which half of the loop runs.
    const struct {
        InventoryConfig config;
        const char* flourExpiry;
        QStringList columns;
        QStringList flourRow;
        QStringList bunRow;
        bool estimate;
        const char* refusal = nullptr; // the line is refused with this toast and no review opens
    } rows[] = {
        {InventoryConfig::fromProfile(QStringLiteral("enterprise")),
         "2025-03-07",
         {"Product", "Qty", "Unit", "Total", "Expiry"},
         {"Flour (Atta)", "25", "62.50", "1563", "Mar 7, 2025"},
         {"Brioche Bun", "3", "33.34", "100", "—"},
         true},
        // Day first, as typed here: read, never dropped.
        {InventoryConfig::fromProfile(QStringLiteral("enterprise")),
         "29/12/2026",
         {"Product", "Qty", "Unit", "Total", "Expiry"},
         {"Flour (Atta)", "25", "62.50", "1563", "Dec 29, 2026"},
         {"Brioche Bun", "3", "33.34", "100", "—"},
         true},
        // An expiry that cannot be read is refused with a message (it was once dropped unseen).
        {InventoryConfig::fromProfile(QStringLiteral("enterprise")),
         "next week",
         {},
         {},
         {},
         false,
         "Invalid date format for the expiry of \"Flour (Atta)\"."},
        {withoutCosting, "", {"Product", "Qty"}, {"Flour (Atta)", "25"}, {"Brioche Bun", "3"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flourExpiry);
        openWith(row.config);
        stockIn->setQuantity(QStringLiteral("flour"), QStringLiteral("25"));
        stockIn->setUnitCost(QStringLiteral("flour"), QStringLiteral("62.5"));
        stockIn->setExpiry(QStringLiteral("flour"), QString::fromUtf8(row.flourExpiry));
        stockIn->setQuantity(QStringLiteral("bun"), QStringLiteral("3"));
        stockIn->setUnitCost(QStringLiteral("bun"), QStringLiteral("33.335"));
        click(QStringLiteral("previewAndSaveButton"));
        settle();
        // A refused expiry keeps the review from opening, so there is no table to read and no
        // cancel button to press. The controller is closed here, because the rest of the round is
        // skipped.
        if (row.refusal) {
            ASSERT_FALSE(toasts.empty());
            EXPECT_EQ(toasts.back().message, QString::fromUtf8(row.refusal));
            EXPECT_FALSE(shownWidget(QStringLiteral("StockInPreviewDialog")));
            stockIn->close();
            continue;
        }
        EXPECT_EQ(find<QLabel>(QStringLiteral("selectedProductsTitle"))->text(), QStringLiteral("Selected products (2)"));
        // Centred, 58 % of the window wide, at most 90 % of its height.
        if (QWidget* card = find<QWidget>(QStringLiteral("screenPopupCard"))) {
            EXPECT_NEAR(card->width(), window()->width() * 0.58, 1.0);
            EXPECT_LE(card->height(), window()->height() * 0.9 + 1);
            // The card's left edge plus half its width must be the middle of the window; one pixel
            // of difference is allowed for an odd remainder.
            EXPECT_NEAR(card->mapTo(window(), QPoint(0, 0)).x() + card->width() / 2.0, window()->width() / 2.0, 1.0);
        }
        EXPECT_EQ(previewColumns(), row.columns);
        EXPECT_EQ(previewRow(0), row.flourRow);
        EXPECT_EQ(previewRow(1), row.bunRow);
        // The label is searched among the visible widgets, because one from an earlier round may
        // still exist. Its absence is the expected result without costing.
        QLabel* estimate = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("estimatedPurchaseTotal") && w->isVisible())
                estimate = qobject_cast<QLabel*>(w);
        EXPECT_EQ(estimate != nullptr, row.estimate);
        // 1562.5 and 100.005 add up to 1662.505, which is shown as 1663.
        if (estimate) {
            EXPECT_EQ(estimate->text(), QStringLiteral("Estimated Purchased Total: Rs 1663"));
        }
        click(QStringLiteral("cancelStockInPreviewButton"));
        settle();
        stockIn->close();
    }
}

// The expiry is picked from the calendar, never typed: the cell opens no editor, a tap opens the
// picker on today, and the picked day is what the review shows.
TEST_F(StockInPreviewScreens, TheExpiryIsPickedFromACalendar)
{
    // The enterprise profile is used because the review above shows its expiry column; the column
    // is then found in the grid by its title.
    openWith(InventoryConfig::fromProfile(QStringLiteral("enterprise")));
    auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("stockInGrid")));
    ASSERT_TRUE(area);
    QTableView* view = area->table();
    QAbstractItemModel* model = view->model();
    int expiry = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Expiry"))
            expiry = c;
    ASSERT_GE(expiry, 0);
    // The table's rows follow the controller's visible rows, so the index found there is also the
    // row of the cell.
    int flour = -1;
    for (int r = 0; r < int(stockIn->visibleRows.value().size()); ++r)
        if (stockIn->visibleRows.value()[size_t(r)].productId == QLatin1String("flour"))
            flour = r;
    ASSERT_GE(flour, 0);
    const QModelIndex cell = model->index(flour, expiry);
    // The model hands out the whole cell description through its own role. Reading it as an
    // InputCell shows both that the cell takes a value and that it opens no text editor.
    const auto shown = cell.data(grid::kGridCellRole).value<grid::GridCell>();
    const auto* input = std::get_if<grid::InputCell>(&shown.content);
    ASSERT_TRUE(input);
    EXPECT_FALSE(input->editable);
    EXPECT_EQ(input->value, QString());
    EXPECT_EQ(input->hint, QStringLiteral("Select date"));
    // The typed cells say what they take while empty.
    const std::map<QString, QString> hints{{QStringLiteral("addNewQty"), QStringLiteral("Qty")},
                                           {QStringLiteral("purchaseUnitCost"), QStringLiteral("Unit cost")},
                                           {QStringLiteral("totalPrice"), QStringLiteral("Total")},
                                           {QStringLiteral("newProductPrice"), QStringLiteral("Selling")}};
    std::map<QString, QString> seen;
    const auto& columns = stockIn->columns();
    // Keys that are not in the expected map are skipped, and a hint is stored just when the cell
    // really is an input. A missing column or a cell of another kind therefore leaves a gap and
    // fails the comparison.
    for (int c = 0; c < int(columns.size()); ++c)
        if (hints.count(columns[size_t(c)].key)) {
            const auto typed = model->index(flour, c).data(grid::kGridCellRole).value<grid::GridCell>();
            if (const auto* in = std::get_if<grid::InputCell>(&typed.content))
                seen[columns[size_t(c)].key] = in->hint;
        }
    EXPECT_EQ(seen, hints);

    // The expiry column may lie outside the visible part of the grid. A click at its rectangle
    // would then miss, so the cell is brought into view first.
    view->scrollTo(cell);
    settle();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    settle();
    EXPECT_FALSE(shownWidget(QStringLiteral("gridCellEditor")));
    auto* calendar = find<QCalendarWidget>(QStringLiteral("datePickerCalendar"));
    ASSERT_TRUE(calendar);
    EXPECT_EQ(find<QLabel>(QStringLiteral("datePickerTitle"))->text(), QStringLiteral("Select expiry date"));
    // Today is taken from the application's clock and the business's zone, as the picker does; the
    // device's own date could differ by a day around midnight.
    const QDate today = BusinessDateTime::dateOf(fw::Clock::instance().now());
    EXPECT_EQ(calendar->minimumDate(), today);
    // The last day is the end of the fifteenth year after this one: opened in 2026, the calendar
    // goes to 31 December 2041.
    EXPECT_EQ(calendar->maximumDate(), QDate(today.year() + 15, 12, 31));
    const QDate day = today.addYears(1);
    calendar->setSelectedDate(day);
    click(QStringLiteral("datePickerOk"));
    settle();
    // The row keeps the day in ISO form, while the cell and the review show it as month, day and
    // year. The C locale fixes the month names, so the test does not depend on the machine's
    // language.
    EXPECT_EQ(stockIn->visibleRows.value()[size_t(flour)].expiry, day.toString(Qt::ISODate));
    const auto picked = model->index(flour, expiry).data(grid::kGridCellRole).value<grid::GridCell>();
    EXPECT_EQ(std::get<grid::InputCell>(picked.content).value, QLocale::c().toString(day, QStringLiteral("MMM d, yyyy")));

    // The review needs a line with a quantity, so it is given one now; the expiry alone would not
    // open it.
    stockIn->setQuantity(QStringLiteral("flour"), QStringLiteral("2"));
    stockIn->setUnitCost(QStringLiteral("flour"), QStringLiteral("50"));
    click(QStringLiteral("previewAndSaveButton"));
    settle();
    ASSERT_TRUE(shownWidget(QStringLiteral("StockInPreviewDialog")));
    EXPECT_EQ(previewRow(0).last(), QLocale::c().toString(day, QStringLiteral("MMM d, yyyy")));
    click(QStringLiteral("cancelStockInPreviewButton"));
    settle();
}

// Leads the save through its refusals in order (nothing entered, no supplier, no invoice number)
// and then through the success, with the request count checked before and after.
TEST_F(StockInPreviewScreens, ConfirmChecksTheProfileAndSavesOnceThenCloses)
{
    openWith(InventoryConfig::fromProfile(QStringLiteral("enterprise")));
    // Nothing to receive: the review does not open.
    click(QStringLiteral("previewAndSaveButton"));
    settle();
    EXPECT_EQ(toasts.back().message, QStringLiteral("Please add inventory and then proceed"));
    EXPECT_FALSE(shownWidget(QStringLiteral("StockInPreviewDialog")));

    stockIn->setQuantity(QStringLiteral("flour"), QStringLiteral("25"));
    stockIn->setUnitCost(QStringLiteral("flour"), QStringLiteral("62.5"));
    stockIn->setQuantity(QStringLiteral("bun"), QStringLiteral("3"));
    stockIn->setTotalCost(QStringLiteral("bun"), QStringLiteral("100"));
    click(QStringLiteral("previewAndSaveButton"));
    settle();
    // The profile asks for a supplier and an invoice number: each refusal keeps the review open.
    click(QStringLiteral("confirmStockInButton"));
    settle();
    EXPECT_EQ(toasts.back().message, QStringLiteral("Supplier is required for your inventory profile."));
    pickFreshFarms(QStringLiteral("selectSupplierTile"));
    click(QStringLiteral("confirmStockInButton"));
    settle();
    EXPECT_EQ(toasts.back().message, QStringLiteral("Invoice number is required for your inventory profile."));
    EXPECT_TRUE(shownWidget(QStringLiteral("StockInPreviewDialog")));
    // None of the refused presses may have written anything, as a delivery stored without its
    // invoice would be the very thing the profile forbids.
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in").empty());
    type(QStringLiteral("invoiceFieldInput"), QStringLiteral("INV-2291"));
    type(QStringLiteral("notesFieldInput"), QStringLiteral("Morning delivery"));
    screenshot(QStringLiteral("stock_in_preview_dialog"));

    click(QStringLiteral("confirmStockInButton"));
    // While the save runs neither button answers: a second press sends nothing.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("confirmStockInButton"))->isEnabled());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("cancelStockInPreviewButton"))->isEnabled());
    ASSERT_TRUE(testsupport::waitUntil([&] { return stockIn->saved.value(); }));
    settle();
    EXPECT_FALSE(shownWidget(QStringLiteral("StockInPreviewDialog")));
    const auto posts = RemoteFixture::backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
    // Exactly one write, and in it one history line for each of the two products. The details
    // typed into the review travel beside the lines in documentMeta.
    ASSERT_EQ(posts.size(), 1u);
    const auto body = boost::json::parse(posts[0].body);
    EXPECT_EQ(body.at("historyLines").as_array().size(), 2u);
    EXPECT_EQ(body.at("documentMeta"), boost::json::parse(R"({"invoiceNumber":"INV-2291","notes":"Morning delivery",
        "supplierId":"v1"})"));
}

TEST_F(StockInPreviewScreens, TheSupplierIsChosenInThePickerAndShownAsAChip)
{
    // The standard profile is used, and no save is attempted: the test is about the picker and the
    // chip, not about what the profile requires.
    openWith(InventoryConfig::fromProfile(QStringLiteral("standard")));
    stockIn->setQuantity(QStringLiteral("bun"), QStringLiteral("3"));
    stockIn->setTotalCost(QStringLiteral("bun"), QStringLiteral("100"));
    click(QStringLiteral("previewAndSaveButton"));
    settle();
    ASSERT_TRUE(shownWidget(QStringLiteral("StockInPreviewDialog")));
    ASSERT_TRUE(shownWidget(QStringLiteral("selectSupplierTile")));
    EXPECT_TRUE(labelTexts(QStringLiteral("selectSupplierTile")).contains(QStringLiteral("Select supplier")));
    EXPECT_FALSE(shownWidget(QStringLiteral("selectedSupplierChip")));

    // Select with nothing chosen is refused and the picker stays; choosing Fresh Farms closes it.
    click(QStringLiteral("selectSupplierTile"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shownWidget(QStringLiteral("selectVendor_v1"));
    }));
    // Confirming with nothing chosen has to leave the picker open with a toast; if it closed, the
    // review would show the tile again with no explanation.
    click(QStringLiteral("selectVendorChoose"));
    settle();
    EXPECT_EQ(toasts.back().message, QStringLiteral("Please select an option and then proceed"));
    EXPECT_TRUE(shownWidget(QStringLiteral("SelectVendorMobView")));
    click(QStringLiteral("selectVendor_v1"));
    click(QStringLiteral("selectVendorChoose"));
    settle(std::chrono::milliseconds(400));
    EXPECT_FALSE(shownWidget(QStringLiteral("SelectVendorMobView")));
    EXPECT_EQ(stockIn->selectedSupplier.value().id, QStringLiteral("v1"));
    ASSERT_TRUE(shownWidget(QStringLiteral("selectedSupplierChip")));
    EXPECT_EQ(shownLabel(QStringLiteral("selectedSupplierName")), QStringLiteral("Fresh Farms Supply"));
    EXPECT_EQ(shownLabel(QStringLiteral("selectedSupplierContact")), QStringLiteral("0300"));
    screenshot(QStringLiteral("stock_in_review_supplier_chip"));

    // Change opens the picker again; closing it without a choice keeps the supplier.
    click(QStringLiteral("changeSupplierButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shownWidget(QStringLiteral("selectVendor_v1"));
    }));
    // Escape must close the picker alone. The review underneath stays, with the supplier chosen
    // before, which the three checks below confirm.
    press(Qt::Key_Escape);
    settle(std::chrono::milliseconds(400));
    EXPECT_FALSE(shownWidget(QStringLiteral("SelectVendorMobView")));
    EXPECT_TRUE(shownWidget(QStringLiteral("StockInPreviewDialog")));
    EXPECT_EQ(stockIn->selectedSupplier.value().id, QStringLiteral("v1"));

    // What the chip says of a supplier, whatever it holds.
    const struct {
        const char* name;
        VendorInfo supplier;
        bool chip;
        QString title;
        QString contact; // empty: no second line
    } rows[] = {
        {"name, contact and phone",
         VendorInfo{.id = QStringLiteral("v2"),
                    .name = QStringLiteral("Bakers Co"),
                    .contactPersonName = QStringLiteral("Sana"),
                    .phoneNo = QStringLiteral("0311")},
         true, QStringLiteral("Bakers Co"), QStringLiteral("Sana · 0311")},
        {"contact alone",
         VendorInfo{.id = QStringLiteral("v3"), .name = QStringLiteral("Dairy"), .contactPersonName = QStringLiteral("Ali")},
         true, QStringLiteral("Dairy"), QStringLiteral("Ali")},
        {"an id without a name", VendorInfo{.id = QStringLiteral("v4")}, true, QStringLiteral("Supplier"), {}},
        {"a name without an id",
         VendorInfo{.name = QStringLiteral("Walk-in seller")},
         true,
         QStringLiteral("Walk-in seller"),
         {}},
        {"nobody", VendorInfo::empty(), false, {}, {}},
    };
    for (const auto& r : rows) {
        // The supplier is set on the controller directly, which reaches combinations that the
        // scripted picker does not offer.
        stockIn->selectedSupplier.set(r.supplier);
        settle();
        EXPECT_EQ(shownWidget(QStringLiteral("selectedSupplierChip")), r.chip) << r.name;
        EXPECT_EQ(shownWidget(QStringLiteral("selectSupplierTile")), !r.chip) << r.name;
        if (!r.chip)
            continue;
        EXPECT_EQ(shownLabel(QStringLiteral("selectedSupplierName")), r.title) << r.name;
        EXPECT_EQ(shownLabel(QStringLiteral("selectedSupplierContact")), r.contact) << r.name;
    }
}

// The layout depends on the width of the section itself, not on the window's, so the threshold is
// checked on the body and the window is just the means to change it.
TEST_F(StockInPreviewScreens, TheReceiptsSitBesideTheSupplierOnAWideReviewAndUnderItOnANarrowOne)
{
    openWith(InventoryConfig::fromProfile(QStringLiteral("standard")));
    stockIn->setQuantity(QStringLiteral("bun"), QStringLiteral("3"));
    stockIn->setTotalCost(QStringLiteral("bun"), QStringLiteral("100"));
    click(QStringLiteral("previewAndSaveButton"));
    // The open review follows the window: wide, then narrowed to a phone's width.
    const struct {
        int windowWidth;
        bool beside;
    } rows[] = {{1280, true}, {500, false}, {1280, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.windowWidth);
        window()->setFixedSize(r.windowWidth, 800);
        settle(std::chrono::milliseconds(400));
        QWidget* body = shownNamed(QStringLiteral("supplierDocumentBody"));
        QWidget* column = shownNamed(QStringLiteral("supplierDocumentColumn"));
        QWidget* receipts = shownNamed(QStringLiteral("receiptImages"));
        ASSERT_TRUE(body && column && receipts);
        // The limit is 520 in design units and is scaled as the layout scales it, so the
        // expectation holds at other scales too.
        EXPECT_EQ(body->width() >= qRound(customSizeScaler(520)), r.beside) << body->width();
        EXPECT_EQ(shownWidget(QStringLiteral("supplierDocumentRule")), r.beside);
        if (r.beside) {
            // Side by side, the receipts start at the same height as the supplier column and are
            // as tall, with the rule in the space between them.
            EXPECT_EQ(receipts->y(), column->y());
            EXPECT_GT(receipts->x(), column->x() + column->width());
            EXPECT_EQ(receipts->height(), column->height());
            // Three parts of the width to two.
            EXPECT_NEAR(double(column->width()) / receipts->width(), 1.5, 0.1);
            screenshot(QStringLiteral("stock_in_review_wide"));
        } else {
            EXPECT_EQ(receipts->x(), column->x());
            // Stacked, the receipts begin exactly one gap of 12, scaled, below the column; an
            // overlap or a leftover of the wide layout would change this number.
            EXPECT_EQ(receipts->y(), column->y() + column->height() + qRound(customSizeScaler(12)));
            screenshot(QStringLiteral("stock_in_review_narrow"));
        }
    }
    click(QStringLiteral("cancelStockInPreviewButton"));
    window()->setFixedSize(kWindowSize);
}

} // namespace

namespace {

using invtest::cellTexts;

// Checks a whole report on its page, from the request to the figures, both tabs, the card's
// measurements and a refresh. The amounts in the reply are in minor units, and an amount that was
// not divided by 100 would be seen in each place.
TEST_F(InventoryScreens, InventoryReportShowsMinorUnitsAsCurrency)
{
    // The reply has irregular entries on purpose: an alert that is a string and not an object, a
    // supplier with blanks around it, a date in browser form, a date that cannot be read, and a
    // line without quantities before and after.
    RemoteFixture::backend.on("POST", "/api/v1/reports/inventory-product",
                              ScriptedReply::json(200, invtest::envelope(R"J({"ProductInventoryReport":{"scope":"all",
        "overview":{"totalSkus":42,"totalStockQty":1830,"totalStockValueMinor":9876550,"inStockCount":38,"lowStockCount":3,"outOfStockCount":1},
        "summary":{"totalRecords":6,"totalStockIn":120,"totalStockOut":45,"netQuantityChange":75,"totalPurchaseValueMinor":1562550},
        "stockAlerts":[{"productName":"Cooking Oil","currentQty":0,"stockStatus":"OUT_OF_STOCK"},
                       {"productName":"Flour (Atta)","currentQty":35,"stockStatus":"low_stock"},"not a row"],
        "topProductsByStockIn":[{"productName":"Flour (Atta)","quantity":25,"amountMinor":156250}],
        "history":[{"createdDate":"2026-12-18T09:30:00Z","productName":"Flour (Atta)","eventType":"stock_purchase","quantity":25,
                    "quantityBefore":10,"quantityAfter":35,"lineTotalCostMinor":156250,"vendorName":"  Fresh Farms Supply "},
                   {"createdDate":"Fri Dec 18 2026 17:10:00 GMT+0500 (Pakistan Standard Time)","productName":"Classic Beef Burger",
                    "eventType":"sale","quantity":3,"quantityBefore":105,"quantityAfter":102,"lineTotalCostMinor":0,
                    "perUnitPrice":12.5,"vendorName":"Unknown Vendor"},
                   {"createdDate":"soon","productName":"Cola Can","eventType":"adjustment","quantity":1,"perUnitPrice":40}]}})J")));
    auto report = std::make_shared<InventoryReportController>(business);
    showPage([&] { return new InventoryReportWebView(report); });
    await(report->loadReport());
    settle();
    const auto body =
        boost::json::parse(RemoteFixture::backend.requestsTo("POST", "/api/v1/reports/inventory-product").at(0).body);
    EXPECT_EQ(body.at("businessId").as_string(), "b1");
    EXPECT_FALSE(body.as_object().contains("productId"));
    // 9,876,550 minor units are Rs. 98765.5, never Rs. 9876550: the amount's plain text behind the prefix.
    EXPECT_EQ(find<QLabel>(QStringLiteral("kpiValue"))->text(), QStringLiteral("Rs. 98765.5"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("kpiPurchase"))->text(), QStringLiteral("Rs. 15625.5"));

    auto* alerts = dynamic_cast<InventoryReportTable*>(find<QWidget>(QStringLiteral("reportAlertsTable")));
    ASSERT_NE(alerts, nullptr);
    // The string among the alerts still takes a row, filled with defaults: a dash for the name, 0
    // and "In Stock". It is neither skipped nor allowed to stop the table.
    ASSERT_EQ(alerts->rowCount(), 3);
    EXPECT_EQ(cellTexts(alerts->rowAt(0)), (QStringList{"Cooking Oil", "0", "Out of Stock"}));
    EXPECT_EQ(cellTexts(alerts->rowAt(1)), (QStringList{"Flour (Atta)", "35", "Low Stock"}));
    EXPECT_EQ(cellTexts(alerts->rowAt(2)), (QStringList{"—", "0", "In Stock"}));
    auto* top = dynamic_cast<InventoryReportTable*>(find<QWidget>(QStringLiteral("reportTopProductsTable")));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(cellTexts(top->rowAt(0)), (QStringList{"Flour (Atta)", "25", "Rs. 1562.5"}));
    // Top to bottom under the bar: the scope, the product filter, the periods, the figures; the
    // periods scroll with the report.
    int above = -1;
    // Each part must start lower than the one before it. The first is compared with -1, so it may
    // stand at the very top of the window.
    for (const char* name : {"reportScopeBanner", "reportProductFilter", "reportChip1Month", "reportKpis"}) {
        QWidget* part = find<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(part, nullptr) << name;
        const int at = part->mapTo(window(), QPoint(0, 0)).y();
        EXPECT_GT(at, above) << name;
        above = at;
    }
    EXPECT_TRUE(find<QWidget>(QStringLiteral("reportBodyRegion"))->parentWidget()->isAncestorOf(find<QWidget>(QStringLiteral("reportChip1Month"))));
    screenshot(QStringLiteral("inventory_report"));

    ASSERT_TRUE(shownWidget(QStringLiteral("reportTabStrip")));
    click(QStringLiteral("scrollTab1"));
    settle();
    EXPECT_EQ(report->mainTabIndex.value(), 1);
    auto* history = dynamic_cast<InventoryReportTable*>(find<QWidget>(QStringLiteral("reportHistoryTable")));
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    // The first tab's table is hidden, not removed, so the pointer taken before the switch can
    // still be asked.
    EXPECT_FALSE(top->isVisible());
    ASSERT_EQ(history->rowCount(), 3);
    // The first two cells are the product and the date, so mid(2) starts at the event. The
    // supplier arrives with blanks around it and must be shown without them.
    const QStringList purchase = cellTexts(history->rowAt(0));
    const QStringList sale = cellTexts(history->rowAt(1));
    EXPECT_EQ(purchase.mid(2), (QStringList{"stock_purchase", "25", "10", "35", "Fresh Farms Supply", "Rs. 1562.5"}));
    // A cost of 0 is the line's cost even with a unit price beside it; without one the unit price shows.
    EXPECT_EQ(sale.mid(2), (QStringList{"sale", "3", "105", "102", "—", "Rs. 0"}));
    // The date "soon" becomes a dash, missing quantities become 0, and without a line cost the
    // unit price of 40 is shown as it stands, not divided by 100.
    EXPECT_EQ(cellTexts(history->rowAt(2)).mid(1), (QStringList{"—", "adjustment", "1", "0", "0", "—", "Rs. 40"}));
    // 09:30 UTC and 17:10 at +05:00 are shown on one business clock.
    EXPECT_NE(purchase[1], QStringLiteral("—"));
    // 17:10 at GMT+0500 is 12:10 UTC. On the business's clock this is still 18 December, whatever
    // zone the machine is set to.
    EXPECT_TRUE(sale[1].startsWith(QStringLiteral("18 Dec 2026"))) << sale[1].toStdString();
    screenshot(QStringLiteral("inventory_report_history"));
    // In the card, only the tab strip is inset (12 on every side); the tables run to its edges.
    {
        QWidget* card = find<QWidget>(QStringLiteral("reportTablesCard"));
        QWidget* strip = find<QWidget>(QStringLiteral("reportTabStrip"));
        QWidget* tables = find<QWidget>(QStringLiteral("reportTablesContent"));
        ASSERT_TRUE(card && strip && tables);
        const QRect inside = card->contentsRect(); // within the card's one-pixel border
        const QPoint stripAt = strip->mapTo(card, QPoint(0, 0));
        EXPECT_EQ(stripAt, inside.topLeft() + QPoint(12, 12));
        // The right edge of a QRect is its last pixel, left plus width minus 1. The strip's last
        // pixel is worked out the same way, so exactly 12 pixels lie between the two.
        EXPECT_EQ(inside.right() - (stripAt.x() + strip->width() - 1), 12);
        const QPoint tablesAt = tables->mapTo(card, QPoint(0, 0));
        EXPECT_EQ(tablesAt, QPoint(inside.left(), stripAt.y() + strip->height() + 12));
        EXPECT_EQ(tables->width(), inside.width());
    }
    // The sideways bar that columns wider than the table bring takes no room from the page's rows:
    // beside an open side menu the rows have the room they have when the columns fit the window.
    auto* historyGrid = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("reportHistoryTableGrid")));
    ASSERT_NE(historyGrid, nullptr);
    const QSize reportWindow = window()->size();
    // Holds the room at full width first and at 760 second. The loop relies on that order, as the
    // scroll bar is expected just in the second round.
    std::vector<int> roomForRows;
    int rowHeight = 0;
    for (const int width : {reportWindow.width(), 760}) {
        SCOPED_TRACE(width);
        window()->setFixedSize(width, reportWindow.height());
        settle();
        grid::DataTableView* rowsView = historyGrid->table();
        const QScrollBar* sideways = rowsView->horizontalScrollBar();
        EXPECT_EQ(sideways->isVisible(), width < reportWindow.width()) << "the columns overflow only beside the menu";
        // In the view's own coordinates: where the rows start, and where the bar (or the view) begins.
        const int rowsTop = rowsView->viewport()->mapTo(rowsView, QPoint(0, 0)).y();
        // When the sideways bar is visible the room ends where the bar starts, otherwise where the
        // viewport ends. Measuring the viewport alone would miss a bar that is drawn over the
        // rows.
        const int below = sideways->isVisible() ? sideways->mapTo(rowsView, QPoint(0, 0)).y()
                                                : rowsTop + rowsView->viewport()->height();
        roomForRows.push_back(below - rowsTop);
        rowHeight = rowsView->rowHeight(0);
    }
    EXPECT_EQ(roomForRows.at(1), roomForRows.at(0));
    // Equal room in both widths could also mean too little in both, so the first is compared with
    // the height of the three rows.
    EXPECT_GE(roomForRows.at(0), history->rowCount() * rowHeight - 1) << "the three rows, less the frame's own pixel";
    screenshot(QStringLiteral("inventory_report_history_narrow"), history);
    window()->setFixedSize(reportWindow);
    settle();

    // A refresh shows the report's shimmering shape in place of the old figures until its reply.
    ScriptedReply slow = ScriptedReply::json(200, invtest::envelope(R"J({"ProductInventoryReport":{"scope":"all",
        "overview":{"totalSkus":42,"totalStockQty":1830}}})J"));
    // The delay keeps the reply away long enough for the loading shape to be seen; an immediate
    // answer could replace it before the first check.
    slow.delay = std::chrono::milliseconds(1500);
    RemoteFixture::backend.on("POST", "/api/v1/reports/inventory-product", slow);
    // Spawned, because the state to be checked exists while the refresh is still running. The
    // second wait below then lets it finish before the controller is closed.
    fw::spawn(report->refreshAll(), QStringLiteral("test.report.refresh"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shownWidget(QStringLiteral("reportBodyLoading"));
    }));
    EXPECT_NE(dynamic_cast<ReportBodySkeleton*>(find<QWidget>(QStringLiteral("reportBodyLoading"))), nullptr);
    EXPECT_FALSE(shownWidget(QStringLiteral("reportKpis"))) << "no figures of the old load meanwhile";
    screenshot(QStringLiteral("inventory_report_loading"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shownWidget(QStringLiteral("reportKpis"));
    }));
    report->close();
}

// The scope comes from the id given to the controller, and the page drops what makes no sense for
// a single product: the product column, the tabs and the alerts.
TEST_F(InventoryScreens, OneProductsReportShowsItsHistoryAloneWithoutTheProductColumn)
{
    RemoteFixture::backend.on("POST", "/api/v1/reports/inventory-product",
                              ScriptedReply::json(200, invtest::envelope(R"J({"ProductInventoryReport":{"scope":"product",
        "product":{"productName":"Flour (Atta)","currentQty":35,"stockValueMinor":206255,"stockStatus":"low_stock"},
        "history":[{"createdDate":"2026-12-18T09:30:00Z","productName":"Flour (Atta)","eventType":"stock_purchase","quantity":25,
                    "quantityBefore":10,"quantityAfter":35,"lineTotalCostMinor":156250}]}})J")));
    auto report = std::make_shared<InventoryReportController>(business, QStringLiteral("flour"), QStringLiteral("Flour (Atta)"));
    showPage([&] { return new InventoryReportWebView(report); });
    await(report->loadReport());
    settle();
    auto* history = dynamic_cast<InventoryReportTable*>(find<QWidget>(QStringLiteral("reportHistoryTable")));
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    ASSERT_EQ(history->rowCount(), 1);
    // The report on all products has eight cells in a history row. Without the product there are
    // seven, and the event moves from index 2 to index 1, behind the date.
    EXPECT_EQ(cellTexts(history->rowAt(0)).size(), 7);
    EXPECT_EQ(cellTexts(history->rowAt(0))[1], QStringLiteral("stock_purchase"));
    EXPECT_FALSE(shownWidget(QStringLiteral("reportTabStrip")));
    EXPECT_FALSE(shownWidget(QStringLiteral("scrollTab0")));
    // The alerts are of the business's items: one product's report leaves the section out.
    for (QWidget* w : QApplication::allWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("reportAlertsTable") && w->isVisible());
    report->close();
}

// The table block's tabs and tables wait under their placeholders: the tabs while the period
// changes or everything is read again, the tables while a report loads that replaces nothing
// shown, or comes with a new period or a refresh.
TEST_F(InventoryScreens, TheTablesBlockWaitsUnderItsPlaceholdersAsTheReportIsReadAgain)
{
    // The block is shown by itself, without the report page around it, so its two placeholders can
    // be told apart from the page's own loading shape.
    RemoteFixture::backend.on("POST", "/api/v1/reports/inventory-product",
                              ScriptedReply::json(200, invtest::envelope(R"J({"ProductInventoryReport":{"scope":"all",
        "overview":{"totalSkus":2},"topProductsByStockIn":[{"productName":"Flour (Atta)","quantity":25,"amountMinor":156250}]}})J")));
    auto report = std::make_shared<InventoryReportController>(business);
    showPage([&] { return new InventoryReportTabbedTables(report); });
    settle();
    // These cases must run before a report is loaded, because the same flags mean something else
    // afterwards: a first load covers the tables, but a reload over a shown report does not.
    const struct {
        const char* name;
        bool loading, refreshing, rangeChanging;
        bool tabsWait, tablesWait;
    } before[] = {
        {"nothing loaded, nothing loading", false, false, false, false, false},
        {"the first load", true, false, false, false, true},
    };
    // Takes its row as auto because the two tables have separate unnamed struct types. The flags
    // are set by hand, and for each row the controller's answer and the widgets on screen are both
    // checked, so a fault can be traced to one side or the other.
    const auto check = [&](const auto& r) {
        report->isLoading.set(r.loading);
        report->isRefreshing.set(r.refreshing);
        report->isRangeChanging.set(r.rangeChanging);
        settle();
        EXPECT_EQ(report->showRangeTabsShimmer(), r.tabsWait) << r.name;
        EXPECT_EQ(report->showMainTabContentShimmer(), r.tablesWait) << r.name;
        EXPECT_EQ(shownWidget(QStringLiteral("shimmerTabLoader")), r.tabsWait) << r.name;
        EXPECT_EQ(shownWidget(QStringLiteral("scrollTab0")), !r.tabsWait) << r.name;
        EXPECT_EQ(shownWidget(QStringLiteral("reportTablesShimmer")), r.tablesWait) << r.name;
        EXPECT_EQ(shownWidget(QStringLiteral("reportTopProductsTable")), !r.tablesWait) << r.name;
    };
    for (const auto& r : before)
        check(r);
    // The last row left the flag up with no load behind it. It is taken down so that the real load
    // starts from an idle controller.
    report->isLoading.set(false);
    await(report->loadReport());
    settle();
    ASSERT_TRUE(report->hasReportData());
    const struct {
        const char* name;
        bool loading, refreshing, rangeChanging;
        bool tabsWait, tablesWait;
    } after[] = {
        {"shown", false, false, false, false, false},
        {"a reload over what is shown", true, false, false, false, false},
        {"a new period", true, false, true, true, true},
        {"a refresh", true, true, false, true, true},
        {"a refresh whose report is in, the products still loading", false, true, false, true, false},
    };
    for (const auto& r : after)
        check(r);
    report->isRefreshing.set(false);
    report->isLoading.set(false);
    report->close();
}

// Whether a loaded report has anything to show, by scope; the tab block's two tabs; the export's
// name of the scope.
TEST_F(InventoryScreens, TheReportSaysWhetherItHasContentAndNamesItsExportByScope)
{
    // Two controllers, one for all products and one for the flour, since the same report object is
    // judged by different fields in each scope.
    auto all = std::make_shared<InventoryReportController>(business);
    auto one = std::make_shared<InventoryReportController>(business, QStringLiteral("flour"), QStringLiteral("Flour (Atta)"));
    // For all products the stock items and the lists decide, and the record count in the summary
    // does not: a list in place of the overview is taken as absent, and the 4 records beside it
    // change nothing. For one product it is the stock on hand, the movements or a trend point.
    const struct {
        const char* name;
        bool allProducts;
        const char* report;
        bool content;
    } rows[] = {
        {"nothing loaded", true, "{}", false},
        {"all: stock items", true, R"({"overview":{"totalSkus":3}})", true},
        {"all: no stock items, no rows", true, R"({"overview":{"totalSkus":0},"history":[]})", false},
        {"all: a list with a row", true, R"({"overview":{},"stockAlerts":[{}]})", true},
        {"all: a list where a map belongs", true, R"({"overview":[1],"summary":{"totalRecords":4}})", false},
        {"one: nothing in stock, no movements", false, R"({"product":{"currentQty":0},"summary":{"totalRecords":0}})", false},
        {"one: stock on hand", false, R"({"product":{"currentQty":2}})", true},
        {"one: movements only", false, R"({"product":{},"summary":{"totalRecords":1}})", true},
        {"one: a trend point", false, R"({"stockTrend":[{"date":"2026-01-01","qty":0}]})", true},
    };
    for (const auto& r : rows) {
        auto& c = r.allProducts ? *all : *one;
        c.report = boost::json::parse(r.report).as_object();
        EXPECT_EQ(c.hasVisibleReportContent(), r.content) << r.name;
    }

    // The block has two tabs, 0 and 1. The indexes 2 and -1 must be ignored, or the page would
    // have a tab chosen that does not exist; the 0 at the end is valid and leaves the first tab
    // chosen.
    for (const int index : {2, -1, 0})
        all->onMainTabClicked(index);
    EXPECT_EQ(all->mainTabIndex.value(), 0);
    all->onMainTabClicked(1);
    EXPECT_EQ(all->mainTabIndex.value(), 1);

    // 09:05 on 3 March 2025: hour and minute without leading zeros.
    const QDateTime at(QDate(2025, 3, 3), QTime(9, 5));
    EXPECT_EQ(all->exportBaseName(at), QStringLiteral("inventory_report_all_products_2025_03_03_95"));
    // The name in the report goes before the name given to the controller. In "Café Latte (500g)!"
    // the accented letter is dropped, not replaced, which leaves "Caf_Latte_500g".
    one->report = boost::json::parse(R"({"product":{"productName":"Café Latte (500g)!"}})").as_object();
    EXPECT_EQ(one->exportBaseName(at), QStringLiteral("inventory_report_Caf_Latte_500g_2025_03_03_95"));
    one->report = boost::json::parse(R"({"product":{}})").as_object();
    EXPECT_EQ(one->exportBaseName(at), QStringLiteral("inventory_report_Flour_Atta_2025_03_03_95"))
        << "the chosen product's name";
    // A name that is there but has no usable character does not fall back to the chosen product's
    // name; it becomes "inventory".
    one->report = boost::json::parse(R"({"product":{"productName":"%%%"}})").as_object();
    EXPECT_EQ(one->exportBaseName(at), QStringLiteral("inventory_report_inventory_2025_03_03_95"));
}

// The range runs from the first of the month to the end of the given day, not to the end of the
// month: for 10 February it ends on the 10th, not on the 28th.
TEST(InventoryReportPeriod, ThisMonthEndsToday)
{
    // The last day of a month with 31 days, where the given day and the month's end are the same,
    // so both ways of counting agree here and the second date below tells them apart.
    const auto may = InventoryReportController::monthOf(QDate(2026, 5, 31));
    // The business's days (UTC+5 without a business), whatever zone the device keeps.
    EXPECT_EQ(may.start, QDateTime(QDate(2026, 5, 1), QTime(0, 0), BusinessDateTime::zone()));
    // The end is the last millisecond of the day, so movements late on that day are still within
    // the range.
    EXPECT_EQ(may.end, QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59, 999), BusinessDateTime::zone()));
    const auto mid = InventoryReportController::monthOf(QDate(2026, 2, 10));
    EXPECT_EQ(mid.end.date(), QDate(2026, 2, 10));
    EXPECT_EQ(mid.kind, DateRangeKind::monthly);
}

} // namespace
