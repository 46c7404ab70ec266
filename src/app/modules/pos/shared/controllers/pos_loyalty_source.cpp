/*
 * Awaits a LoyaltyApi request for each read and turns the reply into loyalty records. The three
 * reads share no state and need no order among themselves. Settings and context answer nullopt
 * when the request fails or brings no data, while the wallet read hands back the failure's user
 * message beside the wallet.
 */
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"

#include "data/remote/v1/customers/loyalty_api.h"

namespace {

// A reply's map: the record itself, or the record under `key` when the back end wraps it.
const jsonio::Object& recordIn(const jsonio::JsonMap& map, std::string_view key)
{
    const auto* inner = map.get().if_contains(key);
    // A key that is missing or holds anything but an object falls back to the whole map, so both
    // reply shapes parse.
    return inner && inner->is_object() ? inner->get_object() : map.get();
}

} // namespace

QCoro::Task<std::optional<LoyaltyBusinessSettings>> RestPosLoyaltySource::businessSettings(QString businessId)
{
    auto request = LoyaltyApi::getBusinessSettings(businessId);
    auto reply = co_await std::move(request);
    if (!reply.isSuccess() || !reply.data())
        co_return std::nullopt;
    co_return LoyaltyBusinessSettings::fromMap(recordIn(*reply.data(), "settings"));
}

QCoro::Task<std::optional<LoyaltyContext>> RestPosLoyaltySource::context(QString businessId, QString customerId)
{
    auto request = LoyaltyApi::getContext(businessId, customerId);
    auto reply = co_await std::move(request);
    if (!reply.isSuccess() || !reply.data())
        co_return std::nullopt;
    co_return LoyaltyContext::fromMap(reply.data()->get());
}

QCoro::Task<LoyaltyWalletRead> RestPosLoyaltySource::wallet(QString businessId, QString customerId)
{
    auto request = LoyaltyApi::getWallet(businessId, customerId);
    auto reply = co_await std::move(request);
    LoyaltyWalletRead read;
    if (!reply.isSuccess()) {
        read.failure = reply.error()->userMessage();
        co_return read;
    }
    // A success without data still sets a default wallet, so an unset wallet means the read
    // failed.
    read.wallet = reply.data() ? LoyaltyWallet::fromMap(recordIn(*reply.data(), "wallet")) : LoyaltyWallet{};
    co_return read;
}
