// The business record's resolved settings. The settings records live in the core layer, which the
// record's own file may not include, so the two members are defined here, above both of them.
#include "app/core/inventory/inventory_config.h"
#include "app/core/pos/pos_settings.h"
#include "app/models/business.h"

PosSettings Business::resolvedPosSettings() const
{
    return PosSettings::fromMap(PosSettings::fromMap(posSettings.get()).toMap());
}

InventoryConfig Business::resolvedInventoryConfig() const
{
    return InventoryConfig::resolve(checkAndUpdateInventory, InventoryConfig::fromMap(inventoryConfig.get()));
}
