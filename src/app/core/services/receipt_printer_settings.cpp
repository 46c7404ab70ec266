/*
 * Keeps each station's printer choice and auto-print switch as separate HiveService entries, and
 * turns a stored choice into a printer to print on. Getters and setters reach an entry through the
 * same key builder, and each setter writes and then waits for a flush. savePrinter checks a choice
 * against the catalog before it goes through the setters. resolvePrinter later reads that choice
 * back, matches it by url against a fresh listing and returns an outcome, which
 * PrinterResolution::message puts into words.
 */
#include "app/core/services/receipt_printer_settings.h"

#include "app/core/storage/hive_service.h"

#include <algorithm>

namespace {

using Outcome = PrinterResolution::Outcome;

// Leaves `error` empty; the one outcome that carries an error text has it added by resolvePrinter
// afterwards.
PrinterResolution resolved(Outcome outcome, std::optional<SystemPrinter> printer = std::nullopt, QString storedName = {})
{
    PrinterResolution r;
    r.outcome = outcome;
    r.printer = std::move(printer);
    r.storedName = std::move(storedName);
    return r;
}

} // namespace

// The texts rely on what resolvePrinter filled in: `error` for a failed listing, `storedName` for
// the two stored outcomes. A stopped queue "k1" saved without a name reads: The printer "k1" is
// stopped or offline.
QString PrinterResolution::message() const
{
    switch (outcome) {
    case Outcome::Found: return {};
    case Outcome::NoListing: return QStringLiteral("This device cannot list printers.");
    case Outcome::ListingFailed: return QStringLiteral("The printers could not be listed: %1").arg(error);
    case Outcome::NoPrinters: return QStringLiteral("No printer is installed on this device.");
    case Outcome::NoneAvailable: return QStringLiteral("No printer is ready to print.");
    case Outcome::StoredGone:
        return QStringLiteral("The printer \"%1\" is no longer installed. Choose a printer in the receipt printer settings.")
            .arg(storedName);
    case Outcome::StoredStopped: return QStringLiteral("The printer \"%1\" is stopped or offline.").arg(storedName);
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return {};
}

// These words become part of the storage keys, so changing one would leave the entries already
// saved under it unread.
QString ReceiptPrinterSettings::stationName(ReceiptStation station)
{
    switch (station) {
    case ReceiptStation::customer: return QStringLiteral("customer");
    case ReceiptStation::kitchen: return QStringLiteral("kitchen");
    case ReceiptStation::packaging: return QStringLiteral("packaging");
    }
    return {};
}

// Business "b1", the kitchen station and field "url" give "receipt_printer_b1_kitchen_url". A
// change to this format cuts off what earlier runs stored.
QString ReceiptPrinterSettings::_key(const QString& businessId, ReceiptStation station, const char* field)
{
    return QStringLiteral("receipt_printer_") + businessId + QLatin1Char('_') + stationName(station) + QLatin1Char('_')
        + QLatin1String(field);
}

// A missing entry reads as an empty string, which resolvePrinter takes to mean that no printer was
// chosen.
QString ReceiptPrinterSettings::getPrinterUrl(const QString& businessId, ReceiptStation station)
{
    return HiveService::getString(_key(businessId, station, "url")).value_or(QString());
}

QString ReceiptPrinterSettings::getPrinterName(const QString& businessId, ReceiptStation station)
{
    return HiveService::getString(_key(businessId, station, "name")).value_or(QString());
}

// A station that was never set up does not print by itself: a missing entry counts as off.
bool ReceiptPrinterSettings::getAutoPrint(const QString& businessId, ReceiptStation station)
{
    return HiveService::getBool(_key(businessId, station, "auto")).value_or(false);
}

// The entry is put before the flush starts, and the flush result is what the caller gets. The
// other two setters follow the same order.
QCoro::Task<bool> ReceiptPrinterSettings::setPrinterUrl(QString businessId, ReceiptStation station, QString url)
{
    HiveService::putString(_key(businessId, station, "url"), url);
    co_return co_await HiveService::flush();
}

QCoro::Task<bool> ReceiptPrinterSettings::setPrinterName(QString businessId, ReceiptStation station, QString name)
{
    HiveService::putString(_key(businessId, station, "name"), name);
    co_return co_await HiveService::flush();
}

QCoro::Task<bool> ReceiptPrinterSettings::setAutoPrint(QString businessId, ReceiptStation station, bool flag)
{
    HiveService::putBool(_key(businessId, station, "auto"), flag);
    co_return co_await HiveService::flush();
}

QCoro::Task<bool> ReceiptPrinterSettings::savePrinter(QString businessId, ReceiptStation station, SystemPrinter printer,
                                                      const PrinterCatalog& catalog)
{
    // Only a queue the system lists may be stored: the box must never carry a printer name that
    // did not come from the system.
    if (printer.url.isEmpty() || !catalog.canListPrinters())
        co_return false;
    // The catalog is consulted only before the first co_await; from here on the coroutine works on
    // its own list.
    const auto listed = catalog.printers();
    const auto match = std::find_if(listed.begin(), listed.end(), [&](const SystemPrinter& p) { return p.url == printer.url; });
    if (match == listed.end())
        co_return false;
    // The system's entry is stored rather than the caller's argument, so a differing name in
    // `printer` is replaced by the listed one.
    const SystemPrinter chosen = *match;
    // The url, on which resolvePrinter matches, goes first; the name is written only once that
    // write has reported success.
    auto urlWrite = setPrinterUrl(businessId, station, chosen.url);
    if (!co_await std::move(urlWrite))
        co_return false;
    auto nameWrite = setPrinterName(businessId, station, chosen.name);
    co_return co_await std::move(nameWrite);
}

PrinterResolution ReceiptPrinterSettings::resolvePrinter(const QString& businessId, ReceiptStation station,
                                                         const PrinterCatalog& catalog)
{
    return resolvePrinter(businessId, station, catalog.listPrinters());
}

// Decides in a fixed order: the state of the listing, then the stored choice, then the fallback
// for a station without one.
PrinterResolution ReceiptPrinterSettings::resolvePrinter(const QString& businessId, ReceiptStation station,
                                                         const PrinterListing& listing)
{
    if (listing.status == PrinterListing::Status::NoService)
        return resolved(Outcome::NoListing);
    if (listing.status == PrinterListing::Status::Failed) {
        PrinterResolution failed = resolved(Outcome::ListingFailed);
        failed.error = listing.error;
        return failed;
    }
    const std::vector<SystemPrinter>& listed = listing.printers;
    // Answered before the stored choice is read, so an empty list gives NoPrinters even when the
    // station has a printer saved.
    if (listed.empty())
        return resolved(Outcome::NoPrinters);

    // The stored queue name is the printer's identity; comparisons are exact.
    const QString storedUrl = getPrinterUrl(businessId, station);
    // Each path in this block returns, so a station with a stored url never reaches the fallback
    // below.
    if (!storedUrl.isEmpty()) {
        const QString storedName = getPrinterName(businessId, station);
        // Messages need something to show, so the queue name stands in when no display name was
        // stored.
        const QString shown = storedName.isEmpty() ? storedUrl : storedName;
        const auto match = std::find_if(listed.begin(), listed.end(), [&](const SystemPrinter& p) { return p.url == storedUrl; });
        if (match == listed.end())
            return resolved(Outcome::StoredGone, std::nullopt, shown);
        if (!match->available)
            return resolved(Outcome::StoredStopped, std::nullopt, shown);
        return resolved(Outcome::Found, *match, shown);
    }

    // Nothing chosen for the station: the system default when it takes jobs, else the first
    // printer that does.
    const auto defaultReady =
        std::find_if(listed.begin(), listed.end(), [](const SystemPrinter& p) { return p.isDefault && p.available; });
    // With A as default but stopped and B ready, this test fails and B is picked by the search
    // below.
    if (defaultReady != listed.end())
        return resolved(Outcome::Found, *defaultReady);
    // Listing order decides between several ready printers.
    const auto anyReady = std::find_if(listed.begin(), listed.end(), [](const SystemPrinter& p) { return p.available; });
    if (anyReady != listed.end())
        return resolved(Outcome::Found, *anyReady);
    // Here the list has entries, nothing is stored, and no listed printer is available.
    return resolved(Outcome::NoneAvailable);
}
