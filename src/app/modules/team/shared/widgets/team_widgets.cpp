#include "app/modules/team/shared/widgets/team_widgets.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "app/modules/team/shared/controllers/team_member_form.h"
#include "app/modules/team/shared/widgets/role_reset_credentials_dialog.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_state.h"
#include "framework/dialog_wait.h"
#include "framework/feedback.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


QLabel* teamHeading(const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}

TeamMemberRowDelegate::TeamMemberRowDelegate(QObject* parent, int cardWidth)
    : fw::RowDelegate<User>(72, parent),
      m_cardWidth(cardWidth)
{}

QSize TeamMemberRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize row = fw::RowDelegate<User>::sizeHint(option, index);
    return m_cardWidth > 0 ? QSize(m_cardWidth, row.height()) : row;
}

void TeamMemberRowDelegate::paintRow(QPainter* painter, const QStyleOptionViewItem& option, const User& member) const
{
    const QRect card = option.rect.adjusted(4, 4, -4, -4);
    const AppColors& colors = AppColors::instance();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(colors.borderSoft);
    painter->setBrush(colors.cardSurface);
    painter->drawRoundedRect(card, 10, 10);
    const bool active = member.status == QLatin1String("01");
    const QString pill = active ? TranslationKeys::textActive() : TranslationKeys::textNotActive();
    QFont small = option.font;
    small.setPixelSize(12);
    const int pillWidth = QFontMetrics(small).horizontalAdvance(pill) + 28;
    const QRect pillRect(card.right() - pillWidth - 12, card.center().y() - 11, pillWidth, 22);
    painter->setPen(Qt::NoPen);
    // The light red of an inactive member's pill would glare on the dark look: a tint there.
    const QColor inactiveFill =
        ThemeState::instance().isDark().value() ? QColor::fromRgba(0x33EF4444) : QColor::fromRgba(0xFFFFF5F5);
    painter->setBrush(active ? QColor::fromRgba(0x1A15803D) : inactiveFill);
    painter->drawRoundedRect(pillRect, 11, 11);
    painter->setBrush(active ? QColor::fromRgba(0xFF22C55E) : QColor::fromRgba(0xFFEF4444));
    painter->drawEllipse(QPoint(pillRect.left() + 11, pillRect.center().y() + 1), 4, 4);
    painter->setFont(small);
    const bool dark = ThemeState::instance().isDark().value();
    painter->setPen(active ? QColor::fromRgba(dark ? 0xFF22C55E : 0xFF15803D) : QColor::fromRgba(dark ? 0xFFEF4444 : 0xFFB91C1C));
    drawElided(painter, pillRect.adjusted(19, 0, -6, 0), pill);
    const QRect text(card.left() + 14, card.top() + 6, pillRect.left() - card.left() - 24, card.height() - 12);
    QFont bold = option.font;
    bold.setPixelSize(14);
    bold.setWeight(QFont::DemiBold);
    painter->setFont(bold);
    painter->setPen(colors.shade900);
    drawElided(painter, QRect(text.left(), text.top(), text.width(), 20), member.name);
    painter->setFont(small);
    painter->setPen(colors.shade600);
    drawElided(painter, QRect(text.left(), text.top() + 21, text.width(), 18),
               member.userId.isEmpty() ? QStringLiteral("-") : member.userId);
    drawElided(painter, QRect(text.left(), text.top() + 39, text.width(), 18),
               role_management::roleDescriptionForCode(member.role));
    painter->restore();
}

namespace {

QComboBox* teamChoiceBox(const QString& name, const std::vector<role_management::Choice>& choices, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(QString(), QString());
    for (const auto& c : choices)
        box->addItem(c.label, c.id);
    return box;
}

QLabel* teamErrorLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(0xFFDC2626));
    label->setPalette(p);
    label->hide();
    return label;
}

