// Long names and large amounts on the printed documents: every text stays inside its cell and
// no amount is broken over two lines or runs into a column rule.
#include "app/core/printing/order_invoice.h"
#include "app/core/printing/payslip.h"
#include "app/core/printing/pdf_font_theme.h"
#include "app/core/printing/pdf_writer.h"
#include "app/core/printing/print_data_util.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "poppler_tools.h"
#include "receipt_fixture.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetricsF>

#include <gtest/gtest.h>

// The printing names are taken in here only: the area's files share one compilation unit.
namespace print_fit_cases {
using namespace printing;
using printing::PrintDataUtil;

namespace {

// A banquet order: long names, a line of eight-digit money.
Order banquetOrder()
{
    // Start from the shared fixture order and override the parts that strain the layout: two long
    // party names and a cart whose second line comes to 999999 * 100 = 99999900.
    Order order = receipttest::order(123456, QStringLiteral("7.25"));
    order.receiverInfo.name = QStringLiteral("Muhammad Abdullah Rehman Siddiqui");
    order.senderInfo.name = QStringLiteral("The Grand Saffron House Banquet and Catering Company");
    order.cart.productsList = {
        receipttest::product(QStringLiteral("Chicken Tikka Masala Family Platter with Garlic Naan"), 12500, 12),
        receipttest::product(QStringLiteral("Wedding"), 999999, 100)};
    // The cart list was replaced above, so the subtotal has to be worked out again, and before the
    // grand total that builds on it.
    order.cart.productsTotalAmount = PosCartCalculations::productsSubtotal(order.cart.productsList, order.cart);
    // The adjustments net to +120, so the grand total is the new subtotal plus 120.
    order.cart.cartGrandTotalAmount = order.cart.productsTotalAmount - 200 + 150 + 50 + 120;
    return order;
}

Payroll executivePayroll()
{
    Payroll r;
    r.id = QStringLiteral("exec");
    // All three sums share one nine-digit value. The parse result is dereferenced unchecked, so
    // the literal must stay a valid decimal.
    r.basicSalary = r.grossSalary = r.netSalary = *Decimal::parse("987654321.99");
    return r;
}

// Checks twice: first on the measured items, where positions are exact, then on the text read back
// from the written PDF, where a broken amount shows up as a split line.
TEST(PrintFit, TextStaysInsideItsCellAndAmountsStayWhole)
{
    // The translations are one shared instance, so they are emptied before the English ones go in.
    // The payslip row expected below depends on the label "Basic Salary".
    fw::Translations::instance().clear();
    l10n::installTranslations();
    const Order order = banquetOrder();
    const ReceiptBusiness business = ReceiptBusiness::fromOrder(order, QStringLiteral("Service"));
    User employee;
    employee.name = QStringLiteral("Ayesha");
    Business shop;
    shop.name = QStringLiteral("Saffron House");
    struct Case {
        const char* name;
        Document document;
        QString wholeRow; // the line of the eight-digit amount, as a reader sees it
    };
    // The same "Wedding" line reads differently per document: the kitchen slip shows the quantity
    // without money. The payslip amount is grouped as 98,76,54,321.99, three digits at the end and
    // pairs before them.
    const Case cases[] = {
        {"customer", PrintDataUtil::customerReceipt(order, business), QStringLiteral("Wedding 999999 100 99999900")},
        {"kitchen", PrintDataUtil::kitchenReceipt(order, business), QStringLiteral("Wedding 100")},
        {"invoice", OrderInvoice::build(order, business, OrderInvoice::loadLogo()),
         QStringLiteral("Wedding 999999 100 99999900")},
        {"payslip", Payslip::build(executivePayroll(), employee, shop, QDateTime(QDate(2026, 4, 2), QTime(10, 0), Qt::UTC)),
         QStringLiteral("Basic Salary Rs. 98,76,54,321.99")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasuredDocument measured = measure(c.document);
        for (const MeasuredPage& page : measured.pages)
            for (const Item& item : page.items) {
                // Frames and rules carry no text, and a blank text has nothing that could leave
                // its cell.
                const auto* text = std::get_if<TextItem>(&item);
                if (!text || text->text.trimmed().isEmpty())
                    continue;
                // Use the font and device of the printing theme, or the width would not be
                // comparable with the positions in the measured document.
                const double width =
                    QFontMetricsF(PdfFontTheme::font(text->style), &PdfFontTheme::pointDevice()).horizontalAdvance(text->text);
                // A hundredth of a point is allowed on either side for rounding.
                EXPECT_GE(text->baseline.x(), text->box.left() - 0.01) << text->text.toStdString();
                EXPECT_LE(text->baseline.x() + width, text->box.right() + 0.01) << text->text.toStdString();
            }
        popplertest::PdfFile file(writePdf(measured));
        const QStringList lines = popplertest::textLines(file.path);
        // The list is searched for a complete line, so an amount broken in two, or one with a
        // neighbour's text run into it, does not match.
        EXPECT_TRUE(lines.contains(c.wholeRow)) << lines.join(u'\n').toStdString();
        // A picture of each, to look at.
        QDir().mkpath(QStringLiteral(MORVESSA_SCREENSHOT_DIR));
        // With -singlefile pdftoppm adds no page number to the name, so a case gives one picture,
        // of the first page.
        popplertest::run(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-singlefile"),
                          file.path, QStringLiteral(MORVESSA_SCREENSHOT_DIR "/fit_") + QString::fromUtf8(c.name)});
    }
}

} // namespace

} // namespace print_fit_cases
