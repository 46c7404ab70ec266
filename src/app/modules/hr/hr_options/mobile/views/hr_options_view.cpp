/*
 * Builds the phone page that lists the HR options: a header with the dashboard card and two lines
 * of text, then one tile per entry in the controller's options. buildScreen fills a
 * ListingPageOptions with callbacks and hands it to the kit, which calls them to make the header
 * and the cards. The page body watches the same options value that the cards callback reads, so
 * the tiles follow the list the controller holds. Taps go back to the controller, which chooses
 * the route and carries the business.
 */
#include "app/modules/hr/hr_options/mobile/views/hr_options_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/business_allocation_item.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/layout/well_row.h"
#include "app/modules/hr/hr_options/shared/controllers/hr_options_controller.h"
#include "app/modules/hr/shared/hr_phone_cards.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace hr_options_view {

using theme::TextRole;
namespace card = kit::listing_card;

// Used for both the header and the tile column, so their left and right edges line up.
constexpr int kSideMargin = 15;

// The card to the dashboard, set apart from the options by the primary tint and border.
QWidget* dashboardCard(HrOptionsController* c, QWidget* parent)
{
    QPushButton* box = hr_phone_cards::accentCard(QStringLiteral("hrOptionsDashboardCard"), parent);
    const auto [h, texts] = card::wellRow(box, QStringLiteral("📊"));
    texts->addWidget(card::text(QStringLiteral("HR Dashboard"), TextRole::BodyStrong, box));
    QLabel* line = card::muted(QStringLiteral("View attendance, leaves, and payroll summary"), TextRole::Label, box);
    line->setWordWrap(true);
    texts->addWidget(line);
    // Added to the outer row and not to the text column, so the arrow stands after both lines of
    // text.
    h->addWidget(card::text(QStringLiteral("›"), TextRole::BodyStrong, box));
    // openDashboard is a plain call that waits for nothing, so unlike the option tiles it needs no
    // spawn.
    card::tapTarget(box, [c] { c->openDashboard(); });
    return box;
}

QWidget* header(HrOptionsController* c, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(kSideMargin, theme::space::m, kSideMargin, 0);
    column->setSpacing(theme::space::m);
    column->addWidget(dashboardCard(c, holder));
    QLabel* heading = card::text(TranslationKeys::textManageAccessWithOptions(), TextRole::SheetTitle, holder);
    heading->setObjectName(QStringLiteral("hrOptionsHeading"));
    heading->setWordWrap(true);
    column->addWidget(heading);
    QLabel* line = card::muted(TranslationKeys::textSelectOptionAndCustomize(), TextRole::Body, holder);
    line->setWordWrap(true);
    column->addWidget(line);
    return holder;
}

// One option: the kit's option tile (its icon, title, a description of at most two lines and the
// arrow); a tap anywhere on it opens the option's screen.
QWidget* optionTile(HrOptionsController* c, const CustomAllocationItem& item, QWidget* holder)
{
    // The callback holds its own copy of the item, so a tap still has a valid id after the options
    // list is replaced. onSelectedOption is a coroutine and a tap handler cannot await it, hence
    // the spawn.
    auto* tile = new BusinessAllocationItem(
        {item.icon, item.title, item.description},
        [c, item] { fw::spawn(c->onSelectedOption(item), QStringLiteral("hrOptions.open")); }, holder);
    // Names are built from the option id and not from the position: id "03" gives hrOption_03 and
    // hrOptionTitle_03 wherever the tile stands in the list.
    tile->setObjectName(QStringLiteral("hrOption_") + item.id);
    tile->titleText()->setObjectName(QStringLiteral("hrOptionTitle_") + item.id);
    return tile;
}

} // namespace hr_options_view

void buildScreen(HrOptionsView& view, std::function<void()> onBack)
{
    // The callbacks below capture this raw pointer, so the controller must be alive whenever the
    // page runs one of them.
    HrOptionsController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("hrOptions"), QStringLiteral("HR Options"), std::move(onBack),
                                                    QStringLiteral("hrOptionsPanel"));
    o.searchField = false;
    o.header = [c](QWidget* parent) { return hr_options_view::header(c, parent); };
    o.spacing = 12;
    o.watchBody = [c](fw::Region& body) { body.watch(c->options); };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->setSpacing(12);
        into->setContentsMargins(hr_options_view::kSideMargin, 0, hr_options_view::kSideMargin, 0);
        // Reads the options at the moment the cards are built, in list order; an empty list adds
        // no tiles.
        for (const CustomAllocationItem& item : c->options.value())
            into->addWidget(hr_options_view::optionTile(c, item, holder));
    };
    kit::fillPage(&view, kit::listingPage(std::move(o), &view));
}
