/*
 * Builds the notice pop-ups as page factories: a factory fills a card with texts, tiles and a
 * button row, and open() hands it to openRootDialog under a route name. NoticeCard holds the look
 * and the layout; parts appear in the order they are added. DeactivationCard adds a countdown line
 * and, when the countdown ends, closes its dialog with the same NoticeExit value as the logout
 * button. The caller gets the dialog handle back, and the two deactivation notices report the
 * choice through it. Both notices with a role take their body text from roleBody().
 */
#include "app/custom_widgets/dialogs/status_notice_dialogs.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/shell/theme/app_colors.h"
#include "framework/navigator.h"

#include <QtCore/QLocale>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace status_notice_widgets {

// Style sheets take colours as text. HexArgb keeps the alpha channel, so opaque white becomes
// "#ffffffff" and a translucent palette colour stays translucent.
QString rgb(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// A rounded card in the palette's card colour, with a vertical layout.
class NoticeCard : public QFrame {
public:
    // The object name has to be usable as a style sheet id, because the card's own rule selects by
    // it.
    explicit NoticeCard(const QString& objectName, int width = 420)
    {
        setObjectName(objectName);
        const AppColors& colors = AppColors::instance();
        // The id selector keeps the border and background on this frame. A bare QFrame rule would
        // also reach the labels inside, since QLabel derives from QFrame.
        setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                          .arg(objectName, rgb(colors.cardSurface), rgb(colors.borderSoft)));
        // A fixed width sets the minimum width too, which sizeHint() reads back as the width to
        // wrap at, 420 unless the caller passes another.
        setFixedWidth(width);
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 22, 24, 20);
        layout->setSpacing(10);
    }

    // Appends a wrapped line below what the card already holds and returns its label, so that a
    // caller can change the text later, as the countdown does. The flags are weight first, then
    // colour: false, true gives a regular line in the softer shade.
    QLabel* addText(const QString& text, const QString& objectName, int pixelSize, bool bold = false, bool muted = false)
    {
        const AppColors& colors = AppColors::instance();
        auto* label = new QLabel(text);
        label->setObjectName(objectName);
        label->setTextFormat(Qt::PlainText); // names and reasons come from the server
        label->setWordWrap(true);
        // The label clears background and border for itself, so the card's surface shows through
        // behind the text.
        label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent; border: none;")
                                 .arg(rgb(muted ? colors.shade700 : colors.shade950))
                                 .arg(pixelSize)
                                 .arg(bold ? 600 : 400));
        // The label was created without a parent. Adding it to the installed layout makes the card
        // its parent, and the card then deletes it.
        layout->addWidget(label);
        return label;
    }

    // A labelled value on a soft tile ("Reason", "Marked inactive on").
    void addTile(const QString& caption, const QString& value, const QString& objectName)
    {
        const AppColors& colors = AppColors::instance();
        auto* tile = new QFrame;
        tile->setObjectName(objectName);
        // Selected by id for the same reason as the card: the caption and value labels inside are
        // QFrames as well and would otherwise get a border of their own.
        tile->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 10px; }")
                                .arg(objectName, rgb(colors.shade100), rgb(colors.shade300)));
        auto* box = new QVBoxLayout(tile);
        box->setContentsMargins(12, 8, 12, 8);
        box->setSpacing(2);
        // The flag in the pair tells the two labels apart: the caption is muted at 12 px, the
        // value below it is dark at 14 px.
        for (const auto& [text, muted] : {std::pair{caption, true}, std::pair{value, false}}) {
            auto* label = new QLabel(text);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; background: transparent; border: none;")
                                     .arg(rgb(muted ? colors.shade700 : colors.shade950))
                                     .arg(muted ? 12 : 14));
            // The value label can be found by its own name: a tile named "noticeReason" holds
            // "noticeReasonValue". The caption stays unnamed.
            if (!muted)
                label->setObjectName(objectName + QStringLiteral("Value"));
            box->addWidget(label);
        }
        layout->addWidget(tile);
    }

    // Adds a button at the right end of `row` and returns it unconnected; the caller has to
    // connect its click. The primary style is filled with the accent colour, the other one is
    // outlined.
    QPushButton* addButton(QHBoxLayout* row, const QString& text, const QString& objectName, bool primary)
    {
        const AppColors& colors = AppColors::instance();
        auto* button = new QPushButton(text);
        button->setObjectName(objectName);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(38);
        if (primary)
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; "
                                                 "padding: 0 18px; font-weight: 600; }")
                                      .arg(rgb(AppColors::primary()), rgb(AppColors::whiteStatic())));
        else
            button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                                                 "border-radius: 10px; padding: 0 18px; }")
                                      .arg(rgb(colors.shade900), rgb(colors.shade400)));
        row->addWidget(button);
        return button;
    }

    // Call this after the texts and tiles, because the row goes below whatever has been added so
    // far. The row starts empty and is filled through addButton().
    QHBoxLayout* addButtonRow()
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The stretch comes before the buttons and takes up the free width, which pushes them to
        // the right edge.
        row->addStretch(1);
        layout->addSpacing(6);
        // Nesting the row in the card's layout is what gives buttons added to it the card as their
        // parent.
        layout->addLayout(row);
        return row;
    }

    // Wrapped texts need the height for the card's fixed width, which the plain hint does not give.
    QSize sizeHint() const override
    {
        // With the card's fixed width of 420 this asks the layout how tall the wrapped texts
        // become at 420, so a longer reason makes a taller card instead of being cut off.
        const int w = minimumWidth();
        if (layout && layout->hasHeightForWidth())
            return {w, layout->totalHeightForWidth(w)};
        return QFrame::sizeHint();
    }

    // Hides QWidget::layout() within the card, so `layout` here is the typed box layout. It is set
    // in the constructor and owned by the card.
    QVBoxLayout* layout = nullptr;
};

