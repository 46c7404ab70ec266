// The catalogue waste controller against the fake back end: counts kept with the selection
// across reloads, the save sent once per selection, and what a refused save shows.
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "data/remote/v1/waste/waste_api.h"
#include "app/core/utils/finger_print_controller.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "inventory/inventory_fixture.h"
#include "support/answering_dialogs.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <limits>

#include <iostream>

namespace {

using testsupport::ScriptedReply;

// Kheer, the medium size of a Margherita, and a raw item whose stock is kept.
const std::string kCatalogue = invtest::envelope(
    R"J({"Products":[{"id":"p1","productName":"Kheer","productType":"G","businessId":"b1","sellingPrice":350,"isCurrentlyAvailable":true},)J"
    R"J({"id":"pz","productName":"Margherita","productType":"G","businessId":"b1","sellingPrice":900,"isCurrentlyAvailable":true,)J"
    R"J("variations":{"combinedVariants":[{"id":"M","combinedTitle":"Size(Medium)","displayName":"Medium","price":1400,"isAvailable":true}]}},)J"
    R"J({"id":"rm","productName":"Burger Bun","productType":"RM","businessId":"b1","sellingPrice":40,"isCurrentlyAvailable":true},)J"
    R"J({"id":"cb","productName":"Zinger","productType":"CP","businessId":"b1","sellingPrice":700,"unitCode":"PCS","categoryId":"c1","isCurrentlyAvailable":true,)J"
    R"J("compositeProducts":[{"productId":"rm","productName":"Bun","quantity":2,"sellingPrice":40,"unitCode":""},)J"
    R"J({"productId":"pt","productName":"Patty","quantity":1,"sellingPrice":-1,"unitCode":"KG"},{"productId":" ","productName":"Nothing","quantity":3,"sellingPrice":5,"unitCode":""}]},)J"
    R"J({"id":"cx","productName":"Mystery Box","productType":"CP","businessId":"b1","sellingPrice":300,"isCurrentlyAvailable":true},)J"
    // A pizza with toppings to choose (cheese takes two of the bun stock item, olives a kheer), and
    // a lunch deal of fixed items with no price of its own.
    R"J({"id":"pc","productName":"Pizza","productType":"G","businessId":"b1","sellingPrice":800,"categoryId":"c2","unitCode":"PCS","isCurrentlyAvailable":true,)J"
    R"J("optionGroups":[{"id":"g1","title":"Toppings","isVisible":true,"selectionType":"multiple","options":[)J"
    R"J({"id":"o1","name":"Cheese","productId":"rm","price":50,"quantity":2},{"id":"o2","name":"Olives","productId":"p1","price":30,"quantity":1}]}]},)J"
    R"J({"id":"dl","productName":"Lunch Deal","productType":"G","businessId":"b1","sellingPrice":-1,"isCurrentlyAvailable":true,)J"
    R"J("fixedItems":[{"id":"rm","productName":"Burger Bun","sellingPrice":40,"quantity":2},{"id":"p1","productName":"Kheer","sellingPrice":350,"quantity":1}]}],)J"
    R"J("InventoryInfo":{"rm":{"productId":"rm","totalQuantity":200}}})J");

// One created entry is enough for the controller to take a save as done; the refusal table further
// down sends the same shape with an empty list and expects a failure. The entry need not match
// what was sent: the deal test reuses this reply for a quite different bundle.
const std::string kSaved =
    invtest::envelope(R"({"created":[{"id":"w1","productId":"p1","wasteQuantity":2}],"inventoryApplied":true})");

// Stands in for the question about the waste reason. It answers without suspending, so save() runs
// straight on to the sending, and it counts its calls so a test can prove that the question was
// not put at all.
class ReasonAnswer : public WasteReasonChoice {
public:
    // The same code the tests pass to submit() directly, so a save through the question and a
    // direct submit give equal request bodies.
    std::optional<QString> answer = QStringLiteral("002");
    int asked = 0;
    QCoro::Task<std::optional<QString>> choose(std::vector<DropDown>, bool) override
    {
        ++asked;
        // A copy: returning the member by name would move it out.
        const std::optional<QString> given = answer;
        co_return given;
    }
};

// Gives each test a controller with the catalogue already loaded and nothing selected. Toasts are
// diverted into two lists, errors apart from the rest, so a test can compare the exact messages
// shown. The dialogs and the reason question are shared with the controller, which lets a test
// change an answer after the controller has been built.
class WasteRecording : public invtest::InventoryFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        // The reply has to be in place before load() below asks for it. It stays in force for
        // later reloads until a test scripts another one for the same path.
        backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info", ScriptedReply::json(200, kCatalogue));
        // The call hands back the sink that was active before, which TearDown puts back. Only the
        // toast callback does anything here; the other three are empty.
        m_sink = fw::setFeedbackSink({[this](fw::ToastKind kind, const QString&, const QString& message) {
                                          if (kind == fw::ToastKind::Error)
                                              errors << message;
                                          else
                                              others << message;
                                      },
                                      [] {}, [] {}, [] {}});
        // The second argument is the phone flag, so these tests run the desktop form of the
        // screen.
        controller = std::make_shared<WasteRecordingController>(business, false, dialogs, reasons);
        testsupport::await(controller->load());
        // A load still running here would leave the tests working on an empty catalogue, so the
        // set-up stops instead of going on.
        ASSERT_FALSE(controller->isLoading.value());
    }
    void TearDown() override
    {
        // The sink set in SetUp captures this fixture and writes to its lists, so it must be
        // replaced before the fixture is gone; a later toast would otherwise write into a
        // destroyed object.
        fw::setFeedbackSink(m_sink);
        // The fixture lets go of the controller while the base fixture it was built on is still
        // up.
        controller.reset();
        InventoryFixture::TearDown();
    }
    // Lists every save that reached the fake back end, including one whose answer was dropped, so
    // its size counts attempts and not successes.
    std::vector<testsupport::RecordedRequest> saves() const { return backend.requestsTo("POST", "/api/v1/wastes/complete"); }

    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    std::shared_ptr<ReasonAnswer> reasons = std::make_shared<ReasonAnswer>();
    std::shared_ptr<WasteRecordingController> controller;
    QStringList errors;
    QStringList others;

