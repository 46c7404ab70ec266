#include "app/core/printing/qt_print_dialog.h"

#include "app/core/ui/widget_lifecycle_manager.h"
#include "framework/dialog_wait.h"
#include "framework/overlay_host.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <memory>

QCoro::Task<PrintDialogChoice> QtPrintDialog::choosePrinter(QString jobName, QPageSize pageSize)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(pageSize);
    // Modal to the program's own window, whichever window is active at the moment (none on a
    // desktop without focus, or a flyout of the side menu): the window takes no click or key
    // while the dialog is up, and a click on it cannot bury the dialog behind it. Parented to
    // anything else, Escape at the till would leave the till under an open dialog, with its
    // loader still up.
    QWidget* owner = nullptr;
    if (fw::OverlayHost* host = WidgetLifecycleManager::resolveOverlayState())
        owner = host->window();
    if (!owner)
        owner = QApplication::activeWindow();
    auto* dialog = new QPrintDialog(printer.get(), owner);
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
