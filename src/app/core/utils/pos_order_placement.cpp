#include "app/core/utils/pos_order_placement.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/core/utils/pos_sale_replay.h"
#include "app/models/order.h"
#include "data/local/crash_point.h"
#include "data/local/pos_sale_journal.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtCore/QUuid>

using remote::ApiError;

namespace {

const QString kInFlight = QStringLiteral("IDEMPOTENCY_IN_FLIGHT");

QString stillBeingPlaced()
{
    return QStringLiteral("This order is still being placed. Please wait a moment and retry.");
}

// What the cashier asked for, without what changes from one attempt to the next (the key and
// the time), so that an unchanged cart is recognised as the same request.
QByteArray requestFingerprint(PosPlaceOrder request)
{
    request.idempotencyKey.clear();
    request.clientOrderId.clear();
    request.placedAt = QDateTime();
    return jsonio::toJsonText(PosPayload::forPlaceOrder(request));
}

} // namespace

PosOrderPlacement::PosOrderPlacement(std::function<QString()> makeKey, std::function<QDateTime()> now)
    : m_state(std::make_shared<State>())
{
    m_state->makeKey = std::move(makeKey);
    m_state->now = std::move(now);
    if (!m_state->makeKey)
        m_state->makeKey = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    if (!m_state->now)
        m_state->now = [] { return fw::Clock::instance().now().toUTC(); };
}

void PosOrderPlacement::nameAssignedPerson(jsonio::Object& mirror, const Order& order)
{
    const QString state = order.currentState.trimmed();
    if (state == QLatin1String("ASSIGNED_TO_PREPARING") && !order.preparingPersonInfo.id.trimmed().isEmpty())
        mirror["preparingPersonInfo"] = order.preparingPersonInfo.toMap();
    else if (state == QLatin1String("ASSIGNED_TO_PACKAGING") && !order.packagingPersonInfo.id.trimmed().isEmpty())
        mirror["packagingPersonInfo"] = order.packagingPersonInfo.toMap();
    else if (state == QLatin1String("ASSIGNED_TO_DELIVERY_PERSON") && !order.deliveryPersonInfo.id.trimmed().isEmpty())
        mirror["deliveryPersonInfo"] = order.deliveryPersonInfo.toMap();
    else if (state == QLatin1String("ASSIGNED_TO_ORDER_TAKER") && !order.orderTakerPersonInfo.id.trimmed().isEmpty())
        mirror["orderTakerPersonInfo"] = order.orderTakerPersonInfo.toMap();
}

PosPlaceOrder PosOrderPlacement::buildRequest(const Order& order, const QString& businessId)
{
    using Builder = PosOrderPayloadBuilder;
    PosPlaceOrder request;
    request.businessId = businessId.trimmed();
    request.status = Builder::v1PlaceOrderStatus(order.currentState);
    request.workflowState = order.currentState.trimmed();
    request.lines = Builder::buildOrderLines(order);
    request.totals = Builder::buildTotals(order);
    request.payment = Builder::buildPayment(order);
    if (auto stub = Builder::buildCustomerStub(order))
        request.customer = *stub;
    request.source = Builder::buildSource();
    request.notes = order.specialInstruction;
    request.orderNo = order.serialNo > 0 ? order.serialNo : 0;
    request.mirror = Builder::workflowMirrorFields(order);
    // A new sale carries no status log: the person it is assigned to goes with it, or the back
    // end would not know whose it is.
    nameAssignedPerson(request.mirror.get(), order);
    request.loyalty = Builder::buildLoyaltyPayload(order);
    return request;
}

QString PosOrderPlacement::pendingKey() const
{
    return m_state->frozen ? m_state->frozen->request.idempotencyKey : QString();
}

void PosOrderPlacement::reset()
{
    m_state->frozen.reset();
}

QString PosOrderPlacement::errorText(const ApiError& error)
{
    if (!error.userMessage().trimmed().isEmpty())
        return error.userMessage();
    if (!error.message().trimmed().isEmpty())
        return error.message();
    return requestFailedText();
}

QString PosOrderPlacement::requestFailedText()
{
    return remote::lookupText(QStringLiteral("Error While requesting"));
}

