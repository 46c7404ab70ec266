/*
 * Shows waiting order notifications as a painted bar with real buttons on top. Changes in the
 * feed's list or its hidden flag lead to rebuild, which works out the texts, the visible buttons
 * and whether the bar shows at all, then queues the start or stop of the blink timer. Painting and
 * sizing use only that stored state. Button clicks go back to the feed, whose changes bring the
 * bar up to date again.
 */
#include "app/shell/frame/blinking_notification_bar.h"

#include "app/theme/custom_font_style.h"
#include "app/core/utils/app_utils.h"
#include "app/core/navigation/notification_controller.h"
#include "app/custom_widgets/bars/bar_text_button.h"
#include "app/theme/material_icon.h"
#include "app/models/app_notification.h"
#include "framework/async.h"
#include "framework/ports.h"
#include "framework/registry.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace blinking_notification_bar_detail {

// Each length is rounded on its own, so a sum of scaled parts can differ from the scaled sum.
// textArea and paintEvent add the same parts separately to stay aligned.
int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

const QColor kGreen = QColor::fromRgb(0x16A34A);

QFont titleFont()
{
    return TextStyle{Qt::white, 600, 13}.font();
}
QFont pillFont()
{
    return TextStyle{Qt::white, 600, 12}.font();
}
QFont descriptionFont()
{
    return TextStyle{Qt::white, 500, 12}.font();
}

// Every action first unlocks the notification tone (nothing on the desktop build).
void unlockAudio()
{
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("notificationBar.unlockAudio"));
}

} // namespace blinking_notification_bar_detail

namespace bnb = blinking_notification_bar_detail;

BlinkingNotificationBar::BlinkingNotificationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("blinkingNotificationBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_feed = fw::pending<OrderNotificationFeed>();
    // Without a feed the buttons stay null and m_shown stays false. The layout, size and paint
    // code relies on those two facts to do nothing.
    if (!m_feed) {
        hide();
        return;
    }
    m_noThanks = new BarTextButton(QStringLiteral("No, Thanks"), 12, 600, this);
    m_noThanks->setObjectName(QStringLiteral("notificationNoThanksButton"));
    m_viewDetail = new BarTextButton(QStringLiteral("View Detail"), 13, 700, this);
    m_viewDetail->setObjectName(QStringLiteral("notificationViewDetailButton"));
    m_close = new BarTextButton(MaterialIcon::close, 20, this);
    m_close->setObjectName(QStringLiteral("notificationCloseButton"));
    connect(m_noThanks, &QAbstractButton::clicked, this, [this] {
        bnb::unlockAudio();
        m_feed->dismissAllNotifications();
    });
    connect(m_viewDetail, &QAbstractButton::clicked, this, [this] {
        bnb::unlockAudio();
        // This is the role as read by the last rebuild, so the click acts on the same variant of
        // the bar that is on screen.
        if (m_admin) {
            m_feed->navigateToAdminOrdersForSystemAdmin();
            return;
        }
        const auto& list = m_feed->activeNotifications().value();
        // front() on an empty list is undefined, so a click with nothing left to show does
        // nothing.
        if (!list.empty()) {
            const AppNotification first = list.front(); // the feed empties its list while handling it
            m_feed->dismissAllAndNavigate(first);
        }
    });
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        bnb::unlockAudio();
        m_feed->hideBarForSystemAdmin();
    });
    m_subscriptions.push_back(m_feed->activeNotifications().subscribe([this](const auto&) { rebuild(); }));
    m_subscriptions.push_back(m_feed->hiddenForSystemAdmin().subscribe([this](bool) { rebuild(); }));
    // Takes in what the feed already holds, so the bar is right from the start without waiting for
    // a change.
    rebuild();
}

BlinkingNotificationBar::~BlinkingNotificationBar()
{
    m_blink.cancel();
}

bool BlinkingNotificationBar::viewerIsSystemAdmin() const
{
    return AppUtils::isSystemAdminRole();
}

