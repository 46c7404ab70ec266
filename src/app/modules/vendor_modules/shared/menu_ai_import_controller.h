// The menu import of one business: the JSON an outside AI assistant made of a menu photo, pasted
// or loaded from a file, parsed into proposed products, reviewed (search, remove, add) and
// imported in one batch. The pasted text is outside input: its size is capped before it is
// parsed, and nothing of it is used as a path or a query.
#pragma once

#include "app/core/services/menu_import_services.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "framework/async.h"
#include "framework/rx.h"

#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;

// Where a JSON file comes from: the chosen files' paths (empty: cancelled).
class MenuJsonFileChooser {
public:
    virtual ~MenuJsonFileChooser() = default;
    virtual QCoro::Task<QStringList> chooseJsonFiles() = 0;
};

class MenuAIImportController : public BaseController {
public:
    // The largest file the import reads into memory; a pasted text is already there.
    static constexpr qsizetype kMaxJsonBytes = 2 * 1024 * 1024;

    MenuAIImportController(std::shared_ptr<ControllerDialogs> dialogs, Business business,
                           std::shared_ptr<MenuJsonFileChooser> chooser);
    ~MenuAIImportController() override;

    fw::Rx<std::vector<AIProductData>> products;
    // The positions in `products` the review list shows, in order.
    fw::Rx<std::vector<int>> filteredProducts;
    fw::Rx<bool> isParsing{false};
    fw::Rx<bool> isImporting{false};
    fw::Rx<QString> parseError;
    fw::Rx<QString> importError;
    fw::Rx<QString> importMessage;
    fw::Rx<QString> jsonText;
    fw::Rx<bool> showJsonInput{true};
    fw::Rx<QString> inputMethod{QStringLiteral("paste")};
    fw::Rx<QString> searchText;
    fw::Rx<bool> showHowToUse{false};

    static QString getPromptTemplate();
    void downloadJSONTemplate();
    QCoro::Task<void> parseJSONFromText();
    QCoro::Task<void> parseJSONFromFile();
    void switchInputMethod(const QString& method);
    void toggleView() { showJsonInput.set(!showJsonInput.value()); }
    // The search box's text as typed: filtered 300 ms after the last change, at once when cleared.
    void setSearch(const QString& text);
    void addProduct();
    QCoro::Task<void> removeProduct(int index);
    // Opens the product the review list shows at `index` in the product editor; a save there
    // marks it synced with the saved product's id.
    QCoro::Task<void> editProduct(int index);
    QString getProductSummary() const;
    bool validateProducts();
    // Imports in one batch every product not yet saved from the editor.
    QCoro::Task<void> importAllProducts();

    // The operator's texts of a batch answer: the success line, or the failure with its errors.
    static QString successText(const MenuImportResult& result);
    static QString failureText(const MenuImportResult& result);
    // The findings before import as the toast shows them.
    static QString findingsText(const QStringList& findings);

private:
    void applyProductSearchFilter();
    void takeParsed(MenuAnalysisResult result, const std::optional<QString>& fileText);
    // A parse, pasted or from a file, starts from an empty list and no error; a text that cannot
    // be read ends it with its message, shown and kept. The file's text goes with its findings.
    void startParse();
    void failParse(const QString& message);
    QCoro::Task<void> parseAndTake(QString text, std::optional<QString> fileText);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    Business m_business;
    std::shared_ptr<MenuJsonFileChooser> m_chooser;
    AIMenuAnalysisService m_analysis;
    ProductBatchCreatorService m_batch;
    fw::Debouncer m_searchDebounce{std::chrono::milliseconds(300)};
};
