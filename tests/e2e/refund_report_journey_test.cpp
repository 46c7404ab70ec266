// The owner reads the refund report of two refunded till sales: the reports home's Refund card
// opens it; its figures are the back end's summary, its Full tab counts the whole refund alone,
// every row shows its eight cells beside the open side menu, opened or not, and its CSV, Excel
// and PDF exports carry both refunds as the back end recorded them. A refund made at 03:40 on the
// business's day, still the day before in UTC, is on the business's day in the value trend.
#include "app/core/constants/routes.h"
#include "app/core/export/xlsx_reader.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/modules/refund/web/refund_report/refund_report_web_view.h"
#include "e2e/journey_seed.h"
#include "e2e/refund_journey.h"
#include "app/custom_widgets/tables/grid_cell.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "export/pdf_text.h"

#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtWidgets/QAbstractButton>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

namespace {

// Refunds here are made either straight at the back end, before the sign-in, or at the app's own
// desk. Expected figures come from the back end's replies, so a test compares the page with the
// record and not with its own sums. The page and its controller are looked up again for each use.
class RefundReportJourney : public journey::RefundJourneyBase {
protected:
    using RefundJourneyBase::RefundJourneyBase;
    // TEST_F builds the fixture without arguments and uses this constructor. The inherited ones
    // take the back end's options, which RefundTrendJourney passes.
    RefundReportJourney() = default;
    // A refund made at the back end's own till; its record.
    boost::json::value refundAtTill(const QString& id, const char* type, int64_t burgers, const char* reason)
    {
        // The extra braces around the line matter: Boost.JSON reads a list of pairs that start
        // with strings as an object, so one more level is needed to make `refundLines` an array of
        // one object. All of the refunded burgers go back to stock, so `inventoryQty` equals `qty`
        // and nothing is wasted.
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
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // refusal, `at` throws if the reply carries no refund, which still ends the test.
        const auto [status, reply] = till().call("POST", QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"), &body);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return reply.at("data").at("refund");
    }
    // Every column of the table in sight beside the open side menu, none folded away or past the
    // right edge, with no sideways scrolling; the cells of `row` read whole, but for `mayCut`
    // (their columns' keys).
    static void allCellsInView(grid::DataTableArea* area, int row, const QStringList& mayCut = {})
    {
        // The ASSERTs below leave only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        QTableView* t = area->table();
        QHeaderView* header = t->horizontalHeader();
        // The tests address cells by column number, such as 0 for the order, 5 for the
        // disposition, 6 for the date and 7 for the lines, so a changed count would shift what
        // they read.
        ASSERT_EQ(header->count(), 8) << "the eight cells, the controls inside the order's";
        // A scroll bar whose maximum is 0 has nowhere to go: the columns together fit the
        // viewport.
        EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0) << "the table scrolls sideways";
        const auto* cells = area->cellDelegate();
        for (int column = 0; column < header->count(); ++column) {
            const std::optional<grid::GridCell> cell = grid::gridCellAt(t->model()->index(row, column));
            ASSERT_TRUE(cell.has_value()) << column;
            const std::string key = cell->columnName.toStdString();
            // Folding is checked apart from the edges, because a hidden section has no width and
            // could pass both edge checks below.
            EXPECT_FALSE(header->isSectionHidden(column)) << key << " is folded away";
            EXPECT_GE(header->sectionViewportPosition(column), 0) << key;
            // The section's left edge plus its width is its right edge: one that starts at 1000
            // and is 120 wide needs a viewport of at least 1120.
            EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), t->viewport()->width())
                << key << " runs past the table's edge";
            // The delegate judges the text at the column's present width, so the answer holds for
            // this window size only. A column in `mayCut` skips this check alone and must still be
            // in sight.
            if (!mayCut.contains(cell->columnName)) {
                EXPECT_FALSE(cells->cutsText(*cell, header->sectionSize(column)))
                    << key << ": " << grid::GridCellDelegate::cellText(*cell).toStdString() << " in "
                    << header->sectionSize(column);
            }
        }
    }
    // Gives null while the report page is not shown. Tests call through it without a check only
    // after a wait or an assertion has established that the page is there.
    RefundReportWebController* report()
    {
        auto* view = dynamic_cast<RefundReportWebView*>(shown(QStringLiteral("RefundReportWebView")));
        return view ? view->controller() : nullptr;
    }
    // The directory and the exports in it are removed with the fixture, so a test must read its
    // files before it ends.
    QTemporaryDir m_exports;
};

