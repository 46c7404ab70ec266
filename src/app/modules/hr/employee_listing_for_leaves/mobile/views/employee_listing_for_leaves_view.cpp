#include "app/modules/hr/employee_listing_for_leaves/mobile/views/employee_listing_for_leaves_view.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/hr/employee_listing_for_leaves/shared/controllers/employee_listing_for_leaves_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace employee_listing_for_leaves_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// One member: the name and whether active, then the phone number and the role under captions.
QWidget* memberRow(EmployeeListingForLeavesController* c, const User& member, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("leaveStaff_") + hr_list::rowKey(member.id), holder);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    // The card is as tall as the avatar's row and the captions under it: held to the kit card's
    // own height, the captions were drawn over the avatar.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    auto* top = new QHBoxLayout;
    top->addWidget(AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/ic_select_user.svg"), std::nullopt, std::nullopt,
                                          std::nullopt, box));
    top->addWidget(card::text(member.name, TextRole::BodyStrong, box), 1);
    const bool active = member.status == QLatin1String("01");
    const QColor tone = badgeToneColour(active ? BadgeTone::success : BadgeTone::danger);
    QLabel* state = card::pill(active ? QStringLiteral("Active") : QStringLiteral("Not Active"),
                               colourAtOpacity(tone, kBadgeToneFillOpacity), tone, box);
    state->setObjectName(QStringLiteral("leaveStaffStatus_") + hr_list::rowKey(member.id));
    top->addWidget(state, 0, Qt::AlignVCenter);
    column->addLayout(top);
    auto* details = new QHBoxLayout;
    details->addLayout(card::captionOver(QStringLiteral("Phone Number"), member.phoneNo, box), 1);
    details->addLayout(card::captionOver(QStringLiteral("Role"), EmployeeListingForLeavesController::roleText(member.role), box), 1);
    column->addLayout(details);
    card::passClicks(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, member] { fw::spawn(c->updateUser(member), QStringLiteral("leaveStaff.open")); });
    return box;
}

// While a fetch runs: 15 cards in the outline of a member's row, 10 apart (a 40-wide square, two
// bars of 150 and 120, and the state's pill of a dot and a 50-wide bar).
QWidget* memberRowsSkeleton(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("leaveStaffSkeleton"));
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    for (int i = 0; i < 15; ++i) {
        QFrame* box = card::plain(holder);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
        h->addWidget(new ShimmerBox(40, 40, 8, box));
        auto* bars = new QVBoxLayout;
        bars->addWidget(new ShimmerBox(150, 14, 4, box));
        bars->addWidget(new ShimmerBox(120, 12, 4, box));
        h->addLayout(bars);
        h->addStretch(1);
        auto* pill = new QHBoxLayout;
        pill->setSpacing(theme::space::xs);
        pill->addWidget(new ShimmerBox(8, 8, 4, box));
        pill->addWidget(new ShimmerBox(50, 12, 6, box));
        h->addLayout(pill);
        rows->addWidget(box);
    }
    rows->addStretch(1);
    return holder;
}

} // namespace
} // namespace employee_listing_for_leaves_view

void buildScreen(EmployeeListingForLeavesView& view, std::function<void()> onBack)
{
    EmployeeListingForLeavesController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("leaveStaff"), QStringLiteral("Employees List"), std::move(onBack));
    o.onRefresh = [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("leaveStaff.load")); };
    o.contentMargins = QMargins(theme::space::l, 0, theme::space::l, theme::space::l);
    o.searchPlaceholder = QStringLiteral("Search...");
    // The kit's search field: its small ring turns while a fetch runs.
    o.searchBinding = &c->searchText;
    o.onSearch = [c](const QString& text) { c->filterList(text); };
    // The placeholder rows stand in the list's place while any fetch runs, a refresh's too.
    o.isLoading = [c] { return c->isLoading.value(); };
    o.skeleton = &employee_listing_for_leaves_view::memberRowsSkeleton;
    o.isEmpty = [c] { return c->users.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    o.cards = hr_list::cardsOf(c->users, &employee_listing_for_leaves_view::memberRow, c);
    o.watchBody = [c](fw::Region& body) { body.watch(c->users).watch(c->isLoading); };
    kit::fillPage(&view, kit::listingPage(std::move(o), &view));
}
