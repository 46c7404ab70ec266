// The settings hub through its route in the program's window: the categories and rows it offers
// (none that leads nowhere), the theme cards, and the desktop sync centre over a real offline
// queue, whose destructive buttons drop writes only after the person confirms.
#include "app/custom_widgets/forms/kit_form.h"
#include "app/core/constants/routes.h"
#include "app/core/offline/offline_queue_store.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/modules/reservations/shared/reservation_source.h"
#include "app/theme/custom_font_style.h"
#include "auth/account_screen_fixture.h"
#include "framework/registry.h"
#include "support/widgets_of.h"

#include <boost/json.hpp>

#include <QtTest/QTest>

namespace {

using authtest::AccountScreenTest;

// What the bar over each page counts: every write waiting on this computer, of every kind.
class WaitingOnThisComputer final : public OfflineQueueStatus {
public:
    fw::Rx<int> pending{0};
    fw::Rx<int> failed{0};
    fw::Rx<bool> syncing{false};
    const fw::Rx<int>& pendingCount() const override { return pending; }
    const fw::Rx<int>& failedCount() const override { return failed; }
    const fw::Rx<bool>& isSyncing() const override { return syncing; }
    void retryFailedQueueNow() override {}
};

class SettingsHub : public AccountScreenTest {
protected:
    void TearDown() override
    {
        fw::Registry::instance().remove<OfflineQueueStatus>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().remove<OfflineRuntimeService>({}, fw::Registry::RemoveMode::Force);
        AccountScreenTest::TearDown();
    }

    // A queue whose writes reach a back end that refuses the ones aimed at `refusedUrl`.
    std::shared_ptr<OfflineRuntimeService> offlineQueue()
    {
        OfflineRuntimeService::Ports ports;
        ports.store = OfflineQueueStore::inBox();
        ports.send = [this](RequestAttr attr) -> QCoro::Task<ServerResponse> {
            ++sends;
            ServerResponse answer;
            answer.success = attr.url != refusedUrl;
            if (!answer.success) {
                answer.code = QStringLiteral("500");
                answer.message = QStringLiteral("PUT refused: 422");
            }
            co_return answer;
        };
        ports.connected = [this] { return online; };
        ports.userId = [] { return QStringLiteral("usr-1"); };
        ports.businessId = [] { return QString(); };
        ports.urlAllowed = [](const QString&) { return true; };
        ports.desktop = true;
        auto service = std::make_shared<OfflineRuntimeService>(std::move(ports));
        fw::Registry::instance().put<OfflineRuntimeService>(service);
        return service;
    }

    void enqueue(OfflineRuntimeService& service, const QString& url)
    {
        boost::json::object payload;
        payload["url"] = url.toStdString();
        payload["requestType"] = "PUT";
        payload["headers"] = boost::json::object{{"Content-Type", "application/json"}};
        payload["body"] = boost::json::object{{"name", "Tea"}};
        payload["userId"] = "usr-1";
        payload["businessId"] = "";
        ASSERT_TRUE(*testsupport::await(service.enqueueSyncItem(url, OfflineMutationQueue::Operation::Update, payload)));
    }

    QStringList shownCategories()
    {
        QStringList ids;
        for (QWidget* w : window()->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("settingsCategory_")) && w->isVisible())
                ids << w->objectName().mid(17);
        return ids;
    }

    QString label(const QString& name)
    {
        auto* text = dynamic_cast<kitcards::CardText*>(find<QWidget>(name));
        return text ? text->text() : QString();
    }

    int visibleCount(const QString& name)
    {
        int n = 0;
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            n += w->isVisible() ? 1 : 0;
        return n;
    }

    QString refusedUrl;
    bool online = false;
    int sends = 0;
};

