// The till while the back end cannot be reached, against the local back end started with
// --no-dedupe (every arrival applied and counted): a sale rung offline through the checkout is
// refused at the cart check with the network error's text and stays on screen, and the cashier's
// retry once the connection returns places it once; the sales an earlier version of the program
// kept on this computer reach the back end once; a local database damaged between two starts is
// kept aside, its waiting sales recovered and placed, and the start says how many were recovered.
// And while the back end takes requests but answers none (frozen, honouring idempotency keys as
// in service): Checkout and Save show at once that the till works, the sale is waited for without
// a limit of the till's own and placed once when the back end answers.
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/base/json/json_write.h"
#include "app/core/constants/routes.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/pos_order_placement.h"
#include "app/core/utils/pos_sale_replay.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "app/app_entry.h"
#include "app/shell/app_launch.h"
#include "app/shell/app_startup.h"
#include "app/shell/root_window.h"
#include "data/local/offline_db.h"
#include "data/local/pos_sale_journal.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_sales.h"
#include "e2e/journey_sign_in.h"
#include "e2e/network_link.h"
#include "e2e/second_till.h"
#include "export/pdf_text.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "pos_core/scripted_checkout_host.h"
#include "support/clickable.h"
#include "support/async.h"
#include "support/file_secure_store.h"
#include "support/local_backend.h"
#include "support/private_cups.h"
#include "support/screenshot.h"
#include "support/overlay_host_probe.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtPrintSupport/QPrintDialog>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <iostream>

#include <signal.h>

namespace {

// Puts the file's change time back as it was when this was made, once it goes: bytes changed
// under it leave the file's stamp (and the mark of its clean close) as they were, as a failing
// disk does.
class TimesKept {
public:
    explicit TimesKept(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_kept = ::stat(m_path.constData(), &m_before) == 0;
    }
    ~TimesKept()
    {
        if (!m_kept)
            return;
        struct timespec times[2]{};
        times[0].tv_nsec = UTIME_OMIT;
        times[1] = m_before.st_mtim;
        ::utimensat(AT_FDCWD, m_path.constData(), times, 0);
    }
    TimesKept(const TimesKept&) = delete;
    TimesKept& operator=(const TimesKept&) = delete;

private:
    QByteArray m_path;
    struct stat m_before {};
    bool m_kept = false;
};

const QString kOfflineSaleBusiness = QStringLiteral("biz-demo-001");

class OfflineSaleCashier final : public remote::SessionSource {
public:
    QString defaultBusinessId() const override { return kOfflineSaleBusiness; }
    QString loggedInUserId() const override { return QStringLiteral("usr-cashier-002"); }
};

using e2e::NetworkLink;

class OfflineSaleJourney : public ::testing::Test {
protected:
    // The back end applies every arrival, even under a key it has seen (to count what reached it);
    // false: it honours the idempotency key, as in service.
    virtual bool everyArrivalApplied() const { return true; }
    void SetUp() override
    {
        testsupport::LocalBackend::Options options;
        options.noDedupe = everyArrivalApplied();
        backend = std::make_unique<testsupport::LocalBackend>(options);
        ASSERT_TRUE(backend->start()) << backend->error().toStdString();
        rootBefore = UrlContants::BASE_URL();
        end(); // whatever an earlier journey of this binary left open
        QDir().mkpath(dir.path() + QStringLiteral("/credentials"));
        secrets = std::make_shared<testsupport::FileSecureStore>(dir.path() + QStringLiteral("/credentials"));
        previousSink = fw::setFeedbackSink(
            {[this](fw::ToastKind, const QString&, const QString& message) { toasts << message; }, [] {}, [] {}, [] {}});
    }
    void TearDown() override
    {
        isConnectionAvailable().set(true);
        // The window first: its overlay host puts back the sink it found, this fixture's, which
        // must not outlive the fixture (a later journey of the binary would write into freed memory).
        end();
        fw::setFeedbackSink(previousSink);
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(rootBefore);
        remote::V1DioClient::instance().reset();
    }

