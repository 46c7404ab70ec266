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

#include <boost/json.hpp>
#include <gtest/gtest.h>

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
    R"J({"id":"cx","productName":"Mystery Box","productType":"CP","businessId":"b1","sellingPrice":300,"isCurrentlyAvailable":true}],)J"
    R"J("InventoryInfo":{"rm":{"productId":"rm","totalQuantity":200}}})J");

const std::string kSaved =
    invtest::envelope(R"({"created":[{"id":"w1","productId":"p1","wasteQuantity":2}],"inventoryApplied":true})");

class ReasonAnswer : public WasteReasonChoice {
public:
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

class WasteRecording : public invtest::InventoryFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info", ScriptedReply::json(200, kCatalogue));
        m_sink = fw::setFeedbackSink({[this](fw::ToastKind kind, const QString&, const QString& message) {
                                          if (kind == fw::ToastKind::Error)
                                              errors << message;
                                          else
                                              others << message;
                                      },
                                      [] {}, [] {}, [] {}});
        controller = std::make_shared<WasteRecordingController>(business, false, dialogs, reasons);
        testsupport::await(controller->load());
        ASSERT_FALSE(controller->isLoading.value());
    }
    void TearDown() override
    {
        fw::setFeedbackSink(m_sink);
        controller.reset();
        InventoryFixture::TearDown();
    }
    std::vector<testsupport::RecordedRequest> saves() const { return backend.requestsTo("POST", "/api/v1/wastes/complete"); }

    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    std::shared_ptr<ReasonAnswer> reasons = std::make_shared<ReasonAnswer>();
    std::shared_ptr<WasteRecordingController> controller;
    QStringList errors;
    QStringList others;

private:
    fw::FeedbackSink m_sink;
};

TEST_F(WasteRecording, CountsLiveInTheSelectionAndSurviveAReload)
{
    struct Step {
        const char* what;
        std::function<void(WasteRecordingController&)> run;
        int64_t kheer;
        size_t bundles;
    };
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
    ASSERT_EQ(controller->bundles.size(), 1u);
    EXPECT_EQ(controller->bundles.value().front().sourceProductName, QStringLiteral("Margherita - Medium"));
    EXPECT_EQ(controller->totalValue(), 1400);
}

TEST_F(WasteRecording, AProductMadeOfIngredientsIsWastedAsItsIngredientsOrNotAtAll)
{
    controller->plus(QStringLiteral("cb"));
    controller->plus(QStringLiteral("cb"));
    ASSERT_EQ(controller->bundles.size(), 1u);
    const waste::Bundle& burger = controller->bundles.value().front();
    EXPECT_EQ(burger.bundleQuantity, 2);
    EXPECT_EQ(burger.sourceKind, QStringLiteral("composite"));
    // The recipe's items, each named as the catalogue lists it; no line for the burger itself,
    // which has no stock, and none for a part without an id.
    const std::vector<waste::BundleLine> want = {
        {QStringLiteral("rm"), QStringLiteral("Burger Bun"), QStringLiteral("c1"), QStringLiteral("PCS"), 40, 2},
        {QStringLiteral("pt"), QStringLiteral("Patty"), QStringLiteral("c1"), QStringLiteral("KG"), 0, 1},
    };
    EXPECT_EQ(burger.lines, want);
    EXPECT_EQ(burger.totalValuation(), std::optional<int64_t>(160));

    // Without a recipe nothing could be taken out of stock: it is refused and not selected.
    controller->plus(QStringLiteral("cx"));
    EXPECT_EQ(controller->countOf(QStringLiteral("cx")), 0);
    EXPECT_EQ(controller->bundles.size(), 1u);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.last(), QStringLiteral("Cannot waste \"Mystery Box\" — composite has no ingredient recipe."));
}

