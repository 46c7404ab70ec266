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

namespace CheckInCheckOutDialogUtils {

QWidget* dialogBody(std::shared_ptr<CheckInCheckOutController> controller, QWidget* parent)
{
    CheckInCheckOutController* c = controller.get();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("checkInBody"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* region = new fw::Region(
        [c, box](QVBoxLayout* into) { check_in_panels::build(c, into, box, check_in_panels::Layout::desktop); }, box);
    region->watch(c->isLoading)
        .watch(c->isCheckedIn)
        .watch(c->checkInTimeText)
        .watch(c->checkOutTimeText)
        .watch(c->checkInLocationText);
    column->addWidget(region, 1);
    // The controller's first load starts with the body: the sheet has no route of its own to run it.
    fw::spawn(c->checkCurrentStatus(), QStringLiteral("checkIn.status"));
    return box;
}

QCoro::Task<std::optional<CheckInResult>> showWebPopup()
{
    // Every opening starts from a fresh controller, held by the sheet's own actions only: a quick
    // reopening never meets, or removes, another opening's controller.
    auto controller = std::make_shared<CheckInCheckOutController>();
    kit::SheetSetup<CheckInResult> sheet;
    sheet.title = QStringLiteral("Check In / Check Out");
    sheet.titleIcon = MaterialIcon::checklist;
    sheet.subtitle = QStringLiteral("Manage your attendance for today");
    sheet.names = QStringLiteral("checkInSheet");
    sheet.headerActions = {{MaterialIcon::refresh, QStringLiteral("Refresh"), QStringLiteral("checkInRefresh"),
                            [controller] { fw::spawn(controller->refreshAttendance(), QStringLiteral("checkIn.refresh")); },
                            &controller->isLoading}};
    sheet.closeTooltip = QStringLiteral("Cancel");
    sheet.body = [controller](const fw::RouteContext&, QWidget* parent) { return dialogBody(controller, parent); };
    sheet.primaryText = QStringLiteral("Check In");
    // The button keeps the controller's words ("Getting location..." while the position is read).
    sheet.busyText = QString();
    sheet.primaryLabel = &controller->actionText;
    sheet.primaryBlocked = &controller->actionBlocked;
    sheet.primary = [controller]() -> QCoro::Task<std::optional<CheckInResult>> { return controller->performAction(); };
    sheet.widthFraction = 0.34;
    sheet.maxHeightFraction = 0.78;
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
