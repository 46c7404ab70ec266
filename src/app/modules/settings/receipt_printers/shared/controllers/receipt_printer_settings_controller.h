// The receipt printer settings sheet's state and logic: per station of one business, whether
// its receipts print on their own and on which printer. Nothing is stored before Save.
//
// The printer list comes from the print service on a worker thread. No print service, a service
// without printers and a listing that failed are three different notices; none of them leaves
// the sheet spinning, and the switches stay usable in each. A write that fails ends the saving
// state with the error shown, so the sheet can be saved again or closed.
#pragma once

#include "app/core/services/receipt_printer_settings.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class ReceiptPrinterSettingsController : public fw::Controller {
public:
    static inline const QString kSaved = QStringLiteral("Printer settings saved.");
    static inline const QString kSaveFailed = QStringLiteral("Printer settings could not be saved. Please try again.");
    static inline const QString kNoListing = QStringLiteral(
        "System printer listing is not available on this platform. Auto-print will open the print dialog instead.");

    ReceiptPrinterSettingsController(QString businessId, std::shared_ptr<PrinterCatalog> catalog);

    const QString& businessId() const { return m_businessId; }

    fw::Rx<bool> loading{true};
    fw::Rx<bool> saving{false};
    fw::Rx<bool> canListPrinters{false};
    fw::Rx<std::vector<SystemPrinter>> printers{std::vector<SystemPrinter>{}};
    fw::Rx<std::array<bool, 3>> autoPrint{std::array<bool, 3>{}};
    fw::Rx<std::array<QString, 3>> selectedUrl{std::array<QString, 3>{}};
    fw::Rx<QString> saveError;    // the last Save failed: what to tell the cashier
    QCoro::Task<> load();
    // Answers whether everything was stored (the sheet then closes); false when nothing was tried
    // (still loading, or a save already running) or a write failed.
    QCoro::Task<bool> save();

    void setAutoPrint(ReceiptStation station, bool on);
    void selectPrinter(ReceiptStation station, const QString& url);
    bool canSave() const { return !loading.value() && !saving.value(); }
    bool canClose() const { return !saving.value(); }
    // The printer listed under the station's selected URL, if any.
    const SystemPrinter* selectedPrinter(ReceiptStation station) const;
    // "System default printer", "Selected for this station", or empty when no listed printer is chosen.
    QString selectionCaption(ReceiptStation station) const;

protected:
    void onReady() override;

private:
    QString m_businessId;
    std::shared_ptr<PrinterCatalog> m_catalog;
};