private:
    fw::FeedbackSink m_sink;
};

// Runs one controller through a chain of steps and checks both the count and the number of bundles
// after each. The two must agree: a product at zero has no bundle left, so the bundle list never
// holds an empty entry for it.
TEST_F(WasteRecording, CountsLiveInTheSelectionAndSurviveAReload)
{
    // The expected values are the state after the step, not the change it makes.
    struct Step {
        const char* what;
        std::function<void(WasteRecordingController&)> run;
        int64_t kheer;
        size_t bundles;
    };
    // The steps build on each other. Three taps give 3, the reload keeps them and the next tap
    // gives 4, which shows that the count was not merely displayed but is still what plus adds to.
    // A typed 12 replaces the 4. Text that is no number counts as 0 and removes the bundle, while
    // a number that is too large is held at kMaxQuantity instead of being rejected.
    const Step steps[] = {
        {"plus three times",
         [](auto& c) {
             c.plus("p1");
             c.plus("p1");
             c.plus("p1");
         },
         3, 1},
        {"a reload", [](auto& c) { testsupport::await(c.load()); }, 3, 1},
        {"plus after the reload", [](auto& c) { c.plus("p1"); }, 4, 1},
        {"a typed count", [](auto& c) { c.setCount("p1", "12"); }, 12, 1},
        {"letters", [](auto& c) { c.setCount("p1", "x1"); }, 0, 0},
        {"a count past the largest", [](auto& c) { c.setCount("p1", "112233445555"); }, waste::kMaxQuantity, 1},
        {"minus down to none",
         [](auto& c) {
             // The step before left the count at the largest allowed, so it is set to 1 first; a
             // single minus then reaches zero.
             c.setCount("p1", "1");
             c.minus("p1");
         },
         0, 0},
        {"minus below none", [](auto& c) { c.minus("p1"); }, 0, 0},
    };
    for (const Step& s : steps) {
        s.run(*controller);
        EXPECT_EQ(controller->countOf("p1"), s.kheer) << s.what;
        EXPECT_EQ(controller->bundles.size(), s.bundles) << s.what;
    }
    // A size is a product of its own, named and priced as itself.
    controller->plus("pz_M");
    // Only the size is left, because the last steps above removed the Kheer bundle. Its id is the
    // product's id and the variant's id joined by an underscore, and the value is the variant's
    // 1400, not the 900 of the Margherita itself.
    ASSERT_EQ(controller->bundles.size(), 1u);
    EXPECT_EQ(controller->bundles.value().front().sourceProductName, QStringLiteral("Margherita - Medium"));
    EXPECT_EQ(controller->totalValue(), 1400);
}

// A catalogue that cannot be read is told in an error toast in the back end's words; the
// products shown and the selection stay as they were, and a first load that fails shows none.
TEST_F(WasteRecording, AFailedCatalogueReadIsAToastAndKeepsWhatWasShown)
{
    controller->plus("p1");
    const size_t shown = controller->visibleRows.size();
    // With no rows shown to begin with, the later check that the number of rows is unchanged would
    // prove nothing.
    ASSERT_GT(shown, 0u);
    // Replaces the reply scripted in SetUp, so from here on each read of the catalogue fails, the
    // one by the second controller included.
    backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
               ScriptedReply::json(500, R"({"success":false,"error":{"code":"STOCK_BEING_COUNTED","message":"Stock is being counted"}})"));
    errors.clear();
    testsupport::await(controller->load());
    EXPECT_FALSE(controller->isLoading.value());
    // The toast carries the message of the error body and not its code, and the exact list
    // comparison also proves that it is shown once.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Stock is being counted")});
    EXPECT_EQ(controller->visibleRows.size(), shown) << "what was shown stays";
    EXPECT_EQ(controller->countOf("p1"), 1) << "and so does the selection";

    // A second controller has no earlier catalogue to fall back on, so the same failure must leave
    // it with no rows, yet no longer loading.
    auto fresh = std::make_shared<WasteRecordingController>(business, false, dialogs, reasons);
    errors.clear();
    testsupport::await(fresh->load());
    EXPECT_FALSE(fresh->isLoading.value());
    EXPECT_TRUE(fresh->visibleRows.empty());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Stock is being counted")});
}