// A deactivation notice: its countdown line follows the countdown, which signs out at its end.
class DeactivationCard : public NoticeCard {
public:
    // Only stores the length and the text template. The countdown does not run until
    // addCountdown() is called.
    DeactivationCard(const QString& objectName, int seconds, QString countdownTemplate)
        : NoticeCard(objectName),
          m_countdown(seconds),
          m_template(std::move(countdownTemplate))
    {}

    // Call once while the card is being built, at the place where the line should stand. It needs
    // the handle of the dialog that shows this card, since that is what the countdown closes.
    void addCountdown(const fw::DialogHandle& handle)
    {
        // The first text is read directly from the countdown, so the line is right before any
        // change has been reported.
        QLabel* line = addText(lineFor(m_countdown.remaining.value()), QStringLiteral("noticeCountdown"), 13, true);
        // Subscribed before the start, so that no change made from then on misses the label. The
        // captured label belongs to the card, as does the subscription.
        m_subscription = m_countdown.remaining.subscribe([this, line](const int& n) { line->setText(lineFor(n)); });
        // The handle is captured by value, because the callback runs long after the reference
        // passed in here may have ended.
        m_countdown.start(this, [handle] { handle.close(NoticeExit::SignOut); });
    }

private:
    QString lineFor(int seconds) const
    {
        // replace() changes the string in place, so it works on a copy and the placeholder
        // survives for the next second. With 9 left, "{seconds}" becomes "9"; a template without
        // the placeholder is shown unchanged.
        QString text = m_template;
        return text.replace(QStringLiteral("{seconds}"), QString::number(seconds));
    }

    SignOutCountdown m_countdown;
    QString m_template;
    // Declared after the countdown it listens to, so it is destroyed first, while m_countdown
    // still exists.
    fw::Subscription m_subscription;
};

// The common way in for the notices here. With `dismissible` false a click on the barrier does not
// close the dialog, which leaves its buttons and the countdown.
fw::DialogHandle open(fw::PageFactory factory, const QString& name, bool dismissible)
{
    fw::PopupOptions options;
    options.name = name;
    options.barrierDismissible = dismissible;
    return dialog_parts::openRootDialog(std::move(factory), std::move(options));
}

} // namespace status_notice_widgets

