// The owner keeps the demo restaurant's customers in the whole program over the local back end,
// reached from the side menu: a customer added and then found by the search and renamed; Ayesha
// Khan's detail with her till sale and a payment against her credit, the back end's ledger read
// back equal to the screen and an amount above the balance refused without a request; and a CSV
// import through the real file dialog, whose refused rows are named by their line in the file
// while the good ones are kept.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/shell/app_launch.h"
#include "app/shell/root_window.h"
#include "app/shell/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/second_till.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screenshot.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <gtest/gtest.h>

namespace customers_journey_test {

using namespace std::chrono_literals;

const QString kBiz = QStringLiteral("biz-demo-001");
const QString kAyesha = QStringLiteral("cus-ayesha-002");

class CustomersJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_platform = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isLinuxPlateform};
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_backend.start()) << m_backend.error().toStdString();
        m_clock = std::make_shared<fw::VirtualClock>(QDateTime::currentDateTimeUtc());
        fw::Clock::install(m_clock);
        HiveService::resetForTesting();
        AppInitHelper::resetForTesting();
        m_rootBefore = UrlContants::BASE_URL();
        m_window = std::make_unique<RootWindow>();
        StartupOptions options;
        options.secureStore = std::make_shared<InMemorySecureStore>();
        options.boxFolder = m_dir.path();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), m_backend.apiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        hooks.exit = [](int code) { ADD_FAILURE() << "the program asked to end with " << code; };
        const auto started = testsupport::await(launchApplication(m_window.get(), std::move(options), std::move(hooks)));
        ASSERT_TRUE(started && started->ok) << (started ? started->error.toStdString() : std::string("no result"));
        m_window->activateWindow();
    }
    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        Session::resetForTests();
        HiveService::resetForTesting();
        AppInitHelper::resetForTesting();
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
    }

    fw::Navigator& navigator() { return m_window->navigator(); }
    QString route() { return navigator().currentRoute(); }
    void settle(std::chrono::milliseconds span = 16ms)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_clock->advance(span);
        QCoreApplication::processEvents();
    }
    template <typename Predicate>
    bool settleUntil(Predicate done, std::chrono::milliseconds limit = 20s)
    {
        return testsupport::waitUntil(
            [&] {
                settle(50ms);
                return done();
            },
            limit);
    }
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
    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QPoint at = w->rect().center();
        // A check box takes the click on its box or its text, not on the empty part of its row.
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(box);
            at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
    void click(const QString& objectName)
    {
        QWidget* w = find(objectName);
        ASSERT_NE(w, nullptr) << objectName.toStdString();
        click(w);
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
        ASSERT_EQ(box->currentData().toString(), code);
    }
    QAbstractButton* buttonWithText(const QString& text)
    {
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    }
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(m_window->overlayHost().toastWidget());
        return m_window->overlayHost().toastVisible() && card ? card->messageLines().join(u' ') : QString();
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
    bool backendSaw(const QString& prefix) { return !m_backend.lines().filter(prefix).isEmpty(); }
    void screenshot(const QString& name) { EXPECT_FALSE(testsupport::saveScreenshot(m_window.get(), name).isEmpty()); }

    void signIn(const QString& loginId, const QString& secret, bool pin)
    {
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
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << toastText().toStdString();
    }
    void signOut()
    {
        click(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT"));
        QAbstractButton* confirm = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
        click(confirm);
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    }

    // The back end's record, read with a till's own sign-in.
    boost::json::value recorded(const QString& path)
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        EXPECT_TRUE(reader.signIn(QStringLiteral("owner")));
        const auto [status, reply] = reader.call("GET", path);
        EXPECT_EQ(status, 200) << path.toStdString();
        return status == 200 ? reply.at("data") : boost::json::value();
    }
    // The demo business's day, opened by the owner: the side menu's customer entry opens only
    // while it is open.
    void setDark(bool dark)
    {
        applyAppTheme(true, dark); // as the settings' dark mode switch applies it
        settle(100ms);
    }
    void openDay()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const boost::json::value day{{"businessId", kBiz.toStdString()}, {"openingBalance", 500}};
        ASSERT_EQ(owner.call("POST", QStringLiteral("business-days/open"), &day).first, 200);
    }
    QString labelText(const QString& objectName)
    {
        QWidget* box = find(objectName);
        QStringList texts;
        if (auto* self = qobject_cast<QLabel*>(box))
            texts << self->text();
        if (box)
            for (auto* l : box->findChildren<QLabel*>())
                texts << l->text();
        return texts.join(u' ');
    }
    // A click where a person clicks: on the window, reaching whatever is drawn there on top.
    void clickThroughWindow(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QWindow* handle = m_window->windowHandle();
        ASSERT_NE(handle, nullptr);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, w->mapTo(m_window.get(), w->rect().center()));
        settle();
    }
    void openFromSideMenu()
    {
        clickThroughWindow(find(QStringLiteral("sidebarRow_ID_BD_PARENT_CUSTOMER_MANAGEMENT")));
        QWidget* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String("sidebarFlyoutEntry_ID_BD_MANAGE_CUSTOMERS") && w->isVisible())
                    entry = w;
            return entry != nullptr;
        }));
        clickThroughWindow(entry);
        QStringList seen;
        ASSERT_TRUE(settleUntil([&] {
            if (!toastText().isEmpty() && !seen.contains(toastText()))
                seen << toastText();
            if (!seen.contains(route()))
                seen << route();
            return route() == Routes::MANAGE_CUSTOMERS_DESKTOP && find(QStringLiteral("customer_") + kAyesha);
        })) << seen.join(QStringLiteral(" | ")).toStdString();
    }
    // The file dialog the import opened, answered with `path` (empty: cancelled).
    void answerFileDialog(const QString& path)
    {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        })) << "the import opens the file dialog";
        EXPECT_EQ(dialog->objectName(), QStringLiteral("customersImportFileDialog"));
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // As a person does: the file's path typed into the dialog's name field, then Enter.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr) << "the program's own file dialog, not a native one";
            name->setFocus(Qt::OtherFocusReason);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        }
        settle();
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void pressDialogPrimary()
    {
        ASSERT_TRUE(settleUntil([&] {
            return find(QStringLiteral("dialogPrimaryButton")) && find(QStringLiteral("dialogPrimaryButton"))->isVisible();
        })) << toastText().toStdString();
        click(QStringLiteral("dialogPrimaryButton"));
    }

    testsupport::LocalBackend m_backend;
    QTemporaryDir m_dir;
    std::shared_ptr<fw::VirtualClock> m_clock;
    std::unique_ptr<RootWindow> m_window;