// Covers both outcomes for a composite product: with a recipe its parts become the lines of one
// bundle, and without one the selection is left untouched and an error is shown.
TEST_F(WasteRecording, AProductMadeOfIngredientsIsWastedAsItsIngredientsOrNotAtAll)
{
    controller->plus(QStringLiteral("cb"));
    controller->plus(QStringLiteral("cb"));
    ASSERT_EQ(controller->bundles.size(), 1u);
    const waste::Bundle& burger = controller->bundles.value().front();
    // Two taps raise the quantity of the bundle, while the lines stay those of a single burger;
    // the multiplication happens only in the valuation.
    EXPECT_EQ(burger.bundleQuantity, 2);
    EXPECT_EQ(burger.sourceKind, QStringLiteral("composite"));
    // The recipe's items, each named as the catalogue lists it; no line for the burger itself,
    // which has no stock, and none for a part without an id.
    const std::vector<waste::BundleLine> want = {
        {QStringLiteral("rm"), QStringLiteral("Burger Bun"), QStringLiteral("c1"), QStringLiteral("PCS"), 40, 2},
        {QStringLiteral("pt"), QStringLiteral("Patty"), QStringLiteral("c1"), QStringLiteral("KG"), 0, 1},
    };
    EXPECT_EQ(burger.lines, want);
    // Two burgers, each with two buns at 40 and a patty at 0: 2 * (2 * 40 + 1 * 0) = 160.
    EXPECT_EQ(burger.totalValuation(), std::optional<int64_t>(160));

    // Without a recipe nothing could be taken out of stock: it is refused and not selected.
    controller->plus(QStringLiteral("cx"));
    EXPECT_EQ(controller->countOf(QStringLiteral("cx")), 0);
    // The one bundle is still the burger's, so the refusal did not disturb what was selected
    // before.
    EXPECT_EQ(controller->bundles.size(), 1u);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.last(), QStringLiteral("Cannot waste \"Mystery Box\" — composite has no ingredient recipe."));
}

// A bundle is addressed here by its own id, which for a plain product is "simple_" and the product
// id. Taking away the last unit would delete the bundle, so the answer of the dialog decides
// whether the count stays at 1 or the bundle goes.
TEST_F(WasteRecording, MinusOnTheLastUnitAsksBeforeTheBundleGoes)
{
    controller->plus("rm");
    dialogs->answer = false;
    testsupport::await(controller->bundleMinus("simple_rm"));
    EXPECT_EQ(controller->countOf("rm"), 1);
    dialogs->answer = true;
    testsupport::await(controller->bundleMinus("simple_rm"));
    EXPECT_TRUE(controller->bundles.empty());
    // The question is put on each of the two attempts, so a refusal is not remembered for the next
    // one.
    EXPECT_EQ(dialogs->messages, QStringList(2, QStringLiteral("Are you sure you want to delete this Item?")));
}

TEST_F(WasteRecording, ASaveIsSentOnceAndTheSelectionGoesWithIt)
{
    // Nothing selected: nothing asked, nothing sent.
    testsupport::await(controller->save());
    // The check for an empty selection comes before the question about the reason, so the user is
    // not asked for a reason that would be of no use.
    EXPECT_EQ(reasons->asked, 0);
    EXPECT_EQ(errors.value(0), QStringLiteral("Please select product and then proceed"));

    controller->plus("p1");
    controller->plus("p1");
    // The first answer is lost on the way: the selection stays, and saving again sends it again
    // with the default headers only.
    backend.onSequence("POST", "/api/v1/wastes/complete", {ScriptedReply::dropped(), ScriptedReply::json(200, kSaved)});
    // submit() takes the reason directly and so skips the question. Its result is an optional
    // holding false when the save failed, which is why the comparison is with a filled optional
    // and not with an empty one.
    EXPECT_EQ(testsupport::await(controller->submit(QStringLiteral("002"))), std::optional<bool>(false));
    EXPECT_EQ(controller->countOf("p1"), 2) << "a failed save keeps the selection";
    // This time the whole path is taken, the question included. It yields the same reason as the
    // direct call, so the two bodies can be compared below.
    testsupport::await(controller->save());
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent)
        EXPECT_TRUE(request.header("idempotency-key").empty());
    // The failed attempt must not have altered the selection in any way that shows in the request,
    // such as a new bundle id or another order.
    EXPECT_EQ(sent[0].body, sent[1].body);
    const auto body = boost::json::parse(sent[1].body).as_object();
    EXPECT_EQ(body.at("reasonCode").as_string(), "002");
    EXPECT_EQ(body.at("bundles").as_array().at(0).at("bundleQuantity").as_int64(), 2);
    EXPECT_TRUE(controller->bundles.empty());
    // Saving again has nothing to send.
    testsupport::await(controller->save());
    // The accepted save emptied the selection, so this call stops at the same check as the first
    // one and the number of requests stays at two.
    EXPECT_EQ(saves().size(), 2u);
}

