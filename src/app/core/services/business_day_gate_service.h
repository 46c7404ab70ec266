// BusinessDayGateService: whether the business day of the session's default business is open,
// awaiting its end-of-day completion, closed or not yet known, and the refusal of day-bound work
// while no day is usable. It learns the state from the back end (status snapshot and full day,
// on demand and by a poll on the injectable clock), the record kept per business in the box, the
// sign-in result, realtime events, the REST client's refusals and the manage screens.
//
// Every fetch is tagged with the business it was made for: a reply that lands after the default
// business changed is dropped, so one business's day is never shown for, nor saved under the key
// of, another. A refresh for one business never joins another business's refresh in flight. A
// switch to a business with nothing cached makes the state unknown first, so day-bound work for
// it waits for its own answer instead of inheriting the previous business's open day.
#pragma once

#include "app/core/business/low_stock_day_gate.h"
#include "app/core/session/login_finalize.h"
#include "app/models/business_day.h"
#include "data/remote/remote_env.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/rx.h"
#include "framework/service.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include <qcoro/qcorotask.h>

class BusinessDayGateService final : public fw::Service,
                                     public remote::BusinessDayGate,
                                     public LowStockDayGate,
                                     public BusinessDayBootstrap {
public:
    static constexpr fw::Millis kFreshFor{90000};
    static constexpr fw::Millis kPollEvery{300000};
    static constexpr fw::Millis kPollAutoEod{60000};
    static constexpr fw::Millis kPollAutoEodWithSocket{120000};

    static inline const QString kLockMessage = QStringLiteral("Complete End of Day with closing amount to unlock the system.");
    static inline const QString kNoActiveDay = QStringLiteral("No active business day");

    fw::Rx<std::optional<bool>> isDayOpen;
    fw::Rx<BusinessDay> activeDay{BusinessDay::empty()};
    fw::Rx<QString> gateMessage;
    fw::Rx<int64_t> gateVersion{0};
    fw::Rx<bool> pendingEodCompletion{false};
    fw::Rx<bool> showEodWarning{false};
    fw::Rx<int> eodWarningMinutes{0};
    fw::Rx<std::optional<QDateTime>> eodWarningAt;

    static QString recordKey(const QString& businessId);
    // The start-of-day and end-of-day routes of the layout in use.
    static QString startOfDayRoute();
    static QString endOfDayRoute();

    bool isCacheFresh() const;
    bool isKnownClosed() const override;
    bool suppressDashboardBusinessDayBanner() const;
    const fw::Rx<std::optional<bool>>& dayOpen() const override { return isDayOpen; }

    QCoro::Task<void> refreshIfStale();
    QCoro::Task<void> refreshActiveDay(bool statusOnly, bool force) override;
    void applyActiveDay(const BusinessDay& day);
    void markUnknown();
    QCoro::Task<bool> blockIfDayClosed(bool showMessage, bool navigateToSod) override;
    void signalBusinessDayNotOpen() override;
    void signalPendingEodCompletion() override;
    // One "business_day.changed" or "business_day.snapshot" payload; a payload that names
    // another business than the default one is dropped.
    void handleRealtimePayload(const boost::json::object& payload);
    void setRealtimeTransportActive(bool active);
    QCoro::Task<void> onBusinessSwitched();
    void applyBootstrapMap(const QMap<QString, BusinessDayStatusSnapshot>& snapshots, const QString& businessId);
    void applyActiveBusinessDays(const QMap<QString, BusinessDayStatusSnapshot>& activeBusinessDays) override;
    void syncFromManageScreen(const BusinessDay& day, bool hasActiveDay);
    void setDayOpen(bool open);

    // The business the observables describe (empty while none).
    QString stateBusinessId() const { return m_stateBusinessId; }
    // The poll period the current state asks for.
    fw::Millis pollInterval() const;
    bool isRefreshing() const;

protected:
    void onInit() override;
    void onClose() override;

private:
    struct InFlight {
        QString businessId;
        fw::SharedTask<void> task;
    };

    static QString resolveBusinessId(const QString& given = {});
    QCoro::Task<void> doRefresh(QString businessId, bool statusOnly);
    void applySnapshot(const BusinessDayStatusSnapshot& snapshot, bool persist,
                       const std::optional<BusinessDay>& fullDay = std::nullopt);
    void syncEodWarning(const BusinessDay& day, std::optional<int64_t> serverMinutes = std::nullopt);
    void clearEodWarning();
    void persistCurrent();
    bool restorePersisted(const QString& businessId);
    void armPollTimer();
    void adoptBusiness(const QString& businessId);
    // While the day is unknown, takes the default business's day from the snapshots held from the
    // sign-in answer, if they name it.
    bool adoptHeldSnapshot();

    QString m_stateBusinessId;
    std::optional<QDateTime> m_lastRefreshedAt;
    std::vector<InFlight> m_inFlight;
    QMap<QString, BusinessDayStatusSnapshot> m_snapshots;
    bool m_realtimeTransportActive = false;
    fw::Timer m_pollTimer;
    fw::Millis m_armedInterval{0};
    fw::Subscription m_versionListener;
};
