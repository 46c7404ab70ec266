/*
 * Turns menu JSON, pasted or read from a file, into an editable list of products and sends that
 * list to the business's catalogue. Both inputs pass through startParse and parseAndTake, which
 * hands the result to takeParsed. The products list holds the entries, while filteredProducts
 * holds positions in it, so whatever changes the first must rebuild or renumber the second.
 * Editing an entry can save it on its own and marks it synced; the batch import then sends the
 * entries without that mark and closes the screen after a success.
 */
#include "app/modules/vendor_modules/shared/menu_ai_import_controller.h"

#include "app/modules/base/controller_dialogs.h"
#include "app/modules/product_editor/product_editor_feature.h"
#include "app/modules/base/chosen_file.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/route_context.h"


#include <boost/json.hpp>

namespace menu_ai_import {

// Rule 3 is escaped twice: the three backslashes and quote in this source come out as one
// backslash and a quote in the text, which is the form the rule asks for.
const QString kPrompt = QStringLiteral(
    "You are a menu analysis expert. Analyze this restaurant menu image and extract all products. Output ONLY valid JSON "
    "in the exact format specified below.\n\n"
    "=== WHAT TO EXTRACT (per product) ===\n"
    "- productName: the name exactly as written on the menu.\n"
    "- displayName: optional; when left out it is the productName.\n"
    "- description: mandatory (see the description rules).\n"
    "- basePrice: a number only. A menu showing \"Rs 450\" or 450 gives 450. Never multiply by 100; it is stored as is.\n"
    "- hasVariations: true or false.\n"
    "- variations: only when hasVariations is true; each variant with combination, price and description.\n"
    "- productType: always \"generalProduct\".\n"
    "- restaurantName: optional, from the menu's header.\n\n"
    "=== DO NOT INCLUDE (same as option groups / ingredients \u2014 user adds later) ===\n"
    "- No category or subCategory: the user selects the category after import.\n"
    "- No option groups or add-ons (extra cheese, toppings, spice level and the like).\n"
    "- No composite ingredients and no raw or composite lists.\n\n"
    "=== DESCRIPTION RULES ===\n"
    "- Every product must have a non-empty, professional description written for that product: 2 to 4 appetising "
    "sentences, as on a food-delivery listing.\n"
    "  Good: \"Tender chicken pieces simmered in a rich tomato and butter gravy. Finished with cream and fresh coriander. "
    "Best enjoyed with naan.\"\n"
    "  Bad: \"Chicken dish.\" / \"Tasty food.\" / \"Same as above.\"\n"
    "- When a product has variations, every variant must have its own non-empty description of 1 to 3 sentences about "
    "that variant, for example \"A personal 7-inch size, right for one.\" or \"A 1.5 litre bottle to share.\"\n\n"
    "=== VARIATIONS (combined variants only) ===\n"
    "- One variant per sellable option: sizes, flavours, or a size and a flavour joined by a hyphen (\"Large-Vanilla\").\n"
    "- Each variant has \"combination\" (required), \"displayName\" (optional), \"price\" (a number only, stored as is) "
    "and \"description\" (required when the product has variations).\n\n"
    "=== JSON RULES (critical for valid output) ===\n"
    "1. Return only the JSON object: no markdown, no code fence, no explanation.\n"
    "2. All prices are plain numbers: not multiplied by 100, not written as text, no currency.\n"
    "3. A double quote inside a productName, displayName, description or combination value must be escaped as one "
    "backslash followed by the quote, or write sizes in words: 6\\\" Pizza or 6 inch Pizza.\n"
    "4. Do not include category, subCategory, hasOptionGroups or optionGroups.\n\n"
    "=== EXACT JSON STRUCTURE ===\n"
    "{\"menuAnalysis\": {\"restaurantName\": \"Name\", \"products\": [{\"productName\": \"Name\", \"displayName\": \"Name\", "
    "\"description\": \"Description\", \"basePrice\": 0, \"productType\": \"generalProduct\", \"hasVariations\": false, "
    "\"variations\": null}]}}\n"
    "A product with variations:\n"
    "{\"productName\": \"Name\", \"description\": \"Description\", \"basePrice\": 450, \"productType\": \"generalProduct\", "
    "\"hasVariations\": true, \"variations\": {\"variants\": [{\"combination\": \"Small\", \"displayName\": \"Name (Small)\", "
    "\"price\": 350, \"description\": \"Description of the small one\"}, {\"combination\": \"Large\", \"displayName\": "
    "\"Name (Large)\", \"price\": 550, \"description\": \"Description of the large one\"}]}}\n\n"
    "=== PRICE RULE ===\n"
    "Write every price, variant prices too, exactly as the menu shows it, as a plain number.\n\n"
    "=== FINAL CHECKLIST ===\n"
    "1. Every product has a description.\n"
    "2. Every variant has a description.\n"
    "3. No category or subCategory.\n"
    "4. Prices are plain numbers.\n"
    "5. Double quotes inside texts are escaped with one backslash.\n"
    "6. The answer is JSON only.");

// Signals failure through the second argument, which stays untouched on success. The caller
// therefore passes it in empty and tests it, not the returned text.
QString readFileText(const QString& path, QString& failure)
{
    const chosen_file::Read read = chosen_file::readAtMost(path, MenuAIImportController::kMaxJsonBytes);
    // The message spells the limit out, so it has to change together with kMaxJsonBytes.
    if (read.refusal == chosen_file::Refusal::tooLarge) {
        failure = QStringLiteral("The file is larger than 2 MB");
        return {};
    }
    const QByteArray& bytes = read.bytes;
    // A file that opens but holds nothing is reported like an unreadable one, so no empty text
    // reaches the parser from here.
    if (read.refusal == chosen_file::Refusal::unreadable || bytes.isEmpty()) {
        failure = QStringLiteral("Failed to read file");
        return {};
    }
    // Bytes that are not valid UTF-8 become replacement characters rather than a failure; what
    // remains is for the parser to judge.
    return QString::fromUtf8(bytes);
}

} // namespace menu_ai_import

