// Lookups of keys that arrive in data, and the in-store order type label.
#pragma once

#include <QtCore/QString>

namespace l10n {

// Where the in-store label learns the default business's type: the start-up registers a source
// in the service registry (fw::Registry); without one (nothing stored yet) the type is
// "RESTAURANT".
class DefaultBusinessType {
public:
    virtual ~DefaultBusinessType() = default;
    virtual QString defaultBusinessType() const = 0;
};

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
