#include "app/modules/pos/shared/widgets/pos_discount_input_fields.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/modules/pos/shared/widgets/pos_checkout_tiles.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"

#include "framework/form_field.h"

#include <QtWidgets/QLineEdit>

namespace {

// The checkout's outlined field, a little rounder.
kit::TextInputOptions discountFieldOptions(const QString& formKey, PosDiscountInputFields::OnChanged onChanged)
{
    kit::TextInputOptions options = posCheckoutFieldOptions(formKey, TranslationKeys::textEnterDiscountAmount());
    options.radius = 12;
    options.onChanged = std::move(onChanged);
    return options;
}

// A typed amount: `prefix` before it and the keyboard that `hints` asks for.
kit::TextInputField* amountField(fw::FormField& field, PosDiscountInputFields::OnChanged onChanged, const QString& formKey,
                                 const QString& prefix, Qt::InputMethodHints hints, QWidget* parent)
{
    kit::TextInputOptions options = discountFieldOptions(formKey, std::move(onChanged));
    options.prefixText = prefix;
    auto* widget = new kit::TextInputField(field, std::move(options), parent);
    if (widget->input())
        widget->input()->setInputMethodHints(hints);
    return widget;
}

} // namespace

void PosDiscountInputFields::installPercentageRule(fw::FormField& field)
{
    // At most 100 with at most 2 decimals: a keystroke past either keeps the text it had.
    field.addFormatter(kit::asFieldFormatter(field, kit::InputType::maxValueFilter(100, true, 2)));
}

void PosDiscountInputFields::installFixedAmountRule(fw::FormField& field, std::function<int64_t()> productsTotal)
{
    // Whole amounts up to the products total as it stands at each keystroke; a total below 1 is no
    // bound.
    field.addFormatter(kit::asFieldFormatter(
        field, kit::InputType::maxValueFilterFrom(
                   [total = std::move(productsTotal)] { return total ? double(total()) : 0.0; }, false, 0)));
}

kit::TextInputField* PosDiscountInputFields::promo(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                                   QWidget* parent)
{
    kit::TextInputOptions options = discountFieldOptions(formKey, std::move(onChanged));
    options.hintText = TranslationKeys::textEnterPromoCode();
    options.prefixIcon = [](QWidget* owner) -> QWidget* {
        return new kitcards::GlyphIcon(MaterialIcon::localOffer, 18, pos_ui::kMutedText, owner);
    };
    return new kit::TextInputField(field, std::move(options), parent);
}

kit::TextInputField* PosDiscountInputFields::fixed(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                                   QWidget* parent)
{
    // The money fields' own sign, as the product form's price fields write it, not the "Rs. " of
    // the amounts shown.
    return amountField(field, std::move(onChanged), formKey, QStringLiteral("PKR-  "), Qt::ImhDigitsOnly, parent);
}

kit::TextInputField* PosDiscountInputFields::percentage(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                                        QWidget* parent)
{
    return amountField(field, std::move(onChanged), formKey, QStringLiteral("(%) "), Qt::ImhFormattedNumbersOnly, parent);
}