// The dialogs must not be null, as removeProduct calls them without a check. The chooser may be
// null: parseJSONFromFile then does nothing.
MenuAIImportController::MenuAIImportController(std::shared_ptr<ControllerDialogs> dialogs, Business business,
                                               std::shared_ptr<MenuJsonFileChooser> chooser)
    : m_dialogs(std::move(dialogs)),
      m_business(std::move(business)),
      m_chooser(std::move(chooser))
{}

MenuAIImportController::~MenuAIImportController() = default;

QString MenuAIImportController::getPromptTemplate()
{
    return menu_ai_import::kPrompt;
}

// Saves no file: the example goes into jsonText, replacing whatever was typed there, and the
// parsed products stay as they are.
void MenuAIImportController::downloadJSONTemplate()
{
    // Boost.JSON objects keep insertion order, so the order of these entries is the order the user
    // sees.
    boost::json::object product{{"productName", "Example Product"},
                                {"displayName", "Example Product"},
                                {"description", "This is an example product"},
                                {"basePrice", 100},
                                {"productType", "generalProduct"},
                                {"category", "Main Course"},
                                {"subCategory", "Curries"},
                                {"hasVariations", false},
                                {"variations", nullptr},
                                {"hasOptionGroups", false},
                                {"optionGroups", boost::json::array{}},
                                {"sellOnline", true},
                                {"taxApplied", false},
                                {"isCurrentlyAvailable", true}};
    boost::json::object analysis{{"restaurantName", "Example Restaurant"}, {"products", boost::json::array{product}}};
    boost::json::object top{{"menuAnalysis", analysis}};
    // Pretty-printed with two spaces, keys in the order above.
    QString text;
    // The compact text is walked once. depth counts the open brackets and sets the indentation;
    // inString keeps brackets, commas and colons inside a quoted value from being taken for
    // structure.
    int depth = 0;
    bool inString = false;
    const QString compact = QString::fromStdString(boost::json::serialize(top));
    for (qsizetype i = 0; i < compact.size(); ++i) {
        const QChar ch = compact.at(i);
        if (inString) {
            text += ch;
            // The character after a backslash is copied along with it, so an escaped quote does
            // not end the string early.
            if (ch == QLatin1Char('\\') && i + 1 < compact.size())
                text += compact.at(++i);
            else if (ch == QLatin1Char('"'))
                inString = false;
            continue;
        }
        const QString indent = QStringLiteral("  ");
        if (ch == QLatin1Char('"')) {
            inString = true;
            text += ch;
        } else if (ch == QLatin1Char('{') || ch == QLatin1Char('[')) {
            const QChar close = ch == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char(']');
            // An empty pair stays on one line, as in optionGroups, whose value prints as []
            // instead of two brackets on separate lines.
            if (i + 1 < compact.size() && compact.at(i + 1) == close) {
                text += ch;
                text += close;
                ++i;
                continue;
            }
            ++depth;
            text += ch + QStringLiteral("\n") + indent.repeated(depth);
        } else if (ch == QLatin1Char('}') || ch == QLatin1Char(']')) {
            // Lowered before the line break, so the closing bracket lines up with the line that
            // opened it: the outermost brace returns to depth 0 and gets no indentation.
            --depth;
            text += QStringLiteral("\n") + indent.repeated(depth) + ch;
        } else if (ch == QLatin1Char(',')) {
            text += QStringLiteral(",\n") + indent.repeated(depth);
        } else if (ch == QLatin1Char(':')) {
            text += QStringLiteral(": ");
        } else {
            text += ch;
        }
    }
    jsonText.set(text);
    fw::toastInfo(QStringLiteral("Example JSON template loaded. You can edit it."));
}

