#include "app/shell/service_wiring.h"

#include "app/core/realtime/realtime_event_source.h"
#include "app/shell/app_lifecycle_handler.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/screen_class.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/custom_controllers/storefront_address_backend.h"
#include "app/core/navigation/business_day_routing.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/realtime/business_day_realtime_link.h"
#include "app/core/realtime/program_realtime_environment.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/core/printing/printing_services.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/services/business_inactive_handler.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/services/session_port_adapters.h"
#include "app/core/services/user_inactive_handler.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/core/session/app_config_store.h"
#include "app/shell/frame/status_notice_dialogs.h"
#include "app/shell/frame/profile_menu_destinations.h"
#include "app/shell/frame/profile_side_panels.h"
#include "app/shell/frame/sidebar_action_prompts.h"
#include "app/shell/frame/top_bar_menu_adapter.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/theme/app_theme.h"
#include "app/core/utils/business_date_time.h"
#include "framework/async.h"
#include "framework/business_day.h"
#include "framework/ports.h"
#include "framework/log.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "l10n/app_translation.h"

// The connectivity and location services (wireConnectivityServices).
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/services/location_service.h"
#include "app/core/services/rider_live_location_service.h"
#include "app/core/business/pos_catalog_box_disk.h"
#include "app/core/offline/desktop_offline_cache_service.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/offline/sealed_text.h"
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"
#include "app/core/utils/pos_sale_replay.h"
#include "data/local/pos_sale_journal.h"
#include "data/remote/remote_env.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/services/no_internet_manager.h"
#include "app/shell/location/location_prompt_dialog.h"
#include "data/local/offline_db.h"
#include "data/local/parked_write_store.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos/pos_catalog_sync_service.h"

#include <functional>
#include <optional>

namespace {

// The program's pause and resume reach the realtime channel: a paused program holds no socket
// and is never reconnected until it resumes.
class ChannelLifecycle final : public RealtimeLifecycle {
public:
    void addListener() override
    {
        if (auto channel = fw::Registry::instance().find<RealtimeEventSource>())
            channel->connect();
    }
    void disconnect() override
    {
        if (auto channel = fw::Registry::instance().find<RealtimeEventSource>())
            channel->disconnect();
    }
};

// A sign-out ends on the sign-in screen; it waits for the screen to open, not for it to close.
class NavigatorLoginScreen final : public SessionLoginScreen {
public:
    QCoro::Task<void> goToLoginScreen(QWidget* context) override
    {
        fw::spawn(NavHandlingUtils::goToLoginScreen(context), QStringLiteral("goToLoginScreen"));
        co_return;
    }
};

// The session as the core rules read it: the records stored in the box (nothing before the box
// is open) and the session cache's configuration. Reading writes nothing.
class StoredSessionView final : public SessionView {
public:
    const Business* defaultBusiness() const override
    {
        m_business.reset();
        if (!HiveService::isInitialized())
            return nullptr;
        m_business = SharedPrefQuery::readDefaultBusiness();
        return m_business && !m_business->id.trimmed().isEmpty() ? &*m_business : nullptr;
    }
    const User* signedInUser() const override
    {
        m_user.reset();
        if (!HiveService::isInitialized())
            return nullptr;
        m_user = Session::getLoggedInUser();
        return m_user->id.trimmed().isEmpty() ? nullptr : &*m_user;
    }
    QString defaultProfileState() const override
    {
        return HiveService::isInitialized() ? AppSharedPreferences::getString(SharedPrefQuery::kDefault) : QString();
    }
    const AppConfig* appConfig() const override { return &AppConfigStore::current(); }

private:
    mutable std::optional<Business> m_business;
    mutable std::optional<User> m_user;
};

// The in-store label's business type: the stored default business's ("RESTAURANT" before the
// box is open).
class StoredDefaultBusinessType final : public l10n::DefaultBusinessType {
public:
    QString defaultBusinessType() const override
    {
        return HiveService::isInitialized() ? BusinessContext::getDefaultBusiness().businessType : QStringLiteral("RESTAURANT");
    }
};

// The text styles take their colours from the theme.
class ThemeFontPalette final : public FontPaletteSource {
public:
    FontPalette fontPalette() const override { return appThemeFontPalette(); }
};

// The kit's pop-ups are laid out by the platform flags the start-up set (the phone layout clears
// the large-screen one).
class PlatformScreenClass final : public ScreenClassSource {
public:
    ScreenClass screenClass() const override
    {
        return {.largeScreenPlatform = AppPlateform::isWebOrDesktopPlateform,
                .large = ScreenSizeUtils::isWebDesktop(),
                .mobileBuild = AppPlateform::isMobilePlateform};
    }
};

// Every registration of the start is permanent and made only when its type is absent, so a
// second run of a step neither builds another instance nor runs a start hook again, and a test's
// fake registered first is kept.
const fw::Registry::PutOptions kPermanent{.permanent = true};

void wiringLaterService(LaterService service)
{
    if (auto registrar = fw::pending<LaterServiceRegistrar>())
        registrar->registerIfAbsent(service);
}

// A permission change heard live reloads the dashboard on screen (its menus, header and figures),
// or resolves the sidebar's menus again when no dashboard is open.
class OpenDashboardAccessRefresh final : public DashboardAccessRefresh {
public:
    QCoro::Task<void> refreshAfterAccessChange() override
    {
        co_await PostBusinessOnboardingNavigation::refreshAfterAccessChange();
    }
};

// The large-screen sidebar controller restores its state from the box as it is built, so it is
// built only once the box is open; the header's quick options reach it through their adapter.
void wiringLargeScreenMenu()
{
    if (!HiveService::isInitialized())
        return;
    primarySecondaryMenusWebController();
    fw::Registry::instance().provide<TopBarMenuController>([] { return std::make_shared<TopBarMenuAdapter>(); }, kPermanent);
}

} // namespace

