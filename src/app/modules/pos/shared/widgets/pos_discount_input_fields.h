// The three inputs of the desktop checkout's discount block: promo code, fixed amount and
// percentage. The host keeps the fields (once per controller) and installs their filters once;
// these builders only draw them.
#pragma once

#include "app/custom_widgets/fields/input_type.h"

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

    // A number of at most 100 with at most 2 decimals.
    static kit::EditFormatters percentageFilters();
    // Whole numbers not above the cart's products total, read at each keystroke; no bound while
    // that total is below 1. A keystroke that is not a digit leaves the text as it was.
    static kit::EditFormatters fixedAmountFilters(std::function<int64_t()> productsTotal);
    // Puts `filters` on the field's model, so they apply however the field is edited.
    static void installFilters(fw::FormField& field, kit::EditFormatters filters);

    static kit::TextInputField* promo(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                      QWidget* parent = nullptr);
    static kit::TextInputField* fixed(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                      QWidget* parent = nullptr);
    static kit::TextInputField* percentage(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                           QWidget* parent = nullptr);
};
