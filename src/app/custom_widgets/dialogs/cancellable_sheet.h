// kit::cancellableSheet: the setup of a sheet whose secondary action is "Cancel", from the texts
// of its title, its object names and its primary action. The caller adds the body, the primary
// action and whatever else its sheet needs (placement, dismissible) before it opens it.
#pragma once

#include "app/custom_widgets/dialogs/kit_sheet.h"

#include <QtCore/QString>

#include <utility>

namespace kit {

struct SheetTexts {
    QString title;
    QString names; // the prefix of the sheet's parts' object names
    QString primaryText = QStringLiteral("Save");
    QString busyText = QStringLiteral("Saving…");
};

template <typename T>
SheetSetup<T> cancellableSheet(SheetTexts texts)
{
    SheetSetup<T> sheet;
    sheet.title = std::move(texts.title);
    sheet.names = std::move(texts.names);
    sheet.primaryText = std::move(texts.primaryText);
    sheet.busyText = std::move(texts.busyText);
    sheet.secondaryText = QStringLiteral("Cancel");
    return sheet;
}

} // namespace kit
