// pickBusinessDateRange: the from-to dialog of pickAppDateRange for a business whose clock is any
// zone, a fixed offset of minutes (+05:30, +05:45, -03:30) or a named zone. The days shown, the
// bounds and the returned midnights are those of `zone`; pickAppDateRange's whole hours are the
// case of a zone of whole hours.
#pragma once

#include "app/custom_widgets/pickers/date_picker_dialogs.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>
#include <qcoro/qcorotask.h>

#include <optional>

namespace fw {
class Navigator;
}

namespace kit {

// A null navigator is the root one; an empty help text is the dialog's default title.
QCoro::Task<std::optional<DateRange>> pickBusinessDateRange(fw::Navigator* navigator, QTimeZone zone, QDateTime first,
                                                            QDateTime last, QDateTime currentEnd, QDateTime currentStart,
                                                            QString helpText = {});

} // namespace kit
