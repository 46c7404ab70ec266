// The supplier desk's controllers against the fake back end: the supplier form's checks and what
// it sends, a new demand's lines from the typed quantities, the body of its save, and the desk's
// submit, cancel and detail loads.
#include "inventory/inventory_fixture.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "app/modules/vendors/shared/controllers/supplier_demands_controllers.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session.h"
#include "framework/async.h"
#include "support/async.h"
#include "support/caught_toasts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

#include <future>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

struct AnsweringDialogs : ControllerDialogs {
    bool yes = true;
    int asked = 0;
    QCoro::Task<bool> confirm(QString title, QString message, QString button) override
    {
        ++asked;
        asks << title + QStringLiteral(" / ") + message + QStringLiteral(" / ") + button;
        co_return yes;
    }
    QCoro::Task<bool> success(QString, QString message, QString button) override
    {
        told << message + QStringLiteral(" / ") + button;
        co_return true;
    }
    QStringList told;
    QStringList asks;
};

class SupplierDesk : public invtest::InventoryFixture {
protected:
    boost::json::object bodyOf(const testsupport::RecordedRequest& r) { return boost::json::parse(r.body).as_object(); }

    // The analysis for ven-1: flour empty (ticked, cost 11000), sugar low (not ticked).
    void serveSuggestions()
    {
        backend.on("POST", "/api/v1/supplier-demands/suggestions", ScriptedReply::json(200, invtest::envelope(R"({
            "suggestions":[
              {"productId":"flour","productName":"Flour","productType":"RM","unitCode":"kg","currentQty":0,"lowInventoryAlert":10,
               "stockStatus":"OUT_OF_STOCK","suggestedQty":20,"estimatedUnitCostMinor":11000,"priorityLabel":"critical",
               "priorityScore":90,"reasons":["Out of stock"," "],"selected":true},
              {"productId":"sugar","productName":"Sugar","productType":"RM","currentQty":3,"lowInventoryAlert":5,
               "stockStatus":"LOW_STOCK","suggestedQty":7,"estimatedUnitCostMinor":9000,"priorityLabel":"high","selected":false}],
            "analysisSummary":{"totalCandidates":2,"criticalCount":1,"highCount":1,"outOfStockCount":1,"lowStockCount":1,
                               "analyzedAt":"2026-06-01T10:00:00Z"}})")));
    }

    std::shared_ptr<CreateSupplierDemandWebController> composer(std::vector<SupplierDemand>* closed)
    {
        auto c = std::make_shared<CreateSupplierDemandWebController>(
            business, [closed](SupplierDemand d) { closed->push_back(std::move(d)); });
        VendorInfo v = VendorInfo::empty();
        v.id = QStringLiteral("ven-1");
        v.name = QStringLiteral("Fresh Farms");
        serveSuggestions();
        await(c->selectVendor(v));
        return c;
    }
};

// The quantity typed is what is ordered: nothing typed orders the suggestion, 0 or less leaves
// the ticked line out, and a fraction, letters or a number too long is refused with the product
// named, never replaced by the suggestion.
TEST_F(SupplierDesk, TheOrderedQuantityIsTheWholeNumberTyped)
{
    std::vector<SupplierDemand> closed;
    auto c = composer(&closed);
    ASSERT_EQ(c->suggestions.size(), 2u);
    EXPECT_TRUE(c->isTicked(QStringLiteral("flour")));
    EXPECT_FALSE(c->isTicked(QStringLiteral("sugar")));
    ASSERT_NE(c->quantityField(QStringLiteral("sugar")), nullptr) << "an unticked suggestion has its quantity too";
    EXPECT_EQ(c->quantityField(QStringLiteral("sugar"))->text.value(), QStringLiteral("7"));
    EXPECT_EQ(c->suggestions.at(0).reasons, QStringList{QStringLiteral("Out of stock")});
    enum Outcome { ordered, leftOut, refused };
    const struct {
        const char* typed;
        Outcome outcome;
        int64_t qty;
        const char* refusal; // the line named, with what its quantity field says
    } rows[] = {{"25", ordered, 25, ""},
                {" 7 ", ordered, 7, ""},
                {"", ordered, 20, ""},
                {"  ", ordered, 20, ""},
                {"0", leftOut, 0, ""},
                {"-3", leftOut, 0, ""},
                {"2.5", refused, 0, "Flour: Enter a whole quantity, without decimals"},
                {"abc", refused, 0, "Flour: Enter a quantity in digits, such as 2 or 1.5"},
                {"99999999999999999999", refused, 0, "Flour: Quantity is too large"}};
    for (const auto& row : rows) {
        c->quantityField(QStringLiteral("flour"))->text.set(QString::fromLatin1(row.typed));
        QString refusal;
        const auto lines = c->buildSelectedLines(&refusal);
        SCOPED_TRACE(row.typed);
        if (row.outcome != ordered) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(refusal, QString::fromLatin1(row.refusal));
            EXPECT_TRUE(c->isTicked(QStringLiteral("flour"))) << "a line left out stays ticked";
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(refusal.isEmpty());
        EXPECT_EQ(lines[0].requestedQty, row.qty);
        EXPECT_EQ(lines[0].lineTotalCostMinor, row.qty * 11000);
        EXPECT_EQ(lines[0].suggestedQty, 20);
    }
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    c->quantityField(QStringLiteral("flour"))->text.set(QStringLiteral("2.5"));
    await(c->saveDemand());
    c->quantityField(QStringLiteral("flour"))->text.set(QStringLiteral("0"));
    await(c->saveDemand());
    EXPECT_EQ(toasts.caught, (QStringList{QStringLiteral("Flour: Enter a whole quantity, without decimals"),
                                          QStringLiteral("Select at least one product with quantity.")}));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/supplier-demands").empty());
    EXPECT_TRUE(closed.empty());
}

// What is typed stays as typed: "2.5" once lost its point and ordered 25; a fraction or an
// exponent is now refused under the field and on save, and nothing is sent. A minus or 0 is told
// under the field and leaves the line out of the demand.
TEST_F(SupplierDesk, ATypedQuantityIsKeptAsTypedOrRefused)
{
    std::vector<SupplierDemand> closed;
    auto c = composer(&closed);
    const QString whole = QStringLiteral("Enter a whole quantity, without decimals");
    const struct {
        const char* typed;
        int64_t qty; // 0: no line
        bool refused;
        QString fieldError;
    } rows[] = {
        {"12", 12, false, {}},
        {"12.50", 0, true, whole},
        {"2.5", 0, true, whole},
        {"12.0", 12, false, {}},
        {"-5", 0, false, QStringLiteral("Quantity cannot be negative")},
        {"1e3", 0, true, QStringLiteral("Enter a quantity in digits, such as 2 or 1.5")},
        {"1,250", 1250, false, {}},
        {"0", 0, false, QStringLiteral("Quantity must be more than 0")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        fw::FormField* field = c->quantityField(QStringLiteral("flour"));
        EXPECT_EQ(field->input(QString::fromLatin1(row.typed)), QString::fromLatin1(row.typed));
        field->validate();
        EXPECT_EQ(field->error.value(), row.fieldError);
        QString refusal;
        const auto lines = c->buildSelectedLines(&refusal);
        if (row.qty == 0) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(refusal.isEmpty(), !row.refused) << refusal.toStdString();
            await(c->saveDemand());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].requestedQty, row.qty);
    }
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/supplier-demands").empty());
    EXPECT_TRUE(closed.empty());
}

