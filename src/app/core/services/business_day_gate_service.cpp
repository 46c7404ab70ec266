/*
 * Turns status snapshots, full days and realtime payloads into one set of observables that tells
 * screens and callers whether day-bound work may go on. New state passes through applyActiveDay or
 * applySnapshot, which choose between locked, open and closed; an empty isDayOpen stands for
 * unknown. m_stateBusinessId must name the right business before state is applied, because
 * persistCurrent writes the record under it. Neither apply method touches m_lastRefreshedAt, so
 * callers stamp it themselves, and that stamp decides whether refreshIfStale fetches. Coroutines
 * check the alive token after a wait, before they use members again.
 */
#include "app/core/services/business_day_gate_service.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/business_day_texts.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session_view.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/models/user.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

// False when the token has expired or holds false. Timer callbacks and resumed coroutines ask this
// first, since the service may have gone while they waited and this would then dangle.
bool gateAlive(const std::weak_ptr<const bool>& alive)
{
    const auto token = alive.lock();
    return token && *token;
}

// Both conditions are needed: a desktop or web build whose window is not at desktop size still
// gets the MOB routes.
bool largeScreenDayRoutes()
{
    return AppPlateform::isWebOrDesktopPlateform && ScreenSizeUtils::isWebDesktop();
}

void openRoute(const QString& route)
{
    if (fw::Navigator* navigator = fw::Navigator::root())
        (void)navigator->toNamed(route);
}

QDateTime gateNow()
{
    return fw::Clock::instance().now();
}

// The business a realtime payload names, from its snapshot, its day or its own member.
QString payloadBusinessId(const boost::json::object& payload)
{
    // The nested objects are asked before the payload itself, and a missing, non-text or blank id
    // falls through to the next place. With a blank id in statusSnapshot and "b2" in businessDay
    // the result is "b2".
    for (const char* member : {"statusSnapshot", "businessDay"})
        if (const auto* inner = payload.if_contains(member); inner && inner->is_object())
            if (const auto* id = inner->get_object().if_contains("businessId"); id && id->is_string())
                if (const QString text = jsonio::toQString(id->get_string()).trimmed(); !text.isEmpty())
                    return text;
    if (const auto* id = payload.if_contains("businessId"); id && id->is_string())
        return jsonio::toQString(id->get_string()).trimmed();
    return {};
}

// What a failed fetch says on the banner: the error's user message, nothing for a cancelled one.
template <typename T>
QString failureText(const remote::ApiResult<T>& reply)
{
    // A cancelled request gives an empty text, so the caller clears the banner instead of showing
    // an error for it. A reply that succeeded without data also ends here with an empty text.
    if (!reply.isFailure() || reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
        return {};
    return reply.error()->userMessage();
}

} // namespace

QString BusinessDayGateService::recordKey(const QString& businessId)
{
    return QStringLiteral("business_day_gate_v1_") + businessId;
}

QString BusinessDayGateService::startOfDayRoute()
{
    return largeScreenDayRoutes() ? Routes::START_OF_DAY_WEB : Routes::START_OF_DAY_MOB;
}

QString BusinessDayGateService::endOfDayRoute()
{
    return largeScreenDayRoutes() ? Routes::END_OF_DAY_WEB : Routes::END_OF_DAY_MOB;
}

// The given id wins once trimmed; a blank one falls back to the session's default business. The
// result can still be empty, which callers have to handle.
QString BusinessDayGateService::resolveBusinessId(const QString& given)
{
    const QString id = given.trimmed();
    return id.isEmpty() ? session_view::defaultBusinessId() : id;
}

// False before the first refresh. A state refreshed 89,999 ms ago is fresh, one refreshed 90,000
// ms ago is not.
bool BusinessDayGateService::isCacheFresh() const
{
    return m_lastRefreshedAt && m_lastRefreshedAt->msecsTo(gateNow()) < kFreshFor.count();
}

// An unknown day is not a known closed one: an empty isDayOpen does not equal false. A locked day
// also has isDayOpen false, so the pending flag is what tells the two apart.
bool BusinessDayGateService::isKnownClosed() const
{
    return isDayOpen() == false && !pendingEodCompletion();
}

