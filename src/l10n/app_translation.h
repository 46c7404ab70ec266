// Lookups of keys that arrive in data, and the in-store order type label.
#pragma once

#include <QtCore/QString>

#include <functional>

namespace l10n {

// Where the in-store label learns the default business's type. The session installs a source;
// without one (nothing stored yet) the type is "RESTAURANT". Returns the previous source.
using BusinessTypeSource = std::function<QString()>;
BusinessTypeSource setDefaultBusinessTypeSource(BusinessTypeSource source);

// "Dine-in" (key "totalDineIn") when the business type, trimmed and upper-cased, is "RESTAURANT",
// otherwise "In Store" (key "textInStoreOnly"). A blank type means the default business's type.
QString inStoreOrderTypeLabel(const QString& businessType = {});

// The lookup of a key that came in data: "textInStore" gives the in-store label, every other key
// its text (the key itself when no table holds it).
QString translate(const QString& key);

// The text of a data entry that carries an English `label` beside a text key `transId`: the
// translation of transId when it is not empty and the tables know it, otherwise the label.
QString translatedLabel(const QString& transId, const QString& label);

} // namespace l10n
