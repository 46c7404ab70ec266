// The catalogue controller's test bench: a catalogue source whose fresh load and server searches
// answer when the test says, a host that records what it was asked, the session's business, and
// the virtual clock.
#pragma once

#include "app/models/business.h"
#include "app/models/offline_order_util.h"
#include "app/models/user.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_host.h"
#include "framework/clock.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace poscatalogue_test {

// The sub-category id doubles as its name, so a test can look for either with one string. Stock is
// a flat 100: a test about running out has to lower `stock` on the returned product itself.
inline Product product(const QString& id, const QString& name, int64_t price, const QString& subCategoryId = QStringLiteral("s1"))
{
    Product p;
    p.id = id;
    p.productName = name;
    p.productType = QStringLiteral("G");
    p.status = QStringLiteral("01");
    p.sellingPrice = price;
    p.stock = 100;
    p.subCategory.id = subCategoryId;
    p.subCategory.name = subCategoryId;
    return p;
}

// Here too the id serves as the name, which leaves `showOrder` as the one value that sets two
// sub-categories apart beyond their id.
inline SubCategory subCategory(const QString& id, int64_t showOrder)
{
    SubCategory s;
    s.id = id;
    s.name = id;
    s.showOrder = showOrder;
    return s;
}

class FakeCatalogueSource final : public PosCatalogueSource {
public:
    // Cached and fresh products are separate lists, so a test can tell from the result which pass
    // filled the catalogue.
    std::vector<Product> cached;
    std::vector<SubCategory> subCategories;
    std::vector<Product> fresh;
    bool freshFails = false;
    int freshCalls = 0;
    // When set, the fresh load waits for it, so the test can act between the cached and the fresh pass.
    std::shared_ptr<fw::Completer<bool>> freshGate;

    // One server search in flight; the test answers it.
    struct RemoteCall {
        QString text;
        remote::CancelToken cancel;
        fw::Completer<bool> answer;
        // Read after `answer` completes with true, so the test fills this before it completes the
        // answer; products added later are not in the result.
        std::vector<Product> products;
    };
    // Searches stay here in the order they were asked and are not removed once answered, so a test
    // can answer the second before the first, or look at the text of a finished one.
    std::vector<std::shared_ptr<RemoteCall>> remoteCalls;
    // As the REST client does, a cancelled search ends at once as a failure. Off: a reply that was
    // already on its way arrives after the cancel (the test answers it).
    bool searchEndsOnCancel = true;

    // The snapshot is a copy made at the call. Changing `cached` afterwards does not alter a
    // snapshot already handed out.
    PosCatalogSnapshot openCached(const QString&) override { return std::make_shared<const std::vector<Product>>(cached); }
    std::vector<SubCategory> storedSubCategories(const QString&) override { return subCategories; }
    QCoro::Task<CatalogueResult> ensureFresh(QString, bool, bool) override
    {
        // Counted before the gate, so a load that is still waiting already shows in `freshCalls`.
        ++freshCalls;
        if (freshGate) {
            const fw::Completion<bool> opened = freshGate->completion();
            // The value the gate completes with is dropped: true and false both open it. Failure
            // is chosen through `freshFails` alone.
            co_await opened;
        }
        // `freshFails` and `fresh` are read after the wait, so a test may still change either
        // while the load is held at the gate.
        if (freshFails)
            co_return CatalogueResult::failure(
                remote::ApiError(QStringLiteral("NETWORK_ERROR"), QStringLiteral("offline"), {}, 0));
        co_return CatalogueResult::success(std::make_shared<const std::vector<Product>>(fresh));
    }
    QCoro::Task<ProductsResult> searchRemote(QString, remote::CancelToken cancel, QString text) override
    {
        auto call = std::make_shared<RemoteCall>();
        call->text = text;
        call->cancel = cancel;
        remoteCalls.push_back(call);
        // Declared outside the branch so that it lives in the coroutine until the search returns,
        // and not just to the end of the `if`.
        fw::Subscription stop;
        if (searchEndsOnCancel)
            stop = cancel.onCancel([weak = std::weak_ptr<RemoteCall>(call)](const QString&) {
                // The callback holds the call weakly because the call keeps a copy of the same
                // cancel token; a strong pointer here could let the two keep each other alive.
                if (const auto waiting = weak.lock())
                    waiting->answer.completeNow(false);
            });
        const fw::Completion<bool> answered = call->answer.completion();
        // False ends the search with the cancelled error, whether it came from the token or from
        // the test itself; true hands over `products`.
        const bool given = co_await answered;
        if (!given)
            co_return ProductsResult::failure(
                remote::ApiError(QStringLiteral("REQUEST_CANCELLED"), QStringLiteral("Request cancelled"), {}, 0));
        co_return ProductsResult::success(call->products);
    }
};

