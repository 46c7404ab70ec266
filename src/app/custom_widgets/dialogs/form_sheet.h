// kit::formSheet: a form in a sheet, awaited for the record the form saved. The sheet shows the
// form's body, a primary action that submits the form (busy while it runs) and Cancel; nothing
// comes back when it was closed, dismissed or could not open.
#pragma once

#include "app/custom_widgets/dialogs/sheet_result.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

namespace kit {

struct FormSheetText {
    QString title;
    QString names; // the prefix of the sheet's parts' object names
    QString primaryText = QStringLiteral("Save");
    QString busyText = QStringLiteral("Saving…");
};

// `Form` answers submit() with the saved T, or nothing to keep the sheet open.
template <typename T, typename Form>
QCoro::Task<std::optional<T>> formSheet(std::shared_ptr<Form> form, FormSheetText text,
                                        std::function<QWidget*(QWidget* parent)> body)
{
    SheetSetup<T> sheet;
    sheet.title = std::move(text.title);
    sheet.names = std::move(text.names);
    sheet.body = [body = std::move(body)](const fw::RouteContext&, QWidget* parent) { return body(parent); };
    sheet.primaryText = std::move(text.primaryText);
    sheet.busyText = std::move(text.busyText);
    sheet.primary = [form] { return form->submit(); };
    sheet.secondaryText = QStringLiteral("Cancel");
    return sheetResult<T>(std::move(sheet));
}

} // namespace kit