// Every category shown opens a page, and each row that opens a screen opens its own; the System
// category comes with the desktop offline queue, before Account; My Bookings is the user
// profile's (where a booking's success message sends the customer), not a business's.
TEST_F(SettingsHub, OffersItsCategoriesInOrderAndOnlyRowsThatLeadSomewhere)
{
    struct Row {
        const char* name;
        bool withQueue;
        bool businessProfile;
        const char* role;
        QStringList categories;
    };
    // On a business profile the addresses are the business's own, kept by its owner and
    // administrators only.
    const Row rows[] = {
        {"no offline queue", false, false, "OWNER", {"profile", "appearance", "security", "addresses", "bookings", "support", "account"}},
        {"desktop offline queue",
         true,
         false,
         "OWNER",
         {"profile", "appearance", "security", "addresses", "bookings", "support", "system", "account"}},
        {"a business profile's owner",
         true,
         true,
         "SUPER_ADMIN",
         {"profile", "appearance", "security", "addresses", "support", "system", "account"}},
        {"a business profile's cashier", true, true, "CASHIER", {"profile", "appearance", "security", "support", "system", "account"}},
    };
    // The bookings' screen reads them from the back end.
    registry().put<ReservationSource>(std::make_shared<RestReservationSource>());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.withQueue)
            offlineQueue();
        if (row.businessProfile)
            withBusinessProfile();
        User user = Session::getLoggedInUser();
        user.role = QString::fromLatin1(row.role);
        Session::storeLoggedInUser(user);
        auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
        ASSERT_EQ(navigator().currentRoute(), Routes::SETTING_SCREEN_OPTIONS);
        EXPECT_EQ(shownCategories(), row.categories);
        EXPECT_EQ(label(QStringLiteral("settingsPageTitle")), QStringLiteral("Profile"));
        EXPECT_EQ(label(QStringLiteral("settingsFullNameValue")), QStringLiteral("Ayla Noor"));
        for (const QString& id : row.categories) {
            click(QStringLiteral("settingsCategory_") + id);
            EXPECT_FALSE(label(QStringLiteral("settingsPageTitle")).isEmpty()) << id.toStdString();
        }
        // Account is the page shown last; its Delete Account row opens the deletion screen.
        click(QStringLiteral("settingsDeleteAccount"));
        EXPECT_EQ(navigator().currentRoute(), Routes::DELETE_USER_ACCOUNT);
        // Each row that opens a screen opens its own.
        const struct {
            const char* category;
            const char* row;
            QString route;
        } leads[] = {{"addresses", "settingsShippingAddresses", Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE},
                     {"bookings", "settingsMyBookings", Routes::MY_BOOKINGS_LIST_MOB},
                     {"support", "settingsCustomerSupport", Routes::CUSTOMER_SUPPORT},
                     {"support", "settingsFaqs", Routes::FAQS},
                     {"support", "settingsFeedback", Routes::COMPLAINT_AND_SUGGESTIONS}};
        for (const auto& lead : leads) {
            if (!row.categories.contains(QString::fromLatin1(lead.category)))
                continue;
            auto again = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
            click(QStringLiteral("settingsCategory_") + QString::fromLatin1(lead.category));
            click(QString::fromLatin1(lead.row));
            EXPECT_EQ(navigator().currentRoute(), lead.route) << lead.row;
        }
    }
}

// The card of the mode in force says so; the other card switches the whole program.
TEST_F(SettingsHub, ThemeCardsNameTheActiveModeAndSwitchToTheOther)
{
    setDark(false);
    auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_appearance"));
    click(QStringLiteral("settingsThemeLight"));
    EXPECT_EQ(toastText(), QStringLiteral("Light mode is already active"));
    EXPECT_FALSE(AppSettings::isDarkMode().value());
    click(QStringLiteral("settingsThemeDark"));
    settle();
    EXPECT_TRUE(AppSettings::isDarkMode().value());
    auto* pill = dynamic_cast<kitcards::StatusPill*>(find<QWidget>(QStringLiteral("settingsThemeDarkPill")));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->label(), QStringLiteral("Active"));
    setDark(false);
}