// The save: submitted, from the suggestions, the ticked lines only, the analysis counts; the
// screen closes with the stored demand, and a reply without one is no success.
// Search and the priority filter narrow what is shown, All and Clear act on what is shown, and a
// ticked product hidden by them is still ordered; going back empties both.
TEST_F(SupplierDesk, SearchAndPriorityNarrowTheListButNeverTheDemand)
{
    std::vector<SupplierDemand> closed;
    auto c = composer(&closed);
    const auto shownIds = [&c] {
        QStringList ids;
        for (const auto& s : c->filteredSuggestions())
            ids << s.productId;
        return ids;
    };
    const struct {
        const char* search;
        const char* priority;
        QStringList shown;
    } rows[] = {
        {"", "", {"flour", "sugar"}}, {"  SUG ", "", {"sugar"}}, {"flo", "", {"flour"}}, {"", "HIGH", {"sugar"}},
        {"", "Critical", {"flour"}},  {"flour", "high", {}},     {"nothing", "", {}},    {"", "low", {}},
    };
    for (const auto& row : rows) {
        c->productSearch.text.set(QString::fromLatin1(row.search));
        c->setPriorityFilter(QString::fromLatin1(row.priority));
        EXPECT_EQ(shownIds(), row.shown) << row.search << " / " << row.priority;
    }
    // "All" under the filter "high" ticks sugar alone; flour, hidden, keeps its tick.
    c->productSearch.text.set(QString());
    c->setPriorityFilter(QStringLiteral("high"));
    c->selectAllSuggestions();
    EXPECT_TRUE(c->isTicked(QStringLiteral("sugar")));
    EXPECT_TRUE(c->isTicked(QStringLiteral("flour")));
    c->setPriorityFilter(QStringLiteral("critical"));
    c->deselectAllSuggestions();
    EXPECT_FALSE(c->isTicked(QStringLiteral("flour")));
    EXPECT_TRUE(c->isTicked(QStringLiteral("sugar"))) << "Clear leaves the hidden sugar ticked";
    // The demand is every ticked suggestion, shown or not.
    c->quantityField(QStringLiteral("sugar"))->text.set(QStringLiteral("4"));
    const auto lines = c->buildSelectedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].productId, QStringLiteral("sugar"));
    c->productSearch.text.set(QStringLiteral("sug"));
    c->goBackToSupplierStep();
    EXPECT_TRUE(c->productSearch.text.value().isEmpty());
    EXPECT_TRUE(c->priorityFilter.value().isEmpty());
}

TEST_F(SupplierDesk, SavingSendsTheTickedLinesAndClosesWithTheStoredDemand)
{
    std::vector<SupplierDemand> closed;
    auto c = composer(&closed);
    c->toggleLine(QStringLiteral("sugar"), true);
    c->quantityField(QStringLiteral("sugar"))->text.set(QStringLiteral("9"));
    c->notes.text.set(QStringLiteral("  Before Friday "));
    backend.on("POST", "/api/v1/supplier-demands", ScriptedReply::json(200, invtest::envelope(R"({})")));
    await(c->saveDemand());
    EXPECT_TRUE(closed.empty()) << "a reply without the stored demand closes nothing";

    backend.on("POST", "/api/v1/supplier-demands",
               ScriptedReply::json(200, invtest::envelope(R"({"id":"dem-9","demandNumber":"SD-1009","status":"submitted"})")));
    await(c->saveDemand());
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].demandNumber, QStringLiteral("SD-1009"));
    const auto sent = backend.requestsTo("POST", "/api/v1/supplier-demands");
    ASSERT_EQ(sent.size(), 2u);
    const auto body = bodyOf(sent.back());
    EXPECT_EQ(body.at("status"), "submitted");
    EXPECT_EQ(body.at("source"), "ai_suggested");
    EXPECT_EQ(body.at("vendorId"), "ven-1");
    EXPECT_EQ(body.at("notes"), "Before Friday");
    const auto& lines = body.at("lines").as_array();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("productId"), "flour");
    EXPECT_EQ(lines[0].at("requestedQty"), 20);
    EXPECT_EQ(lines[0].at("lineTotalCostMinor"), 220000);
    EXPECT_EQ(lines[1].at("productId"), "sugar");
    EXPECT_EQ(lines[1].at("requestedQty"), 9);
    EXPECT_EQ(body.at("analysisSummary"),
              (boost::json::value{
                  {"totalCandidates", 2}, {"criticalCount", 1}, {"highCount", 1}, {"outOfStockCount", 1}, {"lowStockCount", 1}}));
}

