#include "app/modules/hr/check_in_check_out/web/views/check_in_check_out_web_dialog.h"

#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/region.h"

#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace CheckInCheckOutDialogUtils {

namespace {

// One "label: value" line of a panel; the value carries the row's name.
void infoRow(QVBoxLayout* into, QWidget* holder, const QString& label, const QString& value, const QString& name)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(theme::space::s);
    row->addWidget(kit::listing_card::muted(label + QStringLiteral(": "), theme::TextRole::Label, holder));
    QLabel* shown = kit::listing_card::text(value, theme::TextRole::BodyStrong, holder);
    shown->setObjectName(name);
    row->addWidget(shown, 1);
    into->addLayout(row);
}

QFrame* panel(QWidget* holder, QVBoxLayout** column)
{
    QFrame* card = kit::listing_card::plain(holder);
    *column = new QVBoxLayout(card);
    (*column)->setSpacing(theme::space::s);
    return card;
}

void buildBody(CheckInCheckOutController* c, QVBoxLayout* into, QWidget* holder)
{
    if (c->isLoading.value()) {
        into->addWidget(kit::listing_card::muted(QStringLiteral("Loading today's attendance…"), theme::TextRole::Body, holder));
        return;
    }
    const User& user = c->user();
    const QString role = CheckInCheckOutController::roleLabelForUser(user);
    QVBoxLayout* column = nullptr;

    QFrame* who = panel(holder, &column);
    who->setObjectName(QStringLiteral("checkInUserCard"));
    auto* head = new QHBoxLayout;
    const QString name = user.name.trimmed().isEmpty() ? role : user.name.trimmed();
    QLabel* nameLabel = kit::listing_card::text(name, theme::TextRole::BodyStrong, who);
    nameLabel->setObjectName(QStringLiteral("checkInUserName"));
    head->addWidget(nameLabel, 1);
    const QColor primary = badgeToneColour(BadgeTone::primary);
    QLabel* badge = kit::listing_card::pill(role, colourAtOpacity(primary, kBadgeToneFillOpacity), primary, who);
    badge->setObjectName(QStringLiteral("checkInRoleBadge"));
    head->addWidget(badge);
    column->addLayout(head);
    const QDate today = BusinessDateTime::toBusinessLocal(fw::Clock::instance().now()).date();
    column->addWidget(kit::listing_card::muted(QLocale(QLocale::English).toString(today, QStringLiteral("dddd, MMMM dd, yyyy")),
                                               theme::TextRole::Label, who));
    into->addWidget(who);

    const bool in = c->isCheckedIn.value();
    QFrame* status = panel(holder, &column);
    status->setObjectName(QStringLiteral("checkInStatusCard"));
    const QColor tone = badgeToneColour(in ? BadgeTone::success : BadgeTone::neutral);
    QLabel* state = kit::listing_card::pill(in ? QStringLiteral("Checked In") : QStringLiteral("Not Checked In"),
                                            colourAtOpacity(tone, kBadgeToneFillOpacity), tone, status);
    state->setObjectName(QStringLiteral("checkInStatus"));
    column->addWidget(state, 0, Qt::AlignLeft);
    column->addWidget(kit::listing_card::muted(in ? QStringLiteral("You are currently on duty")
                                                  : QStringLiteral("Please check in to start your shift"),
                                               theme::TextRole::Body, status));
    if (c->loadFailed.value())
        column->addWidget(kit::listing_card::muted(
            QStringLiteral("Today's attendance could not be read. Refresh and try again."), theme::TextRole::Body, status));
    into->addWidget(status);

    if (in || !c->checkInTimeText.value().isEmpty()) {
        QFrame* details = panel(holder, &column);
        details->setObjectName(QStringLiteral("checkInDetails"));
        column->addWidget(kit::listing_card::text(in ? QStringLiteral("Check-In Details") : QStringLiteral("Today's Session"),
                                                  theme::TextRole::BodyStrong, details));
        infoRow(column, details, QStringLiteral("Check-In Time"), c->checkInTimeText.value(), QStringLiteral("checkInTimeValue"));
        if (in)
            infoRow(column, details, QStringLiteral("Location"),
                    c->checkInLocationText.value().isEmpty() ? QStringLiteral("Not recorded") : QStringLiteral("Captured"),
                    QStringLiteral("checkInLocationValue"));
        if (!in && !c->checkOutTimeText.value().isEmpty())
            infoRow(column, details, QStringLiteral("Check-Out Time"), c->checkOutTimeText.value(),
                    QStringLiteral("checkOutTimeValue"));
        if (!in && c->checkInAt.value() && c->checkOutAt.value())
            infoRow(column, details, QStringLiteral("Total Duration"),
                    CheckInCheckOutController::durationText(*c->checkInAt.value(), *c->checkOutAt.value()),
                    QStringLiteral("checkInDurationValue"));
        into->addWidget(details);
    }
    into->addStretch(1);
}

} // namespace

QWidget* dialogBody(std::shared_ptr<CheckInCheckOutController> controller, QWidget* parent)
{
    CheckInCheckOutController* c = controller.get();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("checkInBody"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(kit::listing_card::muted(QStringLiteral("Manage your attendance for today"), theme::TextRole::Label, box));
    auto* region = new fw::Region([c, box](QVBoxLayout* into) { buildBody(c, into, box); }, box);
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
    auto opened = kit::openSheet<CheckInResult>(std::move(sheet));
    fw::RouteOutcome<CheckInResult> outcome = co_await std::move(opened);
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return *outcome.value;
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