// True while the end of day is pending, or while the warning shows for an open day with a
// scheduled automatic end.
bool BusinessDayGateService::suppressDashboardBusinessDayBanner() const
{
    if (pendingEodCompletion())
        return true;
    const BusinessDay& day = activeDay();
    return showEodWarning() && isDayOpen() == true && !day.id.isEmpty() && day.eodMode == QLatin1String("auto")
        && day.scheduledEodAt.has_value();
}

// A held day with automatic end of day is polled every 60 s, or every 120 s while realtime events
// arrive as well; without such a day the period is 300 s.
fw::Millis BusinessDayGateService::pollInterval() const
{
    const BusinessDay& day = activeDay();
    if (!day.id.isEmpty() && day.eodMode == QLatin1String("auto"))
        return m_realtimeTransportActive ? kPollAutoEodWithSocket : kPollAutoEod;
    return kPollEvery;
}

bool BusinessDayGateService::isRefreshing() const
{
    return !m_inFlight.empty();
}

void BusinessDayGateService::onInit()
{
    // The signal methods raise gateVersion to report a refusal; this subscription answers with a
    // forced status fetch, so the guessed state is soon replaced by the server's.
    m_versionListener = gateVersion.subscribe(
        [this](const int64_t&) { fw::spawn(refreshActiveDay(true, true), QStringLiteral("businessDayGate.versionRefresh")); });
    armPollTimer();
    restorePersisted(resolveBusinessId());
}

void BusinessDayGateService::onClose()
{
    m_pollTimer.cancel();
    m_versionListener = {};
}

// Replaces the running timer, so the period starts again from now. The interval is read from
// activeDay and the transport flag, which must therefore be set before this is called.
void BusinessDayGateService::armPollTimer()
{
    m_pollTimer.cancel();
    m_armedInterval = pollInterval();
    m_pollTimer = fw::Clock::instance().every(m_armedInterval, nullptr, [this, alive = aliveToken()] {
        if (gateAlive(alive))
            fw::spawn(refreshIfStale(), QStringLiteral("businessDayGate.poll"));
    });
}

void BusinessDayGateService::clearEodWarning()
{
    showEodWarning.set(false);
    eodWarningMinutes.set(0);
    eodWarningAt.set(std::nullopt);
}

// Shows the warning for an automatic end of day that lies at least one second ahead and no more
// than 30 minutes away; otherwise clears it.
void BusinessDayGateService::syncEodWarning(const BusinessDay& day, std::optional<int64_t> serverMinutes)
{
    const QDateTime now = gateNow();
    const bool candidate =
        !day.id.isEmpty() && day.eodMode == QLatin1String("auto") && day.scheduledEodAt && now.secsTo(*day.scheduledEodAt) >= 1;
    if (!candidate) {
        clearEodWarning();
        return;
    }
    // The server's count wins: the device clock may be off.
    const int64_t minutesLeft = serverMinutes ? *serverMinutes : now.secsTo(*day.scheduledEodAt) / 60;
    // Whole minutes are compared. With 30 min 59 s left, 1859 / 60 gives 30 and the warning shows;
    // with 31 min left it is cleared.
    if (minutesLeft > 30) {
        clearEodWarning();
        return;
    }
    showEodWarning.set(true);
    // With 45 s left the division gives 0, which the clamp lifts to 1, so a visible warning never
    // counts zero minutes. A server count of 0 or less is lifted the same way.
    eodWarningMinutes.set(static_cast<int>(std::clamp<int64_t>(minutesLeft, 1, 30)));
    eodWarningAt.set(day.scheduledEodAt);
}

void BusinessDayGateService::markUnknown()
{
    isDayOpen.set(std::nullopt);
    activeDay.set(BusinessDay::empty());
}

// Binds the held state to a business. Nothing happens when it is already the bound one, so callers
// may repeat the call freely.
void BusinessDayGateService::adoptBusiness(const QString& businessId)
{
    if (businessId == m_stateBusinessId)
        return;
    // What is held describes another business: it must not answer for this one.
    if (!m_stateBusinessId.isEmpty()) {
        markUnknown();
        pendingEodCompletion.set(false);
        gateMessage.set(QString());
        // Without this reset, the previous business's recent refresh would make the new one look
        // fresh.
        m_lastRefreshedAt.reset();
    }
    clearEodWarning();
    m_stateBusinessId = businessId;
}

