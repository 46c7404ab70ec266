// The print path against a real CUPS server started for the test: the station printer list as
// the server reports it (and no server told apart from no printers), a kitchen ticket printed
// through the program's delivery to the kitchen queue (its job title and its text read back
// from the file the queue wrote), and a stopped or refusing station queue reported, never
// replaced by another printer.
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/cups_print_service.h"
#include "app/core/printing/print_dialog_port.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/services/receipt_printer_settings.h"
#include "app/core/printing/pdf_writer.h"
#include "app/core/printing/print_data_util.h"
#include "printing/poppler_tools.h"
#include "printing/printing_fixture.h"
#include "printing/receipt_fixture.h"
#include "support/private_cups.h"
#include "support/async.h"
#include "support/measured_text.h"

#include <QtCore/QBuffer>
#include <QtCore/QStandardPaths>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

namespace cups_print_test {

using printingtest::PrivateCups;
using printingtest::QueueSpec;

const QString kKitchen = QStringLiteral("kitchen");
const QString kFront = QStringLiteral("front");

// A small roll-sized PDF with real text, so what the queue wrote can be read back.
QByteArray ticketPdf(const QStringList& lines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(80, 120), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        int y = 20;
        for (const QString& line : lines) {
            painter.drawText(10, y, line);
            y += 16;
        }
    }
    return bytes;
}

// The print dialog's part: records each opening and answers as told.
class ScriptedDialog final : public PrintDialogPort {
public:
    PrintDialogChoice answer; // cancelled unless a test says otherwise
    QStringList opened;
    QCoro::Task<PrintDialogChoice> choosePrinter(QString jobName, QPageSize) override
    {
        opened << jobName;
        co_return answer;
    }
};

class CupsPrinting : public printingtest::PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        if (PrivateCups::cupsdPath().isEmpty())
            GTEST_SKIP() << "cupsd is not installed (tools/deps installs cups-daemon)";
    }
    void startWith(const std::vector<QueueSpec>& queues, qint64 maxRequestBytes = 0)
    {
        const QString failure = cups.start(queues, maxRequestBytes);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        service = std::make_shared<CupsPrintService>(cups.server());
    }
    void stationSettings(const QString& business, ReceiptStation station, const QString& queue, const QString& name)
    {
        ASSERT_TRUE(testsupport::await(ReceiptPrinterSettings::setAutoPrint(business, station, true)));
        ASSERT_TRUE(testsupport::await(ReceiptPrinterSettings::setPrinterUrl(business, station, queue)));
        ASSERT_TRUE(testsupport::await(ReceiptPrinterSettings::setPrinterName(business, station, name)));
    }
    ReceiptDelivery::Outcome deliver(const QString& business, const PrintDocument& document, ReceiptStation station)
    {
        ReceiptDelivery delivery(service, service, dialog);
        return testsupport::await(delivery.deliverReceipt(business, document, station))
            .value_or(ReceiptDelivery::Outcome::Failed);
    }

    PrivateCups cups;
    std::shared_ptr<CupsPrintService> service;
    std::shared_ptr<ScriptedDialog> dialog = std::make_shared<ScriptedDialog>();
    const std::vector<QueueSpec> stations{{kFront, QStringLiteral("Front desk"), true},
                                          {kKitchen, QStringLiteral("Kitchen station"), false}};
};

TEST_F(CupsPrinting, ListsTheServersQueuesAndTellsNoServerFromNoPrinters)
{
    startWith(stations);
    ASSERT_TRUE(cups.runTool(QStringLiteral("cupsdisable"), {kKitchen}));

    const PrinterListing listed = service->listPrinters();
    ASSERT_EQ(listed.status, PrinterListing::Status::Listed) << listed.error.toStdString();
    ASSERT_EQ(listed.printers.size(), 2u);
    std::map<QString, SystemPrinter> byQueue;
    for (const SystemPrinter& p : listed.printers)
        byQueue[p.url] = p;
    EXPECT_EQ(byQueue[kFront].name, QStringLiteral("Front desk"));
    EXPECT_TRUE(byQueue[kFront].isDefault);
    EXPECT_TRUE(byQueue[kFront].available);
    EXPECT_EQ(byQueue[kKitchen].name, QStringLiteral("Kitchen station"));
    EXPECT_FALSE(byQueue[kKitchen].isDefault);
    EXPECT_FALSE(byQueue[kKitchen].available);

    PrivateCups empty;
    const QString failure = empty.start({});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const PrinterListing none = CupsPrintService(empty.server()).listPrinters();
    EXPECT_EQ(none.status, PrinterListing::Status::Listed) << none.error.toStdString();
    EXPECT_TRUE(none.printers.empty());

    const QString gone = empty.server();
    empty.stop();
    const PrinterListing noServer = CupsPrintService(gone).listPrinters();
    EXPECT_EQ(noServer.status, PrinterListing::Status::NoService);
    EXPECT_FALSE(CupsPrintService(gone).canListPrinters());
}