// The two saves: nothing ticked is refused before any request; the plain save closes with the
// demand; the save with the PDF writes it under the demand's number, and a file that cannot be
// written still closes with the stored demand, saying only that the export failed.
TEST_F(SupplierDesk, TheSaveWithThePdfKeepsTheDemandWhateverBecomesOfTheFile)
{
    struct Case {
        const char* name;
        bool tickNothing;
        bool exportPdf;
        bool folderWritable;
        int creates;
        const char* toast;
        bool pdfWritten;
    };
    const Case cases[] = {
        {"nothing ticked", true, true, true, 0, "Select at least one product with quantity.", false},
        {"plain save", false, false, true, 1, "Demand SD-1009 saved successfully", false},
        {"save with the pdf", false, true, true, 1, "Demand SD-1009 saved and PDF exported", true},
        {"the pdf cannot be written", false, true, false, 1, "Demand saved but PDF export failed.", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        backend.clearRequests();
        std::vector<SupplierDemand> closed;
        auto c = composer(&closed);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // A folder that is a file cannot take the PDF.
        QFile blocker(dir.filePath(QStringLiteral("taken")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        c->exportFolder = k.folderWritable ? dir.path() : blocker.fileName();
        if (k.tickNothing)
            c->deselectAllSuggestions();
        EXPECT_EQ(c->selectedLineCount(), k.tickNothing ? 0 : 1);
        backend.on("POST", "/api/v1/supplier-demands",
                   ScriptedReply::json(200, invtest::envelope(R"({"id":"dem-9","demandNumber":"SD-1009","status":"submitted",
                       "lines":[{"productId":"flour","productName":"Flour","requestedQty":20}]})")));
        testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
        await(c->saveDemand(k.exportPdf));
        EXPECT_EQ(int(backend.requestsTo("POST", "/api/v1/supplier-demands").size()), k.creates);
        EXPECT_EQ(toasts.caught, QStringList{QString::fromUtf8(k.toast)});
        EXPECT_EQ(closed.size(), size_t(k.creates));
        EXPECT_FALSE(c->isExporting().value());
        const QStringList pdfs = QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        EXPECT_EQ(pdfs, k.pdfWritten ? QStringList{QStringLiteral("SD-1009.pdf")} : QStringList{});
        if (k.pdfWritten) {
            QFile pdf(QDir(dir.path()).filePath(pdfs.first()));
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
        }
    }
}

// The counts the analysis answered, for the pills over the suggestions; the line count the save
// actions wait for follows the ticks and the quantities typed.
TEST_F(SupplierDesk, TheAnalysisCountsAndTheLineCountFollowTheComposition)
{
    std::vector<SupplierDemand> closed;
    auto c = composer(&closed);
    ASSERT_TRUE(c->analysisSummary.value().has_value());
    EXPECT_EQ(*c->analysisSummary.value(), (SupplierDemandAnalysisCounts{2, 1, 1, 1, 1}));
    EXPECT_EQ(c->selectedLineCount(), 1);
    const int before = c->quantitiesRevision.value();
    c->toggleLine(QStringLiteral("sugar"), true);
    EXPECT_EQ(c->selectedLineCount(), 2);
    c->quantityField(QStringLiteral("sugar"))->text.set(QStringLiteral("0"));
    EXPECT_GT(c->quantitiesRevision.value(), before) << "a keystroke in a quantity is heard";
    EXPECT_EQ(c->selectedLineCount(), 1) << "a quantity of 0 is no line";
    c->goBackToSupplierStep();
    EXPECT_FALSE(c->analysisSummary.value().has_value());
    EXPECT_EQ(c->selectedLineCount(), 0);
}

// The analysis's reply read whole: the average purchase (a fraction where bought by weight), the
// days since the last purchase (none when not said), the line estimate and the summary's history
// window; an average that is no number fails the analysis instead of reading as 0, and the screen
// says so and proposes nothing.
TEST_F(SupplierDesk, TheAnalysisIsReadWholeAndAnAverageThatIsNoNumberFailsIt)
{
    backend.on("POST", "/api/v1/supplier-demands/suggestions", ScriptedReply::json(200, invtest::envelope(R"({
        "vendorId":"ven-1","vendorName":"Fresh Farms",
        "suggestions":[
          {"productId":"flour","productName":"Flour","suggestedQty":20,"estimatedUnitCostMinor":11000,
           "estimatedLineTotalMinor":220000,"avgPurchaseQty":2.5,"daysSinceLastPurchase":12,"purchaseCount":4},
          "not a suggestion",
          {"productId":"salt","productName":"Salt","avgPurchaseQty":"3","daysSinceLastPurchase":null}],
        "analysisSummary":{"totalCandidates":2,"historyLookbackDays":90,"vendorProductCount":5,
                           "analyzedAt":"2026-06-01T10:00:00Z"}})")));
    const auto read = await(SupplierDemandApi::getSuggestions(business.id, QStringLiteral("ven-1")));
    ASSERT_TRUE(read && read->isSuccess());
    const SupplierDemandSuggestionsResponse& reply = *read->data();
    ASSERT_EQ(reply.suggestions.size(), 2u);
    const SupplierDemandSuggestion& flour = reply.suggestions[0];
    EXPECT_EQ(flour.avgPurchaseQty, Decimal::fromRaw(25000));
    EXPECT_EQ(flour.daysSinceLastPurchase, std::optional<int64_t>(12));
    EXPECT_EQ(flour.estimatedLineTotalMinor, 220000);
    EXPECT_EQ(reply.suggestions[1].avgPurchaseQty, Decimal::fromInt(3));
    EXPECT_EQ(reply.suggestions[1].daysSinceLastPurchase, std::nullopt);
    ASSERT_TRUE(reply.analysisSummary.has_value());
    EXPECT_EQ(reply.analysisSummary->historyLookbackDays, 90);
    EXPECT_EQ(reply.analysisSummary->vendorProductCount, 5);
    EXPECT_EQ(reply.analysisSummary->analyzedAt, QStringLiteral("2026-06-01T10:00:00Z"));

    backend.on("POST", "/api/v1/supplier-demands/suggestions", ScriptedReply::json(200, invtest::envelope(R"({
        "suggestions":[{"productId":"flour","productName":"Flour","suggestedQty":20,"avgPurchaseQty":"lots"}],
        "analysisSummary":[1,2]})")));
    const auto refused = await(SupplierDemandApi::getSuggestions(business.id, QStringLiteral("ven-1")));
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->isFailure());

    testsupport::CaughtToasts toasts;
    auto c = std::make_shared<CreateSupplierDemandWebController>(business, [](SupplierDemand) {});
    VendorInfo v = VendorInfo::empty();
    v.id = QStringLiteral("ven-1");
    await(c->selectVendor(v));
    EXPECT_TRUE(c->suggestions.empty());
    EXPECT_FALSE(c->analysisSummary.value().has_value());
    EXPECT_FALSE(toasts.caught.isEmpty()) << "the failed analysis is said, not shown as nothing to order";
}

// The desk: a late detail of an earlier row never replaces the chosen one; cancel asks and a no
// sends nothing; submit sends the one status.
TEST_F(SupplierDesk, TheDeskActsOnTheChosenDemandOnly)
{
    ManageSupplierDemandsWebController desk([]() -> QCoro::Task<std::optional<SupplierDemand>> { co_return std::nullopt; },
                                            business);
    ScriptedReply slow =
        ScriptedReply::json(200, invtest::envelope(R"({"id":"dA","demandNumber":"SD-A","status":"draft","lines":[]})"));
    slow.delay = std::chrono::milliseconds(300);
    backend.on("GET", "/api/v1/supplier-demands/dA", slow);
    backend.on("GET", "/api/v1/supplier-demands/dB",
               ScriptedReply::json(200, invtest::envelope(R"({"id":"dB","demandNumber":"SD-B","status":"draft",
                   "lines":[{"id":"l1","productId":"flour","productName":"Flour","requestedQty":4}]})")));
    SupplierDemand a, b;
    a.id = QStringLiteral("dA");
    b.id = QStringLiteral("dB");
    auto first = desk.openDemandDetail(a);
    await(desk.openDemandDetail(b));
    await(std::move(first));
    ASSERT_TRUE(desk.selected.value());
    EXPECT_EQ(desk.selected.value()->id, QStringLiteral("dB"));
    EXPECT_EQ(desk.selected.value()->lines.size(), 1u);

    backend.on("PUT", "/api/v1/supplier-demands/dB",
               ScriptedReply::json(200, invtest::envelope(R"({"id":"dB","demandNumber":"SD-B","status":"submitted"})")));
    backend.on("GET", "/api/v1/supplier-demands", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    await(desk.submitExistingDemand());
    const auto puts = backend.requestsTo("PUT", "/api/v1/supplier-demands/dB");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(bodyOf(puts[0]), (boost::json::object{{"status", "submitted"}}));
    EXPECT_EQ(desk.selected.value()->status, QStringLiteral("submitted"));

    // Cancel is sent as it is pressed, with no question before it.
    backend.on("PUT", "/api/v1/supplier-demands/dB",
               ScriptedReply::json(200, invtest::envelope(R"({"id":"dB","demandNumber":"SD-B","status":"cancelled"})")));
    await(desk.cancelDemand());
    const auto after = backend.requestsTo("PUT", "/api/v1/supplier-demands/dB");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(bodyOf(after[1]), (boost::json::object{{"status", "cancelled"}}));
    EXPECT_EQ(desk.selected.value()->status, QStringLiteral("cancelled"));
    EXPECT_EQ(toasts.caught, (QStringList{QStringLiteral("Demand submitted"), QStringLiteral("Demand cancelled")}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !desk.demands.loading.value(); }));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/supplier-demands").size(), 2u) << "each change reads the page again";

    desk.closeRightPanel();
    await(desk.submitExistingDemand());
    await(desk.cancelDemand());
    EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/supplier-demands/dB").size(), 2u) << "nothing chosen: nothing sent";
}

// Submit is sent as often as it is pressed, also while an earlier press is still on its way, and
// whoever presses it: the back end judges who may move a demand, and its refusal is what is said.
TEST_F(SupplierDesk, SubmitIsSentAtEachPressAndTheBackEndJudgesTheRight)
{
    User clerk = User::empty();
    clerk.id = QStringLiteral("u2");
    clerk.role = QStringLiteral("STOCK_CLERK");
    Session::storeLoggedInUser(clerk);
    ASSERT_FALSE(RoleBasedPermissions::hasTaskPermission(QStringLiteral("SUPPLIER_DEMAND_UPDATE"), business));
    ManageSupplierDemandsWebController desk([]() -> QCoro::Task<std::optional<SupplierDemand>> { co_return std::nullopt; },
                                            business);
    SupplierDemand chosen;
    chosen.id = QStringLiteral("dB");
    chosen.status = QStringLiteral("draft");
    desk.selected.set(chosen);
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    backend.onRequest("PUT", "/api/v1/supplier-demands/dB", [opened](const testsupport::RecordedRequest&) {
        opened.wait();
        return ScriptedReply::json(403, R"({"success":false,"error":{"code":"FORBIDDEN","message":"You may not submit demands."}})");
    });
    backend.on("GET", "/api/v1/supplier-demands", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    testsupport::CaughtToasts toasts;
    bool firstDone = false, secondDone = false;
    fw::spawn([&]() -> QCoro::Task<void> {
        co_await desk.submitExistingDemand();
        firstDone = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("PUT", "/api/v1/supplier-demands/dB").size() == 1u; }));
    EXPECT_TRUE(desk.isActionRunning.value());
    fw::spawn([&]() -> QCoro::Task<void> {
        co_await desk.submitExistingDemand();
        secondDone = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("PUT", "/api/v1/supplier-demands/dB").size() == 2u; }))
        << "the second press is sent";
    gate.set_value();
    ASSERT_TRUE(testsupport::waitUntil([&] { return firstDone && secondDone; }));
    EXPECT_FALSE(desk.isActionRunning.value());
    // Each refusal is the back end's, said once per press; the desk adds no refusal of its own.
    ASSERT_EQ(toasts.caught.size(), 2) << toasts.said();
    EXPECT_EQ(toasts.caught[0], toasts.caught[1]);
    EXPECT_FALSE(toasts.caught.contains(QStringLiteral("Operation not allowed"))) << toasts.said();
    EXPECT_EQ(desk.selected.value()->status, QStringLiteral("draft")) << "a refused submit leaves the demand as it was";
}

// The list: ten demands a page to start, the status sent as chosen from page 1, and the status in
// force chosen again reads page 1 again.
TEST_F(SupplierDesk, TheDemandsAreReadTenAtATimeAndAStatusChosenAgainReadsThemAgain)
{
    ManageSupplierDemandsWebController desk([]() -> QCoro::Task<std::optional<SupplierDemand>> { co_return std::nullopt; },
                                            business);
    backend.on("GET", "/api/v1/supplier-demands",
               ScriptedReply::json(200, R"({"success":true,"data":[],"meta":{"page":1,"limit":10,"total":35,"totalPages":4}})"));
    await(desk.demands.reload());
    const auto queryOf = [&](size_t i) {
        const auto reads = backend.requestsTo("GET", "/api/v1/supplier-demands");
        return i < reads.size() ? QUrlQuery(QUrl(QString::fromStdString(reads[i].target)).query()) : QUrlQuery();
    };
    EXPECT_EQ(queryOf(0).queryItemValue(QStringLiteral("limit")), QStringLiteral("10"));
    EXPECT_EQ(queryOf(0).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_FALSE(queryOf(0).hasQueryItem(QStringLiteral("status")));
    desk.demands.setPage(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/supplier-demands").size() == 2u; }));
    const struct {
        const char* status;
        size_t reads; // GETs of the list after the choice
    } choices[] = {{"draft", 3}, {"draft", 4}, {"", 5}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.status);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !desk.demands.loading.value(); }));
        desk.setStatusFilter(QString::fromLatin1(choice.status));
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return backend.requestsTo("GET", "/api/v1/supplier-demands").size() == choice.reads; }));
        const QUrlQuery q = queryOf(choice.reads - 1);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("status")), QString::fromLatin1(choice.status));
        EXPECT_EQ(q.hasQueryItem(QStringLiteral("status")), *choice.status != 0);
    }
}

