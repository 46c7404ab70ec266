// The owner keeps a customer's delivery addresses in the customer form of the whole program over
// the local back end: a new customer's addresses wait until the customer is saved and are then
// created for it, an address the back end refuses stays in the form to be mended and sent with
// the next Save, and a saved customer's address is saved at once. The import reads a workbook:
// the example workbook the screen saves to Downloads, chosen in the real file dialog, reaches the
// back end as its three customers; a workbook without the sheet the import reads is refused.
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
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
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

namespace customer_addresses_import_journey_test {

using namespace std::chrono_literals;

const QString kBiz = QStringLiteral("biz-demo-001");
const QString kAyesha = QStringLiteral("cus-ayesha-002");

class CustomerAddressesImportJourney : public ::testing::Test {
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
        // The example file goes to a Downloads folder of the test's own.
        QStandardPaths::setTestModeEnabled(true);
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
        QStandardPaths::setTestModeEnabled(false);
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
    // A widget of that name that is on screen now (a part being drawn again is not).
    QWidget* shown(const QString& objectName)
    {
        for (QWidget* w : m_window->findChildren<QWidget*>(objectName))
            if (w->isVisible())
                return w;
        return nullptr;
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

TEST_F(CustomerAddressesImportJourney, ANewCustomersAddressesWaitForSaveAndAreThenCreatedForIt)
{
    openDay();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    openFromSideMenu();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressNone")) != nullptr; }));

    // No address before the name and phone an address needs.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressAdd")) != nullptr; }));
    click(shown(QStringLiteral("customerAddressAdd")));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("Name and phone number are required before adding a shipping address."));
    })) << toastText().toStdString();
    EXPECT_EQ(find(QStringLiteral("customerAddressSheet")), nullptr) << "the address form did not open";

    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Hina Baig"));
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("3005550031"));
    const auto addAddress = [&](const QString& label, const QString& text, const QString& lat, const QString& lng) {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressAdd")) != nullptr; }));
        click(shown(QStringLiteral("customerAddressAdd")));
        ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customerAddressTextInput")) != nullptr; }))
            << toastText().toStdString();
        typeInto(QStringLiteral("customerAddressLabelInput"), label);
        typeInto(QStringLiteral("customerAddressTextInput"), text);
        typeInto(QStringLiteral("customerAddressCityInput"), QStringLiteral("Islamabad"));
        typeInto(QStringLiteral("customerAddressLatitudeInput"), lat);
        typeInto(QStringLiteral("customerAddressLongitudeInput"), lng);
        click(QStringLiteral("customerAddressSheetPrimary"));
        ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customerAddressTextInput")) == nullptr; }))
            << toastText().toStdString();
    };
    addAddress(QStringLiteral("Home"), QStringLiteral("House 9, Street 3"), QStringLiteral("33.7296"), QStringLiteral("73.0553"));
    // A point off the globe is refused in the form, which stays open.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressAdd")) != nullptr; }));
    click(shown(QStringLiteral("customerAddressAdd")));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customerAddressTextInput")) != nullptr; }));
    typeInto(QStringLiteral("customerAddressTextInput"), QStringLiteral("Office 2, Blue Area"));
    typeInto(QStringLiteral("customerAddressLatitudeInput"), QStringLiteral("133.7"));
    typeInto(QStringLiteral("customerAddressLongitudeInput"), QStringLiteral("73.06"));
    click(QStringLiteral("customerAddressSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Enter the latitude")); }))
        << toastText().toStdString();
    ASSERT_NE(find(QStringLiteral("customerAddressTextInput")), nullptr);
    typeInto(QStringLiteral("customerAddressLabelInput"), QStringLiteral("Work"));
    typeInto(QStringLiteral("customerAddressLatitudeInput"), QStringLiteral("33.71"));
    click(QStringLiteral("customerAddressSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddress_1")) != nullptr; })) << toastText().toStdString();

    // The first one mended before Save: it keeps its place.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressUpdate_0")) != nullptr; }));
    click(shown(QStringLiteral("customerAddressUpdate_0")));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customerAddressTextInput")) != nullptr; }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerAddressTextInput"))->text(), QStringLiteral("House 9, Street 3"));
    typeInto(QStringLiteral("customerAddressTextInput"), QStringLiteral("House 10, Street 3"));
    click(QStringLiteral("customerAddressSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("customerAddress_0")).contains(QStringLiteral("House 10")); }))
        << labelText(QStringLiteral("customerAddress_0")).toStdString();
    EXPECT_TRUE(labelText(QStringLiteral("customerAddress_1")).contains(QStringLiteral("Office 2, Blue Area")));
    EXPECT_TRUE(labelText(QStringLiteral("customerAddress_0")).contains(QStringLiteral("+923005550031")))
        << "the contact is the customer's";
    EXPECT_NE(find(QStringLiteral("customerAddressPendingNote")), nullptr);
    screenshot(QStringLiteral("journey_customer_addresses_pending"));
    setDark(true);
    screenshot(QStringLiteral("journey_customer_addresses_pending_dark"));
    setDark(false);
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/shipping-addresses"))) << "nothing is sent before Save";

    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers 200")); }))
        << toastText().toStdString();
    const auto found = recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550031"));
    ASSERT_EQ(found.as_array().size(), 1u);
    const QString hina = QString::fromStdString(std::string(found.as_array()[0].at("id").as_string()));
    ASSERT_TRUE(settleUntil([&] {
        return m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/shipping-addresses 200")).size() == 2;
    })) << toastText().toStdString();
    const auto saved = recorded(QStringLiteral("shipping-addresses?linkedWithId=") + hina).at("ShippingAddresses");
    ASSERT_EQ(saved.as_array().size(), 2u);
    std::map<std::string, const boost::json::object*> byLabel;
    for (const auto& a : saved.as_array())
        byLabel[std::string(a.at("label").as_string())] = &a.as_object();
    ASSERT_EQ(byLabel.size(), 2u);
    EXPECT_EQ(byLabel["Home"]->at("address").as_string(), "House 10, Street 3");
    EXPECT_EQ(byLabel["Home"]->at("latitude").as_string(), "33.7296");
    EXPECT_EQ(byLabel["Work"]->at("address").as_string(), "Office 2, Blue Area");
    EXPECT_EQ(byLabel["Home"]->at("city").as_string(), "Islamabad");
    for (const auto& [label, a] : byLabel) {
        EXPECT_EQ(a->at("fullName").as_string(), "Hina Baig") << label;
        EXPECT_EQ(a->at("contactNo").as_string(), "+923005550031") << label;
        EXPECT_EQ(a->at("linkedWithId").as_string(), hina.toStdString()) << label;
    }

    // Opened again: her addresses come from the server, and a new one is saved at once.
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customer_") + hina) != nullptr; }));
    click(QStringLiteral("customer_") + hina);
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("customerAddress_1")) && !shown(QStringLiteral("customerAddressLoading"));
    })) << toastText().toStdString();
    EXPECT_EQ(find(QStringLiteral("customerAddressPendingNote")), nullptr);
    addAddress(QStringLiteral("Shop"), QStringLiteral("Shop 5, Jinnah Super"), QString(), QString());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddress_2")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(recorded(QStringLiteral("shipping-addresses?linkedWithId=") + hina).at("ShippingAddresses").as_array().size(), 3u);
    screenshot(QStringLiteral("journey_customer_addresses_saved"));

    // A walk-in customer keeps no addresses: the section goes.
    click(QStringLiteral("customerWalkIn"));
    ASSERT_TRUE(settleUntil([&] {
        QWidget* section = find(QStringLiteral("customerAddresses"));
        return section && !section->isVisible();
    }));
}

