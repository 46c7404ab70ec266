// The print dialog: the cashier picks a printer for one document, or cancels.
#pragma once

#include <QtCore/QString>
#include <QtGui/QPageSize>

#include <qcoro/qcorotask.h>

struct PrintDialogChoice {
    enum class Status { Chosen, Cancelled, Failed };
    Status status = Status::Cancelled;
    QString queue; // the chosen printer's queue name
    QString error; // why the dialog could not open
};

class PrintDialogPort {
public:
    virtual ~PrintDialogPort() = default;
    virtual QCoro::Task<PrintDialogChoice> choosePrinter(QString jobName, QPageSize pageSize) = 0;
};
