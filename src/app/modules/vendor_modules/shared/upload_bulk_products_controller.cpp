/*
 * Turns a chosen workbook into held rows and sends them as one bulk request. Reading and uploading
 * are separate steps joined only by two shared fields, entries and problems, which are replaced
 * together on a good read and emptied together after a successful upload. An upload asks for
 * confirmation first, then checks the business and the row problems, loads the categories and
 * builds the products. The m_uploading flag spans that work, and each way out of it that returns
 * early lowers the flag again first.
 */
#include "app/modules/vendor_modules/shared/upload_bulk_products_controller.h"

#include "app/core/business/catalogue_cache.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/chosen_file.h"
#include "data/remote/v1/products/product_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

using bulk_products::SheetRows;

UploadBulkProductsController::UploadBulkProductsController(std::shared_ptr<ControllerDialogs> dialogs, Business business,
                                                           std::shared_ptr<BulkProductFileChooser> chooser)
    : m_dialogs(std::move(dialogs)),
      m_business(std::move(business)),
      m_chooser(std::move(chooser))
{}

UploadBulkProductsController::~UploadBulkProductsController() = default;

QCoro::Task<void> UploadBulkProductsController::pickAndReadFile()
{
    // Without a chooser the button does nothing. A cancelled choice ends the same way further
    // down, with the held rows untouched.
    if (!m_chooser)
        co_return;
    auto choosing = m_chooser->chooseWorkbook();
    const std::optional<QString> path = chosen_file::pathOrTell(co_await fw::guarded(lifeToken(), std::move(choosing)));
    if (!path)
        co_return;
    if (const std::optional<QByteArray> bytes = chosen_file::readOrTell(*path, bulk_products::kMaxFileBytes))
        readBytes(*bytes);
}

void UploadBulkProductsController::readBytes(const QByteArray& bytes)
{
    SheetRows read = bulk_products::readWorkbook(bytes);
    // Each failure leaves the function here, so both the earlier rows and their problems survive a
    // bad second file. Only None goes on to replace them.
    switch (read.failure) {
    case SheetRows::Failure::None: break;
    case SheetRows::Failure::SheetMissing:
        fw::toastError(QStringLiteral("Sheet with the name 'Data To Upload' not found."));
        return;
    case SheetRows::Failure::NoRows: fw::toastError(QStringLiteral("No data found in the sheet 'Data To Upload'.")); return;
    // A workbook too large to read safely is one the reader cannot decode.
    case SheetRows::Failure::TooLarge:
    case SheetRows::Failure::NotAWorkbook: fw::toastError(QStringLiteral("Failed to read the file. Please try again.")); return;
    }
    // The problems must be worked out first: the next line moves the rows out of the result, and a
    // check after that would look at a moved-from list.
    problems.set(bulk_products::rowProblems(read.rows));
    entries.set(std::move(read.rows));
}

QCoro::Task<void> UploadBulkProductsController::uploadProductToDatabase()
{
    // The flag is up from the start of prepareAndUploadProducts until the reply is in, so a press
    // during that time returns without opening a question.
    if (m_uploading)
        co_return;
    if (entries.value().empty()) {
        fw::toastError(QStringLiteral("No data available"));
        co_return;
    }
    auto asking =
        m_dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure? You want to upload these products"),
                           QStringLiteral("Yes, Upload"));
    const bool yes = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!yes)
        co_return;
    auto uploading = prepareAndUploadProducts();
    co_await fw::guarded(lifeToken(), std::move(uploading));
}

QCoro::Task<void> UploadBulkProductsController::loadCategories()
{
    // A list that was filled once is reused for the controller's whole life. An empty answer is
    // not remembered, so the next upload asks for the categories again.
    if (!m_categories.empty())
        co_return;
    const QString type = m_business.businessType;
    const std::optional<QString> id = m_business.id;
    auto listing = CatalogueCache::getAllCategoriesList(type, id, false, nullptr, false);
    std::vector<Category> list = co_await fw::guarded(lifeToken(), std::move(listing));
    m_categories = std::move(list);
}

QCoro::Task<void> UploadBulkProductsController::prepareAndUploadProducts()
{
    // A second confirmation while the first upload is being prepared or sent sends nothing more.
    m_uploading = true;
    // The id is trimmed for the test, so one made only of spaces counts as missing and no request
    // is made.
    if (m_business.id.trimmed().isEmpty()) {
        m_uploading = false;
        fw::toastError(QStringLiteral("Error uploading products: ") + QStringLiteral("Please select a business first."));
        co_return;
    }
    // A row whose variation columns or price cannot be read ends the whole upload, named by its
    // first problem, before anything is sent; the rows stay held.
    if (!problems.value().isEmpty()) {
        m_uploading = false;
        fw::toastError(problems.value().constFirst());
        co_return;
    }
    auto categories = loadCategories();
    co_await fw::guarded(lifeToken(), std::move(categories));
    std::vector<Product> products;
    for (const SampleProductData& row : entries.value())
        products.push_back(bulk_products::productFromRow(row, m_business, m_categories));
    const QString businessId = m_business.id;
    auto sending = ProductApi::bulkCreate(std::move(products), businessId);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
    // Lowered as soon as the reply is in and before it is judged, so that a failed upload can be
    // tried again at once.
    m_uploading = false;
    if (reply.isFailure()) {
        const QString user = reply.error()->userMessage();
        // The message meant for users is preferred, with the error's own message as fallback when
        // that one is empty. The return below skips the clearing, so the rows stay ready for
        // another try.
        fw::toastError(QStringLiteral("Error uploading products: ") + (user.isEmpty() ? reply.error()->message() : user));
        co_return;
    }
    qCInfo(lcBusiness) << "bulk upload created" << reply.data()->size() << "products";
    fw::toastSuccess(QStringLiteral("All products are uploaded successfully"));
    // Emptying both lists keeps the same rows from being sent twice: another press now ends at "No
    // data available" until a new workbook is read.
    problems.set({});
    entries.set({});
}
