#include "app/modules/pos/shared/widgets/pos_discount_input_fields.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"

#include "framework/feedback.h"

#include <QtWidgets/QLineEdit>

namespace {

kit::TextInputOptions discountFieldOptions(const QString& formKey, PosDiscountInputFields::OnChanged onChanged)
{
    kit::TextInputOptions options;
    options.name = formKey;
    options.showLabel = false;
    options.isTopMarginRequired = false;
    options.inputFieldStyle = QStringLiteral("outlined");
    options.radius = 12;
    options.hintText = TranslationKeys::textEnterDiscountAmount();
    options.onChanged = std::move(onChanged);
    return options;
}

// The filters, with a refusal said aloud: a value above the limit is never taken for a shorter
// one without a word (150 % is not 15 %, 5,000 is not 500).
kit::EditFormatters saidAloud(kit::EditFormatters filters, std::function<double()> limit, std::function<QString()> refusal)
{
    kit::EditFormatter all = [filters = std::move(filters), limit = std::move(limit), refusal = std::move(refusal)](
                                 const kit::EditValue& before, const kit::EditValue& after) {
        const kit::EditValue kept = kit::applyFormatters(filters, before, after);
        if (kept.text == after.text)
            return kept;
        bool ok = false;
        const double typed = after.text.trimmed().toDouble(&ok);
        const double most = limit();
        if (ok && most > 0.0 && typed > most)
            fw::toastError(refusal());
        return kept;
    };
    return {std::move(all)};
}

} // namespace

kit::EditFormatters PosDiscountInputFields::percentageFilters()
{
    return saidAloud(kit::InputType::maxValueFilter(100, true, 2), [] { return 100.0; },
                     [] { return QStringLiteral("A discount cannot be more than 100%."); });
}

kit::EditFormatters PosDiscountInputFields::fixedAmountFilters(std::function<int64_t()> productsTotal)
{
    kit::EditFormatter digitsOnly = [](const kit::EditValue& before, const kit::EditValue& after) {
        for (const QChar c : after.text)
            if (!c.isDigit() || c.unicode() > 0x7F)
                return before;
        return after;
    };
    kit::EditFormatters filters{std::move(digitsOnly)};
    // A total below 1 reads as no limit (the kit's maximum of 0).
    auto limit = [total = std::move(productsTotal)] { return total ? double(std::max<int64_t>(0, total())) : 0.0; };
    for (kit::EditFormatter& filter : kit::InputType::maxValueFilterFrom(limit, false, 0))
        filters.push_back(std::move(filter));
    return saidAloud(std::move(filters), limit, [limit] {
        return QStringLiteral("A discount cannot be more than the subtotal (%1).")
            .arg(AppUtils::kCurrencyPrefix + AppUtils::formatIndianNumber(int64_t(limit())));
    });
}

void PosDiscountInputFields::installFilters(fw::FormField& field, kit::EditFormatters filters)
{
    field.addFormatter(kit::asFieldFormatter(field, std::move(filters)));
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
    kit::TextInputOptions options = discountFieldOptions(formKey, std::move(onChanged));
    options.prefixText = QStringLiteral("Rs. ");
    auto* widget = new kit::TextInputField(field, std::move(options), parent);
    if (widget->input())
        widget->input()->setInputMethodHints(Qt::ImhDigitsOnly);
    return widget;
}

kit::TextInputField* PosDiscountInputFields::percentage(fw::FormField& field, OnChanged onChanged, const QString& formKey,
                                                        QWidget* parent)
{
    kit::TextInputOptions options = discountFieldOptions(formKey, std::move(onChanged));
    options.prefixText = QStringLiteral("(%) ");
    auto* widget = new kit::TextInputField(field, std::move(options), parent);
    if (widget->input())
        widget->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return widget;
}
