/*
 * Reaches into the program's services to reset, force or read state that tests depend on. Much of
 * that state is process-wide, behind static accessors such as OfflineDb::program(), so what one
 * test sets lasts into the next until a reset or setter replaces it. Two setters remember the
 * program's own object on their first call and put it back when given null. The probes that take
 * an object touch that object's private members alone.
 */
#include "support/program_probes.h"

#include <sqlite3.h>

#include "app/core/navigation/notification_controller.h"
#include "app/core/navigation/tone_player.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/services/app_link_service.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/services/no_internet_manager.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/ui/host_page_document.h"
#include "app/core/ui/image_cache.h"
#include "app/core/ui/image_cache_state.h"
#include "app/core/storage/key_value_box.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/url_utils.h"
#include "data/local/offline_db.h"

#include <QtCore/QUrl>

#include <algorithm>

void HiveServiceProbe::reset()
{
    HiveService::openBox().reset();
    HiveService::hiveStorageFailingState().set(false);
}

std::optional<storage::BoxValue> HiveServiceProbe::getValue(const QString& key)
{
    return HiveService::box().value(key);
}

void AppInitHelperProbe::reset()
{
    AppInitHelper::appInitState().complete = false;
}

void OfflineDbProbe::reset()
{
    OfflineDb::Program& p = OfflineDb::program();
    // This also clears a forced failure, so a test calls forceUnavailable(true) after the reset,
    // not before it.
    p.db.reset();
    p.attempted = false;
    p.forceUnavailable = false;
    p.damage.reset();
}

void OfflineDbProbe::forceUnavailable(bool unavailable)
{
    OfflineDb::program().forceUnavailable = unavailable;
}

OfflineDb* OfflineDbProbe::instanceOrNull()
{
    return OfflineDb::program().db.get();
}

void OfflineDbProbe::endAsInACrash(OfflineDb& db)
{
    db.stopPageCheck();
    // Closing the last connection to a WAL database normally checkpoints it and removes the log.
    // With this option the log stays on disk for the next open to recover.
    sqlite3_db_config(db.m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The v2 close succeeds even with statements not yet finalized; SQLite frees the connection
    // when the last of them goes.
    sqlite3_close_v2(db.m_db);
    db.m_db = nullptr;
}

void NotificationCommonProbe::setPlayerFactory(std::function<std::shared_ptr<TonePlayer>()> make)
{
    // Initialised once, before the assignment below, so it holds the program's factory and not a
    // test's: after calls with A, B and null, the program's is back.
    static const std::function<std::shared_ptr<TonePlayer>()> program = NotificationCommon::sound().makePlayer;
    NotificationCommon::sound().makePlayer = make ? std::move(make) : program;
}

void NotificationCommonProbe::reset()
{
    // A swapped player factory outlives this reset.
    NotificationCommon::Sound& s = NotificationCommon::sound();
    s.player.reset();
    s.ready = false;
    s.busy = false;
    NotificationCommon::isNotificationAudioUnlocked().set(false);
}

bool NotificationCommonProbe::ready()
{
    return NotificationCommon::sound().ready;
}

bool NotificationCommonProbe::busy()
{
    return NotificationCommon::sound().busy;
}

void NotificationCommonProbe::setBusy(bool busy)
{
    NotificationCommon::sound().busy = busy;
}

int QtTonePlayerProbe::playsRequested()
{
    return QtTonePlayer::playCount();
}

void UrlUtilsProbe::setLauncher(std::shared_ptr<UrlLauncher> launcher)
{
    // The launcher the program starts with, kept from the first swap to put back.
    static const std::shared_ptr<UrlLauncher> system = UrlUtils::launcherSlot();
    UrlUtils::launcherSlot() = launcher ? std::move(launcher) : system;
}

void V1SharedSessionEpochProbe::setRuntimeFolder(const QString& runtimeFolder)
{
    V1SharedSessionEpoch::runtimeFolderSlot() = runtimeFolder;
}

void AppLinkServiceProbe::setAppWebAddress(const QString& address)
{
    // Scheme, port and path fall away. An address without a scheme parses as a path, so its host
    // is empty.
    AppLinkService::instance().m_host = QUrl(address.trimmed()).host().toLower();
}

void AppLinkServiceProbe::setRouteOpener(std::function<void(const QString& path)> opener)
{
    AppLinkService::instance().m_opener = std::move(opener);
}

void OfflineRuntimeServiceProbe::setStepObserver(OfflineRuntimeService& service,
                                                 std::function<void(const char* step, const QString& itemId)> observer)
{
    service.m_observer = std::move(observer);
}

void HostPageDocumentProbe::setHasHead(HostPageDocument& document, bool hasHead)
{
    document.m_hasHead = hasHead;
    // Setting the flag to true later does not bring the old head back.
    if (!hasHead)
        document.m_head.clear();
}

bool LowStockAlertServiceProbe::isFetching(const LowStockAlertService& service, const QString& businessId)
{
    // The given id is trimmed, the stored ids are compared as they are.
    return std::any_of(service.m_inFlight.begin(), service.m_inFlight.end(),
                       [&](const LowStockAlertService::InFlight& f) { return f.businessId == businessId.trimmed(); });
}

std::vector<ParkedWriteStore::Row> NoInternetManagerProbe::failedWrites(const NoInternetManager& manager)
{
    // An empty result can also mean that the manager has no store.
    return manager.m_store ? manager.m_store->failed() : std::vector<ParkedWriteStore::Row>{};
}

int ImageCacheProbe::loadsInFlight(const ImageCache& cache)
{
    return int(cache.d->inflight.size());
}
