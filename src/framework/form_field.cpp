#include "framework/form_field.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace fw {

FormField::FormField(QString initial, Validator validator) : text(std::move(initial)), m_validator(std::move(validator)) {}

FormField::~FormField()
{
    *m_alive = false;
}

bool FormField::validate()
{
    const QString message = m_validator ? m_validator(text.value()) : QString();
    error.set(message);
    return message.isEmpty();
}

bool FormField::isValid() const
{
    return !m_validator || m_validator(text.value()).isEmpty();
}

namespace {
// Holds the field subscriptions of one bound widget; a child of the widget, so it goes with it.
class FieldBinding : public QObject {
public:
    explicit FieldBinding(QObject* parent) : QObject(parent) {}
    SubscriptionBag subscriptions;
};
} // namespace

void bindField(FormField& field, QLineEdit* edit, QLabel* errorLabel)
{
    if (!edit)
        return;
    auto* binding = new FieldBinding(edit);
    QPointer<QLineEdit> editPtr(edit);
    QPointer<QLabel> labelPtr(errorLabel);

    if (edit->text() != field.text.value())
        edit->setText(field.text.value());
    edit->setEnabled(field.enabled.value());
    binding->subscriptions += field.text.subscribe([editPtr](const QString& value) {
        // Only when it differs, so typing does not move the cursor.
        if (editPtr && editPtr->text() != value)
            editPtr->setText(value);
    });
    binding->subscriptions += field.enabled.subscribe([editPtr](bool on) {
        if (editPtr)
            editPtr->setEnabled(on);
    });
    QObject::connect(edit, &QLineEdit::textEdited, binding, [&field, alive = field.aliveToken()](const QString& value) {
        if (auto flag = alive.lock(); flag && *flag)
            field.text.set(value);
    });

    if (errorLabel) {
        auto showError = [labelPtr](const QString& message) {
            if (!labelPtr)
                return;
            labelPtr->setTextFormat(Qt::PlainText);
            labelPtr->setText(message);
            labelPtr->setVisible(!message.isEmpty());
        };
        showError(field.error.value());
        binding->subscriptions += field.error.subscribe(showError);
    }
}

} // namespace fw