// The role is compared without regard to case or surrounding spaces, so " super_admin " counts as
// SUPER_ADMIN. Any other role, an empty one included, gets the staff text without contacts.
QString StatusNoticeDialogs::roleBody(const QString& role, const QString& supportEmail, const QString& supportWhatsapp)
{
    if (role.trimmed().toUpper() != QLatin1String("SUPER_ADMIN"))
        return TranslationKeys::textUserInactiveBusinessBody();
    QString body = TranslationKeys::textUserInactiveSuperAdminBody();
    // A contact that is empty or only spaces falls back to the one in AppSettings. If that is
    // empty too, its line is left out below.
    const QString email = supportEmail.trimmed().isEmpty() ? AppSettings::supportEmail : supportEmail.trimmed();
    const QString whatsapp = supportWhatsapp.trimmed().isEmpty() ? AppSettings::supportWhatsapp : supportWhatsapp.trimmed();
    // The email line is set off from the text by a blank line, and the WhatsApp line follows
    // directly beneath it.
    if (!email.isEmpty())
        body += QStringLiteral("\n\n") + TranslationKeys::textUserInactiveSupportEmail() + QStringLiteral(": ") + email;
    if (!whatsapp.isEmpty())
        body += QStringLiteral("\n") + TranslationKeys::textUserInactiveSupportWhatsapp() + QStringLiteral(": ") + whatsapp;
    return body;
}

fw::DialogHandle StatusNoticeDialogs::showBusinessDeactivation(const BusinessDeactivationNotice& notice)
{
    using namespace status_notice_widgets;
    // The factory captures a copy of the notice, so it does not depend on how long the caller's
    // reference stays valid.
    return open(
        [notice](const fw::RouteContext& ctx) -> QWidget* {
            auto* card = new DeactivationCard(QStringLiteral("businessInactiveNotice"), notice.seconds,
                                              TranslationKeys::textBusinessInactiveLogoutCountdown());
            card->addText(TranslationKeys::textBusinessInactiveTitle(), QStringLiteral("noticeTitle"), 18, true);
            card->addText(notice.business.name, QStringLiteral("noticeBusinessName"), 14, false, true);
            if (!notice.reason.trimmed().isEmpty())
                card->addTile(TranslationKeys::textBusinessInactiveReasonLabel(), notice.reason.trimmed(),
                              QStringLiteral("noticeReason"));
            // Without a recorded time there is no tile. The time is converted to the user's local
            // zone and written with English month names whatever the system language; 14:05 reads
            // "02:05 PM".
            if (notice.business.inactiveMarkedAt)
                card->addTile(
                    TranslationKeys::textBusinessInactiveMarkedAt(),
                    QLocale(QLocale::English)
                        .toString(notice.business.inactiveMarkedAt->toLocalTime(), QStringLiteral("dd MMM yyyy, hh:mm AP")),
                    QStringLiteral("noticeMarkedAt"));
            // Added before the button row, so the countdown line stands between the tiles and the
            // buttons.
            card->addCountdown(ctx.dialog());
            QHBoxLayout* row = card->addButtonRow();
            // Switching is offered only if another active business exists. Being added first, this
            // button stands to the left of the logout button.
            if (notice.hasOtherActiveBusinesses)
                QObject::connect(
                    card->addButton(row, TranslationKeys::textChangeProfile(), QStringLiteral("noticeSwitchButton"), false),
                    &QPushButton::clicked, card, [h = ctx.dialog()] { h.close(NoticeExit::Switch); });
            QPushButton* logout =
                card->addButton(row, TranslationKeys::textYesLogout(), QStringLiteral("noticeLogoutButton"), true);
            // The outcome equals that of an expired countdown, so whoever awaits the handle treats
            // both as a sign-out.
            QObject::connect(logout, &QPushButton::clicked, card, [h = ctx.dialog()] { h.close(NoticeExit::SignOut); });
            return card;
        },
        QStringLiteral("/business-inactive-notice"), false);
}

