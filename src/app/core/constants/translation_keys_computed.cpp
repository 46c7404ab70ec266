// The accessors that do not read one fixed key.
#include "app/core/constants/translation_keys.h"

#include "l10n/app_translation.h"

// The in-store order type reads "Dine-in" for a restaurant and "In Store" for other businesses.
QString TranslationKeys::textInStore()
{
    return l10n::inStoreOrderTypeLabel();
}
