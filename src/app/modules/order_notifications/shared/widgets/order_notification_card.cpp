/*
 * Shows one notification as a card in a window-filling, transparent pop-up and carries the user's
 * answer back to the controller. showOrderNotificationCard opens the root dialog, whose content is
 * a surface that positions the card and catches presses beside it. A button closes the dialog with
 * a bool, while a press beside the card asks the navigator to close the route. followNoticeCard
 * waits for either end in a spawned task and passes the notification to dismissCard, so the call
 * that shows the card returns at once.
 */
#include "app/modules/order_notifications/shared/widgets/order_notification_card.h"

#include "app/core/navigation/notification_controller.h"
#include "app/core/notifications/web_app_order_notifications_controller.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal kNoticeCardRadius = 14;
constexpr qreal kNoticeBellBox = 40;
constexpr fw::Millis kNoticeEntrance{220};

// Layout margins, spacings and fixed sizes take ints, so the scaled length is rounded to the
// nearest pixel; the corner radii in paintEvent stay fractional.
int noticeLength(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

// The see-through layer the card sits on: a press beside the card closes it, as the barrier
// would; the card keeps its corner as the window resizes.
class NoticeCardSurface final : public QWidget {
public:
    NoticeCardSurface(const fw::RouteContext& ctx, OrderNotificationCard* card)
        : m_navigator(ctx.navigator()),
          m_id(ctx.id),
          m_card(card)
    {
        setObjectName(QStringLiteral("orderNotificationCardSurface"));
        setAttribute(Qt::WA_TranslucentBackground);
        // The card is created without a parent, so this call is what gives it an owner: it is
        // destroyed together with the surface.
        m_card->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // The card needs its final geometry before the entrance starts. Show events can come
        // again, for example after the window was hidden, so m_entered lets the animation play on
        // the first one only.
        place();
        if (!m_entered) {
            m_entered = true;
            dialog_parts::playEntrance(m_card, dialog_parts::Entrance::FadeFromTopRight, kNoticeEntrance, QEasingCurve::OutCubic);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting the press keeps it from travelling on to the parent widgets, whether it landed
        // on the card's free area or beside it.
        event->accept();
        if (m_card->geometry().contains(event->position().toPoint()))
            return;
        // The QPointer turns null if the navigator is destroyed first, and the press then does
        // nothing.
        if (m_navigator)
            fw::spawn(m_navigator->requestClose(m_id), QStringLiteral("notificationCard.barrier"));
    }

private:
    // Pins the card to the top right corner. In a surface 1000 wide the card is 420 wide and
    // starts at 1000 - 16 - 420 = 564; in one 360 wide only 328 fit between the margins, so it
    // starts at 16.
    void place()
    {
        const int margin = OrderNotificationCard::kEdgeMargin;
        const int width = int(dialog_parts::clampedLength(OrderNotificationCard::kMaxWidth, 0, this->width() - 2 * margin));
        // heightForWidth gives -1 when the layout has no width-dependent height, and the size hint
        // stands in. The result is capped to the surface less both margins, and the inner max
        // keeps that cap from going negative in a window under 32 high.
        const int height =
            std::min(m_card->heightForWidth(width) > 0 ? m_card->heightForWidth(width) : m_card->sizeHint().height(),
                     std::max(0, this->height() - 2 * margin));
        m_card->setGeometry(this->width() - margin - width, margin, width, height);
    }

    QPointer<fw::Navigator> m_navigator;
    fw::RouteId m_id;
    OrderNotificationCard* m_card;
    bool m_entered = false;
};

void noticeUnlockTone()
{
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("notificationCard.unlockAudio"));
}

// The title and the description: a live style (it follows the theme), cut with an ellipsis.
CustomText* noticeText(const QString& text, std::function<TextStyle()> style, int maxLines, const QString& name, QWidget* parent)
{
    CustomTextOptions options;
    options.liveStyle = std::move(style);
    options.maxLines = maxLines;
    options.overflow = TextOverflow::Ellipsis;
    auto* label = new CustomText(text, options, parent);
    label->setObjectName(name);
    return label;
}

// Either answer first unlocks the tone: a press is the gesture the browser waits for.
CustomButtonNew* noticeAnswer(const QString& label, bool viewDetail, const std::function<void(bool)>& onChoice,
                              const CustomButtonOptions& options, const QString& name, QWidget* parent)
{
    // The lambda holds its own copy of onChoice, because the parameter is a reference that would
    // dangle by the time of a click. The unlock is started before onChoice, which closes the
    // dialog this button belongs to.
    auto* button = new CustomButtonNew(
        label,
        [onChoice, viewDetail] {
            noticeUnlockTone();
            onChoice(viewDetail);
        },
        options, parent);
    button->setObjectName(name);
    return button;
}

// Hands the card's end to the controller: a choice, or a close beside it ("No, Thanks" without
// the navigation). A card taken away by navigation leaves its notification where it is.
QCoro::Task<void> followNoticeCard(fw::TypedRouteResult<bool> result, AppNotification notification,
                                   std::weak_ptr<WebAppOrderNotificationsController> controller)
{
    // All parameters are taken by value because this coroutine goes on after the function that
    // spawned it has returned.
    const fw::RouteOutcome<bool> outcome = co_await result;
    if (outcome.end != fw::RouteEnd::Value && outcome.end != fw::RouteEnd::Closed)
        co_return;
    // A close beside the card carries no value, so it falls back to false and counts as "No,
    // Thanks".
    const bool viewDetail = outcome.value.value_or(false);
    // The weak pointer does not keep the controller alive while the card is open; if it has gone
    // by then, nothing is dismissed. Once locked, the shared pointer holds it until dismissCard
    // has finished.
    if (auto c = controller.lock()) {
        auto dismissing = c->dismissCard(std::move(notification), viewDetail);
        co_await std::move(dismissing);
    }
}

} // namespace

