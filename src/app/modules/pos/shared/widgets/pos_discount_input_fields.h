// The three inputs of the desktop checkout's discount block: promo code, fixed amount and
// percentage. The host keeps the fields (once per controller) and installs their filters once;
// these builders only draw them.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QWidget;
namespace fw {
class FormField;
}
namespace kit {
class TextInputField;
}

class PosDiscountInputFields {
public:
    using OnChanged = std::function<void(const QString&)>;

    // The percentage field's rule: a percentage of at most 100 with at most 2 decimals, kept as
    // typed ("150" stays "150" and is refused "A discount cannot be more than 100%.", never cut to
    // "15"). The refusal shows under the field as it is typed.
    static void installPercentageRule(fw::FormField& field);
    // The fixed amount's rule: whole rupees not above the cart's products total, read at each
    // keystroke (no bound while that total is below 1), kept as typed ("5000" stays "5000").
    static void installFixedAmountRule(fw::FormField& field, std::function<int64_t()> productsTotal);
    // What a refused field counts for in the totals: no discount, never the last one accepted.
    static bool counts(const fw::FormField& field);

    static kit::TextInputField* promo(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                      QWidget* parent = nullptr);
    static kit::TextInputField* fixed(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                      QWidget* parent = nullptr);
    static kit::TextInputField* percentage(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                           QWidget* parent = nullptr);
};
