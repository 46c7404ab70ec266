// The product form (create and update of every kind of product) with its option-group editor.
// Listings open the form with openProductForm or by route with the arguments
// {"isCreate": bool, "product": Product, "business": Business}; the route closes with a
// ProductFormResult after a save and with nothing on back.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"
#include "app/shell/feature.h"

#include <any>

#include <qcoro/qcorotask.h>

Feature productEditorFeature();

// Keeps the product and business as the form's session state and opens the form on the root
// navigator; resolves to what the form closes with (empty on back).
QCoro::Task<std::any> openProductForm(Business business, bool isCreate, Product product);
