// The till as a process of its own, for the sale crash test: the program's real core start-up
// (box, local database, permanent services) in <folder>, a PIN sign-in of the demo cashier at the
// local back end, then the replay of the sales kept on this computer. The test kills it with the crash
// point named in MORVESSA_CRASH_AT ("<step>:<n>"), deterministically, and starts it again.
//   sale_peer <folder> <API root> <cashier PIN> <key prefix> sell <count> [offline]
//       resolves what an earlier run left (as the start-up does), then keeps the sales 1..count
//       not kept yet in the sale journal, waiting, as an earlier version of the program kept the
//       sales it took while the back end could not be reached, each under the client order id
//       "<key prefix>-<n>" (with "offline" the system reports no connection meanwhile), and
//       settles them. Prints "kept <n> waiting|failed" per sale kept.
//   sale_peer <folder> <API root> <cashier PIN> <key prefix> resume
//       resolves what an earlier run left.
// Both print, once the earlier run's sales are settled, the program's own "Sales taken earlier"
// notice as the start shows it ("notice <lines joined by ' | '>", or "notice none"). Both end with
// "done waiting=<count> refused=<count>".
#include "app/core/config/connectivity_flag.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/pos_order_placement.h"
#include "app/core/utils/pos_sale_replay.h"
#include "app/shell/app_launch.h"
#include "app/shell/app_startup.h"
#include "data/local/pos_sale_journal.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_sales.h"
#include "e2e/journey_sign_in.h"
#include "framework/registry.h"
#include "support/file_secure_store.h"

#include <QtCore/QDir>
#include <QtCore/QProcessEnvironment>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <iostream>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace {

const QString kBusiness = QStringLiteral("biz-demo-001");

class CashierSession final : public remote::SessionSource {
public:
    QString defaultBusinessId() const override { return kBusiness; }
    QString loggedInUserId() const override { return QStringLiteral("usr-cashier-002"); }
};

// Until the run under way (started by a change of the connection) and any it asked for are over.
QCoro::Task<void> settled(std::shared_ptr<PosSaleReplay> replay)
{
    auto again = replay->replay();
    co_await std::move(again);
    while (replay->isReplaying.value())
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

QCoro::Task<int> run(QString folder, QString apiRoot, QString pin, QString prefix, QString mode, int count, bool offline)
{
    StartupOptions options;
    QDir().mkpath(folder + QStringLiteral("/credentials"));
    options.secureStore = std::make_shared<testsupport::FileSecureStore>(folder + QStringLiteral("/credentials"));
    options.boxFolder = folder + QStringLiteral("/data");
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("MORVESSA_API_ROOT"), apiRoot);
    options.settingsSources = operator_settings::Sources{environment, {}};
    options.appVersion = QStringLiteral("0.1.0");
    auto starting = runCoreStartup(options);
    const StartupResult started = co_await std::move(starting);
    if (!started.ok) {
        std::cout << "error start-up " << started.error.toStdString() << std::endl;
        co_return 1;
    }
    // The till's window as the start leaves it: the notice of sales taken earlier opens over it.
    QWidget window;
    reportStartupSales(&window);
    auto signing = journey::signInWithPin(QStringLiteral("cashier"), pin);
    const auto signedIn = co_await std::move(signing);
    if (!signedIn.isSuccess()) {
        std::cout << "error sign-in " << signedIn.error()->code().toStdString() << std::endl;
        co_return 1;
    }
    // The signed-in cashier is the session the sales belong to, whatever the start-up registered.
    fw::Registry::instance().remove<remote::SessionSource>(QString(), fw::Registry::RemoveMode::Force);
    fw::Registry::instance().provide<remote::SessionSource>([] { return std::make_shared<CashierSession>(); }, {});
    const auto journal = fw::Registry::instance().find<PosSaleJournal>();
    const auto replay = fw::Registry::instance().find<PosSaleReplay>();
    if (!journal || !replay) {
        std::cout << "error no sale journal" << std::endl;
        co_return 1;
    }
    // What the start-up does once someone is signed in: settle every sale an earlier run left.
    co_await settled(replay);
    const auto* notice = window.findChild<QMessageBox*>(QStringLiteral("startupSalesNotice"));
    std::cout << "notice " << (notice ? notice->text().replace(u'\n', QStringLiteral(" | ")).toStdString() : "none") << std::endl;
    if (mode == QLatin1String("sell")) {
        if (offline)
            isConnectionAvailable().set(false);
        for (int n = 1; n <= count; ++n) {
            const QString key = prefix + QStringLiteral("-%1").arg(n);
            if (journal->find(key))
                continue; // kept already; never kept again
            // As an earlier version of the program kept a sale rung while the back end could not be
            // reached: written with its body, waiting.
            PosPlaceOrder sale = journey::burgerSale(QString(), n % 2 + 1);
            sale.idempotencyKey = key;
            sale.clientOrderId = key;
            sale.placedAt = QDateTime::currentDateTimeUtc();
            const QString body = QString::fromUtf8(jsonio::toJsonText(boost::json::value(PosPayload::forPlaceOrder(sale))));
            const int64_t now = QDateTime::currentMSecsSinceEpoch();
            const bool kept = journal->begin(key, kBusiness, remote::currentUserId(), body, now)
                && journal->markWaiting(key, PosOrderPlacement::errorText(remote::ApiError::networkError()), now);
            std::cout << "kept " << n << ' ' << (kept ? "waiting" : "failed") << std::endl;
        }
        replay->refreshCounts();
        if (offline)
            isConnectionAvailable().set(true);
        co_await settled(replay);
    }
    replay->refreshCounts();
    std::cout << "done waiting=" << replay->waitingCount.value() << " refused=" << replay->refusedCount.value() << std::endl;
    co_return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 6)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[5]);
    const int count = argc >= 7 ? std::atoi(argv[6]) : 0;
    const bool offline = argc >= 8 && QLatin1String(argv[7]) == QLatin1String("offline");
    const int rc = QCoro::waitFor(run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                      QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]), mode, count, offline));
    std::cout.flush();
    std::_Exit(rc); // no teardown of the program's services: the next run starts from the disk alone
}
