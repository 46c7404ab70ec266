/*
 * Builds the check-in cards from the controller's values at the moment of the call. Nothing here
 * watches those values, so the caller has to build again to show a change. While loading, a
 * placeholder shaped for the layout is drawn alone; otherwise the user card, the status card and,
 * when there is a session to show, a details card are stacked in that order. Phone and desktop
 * share this path and differ in wording, some icons and the role badge.
 */
#include "app/base/date_pattern.h"
#include "app/modules/hr/check_in_check_out/shared/views/check_in_panels.h"

#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/filled_shapes.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace check_in_panels {

namespace {

namespace card = kit::listing_card;

constexpr auto kEmptyCircle = static_cast<MaterialIcon>(0xe836); // an empty ring: not on duty
constexpr int kRowIcon = 18;

// One "label: value" line of a panel after its icon; the value carries the row's name.
void checkInInfoRow(QVBoxLayout* into, QWidget* holder, MaterialIcon icon, const QString& label, const QString& value,
                    const QString& name)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(theme::space::s);
    row->addWidget(card::icon(icon, AppColors::primary(), kRowIcon, holder));
    row->addWidget(card::muted(label + QStringLiteral(": "), theme::TextRole::Label, holder));
    QLabel* shown = card::text(value, theme::TextRole::BodyStrong, holder);
    shown->setObjectName(name);
    // The value takes the spare width, which keeps the icon and the label at their own size on the
    // left.
    row->addWidget(shown, 1);
    into->addLayout(row);
}

// Gives the card a column and hands it out through the second argument, overwriting the caller's
// pointer. The same card is returned so that creating it and setting it up fit in one expression.
QFrame* checkInPanel(QFrame* card, QVBoxLayout** column)
{
    *column = new QVBoxLayout(card);
    (*column)->setSpacing(theme::space::s);
    return card;
}

// A circle and two bars, as the user and status cards stand once loaded.
QFrame* shimmerHeadCard(const QString& name, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    box->setObjectName(name);
    auto* h = new QHBoxLayout(box);
    h->setSpacing(theme::space::m);
    // The radius of 22 is half the side of 44, which rounds the box into a circle.
    h->addWidget(new ShimmerBox(44, 44, 22, box));
    auto* bars = new QVBoxLayout;
    bars->setSpacing(theme::space::s);
    bars->addWidget(new ShimmerBox(160, 16, 4, box), 0, Qt::AlignLeft);
    bars->addWidget(new ShimmerBox(220, 12, 4, box), 0, Qt::AlignLeft);
    h->addLayout(bars, 1);
    return box;
}

// The phone's placeholder keeps the loaded layout: the user card, the status card and an info
// card of a title and three rows.
void phoneShimmer(QVBoxLayout* into, QWidget* holder)
{
    into->addWidget(shimmerHeadCard(QStringLiteral("checkInShimmerUser"), holder));
    into->addWidget(shimmerHeadCard(QStringLiteral("checkInShimmerStatus"), holder));
    QFrame* info = card::plain(holder);
    info->setObjectName(QStringLiteral("checkInShimmerInfo"));
    auto* column = new QVBoxLayout(info);
    column->setSpacing(theme::space::m);
    column->addWidget(new ShimmerBox(140, 16, 4, info), 0, Qt::AlignLeft);
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(theme::space::s);
        row->addWidget(new ShimmerBox(18, 18, 4, info));
        // No fixed width is given here; the stretch lets the bar fill what the small square leaves
        // of the row.
        row->addWidget(new ShimmerBox(0, 14, 4, info), 1);
        column->addLayout(row);
    }
    into->addWidget(info);
}

// The desktop's placeholder: three full-width rounded blocks.
void desktopShimmer(QVBoxLayout* into, QWidget* holder)
{
    const int heights[] = {90, 80, 110};
    int at = 0;
    for (int height : heights) {
        auto* block = new ShimmerBox(0, height, 12, holder);
        // The blocks are numbered from zero in order, so the heights 90, 80 and 110 belong to the
        // names ending in 0, 1 and 2.
        block->setObjectName(QStringLiteral("checkInShimmerBlock_") + QString::number(at++));
        into->addWidget(block);
    }
}

} // namespace