QCoro::Task<std::optional<PosOrderPlacement::Outcome>> PosOrderPlacement::settleEarlierAttempt(std::shared_ptr<State> state,
                                                                                            QString businessId)
{
    const QString key = state->frozen->request.idempotencyKey;
    const bool wasInFlight = state->frozen->lastAnswerInFlight;
    PosOrderListFilter filter;
    filter.filters.get()["clientOrderId"] = jsonio::str(key);
    filter.skipTotal = true;
    auto lookup = PosOrderApi::list(businessId, filter, 1, 1);
    const auto found = co_await std::move(lookup);
    if (found.isFailure()) {
        Outcome failed;
        failed.errorCode = found.error()->code();
        failed.message = QStringLiteral("The earlier attempt to place this order could not be checked. Please retry.");
        co_return failed;
    }
    for (const PosOrder& order : found.data()->items) {
        if (order.id.trimmed().isEmpty())
            continue;
        state->frozen.reset();
        Outcome earlier;
        earlier.kind = Kind::EarlierPlaced;
        earlier.order = order;
        earlier.message =
            QStringLiteral("This order was already placed before it was changed; the later changes were not placed.");
        co_return earlier;
    }
    if (wasInFlight) {
        // The server said it was still working on that request: it may yet place it.
        Outcome waiting;
        waiting.errorCode = kInFlight;
        waiting.message = stillBeingPlaced();
        co_return waiting;
    }
    qCInfo(lcBusiness) << "[POS][place] earlier attempt not found at the server; the changed cart gets a new key";
    state->frozen.reset();
    co_return std::nullopt;
}

QCoro::Task<PosOrderPlacement::Outcome> PosOrderPlacement::place(Order order, QString businessId, fw::Millis answerWithin)
{
    PosPlaceOrder request = buildRequest(order, businessId);
    return placeRequest(std::move(request), std::move(businessId), answerWithin);
}

QCoro::Task<PosOrderPlacement::Outcome> PosOrderPlacement::placeRequest(PosPlaceOrder request, QString businessId,
                                                                        fw::Millis answerWithin)
{
    return send(m_state, std::move(request), std::move(businessId), answerWithin);
}

