// PosSaleReplay: places the till's waiting sales (PosSaleJournal), exactly once and in the order
// they were rung, at start-up, at each sign-in, when the connection comes back and after a
// back-off on the program's clock while the back end stays out of reach.
//
// A sale not known to be placed may have reached the back end before the program ended or the
// answer was lost, so each is first looked up by its client order id (GET pos/orders
// ?clientOrderId=); only a sale the back end does not have is sent again, with its own key and
// its body as first written. A definite refusal is kept with its error for a person to see and
// does not hold up the sales after it; anything else (no answer, a server error) stops the run
// and backs off, so no later sale overtakes it. Only the signed-in user's sales of the current
// business are sent.
#pragma once

#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class PosSaleJournal;

class PosSaleReplay : public std::enable_shared_from_this<PosSaleReplay> {
public:
    struct Ports {
        std::shared_ptr<PosSaleJournal> journal;
        std::function<QString()> userId;
        std::function<QString()> businessId;
        std::function<bool()> connected;
        // Tells the person at the till, while the program runs, what became of a waiting sale
        // ("Sale L-3 was placed as order 12.", or why it was refused); the sales left from an
        // earlier run are told once, together, by `startReport` instead.
        std::function<void(const QString& text, bool placed)> tell;
    };
    static constexpr fw::Millis kLongestPause{60000};

    explicit PosSaleReplay(Ports ports);
    ~PosSaleReplay();

    // Sales taken but not yet placed (all users and businesses on this computer), and those the
    // back end refused after they were taken.
    fw::Rx<int> waitingCount{0};
    fw::Rx<int> refusedCount{0};
    fw::Rx<bool> isReplaying{false};
    // Why the last run stopped; empty after a run that placed everything.
    fw::Rx<QString> lastError;
    // What the last run found out about a sale taken earlier ("Sale L-3 was placed as order 12.").
    fw::Rx<QString> lastResolved;
    // What became of the sales the cashier had not been told of when the program started (not
    // known to be placed, or placed while the program ended before showing it), once a run has
    // looked at them: each placed one with its order number and total, each refused one with its
    // reason, each still waiting. Set once per start, so the cashier learns which of them went
    // through rather than ringing them again.
    fw::Rx<QString> startReport;
    // The cashier saw `startReport`: the placed sales it names are not named again.
    void startReportShown();

    void replaySoon();
    QCoro::Task<void> replay();
    // Replays whenever the connection comes back or someone signs in.
    void follow(const fw::Rx<bool>& connection, const fw::Rx<bool>& signedIn);
    void refreshCounts();
    // Sales the back end refused go back to waiting (they are looked up first, as always) and a
    // run starts; a sale refused again goes back to refused with the new reason.
    void retryRefused();

private:
    void backOff();
    void reportStart();
    // The outcome of one sale, for `tell` unless the start's report will give it.
    void told(const QString& clientOrderId, const QString& text, bool placed);

    Ports m_ports;
    std::unique_ptr<QObject> m_context; // bounds the back-off timer
    fw::Timer m_backOff;
    fw::Millis m_pause{0};
    bool m_running = false;
    bool m_again = false;
    std::vector<fw::Subscription> m_followed;
    // The client order ids and local numbers of the sales unresolved at start, until reported.
    std::vector<std::pair<QString, int64_t>> m_atStart;
    // The placed sales `startReport` names, until it is shown.
    std::vector<QString> m_inStartReport;
};
