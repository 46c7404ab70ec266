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

// One answer of the system about its printers. "No print service" and "a service without
// printers" are different answers for the cashier: the first needs the print service installed
// or started, the second a printer added.
struct PrinterListing {
    enum class Status {
        Listed,    // `printers` is the list (possibly empty)
        NoService, // no print service answers on this device
        Failed,    // the service answered with an error; `error` says which
    };
    Status status = Status::NoService;
    std::vector<SystemPrinter> printers;
    QString error;
};

// Listing may wait on the print service: call it off the UI thread.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual bool canListPrinters() const = 0;
    virtual std::vector<SystemPrinter> printers() const = 0;
    // Both answers at once; a catalogue that can tell a failed listing apart overrides it.
    virtual PrinterListing listPrinters() const;
};
