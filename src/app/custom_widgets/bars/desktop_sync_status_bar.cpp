/*
 * Shows the state of an offline queue as a thin coloured strip with a line of text, and hides
 * itself when there is nothing to report. Changes in the queue's pending count, failed count or
 * syncing flag all lead to refresh(), which rebuilds the look, shows or hides the parts and asks
 * for a repaint. The retry button sits outside any layout, so it is placed by hand after each
 * refresh and resize.
 */
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/bars/bar_text_button.h"

#include <QtGui/QPainter>

namespace desktop_sync_status_bar_detail {
constexpr int kHeight = 24;
constexpr int kTextLeft = 10;
constexpr int kEndGap = 6;
} // namespace desktop_sync_status_bar_detail

namespace dssb = desktop_sync_status_bar_detail;

// A returned reference needs an object that outlives the call, hence one shared static holding an
// empty text.
const fw::Rx<QString>& OfflineQueueStatus::lastError() const
{
    static const fw::Rx<QString> none;
    return none;
}

// The order of the tests sets the priority: failures, then syncing, then waiting items. With 2
// failed and 5 pending during a sync the text is "Sync failed items: 2 (pending: 5)". When no test
// matches, the default Look is returned.
DesktopSyncStatusBar::Look DesktopSyncStatusBar::lookFor(int pending, int failed, bool syncing)
{
    Look look;
    if (failed > 0)
        look = {State::failed, QStringLiteral("Sync failed items: %1 (pending: %2)").arg(failed).arg(pending),
                QColor::fromRgb(0xB71C1C)};
    else if (syncing)
        look = {State::syncing, QStringLiteral("Syncing offline data... pending: %1").arg(pending), QColor::fromRgb(0x0D47A1)};
    else if (pending > 0)
        look = {State::pending, QStringLiteral("Offline queue pending: %1").arg(pending), QColor::fromRgb(0x1B5E20)};
    return look;
}

DesktopSyncStatusBar::DesktopSyncStatusBar(std::shared_ptr<OfflineQueueStatus> queue, QWidget* parent)
    : QWidget(parent),
      m_queue(std::move(queue))
{
    setObjectName(QStringLiteral("desktopSyncStatusBar"));
    setFixedHeight(dssb::kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A null queue is allowed: no button or subscription is made, and refresh() uses the default
    // Look.
    if (m_queue) {
        m_retry = new BarTextButton(QStringLiteral("Retry"), 12, 600, this);
        m_retry->setObjectName(QStringLiteral("syncRetryButton"));
        connect(m_retry, &QAbstractButton::clicked, this, [this] { m_queue->retryFailedQueueNow(); });
        // The new value is ignored, as refresh() reads all three values again to pick one look.
        m_subscriptions.push_back(m_queue->pendingCount().subscribe([this](int) { refresh(); }));
        m_subscriptions.push_back(m_queue->failedCount().subscribe([this](int) { refresh(); }));
        m_subscriptions.push_back(m_queue->isSyncing().subscribe([this](bool) { refresh(); }));
    }
    refresh();
}

void DesktopSyncStatusBar::refresh()
{
    m_look = m_queue ? lookFor(m_queue->pendingCount().value(), m_queue->failedCount().value(), m_queue->isSyncing().value())
                     : Look{};
    setVisible(m_look.state != State::hidden);
    if (m_retry)
        m_retry->setVisible(m_look.state == State::failed);
    placeRetry();
    update();
}

QSize DesktopSyncStatusBar::sizeHint() const
{
    return {0, dssb::kHeight};
}

void DesktopSyncStatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRetry();
}

void DesktopSyncStatusBar::placeRetry()
{
    if (!m_retry)
        return;
    const QSize size = m_retry->sizeHint();
    // In a bar 800 wide, a 50 by 20 button lands at x = 800 - 6 - 50 = 744 and y = (24 - 20) / 2 =
    // 2.
    m_retry->setGeometry(width() - dssb::kEndGap - size.width(), (height() - size.height()) / 2, size.width(), size.height());
}

void DesktopSyncStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_look.fill);
    const QFont font = TextStyle{Qt::white, 500, 12}.font();
    p.setFont(font);
    p.setPen(Qt::white);
    // The text stops 8 pixels before a visible button, otherwise at the end gap.
    const int right = (m_retry && m_retry->isVisible()) ? m_retry->x() - 8 : width() - dssb::kEndGap;
    // On a very narrow bar the width would turn negative, so it is held at zero.
    const QRect textBox(dssb::kTextLeft, 0, std::max(0, right - dssb::kTextLeft), height());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(m_look.text, Qt::ElideRight, textBox.width()));
}