// The supplier form: the phone is checked for the country and sent in its international form (an
// invalid one is refused with the toast and nothing is sent), the e-mail is checked, and an update
// sends an emptied field.
TEST_F(SupplierDesk, TheSupplierFormChecksAndSendsEveryEditedField)
{
    const struct {
        const char* typed; // after the "+92" the field shows
        const char* sent;  // the phone the back end receives; empty: nothing is sent
    } phones[] = {{"3001234567", "+923001234567"}, {"0300-1234567", "+923001234567"}, {"0300 1234567", "+923001234567"},
                  {"12345", ""},                   {"call me", ""},                   {"1234567890123456", ""}};
    for (const auto& p : phones) {
        SCOPED_TRACE(p.typed);
        backend.clearRequests();
        VendorFormController fresh(business, std::nullopt);
        fresh.name.text.set(QStringLiteral("Fresh Farms"));
        fresh.contactPersonName.text.set(QStringLiteral("Imran"));
        fresh.phoneNo.text.set(QString::fromLatin1(p.typed));
        backend.on("POST", "/api/v1/vendors", ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-9","name":"Fresh Farms"})")));
        testsupport::CaughtToasts toasts;
        const auto saved = await(fresh.submit());
        const auto posts = backend.requestsTo("POST", "/api/v1/vendors");
        if (std::string(p.sent).empty()) {
            EXPECT_TRUE(posts.empty());
            EXPECT_FALSE(saved.value_or(std::nullopt).has_value());
            EXPECT_EQ(toasts.caught, QStringList{TranslationKeys::textInvalidPhoneNumberEntered()});
        } else {
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(bodyOf(posts[0]).at("phoneNo"), p.sent);
        }
    }

    VendorInfo stored = VendorInfo::empty();
    stored.id = QStringLiteral("ven-1");
    stored.name = QStringLiteral("Fresh Farms");
    stored.contactPersonName = QStringLiteral("Imran");
    stored.phoneNo = QStringLiteral("0300-1234567");
    stored.email = QStringLiteral("orders@farm.example");
    VendorFormController form(business, stored);
    // A stored number in the national style is shown without the dial code and saved in the
    // international form.
    EXPECT_EQ(form.phoneNo.text.value(), PhoneNumberUtils::stripDialCode(stored.phoneNo));
    form.email.text.set(QStringLiteral("not an address"));
    EXPECT_FALSE(await(form.submit()).value_or(std::nullopt).has_value());
    EXPECT_TRUE(backend.requestsTo("PUT", "/api/v1/vendors/ven-1").empty());
    form.email.text.set({});
    backend.on("PUT", "/api/v1/vendors/ven-1",
               ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-1","name":"Fresh Farms","phoneNo":"0300-1234567"})")));
    const auto saved = await(form.submit());
    ASSERT_TRUE(saved && *saved);
    const auto puts = backend.requestsTo("PUT", "/api/v1/vendors/ven-1");
    ASSERT_EQ(puts.size(), 1u);
    const auto body = bodyOf(puts[0]);
    ASSERT_TRUE(body.contains("email"));
    EXPECT_EQ(body.at("email"), "");
    EXPECT_EQ(body.at("phoneNo"), "+923001234567");
    EXPECT_EQ(body.at("businessId"), "b1");
}

