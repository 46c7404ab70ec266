// The country, state or city a user picked from one of the business form's geography lists.
#pragma once

#include "app/models/drop_down.h"

#include <QtCore/QString>

#include <algorithm>
#include <vector>

namespace geography_pick {

// The listed place whose `code` is the choice's id; when the list no longer holds it (a reply
// for another country replaced it), a place made of the choice's own id and label, every other
// field as a new place has it.
template <typename Place>
Place pickedPlace(const std::vector<Place>& listed, QString Place::*code, const DropDown& choice)
{
    const auto found =
        std::find_if(listed.begin(), listed.end(), [&](const Place& place) { return place.*code == choice.id; });
    if (found != listed.end())
        return *found;
    Place made;
    made.*code = choice.id;
    made.name = choice.label;
    return made;
}

} // namespace geography_pick
