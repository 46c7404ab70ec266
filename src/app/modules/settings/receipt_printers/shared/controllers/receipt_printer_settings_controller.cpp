#include "app/modules/settings/receipt_printers/shared/controllers/receipt_printer_settings_controller.h"

#include "app/core/compute/background_compute.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <algorithm>

namespace {

size_t stationSlot(ReceiptStation station)
{
    return static_cast<size_t>(station);
}

} // namespace

ReceiptPrinterSettingsController::ReceiptPrinterSettingsController(QString businessId, std::shared_ptr<PrinterCatalog> catalog)
    : m_businessId(std::move(businessId)),
      m_catalog(std::move(catalog))
{}

void ReceiptPrinterSettingsController::onReady()
{
    fw::spawn(load(), QStringLiteral("receiptPrinterSettings.load"));
}

QCoro::Task<> ReceiptPrinterSettingsController::load()
{
    // The stored values are read first, so the switches show them even while the list is coming.
    std::array<bool, 3> autoValues{};
    std::array<QString, 3> urls{};
    for (ReceiptStation station : ReceiptPrinterSettings::kStations) {
        autoValues[stationSlot(station)] = ReceiptPrinterSettings::getAutoPrint(m_businessId, station);
        urls[stationSlot(station)] = ReceiptPrinterSettings::getPrinterUrl(m_businessId, station);
    }
    autoPrint.set(autoValues);
    selectedUrl.set(urls);

    const std::shared_ptr<PrinterCatalog> catalog = m_catalog;
    auto listing = compute::runOnWorker([catalog](int) { return catalog->listPrinters(); }, 0);
    const PrinterListing listed = co_await fw::guarded(lifeToken(), std::move(listing));
    // A listing that failed counts as a service that cannot list printers: the sheet says so and
    // its switches still work, rather than waiting on a list that will not come.
    if (listed.status == PrinterListing::Status::Failed)
        qCWarning(lcUi).noquote() << "receipt printer settings: the printers could not be listed:" << listed.error;
    canListPrinters.set(listed.status == PrinterListing::Status::Listed);
    printers.set(listed.status == PrinterListing::Status::Listed ? listed.printers : std::vector<SystemPrinter>{});
    loading.set(false);
}

void ReceiptPrinterSettingsController::setAutoPrint(ReceiptStation station, bool on)
{
    std::array<bool, 3> values = autoPrint.value();
    values[stationSlot(station)] = on;
    autoPrint.set(values);
}

void ReceiptPrinterSettingsController::selectPrinter(ReceiptStation station, const QString& url)
{
    std::array<QString, 3> urls = selectedUrl.value();
    urls[stationSlot(station)] = url;
    selectedUrl.set(urls);
}

const SystemPrinter* ReceiptPrinterSettingsController::selectedPrinter(ReceiptStation station) const
{
    const QString& url = selectedUrl.value()[stationSlot(station)];
    if (url.isEmpty())
        return nullptr;
    const std::vector<SystemPrinter>& listed = printers.value();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const SystemPrinter& p) { return p.url == url; });
    return found == listed.end() ? nullptr : &*found;
}

QString ReceiptPrinterSettingsController::selectionCaption(ReceiptStation station) const
{
    const SystemPrinter* printer = selectedPrinter(station);
    if (!printer)
        return {};
    return printer->isDefault ? QStringLiteral("System default printer") : QStringLiteral("Selected for this station");
}

QCoro::Task<bool> ReceiptPrinterSettingsController::save()
{
    if (!canSave())
        co_return false;
    saving.set(true);
    saveError.set(QString());
    // Every write is awaited before the next, station by station: "auto", then "url", then
    // "name". A station without a chosen printer keeps what was stored for it.
    bool stored = true;
    for (ReceiptStation station : ReceiptPrinterSettings::kStations) {
        auto writeAuto = ReceiptPrinterSettings::setAutoPrint(m_businessId, station, autoPrint.value()[stationSlot(station)]);
        stored = co_await fw::guarded(lifeToken(), std::move(writeAuto));
        if (!stored)
            break;
        const QString url = selectedUrl.value()[stationSlot(station)];
        if (url.isEmpty())
            continue;
        const SystemPrinter* listed = selectedPrinter(station);
        if (listed && !listed->name.isEmpty() && m_catalog) {
            // A printer the system lists: its address, then its name, once the system still
            // lists it.
            auto writePrinter = ReceiptPrinterSettings::savePrinter(m_businessId, station, *listed, *m_catalog);
            stored = co_await fw::guarded(lifeToken(), std::move(writePrinter));
            if (!stored)
                break;
            continue;
        }
        // A stored printer the system no longer lists keeps its stored name.
        auto writeUrl = ReceiptPrinterSettings::setPrinterUrl(m_businessId, station, url);
        stored = co_await fw::guarded(lifeToken(), std::move(writeUrl));
        if (!stored)
            break;
    }
    saving.set(false);
    if (!stored) {
        qCWarning(lcStorage) << "receipt printer settings: a write to the box failed";
        saveError.set(kSaveFailed);
        fw::toastError(kSaveFailed, QStringLiteral("Error"));
        co_return false;
    }
    fw::toastSuccess(kSaved);
    co_return true;
}