    // The program's core start on the same data folder and credential store each time, signed in
    // as the demo cashier.
    bool start()
    {
        StartupOptions options;
        options.secureStore = secrets;
        options.boxFolder = dir.path() + QStringLiteral("/data");
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), backend->apiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        // Sales are taken only while the business day is open: the owner opens it first.
        if (!e2e::openDemoDay(backend->apiRoot()))
            return false;
        const auto started = testsupport::await(runCoreStartup(options));
        if (!started || !started->ok)
            return false;
        const auto signedIn = testsupport::await(
            journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
        if (!signedIn || !signedIn->isSuccess())
            return false;
        // The signed-in cashier is the session the sales belong to, whatever the start-up registered.
        fw::Registry::instance().remove<remote::SessionSource>(QString(), fw::Registry::RemoveMode::Force);
        fw::Registry::instance().provide<remote::SessionSource>([] { return std::make_shared<OfflineSaleCashier>(); }, {});
        return fw::Registry::instance().isRegistered<PosSaleReplay>();
    }
    // The program's whole start as the entry function runs it, with its window, on the same data
    // folder and credential store.
    bool launchWindow(const QString& apiRoot = {})
    {
        if (!e2e::openDemoDay(backend->apiRoot()))
            return false;
        window = std::make_unique<RootWindow>();
        StartupOptions options;
        options.secureStore = secrets;
        options.boxFolder = dir.path() + QStringLiteral("/data");
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), apiRoot.isEmpty() ? backend->apiRoot() : apiRoot);
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        hooks.stopped = [](const QString& cause) { ADD_FAILURE() << "the start stopped: " << cause.toStdString(); };
        const auto started = testsupport::await(launchApplication(window.get(), std::move(options), std::move(hooks)));
        return started && started->ok;
    }
    // The window's message box of that name, once it shows (the real event loop runs meanwhile).
    QMessageBox* noticeInWindow(const QString& name)
    {
        for (int n = 0; n < 500; ++n) {
            if (auto* box = window->findChild<QMessageBox*>(name); box && box->isVisible())
                return box;
            testsupport::await(QCoro::sleepFor(std::chrono::milliseconds(10)));
        }
        return nullptr;
    }

    // The real event loop runs until `done` holds (bounded only against a hang).
    template <typename Predicate>
    bool settleUntil(Predicate done, int tenths = 600)
    {
        for (int n = 0; n < tenths * 10; ++n) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (done())
                return true;
            testsupport::await(QCoro::sleepFor(std::chrono::milliseconds(10)));
        }
        return done();
    }
    // The shown widget of that name, in the window or in a dialog of its own.
    QWidget* shownInWindow(const QString& name)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    }
    // What the program tells the cashier: its toasts so far and the one on screen.
    QString told()
    {
        auto* card = window ? dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(window->overlayHost())) : nullptr;
        const QString onScreen =
            card && fw::OverlayHostProbe::toastVisible(window->overlayHost()) ? card->message() : QString();
        return (toasts + QStringList{onScreen}).join(u'|');
    }
    static int64_t burgersInCart()
    {
        int64_t n = 0;
        for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
            if (id == QLatin1String("prd-001") || id.startsWith(QStringLiteral("prd-001_")))
                n += line.selectedQuantity.value();
        return n;
    }
    // A click as the pointer makes it, on the window at the widget's centre.
    bool clickThroughWindow(QWidget* w)
    {
        if (!w || !w->isVisible() || !window->windowHandle())
            return false;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(window.get(), w->rect().center()));
        return true;
    }
    bool click(const QString& name)
    {
        QWidget* w = nullptr;
        // As long as any other wait: on a loaded machine the next dialog can take seconds to come.
        if (!settleUntil([&] { return testsupport::clickable(w = shownInWindow(name)); }))
            return false;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        return true;
    }
    bool typeInto(const QString& name, const QString& text)
    {
        QLineEdit* edit = nullptr;
        if (!settleUntil([&] { return (edit = qobject_cast<QLineEdit*>(shownInWindow(name))) != nullptr; }))
            return false;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        return true;
    }
    QString route() { return window->navigator().currentRoute(); }

    // The system print dialog the program opened, once it is up: `queue` chosen in its printer
    // list and Print pressed. False when no dialog came up or the queue is not offered.
    bool printThroughTheDialog(const QString& queue)
    {
        QPrintDialog* dialog = nullptr;
        if (!settleUntil(
                [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* shown = qobject_cast<QPrintDialog*>(w); shown && shown->isVisible())
                            dialog = shown;
                    return dialog != nullptr;
                },
                300))
            return false;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        const int index = printers ? printers->findText(queue) : -1;
        if (index < 0) {
            dialog->reject();
            return false;
        }
        printers->setCurrentIndex(index);
        QCoreApplication::processEvents();
        dialog->accept();
        return true;
    }
    // What the queue's file device printed, once the queue counts `jobs` jobs and the file holds
    // a whole document.
    testsupport::PdfText printout(const printingtest::PrivateCups& cups, const QString& queue, int jobs)
    {
        QByteArray pdf;
        settleUntil([&] {
            if (cups.completedJobs(queue) < jobs)
                return false;
            pdf = cups.output(queue);
            return pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF");
        });
        return testsupport::readPdf(pdf);
    }
    static bool containsLine(const testsupport::PdfText& text, const QString& needle)
    {
        return std::any_of(text.lines.begin(), text.lines.end(), [&](const QString& line) { return line.contains(needle); });
    }
    // Presses a print button of the till once it is live, and prints through the dialog.
    testsupport::PdfText printFromTill(const QString& button, const printingtest::PrivateCups& cups, const QString& queue,
                                       int& jobs)
    {
        QWidget* pressed = nullptr;
        // The print buttons stay enabled widgets and go grey (inactive) while a receipt is still
        // printing: a press then does nothing, so the journey waits for the button to be live.
        const bool live = settleUntil(
            [&] {
                pressed = shownInWindow(button);
                auto* kitButton = dynamic_cast<CustomButtonNew*>(pressed);
                return pressed != nullptr && pressed->isEnabled() && (!kitButton || kitButton->isActive());
            },
            300);
        EXPECT_TRUE(live) << button.toStdString() << " is not live; told: " << told().toStdString();
        if (!live || !click(button))
            return {};
        const bool printed = printThroughTheDialog(queue);
        EXPECT_TRUE(printed) << "no print dialog offering " << queue.toStdString() << " after " << button.toStdString();
        return printed ? printout(cups, queue, ++jobs) : testsupport::PdfText{};
    }

    // The shown product grid and its tile of `productId`, once both are on screen.
    std::pair<PosCatalogueGridView*, QModelIndex> shownTile(const QString& productId)
    {
        auto* grid = dynamic_cast<PosCatalogueGridView*>(shownInWindow(QStringLiteral("posProductGrid")));
        for (int row = 0; grid && row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            const PosCatalogueRowPtr shown = grid->rowOf(index);
            if (shown && shown->size() > 0 && shown->front().id == productId)
                return {grid, index};
        }
        return {grid, QModelIndex()};
    }
    // A burger made a meal from its tile's pop-up, `units` of it.
    void addBurgerMeals(PosCatalogueGridView* grid, const QModelIndex& tile, int units)
    {
        const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
        ASSERT_TRUE(click(QStringLiteral("option_og-001-meal_meal-fries"))) << told().toStdString();
        for (int n = 1; n < units; ++n)
            ASSERT_TRUE(click(QStringLiteral("quantityPlus")));
        ASSERT_TRUE(click(QStringLiteral("addToCartButton")));
        ASSERT_TRUE(settleUntil([&] { return burgersInCart() == units; })) << burgersInCart() << " " << told().toStdString();
    }

    // In the window, every step a click: the cashier signs in, opens the till from the side menu
    // and rings two burgers made meals, take-away, paid in cash.
    void signInAndRingTwoMeals()
    {
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        ASSERT_TRUE(typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("cashier")));
        ASSERT_TRUE(click(QStringLiteral("usePinSegment")));
        ASSERT_TRUE(typeInto(QStringLiteral("otpFieldInput"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
        ASSERT_TRUE(click(QStringLiteral("logInButton")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();

        // The side menu leads to the till.
        ASSERT_TRUE(settleUntil([&] { return shownInWindow(QStringLiteral("sidebarRow_ID_BD_PARENT_SALES_AND_SERVICE")); }));
        ASSERT_TRUE(clickThroughWindow(shownInWindow(QStringLiteral("sidebarRow_ID_BD_PARENT_SALES_AND_SERVICE"))));
        QWidget* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String("sidebarFlyoutEntry_ID_BD_POS") && w->isVisible())
                    entry = w;
            return entry != nullptr;
        }));
        ASSERT_TRUE(clickThroughWindow(entry));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB; }))
            << route().toStdString();

        // Two burgers made a meal: the tile opens the product's pop-up, where the meal is chosen.
        ASSERT_TRUE(typeInto(QStringLiteral("posProductSearchInput"), QStringLiteral("Classic Beef Burger")));
        if (!shownInWindow(QStringLiteral("posProductGrid"))) {
            ASSERT_TRUE(click(QStringLiteral("posDisplayGrid")));
        }
        std::pair<PosCatalogueGridView*, QModelIndex> burger;
        ASSERT_TRUE(settleUntil([&] { return (burger = shownTile(QStringLiteral("prd-001"))).second.isValid(); }))
            << "no tile for the burger";
        ASSERT_NO_FATAL_FAILURE(addBurgerMeals(burger.first, burger.second, 2));
        ASSERT_TRUE(click(QStringLiteral("orderType_TAKE_AWAY")));
        ASSERT_TRUE(click(QStringLiteral("paymentMethod_CASH")));
        // The counter's walk-in customer, which the till looks up at the back end, is on the panel
        // before the cashier goes on, as a cashier sees it: the checkout asks for a customer
        // without it, and the journeys below cut or freeze the back end at once.
        ASSERT_TRUE(settleUntil([&] { return shownInWindow(QStringLiteral("selectedCustomerCard")) != nullptr; }))
            << "no customer on the order panel; told: " << told().toStdString();
    }

    // The end of the program: nothing of this run stays in memory.
    void end()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        HiveServiceProbe::reset();
        OfflineDbProbe::reset();
    }

    // Sales of 1, 2, … `count` burgers that an earlier version of the program kept on this
    // computer while the back end could not be reached, under the keys "<prefix>-1", …: written
    // to the sale journal as it left them, waiting. Whether each was kept.
    bool ringWaiting(const char* prefix, int count)
    {
        auto journal = fw::Registry::instance().require<PosSaleJournal>();
        for (int n = 1; n <= count; ++n) {
            PosPlaceOrder sale = journey::burgerSale(QString(), n);
            sale.idempotencyKey = QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(n);
            sale.clientOrderId = sale.idempotencyKey;
            sale.placedAt = fw::Clock::instance().now().toUTC();
            const QString body = QString::fromUtf8(jsonio::toJsonText(boost::json::value(PosPayload::forPlaceOrder(sale))));
            const int64_t now = fw::Clock::instance().now().toMSecsSinceEpoch();
            if (!journal->begin(sale.idempotencyKey, kOfflineSaleBusiness, remote::currentUserId(), body, now)
                || !journal->markWaiting(sale.idempotencyKey, PosOrderPlacement::errorText(remote::ApiError::networkError()), now))
                return false;
        }
        if (auto replay = fw::Registry::instance().find<PosSaleReplay>())
            replay->refreshCounts();
        return true;
    }

    // Sales of 1, 2, … `count` burgers kept by an earlier version of the program, then the program
    // ended and the connection back: the sales as the till kept them, and the database file.
    struct LeftWaiting {
        std::vector<PosSaleJournal::Attempt> rung;
        QString file;
    };
    LeftWaiting ringWaitingAndEnd(const char* prefix, int count)
    {
        isConnectionAvailable().set(false);
        LeftWaiting left;
        if (ringWaiting(prefix, count))
            left.rung = fw::Registry::instance().require<PosSaleJournal>()->unresolved();
        left.file = OfflineDb::resolve().filePath();
        end();
        isConnectionAvailable().set(true);
        return left;
    }

    // The cashier signs in once the notice is read: the till has nothing left to place, and no
    // sale it lost ever reached the back end.
    void signInAndFindNothingToPlace()
    {
        const auto signedIn = testsupport::await(
            journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
        ASSERT_TRUE(signedIn && signedIn->isSuccess());
        auto replay = fw::Registry::instance().require<PosSaleReplay>();
        ASSERT_TRUE(settle(*replay));
        EXPECT_EQ(replay->waitingCount.value(), 0);
        EXPECT_TRUE(arrivals().isEmpty()) << "a sale lost never reached the back end";
    }

    // How the notice names a sale it could not recover: its number, when it was rung (the
    // business's time) and its total.
    static QString lostSaleLine(const PosSaleJournal::Attempt& sale, const char* total)
    {
        const QString when = BusinessDateTime::formatDateTime(QDateTime::fromMSecsSinceEpoch(sale.createdAtMs, QTimeZone::utc()));
        return QStringLiteral("Sale L-%1, rung %2, total %3.").arg(sale.localNo).arg(when, QLatin1String(total));
    }

    // The arrivals of sales at the back end, by client order id.
    QMap<QString, int> arrivals()
    {
        QMap<QString, int> out;
        // Each line is written before its reply goes out: what was answered is in the output.
        backend->waitForLines(QStringLiteral("\n"), 1, std::chrono::milliseconds(100));
        for (const QString& line : backend->lines())
            if (line.startsWith(QLatin1String("REQ POST /api/v1/pos/orders 200")) && line.contains(QLatin1String(" key=")))
                ++out[line.section(QStringLiteral(" key="), 1)];
        return out;
    }

    bool settle(PosSaleReplay& replay)
    {
        testsupport::await(replay.replay());
        for (int n = 0; n < 500 && replay.isReplaying.value(); ++n)
            testsupport::await(QCoro::sleepFor(std::chrono::milliseconds(10)));
        return !replay.isReplaying.value();
    }

    std::unique_ptr<testsupport::LocalBackend> backend;
    std::unique_ptr<RootWindow> window;
    QTemporaryDir dir;
    std::shared_ptr<SecureStore> secrets;
    QString rootBefore;
    QStringList toasts;
    fw::FeedbackSink previousSink;
};

