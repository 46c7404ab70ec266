/*
 * Holds small rules on orders and businesses that work only on their arguments and, for the merge,
 * the configured defaults. The tax functions belong together: applyToBusiness writes the rates and
 * the flag that isTaxAppliedForBusiness later reads. The status check compares normalized codes
 * with a fixed set, and the merge lays chosen edited fields over a copy of the stored business.
 */
#include "app/core/utils/status_utils.h"

#include "app/base/order_work_status_utils.h"
#include "app/core/session/app_config_store.h"
#include "app/models/business.h"

#include <QtCore/QSet>

// " 17.5 " gives 17.5, while "17%" and "17,5" give 0, because the whole text must be a number with
// a decimal point. A caller cannot tell unreadable text from a real 0.
double BusinessTaxUtil::parseRate(const QString& text)
{
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    return ok ? rate : 0.0;
}

bool OrderStatusRules::isOrderStateAfterAcceptedButBeforeDelivered(const QString& status)
{
    // PENDING, ACCEPTED, DELIVERED, REJECTED_BY_ADMIN and REFUNDED are left out on purpose of the
    // range, so they give false, as does any code not listed. A new working status has to be added
    // here to count.
    static const QSet<QString> working{QStringLiteral("PREPARING"),
                                       QStringLiteral("ASSIGNED_TO_PREPARING"),
                                       QStringLiteral("PREPARING_COMPLETED"),
                                       QStringLiteral("REJECTED_BY_PREPARING"),
                                       QStringLiteral("PACKAGING"),
                                       QStringLiteral("ASSIGNED_TO_PACKAGING"),
                                       QStringLiteral("PACKAGING_COMPLETED"),
                                       QStringLiteral("REJECTED_BY_PACKAGING"),
                                       QStringLiteral("ASSIGNED_TO_ORDER_TAKER"),
                                       QStringLiteral("SERVED"),
                                       QStringLiteral("HOME_DELIVERY"),
                                       QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"),
                                       QStringLiteral("REJECTED_BY_DELIVERY_PERSON")};
    // Spelled-out and lower-case forms ("preparing", "In Delivery") count as their codes.
    return working.contains(OrderWorkStatusUtils::normalize(status));
}

Business BusinessEditPolicy::mergeSuperAdminUpdate(const Business& stored, const Business& edited)
{
    // Starting from the stored record means that a field not assigned below keeps its stored
    // value, so a new editable field needs its own line here. Edited values are taken without a
    // check: an empty edited name replaces a stored one.
    Business merged = stored.clone(AppConfigStore::businessDefaults());
    merged.businessType = edited.businessType;
    merged.name = edited.name;
    merged.description = edited.description;
    merged.phoneNo = edited.phoneNo;
    merged.imageUrl = edited.imageUrl;
    merged.coverImageUrl = edited.coverImageUrl;
    merged.addressInfo = edited.addressInfo;
    merged.categoryIds = edited.categoryIds;
    merged.businessTimings = edited.businessTimings;
    merged.areaInfoList = edited.areaInfoList;
    merged.freeDeliveryAbovePkr = edited.freeDeliveryAbovePkr;
    merged.useStandardDeliveryCharges = edited.useStandardDeliveryCharges;
    merged.salesTaxOnCash = edited.salesTaxOnCash;
    merged.taxOnCardOrBankTransfer = edited.taxOnCardOrBankTransfer;
    merged.taxType = edited.taxType;
    merged.izTaxAppliedOnProducts = edited.izTaxAppliedOnProducts;
    merged.minOrderAmount = edited.minOrderAmount;
    merged.serviceChargeConfig = edited.serviceChargeConfig;
    merged.loyaltyProgramEnabled = edited.loyaltyProgramEnabled;
    merged.posSettings = edited.posSettings;
    return merged;
}

bool BusinessTaxUtil::isTaxAppliedForBusiness(const Business& business)
{
    // Rates of 0 and 5 give true whatever the flag says; with 0 and 0 the flag alone decides.
    if (business.salesTaxOnCash > Decimal() || business.taxOnCardOrBankTransfer > Decimal())
        return true;
    return business.izTaxAppliedOnProducts;
}

void BusinessTaxUtil::applyToBusiness(Business& business, const QString& taxType, Decimal cashRate, Decimal cardRate)
{
    business.salesTaxOnCash = cashRate;
    business.taxOnCardOrBankTransfer = cardRate;
    business.taxType = taxType;
    // The flag is overwritten, not combined with its old value, so applying 0 and 0 also turns off
    // a flag set earlier.
    business.izTaxAppliedOnProducts = cashRate > Decimal() || cardRate > Decimal();
}