// Takes a full day. It does not save the record or stamp the refresh time; callers do both where
// they want them.
void BusinessDayGateService::applyActiveDay(const BusinessDay& day)
{
    if (!day.id.isEmpty() && !day.isClosed()) {
        if (day.requiresEodCompletion()) {
            // A day waiting for completion counts as not open, so readers that look only at
            // isDayOpen refuse work too; the pending flag and the message carry the reason.
            isDayOpen.set(false);
            pendingEodCompletion.set(true);
            activeDay.set(day);
            gateMessage.set(kLockMessage);
            clearEodWarning();
        } else {
            isDayOpen.set(true);
            pendingEodCompletion.set(false);
            activeDay.set(day);
            gateMessage.set(QString());
            syncEodWarning(day);
        }
    } else {
        isDayOpen.set(false);
        pendingEodCompletion.set(false);
        activeDay.set(BusinessDay::empty());
        gateMessage.set(QString());
        clearEodWarning();
    }
    // The poll period depends on the day just set, so the timer is armed again only after
    // activeDay holds its new value.
    armPollTimer();
}

// Takes a status snapshot, which fills in a day on top of fullDay or, without one, the day already
// held. Only the locked case sets gateMessage; for the other two the caller chooses the text.
void BusinessDayGateService::applySnapshot(const BusinessDayStatusSnapshot& snapshot, bool persist,
                                           const std::optional<BusinessDay>& fullDay)
{
    // Built before activeDay is changed, because the held day may be its base.
    const BusinessDay day = snapshot.toBusinessDay(fullDay ? *fullDay : activeDay());
    // Pending is tested before open, so a snapshot that claims both ends up locked. Either claim
    // needs a day id; without one the snapshot counts as closed.
    if (snapshot.pendingEodCompletion && !snapshot.dayId.isEmpty()) {
        isDayOpen.set(false);
        pendingEodCompletion.set(true);
        activeDay.set(day);
        gateMessage.set(kLockMessage);
        clearEodWarning();
    } else if (snapshot.open && !snapshot.dayId.isEmpty()) {
        isDayOpen.set(true);
        pendingEodCompletion.set(false);
        activeDay.set(day);
        syncEodWarning(day, snapshot.minutesUntilEod);
    } else {
        isDayOpen.set(false);
        pendingEodCompletion.set(false);
        activeDay.set(BusinessDay::empty());
        clearEodWarning();
    }
    if (persist)
        persistCurrent();
}

void BusinessDayGateService::persistCurrent()
{
    // The record goes under the business the state belongs to, never the one current at write
    // time: the two differ for a moment after a switch.
    const QString businessId = m_stateBusinessId;
    // Without a bound business there is no key to write under, and without the box there is
    // nowhere to write; the observables keep their values in both cases.
    if (businessId.isEmpty() || !HiveService::isInitialized())
        return;
    const BusinessDay& day = activeDay();
    const bool pending = pendingEodCompletion();
    const bool open = isDayOpen() == true;
    // The day id is written only for an open or pending day; otherwise dayId is null, even if
    // activeDay still holds a day, as it can after signalBusinessDayNotOpen.
    const bool hasDay = (open || pending) && !day.id.isEmpty();
    QString status = QStringLiteral("closed");
    if (pending)
        status = QStringLiteral("closing");
    else if (open)
        status = day.status;
    // The member names must stay those that BusinessDayStatusSnapshot::fromMap reads, since
    // restorePersisted loads this record through it.
    boost::json::object record;
    record["open"] = open;
    record["dayId"] = hasDay ? boost::json::value(jsonio::str(day.id)) : boost::json::value(nullptr);
    record["businessId"] = jsonio::str(businessId);
    record["status"] = jsonio::str(status);
    record["businessDate"] = jsonio::str(day.businessDate);
    record["openedAt"] = jsonio::optionalTimestampValue(day.openedAt);
    record["openedBy"] = day.openedBy.get();
    record["eodMode"] = jsonio::str(day.eodMode);
    record["scheduledEodAt"] = jsonio::optionalTimestampValue(day.scheduledEodAt);
    record["pendingEodCompletion"] = pending;
    record["operationsLocked"] = pending;
    record["autoEodLockedAt"] = jsonio::optionalTimestampValue(day.autoEodLockedAt);
    record["version"] = gateNow().toMSecsSinceEpoch();
    HiveService::putString(recordKey(businessId), QString::fromUtf8(jsonio::toJsonText(record)));
}