// Before anything is sent the form says what is missing: the required fields each say so under
// themselves and one toast asks for input; a filled form with an e-mail of the wrong shape says so
// under the e-mail and in the toast.
TEST_F(SupplierDesk, TheSupplierFormSaysWhatIsMissingBeforeAnythingIsSent)
{
    const QString required = QStringLiteral("This field is required");
    const struct {
        const char* what;
        const char* contact;
        const char* phone;
        const char* email;
        const char* toast; // empty: the supplier is sent
        bool contactError, phoneError, emailError;
    } rows[] = {
        {"only the name", "", "", "", "Please input and then proceed", true, true, false},
        // The e-mail is looked at only once the required fields are filled.
        {"no phone, and a bad e-mail too", "Imran", "", "x@y", "Please input and then proceed", false, true, false},
        {"an e-mail without its domain's dot", "Imran", "3001234567", "orders@farm", "Invalid email address", false, false, true},
        {"an e-mail with a space", "Imran", "3001234567", "or ders@farm.example", "Invalid email address", false, false, true},
        {"a good e-mail, blanks around it", "Imran", "3001234567", " orders@farm.example ", "", false, false, false},
        {"no e-mail", "Imran", "3001234567", "", "", false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        backend.clearRequests();
        backend.on("POST", "/api/v1/vendors", ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-9","name":"Fresh Farms"})")));
        VendorFormController form(business, std::nullopt);
        form.name.text.set(QStringLiteral("Fresh Farms"));
        form.contactPersonName.text.set(QString::fromUtf8(r.contact));
        form.phoneNo.text.set(QString::fromUtf8(r.phone));
        form.email.text.set(QString::fromUtf8(r.email));
        testsupport::CaughtToasts toasts;
        const auto saved = await(form.submit());
        const bool sent = std::string(r.toast).empty();
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/vendors").size(), sent ? 1u : 0u);
        EXPECT_EQ(saved.value_or(std::nullopt).has_value(), sent);
        EXPECT_EQ(toasts.caught, sent ? QStringList{} : QStringList{QString::fromUtf8(r.toast)}) << toasts.said();
        if (sent) {
            EXPECT_EQ(bodyOf(backend.requestsTo("POST", "/api/v1/vendors")[0]).at("email").as_string(),
                      QString::fromUtf8(r.email).trimmed().toStdString());
            continue;
        }
        // The errors are written after the frame.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return !form.contactPersonName.error.value().isEmpty() || !form.phoneNo.error.value().isEmpty()
                   || !form.email.error.value().isEmpty();
        }));
        EXPECT_EQ(form.name.error.value(), QString());
        EXPECT_EQ(form.contactPersonName.error.value(), r.contactError ? required : QString());
        EXPECT_EQ(form.phoneNo.error.value(), r.phoneError ? required : QString());
        EXPECT_EQ(form.email.error.value(), r.emailError ? QStringLiteral("Invalid email address") : QString());
    }
}