void wireAppServices()
{
    fw::Registry::instance().provide<SessionLoginScreen>([] { return std::make_shared<NavigatorLoginScreen>(); }, kPermanent);
    fw::Registry::instance().provide<SessionView>([] { return std::make_shared<StoredSessionView>(); }, kPermanent);
    fw::Registry::instance().provide<l10n::DefaultBusinessType>([] { return std::make_shared<StoredDefaultBusinessType>(); },
                                                                kPermanent);
    fw::Registry::instance().provide<FontPaletteSource>([] { return std::make_shared<ThemeFontPalette>(); }, kPermanent);
    fw::Registry::instance().provide<ScreenClassSource>([] { return std::make_shared<PlatformScreenClass>(); }, kPermanent);
    registerSessionPorts(true);
    // The status and permission handlers' notices, and the REST layer's business-inactive replies.
    fw::Registry::instance().provide<StatusNotices>([] { return std::make_shared<StatusNoticeDialogs>(); }, kPermanent);
    fw::Registry::instance().provide<DashboardAccessRefresh>([] { return std::make_shared<OpenDashboardAccessRefresh>(); },
                                                             kPermanent);
    registerBusinessInactiveSink();
    registerBlockedLoginPrompt();
    fw::Registry::instance().provide<StorefrontAddressBackend>([] { return std::make_shared<AreaStorefrontAddressBackend>(); },
                                                               kPermanent);
    // The switch-profile and manage-business panels beside the profile menu.
    fw::Registry::instance().provide<ProfileMenuSidePanels>([] { return std::make_shared<ProfileSidePanelsOverlay>(); },
                                                            kPermanent);
    // The screens the profile menu opens, and the menu at the signed-in header's right end: the
    // large window's only way to switch profile or to manage the owner's businesses.
    registerProfileMenu();
    // The sign-out confirmation of the business sidebar and the console.
    fw::Registry::instance().provide<ConsoleLogoutPrompt>([] { return std::make_shared<SidebarLogoutPrompt>(); }, kPermanent);
    // The print service, the print dialog and the delivery of receipts to them.
    registerPrintingServices();
    // The kit's date fields open their calendars on the business's today, not the device's.
    fw::setBusinessOffsetSource([] { return BusinessDateTime::offsetHoursForBusiness(); });
}

namespace service_wiring_detail {
std::optional<QString>& parkedWritesNotice()
{
    static std::optional<QString> notice;
    return notice;
}
} // namespace service_wiring_detail

std::optional<QString> takeParkedWritesNotice()
{
    return std::exchange(service_wiring_detail::parkedWritesNotice(), std::nullopt);
}

