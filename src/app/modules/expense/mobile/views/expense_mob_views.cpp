/*
 * Builds the phone's expense list and expense form out of shared page parts. Both screens hold no
 * data of their own: they read the controller and start its coroutines with fw::spawn on a tap.
 * The list is described by a set of options, mostly callbacks the page calls when it needs tabs,
 * placeholders or cards, while the summary over the cards is a region that watches its own values.
 * The callbacks keep the controller as a plain pointer, so it has to outlive the widgets.
 */
#include "app/modules/expense/mobile/views/expense_mob_views.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/expense/mobile/controllers/expense_mob_controllers.h"
#include "app/modules/expense/shared/widgets/expense_form_view.h"
#include "app/theme/theme_tokens.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace expense_mob_views {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// The two summary cards over the list: the period's total (the bare number) and, 3 to its 2, the
// period itself, which a tap changes.
QWidget* summaryRow(ManageExpenseMobController* c, QWidget* parent)
{
    // The whole row is built anew when a watched value changes, so the code inside only ever
    // handles the current state.
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            auto* holder = new QWidget(into->parentWidget());
            auto* row = kit::flatLayout<QHBoxLayout>(holder, theme::space::m);
            // While the list loads its total is not known yet: two blocks hold the cards' places.
            if (c->expenses.loading()) {
                // The same shares as the real cards, 2 and 3, so nothing shifts sideways when they
                // replace the blocks: with 500 to divide, 200 and 300.
                for (const int share : {2, 3}) {
                    auto* block = new ShimmerBox(0, 64, 10, holder);
                    block->setObjectName(QStringLiteral("expenseMobSummarySkeleton"));
                    row->addWidget(block, share);
                }
                into->addWidget(holder);
                // Leaves before the total is read, so an old or empty figure is not shown during a
                // load.
                return;
            }

            QFrame* total = card::plain(holder);
            total->setObjectName(QStringLiteral("expenseMobTotalCard"));
            auto* totalBox = new QVBoxLayout(total);
            totalBox->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
            QLabel* figure = card::text(QString::number(c->summaryTotalAmount()), TextRole::Figure, total);
            figure->setObjectName(QStringLiteral("expenseMobTotal"));
            totalBox->addWidget(figure);
            totalBox->addWidget(card::muted(fw::text("textExpense"), TextRole::Caption, total));
            row->addWidget(total, 2);

            QPushButton* range = card::tappable(QStringLiteral("expenseMobRange"), holder);
            auto* rangeBox = new QVBoxLayout(range);
            rangeBox->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
            // The period's ends are moments in time and become dates only in a zone. Midnight on 1
            // May at three hours ahead of UTC is still 30 April in UTC, so formatting without the
            // conversion could show the neighbouring day.
            const QTimeZone zone = ExpenseManageCore::zone();
            const QString pattern = QStringLiteral("dd/MM/yyyy");
            // The pencil at the end hints that the dates can be changed by a tap.
            QLabel* dates = card::text(c->period().start.toTimeZone(zone).toString(pattern) + QStringLiteral(" - ")
                                           + c->period().end.toTimeZone(zone).toString(pattern) + QStringLiteral("  \u270E"),
                                       TextRole::BodyStrong, range);
            dates->setObjectName(QStringLiteral("expenseMobRangeText"));
            rangeBox->addWidget(dates);
            rangeBox->addWidget(card::muted(fw::text("textDate"), TextRole::Caption, range));
            card::tapTarget(range, [c] { fw::spawn(c->pickCustomDateRangeAndApply(), QStringLiteral("expenses.customRange")); });
            row->addWidget(range, 3);
            into->addWidget(holder);
        },
        parent);
    // One watch for each value the builder reads: the total, the dates and the choice between
    // blocks and cards. A further value shown in this row needs its own watch.
    region->watch(c->summaryTotalAmount).watch(c->period).watch(c->expenses.loading);
    return region;
}