TEST_F(CupsPrinting, KitchenTicketGoesToTheKitchenQueueOfTheOrdersBusiness)
{
    startWith(stations);
    // The order's business sends kitchen tickets to the kitchen; another business (the session's
    // default, say) has chosen the front desk for the same station.
    stationSettings(QStringLiteral("b42"), ReceiptStation::kitchen, kKitchen, QStringLiteral("Kitchen station"));
    stationSettings(QStringLiteral("b1"), ReceiptStation::kitchen, kFront, QStringLiteral("Front desk"));
    Order order = receipttest::order(42, QStringLiteral("16"));
    order.senderInfo.id = QStringLiteral("b42");
    const printing::ReceiptBusiness business = printing::ReceiptBusiness::fromOrder(order, QStringLiteral("Service"));
    const QString title = printing::PrintDataUtil::receiptFileName(printing::ReceiptKind::Kitchen, order.serialNo);
    const printing::MeasuredDocument measured = printing::measure(printing::PrintDataUtil::kitchenReceipt(order, business));
    const QStringList expectedLines = testsupport::textLines(measured.pages.at(0));
    const PrintDocument ticket{printing::writePdf(measured), title};
    ASSERT_FALSE(ticket.pdf.isEmpty());

    EXPECT_EQ(deliver(order.senderInfo.id, ticket, ReceiptStation::kitchen), ReceiptDelivery::Outcome::Printed);

    EXPECT_TRUE(dialog->opened.isEmpty());
    EXPECT_TRUE(toasts.empty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return cups.output(kKitchen).size() == ticket.pdf.size(); }))
        << cups.log().toStdString();
    EXPECT_EQ(cups.output(kKitchen), ticket.pdf);
    EXPECT_EQ(cups.jobTitles(kKitchen), QStringList{QStringLiteral("kitchen_receipt_42")});
    EXPECT_TRUE(cups.jobTitles(kFront).isEmpty());
    const popplertest::PdfFile written(cups.output(kKitchen));
    const QStringList lines = popplertest::textLines(written.path);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Kitchen Receipt"))) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.size(), expectedLines.size()) << lines.join(u'|').toStdString();
}

// The program's print path: the receipt builder the screens call lays the ticket out, renders it
// off the UI thread and hands it to the kitchen station of the order's business.
TEST_F(CupsPrinting, TheReceiptPrinterTheScreensCallPrintsTheKitchenTicketAtTheOrdersKitchen)
{
    startWith(stations);
    stationSettings(QStringLiteral("b42"), ReceiptStation::kitchen, kKitchen, QStringLiteral("Kitchen station"));
    stationSettings(QStringLiteral("b1"), ReceiptStation::kitchen, kFront, QStringLiteral("Front desk"));
    Order order = receipttest::order(42, QStringLiteral("16"));
    order.senderInfo.id = QStringLiteral("b42");
    const QStringList expectedLines = testsupport::textLines(
        printing::measure(printing::PrintDataUtil::kitchenReceipt(order, printing::ReceiptBusiness::fromOrder(order, {})))
            .pages.at(0));
    OrderReceiptPrinter printer(std::make_shared<ReceiptDelivery>(service, service, dialog));

    EXPECT_EQ(testsupport::await(printer.generateReceiptForKitchen(order, false)), std::optional<bool>(true));

    EXPECT_TRUE(dialog->opened.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !cups.jobTitles(kKitchen).isEmpty() && !cups.output(kKitchen).isEmpty(); }))
        << cups.log().toStdString();
    EXPECT_EQ(cups.jobTitles(kKitchen), QStringList{QStringLiteral("kitchen_receipt_42")});
    EXPECT_TRUE(cups.jobTitles(kFront).isEmpty());
    const popplertest::PdfFile written(cups.output(kKitchen));
    const QStringList lines = popplertest::textLines(written.path);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Kitchen Receipt"))) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.size(), expectedLines.size()) << lines.join(u'|').toStdString();
}

