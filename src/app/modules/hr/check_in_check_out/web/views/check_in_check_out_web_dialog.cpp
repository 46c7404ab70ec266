#include "app/modules/hr/check_in_check_out/web/views/check_in_check_out_web_dialog.h"

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/dialogs/sheet_result.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"
#include "app/modules/hr/check_in_check_out/shared/views/check_in_panels.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/region.h"

#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace CheckInCheckOutDialogUtils {

QWidget* dialogBody(std::shared_ptr<CheckInCheckOutController> controller, QWidget* parent)
{
    CheckInCheckOutController* c = controller.get();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("checkInBody"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(kit::listing_card::muted(QStringLiteral("Manage your attendance for today"), theme::TextRole::Label, box));
    auto* region = new fw::Region(
        [c, box](QVBoxLayout* into) { check_in_panels::build(c, into, box, check_in_panels::Layout::desktop); }, box);
    region->watch(c->isLoading)
        .watch(c->isCheckedIn)
        .watch(c->loadFailed)
        .watch(c->checkInTimeText)
        .watch(c->checkOutTimeText)
        .watch(c->checkInLocationText);
    column->addWidget(region, 1);
    QPushButton* refresh = kit::primaryButton(QStringLiteral("Refresh"), QStringLiteral("checkInRefresh"), box);
    QObject::connect(refresh, &QPushButton::clicked, box,
                     [c] { fw::spawn(c->refreshAttendance(), QStringLiteral("checkIn.refresh")); });
    auto keepEnabled = [refresh, c](const bool&) { refresh->setEnabled(!c->isLoading.value()); };
    auto* follow = new fw::SubscriptionBag;
    *follow += c->isLoading.subscribe(keepEnabled);
    QObject::connect(box, &QObject::destroyed, [follow] { delete follow; });
    column->addWidget(refresh, 0, Qt::AlignLeft);
    // The controller's first load starts with the body: the sheet has no route of its own to run it.
    fw::spawn(c->checkCurrentStatus(), QStringLiteral("checkIn.status"));
    (void)controller; // held by the sheet's actions for as long as it is open
    return box;
}

QCoro::Task<std::optional<CheckInResult>> showWebPopup()
{
    // Every opening starts from a fresh controller, held by the sheet's own actions only: a quick
    // reopening never meets, or removes, another opening's controller.
    auto controller = std::make_shared<CheckInCheckOutController>();
    kit::SheetSetup<CheckInResult> sheet;
    sheet.title = QStringLiteral("Check In / Check Out");
    sheet.names = QStringLiteral("checkInSheet");
    sheet.body = [controller](const fw::RouteContext&, QWidget* parent) { return dialogBody(controller, parent); };
    sheet.primaryText = QStringLiteral("Check In");
    sheet.busyText = QStringLiteral("Working…");
    sheet.primaryLabel = &controller->actionText;
    sheet.primaryBlocked = &controller->actionBlocked;
    sheet.primary = [controller]() -> QCoro::Task<std::optional<CheckInResult>> { return controller->performAction(); };
    // Awaited here, so this opening's controller lasts until the sheet has ended.
    auto asking = kit::sheetResult<CheckInResult>(std::move(sheet));
    co_return co_await std::move(asking);
}

QCoro::Task<void> applyResult(fw::Rx<QString>& checkInTime, fw::Rx<bool>& isCheckedIn,
                              std::function<QCoro::Task<void>()> reload, std::optional<CheckInResult> result)
{
    if (!result) {
        auto again = reload();
        co_await std::move(again);
        co_return;
    }
    if (result->isCheckedIn) {
        isCheckedIn.set(true);
        if (result->checkInTime)
            checkInTime.set(CheckInCheckOutController::clockText(*result->checkInTime));
        co_return;
    }
    isCheckedIn.set(false);
    checkInTime.set(QString());
}

} // namespace CheckInCheckOutDialogUtils