QCoro::Task<PosOrderPlacement::Outcome> PosOrderPlacement::send(std::shared_ptr<State> state, PosPlaceOrder request,
                                                                QString businessId, fw::Millis answerWithin)
{
    const QByteArray fingerprint = requestFingerprint(request);
    // Tried again after the server refused it: the same key goes with the cart as it is now, since
    // nothing was placed under it.
    bool resend = false;
    if (state->frozen && state->frozen->refused) {
        resend = true;
        state->frozen->refused = false;
        if (state->frozen->fingerprint != fingerprint) {
            request.idempotencyKey = state->frozen->request.idempotencyKey;
            request.clientOrderId = request.idempotencyKey;
            request.placedAt = state->now();
            state->frozen->request = std::move(request);
            state->frozen->fingerprint = fingerprint;
        }
    } else if (state->frozen && state->frozen->fingerprint != fingerprint) {
        auto settling = settleEarlierAttempt(state, businessId);
        if (auto settled = co_await std::move(settling))
            co_return *settled;
    }
    if (!state->frozen) {
        request.idempotencyKey = state->makeKey();
        request.clientOrderId = request.idempotencyKey;
        request.placedAt = state->now();
        state->frozen = Frozen{std::move(request), fingerprint, false};
    }
    const QString key = state->frozen->request.idempotencyKey;
    jsonio::Object body = PosPayload::forPlaceOrder(state->frozen->request);
    const std::shared_ptr<PosSaleJournal> journal = fw::Registry::instance().find<PosSaleJournal>();
    const auto nowMs = [state] { return state->now().toMSecsSinceEpoch(); };
    if (journal && state->frozen->localNo == 0) {
        // On disk before anything goes out: after a crash from here on, the start-up asks the
        // back end for this key before the sale could be sent again.
        const bool olderWaiting = !journal->unresolved(businessId.trimmed()).empty();
        const std::optional<int64_t> localNo =
            journal->begin(key, businessId.trimmed(), remote::currentUserId(),
                           QString::fromUtf8(jsonio::toJsonText(boost::json::value(body))), nowMs());
        if (!localNo) {
            state->frozen.reset();
            Outcome failed;
            failed.errorCode = QStringLiteral("SALE_NOT_STORED");
            failed.message =
                QStringLiteral("This sale could not be saved on this computer, so it was not sent. Please try again.");
            co_return failed;
        }
        state->frozen->localNo = *localNo;
        crash_point::reach("sale_written");
        resend = false;
        if (olderWaiting || answerWithin <= fw::Millis(0)) {
            // Sales go to the back end in the order they were rung: this one waits its turn. One
            // whose time ran out before it was sent is not sent now: the back end was not answering.
            journal->markWaiting(key,
                                 olderWaiting ? QStringLiteral("Waiting for the sales rung before it.")
                                              : PosOrderPlacement::errorText(ApiError::requestTimeout()),
                                 nowMs());
            crash_point::reach("sale_queued");
            Outcome waiting;
            waiting.kind = Kind::Waiting;
            waiting.localNo = *localNo;
            waiting.clientOrderId = key;
            waiting.message = waitingText(*localNo);
            state->frozen.reset();
            if (auto replay = fw::Registry::instance().find<PosSaleReplay>())
                replay->replaySoon();
            co_return waiting;
        }
    }
    if (journal && resend && state->frozen->localNo > 0
        && !journal->resend(key, QString::fromUtf8(jsonio::toJsonText(boost::json::value(body))), nowMs())) {
        state->frozen.reset();
        Outcome failed;
        failed.errorCode = QStringLiteral("SALE_NOT_STORED");
        failed.message = QStringLiteral("This sale could not be saved on this computer, so it was not sent. Please try again.");
        co_return failed;
    }
    // The request is not cut when the wait ends: should the back end still take it, it is the
    // same sale under the same key, which the replay finds before it would send it again. A sale
    // that cannot be kept on this computer is given the whole wait.
    const fw::Millis wait = journal ? std::max(answerWithin, fw::Millis(0)) : kAnswerWithin;
    auto sending = fw::withTimeout(PosOrderApi::placeOrderBody(key, std::move(body)), wait, QStringLiteral("pos.place"));
    std::optional<remote::ApiResult<PosOrder>> answered = co_await std::move(sending);
    const remote::ApiResult<PosOrder> result =
        answered ? std::move(*answered) : remote::ApiResult<PosOrder>::failure(ApiError::requestTimeout());
    crash_point::reach("sale_answered");
    Outcome outcome;
    const int64_t localNo = state->frozen ? state->frozen->localNo : 0;
    if (result.isSuccess()) {
        state->frozen.reset();
        outcome.kind = Kind::Placed;
        outcome.order = result.data() ? *result.data() : PosOrder::empty();
        outcome.clientOrderId = key;
        if (journal && localNo > 0)
            journal->markPlaced(key, outcome.order.id, outcome.order.orderNo, outcome.order.total(), nowMs());
        // Recorded, not yet shown: ended from here until confirmShown, the next start names it.
        crash_point::reach("sale_recorded");
        co_return outcome;
    }
    const ApiError& error = *result.error();
    if (journal && localNo > 0 && error.code() != kInFlight && outcomeUnknown(error)) {
        // The back end may have it, or could not be reached: the sale is taken and waits; the
        // replay asks the back end for it before it would send it again.
        journal->markWaiting(key, errorText(error), nowMs());
        crash_point::reach("sale_waiting");
        state->frozen.reset();
        outcome.kind = Kind::Waiting;
        outcome.localNo = localNo;
        outcome.clientOrderId = key;
        outcome.errorCode = error.code();
        outcome.message = waitingText(localNo);
        if (auto replay = fw::Registry::instance().find<PosSaleReplay>())
            replay->replaySoon();
        co_return outcome;
    }
    if (PosPlacementKey::isDefiniteRefusal(error)) {
        if (journal && localNo > 0)
            journal->markRefused(key, errorText(error), nowMs());
        if (state->frozen)
            state->frozen->refused = true;
    } else if (state->frozen)
        // Kept after "IDEMPOTENCY_IN_FLIGHT" too: the server is still placing the sale under this
        // key, and a new key would place it a second time.
        state->frozen->lastAnswerInFlight = error.code() == kInFlight;
    outcome.errorCode = error.code();
    outcome.message = errorText(error);
    co_return outcome;
}

void PosOrderPlacement::confirmShown(const QString& clientOrderId)
{
    if (clientOrderId.isEmpty())
        return;
    if (const auto journal = fw::Registry::instance().find<PosSaleJournal>())
        journal->markShown(clientOrderId, fw::Clock::instance().now().toMSecsSinceEpoch());
    crash_point::reach("sale_shown");
}

bool PosOrderPlacement::outcomeUnknown(const ApiError& error)
{
    const QString code = error.code();
    if (code == QLatin1String("NETWORK_ERROR") || code == QLatin1String("REQUEST_TIMEOUT"))
        return true;
    const int status = error.statusCode();
    if (PosPlacementKey::isClosedDayRefusal(error))
        return false;
    return status >= 500 || status == 408 || status == 429;
}

QString PosOrderPlacement::waitingText(int64_t localNo)
{
    return QStringLiteral("The server cannot be reached. Sale L-%1 is saved on this computer and will be placed when the "
                          "server is back.")
        .arg(localNo);
}
