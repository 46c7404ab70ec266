// The system print dialog, opened without a nested event loop: the coroutine resumes when the
// cashier closes it. Printing to a file is not offered: the chosen printer receives the PDF.
#pragma once

#include "app/core/printing/print_dialog_port.h"

class QtPrintDialog final : public PrintDialogPort {
public:
    QCoro::Task<PrintDialogChoice> choosePrinter(QString jobName, QPageSize pageSize) override;
};
