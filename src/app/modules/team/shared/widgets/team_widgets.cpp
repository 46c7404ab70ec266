/*
 * Draws a team member's row and builds the panel in which a member is added or edited. The panel
 * lays its rows over a TeamMemberForm, which holds the values; subscriptions to createMode, saving
 * and documents carry changes back into the widgets through showMode(), m_busy and
 * showDocuments(). Save, reset and upload are callbacks given by the caller, and any of them may
 * be empty. The free functions at the end supply the reset sheet as a TeamCredentialsReset and
 * check an upload before the image picker opens.
 */
#include "app/modules/team/shared/widgets/team_widgets.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "app/modules/team/shared/controllers/team_member_form.h"
#include "app/modules/team/shared/widgets/role_reset_credentials_dialog.h"
#include "app/modules/team/shared/controllers/team_credentials_reset.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "framework/feedback.h"
#include "app/theme/status_colors.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QLabel* teamHeading(const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Left on automatic detection, QLabel would read angle brackets in the text as markup instead
    // of showing them as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}

TeamMemberRowDelegate::TeamMemberRowDelegate(QObject* parent, int cardWidth, bool phoneLine)
    : fw::RowDelegate<User>(72, parent),
      m_cardWidth(cardWidth),
      m_phoneLine(phoneLine)
{}

QSize TeamMemberRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The height stays the base delegate's and only the width is replaced: with cards of 240, a
    // base hint of 600 by 72 becomes 240 by 72.
    const QSize row = fw::RowDelegate<User>::sizeHint(option, index);
    return m_cardWidth > 0 ? QSize(m_cardWidth, row.height()) : row;
}

// The pill is measured and drawn first because its left edge limits the width of the three text
// lines. The painter is shared with the view's other rows, so save() and restore() must stay
// paired; an early return between them would leak the pen, brush and font.
void TeamMemberRowDelegate::paintRow(QPainter* painter, const QStyleOptionViewItem& option, const User& member) const
{
    // Four pixels are left free on each side, so neighbouring cards stand eight apart. A row 72
    // high gives a card 64 high, which the offsets of the text lines below have to fit.
    const QRect card = option.rect.adjusted(4, 4, -4, -4);
    const AppColors& colors = AppColors::instance();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(colors.borderSoft);
    painter->setBrush(colors.cardSurface);
    painter->drawRoundedRect(card, 10, 10);
    // Only "01" counts as active; every other status, an empty one included, is drawn as not
    // active.
    const bool active = member.status == QLatin1String("01");
    const QString pill = active ? TranslationKeys::textActive() : TranslationKeys::textNotActive();
    QFont small = option.font;
    small.setPixelSize(12);
    // The 28 covers the 19 pixels kept for the dot and the 6 at the right end, with 3 to spare. A
    // text 40 wide gives a pill of 68 and 43 for the words, so they are not cut short; change this
    // together with the drawElided() insets below.
    const int pillWidth = QFontMetrics(small).horizontalAdvance(pill) + 28;
    const QRect pillRect(card.right() - pillWidth - 12, card.center().y() - 11, pillWidth, 22);
    painter->setPen(Qt::NoPen);
    // The light red of an inactive member's pill would glare on the dark look: a tint there.
    const QColor inactiveFill =
        ThemeState::instance().isDark().value() ? QColor::fromRgba(0x33EF4444) : QColor::fromRgba(0xFFFFF5F5);
    // fromRgba() keeps the alpha in the top byte, which the plain QColor constructor from a QRgb
    // would drop. 0x1A is 26 of 255, about a tenth, so the card shows through the tint.
    painter->setBrush(active ? QColor::fromRgba(0x1A15803D) : inactiveFill);
    painter->drawRoundedRect(pillRect, 11, 11);
    painter->setBrush(active ? status_colors::goodDot() : status_colors::badDot());
    // With a radius of 4 around left + 11 the dot covers 7 to 15, which leaves 4 pixels before the
    // words start at 19.
    painter->drawEllipse(QPoint(pillRect.left() + 11, pillRect.center().y() + 1), 4, 4);
    painter->setFont(small);
    const bool dark = ThemeState::instance().isDark().value();
    painter->setPen(active ? QColor::fromRgba(dark ? 0xFF22C55E : 0xFF15803D) : QColor::fromRgba(dark ? 0xFFEF4444 : 0xFFB91C1C));
    drawElided(painter, pillRect.adjusted(19, 0, -6, 0), pill);
    // The text starts 14 inside the card and ends 10 before the pill. With the card at 4 and the
    // pill at 300 it starts at 18 and is 272 wide, so it ends at 290.
    const QRect text(card.left() + 14, card.top() + 6, pillRect.left() - card.left() - 24, card.height() - 12);
    QFont bold = option.font;
    bold.setPixelSize(14);
    bold.setWeight(QFont::DemiBold);
    painter->setFont(bold);
    painter->setPen(colors.shade900);
    drawElided(painter, QRect(text.left(), text.top(), text.width(), 20), member.name);
    painter->setFont(small);
    painter->setPen(colors.shade600);
    // A phone number of nothing but blanks is trimmed to empty and so shows as "-", without the
    // "Phone Number: " label. The user ID is taken untrimmed.
    const QString second = m_phoneLine ? member.phoneNo.trimmed() : member.userId;
    drawElided(painter, QRect(text.left(), text.top() + 21, text.width(), 18),
               second.isEmpty() ? QStringLiteral("-") : (m_phoneLine ? QStringLiteral("Phone Number: ") + second : second));
    // The second line starts at 21 and is 18 high, so this one begins exactly where it ends. In a
    // card 64 high it reaches 6 + 39 + 18 = 63, which leaves no room for a fourth line or a taller
    // font.
    drawElided(painter, QRect(text.left(), text.top() + 39, text.width(), 18),
               role_management::roleDescriptionForCode(member.role));
    painter->restore();
}

