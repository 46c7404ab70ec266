// The opening and closing balances typed into the business-day forms. The text is read as a
// decimal numeral, digit by digit, into whole hundredths: never through binary floating point,
// so "1.005" rounds to 1.01 as a person expects. Exponents ("1e3"), "NaN", infinities, signs other
// than a leading minus and blank text are not balances.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>

struct BusinessDayBalanceValidation {
    static constexpr int64_t kMaxWhole = 999999999999;

    // The message to show, or nothing when the text is a valid balance.
    static std::optional<QString> validate(const QString& text);
    // The balance in hundredths, rounded half up at the third decimal; nothing when `validate`
    // gives a message.
    static std::optional<int64_t> parseRounded(const QString& text);
};