TEST_F(CustomerAddressesImportJourney, AnAddressTheBackEndRefusesStaysInTheFormAndGoesWithTheNextSave)
{
    openDay();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    openFromSideMenu();
    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Rashid Mir"));
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("3005550041"));
    const auto addAddress = [&](const QString& text) {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressAdd")) != nullptr; }));
        click(shown(QStringLiteral("customerAddressAdd")));
        ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customerAddressTextInput")) != nullptr; }));
        typeInto(QStringLiteral("customerAddressTextInput"), text);
        click(QStringLiteral("customerAddressSheetPrimary"));
        ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customerAddressTextInput")) == nullptr; }));
    };
    addAddress(QStringLiteral("Plot 1, I-8"));
    // Longer than the back end keeps.
    addAddress(QStringLiteral("Plot 2 ") + QString(500, QLatin1Char('x')));
    addAddress(QStringLiteral("Plot 3, I-10"));

    click(QStringLiteral("customerSave"));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/shipping-addresses 422")); }))
        << toastText().toStdString();
    pressDialogPrimary();
    const auto found = recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550041"));
    ASSERT_EQ(found.as_array().size(), 1u);
    const QString rashid = QString::fromStdString(std::string(found.as_array()[0].at("id").as_string()));
    const auto addressesOf = [&] {
        QStringList texts;
        const boost::json::value listed = recorded(QStringLiteral("shipping-addresses?linkedWithId=") + rashid);
        for (const auto& a : listed.at("ShippingAddresses").as_array())
            texts << QString::fromStdString(std::string(a.at("address").as_string()));
        texts.sort();
        return texts;
    };
    EXPECT_EQ(addressesOf(), QStringList{QStringLiteral("Plot 1, I-8")}) << "the first was created; the rest wait";

    // The form now edits the customer it created, with the two addresses still waiting.
    ASSERT_TRUE(settleUntil(
        [&] { return shown(QStringLiteral("customerAddress_2")) && !shown(QStringLiteral("customerAddressLoading")); }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerNameInput"))->text(), QStringLiteral("Rashid Mir"));
    EXPECT_NE(find(QStringLiteral("customerAddressPendingNote")), nullptr);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressUpdate_1")) != nullptr; }));
    click(shown(QStringLiteral("customerAddressUpdate_1")));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customerAddressTextInput")) != nullptr; }));
    typeInto(QStringLiteral("customerAddressTextInput"), QStringLiteral("Plot 2, I-9"));
    click(QStringLiteral("customerAddressSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("customerAddressTextInput")) == nullptr; }));
    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ PUT /api/v1/customers/") + rashid + QStringLiteral(" 200"))
            && addressesOf().size() == 3;
    })) << toastText().toStdString();
    EXPECT_EQ(addressesOf(),
              (QStringList{QStringLiteral("Plot 1, I-8"), QStringLiteral("Plot 2, I-9"), QStringLiteral("Plot 3, I-10")}));
    EXPECT_EQ(recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550041")).as_array().size(), 1u)
        << "the customer was not created twice";
}

TEST_F(CustomerAddressesImportJourney, TheExampleWorkbookSavedToDownloadsIsImportedThroughTheFileDialog)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    ASSERT_FALSE(downloads.isEmpty());
    for (const QString& old : QDir(downloads).entryList({QStringLiteral("customers_import_example*.xlsx")}, QDir::Files))
        QFile::remove(QDir(downloads).filePath(old));
    openDay();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    openFromSideMenu();
    click(QStringLiteral("customersImport"));
    ASSERT_TRUE(settleUntil([&] {
        return find(QStringLiteral("customersImportDownloadExample"))
            && find(QStringLiteral("customersImportDownloadExample"))->isVisible();
    }));
    click(QStringLiteral("customersImportDownloadExample"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Example file downloaded successfully")); }))
        << toastText().toStdString();
    const QString example = QDir(downloads).filePath(QStringLiteral("customers_import_example.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(example));

    // A CSV given the name of a workbook is read as one and refused; nothing is loaded.
    const QString notWorkbook = writeFile(QStringLiteral("customers.xlsx"), "Name,Phone No\nAli,+923001234501\n");
    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(notWorkbook);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Failed to process Excel file.")); }))
        << toastText().toStdString();
    EXPECT_EQ(find(QStringLiteral("customersImportRow_0")), nullptr);

    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(example);
    ASSERT_TRUE(settleUntil([&] {
        return labelText(QStringLiteral("customersImportBanner")).contains(QStringLiteral("Total 3 customers loaded"));
    })) << labelText(QStringLiteral("customersImportBanner")).toStdString()
        << " / " << toastText().toStdString();
    screenshot(QStringLiteral("journey_customers_import_workbook"));
    click(QStringLiteral("customersImportSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers/bulk 200")); }))
        << toastText().toStdString();
    const std::pair<const char*, const char*> expected[] = {
        {"1234501", "Ali Raza"}, {"1234502", "Sara Ahmed"}, {"1234503", "Omar Farooq"}};
    for (const auto& [phone, name] : expected) {
        const auto listed =
            recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=") + QLatin1String(phone));
        ASSERT_EQ(listed.as_array().size(), 1u) << phone;
        EXPECT_EQ(listed.as_array()[0].at("name").as_string(), name);
        EXPECT_EQ(listed.as_array()[0].at("phoneNo").as_string(), std::string("+92300") + phone);
    }
}

// The credit book opened from the side menu in the dark theme, as a person sees it: screenshots
// of the list and of Ayesha's detail, and the texts drawn in the theme's colours (light text on
// the dark cards), not in the light theme's.
TEST_F(CustomerAddressesImportJourney, TheCreditBookReadsInTheDarkTheme)
{
    openDay();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    setDark(true);
    clickThroughWindow(find(QStringLiteral("sidebarRow_ID_BD_PARENT_FINANCIAL_MANAGEMENT")));
    QWidget* entry = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("sidebarFlyoutEntry_ID_BD_CREDIT_BOOK") && w->isVisible())
                entry = w;
        return entry != nullptr;
    }));
    clickThroughWindow(entry);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditRow_") + kAyesha) != nullptr; })) << route().toStdString();
    screenshot(QStringLiteral("journey_credit_book_list_dark"));
    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditBookRecordPayment")) != nullptr; }));
    settle(300ms);
    screenshot(QStringLiteral("journey_credit_book_detail_dark"));
    // Every text of the row is lighter than the window behind the page.
    const QColor window = m_window->palette().color(QPalette::Window);
    QWidget* row = shown(QStringLiteral("creditRow_") + kAyesha);
    ASSERT_NE(row, nullptr);
    for (QLabel* label : row->findChildren<QLabel*>()) {
        if (label->text().trimmed().isEmpty() || !label->isVisible())
            continue;
        EXPECT_GT(label->palette().color(label->foregroundRole()).lightness(), window.lightness()) << label->text().toStdString();
    }
    setDark(false);
}

} // namespace customer_addresses_import_journey_test
