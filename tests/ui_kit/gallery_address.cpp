/*
 * Registers two gallery sections: the address bar with its tap targets and suggestion list, and
 * the search sheet in four states. No search is started here; each state is written straight into
 * the widgets' observable values, and one fixed set of rows feeds both the list and the sheets.
 * The form fields and the row list are borrowed by the widgets, so they are kept on the section's
 * box and outlive the builder function.
 */
#include "app/shell/location/address_bar.h"
#include "app/shell/location/address_search_sheet.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/theme/theme_state.h"
#include "l10n/english.h"
#include "ui_kit/gallery/gallery.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// The last row has no second value, so a prediction without one is drawn beside two that have it.
std::vector<kit::PlacePrediction> galleryAddressRows()
{
    return {{QStringLiteral("Main Boulevard, Block B, Gulberg III, Lahore"), QStringLiteral("p1")},
            {QStringLiteral("Mall Road, Lahore"), QStringLiteral("p2")},
            {QStringLiteral("Model Town Park"), std::nullopt}};
}

} // namespace

KIT_GALLERY_SECTION(address_bar, "Address bar")
{
    // Comes before the first widget, so a text looked up in a constructor is already there.
    l10n::installTranslations();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setSpacing(16);

    // The storefront's bar with locate-me and "Find Food", a typed address in it.
    auto& typed = kitgallery::keep<fw::FormField>(box, QStringLiteral("Main Boulevard, Gulberg III, Lahore"));
    // Used unchanged for the next bar too, so the two differ just in their field and in the
    // locating flag.
    kit::AddressBarOptions storefront;
    storefront.showLocateMe = true;
    storefront.width = 760;
    column->addWidget(new kit::AutoCompleteAddressBar(typed, storefront, box));

    // The same bar while locating: the ring stands in for locate-me and the button is disabled.
    auto& empty = kitgallery::keep<fw::FormField>(box);
    auto* busy = new kit::AutoCompleteAddressBar(empty, storefront, box);
    busy->model().locating.set(true);
    column->addWidget(busy);

    // The address picker: submitted on selection, so no button.
    auto& picker = kitgallery::keep<fw::FormField>(box);
    kit::AddressBarOptions pick;
    pick.submitOnSelection = true;
    pick.width = 760;
    column->addWidget(new kit::AutoCompleteAddressBar(picker, pick, box));

    // The narrow layout's tap target, empty (the hint) and with a typed address, on the bar's
    // white card.
    auto* targets = new QWidget(box);
    // The name ties the style rule to this widget; a rule without a selector would pass down to
    // the tap targets inside.
    targets->setObjectName(QStringLiteral("galleryAddressTargets"));
    targets->setAttribute(Qt::WA_StyledBackground);
    targets->setStyleSheet(QStringLiteral("#galleryAddressTargets { background: #FFFFFF; border-radius: 15px; }"));
    auto* targetRow = new QHBoxLayout(targets);
    targetRow->setContentsMargins(17, 13, 17, 13);
    // These are the fields of the two storefront bars above, so a change to either field reaches
    // both its bar and its target.
    targetRow->addWidget(new kit::AddressTapTarget(empty, {}, targets));
    targetRow->addWidget(new kit::AddressTapTarget(typed, {}, targets));
    column->addWidget(targets);

    // The floating list's card as it opens under the bar.
    auto& rows = kitgallery::keep<fw::RxList<kit::PlacePrediction>>(box, galleryAddressRows());
    auto* list = new kit::AddressSuggestionList(kit::SuggestionLook::Floating, rows, {}, box);
    // The height is asked of the list itself, so the rows have to be in it first.
    list->setFixedSize(520, list->contentHeight());
    auto* card = new QWidget(box);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setObjectName(QStringLiteral("galleryAddressCard"));
    // The colour is chosen once, while the section is built; a change of theme needs the section
    // built again.
    card->setStyleSheet(QStringLiteral("#galleryAddressCard { background: %1; border-radius: 14px; }")
                            .arg(ThemeState::instance().isDark().value() ? QStringLiteral("#1E293B") : QStringLiteral("#FFFFFF")));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->addWidget(list);
    column->addWidget(card, 0, Qt::AlignLeft);
    return box;
}

KIT_GALLERY_SECTION(address_sheet, "Address search sheet")
{
    l10n::installTranslations();
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setSpacing(12);
    const auto provider = std::make_shared<kit::SearchProvider>();
    const QString hint = QStringLiteral("Your street and street number");
    // Puts one more sheet in the row. The state is applied before the frame is made, and the
    // captures by reference hold because the lambda is called only inside this builder. All four
    // sheets share one provider.
    const auto sheetIn = [&](const std::function<void(kit::AddressSearchSheet*)>& state) {
        auto* sheet = new kit::AddressSearchSheet(provider, hint, {});
        state(sheet);
        auto* frame = new kit::AddressSheetFrame(sheet, box);
        frame->setFixedSize(300, 420);
        row->addWidget(frame);
    };
    sheetIn([](kit::AddressSearchSheet*) {}); // idle
    sheetIn([](kit::AddressSearchSheet* s) {
        s->query.text.set(QStringLiteral("Main"));
        s->searching.set(true);
    });
    sheetIn([](kit::AddressSearchSheet* s) {
        s->query.text.set(QStringLiteral("Main"));
        s->searching.set(false);
        s->suggestions.set(galleryAddressRows());
    });
    // The rows stay set while gettingDetails is on, so this sheet differs from the one before by
    // that flag alone.
    sheetIn([](kit::AddressSearchSheet* s) {
        s->query.text.set(QStringLiteral("Main"));
        s->searching.set(false);
        s->suggestions.set(galleryAddressRows());
        s->gettingDetails.set(true);
    });
    row->addStretch(1);
    return box;
}
