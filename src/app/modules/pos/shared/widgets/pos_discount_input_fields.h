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

    // The percentage field's filter: digits with at most 2 decimals and no value above 100; a
    // keystroke that breaks it keeps the previous text.
    static void installPercentageRule(fw::FormField& field);
    // The fixed amount's filter: whole amounts not above the cart's products total, read at each
    // keystroke (no bound while that total is below 1); a keystroke above it keeps the previous text.
    static void installFixedAmountRule(fw::FormField& field, std::function<int64_t()> productsTotal);

    static kit::TextInputField* promo(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                      QWidget* parent = nullptr);
    static kit::TextInputField* fixed(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                      QWidget* parent = nullptr);
    static kit::TextInputField* percentage(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                           QWidget* parent = nullptr);
};
