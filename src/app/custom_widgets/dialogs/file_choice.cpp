/*
 * Awaits the closing of a QFileDialog and turns it into the chosen paths. Each public call ends in
 * selectedOnClose, which alone decides what counts as cancelled; the single-file calls take the
 * first path of its list, or nothing when it is empty.
 */
#include "app/custom_widgets/dialogs/file_choice.h"

#include "framework/dialog_wait.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>

namespace kit {

namespace {

// The files chosen once the dialog closes (it deletes itself), none when cancelled or gone.
QCoro::Task<QStringList> selectedOnClose(QFileDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing, so the raw pointer must not be used after the await.
    // The QPointer turns null on deletion, which then gives an empty list.
    QPointer<QFileDialog> guard(dialog);
    auto closed = fw::dialogResult(dialog);
    const int code = co_await std::move(closed);
    if (code != QDialog::Accepted || !guard)
        co_return QStringList{};
    co_return guard->selectedFiles();
}

} // namespace

QCoro::Task<QStringList> chooseExistingFiles(FileChoice choice)
{
    auto* dialog = new QFileDialog(nullptr, choice.title);
    dialog->setObjectName(choice.objectName);
    dialog->setFileMode(choice.many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setNameFilter(choice.nameFilter);
    co_return co_await selectedOnClose(dialog);
}

QCoro::Task<std::optional<QString>> chooseExistingFile(FileChoice choice)
{
    // Overrides the caller's `many`, since further files would be dropped below.
    choice.many = false;
    auto choosing = chooseExistingFiles(std::move(choice));
    const QStringList files = co_await std::move(choosing);
    if (files.isEmpty())
        co_return std::nullopt;
    co_return files.constFirst();
}

QCoro::Task<std::optional<QString>> chosenFile(QFileDialog* dialog)
{
    const QStringList files = co_await selectedOnClose(dialog);
    if (files.isEmpty())
        co_return std::nullopt;
    co_return files.constFirst();
}

} // namespace kit