OrderNotificationCard::OrderNotificationCard(const AppNotification& notification, std::function<void(bool)> onChoice,
                                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("orderNotificationCard"));
    setAttribute(Qt::WA_StyledBackground, false);
    const int pad = noticeLength(16);

    auto* bell = new kitcards::GlyphIcon(MaterialIcon::notifications, 22, {AppColors::primary(), AppColors::primary()}, this);
    bell->setObjectName(QStringLiteral("orderNotificationBell"));
    auto* bellBox = new QWidget(this);
    bellBox->setObjectName(QStringLiteral("orderNotificationBellBox"));
    bellBox->setFixedSize(noticeLength(kNoticeBellBox), noticeLength(kNoticeBellBox));
    auto* bellLayout = new QVBoxLayout(bellBox);
    bellLayout->setContentsMargins(0, 0, 0, 0);
    bellLayout->addWidget(bell, 0, Qt::AlignCenter);

    m_title = noticeText(
        notification.title, [] { return CustomFontStyle::instance().s16w600P2; }, 2, QStringLiteral("orderNotificationTitle"),
        this);
    m_description = noticeText(
        notification.description, [] { return CustomFontStyle::instance().s14w400P10; }, 3,
        QStringLiteral("orderNotificationDescription"), this);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(noticeLength(4));
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(noticeLength(12));
    top->addWidget(bellBox, 0, Qt::AlignTop);
    // The stretch of 1 hands the texts all the width the bell box leaves, and the top alignment
    // keeps the bell level with the title when the texts wrap.
    top->addLayout(texts, 1);

    CustomButtonOptions plain;
    plain.buttonColor = QColor(Qt::transparent);
    plain.borderColor = AppColors::instance().borderStrong;
    plain.textStyle = CustomFontStyle::instance().s14w500P2;
    plain.buttonPadding = QMargins(noticeLength(14), noticeLength(8), noticeLength(14), noticeLength(8));
    plain.expandWidth = false;
    auto* noThanks =
        noticeAnswer(QStringLiteral("No, Thanks"), false, onChoice, plain, QStringLiteral("orderNotificationNoThanks"), this);
    CustomButtonOptions filled;
    filled.textStyle = CustomFontStyle::instance().s14w600W;
    filled.buttonPadding = plain.buttonPadding;
    filled.expandWidth = false;
    auto* viewDetail =
        noticeAnswer(QStringLiteral("View Detail"), true, onChoice, filled, QStringLiteral("orderNotificationViewDetail"), this);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(noticeLength(8));
    buttons->addStretch(1);
    buttons->addWidget(noThanks);
    buttons->addWidget(viewDetail);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(noticeLength(14));
    column->addLayout(top);
    column->addLayout(buttons);
}

void OrderNotificationCard::paintEvent(QPaintEvent*)
{
    const AppColors& colours = AppColors::instance();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(kNoticeCardRadius);
    // A soft shadow under the card, so it reads as raised over whatever screen is behind it.
    for (int i = 3; i >= 1; --i) {
        // The three layers run from i = 3 to 1 with alpha 36, 24 and 12, while the left inset
        // grows 1, 2, 3 and the top inset 2, 3, 4. Every layer stays inside the widget, where
        // painting is clipped.
        QColor shade(0, 0, 0, 12 * i);
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawRoundedRect(QRectF(rect()).adjusted(4 - i, 5 - i, i - 4, i - 3), radius, radius);
    }
    // The body is drawn after the shadow and covers its middle. Its bottom inset of 4, against 0
    // to 2 for the layers, leaves the shadow showing mainly below the card.
    const QRectF body = QRectF(rect()).adjusted(3, 2, -3, -4);
    p.setBrush(colours.cardSurface);
    p.setPen(QPen(colours.borderSoft, 1));
    p.drawRoundedRect(body, radius, radius);
    // The bell's small bordered square.
    if (const QWidget* box = findChild<QWidget*>(QStringLiteral("orderNotificationBellBox"))) {
        // The box is found by the object name set in the constructor, so the two strings must stay
        // the same. It is a direct child, so its geometry is already in the card's coordinates;
        // the half-pixel inset puts the 1-pixel pen on whole pixels.
        const QRectF square = QRectF(box->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(colourAtOpacity(AppColors::primary(), 0.08));
        p.setPen(QPen(colourAtOpacity(AppColors::primary(), 0.35), 1));
        p.drawRoundedRect(square, customSizeScaler(10), customSizeScaler(10));
    }
}

bool showOrderNotificationCard(const AppNotification& notification, std::weak_ptr<WebAppOrderNotificationsController> controller)
{
    fw::PopupOptions options;
    // Filling the window gives the surface the whole area, which it needs both to place the card
    // itself and to receive presses beside it.
    options.placement = fw::Placement::Fill;
    options.barrierDismissible = true;
    options.barrierColor = QColor(Qt::transparent);
    options.name = QStringLiteral("notification");
    fw::DialogHandle handle = dialog_parts::openRootDialog(
        [notification](const fw::RouteContext& ctx) -> QWidget* {
            auto* card =
                new OrderNotificationCard(notification, [dialog = ctx.dialog()](bool viewDetail) { dialog.close(viewDetail); });
            return new NoticeCardSurface(ctx, card);
        },
        std::move(options));
    // Without an open dialog there is no end to wait for, so no follower is started and the
    // notification is not dismissed.
    if (!handle.isOpen())
        return false;
    fw::spawn(followNoticeCard(handle.outcome<bool>(), notification, std::move(controller)), QStringLiteral("notificationCard"));
    return true;
}