// Any other name is ignored and the current method stays selected.
void MenuAIImportController::switchInputMethod(const QString& method)
{
    if (method == QLatin1String("paste") || method == QLatin1String("file"))
        inputMethod.set(method);
}

// On an error the lists stay empty, as startParse left them, and the input stays open so the text
// can be corrected. fileText is set only for a parse from a file; pasted text is in jsonText
// already.
void MenuAIImportController::takeParsed(MenuAnalysisResult result, const std::optional<QString>& fileText)
{
    if (result.error) {
        parseError.set(*result.error);
        fw::toastError(*result.error);
        return;
    }
    // Counted before the move, which may leave result.products empty.
    const int count = int(result.products.size());
    products.set(std::move(result.products));
    // A search text left from an earlier list still applies, so fewer rows may show than the
    // message below counts.
    applyProductSearchFilter();
    if (fileText)
        jsonText.set(*fileText);
    showJsonInput.set(false);
    fw::toastSuccess(QStringLiteral("Found %1 products").arg(count));
}

QCoro::Task<void> MenuAIImportController::parseJSONFromText()
{
    const QString text = jsonText.value().trimmed();
    if (text.isEmpty()) {
        fw::toastError(QStringLiteral("Please paste or upload JSON data"));
        co_return;
    }
    // A second press during a parse must not reach startParse, which would clear the lists again.
    if (isParsing.value())
        co_return;
    startParse();
    co_await parseAndTake(text, std::nullopt);
}

QCoro::Task<void> MenuAIImportController::parseJSONFromFile()
{
    if (!m_chooser)
        co_return;
    auto choosing = m_chooser->chooseJsonFiles();
    const QStringList paths = co_await fw::guarded(lifeToken(), std::move(choosing));
    // Leaving the chooser without a file comes before startParse, so the present products are
    // kept.
    if (paths.isEmpty())
        co_return;
    startParse();
    QString failure;
    QString content;
    // Several files are refused as a whole, none of them being read. By now startParse has cleared
    // the former list, so this failure leaves it empty.
    if (paths.size() != 1)
        failure = QStringLiteral("Pick one file");
    else
        content = menu_ai_import::readFileText(paths.constFirst(), failure);
    if (!failure.isEmpty()) {
        qCDebug(lcBusiness).noquote() << "Parse JSON File Error" << failure;
        failParse(QStringLiteral("Failed to parse JSON file: ") + failure);
        co_return;
    }
    // The content goes in twice: once to be parsed, once to be shown in jsonText if the parse
    // succeeds.
    co_await parseAndTake(content, content);
}

