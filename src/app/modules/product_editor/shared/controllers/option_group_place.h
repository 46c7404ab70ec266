// Where an option group sits in the product form, as the option-group editor names its texts in
// the form-field registry by it.
#pragma once

#include <QtCore/QString>

// The variation's index (-1 for a group of the product itself) and the group's index in its
// list (its list's length for a new group). The product form disposes the texts named by it
// when it closes.
struct OptionGroupPlace {
    int variationIndex = -1;
    int groupIndex = 0;

    // "_OptionGroupCard" + "groupTitle_" / "groupDesc_" + variation + "_" + group.
    QString groupFieldName(const char* field) const;
    // "_OptionItemCard" + "itemName_" / "itemDesc_" / "itemPrice_" + variation + "_" + group + "_" + item.
    QString itemFieldName(const char* field, int itemIndex) const;
};
