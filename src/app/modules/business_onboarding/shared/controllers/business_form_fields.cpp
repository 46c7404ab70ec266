/*
 * Builds fresh input fields for the business form and holds the fixed tables behind its choices.
 * One helper turns an options record into a field and makes it required unless told otherwise; the
 * builders then add formatters that cut, filter or refuse what is entered. The maps they return
 * are keyed by names the form's controller looks up, so a key changed here has to change there as
 * well. The last functions turn durations and unit codes into display text.
 */
#include "app/modules/business_onboarding/shared/controllers/business_form_fields.h"

#include "app/core/constants/delivery_area_range.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/models/area_info.h"
#include "framework/form_field.h"
#include "framework/translations.h"

#include <QtCore/QRegularExpression>

namespace {

using TK = TranslationKeys;

// Required is the default: an optional field, such as the phone or the free-delivery amount, has
// to pass false, otherwise it carries the required rule.
BusinessFieldPtr onboardingField(BusinessFieldOptions options, bool required = true)
{
    auto field = std::make_shared<BusinessFormField>();
    field->options = std::move(options);
    if (required)
        field->model().setRequired(true, QStringLiteral("This field is required"));
    return field;
}

// Cuts typed text to `maxLength` characters.
void onboardingLimitLength(BusinessFormField& field, int maxLength)
{
    // The limit is kept twice, in the options for the widget and in the formatter that does the
    // cutting. Zero means "no limit" only in the options; passed to this function it would cut
    // every text to nothing.
    field.options.maxLength = maxLength;
    field.model().addFormatter([maxLength](const QString& typed) { return typed.left(maxLength); });
}

void onboardingAddEditFormatters(BusinessFormField& field, kit::EditFormatters formatters)
{
    field.model().addFormatter(kit::asFieldFormatter(field.model(), std::move(formatters)));
}

// Keeps the previous text unless the new one matches the whole pattern.
void onboardingAllowPattern(BusinessFormField& field, const QString& pattern)
{
    // The group keeps both anchors around the whole pattern. Without it a pattern with
    // alternatives, such as a|b, would be anchored only at the start of one branch and the end of
    // the other.
    const QRegularExpression rx(QStringLiteral("\\A(?:%1)\\z").arg(pattern));
    fw::FormField* model = &field.model();
    // The formatter is stored in the model it points to, so the plain pointer does not outlive its
    // target. Returning the model's current text turns a refused edit into no change.
    model->addFormatter([rx, model](const QString& typed) { return rx.match(typed).hasMatch() ? typed : model->text.value(); });
}

} // namespace

// An error belongs to the text it was raised for, so a text set from code clears it until the next
// validation. `selected` is not touched; a drop-down goes through select() to keep both in step.
void BusinessFormField::setText(const QString& text)
{
    model().text.set(text);
    model().clearError();
}

// Keeps the whole choice, id included, in `selected` and shows only its label, so the field's
// rules see the label as the text.
void BusinessFormField::select(const DropDown& choice)
{
    selected = choice;
    setText(choice.label);
}

bool BusinessFormField::validate()
{
    return model().validate();
}

// Built once and shared by reference. The controller stores positions in this table as the
// selected index and falls back to the first row for an unknown type, so the order matters and the
// table must not be empty.
const std::vector<BusinessType>& buisnessTypes()
{
    static const std::vector<BusinessType> types{
        {QStringLiteral("RESTAURANT"), QStringLiteral("Restaurants"), QStringLiteral("assets/common/svgs/ic_buisness_type1.svg")},
        {QStringLiteral("FOOD"), QStringLiteral("Food"), QStringLiteral("assets/common/svgs/ic_buisness_type2.svg")},
        {QStringLiteral("DISTRIBUTOR_WAREHOUSE"), QStringLiteral("Distributor"),
         QStringLiteral("assets/common/svgs/ic_buisness_type3.svg")},
        {QStringLiteral("WHOLESALER"), QStringLiteral("Whole Seller"),
         QStringLiteral("assets/common/svgs/ic_buisness_type4.svg")},
        {QStringLiteral("RETAILER"), QStringLiteral("Retailer"), QStringLiteral("assets/common/svgs/ic_buisness_type5.svg")},
        {QStringLiteral("MANUFACTURER"), QStringLiteral("Manufacturer"),
         QStringLiteral("assets/common/svgs/ic_buisness_type6.svg")},
    };
    return types;
}

