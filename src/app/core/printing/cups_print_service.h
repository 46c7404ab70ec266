// The CUPS print service through libcups: its queues as the printer list, and PDF jobs sent to a
// queue by name. No command line is ever run, so no printer name or title reaches a shell.
//
// Every call opens its own connection and closes it before returning, so calls from several
// worker threads never share one; each call may wait on the server (up to a few seconds for a
// server that does not answer), so none belongs on the UI thread.
#pragma once

#include "app/core/printing/print_queue.h"
#include "app/core/services/printer_catalog.h"

#include <QtCore/QString>

class CupsPrintService final : public PrinterCatalog, public PrintQueue {
public:
    // `server` as "host:port" (a private server of tests); empty for the system's own server
    // (the CUPS_SERVER setting, the client configuration, else the local socket).
    explicit CupsPrintService(QString server = {});

    bool canListPrinters() const override;
    std::vector<SystemPrinter> printers() const override;
    PrinterListing listPrinters() const override;
    PrintJobOutcome submit(const QString& queue, const PrintDocument& document) const override;

private:
    QString m_server;
};