// Each refusal must leave the count alone, so the user can correct it or try again without
// entering everything anew. A reply with status 200 is a refusal too when its list of created
// entries is empty.
TEST_F(WasteRecording, RefusalsAreToldAndKeepTheSelection)
{
    const struct {
        const char* what;
        ScriptedReply reply;
        // Only a part of the text is compared, since the shortfall dialog may say more than the
        // name of the product that is short.
        QString shown;
        bool dialog = false;
    } rows[] = {
        {"a stock shortfall",
         ScriptedReply::json(409,
                             R"({"success":false,"error":{"code":"WASTE_STOCK_MISMATCH","message":"Not enough stock","details":
           {"mismatches":[{"headerTitle":"Burger Bun","sourceProductId":"rm","requested":300,"available":200,
             "shortages":[{"productId":"rm","productName":"Burger Bun","available":200,"requested":300}]}]}}})"),
         QStringLiteral("Burger Bun"), true},
        {"nothing created", ScriptedReply::json(200, invtest::envelope(R"({"created":[],"inventoryApplied":true})")),
         QStringLiteral("Nothing was saved.")},
        {"a refused right",
         ScriptedReply::json(
             403, R"({"success":false,"error":{"code":"TASK_NOT_ALLOWED","message":"You are not allowed to record waste."}})"),
         QStringLiteral("You are not allowed to record waste.")},
    };
    // The catalogue lists 200 buns in stock, yet 300 is accepted as typed: the controller leaves
    // the stock check to the back end, which is what brings on the shortfall in the first row.
    controller->setCount("rm", "300");
    for (const auto& r : rows) {
        errors.clear();
        // The new reply takes the place of the one from the row before. The selection carries over
        // as well, so each row submits the same 300.
        backend.on("POST", "/api/v1/wastes/complete", r.reply);
        EXPECT_EQ(testsupport::await(controller->submit(QStringLiteral("002"))), std::optional<bool>(false)) << r.what;
        EXPECT_EQ(controller->countOf("rm"), 300) << r.what;
        // The shortfall comes in its dialog, the rest as error toasts.
        const QStringList& told = r.dialog ? dialogs->errors : errors;
        ASSERT_FALSE(told.isEmpty()) << r.what;
        EXPECT_TRUE(told.back().contains(r.shown)) << r.what << ": " << told.back().toStdString();
    }
}

// A selection whose value passes what the money type holds would be sent with a wrapped amount:
// it is refused with its message before anything is sent, and the selection stays.
TEST_F(WasteRecording, ACountTooLargeToValueIsRefusedBeforeAnythingIsSent)
{
    // A stock item whose unit value from the catalogue is near the money type's limit.
    controller->setCount("rm", QStringLiteral("3"));
    ASSERT_EQ(controller->bundles.size(), 1u);
    // A copy is altered and put back through set(), because no price in the test catalogue comes
    // near the limit.
    waste::Bundle costly = controller->bundles.value().front();
    ASSERT_FALSE(costly.lines.empty());
    costly.lines.front().wasteAmount = std::numeric_limits<int64_t>::max() / 2;
    controller->bundles.set({costly});
    // An empty optional is how the total reports that it cannot be represented. The refusal in
    // submit() below has to come from this state, so it is checked first.
    ASSERT_FALSE(controller->totalValue().has_value());
    errors.clear();
    EXPECT_EQ(testsupport::await(controller->submit(QStringLiteral("002"))), std::optional<bool>(false));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Error saving waste. Please try again.")});
    // The failure alone would not show where it arose; the absence of any request proves that it
    // was decided before the sending.
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(controller->bundles.size(), 1u);
}

// Follows the open time of two pills on a clock that moves only when told to. A tap that leaves a
// count above zero, or a tap on the circle, gives that pill a fresh two seconds and does not touch
// the other's.
TEST_F(WasteRecording, APillStaysOpenTwoSecondsAfterItsLastTapEachOnItsOwnTime)
{
    // It has to be in place before the first pill opens, so that the timers started below run on
    // virtual time.
    fw::ScopedVirtualClock clock;
    using namespace std::chrono_literals;
    struct Step {
        const char* what;
        std::function<void(WasteRecordingController&)> run;
        // How far the clock moves after the tap; the expected values hold at the end of that time.
        std::chrono::milliseconds then;
        bool kheerOpen;
        int64_t kheer;
        bool bunOpen;
    };
    // Times from the start: Kheer opens at 0 and is extended at 1500 to 3500. The bun opens at
    // 3000 until 5000. At 3600 Kheer has closed, and the circle opens it until 5600. At 5100 the
    // bun is closed and a minus extends Kheer to 7100. The minus to none at 7000 sets no new time,
    // so the pill is still open at that moment and closed at 7200.
    const Step steps[] = {
        {"the add button counts one and opens the pill", [](auto& c) { c.handlePillPlusClick("p1"); }, 1500ms, true, 1, false},
        {"a plus gives it two more seconds", [](auto& c) { c.handlePillPlusClick("p1"); }, 1500ms, true, 2, false},
        {"another product's pill keeps its own time", [](auto& c) { c.handlePillPlusClick("rm"); }, 600ms, false, 2, true},
        {"a tap on the circle opens it again, counting nothing", [](auto& c) { c.showPill("p1"); }, 1000ms, true, 2, true},
        {"the other closes on its own", [](auto&) {}, 500ms, true, 2, false},
        {"a minus keeps it open while some are left", [](auto& c) { c.handlePillMinusClick("p1"); }, 1900ms, true, 1, false},
        {"a minus to none starts no new time", [](auto& c) { c.handlePillMinusClick("p1"); }, 0ms, true, 0, false},
        {"and the pending one still closes it", [](auto&) {}, 200ms, false, 0, false},
    };
    for (const Step& s : steps) {
        s.run(*controller);
        clock->advance(s.then);
        EXPECT_EQ(controller->isPillOpen("p1"), s.kheerOpen) << s.what;
        EXPECT_EQ(controller->countOf("p1"), s.kheer) << s.what;
        EXPECT_EQ(controller->isPillOpen("rm"), s.bunOpen) << s.what;
    }
    // Closing the screen leaves no timer behind to call into it: the open pill is never closed.
    controller->handlePillPlusClick("p1");
    controller->close();
    // Longer than the two seconds a pill lasts, so a timer that survived close() would have fired
    // by now.
    clock->advance(3s);
    EXPECT_TRUE(controller->isPillOpen("p1"));
}

