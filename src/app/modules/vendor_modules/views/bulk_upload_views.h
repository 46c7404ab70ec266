// The pages of the bulk product upload: the business picker and the upload of one business.
#pragma once

#include "app/modules/vendor_modules/shared/upload_bulk_products_controller.h"
#include "framework/page_fwd.h"

#include <memory>

// The program's chooser of the workbook: a QFileDialog for Excel files.
std::shared_ptr<BulkProductFileChooser> bulkProductFileDialog();

// The page of the route "/business/bulk-upload-listing".
QWidget* businessListingForBulkUploadPage(const fw::RouteContext& ctx);
// The page of the route "/products/upload-bulk".
QWidget* uploadBulkProductsPage(const fw::RouteContext& ctx);
