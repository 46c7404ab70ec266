/*
 * Works through the journal's unresolved sales one at a time: look the sale up, send it if it is
 * not found, write the outcome to the journal, then tell the cashier. The journal is the only
 * lasting record; the members here hold just the state of the current run, the back-off pause and
 * what is still to be said about sales from before the start. Every trigger (connection, sign-in,
 * timer, retry) goes through replaySoon() to replay(), which lets one run work at a time. Outcomes
 * reach the cashier either through told() or, for sales listed at construction, through
 * reportStart() at the end of a run.
 */
#include "app/core/utils/pos_sale_replay.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_order_placement.h"
#include "data/local/crash_point.h"
#include "data/local/pos_sale_journal.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/async.h"
#include "framework/log.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>

#include <algorithm>

namespace {

int64_t nowMs()
{
    return fw::Clock::instance().now().toMSecsSinceEpoch();
}

// The number is left out unless it is above 0, so a placement whose reply names no order still
// reads sensibly.
QString placedText(int64_t localNo, int64_t orderNo)
{
    return orderNo > 0 ? QStringLiteral("Sale L-%1 was placed as order %2.").arg(localNo).arg(orderNo)
                       : QStringLiteral("Sale L-%1 was placed.").arg(localNo);
}

// In the notice at start: the total too, so that the cashier knows the sale again.
QString placedWithTotalText(int64_t localNo, int64_t orderNo, int64_t total)
{
    const QString money = AppUtils::formatCurrency(qint64(total));
    return orderNo > 0 ? QStringLiteral("Sale L-%1 was placed as order %2, total %3.").arg(localNo).arg(orderNo).arg(money)
                       : QStringLiteral("Sale L-%1 was placed, total %2.").arg(localNo).arg(money);
}

const QString kUnreadable = QStringLiteral("The saved sale could not be read.");

QString refusedText(int64_t localNo, const QString& error)
{
    return QStringLiteral("Sale L-%1 was refused: %2").arg(localNo).arg(error);
}

// Placed sales are kept a while for a person to check, then dropped.
constexpr int64_t kKeepPlacedMs = 7LL * 24 * 3600 * 1000;

} // namespace

PosSaleReplay::PosSaleReplay(Ports ports) : m_ports(std::move(ports)), m_context(std::make_unique<QObject>())
{
    // Besides the sales not known to be placed, those placed whose confirmation the program
    // ended before showing: the cashier may not know they went through.
    if (m_ports.journal)
        for (const PosSaleJournal::Attempt& sale : m_ports.journal->untold())
            m_atStart.emplace_back(sale.clientOrderId, sale.localNo);
    refreshCounts();
}

// Speaks once per start: the list is emptied here, so later runs return at once. Each sale's state
// is read from the journal again, because the run just ended may have changed it.
void PosSaleReplay::reportStart()
{
    if (m_atStart.empty() || !m_ports.journal)
        return;
    QStringList lines;
    m_inStartReport.clear();
    // Once the list is emptied, told() no longer holds these sales back. One reported here as
    // still waiting therefore gets its own message when a later run places or refuses it.
    for (const auto& [clientOrderId, localNo] : std::exchange(m_atStart, {})) {
        const std::optional<PosSaleJournal::Attempt> sale = m_ports.journal->find(clientOrderId);
        if (sale && sale->state == PosSaleJournal::State::Placed && sale->shown)
            continue; // told meanwhile
        if (sale && sale->state == PosSaleJournal::State::Placed) {
            lines << placedWithTotalText(localNo, sale->orderNo, sale->total);
            m_inStartReport.push_back(clientOrderId);
        } else if (sale && sale->state == PosSaleJournal::State::Refused)
            lines << refusedText(localNo, sale->error);
        else if (sale)
            lines
                << QStringLiteral("Sale L-%1 is still waiting: it is placed once the server answers, never twice.").arg(localNo);
    }
    // Set after m_inStartReport is filled, so a listener that calls startReportShown() straight
    // away finds the sales to mark.
    startReport.set(lines.join(u'\n'));
}

void PosSaleReplay::startReportShown()
{
    if (!m_ports.journal)
        return;
    for (const QString& clientOrderId : std::exchange(m_inStartReport, {}))
        m_ports.journal->markShown(clientOrderId, nowMs());
    crash_point::reach("start_report_shown");
}

