// The order panel's test bench: the real screen controller over a sale of plain lines, with
// the task rights, the pickers and the dialogs scripted, the session's business and user, the
// virtual clock, and the fake back end for the promo look-up and its usage check.
#pragma once

#include "pos_core/pos_catalogue_test_support.h"
#include "pos_core/scripted_checkout_host.h"
#include "remote/area_test_support.h"

#include "app/models/business.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_pickers.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "framework/ports.h"
#include "framework/registry.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"

#include <QtCore/QSet>

#include <boost/json.hpp>

#include <condition_variable>
#include <mutex>

namespace order_panel_bench {

// The screen with its task rights decided by the test.
class PanelScreen : public PointOfSaleSelectItemsListingWebController {
public:
    explicit PanelScreen(PosScreenPorts ports) : PointOfSaleSelectItemsListingWebController(std::move(ports), {}) {}
    QSet<QString> granted;
    QString refusalText; // the business's text for every refused task; empty: none
    // Only ids put in the set are allowed, so an empty set refuses every task. The set is read at
    // each call, and a test can change rights while the screen is running.
    bool hasTaskPermission(const QString& taskId) const override { return granted.contains(taskId); }
    QString taskRefusalText(const QString&) const override { return refusalText; }
};

// No answer here waits for a user: a confirmation is always yes, a choice is always 0, and the
// status and staff questions come back empty. Error dialogs and product popups are recorded for
// the test to read.
struct ScriptedDialogs final : PosScreenDialogs {
    std::vector<std::pair<QString, QString>> errorDialogs; // title, message
    void showNoProductDialog() override {}
    // Only the latest popup is kept, since each call overwrites both fields. The task ends at
    // once, as if the popup had been closed.
    QCoro::Task<> showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController>, std::vector<Product> items,
                                   std::optional<Product> editItem) override
    {
        popupItems = std::move(items);
        popupEdit = std::move(editItem);
        co_return;
    }
    QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry>) override { co_return std::nullopt; }
    QCoro::Task<bool> confirm(QString, QString) override { co_return true; }
    QCoro::Task<int> choose(QString, QString, QStringList) override { co_return 0; }
    void showErrorDialog(QString title, QString message) override { errorDialogs.emplace_back(title, message); }
    QCoro::Task<std::optional<User>> pickStaff(QString) override { co_return std::nullopt; }
    void showCartValidationFailure(const PosCartValidation&) override {}
    void leaveScreen() override {}

    std::vector<Product> popupItems;
    std::optional<Product> popupEdit;
};

// Each picker answers what the test put in, or nothing (closed without a choice).
struct ScriptedPickers final : PosOrderPanelPickers {
    // Set an answer before the action that opens its picker. It is copied out and not used up, so
    // opening the picker again gives the same answer until the test changes it.
    std::optional<PosTablePick> table;
    std::optional<CustomerInfo> customer;
    std::optional<ShippingAddress> address;
    std::optional<PromoCode> promo;
    QString askedBoundTable, askedHoldBinding;
    // Stays empty until the address picker has been opened, which tells "never opened" from
    // "opened with a blank address".
    std::optional<ShippingAddress> addressShown;
    // One count for all four pickers, raised before the answer is given, so a picker closed
    // without a choice counts too. Zero shows that an action never got as far as a picker.
    int opened = 0;

    QCoro::Task<std::optional<PosTablePick>> pickTable(QString bound, QString hold) override
    {
        ++opened;
        askedBoundTable = bound;
        askedHoldBinding = hold;
        co_return table;
    }
    QCoro::Task<std::optional<CustomerInfo>> pickCustomer() override
    {
        ++opened;
        co_return customer;
    }
    QCoro::Task<std::optional<ShippingAddress>> pickShippingAddress(ReceiverInfo, ShippingAddress shown) override
    {
        ++opened;
        addressShown = shown;
        co_return address;
    }
    QCoro::Task<std::optional<PromoCode>> pickPromo() override
    {
        ++opened;
        co_return promo;
    }
};

// Holds a reply of the fake back end until the test lets it go, so the test can act while the
// program waits for it.
class ReplyGate {
public:
    // The gate stays open once released: a reply that arrives later passes without waiting, so it
    // does no harm if the release comes first.
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Blocks the calling thread until release(), with no time limit. It must therefore run on
    // another thread than the one that will release it, and a test that never releases leaves that
    // thread waiting.
    void arrive()
    {
        std::unique_lock lock(m_mutex);
        m_arrived = true;
        m_changed.notify_all();
        // The wait gives up the mutex while it sleeps, so arrived() and release() can still take
        // it. The condition is checked again at each wake-up, as a wake-up alone does not mean the
        // gate is open.
        m_changed.wait(lock, [this] { return m_open; });
    }
    // Answers at once, without waiting, and stays true after the release.
    bool arrived()
    {
        std::lock_guard lock(m_mutex);
        return m_arrived;
    }

private:
    // Guards both flags, which are set and read from different threads.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_arrived = false;
};

