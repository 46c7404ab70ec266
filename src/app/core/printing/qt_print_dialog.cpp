#include "app/core/printing/qt_print_dialog.h"

#include <QtCore/QPointer>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <memory>

#include <qcoro/qcorosignal.h>

QCoro::Task<PrintDialogChoice> QtPrintDialog::choosePrinter(QString jobName, QPageSize pageSize)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(pageSize);
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog->setWindowTitle(jobName);
    dialog->open();
    auto closed = qCoro(dialog.data(), &QDialog::finished);
    const int result = co_await std::move(closed);
    PrintDialogChoice choice;
    if (result == QDialog::Accepted && !printer->printerName().isEmpty()) {
        choice.status = PrintDialogChoice::Status::Chosen;
        choice.queue = printer->printerName();
    }
    co_return choice;
}