void wireConnectivityServices(const QString& dataFolder)
{
    auto& registry = fw::Registry::instance();
    registry.provide<ConnectivityService>(
        [] { return std::make_shared<ConnectivityService>(std::make_shared<NetworkInformationSource>()); }, kPermanent);
    provideOrderRealtimeService();
    registry.provide<RealtimeLifecycle>([] { return std::make_shared<ChannelLifecycle>(); }, kPermanent);
    // The parked-request queue is the manager itself, registered with it or not at all.
    if (!registry.isRegistered<NoInternetManager>()) {
        auto manager = registry.provide<NoInternetManager>(
            [&dataFolder, &registry] {
                QString error;
                QString notice;
                std::shared_ptr<ParkedWriteStore> store =
                    ParkedWriteStore::open(dataFolder + QStringLiteral("/parked"), &error, &notice);
                if (!store) {
                    qCWarning(lcStorage).noquote() << QStringLiteral("Parked writes cannot be kept on disk: ") + error;
                    notice = QStringLiteral("Changes made while the server cannot be reached cannot be kept on this "
                                            "computer (%1), so they are refused instead of being lost later.")
                                 .arg(error);
                }
                if (!notice.isEmpty())
                    service_wiring_detail::parkedWritesNotice() = notice;
                return std::make_shared<NoInternetManager>(store, NoInternetManager::Replayer{},
                                                           registry.require<ConnectivityService>());
            },
            kPermanent);
        registry.provide<ParkedRequestQueue>([manager] { return manager; }, kPermanent);
    }
    // The banner's start hook follows the connectivity service registered above.
    registry.provide<ConnectivityBannerController>(
        [&registry] { return std::make_shared<ConnectivityBannerController>(registry.require<ConnectivityService>()); },
        kPermanent);
    registry.provide<GeoSource>([] { return makeQtGeoSource(); }, kPermanent);
    registry.provide<RiderPositionSource>([] { return makeQtRiderPositionSource(); }, kPermanent);
    fw::Registry::instance().provide<LocationPrompts>([] { return std::make_shared<NavigatorLocationPrompts>(); }, kPermanent);
}

bool largeScreenMode()
{
    return ScreenSizeUtils::isDesktopWebLikeMode();
}

// The point-of-sale catalogue and the offline list cache live for the whole run. Their disk is
// chosen at each access: the local database when it is open, otherwise the key-value box. The
// database disk is made again when the open database is another than the one it was made over:
// a store kept by a sync still under way may outlive the database it first wrote to.
static void wireOfflineCatalogue()
{
    auto& registry = fw::Registry::instance();
    auto store = registry.provide<PosCatalogStore>(
        [] {
            struct DatabaseDisk {
                const OfflineDb* madeOver = nullptr;
                std::shared_ptr<PosCatalogDisk> disk;
            };
            auto box = std::make_shared<PosCatalogBoxDisk>();
            auto database = std::make_shared<DatabaseDisk>();
            return std::make_shared<PosCatalogStore>([box, database]() -> std::shared_ptr<PosCatalogDisk> {
                if (!OfflineDb::isReady())
                    return box;
                OfflineDb& open = OfflineDb::resolve();
                if (!database->disk || database->madeOver != &open)
                    *database = {&open, std::make_shared<PosCatalogDbDisk>(open)};
                return database->disk;
            });
        },
        kPermanent);
    registry.provide<PosCatalogSyncService>([store] { return std::make_shared<PosCatalogSyncService>(store); }, kPermanent);
    registry.provide<OfflineListCache>([] { return DesktopOfflineCacheService::asPort(); }, kPermanent);
}

