/*
 * Builds the status notices and hands each opener a dialog handle. The two deactivation notices
 * share one scheme: a widget owns a SignOutCountdown, a subscription rewrites the countdown line
 * as the remaining seconds change, and both the logout button and the end of the countdown close
 * the handle with NoticeExit::SignOut. Nothing here signs out or switches business; the opener
 * acts on the exit value. The business notice lays itself out over the whole window, the user
 * notice sits in the alert dialog, and the remaining notices have no countdown and mostly pass
 * their texts to shared dialogs.
 */
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/core/utils/business_date_time.h"
#include "app/shell/frame/status_notice_dialogs.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/alert_dialog.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/inactive_panel.h"
#include "app/custom_widgets/dialogs/inactive_user_dialogs.h"
#include "app/custom_widgets/dialogs/modern_compact_dialog.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/navigator.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace status_notice_widgets {

SupportContacts configuredSupportContacts()
{
    return {AppSettings::supportEmail, AppSettings::supportWhatsapp};
}

int px(qreal design)
{
    return qRound(customSizeScaler(design));
}

// The pattern is taken by value because replace() edits it in place. With 10 seconds, "Logout in
// {seconds}" becomes "Logout in 10"; a pattern without the placeholder comes back unchanged.
QString countdownLine(QString pattern, int seconds)
{
    return pattern.replace(QStringLiteral("{seconds}"), QString::number(seconds));
}

// The transparent layer of the business notice: it fills the window and keeps the panel centred
// inside the margins, scrolling it when the window is too low.
class BusinessNoticeHost : public QWidget {
public:
    // The countdown is only given its length here. It does not run until start() supplies the
    // handle it has to close.
    BusinessNoticeHost(InactivePanel* panel, int seconds) : m_panel(panel), m_countdown(seconds)
    {
        setObjectName(QStringLiteral("businessInactiveNotice"));
        m_scroll = transparentScrollArea(QStringLiteral("businessInactiveNoticeScroll"), this);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area takes ownership of the panel; m_panel is a plain pointer for measuring
        // it and setting its note.
        m_scroll->setWidget(panel);
    }

