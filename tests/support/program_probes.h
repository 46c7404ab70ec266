// Reach-ins for tests: each probe is a friend of the one class it opens, so the program itself
// carries no test-only members. Resets put process-wide state back between tests; read-backs
// show what a widget or service holds now.
#pragma once

#include "app/core/storage/box_value.h"
#include "data/local/parked_write_store.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HostPageDocument;
class TonePlayer;
class ImageCache;
class LowStockAlertService;
class NoInternetManager;
class OfflineDb;
class OfflineRuntimeService;
class UrlLauncher;

struct HiveServiceProbe {
    // Closes the box and forgets it, so a test can open another one.
    static void reset();
    // The raw value under a key, of whatever kind it was written.
    static std::optional<storage::BoxValue> getValue(const QString& key);
};

struct AppInitHelperProbe {
    // Back to "initialisation not done".
    static void reset();
};

struct OfflineDbProbe {
    // Forgets the program's database so a test can init another one.
    static void reset();
    // Makes the next init fail as if the file could not be opened.
    static void forceUnavailable(bool unavailable);
    static OfflineDb* instanceOrNull();
    // Ends `db`'s connection as a crash would: no checkpoint, no clean close.
    static void endAsInACrash(OfflineDb& db);
};

struct NotificationCommonProbe {
    // New tone players come from `make`; null puts the program's Qt Multimedia player back.
    static void setPlayerFactory(std::function<std::shared_ptr<TonePlayer>()> make);
    // No player, not ready, not busy, locked.
    static void reset();
    static bool ready();
    static bool busy();
    static void setBusy(bool busy);
};

struct QtTonePlayerProbe {
    // How many times the program's real tone players asked Qt Multimedia to play.
    static int playsRequested();
};

struct UrlUtilsProbe {
    // Links open through `launcher`; null puts the system's launcher back.
    static void setLauncher(std::shared_ptr<UrlLauncher> launcher);
};

struct V1SharedSessionEpochProbe {
    // The session files under another runtime folder; empty: the user's runtime folder.
    static void setRuntimeFolder(const QString& runtimeFolder);
};

struct AppLinkServiceProbe {
    // The app's public web address; links are ours only on its host. Empty: no link is ours.
    static void setAppWebAddress(const QString& address);
    // Where table links go; empty: the root navigator.
    static void setRouteOpener(std::function<void(const QString& path)> opener);
};

struct OfflineRuntimeServiceProbe {
    // Told each step of a replay as it is stored ("in_flight", "answered", "removed", "failed",
    // "parked"), with the item's id.
    static void setStepObserver(OfflineRuntimeService& service,
                                std::function<void(const char* step, const QString& itemId)> observer);
};

struct HostPageDocumentProbe {
    // A page without a head (false) takes nothing appended to it; its head is emptied.
    static void setHasHead(HostPageDocument& document, bool hasHead);
};

struct LowStockAlertServiceProbe {
    // Whether a fetch for the business is in flight.
    static bool isFetching(const LowStockAlertService& service, const QString& businessId);
};

struct NoInternetManagerProbe {
    // The writes kept on disk as failed, with their errors.
    static std::vector<ParkedWriteStore::Row> failedWrites(const NoInternetManager& manager);
};

struct ImageCacheProbe {
    // Loads in flight: one per picture however many callers wait for it.
    static int loadsInFlight(const ImageCache& cache);
};
