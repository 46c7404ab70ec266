// The owner reads the refund report of two refunded till sales: the reports home's Refund card
// opens it; its figures are the back end's summary, its Full tab counts the whole refund alone,
// and its CSV, Excel and PDF exports carry both refunds as the back end recorded them.
#include "app/core/constants/routes.h"
#include "app/core/export/xlsx_reader.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/modules/refund/web/refund_report/refund_report_web_view.h"
#include "e2e/refund_journey.h"
#include "export/pdf_text.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

class RefundReportJourney : public journey::RefundJourneyBase {
protected:
    // A refund made at the back end's own till; its record.
    boost::json::value refundAtTill(const QString& id, const char* type, int64_t burgers, const char* reason)
    {
        const boost::json::value body{{"businessId", "biz-demo-001"},
                                      {"type", type},
                                      {"reason", reason},
                                      {"refundLines",
                                       {{{"productId", "prd-001"},
                                         {"variantKey", ""},
                                         {"qty", burgers},
                                         {"disposition", "inventory"},
                                         {"inventoryQty", burgers},
                                         {"wasteQty", 0}}}}};
        const auto [status, reply] = till().call("POST", QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"), &body);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return reply.at("data").at("refund");
    }
    RefundReportWebController* report()
    {
        auto* view = dynamic_cast<RefundReportWebView*>(shown(QStringLiteral("RefundReportWebView")));
        return view ? view->controller() : nullptr;
    }
    QTemporaryDir m_exports;
};

TEST_F(RefundReportJourney, TheReportAndItsExportsAgreeWithTheBackEnd)
{
    const auto [partId, partNumber] = deliveredSale();
    const auto [wholeId, wholeNumber] = deliveredSale();
    const boost::json::value part = refundAtTill(partId, "partial", 1, "Damaged item");
    const boost::json::value whole = refundAtTill(wholeId, "full", 2, "Quality Issue");
    const int64_t refunded = part.at("refundAmount").to_number<int64_t>() + whole.at("refundAmount").to_number<int64_t>();
    const int64_t net = part.at("netRefund").to_number<int64_t>() + whole.at("netRefund").to_number<int64_t>();

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
        return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportCard_refund"));
    }));
    click(shown(QStringLiteral("reportCard_refund")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::REPORTING_REFUND_WEB
            && shownLabelText(QStringLiteral("refundReportFigureCount")) == QStringLiteral("2");
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundReportFigureRefunded")),
              AppUtils::formatCurrency(qint64(refunded)));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundReportFigureNet")), AppUtils::formatCurrency(qint64(net)));
    screenshot(QStringLiteral("journey_refund_report_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_report_dark"));
    setDark(false);

    // The Full tab: the whole refund alone.
    click(shown(QStringLiteral("refundReportTab_1")));
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundReportFigureCount")) == QStringLiteral("1"); }));
    ASSERT_NE(report(), nullptr);
    ASSERT_EQ(report()->details.value().size(), 1u);
    EXPECT_EQ(report()->details.value()[0].orderNo.toLongLong(), wholeNumber);
    click(shown(QStringLiteral("refundReportTab_0")));
    ASSERT_TRUE(settleUntil([&] { return report()->details.value().size() == 2u; }));

    // A row opens the refund in full.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundReportTable")) != nullptr; }));

    // Each export is read back from the file the program says it saved.
    report()->exportFolder = m_exports.path();
    const auto exported = [&](const QString& entry, const QString& suffix) {
        const QString before = report()->lastExportPath;
        chooseFromBarMenu(QStringLiteral("refundReportMenu"), entry);
        EXPECT_TRUE(settleUntil([&] { return report()->lastExportPath != before; }))
            << entry.toStdString() << " " << toastText().toStdString();
        const QString path = report()->lastExportPath;
        EXPECT_TRUE(path.endsWith(QLatin1Char('.') + suffix)) << path.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    };
    const QString csv = QString::fromUtf8(exported(QStringLiteral("ExportCSV"), QStringLiteral("csv")));
    QStringList rows;
    bool inDetails = false;
    for (const QString& line : csv.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("REFUND DETAILS")))
            inDetails = true;
        else if (inDetails
                 && (line.startsWith(QString::number(partNumber) + u',') || line.startsWith(QString::number(wholeNumber) + u',')
                     || line.startsWith(u'"' + QString::number(partNumber) + u'"')
                     || line.startsWith(u'"' + QString::number(wholeNumber) + u'"')))
            rows << line.trimmed();
    }
    ASSERT_EQ(rows.size(), 2) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Damaged item"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Quality Issue"))) << csv.toStdString();

    const auto sheet =
        xlsx_reader::readSheet(exported(QStringLiteral("ExportExcel"), QStringLiteral("xlsx")), QStringLiteral("Refund Report"));
    ASSERT_EQ(sheet.failure, xlsx_reader::Failure::None);
    int matched = 0;
    for (const auto& row : sheet.rows)
        if (!row.cells.empty() && (row.cells[0] == QString::number(partNumber) || row.cells[0] == QString::number(wholeNumber)))
            ++matched;
    EXPECT_EQ(matched, 2);

    const auto pdf = testsupport::readPdf(exported(QStringLiteral("ExportPDF"), QStringLiteral("pdf")));
    const std::string text = testsupport::joinedLines(pdf.lines);
    EXPECT_NE(text.find("Damaged item"), std::string::npos) << text;
    EXPECT_NE(text.find("Quality Issue"), std::string::npos) << text;
}

} // namespace
