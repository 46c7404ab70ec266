// The bulk import's page: Download Example, Select File and (while rows are loaded) Save
// Customers, a banner with the number of loaded rows and a preview of them. The import screen
// shows it alone; the desktop customer screen shows it in place of its list.
#pragma once

#include "app/modules/customers/shared/upload_bulk_customers_controller.h"
#include "framework/page_fwd.h"

#include <functional>
#include <memory>

// The program's file chooser for an import file: a QFileDialog limited to CSV files.
std::shared_ptr<ImportFileChooser> fileDialogImportChooser();

// `inlineBar`: the customer screen's own import mode, with the example, the file and Save as
// buttons in its bar; otherwise the import's route, whose bar holds a menu with the first two and
// the Save icon.
QWidget* uploadBulkCustomersPanel(std::shared_ptr<UploadBulkCustomersController> controller, std::function<void()> onBack,
                                  QWidget* parent = nullptr, bool inlineBar = true);

// The page of the route "/customers/upload-bulk".
QWidget* uploadBulkCustomersPage(const fw::RouteContext& ctx);
