/*
 * Builds the phone's waste recording page by filling one options object with callbacks and handing
 * it to the shared listing page. The callbacks hold no state of their own: they read the
 * controller's loading flag, rows, tabs, page and bundles, and send every tap or edit back to it.
 * The watched values then cause the tabs or the body to be built again. Plain products get a
 * minus, a count box and a plus, while products with choices get a Select button that starts the
 * controller's configuration step.
 */
#include "app/modules/waste/mobile/views/create_waste_mob_view.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "app/modules/waste/shared/waste_widgets.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <memory>

namespace {
// The largest count the box takes as typed; the selection keeps its own ceiling.
constexpr double kMaxTypedCount = 112233445555.0;
} // namespace

void buildScreen(CreateWasteMobView& view)
{
    view.setObjectName(QStringLiteral("CreateWasteMobView"));
    WasteRecordingController* c = view.controller();
    auto* root = new QVBoxLayout(&view);
    root->setContentsMargins(0, 0, 0, 0);

    // The handlers here start work through fw::spawn and return at once, so a tap does not wait
    // for leaving or saving to finish.
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("wasteMob"), fw::text("Add Waste"),
                                                    [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("waste.back")); });
    o.actions = {{fw::text("Continue"), QStringLiteral("wasteContinueButton"),
                  [c] { fw::spawn(c->save(), QStringLiteral("waste.save")); }, true}};
    o.onSearch = [c](const QString& t) { c->filter(t); };
    // A pointer into the controller, not a copy of the text, so the controller has to outlive the
    // page.
    o.searchText = &c->searchText;
    // What is chosen so far stands under the products and their pages.
    o.belowBody = [&view, c](QWidget* page) {
        QWidget* panel = waste_widgets::selectedItems(view.sharedController(), false, page);
        // The visibility rule needs a region to hook into. With any other kind of widget the panel
        // keeps the visibility worked out once below.
        auto* r = dynamic_cast<fw::Region*>(panel);
        // Nothing selected: nothing is shown.
        auto follow = [panel, c] { panel->setVisible(!c->bundles.empty()); };
        if (r)
            r->setOnChange(follow);
        // Run once by hand so the first display is right before any change has been reported.
        follow();
        return panel;
    };
    o.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& t : c->tabs())
            tabs.push_back({t.id, t.name});
        return tabs;
    };
    // Every sub-category with products, "All" first; their placeholder while loading; none
    // while no product is shown.
    o.tabsShown = [c] { return c->isLoading.value() || !c->visibleRows.empty(); };
    o.selectedTab = [c] { return c->selectedTab.value(); };
    o.onTab = [c](const QString& id) { c->selectTab(id); };
    // The selected tab and the loading flag are what the tab callbacks above read, so a change to
    // either has to redraw the strip.
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->isLoading); };
    o.isLoading = [c] { return c->isLoading.value(); };
    // Fifteen placeholder rows while the catalogue loads.
    o.skeleton = [](QWidget* parent) -> QWidget* {
        auto* holder = new QWidget(parent);
        auto* v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(qRound(customSizeScaler(10)));
        for (int i = 0; i < 15; ++i)
            v->addWidget(new ShimmerListRow(holder, true));
        v->addStretch(1);
        return holder;
    };
    o.isEmpty = [c] { return c->visibleRows.empty(); };
    o.cards = [&view, c](QVBoxLayout* into, QWidget* holder) {
        // Just the current page's rows get widgets. The emptiness test above looks at the filtered
        // rows as a whole instead.
        for (const WasteCatalogueRow& r : c->pageRows()) {
            // Copied out of the row because the handlers below capture it by value and run long
            // after this loop has ended.
            const QString id = r.product.id;
            // Decides the card's type as well as its contents: the configured branch below relies
            // on the card being a push button, and ends with its own continue so that no count box
            // is added.
            const bool configured = c->needsConfiguration(id);
            // A product with choices opens the product pop-up from anywhere on its row.
            QWidget* card = configured ? static_cast<QWidget*>(kit::listing_card::tappable(QStringLiteral("wasteProduct_") + id, holder))
                                       : kit::listing_card::plain(holder);
            card->setObjectName(QStringLiteral("wasteProduct_") + id);
            auto* row = new QHBoxLayout(card);
            const int side = qRound(customSizeScaler(45));
            ProductCachedNetworkImage::Options picture;
            const QString url = r.product.firstImage().trimmed();
            if (!url.isEmpty())
                picture.imageUrl = url;
            picture.width = side;
            picture.height = side;
            auto* image = new ProductCachedNetworkImage(std::move(picture), card);
            image->setFixedSize(side, side);
            // Lets a press on the picture fall through to the card, which otherwise would not see
            // it on a tappable row.
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(image);
            auto* texts = new QVBoxLayout;
            auto* name = kit::listing_card::text(r.name, theme::TextRole::BodyStrong, card);
            name->setWordWrap(true);
            texts->addWidget(name);
            texts->addWidget(kit::listing_card::muted(AppUtils::getAmountWithCurrency(QString::number(r.unitPrice)),
                                                      theme::TextRole::Label, card));
            row->addLayout(texts, 1);
            if (configured) {
                auto* tap = qobject_cast<QPushButton*>(card);
                auto* select = new QPushButton(fw::text("Select"), card);
                select->setObjectName(QStringLiteral("wasteSelect_") + id);
                row->addWidget(select);
                // One handler for both the Select button and the row itself, so the two cannot
                // drift apart.
                const auto open = [c, id] {
                    fw::spawn(c->beginConfigurableWasteSelection(id), QStringLiteral("waste.configure"));
                };
                QObject::connect(select, &QPushButton::clicked, card, open);
                QObject::connect(tap, &QPushButton::clicked, card, open);
                kit::listing_card::passClicks(card);
                into->addWidget(card);
                continue;
            }
            // Round minus and plus either side of the count.
            const int roundButton = qRound(customSizeScaler(32));
            QToolButton* minus = kit::iconToolButton(MaterialIcon::removeCircleOutline, roundButton, AppColors::primary(),
                                                     QStringLiteral("wasteMinus_") + id, fw::text("Remove"),
                                                     [c, id] { c->minus(id); }, card);
            minus->setAutoRaise(true);
            // The count as a box to type into. The list is built again on every count change; the
            // box of the same name in the new build takes the focus back (fw::Region), and its
            // text is the count the selection holds.
            auto* qty = new QLineEdit(QString::number(c->countOf(id)), card);
            qty->setObjectName(QStringLiteral("wasteQty_") + id);
            qty->setPlaceholderText(QStringLiteral("0"));
            qty->setAlignment(Qt::AlignCenter);
            // Only a hint to on-screen keyboards. A hardware keyboard or a paste can still bring
            // in other characters, hence the check in the handler below.
            qty->setInputMethodHints(Qt::ImhDigitsOnly);
            qty->setFixedSize(qRound(customSizeScaler(80)), qRound(customSizeScaler(40)));
            // The last accepted text, which the handler falls back to. It is shared because the
            // handler outlives this pass of the loop and changes the value between calls.
            auto shownText = std::make_shared<QString>(qty->text());
            // textEdited reports the user's edits but not setText, so putting text back inside the
            // handler does not call it again. With the card as context, the connection ends when
            // the card is destroyed.
            QObject::connect(qty, &QLineEdit::textEdited, card, [c, id, qty, shownText](const QString& typed) {
                // Digits only and no more than the largest count: anything else leaves the box as it
                // was, and the selection with it (a typed count moves its bundle to the end).
                const bool digits = std::all_of(typed.begin(), typed.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
                const kit::EditValue kept = digits
                    ? kit::applyFormatters(kit::InputType::maxValueFilter(kMaxTypedCount, false, 0),
                                           kit::EditValue::atEnd(*shownText), kit::EditValue::atEnd(typed))
                    : kit::EditValue::atEnd(*shownText);
                // With 12 accepted and 12a typed, kept is 12: the box is put back to 12 with the
                // cursor at its end, and the next test returns before the selection is touched.
                // Text that comes through unchanged is not set again, which leaves the user's
                // cursor where it was.
                if (kept.text != typed) {
                    qty->setText(kept.text);
                    qty->setCursorPosition(kept.cursor);
                }
                if (kept.text == *shownText)
                    return;
                *shownText = kept.text;
                // Kept as the last step: the body watches the bundles, so a new count leads to
                // this box being replaced, and nothing here may use it afterwards.
                c->setCount(id, kept.text);
            });
            QToolButton* plus = kit::iconToolButton(MaterialIcon::addCircleOutline, roundButton, AppColors::primary(),
                                                    QStringLiteral("wastePlus_") + id, fw::text("Add"),
                                                    [c, id] { c->plus(id); }, card);
            plus->setAutoRaise(true);
            row->addWidget(minus);
            row->addWidget(qty);
            row->addWidget(plus);
            into->addWidget(card);
        }
        (void)&view;
    };
    o.pager = [c] {
        // Shown only with loaded rows that fill more than one page. The page total is held at 1 or
        // more, so a count of 0 gives a hidden pager reading one page.
        return kit::ListingPager{!c->isLoading.value() && !c->visibleRows.empty() && c->pageCount() > 1, c->page.value(),
                                 std::max(c->pageCount(), 1), QString()};
    };
    o.onPage = [c](int p) { c->setPage(p); };
    // Each value the cards, the empty state or the pager depend on has to be watched here. Without
    // the bundles, for example, plus and minus would change the selection while the boxes kept
    // their old counts.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->isLoading).watch(c->visibleRows).watch(c->bundles).watch(c->page);
    };
    // The options are moved away, so they must be complete by this point. Their callbacks hold the
    // view by reference and the controller by pointer, and both must live as long as the page.
    root->addWidget(kit::listingPage(std::move(o), &view));
}
