#include "app/modules/team/shared/widgets/role_reset_credentials_dialog.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/modules/team/shared/controllers/role_reset_credentials_form.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel* wrappedPlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

} // namespace

RoleResetCredentialsDialog::RoleResetCredentialsDialog(std::shared_ptr<RoleManagementBaseController> controller, User member,
                                                       QWidget* parent)
    : QDialog(parent),
      m_form(std::make_shared<RoleResetCredentialsForm>(std::move(controller), std::move(member))),
      m_password(std::make_unique<fw::FormField>()),
      m_pin(std::make_unique<fw::FormField>()),
      m_busy(std::make_shared<fw::Rx<bool>>(false))
{
    setObjectName(QStringLiteral("roleResetCredentialsDialog"));
    setWindowTitle(QStringLiteral("Reset Password / PIN"));
    setModal(true);
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    auto* title = wrappedPlainLabel(QStringLiteral("Reset Password / PIN"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    title->setFont(bold);
    column->addWidget(title);
    auto* prompt = wrappedPlainLabel(m_form->prompt(), this);
    prompt->setObjectName(QStringLiteral("roleResetPrompt"));
    column->addWidget(prompt);

    kit::TextInputOptions password;
    password.name = QStringLiteral("roleResetPasswordField");
    password.labelText = QStringLiteral("New Password");
    password.isPassword = true;
    password.requiredPasswordIcon = true;
    m_passwordInput = new kit::TextInputField(*m_password, password, this);
    column->addWidget(m_passwordInput);

    kit::TextInputOptions pin;
    pin.name = QStringLiteral("roleResetPinField");
    pin.labelText = QStringLiteral("Pin Code");
    pin.isPassword = true;
    pin.requiredPasswordIcon = true;
    pin.maxLength = 6;
    m_pinInput = new kit::TextInputField(*m_pin, pin, this);
    if (QLineEdit* edit = m_pinInput->input())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,6}")), edit));
    column->addWidget(m_pinInput);

    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    CustomButtonOptions cancelOptions;
    cancelOptions.isEnabled = std::make_shared<fw::Rx<bool>>(true);
    // A text button: the dialog's one filled button is the action.
    cancelOptions.buttonColor = QColor(Qt::transparent);
    cancelOptions.textStyle = TextStyle{AppColors::colorButton(), 600, 16};
    auto* cancel = new CustomButtonNew(
        QStringLiteral("Cancel"), [this] { reject(); }, cancelOptions, this);
    cancel->setObjectName(QStringLiteral("roleResetCancelButton"));
    actions->addWidget(cancel);
    CustomButtonOptions resetOptions;
    resetOptions.isLoading = m_busy;
    auto* reset = new CustomButtonNew(
        QStringLiteral("Reset"), [this] { submit(); }, resetOptions, this);
    reset->setObjectName(QStringLiteral("roleResetSubmitButton"));
    actions->addWidget(reset);
    column->addLayout(actions);
    // Whichever way it closes, the typed secrets go with it.
    connect(this, &QDialog::finished, this, [this] {
        m_form->wipe();
        m_passwordInput->setText(QString());
        m_pinInput->setText(QString());
    });
}

RoleResetCredentialsDialog::~RoleResetCredentialsDialog() = default;

void RoleResetCredentialsDialog::submit()
{
    if (m_busy->value())
        return;
    m_form->password = m_passwordInput->getCustomText();
    m_form->pin = m_pinInput->getCustomText();
    m_passwordInput->instance().markFieldAsValid(true);
    m_pinInput->instance().markFieldAsValid(true);
    m_busy->set(true);
    QPointer<RoleResetCredentialsDialog> self(this);
    auto run = [](QPointer<RoleResetCredentialsDialog> self,
                  std::shared_ptr<RoleResetCredentialsForm> form) -> QCoro::Task<void> {
        const auto outcome = co_await form->submit();
        if (!self)
            co_return;
        self->m_busy->set(false);
        if (outcome == RoleResetCredentialsForm::Outcome::reset) {
            self->accept();
            co_return;
        }
        if (!form->passwordError.isEmpty())
            self->m_passwordInput->instance().setError(form->passwordError);
        if (!form->pinError.isEmpty())
            self->m_pinInput->instance().setError(form->pinError);
    };
    fw::spawn(run(self, m_form), QStringLiteral("team.resetCredentials"));
}
