// The A4 invoice across page breaks, read back from the PDF.
#include "app/core/printing/order_invoice.h"
#include "app/core/printing/pdf_writer.h"
#include "poppler_tools.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "receipt_fixture.h"
#include "support/measured_text.h"

#include <gtest/gtest.h>

// The printing names are taken in here only: the area's files share one compilation unit.
namespace order_invoice_cases {
using namespace printing;
// Ours, not the port of the same name that the coordinator calls.
using printing::PrintDataUtil;

namespace {

// Builds a cart of `lineCount` products named Item0, Item1 and so on, each at 10 with quantity 1.
// Products and deals are cleared, while the rest of the fixture's order stays, so its removed
// items are still listed even when `lineCount` is 0.
Order invoiceOrder(int lineCount)
{
    Order order = receipttest::order(42, QStringLiteral("16"));
    order.cart.productsList.clear();
    order.cart.dealsList.clear();
    for (int i = 0; i < lineCount; ++i)
        order.cart.productsList.push_back(receipttest::product(QStringLiteral("Item%1").arg(i), 10, 1));
    // The subtotal comes from the cart code, not a literal, so it follows `lineCount`. The
    // adjustments in the next line net to +120, which puts the grand total 120 above the subtotal.
    order.cart.productsTotalAmount = PosCartCalculations::productsSubtotal(order.cart.productsList, order.cart);
    order.cart.cartGrandTotalAmount = order.cart.productsTotalAmount - 200 + 150 + 50 + 120;
    return order;
}

// Matches from the start of a line, which keeps "TOTAL Rs." from matching the "SUB TOTAL Rs." row.
// An empty list gives false.
bool containsPrefix(const QStringList& lines, const QString& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); });
}

class OrderInvoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The translations are one instance shared by the whole test process. Clearing them before
        // installing keeps the printed labels independent of what an earlier test left there.
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
};

TEST_F(OrderInvoiceTest, PagesCarryLetterheadAndHeadingAndOnlyTheLastCarriesTotals)
{
    struct Case {
        int lines;
        int logicalPages;
    };
    // These cases sit on the page boundary: 25 lines still make one logical page, the 26th starts
    // a second, and an order without lines still takes one page.
    for (const Case& c : {Case{0, 1}, Case{25, 1}, Case{26, 2}}) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(OrderInvoice::pageCount(c.lines), c.logicalPages);
        const Order order = invoiceOrder(c.lines);
        const MeasuredDocument measured =
            measure(OrderInvoice::build(order, ReceiptBusiness::fromOrder(order, {}), OrderInvoice::loadLogo()));
        // `file` owns the temporary directory that holds the PDF, so it must outlive the poppler
        // calls that take `file.path`.
        popplertest::PdfFile file(writePdf(measured));
        const int sheets = popplertest::pageCount(file.path);
        ASSERT_EQ(sheets, int(measured.pages.size()));
        // A logical page may take more than one sheet once measured, so `pageCount` is a lower
        // bound here, while the PDF must match the measured pages exactly.
        ASSERT_GE(sheets, c.logicalPages);
        const QSizeF size = popplertest::pageSize(file.path);
        // A4 in points: 210 mm / 25.4 * 72 = 595.28 and 297 mm / 25.4 * 72 = 841.89.
        EXPECT_NEAR(size.width(), 595.28, 0.005);
        EXPECT_NEAR(size.height(), 841.89, 0.005);

        // Declared outside the sheet loop so that the numbering runs on across page breaks; a line
        // dropped, repeated or moved at a break then shows as a wrong item number.
        int nextItem = 0;
        int removedSheets = 0;
        for (int s = 1; s <= sheets; ++s) {
            const QStringList lines = popplertest::textLines(file.path, s, s);
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_TRUE(lines.first().startsWith(QStringLiteral("INVOICE"))) << lines.first().toStdString();
            EXPECT_TRUE(containsPrefix(lines, QStringLiteral("Saffron House")));
            // The order number is padded to six digits, 42 to 000042. The joined text is searched
            // too because the number may share its row with other text.
            EXPECT_TRUE(containsPrefix(lines, QStringLiteral("INVOICE NO: 000042"))
                        || lines.join(' ').contains(QStringLiteral("INVOICE NO: 000042")));
            const bool last = s == sheets;
            // Comparing with `last` checks both ways: the totals are missing from the earlier
            // sheets and present on the final one.
            EXPECT_EQ(containsPrefix(lines, QStringLiteral("TOTAL Rs.")), last);
            EXPECT_EQ(lines.join(' ').contains(QStringLiteral("SUB TOTAL Rs. %1").arg(order.cart.productsTotalAmount)), last);
            for (const QString& line : lines) {
                if (line.startsWith(QStringLiteral("Item"))) {
                    // The columns are name, unit price, quantity and line price, so the fourth
                    // item must read "Item3 10 1 10".
                    EXPECT_EQ(line, QStringLiteral("Item%1 10 1 10").arg(nextItem++));
                }
            }
            // This sheet's items have already been counted above, so the check inside fails if a
            // later sheet still has items to list.
            if (lines.contains(QStringLiteral("Salad (Removed x2)"))) {
                ++removedSheets;
                EXPECT_EQ(nextItem, c.lines) << "removed lines come after every line";
            }
        }
        EXPECT_EQ(nextItem, c.lines);
        EXPECT_EQ(removedSheets, 1);
        // Every sheet that lists lines also shows the table heading above them.
        for (int s = 1; s <= sheets; ++s) {
            const QStringList lines = popplertest::textLines(file.path, s, s);
            if (containsPrefix(lines, QStringLiteral("Item"))) {
                EXPECT_TRUE(lines.contains(QStringLiteral("DESCRIPTION UNIT PRICE QTY PRICE")));
            }
        }
    }
}

