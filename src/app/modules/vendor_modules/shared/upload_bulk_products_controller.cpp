#include "app/modules/vendor_modules/shared/upload_bulk_products_controller.h"

#include "app/core/business/catalogue_cache.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/chosen_file.h"
#include "data/remote/v1/products/product_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <QtCore/QRegularExpression>

#include <boost/json.hpp>

using bulk_products::SheetRows;

namespace upload_bulk_products {

// "items[3].sellingPrice: must be a whole number" of a refusal, as "Row 5: sellingPrice must be
// a whole number" by the row's line in the file (at most five).
QStringList refusedRowsOf(const boost::json::object* details, const std::vector<bulk_products::SampleProductData>& rows)
{
    QStringList lines;
    const boost::json::object* fields = nullptr;
    if (details)
        if (const auto* f = details->if_contains("fieldErrors"); f && f->is_object())
            fields = &f->get_object();
    if (!fields)
        return lines;
    static const QRegularExpression item(QStringLiteral("^items\\[(\\d+)\\]\\.?(.*)$"));
    for (const auto& [key, value] : *fields) {
        if (lines.size() == 5)
            break;
        const auto m = item.match(QString::fromUtf8(key.data(), qsizetype(key.size())));
        if (!m.hasMatch())
            continue;
        const size_t index = m.captured(1).toULongLong();
        const int line = index < rows.size() ? rows[index].line : int(index) + 2;
        const QString why = value.is_string() ? QString::fromUtf8(value.get_string().c_str()) : QString();
        lines << QStringLiteral("Row %1: %2 %3").arg(line).arg(m.captured(2), why).trimmed();
    }
    return lines;
}

} // namespace upload_bulk_products

UploadBulkProductsController::UploadBulkProductsController(std::shared_ptr<ControllerDialogs> dialogs, Business business,
                                                           std::shared_ptr<BulkProductFileChooser> chooser)
    : m_dialogs(std::move(dialogs)),
      m_business(std::move(business)),
      m_chooser(std::move(chooser))
{}

UploadBulkProductsController::~UploadBulkProductsController() = default;

QCoro::Task<void> UploadBulkProductsController::pickAndReadFile()
{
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
    switch (read.failure) {
    case SheetRows::Failure::None: break;
    case SheetRows::Failure::SheetMissing:
        fw::toastError(QStringLiteral("Sheet with the name 'Data To Upload' not found."));
        return;
    case SheetRows::Failure::NoRows: fw::toastError(QStringLiteral("No data found in the sheet 'Data To Upload'.")); return;
    case SheetRows::Failure::TooManyRows:
        fw::toastError(QStringLiteral("A file can hold at most %1 products.").arg(bulk_products::kMaxRows));
        return;
    case SheetRows::Failure::TooLarge: fw::toastError(QStringLiteral("The file is larger than 20 MB.")); return;
    case SheetRows::Failure::NotAWorkbook: fw::toastError(QStringLiteral("Failed to read the file. Please try again.")); return;
    }
    problems.set(bulk_products::rowProblems(read.rows));
    entries.set(std::move(read.rows));
}

QCoro::Task<void> UploadBulkProductsController::uploadProductToDatabase()
{
    if (m_uploading)
        co_return;
    if (entries.value().empty()) {
        fw::toastError(QStringLiteral("No data available"));
        co_return;
    }
    if (!problems.value().isEmpty()) {
        fw::toastError(bulk_products::problemSummary(problems.value()));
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
    if (m_business.id.trimmed().isEmpty()) {
        m_uploading = false;
        fw::toastError(QStringLiteral("Error uploading products: Please select a business first."));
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
    m_uploading = false;
    if (reply.isFailure()) {
        const QString user = reply.error()->userMessage();
        QString text = QStringLiteral("Error uploading products: ") + (user.isEmpty() ? reply.error()->message() : user);
        // The rows the back end refused, by their line in the file.
        const QStringList refused = upload_bulk_products::refusedRowsOf(reply.error()->details(), entries.value());
        if (!refused.isEmpty())
            text += QLatin1Char('\n') + refused.join(QLatin1Char('\n'));
        fw::toastError(text);
        co_return;
    }
    qCInfo(lcBusiness) << "bulk upload created" << reply.data()->size() << "products";
    fw::toastSuccess(QStringLiteral("All products are uploaded successfully"));
    problems.set({});
    entries.set({});
}
