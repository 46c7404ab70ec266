// What the program says when something needs the business day open: one text, shown by the route
// guard, by every menu entry that cannot open on a closed day (side menu, top bar pills) and for
// the back end's own refusal of a request on a closed day.
#pragma once

#include <QtCore/QString>

namespace business_day_texts {

inline const QString& dayClosed()
{
    static const QString text = QStringLiteral("Please start the business day first to use this feature.");
    return text;
}

} // namespace business_day_texts
