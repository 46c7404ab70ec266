// The program's file dialogs: a file to read chosen in the real QFileDialog, named so a journey
// finds it, closed on its own; or the file a person picks or names in a dialog the caller set up
// (a save dialog). None when it was cancelled or is gone.
//
//   const QStringList files = co_await kit::chooseExistingFiles(
//       {QStringLiteral("Select File"), QStringLiteral("bulkProductsFileDialog"), QStringLiteral("Excel files (*.xlsx)")});
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class QFileDialog;

namespace kit {

struct FileChoice {
    QString title;
    QString objectName;
    QString nameFilter;
    bool many = false; // more than one file may be chosen
};

QCoro::Task<QStringList> chooseExistingFiles(FileChoice choice);
// One file, or none.
QCoro::Task<std::optional<QString>> chooseExistingFile(FileChoice choice);

// Opens `dialog` (set up by the caller), which deletes itself once closed; the first file chosen,
// or nothing when the person cancels.
QCoro::Task<std::optional<QString>> chosenFile(QFileDialog* dialog);

} // namespace kit
