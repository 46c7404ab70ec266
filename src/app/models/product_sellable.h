// The catalogue's "sellable now" rule at a given moment: a catalogue read on a worker thread is
// judged at the moment its UI thread read the clock.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

struct Product;

namespace product_rules {

// Product::isSellableInCatalogNow at `moment`: available, and a time deal only while its schedule
// runs on `zone`'s clock (the business's).
bool sellableInCatalogAt(const Product& product, const QDateTime& moment, const QTimeZone& zone);

} // namespace product_rules
