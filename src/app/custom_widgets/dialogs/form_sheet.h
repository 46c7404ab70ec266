// kit::formSheet: a form in a sheet, awaited for the record the form saved. The sheet shows the
// form's body, a primary action that submits the form (busy while it runs) and Cancel; nothing
// comes back when it was closed, dismissed or could not open.
#pragma once

#include "app/custom_widgets/dialogs/cancellable_sheet.h"
#include "app/custom_widgets/dialogs/sheet_result.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

namespace kit {

using FormSheetText = SheetTexts;

// `Form` answers submit() with the saved T, or nothing to keep the sheet open.
template <typename T, typename Form>
QCoro::Task<std::optional<T>> formSheet(std::shared_ptr<Form> form, FormSheetText text,
                                        std::function<QWidget*(QWidget* parent)> body)
{
    SheetSetup<T> sheet = cancellableSheet<T>(std::move(text));
    sheet.body = [body = std::move(body)](const fw::RouteContext&, QWidget* parent) { return body(parent); };
    sheet.primary = [form] { return form->submit(); };
    return sheetResult<T>(std::move(sheet));
}

} // namespace kit
