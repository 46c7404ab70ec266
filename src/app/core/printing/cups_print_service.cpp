/*
 * Lists the queues of a CUPS server and sends PDF jobs to them. Each public call ends up in
 * cupsConnect, which sets the thread's server and opens the connection that the rest of the call
 * uses. Both the listing and submit judge a queue by the same two checks, stopped and accepting
 * jobs, so a printer shown as unavailable is also one that submit turns down while its state stays
 * the same. The libcups objects sit in unique_ptr wrappers, except the destination array of the
 * listing, which is freed by hand.
 */
#include "app/core/printing/cups_print_service.h"

#include "framework/log.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kCupsConnectTimeoutMs = 5000;
// A PDF goes to the server in pieces of this size.
constexpr qsizetype kCupsWriteChunk = 64 * 1024;

struct CupsHttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using CupsConnection = std::unique_ptr<http_t, CupsHttpCloser>;

// cupsGetNamedDest hands over a single destination, which is freed as an array of one.
struct CupsDestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using CupsDest = std::unique_ptr<cups_dest_t, CupsDestFree>;

struct CupsDestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using CupsDestInfo = std::unique_ptr<cups_dinfo_t, CupsDestInfoFree>;

CupsConnection cupsConnect(const QString& server)
{
    // libcups builds the printer addresses of its requests from the calling thread's server
    // setting, so it must name the server this call talks to (or the system's own again: worker
    // threads are reused).
    if (server.isEmpty())
        cupsSetServer(nullptr);
    else
        cupsSetServer(server.toUtf8().constData());
    QByteArray host;
    int port = 0;
    if (server.isEmpty()) {
        host = cupsServer(); // a local socket path or a host name
        port = ippPort();
    } else {
        // "localhost:8631" gives the host localhost and port 8631. Without a colon the position is
        // -1, for which left returns the whole string, and the port comes from ippPort().
        const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
        host = server.left(colon).toUtf8();
        port = colon < 0 ? ippPort() : server.mid(colon + 1).toInt();
    }
    // The connection is made at once and blocking, and encrypted only if the server requires it.
    // The result is null on failure or timeout, which the callers test.
    return CupsConnection(httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                       kCupsConnectTimeoutMs, nullptr));
}

QString cupsOption(const cups_dest_t& dest, const char* name)
{
    // An option the queue does not have comes back as null and becomes an empty string here.
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// A stopped queue still accepts jobs and holds them, so for a receipt it is as good as absent.
bool cupsQueueStopped(const cups_dest_t& dest)
{
    return cupsOption(dest, "printer-state") == QLatin1String("5");
}

// A queue that does not report the option is taken to accept jobs.
bool cupsAcceptingJobs(const cups_dest_t& dest)
{
    const QString accepting = cupsOption(dest, "printer-is-accepting-jobs");
    return accepting.isEmpty() || accepting == QLatin1String("true") || accepting == QLatin1String("1");
}

// url holds the queue's own name, the form in which submit takes a queue. The description is only
// for display, and the queue name replaces it when it is empty.
SystemPrinter cupsPrinterOf(const cups_dest_t& dest)
{
    SystemPrinter p;
    p.url = QString::fromUtf8(dest.name);
    const QString info = cupsOption(dest, "printer-info");
    p.name = info.isEmpty() ? p.url : info;
    p.isDefault = dest.is_default != 0;
    p.available = !cupsQueueStopped(dest) && cupsAcceptingJobs(dest);
    return p;
}

QString cupsErrorText()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// The IPP success codes 0 to 2 pass, so a job whose attributes were ignored or replaced still
// counts as taken. Everything above them is a failure.
bool cupsFailed(ipp_status_t status)
{
    return status > IPP_STATUS_OK_CONFLICTING;
}

PrintJobOutcome cupsJobOutcome(PrintJobOutcome::Status status, QString detail = {}, int jobId = 0)
{
    PrintJobOutcome o;
    o.status = status;
    o.detail = std::move(detail);
    o.jobId = jobId;
    return o;
}

} // namespace

CupsPrintService::CupsPrintService(QString server) : m_server(std::move(server)) {}

bool CupsPrintService::canListPrinters() const
{
    return cupsConnect(m_server) != nullptr;
}