// Loads the saved record of a business. A missing, unparsable or unreadable record returns false
// before anything is changed, so the caller's current state stands.
bool BusinessDayGateService::restorePersisted(const QString& businessId)
{
    if (businessId.isEmpty() || !HiveService::isInitialized())
        return false;
    const QString text = HiveService::getString(recordKey(businessId)).value_or(QString());
    if (text.isEmpty())
        return false;
    const std::optional<boost::json::value> parsed = jsonio::parseText(text.toUtf8());
    if (!parsed || !parsed->is_object())
        return false;
    jsonio::ReadStatus status;
    const BusinessDayStatusSnapshot snapshot = BusinessDayStatusSnapshot::fromMap(parsed->get_object(), status);
    if (!status.ok())
        return false;
    m_stateBusinessId = businessId;
    // Not persisted: the values have just come from the record itself.
    applySnapshot(snapshot, false);
    // A restored state counts as refreshed now, so unforced refreshes make no fetch for the next
    // 90 s.
    m_lastRefreshedAt = gateNow();
    return true;
}

QCoro::Task<void> BusinessDayGateService::refreshIfStale()
{
    // Runs first because a held snapshot can settle an unknown day and stamp it as fresh, which
    // saves the fetch below.
    adoptHeldSnapshot();
    // Freshness alone is not enough: markUnknown empties isDayOpen without clearing the refresh
    // time.
    if (isCacheFresh() && isDayOpen().has_value())
        co_return;
    auto refresh = refreshActiveDay(true, false);
    co_await std::move(refresh);
}

// Fetches the default business's day unless the state is fresh and known. force skips that test,
// but not the sharing of a running fetch, whose own choice of status or full day then applies.
QCoro::Task<void> BusinessDayGateService::refreshActiveDay(bool statusOnly, bool force)
{
    if (!force && isCacheFresh() && isDayOpen().has_value())
        co_return;
    const QString businessId = resolveBusinessId();
    const User* user = session_view::signedInUser();
    // Without a business or a user with an id there is nobody to ask for, and an earlier answer
    // must not linger, so the day becomes unknown.
    if (businessId.isEmpty() || !user || user->id.trimmed().isEmpty()) {
        markUnknown();
        co_return;
    }
    adoptBusiness(businessId);

    // A refresh already running for this business answers this one too, even when forced.
    const auto running =
        std::find_if(m_inFlight.begin(), m_inFlight.end(), [&](const InFlight& f) { return f.businessId == businessId; });
    if (running != m_inFlight.end()) {
        // The shared task is taken out before waiting. The list can change during the wait, so the
        // iterator must not be used after it.
        auto wait = running->task.get();
        co_await std::move(wait);
        co_return;
    }
    fw::SharedTask<void> run([this, businessId, statusOnly] { return doRefresh(businessId, statusOnly); });
    // Listed before the wait begins, so that a second call for the same business finds this run
    // and joins it.
    m_inFlight.push_back({businessId, run});
    const std::weak_ptr<const bool> alive = aliveToken();
    // Runs on success and on failure alike. An entry left behind would make later refreshes of
    // this business join a finished run and keep isRefreshing true. The token is checked first
    // because m_inFlight belongs to the service.
    const auto release = [this, &alive, &businessId] {
        if (gateAlive(alive))
            std::erase_if(m_inFlight, [&](const InFlight& f) { return f.businessId == businessId; });
    };
    auto wait = run.get();
    try {
        co_await std::move(wait);
    } catch (...) {
        release();
        throw;
    }
    release();
}

