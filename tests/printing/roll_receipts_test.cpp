// The three roll receipts of one order, as measured and as a PDF reader sees them.
#include "app/core/constants/app_enums.h"
#include "app/core/printing/order_invoice.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/pdf_writer.h"
#include "app/core/printing/print_data_util.h"
#include "app/core/printing/print_dialog_port.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/services/receipt_printer_settings.h"
#include "app/core/session/business_context.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/models/business.h"
#include "poppler_tools.h"
#include "printing/printing_fixture.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "receipt_fixture.h"
#include "support/async.h"
#include "support/device_zone.h"
#include "support/measured_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

// The printing names are taken in here only: the area's files share one compilation unit.
namespace roll_receipts_cases {
using namespace printing;
// Ours, not the port of the same name that the coordinator calls.
using printing::PrintDataUtil;

namespace {

// One golden case of the parameterised test: the two inputs the fixture order is built from, then
// the texts that are expected to differ because of them. Everything else on the receipts is fixed
// in expectedCustomer and expectedStation.
struct ReceiptCase {
    const char* name;
    // -1 stands for an order without a number; it prints as "-----", while other numbers are
    // padded with zeros to six digits, so 42 prints as "000042".
    int64_t serialNo;
    // The rate as the order holds it, in text. "-1" means no rate was set and prints as 0%,
    // although the tax amount of 120 is still printed.
    QString taxRate;
    QString number;     // as printed
    QString taxPrinted; // the TAX row's value
    // Whether the INITIAL PAYMENT row is expected. It is false only for the case with serialNo -1.
    bool initialPayment;
};

// Times are printed in the business's wall clock (UTC+5 without a business): 09:05 UTC is 14:05,
// the 24-hour hour with its PM marker after it.
const QString kStamp = QStringLiteral("2026-03-05 14:05:07 PM");
// The start and finish rows leave out the seconds that the stamp carries.
const QString kTime = QStringLiteral("14:05 PM");

// Trims each line and folds runs of white space into one space, so the expected texts don't depend
// on how columns are padded. An empty line stays in the list as an empty string, so the count and
// order of lines are still compared.
QStringList simplified(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << line.simplified();
    return out;
}

// The whole customer receipt, top to bottom. The service charge row is a parameter because its
// label follows the business: the test of another business passes "CORKAGE 50" and reuses all the
// other rows.
QStringList expectedCustomer(const ReceiptCase& c, const QString& serviceChargeRow = QStringLiteral("SERVICE FEE 50"))
{
    // The amounts have to stay consistent when the fixture changes. The rows give 800 + 100 + 480
    // + 300 + 750 + 1200 = 3630, the sub total. Then 3630 - 200 discount + 150 delivery + 50
    // service + 120 tax = 3750, the total. The removed items carry no amount and add nothing.
    QStringList lines{
        QStringLiteral("Saffron House"),
        QStringLiteral("Running Bill"),
        QStringLiteral("Order No: ") + c.number + QStringLiteral(" User: Ayesha"),
        kStamp,
        QStringLiteral("Start Time: ") + kTime,
        QStringLiteral("Finish Time: ") + kTime,
        QStringLiteral("Type: POS (Home Delivery)"),
        QStringLiteral("Product Rate Qty Amt"),
        QStringLiteral("Burger 400 2 800"),
        QStringLiteral("+ Cheese 50 2 100"),
        QStringLiteral("+ 2 x Extra patty 240 2 480"),
        QStringLiteral("Tea (Large) 150 2 300"),
        QStringLiteral("Fries [Added] 250 3 750"),
        QStringLiteral("Family Deal 1200 1 1200"),
        QStringLiteral("Salad (Removed x2)"),
        QStringLiteral("Soup (Removed x1)"),
        QStringLiteral("SUB TOTAL 3630")};
    // The initial payment is shown for information and isn't taken off: the total is 3750 with or
    // without this row.
    if (c.initialPayment)
        lines << QStringLiteral("INITIAL PAYMENT 500");
    // Here + binds tighter than <<, so "TAX " and its value are joined into one line before being
    // appended. The address and phone follow the total directly, and the thank-you line closes the
    // receipt.
    lines << QStringLiteral("DISCOUNT 200") << QStringLiteral("DELIVERY FEE 150") << serviceChargeRow
          << QStringLiteral("TAX ") + c.taxPrinted << QStringLiteral("TOTAL Rs. 3750") << QStringLiteral("12 Mall Road, Lahore")
          << QStringLiteral("+92 300 1234567") << QStringLiteral("Thank you for choosing us");
    return lines;
}

// The kitchen and packaging tickets differ in their title alone, so one list serves both. They
// carry no prices, and unlike the customer receipt they list what is inside the deal (">> 2
// Coke"), since somebody has to prepare and pack it.
QStringList expectedStation(const QString& title, const ReceiptCase& c)
{
    // In the time row, a single arg() call fills both %1 markers, as QString replaces every
    // occurrence of the lowest-numbered marker. "Chef: ----" is what prints while the order names
    // no preparing person.
    return {title,
            QStringLiteral("INVOICE NO: ") + c.number,
            QStringLiteral("Start Time: %1 Finish Time: %1").arg(kTime),
            QStringLiteral("Type: POS (Home Delivery) Chef: ----"),
            kStamp,
            QStringLiteral("Order Summary"),
            QStringLiteral("Product Qty"),
            QStringLiteral("Burger 2"),
            QStringLiteral(">> 1 Cheese"),
            QStringLiteral(">> 2 Extra patty"),
            QStringLiteral("Tea (Large) 2"),
            QStringLiteral("Fries [Added] 3"),
            QStringLiteral("Family Deal 1"),
            QStringLiteral(">> 2 Coke"),
            QStringLiteral("Salad (Removed x2)"),
            QStringLiteral("Soup (Removed x1)"),
            QStringLiteral("*********************")};
}

// The rates cover the ways a percentage is written: unset gives 0%, a whole number has no decimals
// (16%), and a fraction gets two (7.5 becomes 7.50%). The serials cover padding, a number that
// already fills six digits, and no number at all.
const ReceiptCase kCases[] = {
    {"Serial42RateUnset", 42, QStringLiteral("-1"), QStringLiteral("000042"), QStringLiteral("120 (0%)"), true},
    {"NoSerialRate16", -1, QStringLiteral("16"), QStringLiteral("-----"), QStringLiteral("120 (16%)"), false},
    {"Rate7Point5", 7, QStringLiteral("7.5"), QStringLiteral("000007"), QStringLiteral("120 (7.50%)"), true},
    {"Rate7Point25", 123456, QStringLiteral("7.25"), QStringLiteral("123456"), QStringLiteral("120 (7.25%)"), true},
};

class RollReceipts : public ::testing::TestWithParam<ReceiptCase> {
protected:
    // Translations are one shared instance, so texts left by an earlier test are cleared before
    // the English ones go in. The order matters: clearing after the install would leave the
    // receipts without the labels the golden lists expect.
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
};

// Checks each receipt at two stages against the same list: first the measured document, then the
// text read back from the PDF written from it. A failure in the first points at the layout, a
// failure in the second alone at the PDF writing.
TEST_P(RollReceipts, GoldenModelsAndTheirPdfsAgree)
{
    const ReceiptCase& c = GetParam();
    Order order = receipttest::order(c.serialNo, c.taxRate);
    // The label is given with stray spaces and in lower case on purpose: the expected row reads
    // "SERVICE FEE 50", so trimming and upper-casing are covered here too.
    const ReceiptBusiness business = ReceiptBusiness::fromOrder(order, QStringLiteral("  service fee "));
    struct Kind {
        ReceiptKind kind;
        QStringList expected;
        QString fileName;
    };
    // The plain number, not padded: an unnumbered order's files end in "_-1".
    const QString serial = QStringLiteral("_") + QString::number(c.serialNo);
    const Kind kinds[] = {
        {ReceiptKind::Customer, expectedCustomer(c), QStringLiteral("receipt") + serial},
        {ReceiptKind::Kitchen, expectedStation(QStringLiteral("Kitchen Receipt"), c), QStringLiteral("kitchen_receipt") + serial},
        {ReceiptKind::Packaging, expectedStation(QStringLiteral("Packaging Receipt"), c),
         QStringLiteral("packaging_receipt") + serial},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.fileName.toStdString());
        EXPECT_EQ(PrintDataUtil::receiptFileName(k.kind, c.serialNo), k.fileName);
        const Document doc = PrintDataUtil::receipt(k.kind, order, business);
        const MeasuredDocument measured = measure(doc);
        // The receipt has to fit on a single roll page whose height follows its content. This is
        // an ASSERT because pages[0] is read next and must exist.
        ASSERT_EQ(measured.pages.size(), 1u);
        EXPECT_EQ(simplified(testsupport::textLines(measured.pages[0])), k.expected);

        // Kept in a named variable because the file's path is handed to several readers below, so
        // the object has to live until the end of the loop body.
        popplertest::PdfFile file(writePdf(measured));
        const QSizeF size = popplertest::pageSize(file.path);
        // The width is a fixed roll width, whereas the height is compared with what was measured
        // for this very receipt. The small tolerance allows for rounding when sizes are written as
        // decimal text.
        EXPECT_NEAR(size.width(), 226.77, 0.005);
        EXPECT_NEAR(size.height(), measured.pageSize.height(), 0.005);
        // The PDF title doubles as the file name, so it must follow receiptFileName for each kind,
        // for example "kitchen_receipt_42".
        EXPECT_EQ(popplertest::infoField(file.path, QStringLiteral("Title")), k.fileName);
        const auto fonts = popplertest::fonts(file.path);
        // Needed before the loop, which would check nothing if the PDF listed no fonts.
        EXPECT_FALSE(fonts.empty());
        for (const auto& font : fonts)
            EXPECT_TRUE(font.embedded) << font.name.toStdString();
        // These lines are compared without simplified(), so the reader's text must already match
        // the expected spacing exactly.
        EXPECT_EQ(popplertest::textLines(file.path), k.expected);
        if (c.serialNo == 42) {
            // A picture of each receipt as a printer would put it on paper, to look at.
            QDir().mkpath(QStringLiteral(MORVESSA_SCREENSHOT_DIR));
            // With -singlefile pdftoppm adds no page number to the output name, so the picture is
            // called after the receipt plus ".png". The folder is created first because the tool
            // writes into an existing one.
            popplertest::run(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-singlefile"),
                              file.path, QStringLiteral(MORVESSA_SCREENSHOT_DIR "/") + k.fileName});
        }
    }
}