// The till's sale journal and its replay, when the local database is open: the sales an earlier
// version kept there while the back end could not be reached are placed once each.
static void wirePosSales()
{
    const storage::BoxCipher* cipher = HiveService::cipher();
    if (!OfflineDb::isReady() || !cipher)
        return;
    auto& registry = fw::Registry::instance();
    auto journal = registry.provide<PosSaleJournal>(
        [cipher] {
            return std::make_shared<PosSaleJournal>(
                OfflineDb::resolve(),
                [cipher](const QString& plain, const QString& label) { return sealed_text::seal(*cipher, plain, label); },
                [cipher](const QString& sealed, const QString& label) { return sealed_text::open(*cipher, sealed, label); });
        },
        kPermanent);
    registry.provide<PosSaleReplay>(
        [journal] {
            PosSaleReplay::Ports ports;
            ports.journal = journal;
            ports.userId = [] { return remote::currentUserId(); };
            ports.businessId = [] { return remote::currentDefaultBusinessId(); };
            ports.connected = [] { return isConnectionAvailable().value(); };
            // In the window, whatever screen is open: the cashier who took the sale learns its
            // order number, or that it needs them.
            ports.tell = [](const QString& text, bool placed) {
                if (placed)
                    fw::toastSuccess(text);
                else
                    fw::toastError(text);
            };
            auto replay = std::make_shared<PosSaleReplay>(std::move(ports));
            replay->follow(isConnectionAvailable(), Session::userLoginInState());
            replay->replaySoon();
            return replay;
        },
        kPermanent);
}

// The thin bar over every page of the desktop build: the till's sales, the offline writes and
// the writes parked while the back end could not be reached, waiting on this computer, those
// refused or given up on, whether any is being sent, and why the last one did not go.
class WaitingWritesStatus final : public OfflineQueueStatus {
public:
    WaitingWritesStatus(std::shared_ptr<PosSaleReplay> sales, std::shared_ptr<OfflineRuntimeService> runtime,
                        std::shared_ptr<NoInternetManager> parked)
        : m_sales(std::move(sales)),
          m_runtime(std::move(runtime)),
          m_parked(std::move(parked))
    {
        const auto follow = [this](auto& rx) { m_followed.push_back(rx.subscribe([this](const auto&) { refresh(); })); };
        if (m_sales) {
            follow(m_sales->waitingCount);
            follow(m_sales->refusedCount);
            follow(m_sales->isReplaying);
            follow(m_sales->lastError);
        }
        if (m_runtime) {
            follow(m_runtime->pendingCount);
            follow(m_runtime->failedCount);
            follow(m_runtime->isSyncing);
            follow(m_runtime->lastSyncError);
        }
        if (m_parked) {
            follow(m_parked->waitingWrites);
            follow(m_parked->failedWriteCount);
            follow(m_parked->replaying);
            follow(m_parked->lastWriteError);
        }
        refresh();
    }
    const fw::Rx<int>& pendingCount() const override { return m_pending; }
    const fw::Rx<int>& failedCount() const override { return m_failed; }
    const fw::Rx<bool>& isSyncing() const override { return m_syncing; }
    const fw::Rx<QString>& lastError() const override { return m_error; }
    void retryFailedQueueNow() override
    {
        if (m_sales)
            m_sales->retryRefused();
        if (m_runtime)
            fw::spawn(m_runtime->retryFailedQueueNow(), QStringLiteral("offline.retryFailed"));
        if (m_parked)
            fw::spawn(m_parked->retryFailed(), QStringLiteral("noInternet.retryFailed"));
    }

private:
    void refresh()
    {
        m_pending.set((m_sales ? m_sales->waitingCount.value() : 0) + (m_runtime ? m_runtime->pendingCount.value() : 0)
                      + (m_parked ? m_parked->waitingWrites.value() : 0));
        m_failed.set((m_sales ? m_sales->refusedCount.value() : 0) + (m_runtime ? m_runtime->failedCount.value() : 0)
                     + (m_parked ? m_parked->failedWriteCount.value() : 0));
        m_syncing.set((m_sales && m_sales->isReplaying.value()) || (m_runtime && m_runtime->isSyncing.value())
                      || (m_parked && m_parked->replaying.value()));
        QString error;
        if (m_parked && m_parked->waitingWrites.value() + m_parked->failedWriteCount.value() > 0)
            error = m_parked->lastWriteError.value();
        if (error.isEmpty() && m_runtime && m_runtime->pendingCount.value() + m_runtime->failedCount.value() > 0)
            error = m_runtime->lastSyncError.value();
        if (error.isEmpty() && m_sales && m_sales->waitingCount.value() + m_sales->refusedCount.value() > 0)
            error = m_sales->lastError.value();
        m_error.set(error);
    }
    std::shared_ptr<PosSaleReplay> m_sales;
    std::shared_ptr<OfflineRuntimeService> m_runtime;
    std::shared_ptr<NoInternetManager> m_parked;
    fw::Rx<int> m_pending{0};
    fw::Rx<int> m_failed{0};
    fw::Rx<bool> m_syncing{false};
    fw::Rx<QString> m_error;
    std::vector<fw::Subscription> m_followed;
};