// Recomputes everything shown from the feed and the current role. The hidden flag counts for the
// system administrator only; other users see the bar whenever the list has an entry. While the bar
// is hidden the old texts remain, which is harmless to the layout because sizeHint checks m_shown
// first.
void BlinkingNotificationBar::rebuild()
{
    const auto& list = m_feed->activeNotifications().value();
    m_admin = viewerIsSystemAdmin();
    m_shown = !list.empty() && (!m_admin || !m_feed->hiddenForSystemAdmin().value());
    if (m_shown) {
        const int count = int(list.size());
        if (m_admin)
            m_title = count == 1 ? QStringLiteral("New order notification") : QStringLiteral("New order notifications");
        else
            m_title = list.front().title.isEmpty() ? QStringLiteral("New order notification") : list.front().title;
        // The title stands for the first notification, so the pill counts the others: three
        // waiting give "+2", one gives no pill.
        m_pill = count > 1 ? QStringLiteral("+%1").arg(count - 1) : QString();
        m_description = m_admin ? QString() : list.front().description;
        m_noThanks->setVisible(!m_admin);
        m_close->setVisible(m_admin);
    }
    setVisible(m_shown);
    // Blinking follows the bar after the current frame, and only while the bar still exists.
    if (m_shown && !m_blinking)
        QMetaObject::invokeMethod(
            this, [this] { startBlinking(); }, Qt::QueuedConnection);
    else if (!m_shown && m_blinking)
        QMetaObject::invokeMethod(
            this, [this] { stopBlinking(); }, Qt::QueuedConnection);
    // The description may have come or gone, which changes the height, and the set of visible
    // buttons may differ, so both size and button places are renewed.
    updateGeometry();
    placeButtons();
    update();
}

void BlinkingNotificationBar::startBlinking()
{
    // The call was queued, so the state is checked again: the bar may have been hidden meanwhile,
    // or an earlier queued call may already have started the timer.
    if (m_blinking || !m_shown)
        return;
    m_blinking = true;
    m_blink = fw::Clock::instance().every(kBlinkEvery, this, [this] {
        m_stripOn = !m_stripOn;
        update();
    });
}

void BlinkingNotificationBar::stopBlinking()
{
    // If the bar was shown again before this queued call ran, the running timer is kept.
    if (!m_blinking || m_shown)
        return;
    m_blink.cancel();
    m_blinking = false;
    // Leaves the strip bright, so the next showing starts in the same phase as the first.
    m_stripOn = true;
    update();
}

QSize BlinkingNotificationBar::sizeHint() const
{
    if (!m_shown)
        return {0, 0};
    const int lines = QFontMetrics(bnb::titleFont()).height()
        + (m_description.isEmpty() ? 0 : 2 + QFontMetrics(bnb::descriptionFont()).height());
    // The width of 0 leaves the width to the Expanding policy. The extra pixel is the border line
    // at the bottom, which the painting code leaves out when it centres things with height() - 1.
    return {0, lines + 2 * bnb::scaled(10) + 1};
}

void BlinkingNotificationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void BlinkingNotificationBar::placeButtons()
{
    if (!m_feed)
        return;
    // Works from the right edge inwards: each visible button takes its width and then a gap, so a
    // hidden one leaves no hole. The order of the calls below is therefore the order from right to
    // left.
    int right = width() - bnb::scaled(8);
    const int middle = (height() - 1) / 2;
    auto place = [&](QWidget* button) {
        // isHidden tells whether the button itself was hidden. isVisible would also be false while
        // the bar or its window is not yet on screen, and nothing would be placed.
        if (button->isHidden())
            return;
        const QSize size = button->sizeHint();
        right -= size.width();
        button->setGeometry(right, middle - size.height() / 2, size.width(), size.height());
        right -= bnb::scaled(4);
    };
    place(m_close);
    place(m_viewDetail);
    place(m_noThanks);
}