// The case name becomes part of the test's name, so a new case needs a unique one made of letters,
// digits and underscores; googletest rejects others.
INSTANTIATE_TEST_SUITE_P(Fixture, RollReceipts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ties the printed rows to the cart's own arithmetic, so a customer adding up the receipt gets the
// amount charged. The subtotal comes from PosCartCalculations and not from a literal, so the check
// holds if fixture prices change.
TEST(RollReceiptRows, PrintedAmountsAddUpToTheSubtotalTheCartCharges)
{
    // Each fixture line alone and all together: options, a second-variant sale, a deal.
    const Order full = receipttest::order(42, QStringLiteral("16"));
    std::vector<Order> orders{full};
    for (size_t i = 0; i < full.cart.productsList.size(); ++i) {
        Order one = full;
        one.cart.productsList = {full.cart.productsList[i]};
        // Without this the deal would be counted in every single-product order, and a product's
        // row could no longer be checked alone.
        one.cart.dealsList.clear();
        orders.push_back(one);
    }
    for (const Order& order : orders) {
        int64_t printed = 0;
        for (const ReceiptLine& line : PrintDataUtil::receiptLines(order)) {
            // Holds for option rows too: "+ 2 x Extra patty" has rate 240 and quantity 2, which
            // gives 480. The rate therefore already includes the "2 x".
            EXPECT_EQ(line.amount, line.rate * line.qty) << line.name.toStdString();
            printed += line.amount;
        }
        EXPECT_EQ(printed, PosCartCalculations::productsSubtotal(order.cart.productsList, order.cart));
    }
}

// Adds a free option to the first product and expects it on all three receipts. Costing nothing is
// no reason to leave it out, because the kitchen still has to make it.
TEST(RollReceiptRows, EveryChosenOptionReachesTheKitchenThePackerAndTheCustomer)
{
    Order order = receipttest::order(42, QStringLiteral("16"));
    Product& burger = order.cart.productsList.front();
    OptionItem free = OptionItem::empty();
    free.id = QStringLiteral("sauce");
    free.name = QStringLiteral("Garlic sauce");
    free.isFree = true;
    free.isSelected = true;
    // Relies on the fixture's first product having at least one option group; front() on an empty
    // list is undefined.
    burger.selectedOptionGroups.front().options.push_back(free);
    const ReceiptBusiness business = ReceiptBusiness::fromOrder(order, {});
    struct Case {
        ReceiptKind kind;
        QString wanted;
    };
    // The stations count the option per item (">> 1"), while the customer row takes the quantity
    // of the product it belongs to: rate 0, quantity 2 for the two burgers, amount 0.
    const Case cases[] = {
        {ReceiptKind::Kitchen, QStringLiteral(">> 1 Garlic sauce")},
        {ReceiptKind::Packaging, QStringLiteral(">> 1 Garlic sauce")},
        {ReceiptKind::Customer, QStringLiteral("+ Garlic sauce 0 2 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PrintDataUtil::receiptFileName(c.kind, 42).toStdString());
        const MeasuredDocument measured = measure(PrintDataUtil::receipt(c.kind, order, business));
        ASSERT_EQ(measured.pages.size(), 1u);
        const QStringList lines = simplified(testsupport::textLines(measured.pages[0]));
        EXPECT_TRUE(lines.contains(c.wanted)) << c.wanted.toStdString() << "\n" << lines.join(u'\n').toStdString();
    }
}

// The receipts print the rows of their layout only: what the customer asked for the order or a
// line, and the name of a dine-in order's table, are read on the order's screens, and leave every
// receipt word for word as the same order without them prints it.
TEST(RollReceiptRows, InstructionsAndTheTableNameLeaveEveryReceiptAsItWas)
{
    // Each case changes an order through add, and the name also ends up in the picture's file
    // name, so it has to be usable there.
    struct Case {
        const char* name;
        QString deliveryType;
        std::function<void(Order&)> add;
    };
    const Case cases[] = {
        {"order_instruction", QStringLiteral("HOME_DELIVERY"),
         [](Order& o) { o.specialInstruction = QStringLiteral("Ring the bell twice"); }},
        {"line_instruction", QStringLiteral("HOME_DELIVERY"),
         [](Order& o) { o.cart.productsList.front().specialInstructions = QStringLiteral("No onions, extra ketchup"); }},
        {"dine_in_at_a_table", QStringLiteral("IN_STORE"),
         [](Order& o) {
             o.restaurantTableId = QStringLiteral("tbl-4");
             o.reference = QStringLiteral("Family Table · #4");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order plain = receipttest::order(42, QStringLiteral("16"));
        // The delivery type is set before the copy is made, so both orders share it. For the
        // dine-in case the two then differ just by the table id and reference, not by the type
        // row.
        plain.deliveryType = c.deliveryType;
        Order with = plain;
        c.add(with);
        for (const ReceiptKind kind : {ReceiptKind::Customer, ReceiptKind::Kitchen, ReceiptKind::Packaging}) {
            SCOPED_TRACE(PrintDataUtil::receiptFileName(kind, 42).toStdString());
            const QString picture = PrintDataUtil::receiptFileName(kind, 42) + QLatin1Char('_') + QString::fromUtf8(c.name);
            // Prints an order all the way to a PDF and returns its text lines; a non-empty picture
            // name also leaves a PNG of it. Both orders go through this same path, so a difference
            // in the lines can come only from the order.
            const auto printed = [kind](const Order& order, const QString& pictureName) {
                popplertest::PdfFile file(
                    writePdf(measure(PrintDataUtil::receipt(kind, order, ReceiptBusiness::fromOrder(order, {})))));
                if (!pictureName.isEmpty()) {
                    QDir().mkpath(QStringLiteral(MORVESSA_SCREENSHOT_DIR));
                    popplertest::run(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                                      QStringLiteral("-singlefile"), file.path,
                                      QStringLiteral(MORVESSA_SCREENSHOT_DIR "/") + pictureName});
                }
                return simplified(popplertest::textLines(file.path));
            };
            // The order without the additions serves as the expected text and needs no picture of
            // its own.
            const QStringList expected = printed(plain, {});
            // Two empty lists would compare as equal, so first make sure that a real receipt was
            // read back.
            ASSERT_GT(expected.size(), 10) << expected.join(u'\n').toStdString();
            EXPECT_EQ(printed(with, picture), expected);
        }
    }
}

// A deal's chosen item with sizes reaches the kitchen and the packer as the size sold, not as the
// item's first size.
TEST(RollReceiptRows, DealItemsPrintTheVariantSold)
{
    // Builds a chosen deal item. ownQty is the quantity held by the product itself, as opposed to
    // the quantities held by its variants.
    const auto drink = [](std::vector<CombinedVariant> variants, int64_t ownQty = 0) {
        Product p = receipttest::product(QStringLiteral("Coke"), 0, ownQty);
        p.isSelected = true;
        p.variations.combinedVariants = std::move(variants);
        return p;
    };
    using receipttest::variant;
    struct Case {
        const char* name;
        Product item;
        QStringList printed; // the deal's detail lines, in order
    };
    // Without variants the item's own quantity is printed. With variants, each one that has a
    // quantity gets its own line, and the own quantity is ignored. If none has a quantity, the
    // first variant is printed with 0: the last case has ownQty 1 and still gives ">> 0 Coke
    // (Regular)". The name "Coke(Regular)" gets a space before its bracket.
    const Case cases[] = {
        {"no sizes", drink({}, 2), {QStringLiteral(">> 2 Coke")}},
        {"second size sold",
         drink({variant(QStringLiteral("Coke(Regular)"), 0, 0), variant(QStringLiteral("Coke(1.5 Litre)"), 0, 2)}),
         {QStringLiteral(">> 2 Coke (1.5 Litre)")}},
        {"two sizes sold",
         drink({variant(QStringLiteral("Coke(Regular)"), 0, 1), variant(QStringLiteral("Coke(1.5 Litre)"), 0, 3)}),
         {QStringLiteral(">> 1 Coke (Regular)"), QStringLiteral(">> 3 Coke (1.5 Litre)")}},
        {"no size carries a quantity",
         drink({variant(QStringLiteral("Coke(Regular)"), 0, 0), variant(QStringLiteral("Coke(1.5 Litre)"), 0, 0)}, 1),
         {QStringLiteral(">> 0 Coke (Regular)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order = receipttest::order(42, QStringLiteral("16"));
        Product water = receipttest::product(QStringLiteral("Water"), 0, 1);
        // Replaces the fixture deal's choices with one group of two products. Water isn't marked
        // as selected here and is missing from the expected lists, so an item that was offered but
        // not chosen would fail the test if it printed.
        order.cart.dealsList.front().optionalProductsInfo = {OptionalProductInfo{{c.item, water}}};
        for (const ReceiptKind kind : {ReceiptKind::Kitchen, ReceiptKind::Packaging}) {
            const QStringList lines = simplified(testsupport::textLines(
                measure(PrintDataUtil::receipt(kind, order, ReceiptBusiness::fromOrder(order, {}))).pages[0]));
            // The search needs the whole line, quantity included, and starts the detail at the
            // deal, so that the burger's own ">> " lines higher up aren't collected.
            const qsizetype deal = lines.indexOf(QStringLiteral("Family Deal 1"));
            ASSERT_GE(deal, 0) << lines.join(u'\n').toStdString();
            QStringList detail;
            // Takes the run of detail lines right below the deal and stops at the first line of
            // another kind, so order and number of lines are both checked.
            for (qsizetype i = deal + 1; i < lines.size() && lines[i].startsWith(QStringLiteral(">> ")); ++i)
                detail << lines[i];
            EXPECT_EQ(detail, c.printed) << lines.join(u'\n').toStdString();
        }
    }
}

// Paid in full, `shortBy` below the order's total (0: the whole total).
static std::function<void(Order&)> paidInFull(int64_t shortBy)
{
    // shortBy is captured by value, so the returned function can be stored in a case table and
    // called later.
    return [shortBy](Order& o) {
        o.paymentType = QStringLiteral("FULL");
        // shortBy is added to the total, so a shortfall is passed as a negative number: with a
        // total of 3750, -300 settles 3450 and 0 settles the full 3750.
        o.settlementAmount = o.cart.cartGrandTotalAmount + shortBy;
    };
}

// Each case starts from a fresh fixture order, which is part-paid with a settlement of 500, makes
// one change and looks for one row on the customer receipt.
TEST(RollReceiptRows, SummaryRowsAppearOnlyWhenTheirConditionHolds)
{
    struct Case {
        const char* name;
        std::function<void(Order&)> change;
        QString row;
        bool shown;
    };
    // The initial payment needs all of its conditions at once: a partial payment, a settlement
    // other than 0 and an order id. Dropping one of them hides the row, so each has its own case.
    // Hidden rows are given without an amount, so that one with another amount would be found as
    // well.
    const Case cases[] = {
        {"partial with settlement", [](Order&) {}, QStringLiteral("INITIAL PAYMENT 500"), true},
        {"settlement 0", [](Order& o) { o.settlementAmount = 0; }, QStringLiteral("INITIAL PAYMENT"), false},
        {"no order id", [](Order& o) { o.id.clear(); }, QStringLiteral("INITIAL PAYMENT"), false},
        {"full payment", [](Order& o) { o.paymentType = QStringLiteral("FULL"); }, QStringLiteral("INITIAL PAYMENT"), false},
        {"take away", [](Order& o) { o.deliveryType = QStringLiteral("TAKE_AWAY"); }, QStringLiteral("DELIVERY FEE"), false},
        {"no service charge", [](Order& o) { o.cart.serviceChargeAmount = 0; }, QStringLiteral("SERVICE FEE"), false},
        {"no customer name", [](Order& o) { o.receiverInfo.name.clear(); }, QStringLiteral("Order No: 000042 User:"), true},
        // Whatever was paid, the receipt's money ends with its total.
        {"paid in full, a settlement below the total", paidInFull(-300), QStringLiteral("TO COLLECT"), false},
        {"paid in full, a settlement below the total, no paid row", paidInFull(-300), QStringLiteral("PAID Rs. "), false},
        {"paid in full, the whole total", paidInFull(0), QStringLiteral("PAID Rs. "), false},
        {"an advance paid", [](Order&) {}, QStringLiteral("TO COLLECT"), false},
    };
    for (const Case& c : cases) {
        Order order = receipttest::order(42, QStringLiteral("16"));
        c.change(order);
        const QStringList lines = simplified(testsupport::textLines(
            measure(PrintDataUtil::customerReceipt(order, ReceiptBusiness::fromOrder(order, {}))).pages[0]));
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            // A row that ends in a colon must match the whole line. "Order No: 000042 User:" as a
            // mere prefix would also match "Order No: 000042 User: Ayesha" and wouldn't show that
            // the name is gone. The other rows match as prefixes.
            return c.row.endsWith(QLatin1Char(':')) ? l == c.row : l.startsWith(c.row);
        });
        EXPECT_EQ(found, c.shown) << c.name << "\n" << lines.join(QLatin1Char('\n')).toStdString();
    }
}

// The bill as printed ends its money with its total, right before the business's address: no row
// of cash handed over, change given back or money still to take, whatever the back end recorded.
// Read back from the PDF, as the paper shows it.
TEST(RollReceiptRows, NothingFollowsTheTotalOnThePrintedBill)
{
    struct Case {
        const char* name;
        const char* type;
        int64_t settlement, paid, change;
    };
    // The amounts are set against the fixture's total of 3750: 4000 handed over less 250 change is
    // exact, and a settlement of 3250 is 500 short. Neither the paid amount nor the change may add
    // a row.
    const Case cases[] = {
        {"more recorded as handed over than the total", "FULL", 3750, 4000, 250},
        {"the exact amount, or by card", "FULL", 3750, 3750, 0},
        {"a settlement below the total", "FULL", 3250, 3250, 0},
        {"part-paid: its initial payment says it", "PARTIAL", 500, 500, 0},
        {"no payment recorded", "FULL", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order = receipttest::order(42, QStringLiteral("16"));
        order.paymentType = QString::fromLatin1(c.type);
        order.settlementAmount = c.settlement;
        order.paidAmount = c.paid;
        order.changeAmount = c.change;
        popplertest::PdfFile file(
            writePdf(measure(PrintDataUtil::customerReceipt(order, ReceiptBusiness::fromOrder(order, {})))));
        const QStringList lines = simplified(popplertest::textLines(file.path));
        const qsizetype total = lines.indexOf(QStringLiteral("TOTAL Rs. 3750"));
        const qsizetype address = lines.indexOf(order.senderInfo.address);
        ASSERT_GE(total, 0) << lines.join(u'\n').toStdString();
        // A missing address fails as well, since -1 can't equal a total index plus one.
        EXPECT_EQ(address, total + 1) << lines.join(u'\n').toStdString();
        // Wrapped in QLatin1String to compare the characters; comparing the two const char
        // pointers would compare addresses. The initial payment stands above the total, so it
        // doesn't break the rule tested here.
        EXPECT_EQ(lines.contains(QStringLiteral("INITIAL PAYMENT 500")), QLatin1String(c.type) == QLatin1String("PARTIAL"));
    }
}

TEST(RollReceiptRows, ServiceChargeLabelAndFooterComeFromTheOrdersBusiness)
{
    Order order = receipttest::order(42, QStringLiteral("16"));
    struct Case {
        QString configured;
        QString label;
    };
    // A configured name is trimmed and upper-cased. One made only of spaces counts as not
    // configured, and the standard "SERVICE CHARGE" is printed instead.
    for (const Case& c : {Case{QStringLiteral("  service fee "), QStringLiteral("SERVICE FEE 50")},
                          Case{QStringLiteral("   "), QStringLiteral("SERVICE CHARGE 50")}}) {
        const QStringList lines = simplified(testsupport::textLines(
            measure(PrintDataUtil::customerReceipt(order, ReceiptBusiness::fromOrder(order, c.configured))).pages[0]));
        EXPECT_TRUE(lines.contains(c.label)) << lines.join(QLatin1Char('\n')).toStdString();
        // The address and the phone number come from the order's sender and each takes a full
        // line, as contains() compares whole lines.
        EXPECT_TRUE(lines.contains(order.senderInfo.address));
        EXPECT_TRUE(lines.contains(order.senderInfo.phoneNo));
    }
}

TEST(RollReceiptRows, KitchenRowWithAPreparingPersonNamesTheChefAndItsLastRowHasNoVisibleDivider)
{
    Order order = receipttest::order(42, QStringLiteral("16"));
    order.preparingPersonInfo.name = QStringLiteral("Bilal");
    const MeasuredDocument measured = measure(PrintDataUtil::kitchenReceipt(order, ReceiptBusiness::fromOrder(order, {})));
    EXPECT_TRUE(
        simplified(testsupport::textLines(measured.pages[0])).contains(QStringLiteral("Type: POS (Home Delivery) Chef: Bilal")));
    // Dividers between line rows are light grey; none is drawn below the last row.
    int grey = 0;
    // Items are of several kinds, and get_if gives null for those that aren't lines, hence the
    // check before the colour is read. The colour tells the dividers between rows from other lines
    // on the ticket.
    for (const Item& item : measured.pages[0].items)
        if (const auto* line = std::get_if<LineItem>(&item); line && line->color == PrintDataUtil::dividerColor)
            ++grey;
    EXPECT_EQ(grey, 3); // four rows, three dividers between them
}

// The kitchen ticket and the customer receipt give the business's day and hour, not the
// device's: a computer in Honolulu prints a sale of 01:30 at night in Karachi as 01:30 on that
// day, though UTC and the device are still on the day before.
TEST(RollReceiptRows, TicketAndReceiptTimesAreTheBusinesssOnADeviceInAnotherZone)
{
    // The object has to stay in scope for the whole test. In the POSIX notation "HST10" the number
    // counts hours west of Greenwich, so the device is at UTC-10.
    const testsupport::DeviceZone zone("HST10");
    Order order = receipttest::order(42, QStringLiteral("16"));
    // 20:30:07 UTC on 31 January is 01:30:07 on 1 February at UTC+5, and 10:30:07 on 31 January on
    // the device. Day, month and hour would all come out wrong if the device's zone were used.
    order.createdDate = QDateTime(QDate(2026, 1, 31), QTime(20, 30, 7), Qt::UTC);
    const QStringList kitchen = simplified(
        testsupport::textLines(measure(PrintDataUtil::kitchenReceipt(order, ReceiptBusiness::fromOrder(order, {}))).pages[0]));
    EXPECT_TRUE(kitchen.contains(QStringLiteral("Start Time: 01:30 AM Finish Time: 01:30 AM")))
        << kitchen.join(u'\n').toStdString();
    EXPECT_TRUE(kitchen.contains(QStringLiteral("2026-02-01 01:30:07 AM"))) << kitchen.join(u'\n').toStdString();
    const QStringList customer = simplified(
        testsupport::textLines(measure(PrintDataUtil::customerReceipt(order, ReceiptBusiness::fromOrder(order, {}))).pages[0]));
    EXPECT_TRUE(customer.contains(QStringLiteral("2026-02-01 01:30:07 AM"))) << customer.join(u'\n').toStdString();
}

// Takes every job a station sends; both businesses' counter printers are up.
class RecordingPrinters final : public PrinterCatalog, public PrintQueue {
public:
    bool canListPrinters() const override { return true; }
    std::vector<SystemPrinter> printers() const override
    {
        return {{QStringLiteral("a-counter"), QStringLiteral("A counter"), true, true},
                {QStringLiteral("b-counter"), QStringLiteral("B counter"), false, true}};
    }
    // Declared const by the interface, so the list and its mutex are mutable. The lock keeps
    // concurrent submissions from damaging the list, and the job number is the count after adding,
    // so the first job is 1.
    PrintJobOutcome submit(const QString& queue, const PrintDocument& document) const override
    {
        std::lock_guard lock(mutex);
        jobs.push_back({queue, document});
        return {PrintJobOutcome::Status::Accepted, int(jobs.size()), {}};
    }
    struct Job {
        QString queue;
        PrintDocument document;
    };
    mutable std::mutex mutex;
    // The test reads this without the lock, so it must do so only once the printing it awaits has
    // finished.
    mutable std::vector<Job> jobs;
};

// Stands in for the print dialog: it counts how often it is asked and answers at once with a
// default choice, so a test never waits for a user.
class NoDialog final : public PrintDialogPort {
public:
    int opened = 0;
    QCoro::Task<PrintDialogChoice> choosePrinter(QString, QPageSize) override
    {
        ++opened;
        co_return PrintDialogChoice{};
    }
};

// Adds nothing to the fixture; it gives the test below a suite name of its own.
class ReceiptOfAnotherBusiness : public printingtest::PrintingFixture {};

// The path the screens call: an order of business B reprinted while A is the selected business
// prints B's service-charge name, B's address and phone, at B's counter printer.
TEST_F(ReceiptOfAnotherBusiness, PrintsWithThatBusinesssLabelFooterAndPrinter)
{
    fw::Translations::instance().clear();
    l10n::installTranslations();
    signInAs(QStringLiteral("CASHIER"));
    // Makes a business that differs from the built-in defaults in its id, address, phone and
    // charge name, so a label taken from the wrong business shows up in the text.
    auto withCharge = [](const QString& id, const char* chargeName) {
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = id;
        business.addressInfo.address = id + QStringLiteral(" street");
        business.phoneNo = id + QStringLiteral(" phone");
        business.serviceChargeConfig = jsonio::JsonMap(boost::json::object{{"name", chargeName}});
        return business;
    };
    const Business a = withCharge(QStringLiteral("b1"), "Table charge");
    SharedPrefQuery::storeDefaultBusiness(a);
    // Both businesses must be known to the context, because the order refers to its own by id
    // while b1 stays the selected one.
    BusinessContext::instance().setAllBusinessesAgainstUser({a, withCharge(QStringLiteral("b2"), "  corkage ")});
    for (const auto& [business, queue] : {std::pair{QStringLiteral("b1"), QStringLiteral("a-counter")},
                                          std::pair{QStringLiteral("b2"), QStringLiteral("b-counter")}}) {
        // Settings are kept per business and station. Each is awaited, so both are stored before
        // printing starts, and a failed one ends the test here. With automatic printing on and a
        // printer set, the job goes out without a dialog.
        ASSERT_TRUE(testsupport::await(ReceiptPrinterSettings::setAutoPrint(business, ReceiptStation::customer, true)));
        ASSERT_TRUE(testsupport::await(ReceiptPrinterSettings::setPrinterUrl(business, ReceiptStation::customer, queue)));
    }
    const ReceiptCase& c = kCases[0];
    Order order = receipttest::order(c.serialNo, c.taxRate);
    // Only the id is changed. The address and phone of the order's sender stay those of the
    // fixture.
    order.senderInfo.id = QStringLiteral("b2");
    auto printers = std::make_shared<RecordingPrinters>();
    auto dialog = std::make_shared<NoDialog>();
    // The same object is passed twice, once as the list of printers and once as the queue that
    // takes the jobs.
    OrderReceiptPrinter printer(std::make_shared<ReceiptDelivery>(printers, printers, dialog));

    EXPECT_EQ(testsupport::await(printer.generateReceiptForCustomer(order, false)), std::optional<bool>(true));

    EXPECT_EQ(dialog->opened, 0);
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_EQ(printers->jobs[0].queue, QStringLiteral("b-counter"));
    // The job's title is the customer receipt's file name, with the number unpadded.
    EXPECT_EQ(printers->jobs[0].document.title, QStringLiteral("receipt_42"));
    const popplertest::PdfFile file(printers->jobs[0].document.pdf);
    // The label follows b2's "  corkage ", trimmed and upper-cased. The footer is still "12 Mall
    // Road, Lahore" from the order's sender and not "b2 street" from the business record.
    EXPECT_EQ(popplertest::textLines(file.path), expectedCustomer(c, QStringLiteral("CORKAGE 50")));

    // The invoice of the same order names the same charge.
    const QStringList invoice =
        testsupport::textLines(measure(OrderInvoice::build(order, ReceiptBusiness::ofOrder(order), QImage())).pages.back());
    EXPECT_TRUE(simplified(invoice).contains(QStringLiteral("CORKAGE Rs. 50"))) << invoice.join(u'\n').toStdString();
}

} // namespace

} // namespace roll_receipts_cases