// The id is taken by value, because the coroutine needs it after its wait, when a caller's string
// could be gone.
QCoro::Task<void> BusinessDayGateService::doRefresh(QString businessId, bool statusOnly)
{
    const std::weak_ptr<const bool> alive = aliveToken();
    const auto stillCurrent = [this, &alive, &businessId] {
        if (!gateAlive(alive))
            return false;
        // Both ids must match: the session's default can change before the state is bound to the
        // new business. If A was asked for and B is now the default, A's reply is dropped even
        // while A's state is still held.
        if (resolveBusinessId() == businessId && m_stateBusinessId == businessId)
            return true;
        qCInfo(lcBusiness) << "[BusinessDayGate] reply for a business no longer current dropped";
        return false;
    };
    if (statusOnly) {
        auto call = BusinessDayApi::getActiveStatus(businessId, false);
        const remote::ApiResult<BusinessDayStatusSnapshot> reply = co_await std::move(call);
        if (!stillCurrent())
            co_return;
        // A failed or empty reply changes only the message. The known state stays, and the refresh
        // time is not stamped, so it does not make an old state fresh.
        if (reply.isFailure() || !reply.data()) {
            gateMessage.set(failureText(reply));
            co_return;
        }
        const BusinessDayStatusSnapshot snapshot = *reply.data();
        applySnapshot(snapshot, true);
        m_lastRefreshedAt = gateNow();
        // Held in memory so that switching back to this business can be answered without a fetch.
        m_snapshots.insert(businessId, snapshot);
        // Set after applySnapshot, which leaves the message alone for open and closed days; an
        // earlier error text would otherwise remain.
        if (snapshot.pendingEodCompletion)
            gateMessage.set(kLockMessage);
        else if (snapshot.open)
            gateMessage.set(QString());
        else
            gateMessage.set(kNoActiveDay);
        co_return;
    }
    auto call = BusinessDayApi::getActive(businessId, false);
    const remote::ApiResult<BusinessDay> reply = co_await std::move(call);
    if (!stillCurrent())
        co_return;
    if (reply.isFailure() || !reply.data()) {
        gateMessage.set(failureText(reply));
        co_return;
    }
    const BusinessDay day = *reply.data();
    // Applied before the message below is set, since applyActiveDay writes gateMessage itself and
    // would overwrite the server's words.
    applyActiveDay(day);
    m_lastRefreshedAt = gateNow();
    persistCurrent();
    // No day: the server's own words for it, when it sent any worth showing.
    gateMessage.set(day.id.isEmpty() && reply.hasInformativeMessage() ? reply.message()->trimmed() : QString());
    syncEodWarning(day);
}

// Returns true only if a held snapshot settled an unknown day. A known state is never replaced
// here, as it may be newer than the snapshot.
bool BusinessDayGateService::adoptHeldSnapshot()
{
    if (isDayOpen().has_value())
        return false;
    const QString businessId = resolveBusinessId();
    const auto held = m_snapshots.constFind(businessId);
    if (businessId.isEmpty() || held == m_snapshots.constEnd())
        return false;
    adoptBusiness(businessId);
    applySnapshot(*held, true);
    m_lastRefreshedAt = gateNow();
    return true;
}

// Returns true when the work must be refused; the two flags add a toast and a jump to the screen
// that resolves it.
QCoro::Task<bool> BusinessDayGateService::blockIfDayClosed(bool showMessage, bool navigateToSod)
{
    // The sign-in answer's days arrive before a default business is chosen; the first question
    // about that business takes its day from them.
    adoptHeldSnapshot();
    // Tested before isDayOpen, which is false for a locked day too: the user would otherwise be
    // sent to start a day instead of finishing the pending one.
    if (pendingEodCompletion()) {
        if (showMessage)
            fw::toastError(QStringLiteral("Complete End of Day with closing amount before using this feature."));
        if (navigateToSod)
            openRoute(endOfDayRoute());
        co_return true;
    }
    if (!isDayOpen().has_value()) {
        // An unknown day does not refuse the work. The fetch runs in the background, so its answer
        // serves later calls, not this one.
        fw::spawn(refreshIfStale(), QStringLiteral("businessDayGate.blockRefresh"));
        co_return false;
    }
    if (*isDayOpen())
        co_return false;
    if (showMessage)
        fw::toastError(business_day_texts::dayClosed());
    if (navigateToSod)
        openRoute(startOfDayRoute());
    co_return true;
}

// Marks the day as not open at once, without waiting for a fetch. Raising gateVersion triggers the
// forced refresh subscribed in onInit, which brings the server's view.
void BusinessDayGateService::signalBusinessDayNotOpen()
{
    isDayOpen.set(false);
    gateVersion.set(gateVersion() + 1);
    persistCurrent();
}