// The room for text between the bell and the leftmost visible button. With a scale of 1, left is 4
// + 12 + 18 + 10 = 44; a leftmost button at x = 300 then gives a width of 300 - 8 - 44 = 248. It
// depends on placeButtons having run, and a bar that is too narrow gives 0, not a negative width.
QRect BlinkingNotificationBar::textArea() const
{
    const int left = bnb::scaled(4) + bnb::scaled(12) + bnb::scaled(18) + bnb::scaled(10);
    int right = width();
    for (QWidget* button :
         {static_cast<QWidget*>(m_noThanks), static_cast<QWidget*>(m_viewDetail), static_cast<QWidget*>(m_close)})
        if (button && !button->isHidden())
            right = std::min(right, button->x());
    return QRect(left, 0, std::max(0, right - bnb::scaled(8) - left), height() - 1);
}

void BlinkingNotificationBar::paintEvent(QPaintEvent*)
{
    if (!m_shown)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), bnb::kGreen);
    QColor border = bnb::kGreen;
    border.setAlphaF(0.6);
    p.fillRect(QRect(0, height() - 1, width(), 1), border);
    QColor strip = Qt::white;
    strip.setAlphaF(stripOpacity());
    p.fillRect(QRect(0, 0, bnb::scaled(4), height() - 1), strip);

    const int bell = bnb::scaled(18);
    const int middle = (height() - 1) / 2;
    p.setFont(materialicons::font(bell));
    p.setPen(Qt::white);
    p.drawText(QRect(bnb::scaled(4) + bnb::scaled(12), middle - bell / 2, bell, bell), Qt::AlignCenter,
               QString(QChar(static_cast<char16_t>(MaterialIcon::notifications))));

    const QRect area = textArea();
    const QFontMetrics titleMetrics(bnb::titleFont());
    const QFontMetrics pillMetrics(bnb::pillFont());
    const QFontMetrics descriptionMetrics(bnb::descriptionFont());
    // The same line heights and 2 pixel gap as in sizeHint; the two must change together or the
    // text no longer fits the bar.
    const int block = titleMetrics.height() + (m_description.isEmpty() ? 0 : 2 + descriptionMetrics.height());
    int y = middle - block / 2;

    const int pillPad = 6;
    const int pillWidth = m_pill.isEmpty() ? 0 : pillMetrics.horizontalAdvance(m_pill) + 2 * pillPad;
    // The pill's room is taken off before the title is shortened, so a long title cannot push it
    // under the buttons. With 248 pixels and a pill 28 wide, the title gets 248 - 28 - 6 = 214.
    const int titleRoom = std::max(0, area.width() - (pillWidth ? pillWidth + 6 : 0));
    const QString title = titleMetrics.elidedText(m_title, Qt::ElideRight, titleRoom);
    p.setFont(bnb::titleFont());
    // Drawing text at a point places its baseline there, hence the ascent added to the top of the
    // line.
    p.drawText(QPoint(area.left(), y + titleMetrics.ascent()), title);
    if (pillWidth) {
        const QRectF pill(area.left() + titleMetrics.horizontalAdvance(title) + 6, y, pillWidth, titleMetrics.height());
        QPainterPath path;
        // Limited to half the height, so the ends are at most half circles.
        const qreal radius = std::min<qreal>(bnb::scaled(10), pill.height() / 2);
        path.addRoundedRect(pill, radius, radius);
        p.fillPath(path, QColor(255, 255, 255, 64));
        p.setFont(bnb::pillFont());
        p.drawText(pill, Qt::AlignCenter, m_pill);
    }
    if (!m_description.isEmpty()) {
        y += titleMetrics.height() + 2;
        QColor faded = Qt::white;
        faded.setAlphaF(0.9);
        p.setPen(faded);
        p.setFont(bnb::descriptionFont());
        p.drawText(QPoint(area.left(), y + descriptionMetrics.ascent()),
                   descriptionMetrics.elidedText(m_description, Qt::ElideRight, area.width()));
    }
}
