// The desktop sync centre in the whole program, by clicks on the window, with the line to the
// local back end cut and mended under it. The owner imports a pasted menu while the back end
// cannot be reached: the write waits on this computer, without its credentials, and the centre
// opened from the settings in the side menu lists it. "Sync now" while the line is down fails
// and says why, the write still waiting; sent while the server answers with errors, it is
// refused until it is given up on and shows among the failed writes with its reason; once the
// back end is back, "Retry" on its row sends it, and the back end holds the imported products
// exactly once.
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "e2e/network_link.h"
#include "e2e/program_journey.h"
#include "framework/registry.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtWidgets/QPlainTextEdit>

namespace sync_centre_journey {

using namespace std::chrono_literals;

// One product, as an AI assistant answers the menu prompt.
const QString kPastedMenu = QStringLiteral(R"({"menuAnalysis": {"restaurantName": "Queued Grill", "products": [
  {"productName": "Queued Seekh Kebab", "description": "Minced beef on the skewer.",
   "basePrice": 780, "productType": "generalProduct", "hasVariations": false, "variations": null}]}})");

class SyncCentreJourney : public journey::ProgramJourney {
protected:
    QString programApiRoot() override
    {
        if (!m_link) {
            m_link = std::make_unique<e2e::NetworkLink>(m_backend.port());
            EXPECT_TRUE(m_link->open());
        }
        return m_link->apiRoot();
    }
    QString text(const QString& name)
    {
        auto* label = dynamic_cast<kitcards::CardText*>(shownAnywhere(name));
        return label ? label->text() : QString();
    }
    QStringList texts(const QString& name)
    {
        QStringList out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* label = dynamic_cast<kitcards::CardText*>(w); label && w->objectName() == name && w->isVisible())
                out << label->text();
        return out;
    }
    // How many products of that name the back end's catalogue of the demo business holds.
    int productsNamed(const QString& name)
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        EXPECT_TRUE(reader.signIn(QStringLiteral("owner")));
        int found = 0;
        QString cursor;
        for (int page = 0; page < 20; ++page) {
            const auto [status, reply] = reader.call(
                "GET", QStringLiteral("pos/catalog?businessId=") + kDemoBusiness
                           + (cursor.isEmpty() ? QString() : QStringLiteral("&cursor=") + cursor));
            EXPECT_EQ(status, 200);
            if (status != 200)
                break;
            for (const auto& p : reply.at("data").at("items").as_array())
                found += p.at("productName").as_string() == name.toStdString() ? 1 : 0;
            cursor = QString::fromStdString(std::string(reply.at("data").at("nextCursor").as_string()));
            if (cursor.isEmpty())
                break;
        }
        return found;
    }
    // Whether any file of the program's data folder holds these bytes.
    bool dataFolderHolds(const QByteArray& bytes)
    {
        QDirIterator files(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes))
                return true;
        }
        return false;
    }

    std::unique_ptr<e2e::NetworkLink> m_link;
};