// The mode is checked in two places after each call, on the controller and in the stored
// preference, because a screen opened later reads only the latter.
TEST_F(WasteRecording, TheDisplayModeTakesGridOrListInAnyCaseAndKeepsItForTheMember)
{
    struct Case {
        const char* given;
        const char* mode;
    };
    // Order matters. "tiles" comes after a list, so LIST there shows that an unknown word leaves
    // the mode alone. The last case leaves LIST in the store, which the loop after this one relies
    // on.
    const Case cases[] = {{" list ", "LIST"}, {"tiles", "LIST"}, {"Grid", "GRID"}, {"", "GRID"}, {"LIST", "LIST"}};
    for (const Case& k : cases) {
        controller->setDisplayMode(QString::fromLatin1(k.given));
        EXPECT_EQ(controller->displayMode.value(), QString::fromLatin1(k.mode)) << k.given;
        EXPECT_EQ(WasteDisplayModePreference::loadForCurrentUser(), QString::fromLatin1(k.mode)) << k.given;
    }
    // The next desktop screen opens in the mode kept; the phone's has no cards to choose.
    for (const bool phone : {false, true}) {
        auto next = std::make_shared<WasteRecordingController>(business, phone, dialogs, reasons);
        static_cast<fw::Service&>(*next).start(); // as the registry starts it
        // The phone screen reports the grid although LIST is stored, so the preference of the
        // desktop does not reach it.
        EXPECT_EQ(next->displayMode.value(), phone ? WasteRecordingController::kGrid : WasteRecordingController::kList) << phone;
    }
}

// ---- products configured in the pop-up --------------------------------------------------------

// Answers the pop-up with the scripted choices in turn; a missing one is a dismissed pop-up.
class ScriptedPopup : public WasteProductConfigurator {
public:
    // What the controller handed over at each opening: whether a line was given to start from, and
    // whether the choice between the product alone and its options is offered.
    struct Opened {
        QString productId;
        bool prefilled = false;
        bool wasteChoice = false;
        int64_t prefillCount = 0;
    };
    // Used up from the front, one for each opening. Once it is empty each further opening counts
    // as dismissed, so a test that expects a dismissal simply scripts nothing.
    std::vector<std::optional<WasteConfigured>> answers;
    std::vector<Opened> opened;
    QCoro::Task<std::optional<WasteConfigured>> configure(Product product, std::optional<Product> prefill, bool wasteChoice) override
    {
        // Recorded before an answer is looked up, so a dismissed opening is listed too. Without a
        // prefilled line the count is given as 0.
        opened.push_back({product.id, prefill.has_value(), wasteChoice, prefill ? prefill->selectedQuantity.value() : 0});
        std::optional<WasteConfigured> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        co_return answer;
    }
};

// The line the pop-up gives back for the pizza: `count` of it with the chosen toppings.
WasteConfigured pizzaWith(int64_t count, QStringList toppings, bool alone = false)
{
    // The values repeat those of the pizza in the catalogue above. A change to its price or its
    // toppings there has to be made here as well, or the expected signatures no longer describe
    // the same product.
    Product line;
    line.id = QStringLiteral("pc");
    line.productName = QStringLiteral("Pizza");
    line.categoryId = QStringLiteral("c2");
    line.unitCode = QStringLiteral("PCS");
    line.sellingPrice = 800;
    // The number of pizzas, which becomes the quantity of the bundle. The quantity of a topping
    // below is what one pizza takes.
    line.selectedQuantity.set(count);
    OptionGroup group;
    group.id = QStringLiteral("g1");
    for (const QString& id : toppings) {
        OptionItem o;
        o.id = id;
        o.name = id == QLatin1String("o1") ? QStringLiteral("Cheese") : QStringLiteral("Olives");
        // A topping points at a stock item, so cheese is wasted as two buns and olives as one
        // Kheer. Any id other than o1 is treated as olives.
        o.productId = id == QLatin1String("o1") ? QStringLiteral("rm") : QStringLiteral("p1");
        o.price = id == QLatin1String("o1") ? 50 : 30;
        o.quantity = id == QLatin1String("o1") ? 2 : 1;
        o.isSelected = true;
        group.options.push_back(o);
    }
    if (!toppings.isEmpty())
        line.selectedOptionGroups = {group};
    return {line, alone};
}

// Adds a scripted pop-up to the base fixture. The controller made by the base set-up has none, so
// it is replaced by one that has, and that one is loaded again.
class WasteConfiguring : public WasteRecording {
protected:
    void SetUp() override
    {
        WasteRecording::SetUp();
        controller = std::make_shared<WasteRecordingController>(business, false, dialogs, reasons, popup);
        // The catalogue reply scripted by the base set-up is still in force and answers this
        // second load.
        testsupport::await(controller->load());
        ASSERT_FALSE(controller->isLoading.value());
    }
    // Each bundle as id prefix, quantity and its lines' signature, in the list's order.
    QStringList shape() const
    {
        QStringList out;
        // Only the first two parts of the id are kept, since a configured bundle has a further
        // part that a test cannot foresee. The signature lists the lines by product id, whatever
        // order the bundle holds them in.
        for (const waste::Bundle& b : controller->bundles.value())
            out << QStringLiteral("%1 x%2 [%3] %4")
                       .arg(b.bundleId.section(QLatin1Char('_'), 0, 1))
                       .arg(b.bundleQuantity)
                       .arg(waste::linesSignature(b.lines), b.detailSubtitle);
        return out;
    }
    std::shared_ptr<ScriptedPopup> popup = std::make_shared<ScriptedPopup>();
};