// Both lists are emptied together, because positions left in filteredProducts would point past the
// end of products.
void MenuAIImportController::startParse()
{
    isParsing.set(true);
    parseError.set({});
    products.set({});
    filteredProducts.set({});
}

// For failures found before the parser is called. It has to end isParsing itself, since
// parseAndTake, which otherwise does so, is not reached.
void MenuAIImportController::failParse(const QString& message)
{
    isParsing.set(false);
    parseError.set(message);
    fw::toastError(message);
}

// Both texts are taken by value: the coroutine outlives the caller's expressions while it is
// suspended and needs its own copies.
QCoro::Task<void> MenuAIImportController::parseAndTake(QString text, std::optional<QString> fileText)
{
    auto parsing = m_analysis.parseMenuJSON(std::move(text));
    std::optional<MenuAnalysisResult> result = co_await fw::guarded(lifeToken(), std::move(parsing));
    isParsing.set(false);
    if (!result)
        co_return; // a later parse took over
    takeParsed(std::move(*result), fileText);
}

void MenuAIImportController::setSearch(const QString& text)
{
    searchText.set(text);
    if (text.trimmed().isEmpty()) {
        // Clearing the box takes effect at once. The waiting run is cancelled because the filter
        // is applied right here.
        m_searchDebounce.cancel();
        applyProductSearchFilter();
        return;
    }
    // The delayed call may come after the controller is gone, so the token is asked before
    // anything reached through this.
    m_searchDebounce.run([token = lifeToken(), this] {
        if (token.alive())
            applyProductSearchFilter();
    });
}

// Matches name, description or category without case and stores positions, not copies. With the
// products Tea, Naan and Green Tea, the search "tea" gives 0 and 2; an empty search gives every
// position.
void MenuAIImportController::applyProductSearchFilter()
{
    const QString q = searchText.value().toLower();
    std::vector<int> shown;
    const auto& all = products.value();
    for (int i = 0; i < int(all.size()); ++i) {
        const AIProductData& p = all[size_t(i)];
        // A missing description or category counts as empty text, which no non-empty search can
        // match.
        if (q.isEmpty() || p.productName.toLower().contains(q) || p.description.value_or(QString()).toLower().contains(q)
            || p.category.value_or(QString()).toLower().contains(q))
            shown.push_back(i);
    }
    filteredProducts.set(std::move(shown));
}

void MenuAIImportController::addProduct()
{
    std::vector<AIProductData> all = products.value();
    all.push_back(AIProductData::newProduct());
    products.set(std::move(all));
    // Every entry is shown whatever the search text holds, since the filter could hide the new one
    // at the end. The search text itself is not changed, so the next filtering applies it again.
    std::vector<int> everyone;
    for (int i = 0; i < int(products.value().size()); ++i)
        everyone.push_back(i);
    filteredProducts.set(std::move(everyone));
    fw::toastInfo(QStringLiteral("New product added. Please edit the details."));
}