// Filters by code and returns a new, shorter list. A position in it is not a position in the full
// table, so a picked choice has to be found again by its id.
std::vector<BusinessType> buisnessTypesForPicker()
{
    std::vector<BusinessType> picker;
    for (const BusinessType& type : buisnessTypes())
        if (type.code == QLatin1String("RESTAURANT"))
            picker.push_back(type);
    return picker;
}

// The type's code becomes the choice's id, which is what the controller searches the table for
// when a choice is picked.
DropDown businessTypeChoice(const BusinessType& type)
{
    return DropDown(type.code, type.label);
}

QString RadioButtonData::toString() const
{
    // Pairs come out in key order, as the map is sorted. The three-argument arg() fills every
    // place in one pass, so a "%3" inside a label is not expanded again. The first sales-tax row
    // gives "RadioButtonData{id: S, label: Sales Tax, data: {}}".
    QStringList pairs;
    for (const auto& [key, value] : data)
        pairs << key + QStringLiteral(": ") + value;
    return QStringLiteral("RadioButtonData{id: %1, label: %2, data: {%3}}").arg(id, label, pairs.join(QStringLiteral(", ")));
}

// The row order fixes the radio index: 0 is "S" and 1 is "V". The form selects 0 for a record
// whose tax type matches neither.
const std::vector<RadioButtonData>& salesType()
{
    static const std::vector<RadioButtonData> kinds{{QStringLiteral("S"), QStringLiteral("Sales Tax"), {}},
                                                    {QStringLiteral("V"), QStringLiteral("VAT"), {}}};
    return kinds;
}

// Only "01" and "02" are tested; "03", an empty unit and an unknown code all end at the minutes
// field, so an area made by getMainAreaFields() gives a field for every unit text.
BusinessFieldPtr AreaWidget::durationFieldOfUnit() const
{
    const QString unit = deliveryTimeType.value();
    if (unit == QLatin1String("01"))
        return estimatedDurationDaysField;
    if (unit == QLatin1String("02"))
        return estimatedDurationHoursField;
    return estimatedDurationMinutesField;
}