// A form opened to change a supplier changes that supplier: without its id nothing is sent and
// the toast says the id is missing, never a new supplier stored instead; a form whose mode comes
// from the record creates one without an id.
TEST_F(SupplierDesk, AChangeWithoutTheSuppliersIdIsNeverSent)
{
    const struct {
        const char* what;
        std::optional<bool> create;
        const char* id;
        size_t posts, puts;
        const char* toast; // empty: none
    } rows[] = {
        {"opened to change, no id", false, "", 0, 0, "Supplier id is missing."},
        {"opened to change, with its id", false, "ven-1", 0, 1, ""},
        {"the mode from the record, no id", std::nullopt, "", 1, 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        backend.clearRequests();
        backend.on("POST", "/api/v1/vendors", ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-9","name":"Fresh Farms"})")));
        backend.on("PUT", "/api/v1/vendors/ven-1", ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-1","name":"Fresh Farms"})")));
        VendorInfo shown = VendorInfo::empty();
        shown.id = QString::fromLatin1(r.id);
        shown.name = QStringLiteral("Fresh Farms");
        shown.contactPersonName = QStringLiteral("Imran");
        shown.phoneNo = QStringLiteral("3001234567");
        VendorFormController form(business, shown, r.create);
        testsupport::CaughtToasts toasts;
        const auto saved = await(form.submit());
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/vendors").size(), r.posts);
        EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/vendors/ven-1").size(), r.puts);
        EXPECT_EQ(saved.value_or(std::nullopt).has_value(), r.posts + r.puts == 1);
        EXPECT_EQ(toasts.caught, *r.toast ? QStringList{QString::fromLatin1(r.toast)} : QStringList{}) << toasts.said();
    }
}

