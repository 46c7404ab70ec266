#include "app/core/navigation/platform_team_mobile_login_guard.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/session.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

bool isSystemAdministrator(const QString& role)
{
    return role.trimmed().toUpper() == QLatin1String("SYSTEM_ADMIN");
}

// The top route's view of the root navigator: the context a service uses when none was given.
QWidget* navigatorContext()
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return nullptr;
    const auto top = navigator->top();
    return top ? navigator->widget(top->id) : nullptr;
}

QLabel* plainLabel(const QString& text, const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    return label;
}

// The compact card of the notice. The OK button closes the dialog through the handle, which is
// filled in once the dialog is open.
QWidget* buildNotice(const QString& title, const QString& body, std::shared_ptr<fw::DialogHandle> handle)
{
    const QColor secondary = QColor::fromRgba(AppSettings::colors.secondary);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("platformTeamBlockDialog"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setMaximumWidth(420);
    auto* column = new QVBoxLayout(card);

    auto* header = new QHBoxLayout;
    auto* icon = plainLabel(QStringLiteral("💻"), "platformTeamBlockIcon", card);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(40, 40);
    QColor tint = secondary;
    tint.setAlpha(30);
    icon->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px;")
                            .arg(secondary.name(QColor::HexRgb), tint.name(QColor::HexArgb)));
    header->addWidget(icon);
    auto* headings = new QVBoxLayout;
    headings->addWidget(plainLabel(QStringLiteral("Mobile app · Admin restricted"), "platformTeamBlockKicker", card));
    auto* titleLabel = plainLabel(title, "platformTeamBlockTitle", card);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    headings->addWidget(titleLabel);
    header->addLayout(headings, 1);
    column->addLayout(header);

    auto* message = new QFrame(card);
    message->setObjectName(QStringLiteral("platformTeamBlockMessage"));
    message->setFrameShape(QFrame::StyledPanel);
    auto* messageLayout = new QVBoxLayout(message);
    messageLayout->addWidget(plainLabel(body, "platformTeamBlockBody", message));
    column->addWidget(message);

    auto* hint = new QHBoxLayout;
    hint->addWidget(plainLabel(QStringLiteral("📱 → 🌐"), "platformTeamBlockHintIcons", card));
    hint->addWidget(plainLabel(QStringLiteral("Use web browser on desktop"), "platformTeamBlockHint", card), 1);
    column->addLayout(hint);

    auto* ok = new QPushButton(QStringLiteral("✓ ") + TranslationKeys::textOk(), card);
    ok->setObjectName(QStringLiteral("platformTeamBlockOk"));
    QObject::connect(ok, &QPushButton::clicked, card, [handle] { handle->close(); });
    column->addWidget(ok);
    return card;
}

} // namespace

bool PlatformTeamMobileLoginGuard::shouldBlock(const QString& role)
{
    return AppPlateform::isMobilePlateform && AppRoles::isPlatformTeamRole(role);
}

QString PlatformTeamMobileLoginGuard::titleFor(const QString& role)
{
    return isSystemAdministrator(role) ? TranslationKeys::textSystemAdminMobileLoginBlockedTitle()
                                       : TranslationKeys::textPlatformTeamMobileLoginBlockedTitle();
}

QString PlatformTeamMobileLoginGuard::bodyFor(const QString& role)
{
    return isSystemAdministrator(role) ? TranslationKeys::textSystemAdminMobileLoginBlockedBody()
                                       : TranslationKeys::textPlatformTeamMobileLoginBlockedBody();
}

QCoro::Task<bool> PlatformTeamMobileLoginGuard::handleIfBlocked(QWidget* context, QString role)
{
    if (!shouldBlock(role))
        co_return false;
    QPointer<QWidget> target = context ? context : navigatorContext();
    fw::Navigator* navigator = fw::Navigator::root();
    if (!target || !navigator) {
        // No view to hold the dialog: the notice goes to a toast.
        fw::toastError(bodyFor(role));
        target = navigatorContext();
        if (!target)
            co_return true;
    } else {
        auto handle = std::make_shared<fw::DialogHandle>();
        fw::PopupOptions options;
        options.barrierDismissible = false;
        options.name = QStringLiteral("/dialog/platform-team-mobile-login-blocked");
        const QString title = titleFor(role);
        const QString body = bodyFor(role);
        *handle = navigator->openDialog([title, body, handle](const fw::RouteInfo&) { return buildNotice(title, body, handle); },
                                        options);
        const fw::RouteResult closed = handle->result();
        co_await closed;
    }
    if (target) {
        QWidget* signOutContext = target.data();
        co_await Session::clearAllSessionAndLogout(signOutContext);
    }
    co_return true;
}