TEST_F(RefundReportJourney, TheReportAndItsExportsAgreeWithTheBackEnd)
{
    // Both sales are made and refunded before the sign-in, so the report finds the two refunds the
    // first time it loads.
    const auto [partId, partNumber] = deliveredSale();
    const auto [wholeId, wholeNumber] = deliveredSale();
    // One refund gives back a single burger and the other both, under different reasons. The types
    // let the Full tab tell them apart, and the reasons can be searched for separately in the
    // exported files.
    const boost::json::value part = refundAtTill(partId, "partial", 1, "Damaged item");
    const boost::json::value whole = refundAtTill(wholeId, "full", 2, "Quality Issue");
    // The totals are added up from the amounts the back end returned for each refund, so a price
    // or tax change in the demo data does not break the test.
    const int64_t refunded = part.at("refundAmount").to_number<int64_t>() + whole.at("refundAmount").to_number<int64_t>();
    const int64_t net = part.at("netRefund").to_number<int64_t>() + whole.at("netRefund").to_number<int64_t>();

    // A failed ASSERT inside a helper returns from the helper alone; this wrapper ends the test
    // too, so that later steps do not run on the wrong page.
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    // The lambda tells when the reports home has arrived: the route must have changed and the
    // Refund card must be in sight, since the card is clicked next.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
        return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportCard_refund"));
    }));
    click(shown(QStringLiteral("reportCard_refund")));
    // Waiting for the count as well as the route means the figures below are read only once the
    // summary is on the page.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::REPORTING_REFUND_WEB
            && shownLabelText(QStringLiteral("refundReportFigureCount")) == QStringLiteral("2");
    })) << route().toStdString()
        << " " << toastText().toStdString();
    // The card's amount is expected in plain digits, without group commas: 1682 reads "Rs. 1682".
    EXPECT_EQ(shownLabelText(QStringLiteral("refundReportFigureRefunded")),
              QStringLiteral("Rs. ") + QString::number(qint64(refunded)));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundReportFigureNet")), QStringLiteral("Rs. ") + QString::number(qint64(net)));
    // The figures' sections under their headings: the overview of the period, then its refunds.
    const auto headingOf = [&](const char* name) {
        QWidget* section = shown(QString::fromLatin1(name));
        auto* title = section ? section->findChild<QLabel*>(QStringLiteral("reportSectionTitle")) : nullptr;
        auto* line = section ? section->findChild<QLabel*>(QStringLiteral("reportSectionSubtitle")) : nullptr;
        return (title ? title->text() : QStringLiteral("<none>")) + u'|' + (line ? line->text() : QStringLiteral("<none>"));
    };
    EXPECT_EQ(headingOf("refundReportOverviewTitle"),
              QStringLiteral("Overview|Refund amounts by reason and trend for this range."));
    EXPECT_EQ(headingOf("refundReportRefundsTitle"),
              QStringLiteral("Refunds|Order-level refund detail with type, money, and disposition."));
    screenshot(QStringLiteral("journey_refund_report_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_report_dark"));
    // Back to the light theme, so the later screenshots are all taken in the same one.
    setDark(false);

    // The Full tab: the whole refund alone.
    click(shown(QStringLiteral("refundReportTab_1")));
    // Of the two refunds only the one of type "full" is left, so the count falls from 2 to 1.
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundReportFigureCount")) == QStringLiteral("1"); }));
    // Checked once here, because the lines below call through the controller directly.
    ASSERT_NE(report(), nullptr);
    ASSERT_EQ(report()->details.value().size(), 1u);
    EXPECT_EQ(report()->details.value()[0].orderNo, wholeNumber);
    // Back on the first tab both refunds are listed again, which the row checks and the exports
    // below depend on.
    click(shown(QStringLiteral("refundReportTab_0")));
    ASSERT_TRUE(settleUntil([&] { return report()->details.value().size() == 2u; }));

    // A row opens the refund in full.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundReportTable")) != nullptr; }));
    // Each refund's eight cells in sight at 1280×800 beside the open side menu.
    {
        auto* area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("refundReportTable")));
        ASSERT_NE(area, nullptr);
        // Whether eight columns fit depends on the width they are given, so the window's size is
        // settled before the cells are measured.
        EXPECT_EQ(area->window()->size(), QSize(1280, 800));
        // The menu's log-out row being in sight shows that the menu is open and taking its share
        // of the width.
        EXPECT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT")), nullptr);
        // The table's model is waited for separately from the controller's details, since the
        // cells are read from the model.
        ASSERT_TRUE(settleUntil([&] { return area->table()->model()->rowCount() == 2; }));
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            ASSERT_NO_FATAL_FAILURE(allCellsInView(area, row));
        }
        scrollIntoView(area);
        settle();
        screenshot(QStringLiteral("journey_refund_report_rows"));
    }

    // Each export is read back from the file the program says it saved.
    report()->exportFolder = m_exports.path();
    // Chooses an export from the page's menu and returns the bytes of the saved file. It returns a
    // value, so its checks are EXPECTs, and an export that fails shows up as several failures and
    // not as one.
    const auto exported = [&](const QString& entry, const QString& suffix) {
        // A finished export is recognised by its path differing from the one before. If the wait
        // runs out, the old path remains, and the suffix check then catches a file left from
        // another format.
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
    // The CSV holds more than the table, so only lines after the "REFUND DETAILS" heading count as
    // refund rows. The heading line itself turns the flag on and is not tested as a row.
    const QString csv = QString::fromUtf8(exported(QStringLiteral("ExportCSV"), QStringLiteral("csv")));
    QStringList rows;
    bool inDetails = false;
    for (const QString& line : csv.split(QLatin1Char('\n'))) {
        // An order number may stand bare or in quotes. The comma or closing quote after it is part
        // of the match, so order 12 is found in "12,..." but not in "120,...".
        if (line.contains(QStringLiteral("REFUND DETAILS")))
            inDetails = true;
        else if (inDetails
                 && (line.startsWith(QString::number(partNumber) + u',') || line.startsWith(QString::number(wholeNumber) + u',')
                     || line.startsWith(u'"' + QString::number(partNumber) + u'"')
                     || line.startsWith(u'"' + QString::number(wholeNumber) + u'"')))
            rows << line.trimmed();
    }
    // Exactly two rows: a refund left out or written twice both fail here.
    ASSERT_EQ(rows.size(), 2) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Damaged item"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Quality Issue"))) << csv.toStdString();

    // The workbook is read back by the sheet's name, so a renamed sheet fails as well as an
    // unreadable file.
    const auto sheet =
        xlsx_reader::readSheet(exported(QStringLiteral("ExportExcel"), QStringLiteral("xlsx")), QStringLiteral("Refund Report"));
    ASSERT_EQ(sheet.failure, xlsx_reader::Failure::None);
    // Rows are counted by an exact match of their first cell, so headings and totals around the
    // table are passed over and a repeated refund would make the count 3.
    int matched = 0;
    for (const auto& row : sheet.rows)
        if (!row.cells.empty() && (row.cells[0] == QString::number(partNumber) || row.cells[0] == QString::number(wholeNumber)))
            ++matched;
    EXPECT_EQ(matched, 2);

    // The PDF is checked through its extracted text. The two reasons stand for the two refunds, as
    // each was given to only one of them.
    const auto pdf = testsupport::readPdf(exported(QStringLiteral("ExportPDF"), QStringLiteral("pdf")));
    const std::string text = testsupport::joinedLines(pdf.lines);
    EXPECT_NE(text.find("Damaged item"), std::string::npos) << text;
    EXPECT_NE(text.find("Quality Issue"), std::string::npos) << text;

    // The zero state's texts as the page shows them.
    const auto zeroTexts = [&] {
        // Joins the visible, non-empty labels of the zero state. With no zero state on the page
        // the result is empty, so the waits below keep going until it appears.
        QStringList texts;
        if (QWidget* zero = shown(QStringLiteral("reportNoRecords")))
            for (QLabel* l : zero->findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty())
                    texts << l->text();
        return texts.join(u'|');
    };
    // A search that matches no refund: the zero state names the filter; the figures go.
    typeInto(QStringLiteral("refundReportSearchField"), QStringLiteral("999999"));
    ASSERT_TRUE(settleUntil([&] {
        return zeroTexts().contains(QString::fromUtf8(
            "No refunds match the current search or reason filter. Clear search or set Reason to \u201cAll reasons\u201d."));
    })) << zeroTexts().toStdString();
    // The labels come in the order of the widget's children, so `startsWith` also checks that the
    // heading leads.
    EXPECT_TRUE(zeroTexts().startsWith(QStringLiteral("No data for this period"))) << zeroTexts().toStdString();
    EXPECT_TRUE(zeroTexts().contains(QStringLiteral("Tip: Use Refresh after changing the period.")));
    // The figure must be gone altogether, not left at 0 or at the count from before the search.
    EXPECT_EQ(shown(QStringLiteral("refundReportFigureCount")), nullptr);
    screenshot(QStringLiteral("journey_refund_report_no_match"));
    // The search is cleared and both refunds are back before the period changes, so that an empty
    // result below can come only from the chosen days.
    typeInto(QStringLiteral("refundReportSearchField"), QString());
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundReportFigureCount")) == QStringLiteral("2"); }));

    // Custom days through the range dialog: yesterday alone holds none of today's refunds, and
    // the back end's answer says so; today alone holds both.
    const QDate today = BusinessDateTime::today();
    // Opens the range dialog from the custom period button and saves two days. The first tap sets
    // the start and the second the end, so tapping one day twice gives a range of that single day.
    const auto pickDays = [&](QDate first, QDate last) {
        click(shown(QStringLiteral("refundReportPeriod_4")));
        // The cast goes by the widget's name alone and is not checked at run time; the assertion
        // after it covers only a dialog that did not open.
        auto* dialog = static_cast<kit::DateRangePickerDialog*>(shown(QStringLiteral("dateRangePicker")));
        ASSERT_NE(dialog, nullptr);
        dialog->tapDay(first);
        dialog->tapDay(last);
        click(shown(QStringLiteral("dateRangeSave")));
    };
    // Both refunds were made today, so yesterday alone must be empty. The text waited for is the
    // one for an empty range, which differs from the one for a search without matches.
    ASSERT_NO_FATAL_FAILURE(pickDays(today.addDays(-1), today.addDays(-1)));
    ASSERT_TRUE(settleUntil([&] {
        return zeroTexts().contains(QStringLiteral("There are no refunds in the selected date range for this tab."));
    })) << zeroTexts().toStdString();
    EXPECT_EQ(report()->dateRange.value().kind, DateRangeKind::custom);
    // The range covers the whole day in the business's zone, from its first moment to its last.
    // Bounds taken in the machine's zone would differ wherever the two zones do.
    EXPECT_EQ(report()->dateRange.value().start, today.addDays(-1).startOfDay(BusinessDateTime::zone()));
    EXPECT_EQ(report()->dateRange.value().end, today.addDays(-1).endOfDay(BusinessDateTime::zone()));
    // The C locale gives English month names whatever the machine's language. A single day is
    // still written as a range, with the same date on both sides of the dash.
    EXPECT_EQ(shownLabelText(QStringLiteral("refundReportPeriodLine")),
              QLocale::c().toString(today.addDays(-1), QStringLiteral("dd MMM yyyy")) + QStringLiteral(" \u2013 ")
                  + QLocale::c().toString(today.addDays(-1), QStringLiteral("dd MMM yyyy")));
    screenshot(QStringLiteral("journey_refund_report_custom_empty"));
    // Choosing today proves that the empty result came from the dates and that the page recovers
    // from its zero state.
    ASSERT_NO_FATAL_FAILURE(pickDays(today, today));
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundReportFigureCount")) == QStringLiteral("2"); }))
        << zeroTexts().toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundReportFigureNet")), QStringLiteral("Rs. ") + QString::number(qint64(net)));
    EXPECT_TRUE(shown<QAbstractButton>(QStringLiteral("refundReportPeriod_4"))->isChecked());
}