TEST_F(OrderInvoiceTest, JobNameAndNumberOfAnOrderWithoutSerial)
{
    Order order = invoiceOrder(1);
    // A serial number of -1 stands for an order without one. The heading then prints dashes, while
    // the job name keeps the raw number.
    order.serialNo = -1;
    EXPECT_EQ(OrderInvoice::jobName(order), QStringLiteral("invoice_-1"));
    const QStringList lines =
        testsupport::textLines(measure(OrderInvoice::build(order, ReceiptBusiness::fromOrder(order, {}), {})).pages[0]);
    EXPECT_TRUE(lines.join(' ').contains(QStringLiteral("INVOICE NO: -----")));
    EXPECT_FALSE(lines.join(' ').contains(QStringLiteral("INITIAL PAYMENT"))); // no number: no initial payment row
}

// The invoice's money ends with its total: whatever the back end recorded as handed over, given
// back or still to take, no row of it is printed; a part payment shows its initial payment.
TEST_F(OrderInvoiceTest, TheTotalEndsTheMoneyWhateverWasRecordedAsHandedOver)
{
    struct Case {
        const char* name;
        const char* type;
        int64_t total, settlement, paid, change;
        QStringList shown;
    };
    // In the first case 3000 - 2552 = 448 is recorded as change, in the third 3052 - 2552 = 500
    // separates total and settlement, and in the last 2552 - 500 = 2052 is still open. None of
    // these differences may appear as a row.
    const Case cases[] = {
        {"more recorded as handed over than the total", "FULL", 2552, 2552, 3000, 448, {"TOTAL Rs. 2552"}},
        {"the exact amount", "FULL", 2552, 2552, 2552, 0, {"TOTAL Rs. 2552"}},
        {"a settlement below the total", "FULL", 3052, 2552, 2552, 0, {"TOTAL Rs. 3052"}},
        {"part-paid: its initial payment says it", "PARTIAL", 2552, 500, 500, 0, {"INITIAL PAYMENT Rs. 500", "TOTAL Rs. 2552"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order = invoiceOrder(2);
        order.id = QStringLiteral("pos-1");
        order.paymentType = QString::fromLatin1(c.type);
        // Set directly, so the total has no relation to the two items of 10 in the cart; the test
        // looks at the money rows alone.
        order.cart.cartGrandTotalAmount = c.total;
        order.settlementAmount = c.settlement;
        order.paidAmount = c.paid;
        order.changeAmount = c.change;
        const QStringList lines =
            testsupport::textLines(measure(OrderInvoice::build(order, ReceiptBusiness::fromOrder(order, {}), {})).pages[0]);
        // Joined into one string so that a label and its amount are found together even if the
        // model puts them on separate lines.
        const QString flat = lines.join(' ');
        for (const QString& row : c.shown)
            EXPECT_TRUE(flat.contains(row)) << row.toStdString() << "\n" << flat.toStdString();
        for (const char* row : {"PAID Rs.", "CHANGE", "TO COLLECT"})
            EXPECT_FALSE(flat.contains(QLatin1String(row))) << row << "\n" << flat.toStdString();
    }
}

// The invoice lists what was sold as the roll receipt does: each priced option on a row of its
// own under its line, a sized product with its size after its name, and the rows add up to the
// SUB TOTAL printed under them.
TEST_F(OrderInvoiceTest, OptionsHaveRowsOfTheirOwnAndASizeIsNamedWithItsProduct)
{
    Order order = receipttest::order(42, QStringLiteral("16"));
    // The product itself has price 0 and quantity 0. What was sold sits in its variant, and the
    // expected row takes 1450 and 1 from there.
    Product karahi = receipttest::product(QStringLiteral("Mutton Karahi"), 0, 0);
    karahi.baseCatalogProductName = QStringLiteral("Mutton Karahi");
    CombinedVariant half = receipttest::variant(QStringLiteral("Size(Half)"), 1450, 1);
    half.displayName = QStringLiteral("Half");
    karahi.variations.combinedVariants = {half};
    order.cart.productsList.push_back(karahi);
    // Recomputed after the push, otherwise the subtotal would leave out the 1450 of the added
    // product.
    order.cart.productsTotalAmount = PosCartCalculations::productsSubtotal(order.cart.productsList, order.cart);
    const QStringList lines =
        testsupport::textLines(measure(OrderInvoice::build(order, ReceiptBusiness::fromOrder(order, {}), {})).pages.back());
    QStringList simplified;
    for (const QString& line : lines)
        simplified << line.simplified();
    // Option rows carry the quantity of their line: two burgers with cheese give 50 * 2 = 100, and
    // 240 covers both patties of one burger, so 240 * 2 = 480. All rows add up to 5080.
    const QStringList rows{QStringLiteral("Burger 400 2 800"),       QStringLiteral("+ Cheese 50 2 100"),
                           QStringLiteral("+ 2 x Extra patty 240 2 480"), QStringLiteral("Tea (Large) 150 2 300"),
                           QStringLiteral("Fries [Added] 250 3 750"), QStringLiteral("Mutton Karahi (Half) 1450 1 1450"),
                           QStringLiteral("Family Deal 1200 1 1200")};
    // Starts at -1 so that a row at index 0 passes. `indexOf` also returns -1 for a missing row,
    // so the one comparison catches both a missing row and a wrong order.
    qsizetype at = -1;
    int64_t sum = 0;
    for (const QString& row : rows) {
        const qsizetype found = simplified.indexOf(row);
        EXPECT_GT(found, at) << row.toStdString() << " missing or out of order in\n" << simplified.join(u'\n').toStdString();
        // Keeps the furthest position when a row is missing; taking -1 instead would let later
        // rows pass out of order.
        at = std::max(at, found);
        // The last word of a row is its line price, for example 800 in "Burger 400 2 800".
        sum += row.section(u' ', -1).toLongLong();
    }
    EXPECT_EQ(sum, order.cart.productsTotalAmount);
    EXPECT_TRUE(simplified.join(u' ').contains(QStringLiteral("SUB TOTAL Rs. %1").arg(sum))) << simplified.join(u'\n').toStdString();
    EXPECT_FALSE(simplified.join(u' ').contains(QStringLiteral("Onion"))) << "an option not chosen is not printed";
}

} // namespace

} // namespace order_invoice_cases
