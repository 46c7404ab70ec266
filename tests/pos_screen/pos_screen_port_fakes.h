// Ports of the point-of-sale screen for tests: held orders kept in memory, a loyalty source
// that knows nothing and split-bill sheets that are never answered.
#pragma once

#include "app/modules/pos/item_listings/controllers/pos_screen_ports.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_sheets_port.h"

#include <map>

namespace pos_screen_fakes {

// The coroutine bodies contain no co_await, so no call waits on anything else. The fields are
// public for two uses: a test sets the two errors beforehand and reads stored, removed and loads
// afterwards.
class MemoryHolds final : public PosHeldOrdersStore {
public:
    std::map<QString, Order> stored;
    // An engaged value makes upsert fail even when its string is null, because the check is on the
    // optional and not on the text.
    std::optional<QString> upsertError;
    std::optional<QString> removeError;
    QStringList removed;
    size_t loads = 0; // held orders opened

    QCoro::Task<std::optional<QString>> upsert(QString holdId, Order order) override
    {
        std::optional<QString> failure = upsertError;
        // A failed upsert leaves an earlier copy under the same id as it was; a successful one
        // replaces it.
        if (!failure)
            stored[holdId] = order;
        co_return failure;
    }
    QCoro::Task<std::optional<QString>> remove(QString holdId) override
    {
        // Noted before the error is looked at, so a refused removal and an id that was not held
        // are listed too.
        removed << holdId;
        std::optional<QString> failure = removeError;
        if (!failure)
            stored.erase(holdId);
        co_return failure;
    }
    QCoro::Task<Listing> list(QString) override
    {
        Listing out;
        // The map is sorted by hold id, so the listing comes out in that order and not in the
        // order of holding.
        for (const auto& [id, order] : stored)
            out.orders.push_back(order);
        co_return out;
    }
    QCoro::Task<std::optional<Order>> load(QString holdId, QString) override
    {
        // Counts a lookup that finds nothing as well.
        ++loads;
        auto found = stored.find(holdId);
        std::optional<Order> order = found == stored.end() ? std::nullopt : std::optional<Order>(found->second);
        co_return order;
    }
};

class SilentLoyalty final : public PosLoyaltySource {
public:
    QCoro::Task<std::optional<LoyaltyBusinessSettings>> businessSettings(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<LoyaltyContext>> context(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<LoyaltyWalletRead> wallet(QString, QString) override { co_return LoyaltyWalletRead{}; }
};

class NoSplitSheets final : public PosSplitBillSheets {
public:
    QCoro::Task<std::optional<PosSplitBillConfigResult>> configureForCheckout(std::vector<jsonio::JsonMap>, int64_t,
                                                                              Decimal) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<bool> configureExisting(QString, std::vector<jsonio::JsonMap>, int64_t, QString, Decimal) override
    {
        co_return false;
    }
    QCoro::Task<bool> collectPayments(QString, QString, QString) override { co_return false; }
};

} // namespace pos_screen_fakes