namespace businessfields {

BusinessFieldMap getBusinessGeneralInfoFields()
{
    BusinessFieldMap fields;

    auto name = onboardingField({.name = QStringLiteral("businessNameField"), .label = TK::textBusinessNameLabel()});
    onboardingLimitLength(*name, 100);
    fields[QStringLiteral("businessNameField")] = name;

    auto description =
        onboardingField({.name = QStringLiteral("businessDescField"), .label = TK::textBusinessDescriptionLabel()});
    onboardingLimitLength(*description, 1000);
    fields[QStringLiteral("businessDescField")] = description;

    // The dial code is used twice: in brackets as the visible prefix, so "+92" shows as "(+92) ",
    // and bare as the prefix code. The field's text holds the number without it, which is why the
    // controller strips the code from a loaded record.
    const QString dial = PhoneNumberUtils::getDialCode();
    auto phone = onboardingField({.name = QStringLiteral("businessPhoneField"),
                                  .label = TK::textBusinessPhoneNoLabel(),
                                  .hint = PhoneNumberUtils::getPlaceholder(),
                                  .keyboard = BusinessFieldKeyboard::phone,
                                  .prefixText = QStringLiteral("(") + dial + QStringLiteral(") "),
                                  .prefixCode = dial},
                                 false);
    onboardingAddEditFormatters(*phone, {kit::InputType::number()});
    onboardingLimitLength(*phone, PhoneNumberUtils::getPhoneNumberLength());
    fields[QStringLiteral("businessPhoneField")] = phone;

    auto city =
        onboardingField({.name = QStringLiteral("businessCityField"), .label = TK::textBusinessCityLabel(), .readOnly = true});
    onboardingLimitLength(*city, 1000);
    fields[QStringLiteral("businessCityField")] = city;

    auto address =
        onboardingField({.name = QStringLiteral("businessAddressField"), .label = QStringLiteral("Full address"), .lines = 3});
    onboardingLimitLength(*address, 500);
    fields[QStringLiteral("businessAddressField")] = address;

    for (const auto& [key, label] : {std::pair{QStringLiteral("latitudeField"), QStringLiteral("Latitude")},
                                     std::pair{QStringLiteral("longitudeField"), QStringLiteral("Longitude")}}) {
        auto coordinate = onboardingField({.name = key, .label = label, .keyboard = BusinessFieldKeyboard::signedDecimal});
        // Every stage of typing has to match, or the user could not get to the end: "", "-", "31."
        // and "-.5" pass as well as "31.5204", while "3-1" and "1.2.3" leave the former text
        // standing. A text accepted here is therefore not yet sure to be a number, nor to lie
        // within the range of a coordinate.
        onboardingAllowPattern(*coordinate, QStringLiteral("-?\\d*\\.?\\d*"));
        onboardingLimitLength(*coordinate, 20);
        fields[key] = coordinate;
    }
    return fields;
}

BusinessFieldMap getBusinessTaxDetailsFields()
{
    BusinessFieldMap fields;
    // Both rates share this recipe, so the maximum of 100 is set in one place. The name serves as
    // object name here and as map key below.
    const auto rate = [](const QString& name, const QString& label) {
        auto field = onboardingField({.name = name,
                                      .label = label,
                                      .keyboard = BusinessFieldKeyboard::unsignedDecimal,
                                      .prefixText = QStringLiteral("(%) ")});
        onboardingAddEditFormatters(*field, kit::InputType::maxValueFilter(100, true, 2));
        return field;
    };
    fields[QStringLiteral("taxOnCashField")] = rate(QStringLiteral("taxOnCashField"), QStringLiteral("Enter Tax (Cash)"));
    fields[QStringLiteral("taxOnBankField")] =
        rate(QStringLiteral("taxOnBankField"), QStringLiteral("Enter Tax (Credit Card/Bank Transfer)"));

    auto minOrder = onboardingField({.name = QStringLiteral("minOrderAmountField"),
                                     .label = QStringLiteral("Enter min order amount (online)"),
                                     .keyboard = BusinessFieldKeyboard::number,
                                     .prefixText = QStringLiteral("PKR-  ")});
    onboardingAddEditFormatters(*minOrder, kit::InputType::maxValueFilter(kMaxAmount, false, 0));
    fields[QStringLiteral("minOrderAmountField")] = minOrder;

    // For the two service charge fields the map key differs from the object name: the controller
    // looks up "scRateField" and "scNameField", while the widgets are named "service_charge_rate"
    // and "service_charge_name".
    auto scRate = onboardingField(
        {.name = QStringLiteral("service_charge_rate"), .showLabel = false, .keyboard = BusinessFieldKeyboard::unsignedDecimal});
    // The maximum is the one for amounts, not 100, because the same field holds a percentage or a
    // fixed amount, depending on the chosen type.
    onboardingAddEditFormatters(*scRate, kit::InputType::maxValueFilter(kMaxAmount, true, 2));
    fields[QStringLiteral("scRateField")] = scRate;

    auto scName = onboardingField({.name = QStringLiteral("service_charge_name"),
                                   .label = QStringLiteral("Display name on POS receipt"),
                                   .showLabel = false});
    fields[QStringLiteral("scNameField")] = scName;
    return fields;
}

BusinessFieldMap getFreeDeliveryAbovePkrField()
{
    auto field = onboardingField({.name = QStringLiteral("freeDeliveryAboveField"),
                                  .label = QStringLiteral("Free delivery above (PKR)"),
                                  .hint = QStringLiteral("Optional — leave empty if not used"),
                                  .keyboard = BusinessFieldKeyboard::number,
                                  .prefixText = QStringLiteral("PKR-  ")},
                                 false);
    // Drops unwanted characters instead of refusing the whole edit, so a pasted "1,500 PKR"
    // becomes "1500". isDigit() alone would also accept the digits of other scripts; the test
    // against 128 leaves only 0 to 9. Ten digits can exceed a 32-bit integer (9999999999 against
    // 2147483647), so parsing this text needs a wider type.
    field->model().addFormatter([](const QString& typed) {
        QString digits;
        for (const QChar c : typed)
            if (c.isDigit() && c.unicode() < 128)
                digits.append(c);
        return digits.left(10);
    });
    // Set by hand because the formatter above already does the cutting; the two tens have to stay
    // equal.
    field->options.maxLength = 10;
    return {{QStringLiteral("freeDeliveryAboveField"), field}};
}

// All three duration fields are made at once, whatever the unit. Changing the unit only changes
// which of them durationFieldOfUnit() returns, and the texts of the other two stay.
AreaWidgetPtr getMainAreaFields(const std::vector<DropDown>& ranges)
{
    auto area = std::make_shared<AreaWidget>();
    area->deliveryAreaField = onboardingField({.name = QStringLiteral("deliveryAreaField"),
                                               .label = QStringLiteral("Area Range"),
                                               .readOnly = true,
                                               .dropDown = true,
                                               .listInPopUp = true,
                                               .items = ranges});
    area->deliveryChargesField = onboardingField({.name = QStringLiteral("deliveryChargesField"),
                                                  .label = TK::textDelivery02(),
                                                  .keyboard = BusinessFieldKeyboard::number,
                                                  .prefixText = QStringLiteral("PKR-  ")});
    onboardingAddEditFormatters(*area->deliveryChargesField, kit::InputType::maxValueFilter(kMaxAmount, false, 0));
    const auto duration = [](const QString& name, const QString& label, const QString& hint, const QString& prefix) {
        return onboardingField({.name = name, .label = label, .hint = hint, .topMargin = true, .prefixText = prefix});
    };
    area->estimatedDurationDaysField = duration(QStringLiteral("estimatedDurationDaysField"), TK::textTotalDays(),
                                                TK::textEnterTotalDays(), QStringLiteral("Days-  "));
    area->estimatedDurationHoursField = duration(QStringLiteral("estimatedDurationHoursField"), TK::textTotalHours(),
                                                 TK::textEnterTotalHours(), QStringLiteral("Hours-  "));
    area->estimatedDurationMinutesField = duration(QStringLiteral("estimatedDurationMinutesField"), TK::textTotalMinutes(),
                                                   TK::textEnterTotalMinutes(), QStringLiteral("Minutes-  "));
    // Read-only and without a keyboard: its text is put together from a duration and a unit, not
    // typed.
    area->estimatedDeliveryTimeField = onboardingField({.name = QStringLiteral("estimatedDeliveryTimeField"),
                                                        .label = TK::textEstimatedDeliveryTime(),
                                                        .keyboard = BusinessFieldKeyboard::none,
                                                        .readOnly = true,
                                                        .dropDown = true,
                                                        .listInPopUp = true});
    return area;
}

std::vector<DropDown> deliveryAreaRangeChoices()
{
    std::vector<DropDown> choices;
    for (const CodeChoice& range : DeliveryAreaRange().getDeliveryAreaRanges())
        choices.emplace_back(range.id, range.label);
    return choices;
}

namespace {
// An empty result marks a code that is none of the three; estimatedDeliveryTimeText() relies on it
// to leave the unit and the blank away.
QString onboardingUnitText(const QString& unitType, bool singular)
{
    if (unitType == QLatin1String("01"))
        return singular ? TK::textDay() : TK::textDays();
    if (unitType == QLatin1String("02"))
        return singular ? TK::textHour() : TK::textHours();
    if (unitType == QLatin1String("03"))
        return singular ? TK::textMinute() : TK::textMinutes();
    return {};
}
} // namespace

// Asks for the singular word whatever the number is, unlike deliveryTimeEditorText(), so the two
// can word the same duration differently.
QString estimatedDeliveryTimeText(const AreaInfo& area)
{
    const QString unit = onboardingUnitText(area.deliveryTimeType, true);
    if (unit.isEmpty())
        return area.estimatedDeliveryTime;
    return area.estimatedDeliveryTime + QLatin1Char(' ') + fw::tr(unit);
}

// The test for the singular compares text, not numbers: "1" takes the singular, while "01" and
// "45" take the plural.
QString deliveryTimeEditorText(const QString& duration, const QString& unitType)
{
    return duration + QLatin1Char(' ') + onboardingUnitText(unitType, duration == QLatin1String("1"));
}

} // namespace businessfields
