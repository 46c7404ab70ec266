// The delivery distance ranges offered by the business profile and the main-area screen.
#pragma once

#include "app/core/constants/app_enums.h"

#include <vector>

class DeliveryAreaRange {
public:
    // 1 to 15 kilometres, in order; ids "001" … "009", then "0010" … "0015".
    std::vector<CodeChoice> getDeliveryAreaRanges() const;
};