// Differs from the business notice in that it carries the role's body text and has no switch
// button: both of its own ways out, button and countdown, end in SignOut.
fw::DialogHandle StatusNoticeDialogs::showUserDeactivation(const UserDeactivationNotice& notice)
{
    using namespace status_notice_widgets;
    return open(
        [notice](const fw::RouteContext& ctx) -> QWidget* {
            auto* card = new DeactivationCard(QStringLiteral("userInactiveNotice"), notice.seconds,
                                              TranslationKeys::textUserInactiveLogoutCountdown());
            card->addText(TranslationKeys::textUserInactiveRealtimeTitle(), QStringLiteral("noticeTitle"), 18, true);
            // A name that is empty or only spaces adds no line, so no gap appears under the title.
            if (!notice.userName.trimmed().isEmpty())
                card->addText(notice.userName.trimmed(), QStringLiteral("noticeUserName"), 14, false, true);
            card->addText(roleBody(notice.role, notice.supportEmail, notice.supportWhatsapp), QStringLiteral("noticeBody"), 14);
            if (!notice.reason.trimmed().isEmpty())
                card->addTile(TranslationKeys::textUserInactiveReasonLabel(), notice.reason.trimmed(),
                              QStringLiteral("noticeReason"));
            card->addCountdown(ctx.dialog());
            QHBoxLayout* row = card->addButtonRow();
            QPushButton* logout =
                card->addButton(row, TranslationKeys::textYesLogout(), QStringLiteral("noticeLogoutButton"), true);
            QObject::connect(logout, &QPushButton::clicked, card, [h = ctx.dialog()] { h.close(NoticeExit::SignOut); });
            return card;
        },
        QStringLiteral("/user-inactive-notice"), false);
}

fw::DialogHandle StatusNoticeDialogs::showLoginBlocked(const LoginBlockedNotice& notice)
{
    using namespace status_notice_widgets;
    return open(
        [notice](const fw::RouteContext& ctx) -> QWidget* {
            auto* card = new NoticeCard(QStringLiteral("loginBlockedDialog"));
            // The same comparison as in roleBody(), so title and body always speak to the same
            // role. Change the two together.
            const bool superAdmin = notice.role.trimmed().toUpper() == QLatin1String("SUPER_ADMIN");
            card->addText(superAdmin ? TranslationKeys::textUserInactiveSuperAdminTitle()
                                     : TranslationKeys::textUserInactiveBusinessTitle(),
                          QStringLiteral("noticeTitle"), 18, true);
            QString body = roleBody(notice.role, notice.supportEmail, notice.supportWhatsapp);
            // The reason becomes the last paragraph of the body here, after any support contacts,
            // rather than a tile of its own.
            if (!notice.reason.trimmed().isEmpty())
                body += QStringLiteral("\n\n") + TranslationKeys::textUserInactiveReasonLabel() + QStringLiteral(": ")
                    + notice.reason.trimmed();
            card->addText(body, QStringLiteral("noticeBody"), 14);
            QHBoxLayout* row = card->addButtonRow();
            QPushButton* ok = card->addButton(row, TranslationKeys::textContinue(), QStringLiteral("noticeContinueButton"), true);
            ok->setDefault(true);
            // Closes without a NoticeExit value, since this prompt offers no choice to report.
            QObject::connect(ok, &QPushButton::clicked, card, [h = ctx.dialog()] { h.close(); });
            return card;
        },
        QStringLiteral("/login-blocked"), true);
}

// Title, message and button text are shown as given; the card adds no wording of its own. The
// three strings are copied into the factory.
fw::DialogHandle StatusNoticeDialogs::showInfo(const QString& title, const QString& message, const QString& button)
{
    using namespace status_notice_widgets;
    return open(
        [title, message, button](const fw::RouteContext& ctx) -> QWidget* {
            auto* card = new NoticeCard(QStringLiteral("infoDialog"));
            card->addText(title, QStringLiteral("noticeTitle"), 18, true);
            card->addText(message, QStringLiteral("noticeBody"), 14);
            QHBoxLayout* row = card->addButtonRow();
            QPushButton* ok = card->addButton(row, button, QStringLiteral("noticeContinueButton"), true);
            ok->setDefault(true);
            QObject::connect(ok, &QPushButton::clicked, card, [h = ctx.dialog()] { h.close(); });
            return card;
        },
        QStringLiteral("/info"), true);
}
