// The printer and the auto-print switch of each receipt station, per business, on this device.
// They live in the encrypted key-value box and never reach the back end.
//
// A station's printer is identified by the queue name the system lists; the name beside it is
// only shown. At print time a stored printer that is gone or stopped is reported to the caller,
// never swapped for another printer: a kitchen ticket that silently comes out at the front desk
// is worse than a print dialog. Printer names from the box are only ever compared with the
// system's list, never handed to a shell.
#pragma once

#include "app/core/services/printer_catalog.h"

#include <QtCore/QString>

#include <array>
#include <optional>

#include <qcoro/qcorotask.h>

enum class ReceiptStation { customer, kitchen, packaging };

struct PrinterResolution {
    enum class Outcome {
        Found,         // `printer` is the one to print on
        NoListing,     // the system cannot list printers
        ListingFailed, // the print service answered the listing with an error
        NoPrinters,    // it lists none
        NoneAvailable, // no printer chosen and none of the listed ones takes jobs
        StoredGone,    // the chosen printer is no longer listed
        StoredStopped, // the chosen printer is listed but takes no jobs now
    };
    Outcome outcome = Outcome::NoListing;
    std::optional<SystemPrinter> printer;
    QString storedName; // the chosen printer's shown name (its queue name when none was stored)
    QString error;      // the print service's own words when the listing failed

    // What to tell the cashier when no printer was found; empty when one was.
    QString message() const;
};

class ReceiptPrinterSettings {
public:
    static constexpr std::array<ReceiptStation, 3> kStations{ReceiptStation::customer, ReceiptStation::kitchen,
                                                             ReceiptStation::packaging};
    static QString stationName(ReceiptStation station);

    static QString getPrinterUrl(const QString& businessId, ReceiptStation station);
    static QString getPrinterName(const QString& businessId, ReceiptStation station);
    static bool getAutoPrint(const QString& businessId, ReceiptStation station);

    // Each completes when its entry is stored; false when the box could not write it yet.
    static QCoro::Task<bool> setPrinterUrl(QString businessId, ReceiptStation station, QString url);
    static QCoro::Task<bool> setPrinterName(QString businessId, ReceiptStation station, QString name);
    static QCoro::Task<bool> setAutoPrint(QString businessId, ReceiptStation station, bool flag);
    // Stores the printer only when the system lists a queue of that name; false otherwise.
    static QCoro::Task<bool> savePrinter(QString businessId, ReceiptStation station, SystemPrinter printer,
                                         const PrinterCatalog& catalog);

    // The printer for the station's receipts. Writes nothing.
    static PrinterResolution resolvePrinter(const QString& businessId, ReceiptStation station, const PrinterCatalog& catalog);
    // The same over a listing taken beforehand (off the UI thread: listing may wait on the
    // print service, while the stored choice is read here).
    static PrinterResolution resolvePrinter(const QString& businessId, ReceiptStation station, const PrinterListing& listing);

private:
    static QString _key(const QString& businessId, ReceiptStation station, const char* field);
};
