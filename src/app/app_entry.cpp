#include "app/app_entry.h"

#include "app/core/secure/keychain_secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/single_copy.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "app/shell/app_startup.h"
#include "app/shell/root_window.h"
#include "app/shell/startup_failure.h"

#include "framework/application.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QDebug>
#include <QtWidgets/QMessageBox>

namespace {

// Runs the ordered start, then shows the window; a start that cannot go on says why and ends
// the program, since nothing may run without the box.
QCoro::Task<void> startAndShow(RootWindow* window)
{
    StartupOptions options;
    options.secureStore = std::make_shared<KeychainSecureStore>();
    const StartupResult result = co_await runCoreStartup(options);
    if (!result.ok) {
        // The program ends once the dialog is closed; the event loop runs by then, so the exit
        // code reaches main() even when the start failed before its first wait.
        StartupFailure::report(result.error, [](int code) { QApplication::exit(code); });
        co_return;
    }
    wireLoginFlowServices();
    window->setNotice(result.notice);
    window->show();

    // The box could not be read at an earlier start and was moved aside: say so once, naming the
    // file kept aside, so a fresh start never looks like settings silently lost.
    if (const auto movedAside = HiveService::takeMovedAsideNotice()) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Saved settings could not be read"), *movedAside,
                                    QMessageBox::Ok, window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    // Commits that keep failing (disk full, a file that cannot be written) are retried; the
    // user hears of it each time saving stops working, not only the log.
    HiveService::storageFailing()
        .subscribe([](bool failing) {
            if (failing)
                fw::toast(fw::ToastKind::Error,
                          QStringLiteral("Settings cannot be saved to disk right now. They are kept and saving is retried."));
        })
        .release();
}

} // namespace

int morvessa_app_main(int argc, char** argv)
{
    fw::Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvessa"));
    QApplication::setOrganizationName(QStringLiteral("Morvessa"));
    qDebug().noquote() << "[MORVESSA_TRACE] 0 main() entered";

    RootWindow window;
    const auto claim = storage::SingleCopy::claim(QString(), storage::SingleCopy::raiser(&window));
    switch (claim.outcome) {
    case storage::SingleCopy::Outcome::First: break;
    case storage::SingleCopy::Outcome::HandedOver:
        qInfo().noquote() << "[SingleCopy] the program is already running; its window was brought to the front";
        return 0;
    case storage::SingleCopy::Outcome::Failed: return StartupFailure::reportAndWait(claim.error);
    }
    fw::spawn(startAndShow(&window), QStringLiteral("start-up"));
    return QApplication::exec();
}