class RecordingHost final : public IPosHost {
public:
    int noProductDialogs = 0;
    int recalculations = 0;
    std::vector<PosCatalogueRowPtr> popups;
    void showNoProductDialog() override { ++noProductDialogs; }
    // The row pointer is kept, so a test can check which row was opened and not just that a popup
    // was asked for.
    void openProductPopup(PosCatalogueRowPtr row) override { popups.push_back(std::move(row)); }
    void setUpOrderCalculations() override { ++recalculations; }
};

class CatalogueBench : public testing::Test {
public:
    void SetUp() override
    {
        Business business;
        business.id = QStringLiteral("b1");
        business.name = QStringLiteral("Demo");
        // `enforceStock` writes through this business, so it has to be set before a test body
        // runs.
        session->business = business;
        User user;
        user.id = QStringLiteral("u1");
        user.name = QStringLiteral("Cashier");
        user.role = QStringLiteral("CASHIER");
        session->user = user;
        // The sink is global to the process and captures this fixture, so the previous one is kept
        // and put back in `TearDown`. Toasts of a kind other than Error are dropped and do not
        // show up in `toasts`.
        m_previousSink = fw::setFeedbackSink({.toast = [this](fw::ToastKind kind, const QString&, const QString& message) {
            if (kind == fw::ToastKind::Error)
                toasts << message;
        }});
    }
    void TearDown() override
    {
        // A test that never called `open` has no controller. Otherwise it is closed first, while
        // the host, the source and the session are still there.
        if (controller)
            controller->close();
        controller.reset();
        fw::setFeedbackSink(m_previousSink);
    }

    void enforceStock() { session->business->checkAndUpdateInventory = true; }

    PointOfSaleSelectItemsListingBaseController& open(PosCatalogueRouteArguments arguments = {})
    {
        // The sale is one shared instance that outlives a test, so lines left by an earlier test
        // are cleared before the new controller can see them.
        sale()->clear();
        controller = std::make_shared<PointOfSaleSelectItemsListingBaseController>(source, host, std::move(arguments));
        controller->start();
        controller->initValues();
        // The reference is good for as long as `controller` holds this object; another `open`
        // replaces it.
        return *controller;
    }

    // Runs the opening load to its end; returns how often onLoaded ran.
    int load(bool forceFullSync = false)
    {
        // A counter and not a flag, so a callback that runs twice in one load reads 2. A load that
        // reaches a closed `freshGate` cannot end, so a test that acts between the passes starts
        // the fetch itself.
        int loaded = 0;
        testsupport::await(controller->fetchDataFromServer([&loaded](bool) { ++loaded; }, forceFullSync));
        return loaded;
    }

    static std::shared_ptr<OfflineOrderUtilTest> sale() { return OfflineOrderUtilTest::getInstance(); }

    // Quantities of the sale's lines with units, by line id.
    static std::map<QString, int64_t> saleQuantities()
    {
        // Lines at 0 are left out: a sale with one line of 2 units and one of 0 gives a map with a
        // single entry.
        std::map<QString, int64_t> out;
        for (const auto& [id, line] : sale()->selectedProducts)
            if (line.selectedQuantity.value() > 0)
                out[id] = line.selectedQuantity.value();
        return out;
    }

    static QString fieldText(const QString& id)
    {
        const auto* field = sale()->quantityControllers.find(id);
        return field && *field ? (*field)->text.value() : QStringLiteral("<none>");
    }

    PosCatalogueRowPtr tile(const QString& id) const
    {
        // A row can hold several products, so the match looks inside each one; asking for the
        // second product of a row returns the same row as asking for the first.
        for (const auto& row : controller->tabRows)
            for (const Product& p : row->products())
                if (p.id == id)
                    return row;
        return nullptr;
    }

    QStringList visibleIds() const
    {
        QStringList out;
        // A row is listed by its first product alone, so a row must not be empty, and an id that
        // `tile` finds may be absent here.
        for (const auto& row : controller->visibleRows)
            out << row->front().id;
        return out;
    }

public:
    // Members are built from top to bottom and destroyed in reverse, so the virtual clock is in
    // place before the session, source and host exist and goes away after them.
    fw::ScopedVirtualClock clock;
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    // Takes `session` in its initializer, so it has to stay below it.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> registeredSession{session};
    std::shared_ptr<FakeCatalogueSource> source = std::make_shared<FakeCatalogueSource>();
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller;
    QStringList toasts;

private:
    fw::FeedbackSink m_previousSink;
};

} // namespace poscatalogue_test