TEST_F(WasteConfiguring, AProductWithChoicesIsCountedThroughThePopupOnly)
{
    // The pizza has option groups and the lunch deal has fixed items; either is enough. Kheer has
    // neither and is counted directly.
    EXPECT_TRUE(controller->needsConfiguration(QStringLiteral("pc")));
    EXPECT_TRUE(controller->needsConfiguration(QStringLiteral("dl")));
    EXPECT_FALSE(controller->needsConfiguration(QStringLiteral("p1")));
    // Plus opens the pop-up; dismissed, nothing is added. Minus and a typed count do nothing.
    controller->plus(QStringLiteral("pc"));
    // plus() is not awaited. The scripted pop-up answers without suspending, so the opening is
    // already recorded here.
    ASSERT_EQ(popup->opened.size(), 1u);
    EXPECT_TRUE(popup->opened[0].wasteChoice);
    EXPECT_FALSE(popup->opened[0].prefilled);
    // Were this count accepted, a pizza would be selected without anyone having chosen its
    // toppings.
    controller->setCount(QStringLiteral("pc"), QStringLiteral("5"));
    controller->minus(QStringLiteral("pc"));
    EXPECT_TRUE(controller->bundles.empty());
    EXPECT_EQ(controller->countOf(QStringLiteral("pc")), 0);
}

TEST_F(WasteConfiguring, ChoicesBecomeBundlesEqualOnesJoinAndTheCountSumsThemAll)
{
    // Bundles are joined by what they contain. Cheese twice and cheese once make x3, since both
    // give the same lines, while adding olives gives another signature and a new bundle at the
    // end. The pizza alone has a fixed id of the simple kind, so 2 and 2 add up to x4 under one
    // entry. The cheese line is priced at the option's 50, not at the bun's own 40.
    const struct {
        const char* what;
        WasteConfigured answer;
        QStringList shape;
    } steps[] = {
        {"cheese, twice over",
         pizzaWith(2, {QStringLiteral("o1")}),
         {QStringLiteral("cfg_pc x2 [pc:1:800|rm:2:50] ")}},
        {"the same choice again joins it",
         pizzaWith(1, {QStringLiteral("o1")}),
         {QStringLiteral("cfg_pc x3 [pc:1:800|rm:2:50] ")}},
        {"another topping is a bundle of its own",
         pizzaWith(1, {QStringLiteral("o1"), QStringLiteral("o2")}),
         {QStringLiteral("cfg_pc x3 [pc:1:800|rm:2:50] "), QStringLiteral("cfg_pc x1 [p1:1:30|pc:1:800|rm:2:50] ")}},
        {"the pizza alone",
         pizzaWith(2, {}, true),
         {QStringLiteral("cfg_pc x3 [pc:1:800|rm:2:50] "), QStringLiteral("cfg_pc x1 [p1:1:30|pc:1:800|rm:2:50] "),
          QStringLiteral("simple_pc x2 [pc:1:800] Pizza only")}},
        {"alone again adds to it",
         pizzaWith(2, {}, true),
         {QStringLiteral("cfg_pc x3 [pc:1:800|rm:2:50] "), QStringLiteral("cfg_pc x1 [p1:1:30|pc:1:800|rm:2:50] "),
          QStringLiteral("simple_pc x4 [pc:1:800] Pizza only")}},
    };
    for (const auto& step : steps) {
        popup->answers = {step.answer};
        testsupport::await(controller->beginConfigurableWasteSelection(QStringLiteral("pc")));
        EXPECT_EQ(shape(), step.shape) << step.what;
    }
    // The count of a product runs over all its bundles, the configured ones and the plain one: 3 +
    // 1 + 4 = 8.
    EXPECT_EQ(controller->countOf(QStringLiteral("pc")), 3 + 1 + 4);
    // Two configurations never share an id.
    EXPECT_NE(controller->bundles.value()[0].bundleId, controller->bundles.value()[1].bundleId);
    // Each unit of the cheese pizza is the pizza and two buns at 50.
    EXPECT_EQ(controller->bundles.value()[0].totalValuation(), std::optional<int64_t>(3 * (800 + 2 * 50)));
}

