// The reason and category lists that drop-downs offer, built from the synced app configuration
// at each call (a configuration synced later shows at the next call), each list in its
// configured order. An entry's label is the translation of its "transId" when the tables know
// that key, else its "label".
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/drop_down.h"

#include <vector>

class DropDownData {
public:
    static std::vector<DropDown> getExpenseCategoriesDropDown();
    static std::vector<DropDown> getOrderRejectionReasons();
    static std::vector<DropDown> getRefundReasons();
    // For recording waste by hand: without the from-refund reason.
    static std::vector<DropDown> getProductWasteReasons();
    // For filters and labels of the waste history: the from-refund reason appended when the
    // configuration lacks it.
    static std::vector<DropDown> getProductWasteReasonsForHistory();
    static DropDown fromRefundWasteReason();
    // "—" for a blank code, "From Refund" for "REFUND" and "FROM_REFUND", the configured label,
    // or the code itself when no entry has it.
    static QString wasteReasonLabel(const QString& reasonCode);

    // The choices of one configuration list. An entry whose "id" or "label" is present but not
    // text is a configuration error: it is logged and left out.
    static std::vector<DropDown> choicesFrom(const jsonio::Array& entries);
};