TEST_F(WasteRecording, MinusOnTheLastUnitAsksBeforeTheBundleGoes)
{
    controller->plus("rm");
    dialogs->answer = false;
    testsupport::await(controller->bundleMinus("simple_rm"));
    EXPECT_EQ(controller->countOf("rm"), 1);
    dialogs->answer = true;
    testsupport::await(controller->bundleMinus("simple_rm"));
    EXPECT_TRUE(controller->bundles.empty());
    EXPECT_EQ(dialogs->messages, QStringList(2, QStringLiteral("Are you sure you want to delete this Item?")));
}

TEST_F(WasteRecording, ASaveIsSentOnceAndTheSelectionGoesWithIt)
{
    // Nothing selected: nothing asked, nothing sent.
    testsupport::await(controller->save());
    EXPECT_EQ(reasons->asked, 0);
    EXPECT_EQ(errors.value(0), QStringLiteral("Please select product and then proceed"));

    controller->plus("p1");
    controller->plus("p1");
    // The first answer is lost on the way; the resend carries the same key.
    backend.onSequence("POST", "/api/v1/wastes/complete", {ScriptedReply::dropped(), ScriptedReply::json(200, kSaved)});
    EXPECT_EQ(testsupport::await(controller->submit(QStringLiteral("002"))), std::optional<bool>(false));
    EXPECT_EQ(controller->countOf("p1"), 2) << "a failed save keeps the selection";
    testsupport::await(controller->save());
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].header("idempotency-key").empty());
    EXPECT_EQ(sent[0].header("idempotency-key"), sent[1].header("idempotency-key"));
    const auto body = boost::json::parse(sent[1].body).as_object();
    EXPECT_EQ(body.at("reasonCode").as_string(), "002");
    EXPECT_EQ(body.at("bundles").as_array().at(0).at("bundleQuantity").as_int64(), 2);
    EXPECT_TRUE(controller->bundles.empty());
    // Saving again has nothing to send.
    testsupport::await(controller->save());
    EXPECT_EQ(saves().size(), 2u);

    // A new selection is a new save with a key of its own.
    controller->plus("p1");
    ASSERT_EQ(controller->bundles.size(), 1u);
    ASSERT_FALSE(controller->isSaving.value());
    testsupport::await(controller->save());
    ASSERT_EQ(saves().size(), 3u) << errors.join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(saves()[2].header("idempotency-key"), sent[0].header("idempotency-key"));
}

TEST_F(WasteRecording, RefusalsAreToldAndKeepTheSelection)
{
    const struct {
        const char* what;
        ScriptedReply reply;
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
    controller->setCount("rm", "300");
    for (const auto& r : rows) {
        errors.clear();
        backend.on("POST", "/api/v1/wastes/complete", r.reply);
        EXPECT_EQ(testsupport::await(controller->submit(QStringLiteral("002"))), std::optional<bool>(false)) << r.what;
        EXPECT_EQ(controller->countOf("rm"), 300) << r.what;
        // The shortfall comes in its dialog, the rest as error toasts.
        const QStringList& told = r.dialog ? dialogs->errors : errors;
        ASSERT_FALSE(told.isEmpty()) << r.what;
        EXPECT_TRUE(told.back().contains(r.shown)) << r.what << ": " << told.back().toStdString();
    }
}

TEST_F(WasteRecording, APillStaysOpenTwoSecondsAfterItsLastTapEachOnItsOwnTime)
{
    fw::ScopedVirtualClock clock;
    using namespace std::chrono_literals;
    struct Step {
        const char* what;
        std::function<void(WasteRecordingController&)> run;
        std::chrono::milliseconds then;
        bool kheerOpen;
        int64_t kheer;
        bool bunOpen;
    };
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
    clock->advance(3s);
    EXPECT_TRUE(controller->isPillOpen("p1"));
}

TEST_F(WasteRecording, TheDisplayModeTakesGridOrListInAnyCaseAndKeepsItForTheMember)
{
    struct Case {
        const char* given;
        const char* mode;
    };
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
        EXPECT_EQ(next->displayMode.value(), phone ? WasteRecordingController::kGrid : WasteRecordingController::kList) << phone;
    }
}

} // namespace