TEST_F(WasteConfiguring, EditingReplacesTheBundleInPlaceJoinsAnEqualOneAndADismissKeepsIt)
{
    // One answer for each of the two selections below. The plus on Kheer between them opens no
    // pop-up and so uses none.
    popup->answers = {pizzaWith(1, {QStringLiteral("o1")}), pizzaWith(1, {QStringLiteral("o2")})};
    testsupport::await(controller->beginConfigurableWasteSelection(QStringLiteral("pc")));
    controller->plus(QStringLiteral("p1"));
    testsupport::await(controller->beginConfigurableWasteSelection(QStringLiteral("pc")));
    // With Kheer added in between, the cheese pizza is at 0 and the olive pizza at 2. Both ids are
    // read now, because the positions change once bundles are joined.
    const QString cheese = controller->bundles.value()[0].bundleId;
    const QString olives = controller->bundles.value()[2].bundleId;

    // Dismissed: unchanged. The edit opens the line as it was, without the alone-or-options choice.
    testsupport::await(controller->editBundle(cheese));
    // Two openings for the selections and one for this edit. No answer is left, so the edit counts
    // as dismissed.
    ASSERT_EQ(popup->opened.size(), 3u);
    EXPECT_TRUE(popup->opened[2].prefilled);
    EXPECT_FALSE(popup->opened[2].wasteChoice);
    EXPECT_EQ(controller->bundles.value()[0].bundleId, cheese);

    // Cheese and olives now, three of them: in the cheese bundle's place.
    popup->answers = {pizzaWith(3, {QStringLiteral("o1"), QStringLiteral("o2")})};
    // The edited count replaces the old one: the bundle goes from 1 to 3, not to 4, and stays
    // ahead of Kheer.
    testsupport::await(controller->editBundle(cheese));
    EXPECT_EQ(shape(), (QStringList{QStringLiteral("cfg_pc x3 [p1:1:30|pc:1:800|rm:2:50] "),
                                    QStringLiteral("simple_p1 x1 [p1:1:350] "),
                                    QStringLiteral("cfg_pc x1 [p1:1:30|pc:1:800] ")}));
    // The olives bundle edited into the same choice joins the first.
    popup->answers = {pizzaWith(2, {QStringLiteral("o1"), QStringLiteral("o2")})};
    // Here the counts do add up, because the result equals another bundle: 3 and 2 make 5 in the
    // first place, and the separate olive entry disappears.
    testsupport::await(controller->editBundle(olives));
    EXPECT_EQ(shape(), (QStringList{QStringLiteral("cfg_pc x5 [p1:1:30|pc:1:800|rm:2:50] "),
                                    QStringLiteral("simple_p1 x1 [p1:1:350] ")}));
    // The panel's steps move a configured bundle too, never below one.
    const QString joined = controller->bundles.value()[0].bundleId;
    controller->bundlePlus(joined);
    EXPECT_EQ(controller->countOf(QStringLiteral("pc")), 6);
    // The product kept with the bundle must follow its quantity, 5 + 1 = 6, since an edit opens
    // the pop-up with the count held by that product.
    EXPECT_EQ(controller->bundles.value()[0].product->selectedQuantity.value(), 6);
}

TEST_F(WasteConfiguring, EveryBundleOpensAgainAPlainOneAsItselfWithItsCount)
{
    // Gives three plain bundles with the counts 1, 2 and 1, one of them a composite. The differing
    // counts let the checks below tell whose count the pop-up was opened with.
    controller->plus(QStringLiteral("p1"));
    controller->plus(QStringLiteral("rm"));
    controller->plus(QStringLiteral("rm"));
    controller->plus(QStringLiteral("cb"));
    ASSERT_EQ(controller->bundles.size(), 3u);
    for (const waste::Bundle& b : controller->bundles.value())
        EXPECT_TRUE(controller->isEditable(b)) << b.bundleId.toStdString();

    // Dismissed: nothing changes. Opened with the raw item's own count, without the alone-or-options choice.
    testsupport::await(controller->editBundle(QStringLiteral("simple_rm")));
    ASSERT_EQ(popup->opened.size(), 1u);
    EXPECT_EQ(popup->opened[0].productId, QStringLiteral("rm"));
    EXPECT_TRUE(popup->opened[0].prefilled);
    EXPECT_FALSE(popup->opened[0].wasteChoice);
    EXPECT_EQ(popup->opened[0].prefillCount, 2);
    EXPECT_EQ(controller->countOf(QStringLiteral("rm")), 2);

    // Five chosen in the pop-up: the raw item's bundle holds five, in its own place.
    WasteConfigured five;
    // Starts from the product stored with the bundle, as the pop-up would return it, and falls
    // back to an empty one if the bundle holds none. The index is 1 because the raw item was added
    // second.
    five.line = controller->bundles.value()[1].product ? *controller->bundles.value()[1].product : Product();
    five.line.id = QStringLiteral("rm");
    five.line.selectedQuantity.set(5);
    popup->answers = {five};
    testsupport::await(controller->editBundle(QStringLiteral("simple_rm")));
    // The raw item moves from 2 to 5, not to 7, and is still a simple bundle between its two
    // neighbours.
    EXPECT_EQ(shape(), (QStringList{QStringLiteral("simple_p1 x1 [p1:1:350] "), QStringLiteral("simple_rm x5 [rm:1:40] "),
                                    QStringLiteral("simple_cb x1 [pt:1:0|rm:2:40] ")}));
    // A product made of ingredients opens as itself too.
    testsupport::await(controller->editBundle(QStringLiteral("simple_cb")));
    // The dismissed edit, the edit to five and this one make three openings.
    ASSERT_EQ(popup->opened.size(), 3u);
    EXPECT_TRUE(popup->opened[2].prefilled);
    EXPECT_EQ(popup->opened[2].prefillCount, 1);
}

