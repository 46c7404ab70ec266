// The composite cost breakdown on screen: a variation's card opens on its header and shows its
// option groups, its components and its own total; the options read with their price and a
// "Required" badge, a single-choice group keeps one option; components name their unit. In the
// inventory mode each variation with a recipe gets its own history of that recipe.
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "framework/feedback.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>

#include <algorithm>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Joins the scripted back end of the inventory tests with a window to show pages in, so that a
// test can follow a reply all the way to the text on screen.
class CompositeCostBreakdown : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    // The price is in whole rupees: 40 shows as "Rs. 40.00". The histories below count in
    // hundredths, where 300 is 3.00. The quantity multiplies the price in the options total.
    static OptionItem option(const char* id, const char* name, int64_t price, int64_t quantity, bool isDefault, bool free)
    {
        OptionItem o;
        o.id = QString::fromLatin1(id);
        o.name = QString::fromLatin1(name);
        o.price = price;
        o.quantity = quantity;
        o.isDefault = isDefault;
        o.isFree = free;
        return o;
    }
    // The texts of the labels inside `box`, in their order.
    static QStringList textsIn(const QWidget* box)
    {
        QStringList out;
        for (const QLabel* l : box->findChildren<QLabel*>())
            if (l->isVisibleTo(box->window()))
                out << l->text();
        return out;
    }
    // Flour at 3.00 a unit, cheese at 5.00; each history read answers only for the materials it names.
    void answerFlourAndCheese()
    {
        auto& server = RemoteFixture::backend;
        // The reply is put together per request, because one read may ask for flour, cheese or
        // both, and a record for a material not asked for would blur which history is which.
        server.onRequest("GET", "/api/v1/inventory-reads/history-in-range", [](const testsupport::RecordedRequest& r) {
            std::string records;
            // Puts a comma before each record but the first, so the list stays valid JSON with
            // none, one or two records.
            auto add = [&](const char* json) { records += (records.empty() ? "" : ",") + std::string(json); };
            if (r.target.find("flour") != std::string::npos)
                add(R"({"productId":"flour","productName":"Flour","createdDate":"2026-01-02T10:00:00Z","quantity":10,)"
                    R"("purchaseUnitCostMinor":300,"newAverageUnitCostMinor":300})");
            if (r.target.find("cheese") != std::string::npos)
                add(R"({"productId":"cheese","productName":"Cheese","createdDate":"2026-01-03T10:00:00Z","quantity":4,)"
                    R"("purchaseUnitCostMinor":500,"newAverageUnitCostMinor":500})");
            return testsupport::ScriptedReply::json(200, invtest::envelope(R"({"InventoryHistory":[)" + records + "]}"));
        });
        // The averages here equal those in the history records, so today's cost and the last
        // recorded cost agree in the totals the tests expect.
        server.on("POST", "/api/v1/inventory-reads/stock-lookup",
                  testsupport::ScriptedReply::json(200, invtest::envelope(R"J({"inventoryInfoDataMap":{
                      "flour":{"productId":"flour","averageUnitCostMinor":300,"totalQuantity":10},
                      "cheese":{"productId":"cheese","averageUnitCostMinor":500,"totalQuantity":4}}})J")));
    }
    // Goes through all widgets of the name and returns the first visible one, since several can
    // share a name or be hidden. Null therefore means "not on screen", and the tests use it to
    // check that something is absent.
    QWidget* shownNamed(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(CompositeCostBreakdown, AVariationsCardOpensOnItsHeaderWithItsOptionsComponentsAndTotal)
{
    Product pizza = Product::empty();
    pizza.id = QStringLiteral("pz");
    pizza.productName = QStringLiteral("Pizza");
    pizza.productType = QStringLiteral("CP");
    CombinedVariant small;
    small.id = QStringLiteral("s");
    small.combinedTitle = QStringLiteral("Small");
    // Three kinds of component: one with a known unit, one whose unit code is unknown, and one
    // with neither name nor unit. Their costs are 300, 20 and 5.
    small.compositeProducts = {{QStringLiteral("flour"), QStringLiteral("Flour"), 2, 150, QStringLiteral("UNIT_KILOGRAM")},
                               {QStringLiteral("oil"), QStringLiteral("Oil"), 1, 20, QStringLiteral("NO_SUCH_UNIT")},
                               {QStringLiteral("salt"), QString(), 1, 5, QString()}};
    OptionGroup crust;
    crust.id = QStringLiteral("crust");
    crust.title = QStringLiteral("Crust");
    crust.description = QStringLiteral("Pick one");
    crust.isRequired = true;
    crust.selectionType = QStringLiteral("single");
    // The thick crust is chosen at the start and costs 40 × 3 = 120. The thin one is free, so
    // switching to it takes the options cost to zero.
    crust.options = {option("thick", "Thick", 40, 3, true, false), option("thin", "Thin", 0, 1, false, true)};
    small.optionGroups = {crust};
    CombinedVariant bare; // neither components nor option groups: no card
    bare.id = QStringLiteral("b");
    bare.combinedTitle = QStringLiteral("Bare");
    pizza.variations.combinedVariants = {small, bare};
    // The controller is shared with the page, so the test can still reach it after the page is
    // built and close it at the end.
    auto controller = std::make_shared<CompositeCostController>(pizza, QStringLiteral("b1"), false);
    showPage([&] { return new CompositeCostWebView(controller); });
    settle();

    ASSERT_NE(shownNamed(QStringLiteral("costVariation_0")), nullptr);
    // The second variation has neither components nor option groups, so it is left out altogether
    // and not shown as an empty card.
    EXPECT_EQ(shownNamed(QStringLiteral("costVariation_1")), nullptr) << "a variation with nothing to cost has no card";
    EXPECT_NE(shownNamed(QStringLiteral("costVariationClosed")), nullptr);
    EXPECT_EQ(shownNamed(QStringLiteral("costVariationTotal_0")), nullptr) << "every card starts closed";

    click(QStringLiteral("costVariationHeader_0"));
    settle();
    ASSERT_NE(shownNamed(QStringLiteral("costVariationOpen")), nullptr);
    QWidget* total = shownNamed(QStringLiteral("costVariationTotal_0"));
    ASSERT_NE(total, nullptr);
    // 2 × 150 + 1 × 20 + 1 × 5 of components; the default thick crust at 40 three times.
    EXPECT_EQ(textsIn(total), (QStringList{QStringLiteral("Raw Materials:"), QStringLiteral("Rs. 325.00"), QStringLiteral("Options:"),
                                           QStringLiteral("Rs. 120.00"), QStringLiteral("Total:"), QStringLiteral("Rs. 445.00")}));
    EXPECT_NE(shownNamed(QStringLiteral("costGroupRequired")), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(shownNamed(QStringLiteral("costGroupDescription")))->text(), QStringLiteral("Pick one"));
    auto* thick = dynamic_cast<GenericCheckbox*>(shownNamed(QStringLiteral("costOption_crust_thick")));
    auto* thin = dynamic_cast<GenericCheckbox*>(shownNamed(QStringLiteral("costOption_crust_thin")));
    ASSERT_NE(thick, nullptr);
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(thick->labelWidget()->text(), QStringLiteral("Thick (+Rs. 40.00)"));
    EXPECT_TRUE(textsIn(thick).contains(QStringLiteral("Rs. 40.00"))) << "the unit price again at the row's end";
    EXPECT_EQ(thin->labelWidget()->text(), QStringLiteral("Thin (Free)"));
    EXPECT_TRUE(thick->value());
    EXPECT_FALSE(thin->value());
    // The components name the unit they are counted in; an unknown code reads as itself.
    QWidget* card = shownNamed(QStringLiteral("costVariation_0"));
    const QStringList shown = textsIn(card);
    for (const char* text : {"Kilogram (kg)", "NO_SUCH_UNIT", "N/A"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    screenshot(QStringLiteral("composite_cost_variation_open"));

    // One crust at a time: the free thin one replaces the thick one, and the options cost goes.
    QTest::mouseClick(thin, Qt::LeftButton);
    settle();
    // Looked up again and not reused, because the change of option may have rebuilt the totals and
    // left the earlier pointer stale.
    total = shownNamed(QStringLiteral("costVariationTotal_0"));
    ASSERT_NE(total, nullptr);
    // With an options cost of zero the "Options:" row disappears instead of reading as 0.00, and
    // the total equals the raw materials.
    EXPECT_EQ(textsIn(total), (QStringList{QStringLiteral("Raw Materials:"), QStringLiteral("Rs. 325.00"), QStringLiteral("Total:"),
                                           QStringLiteral("Rs. 325.00")}));
    // The checkboxes are also found afresh by name, for the same reason as the total.
    EXPECT_TRUE(dynamic_cast<GenericCheckbox*>(shownNamed(QStringLiteral("costOption_crust_thin")))->value());
    EXPECT_FALSE(dynamic_cast<GenericCheckbox*>(shownNamed(QStringLiteral("costOption_crust_thick")))->value());

    click(QStringLiteral("costVariationHeader_0"));
    settle();
    EXPECT_EQ(shownNamed(QStringLiteral("costVariationTotal_0")), nullptr) << "the header closes the card again";
    controller->close();
}

// Each variation with a recipe has a card of its own history, read for its own materials: named
// by its display name, else its combined title, else its place among all the variations; the
// explanation stands on the first card only. Without any recipe there is nothing to read.
TEST_F(CompositeCostBreakdown, TheInventoryHistoryIsDrawnOncePerVariationWithARecipe)
{
    auto& server = RemoteFixture::backend;
    answerFlourAndCheese();
    // The recipe's own price is 1, unlike the 3.00 and 5.00 of the history, so the expected totals
    // can only come from the inventory's costs and not from the catalogue's.
    const CompositeProductInfo flour{QStringLiteral("flour"), QStringLiteral("Flour"), 2, 1, QStringLiteral("g")};
    const CompositeProductInfo cheese{QStringLiteral("cheese"), QStringLiteral("Cheese"), 1, 1, QStringLiteral("g")};
    // Every variant gets the title "Pizza", which must not show up as a card's name: with the
    // other two names empty, the card is called by its place.
    auto variant = [](const char* display, const char* combined, std::vector<CompositeProductInfo> parts) {
        CombinedVariant v;
        v.displayName = QString::fromUtf8(display);
        v.combinedTitle = QString::fromUtf8(combined);
        v.title = QStringLiteral("Pizza");
        v.compositeProducts = std::move(parts);
        return v;
    };
    // Has an option to pay for but no materials, so it has no history to read and gets no card in
    // the inventory mode.
    CombinedVariant optionsOnly = variant("Plain", "Plain", {});
    OptionGroup sauce;
    sauce.id = QStringLiteral("sauce");
    sauce.options = {option("bbq", "BBQ", 30, 1, true, false)};
    optionsOnly.optionGroups = {sauce};

    // What one history has to show, in the order the cards stand on the page.
    struct Card {
        QString title;
        QString chartTitle;
        bool explains;
        QString total; // the latest point: today's average costs
    };
    // One product and the page expected for it. The cards and the message exclude each other: a
    // row with histories has an empty message, and a row with a message has no cards.
    struct Row {
        const char* name;
        std::vector<CompositeProductInfo> parts; // the product's own recipe
        std::vector<CombinedVariant> variants;
        std::vector<Card> cards;                 // empty title: the product's own history, no card
        QString message;                         // shown instead, when no history is drawn
        std::vector<std::string> materialsRead;  // each history read's materials, sorted (they run side by side)
    };
    // The totals are 2 × 3.00 = 6.00 for flour, 1 × 5.00 for cheese and 11.00 for both. The third
    // variant has no name and is called "Variation 3" although its card is the second, because
    // places count every variation. In the second row the product has a flour recipe of its own,
    // yet it is not used, since the product has variations. "%2C" is the comma between two ids as
    // the address encodes it.
    const Row rows[] = {
        {"variations, two of four with a recipe and one with options only",
         {},
         {variant("Small Pizza", "Pizza(Small)", {flour}), optionsOnly, variant("", "", {cheese}),
          variant("", "Pizza(Large)", {flour, cheese})},
         {{QStringLiteral("Small Pizza"), QStringLiteral("Small Pizza — cost over time"), true, QStringLiteral("Rs. 6.00")},
          {QStringLiteral("Variation 3"), QStringLiteral("Variation 3 — cost over time"), false, QStringLiteral("Rs. 5.00")},
          {QStringLiteral("Pizza(Large)"), QStringLiteral("Pizza(Large) — cost over time"), false, QStringLiteral("Rs. 11.00")}},
         {},
         {"productIds=cheese", "productIds=flour", "productIds=flour%2Ccheese"}},
        {"variations without any recipe", {flour}, {optionsOnly}, {},
         QStringLiteral("No raw materials found for inventory cost analysis."), {}},
        {"no variations, a recipe of its own", {flour, cheese}, {},
         {{QString(), QStringLiteral("Composite cost over time"), true, QStringLiteral("Rs. 11.00")}}, {},
         {"productIds=flour%2Ccheese"}},
        {"no variations, no recipe", {}, {}, {}, QStringLiteral("No raw materials found for inventory cost analysis."), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The back end serves all rows, so its record of requests is emptied to let each row count
        // only its own reads.
        server.clearRequests();
        Product pizza = Product::empty();
        pizza.id = QStringLiteral("pz");
        pizza.productName = QStringLiteral("Pizza");
        pizza.productType = QStringLiteral("CP");
        pizza.compositeProducts = row.parts;
        pizza.variations.combinedVariants = row.variants;
        auto controller = std::make_shared<CompositeCostController>(pizza, QStringLiteral("b1"), true);
        showPage([&] { return new CompositeCostWebView(controller); });
        settle();
        click(QStringLiteral("inventoryModeChip"));
        // Each try settles the screen first, so finished replies reach the controller. A row
        // without a recipe has no histories, so its loop checks nothing and the wait ends at once.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            for (const auto& h : controller->histories())
                if (h->isLoading.value() || h->points.empty())
                    return false;
            return true;
        }));
        settle();
        std::vector<std::string> read;
        for (const auto& r : server.requestsTo("GET", "/api/v1/inventory-reads/history-in-range")) {
            const size_t at = r.target.find("productIds=");
            const size_t end = at == std::string::npos ? at : r.target.find('&', at);
            // Cuts the product ids out of the address, up to the next "&" or the end. An address
            // without them is kept whole, so it shows in the failed comparison.
            read.push_back(at == std::string::npos ? r.target
                                                   : r.target.substr(at, end == std::string::npos ? end : end - at));
        }
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, row.materialsRead);

        std::vector<QWidget*> panels;
        for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("costHistoryPanel")))
            if (w->isVisible())
                panels.push_back(w);
        // Fatal on purpose: the loop below uses the index of a card for the panels too, so the two
        // counts have to match first.
        ASSERT_EQ(panels.size(), row.cards.size());
        for (size_t i = 0; i < row.cards.size(); ++i) {
            SCOPED_TRACE(i);
            const Card& want = row.cards[i];
            // The number in the name counts the cards drawn, not the variations: "Variation 3"
            // stands in card 1.
            QWidget* card = shownNamed(QStringLiteral("costHistoryCard_%1").arg(i));
            if (want.title.isEmpty()) {
                EXPECT_EQ(card, nullptr) << "the product's own history stands alone";
            } else {
                ASSERT_NE(card, nullptr);
                EXPECT_TRUE(card->isAncestorOf(panels[i]));
                EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("costHistoryCardTitle"))->text(), want.title);
            }
            auto* chart = panels[i]->findChild<QdBarLineChartCard*>(QStringLiteral("costHistoryChart"));
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(chart->config().title, want.chartTitle);
            auto* explanation = panels[i]->findChild<QLabel*>(QStringLiteral("costHistoryExplanation"));
            // An explanation that was never created and one that is hidden are treated alike; only
            // a visible one counts as explaining.
            EXPECT_EQ(explanation != nullptr && explanation->isVisible(), want.explains);
            EXPECT_EQ(panels[i]->findChild<QLabel*>(QStringLiteral("costPointTotal"))->text(),
                      QStringLiteral("Total cost: ") + want.total);
        }
        auto* message = static_cast<QLabel*>(shownNamed(QStringLiteral("historyMessage")));
        // No message on screen reads as an empty text, which is what the rows with histories
        // expect.
        EXPECT_EQ(message ? message->text() : QString(), row.message);
        if (row.cards.size() == 3)
            screenshot(QStringLiteral("composite_cost_history_per_variation"));
        // Back to the catalogue prices and again: every history is read once.
        click(QStringLiteral("catalogModeChip"));
        click(QStringLiteral("inventoryModeChip"));
        settle();
        // The count covers the first visit and the return together, so one more read on coming
        // back would make it larger than the row's list.
        EXPECT_EQ(server.requestsTo("GET", "/api/v1/inventory-reads/history-in-range").size(), row.materialsRead.size());
        controller->close();
    }
}