    // The countdown lives with the notice: closing it any way stops the clock.
    void start(const fw::DialogHandle& handle)
    {
        // Subscribed before the clock starts, so the first change of the remaining seconds already
        // reaches the note.
        m_subscription = m_countdown.remaining.subscribe(
            [this](const int& n) { m_panel->setNote(countdownLine(TranslationKeys::textBusinessInactiveLogoutCountdown(), n)); });
        m_countdown.start(this, [handle] { handle.close(NoticeExit::SignOut); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The card is the notice's width; its shadow's room lies around it, over the margins.
        const int room = InactivePanel::shadowRoom();
        // The panel widget includes its shadow, so the room is added on both sides of the card. At
        // a scale of 1, a window 1000 wide gives a card of 760; with a room of 30 the widget would
        // be 820 wide.
        const int w = qRound(StatusNoticeDialogs::businessNoticeWidth(width())) + 2 * room;
        // The card keeps 24 above and below while the shadow may use that margin. For a window 600
        // high and a room of 30 this gives 600 - 48 + 60 = 612, of which the card itself takes
        // 552. A very low window gives 0, not a negative height.
        const int available = qMax(0, height() - 2 * px(24) + 2 * room);
        // A panel shorter than the space keeps its natural height for this width; a taller one is
        // cut to the space and scrolls.
        const int h = qMin(available, m_panel->heightForWidth(w));
        // The top can be slightly negative: with 612 in a window of 600 it is -6. Only shadow
        // falls outside, as the card starts 30 further down.
        m_scroll->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }

private:
    InactivePanel* m_panel;
    QScrollArea* m_scroll;
    SignOutCountdown m_countdown;
    fw::Subscription m_subscription;
};

// A label whose colour is a light/dark pair (or the primary colour), read when painting so it
// follows a theme switch.
class ThemedLabel : public QLabel {
public:
    ThemedLabel(const QString& text, const QString& name, qreal size, int weight, std::function<QColor()> color,
                Qt::Alignment align)
        : QLabel(text),
          m_color(std::move(color))
    {
        setObjectName(name);
        setTextFormat(Qt::PlainText); // names and reasons come from the server
        setWordWrap(true);
        setAlignment(align);
        setFont(dialog_parts::dialogFont(size, weight));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QColor wanted = m_color();
        // The palette is replaced only when the colour differs. Setting it on each paint would ask
        // for another repaint every time and keep the label painting without end.
        if (palette().color(QPalette::WindowText) != wanted) {
            QPalette p = palette();
            p.setColor(QPalette::WindowText, wanted);
            setPalette(p);
        }
        // The base class draws with the palette just checked, so a new theme colour shows in this
        // same paint.
        QLabel::paintEvent(event);
    }

private:
    std::function<QColor()> m_color;
};

// The user deactivation notice's content, which owns the countdown.
class UserNoticeBody : public QWidget {
public:
    // Builds the column from top to bottom, then starts the countdown last, once the line it
    // rewrites exists. The handle is copied into the callbacks, so they do not depend on the
    // constructor's reference.
    UserNoticeBody(const UserDeactivationNotice& notice, const fw::DialogHandle& handle) : m_countdown(notice.seconds)
    {
        setObjectName(QStringLiteral("userInactiveNotice"));
        auto* layout = new QVBoxLayout(this);
        // The alert dialog holds the content inset on every side; no second inset of its own.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        const auto fg = [] { return dialog_parts::foreground(); };
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("noticeIcon"));
        // person_off, which the kit's icon list does not name
        icon->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(0xe510), px(42), QColor(0xE53935)));
        icon->setAlignment(Qt::AlignCenter);
        layout->addWidget(icon);
        layout->addSpacing(px(12));
        layout->addWidget(new ThemedLabel(TranslationKeys::textUserInactiveRealtimeTitle(), QStringLiteral("noticeTitle"), 22,
                                          QFont::Bold, fg, Qt::AlignHCenter));
        // A name of blanks alone counts as missing; the gap above it is then left out too, so the
        // title keeps its normal distance to the body.
        const QString name = notice.userName.trimmed();
        if (!name.isEmpty()) {
            layout->addSpacing(px(8));
            layout->addWidget(new ThemedLabel(
                name, QStringLiteral("noticeUserName"), 16, QFont::DemiBold, [] { return AppColors::primary(); },
                Qt::AlignHCenter));
        }
        layout->addSpacing(px(16));
        // Both the contacts sent with the notice and the configured ones are passed on; choosing
        // between them is left to loginBodyForRole.
        layout->addWidget(
            new ThemedLabel(UserInactiveDialogs::loginBodyForRole(notice.role, notice.supportEmail, notice.supportWhatsapp,
                                                                  configuredSupportContacts()),
                            QStringLiteral("noticeBody"), 14, QFont::Medium, fg, Qt::AlignHCenter));
        const QString reason = notice.reason.trimmed();
        // The label and the value appear together or not at all, so there is never a reason
        // heading with nothing below it.
        if (!reason.isEmpty()) {
            layout->addSpacing(px(12));
            layout->addWidget(new ThemedLabel(TranslationKeys::textUserInactiveReasonLabel(), QStringLiteral("noticeReasonLabel"),
                                              14, QFont::DemiBold, fg, Qt::AlignLeft));
            layout->addSpacing(px(6));
            layout->addWidget(new ThemedLabel(reason, QStringLiteral("noticeReasonValue"), 14, QFont::Medium, fg, Qt::AlignLeft));
        }
        layout->addSpacing(px(12));
        // The first text uses the same number the countdown was created with, so the line is
        // complete before the clock starts.
        m_line = new ThemedLabel(countdownLine(TranslationKeys::textUserInactiveLogoutCountdown(), notice.seconds),
                                 QStringLiteral("noticeCountdown"), 14, QFont::Medium, fg, Qt::AlignHCenter);
        layout->addWidget(m_line);
        layout->addSpacing(px(20));
        auto* logout = new CustomButtonNew(TranslationKeys::textYesLogout(), [handle] { handle.close(NoticeExit::SignOut); });
        // The default look, as tall as its content: a wrapped body above must not squeeze it.
        logout->setMinimumHeight(logout->sizeHint().height());
        logout->setObjectName(QStringLiteral("noticeLogoutButton"));
        layout->addWidget(logout);
        m_subscription = m_countdown.remaining.subscribe(
            [this](const int& n) { m_line->setText(countdownLine(TranslationKeys::textUserInactiveLogoutCountdown(), n)); });
        // Running out closes with the same exit as the button, so the opener handles both in one
        // way.
        m_countdown.start(this, [handle] { handle.close(NoticeExit::SignOut); });
    }

private:
    SignOutCountdown m_countdown;
    QLabel* m_line = nullptr;
    fw::Subscription m_subscription;
};

// The hint under the platform-team notice: a phone, an arrow and a globe, then where to sign in.
QWidget* webOnlyHint()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("platformTeamBlockHint"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(6));
    const QColor ink = AppColors::secondary();
    // The glyphs are code points of the icon font, cast to MaterialIcon because the enum values
    // are used as code points here.
    for (const char16_t glyph : {u'\ue32c', u'\ue5c8', u'\ue894'}) { // smartphone, arrow, globe
        auto* icon = new QLabel(row);
        icon->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(glyph), px(18), ink, row->devicePixelRatioF()));
        layout->addWidget(icon);
    }
    layout->addSpacing(px(4));
    auto* text = new dialog_parts::TextBlock(QStringLiteral("Use web browser on desktop"), dialog_parts::dialogFont(13, 600),
                                             0xFF334155, 0xFFE2E8F0, 1.3, 0, row);
    text->setObjectName(QStringLiteral("platformTeamBlockHintText"));
    // The text gets all the stretch, so the icons keep their own width and the text takes the rest
    // of the row.
    layout->addWidget(text, 1);
    return row;
}

} // namespace status_notice_widgets