// One of two half Mutton Karahis back: the order line is named by its product ("Mutton Karahi")
// with its size in its variant ("Portion(Half)"), so the refund desk, what the back end records,
// the refund report's row and its CSV and PDF name the line once, "Mutton Karahi - Half". Two
// halves at 1,450 in cash with 16 % tax: 2,900 + 464 = 3,364; one back: 1,450 + 232 = 1,682.
TEST_F(RefundReportJourney, ASizedLineIsNamedOnceAtTheDeskInTheReportAndInItsFiles)
{
    // Only the fields that differ from the usual sale are set. The quantity keeps its default,
    // which is the two halves counted in the total checked at the desk.
    e2e::TillSale halves;
    halves.productId = "prd-016";
    halves.productName = "Mutton Karahi";
    halves.variantKey = "Portion(Half)";
    halves.unitPrice = 1450;
    const auto [id, number] = deliveredSale(halves);
    // Without an order number the desk would have nothing to pick.
    ASSERT_GT(number, 0);
    const QString once = QStringLiteral("Mutton Karahi - Half");

    // ---- the desk ----
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundLine0Name")), once);
    // Before a type is chosen the desk shows the refund of the whole order, tax included, with two
    // decimals.
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAmountValue")), QStringLiteral("3364.00"));
    EXPECT_EQ(shown(QStringLiteral("refundTaxValue")), nullptr) << "the desk's figures are the refund, add-ons and net";
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundType"), QStringLiteral("partial")));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Damaged item")));
    // The line's control is waited for again once the type and the reason are chosen, so that the
    // click below has a control in sight to press.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    // Including the line takes one half of the two, not the whole line: the amount goes from 0.5
    // of nothing chosen to 1450 plus its 232 of tax, which is what the wait expects.
    click(shown(QStringLiteral("refundLine0Include")));
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundAmountValue")) == QStringLiteral("1682.00"); }))
        << shownLabelText(QStringLiteral("refundAmountValue")).toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundLine0Name")), once);
    screenshot(QStringLiteral("journey_refund_desk_sized_line"));
    // The refund exists at the back end only once this has gone through; everything below reads
    // its record.
    ASSERT_NO_FATAL_FAILURE(confirmPressedTwice(QStringLiteral("processRefundButton")));

    // ---- what the back end recorded: the product's name, the size in the variant ----
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    // The record is read from the back end and not from the app, so it shows what was stored and
    // not what the desk displayed.
    ASSERT_TRUE(refund.is_object()) << boost::json::serialize(refund);
    // The refunded amount already includes the tax, so `refundTax` is a part of the 1682 and not
    // an addition to it.
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 1682);
    EXPECT_EQ(refund.at("refundTax").to_number<int64_t>(), 232);
    ASSERT_EQ(refund.at("refundLines").as_array().size(), 1u);
    const auto& line = refund.at("refundLines").as_array()[0];
    EXPECT_EQ(line.at("productId").as_string(), "prd-016");
    EXPECT_EQ(line.at("variantKey").as_string(), "Portion(Half)");
    // The record may leave the name out. When it is there, it must be the product's name alone,
    // since the size is carried by the variant key.
    if (const auto* name = line.as_object().if_contains("name")) {
        EXPECT_EQ(name->as_string(), "Mutton Karahi");
    }

    // ---- the refund report and its files ----
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
        return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportCard_refund"));
    }));
    click(shown(QStringLiteral("reportCard_refund")));
    // The order of the conditions matters: `report()` is tested before it is used, so the details
    // are not read through a null pointer while the page is still opening.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_REFUND_WEB && report() && report()->details.value().size() == 1u; }))
        << route().toStdString() << " " << toastText().toStdString();
    // The summary puts the quantity and the disposition after the name, so comparing the whole
    // text also shows that nothing else slipped in between.
    const QString summary = RefundReportWebController::linesSummary(report()->details.value()[0]);
    EXPECT_EQ(summary, once + QStringLiteral(" x1 (inventory)")) << summary.toStdString();
    report()->exportFolder = m_exports.path();
    // Works by the change of `lastExportPath`, so the CSV and the PDF must be saved under
    // different paths for the second wait to end.
    const auto exported = [&](const QString& entry) {
        const QString before = report()->lastExportPath;
        chooseFromBarMenu(QStringLiteral("refundReportMenu"), entry);
        EXPECT_TRUE(settleUntil([&] { return report()->lastExportPath != before; })) << entry.toStdString();
        QFile file(report()->lastExportPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << report()->lastExportPath.toStdString();
        return file.readAll();
    };
    const QString csv = QString::fromUtf8(exported(QStringLiteral("ExportCSV")));
    const QString pdf = QString::fromStdString(testsupport::joinedLines(testsupport::readPdf(exported(QStringLiteral("ExportPDF"))).lines));
    // Both files go through the same checks, and the trace tells which of them failed.
    for (const auto& [file, text] : {std::pair{"CSV", csv}, std::pair{"PDF", pdf}}) {
        SCOPED_TRACE(file);
        // The joined name must be there, and the two texts below must not: either would mean that
        // the raw variant key had reached the file.
        EXPECT_TRUE(text.contains(once)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("(Half) -"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Portion("))) << text.toStdString();
    }
}

// A refund of one burger with the other replaced: its row opens into its two lines, and its detail
// shows the back end's record and, read from the back end, the order as it was placed with the tax
// the refund did not give back.
TEST_F(RefundReportJourney, ARefundWithAReplacementOpensIntoItsLinesAndItsDetailReadsTheOrder)
{
    const auto [id, number] = deliveredSale();
    // Posted directly, because `refundAtTill` sends no replacement lines. The refunded burger goes
    // back to stock and the replaced one is waste, so the two opened lines can be told apart by
    // their disposition.
    const boost::json::value body{
        {"businessId", "biz-demo-001"},
        {"type", "partial_with_replacement"},
        {"reason", "Wrong product delivered"},
        {"refundLines",
         {{{"productId", "prd-001"},
           {"variantKey", ""},
           {"qty", 1},
           {"disposition", "inventory"},
           {"inventoryQty", 1},
           {"wasteQty", 0}}}},
        {"replacementLines", {{{"productId", "prd-001"}, {"variantKey", ""}, {"qty", 1}, {"disposition", "waste"}}}}};
    const auto [status, reply] = till().call("POST", QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"), &body);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::value refund = reply.at("data").at("refund");
    // The order's own first line supplies the name, quantity and total expected on the page.
    // `soldLine` refers into `sold`, so `sold` has to stay alive for the rest of the test.
    const boost::json::value sold = get(QStringLiteral("pos/orders/") + id);
    const auto& soldLine = sold.at("lines").as_array().at(0);

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
        return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportCard_refund"));
    }));
    click(shown(QStringLiteral("reportCard_refund")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::REPORTING_REFUND_WEB
            && shownLabelText(QStringLiteral("refundReportFigureCount")) == QStringLiteral("1");
    })) << toastText().toStdString();

    // The refund's row, and a press on one of the controls drawn in its order cell before the number.
    grid::DataTableArea* area = nullptr;
    // The row is found by the order number as the app writes it, since that is the text its first
    // cell shows.
    const QString orderCell = AppUtils::formatDatabaseNumber(number);
    // Finds the table and the row afresh on each call, because both may change as the page
    // updates. It also sets `area`, so it must have succeeded before `area` is used; -1 means that
    // the table or the row is not there.
    const auto refundRow = [&]() -> int {
        area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("refundReportTable")));
        if (!area)
            return -1;
        QAbstractItemModel* m = area->table()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == orderCell)
                return r;
        return -1;
    };
    // Returns false, without clicking, when the row or the control is missing, so the caller's
    // assertion reports it. In this order cell control 0 opens the row and control 1 opens the
    // detail.
    const auto press = [&](int control) {
        const int row = refundRow();
        if (row < 0)
            return false;
        QTableView* t = area->table();
        const QModelIndex cellIndex = t->model()->index(row, 0);
        // Scrolling comes before the geometry is asked for: `visualRect` is relative to the
        // viewport, so a rectangle taken earlier would point to the wrong place.
        t->scrollTo(cellIndex);
        settle();
        const std::optional<grid::GridCell> cell = grid::gridCellAt(cellIndex);
        const auto* actions = cell ? std::get_if<grid::ActionsCell>(&cell->content) : nullptr;
        // The rectangles come from the delegate that draws the controls, so the click follows the
        // drawing. A cell that holds no controls gives an empty list, which the size check below
        // turns into false.
        const std::vector<QRect> rects =
            actions ? area->cellDelegate()->actionRects(t->visualRect(cellIndex), *actions) : std::vector<QRect>{};
        if (int(rects.size()) <= control)
            return false;
        // The controls are painted and are not widgets of their own, so the click goes to the
        // viewport at the middle of the control.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rects[size_t(control)].center());
        settle();
        return true;
    };
    ASSERT_TRUE(settleUntil([&] { return refundRow() >= 0; }));
    // Closed, the row sums up its contents: one refunded and one replacement line make "2 lines".
    EXPECT_EQ(area->table()->model()->index(refundRow(), 7).data().toString(), QStringLiteral("2 lines"));
    {
        SCOPED_TRACE("closed");
        ASSERT_NO_FATAL_FAILURE(allCellsInView(area, refundRow()));
    }
    ASSERT_TRUE(press(0)) << "the row opens";
    // Opened, the refund's row is followed by its two lines, so a refund in row 0 needs at least 3
    // rows.
    ASSERT_TRUE(settleUntil([&] { return refundRow() >= 0 && area->table()->model()->rowCount() >= refundRow() + 3; }));
    // Taken again after opening; the rows below are counted from this one.
    const int row = refundRow();
    QAbstractItemModel* m = area->table()->model();
    // Opened, the refund's row still shows all eight cells, its type and its "—" for the lines
    // included, and so do the rows of its lines. The refund's reason keeps to its one line and
    // may be cut there (it reads whole on hover) when the opened lines' labels need the room.
    EXPECT_EQ(m->index(row, 1).data().toString(), QStringLiteral("Replace"));
    // The "2 lines" of the closed row gives way to a dash, as the lines themselves now stand below
    // it.
    EXPECT_EQ(m->index(row, 7).data().toString(), QStringLiteral("\u2014"));
    // The trace gives the distance from the refund's row: 0 is the refund, 1 the refunded line and
    // 2 the replacement.
    for (const int shownRow : {row, row + 1, row + 2}) {
        SCOPED_TRACE(shownRow - row);
        ASSERT_NO_FATAL_FAILURE(allCellsInView(area, shownRow, shownRow == row ? QStringList{QStringLiteral("reason")} : QStringList{}));
    }
    const QString name = QString::fromStdString(std::string(soldLine.at("name").as_string()));
    // The refunded line comes before the replacement, and only the replacement carries the word
    // "replace" before the product's name.
    EXPECT_EQ(m->index(row + 1, 0).data().toString(), QStringLiteral("\u2022 ") + name);
    // The opened lines share the table's columns with the refunds but fill them differently:
    // column 6 holds a refund's date and a line's quantity.
    EXPECT_EQ(m->index(row + 1, 6).data().toString(), QStringLiteral("Qty 1"));
    EXPECT_EQ(m->index(row + 2, 0).data().toString(), QStringLiteral("\u2022 replace ") + name);
    EXPECT_TRUE(m->index(row + 2, 5).data().toString().startsWith(QStringLiteral("waste"))) << "the replaced burger was wasted";
    // Where each opened line went and what it was worth are in sight, not only on hover.
    const auto* cells = area->cellDelegate();
    QHeaderView* header = area->table()->horizontalHeader();
    for (const int line : {row + 1, row + 2})
        for (const int column : {0, 5}) { // the line's label; its disposition and amount
            EXPECT_FALSE(header->isSectionHidden(column)) << column;
            const std::optional<grid::GridCell> cell = grid::gridCellAt(m->index(line, column));
            ASSERT_TRUE(cell.has_value());
            EXPECT_FALSE(cells->cutsText(*cell, header->sectionSize(column)))
                << grid::GridCellDelegate::cellText(*cell).toStdString();
        }
    // The page scrolled down to the opened row, as a person reads its lines.
    for (QWidget* w = area->parentWidget(); w; w = w->parentWidget())
        if (auto* page = qobject_cast<QScrollArea*>(w))
            page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    settle();
    screenshot(QStringLiteral("journey_refund_report_lines_open"));

    // Its detail: the record as the back end keeps it, and the order read from it.
    ASSERT_TRUE(press(1)) << "the detail opens";
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundDetail")) != nullptr; }));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailOrder")), AppUtils::formatOrderNumberWithHash(number));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailType")), QStringLiteral("Partial + replacement"));
    // The pop-up's money reads as the record's number with its fraction, without group commas.
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailMoneyRefunded")),
              QStringLiteral("Rs. %1.0").arg(refund.at("refundAmount").to_number<int64_t>()));
    // The amounts are whole numbers in the record, and the pop-up adds a fraction: 650 reads "Rs.
    // 650.0".
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailMoneyNet")),
              QStringLiteral("Rs. %1.0").arg(refund.at("netRefund").to_number<int64_t>()));
    // Only the start is compared, so the label may say more after the name.
    EXPECT_TRUE(shownLabelText(QStringLiteral("refundDetailProcessedBy"))
                    .startsWith(QString::fromStdString(std::string(refund.at("processedBy").at("name").as_string()))));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailRefundedCount")), QStringLiteral("1 line"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailReplacementCount")), QStringLiteral("1 line"));
    // The pop-up opens with the refund's own record and fills in the order once it has been read,
    // so the status is compared only after the loading text is gone.
    ASSERT_TRUE(
        settleUntil([&] { return shownLabelText(QStringLiteral("refundDetailOrderStatus")) != QStringLiteral("Loading…"); }));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailOrderStatus")),
              QString::fromStdString(std::string(get(QStringLiteral("pos/orders/") + id).at("status").as_string())));
    // The customer may be absent, null, without a name or with an empty one. `customer` stays
    // empty in each of these cases, and the pop-up is then expected to show the walk-in text.
    std::string customer;
    if (const auto* buyer = sold.as_object().if_contains("customer"); buyer && buyer->is_object())
        if (const auto* named = buyer->as_object().if_contains("name"); named && named->is_string())
            customer = std::string(named->as_string());
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailCustomer")),
              customer.empty() ? QStringLiteral("Walkin Customer") : QString::fromStdString(customer));
    // The tabs are numbered from 0 and the order's lines from 1, so this opens the second tab, and
    // OrderLine1 there is the line at index 0 of the order.
    click(QStringLiteral("refundDetailTab_1"));
    // An empty quantity means that the order's lines are not shown yet; if they never come, the
    // failure prints the pop-up's own error text.
    ASSERT_TRUE(settleUntil([&] { return !shownLabelText(QStringLiteral("refundDetailOrderLine1Qty")).isEmpty(); }))
        << shownLabelText(QStringLiteral("refundDetailOrderError")).toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailOrderLine1Label")), name);
    // The quantity and the amount are those of the order's line, not of the one burger refunded
    // from it.
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailOrderLine1Qty")),
              QStringLiteral("Qty ") + QString::number(soldLine.at("qty").to_number<int64_t>()));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDetailOrderLine1Amount")),
              QStringLiteral("Rs. %1.0").arg(soldLine.at("lineTotal").to_number<int64_t>()));
    // Tax goes back with the items it was charged on, and the bill charged nothing else: no note.
    EXPECT_EQ(shown(QStringLiteral("refundDetailNotRefunded")), nullptr)
        << shownLabelText(QStringLiteral("refundDetailNotRefunded")).toStdString();
    screenshot(QStringLiteral("journey_refund_detail_order_items"));
}