// As signalBusinessDayNotOpen, but with the pending flag, so blockIfDayClosed leads to the
// end-of-day screen.
void BusinessDayGateService::signalPendingEodCompletion()
{
    isDayOpen.set(false);
    pendingEodCompletion.set(true);
    gateVersion.set(gateVersion() + 1);
    persistCurrent();
}

// Applies the payload's state first and its event second, so the event branches work on the day
// just set. A snapshot takes precedence over a full day; the day then only supplies the details
// for it.
void BusinessDayGateService::handleRealtimePayload(const boost::json::object& payload)
{
    const QString current = resolveBusinessId();
    const QString named = payloadBusinessId(payload);
    // A payload that names no business is taken to be about the current one.
    if (current.isEmpty() || (!named.isEmpty() && named != current)) {
        qCInfo(lcBusiness) << "[BusinessDayGate] realtime payload for another business dropped";
        return;
    }
    adoptBusiness(current);
    QString event;
    if (const auto* e = payload.if_contains("event"); e && e->is_string())
        event = jsonio::toQString(e->get_string());
    std::optional<BusinessDayStatusSnapshot> snapshot;
    if (const auto* s = payload.if_contains("statusSnapshot"); s && s->is_object()) {
        jsonio::ReadStatus status;
        snapshot = BusinessDayStatusSnapshot::fromMap(s->get_object(), status);
    }
    std::optional<BusinessDay> payloadDay;
    // An empty object counts as no day; read as one, it would have no id and applyActiveDay would
    // close the gate.
    if (const auto* d = payload.if_contains("businessDay"); d && d->is_object() && !d->get_object().empty()) {
        jsonio::ReadStatus status;
        payloadDay = BusinessDay::fromMap(d->get_object(), status);
    }

    if (snapshot) {
        if (snapshot->pendingEodCompletion && !snapshot->dayId.isEmpty()) {
            applySnapshot(*snapshot, true, payloadDay);
            if (event == QLatin1String("auto_eod_locked"))
                fw::toastError(
                    QStringLiteral("Scheduled End of Day has passed. Complete End of Day with closing amount to continue."));
        } else if (snapshot->open && !snapshot->dayId.isEmpty()) {
            applyActiveDay(snapshot->toBusinessDay(payloadDay ? *payloadDay : activeDay()));
            // applyActiveDay has just set the warning from the device clock; this second pass lets
            // the server's minutes replace it when the snapshot carries them.
            syncEodWarning(activeDay(), snapshot->minutesUntilEod);
        } else {
            setDayOpen(false);
            if (event == QLatin1String("auto_closed"))
                fw::toastInfo(QStringLiteral("Business day was closed."), QStringLiteral("Info"));
        }
        m_lastRefreshedAt = gateNow();
        persistCurrent();
    } else if (payloadDay) {
        applyActiveDay(*payloadDay);
        m_lastRefreshedAt = gateNow();
        persistCurrent();
    }

    // This event can come without a snapshot or a day, so the held day is used first and the
    // payload's day only when none is held.
    if (event == QLatin1String("eod_warning")) {
        if (!activeDay().id.isEmpty())
            syncEodWarning(activeDay());
        else if (payloadDay && !payloadDay->id.isEmpty())
            syncEodWarning(*payloadDay);
    } else if (event == QLatin1String("auto_eod_locked")) {
        clearEodWarning();
    } else if (event == QLatin1String("closed") || event == QLatin1String("auto_closed")) {
        pendingEodCompletion.set(false);
        clearEodWarning();
    }
}

void BusinessDayGateService::setRealtimeTransportActive(bool active)
{
    // A repeated report must not arm the timer again: each call would restart the period and could
    // keep putting off the poll.
    if (active == m_realtimeTransportActive)
        return;
    m_realtimeTransportActive = active;
    armPollTimer();
}

