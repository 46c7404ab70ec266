/*
 * Lays out a centred column of selectable texts and a logout button in a scroll area, and keeps
 * the administrator's lines in step with an observable user. The constructor creates the labels
 * first, then colours them, fills in the user's present value and subscribes to later ones. After
 * that the two kinds of change stay apart: showAdmin() alters only texts and applyColours() only
 * palettes.
 */
#include "app/custom_widgets/empty_states/access_not_assigned_body.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/models/user.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace access_not_assigned_detail {

int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// Plain text matters because names and phone numbers come from data: a name like "<b>A</b>" is
// shown as typed, not read as markup.
QLabel* selectableLabel(const QString& text, qreal size, int weight, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(TextStyle{{}, weight, customSizeScaler(size)}.font());
    return label;
}

// Sets both text roles so the colour holds whichever one the label draws with. Starting from the
// label's own palette leaves the other roles, such as the selection highlight, as they were.
void paint(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    label->setPalette(palette);
}

// Only a null or empty text becomes dashes; one made of spaces is shown as it is.
QString orDashes(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("---") : text;
}

} // namespace access_not_assigned_detail

namespace anab = access_not_assigned_detail;

// Ends in a colon because the administrator's name and phone follow directly below it.
QString AccessNotAssignedBody::defaultMessage()
{
    return QStringLiteral("You currently do not have access to any dashboard options.\nIf you believe this is an error or "
                          "require access, please contact your system administrator:");
}

// Both the record and the logout handler may be absent. Sharing ownership of the record keeps it
// alive for as long as this body.
AccessNotAssignedBody::AccessNotAssignedBody(std::shared_ptr<const fw::Rx<User>> admin, std::function<void()> onLogout,
                                             const QString& message, QWidget* parent)
    : QScrollArea(parent),
      m_user(std::move(admin)),
      m_onLogout(std::move(onLogout))
{
    setObjectName(QStringLiteral("accessNotAssignedBody"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    const int pad = anab::scaled(24);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);
    // This stretch and its twin at the end centre the column in a tall window; in a short one they
    // shrink to nothing and the area scrolls.
    column->addStretch(1);
    m_title = anab::selectableLabel(QStringLiteral("Access Not Assigned"), 28, 700, "accessTitle", content);
    column->addWidget(m_title);
    column->addSpacing(anab::scaled(20));
    m_message = anab::selectableLabel(message, 18, 500, "accessMessage", content);
    column->addWidget(m_message);
    column->addSpacing(anab::scaled(25));
    // Left empty here, like the contact line; showAdmin() fills both before the constructor
    // returns.
    m_admin = anab::selectableLabel(QString(), 20, 600, "accessAdministrator", content);
    column->addWidget(m_admin);
    column->addSpacing(anab::scaled(10));
    m_contact = anab::selectableLabel(QString(), 20, 600, "accessContact", content);
    column->addWidget(m_contact);
    column->addSpacing(anab::scaled(25));
    m_thanks = anab::selectableLabel(QStringLiteral("Thank you for your understanding."), 16, 500, "accessThanks", content);
    column->addWidget(m_thanks);
    column->addSpacing(anab::scaled(32));
    // The handler is checked at each click, as calling an empty std::function throws.
    auto* logout = new CustomButtonNew(
        TranslationKeys::textLogout(),
        [this] {
            if (m_onLogout)
                m_onLogout();
        },
        {}, content);
    logout->setObjectName(QStringLiteral("accessLogoutButton"));
    column->addWidget(logout);
    column->addStretch(1);
    setWidget(content);
    content->setAutoFillBackground(false); // setWidget turns it on; the body shows what lies below

    applyColours();
    if (m_user) {
        // Shows the present value directly, so the first text does not depend on whether
        // subscribing reports it.
        showAdmin(m_user->value());
        m_subscriptions.push_back(m_user->subscribe([this](const User& user) { showAdmin(user); }));
    } else {
        // An empty user takes the same path, so its blank fields come out as dashes.
        showAdmin(User{});
    }
    m_subscriptions.push_back(ThemeState::instance().isDark().subscribe([this](bool) { applyColours(); }));
}

// A user with no name and the phone "123" gives "Administrator: ---" and "Contact: 123".
void AccessNotAssignedBody::showAdmin(const User& user)
{
    m_admin->setText(QStringLiteral("Administrator: ") + anab::orDashes(user.name));
    m_contact->setText(QStringLiteral("Contact: ") + anab::orDashes(user.phoneNo));
}

void AccessNotAssignedBody::applyColours()
{
    // resolveColor() takes the dark mode colour first and the light one second.
    const QColor main = resolveColor(QColor::fromRgb(0xF8FAFC), QColor::fromRgb(0x0F172A));
    for (QLabel* label : {m_title, m_message, m_thanks})
        anab::paint(label, main);
    for (QLabel* label : {m_admin, m_contact})
        anab::paint(label, AppColors::primary());
}
