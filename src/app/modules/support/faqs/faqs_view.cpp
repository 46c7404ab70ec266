/*
 * Builds the FAQ screen as an app bar, a search box and a scrolling list. Typing calls the
 * controller's filterList, which replaces faqInfoList; the list region watches that value and
 * draws its tiles again.
 */
#include "app/modules/support/faqs/faqs_view.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/layout/column_scroll_area.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/expansion_custom_radio_button.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/modules/support/faqs/faqs_controller.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

int px(qreal design)
{
    return int(customSizeScaler(design));
}

} // namespace

void buildScreen(FaqsView& view)
{
    view.setObjectName(QStringLiteral("faqsView"));
    auto c = view.sharedController();
    auto* outer = kit::flatLayout<QVBoxLayout>(&view, 0);
    outer->addWidget(new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("faqs.back"), std::any{}); },
        QStringLiteral("FAQs"), {}, &view));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(px(15), px(12), px(15), 0);
    body->setSpacing(px(12));
    kit::SearchFieldOptions search;
    search.name = QStringLiteral("faqsSearch");
    search.hintText = fw::text(QStringLiteral("textSearch"));
    // The handler only asks the controller to filter; the tiles change through the watched list,
    // not from here.
    search.onChanged = [c](const QString& query) { c->filterList(query); };
    body->addWidget(new kit::CustomSearchField(&c->searchText, std::move(search), &view));

    // The tiles keep which of them are open while a search narrows and widens the list.
    auto memory = std::make_shared<kitcards::ExpansionMemory>();
    // `memory` is created outside the builder and shared by each run of it. Created inside, it
    // would start empty at each redraw and the open tiles would fold.
    auto* list = new fw::Region([c, memory](QVBoxLayout* into) {
        into->setSpacing(px(10));
        const std::vector<FaqInfo>& faqs = c->faqInfoList.value();
        // An empty list replaces the tiles with the notice and returns before the stretch is
        // added.
        if (faqs.empty()) {
            auto* none = new CustomNoRecord(CustomNoRecord::defaultTitle(),
                                            QStringLiteral("No faqInfo found against selected business type"));
            none->setObjectName(QStringLiteral("faqsEmpty"));
            into->addWidget(none);
            return;
        }
        for (const FaqInfo& faq : faqs)
            into->addWidget(ExpansionCustomRadioButton::faqEntry(faq, memory));
        // Keeps a short list at the top instead of spreading its tiles over the height.
        into->addStretch(1);
    });
    // Ties the redraw to the published list; without it a search would filter the data but leave
    // the old tiles standing.
    list->watch(c->faqInfoList);
    auto* scroll = kit::columnScrollArea(QStringLiteral("faqsScroll"));
    scroll->setWidget(list);
    body->addWidget(scroll, 1);
    outer->addLayout(body, 1);
}
