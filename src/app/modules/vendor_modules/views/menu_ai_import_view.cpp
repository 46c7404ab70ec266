/*
 * Draws the menu import as up to three step cards: JSON input, product review and import. The
 * controller holds all the state, and the sections are plain functions that build widgets from its
 * current values. A change to a watched field rebuilds the body, so widgets are short-lived and
 * keep nothing of their own. The two texts being typed are the exception: the JSON text is kept in
 * step by a subscription, and the search uses a form field that lives outside the body. The prompt
 * template opens from several places as a separate sheet.
 */
#include "app/base/number_format.h"
#include "app/modules/vendor_modules/views/menu_ai_import_view.h"

#include "app/custom_widgets/cards/tone_box.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/dialogs/file_choice.h"
#include "app/custom_widgets/menus/app_bar_menu.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_back.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtGui/QIcon>

namespace menu_ai_import_view {
namespace {

namespace card = kit::listing_card;
using theme::TextRole;

// The filter takes .txt beside .json, so a result saved as plain text can be picked too. The task
// is passed on to the caller without being awaited here.
class JsonFileDialogChooser final : public MenuJsonFileChooser {
public:
    QCoro::Task<QStringList> chooseJsonFiles() override
    {
        return kit::chooseExistingFiles({QStringLiteral("Select JSON File"), QStringLiteral("menuImportFileDialog"),
                                         QStringLiteral("Menu files (*.json *.txt *.JSON *.TXT)"), true});
    }
};

// A box of fixed height scrolls a long text inside itself instead of stretching the page. The
// sections use it both for the editable JSON and for read-only previews, errors and the prompt.
QPlainTextEdit* monoBox(const QString& name, int height, bool readOnly, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->setFixedHeight(height);
    box->setReadOnly(readOnly);
    return box;
}

QLabel* line(const QString& text, const QString& name, TextRole role, QWidget* parent)
{
    QLabel* l = card::text(text, role, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// Declared ahead because openPrompt is used by the sections that follow, while the definition
// stands at the end, after them.
QCoro::Task<void> showPrompt();

// Bridges from a plain click handler to the coroutine, so buttons and menu entries can share one
// way to open the sheet.
void openPrompt()
{
    fw::spawn(showPrompt(), QStringLiteral("menuImport.prompt"));
}

// The section's card with its title at the left and the title row's controls at the right.
QFrame* section(const QString& title, const QString& name, QWidget* holder, QVBoxLayout*& column, QHBoxLayout*& titleRow)
{
    // column and titleRow are outputs: the caller passes null pointers and gets the layouts made
    // here. The card has holder as its parent but is not yet in a layout, so the caller still has
    // to add the returned frame.
    QFrame* box = card::plain(holder);
    box->setObjectName(name);
    column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    column->setSpacing(theme::space::m);
    titleRow = new QHBoxLayout;
    titleRow->setSpacing(theme::space::m);
    // The stretch of 1 gives the title the spare width, which pushes controls added later to the
    // right edge. The label's name is derived from the card's: "menuImportInput" gives
    // "menuImportInputTitle".
    titleRow->addWidget(line(title, name + QStringLiteral("Title"), TextRole::BodyStrong, box), 1);
    column->addLayout(titleRow);
    return box;
}

// Kept as a function so that the menus of the input and the review cards offer the same entry.
kit::AppBarMenuEntry promptEntry()
{
    return {QStringLiteral("?"), fw::text("View Prompt Template"), QStringLiteral("view_prompt"), [] { openPrompt(); }};
}

QToolButton* overflow(const QString& name, std::vector<kit::AppBarMenuEntry> entries, QWidget* parent)
{
    kit::AppBarMenuOptions m;
    m.objectName = name;
    m.entries = std::move(entries);
    return kit::appBarMenu(std::move(m), parent);
}

// shownIndex is the position in filteredProducts, not in products. If the filter holds {4, 9}, the
// card for products[9] has shownIndex 1 and is named "menuImportProduct_1". The same 1 goes to
// editProduct and removeProduct, so both must be given positions in the filtered list.
QWidget* productCard(MenuAIImportController* c, int shownIndex, const AIProductData& p, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    box->setObjectName(QStringLiteral("menuImportProduct_%1").arg(shownIndex));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    auto* column = new QVBoxLayout;
    column->setSpacing(theme::space::s);
    column->addWidget(line(p.productName, QStringLiteral("menuImportProductName_%1").arg(shownIndex), TextRole::BodyStrong, box));
    if (p.description && !p.description->isEmpty()) {
        QLabel* d = card::muted(*p.description, TextRole::Label, box);
        d->setObjectName(QStringLiteral("menuImportProductDescription_%1").arg(shownIndex));
        d->setWordWrap(true);
        // Limits the description to about two lines: with a line spacing of 18 pixels the limit is
        // 18 * 2 + 2 = 38. Longer text is cut off at that height, which keeps one wordy product
        // from pushing the others away.
        d->setMaximumHeight(d->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(d);
    }
    auto* chips = new QHBoxLayout;
    chips->setSpacing(theme::space::m);
    // Captures by reference, which is fine only because it is called within this function and
    // never stored. The kind becomes part of the object name: "Price" on card 3 gives
    // "menuImportPrice_3", so two chips on a card need different kinds.
    const auto chip = [&](const QString& text, const char* kind, std::function<QColor()> colour) {
        chips->addWidget(kit::colourChip(text, std::move(colour),
                                         QStringLiteral("menuImport%1_%2").arg(QLatin1String(kind)).arg(shownIndex), box));
    };
    // The rounding concerns the chip alone; the product is const here and keeps its exact price.
    chip(QStringLiteral("Price: ") + number_format::withCurrency(QString::number(p.basePrice.roundedHalfAwayFromZero())),
         "Price", [] { return AppColors::primary(); });
    // The flag and the optional variations are separate fields, so the flag can be set while the
    // variations are absent. The chip then reads "Variations: 0" instead of reading an empty
    // optional.
    if (p.hasVariations)
        chip(QStringLiteral("Variations: %1").arg(p.variations ? p.variations->variants.size() : 0), "Variations",
             [] { return AppColors::reportCurrentStock(); });
    if (p.hasOptionGroups)
        chip(QStringLiteral("Options: %1 groups").arg(p.optionGroups.size()), "Options",
             [] { return AppColors::instance().success; });
    if (p.category && !p.category->isEmpty())
        chip(*p.category, "Category", [] { return AppColors::reportAverageCost(); });
    chips->addStretch();
    column->addLayout(chips);
    if (p.isSynced) {
        QLabel* synced = kit::colourChip(QStringLiteral("✓ Data Synced"), [] { return AppColors::instance().success; },
                                         QStringLiteral("menuImportSynced_%1").arg(shownIndex), box);
        column->addWidget(synced, 0, Qt::AlignLeft);
    }
    row->addLayout(column, 1);
    // A synced product is in the catalogue already: its edit stays in place, greyed, and says why.
    QToolButton* edit = kit::withToolTip(kit::iconToolButton(
        MaterialIcon::edit, 20, AppColors::primary(), QStringLiteral("menuImportEdit_%1").arg(shownIndex),
        p.isSynced ? QStringLiteral("Product already synced. Cannot edit.") : fw::text("Edit"),
        [c, shownIndex] { fw::spawn(c->editProduct(shownIndex), QStringLiteral("menuImport.edit")); }, box));
    kitlooks::bareIconButton(edit);
    // The button is disabled and not left out, so the rows keep their shape and the tooltip can
    // give the reason.
    edit->setEnabled(!p.isSynced);
    row->addWidget(edit, 0, Qt::AlignVCenter);
    // Removal does not depend on isSynced, so a synced product can still be taken off this list.
    QToolButton* remove = kit::withToolTip(kit::iconToolButton(
        MaterialIcon::deleteOutline, 20, AppColors::instance().danger, QStringLiteral("menuImportRemove_%1").arg(shownIndex),
        fw::text("Remove"), [c, shownIndex] { fw::spawn(c->removeProduct(shownIndex), QStringLiteral("menuImport.remove")); },
        box));
    kitlooks::bareIconButton(remove);
    row->addWidget(remove, 0, Qt::AlignVCenter);
    return box;
}

// The look comes from the controller's inputMethod at build time. A click only reports the wanted
// method; the body watches inputMethod and builds both tabs anew, which moves the highlight. The
// method text must match what inputSection compares against, "paste" for the first tab.
QPushButton* inputTab(MenuAIImportController* c, const QString& text, const QString& name, const QString& method, QWidget* parent)
{
    auto* tab = new QPushButton(text, parent);
    tab->setObjectName(name);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setCheckable(true);
    tab->setFixedHeight(theme::height::tabStrip);
    const bool chosen = c->inputMethod.value() == method;
    tab->setChecked(chosen);
    if (chosen)
        kitlooks::filledAction(tab);
    else
        kitlooks::filterChip(tab, false);
    QObject::connect(tab, &QPushButton::clicked, tab, [c, method] { c->switchInputMethod(method); });
    return tab;
}

// Builds the first step from top to bottom: the help button, the foldable guide, the two tabs, the
// controls of the chosen method and, last, any parse error.
void inputSection(MenuAIImportController* c, QVBoxLayout* into, QWidget* holder)
{
    QVBoxLayout* column = nullptr;
    QHBoxLayout* titleRow = nullptr;
    into->addWidget(section(fw::text("Step 1: Upload AI Analysis Result (JSON)"), QStringLiteral("menuImportInput"), holder,
                            column, titleRow));
    // The layout's parent widget is the card made by section. New widgets get it as their parent,
    // and connections use it as their context, so both end when the card is rebuilt.
    QWidget* box = column->parentWidget();
    QToolButton* help = kit::withToolTip(kit::iconToolButton(MaterialIcon::helpOutline, 20, AppColors::primary(),
                                                             QStringLiteral("menuImportPromptHelp"),
                                                             QStringLiteral("View AI Prompt Template"), [] { openPrompt(); }, box));
    kitlooks::bareIconButton(help);
    titleRow->addWidget(help);

    // The "How to use" bar folds its four steps away; it starts folded.
    const bool expanded = c->showHowToUse.value();
    QPushButton* how = card::tappable(QStringLiteral("menuImportHowToUse"), box);
    how->setMinimumHeight(theme::height::field);
    auto* howRow = new QHBoxLayout(how);
    howRow->setContentsMargins(theme::space::l, theme::space::s, theme::space::l, theme::space::s);
    howRow->addWidget(card::inked(fw::text("How to use"), TextRole::BodyStrong, AppColors::primary(), how), 1);
    auto* arrow = new QLabel(how);
    arrow->setObjectName(QStringLiteral("menuImportHowToUseArrow"));
    arrow->setPixmap(materialicons::pixmap(expanded ? MaterialIcon::expandLess : MaterialIcon::expandMore, 20,
                                           AppColors::primary(), arrow->devicePixelRatioF()));
    howRow->addWidget(arrow);
    // Called once the label and the arrow are in place, so that a press on either of them counts
    // as a press on the bar beneath.
    card::passClicks(how);
    // The click only flips the field. The body watches it, so the steps and the arrow change
    // through a rebuild and not by hand here.
    QObject::connect(how, &QPushButton::clicked, box, [c] { c->showHowToUse.set(!c->showHowToUse.value()); });
    column->addWidget(how);
    if (expanded)
        column->addWidget(line(QStringLiteral("1. Use any AI tool (ChatGPT, Claude, etc.) to analyze your menu image\n"
                                              "2. Copy the prompt template (click help icon above)\n"
                                              "3. Paste the prompt and menu image to AI tool\n"
                                              "4. Copy the JSON result and paste below, or upload JSON file"),
                               QStringLiteral("menuImportHowToUseSteps"), TextRole::Label, box));

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    tabs->addWidget(inputTab(c, fw::text("Paste JSON"), QStringLiteral("menuImportPasteTab"), QStringLiteral("paste"), box), 1);
    tabs->addWidget(
        inputTab(c, fw::text("Upload JSON File"), QStringLiteral("menuImportFileTab"), QStringLiteral("file"), box), 1);
    column->addLayout(tabs);

    // The example goes into the controller and not into a widget. If the paste box is showing, the
    // subscription made in menuAIImportPage brings the new text into it.
    const auto menu = [c, box] {
        return overflow(QStringLiteral("menuImportInputMenu"),
                        {promptEntry(),
                         {QStringLiteral("⬇"), fw::text("Load Example Template"), QStringLiteral("load_example"),
                          [c] { c->downloadJSONTemplate(); }}},
                        box);
    };
    // Every value other than "paste" leads to the file controls, so there is no state in which the
    // card has neither.
    const bool paste = c->inputMethod.value() == QLatin1String("paste");
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    if (paste) {
        QPlainTextEdit* text = monoBox(QStringLiteral("menuImportJsonInput"), 400, false, box);
        text->setPlaceholderText(fw::text("Paste JSON data here..."));
        // The text is filled in before the signal is connected, so building the box does not write
        // back to jsonText. From then on each edit goes straight to the controller, which is why a
        // rebuild of the card loses no typing.
        text->setPlainText(c->jsonText.value());
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [c, text] { c->jsonText.set(text->toPlainText()); });
        column->addWidget(text);
        QPushButton* parse = kit::primaryButton(c->isParsing.value() ? fw::text("Parsing...") : fw::text("Parse JSON"),
                                                QStringLiteral("menuImportParse"), box);
        // While a parse runs the button says so and takes no press.
        parse->setEnabled(!c->isParsing.value());
        // The parse reads the controller's jsonText, not this widget, so it needs no pointer to
        // the text box.
        QObject::connect(parse, &QPushButton::clicked, box,
                         [c] { fw::spawn(c->parseJSONFromText(), QStringLiteral("menuImport.parse")); });
        actions->addWidget(parse);
    } else {
        QPushButton* select = kit::primaryButton(fw::text("Select JSON File"), QStringLiteral("menuImportSelectFile"), box);
        select->setIcon(QIcon(materialicons::pixmap(MaterialIcon::upload, 18, AppColors::staticWhite(), select->devicePixelRatioF())));
        QObject::connect(select, &QPushButton::clicked, box,
                         [c] { fw::spawn(c->parseJSONFromFile(), QStringLiteral("menuImport.file")); });
        actions->addWidget(select);
    }
    // Added after the branch, so the menu with the prompt and the example is there for both input
    // methods.
    actions->addWidget(menu());
    column->addLayout(actions);
    // With the file method the loaded text is shown for reading only; it is the same jsonText that
    // the paste box edits. Nothing is drawn while the text is empty.
    if (!paste && !c->jsonText.value().isEmpty()) {
        QPlainTextEdit* preview = monoBox(QStringLiteral("menuImportJsonPreview"), 300, true, box);
        preview->setPlainText(c->jsonText.value());
        column->addWidget(preview);
    }
    if (!c->parseError.value().isEmpty())
        column->addWidget(kit::toneBox(c->parseError.value(), ToneBox::failure, QStringLiteral("menuImportParseError"), box));
}

// The search field is passed in from the page and not made here, because this card is rebuilt
// whenever the products change and a field made here would start over each time.
void reviewSection(MenuAIImportController* c, fw::FormField* search, QVBoxLayout* into, QWidget* holder)
{
    QVBoxLayout* column = nullptr;
    QHBoxLayout* titleRow = nullptr;
    into->addWidget(
        section(fw::text("Step 2: Review Extracted Products"), QStringLiteral("menuImportReview"), holder, column, titleRow));
    QWidget* box = column->parentWidget();
    QPushButton* editJson = kit::outlinedButton(fw::text("Edit JSON"), QStringLiteral("menuImportEditJson"), box);
    QObject::connect(editJson, &QPushButton::clicked, box, [c] { c->toggleView(); });
    titleRow->addWidget(editJson);
    QPushButton* add = kit::primaryButton(fw::text("Add Product"), QStringLiteral("menuImportAddProduct"), box);
    QObject::connect(add, &QPushButton::clicked, box, [c] { c->addProduct(); });
    titleRow->addWidget(add);
    titleRow->addWidget(overflow(QStringLiteral("menuImportReviewMenu"), {promptEntry()}, box));

    column->addWidget(line(fw::text("Search Products"), QStringLiteral("menuImportSearchLabel"), TextRole::Label, box));
    kit::SearchFieldOptions options;
    options.name = QStringLiteral("menuImportSearch");
    options.hintText = fw::text("Search by name, description, or category");
    // Typing goes to the controller, which holds the filter. The list below redraws when
    // filteredProducts changes, without this card being rebuilt.
    options.onChanged = [c](const QString& text) { c->setSearch(text); };
    column->addWidget(new kit::CustomSearchField(search, std::move(options), box));

    // Only the cards follow the search, so the box keeps its text and focus while it filters.
    auto* list = new fw::Region(
        [c](QVBoxLayout* cards) {
            QWidget* parent = cards->parentWidget();
            cards->setSpacing(theme::space::m);
            const auto& all = c->products.value();
            const auto& shown = c->filteredProducts.value();
            if (shown.empty())
                cards->addWidget(line(fw::text("No products found matching your search"), QStringLiteral("menuImportNoMatch"),
                                      TextRole::Body, parent),
                                 0, Qt::AlignHCenter);
            // filteredProducts holds indexes into products, and the two lists are separate fields
            // that may briefly disagree. If products has shrunk to 4 entries while the filter
            // still holds index 4, that entry is skipped. The card gets i, the place in the
            // filter, so the numbers of the other cards stay right even when one is skipped.
            for (int i = 0; i < int(shown.size()); ++i)
                if (shown[size_t(i)] >= 0 && size_t(shown[size_t(i)]) < all.size())
                    cards->addWidget(productCard(c, i, all[size_t(shown[size_t(i)])], parent));
        },
        box);
    list->setObjectName(QStringLiteral("menuImportProducts"));
    // Only the filter is watched here. A change to products itself is watched by the page body,
    // which rebuilds the whole card and this region with it.
    list->watch(c->filteredProducts);
    column->addWidget(list);
}

// Depends on there being products and not on the review being open, so it also stands below the
// JSON input when products are already held.
void importSection(MenuAIImportController* c, QVBoxLayout* into, QWidget* holder)
{
    QVBoxLayout* column = nullptr;
    QHBoxLayout* titleRow = nullptr;
    into->addWidget(section(fw::text("Step 3: Import Products"), QStringLiteral("menuImportImport"), holder, column, titleRow));
    QWidget* box = column->parentWidget();
    QFrame* counts = card::tinted(AppColors::primary(), box);
    counts->setObjectName(QStringLiteral("menuImportSummaryBox"));
    auto* countsRow = new QVBoxLayout(counts);
    countsRow->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    countsRow->addWidget(line(c->getProductSummary(), QStringLiteral("menuImportSummary"), TextRole::Label, counts));
    column->addWidget(counts);
    if (!c->importMessage.value().isEmpty())
        column->addWidget(kit::toneBox(c->importMessage.value(), ToneBox::success, QStringLiteral("menuImportMessage"), box));
    if (!c->importError.value().isEmpty()) {
        column->addWidget(kit::toneBox(c->importError.value(), ToneBox::failure, QStringLiteral("menuImportError"), box));
        // An error of several lines is repeated in a read-only text box, where it can be scrolled,
        // selected and copied. A message without a line break, such as "Import failed", gets the
        // coloured box alone.
        if (c->importError.value().contains(QLatin1Char('\n'))) {
            QPlainTextEdit* all = monoBox(QStringLiteral("menuImportErrorText"), 200, true, box);
            all->setPlainText(c->importError.value());
            column->addWidget(all);
        }
    }
    // The label and the enabled state both come from isImporting. The body watches that field, so
    // the button is rebuilt when an import starts and again when it ends.
    QPushButton* go = kit::primaryButton(c->isImporting.value() ? fw::text("Importing...") : fw::text("Import All Products"),
                                         QStringLiteral("menuImportImportAll"), box);
    go->setEnabled(!c->isImporting.value());
    QObject::connect(go, &QPushButton::clicked, box,
                     [c] { fw::spawn(c->importAllProducts(), QStringLiteral("menuImport.import")); });
    column->addWidget(go, 0, Qt::AlignRight);
}

// The sheet is only for reading and copying, so its bool result has no meaning to the caller and
// is dropped after the await.
QCoro::Task<void> showPrompt()
{
    kit::SheetSetup<bool> sheet;
    sheet.title = fw::text("AI Prompt Template");
    sheet.names = QStringLiteral("menuImportPrompt");
    // The body is made by a callable with the parent handed in, so the widgets are created when
    // the sheet asks for them and belong to it.
    sheet.body = [](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        auto* body = new QWidget(parent);
        auto* column = new QVBoxLayout(body);
        column->addWidget(line(fw::text("Copy this prompt and use it with ChatGPT, Claude, or any AI tool:"),
                               QStringLiteral("menuImportPromptLead"), TextRole::Label, body));
        QPlainTextEdit* text = monoBox(QStringLiteral("menuImportPromptText"), 420, true, body);
        text->setPlainText(MenuAIImportController::getPromptTemplate());
        text->setMinimumWidth(640);
        column->addWidget(text);
        return body;
    };
    sheet.primaryText = fw::text("Close");
    // The sheet's main button needs a task that yields a result; this one finishes at once with
    // true, with no work to wait for.
    sheet.primary = []() -> QCoro::Task<std::optional<bool>> { co_return true; };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    co_await std::move(opened);
}

} // namespace
} // namespace menu_ai_import_view

// Gives out the file chooser as its interface, with a new one for each call, and keeps the dialog
// class private to this file.
std::shared_ptr<MenuJsonFileChooser> menuJsonFileDialog()
{
    return std::make_shared<menu_ai_import_view::JsonFileDialogChooser>();
}

QWidget* menuAIImportPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<MenuAIImportController>();
    MenuAIImportController* c = controller.get();
    kit::ListingPageOptions o = kit::listingBackToController(
        c, QStringLiteral("menuImport"), fw::text("Import Products from Menu Image"), QStringLiteral("MenuAIImportView"));
    // The search belongs to the review of the products, inside its card.
    o.searchField = false;
    // Made once for each page, starting from the controller's current search text. It lives
    // outside the body, so a rebuild of the review card puts the same text back into the new
    // search box.
    auto search = std::make_shared<fw::FormField>(c->searchText.value());
    o.isLoading = [] { return false; };
    o.error = [] { return QString(); };
    // The page is not empty even without products, since the input card is where they come from.
    // Returning true here would put the empty text in place of that card.
    o.isEmpty = [] { return false; };
    // The state picks the cards. With the input open and no products only step 1 shows; once there
    // are products, step 3 joins it. With the input closed, steps 2 and 3 show together if there
    // are products.
    o.cards = [c, search](QVBoxLayout* into, QWidget* holder) {
        if (c->showJsonInput.value())
            menu_ai_import_view::inputSection(c, into, holder);
        else if (!c->products.value().empty())
            menu_ai_import_view::reviewSection(c, search.get(), into, holder);
        if (!c->products.value().empty())
            menu_ai_import_view::importSection(c, into, holder);
    };
    // Neither text box is watched: typing must not rebuild it under the cursor.
    o.watchBody = [c](fw::Region& body) {
        // Each field that a section reads while building belongs in this list, or its change stays
        // invisible until another one triggers a rebuild. jsonText is left out and handled by the
        // subscription below, and filteredProducts is watched by the review's own region.
        body.watch(c->showJsonInput)
            .watch(c->inputMethod)
            .watch(c->products)
            .watch(c->parseError)
            .watch(c->importError)
            .watch(c->importMessage)
            .watch(c->isImporting)
            .watch(c->isParsing)
            .watch(c->showHowToUse);
    };
    QWidget* page = kit::listingPage(std::move(o), nullptr);
    // The example template is written into the box while it shows.
    auto* keep = new QObject(page);
    // Typing comes back here as well: the box sets jsonText, which calls this subscriber. The
    // comparison ends that loop, and without it setPlainText would reset the cursor and the undo
    // history at each key. The box is looked up by name each time because rebuilds replace it;
    // under the file method none is found and nothing happens.
    auto follow = std::make_shared<fw::Subscription>(c->jsonText.subscribe([page](const QString& text) {
        for (auto* box : page->findChildren<QPlainTextEdit*>(QStringLiteral("menuImportJsonInput")))
            if (box->toPlainText() != text)
                box->setPlainText(text);
    }));
    // The handler's body is empty and its captures do the work. The connection owns the
    // controller, the subscription and the search field until the keep object, a child of the
    // page, is destroyed. Dropping the subscription with the page matters because its callback
    // holds a plain page pointer, and the sections rely on the controller outliving their widgets.
    QObject::connect(keep, &QObject::destroyed, [controller, follow, search] {});
    return page;
}