// A sale is marked as shown only after `tell` has been called. With no `tell` port nothing is
// marked, and a placed sale stays among the journal's untold ones for the next start.
void PosSaleReplay::told(const QString& clientOrderId, const QString& text, bool placed)
{
    const bool inStartReport =
        std::any_of(m_atStart.begin(), m_atStart.end(), [&](const auto& sale) { return sale.first == clientOrderId; });
    if (inStartReport || !m_ports.tell)
        return;
    m_ports.tell(text, placed);
    if (placed && m_ports.journal) {
        m_ports.journal->markShown(clientOrderId, nowMs());
        crash_point::reach("replay_shown");
    }
}

PosSaleReplay::~PosSaleReplay()
{
    m_backOff.cancel();
}

void PosSaleReplay::refreshCounts()
{
    if (!m_ports.journal)
        return;
    // Counts all users and businesses, while a run takes only those of the current pair, so this
    // may stay above 0 after a run that finished its work.
    waitingCount.set(int(m_ports.journal->unresolved().size()));
    refusedCount.set(int(m_ports.journal->refused().size()));
}

void PosSaleReplay::retryRefused()
{
    if (!m_ports.journal)
        return;
    // Entries flagged unreadable stay refused, since a run would only refuse them again. The
    // others keep their old error text while they wait.
    for (const PosSaleJournal::Attempt& sale : m_ports.journal->refused())
        if (!sale.unreadable)
            m_ports.journal->markWaiting(sale.clientOrderId, sale.error, nowMs());
    refreshCounts();
    replaySoon();
}

void PosSaleReplay::replaySoon()
{
    fw::spawn(replay(), QStringLiteral("pos.saleReplay"));
}

// Calling this again replaces the earlier subscriptions. The callbacks hold a weak pointer, so
// they neither keep the service alive nor touch it once it is gone.
void PosSaleReplay::follow(const fw::Rx<bool>& connection, const fw::Rx<bool>& signedIn)
{
    m_followed.clear();
    for (const fw::Rx<bool>* source : {&connection, &signedIn}) {
        m_followed.push_back(source->subscribe([weak = weak_from_this()](const bool& on) {
            if (auto self = weak.lock(); self && on)
                self->replaySoon();
        }));
    }
}

void PosSaleReplay::backOff()
{
    // Doubles from 2 seconds up to the cap: 2, 4, 8, 16, 32, then 60 rather than 64. A run that
    // ends without being stopped sets the pause back to 0, so the next failure starts at 2 again.
    m_pause = m_pause.count() == 0 ? fw::Millis(2000) : std::min(m_pause * 2, kLongestPause);
    m_backOff.cancel();
    std::weak_ptr<PosSaleReplay> weak = weak_from_this();
    m_backOff = fw::Clock::instance().singleShot(m_pause, m_context.get(), [weak] {
        if (auto self = weak.lock())
            self->replaySoon();
    });
}