// A sale rung without a connection stops at the cart check with the network error's text: nothing
// is kept on this computer or sent, the sale stays as rung, and the cashier's retry once the
// connection is back places it once, under the key of that retry.
TEST_F(OfflineSaleJourney, ASaleRungWithoutAConnectionIsRefusedAndTheRetryPlacesItOnce)
{
    ASSERT_TRUE(start());
    auto replay = fw::Registry::instance().require<PosSaleReplay>();
    isConnectionAvailable().set(false);

    poscheckout::ScriptedCheckoutHost host;
    host.business = kOfflineSaleBusiness;
    host.user.id = QStringLiteral("usr-cashier-002");
    host.user.role = QStringLiteral("CASHIER");
    host.order = poscheckout::saleOrder();
    host.order.senderInfo.id = kOfflineSaleBusiness;
    host.order.receiverInfo.id = QStringLiteral("walk-in");
    host.order.receiverInfo.name = QStringLiteral("Walk-in");
    host.order.receiverInfo.phoneNo.clear();
    host.order.deliveryType = QStringLiteral("TAKE_AWAY");
    Product burgers = poscheckout::saleProduct(QStringLiteral("prd-001"), 650, 2);
    burgers.productName = QStringLiteral("Classic Beef Burger");
    host.order.cart.productsList = {burgers};
    host.order.cart.productsTotalAmount = 1300;
    // The demo restaurant's 16 % on cash, as the back end prices it.
    host.order.cart.salesTaxOnCash = Decimal::fromInt(16);
    host.order.cart.taxOnCardOrBankTransfer = Decimal::fromInt(5);
    host.order.cart.taxCalculatedAmount = 208;
    host.order.cart.cartGrandTotalAmount = 1508;
    int placedActions = 0;
    auto checkout = std::make_shared<PosCheckoutBaseController>(host, std::make_shared<PosSplitBillSheetsOnScreen>());
    checkout->onOrderPlaced = [&placedActions] { ++placedActions; };
    checkout->selectedOrderType.set(QStringLiteral("TAKE_AWAY"));
    ASSERT_TRUE(testsupport::await(checkout->handleCheckoutClicked()));
    EXPECT_EQ(placedActions, 0) << "told as placed: " << toasts.join(u'|').toStdString();
    EXPECT_TRUE(toasts.contains(QStringLiteral("Could not reach the server. Please check your internet connection and try again.")))
        << toasts.join(u'|').toStdString();
    EXPECT_FALSE(toasts.join(u'|').contains(QStringLiteral("saved on this computer"))) << toasts.join(u'|').toStdString();
    EXPECT_TRUE(checkout->isCheckoutEnabled.value()) << "the cashier can retry";
    EXPECT_TRUE(host.order.sourceOrderId.isEmpty());
    ASSERT_EQ(host.order.cart.productsList.size(), 1u) << "the sale stays as rung";
    EXPECT_EQ(replay->waitingCount.value(), 0) << "a new sale is never kept on this computer";
    EXPECT_TRUE(fw::Registry::instance().require<PosSaleJournal>()->unresolved().empty());
    auto bar = fw::Registry::instance().require<OfflineQueueStatus>();
    EXPECT_EQ(bar->pendingCount().value(), 0);
    EXPECT_TRUE(arrivals().isEmpty()) << "nothing reached the back end while offline";

    // The connection returns and the cashier checks out again: the sale goes once.
    isConnectionAvailable().set(true);
    ASSERT_TRUE(testsupport::await(checkout->handleCheckoutClicked()));
    EXPECT_EQ(placedActions, 1) << toasts.join(u'|').toStdString();
    checkout.reset();
    ASSERT_TRUE(settle(*replay));
    EXPECT_EQ(replay->waitingCount.value(), 0);
    const auto arrived = arrivals();
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived.first(), 1);
    EXPECT_FALSE(host.order.sourceOrderId.isEmpty());
    PosOrderListFilter filter;
    filter.filters.get()["clientOrderId"] = jsonio::str(arrived.firstKey());
    const auto found = testsupport::await(PosOrderApi::list(kOfflineSaleBusiness, filter, 10, 1));
    ASSERT_TRUE(found && found->isSuccess());
    ASSERT_EQ(found->data()->items.size(), 1u);
    EXPECT_EQ(found->data()->items.front().lines.size(), 1u);
    // The sale as rung: its line by name, its cash tax, paid in cash.
    const journey::Recorded sale{boost::json::value(found->data()->items.front().raw.get())};
    EXPECT_EQ(sale.lines(), (std::vector<std::string>{"2 × Classic Beef Burger = 1300"}));
    EXPECT_EQ(sale.whole("/totals/tax"), 208);
    EXPECT_EQ(sale.whole("/totals/total"), 1508);
    EXPECT_EQ(sale.whole("/totals/paid"), 1508);
    EXPECT_EQ(sale.text("/payment/method"), "CASH");
    EXPECT_EQ(sale.statusTrail().size(), 1u);

    // Another start finds nothing left to send.
    end();
    ASSERT_TRUE(start());
    ASSERT_TRUE(settle(*fw::Registry::instance().require<PosSaleReplay>()));
    EXPECT_EQ(arrivals().value(arrived.firstKey()), 1);
}