// The desktop screen tells a stored supplier in a dialog, not a toast, in the words of a create or
// an update.
TEST_F(SupplierDesk, TheDesktopFormTellsAStoredSupplierInItsDialog)
{
    backend.on("GET", "/api/v1/vendors",
               ScriptedReply::json(200, invtest::envelope(R"([{"id":"ven-1","name":"Fresh Farms","contactPersonName":"Imran",
                                                             "phoneNo":"0300-1234567"}])")));
    backend.on("POST", "/api/v1/vendors", ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-9","name":"Dairy Co"})")));
    backend.on("PUT", "/api/v1/vendors/ven-1", ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-1","name":"Farms"})")));
    auto dialogs = std::make_shared<AnsweringDialogs>();
    auto desk = std::make_shared<ManageVendorsWebController>(dialogs, VendorFormOpener{}, business);
    ASSERT_TRUE(desk->formBeside());
    await(desk->vendors.reload());
    const auto fill = [](VendorFormController& f) {
        f.name.text.set(QStringLiteral("Dairy Co"));
        f.contactPersonName.text.set(QStringLiteral("Sara"));
        f.phoneNo.text.set(QStringLiteral("3007654321"));
    };
    const struct {
        const char* what;
        bool edit;
        const char* told;
    } rows[] = {{"a new supplier", false, "New supplier created successfully / Continue"},
                {"a changed one", true, "Supplier has been updated successfully / Continue"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        dialogs->told.clear();
        if (r.edit)
            await(desk->editVendor(desk->vendors.rows.value().at(0)));
        else
            desk->clearVendorData();
        ASSERT_TRUE(desk->sideForm.value());
        fill(*desk->sideForm.value());
        testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
        await(desk->saveSideForm());
        EXPECT_EQ(dialogs->told, QStringList{QString::fromUtf8(r.told)});
        EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
        EXPECT_TRUE(desk->sideForm.value()->isCreate) << "the form is emptied for the next supplier";
    }
}

// The desktop's supplier screen keeps its form beside the list: a supplier opened from the list
// is the form's, a save that is refused or fails keeps what was typed, a stored supplier empties
// the form for the next and loads the list again, and deleting the supplier in the form empties it.
TEST_F(SupplierDesk, TheFormBesideTheListKeepsWhatWasTypedUntilTheBackEndStoresIt)
{
    backend.on("GET", "/api/v1/vendors",
               ScriptedReply::json(200, invtest::envelope(R"([{"id":"ven-1","name":"Fresh Farms","contactPersonName":"Imran",
                                                             "phoneNo":"0300-1234567"},
                                                            {"id":"ven-2","name":"Dairy Co","contactPersonName":"Sara",
                                                             "phoneNo":"0300-7654321"}])")));
    auto dialogs = std::make_shared<AnsweringDialogs>();
    auto desk = std::make_shared<ManageVendorsWebController>(dialogs, VendorFormOpener{}, business);
    ASSERT_TRUE(desk->formBeside());
    await(desk->vendors.reload());
    ASSERT_EQ(desk->vendors.rows.value().size(), 2u);
    const VendorInfo farms = desk->vendors.rows.value()[0];

    const struct {
        const char* name;
        const char* typedName; // what the name field holds at Save
        int status;            // the back end's answer to the PUT (0: none is sent)
        bool stored;           // the form is emptied for a new supplier and the list loaded again
    } saves[] = {
        {"an emptied name is refused here", "", 0, false},
        {"a failing back end", "Fresh Farms Ltd", 500, false},
        {"a stored change", "Fresh Farms Ltd", 200, true},
    };
    for (const auto& row : saves) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        await(desk->editVendor(farms));
        const std::shared_ptr<VendorFormController> form = desk->sideForm.value();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->recordId(), QStringLiteral("ven-1"));
        EXPECT_EQ(form->name.text.value(), QStringLiteral("Fresh Farms"));
        form->name.text.set(QString::fromUtf8(row.typedName));
        if (row.status == 200)
            backend.on("PUT", "/api/v1/vendors/ven-1",
                       ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-1","name":"Fresh Farms Ltd"})")));
        else if (row.status != 0)
            backend.on("PUT", "/api/v1/vendors/ven-1",
                       ScriptedReply::json(row.status, R"({"success":false,"message":"Server unavailable"})"));
        testsupport::CaughtToasts toasts;
        await(desk->saveSideForm());
        EXPECT_FALSE(desk->isSaving.value());
        EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/vendors/ven-1").size(), row.status == 0 ? 0u : 1u);
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/vendors").size(), row.stored ? 1u : 0u);
        if (row.stored) {
            ASSERT_TRUE(desk->sideForm.value());
            EXPECT_NE(desk->sideForm.value(), form);
            EXPECT_TRUE(desk->sideForm.value()->isCreate);
            EXPECT_TRUE(desk->sideForm.value()->name.text.value().isEmpty());
        } else {
            EXPECT_EQ(desk->sideForm.value(), form) << "the same form, as typed";
            EXPECT_EQ(form->name.text.value(), QString::fromUtf8(row.typedName));
        }
    }

    // Deleting a supplier asks the screen's question, tells nothing once it is gone, and empties
    // the form only when the form holds that supplier.
    const struct {
        const char* name;
        const char* deleted;
        bool emptied;
    } deletes[] = {{"another supplier", "ven-2", false}, {"the supplier in the form", "ven-1", true}};
    for (const auto& row : deletes) {
        SCOPED_TRACE(row.name);
        await(desk->editVendor(farms));
        const std::shared_ptr<VendorFormController> form = desk->sideForm.value();
        VendorInfo gone = VendorInfo::empty();
        gone.id = QString::fromLatin1(row.deleted);
        gone.name = QStringLiteral("x");
        backend.on("DELETE", std::string("/api/v1/vendors/") + row.deleted, ScriptedReply::json(200, invtest::envelope("{}")));
        dialogs->asks.clear();
        testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
        await(desk->deleteVendor(gone));
        EXPECT_EQ(dialogs->asks,
                  QStringList{QStringLiteral("Confirmation / Are you sure you want to delete this Supplier? / Yes, Delete")});
        EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
        EXPECT_EQ(desk->sideForm.value() != form, row.emptied);
        EXPECT_EQ(desk->sideForm.value()->recordId().isEmpty(), row.emptied);
    }

    EXPECT_EQ(desk->displayMode.value(), QStringLiteral("LIST"));
    desk->handleChangeDisplayMode();
    EXPECT_EQ(desk->displayMode.value(), QStringLiteral("GRID"));
    desk->handleChangeDisplayMode();
    EXPECT_EQ(desk->displayMode.value(), QStringLiteral("LIST"));
}

