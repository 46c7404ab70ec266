#include "app/shell/app_launch.h"

#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/pos_sale_replay.h"
#include "app/shell/root_window.h"
#include "app/shell/service_wiring.h"
#include "data/local/offline_db.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>

#include <memory>
#include <stdexcept>

namespace {

// The box could not be read at an earlier start and was moved aside: say so once, naming the
// file kept aside, so a fresh start never looks like settings silently lost.
void reportMovedAsideBox(QWidget* window)
{
    const auto movedAside = HiveService::takeMovedAsideNotice();
    if (!movedAside)
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Saved settings could not be read"), *movedAside,
                                QMessageBox::Ok, window);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// The store of writes waiting for the back end was damaged and moved aside, or cannot be kept:
// the user hears it, as for the box.
void reportParkedWritesStore(QWidget* window)
{
    const auto notice = takeParkedWritesNotice();
    if (!notice)
        return;
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Changes waiting to be sent"), *notice, QMessageBox::Ok, window);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// The local database was damaged, emptied or removed: the user hears what was recovered of the
// writes and sales waiting in it, and how many could not be.
void reportOfflineDatabase(QWidget* window)
{
    const auto damage = OfflineDb::takeDamage();
    if (!damage)
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Local database recovered"),
                                offlineDatabaseNoticeText(*damage), QMessageBox::Ok, window);
    box->setObjectName(QStringLiteral("offlineDatabaseNotice"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// A start that stopped leaves the window open and empty; the program goes on until it is closed.
void stopStart(const QPointer<RootWindow>& window, const StartupResult& result, const LaunchHooks& hooks)
{
    if (window)
        window->showAsOpened();
    if (hooks.stopped)
        hooks.stopped(result.error);
}

} // namespace

QString offlineDatabaseNoticeText(const OfflineDb::Damage& damage)
{
    QString text = damage.notice();
    if (damage.lostSales.empty())
        return text;
    text += QStringLiteral("\n\nThe sales that could not be recovered:");
    for (const OfflineDb::NotedSale& sale : damage.lostSales) {
        const QDateTime rung = QDateTime::fromMSecsSinceEpoch(sale.createdAtMs, QTimeZone::utc());
        text += QStringLiteral("\nSale L-%1, rung %2").arg(sale.localNo).arg(BusinessDateTime::formatDateTime(rung));
        // A sale noted before totals were kept has none to show.
        if (sale.total != 0)
            text += QStringLiteral(", total %1").arg(AppUtils::formatCurrency(qint64(sale.total)));
        text += u'.';
    }
    return text;
}

// Sales the cashier was not told of when the program ended (not known to be placed, or placed
// with the confirmation never shown): once the till has looked them up, the cashier hears which
// went through (with their order numbers and totals) and which still wait, so none is rung again.
void reportStartupSales(QWidget* window)
{
    auto replay = fw::Registry::instance().find<PosSaleReplay>();
    if (!replay)
        return;
    QPointer<QWidget> alive(window);
    std::weak_ptr<PosSaleReplay> weak = replay;
    const auto show = [alive, weak](const QString& text) {
        if (text.isEmpty() || !alive)
            return;
        auto* box =
            new QMessageBox(QMessageBox::Information, QStringLiteral("Sales taken earlier"), text, QMessageBox::Ok, alive.data());
        box->setObjectName(QStringLiteral("startupSalesNotice"));
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        if (auto shown = weak.lock())
            shown->startReportShown();
    };
    show(replay->startReport.value());
    auto following = std::make_shared<fw::Subscription>(replay->startReport.subscribe(show));
    QObject::connect(window, &QObject::destroyed, [following] { following->cancel(); });
}

QCoro::Task<StartupResult> launchApplication(RootWindow* window, StartupOptions options, LaunchHooks hooks)
{
    QPointer<RootWindow> alive(window);
    const QString dataFolder = startupDataFolder(options);
    StartupResult result;
    if (hooks.steps) {
        auto run = runStartupSteps(std::move(*hooks.steps));
        result = co_await std::move(run);
    } else {
        auto run = runCoreStartup(std::move(options));
        result = co_await std::move(run);
    }
    if (!result.ok) {
        // Nothing may run without what the failed step provides: the step's error has gone to the
        // console as an uncaught error, no root view is started and the window stays empty.
        stopStart(alive, result, hooks);
        co_return result;
    }
    if (!alive)
        co_return result;
    if (hooks.afterCoreStart)
        hooks.afterCoreStart();
    if (const std::vector<fw::Port> missing = fw::missingPorts(fw::Registry::instance(), hooks.requiredPorts); !missing.empty()) {
        result.ok = false;
        result.stoppedAt = QStringLiteral("required ports");
        result.error = fw::describeMissingPorts(missing);
        fw::reportUnhandledError(QStringLiteral("start-up: ") + result.stoppedAt,
                                 std::make_exception_ptr(std::runtime_error(result.error.toStdString())));
        stopStart(alive, result, hooks);
        co_return result;
    }

    // The splash's configuration sync needs only the box (for the cached revision) and the REST
    // client: its request is on its way while the window and the splash are built and painted.
    AppConfigRemoteLoader::startSplashSyncEarly();
    QObject::connect(window, &QObject::destroyed, [] { AppConfigRemoteLoader::dropSplashSyncSentEarly(); });

    qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] 6 starting the root view";
    window->start(hooks.installRoutes);
    window->setNotice(result.notice);
    window->showAsOpened();
    qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] 7 root view started";

    AppPostRunInitializer::initialize(
        window, hooks.deferredSteps ? std::move(*hooks.deferredSteps) : AppPostRunInitializer::deferredSteps(dataFolder));

    reportMovedAsideBox(window);
    reportParkedWritesStore(window);
    reportOfflineDatabase(window);
    // Damage the check beside the program finds later is told the same way, while it runs.
    QPointer<QWidget> shown(window);
    auto damaged = std::make_shared<fw::Subscription>(OfflineDb::whenDamageFound([shown] {
        if (shown)
            reportOfflineDatabase(shown.data());
    }));
    QObject::connect(window, &QObject::destroyed, [damaged] { damaged->cancel(); });
    reportStartupSales(window);
    // Commits that keep failing (disk full, a file that cannot be written) are retried; the
    // user hears of it each time saving stops working, not only the log.
    auto saving = std::make_shared<fw::Subscription>(HiveService::storageFailing().subscribe([](bool failing) {
        if (failing)
            fw::toast(fw::ToastKind::Error,
                      QStringLiteral("Settings cannot be saved to disk right now. They are kept and saving is retried."));
    }));
    QObject::connect(window, &QObject::destroyed, [saving] { saving->cancel(); });
    co_return result;
}
