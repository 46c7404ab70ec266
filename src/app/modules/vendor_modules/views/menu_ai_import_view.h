// The menu import page: Step 1 takes the JSON (pasted or from a file), Step 2 reviews the
// proposed products, Step 3 imports them.
#pragma once

#include "app/modules/vendor_modules/shared/menu_ai_import_controller.h"
#include "framework/page_fwd.h"

#include <memory>

// The program's chooser of a menu file: a QFileDialog for JSON and text files.
std::shared_ptr<MenuJsonFileChooser> menuJsonFileDialog();

// The page of the route "/products/menu-ai-import".
QWidget* menuAIImportPage(const fw::RouteContext& ctx);
