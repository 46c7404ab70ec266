#include "app/base/number_format.h"
#include "app/modules/vendor_modules/views/menu_ai_import_view.h"

#include "app/custom_widgets/dialogs/file_choice.h"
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

namespace menu_ai_import_view {
namespace {

namespace card = kit::listing_card;
using theme::TextRole;

class JsonFileDialogChooser final : public MenuJsonFileChooser {
public:
    QCoro::Task<QStringList> chooseJsonFiles() override
    {
        return kit::chooseExistingFiles({QStringLiteral("Select JSON File"), QStringLiteral("menuImportFileDialog"),
                                         QStringLiteral("Menu files (*.json *.txt *.JSON *.TXT)"), true});
    }
};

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

QFrame* section(const QString& title, const QString& name, QWidget* holder, QVBoxLayout*& column)
{
    QFrame* box = card::plain(holder);
    box->setObjectName(name);
    column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    column->setSpacing(theme::space::m);
    column->addWidget(line(title, name + QStringLiteral("Title"), TextRole::BodyStrong, box));
    return box;
}

QWidget* productCard(MenuAIImportController* c, int shownIndex, const AIProductData& p, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    box->setObjectName(QStringLiteral("menuImportProduct_%1").arg(shownIndex));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    auto* column = new QVBoxLayout;
    column->addWidget(line(p.productName, QStringLiteral("menuImportProductName_%1").arg(shownIndex), TextRole::BodyStrong, box));
    if (p.description && !p.description->isEmpty()) {
        QLabel* d = card::muted(*p.description, TextRole::Label, box);
        d->setWordWrap(true);
        d->setMaximumHeight(d->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(d);
    }
    QStringList chips{QStringLiteral("Price: ") + number_format::withCurrency(QString::number(p.basePrice.roundedHalfAwayFromZero()))};
    if (p.hasVariations)
        chips << QStringLiteral("Variations: %1").arg(p.variations ? p.variations->variants.size() : 0);
    if (p.hasOptionGroups)
        chips << QStringLiteral("Options: %1 groups").arg(p.optionGroups.size());
    if (p.category && !p.category->isEmpty())
        chips << *p.category;
    if (p.isSynced)
        chips << QStringLiteral("✓ Data Synced");
    QLabel* facts = card::muted(chips.join(QStringLiteral("  ·  ")), TextRole::Label, box, 600);
    facts->setObjectName(QStringLiteral("menuImportProductChips_%1").arg(shownIndex));
    column->addWidget(facts);
    row->addLayout(column, 1);
    // A synced product is in the catalogue already: its card offers no second edit.
    if (!p.isSynced) {
        QPushButton* edit = kit::primaryButton(fw::text("Edit"), QStringLiteral("menuImportEdit_%1").arg(shownIndex), box);
        edit->setToolTip(QStringLiteral("Open in the product editor"));
        QObject::connect(edit, &QPushButton::clicked, box,
                         [c, shownIndex] { fw::spawn(c->editProduct(shownIndex), QStringLiteral("menuImport.edit")); });
        row->addWidget(edit);
    }
    QPushButton* remove = kit::primaryButton(fw::text("Remove"), QStringLiteral("menuImportRemove_%1").arg(shownIndex), box);
    remove->setToolTip(fw::text("Remove"));
    QObject::connect(remove, &QPushButton::clicked, box,
                     [c, shownIndex] { fw::spawn(c->removeProduct(shownIndex), QStringLiteral("menuImport.remove")); });
    row->addWidget(remove);
    return box;
}

void inputSection(MenuAIImportController* c, QVBoxLayout* into, QWidget* holder)
{
    QVBoxLayout* column = nullptr;
    into->addWidget(
        section(fw::text("Step 1: Upload AI Analysis Result (JSON)"), QStringLiteral("menuImportInput"), holder, column));
    QWidget* box = column->parentWidget();
    auto* how =
        kit::primaryButton((c->showHowToUse.value() ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) + fw::text("How to use"),
                           QStringLiteral("menuImportHowToUse"), box);
    QObject::connect(how, &QPushButton::clicked, box, [c] { c->showHowToUse.set(!c->showHowToUse.value()); });
    column->addWidget(how, 0, Qt::AlignLeft);
    if (c->showHowToUse.value())
        column->addWidget(line(QStringLiteral("1. Use any AI tool (ChatGPT, Claude, etc.) to analyze your menu image\n"
                                              "2. Copy the prompt template (click help icon above)\n"
                                              "3. Paste the prompt and menu image to AI tool\n"
                                              "4. Copy the JSON result and paste below, or upload JSON file"),
                               QStringLiteral("menuImportHowToUseSteps"), TextRole::Label, box));
    const bool paste = c->inputMethod.value() == QLatin1String("paste");
    QPlainTextEdit* text = monoBox(paste ? QStringLiteral("menuImportJsonInput") : QStringLiteral("menuImportJsonPreview"),
                                   paste ? 400 : 300, !paste, box);
    text->setPlaceholderText(fw::text("Paste JSON data here..."));
    text->setPlainText(c->jsonText.value());
    if (paste)
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [c, text] { c->jsonText.set(text->toPlainText()); });
    if (paste || !c->jsonText.value().isEmpty())
        column->addWidget(text);
    else
        text->deleteLater();
    if (!c->parseError.value().isEmpty()) {
        QLabel* error =
            line(QStringLiteral("⚠ ") + c->parseError.value(), QStringLiteral("menuImportParseError"), TextRole::Label, box);
        column->addWidget(error);
    }
}

void reviewSection(MenuAIImportController* c, QVBoxLayout* into, QWidget* holder)
{
    QVBoxLayout* column = nullptr;
    into->addWidget(section(fw::text("Step 2: Review Extracted Products"), QStringLiteral("menuImportReview"), holder, column));
    QWidget* box = column->parentWidget();
    const auto& all = c->products.value();
    const auto& shown = c->filteredProducts.value();
    if (shown.empty())
        column->addWidget(
            line(fw::text("No products found matching your search"), QStringLiteral("menuImportNoMatch"), TextRole::Body, box));
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[size_t(i)] >= 0 && size_t(shown[size_t(i)]) < all.size())
            column->addWidget(productCard(c, i, all[size_t(shown[size_t(i)])], box));
}

void importSection(MenuAIImportController* c, QVBoxLayout* into, QWidget* holder)
{
    QVBoxLayout* column = nullptr;
    into->addWidget(section(fw::text("Step 3: Import Products"), QStringLiteral("menuImportImport"), holder, column));
    QWidget* box = column->parentWidget();
    column->addWidget(line(c->getProductSummary(), QStringLiteral("menuImportSummary"), TextRole::Label, box));
    if (!c->importMessage.value().isEmpty())
        column->addWidget(
            line(QStringLiteral("✓ ") + c->importMessage.value(), QStringLiteral("menuImportMessage"), TextRole::Label, box));
    if (!c->importError.value().isEmpty()) {
        column->addWidget(
            line(QStringLiteral("⚠ ") + c->importError.value(), QStringLiteral("menuImportError"), TextRole::Label, box));
        if (c->importError.value().contains(QLatin1Char('\n'))) {
            QPlainTextEdit* all = monoBox(QStringLiteral("menuImportErrorText"), 200, true, box);
            all->setPlainText(c->importError.value());
            column->addWidget(all);
        }
    }
    QPushButton* go = kit::primaryButton(c->isImporting.value() ? fw::text("Importing...") : fw::text("Import All Products"),
                                         QStringLiteral("menuImportImportAll"), box);
    go->setEnabled(!c->isImporting.value());
    QObject::connect(go, &QPushButton::clicked, box,
                     [c] { fw::spawn(c->importAllProducts(), QStringLiteral("menuImport.import")); });
    column->addWidget(go, 0, Qt::AlignRight);
}

QCoro::Task<void> showPrompt()
{
    kit::SheetSetup<bool> sheet;
    sheet.title = fw::text("AI Prompt Template");
    sheet.names = QStringLiteral("menuImportPrompt");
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
    sheet.primary = []() -> QCoro::Task<std::optional<bool>> { co_return true; };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    co_await std::move(opened);
}

} // namespace
} // namespace menu_ai_import_view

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
    o.searchPlaceholder = fw::text("Search by name, description, or category");
    o.onSearch = [c](const QString& text) { c->setSearch(text); };
    o.searchText = &c->searchText;
    const auto inInput = [c] { return c->showJsonInput.value(); };
    const auto inReview = [c] { return !c->showJsonInput.value() && !c->products.value().empty(); };
    // The pair of tabs choosing how the JSON comes in, the one in use filled.
    const auto inputTab = [c, inInput](const QString& text, const QString& objectName, const QString& method) {
        return kit::ListingAction{text,
                                  objectName,
                                  [c, method] { c->switchInputMethod(method); },
                                  false,
                                  {},
                                  inInput,
                                  [c, method] { return c->inputMethod.value() == method; }};
    };
    o.actions = {
        inputTab(fw::text("Paste JSON"), QStringLiteral("menuImportPasteTab"), QStringLiteral("paste")),
        inputTab(fw::text("Upload JSON File"), QStringLiteral("menuImportFileTab"), QStringLiteral("file")),
        {fw::text("Parse JSON"), QStringLiteral("menuImportParse"),
         [c] { fw::spawn(c->parseJSONFromText(), QStringLiteral("menuImport.parse")); }, true,
         [c] { return c->isParsing.value() ? fw::text("Parsing...") : fw::text("Parse JSON"); },
         [c] { return c->showJsonInput.value() && c->inputMethod.value() == QLatin1String("paste"); }},
        {fw::text("Select JSON File"),
         QStringLiteral("menuImportSelectFile"),
         [c] { fw::spawn(c->parseJSONFromFile(), QStringLiteral("menuImport.file")); },
         true,
         {},
         [c] { return c->showJsonInput.value() && c->inputMethod.value() == QLatin1String("file"); }},
        {fw::text("Edit JSON"), QStringLiteral("menuImportEditJson"), [c] { c->toggleView(); }, false, {}, inReview},
        {fw::text("Add Product"), QStringLiteral("menuImportAddProduct"), [c] { c->addProduct(); }, true, {}, inReview},
    };
    o.menu = {{.icon = QStringLiteral("?"),
               .text = fw::text("View Prompt Template"),
               .value = QStringLiteral("view_prompt"),
               .onPick = [] { fw::spawn(menu_ai_import_view::showPrompt(), QStringLiteral("menuImport.prompt")); }},
              {.icon = QStringLiteral("⬇"),
               .text = fw::text("Load Example Template"),
               .value = QStringLiteral("load_example"),
               .onPick = [c] { c->downloadJSONTemplate(); }}};
    o.isLoading = [] { return false; };
    o.error = [] { return QString(); };
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        if (c->showJsonInput.value())
            menu_ai_import_view::inputSection(c, into, holder);
        else if (!c->products.value().empty())
            menu_ai_import_view::reviewSection(c, into, holder);
        if (!c->products.value().empty())
            menu_ai_import_view::importSection(c, into, holder);
    };
    // The text box is not watched: typing must not rebuild it under the cursor.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->showJsonInput)
            .watch(c->inputMethod)
            .watch(c->products)
            .watch(c->filteredProducts)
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
    auto follow = std::make_shared<fw::Subscription>(c->jsonText.subscribe([page](const QString& text) {
        for (auto* box : page->findChildren<QPlainTextEdit*>(QStringLiteral("menuImportJsonInput")))
            if (box->toPlainText() != text)
                box->setPlainText(text);
    }));
    QObject::connect(keep, &QObject::destroyed, [controller, follow] {});
    return page;
}
