// DesktopSyncStatusBar: the thin bar of the desktop build that tells how the offline write queue
// stands. Red with "Retry" while items failed (also during a sync), blue while a sync runs,
// green while items wait; nothing at all when the queue is empty and idle, or without a queue (the
// owner hands in none on other builds). It follows the queue's observable figures.
#pragma once

#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class BarTextButton;

// What the bar reads of the desktop offline queue; the offline service provides it.
class OfflineQueueStatus {
public:
    virtual ~OfflineQueueStatus() = default;
    virtual const fw::Rx<int>& pendingCount() const = 0;
    virtual const fw::Rx<int>& failedCount() const = 0;
    virtual const fw::Rx<bool>& isSyncing() const = 0;
    // Why the last write that did not go through was kept back (empty when none): shown after
    // the figures, so a waiting or failed write is seen with its error.
    virtual const fw::Rx<QString>& lastError() const;
    // Moves every failed item back to the pending queue and starts a sync.
    virtual void retryFailedQueueNow() = 0;
};

class DesktopSyncStatusBar : public QWidget {
public:
    enum class State { hidden, failed, syncing, pending };
    struct Look {
        State state = State::hidden;
        QString text;
        QColor fill;
    };
    // What the bar shows for those figures.
    static Look lookFor(int pending, int failed, bool syncing);

    explicit DesktopSyncStatusBar(std::shared_ptr<OfflineQueueStatus> queue, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeRetry();

    std::shared_ptr<OfflineQueueStatus> m_queue;
    Look m_look;
    BarTextButton* m_retry = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
};
