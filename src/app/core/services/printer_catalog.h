// The printers the operating system lists. On Linux these are the CUPS queues; a queue's name is
// the printer's identity, its description only what people read.
#pragma once

#include <QtCore/QString>

#include <vector>

struct SystemPrinter {
    QString url;  // the queue name: what a print job is sent to
    QString name; // the description shown to people (the queue name when it has none)
    bool isDefault = false;
    bool available = false; // the queue takes jobs now (not stopped, not in error)
};

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual bool canListPrinters() const = 0;
    virtual std::vector<SystemPrinter> printers() const = 0;
};

// The system's printers through Qt's print support.
class QtPrinterCatalog final : public PrinterCatalog {
public:
    bool canListPrinters() const override;
    std::vector<SystemPrinter> printers() const override;
};