struct UnavailableRow {
    const char* name;
    const char* tool;        // run against the kitchen queue before printing; empty for none
    qint64 maxRequest;       // the server's request limit; 0 for its default
    int documentBytes;       // 0 for the ticket, else a document of that many bytes
    QStringList kitchenJobs; // the jobs the kitchen queue saw (none when nothing was sent)
};

class StationUnavailable : public CupsPrinting, public ::testing::WithParamInterface<UnavailableRow> {};

TEST_P(StationUnavailable, TheDialogOffersTheChoiceWithoutAWordInsteadOfAnotherPrinter)
{
    const UnavailableRow& row = GetParam();
    startWith(stations, row.maxRequest);
    if (*row.tool) {
        ASSERT_TRUE(cups.runTool(QString::fromUtf8(row.tool), {kKitchen}));
    }
    stationSettings(QStringLiteral("b42"), ReceiptStation::kitchen, kKitchen, QStringLiteral("Kitchen station"));
    PrintDocument ticket{ticketPdf({QStringLiteral("Order 42")}), QStringLiteral("kitchen_receipt_42")};
    if (row.documentBytes > 0)
        ticket.pdf = QByteArray("%PDF-1.4\n") + QByteArray(row.documentBytes, 'x');

    EXPECT_EQ(deliver(QStringLiteral("b42"), ticket, ReceiptStation::kitchen), ReceiptDelivery::Outcome::Cancelled);

    EXPECT_TRUE(toasts.empty()) << "the dialog comes with no warning before it";
    EXPECT_EQ(dialog->opened, QStringList{QStringLiteral("kitchen_receipt_42")});
    // Nothing came out anywhere: not at the front desk (the system default), not at the kitchen.
    EXPECT_TRUE(cups.jobTitles(kFront).isEmpty());
    EXPECT_TRUE(cups.output(kFront).isEmpty());
    EXPECT_TRUE(cups.output(kKitchen).isEmpty());
    EXPECT_EQ(cups.jobTitles(kKitchen), row.kitchenJobs);
}

INSTANTIATE_TEST_SUITE_P(CupsPrinting, StationUnavailable,
                         ::testing::Values(UnavailableRow{"StoppedQueue", "cupsdisable", 0, 0, {}},
                                           UnavailableRow{"QueueRejectingJobs", "cupsreject", 0, 0, {}},
                                           UnavailableRow{"JobRefusedByTheServer", "", 64 * 1024, 256 * 1024,
                                                          {QStringLiteral("kitchen_receipt_42")}}),
                         [](const ::testing::TestParamInfo<UnavailableRow>& info) { return std::string(info.param.name); });

// The dialog opened, and the queue chosen in it refuses the job: the delivery fails, and nothing
// is shown on the desktop (only a dialog that cannot be opened is told).
TEST_F(CupsPrinting, AQueueChosenInTheDialogThatRefusesTheJobFailsWithoutAnError)
{
    startWith(stations);
    ASSERT_TRUE(cups.runTool(QStringLiteral("cupsdisable"), {kFront}));
    dialog->answer = PrintDialogChoice{PrintDialogChoice::Status::Chosen, kFront, {}};
    const PrintDocument ticket{ticketPdf({QStringLiteral("Order 42")}), QStringLiteral("receipt_42")};

    EXPECT_EQ(deliver(QStringLiteral("b42"), ticket, ReceiptStation::customer), ReceiptDelivery::Outcome::Failed);

    EXPECT_TRUE(toasts.empty()) << toasts.front().message.toStdString();
    EXPECT_EQ(dialog->opened, QStringList{QStringLiteral("receipt_42")});
    EXPECT_TRUE(cups.jobTitles(kFront).isEmpty());
}

} // namespace cups_print_test