TEST_F(OfflineSaleJourney, ADamagedDatabaseAtStartIsToldAndItsWaitingSalesArePlaced)
{
    ASSERT_TRUE(start());
    isConnectionAvailable().set(false);
    ASSERT_TRUE(ringWaiting("damaged", 2));
    // Pages of a catalogue after the sales, then the program ends and the file is damaged there.
    ASSERT_TRUE(OfflineDb::resolve().write([](sqlite3* raw) {
        for (int n = 0; n < 400; ++n) {
            const QByteArray sql = "INSERT INTO pos_product(cache_key, business_id, product_id, payload_json, updated_at_us) "
                                   "VALUES('b@p"
                + QByteArray::number(n) + "', 'b', 'p', '" + QByteArray(600, 'x') + "', 0)";
            if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
        return true;
    }));
    const QString file = OfflineDb::resolve().filePath();
    end();
    isConnectionAvailable().set(true);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 16 * 4096);
        f.write(QByteArray(8 * 4096, '\x5a'));
    }

    ASSERT_TRUE(start());
    // The catalogue's pages are checked beside the program once it runs: the damage shows there.
    EXPECT_FALSE(OfflineDb::takeDamage()) << "the start read no catalogue page";
    EXPECT_TRUE(OfflineDb::resolve().waitForPageCheck());
    QCoreApplication::sendPostedEvents();
    const auto damage = OfflineDb::takeDamage();
    ASSERT_TRUE(damage) << "the damage went unnoticed";
    EXPECT_TRUE(QFile::exists(damage->keptAside));
    EXPECT_TRUE(damage->notice().contains(QStringLiteral("Sales waiting to be placed: 2 recovered, 0 could not be recovered.")))
        << damage->notice().toStdString();
    auto replay = fw::Registry::instance().require<PosSaleReplay>();
    ASSERT_TRUE(settle(*replay));
    EXPECT_EQ(replay->waitingCount.value(), 0);
    // The cashier hears which of the sales left waiting went through, each with its order number.
    const QStringList report = replay->startReport.value().split(u'\n');
    ASSERT_EQ(report.size(), 2) << replay->startReport.value().toStdString();
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^Sale L-%1 was placed as order [1-9][0-9]*, total Rs\\. [1-9][0-9,]*\\.00\\.$").arg(n))
                        .match(report[n - 1])
                        .hasMatch())
            << report[n - 1].toStdString();
    const auto arrived = arrivals();
    EXPECT_EQ(arrived.value(QStringLiteral("damaged-1")), 1);
    EXPECT_EQ(arrived.value(QStringLiteral("damaged-2")), 1);
}

// The first bytes of the file (its header) damaged between two starts, every row behind them
// intact: the file is kept aside, both waiting sales are read out under a rebuilt header, the
// start says none was lost, and each reaches the back end once.
TEST_F(OfflineSaleJourney, ADatabaseWithItsFirstBytesDamagedLosesNoWaitingSale)
{
    ASSERT_TRUE(start());
    isConnectionAvailable().set(false);
    ASSERT_TRUE(ringWaiting("header", 2));
    const QString file = OfflineDb::resolve().filePath();
    end();
    isConnectionAvailable().set(true);
    EXPECT_TRUE(arrivals().isEmpty()) << "nothing was sent while offline";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(QByteArray(100, '\x5a')), 100);
    }

    ASSERT_TRUE(start());
    const auto damage = OfflineDb::takeDamage();
    ASSERT_TRUE(damage) << "the damage went unnoticed";
    EXPECT_TRUE(QFile::exists(damage->keptAside));
    const QString notice = damage->notice();
    EXPECT_TRUE(notice.contains(QStringLiteral("Sales waiting to be placed: 2 recovered, 0 could not be recovered.")))
        << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("ring them up again"))) << notice.toStdString();
    auto replay = fw::Registry::instance().require<PosSaleReplay>();
    ASSERT_TRUE(settle(*replay));
    EXPECT_EQ(replay->waitingCount.value(), 0);
    const auto arrived = arrivals();
    EXPECT_EQ(arrived.size(), 2);
    EXPECT_EQ(arrived.value(QStringLiteral("header-1")), 1);
    EXPECT_EQ(arrived.value(QStringLiteral("header-2")), 1);
    // Each as rung: its burgers, paid in cash.
    for (int n = 1; n <= 2; ++n) {
        PosOrderListFilter filter;
        filter.filters.get()["clientOrderId"] = jsonio::str(QStringLiteral("header-%1").arg(n));
        const auto found = testsupport::await(PosOrderApi::list(kOfflineSaleBusiness, filter, 10, 1));
        ASSERT_TRUE(found && found->isSuccess());
        ASSERT_EQ(found->data()->items.size(), 1u);
        const journey::Recorded sale{boost::json::value(found->data()->items.front().raw.get())};
        EXPECT_EQ(sale.lines(),
                  (std::vector<std::string>{QStringLiteral("%1 × Classic Beef Burger = %2").arg(n).arg(650 * n).toStdString()}));
        EXPECT_EQ(sale.text("/payment/method"), "CASH");
    }
}