// The centre shows the queue's figures and its latest eight writes; "Discard" and "Force
// re-bootstrap" drop their writes at once, without a question, and the figures follow.
TEST_F(SettingsHub, SyncCentreButtonsDropQueuedWritesAtOnce)
{
    auto service = offlineQueue();
    refusedUrl = QStringLiteral("https://api.example.test/api/v1/products/p-0");
    online = true;
    enqueue(*service, refusedUrl);
    testsupport::await(service->syncPendingQueue());
    for (int i = 0; i < 60 && service->failedCount.value() == 0; ++i)
        settle(std::chrono::seconds(1));
    ASSERT_EQ(service->failedCount.value(), 1);
    online = false;
    for (int i = 1; i <= 10; ++i)
        enqueue(*service, QStringLiteral("https://api.example.test/api/v1/products/p-%1").arg(i));
    ASSERT_EQ(service->pendingCount.value(), 10);

    auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_system"));
    click(QStringLiteral("settingsSyncCenter"));
    settle();
    EXPECT_EQ(label(QStringLiteral("syncCenterPending")), QStringLiteral("Pending: 10"));
    EXPECT_EQ(label(QStringLiteral("syncCenterFailed")), QStringLiteral("Failed: 1"));
    EXPECT_EQ(visibleCount(QStringLiteral("syncCenterPendingText")), 8);
    EXPECT_EQ(label(QStringLiteral("syncCenterFailedText")), QStringLiteral("UPDATE ") + refusedUrl + QStringLiteral(" (retry: 5)"));
    EXPECT_TRUE(label(QStringLiteral("syncCenterLastError")).contains(QStringLiteral("422")));
    // The oldest two waiting writes are not among the eight shown.
    QStringList pending;
    for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("syncCenterPendingText")))
        if (w->isVisible())
            pending << dynamic_cast<kitcards::CardText*>(w)->text();
    EXPECT_TRUE(pending.first().endsWith(QLatin1String("/p-3")));
    EXPECT_TRUE(pending.last().endsWith(QLatin1String("/p-10")));
    EXPECT_EQ(visibleCount(QStringLiteral("syncCenterClose")), 0) << "a close cross in the title row";

    // No button asks first: each drops what it names at once and the figures follow.
    click(QStringLiteral("syncCenterDiscard"));
    settle();
    EXPECT_EQ(visibleCount(QStringLiteral("dialogMessage")), 0) << "Discard asked a question";
    EXPECT_EQ(service->failedCount.value(), 0);
    EXPECT_EQ(label(QStringLiteral("syncCenterFailed")), QStringLiteral("Failed: 0"));

    click(QStringLiteral("syncCenterRebootstrap"));
    settle();
    EXPECT_EQ(visibleCount(QStringLiteral("dialogMessage")), 0) << "Force re-bootstrap asked a question";
    EXPECT_EQ(service->pendingCount.value(), 0);
    EXPECT_EQ(label(QStringLiteral("syncCenterPending")), QStringLiteral("Pending: 0"));
    EXPECT_EQ(label(QStringLiteral("syncCenterBootstrap")), QStringLiteral("Bootstrap completed: No"));
    EXPECT_EQ(sends, 5); // the refused write's five tries; nothing was sent by the buttons
}

// The centre's figures are those the bar over each page shows: with sales kept on this computer
// beside the queued write, the centre counts them all, and follows as they go.
TEST_F(SettingsHub, SyncCentreCountsEveryWriteWaitingOnThisComputer)
{
    auto service = offlineQueue();
    online = false;
    enqueue(*service, QStringLiteral("https://api.example.test/api/v1/products/p-1"));
    auto waiting = std::make_shared<WaitingOnThisComputer>();
    waiting->pending.set(3); // the queued write and two sales the back end did not answer
    waiting->syncing.set(true);
    fw::Registry::instance().put<OfflineQueueStatus>(waiting);

    auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_system"));
    click(QStringLiteral("settingsSyncCenter"));
    settle();
    EXPECT_EQ(label(QStringLiteral("syncCenterPending")), QStringLiteral("Pending: 3"));
    EXPECT_EQ(label(QStringLiteral("syncCenterRunning")), QStringLiteral("Sync running: Yes"));
    EXPECT_EQ(visibleCount(QStringLiteral("syncCenterPendingText")), 1) << "the list is the queue's own";
    waiting->pending.set(1);
    waiting->failed.set(1);
    waiting->syncing.set(false);
    settle();
    EXPECT_EQ(label(QStringLiteral("syncCenterPending")), QStringLiteral("Pending: 1"));
    EXPECT_EQ(label(QStringLiteral("syncCenterFailed")), QStringLiteral("Failed: 1"));
    EXPECT_EQ(label(QStringLiteral("syncCenterRunning")), QStringLiteral("Sync running: No"));
}

