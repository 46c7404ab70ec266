// The counter's one roll printer, keeping what it was sent: the printer list, the print queue and
// the print dialog at once (the dialog picks it), for journeys that print.
#pragma once

#include "app/core/printing/print_dialog_port.h"
#include "app/core/printing/print_queue.h"
#include "app/core/services/printer_catalog.h"

#include <mutex>
#include <vector>

namespace e2e {

class RollPrinter final : public PrinterCatalog, public PrintQueue, public PrintDialogPort {
public:
    bool canListPrinters() const override { return true; }
    std::vector<SystemPrinter> printers() const override { return {{kQueue, QStringLiteral("Counter roll"), true, true}}; }
    PrintJobOutcome submit(const QString& queue, const PrintDocument& document) const override
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(document);
        return {queue == kQueue ? PrintJobOutcome::Status::Accepted : PrintJobOutcome::Status::Gone, int(m_jobs.size()), {}};
    }
    QCoro::Task<PrintDialogChoice> choosePrinter(QString, QPageSize) override
    {
        co_return PrintDialogChoice{PrintDialogChoice::Status::Chosen, kQueue, {}};
    }
    std::vector<PrintDocument> jobs() const
    {
        std::lock_guard lock(m_mutex);
        return m_jobs;
    }

private:
    static inline const QString kQueue = QStringLiteral("counter-roll");
    mutable std::mutex m_mutex;
    mutable std::vector<PrintDocument> m_jobs;
};

} // namespace e2e
