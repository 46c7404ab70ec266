// Catalogue search answers that arrive too late never land: the worker pool is held, so a local
// answer is certain to be still computing when the cashier acts; server answers come when the
// test releases them.
#include "pos_catalogue_test_support.h"

#include "support/pool_gate.h"

#include <QtCore/QThreadPool>

using namespace poscatalogue_test;

namespace {

QStringList ids(const QString& prefix, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1%2").arg(prefix).arg(i);
    return out;
}

// The steps build on each other: openCatalogue() first, then type(), settleLocal() for the local
// answer, serverSearch() to start the remote one and answer() to end it. A case that wants a late
// answer leaves out a step or completes the call by hand.
class SearchBench : public CatalogueBench {
public:
    // Sixty products in the first tab (enough for the worker pool) and one in the second.
    void openCatalogue()
    {
        source->subCategories = {subCategory(QStringLiteral("s1"), 1), subCategory(QStringLiteral("s2"), 2)};
        // The names decide what each query finds in the first tab: "bu" matches burgers and buns
        // (40 of 60), "bur" only the 20 burgers, "sal" only the 20 salads. A stale answer
        // therefore shows as a different list.
        for (int i = 0; i < 20; ++i) {
            source->fresh.push_back(product(QStringLiteral("burger%1").arg(i), QStringLiteral("Burger %1").arg(i), 500));
            source->fresh.push_back(product(QStringLiteral("bun%1").arg(i), QStringLiteral("Bun %1").arg(i), 50));
            source->fresh.push_back(product(QStringLiteral("salad%1").arg(i), QStringLiteral("Salad %1").arg(i), 300));
        }
        // It matches "bu" and "bur" too, so it would turn up in a result that ignored the selected
        // tab.
        source->fresh.push_back(product(QStringLiteral("burrito"), QStringLiteral("Burrito"), 400, QStringLiteral("s2")));
        open();
        ASSERT_EQ(load(), 1);
        controller->selectSubCategory(QStringLiteral("s1"));
        // Each case must start with no local search running, or it could not tell its own late
        // answer from one left over from the opening.
        settleLocal();
    }

    void type(const QString& text)
    {
        controller->productSearchField.text.set(text);
        controller->filterList(text);
    }

    // Call this only while the pool is free to run: with a gate still closed the held search
    // cannot finish and the wait fails.
    void settleLocal()
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return controller->localSearchesRunning() == 0; }));
    }

    // Lets the debounce run out, so the server search starts.
    std::shared_ptr<FakeCatalogueSource::RemoteCall> serverSearch()
    {
        // Counting before and after shows that the debounce started exactly one search. If none
        // started, the expectation fails and the call returned may be an earlier one.
        const size_t before = source->remoteCalls.size();
        clock->advance(PointOfSaleSelectItemsListingBaseController::kSearchDebounce);
        EXPECT_EQ(source->remoteCalls.size(), before + 1);
        return source->remoteCalls.empty() ? nullptr : source->remoteCalls.back();
    }

    // The products are set before the completion, since the waiting search may read them as soon
    // as it resumes. This suits the current search only: for a superseded one the searching flag
    // may already be down, so waiting on it would show nothing, and the cases complete such calls
    // directly.
    void answer(const std::shared_ptr<FakeCatalogueSource::RemoteCall>& call, std::vector<Product> products)
    {
        call->products = std::move(products);
        call->answer.complete(true);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !controller->isRemoteSearching.value(); }));
    }
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The action must leave the pool open, because the test body waits for local searches right after
// it.
struct StaleRow {
    const char* name;
    std::function<void(SearchBench&)> act;
    std::function<QStringList()> expected;
};

class SearchStalenessTest : public SearchBench, public testing::WithParamInterface<StaleRow> {};

// The late answers are let through before the check: first the local searches end, then the queued
// events run. Comparing earlier could pass simply because a stale answer had not arrived yet.
TEST_P(SearchStalenessTest, OnlyTheCurrentAnswerIsShown)
{
    openCatalogue();
    GetParam().act(*this);
    settleLocal();
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleIds(), GetParam().expected());
}

