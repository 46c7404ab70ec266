// The till's sale in progress as other features see it: the process-wide sale holder read, and a
// copy of it held through the held-orders store.
#pragma once

#include "app/core/services/till_sale_port.h"

#include <memory>

class OfflineOrderUtilTest;
class PosHeldOrdersStore;
struct Cart;

class PosTillSale final : public TillSaleInProgress {
public:
    PosTillSale(std::shared_ptr<OfflineOrderUtilTest> sale, std::shared_ptr<PosHeldOrdersStore> holds);

    // A cart with a counted item, a product line or a deal line.
    static bool cartHoldsAnything(const Cart& cart);

    bool hasSaleInProgress() const override;
    QCoro::Task<bool> holdCopyOfSaleInProgress() override;

private:
    std::shared_ptr<OfflineOrderUtilTest> m_sale;
    std::shared_ptr<PosHeldOrdersStore> m_holds;
};