// A supplier opened from the list is read whole by its id before the form shows it (the list's
// rows lack the notes and the address); a failed read shows the row as listed, with a warning. The
// search box is emptied without a search, so the rows found stay until the next load; a read
// answering after the form was cleared is dropped.
TEST_F(SupplierDesk, ASupplierOpenedFromTheListIsReadWholeAndTheSearchBoxEmptied)
{
    backend.on("GET", "/api/v1/vendors",
               ScriptedReply::json(200, invtest::envelope(R"([{"id":"ven-1","name":"Fresh Farms","contactPersonName":"Imran",
                                                             "phoneNo":"0300-1234567"}])")));
    auto dialogs = std::make_shared<AnsweringDialogs>();
    auto desk = std::make_shared<ManageVendorsWebController>(dialogs, VendorFormOpener{}, business);
    desk->vendors.setSearch(QStringLiteral("Farm"));
    await(desk->vendors.reload());
    ASSERT_EQ(desk->vendors.rows.value().size(), 1u);
    const VendorInfo farms = desk->vendors.rows.value()[0];

    const struct {
        const char* name;
        int status; // the back end's answer to the read by id
        const char* notes;
        const char* address;
        bool warned;
    } opens[] = {
        {"the full record", 200, "Deliveries before 9", "Plot 4, Sundar", false},
        {"a failing read keeps the row", 500, "", "", true},
    };
    for (const auto& row : opens) {
        SCOPED_TRACE(row.name);
        desk->vendors.search.set(QStringLiteral("Farm"));
        backend.clearRequests();
        if (row.status == 200)
            backend.on(
                "GET", "/api/v1/vendors/ven-1",
                ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-1","name":"Fresh Farms","contactPersonName":"Imran",
                                                                  "phoneNo":"0300-1234567","notes":"Deliveries before 9",
                                                                  "address":"Plot 4, Sundar"})")));
        else
            backend.on("GET", "/api/v1/vendors/ven-1",
                       ScriptedReply::json(row.status, R"({"success":false,"message":"Server unavailable"})"));
        testsupport::CaughtToasts toasts;
        await(desk->editVendor(farms));
        const std::shared_ptr<VendorFormController> form = desk->sideForm.value();
        ASSERT_TRUE(form);
        EXPECT_FALSE(form->isCreate);
        EXPECT_EQ(form->recordId(), QStringLiteral("ven-1"));
        EXPECT_EQ(form->name.text.value(), QStringLiteral("Fresh Farms"));
        EXPECT_EQ(form->notes.text.value(), QString::fromUtf8(row.notes));
        EXPECT_EQ(form->address.text.value(), QString::fromUtf8(row.address));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/vendors/ven-1").size(), 1u);
        EXPECT_EQ(!toasts.caught.isEmpty(), row.warned) << toasts.said();
        EXPECT_TRUE(desk->vendors.search.value().isEmpty()) << "the box is emptied";
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/vendors").size(), 0u) << "no search is sent for it";
        EXPECT_EQ(desk->vendors.rows.value().size(), 1u);
    }

    // Cleared while the read is on its way: the form stays empty for a new supplier.
    backend.on("GET", "/api/v1/vendors/ven-1",
               ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-1","name":"Fresh Farms","notes":"late"})")));
    auto opening = desk->editVendor(farms);
    desk->clearVendorData();
    const std::shared_ptr<VendorFormController> cleared = desk->sideForm.value();
    await(std::move(opening));
    EXPECT_EQ(desk->sideForm.value(), cleared);
    EXPECT_TRUE(desk->sideForm.value()->isCreate);
    EXPECT_TRUE(desk->sideForm.value()->notes.text.value().isEmpty());
}

} // namespace