static void wireWaitingWritesStatus()
{
    auto& registry = fw::Registry::instance();
    auto sales = registry.find<PosSaleReplay>();
    auto runtime = registry.find<OfflineRuntimeService>();
    auto parked = registry.find<NoInternetManager>();
    if (!sales && !runtime && !parked)
        return;
    registry.provide<OfflineQueueStatus>(
        [sales, runtime, parked] { return std::make_shared<WaitingWritesStatus>(sales, runtime, parked); }, kPermanent);
}

// The offline write queue: its disk is chosen once, when it is first built after the database
// step; it replays at start, at each sign-in and whenever the connection comes back.
static void wireOfflineRuntime()
{
    auto& registry = fw::Registry::instance();
    auto runtime = registry.provide<OfflineRuntimeService>(
        [] {
            auto service = std::make_shared<OfflineRuntimeService>(OfflineRuntimeService::programPorts());
            service->follow(isConnectionAvailable(), Session::userLoginInState());
            service->replaySoon();
            return service;
        },
        kPermanent);
    registry.provide<OfflineMutationQueue>([runtime] { return runtime; }, kPermanent);
}

// The business-day gate, once, under the interfaces its readers declare: the REST client's
// refusal step, the route guard, the sign-in bootstrap and the stock alerts.
static void wireBusinessDayGate()
{
    auto& registry = fw::Registry::instance();
    auto gate = registry.provide<BusinessDayGateService>([] { return std::make_shared<BusinessDayGateService>(); }, kPermanent);
    registry.provide<remote::BusinessDayGate>([gate] { return gate; }, kPermanent);
    registry.provide<LowStockDayGate>([gate] { return gate; }, kPermanent);
    registry.provide<BusinessDayBootstrap>([gate] { return gate; }, kPermanent);
    registry.provide<BusinessDayRouteGate>(
        [gate] { return std::make_shared<GateServiceRouteGate>(std::weak_ptr<BusinessDayGateService>(gate)); }, kPermanent);
    // The channel is registered with the connectivity services, before the gate.
    if (auto channel = registry.find<RealtimeEventSource>())
        registry.provide<BusinessDayRealtimeLink>(
            [channel, gate] {
                return std::make_shared<BusinessDayRealtimeLink>(*channel, std::weak_ptr<BusinessDayGateService>(gate));
            },
            kPermanent);
}

void registerStartupServices(const QString& dataFolder)
{
    wireConnectivityServices(dataFolder);
    wireOfflineCatalogue();
    wirePosSales();
    // Its queue and setting live in the box (or the database sealed with the box's key).
    if (AppPlateform::isDesktopPlateform && HiveService::isInitialized())
        wireOfflineRuntime();
    wiringLaterService(LaterService::OfflineRuntime);
    wireWaitingWritesStatus();
    wiringLaterService(LaterService::DesktopUpdate);
    wireBusinessDayGate();
}

void registerInitialBindings()
{
    if (largeScreenMode())
        wiringLargeScreenMenu();
    wireBusinessDayGate();
    // Its start hook follows the business-day gate registered before it (none yet: it then
    // fetches whenever the role and the business allow) and starts its refresh timer.
    fw::Registry::instance().provide<LowStockAlertService>([] { return std::make_shared<LowStockAlertService>(); }, kPermanent);
}

void ensureCoreControllersRegistered(const QString& dataFolder)
{
    fw::Registry::instance().provide<CustomBaseController>([] { return std::make_shared<CustomBaseController>(); }, kPermanent);
    wireConnectivityServices(dataFolder);
    wiringLaterService(LaterService::OfflineRuntime);
    wiringLaterService(LaterService::DesktopUpdate);
}

void registerLargeScreenMenuIfAbsent()
{
    if (AppPlateform::isWebOrDesktopPlateform)
        wiringLargeScreenMenu();
}