// index is the row on screen, not the place in products; filteredProducts translates it. With 0
// and 2 shown, row 1 opens the product at position 2.
QCoro::Task<void> MenuAIImportController::editProduct(int index)
{
    const std::vector<int> shown = filteredProducts.value();
    if (index < 0 || index >= int(shown.size()))
        co_return;
    const int position = shown[size_t(index)];
    if (position < 0 || position >= int(products.value().size())) {
        fw::toastError(QStringLiteral("Product not found in original list"));
        co_return;
    }
    // A copy, because products can be replaced while the form is open; its name is compared again
    // afterwards.
    const AIProductData item = products.value()[size_t(position)];
    if (item.isSynced) {
        fw::toastInfo(QStringLiteral("This product has already been synced to database. Cannot edit."));
        co_return;
    }
    const QString syncedId = item.syncedProductId.value_or(QString()).trimmed();
    std::any closed;
    // Converting reads the session's settings and the form may fail to open: either is told as
    // one failure, never left to escape the button's handler.
    try {
        std::vector<Product> converted = ProductBatchCreatorService::createProductsFromAIFormat({item}, m_business);
        if (converted.empty()) {
            fw::toastError(QStringLiteral("Failed to convert product data"));
            co_return;
        }
        Product product = std::move(converted.front());
        // An entry with an id but no synced mark keeps that id, and the form is opened with false
        // instead of true as its second argument.
        if (!syncedId.isEmpty())
            product.id = syncedId;
        auto opening = openProductForm(m_business, syncedId.isEmpty(), std::move(product), position);
        closed = co_await fw::guarded(lifeToken(), std::move(opening));
    } catch (...) {
        qCWarning(lcUi) << "Error converting AIProductData to Product:" << fw::describeError(std::current_exception());
        fw::toastError(QStringLiteral("Failed to open product editor. Please try again."));
        co_return;
    }
    // Without a saved id in the form's result the entry stays unsynced and can be opened again.
    const std::optional<QString> savedId = savedProductId(closed);
    if (!savedId)
        co_return;
    // The list may have changed while the form was open: mark the entry only if it is still the one opened.
    std::vector<AIProductData> all = products.value();
    if (position >= int(all.size()) || all[size_t(position)].productName != item.productName) {
        qCWarning(lcUi) << "Error converting AIProductData to Product: the import list changed while the editor was open";
        co_return;
    }
    // Only the mark and the id are written back; other changes made in the form are not copied
    // into the entry. The mark keeps it out of the batch import and from being edited here again.
    all[size_t(position)].isSynced = true;
    all[size_t(position)].syncedProductId = *savedId;
    products.set(std::move(all));
    applyProductSearchFilter();
    fw::toastSuccess(QStringLiteral("Product saved and synced successfully"));
}

QCoro::Task<void> MenuAIImportController::removeProduct(int index)
{
    const std::vector<int> shown = filteredProducts.value();
    if (index < 0 || index >= int(shown.size()))
        co_return;
    auto asking = m_dialogs->confirm(QStringLiteral("Confirmation"),
                                     QStringLiteral("Are you sure you want to remove this product from the import list?"),
                                     QStringLiteral("Yes, Remove"));
    const bool yes = co_await fw::guarded(lifeToken(), std::move(asking));
    // The rows are compared with those seen before the question: if they changed meanwhile, the
    // position could mean another product, so nothing is removed.
    if (!yes || filteredProducts.value() != shown)
        co_return;
    const int position = shown[size_t(index)];
    std::vector<AIProductData> all = products.value();
    all.erase(all.begin() + position);
    products.set(std::move(all));
    // Positions behind the removed one move down by one: removing 2 from 0, 2, 5 leaves 0 and 4.
    // Filtering again instead could hide rows that addProduct had shown in spite of the search.
    std::vector<int> left;
    for (int i : shown)
        if (i != position)
            left.push_back(i > position ? i - 1 : i);
    filteredProducts.set(std::move(left));
    fw::toastSuccess(QStringLiteral("Product removed"));
}

// Counts the whole list, not just the rows shown. A product with both variations and options is
// counted in both figures.
QString MenuAIImportController::getProductSummary() const
{
    int variations = 0;
    int options = 0;
    for (const AIProductData& p : products.value()) {
        variations += p.hasVariations ? 1 : 0;
        options += p.hasOptionGroups ? 1 : 0;
    }
    return QStringLiteral("%1 products (%2 with variations, %3 with options)")
        .arg(products.value().size())
        .arg(variations)
        .arg(options);
}

// Lists at most five findings to keep the message short: seven give five lines and "... and 2
// more".
QString MenuAIImportController::findingsText(const QStringList& findings)
{
    QString text = QStringLiteral("Please fix the following errors:\n") + findings.mid(0, 5).join(QLatin1Char('\n'));
    if (findings.size() > 5)
        text += QStringLiteral("\n... and %1 more").arg(findings.size() - 5);
    return text;
}

