// The bulk product upload of one business: a workbook picked and read into rows held for upload
// (the preview shows them), every row checked as it is read, then on confirmation all rows made
// into products and created in one request, which the back end takes whole or not at all.
#pragma once

#include "app/models/business.h"
#include "app/models/category.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/vendor_modules/shared/bulk_product_rows.h"
#include "framework/rx.h"

#include <QtCore/QByteArray>

#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;

// Where the workbook comes from: the chosen file's path, or nothing when cancelled.
class BulkProductFileChooser {
public:
    virtual ~BulkProductFileChooser() = default;
    virtual QCoro::Task<std::optional<QString>> chooseWorkbook() = 0;
};

class UploadBulkProductsController : public BaseController {
public:
    using SampleProductData = bulk_products::SampleProductData;

    UploadBulkProductsController(std::shared_ptr<ControllerDialogs> dialogs, Business business,
                                 std::shared_ptr<BulkProductFileChooser> chooser);
    ~UploadBulkProductsController() override;

    // The rows held for upload, in sheet order, and what is wrong with them.
    fw::Rx<std::vector<SampleProductData>> entries;
    fw::Rx<QStringList> problems;

    QString title() const { return QStringLiteral("Upload Bulk Products - ") + m_business.name; }

    QCoro::Task<void> pickAndReadFile();
    // Reads a workbook's bytes into the rows; a file that cannot be read keeps the rows held.
    void readBytes(const QByteArray& bytes);
    // Upload: "No data available", or the confirmation; then the rows' first problem, or the upload.
    QCoro::Task<void> uploadProductToDatabase();

private:
    QCoro::Task<void> prepareAndUploadProducts();
    QCoro::Task<void> loadCategories();

    std::shared_ptr<ControllerDialogs> m_dialogs;
    Business m_business;
    std::shared_ptr<BulkProductFileChooser> m_chooser;
    std::vector<Category> m_categories;
    bool m_uploading = false;
};
