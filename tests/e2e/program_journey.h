// The whole program started against the local back end in its own window, and the hands of a
// person on it: clicks, typing and choices on the window, sign-in and sign-out by clicks on the
// sign-in page and the side menu, the demo business's day opened, and a side-menu entry opened
// from its group's flyout. The journeys that walk the program from its sign-in page share it.
#pragma once

#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/models/offline_order_util.h"
#include "app/models/order_holders.h"
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/shell/app_launch.h"
#include "app/shell/root_window.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "data/local/offline_db.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/second_till.h"
#include "e2e/till_cart.h"
#include "e2e/web_storefront_cards.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/route_context.h"
#include "support/clickable.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screenshot.h"
#include "support/overlay_host_probe.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <source_location>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QToolButton>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>

namespace journey {

class ProgramJourney : public ::testing::Test {
protected:
    static inline const QString kDemoBusiness = QStringLiteral("biz-demo-001");

    ProgramJourney() = default;
    // A journey that needs the back end's test controls or seed data of its own.
    explicit ProgramJourney(testsupport::LocalBackend::Options options) : m_backend(std::move(options)) {}

    void SetUp() override
    {
        using namespace std::chrono_literals;
        m_platform = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isLinuxPlateform};
        m_forceLargeBefore = AppSettings::forceDesktopWebLikeUi;
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_backend.start()) << m_backend.error().toStdString();
        // The program's time starts where the back end's does: the machine's, or the instant a
        // journey set it to.
        m_clock = std::make_shared<fw::VirtualClock>(m_backend.now());
        m_sinceSettle.start();
        fw::Clock::install(m_clock);
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        // The local database is opened once a process, in the first box folder it is given: each
        // start opens the one beside its own box, as a new process would.
        OfflineDbProbe::reset();
        m_rootBefore = UrlContants::BASE_URL();
        startProgram();
    }
    // Where the program reaches the back end: straight, unless a journey puts a line between them.
    virtual QString programApiRoot() { return m_backend.apiRoot(); }
    // The program started in the window, against the back end, with the box folder of the run.
    void startProgram()
    {
        m_window = std::make_unique<RootWindow>();
        // The phone layout as `--layout=phone` starts it: the flags of the start-up and the
        // phone-sized window.
        if (m_phoneLayout)
            m_window->usePhoneFrame();
        StartupOptions options;
        options.phoneLayout = m_phoneLayout;
        options.secureStore = m_secureStore;
        options.boxFolder = m_dir.path();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), programApiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        hooks.stopped = [](const QString& cause) { ADD_FAILURE() << "the start stopped: " << cause.toStdString(); };
        const auto started = testsupport::await(launchApplication(m_window.get(), std::move(options), std::move(hooks)));
        ASSERT_TRUE(started && started->ok) << (started ? started->error.toStdString() : std::string("no result"));
        m_window->activateWindow();
    }
    // The program ends as a killed process does, at once: nothing waiting is written or sent
    // first; every window, service and session value of the run is gone. The box folder and the
    // back end stay for the next start (startProgram).
    void killProgram()
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        Session::resetForTests();
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        OfflineDbProbe::reset();
        // A new process starts with the tone locked and no player.
        NotificationCommonProbe::reset();
        // The sale at the till and the customer's cart live in memory only: a new process starts
        // without them, and a cart an earlier journey left (an order refused) is not the next one's.
        OfflineOrderUtilTest::getInstance()->clear();
        OnlineOrderUtil::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        remote::V1DioClient::instance().reset();
    }
    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        Session::resetForTests();
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        OfflineDbProbe::reset();
        // The sale at the till and the customer's cart live in memory only: a new process starts
        // without them, and a cart an earlier journey left (an order refused) is not the next one's.
        OfflineOrderUtilTest::getInstance()->clear();
        OnlineOrderUtil::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        remote::V1DioClient::instance().reset();
        AppSettings::isDarkMode().set(false);
        applyAppTheme(true, false);
        UrlContants::rebindFromApiRoot(m_rootBefore);
        fw::Clock::install(nullptr);
        AppPlateform::isWebOrDesktopPlateform = m_platform[0];
        AppPlateform::isDesktopPlateform = m_platform[1];
        AppPlateform::isLinuxPlateform = m_platform[2];
        AppSettings::forceDesktopWebLikeUi = m_forceLargeBefore;
    }

    fw::Navigator& navigator() { return m_window->navigator(); }
    QString route() { return navigator().currentRoute(); }
    // Posted work runs and the virtual clock moves on by `span`; while a request is on its way to
    // the local back end it moves no faster than real time. The waits poll every few milliseconds
    // and each poll moves the clock on, so a reply a loaded machine is slow to give would
    // otherwise meet the program's request limits long before it could arrive.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(16))
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto real = std::chrono::milliseconds(m_sinceSettle.restart());
        m_clock->advance(remote::requestsInFlight() > 0 ? std::min(span, real) : span);
        QCoreApplication::processEvents();
    }
    template <typename Predicate>
    bool settleUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        return testsupport::waitUntil(
            [&] {
                settle(std::chrono::milliseconds(50));
                return done();
            },
            limit);
    }
    // The shown widget of that name, else a hidden one, else null.
    template <typename T = QWidget>
    T* find(const QString& objectName)
    {
        T* hidden = nullptr;
        for (T* w : m_window->findChildren<T*>(objectName)) {
            if (w->isVisible())
                return w;
            hidden = hidden ? hidden : w;
        }
        return hidden;
    }
    // A failed click names the line that asked for it: a journey clicks from dozens of places.
    void click(QWidget* widget, std::source_location where = std::source_location::current())
    {
        ASSERT_NE(widget, nullptr) << "clicked from " << where.file_name() << ":" << where.line();
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << ", clicked from " << where.file_name() << ":"
                                         << where.line();
        const QString name = widget->objectName();
        const QPointer<QWidget> w(widget);
        ASSERT_TRUE(testsupport::becomesClickable(w, [this](auto done) { return settleUntil(done); }))
            << name.toStdString() << " went or got no room to be clicked, clicked from " << where.file_name() << ":" << where.line();
        QPoint at = w->rect().center();
        // A check box takes the click on its box or its text, not on the empty part of its row.
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(box);
            at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        // A switch row is turned on its switch (some take no tap on their texts).
        if (auto* knob = w->findChild<QWidget*>(QStringLiteral("switchTileKnob"), Qt::FindDirectChildrenOnly))
            at = knob->geometry().center();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
    void click(const QString& objectName, std::source_location where = std::source_location::current())
    {
        QWidget* w = find(objectName);
        // A part of a page being drawn again (a listing's tabs after its rows arrive) shows its
        // fresh controls on the toolkit's next pass: a person clicks the one they can see.
        if (!w || !w->isVisible())
            settleUntil([&] {
                w = find(objectName);
                return w && w->isVisible();
            });
        ASSERT_NE(w, nullptr) << objectName.toStdString() << ", clicked from " << where.file_name() << ":" << where.line();
        click(w, where);
    }
    // The widget scrolled into view in the scrolling areas around it, as a person scrolls to it.
    static void scrollIntoView(QWidget* w)
    {
        for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w, 0, 0);
    }
    // A click where a person clicks: on the window, reaching whatever is drawn there on top.
    void clickThroughWindow(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        // A person scrolls to what they press first: a side-menu group below the fold of its list.
        scrollIntoView(w);
        QWindow* handle = m_window->windowHandle();
        ASSERT_NE(handle, nullptr);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, w->mapTo(m_window.get(), w->rect().center()));
        settle();
    }
    // A day chosen in the kit's date field named `name`: a tap on its box opens the date dialog,
    // where the day is typed as the dialog asks (dd-MM-yyyy) and confirmed.
    void pickDay(const QString& name, const QDate& day)
    {
        QWidget* box = shown(name + QStringLiteral("Input"));
        ASSERT_NE(box, nullptr) << name.toStdString();
        click(box);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("datePicker")) != nullptr; })) << name.toStdString();
        click(QStringLiteral("datePickerMode"));
        typeInto(QStringLiteral("datePickerEntry"), day.toString(QStringLiteral("dd-MM-yyyy")));
        click(QStringLiteral("datePickerOk"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("datePicker")) == nullptr; })) << name.toStdString();
    }
    void typeInto(const QString& objectName, const QString& text)
    {
        auto* edit = find<QLineEdit>(objectName);
        ASSERT_NE(edit, nullptr) << objectName.toStdString();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }
    // The checkout's "Place Order", then "Looks good" on the last look at the order.
    void placeAndConfirm()
    {
        click(QStringLiteral("placeOrderButton"));
        ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("confirmLooksGood")) != nullptr; }))
            << toastText().toStdString();
        click(QStringLiteral("confirmLooksGood"));
    }
    // The storefront cart taken to the checkout ("Confirm payment and address"), ready to place.
    void openTheCheckout()
    {
        click(QStringLiteral("webConfirmPayment"));
        ASSERT_TRUE(settleUntil([&] {
            auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
            return place && place->isEnabled();
        })) << route().toStdString()
            << " " << toastText().toStdString();
    }
    // The storefront cart taken to the checkout and placed from it.
    void checkOutTheCart()
    {
        ASSERT_NO_FATAL_FAILURE(openTheCheckout());
        ASSERT_NO_FATAL_FAILURE(placeAndConfirm());
    }
    // checkOutTheCart, up to the order-placed screen.
    void placeTheCart()
    {
        ASSERT_NO_FATAL_FAILURE(checkOutTheCart());
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
            << route().toStdString() << " " << toastText().toStdString();
    }
    // The demo customer's one order as the back end gives it to them in full (null when they have
    // none or more than one).
    boost::json::value customersOnlyOrder()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        if (!customer.signIn(QStringLiteral("customer")))
            return nullptr;
        const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
        if (listed != 200 || orders.at("data").at("Orders").as_array().size() != 1)
            return nullptr;
        const boost::json::value& only = orders.at("data").at("Orders").as_array().front();
        const auto [read, full] =
            customer.call("GET", QStringLiteral("workflow/orders/") + QString::fromStdString(std::string(only.at("id").as_string())));
        return read == 200 ? full.at("data").at("Order") : boost::json::value(nullptr);
    }
    // The till's grid and the tile of `productId` on it, once both are shown (an invalid index when
    // the tile never shows).
    std::pair<PosCatalogueGridView*, QModelIndex> shownTileOf(const QString& productId)
    {
        PosCatalogueGridView* grid = nullptr;
        QModelIndex tile;
        settleUntil([&] {
            grid = dynamic_cast<PosCatalogueGridView*>(shown(QStringLiteral("posProductGrid")));
            for (int row = 0; grid && row < grid->model()->rowCount() && !tile.isValid(); ++row) {
                const QModelIndex index = grid->model()->index(row, 0);
                const PosCatalogueRowPtr listed = grid->rowOf(index);
                if (listed && listed->size() > 0 && listed->front().id == productId)
                    tile = index;
            }
            return tile.isValid();
        });
        return {grid, tile};
    }
    // `units` more of `productId` on the till's grid, found by typing `query` in its search: each
    // a click on its tile's "+", or on the tile itself where it shows none, as a cashier adds them.
    void addFromTile(PointOfSaleSelectItemsListingWebController& till, const QString& query, const QString& productId,
                     int units = 1)
    {
        typeInto(QStringLiteral("posProductSearchInput"), query);
        ASSERT_TRUE(settleUntil([&] { return till.localSearchesRunning() == 0; }));
        if (till.displayMode.value() != PointOfSaleSelectItemsListingWebController::kGrid)
            click(QStringLiteral("posDisplayGrid"));
        const int64_t wanted = journey::cartQuantityOf(productId) + units;
        while (journey::cartQuantityOf(productId) < wanted) {
            PosCatalogueGridView* grid = nullptr;
            QModelIndex tile;
            ASSERT_NO_FATAL_FAILURE(waitForTile(productId, grid, tile));
            const int64_t before = journey::cartQuantityOf(productId);
            const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
            const QRectF target = parts.plus.isEmpty() ? parts.whole : parts.plus;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center().toPoint());
            ASSERT_TRUE(settleUntil([&] { return journey::cartQuantityOf(productId) == before + 1; }))
                << productId.toStdString() << " was not added";
        }
    }
    // Whether the till is on screen and loaded (its catalogue, its walk-in customer); its
    // controller is then in `till`.
    bool tillLoaded(std::shared_ptr<PointOfSaleSelectItemsListingWebController>& till)
    {
        till = navigator().registry().find<PointOfSaleSelectItemsListingWebController>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }
    // The till opened from the side menu's sales group, once loaded.
    void openTillFromSideMenu(std::shared_ptr<PointOfSaleSelectItemsListingWebController>& till)
    {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"),
                                                 [&] { return tillLoaded(till); }));
    }
    // The till's sale seated at `tableId` for `guests`: dine-in, the table picked in the table
    // picker and the guests given on their sheet.
    void seatTheSaleAt(PointOfSaleSelectItemsListingWebController& till, const QString& tableId, int guests)
    {
        e2e::SettleHands hands{[this] { settle(); }};
        click(QStringLiteral("orderType_IN_STORE"));
        click(QStringLiteral("dineInTableTile"));
        ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("tablePicker"), tableId)) << toastText().toStdString();
        ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("tablePicker"), QStringLiteral("pickSelect")));
        QWidget* field = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (field = shownAnywhere(QStringLiteral("guestCountField"))) != nullptr; }));
        QTest::keyClicks(field, QString::number(guests));
        QWidget* confirm = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (confirm = shownAnywhere(QStringLiteral("guestCountPrimary"))) && confirm->isEnabled(); }));
        clickThroughWindow(confirm);
        ASSERT_TRUE(settleUntil([&] { return till.selectedTable.value().id == tableId; })) << toastText().toStdString();
    }
    // The till's sale held with Hold Order and its question answered yes, until `held()` says the
    // back end holds it and the till has started the next sale.
    // A format of the waste report's export menu chosen as a person does: the menu opened from its
    // button at the bar's end, then the entry clicked.
    void chooseWasteExport(const QString& entryName)
    {
        ASSERT_TRUE(settleUntil([&] {
            auto* button = find<QToolButton>(QStringLiteral("wasteHistoryMenu"));
            return button && button->isVisible() && button->isEnabled();
        })) << "the export menu is offered";
        click(QStringLiteral("wasteHistoryMenu"));
        QMenu* menu = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            menu = find<QMenu>(QStringLiteral("wasteHistoryMenuPopup"));
            return menu && menu->isVisible();
        })) << "the menu opens under its button";
        QAction* entry = menu->findChild<QAction*>(entryName);
        ASSERT_NE(entry, nullptr) << entryName.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        settle();
    }
    void holdTheSale(const std::function<bool()>& held)
    {
        click(QStringLiteral("posHoldOrderButton"));
        QWidget* yes = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (yes = shownAnywhere(QStringLiteral("dialogPrimaryButton"))) != nullptr; }))
            << "Hold Order asked nothing; " << toastText().toStdString();
        clickThroughWindow(yes);
        ASSERT_TRUE(settleUntil(held)) << toastText().toStdString();
        ASSERT_TRUE(settleUntil([] { return OfflineOrderUtilTest::getInstance()->selectedProducts.empty(); }));
    }
    // The held orders opened from the side menu, once they list `rows` orders; their controller
    // is then in `held`.
    void openHeldOrdersFromSideMenu(std::shared_ptr<HeldOrdersController>& held, size_t rows)
    {
        ASSERT_NO_FATAL_FAILURE(
            openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_MANAGE_ON_HOLD_ORDERS"), [&] {
                held = navigator().registry().find<HeldOrdersController>();
                return route() == Routes::MANAGE_ON_HOLD_ORDERS_WEB && held && !held->orders.loading.value()
                    && held->orders.rows.value().size() == rows;
            }));
    }
    // The till grid's tile whose first product is `tileId`, once the grid shows it.
    void waitForTile(const QString& tileId, PosCatalogueGridView*& grid, QModelIndex& tile)
    {
        std::tie(grid, tile) = shownTileOf(tileId);
        ASSERT_TRUE(tile.isValid()) << tileId.toStdString() << " is not among the tiles";
    }
    // A choice picked from the list as the keyboard picks it: the box focused, then Down to it.
    void choose(const QString& objectName, const QString& code)
    {
        auto* box = find<QComboBox>(objectName);
        ASSERT_NE(box, nullptr) << objectName.toStdString();
        const int target = box->findData(code);
        ASSERT_GE(target, 0) << code.toStdString();
        box->setFocus(Qt::OtherFocusReason);
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        settle();
        // A reply that came meanwhile may have drawn the page again: the choice is read from the
        // box shown now.
        box = find<QComboBox>(objectName);
        ASSERT_NE(box, nullptr) << objectName.toStdString();
        ASSERT_EQ(box->currentData().toString(), code);
    }
    QAbstractButton* buttonWithText(const QString& text)
    {
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    }
    // The shown button named `objectName` whose text holds `text` (a size among the product page's
    // variation buttons), or none.
    QAbstractButton* shownButtonContaining(const QString& objectName, const QString& text)
    {
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>(objectName))
            if (b->isVisible() && b->text().contains(text))
                return b;
        return nullptr;
    }
    // The text of the shown label named `name`, or "<not shown>".
    QString shownText(const char* name)
    {
        auto* label = shown<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<not shown>");
    }
    // The success toast of an export of `kind` ("pdf", "excel" or "csv"): the format's words
    // alone, shown once the file is whole in the downloads folder.
    static QString exportedText(const char* kind)
    {
        return qstrcmp(kind, "pdf") == 0     ? QStringLiteral("PDF downloaded.")
               : qstrcmp(kind, "excel") == 0 ? QStringLiteral("Excel downloaded.")
                                             : QStringLiteral("CSV downloaded.");
    }
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(m_window->overlayHost()));
        return fw::OverlayHostProbe::toastVisible(m_window->overlayHost()) && card ? card->message() : QString();
    }
    // The toast on screen stands at its place, 16 design units from the top and at the right (or
    // centred, for a card that asks for the top centre), whatever the page shows there.
    void expectTheToastAtItsPlace()
    {
        fw::OverlayHost& host = m_window->overlayHost();
        ASSERT_TRUE(fw::OverlayHostProbe::toastVisible(host));
        auto* toast = dynamic_cast<fw::ToastCardBase*>(fw::OverlayHostProbe::toastWidget(host));
        ASSERT_NE(toast, nullptr);
        // The card itself, without the room its shadow takes around it.
        const QRect card = toast->geometry().marginsRemoved(toast->shadowRoom());
        const int inset = qRound(16 * toast->lengthScale());
        EXPECT_EQ(card.top(), inset);
        if (toast->alignsTopRight()) {
            EXPECT_EQ(card.right(), host.width() - 1 - inset) << "top right";
        } else {
            EXPECT_LE(std::abs(card.left() - (host.width() - 1 - card.right())), 1) << "top centre";
        }
    }
    // Once the toast on screen has gone by itself, a press at the middle of each of these
    // controls reaches it.
    void expectInReachOnceTheToastIsGone(std::initializer_list<QWidget*> controls)
    {
        fw::OverlayHost& host = m_window->overlayHost();
        ASSERT_TRUE(settleUntil([&] { return !fw::OverlayHostProbe::toastVisible(host); }))
            << "the toast stays: " << toastText().toStdString();
        for (QWidget* control : controls) {
            ASSERT_NE(control, nullptr);
            ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
            QWidget* hit = m_window->childAt(control->mapTo(m_window.get(), control->rect().center()));
            EXPECT_TRUE(hit == control || control->isAncestorOf(hit)) << "a press on " << control->objectName().toStdString()
                                                                      << " reaches it";
        }
    }
    // A widget of the page on top (pages below stay in the window, hidden or covered).
    template <typename T = QWidget>
    T* onTop(const QString& objectName)
    {
        const auto top = navigator().top();
        QWidget* page = top ? navigator().widget(top->id) : nullptr;
        return page ? page->findChild<T*>(objectName) : nullptr;
    }
    void clickOnTop(const QString& objectName)
    {
        QWidget* w = onTop(objectName);
        ASSERT_NE(w, nullptr) << objectName.toStdString();
        click(w);
    }
    // A widget of that name that is on screen now in the window; a hidden one (a part being
    // drawn again, a panel not opened yet) is not.
    template <typename T = QWidget>
    T* shown(const QString& objectName)
    {
        for (T* w : m_window->findChildren<T*>(objectName))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // The words of a listing's empty view now on screen (<names>NoRecord): its title, and its
    // subtitle on a line of its own when it has one; empty while the view is not shown.
    QString emptyViewWords(const QString& names) { return testsupport::emptyViewWords(m_window.get(), names); }
    // A shown widget of that name anywhere, in the window or in a window of its own (a flyout).
    static QWidget* shownAnywhere(const QString& objectName)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == objectName && w->isVisible())
                return w;
        return nullptr;
    }
    // Dark mode switched as the settings' switch applies it.
    void setDarkLook(bool dark)
    {
        applyAppTheme(true, dark);
        settle(std::chrono::milliseconds(100));
    }
    // The program's own file dialog named `dialogName`, answered with `path` as a person types it
    // into its name field and presses Enter.
    void answerFileDialog(const QString& dialogName, const QString& path)
    {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        })) << "no file dialog opened";
        EXPECT_EQ(dialog->objectName(), dialogName);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr) << "the program's own file dialog, not a native one";
        name->setFocus(Qt::OtherFocusReason);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        settle();
    }
    bool backendSaw(const QString& prefix) { return !m_backend.lines().filter(prefix).isEmpty(); }
    void screenshot(const QString& name) { EXPECT_FALSE(testsupport::saveScreenshot(m_window.get(), name).isEmpty()); }

    // Signs in on the sign-in page with the login id and a password or a PIN, as a person types
    // them, and waits for the business dashboard (or the `landing` route given).
    void signIn(const QString& loginId, const QString& secret, bool pin, const QString& landing = {})
    {
        using namespace std::chrono_literals;
        if (m_phoneLayout) {
            ASSERT_NO_FATAL_FAILURE(signInOnThePhone(loginId, secret, pin));
            return;
        }
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), loginId);
        if (pin) {
            click(QStringLiteral("usePinSegment"));
            typeInto(QStringLiteral("otpFieldInput"), secret);
        } else {
            click(QStringLiteral("usePasswordSegment"));
            typeInto(QStringLiteral("passwordFieldInput"), secret);
        }
        click(QStringLiteral("logInButton"));
        const QString dashboard = !landing.isEmpty() ? landing
            : m_phoneLayout                          ? Routes::DASHBOARD_ADMIN_MOB
                                                     : Routes::BUSINESS_DASHBOARD_WEB;
        ASSERT_TRUE(settleUntil([&] { return route() == dashboard; }))
            << toastText().toStdString() << " " << route().toStdString();
    }
    // The phone's sign-in page: the same fields, then the phone shell.
    void signInOnThePhone(const QString& loginId, const QString& secret, bool pin)
    {
        using namespace std::chrono_literals;
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::LOGIN_OPTIONS_MOB && shown(QStringLiteral("loginIdFieldInput"));
        })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), loginId);
        const QString secretField = pin ? QStringLiteral("otpFieldInput") : QStringLiteral("passwordFieldInput");
        ASSERT_TRUE(settleUntil([&] { return shown(secretField) != nullptr; })) << secretField.toStdString();
        typeInto(secretField, secret);
        click(QStringLiteral("logInButton"));
        // A member lands on a frame with the menus: the phone's shell, or a member of staff's role
        // shell with its drawer.
        ASSERT_TRUE(settleUntil([&] {
            return route() != Routes::LOGIN_OPTIONS_MOB && (shown(QStringLiteral("phoneMenuButton")) || shown(QStringLiteral("roleShellMenuButton")));
        })) << toastText().toStdString()
            << " " << route().toStdString();
    }
    // The same with a demo account's own password.
    void signInAsDemo(const QString& loginId) { signIn(loginId, testsupport::LocalBackend::demoPassword(loginId), false); }
    // The demo customer's sign-in on the desktop page, typed as a person would. Where the customer
    // lands (the restaurants of their city, or the page that sent them to sign in) is the caller's
    // to wait for.
    void typeTheCustomersSignIn()
    {
        using namespace std::chrono_literals;
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("customer"));
        click(QStringLiteral("usePasswordSegment"));
        typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer")));
        click(QStringLiteral("logInButton"));
    }
    // The same on the phone's sign-in page, which offers the password field at once.
    void typeTheCustomersPhoneSignIn()
    {
        using namespace std::chrono_literals;
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::LOGIN_OPTIONS_MOB && shown(QStringLiteral("loginIdFieldInput"));
        })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("customer"));
        typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer")));
        click(QStringLiteral("logInButton"));
    }
    void clickIn(QListView* list, const QPoint& point)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        settle();
    }
    // The phone's menu: finds the product by a word of its name, opens its page, makes the choices
    // `choose` makes there (none: as the page opens) and puts it in the cart.
    void addFromItsPage(const QString& search, const QString& name, const std::function<void()>& choose = {})
    {
        typeInto(QStringLiteral("menuSearch"), search);
        QListView* menu = nullptr;
        int row = -1;
        ASSERT_TRUE(settleUntil([&] {
            menu = shown<QListView>(QStringLiteral("menuList"));
            row = -1;
            for (int r = 0; menu && r < menu->model()->rowCount() && row < 0; ++r)
                if (menu->model()->index(r, 0).data().toString() == name)
                    row = r;
            return row >= 0;
        })) << name.toStdString();
        const QRect rect = menu->visualRect(menu->model()->index(row, 0));
        clickIn(menu, QPoint(rect.left() + 40, rect.center().y()));
        ASSERT_TRUE(settleUntil([&] {
            return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB
                && shown(QStringLiteral("addToCartButton"));
        })) << route().toStdString();
        if (choose) {
            ASSERT_NO_FATAL_FAILURE(choose());
        }
        click(QStringLiteral("addToCartButton"));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB; }))
            << route().toStdString() << " " << toastText().toStdString();
    }
    // The day opened, the demo customer signed in on the phone and the demo restaurant's menu
    // open with its products.
    void openTheGrillsPhoneMenuAsTheCustomer()
    {
        ASSERT_NO_FATAL_FAILURE(openDay());
        ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
        ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
        ASSERT_TRUE(settleUntil([&] {
            auto* menu = shown<QListView>(QStringLiteral("menuList"));
            return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB && menu && menu->model()->rowCount() > 0;
        })) << route().toStdString();
    }
    // On the Margherita's page: medium, stuffed crust, extra cheese.
    void chooseTheMediumPizza()
    {
        QAbstractButton* medium = shownButtonContaining(QStringLiteral("variationButton"), QStringLiteral("Medium"));
        ASSERT_NE(medium, nullptr);
        click(medium);
        ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("option_og-008-crust_crust-stuffed")) != nullptr; }));
        click(QStringLiteral("option_og-008-crust_crust-stuffed"));
        click(QStringLiteral("option_og-008-toppings_top-cheese"));
    }
    // Opens a restaurant from the customer's home list by its name, once the list shows it.
    void openFromTheRestaurantList(const QString& name)
    {
        QListView* restaurants = nullptr;
        int row = -1;
        ASSERT_TRUE(settleUntil([&] {
            restaurants = shown<QListView>(QStringLiteral("restaurantList"));
            for (int r = 0; restaurants && r < restaurants->model()->rowCount() && row < 0; ++r)
                if (restaurants->model()->index(r, 0).data().toString() == name)
                    row = r;
            return row >= 0;
        })) << route().toStdString()
            << " " << toastText().toStdString();
        const QRect rect = restaurants->visualRect(restaurants->model()->index(row, 0));
        clickIn(restaurants, QPoint(rect.left() + 40, rect.center().y()));
    }
    void signOut()
    {
        click(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT"));
        QAbstractButton* confirm = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
        click(confirm);
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    }
    // The demo business's day, opened by the owner from another till: the side menu's entries
    // that need an open day open only then.
    void openDay()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const boost::json::value day{{"businessId", kDemoBusiness.toStdString()}, {"openingBalance", 500}};
        ASSERT_EQ(owner.call("POST", QStringLiteral("business-days/open"), &day).first, 200);
    }
    // The role shell's drawer opened by its menu button, the group `parentId` unfolded in it and
    // its entry `entryId` clicked (an entry of its own when `entryId` is empty), each on the window.
    void openFromRoleShellDrawer(const QString& parentId, const QString& entryId)
    {
        clickThroughWindow(shown(QStringLiteral("roleShellMenuButton")));
        QWidget* row = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            row = shownAnywhere(QStringLiteral("menuListParent_") + parentId);
            if (!row)
                row = shownAnywhere(QStringLiteral("menuListBottom_") + parentId);
            return row != nullptr;
        })) << "no "
            << parentId.toStdString() << " in the drawer";
        // A group already unfolded (the first one is) folds on a tap: it is tapped only when its
        // entry is not shown.
        if (entryId.isEmpty() || !shownAnywhere(QStringLiteral("menuListChild_") + entryId))
            clickThroughWindow(row);
        if (entryId.isEmpty())
            return;
        QWidget* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (entry = shownAnywhere(QStringLiteral("menuListChild_") + entryId)) != nullptr; }))
            << "no " << entryId.toStdString() << " under " << parentId.toStdString();
        clickThroughWindow(entry);
    }
    // The same for an entry named alone: its group is the one of the business's menus that holds it.
    // An entry of the lower list (Settings, Logout) is a row of its own.
    void openFromRoleShellDrawer(const QString& entryId)
    {
        for (const DashboardMenuItemParent& parent : primarySecondaryMenusWebController()->bottomMenus.value())
            if (parent.id == entryId) {
                openFromRoleShellDrawer(entryId, QString());
                return;
            }
        QString group;
        for (const DashboardMenuItemParent& parent : primarySecondaryMenusWebController()->topMenus.value())
            for (const DashboardMenuItem& item : parent.items)
                if (item.id == entryId)
                    group = parent.id;
        ASSERT_FALSE(group.isEmpty()) << "no group of the menus holds " << entryId.toStdString();
        openFromRoleShellDrawer(group, entryId);
    }
    // The phone's back pressed, as a user does, until the dashboard with the menu's drawer shows
    // again (a first press on the dashboard itself only warns, so it is never pressed there).
    void backToThePhoneDashboard()
    {
        for (int pressed = 0; pressed < 6 && !shown(QStringLiteral("roleShellMenuButton")); ++pressed) {
            const QString before = route();
            if (QWidget* back = shown(QStringLiteral("appBarBack")))
                clickThroughWindow(back);
            else
                (void)navigator().back();
            ASSERT_TRUE(settleUntil([&] { return route() != before; })) << "the back press left " << before.toStdString();
            settle();
        }
        ASSERT_NE(shown(QStringLiteral("roleShellMenuButton")), nullptr) << route().toStdString();
    }
    // The side menu's group `parentId` clicked, then its entry `entryId` in the flyout; waits
    // until `opened` holds, naming every toast and route seen on the way when it does not.
    template <typename Opened>
    void openFromSideMenu(const QString& parentId, const QString& entryId, Opened opened)
    {
        // The menu is read after sign-in and its groups show on the toolkit's next pass: a person
        // presses the group once they see it.
        QWidget* group = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            group = find(QStringLiteral("sidebarRow_") + parentId);
            return group && group->isVisible();
        })) << "the side menu never showed " << parentId.toStdString();
        clickThroughWindow(group);
        QWidget* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            return (entry = shownAnywhere(QStringLiteral("sidebarFlyoutEntry_") + entryId)) != nullptr;
        })) << "no "
            << entryId.toStdString() << " under " << parentId.toStdString();
        clickThroughWindow(entry);
        QStringList seen;
        ASSERT_TRUE(settleUntil([&] {
            if (!toastText().isEmpty() && !seen.contains(toastText()))
                seen << toastText();
            if (!seen.contains(route()))
                seen << route();
            return opened();
        })) << seen.join(QStringLiteral(" | ")).toStdString();
        // What `opened` saw may have come in the last pass of the wait; the parts of the screen
        // queued to build again after it (a listing's tab counts beside its rows) build now.
        QCoreApplication::processEvents();
    }
    // The picture picker's file dialog (the program's own, not a native one), answered with
    // `path` as a person types it.
    void answerPictureDialog(const QString& path)
    {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        })) << "the upload opens the file dialog; "
            << toastText().toStdString();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Image"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr) << "the program's own file dialog, not a native one";
        name->setFocus(Qt::OtherFocusReason);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        settle();
    }
    // A picture file as a phone's camera would leave it: a PNG of one colour.
    QString writePicture(const QString& fileName, QColor colour, QSize size = QSize(64, 48))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(fileName);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // A file of the journey's own (one a person picks in a file dialog), in its private folder.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    testsupport::LocalBackend m_backend;
    QTemporaryDir m_dir;
    // The credential store outlives a restart of the program, as the system's keychain does.
    std::shared_ptr<InMemorySecureStore> m_secureStore = std::make_shared<InMemorySecureStore>();
    // Set by a journey's constructor: the program starts in the phone layout ("--layout=phone").
    bool m_phoneLayout = false;
    std::shared_ptr<fw::VirtualClock> m_clock;
    QElapsedTimer m_sinceSettle;
    std::unique_ptr<RootWindow> m_window;

private:
    QString m_rootBefore;
    std::array<bool, 3> m_platform{};
    bool m_forceLargeBefore = false;
};

} // namespace journey