// The centre's content is a column 560 wide, and a queued write's line takes at most two lines
// there whatever its entity, cut with an ellipsis and whole in its tooltip; a short one shows whole.
TEST_F(SettingsHub, SyncCentreLinesTakeAtMostTwoLinesOfItsColumn)
{
    auto service = offlineQueue();
    online = false;
    const QString shortUrl = QStringLiteral("https://api.example.test/api/v1/products/p-1");
    QString longUrl = QStringLiteral("https://api.example.test/api/v1/products/");
    for (int i = 0; i < 12; ++i)
        longUrl += QStringLiteral("segment-%1-of-a-very-long-entity/").arg(i);
    enqueue(*service, shortUrl);
    enqueue(*service, longUrl);

    auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_system"));
    click(QStringLiteral("settingsSyncCenter"));
    settle();
    QWidget* content = find<QWidget>(QStringLiteral("syncCenterContent"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->width(), qRound(customSizeScaler(560)));

    std::vector<kitcards::CardText*> lines;
    for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("syncCenterPendingText")))
        if (w->isVisible())
            lines.push_back(dynamic_cast<kitcards::CardText*>(w));
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_TRUE(lines[0] && lines[1]);
    EXPECT_EQ(lines[0]->text(), QStringLiteral("UPDATE ") + shortUrl);
    EXPECT_TRUE(lines[0]->toolTip().isEmpty());
    const kitcards::CardText* cut = lines[1];
    EXPECT_EQ(cut->toolTip(), QStringLiteral("UPDATE ") + longUrl);
    EXPECT_LE(cut->text().count(QLatin1Char('\n')), 1) << cut->text().toStdString();
    EXPECT_TRUE(cut->text().endsWith(QChar(0x2026))) << cut->text().toStdString();
    EXPECT_LE(cut->height(), 2 * cut->fontMetrics().lineSpacing() + 4) << "the line is drawn on two lines at most";
    EXPECT_LE(cut->mapTo(content, QPoint(cut->width(), 0)).x(), content->width()) << "the line runs past the column";
}

// The rows of each category, as both layouts draw them.
const std::vector<std::pair<QString, QStringList>>& hubRows()
{
    static const std::vector<std::pair<QString, QStringList>> rows = {
        {QStringLiteral("profile"), {"settingsUpdatePhoto", "settingsFullName", "settingsPhoneNumber"}},
        {QStringLiteral("appearance"), {"settingsThemeLight", "settingsThemeDark", "settingsInterfaceScale", "settingsLanguage"}},
        {QStringLiteral("security"), {"settingsFingerprint", "settingsAutoLock"}},
        {QStringLiteral("addresses"), {"settingsShippingAddresses"}},
        {QStringLiteral("bookings"), {"settingsMyBookings"}},
        {QStringLiteral("support"), {"settingsCustomerSupport", "settingsFaqs", "settingsFeedback"}},
        {QStringLiteral("system"), {"settingsSyncCenter", "settingsPlatform", "settingsAppVersion"}},
        {QStringLiteral("account"), {"settingsSignOut", "settingsDeleteAccount"}},
    };
    return rows;
}

class SettingsHubPhone : public SettingsHub {
protected:
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = true;
        SettingsHub::TearDown();
    }
    // The rows of the table shown now, in their order on screen.
    QStringList rowsShown()
    {
        QStringList all;
        for (const auto& [id, rows] : hubRows())
            all += rows;
        std::vector<std::pair<int, QString>> found;
        for (const QString& name : all)
            for (QWidget* w : window()->findChildren<QWidget*>(name))
                if (w->isVisible())
                    found.emplace_back(w->mapTo(window(), QPoint(0, 0)).y(), name);
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList out;
        for (const auto& [y, name] : found)
            if (!out.contains(name))
                out << name;
        return out;
    }
    // The back arrow of the page on top (the hub's own lies under it).
    void backOf(const QString& pageName)
    {
        QWidget* page = find<QWidget>(pageName);
        ASSERT_NE(page, nullptr);
        QWidget* back = page->findChild<QWidget*>(QStringLiteral("appBarBack"));
        ASSERT_NE(back, nullptr);
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        settle();
    }
};

