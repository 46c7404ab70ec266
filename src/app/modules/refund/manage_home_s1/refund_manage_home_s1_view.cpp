/*
 * Builds the phone's list of orders open to a refund by filling one options struct with callbacks
 * and handing it to the shared listing page. The view keeps no state of its own: the callbacks
 * read the controller's observable values when they are called, and the watch callbacks say which
 * values redraw which part. Taps and typed text travel the other way, into controller methods, and
 * show up again through those values. Asynchronous calls are spawned under a task name; plain ones
 * are called directly.
 */
#include "app/modules/refund/manage_home_s1/refund_manage_home_s1_view.h"
#include "app/modules/refund/shared/widgets/refund_step_parts.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/modules/refund/manage_home_s1/refund_manage_home_s1_controller.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

namespace rhCard = kit::listing_card;

// One order: its number, when it was placed and its reference; a tap starts its refund.
QWidget* refundHomeOrderCard(RefundManageHomeS1Controller* c, const Order& o, QWidget* holder)
{
    // The serial number ends the object names of the card and its labels, so order 57 gives
    // refundHomeOrder_57 and refundHomeOrderNo_57; the names stay distinct as long as the serial
    // numbers do.
    QPushButton* box = rhCard::tappable(QStringLiteral("refundHomeOrder_") + QString::number(o.serialNo), holder);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::xl, theme::space::l, theme::space::m, theme::space::l);
    AppIconWell* icon = AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/ic_order.svg"), std::nullopt, std::nullopt,
                                                std::nullopt, box);
    icon->setObjectName(QStringLiteral("refundHomeOrderIcon_") + QString::number(o.serialNo));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(theme::space::xxs);
    QLabel* number =
        rhCard::elided(TranslationKeys::textOrderNo() + QStringLiteral("  ") + AppUtils::formatDatabaseNumber(o.serialNo),
                       theme::TextRole::BodyStrong, box);
    number->setObjectName(QStringLiteral("refundHomeOrderNo_") + QString::number(o.serialNo));
    texts->addWidget(number);
    // An order without a valid date gets no date label at all, so its card is shorter instead of
    // holding a blank line.
    if (o.createdDate.isValid()) {
        QLabel* placed = rhCard::muted(BusinessDateTime::formatDateTime(o.createdDate, QStringLiteral("dd MMM yyyy, hh:mm aa")),
                                       theme::TextRole::Label, box);
        placed->setObjectName(QStringLiteral("refundHomeOrderDate_") + QString::number(o.serialNo));
        texts->addWidget(placed);
    }
    // Trimming is only for the test: a reference of blanks adds no label, while any other is shown
    // exactly as stored.
    if (!o.reference.trimmed().isEmpty())
        texts->addWidget(rhCard::muted(QStringLiteral("Reference: ") + o.reference, theme::TextRole::Label, box));
    row->addLayout(texts, 1);
    row->addWidget(rhCard::text(QStringLiteral("›"), theme::TextRole::Chevron, box));
    rhCard::passClicks(box);
    rhCard::pressWithEnter(box);
    // The order is captured by value, so the card still opens the order it shows after the
    // controller's list has been replaced. With the box as context object the connection ends when
    // the box is destroyed.
    QObject::connect(box, &QPushButton::clicked, box, [c, o] { fw::spawn(c->onClick(o), QStringLiteral("refund.home.open")); });
    return box;
}

} // namespace