private:
    QString m_rootBefore;
    std::array<bool, 3> m_platform{};
};

TEST_F(CustomersJourney, TheOwnerAddsFindsAndRenamesACustomerFromTheSideMenu)
{
    openDay();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    openFromSideMenu();
    screenshot(QStringLiteral("journey_customers_list"));

    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Bilal Ahmed"));
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("300-555 0001x"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerPhoneInput"))->text(), QStringLiteral("3005550001")) << "digits only";
    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers 200")); }))
        << toastText().toStdString();

    // Found by the search on the server, then loaded into the form and renamed.
    typeInto(QStringLiteral("customersSearchField"), QStringLiteral("Bilal"));
    QString bilal;
    ASSERT_TRUE(settleUntil([&] {
        const auto listed = recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550001"));
        if (!listed.is_array() || listed.as_array().size() != 1)
            return false;
        bilal = QString::fromStdString(std::string(listed.as_array()[0].at("id").as_string()));
        return find(QStringLiteral("customer_") + bilal) != nullptr && !find(QStringLiteral("customer_") + kAyesha);
    })) << "the search shows Bilal alone";
    const auto created = recorded(QStringLiteral("customers/") + bilal);
    EXPECT_EQ(created.at("name").as_string(), "Bilal Ahmed");
    EXPECT_EQ(created.at("phoneNo").as_string(), "+923005550001") << "stored in the international form";
    EXPECT_EQ(created.at("walkInCounterCustomer").as_bool(), false);

    click(QStringLiteral("customer_") + bilal);
    ASSERT_TRUE(settleUntil(
        [&] { return find<QLineEdit>(QStringLiteral("customerNameInput"))->text() == QStringLiteral("Bilal Ahmed"); }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerPhoneInput"))->text(), QStringLiteral("3005550001"));
    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Bilal A. Khan"));
    screenshot(QStringLiteral("journey_customers_edit"));
    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ PUT /api/v1/customers/") + bilal + QStringLiteral(" 200"));
    })) << toastText().toStdString();
    const auto renamed = recorded(QStringLiteral("customers/") + bilal);
    EXPECT_EQ(renamed.at("name").as_string(), "Bilal A. Khan");
    EXPECT_EQ(renamed.at("phoneNo").as_string(), "+923005550001");
    ASSERT_TRUE(settleUntil([&] { return find<QLineEdit>(QStringLiteral("customerNameInput"))->text().isEmpty(); }))
        << "the form is back in create mode";

    // Another customer's phone is refused by the back end with its own message.
    typeInto(QStringLiteral("customersSearchField"), QString());
    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Copy"));
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("3001112233"));
    click(QStringLiteral("customerSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("already exists")); })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/customers 409")));
}