// The inventory history asked for while the page's product is still being read: the read
// product's recipe replaces the one handed over, and it is that recipe's history that is read
// and drawn, not an empty panel waiting for a read nobody started.
TEST_F(CompositeCostBreakdown, AHistoryAskedForBeforeTheProductIsReadIsReadForTheReadRecipe)
{
    auto& server = RemoteFixture::backend;
    server.on("GET", "/api/v1/products/pz",
              testsupport::ScriptedReply::json(200, invtest::envelope(R"J({"id":"pz","productName":"Pizza",
        "productType":"CP","businessId":"b1","sellingPrice":900,
        "compositeProducts":[{"productId":"flour","productName":"Flour","quantity":2,"sellingPrice":1,"unitCode":"g"},
                             {"productId":"cheese","productName":"Cheese","quantity":1,"sellingPrice":1,"unitCode":"g"}]})J")));
    answerFlourAndCheese();
    // Handed over with an older recipe of flour alone.
    Product handed = Product::empty();
    handed.id = QStringLiteral("pz");
    handed.productName = QStringLiteral("Pizza");
    handed.productType = QStringLiteral("CP");
    handed.compositeProducts = {CompositeProductInfo{QStringLiteral("flour"), QStringLiteral("Flour"), 2, 1, QStringLiteral("g")}};
    // This form takes an id along with the product already at hand: the page can show the latter
    // while the product of that id is being read.
    auto controller = std::make_shared<CompositeCostController>(CompositeCostController::ById{QStringLiteral("pz"), handed},
                                                                QStringLiteral("b1"), true);
    showPage([&] { return new CompositeCostWebView(controller); });
    // Asked for while the product is still being read.
    controller->setMode(CompositeCostBreakdownMode::inventory);
    testsupport::await(controller->loadProduct());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // An empty list has to count as not ready here. The loop below would otherwise pass over
        // nothing and end the wait before any history existed.
        if (controller->isLoading.value() || controller->histories().empty())
            return false;
        for (const auto& h : controller->histories())
            if (h->isLoading.value() || h->points.empty())
                return false;
        // The text after the assertion is built only if the wait fails. It lists the state of the
        // controller, each history and the requests made, to tell a read that never started from
        // one that did not finish.
        return true;
    })) << "the read recipe's history was never read" << [&] {
        std::string o = "loading " + std::to_string(controller->isLoading.value()) + " error "
            + controller->errorMessage.value().toStdString() + " histories " + std::to_string(controller->histories().size());
        for (const auto& h : controller->histories())
            o += " [" + std::to_string(h->isLoading.value()) + " " + std::to_string(h->points.size()) + " "
                + h->message.value().toStdString() + "]";
        for (const auto& r : server.requests())
            o += "\n" + r.method + " " + r.target;
        return o;
    }();
    settle();
    ASSERT_EQ(controller->histories().size(), 1u);
    // The recipe handed over had one component and the one read has two, so the count shows which
    // of them the history was made from.
    EXPECT_EQ(controller->histories().front()->components.size(), 2u) << "the read product's recipe";
    auto* total = static_cast<QLabel*>(shownNamed(QStringLiteral("costPointTotal")));
    ASSERT_NE(total, nullptr);
    // 2 of flour at 3.00 and 1 of cheese at 5.00.
    EXPECT_EQ(total->text(), QStringLiteral("Total cost: Rs. 11.00"));
    const auto reads = server.requestsTo("GET", "/api/v1/inventory-reads/history-in-range");
    ASSERT_EQ(reads.size(), 1u) << "the history waits for the product, and is read once, for its recipe";
    // The closing "&" belongs to the match: it makes sure that the list of ids ends after cheese.
    EXPECT_NE(reads.front().target.find("productIds=flour%2Ccheese&"), std::string::npos) << reads.front().target;
    controller->close();
}