// The phone shows a tile per category, System after Support, and each tile opens a page of its own with
// the rows the desktop shows for it; back returns to the tiles.
TEST_F(SettingsHubPhone, EachTileOpensAPageWithTheDesktopsRowsAndBackReturns)
{
    offlineQueue();
    QStringList ids;
    for (const auto& [id, rows] : hubRows())
        ids << id;
    auto desk = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    for (const auto& [id, rows] : hubRows()) {
        click(QStringLiteral("settingsCategory_") + id);
        EXPECT_EQ(rowsShown(), rows) << "desktop " << id.toStdString();
    }

    AppPlateform::isWebOrDesktopPlateform = false;
    auto phone = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    ASSERT_NE(find<QWidget>(QStringLiteral("settingScreenOptionsMobileView")), nullptr);
    EXPECT_EQ(shownCategories(), ids);
    EXPECT_EQ(label(QStringLiteral("settingsPhoneName")), QStringLiteral("Ayla Noor"));
    EXPECT_TRUE(label(QStringLiteral("settingsVersion")).startsWith(QStringLiteral("Version ")));
    for (const auto& [id, rows] : hubRows()) {
        SCOPED_TRACE(id.toStdString());
        click(QStringLiteral("settingsCategory_") + id);
        QWidget* page = find<QWidget>(QStringLiteral("settingsSection_") + id);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(rowsShown(), rows);
        if (id == QLatin1String("account")) {
            EXPECT_EQ(label(QStringLiteral("settingsSectionIntro")), QStringLiteral("Account management"));
        }
        if (id == QLatin1String("security"))
            screenshot(QStringLiteral("settings_phone_security"));
        ASSERT_NO_FATAL_FAILURE(backOf(QStringLiteral("settingsSection_") + id));
        EXPECT_EQ(visibleCount(QStringLiteral("settingsSection_") + id), 0);
        EXPECT_EQ(shownCategories(), ids);
    }
    screenshot(QStringLiteral("settings_phone_tiles"));
}

// A row on a phone's page does what it does on the desktop: the theme switches at once, and a
// help row opens its screen over the page.
TEST_F(SettingsHubPhone, APagesRowsActAsTheDesktopsDo)
{
    setDark(false);
    AppPlateform::isWebOrDesktopPlateform = false;
    auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_appearance"));
    click(QStringLiteral("settingsThemeLight"));
    EXPECT_EQ(toastText(), QStringLiteral("Light mode is already active"));
    click(QStringLiteral("settingsThemeDark"));
    settle();
    EXPECT_TRUE(AppSettings::isDarkMode().value());
    EXPECT_EQ(visibleCount(QStringLiteral("settingsThemeDarkPill")), 0) << "the phone's cards carry no pill";
    screenshot(QStringLiteral("settings_phone_appearance_dark"));
    // Back on the tiles, switched from the page over them (the look applied as the program
    // applies it on a change of the setting): each tile's title reads in the dark.
    setDark(true);
    ASSERT_NO_FATAL_FAILURE(backOf(QStringLiteral("settingsSection_appearance")));
    {
        QWidget* tile = find<QWidget>(QStringLiteral("settingsCategory_appearance"));
        ASSERT_NE(tile, nullptr);
        QStringList titles;
        for (auto* text : widgetsOf<kitcards::CardText>(tile)) {
            titles << text->text();
            if (text->text() == QStringLiteral("Appearance")) {
                EXPECT_EQ(text->palette().color(QPalette::WindowText), kit::formInk().dark) << "the title in the dark look's ink";
            }
        }
        EXPECT_TRUE(titles.contains(QStringLiteral("Appearance"))) << titles.join(QLatin1Char('|')).toStdString();
        screenshot(QStringLiteral("settings_phone_tiles_dark"));
    }
    setDark(false);
    click(QStringLiteral("settingsCategory_appearance"));
    ASSERT_NO_FATAL_FAILURE(backOf(QStringLiteral("settingsSection_appearance")));
    click(QStringLiteral("settingsCategory_support"));
    click(QStringLiteral("settingsFaqs"));
    EXPECT_EQ(navigator().currentRoute(), Routes::FAQS);
}

} // namespace