void buildScreen(RefundManageHomeS1View& view)
{
    // The callbacks below capture this bare pointer, so the controller must outlive the page built
    // from them.
    RefundManageHomeS1Controller* c = view.controller();

    kit::ListingPageOptions o;
    o.names = QStringLiteral("refundHome");
    o.title = TranslationKeys::textToolbarRefund();
    o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("refund.home.back")); };
    o.actions = {{TranslationKeys::textRestart(), QStringLiteral("refundHomeRefresh"),
                  [c] { fw::spawn(c->fetchAllOrders(), QStringLiteral("refund.home.refresh")); }}};
    o.header = [c](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region(
            [c, parent](QVBoxLayout* into) {
                refund_parts::addInterruptedNotice(into, c->interruptedRefund.value(), QStringLiteral("refundHomeInterrupted"), parent);
            },
            parent);
        // The notice depends on this value alone, so it can come and go without the rest of the
        // page being rebuilt.
        region->watch(c->interruptedRefund);
        return region;
    };
    // Under the list, the channel: the till's sales or the online orders, two equal buttons, the
    // open one filled; not offered while the list loads.
    o.belowBody = [c](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region(
            [c, parent](QVBoxLayout* into) {
                // Returning before anything is added leaves the region empty; it fills again
                // because isLoading is among the values watched below.
                if (c->isLoading.value())
                    return;
                auto* row = new QHBoxLayout;
                row->setSpacing(theme::space::m);
                const QString open = c->selectedType.value();
                for (const auto& [code, label] : std::vector<std::pair<QString, QString>>{
                         {OrderChannel::offline, TranslationKeys::textPOS()},
                         {OrderChannel::online, TranslationKeys::textOnline()}}) {
                    // The loop's code refers into a vector that is gone once the loop ends, so the
                    // click handler needs a copy of its own.
                    const QString chosen = code;
                    QPushButton* button = refund_parts::chip(label, QStringLiteral("refundHomeChannel_") + code, open == code, parent,
                                                             [c, chosen] { c->changeSelectedType(chosen); });
                    row->addWidget(button, 1);
                }
                into->addLayout(row);
            },
            parent);
        region->setObjectName(QStringLiteral("refundHomeChannels"));
        region->watch(c->selectedType).watch(c->isLoading);
        return region;
    };
    // The channel's tabs over the search, as the list's own filter.
    o.tabsAboveSearch = true;
    o.searchPlaceholder = TranslationKeys::textSearch();
    // The page receives the address of the controller's text, not a copy, so that member has to
    // stay in place as long as the page uses it.
    o.searchText = &c->search.text;
    o.onSearch = [c](const QString& text) {
        // The text is stored before the filter runs, so code reached from filterList that reads
        // the search already finds the new text.
        c->search.input(text);
        c->filterList(text);
    };
    o.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const TabStatus& t : c->tabs.value())
            tabs.push_back({t.value, t.resId});
        return tabs;
    };
    o.tabsShown = [c] { return !c->tabs.value().empty(); };
    // While the orders load again, grey pills stand in for the tabs, so none is chosen meanwhile.
    o.tabsSkeletonWhileLoading = true;
    o.selectedTab = [c] { return c->selectedTab.value(); };
    o.onTab = [c](const QString& id) { c->handleClick(id); };
    // Tabs have their own watch list, apart from the body's: choosing one redraws the tabs, and
    // the cards follow only when the orders themselves change.
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->tabs).watch(c->selectedTab); };
    o.isLoading = [c] { return c->isLoading.value(); };
    // Cards shaped like the orders to come while they load.
    o.skeleton = [](QWidget* parent) -> QWidget* {
        return new ShimmerCustomOrderWidget1(ShimmerCustomOrderWidget1::Variant::refundOrders, parent);
    };
    // A failed read with nothing shown says so, never "No Record Found"; Refresh reads again.
    o.error = [c] { return c->orders.value().empty() ? c->loadError.value() : QString(); };
    // True after a failed read as well as for a list without matches; the error callback tells the
    // two apart, as it passes on loadError only while there are no orders.
    o.isEmpty = [c] { return c->orders.value().empty(); };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const Order& order : c->orders.value())
            into->addWidget(refundHomeOrderCard(c, order, holder));
    };
    // These are the values the body's callbacks read; a callback that comes to read another one
    // needs it watched here too, or the body would keep showing the old state.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->orders).watch(c->loadError); };
    kit::fillPage(&view, kit::listingPage(std::move(o), &view), kit::pageInset());
}