qreal StatusNoticeDialogs::businessNoticeWidth(qreal windowWidth)
{
    using namespace status_notice_widgets;
    // At a scale of 1, a window of 1000 leaves 960 and is held to 760, one of 500 gives 460, and
    // one of 30 would leave -10 and gives 0.
    return dialog_parts::clampedLength(windowWidth - 2 * px(20), 0, px(760));
}

fw::DialogHandle StatusNoticeDialogs::showBusinessDeactivation(const BusinessDeactivationNotice& notice)
{
    using namespace status_notice_widgets;
    fw::PopupOptions options;
    options.name = QStringLiteral("/business-inactive-notice");
    options.barrierDismissible = false;
    // The host needs the whole window, because it centres the panel and keeps the margins itself
    // in resizeEvent.
    options.placement = fw::Placement::Fill;
    // No key signs out or switches: the buttons act on a click, or on a key once Tab reached them.
    options.focusFirstControl = false;
    // The notice is captured by value, so the builder does not rely on the caller's object still
    // existing when it runs.
    return dialog_parts::openRootDialog(
        [notice](const fw::RouteContext& ctx) -> QWidget* {
            const fw::DialogHandle handle = ctx.dialog();
            InactivePanelContent content;
            content.title = TranslationKeys::textBusinessInactiveTitle();
            content.businessName = notice.business.name;
            // The reason sent with the notice wins; if it is empty or only blanks, the reason
            // stored with the business is used.
            content.reason = notice.reason.trimmed().isEmpty() ? notice.business.inactiveReason : notice.reason;
            // Without a recorded time markedAt stays unset, and no time is made up for it.
            if (notice.business.inactiveMarkedAt)
                content.markedAt = notice.business.inactiveMarkedAt->toLocalTime(); // the viewer's own clock
            content.note = countdownLine(TranslationKeys::textBusinessInactiveLogoutCountdown(), notice.seconds);
            content.primaryLabel = TranslationKeys::textYesLogout();
            content.primaryAction = [handle] { handle.close(NoticeExit::SignOut); };
            content.switchAllowed = notice.hasOtherActiveBusinesses;
            // The switch button's label and action are set only together with switchAllowed, so
            // Switch can be the exit only when another active business exists.
            if (notice.hasOtherActiveBusinesses) {
                content.secondaryLabel = TranslationKeys::textChangeProfile();
                content.secondaryAction = [handle] { handle.close(NoticeExit::Switch); };
            }
            auto* panel = new InactivePanel(std::move(content));
            panel->noteLabel()->setObjectName(QStringLiteral("noticeCountdown"));
            auto* host = new BusinessNoticeHost(panel, notice.seconds);
            // Started after the host has its panel, since the countdown writes into the panel's
            // note and closes this dialog's handle.
            host->start(handle);
            return host;
        },
        std::move(options));
}

fw::DialogHandle StatusNoticeDialogs::showUserDeactivation(const UserDeactivationNotice& notice)
{
    using namespace status_notice_widgets;
    AlertDialogOptions options;
    options.barrierDismissible = false;
    options.name = QStringLiteral("/user-inactive-notice");
    // This inset is the only space around the content: UserNoticeBody sets its own margins to
    // zero, so changing one affects the look of the other.
    options.contentInset = 24;
    return AlertDialog::show(
        [notice](const fw::RouteContext& ctx) -> QWidget* { return new UserNoticeBody(notice, ctx.dialog()); },
        std::move(options));
}

fw::DialogHandle StatusNoticeDialogs::showLoginBlocked(const LoginBlockedNotice& notice)
{
    // The role's wording is chosen by the shared dialog, which gets the configured contacts beside
    // the notice's own, as the user notice does.
    return UserInactiveDialogs::showLoginBlockedDialog(notice.reason, notice.role, notice.supportEmail, notice.supportWhatsapp,
                                                       status_notice_widgets::configuredSupportContacts());
}

fw::DialogHandle StatusNoticeDialogs::showInfo(const QString& title, const QString& message, const QString& button)
{
    PopDialogOptions options;
    // The single button's label goes in as the negative button's text.
    options.negativeButtonText = button;
    return PopDialog::infoDialog(message, {}, QString(), title, std::move(options));
}

fw::DialogHandle StatusNoticeDialogs::showPlatformTeamMobileBlock(const QString& title, const QString& body)
{
    // Title and body are copied into the builder. The OK button closes the handle without a
    // NoticeExit, so an opener gets no decision from this card.
    return ModernCompactDialog::show([title, body](const fw::RouteContext& ctx) -> QWidget* {
        const QColor secondary = AppColors::secondary();
        auto* card = ModernCompactDialog::card({
            ModernCompactDialog::hero(static_cast<MaterialIcon>(0xe31e), dialog_parts::withOpacity(secondary, 0.12), secondary,
                                      QStringLiteral("Mobile app · Admin restricted"), title),
            ModernCompactDialog::messageBox(body),
            status_notice_widgets::webOnlyHint(),
            ModernCompactDialog::primaryButton(
                TranslationKeys::textOk(), [handle = ctx.dialog()] { handle.close(); }, static_cast<MaterialIcon>(0xe5ca)),
        });
        card->setObjectName(QStringLiteral("platformTeamBlockDialog"));
        return card;
    });
}