// SetUp puts the clock, the texts, the session and an empty sale in place before it builds the
// screen, and TearDown closes the screen before it takes the clock and texts away. The sale is one
// shared instance that outlives each test.
class OrderPanelBench : public areatest::AreaTest {
public:
    void SetUp() override
    {
        AreaTest::SetUp();
        fw::Clock::install(clock);
        fw::Translations::instance().clear();
        l10n::installTranslations();
        Business business;
        business.id = QStringLiteral("b1");
        business.name = QStringLiteral("Demo");
        business.creditBookEnabled = true;
        session->business = business;
        User user;
        user.id = QStringLiteral("u1");
        user.name = QStringLiteral("Cashier");
        user.role = QStringLiteral("CASHIER");
        session->user = user;
        // Lines and order data left by an earlier test would otherwise be part of this one.
        sale()->clear();
        PosScreenPorts ports;
        ports.catalogue = std::make_shared<poscatalogue_test::FakeCatalogueSource>();
        // The bench and the screen share this object, so a test can read here what the screen
        // showed.
        ports.dialogs = dialogs;
        ports.loyalty = std::make_shared<RestPosLoyaltySource>();
        ports.splitSheets = std::make_shared<poscheckout::RecordingSplitSheets>();
        screen = std::make_shared<PanelScreen>(std::move(ports));
        // Rights are given before start(), so the screen never runs without them. To test a
        // refusal, take the id out of the set afterwards.
        screen->granted = {QStringLiteral("POS_DISCOUNT_PERCENTAGE"), QStringLiteral("POS_DISCOUNT_FIXED"),
                           QStringLiteral("POS_PROMO_APPLY"),         QStringLiteral("POS_PARTIAL_PAYMENT"),
                           QStringLiteral("POS_SPLIT_BILL"),          QStringLiteral("POS_EDIT_CART")};
        screen->start();
        screen->initValues();
        // The ids are written last, over whatever start() and initValues() left in the order. The
        // sender is the same "b1" as the session's business.
        sale()->currentOrder.update([](Order& order) {
            order.senderInfo.id = QStringLiteral("b1");
            order.receiverInfo.id = QStringLiteral("c1");
        });
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, and then there may be no screen to close.
        if (screen)
            screen->close();
        screen.reset();
        fw::Translations::instance().clear();
        // Takes the virtual clock out again, so that it does not stay installed after this test.
        fw::Clock::install(nullptr);
        AreaTest::TearDown();
    }

    static std::shared_ptr<OfflineOrderUtilTest> sale() { return OfflineOrderUtilTest::getInstance(); }
    static const Order& order() { return sale()->currentOrder.value(); }
    static const Cart& cart() { return order().cart; }

    // A plain taxed line of `quantity` units at `price`, and the totals worked out again.
    void addLine(const QString& id, int64_t price, int64_t quantity)
    {
        // The id serves as the product's name as well.
        Product line = poscatalogue_test::product(id, id, price);
        line.taxApplied = true;
        line.selectedQuantity.set(quantity);
        // The line is put straight into the sale, past the screen, so the totals have to be worked
        // out by the call that follows.
        sale()->selectedProducts.insert(id, line);
        screen->setUpOrderCalculations();
    }

    QStringList errorToasts() const { return toastsOf(fw::ToastKind::Error); }
    QStringList successToasts() const { return toastsOf(fw::ToastKind::Success); }
    // Gives the messages of one kind in the order they were recorded, leaving the record itself as
    // it was.
    QStringList toastsOf(fw::ToastKind kind) const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == kind)
                out << t.message;
        return out;
    }

    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 3), QTime(10, 0), Qt::UTC));
    // Built with the fixture, before SetUp runs, so SetUp can already write the business and user
    // into it.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    // Reaches the screen through registration, not through the ports filled in SetUp.
    testsupport::Registered<PosOrderPanelPickers, ScriptedPickers> pickers;
    // Set only between SetUp and TearDown; addLine() needs it.
    std::shared_ptr<PanelScreen> screen;
};

} // namespace order_panel_bench
