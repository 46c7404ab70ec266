#include "framework/form_field.h"

#include "framework/form_bindings.h"

#include <QtGui/QValidator>

namespace fw {

FormField::FormField(QString initial, Validator validator) : text(std::move(initial))
{
    setValidator(std::move(validator));
}

FormField::~FormField()
{
    *m_alive = false;
}

void FormField::setValidator(Validator validator)
{
    m_validators.clear();
    addValidator(std::move(validator));
}

void FormField::addValidator(Validator validator)
{
    if (validator)
        m_validators.push_back(std::move(validator));
}

void FormField::setRequired(bool required, QString message)
{
    m_required = required;
    m_requiredMessage = std::move(message);
}

void FormField::addFormatter(Formatter formatter)
{
    if (formatter)
        m_formatters.push_back(std::move(formatter));
}

QString FormField::check() const
{
    const QString& value = text.value();
    if (m_required && value.trimmed().isEmpty())
        return m_requiredMessage;
    for (const Validator& validator : m_validators) {
        QString message = validator(value);
        if (!message.isEmpty())
            return message;
    }
    return {};
}

bool FormField::validate()
{
    const QString message = check();
    error.set(message);
    return message.isEmpty();
}

QString FormField::format(const QString& typed) const
{
    QString shaped = typed;
    for (const Formatter& formatter : m_formatters)
        shaped = formatter(shaped);
    return shaped;
}

QString FormField::input(const QString& typed)
{
    text.set(format(typed));
    return text.value();
}

void bindField(FormField& field, QLineEdit* edit, QLabel* errorLabel)
{
    bindText(field, edit, errorLabel).release();
}

namespace formatters {

FormField::Formatter digitsOnly()
{
    return [](const QString& value) {
        QString digits;
        for (QChar c : value)
            if (c >= u'0' && c <= u'9')
                digits.append(c);
        return digits;
    };
}

FormField::Formatter maxLength(int length)
{
    return [length](const QString& value) { return value.left(std::max(0, length)); };
}

FormField::Formatter upperCase()
{
    return [](const QString& value) { return value.toUpper(); };
}

} // namespace formatters

namespace validators {

FormField::Validator acceptedBy(std::shared_ptr<QValidator> validator, QString message)
{
    return [validator = std::move(validator), message = std::move(message)](const QString& value) {
        QString copy = value;
        int position = 0;
        return validator && validator->validate(copy, position) == QValidator::Acceptable ? QString() : message;
    };
}

FormField::Validator exactLength(int length, QString message)
{
    return [length, message = std::move(message)](const QString& value) { return value.size() == length ? QString() : message; };
}

} // namespace validators

} // namespace fw