// The demo restaurant with one refund recorded at 03:40 of the business's today (the date of `start`): 22:40 UTC of the
// day before, in its UTC+5 zone. The business's today, as "yyyy-MM-dd", in `day`.
QString seedWithARefundJustAfterMidnight(QString* day, const QDateTime& start)
{
    // Static, so that the directory outlives this call: the back end is given the path and reads
    // the file after the function has returned.
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    QByteArray zoneName;
    // The zone is taken from the fixture's own business record, so the seeded time follows the
    // zone the back end will use for that business.
    for (const auto& b : seed.at("businesses").as_array())
        if (b.at("id").as_string() == "biz-demo-001")
            zoneName = QByteArray(b.at("timezone").as_string().c_str());
    const QTimeZone zone(zoneName);
    // A business that was not found leaves the name empty, which gives an invalid zone and ends
    // here as well, before `day` is set.
    if (!zone.isValid())
        return {};
    // The business's today where the journey's clocks start (11:00 there): 03:40 is already past.
    const QDate today = start.toTimeZone(zone).date();
    // If the business's today is 10 May, the stamp is 22:40 on 9 May in UTC while `day` stays 10
    // May. The trend has to choose between these two days.
    const QDateTime at = QDateTime(today, QTime(3, 40), zone).toUTC();
    *day = today.toString(QStringLiteral("yyyy-MM-dd"));
    // Written in UTC with milliseconds, so the text ends in "T22:40:00.000Z".
    const std::string stamp = at.toString(Qt::ISODateWithMs).toStdString();
    // One burger at 650 with no tax or add-ons, so the line's total, the refunded amount, the net
    // and the payout below all agree at 650.
    const boost::json::value line{{"productId", "prd-001"}, {"variantKey", ""},      {"name", "Classic Beef Burger"},
                                  {"qty", 1},               {"unitPrice", 650},     {"lineTotal", 650},
                                  {"disposition", "inventory"}, {"inventoryQty", 1}, {"wasteQty", 0}};
    // Replaces whatever refunds the fixture had, so this is the only one the back end starts with
    // and the report's count must be 1.
    seed.as_object()["refunds"] = boost::json::array{boost::json::object{
        {"id", "rfd-after-midnight"},
        {"orderId", "pos-after-midnight"},
        {"orderNo", 77},
        {"businessId", "biz-demo-001"},
        {"type", "partial"},
        {"refundLines", boost::json::array{line}},
        {"replacementLines", boost::json::array{}},
        {"addOnLines", boost::json::array{}},
        {"refundAmount", 650},
        {"addOnAmount", 0},
        {"netRefund", 650},
        {"customerPaymentDue", 0},
        {"customerPayment", {{"amount", 0}, {"method", ""}, {"status", "not_required"}, {"txnRef", ""}}},
        {"payout", {{"amount", 650}, {"method", "CASH"}}},
        {"reason", "Damaged item"},
        {"notes", ""},
        {"processedBy", {{"id", "usr-owner-001"}, {"name", "Demo Owner"}, {"role", "SUPER_ADMIN"}}},
        {"refundedAt", stamp},
        {"createdDate", stamp}}};
    const QString path = folder.path() + QStringLiteral("/refund_after_midnight.json");
    // The file is closed when `out` goes out of scope on return, so its contents are complete
    // before the path is used.
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray::fromStdString(boost::json::serialize(seed))) <= 0)
        return {};
    return path;
}