// No connection and a failed request both look like an empty list here; listPrinters keeps them
// apart.
std::vector<SystemPrinter> CupsPrintService::printers() const
{
    return listPrinters().printers;
}

PrinterListing CupsPrintService::listPrinters() const
{
    PrinterListing listing;
    const CupsConnection http = cupsConnect(m_server);
    // Without a connection the listing keeps its default status; Failed is set only when a
    // connected server's request went wrong.
    if (!http)
        return listing;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    const ipp_status_t status = cupsLastError();
    // An empty list comes back as "not found" from some servers: that is no printers, not an error.
    if (count == 0 && cupsFailed(status) && status != IPP_STATUS_ERROR_NOT_FOUND) {
        listing.status = PrinterListing::Status::Failed;
        listing.error = cupsErrorText();
        cupsFreeDests(count, dests);
        return listing;
    }
    listing.status = PrinterListing::Status::Listed;
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance) // instances are option sets of a queue, not printers of their own
            listing.printers.push_back(cupsPrinterOf(dests[i]));
    // cupsPrinterOf has copied the texts into QStrings, so the listing does not depend on this
    // array.
    cupsFreeDests(count, dests);
    return listing;
}

// Follows the order libcups needs: create the job, start its document, write the data, finish the
// document, all on one connection. The status tells how far it came: NoService without a
// connection, Gone without the queue, Stopped for a queue that is stopped or takes no jobs,
// Refused for an error from job creation onwards.
PrintJobOutcome CupsPrintService::submit(const QString& queue, const PrintDocument& document) const
{
    using Status = PrintJobOutcome::Status;
    const CupsConnection http = cupsConnect(m_server);
    if (!http)
        return cupsJobOutcome(Status::NoService);
    const QByteArray name = queue.toUtf8();
    const CupsDest dest(cupsGetNamedDest(http.get(), name.constData(), nullptr));
    if (!dest)
        return cupsJobOutcome(Status::Gone, cupsErrorText());
    if (cupsQueueStopped(*dest) || !cupsAcceptingJobs(*dest))
        return cupsJobOutcome(Status::Stopped, cupsOption(*dest, "printer-state-message"));

    // Declared after the connection and the destination, so it is freed before them and the
    // connection closes last.
    const CupsDestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
    const QByteArray title = document.title.toUtf8();
    int jobId = 0;
    if (cupsFailed(cupsCreateDestJob(http.get(), dest.get(), info.get(), &jobId, title.constData(), 0, nullptr)))
        return cupsJobOutcome(Status::Refused, cupsErrorText());

    // Cancels the created job, which would otherwise be left without a complete document. The
    // caller fetches the error text before this runs, because cancelling is a request of its own
    // and may replace the last error.
    const auto abandon = [&](QString detail) {
        cupsCancelDestJob(http.get(), dest.get(), jobId);
        return cupsJobOutcome(Status::Refused, std::move(detail));
    };
    // The closing 1 marks this as the job's last document. HTTP_STATUS_CONTINUE means that the
    // server is ready for the data.
    if (cupsStartDestDocument(http.get(), dest.get(), info.get(), jobId, title.constData(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE)
        return abandon(cupsErrorText());
    // A PDF of 150,000 bytes goes out as 65,536, 65,536 and 18,928 bytes.
    for (qsizetype at = 0; at < document.pdf.size(); at += kCupsWriteChunk) {
        const qsizetype size = std::min(kCupsWriteChunk, document.pdf.size() - at);
        if (cupsWriteRequestData(http.get(), document.pdf.constData() + at, static_cast<size_t>(size)) != HTTP_STATUS_CONTINUE)
            return abandon(cupsErrorText());
    }
    // The whole document has been written by now, so the job is not cancelled on this path and the
    // outcome carries its id; the earlier refusals report id 0.
    if (cupsFailed(cupsFinishDestDocument(http.get(), dest.get(), info.get())))
        return cupsJobOutcome(Status::Refused, cupsErrorText(), jobId);
    qCDebug(lcPlatform).noquote() << "print job" << jobId << "accepted by" << queue;
    return cupsJobOutcome(Status::Accepted, {}, jobId);
}