QCoro::Task<void> PosSaleReplay::replay()
{
    if (!m_ports.journal)
        co_return;
    // A sale kept since the last run is counted at once, not when the run (which may wait long
    // for a back end that does not answer) has ended.
    refreshCounts();
    // Calls made during a run fold into one further pass, however many there are, so two runs
    // never send the same sale side by side.
    if (m_running) {
        m_again = true;
        co_return;
    }
    auto self = shared_from_this(); // the run ends before the service does
    m_running = true;
    isReplaying.set(true);
    // Declared after `self`, so it is destroyed first and its bare `this` still points to a live
    // object on every way out.
    const auto ended = qScopeGuard([this] {
        m_running = false;
        isReplaying.set(false);
        refreshCounts();
    });
    m_backOff.cancel();
    PosSaleJournal& journal = *m_ports.journal;
    journal.forgetPlacedBefore(nowMs() - kKeepPlacedMs);
    bool stopped = false;
    bool looked = false; // signed in: the start's sales were looked at, or found out of reach
    do {
        m_again = false;
        while (!stopped) {
            // Read again for each sale, because the user or business may change while a request is
            // awaited.
            const QString user = m_ports.userId ? m_ports.userId() : QString();
            const QString business = m_ports.businessId ? m_ports.businessId() : QString();
            if (user.isEmpty() || business.isEmpty())
                break; // the next sign-in starts another run
            looked = true;
            // Leaves without setting `stopped`, so no timer is started while offline.
            if (m_ports.connected && !m_ports.connected())
                break; // the flag starts another run
            // The list is fetched afresh each time round. Every `continue` below comes after the
            // sale was marked placed or refused; otherwise the same sale would return to the front
            // endlessly.
            const std::vector<PosSaleJournal::Attempt> waiting = journal.unresolved(business, user);
            if (waiting.empty())
                break;
            const PosSaleJournal::Attempt sale = waiting.front();
            if (sale.unreadable) {
                journal.markRefused(sale.clientOrderId, kUnreadable, nowMs());
                told(sale.clientOrderId, refusedText(sale.localNo, kUnreadable), false);
                refreshCounts();
                continue;
            }
            // First ask: the back end may have taken it before the program ended or the answer
            // was lost.
            crash_point::reach("replay_lookup");
            PosOrderListFilter filter;
            filter.filters.get()["clientOrderId"] = jsonio::str(sale.clientOrderId);
            filter.skipTotal = true;
            auto lookup = PosOrderApi::list(sale.businessId, filter, 1, 1);
            const auto found = co_await std::move(lookup);
            crash_point::reach("replay_looked_up");
            // Without an answer it is unknown whether the back end has the sale, so sending it now
            // could place it twice.
            if (found.isFailure()) {
                lastError.set(PosOrderPlacement::errorText(*found.error()));
                stopped = true;
                break;
            }
            std::optional<PosOrder> placed;
            for (const PosOrder& order : found.data()->items)
                if (!order.id.trimmed().isEmpty()) {
                    // The back end answers the filter; an order naming another client order id
                    // is not this sale.
                    const QString named = jsonio::readAnyAsText(jsonio::find(order.raw.get(), "clientOrderId"));
                    // An order that names no client order id is accepted on the strength of the
                    // filter.
                    if (named.isEmpty() || named == sale.clientOrderId)
                        placed = order;
                }
            if (placed) {
                // Written before the cashier is told: if the program ends in between, the next
                // start's report names the sale.
                journal.markPlaced(sale.clientOrderId, placed->id, placed->orderNo, placed->total(), nowMs());
                crash_point::reach("replay_found");
                lastResolved.set(placedText(sale.localNo, placed->orderNo));
                told(sale.clientOrderId, lastResolved.value(), true);
                refreshCounts();
                continue;
            }
            // Checked only after the lookup, so a sale with a damaged body still counts as placed
            // if the back end has it.
            const std::optional<jsonio::Value> body = jsonio::parseText(sale.body.toUtf8());
            if (!body || !body->is_object()) {
                journal.markRefused(sale.clientOrderId, kUnreadable, nowMs());
                told(sale.clientOrderId, refusedText(sale.localNo, kUnreadable), false);
                refreshCounts();
                continue;
            }
            journal.markSending(sale.clientOrderId, nowMs());
            crash_point::reach("replay_sending");
            auto sending = PosOrderApi::placeOrderBody(sale.clientOrderId, body->get_object());
            const auto result = co_await std::move(sending);
            crash_point::reach("replay_answered");
            if (result.isSuccess()) {
                // A success without an order still counts as placed, since leaving the sale
                // waiting would have it sent again.
                const PosOrder order = result.data() ? *result.data() : PosOrder::empty();
                journal.markPlaced(sale.clientOrderId, order.id, order.orderNo, order.total(), nowMs());
                crash_point::reach("replay_placed");
                lastResolved.set(placedText(sale.localNo, order.orderNo));
                told(sale.clientOrderId, lastResolved.value(), true);
                refreshCounts();
                continue;
            }
            const remote::ApiError& error = *result.error();
            const QString text = PosOrderPlacement::errorText(error);
            lastError.set(text);
            if (PosPlacementKey::isDefiniteRefusal(error)) {
                journal.markRefused(sale.clientOrderId, text, nowMs());
                crash_point::reach("replay_refused");
                told(sale.clientOrderId, refusedText(sale.localNo, text), false);
                qCWarning(lcBusiness).noquote() << "[POS][replay] a waiting sale was refused:" << error.code();
                refreshCounts();
                continue;
            }
            // Not answered, or the back end failed: the sale stays first, and is asked for again.
            journal.markWaiting(sale.clientOrderId, text, nowMs());
            crash_point::reach("replay_waiting");
            // Also overrides m_again: a call that came in during the run does not skip the pause.
            stopped = true;
        }
    } while (m_again && !stopped);
    // Runs after a stopped or offline pass too, so the cashier hears that sales are still waiting.
    // Without a sign-in the report is held for a later run.
    if (looked)
        reportStart();
    if (stopped)
        backOff();
    else {
        m_pause = fw::Millis(0);
        // Clears a refusal's text set earlier in this run as well; that reason stays with the sale
        // in the journal.
        lastError.set(QString());
    }
}
