#include "app/custom_widgets/dialogs/file_choice.h"

#include "framework/dialog_wait.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFileDialog>

namespace kit {

QCoro::Task<std::optional<QString>> chosenFile(QFileDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QFileDialog> guard(dialog);
    auto closed = fw::dialogResult(dialog);
    const int code = co_await std::move(closed);
    if (code != QDialog::Accepted || !guard || guard->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return guard->selectedFiles().constFirst();
}

} // namespace kit
