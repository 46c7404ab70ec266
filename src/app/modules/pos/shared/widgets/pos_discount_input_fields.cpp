#include "app/modules/pos/shared/widgets/pos_discount_input_fields.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/modules/pos/shared/widgets/pos_checkout_tiles.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"

#include "app/base/typed_value.h"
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
    // Beside the open side menu the order panel leaves the field too narrow for its whole hint.
    options.fitHintToWidth = true;
    auto* widget = new kit::TextInputField(field, std::move(options), parent);
    if (widget->input())
        widget->input()->setInputMethodHints(hints);
    return widget;
}

// Judged as it is typed: the refusal shows under the field at once and goes when mended. The
// formatter keeps the text as typed; it only says what the rules think of it.
void judgeAsTyped(fw::FormField& field, fw::FormField::Validator rule)
{
    field.addValidator(rule);
    field.addFormatter([&field, rule](const QString& typed) {
        field.error.set(rule(typed));
        return typed;
    });
}

} // namespace

void PosDiscountInputFields::installPercentageRule(fw::FormField& field)
{
    typed::PercentRule rule;
    rule.aboveMessage = QStringLiteral("A discount cannot be more than 100%.");
    judgeAsTyped(field, [rule](const QString& t) { return typed::readPercent(t, rule).error; });
}

void PosDiscountInputFields::installFixedAmountRule(fw::FormField& field, std::function<int64_t()> productsTotal)
{
    judgeAsTyped(field, [total = std::move(productsTotal)](const QString& t) {
        const typed::Reading<int64_t> amount = typed::readAmount(t);
        if (!amount.value)
            return amount.error;
        // A total below 1 reads as no limit.
        const int64_t most = total ? total() : 0;
        if (most >= 1 && *amount.value > most)
            return QStringLiteral("A discount cannot be more than the subtotal (%1).")
                .arg(AppUtils::kCurrencyPrefix + AppUtils::formatIndianNumber(most));
        return QString();
    });
}

bool PosDiscountInputFields::counts(const fw::FormField& field)
{
    return field.isValid();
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
    return amountField(field, std::move(onChanged), formKey, number_format::kCurrencyPrefix, Qt::ImhDigitsOnly, parent);
}

kit::TextInputField* PosDiscountInputFields::percentage(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                                        QWidget* parent)
{
    return amountField(field, std::move(onChanged), formKey, QStringLiteral("(%) "), Qt::ImhFormattedNumbersOnly, parent);
}
