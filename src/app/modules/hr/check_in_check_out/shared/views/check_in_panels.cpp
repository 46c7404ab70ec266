#include "app/base/date_pattern.h"
#include "app/modules/hr/check_in_check_out/shared/views/check_in_panels.h"

#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/clock.h"

#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace check_in_panels {

namespace {

// One "label: value" line of a panel; the value carries the row's name.
void checkInInfoRow(QVBoxLayout* into, QWidget* holder, const QString& label, const QString& value, const QString& name)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(theme::space::s);
    row->addWidget(kit::listing_card::muted(label + QStringLiteral(": "), theme::TextRole::Label, holder));
    QLabel* shown = kit::listing_card::text(value, theme::TextRole::BodyStrong, holder);
    shown->setObjectName(name);
    row->addWidget(shown, 1);
    into->addLayout(row);
}

QFrame* checkInPanel(QWidget* holder, QVBoxLayout** column)
{
    QFrame* card = kit::listing_card::plain(holder);
    *column = new QVBoxLayout(card);
    (*column)->setSpacing(theme::space::s);
    return card;
}

} // namespace

void build(CheckInCheckOutController* c, QVBoxLayout* into, QWidget* holder, Layout layout)
{
    const bool phone = layout == Layout::phone;
    if (c->isLoading.value()) {
        into->addWidget(kit::listing_card::muted(QStringLiteral("Loading today's attendance…"), theme::TextRole::Body, holder));
        return;
    }
    const User& user = c->user();
    const QString role = CheckInCheckOutController::roleLabelForUser(user);
    QVBoxLayout* column = nullptr;

    QFrame* who = checkInPanel(holder, &column);
    who->setObjectName(QStringLiteral("checkInUserCard"));
    auto* head = new QHBoxLayout;
    const QString fallbackName = phone ? QStringLiteral("User") : role;
    QLabel* nameLabel =
        kit::listing_card::text(user.name.trimmed().isEmpty() ? fallbackName : user.name.trimmed(), theme::TextRole::BodyStrong, who);
    nameLabel->setObjectName(QStringLiteral("checkInUserName"));
    head->addWidget(nameLabel, 1);
    if (!phone) {
        const QColor primary = badgeToneColour(BadgeTone::primary);
        QLabel* badge = kit::listing_card::pill(role, colourAtOpacity(primary, kBadgeToneFillOpacity), primary, who);
        badge->setObjectName(QStringLiteral("checkInRoleBadge"));
        head->addWidget(badge);
    }
    column->addLayout(head);
    // Today on the business's own calendar, not the device's.
    const QDate today = BusinessDateTime::now().date();
    QLabel* date = kit::listing_card::muted(date_pattern::qt(today, QStringLiteral("dddd, MMMM dd, yyyy")),
                                            theme::TextRole::Label, who);
    date->setObjectName(QStringLiteral("checkInToday"));
    column->addWidget(date);
    into->addWidget(who);

    const bool in = c->isCheckedIn.value();
    QFrame* status = checkInPanel(holder, &column);
    status->setObjectName(QStringLiteral("checkInStatusCard"));
    const QColor tone = badgeToneColour(in ? BadgeTone::success : BadgeTone::neutral);
    QLabel* state = kit::listing_card::pill(in ? QStringLiteral("Checked In") : QStringLiteral("Not Checked In"),
                                            colourAtOpacity(tone, kBadgeToneFillOpacity), tone, status);
    state->setObjectName(QStringLiteral("checkInStatus"));
    column->addWidget(state, 0, Qt::AlignLeft);
    const QString line = in ? (phone ? QStringLiteral("You are currently checked in") : QStringLiteral("You are currently on duty"))
                            : (phone ? QStringLiteral("Please check in to start") : QStringLiteral("Please check in to start your shift"));
    column->addWidget(kit::listing_card::muted(line, theme::TextRole::Body, status));
    if (c->loadFailed.value())
        column->addWidget(kit::listing_card::muted(
            QStringLiteral("Today's attendance could not be read. Refresh and try again."), theme::TextRole::Body, status));
    into->addWidget(status);

    if (in || !c->checkInTimeText.value().isEmpty()) {
        QFrame* details = checkInPanel(holder, &column);
        details->setObjectName(QStringLiteral("checkInDetails"));
        column->addWidget(kit::listing_card::text(in ? QStringLiteral("Check-In Details") : QStringLiteral("Today's Session"),
                                                  theme::TextRole::BodyStrong, details));
        checkInInfoRow(column, details, QStringLiteral("Check-In Time"), c->checkInTimeText.value(), QStringLiteral("checkInTimeValue"));
        if (in)
            checkInInfoRow(column, details, QStringLiteral("Location"),
                           c->checkInLocationText.value().isEmpty() ? QStringLiteral("Not recorded") : QStringLiteral("Captured"),
                           QStringLiteral("checkInLocationValue"));
        if (!in && !c->checkOutTimeText.value().isEmpty())
            checkInInfoRow(column, details, QStringLiteral("Check-Out Time"), c->checkOutTimeText.value(),
                           QStringLiteral("checkOutTimeValue"));
        if (!in && c->checkInAt.value() && c->checkOutAt.value())
            checkInInfoRow(column, details, QStringLiteral("Total Duration"),
                           CheckInCheckOutController::durationText(*c->checkInAt.value(), *c->checkOutAt.value()),
                           QStringLiteral("checkInDurationValue"));
        into->addWidget(details);
    }
    into->addStretch(1);
}

} // namespace check_in_panels