// Appends to the given layout and does not clear it, so a rebuild needs an empty one. The
// controller is only read during the call and no widget made here keeps it.
void build(CheckInCheckOutController* c, QVBoxLayout* into, QWidget* holder, Layout layout)
{
    const bool phone = layout == Layout::phone;
    into->setSpacing(12);
    // isLoading is also set while a check-in or check-out is being carried out, so the placeholder
    // replaces the cards then too, not just on the first read.
    if (c->isLoading.value()) {
        if (phone)
            phoneShimmer(into, holder);
        else
            desktopShimmer(into, holder);
        // The stretch takes the spare height, so the blocks keep to the top.
        into->addStretch(1);
        return;
    }
    const User& user = c->user();
    const QString role = CheckInCheckOutController::roleLabelForUser(user);
    const QColor primary = AppColors::primary();
    // One pointer serves each card in turn. It has to be aimed at the new card's column before
    // anything is added, or the widgets would land in the previous card.
    QVBoxLayout* column = nullptr;

    QFrame* who = card::plain(holder);
    who->setObjectName(QStringLiteral("checkInUserCard"));
    auto* whoRow = new QHBoxLayout(who);
    whoRow->setSpacing(theme::space::m);
    QLabel* avatar = kit::tintedIconDisc(MaterialIcon::person, primary, who);
    avatar->setObjectName(QStringLiteral("checkInUserAvatar"));
    whoRow->addWidget(avatar, 0, Qt::AlignTop);
    column = new QVBoxLayout;
    column->setSpacing(theme::space::xs);
    whoRow->addLayout(column, 1);
    // The phone leaves the role out altogether; the desktop shows it above the name.
    if (!phone) {
        QLabel* badge = card::tonePill(role, BadgeTone::primary, who);
        badge->setObjectName(QStringLiteral("checkInRoleBadge"));
        column->addWidget(badge, 0, Qt::AlignLeft);
    }
    const QString fallbackName = phone ? QStringLiteral("User") : role;
    const QString name = phone ? user.name : user.name.trimmed();
    // The test trims in both layouts, so a name of spaces counts as missing. The phone then shows
    // "User" and the desktop the role label, which is "Staff" for a user without a role; the
    // desktop also trims a name it does show.
    QLabel* nameLabel = card::text(name.trimmed().isEmpty() ? fallbackName : name, theme::TextRole::BodyStrong, who);
    nameLabel->setObjectName(QStringLiteral("checkInUserName"));
    column->addWidget(nameLabel);
    // Today on the business's own calendar, not the device's.
    const QDate today = BusinessDateTime::now().date();
    QLabel* date = card::muted(date_pattern::qt(today, QStringLiteral("dddd, MMMM dd, yyyy")), theme::TextRole::Label, who);
    date->setObjectName(QStringLiteral("checkInToday"));
    column->addWidget(date);
    into->addWidget(who);

    const bool in = c->isCheckedIn.value();
    const QColor green = badgeToneColour(BadgeTone::success);
    // The state is told by the card's tint, the icon and its colour together, all chosen from the
    // same flag so that they cannot disagree within one build.
    QFrame* status = in ? card::tinted(green, holder) : card::plain(holder);
    status->setObjectName(QStringLiteral("checkInStatusCard"));
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setSpacing(theme::space::m);
    QLabel* mark = card::icon(in ? MaterialIcon::checkCircle : kEmptyCircle,
                              in ? green : badgeToneColour(BadgeTone::neutral), 32, status);
    // The mark's object name changes with the state, so a lookup by name can tell on duty from off
    // duty without reading the text.
    mark->setObjectName(in ? QStringLiteral("checkInStatusOnDuty") : QStringLiteral("checkInStatusOffDuty"));
    statusRow->addWidget(mark, 0, Qt::AlignVCenter);
    column = new QVBoxLayout;
    column->setSpacing(theme::space::xs);
    statusRow->addLayout(column, 1);
    QLabel* state = card::text(in ? QStringLiteral("Checked In") : QStringLiteral("Not Checked In"), theme::TextRole::BodyStrong, status);
    state->setObjectName(QStringLiteral("checkInStatus"));
    column->addWidget(state);
    // Two choices give four wordings: the state picks the message and the layout picks its
    // phrasing. On duty, the phone says "You are currently checked in" and the desktop "You are
    // currently on duty".
    const QString line = in ? (phone ? QStringLiteral("You are currently checked in") : QStringLiteral("You are currently on duty"))
                            : (phone ? QStringLiteral("Please check in to start") : QStringLiteral("Please check in to start your shift"));
    QLabel* says = card::muted(line, theme::TextRole::Body, status);
    says->setObjectName(QStringLiteral("checkInStatusLine"));
    column->addWidget(says);
    into->addWidget(status);

    if (in) {
        // An open session has no check-out or duration rows. This card and the one for the other
        // state use the same object names, and the branches exclude each other, so one build adds
        // at most one of them.
        QFrame* details = checkInPanel(card::plain(holder), &column);
        details->setObjectName(QStringLiteral("checkInDetails"));
        QLabel* title = card::text(QStringLiteral("Check-In Details"), theme::TextRole::BodyStrong, details);
        title->setObjectName(QStringLiteral("checkInDetailsTitle"));
        column->addWidget(title);
        checkInInfoRow(column, details, MaterialIcon::accessTime, QStringLiteral("Check-In Time"), c->checkInTimeText.value(),
                       QStringLiteral("checkInTimeValue"));
        // The position itself is never shown, only that it was taken.
        if (!c->checkInLocationText.value().isEmpty())
            checkInInfoRow(column, details, MaterialIcon::locationOn, QStringLiteral("Location"), QStringLiteral("Captured"),
                           QStringLiteral("checkInLocationValue"));
        // applyRecord fills this moment from the same check-in as the time text above; the check
        // is needed because the optional is dereferenced.
        if (c->checkInAt.value())
            checkInInfoRow(column, details, MaterialIcon::login, QStringLiteral("Login Time"),
                           CheckInCheckOutController::clockText(*c->checkInAt.value()), QStringLiteral("checkInLoginValue"));
        into->addWidget(details);
    } else if (!c->checkInTimeText.value().isEmpty()) {
        // Off duty, the card depends on a check-in time text being held. Before any record with a
        // check-in has been applied that text is empty, and the status card is the last one.
        QFrame* details = checkInPanel(card::plain(holder), &column);
        details->setObjectName(QStringLiteral("checkInDetails"));
        QLabel* title = card::text(QStringLiteral("Today's Session"), theme::TextRole::BodyStrong, details);
        title->setObjectName(QStringLiteral("checkInDetailsTitle"));
        column->addWidget(title);
        checkInInfoRow(column, details, MaterialIcon::accessTime, QStringLiteral("Check-In Time"), c->checkInTimeText.value(),
                       QStringLiteral("checkInTimeValue"));
        // The row is left out until a check-out time is held; the phone repeats the clock icon
        // where the desktop uses the logout one.
        if (!c->checkOutTimeText.value().isEmpty())
            checkInInfoRow(column, details, phone ? MaterialIcon::accessTime : MaterialIcon::logout,
                           QStringLiteral("Check-Out Time"), c->checkOutTimeText.value(), QStringLiteral("checkOutTimeValue"));
        // Both ends are needed because both optionals are dereferenced for the duration. A
        // check-in at 09:00 and a check-out at 17:30 make 510 minutes, shown as "8h 30m".
        if (c->checkInAt.value() && c->checkOutAt.value())
            checkInInfoRow(column, details, MaterialIcon::timer, QStringLiteral("Total Duration"),
                           CheckInCheckOutController::durationText(*c->checkInAt.value(), *c->checkOutAt.value()),
                           QStringLiteral("checkInDurationValue"));
        into->addWidget(details);
    }
    // Keeps the cards at their own height at the top when the page is taller than they are.
    into->addStretch(1);
}

} // namespace check_in_panels
