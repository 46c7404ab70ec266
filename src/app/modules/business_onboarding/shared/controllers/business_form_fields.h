// The input fields of the business form, each with its own bundle (text model and key) and the
// few options its widget needs (label, keyboard, prefix, drop-down items), plus the fixed tables
// the form offers: business types, sales-tax kinds and the delivery-area rows.
//
// The builders keep no state: every call makes new fields. Number limits are formatters on the
// text model, so they hold however the text is entered.
#pragma once

#include "app/custom_widgets/fields/field_bundle.h"
#include "app/models/drop_down.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fw {
class FormField;
}
struct AreaInfo;

// What the widget of a field is asked to be; the view turns it into the kit's field options.
enum class BusinessFieldKeyboard { text, phone, signedDecimal, unsignedDecimal, number, none };

struct BusinessFieldOptions {
    QString name; // object name of the widget
    QString label;
    QString hint;
    bool showLabel = true;
    bool topMargin = false;
    BusinessFieldKeyboard keyboard = BusinessFieldKeyboard::text;
    QString prefixText;
    QString prefixCode;
    int maxLength = 0; // 0: no limit
    int lines = 1;
    bool readOnly = false;
    bool dropDown = false;
    QString dropDownType;
    bool listInPopUp = false;
    std::vector<DropDown> items;
};

// One field of the form: its bundle, its options and, for a drop-down, the chosen option.
struct BusinessFormField {
    kit::FieldBundle bundle;
    BusinessFieldOptions options;
    std::optional<DropDown> selected;

    fw::FormField& model() const { return bundle.controller(); }
    QString text() const { return bundle.value(); }
    void setText(const QString& text);
    void select(const DropDown& choice);
    // The field's rules on its current text; the error shows under the field.
    bool validate();
};
using BusinessFieldPtr = std::shared_ptr<BusinessFormField>;
using BusinessFieldMap = std::map<QString, BusinessFieldPtr>;

struct BusinessType {
    QString code;
    QString label;
    QString icon;
};
// Every type a business record may carry, in table order.
const std::vector<BusinessType>& buisnessTypes();
// The types the picker offers (restaurants only).
std::vector<BusinessType> buisnessTypesForPicker();
DropDown businessTypeChoice(const BusinessType& type);

struct RadioButtonData {
    QString id;
    QString label;
    std::map<QString, QString> data;
    QString toString() const;
};
// "S" sales tax, "V" VAT; the record stores the id as its tax type.
const std::vector<RadioButtonData>& salesType();

// The editing state of one delivery area.
struct AreaWidget {
    fw::Rx<QString> deliveryTimeType; // "01" days, "02" hours, "03" minutes, "" not chosen
    BusinessFieldPtr deliveryAreaField;
    BusinessFieldPtr deliveryChargesField;
    BusinessFieldPtr estimatedDeliveryTimeField;
    BusinessFieldPtr estimatedDurationDaysField;
    BusinessFieldPtr estimatedDurationHoursField;
    BusinessFieldPtr estimatedDurationMinutesField;

    // The duration field of the chosen unit (minutes when none is chosen).
    BusinessFieldPtr durationFieldOfUnit() const;
};
using AreaWidgetPtr = std::shared_ptr<AreaWidget>;

namespace businessfields {

inline constexpr double kMaxAmount = 112233445555.0;

// businessNameField, businessDescField, businessPhoneField, businessCityField,
// businessAddressField, latitudeField, longitudeField.
BusinessFieldMap getBusinessGeneralInfoFields();
// taxOnCashField, taxOnBankField, minOrderAmountField, scRateField, scNameField.
BusinessFieldMap getBusinessTaxDetailsFields();
// freeDeliveryAboveField.
BusinessFieldMap getFreeDeliveryAbovePkrField();
// The six fields of one delivery area over the range choices.
AreaWidgetPtr getMainAreaFields(const std::vector<DropDown>& ranges);
// The fifteen distance ranges as choices.
std::vector<DropDown> deliveryAreaRangeChoices();

// "45 Minute" style text of a stored area: the time, a blank and the unit of its type; the time
// alone for a type that is none of the three.
QString estimatedDeliveryTimeText(const AreaInfo& area);
// What the delivery time editor writes: the number, a blank and the unit, singular only for
// the exact text "1".
QString deliveryTimeEditorText(const QString& duration, const QString& unitType);

} // namespace businessfields