// The same damage met by the program's whole start with its window, the file's times put back so
// that its mark of a clean close still matches: the window opens at once, the check beside the
// program finds the damage while it runs and the window then tells how many waiting sales were
// recovered, keeps them, and once the cashier is signed in places each once and tells which were
// placed under which order number.
TEST_F(OfflineSaleJourney, ADamagedDatabaseIsToldInTheWindowAndTheSalesItKeptArePlacedAndReported)
{
    ASSERT_TRUE(start());
    isConnectionAvailable().set(false);
    ASSERT_TRUE(ringWaiting("window", 3));
    ASSERT_TRUE(OfflineDb::resolve().write([](sqlite3* raw) {
        for (int n = 0; n < 400; ++n) {
            const QByteArray sql = "INSERT INTO pos_product(cache_key, business_id, product_id, payload_json, updated_at_us) "
                                   "VALUES('b@p"
                + QByteArray::number(n) + "', 'b', 'p', '" + QByteArray(600, 'x') + "', 0)";
            if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
        return true;
    }));
    const QString file = OfflineDb::resolve().filePath();
    end();
    isConnectionAvailable().set(true);
    {
        const TimesKept kept(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 16 * 4096);
        f.write(QByteArray(8 * 4096, '\x5a'));
    }

    ASSERT_TRUE(launchWindow());
    EXPECT_FALSE(OfflineDb::resolve().checkedAtOpen()) << "the mark still matches: nothing but the waiting work was read";
    EXPECT_EQ(window->findChild<QMessageBox*>(QStringLiteral("offlineDatabaseNotice")), nullptr) << "nothing to tell yet";
    EXPECT_TRUE(OfflineDb::resolve().waitForPageCheck()) << "the check beside the program found nothing";
    QMessageBox* damage = noticeInWindow(QStringLiteral("offlineDatabaseNotice"));
    ASSERT_NE(damage, nullptr) << "the window says nothing of the damage";
    EXPECT_TRUE(damage->text().contains(QStringLiteral("Sales waiting to be placed: 3 recovered, 0 could not be recovered.")))
        << damage->text().toStdString();
    EXPECT_TRUE(damage->text().contains(QStringLiteral(".damaged-"))) << "names the file kept aside";
    testsupport::saveScreenshot(damage, QStringLiteral("offline_sale_damaged_database_notice"));
    auto replay = fw::Registry::instance().require<PosSaleReplay>();
    EXPECT_EQ(replay->waitingCount.value(), 3) << "the recovered sales wait";
    damage->accept();

    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    fw::Registry::instance().remove<remote::SessionSource>(QString(), fw::Registry::RemoveMode::Force);
    fw::Registry::instance().provide<remote::SessionSource>([] { return std::make_shared<OfflineSaleCashier>(); }, {});
    ASSERT_TRUE(settle(*replay));
    QMessageBox* report = noticeInWindow(QStringLiteral("startupSalesNotice"));
    ASSERT_NE(report, nullptr) << "the window does not say what became of the sales";
    const QStringList lines = report->text().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << report->text().toStdString();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^Sale L-%1 was placed as order [1-9][0-9]*, total Rs\\. [1-9][0-9,]*\\.00\\.$").arg(n))
                        .match(lines[n - 1])
                        .hasMatch())
            << lines[n - 1].toStdString();
    testsupport::saveScreenshot(report, QStringLiteral("offline_sale_start_report"));
    EXPECT_EQ(replay->waitingCount.value(), 0);
    const auto arrived = arrivals();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(arrived.value(QStringLiteral("window-%1").arg(n)), 1) << "each placed once";
}

// The database file deleted between two runs while three sales waited in it: the window's next
// start says none could be recovered and names each one (its number, when it was rung in the
// business's time, its total), so the cashier rings exactly those again; none reached the back end.
TEST_F(OfflineSaleJourney, ADeletedDatabaseIsToldInTheWindowNamingEachSaleLost)
{
    ASSERT_TRUE(start());
    const auto [rung, file] = ringWaitingAndEnd("gone", 3);
    ASSERT_EQ(rung.size(), 3u);
    ASSERT_TRUE(QFile::remove(file));

    ASSERT_TRUE(launchWindow());
    QMessageBox* damage = noticeInWindow(QStringLiteral("offlineDatabaseNotice"));
    ASSERT_NE(damage, nullptr) << "the window says nothing of the sales lost";
    const QString text = damage->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Sales waiting to be placed: 0 recovered, 3 could not be recovered.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ring them up again"))) << text.toStdString();
    // Each as rung: 1, 2 and 3 burgers at 650 with their tax of 16 %.
    const char* const totals[] = {"Rs. 754.00", "Rs. 1,508.00", "Rs. 2,262.00"};
    const QStringList lines = text.split(u'\n');
    ASSERT_GE(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[lines.size() - 4], QStringLiteral("The sales that could not be recovered:"));
    for (int n = 1; n <= 3; ++n) {
        const PosSaleJournal::Attempt& sale = rung[std::size_t(n - 1)];
        EXPECT_EQ(sale.localNo, n);
        EXPECT_EQ(lines[lines.size() - 4 + n], lostSaleLine(sale, totals[n - 1]));
    }
    testsupport::saveScreenshot(damage, QStringLiteral("offline_sale_deleted_database_notice"));
    damage->accept();

    ASSERT_NO_FATAL_FAILURE(signInAndFindNothingToPlace());
}

// The one page of the waiting sales' table damaged under the mark of a clean close (its first 8
// bytes, the file's times put back, as a failing disk leaves it): the start checks that table
// before anything is replayed, keeps the file aside and names each sale it could not read, with
// its number, when it was rung and its total, in the window; none reaches the back end, and the
// next start has nothing more to tell.
TEST_F(OfflineSaleJourney, ADamagedPageOfTheWaitingSalesIsFoundAtTheStartAndEachSaleLostNamed)
{
    ASSERT_TRUE(start());
    const auto [rung, file] = ringWaitingAndEnd("page", 2);
    ASSERT_EQ(rung.size(), 2u);
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".closed"))) << "closed cleanly";
    qint64 root = -1;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'pos_sale_attempt'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            root = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_GT(root, 0);
    {
        const TimesKept kept(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((root - 1) * 4096);
        ASSERT_EQ(f.read(1), QByteArray("\x0d", 1)) << "the sales' table is one page";
        f.seek((root - 1) * 4096);
        ASSERT_EQ(f.write(QByteArray(8, '\0')), 8);
    }

    ASSERT_TRUE(launchWindow());
    QMessageBox* damage = noticeInWindow(QStringLiteral("offlineDatabaseNotice"));
    ASSERT_NE(damage, nullptr) << "the window says nothing of the sales lost";
    const QString text = damage->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Sales waiting to be placed: 0 recovered, 2 could not be recovered.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(".damaged-"))) << "names the file kept aside";
    const char* const totals[] = {"Rs. 754.00", "Rs. 1,508.00"};
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(text.contains(lostSaleLine(rung[std::size_t(n - 1)], totals[n - 1]))) << text.toStdString();
    testsupport::saveScreenshot(damage, QStringLiteral("offline_sale_damaged_sales_page_notice"));
    damage->accept();

    ASSERT_NO_FATAL_FAILURE(signInAndFindNothingToPlace());

    end();
    ASSERT_TRUE(launchWindow());
    EXPECT_FALSE(OfflineDb::resolve().waitForPageCheck()) << "the file made new is sound";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->findChild<QMessageBox*>(QStringLiteral("offlineDatabaseNotice")), nullptr) << "told once";
}

