// Small shared helpers: the 300-millisecond search debounce of list screens, the developer log
// line, the product-code length rule, and the reading of a loosely typed map.
#pragma once

#include "app/base/json/json_fwd.h"
#include "framework/async.h"

#include <QtCore/QString>

#include <optional>

// Runs only the last action of a burst of search-text changes, 300 ms after it; never after
// cancel() or after the owning screen is gone.
class SearchDebouncer : public fw::Debouncer {
public:
    static constexpr fw::Millis kDelay{300};
    explicit SearchDebouncer(QObject* context = nullptr) : fw::Debouncer(kDelay, context) {}
};

// One line to the developer log: the tag, ": " and the value.
void dp(const QString& tag, const QString& value);

class ProductCodeValidation {
public:
    static inline const QString kTooLong = QStringLiteral("Product code must be at most 120 characters.");
    // The message when the trimmed code is longer than 120 characters; an empty code passes.
    static std::optional<QString> validateOptional(const QString& code);
};

// A copy of the map; an empty map for nothing or for a value that is not a map.
jsonio::Object mapStringKeys(const jsonio::Value* value);