// Starts the back end from the seeded file in place of a refund made during the test, because the
// refund must carry a time earlier than the journey's start.
class RefundTrendJourney : public RefundReportJourney {
protected:
    // The default argument lets TEST_F build the fixture without arguments. The same `start` sets
    // the back end's clock and the seed's today; two separate readings could fall on different
    // days.
    explicit RefundTrendJourney(const QDateTime& start = journey::businessMorning())
        : RefundReportJourney(testsupport::LocalBackend::Options{.clockAt = start, .fixture = seedWithARefundJustAfterMidnight(&m_day, start)})
    {}
    // Static because it is filled while the base class is still being constructed, when an
    // ordinary member of this class would not exist yet.
    static inline QString m_day;
};

TEST_F(RefundTrendJourney, ARefundJustAfterTheBusinesssMidnightIsOnItsDayInTheTrend)
{
    // Still empty if the seed could not be prepared as far as the business's day, so the test
    // stops here and not at a puzzling comparison later.
    ASSERT_FALSE(m_day.isEmpty());
    const QString utcDay = QDate::fromString(m_day, QStringLiteral("yyyy-MM-dd")).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // What the back end recorded: the refund's UTC stamp is on the day before the business's.
    const boost::json::value records = get(QStringLiteral("pos/refunds?businessId=biz-demo-001"));
    // With a single refund on record, each day in the trend can come only from that one.
    ASSERT_EQ(records.at("records").as_array().size(), 1u) << boost::json::serialize(records);
    const QString stamp = QString::fromStdString(std::string(records.at("records").at(0).at("refundedAt").as_string()));
    // The ground for the whole test: if the stamp fell on the business's own day, grouping by UTC
    // would give the same answer and the trend would prove nothing.
    ASSERT_TRUE(stamp.startsWith(utcDay + QStringLiteral("T22:40"))) << stamp.toStdString();

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
        return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportCard_refund"));
    }));
    click(shown(QStringLiteral("reportCard_refund")));
    // Reads the days from the labels on the chart's horizontal axis, as the chart describes
    // itself. The card is found by its type among the page's visible widgets, and the result is
    // empty until the card, its chart and the chart's view all exist.
    const auto trendDays = [&]() -> std::vector<QString> {
        QWidget* page = shown(QStringLiteral("RefundReportWebView"));
        QdTrendChartCard* trend = nullptr;
        for (QWidget* w : page ? page->findChildren<QWidget*>() : QList<QWidget*>())
            if (auto* card = dynamic_cast<QdTrendChartCard*>(w); card && card->isVisible())
                trend = card;
        if (!trend || !trend->chart() || !trend->chart()->chartView())
            return {};
        std::vector<QString> days;
        for (const QdAxisLabel& label : trend->chart()->chartView()->description().xLabels)
            days.push_back(label.text);
        return days;
    };
    // The figure and the chart are both waited for, as the labels are read straight after this.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::REPORTING_REFUND_WEB && shownLabelText(QStringLiteral("refundReportFigureCount")) == QStringLiteral("1")
            && !trendDays().empty();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    QStringList days;
    for (const QString& d : trendDays())
        days << d;
    // The whole list is compared, so the UTC day fails the test both in place of the business's
    // day and beside it.
    EXPECT_EQ(days.join(u',').toStdString(), m_day.toStdString()) << "not on the UTC day " << utcDay.toStdString();
    // The row's date is the business's 03:40 of the same day.
    auto* area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("refundReportTable")));
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(settleUntil([&] { return area->table()->model()->rowCount() == 1; }));
    // The table turns the same UTC stamp back into the business's time, so the row shows 03:40 on
    // `m_day` and not 22:40 on the day before.
    EXPECT_EQ(area->table()->model()->index(0, 6).data().toString(),
              QDate::fromString(m_day, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd MMM yyyy")) + QStringLiteral(", 03:40 AM"));
    screenshot(QStringLiteral("journey_refund_report_trend_business_day"));
}

} // namespace