TEST_F(SyncCentreJourney, AWriteMadeOfflineFailsShowsInTheCentreAndReachesTheBackEndOnceOnRetry)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    const QByteArray token = V1AuthTokenService::instance().accessToken().toUtf8();
    ASSERT_FALSE(token.isEmpty());
    auto offline = fw::Registry::instance().find<OfflineRuntimeService>();
    ASSERT_TRUE(offline && offline->enabled()) << "the desktop program queues its writes while offline";
    ASSERT_EQ(offline->pendingCount.value(), 0);

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                                             [&] { return shown(QStringLiteral("menuImportButton")) != nullptr; }));
    click(QStringLiteral("menuImportButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MENU_AI_IMPORT && shown(QStringLiteral("menuImportJsonInput")); }));
    auto* box = shown<QPlainTextEdit>(QStringLiteral("menuImportJsonInput"));
    ASSERT_NE(box, nullptr);
    box->setPlainText(kPastedMenu);
    click(QStringLiteral("menuImportParse"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportImportAll")) != nullptr; })) << toastText().toStdString();

    // The line goes down; the import is kept on this computer to be sent later.
    m_link->cut();
    click(QStringLiteral("menuImportImportAll"));
    ASSERT_TRUE(settleUntil([&] { return offline->pendingCount.value() == 1; })) << toastText().toStdString();
    EXPECT_TRUE(m_backend.lines().filter(QStringLiteral("REQ POST /api/batch")).isEmpty());
    // What is kept holds no credentials: the token of the moment is attached when it is sent.
    const std::vector<OfflineSyncItem> waiting = offline->getPendingItemsSnapshot();
    ASSERT_EQ(waiting.size(), 1u);
    const std::string kept = boost::json::serialize(waiting.front().payload);
    EXPECT_EQ(kept.find("Authorization"), std::string::npos) << kept;
    EXPECT_EQ(kept.find(token.toStdString()), std::string::npos);
    EXPECT_FALSE(dataFolderHolds(token)) << "the access token is nowhere in the data folder";
    EXPECT_NE(kept.find("Queued Seekh Kebab"), std::string::npos) << "the queued write is the import";

    ASSERT_TRUE(settleUntil([&] { return route() != Routes::MENU_AI_IMPORT; }, 30s)) << route().toStdString();
    // The side menu's Settings entry stands at its foot, scrolled to first on a short window.
    QWidget* settings = find(QStringLiteral("sidebarRow_") + PrimaryAndSecondaryMenuWidgetForWebController::kSettingsId);
    scrollIntoView(settings);
    clickThroughWindow(settings);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsCategory_system")) != nullptr; })) << route().toStdString();
    EXPECT_EQ(route(), Routes::SETTING_SCREEN_OPTIONS);
    clickThroughWindow(shown(QStringLiteral("settingsCategory_system")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsSyncCenter")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("settingsSyncCenter")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("syncCenterSyncNow")) != nullptr; }));
    // This run began without a sign-in: only a start that finds a signed-in user online marks the
    // installation ready to start offline, so the sign-in alone leaves the mark unset.
    EXPECT_EQ(text(QStringLiteral("syncCenterBootstrap")), QStringLiteral("Bootstrap completed: No"));
    EXPECT_FALSE(AppSharedPreferences::getBoolean(QStringLiteral("desktop_offline_bootstrap_completed"), false));
    EXPECT_EQ(text(QStringLiteral("syncCenterPending")), QStringLiteral("Pending: 1"));
    EXPECT_EQ(text(QStringLiteral("syncCenterFailed")), QStringLiteral("Failed: 0"));
    const QString batchUrl = waiting.front().entity;
    EXPECT_TRUE(batchUrl.endsWith(QLatin1String("/batch"))) << batchUrl.toStdString();
    EXPECT_EQ(texts(QStringLiteral("syncCenterPendingText")), QStringList{QStringLiteral("CREATE ") + batchUrl});
    screenshot(QStringLiteral("journey_sync_centre_pending"));

    // "Sync now" while the line is still down: the try fails and says why; the write waits on,
    // with no refusal counted against it.
    click(shownAnywhere(QStringLiteral("syncCenterSyncNow")));
    ASSERT_TRUE(settleUntil([&] { return !text(QStringLiteral("syncCenterLastError")).isEmpty() && !offline->isSyncing.value(); }));
    EXPECT_EQ(text(QStringLiteral("syncCenterPending")), QStringLiteral("Pending: 1"));
    EXPECT_EQ(text(QStringLiteral("syncCenterFailed")), QStringLiteral("Failed: 0"));
    screenshot(QStringLiteral("journey_sync_centre_unreachable"));

    // The server answers again, but with errors: every try is refused; after the fifth, with its
    // backing off on the program's clock between them, the write is given up on and listed among
    // the failed with its reason.
    m_link->serverFailing(true);
    ASSERT_TRUE(m_link->open());
    click(shownAnywhere(QStringLiteral("syncCenterSyncNow")));
    for (int s = 0; s < 120 && offline->failedCount.value() == 0; ++s) {
        m_clock->advance(1s);
        settle();
    }
    ASSERT_TRUE(settleUntil([&] { return text(QStringLiteral("syncCenterFailed")) == QStringLiteral("Failed: 1"); }))
        << text(QStringLiteral("syncCenterFailed")).toStdString() << " pending " << offline->pendingCount.value() << " error "
        << offline->lastSyncError.value().toStdString() << " refused " << m_link->refusedRequests().join(u'|').toStdString();
    // Five refusals were counted (the row's retry count); the HTTP layer may repeat one request
    // whose connection the failing server closed, so the server may have answered one more.
    EXPECT_GE(m_link->refusedRequests().filter(QStringLiteral("POST /api/batch ")).size(), OfflineRuntimeService::kParkAfterRefusals);
    EXPECT_EQ(text(QStringLiteral("syncCenterPending")), QStringLiteral("Pending: 0"));
    EXPECT_EQ(texts(QStringLiteral("syncCenterFailedText")),
              QStringList{QStringLiteral("CREATE ") + batchUrl + QStringLiteral(" (retry: 5)")});
    EXPECT_TRUE(text(QStringLiteral("syncCenterLastError")).startsWith(QStringLiteral("Last error: ")))
        << "the reason is shown";
    EXPECT_TRUE(texts(QStringLiteral("syncCenterPendingText")).isEmpty());
    EXPECT_TRUE(m_backend.lines().filter(QStringLiteral("REQ POST /api/batch")).isEmpty()) << "nothing reached the back end";
    EXPECT_EQ(productsNamed(QStringLiteral("Queued Seekh Kebab")), 0);
    {
        // The failed row's buttons stand whole inside the dialog, beside the row's text.
        QWidget* card = shownAnywhere(QStringLiteral("syncCenter"));
        ASSERT_NE(card, nullptr);
        for (const char* name : {"syncCenterRetry", "syncCenterDiscard", "syncCenterFailedText"}) {
            QWidget* part = shownAnywhere(QString::fromLatin1(name));
            ASSERT_NE(part, nullptr) << name;
            const QRect placed(part->mapTo(card, QPoint()), part->size());
            EXPECT_TRUE(card->rect().contains(placed)) << name << " stands past the dialog's edge";
        }
    }
    screenshot(QStringLiteral("journey_sync_centre_failed"));
    setDarkLook(true);
    settle(); // the centre draws its texts again in the dark inks
    screenshot(QStringLiteral("journey_sync_centre_failed_dark"));
    setDarkLook(false);

    // The back end is back: "Retry" on the row sends the write, which the back end takes once.
    m_link->serverFailing(false);
    click(shownAnywhere(QStringLiteral("syncCenterRetry")));
    ASSERT_TRUE(settleUntil([&] {
        return text(QStringLiteral("syncCenterFailed")) == QStringLiteral("Failed: 0")
               && text(QStringLiteral("syncCenterPending")) == QStringLiteral("Pending: 0") && !offline->isSyncing.value();
    })) << text(QStringLiteral("syncCenterLastError")).toStdString();
    EXPECT_TRUE(text(QStringLiteral("syncCenterLastError")).isEmpty());
    EXPECT_TRUE(texts(QStringLiteral("syncCenterFailedText")).isEmpty());
    const QStringList sent = m_backend.waitForLines(QStringLiteral("REQ POST /api/batch"), 1);
    ASSERT_EQ(sent.size(), 1) << m_backend.lines().join(u'\n').toStdString();
    EXPECT_TRUE(sent.front().startsWith(QStringLiteral("REQ POST /api/batch 200"))) << sent.front().toStdString();
    EXPECT_EQ(productsNamed(QStringLiteral("Queued Seekh Kebab")), 1) << "the import reached the back end exactly once";

    // Another "Sync now" and "Retry all failed" have nothing left to send.
    click(shownAnywhere(QStringLiteral("syncCenterSyncNow")));
    click(shownAnywhere(QStringLiteral("syncCenterRetryAll")));
    settle(3s);
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/batch")).size(), 1);
    screenshot(QStringLiteral("journey_sync_centre_sent"));
    click(shownAnywhere(QStringLiteral("syncCenterPrimary")));
}

} // namespace sync_centre_journey