// The form is held by reference and its fields are bound to the rows, so it must outlive the
// panel. The order matters: the rows are described first, kit::form() makes the widgets from them,
// and only then can m_phone be looked up and showMode() and showDocuments() run on what was made.
TeamMemberFormPanel::TeamMemberFormPanel(TeamMemberForm& form, TeamMemberFormPanelActions actions, QWidget* parent)
    : QWidget(parent),
      m_form(form),
      m_actions(std::move(actions)),
      m_busy(std::make_shared<fw::Rx<bool>>(false))
{
    setObjectName(QStringLiteral("teamMemberForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);

    // The length is the model's formatter's: a stored number of another country shows in full.
    auto phoneLike = [](kit::FormRow row) {
        row.prefix = PhoneNumberUtils::phoneCodeText();
        row.hint = PhoneNumberUtils::getPlaceholder();
        return row;
    };
    TeamMemberForm* f = &m_form;
    // The two tests are opposites, so the password and PIN rows never show together with the reset
    // button. They read createMode when called, not once at construction, because the mode can
    // change while the panel exists.
    auto adding = [f] { return f->createMode.value(); };
    auto editing = [f] { return !f->createMode.value(); };

    kit::FormSection member;
    member.rows.push_back(kit::textRow(m_form.name, QStringLiteral("nameField"), TranslationKeys::textName()));
    member.rows.push_back(
        phoneLike(kit::phoneRow(m_form.phone, QStringLiteral("phoneField"), TranslationKeys::textLabelPhone())));
    member.rows.push_back(kit::textRow(m_form.userId, QStringLiteral("userIdField"), QStringLiteral("User ID"),
                                       QStringLiteral("e.g. sara.k or emp001")));
    // The password and PIN while adding; the reset while editing.
    kit::FormRow password = kit::secretRow(m_form.password, QStringLiteral("passwordField"), QStringLiteral("Password"));
    // The condition has to be set before push_back(), which copies the row; a later change to the
    // local variable would not reach the form.
    password.visibleWhen = adding;
    member.rows.push_back(password);
    // The length of 6 matches the PIN row of the reset sheet, so a PIN entered while adding has
    // the same limit as one set later.
    kit::FormRow pin = kit::secretRow(m_form.pin, QStringLiteral("pinCodeField"), QStringLiteral("Pin Code"), 6);
    pin.visibleWhen = adding;
    member.rows.push_back(pin);
    kit::FormRow reset = kit::customRow(QStringLiteral("resetCredentialsButton"), [this](QWidget* holder) -> QWidget* {
        // Outlined across the form, a lock before the words: it opens the reset, it saves nothing.
        CustomButtonOptions look = actionButtonLook(false);
        look.icon = QIcon(materialicons::pixmap(MaterialIcon::lockOutline, 20, AppColors::primary(), 2.0));
        look.iconPadding = QMargins(0, 0, 8, 0);
        auto* button = new CustomButtonNew(
            QStringLiteral("Reset Password / PIN"),
            [this] {
                // Calling an empty std::function throws std::bad_function_call, so each callback
                // is tested at the click. The save and upload buttons need the test most, as they
                // show even when no callback was given.
                if (m_actions.reset)
                    m_actions.reset();
            },
            look, holder);
        return button;
    });
    // Shown only where the screen can open the reset dialog.
    reset.visibleWhen = [editing, offered = static_cast<bool>(m_actions.reset)] { return offered && editing(); };
    member.rows.push_back(reset);
    member.rows.push_back(
        phoneLike(kit::phoneRow(m_form.emergency, QStringLiteral("emergencyContactField"), QStringLiteral("Emergency Contact"))));
    member.rows.push_back(kit::choiceRow(m_form.roleCode, QStringLiteral("roleTypeField"), TranslationKeys::textRole()));
    member.rows.push_back(kit::choiceRow(m_form.statusCode, QStringLiteral("statusTypeField"), TranslationKeys::textStatus()));
    member.rows.push_back(kit::choiceRow(m_form.shiftCode, QStringLiteral("shiftTypeField"), TranslationKeys::textShift()));
    member.rows.push_back(kit::customRow(QStringLiteral("teamDocuments"), [this](QWidget* holder) -> QWidget* {
        auto* box = new QWidget(holder);
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->addWidget(teamHeading(TranslationKeys::textAddProductImageTitle(), 13, box));
        auto* documents = new QWidget(box);
        // The document rows get a layout of their own, so clearing it in showDocuments() leaves
        // the heading above and the upload tile below in place.
        m_documents = new QVBoxLayout(documents);
        m_documents->setContentsMargins(0, 0, 0, 0);
        rows->addWidget(documents);
        auto* upload = new QPushButton(TranslationKeys::textaddProductUpload() + QStringLiteral("\nReference Documents"), box);
        upload->setObjectName(QStringLiteral("uploadDocumentTile"));
        upload->setMinimumHeight(56);
        connect(upload, &QPushButton::clicked, this, [this] {
            if (m_actions.upload)
                m_actions.upload();
        });
        rows->addWidget(upload);
        return box;
    }));

    kit::FormSetup setup;
    setup.names = QStringLiteral("team");
    setup.look = kit::FormLook::DialogBody;
    setup.sections = {std::move(member)};
    // The rows' visibleWhen conditions depend on createMode, so the form is told to watch it and
    // can show or hide them when the mode changes.
    setup.watch = {kit::watching(m_form.createMode)};
    setup.primary = kit::FormAction{TranslationKeys::textSave(),
                                    QStringLiteral("teamSaveButton"),
                                    [this] {
                                        if (m_actions.save)
                                            m_actions.save();
                                    },
                                    m_busy,
                                    {}};
    QWidget* body = kit::form(std::move(setup), this);
    column->addWidget(body);
    // Found by the name given to phoneRow() above; the two strings must stay equal. If they
    // differ, m_phone is null and showMode() quietly leaves the number editable.
    m_phone = body->findChild<QWidget*>(QStringLiteral("phoneField"));

    // The subscriptions are kept in a member because their callbacks use `this`. The form's saving
    // value is copied into m_busy, which the save button shares.
    m_bindings.push_back(m_form.createMode.subscribe([this](bool) { showMode(); }));
    m_bindings.push_back(m_form.saving.subscribe([this](bool busy) { m_busy->set(busy); }));
    m_bindings.push_back(m_form.documents.subscribe([this](const QStringList&) { showDocuments(); }));
    // Called once by hand so that the panel starts out matching the values the form already holds.
    showMode();
    showDocuments();
}

TeamMemberFormPanel::~TeamMemberFormPanel() = default;

// The read-only flag goes to the line edits inside the phone row, since findChildren() looks below
// the widget and not at the widget itself. It is set both ways, so going back to adding makes the
// number editable again.
void TeamMemberFormPanel::showMode()
{
    // Editing shows the stored number; it is not changed here.
    if (m_phone)
        for (auto* edit : m_phone->findChildren<QLineEdit*>())
            edit->setReadOnly(!m_form.createMode.value());
}

// Rebuilds the whole list on each change instead of patching it. That keeps the index held by each
// remove button right: after the first of two documents goes, the second gets a new row whose
// button holds 0 instead of 1.
void TeamMemberFormPanel::showDocuments()
{
    // Without clearing first, every change would append the full list below the old rows.
    kit_layout::clearLayout(m_documents);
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
        // Shows just the part after the last slash: "team/7/id.pdf" becomes "id.pdf", and a text
        // without a slash stays whole.
        name->setText(list.at(i).section(u'/', -1));
        line->addWidget(name, 1);
        m_documents->addWidget(row);
    }
}

namespace {
class TeamResetDialog final : public TeamCredentialsReset {
public:
    QCoro::Task<bool> reset(std::shared_ptr<RoleManagementBaseController> controller, User member) override
    {
        // Not a coroutine itself: it hands on the sheet's task, which owns the controller and the
        // member by value while the sheet is open.
        return openRoleResetCredentialsSheet(std::move(controller), std::move(member));
    }
};
} // namespace

std::shared_ptr<TeamCredentialsReset> teamResetDialog()
{
    return std::make_shared<TeamResetDialog>();
}

// `form` is captured by reference in the picker's callback, so it has to live until the picker is
// done with it.
void teamUploadDocument(RoleManagementBaseController& controller, TeamMemberForm& form)
{
    // Counted before the picker opens: with two documents another upload may start, with three it
    // is refused. This test comes first, so a full list gives the limit message whether or not the
    // member has a folder.
    if (form.documents.value().size() >= 3) {
        fw::toastError(TranslationKeys::textImageCannotBeMoreThanThree());
        return;
    }
    // The folder is derived from the member; without one there is nowhere to put the file, and
    // dereferencing the empty result below would be undefined.
    const auto folder = RoleManagementBaseController::documentsUploadPathForUser(form.member());
    if (!folder) {
        fw::toastError(QStringLiteral("Save the user first before uploading documents."));
        return;
    }
    controller.showImagePickerBottomSheet(
        *folder, [&form](const QString& url) { form.addDocument(url); }, {}, true);
}