TEST_F(CustomersJourney, APaymentAgainstAyeshasCreditReachesTheLedgerAndTheDetailShowsIt)
{
    // Her sale at the till, placed through the back end with the day open.
    openDay();
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    const boost::json::value sale{
        {"businessId", kBiz.toStdString()},
        {"channel", "pos"},
        {"status", "confirmed"},
        {"lines",
         {{{"productId", "prd-001"},
           {"variantKey", ""},
           {"name", "Classic Beef Burger"},
           {"qty", 2},
           {"sellingPrice", 650},
           {"lineTotal", 1300},
           {"meta", boost::json::object()}}}},
        {"totals",
         {{"items", 1300}, {"discount", 0}, {"tax", 208}, {"serviceCharge", 0}, {"total", 1508}, {"paid", 1508}, {"change", 0}}},
        {"payment", {{"method", "CASH"}, {"status", "paid"}, {"txnRef", ""}}},
        {"customer", {{"id", kAyesha.toStdString()}, {"name", "Ayesha Khan"}, {"phone", "+923001112233"}}},
        {"source", {{"device", "linux"}, {"terminalId", "till-2"}, {"cashierId", ""}, {"appVersion", "0.1.0"}}},
        {"notes", ""},
        {"workflowState", "ACCEPTED"},
        {"placedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
        {"clientOrderId", "ayesha-sale-1"}};
    ASSERT_EQ(till.call("POST", QStringLiteral("pos/orders"), &sale, "ayesha-sale-1").first, 200);

    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    openFromSideMenu();
    click(QStringLiteral("customerDetails_") + kAyesha);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DETAIL_WEB && find(QStringLiteral("customerOrderRow_0")); }))
        << route().toStdString() << " / " << toastText().toStdString();
    EXPECT_TRUE(labelText(QStringLiteral("customerOrderRow_0")).contains(QStringLiteral("Rs. 1508")))
        << labelText(QStringLiteral("customerOrderRow_0")).toStdString();
    EXPECT_TRUE(labelText(QStringLiteral("figureRemaining")).contains(QStringLiteral("Rs. 2000")));
    EXPECT_TRUE(labelText(QStringLiteral("figureTotalOrders")).contains(QStringLiteral("Rs. 1508")));
    screenshot(QStringLiteral("journey_customer_detail_orders"));

    // More than she owes is refused on the screen and nothing is sent.
    click(QStringLiteral("customerRecordPayment"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("settlementAmountInput")) != nullptr; }));
    typeInto(QStringLiteral("settlementAmountInput"), QStringLiteral("2001"));
    click(QStringLiteral("settlementSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("Enter a valid amount up to the remaining balance."));
    })) << toastText().toStdString();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/customers/") + kAyesha + QStringLiteral("/settlements")));

    // 500 by card, with a note.
    typeInto(QStringLiteral("settlementAmountInput"), QStringLiteral("5a00"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("settlementAmountInput"))->text(), QStringLiteral("500")) << "digits only";
    auto* method = find<QComboBox>(QStringLiteral("settlementMethod"));
    ASSERT_NE(method, nullptr);
    method->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(method, Qt::Key_Down);
    settle();
    ASSERT_EQ(method->currentData().toString(), QStringLiteral("CREDIT_CARD"));
    screenshot(QStringLiteral("journey_customer_settlement_sheet"));
    click(QStringLiteral("settlementSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Settlement recorded successfully.")); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("figureRemaining")).contains(QStringLiteral("Rs. 1500")); }))
        << labelText(QStringLiteral("figureRemaining")).toStdString();

    // The back end's ledger says what the screen says.
    const auto detail = recorded(QStringLiteral("customers/") + kAyesha + QStringLiteral("/detail?businessId=") + kBiz);
    EXPECT_EQ(detail.at("creditBook").at("remainingAmountMinor").as_int64(), 150000);
    const auto settlements = recorded(QStringLiteral("customers/") + kAyesha + QStringLiteral("/settlements?businessId=") + kBiz);
    ASSERT_EQ(settlements.as_array().size(), 1u);
    EXPECT_EQ(settlements.as_array()[0].at("settlementAmount").as_int64(), 500);
    EXPECT_EQ(settlements.as_array()[0].at("paymentMethod").as_string(), "CREDIT_CARD");
    EXPECT_EQ(
        m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/customers/") + kAyesha + QStringLiteral("/settlements")).size(),
        1);

    click(QStringLiteral("customerDetailTab_1"));
    ASSERT_TRUE(settleUntil([&] {
        return find(QStringLiteral("customerSettlementRow_0")) && find(QStringLiteral("customerSettlementRow_0"))->isVisible();
    }));
    EXPECT_TRUE(labelText(QStringLiteral("customerSettlementRow_0")).contains(QStringLiteral("Rs. 500")))
        << labelText(QStringLiteral("customerSettlementRow_0")).toStdString();
    EXPECT_TRUE(labelText(QStringLiteral("customerSettlementRow_0")).contains(QStringLiteral("Card")));
    screenshot(QStringLiteral("journey_customer_detail_settlements"));
    // The same screens opened again in the dark theme.
    setDark(true);
    navigator().back();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS_DESKTOP; }));
    (void)navigator().offAllNamed(Routes::BUSINESS_DASHBOARD_WEB);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; }));
    openFromSideMenu();
    screenshot(QStringLiteral("journey_customers_list_dark"));
    click(QStringLiteral("customerDetails_") + kAyesha);
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::CUSTOMER_DETAIL_WEB && find(QStringLiteral("customerOrderRow_0")); }));
    settle(300ms);
    screenshot(QStringLiteral("journey_customer_detail_orders_dark"));
}