void teamShowError(QLabel* label, const QString& message)
{
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

void teamSelect(QComboBox* box, const QString& code)
{
    const int index = box->findData(code);
    QSignalBlocker block(box);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

TeamMemberFormPanel::TeamMemberFormPanel(TeamMemberForm& form, TeamMemberFormPanelActions actions, QWidget* parent)
    : QWidget(parent),
      m_form(form),
      m_actions(std::move(actions)),
      m_busy(std::make_shared<fw::Rx<bool>>(false))
{
    setObjectName(QStringLiteral("teamMemberForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);

    auto field = [this, column](fw::FormField& model, const QString& name, const QString& label, const QString& hint,
                                auto&& tune) {
        kit::TextInputOptions options;
        options.name = name;
        options.labelText = label;
        options.hintText = hint;
        tune(options);
        auto* w = new kit::TextInputField(model, options, this);
        column->addWidget(w);
        return w;
    };
    auto plain = [](kit::TextInputOptions&) {};
    // The length is the model's formatter's: a stored number of another country shows in full.
    auto phoneLike = [](kit::TextInputOptions& o) { o.prefixText = PhoneNumberUtils::phoneCodeText(); };
    field(m_form.name, QStringLiteral("nameField"), TranslationKeys::textName(), QString(), plain);
    m_phone = field(m_form.phone, QStringLiteral("phoneField"), TranslationKeys::textLabelPhone(),
                    PhoneNumberUtils::getPlaceholder(), phoneLike);
    field(m_form.userId, QStringLiteral("userIdField"), QStringLiteral("User ID"), QStringLiteral("e.g. sara.k or emp001"),
          plain);

    m_passwordBlock = new QWidget(this);
    auto* secrets = new QVBoxLayout(m_passwordBlock);
    secrets->setContentsMargins(0, 0, 0, 0);
    kit::TextInputOptions password;
    password.name = QStringLiteral("passwordField");
    password.labelText = QStringLiteral("Password");
    password.isPassword = true;
    password.requiredPasswordIcon = true;
    secrets->addWidget(new kit::TextInputField(m_form.password, password, m_passwordBlock));
    kit::TextInputOptions pin;
    pin.name = QStringLiteral("pinCodeField");
    pin.labelText = QStringLiteral("Pin Code");
    pin.isPassword = true;
    pin.requiredPasswordIcon = true;
    pin.maxLength = 6;
    secrets->addWidget(new kit::TextInputField(m_form.pin, pin, m_passwordBlock));
    column->addWidget(m_passwordBlock);

    auto* reset = new QPushButton(QStringLiteral("Reset Password / PIN"), this);
    reset->setObjectName(QStringLiteral("resetCredentialsButton"));
    connect(reset, &QPushButton::clicked, this, [this] {
        if (m_actions.reset)
            m_actions.reset();
    });
    m_resetButton = reset;
    column->addWidget(reset);

    field(m_form.emergency, QStringLiteral("emergencyContactField"), QStringLiteral("Emergency Contact"),
          PhoneNumberUtils::getPlaceholder(), phoneLike);

    auto choice = [this, column](const QString& name, const QString& label, const std::vector<role_management::Choice>& choices,
                                 fw::Rx<QString>& code, QLabel*& error) {
        column->addWidget(teamHeading(label, 13, this));
        auto* box = teamChoiceBox(name, choices, this);
        connect(box, &QComboBox::currentIndexChanged, this, [box, &code](int) { code.set(box->currentData().toString()); });
        column->addWidget(box);
        error = teamErrorLabel(name + QStringLiteral("Error"), this);
        column->addWidget(error);
        return box;
    };
    m_role =
        choice(QStringLiteral("roleTypeField"), TranslationKeys::textRole(), m_form.roleChoices, m_form.roleCode, m_roleError);
    m_status = choice(QStringLiteral("statusTypeField"), TranslationKeys::textStatus(), m_form.statusChoices, m_form.statusCode,
                      m_statusError);
    m_shift = choice(QStringLiteral("shiftTypeField"), TranslationKeys::textShift(), m_form.shiftChoices, m_form.shiftCode,
                     m_shiftError);

    column->addWidget(teamHeading(TranslationKeys::textAddProductImageTitle(), 13, this));
    auto* documents = new QWidget(this);
    m_documents = new QVBoxLayout(documents);
    m_documents->setContentsMargins(0, 0, 0, 0);
    column->addWidget(documents);
    auto* upload = new QPushButton(TranslationKeys::textaddProductUpload() + QStringLiteral("\nReference Documents"), this);
    upload->setObjectName(QStringLiteral("uploadDocumentTile"));
    upload->setMinimumHeight(56);
    connect(upload, &QPushButton::clicked, this, [this] {
        if (m_actions.upload)
            m_actions.upload();
    });
    column->addWidget(upload);
    column->addStretch(1);

    CustomButtonOptions saveOptions;
    saveOptions.isLoading = m_busy;
    saveOptions.buttonHeight = 44;
    auto* save = new CustomButtonNew(
        TranslationKeys::textSave(),
        [this] {
            if (m_actions.save)
                m_actions.save();
        },
        saveOptions, this);
    save->setObjectName(QStringLiteral("teamSaveButton"));
    column->addWidget(save);

    m_bindings.push_back(m_form.createMode.subscribe([this](bool) { showMode(); }));
    m_bindings.push_back(m_form.saving.subscribe([this](bool busy) { m_busy->set(busy); }));
    for (fw::Rx<QString>* rx :
         {&m_form.roleCode, &m_form.statusCode, &m_form.shiftCode, &m_form.roleError, &m_form.statusError, &m_form.shiftError})
        m_bindings.push_back(rx->subscribe([this](const QString&) { showChoices(); }));
    m_bindings.push_back(m_form.documents.subscribe([this](const QStringList&) { showDocuments(); }));
    showMode();
    showChoices();
    showDocuments();
}

TeamMemberFormPanel::~TeamMemberFormPanel() = default;

void TeamMemberFormPanel::showMode()
{
    const bool create = m_form.createMode.value();
    m_passwordBlock->setVisible(create);
    m_resetButton->setVisible(!create);
    // Editing shows the stored number; it is not changed here.
    for (auto* edit : m_phone->findChildren<QLineEdit*>())
        edit->setReadOnly(!create);
}

void TeamMemberFormPanel::showChoices()
{
    teamSelect(m_role, m_form.roleCode.value());
    teamSelect(m_status, m_form.statusCode.value());
    teamSelect(m_shift, m_form.shiftCode.value());
    teamShowError(m_roleError, m_form.roleError.value());
    teamShowError(m_statusError, m_form.statusError.value());
    teamShowError(m_shiftError, m_form.shiftError.value());
}

void TeamMemberFormPanel::showDocuments()
{
    while (QLayoutItem* item = m_documents->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const QStringList list = m_form.documents.value();
    for (int i = 0; i < list.size(); ++i) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* remove = new QPushButton(QStringLiteral("✕"), row);
        remove->setObjectName(QStringLiteral("removeDocument_%1").arg(i));
        remove->setFixedWidth(28);
        connect(remove, &QPushButton::clicked, this, [this, i] { m_form.removeDocument(i); });
        line->addWidget(remove);
        auto* name = new QLabel(row);
        name->setTextFormat(Qt::PlainText);
        name->setText(list.at(i).section(u'/', -1));
        line->addWidget(name, 1);
        m_documents->addWidget(row);
    }
}

QCoro::Task<bool> openTeamResetDialog(std::shared_ptr<RoleManagementBaseController> controller, User member, QWidget* anchor)
{
    auto* dialog = new RoleResetCredentialsDialog(std::move(controller), std::move(member), anchor ? anchor->window() : nullptr);
    auto closed = fw::dialogResult(dialog);
    const int code = co_await std::move(closed);
    co_return code == QDialog::Accepted;
}

void teamUploadDocument(RoleManagementBaseController& controller, TeamMemberForm& form)
{
    if (form.documents.value().size() >= 3) {
        fw::toastError(TranslationKeys::textImageCannotBeMoreThanThree());
        return;
    }
    const auto folder = RoleManagementBaseController::documentsUploadPathForUser(form.member());
    if (!folder) {
        fw::toastError(QStringLiteral("Save the user first before uploading documents."));
        return;
    }
    controller.showImagePickerBottomSheet(
        *folder, [&form](const QString& url) { form.addDocument(url); }, {}, true);
}