// A deal without a price has no line of its own, only those of its fixed items. The request is
// then read back to check that the bundle arrives with its kind, its quantity and its value for
// one deal.
TEST_F(WasteConfiguring, ADealIsItsFixedItemsAndTheSaveSendsTheConfiguredBundle)
{
    Product deal;
    deal.id = QStringLiteral("dl");
    deal.productName = QStringLiteral("Lunch Deal");
    deal.sellingPrice = -1;
    Product bun;
    bun.id = QStringLiteral("rm");
    bun.productName = QStringLiteral("Burger Bun");
    bun.sellingPrice = 40;
    // For a fixed item this is the number in one deal; the number of deals is set on the deal
    // itself further down.
    bun.selectedQuantity.set(2);
    Product kheer;
    kheer.id = QStringLiteral("p1");
    kheer.productName = QStringLiteral("Kheer");
    kheer.sellingPrice = 350;
    kheer.selectedQuantity.set(1);
    deal.fixedItems = {bun, kheer};
    deal.selectedQuantity.set(2);
    popup->answers = {WasteConfigured{deal, false}};
    testsupport::await(controller->beginConfigurableWasteSelection(QStringLiteral("dl")));
    ASSERT_EQ(shape(), QStringList{QStringLiteral("cfg_dl x2 [p1:1:350|rm:2:40] ")});
    EXPECT_EQ(controller->bundles.value()[0].sourceKind, QStringLiteral("deal"));

    backend.on("POST", "/api/v1/wastes/complete", ScriptedReply::json(200, kSaved));
    testsupport::await(controller->save());
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    const auto bundle = boost::json::parse(sent[0].body).at("bundles").at(0).as_object();
    EXPECT_TRUE(QString::fromStdString(std::string(bundle.at("bundleId").as_string())).startsWith(QStringLiteral("cfg_dl_")));
    EXPECT_EQ(bundle.at("sourceProductName").as_string(), "Lunch Deal");
    EXPECT_EQ(bundle.at("sourceKind").as_string(), "deal");
    EXPECT_EQ(bundle.at("bundleQuantity").as_int64(), 2);
    // The value is that of a single deal, 2 * 40 + 350 = 430, although two are wasted; the
    // quantity is sent beside it.
    EXPECT_EQ(bundle.at("valuationPerBundle").as_int64(), 2 * 40 + 350);
    QStringList lines;
    for (const auto& l : bundle.at("lines").as_array())
        lines << QStringLiteral("%1 x%2").arg(QString::fromStdString(std::string(l.at("productId").as_string())))
                     .arg(l.at("quantityPerBundle").as_int64());
    // The request keeps the order of the deal's fixed items, unlike the signature above, which
    // puts p1 first.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("rm x2"), QStringLiteral("p1 x1")}));
}

} // namespace


TEST_F(WasteRecording, PlusAndMinusKeepABundlesPlaceATypedCountMovesItToTheEnd)
{
    // Lists product ids with their counts in the order of the selection, so one comparison covers
    // the places, the counts and any bundle that was removed.
    const auto order = [this] {
        QStringList ids;
        for (const waste::Bundle& b : controller->bundles.value())
            ids << QStringLiteral("%1 x%2").arg(b.sourceProductId).arg(b.bundleQuantity);
        return ids;
    };
    controller->plus(QStringLiteral("p1"));
    controller->plus(QStringLiteral("rm"));
    controller->plus(QStringLiteral("pz_M"));
    // Each row starts from the result of the one before. A typed count takes the bundle out and
    // adds it again at the end, so p1 goes from first to last with its 5. Blanks around the digits
    // are ignored. A typed 0, an empty text and a negative number all remove the bundle instead of
    // leaving it at zero.
    const struct {
        const char* what;
        std::function<void()> run;
        QStringList order;
    } steps[] = {
        {"plus on the first", [this] { controller->plus(QStringLiteral("p1")); }, {"p1 x2", "rm x1", "pz_M x1"}},
        {"minus on the first", [this] { controller->minus(QStringLiteral("p1")); }, {"p1 x1", "rm x1", "pz_M x1"}},
        {"a typed 5 on the first", [this] { controller->setCount(QStringLiteral("p1"), QStringLiteral("5")); },
         {"rm x1", "pz_M x1", "p1 x5"}},
        {"a typed count on the middle one", [this] { controller->setCount(QStringLiteral("pz_M"), QStringLiteral(" 3 ")); },
         {"rm x1", "p1 x5", "pz_M x3"}},
        {"a typed 0", [this] { controller->setCount(QStringLiteral("rm"), QStringLiteral("0")); }, {"p1 x5", "pz_M x3"}},
        {"an empty text", [this] { controller->setCount(QStringLiteral("p1"), QString()); }, {"pz_M x3"}},
        {"a negative count", [this] { controller->setCount(QStringLiteral("pz_M"), QStringLiteral("-4")); }, {}},
    };
    for (const auto& step : steps) {
        step.run();
        EXPECT_EQ(order(), step.order) << step.what;
    }
}

TEST_F(WasteRecording, TheSearchFindsASizeByItsTitleAndAReloadEmptiesIt)
{
    const auto shown = [this] {
        QStringList ids;
        for (const WasteCatalogueRow& r : controller->visibleRows.value())
            ids << r.product.id;
        return ids;
    };
    // For "kheer margherita" each word has a match somewhere in the catalogue, but no single
    // product holds both, so nothing is shown.
    const struct {
        const char* query;
        QStringList ids;
    } cases[] = {
        {"size(medium)", {"pz_M"}},  // the size's own title, which its listed name does not hold
        {"burger bun", {"rm"}},      // two words of one name
        {"BURGERBUN", {"rm"}},       // the words are looked for in the name with its spaces gone
        {"kheer margherita", {}},    // every word must be found in one product
    };
    for (const auto& c : cases) {
        controller->filter(QString::fromLatin1(c.query));
        EXPECT_EQ(shown(), c.ids) << c.query;
    }
    controller->filter(QString());
    const QStringList all = shown();
    // There must be more than one row, or narrowing the list to Kheer and getting the rest back
    // would look the same.
    ASSERT_GT(all.size(), 1);
    controller->filter(QStringLiteral("kheer"));
    ASSERT_EQ(shown(), QStringList{QStringLiteral("p1")});
    testsupport::await(controller->load());
    // Both are checked, since an emptied search text over a list that is still narrowed would hide
    // products without any sign of it.
    EXPECT_EQ(controller->searchText.value(), QString());
    EXPECT_EQ(shown(), all);
}