// Looks for the new business's state in memory, then in the saved record, and asks the server only
// when both leave the day unknown.
QCoro::Task<void> BusinessDayGateService::onBusinessSwitched()
{
    clearEodWarning();
    pendingEodCompletion.set(false);
    const QString businessId = resolveBusinessId();
    if (businessId.isEmpty()) {
        markUnknown();
        co_return;
    }
    adoptBusiness(businessId);
    if (const auto cached = m_snapshots.constFind(businessId); cached != m_snapshots.constEnd()) {
        applySnapshot(*cached, true);
        m_lastRefreshedAt = gateNow();
        co_return;
    }
    // Nothing in memory: the previous business's state must not stand in for this one.
    markUnknown();
    restorePersisted(businessId);
    // restorePersisted sets isDayOpen whenever it succeeds, so a value here means the record was
    // usable.
    if (!isDayOpen().has_value())
        fw::spawn(refreshActiveDay(true, true), QStringLiteral("businessDayGate.switchRefresh"));
}

void BusinessDayGateService::applyBootstrapMap(const QMap<QString, BusinessDayStatusSnapshot>& snapshots,
                                               const QString& businessId)
{
    // Replaces the whole map, dropping snapshots held from before. It is stored before the id
    // check, so with no default business yet the days wait here for adoptHeldSnapshot.
    m_snapshots = snapshots;
    const QString id = resolveBusinessId(businessId);
    if (id.isEmpty())
        return;
    adoptBusiness(id);
    const auto entry = m_snapshots.constFind(id);
    if (entry == m_snapshots.constEnd()) {
        // The answer does not list this business, which is not proof that its day is closed; the
        // state becomes unknown, so the next refresh asks.
        markUnknown();
        return;
    }
    applySnapshot(*entry, true);
    m_lastRefreshedAt = gateNow();
}

void BusinessDayGateService::applyActiveBusinessDays(const QMap<QString, BusinessDayStatusSnapshot>& activeBusinessDays)
{
    // An empty map carries no news, so the snapshots already held are kept.
    if (activeBusinessDays.isEmpty())
        return;
    applyBootstrapMap(activeBusinessDays, session_view::defaultBusinessId());
}

// Takes over what a manage screen has just loaded or changed, and updates the held snapshot along
// with the observables.
void BusinessDayGateService::syncFromManageScreen(const BusinessDay& day, bool hasActiveDay)
{
    const QString current = resolveBusinessId();
    const QString dayBusiness = day.businessId.trimmed();
    // A screen still showing another business's day must not set this one's state.
    if (!dayBusiness.isEmpty() && !current.isEmpty() && dayBusiness != current)
        return;
    adoptBusiness(current);
    if (hasActiveDay && !day.id.isEmpty()) {
        applyActiveDay(day);
        // The same day in snapshot form. Without it, switching away and back would bring back the
        // older held state.
        BusinessDayStatusSnapshot s;
        s.open = day.isOpen();
        s.dayId = day.id;
        s.businessId = day.businessId;
        s.status = day.status;
        s.businessDate = day.businessDate;
        s.openedAt = day.openedAt;
        s.openedBy = day.openedBy;
        s.eodMode = day.eodMode;
        s.scheduledEodAt = day.scheduledEodAt;
        s.autoEodLockedAt = day.autoEodLockedAt;
        // Derived from the day as applyActiveDay does it, so replaying the snapshot leads to the
        // same locked or open state.
        s.pendingEodCompletion = day.requiresEodCompletion();
        s.operationsLocked = s.pendingEodCompletion;
        s.version = gateNow().toMSecsSinceEpoch();
        // A day without a business id is applied but not held, as there is no key to file it
        // under.
        if (!dayBusiness.isEmpty())
            m_snapshots.insert(dayBusiness, s);
    } else {
        setDayOpen(false);
        const QString id = resolveBusinessId(dayBusiness);
        // Overwrites a possibly open snapshot, which would otherwise reopen the ended day on the
        // next switch back.
        if (!id.isEmpty())
            m_snapshots.insert(id, BusinessDayStatusSnapshot::closed(id));
    }
    m_lastRefreshedAt = gateNow();
    persistCurrent();
}

// Drops the held day, the pending flag and the warning, then saves a closed record. gateMessage
// keeps its text.
void BusinessDayGateService::setDayOpen(bool open)
{
    if (open)
        return; // only "not open" is ever reported from outside
    isDayOpen.set(false);
    pendingEodCompletion.set(false);
    activeDay.set(BusinessDay::empty());
    clearEodWarning();
    persistCurrent();
}