// A sale an earlier version of the program kept and saw placed by the back end while the program
// ended before its confirmation was shown: the window's next start names it, with its order number
// and total as the back end holds them, and no other; once that notice was shown, the start after
// names nothing, and the sale is never sent again.
TEST_F(OfflineSaleJourney, ASalePlacedButNeverShownIsNamedOnceByTheWindowAtTheNextStart)
{
    ASSERT_TRUE(start());
    const auto place = [](const QString& key, int qty) {
        PosOrderPlacement placement([key] { return key; });
        return testsupport::await(placement.placeRequest(journey::burgerSale(QString(), qty), kOfflineSaleBusiness));
    };
    // Placed before the journal was left: "seen-1" was not kept, "unseen-2" kept as placed.
    const auto seen = place(QStringLiteral("seen-1"), 1);
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->kind, PosOrderPlacement::Kind::Placed) << seen->message.toStdString();
    const auto unseen = place(QStringLiteral("unseen-2"), 2);
    ASSERT_TRUE(unseen);
    ASSERT_EQ(unseen->kind, PosOrderPlacement::Kind::Placed) << unseen->message.toStdString();
    EXPECT_TRUE(fw::Registry::instance().require<PosSaleJournal>()->untold().empty()) << "a new sale was kept";
    {
        auto journal = fw::Registry::instance().require<PosSaleJournal>();
        PosPlaceOrder sale = journey::burgerSale(QString(), 2);
        sale.idempotencyKey = sale.clientOrderId = QStringLiteral("unseen-2");
        const int64_t now = fw::Clock::instance().now().toMSecsSinceEpoch();
        ASSERT_TRUE(journal->begin(
            sale.clientOrderId, kOfflineSaleBusiness, remote::currentUserId(),
            QString::fromUtf8(jsonio::toJsonText(boost::json::value(PosPayload::forPlaceOrder(sale)))), now));
        ASSERT_TRUE(journal->markPlaced(sale.clientOrderId, unseen->order.id, unseen->order.orderNo, unseen->order.total(), now));
    }
    end(); // before the confirmation of the second sale was shown

    const boost::json::value held =
        e2e::askAsDemoOwner(backend->apiRoot(), QStringLiteral("pos/orders?businessId=biz-demo-001&clientOrderId=unseen-2"));
    boost::system::error_code error;
    const auto* orderNo = held.find_pointer("/data/0/orderNo", error);
    const auto* total = held.find_pointer("/data/0/totals/total", error);
    ASSERT_TRUE(orderNo && total && orderNo->is_int64() && total->is_int64()) << boost::json::serialize(held);
    EXPECT_EQ(orderNo->as_int64(), unseen->order.orderNo);
    EXPECT_EQ(total->as_int64(), 1508) << "two burgers and the demo's 16 % on cash";

    const auto signInAtTheWindow = [this] {
        const auto signedIn = testsupport::await(
            journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
        if (!signedIn || !signedIn->isSuccess())
            return false;
        fw::Registry::instance().remove<remote::SessionSource>(QString(), fw::Registry::RemoveMode::Force);
        fw::Registry::instance().provide<remote::SessionSource>([] { return std::make_shared<OfflineSaleCashier>(); }, {});
        return settle(*fw::Registry::instance().require<PosSaleReplay>());
    };
    ASSERT_TRUE(launchWindow());
    ASSERT_TRUE(signInAtTheWindow());
    QMessageBox* report = noticeInWindow(QStringLiteral("startupSalesNotice"));
    ASSERT_NE(report, nullptr) << "the window does not name the sale";
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Sales taken earlier"));
    EXPECT_EQ(report->text(), QStringLiteral("Sale L-1 was placed as order %1, total Rs. 1,508.00.").arg(orderNo->as_int64()));
    testsupport::saveScreenshot(report, QStringLiteral("sale_placed_never_shown_notice"));
    report->accept();
    end();

    ASSERT_TRUE(launchWindow());
    ASSERT_TRUE(signInAtTheWindow());
    // The start's sales were looked at once the cashier signed in: a notice would be open now.
    EXPECT_EQ(window->findChild<QMessageBox*>(QStringLiteral("startupSalesNotice")), nullptr) << "named again";
    EXPECT_EQ(fw::Registry::instance().require<PosSaleReplay>()->startReport.value(), QString());
    const auto arrived = arrivals();
    EXPECT_EQ(arrived.value(QStringLiteral("seen-1")), 1);
    EXPECT_EQ(arrived.value(QStringLiteral("unseen-2")), 1) << "placed once, never rung again";
}