// Tells the user itself why the list is refused, so the caller only has to stop on false. Synced
// entries are checked along with the others.
bool MenuAIImportController::validateProducts()
{
    const QStringList findings = ProductBatchCreatorService::validateProducts(products.value());
    if (!findings.isEmpty()) {
        fw::toastError(findingsText(findings));
        return false;
    }
    if (products.value().empty()) {
        fw::toastError(QStringLiteral("No products to import"));
        return false;
    }
    return true;
}

// With 8 imported and 2 failed it reads "Successfully imported 8 product(s). 2 product(s) failed";
// the second part is left out when none failed.
QString MenuAIImportController::successText(const MenuImportResult& r)
{
    QString text = QStringLiteral("Successfully imported %1 product(s)").arg(r.successCount);
    if (r.failedCount > 0)
        text += QStringLiteral(". %1 product(s) failed").arg(r.failedCount);
    return text;
}

// Prefers the result's own message to the general one and adds at most three errors: four give
// three lines and "... and 1 more".
QString MenuAIImportController::failureText(const MenuImportResult& r)
{
    QString text = r.message.isEmpty() ? QStringLiteral("Failed to import products") : r.message;
    if (!r.errors.isEmpty()) {
        text += QStringLiteral("\n\nErrors:\n") + r.errors.mid(0, 3).join(QLatin1Char('\n'));
        if (r.errors.size() > 3)
            text += QStringLiteral("\n... and %1 more").arg(r.errors.size() - 3);
    }
    return text;
}

QCoro::Task<void> MenuAIImportController::importAllProducts()
{
    // isImporting is tested first, so a second press during an import neither validates nor shows
    // a message.
    if (isImporting.value() || !validateProducts())
        co_return;
    if (m_business.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Business not selected"));
        co_return;
    }
    // A product saved from the editor is in the catalogue already: sent again, the batch would
    // create it a second time.
    std::vector<AIProductData> unsaved;
    for (const AIProductData& p : products.value())
        if (!p.isSynced)
            unsaved.push_back(p);
    // validateProducts has already refused an empty list, so this is reached when every entry is
    // synced.
    if (unsaved.empty()) {
        fw::toastError(QStringLiteral("No products to import"));
        co_return;
    }
    isImporting.set(true);
    importError.set({});
    importMessage.set({});
    std::vector<Product> converted = ProductBatchCreatorService::createProductsFromAIFormat(unsaved, m_business);
    // Each way out from here has to clear isImporting, or no later import could start.
    if (converted.empty()) {
        isImporting.set(false);
        importError.set(QStringLiteral("Failed to create products from JSON data"));
        fw::toastError(importError.value());
        co_return;
    }
    auto sending = m_batch.importProductsBatch(m_business, std::move(converted));
    const MenuImportResult result = co_await fw::guarded(lifeToken(), std::move(sending));
    isImporting.set(false);
    // A reply that claims success but created nothing is handled as a failure, and the screen
    // stays open with the error.
    if (!(result.success && result.successCount > 0)) {
        importError.set(failureText(result));
        fw::toastError(importError.value());
        co_return;
    }
    importMessage.set(successText(result));
    fw::toastSuccess(importMessage.value());
    // Holds for one to five errors beside at least one imported product; with more than five the
    // extra notice is not shown.
    const bool someErrors = !result.errors.isEmpty() && result.errors.size() <= 5;
    if (someErrors) {
        auto pause = fw::sleepFor(std::chrono::seconds(1));
        co_await fw::guarded(lifeToken(), std::move(pause));
        fw::toastInfo(QStringLiteral("Some products had errors. Check details below."));
    }
    // The success message gets three seconds before closing either way: 1 and 2 around the notice
    // about errors, or 3 in one wait.
    auto rest = fw::sleepFor(someErrors ? std::chrono::seconds(2) : std::chrono::seconds(3));
    co_await fw::guarded(lifeToken(), std::move(rest));
    // Only a successful import gets this far, so result = true is never passed on after a failure.
    fw::ArgMap done;
    done[QStringLiteral("result")] = true;
    auto closing = handleBackClicked(std::any(done));
    co_await fw::guarded(lifeToken(), std::move(closing));
}
