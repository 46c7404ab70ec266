// The product form (create and update of every kind of product) with its option-group editor.
// Listings open the form with openProductForm or by route with the arguments
// {"isCreate": bool, "product": Product, "business": Business}; the route closes with a
// ProductFormResult after a save and with nothing on back.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"

#include <any>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct Feature;

Feature productEditorFeature();

// Keeps the product and business as the form's session state and opens the form on the root
// navigator; resolves to what the form closes with (empty on back).
// `aiProductIndex`: the product's place in a menu import's list, for a form opened from it
// (it then closes straight after its save).
QCoro::Task<std::any> openProductForm(Business business, bool isCreate, Product product,
                                      std::optional<int> aiProductIndex = std::nullopt);
// The same form over the page shown, in a pop-up, on an existing product of `business`: for a
// screen whose person may have no business profile of their own (the platform's product review),
// which the form's route asks for before it opens in the business's shell. Resolves to what the
// form closes with, as openProductForm does. `fromBackup`: a deleted product as its backup keeps
// it, shown without a save.
QCoro::Task<std::any> openProductFormInPopup(Business business, Product product, bool fromBackup = false);
// The id of the product the form saved, read from what it closed with; none when it closed
// without a save.
std::optional<QString> savedProductId(const std::any& closed);
// What a listing takes from the form's close: none when nothing was saved; else the saved product
// when the form handed one back, or none inside when it only says something was saved (several
// products, or an earlier save) and the listing reads everything again.
std::optional<std::optional<Product>> savedProductOutcome(const std::any& closed);

// The catalogue picker of products with their variation, options and quantity (the one a deal's
// fixed items are chosen in), for another feature that lets a person choose products.
struct ProductPickerLook {
    QString name;  // the picker's object name
    QString title;
    // Products that hold fixed items of their own (deals) are offered too.
    bool offerDeals = false;
    // The phone: the whole window, the catalogue and the chosen items one at a time.
    bool onePanelAtATime = false;
    // The cards' count badges on the card's surface with a primary border, not filled.
    bool outlinedCount = false;
};
// Opens the picker on the root navigator over the business's available products, starting from
// `previous`; resolves to the chosen products (copies, in the order chosen), or none when it was
// cancelled.
QCoro::Task<std::optional<std::vector<Product>>> openProductPicker(std::vector<Product> previous, Business business,
                                                                   ProductPickerLook look);