// The cashier at the till in the program's window, every step a click: the sale is rung, the
// line to the back end goes down, Checkout and "Accept Order" stop at the cart check with the
// network error's text; the sale stays on the till (its receipts print from it) and nothing is
// kept on this computer. The back end returns, the cashier checks out again, and the sale reaches
// it once, with its lines, tax and totals.
TEST_F(OfflineSaleJourney, ASaleRungByClicksWhileTheBackEndIsDownStaysOnTheTillAndTheRetryPlacesItOnce)
{
    // The counter's receipt printer: a CUPS queue of its own, printing to a file.
    if (printingtest::PrivateCups::cupsdPath().isEmpty())
        GTEST_SKIP() << "cupsd is not installed (tools/deps installs cups-daemon and cups-client)";
    const QString queue = QStringLiteral("counter-roll");
    printingtest::PrivateCups cups;
    const QString cupsFailure = cups.start({{queue, QStringLiteral("Counter roll"), true}});
    ASSERT_TRUE(cupsFailure.isEmpty()) << cupsFailure.toStdString();
    const QByteArray serverBefore = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", cups.server().toUtf8());
    cupsSetServer(nullptr); // libcups keeps the server it first read
    const auto cupsBack = qScopeGuard([serverBefore] {
        if (serverBefore.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", serverBefore);
        cupsSetServer(nullptr);
    });
    int jobs = 0;

    NetworkLink network(backend->port());
    ASSERT_TRUE(network.open());
    ASSERT_TRUE(launchWindow(network.apiRoot()));
    ASSERT_NO_FATAL_FAILURE(signInAndRingTwoMeals());

    // The line to the back end goes down; the cashier checks out as ever.
    network.cut();
    ASSERT_TRUE(click(QStringLiteral("posCheckoutButton")));
    ASSERT_TRUE(click(QStringLiteral("posStatusOption_ACCEPTED"))) << told().toStdString();
    ASSERT_TRUE(click(QStringLiteral("posChangeStatusSave")));
    auto replay = fw::Registry::instance().require<PosSaleReplay>();
    // The cashier is told the back end cannot be reached, and the sale stays on the till.
    QStringList seen;
    const bool refused = settleUntil([&] {
        seen << told();
        return seen.join(u'|').contains(QStringLiteral("Could not reach the server. Please check your internet connection and try again."));
    });
    seen.removeAll(QString());
    seen.removeDuplicates();
    ASSERT_TRUE(refused) << "told: " << seen.join(u'|').toStdString();
    EXPECT_FALSE(seen.join(u'|').contains(QStringLiteral("created successfully"))) << "a refused sale told as placed";
    EXPECT_FALSE(seen.join(u'|').contains(QStringLiteral("saved on this computer"))) << seen.join(u'|').toStdString();
    EXPECT_TRUE(settleUntil([&] {
        auto* button = qobject_cast<QPushButton*>(shownInWindow(QStringLiteral("posCheckoutButton")));
        return button && button->isEnabled();
    })) << "the checkout is not given back for the retry";
    EXPECT_EQ(burgersInCart(), 2) << "the sale left the till";
    EXPECT_EQ(replay->waitingCount.value(), 0) << "a new sale was kept on this computer";
    EXPECT_EQ(shownInWindow(QStringLiteral("desktopSyncStatusBar")), nullptr);
    testsupport::saveScreenshot(window.get(), QStringLiteral("offline_sale_by_clicks_refused"));
    EXPECT_TRUE(arrivals().isEmpty());

    // The sale is still the till's: its print buttons print it, through the system print dialog to
    // the counter's queue, with its lines, meal and total; it has no order number yet. The
    // kitchen's ticket too.
    const int64_t total = 2000 + journey::demoTax(2000, QStringLiteral("CASH"));
    const testsupport::PdfText receipt = printFromTill(QStringLiteral("printGuest"), cups, queue, jobs);
    ASSERT_FALSE(receipt.lines.isEmpty()) << cups.log().toStdString();
    EXPECT_TRUE(containsLine(receipt, QStringLiteral("Order No: -----"))) << receipt.text();
    EXPECT_FALSE(containsLine(receipt, QStringLiteral("L-1"))) << receipt.text();
    // The name wraps in its column on the 80 mm roll: "Classic Beef" beside its figures.
    EXPECT_TRUE(receipt.lines.contains(QStringLiteral("Classic Beef"))) << receipt.text();
    EXPECT_TRUE(receipt.lines.contains(QStringLiteral("650 2 1300"))) << receipt.text();
    EXPECT_TRUE(receipt.lines.contains(QStringLiteral("+ Fries and drink 350 2 700"))) << receipt.text();
    EXPECT_TRUE(containsLine(receipt, QStringLiteral("TOTAL Rs. %1").arg(total))) << receipt.text();
    const testsupport::PdfText ticket = printFromTill(QStringLiteral("printKitchen"), cups, queue, jobs);
    EXPECT_TRUE(containsLine(ticket, QStringLiteral("INVOICE NO: -----"))) << ticket.text();
    EXPECT_FALSE(containsLine(ticket, QStringLiteral("L-1"))) << ticket.text();
    EXPECT_TRUE(containsLine(ticket, QStringLiteral("Classic Beef Burger"))) << ticket.text();
    EXPECT_TRUE(containsLine(ticket, QStringLiteral("Fries and drink"))) << ticket.text();
    EXPECT_TRUE(arrivals().isEmpty()) << "printing sent nothing to the back end";

    // The line returns and the cashier checks out again: the sale goes once, and the till says
    // under which order number.
    seen.clear();
    ASSERT_TRUE(network.open());
    ASSERT_TRUE(click(QStringLiteral("posCheckoutButton")));
    ASSERT_TRUE(click(QStringLiteral("posStatusOption_ACCEPTED"))) << told().toStdString();
    ASSERT_TRUE(click(QStringLiteral("posChangeStatusSave")));
    QString placedText;
    ASSERT_TRUE(settleUntil([&] {
        seen << told();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Order ([0-9]+) is created successfully")).match(seen.join(u'|'));
        placedText = m.hasMatch() ? m.captured(1) : QString();
        return !placedText.isEmpty() && !arrivals().isEmpty();
    })) << "told: " << seen.join(u'|').toStdString();
    EXPECT_EQ(replay->waitingCount.value(), 0);
    const auto arrived = arrivals();
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived.first(), 1) << "placed exactly once";
    PosOrderListFilter filter;
    filter.filters.get()["clientOrderId"] = jsonio::str(arrived.firstKey());
    const auto found = testsupport::await(PosOrderApi::list(kOfflineSaleBusiness, filter, 10, 1));
    ASSERT_TRUE(found && found->isSuccess());
    ASSERT_EQ(found->data()->items.size(), 1u);
    const journey::Recorded sale{boost::json::value(found->data()->items.front().raw.get())};
    EXPECT_EQ(sale.lines(), (std::vector<std::string>{"2 × Classic Beef Burger (Fries and drink) = 2000"}));
    EXPECT_EQ(sale.whole("/totals/items"), 2000);
    EXPECT_EQ(sale.whole("/totals/tax"), journey::demoTax(2000, QStringLiteral("CASH")));
    EXPECT_EQ(sale.whole("/totals/total"), 2000 + journey::demoTax(2000, QStringLiteral("CASH")));
    EXPECT_EQ(sale.whole("/totals/paid"), 2000 + journey::demoTax(2000, QStringLiteral("CASH")));
    EXPECT_EQ(sale.text("/payment/method"), "CASH");
    EXPECT_EQ(sale.text("/clientOrderId"), arrived.firstKey().toStdString());
    EXPECT_EQ(AppUtils::formatDatabaseNumber(found->data()->items.front().orderNo), placedText);
    testsupport::saveScreenshot(window.get(), QStringLiteral("offline_sale_by_clicks_placed"));
    EXPECT_EQ(arrivals().value(arrived.firstKey()), 1);
}

// The back end stops answering without refusing anything (its process frozen, as behind a pulled
// cable): it takes the connections and requests and answers none. It honours the idempotency key
// here, as in service.
class SilentBackEndJourney : public OfflineSaleJourney {
protected:
    bool everyArrivalApplied() const override { return false; }
    void freeze()
    {
        ASSERT_GT(backend->pid(), 0);
        ASSERT_EQ(::kill(pid_t(backend->pid()), SIGSTOP), 0);
        frozen = true;
    }
    void thaw()
    {
        if (frozen && backend->pid() > 0)
            ::kill(pid_t(backend->pid()), SIGCONT);
        frozen = false;
    }
    void TearDown() override
    {
        thaw(); // on every path, so that nothing waits on a frozen back end
        OfflineSaleJourney::TearDown();
    }
    // The sales of the demo restaurant at the back end under a client order id.
    QList<PosOrder> salesUnder(const QString& clientOrderId)
    {
        PosOrderListFilter filter;
        filter.filters.get()["clientOrderId"] = jsonio::str(clientOrderId);
        const auto found = testsupport::await(PosOrderApi::list(kOfflineSaleBusiness, filter, 10, 1));
        EXPECT_TRUE(found && found->isSuccess());
        return found && found->isSuccess() ? found->data()->items : QList<PosOrder>{};
    }
    // The place-order requests the back end has answered so far.
    int placeRequestsAnswered()
    {
        backend->waitForLines(QStringLiteral("\n"), 1, std::chrono::milliseconds(100));
        const QStringList lines = backend->lines();
        return int(std::count_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith(QLatin1String("REQ POST /api/v1/pos/orders 200"));
        }));
    }
    bool frozen = false;
};