TEST_F(CustomersJourney, ACsvImportThroughTheFileDialogNamesBadRowsByTheirLineAndKeepsTheGoodOnes)
{
    openDay();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    openFromSideMenu();
    click(QStringLiteral("customersImport"));
    ASSERT_TRUE(settleUntil([&] {
        return find(QStringLiteral("customersImportSelectFile"))
            && find(QStringLiteral("customersImportSelectFile"))->isVisible();
    }));
    EXPECT_FALSE(find(QStringLiteral("customersImportSave"))->isVisible()) << "nothing to save before a file is read";

    // Cancelled: nothing is read.
    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(QString());
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("No file selected.")); }))
        << toastText().toStdString();

    // A phone the country refuses stops the upload and names the file's line; nothing is sent.
    const QString bad = writeFile(QStringLiteral("customers_bad.csv"),
                                  "Name,Phone No,Email,Address\r\n"
                                  "Sana Malik,+923005550010,sana@example.com,\"F-7, City\"\r\n"
                                  ",+923005550011,,\r\n"
                                  "Umar,12,,\r\n");
    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(bad);
    QStringList seen;
    ASSERT_TRUE(settleUntil([&] {
        if (!toastText().isEmpty() && !seen.contains(toastText()))
            seen << toastText();
        return find(QStringLiteral("customersImportRow_2")) != nullptr;
    })) << seen.join(QStringLiteral(" | ")).toStdString();
    click(QStringLiteral("customersImportSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Row 4: Invalid phone number format")); }))
        << toastText().toStdString();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/customers/bulk")));

    // The mended file: one new customer, Ayesha's row updates her, and a name too long for the
    // back end is refused by line while the others are kept.
    const QString longName(201, QLatin1Char('x'));
    const QString good = writeFile(QStringLiteral("customers_good.csv"),
                                   "Name,Phone No,Email,Address\n"
                                   "Sana Malik,+923005550010,sana@example.com,\"F-7, City\"\n"
                                   "Ayesha Khan,+923001112233,ayesha@example.com,\n"
                                       + longName.toUtf8() + ",+923005550012,,\n");
    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(good);
    ASSERT_TRUE(settleUntil([&] {
        return labelText(QStringLiteral("customersImportBanner")).contains(QStringLiteral("Total 3 customers loaded"));
    })) << labelText(QStringLiteral("customersImportBanner")).toStdString();
    screenshot(QStringLiteral("journey_customers_import_preview"));
    setDark(true);
    screenshot(QStringLiteral("journey_customers_import_preview_dark"));
    setDark(false);
    click(QStringLiteral("customersImportSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers/bulk 200")); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Row 4")); })) << toastText().toStdString();
    const auto sana = recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550010"));
    ASSERT_EQ(sana.as_array().size(), 1u);
    EXPECT_EQ(sana.as_array()[0].at("email").as_string(), "sana@example.com");
    EXPECT_EQ(recorded(QStringLiteral("customers/") + kAyesha).at("email").as_string(), "ayesha@example.com");
    EXPECT_EQ(recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550012")).as_array().size(), 0u);
    // The refused row stays loaded for mending; the rest went.
    ASSERT_TRUE(settleUntil(
        [&] { return labelText(QStringLiteral("customersImportBanner")).contains(QStringLiteral("Total 1 customers loaded")); }));
}

} // namespace customers_journey_test