TEST_F(CompositeCostBreakdown, ThePagesProductReadTakesDownALoaderThatEarlierWorkLeftUp)
{
    auto& server = RemoteFixture::backend;
    server.on("GET", "/api/v1/products/pz",
              testsupport::ScriptedReply::json(200, invtest::envelope(R"J({"id":"pz","productName":"Pizza","productType":"CP"})J")));
    server.on("GET", "/api/v1/products/gone", testsupport::ScriptedReply::json(404, R"({"success":false,"error":{"code":"NOT_FOUND","message":"No such product."}})"));
    // Covers the three ways a read can end: with a product, with a refusal by the back end, and
    // with an empty id. An empty string in the error column means that no error may be shown,
    // which is not the same as null.
    const struct {
        const char* productId;
        const char* error; // what the page says once the read ended; null: the back end's word
    } rows[] = {
        {"pz", ""},
        {"gone", nullptr},
        {"", "Product not found."},
    };
    // A loader sink that keeps the count as the window's overlay does; the fixture's sink is put
    // back however the test ends.
    int up = 0;
    // The sink is shared by the whole process. Putting it back in a destructor also covers an
    // assertion that leaves the test early.
    struct Restore {
        fw::FeedbackSink previous;
        ~Restore() { fw::setFeedbackSink(previous); }
    } restore{fw::setFeedbackSink({})};
    // The handlers are, in order, toast, show, hide one and hide all. Hiding one never takes the
    // count below zero, so a hide too many cannot cancel a later show.
    fw::setFeedbackSink({restore.previous.toast, [&] { ++up; }, [&] { up = std::max(0, up - 1); }, [&] { up = 0; }});
    for (const auto& row : rows) {
        auto controller = std::make_shared<CompositeCostController>(
            CompositeCostController::ById{QString::fromLatin1(row.productId), Product::empty()}, QStringLiteral("b1"), false);
        fw::showLoader();
        fw::showLoader(); // two requests that never said they were done
        // Shows that the counting sink is in place; without this, a count of 0 at the end could
        // also mean that nothing was ever counted.
        ASSERT_EQ(up, 2);
        testsupport::await(controller->loadProduct());
        if (row.error) {
            EXPECT_EQ(controller->errorMessage.value(), QString::fromLatin1(row.error)) << row.productId;
        } else {
            // The back end's wording is not fixed here, only that some message reaches the page.
            EXPECT_FALSE(controller->errorMessage.value().isEmpty()) << "a refused read is said";
        }
        // Two loaders were left up, so hiding a single one would leave the count at 1. It has to
        // reach 0 however the read ended, including the case of the empty id.
        EXPECT_EQ(up, 0) << row.productId;
        controller->close();
    }
}

} // namespace