// The cashier presses Checkout and Save with the back end frozen: each press shows at once that
// the till is working; the status dialog opens after the few seconds the order number is waited
// for; the till sets no limit of its own on the placement: well past the wait a sale used to be
// given it is still saving, nothing is kept on this computer or told as such; once the back end
// answers again the sale is placed once, with its lines and amounts, and the till says under
// which order number.
TEST_F(SilentBackEndJourney, CheckoutAndSaveWithTheBackEndFrozenWaitForTheAnswerAndPlaceTheSaleOnce)
{
    ASSERT_TRUE(launchWindow());
    ASSERT_NO_FATAL_FAILURE(signInAndRingTwoMeals());
    auto replay = fw::Registry::instance().require<PosSaleReplay>();
    auto waiting = fw::Registry::instance().require<OfflineQueueStatus>();
    ASSERT_EQ(waiting->pendingCount().value(), 0);

    ASSERT_NO_FATAL_FAILURE(freeze());
    const auto checkoutButton = [this] { return qobject_cast<QPushButton*>(shownInWindow(QStringLiteral("posCheckoutButton"))); };
    QPushButton* checkout = checkoutButton();
    ASSERT_NE(checkout, nullptr);
    QElapsedTimer sincePress;
    sincePress.start();
    QTest::mouseClick(checkout, Qt::LeftButton, Qt::NoModifier, checkout->rect().center());
    // At once, before the back end could have answered anything: the button says it is loading.
    EXPECT_EQ(checkout->text(), QStringLiteral("Loading…"));
    EXPECT_FALSE(checkout->isEnabled());
    testsupport::saveScreenshot(window.get(), QStringLiteral("silent_back_end_checkout_pressed"));
    // The order number is not waited for long: the dialog comes without it.
    ASSERT_TRUE(click(QStringLiteral("posStatusOption_ACCEPTED"))) << told().toStdString();
    const qint64 dialogAfterMs = sincePress.elapsed();
    EXPECT_EQ(waiting->pendingCount().value(), 0);

    QWidget* save = shownInWindow(QStringLiteral("posChangeStatusSave"));
    ASSERT_NE(save, nullptr);
    sincePress.restart();
    QTest::mouseClick(save, Qt::LeftButton, Qt::NoModifier, save->rect().center());
    // The dialog closes and the loader covers the till while the sale is placed, long before the
    // sale could be kept.
    QStringList seen;
    EXPECT_TRUE(settleUntil([&] {
        seen << told();
        return window->overlayHost().loaderVisible() && !shownInWindow(QStringLiteral("posChangeStatusDialog"));
    }));
    checkout = checkoutButton();
    const qint64 savingAfterMs = sincePress.elapsed();
    EXPECT_FALSE(checkout && checkout->isEnabled());
    EXPECT_EQ(shownInWindow(QStringLiteral("posChangeStatusDialog")), nullptr);
    EXPECT_FALSE(seen.join(u'|').contains(QStringLiteral("Sale L-1 is saved on this computer")));
    testsupport::saveScreenshot(window.get(), QStringLiteral("silent_back_end_saving"));
    // Longer than any wait the till gave a sale before it was kept on this computer.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        seen << told();
    }
    seen.removeAll(QString());
    seen.removeDuplicates();
    checkout = checkoutButton();
    EXPECT_TRUE(window->overlayHost().loaderVisible()) << "the placement is still waited for under the loader";
    EXPECT_TRUE(checkout && checkout->text() == QStringLiteral("Checkout")) << (checkout ? checkout->text().toStdString() : "");
    EXPECT_FALSE(checkout && checkout->isEnabled());
    EXPECT_FALSE(seen.join(u'|').contains(QStringLiteral("saved on this computer"))) << seen.join(u'|').toStdString();
    EXPECT_FALSE(seen.join(u'|').contains(QStringLiteral("created successfully"))) << seen.join(u'|').toStdString();
    EXPECT_EQ(replay->waitingCount.value(), 0) << "a new sale was kept on this computer";
    EXPECT_EQ(waiting->pendingCount().value(), 0);
    EXPECT_GT(remote::requestsInFlight(), 0) << "the placement is no longer waited for";
    testsupport::saveScreenshot(window.get(), QStringLiteral("silent_back_end_still_saving"));
    std::cout << "[silent] dialog after " << dialogAfterMs << " ms, saving shown " << savingAfterMs
              << " ms after Save, still saving " << waited.elapsed() << " ms later" << std::endl;

    // The back end answers again: the sale is placed once, and the till says so.
    seen.clear();
    thaw();
    QString placedNumber;
    ASSERT_TRUE(settleUntil([&] {
        seen << told();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Order ([0-9]+) is created successfully")).match(seen.join(u'|'));
        placedNumber = m.hasMatch() ? m.captured(1) : QString();
        return !placedNumber.isEmpty();
    })) << " told: " << seen.join(u'|').toStdString();
    EXPECT_EQ(placeRequestsAnswered(), 1) << "placed exactly once";
    const auto listed = testsupport::await(PosOrderApi::list(kOfflineSaleBusiness, PosOrderListFilter{}, 50, 1));
    ASSERT_TRUE(listed && listed->isSuccess());
    QList<PosOrder> placed;
    for (const PosOrder& order : listed->data()->items)
        if (AppUtils::formatDatabaseNumber(order.orderNo) == placedNumber)
            placed << order;
    ASSERT_EQ(placed.size(), 1u) << "no order under the number told";
    const journey::Recorded under{boost::json::value(placed.front().raw.get())};
    EXPECT_EQ(salesUnder(QString::fromStdString(under.text("/clientOrderId"))).size(), 1u) << "placed exactly once";
    const journey::Recorded recorded{boost::json::value(placed.front().raw.get())};
    EXPECT_EQ(recorded.lines(), (std::vector<std::string>{"2 × Classic Beef Burger (Fries and drink) = 2000"}));
    EXPECT_EQ(recorded.whole("/totals/items"), 2000);
    EXPECT_EQ(recorded.whole("/totals/tax"), journey::demoTax(2000, QStringLiteral("CASH")));
    EXPECT_EQ(recorded.whole("/totals/total"), 2000 + journey::demoTax(2000, QStringLiteral("CASH")));
    EXPECT_EQ(recorded.text("/payment/method"), "CASH");
    EXPECT_EQ(replay->waitingCount.value(), 0);
    EXPECT_TRUE(settleUntil([&] {
        QPushButton* ready = checkoutButton();
        return ready && ready->isEnabled() && ready->text() == QStringLiteral("Checkout");
    })) << "the till is ready for the next sale";
    testsupport::saveScreenshot(window.get(), QStringLiteral("silent_back_end_sale_placed"));
}

} // namespace