// Follows the order in which openCatalogue() adds the products: burger0, bun0, salad0, burger1 and
// so on, 60 ids in all. The comparison is ordered, so both loops must change together.
QStringList wholeFirstTab()
{
    QStringList out;
    for (int i = 0; i < 20; ++i)
        out << QStringLiteral("burger%1").arg(i) << QStringLiteral("bun%1").arg(i) << QStringLiteral("salad%1").arg(i);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SearchStalenessTest,
    testing::Values(StaleRow{"LocalAnswerAfterTheFieldWasCleared",
                             [](SearchBench& b) {
                                 testsupport::PoolGate gate;
                                 b.type(QStringLiteral("bu"));
                                 b.type(QString());
                                 gate.open();
                             },
                             wholeFirstTab},
                    StaleRow{"ServerAnswerAfterTheFieldWasCleared",
                             [](SearchBench& b) {
                                 b.source->searchEndsOnCancel = false; // its reply was on its way
                                 b.type(QStringLiteral("bur"));
                                 b.settleLocal();
                                 auto call = b.serverSearch();
                                 // A query of spaces only counts as an empty field: it cancels the
                                 // server search and brings the whole tab back.
                                 b.type(QStringLiteral("  "));
                                 EXPECT_TRUE(call->cancel.isCancelled());
                                 call->products = {product(QStringLiteral("burger3"), QStringLiteral("Burger 3"), 500)};
                                 call->answer.complete(true);
                                 QCoreApplication::processEvents();
                             },
                             wholeFirstTab},
                    StaleRow{"NarrowedQueryWhileTheFirstIsComputing",
                             [](SearchBench& b) {
                                 testsupport::PoolGate gate;
                                 b.type(QStringLiteral("bu"));
                                 // If the answer for "bu" landed last, the 20 buns would be on the
                                 // screen as well.
                                 b.type(QStringLiteral("bur"));
                                 gate.open();
                             },
                             [] { return ids(QStringLiteral("burger"), 20); }},
                    StaleRow{"ServerAnswerForAnOlderQuery",
                             [](SearchBench& b) {
                                 b.source->searchEndsOnCancel = false; // its reply was on its way
                                 b.type(QStringLiteral("bu"));
                                 b.settleLocal();
                                 auto older = b.serverSearch();
                                 b.type(QStringLiteral("sal"));
                                 b.settleLocal();
                                 auto newer = b.serverSearch();
                                 // The server's answer replaces the local one, so the 20 salads
                                 // found locally shrink to salad4. The older call is completed
                                 // after it, and would put bun1 there if it landed.
                                 b.answer(newer, {product(QStringLiteral("salad4"), QStringLiteral("Salad 4"), 300)});
                                 older->products = {product(QStringLiteral("bun1"), QStringLiteral("Bun 1"), 50)};
                                 older->answer.complete(true);
                                 QCoreApplication::processEvents();
                             },
                             [] { return QStringList{QStringLiteral("salad4")}; }},
                    StaleRow{"ServerProductOfAnotherTabIsLeftOut",
                             [](SearchBench& b) {
                                 b.type(QStringLiteral("bur"));
                                 b.settleLocal();
                                 b.answer(
                                     b.serverSearch(),
                                     {product(QStringLiteral("burrito"), QStringLiteral("Burrito"), 400, QStringLiteral("s2")),
                                      product(QStringLiteral("burger3"), QStringLiteral("Burger 3"), 500)});
                             },
                             [] { return QStringList{QStringLiteral("burger3")}; }},
                    StaleRow{"LocalAnswerForTheTabLeftMeanwhile",
                             [](SearchBench& b) {
                                 testsupport::PoolGate gate;
                                 b.type(QStringLiteral("b"));
                                 // The cashier empties the field and picks the other tab before the answer.
                                 b.controller->productSearchField.text.set(QString());
                                 // Unlike type(), this path does not call filterList(), so the tab
                                 // change has to make the held answer for "b" out of date. That
                                 // answer would hold the first tab's burgers and buns.
                                 b.controller->selectSubCategory(QStringLiteral("s2"));
                                 gate.open();
                             },
                             [] { return QStringList{QStringLiteral("burrito")}; }}),
    [](const testing::TestParamInfo<StaleRow>& info) { return std::string(info.param.name); });

// A server search still on its way when the till goes leaves nothing waiting on it: the close,
// or the controller's end when it was never closed, cancels it and its coroutine ends.
TEST_F(SearchBench, AServerSearchOnItsWayWhenTheTillGoesEndsWithIt)
{
    for (const bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "closed" : "destroyed unclosed");
        // openCatalogue() appends to the source's products, so a second round on the same source
        // would hold each of them twice.
        source = std::make_shared<FakeCatalogueSource>();
        openCatalogue();
        type(QStringLiteral("bur"));
        settleLocal();
        const auto call = serverSearch();
        ASSERT_TRUE(call);
        // Makes sure the search is really under way; otherwise the checks after the reset would
        // say nothing about ending it.
        ASSERT_TRUE(controller->isRemoteSearching.value());
        if (closedFirst)
            controller->close();
        controller.reset();
        // Gives the cancelled coroutine a turn to resume and finish, which releases its hold on
        // the call before the count is read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(call->cancel.isCancelled());
        // Held by this test and the source only: no coroutine frame still waits on the call.
        EXPECT_EQ(call.use_count(), 2);
    }
}

} // namespace
