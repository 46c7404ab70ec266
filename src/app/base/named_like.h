// named_like::kept: what a list's search box leaves of a list of named things (businesses,
// profiles, shifts): those whose name holds the text, case aside, in the list's order; all of
// them while the box is empty.
#pragma once

#include <QtCore/QString>

#include <vector>

namespace named_like {

template <typename List>
std::vector<typename List::value_type> kept(const List& all, const QString& text)
{
    const QString needle = text.toLower();
    std::vector<typename List::value_type> out;
    for (const auto& item : all)
        if (item.name.toLower().contains(needle))
            out.push_back(item);
    return out;
}

} // namespace named_like
