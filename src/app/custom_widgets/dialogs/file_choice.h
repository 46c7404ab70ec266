// The program's file chooser for a file to read: the real QFileDialog, named so a journey finds
// it, closed on its own; the files chosen, none when it was cancelled or is gone.
//
//   const QStringList files = co_await kit::chooseExistingFiles(
//       {QStringLiteral("Select File"), QStringLiteral("bulkProductsFileDialog"), QStringLiteral("Excel files (*.xlsx)")});
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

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

} // namespace kit
