#include "app/core/printing/qt_print_dialog.h"

#include "framework/dialog_wait.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <memory>

QCoro::Task<PrintDialogChoice> QtPrintDialog::choosePrinter(QString jobName, QPageSize pageSize)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(pageSize);
    auto* dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog->setWindowTitle(jobName);
    auto closed = fw::dialogResult(dialog);
    const int result = co_await std::move(closed);
    PrintDialogChoice choice;
    if (result == QDialog::Accepted && !printer->printerName().isEmpty()) {
        choice.status = PrintDialogChoice::Status::Chosen;
        choice.queue = printer->printerName();
    }
    co_return choice;
}