// One expense: its well, its lines and its status pill; a tap opens it in the form.
QWidget* expenseCard(ManageExpenseMobController* c, const Expense& e, QWidget* holder)
{
    // The id in the object name tells one expense's card from another's.
    QPushButton* box = card::tappable(QStringLiteral("expenseCard_") + e.id, holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::l, theme::space::m, theme::space::m, theme::space::m);
    h->addWidget(card::well(QStringLiteral("\U0001F9FE"), box));
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xxs);
    const QStringList lines = c->cardLines(e);
    // cardLines returns two or three lines, so the card's height follows the expense instead of
    // keeping an empty place for the paid date.
    for (int i = 0; i < lines.size(); ++i) {
        // The first line, amount and name, is the card's heading; the others are muted.
        QLabel* line = i == 0 ? card::text(lines[i], TextRole::BodyStrong, box) : card::muted(lines[i], TextRole::Label, box);
        line->setObjectName(QStringLiteral("expenseCardLine_") + QString::number(i));
        // A long name wraps and makes the card higher instead of pushing the pill out.
        line->setWordWrap(true);
        v->addWidget(line);
    }
    // The stretch gives the text all the spare width, while the pill keeps its own.
    h->addLayout(v, 1);
    const ExpenseStatusPill pill = ManageExpenseMobController::getExpenseStatusPill(e);
    kitcards::StatusPillLook look;
    look.textSize = 12;
    auto* status = new kitcards::StatusPill(pill.currentState, pill.stateBackgroundColor, pill.stateTextColor, pill.stateDotColor, look, box);
    status->setObjectName(QStringLiteral("expenseCardStatus"));
    // Held at the top, level with the heading, however many lines the text has.
    h->addWidget(status, 0, Qt::AlignTop);
    // The expense is captured as a copy. The reference points into the listing's rows, which a
    // reload can replace while this card can still be tapped.
    card::tapTarget(box, [c, e] { fw::spawn(c->updateExpense(e), QStringLiteral("expenses.open")); });
    return box;
}

} // namespace
} // namespace expense_mob_views

// Puts the list page together: the options are filled in first, then tied to the listing, and last
// handed to the page.
void buildScreen(ManageExpenseMobView& view)
{
    using namespace expense_mob_views;
    ManageExpenseMobController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("expensesMob"), fw::text("textManageExpense"),
                                                    [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("expenses.back")); });
    o.actions = {{QStringLiteral("+ ") + fw::text("textAddExpense"), QStringLiteral("expensesMobAdd"),
                  [c] { fw::spawn(c->addNewExpense(), QStringLiteral("expenses.add")); }}};
    // Marks the add button just listed, the only action here. An action put after it would take
    // the mark instead.
    o.actions.back().primary = true;
    o.actionsRow = true;
    o.searchPlaceholder = fw::text("textSearch");
    // The box shows the listing's search (emptied when an expense is opened) and types into it
    // through the controller's pause.
    o.searchText = &c->expenses.search;
    o.onSearch = [c](const QString& text) { c->onSearchQueryChanged(text); };
    // The period's figures under the search and the tabs, over the cards.
    o.aboveBody = [c](QWidget* parent) { return summaryRow(c, parent); };
    // The keys given here come back as the id in onTab and are compared with selectedTab, so all
    // three must use the keys of expenseTabs.
    o.tabs = [] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& [key, label] : ManageExpenseBaseController::expenseTabs())
            tabs.push_back({key, label});
        return tabs;
    };
    // Asked of the listing each time instead of kept here, so the marked tab follows a change made
    // elsewhere.
    o.selectedTab = [c] { return c->expenses.tab(); };
    o.onTab = [c](const QString& id) { c->expenses.setTab(id); };
    o.tabsSkeletonWhileLoading = true;
    // The caption's and the cards' places while the page loads.
    o.skeleton = [](QWidget* parent) {
        auto* column = new QWidget(parent);
        column->setObjectName(QStringLiteral("expensesMobSkeleton"));
        auto* rows = kit::flatLayout<QVBoxLayout>(column, theme::space::m);
        rows->addWidget(new ShimmerBox(90, 14, 4, column), 0, Qt::AlignLeft);
        for (int i = 0; i < 15; ++i)
            rows->addWidget(new ShimmerBox(0, 84, 10, column));
        return column;
    };
    // Draws the rows the listing holds at the time of the call, in their order. With no rows only
    // the caption is added.
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        QLabel* caption = card::muted(fw::text("textExpense"), theme::TextRole::Label, holder, 600);
        caption->setObjectName(QStringLiteral("expensesMobCaption"));
        into->addWidget(caption);
        for (const Expense& e : c->expenses.rows.value())
            into->addWidget(expenseCard(c, e, holder));
    };
    // Has to come before the page is made, because the options are moved into it on the next line
    // and must not be used after that.
    kit::followListing(o, c->expenses);
    kit::fillPage(&view, kit::listingPage(std::move(o), &view),
                  QMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m));
}

// Sets up the form page. The view only passes on the two taps; filling in the values and closing
// after a save are the controller's work.
void buildScreen(CreateUpdateExpenseMobView& view)
{
    CreateUpdateExpenseMobController* c = view.controller();
    expense_widgets::ExpenseFormViewSetup f;
    f.title = fw::text("textAddUpdateExpense");
    // Goes back without a result, which the list reads as not saved, so it does not load again.
    f.back = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("expenses.form.back")); };
    // The page is not closed here: the controller leaves it once the save has succeeded, so a
    // failed one does not take that way out.
    f.save = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("expenses.save")); };
    f.columnWidth = 560;
    kit::fillPage(&view, expense_widgets::expenseFormView(c, std::move(f), &view));
}
