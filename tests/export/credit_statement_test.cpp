// The credit book's statement and its rules: the PDF read back with its balance, settlements
// newest first and linked orders; the file name, the amount typed for a settlement, and how a
// page of the reply becomes the receiving rows.
#include "app/core/export/credit_statement_pdf.h"
#include "app/core/export/report_pdf.h"
#include "app/core/printing/print_layout.h"
#include "app/modules/credit_book/credit_book_rules.h"
#include "framework/form_field.h"
#include "pdf_text.h"
#include "support/fake_session_view.h"
#include "support/registered.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace credit_statement_test {

using testsupport::readPdf;

// Reads a record from JSON text and fails the test when the reader reports a problem through its
// status. It uses EXPECT because GoogleTest's ASSERT macros return without a value and so don't
// compile in a function that returns one; the record comes back even after a failure.
CustomerOrders recordOf(const char* json)
{
    jsonio::ReadStatus status;
    CustomerOrders r = CustomerOrders::fromMap(boost::json::parse(json).as_object(), status);
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return r;
}

Order orderOf(const char* json)
{
    jsonio::ReadStatus status;
    Order o = Order::fromMap(boost::json::parse(json).as_object(), status);
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return o;
}

// Phone and address are taken by value and moved in. Passing {} for either leaves it empty, and
// the statement then has no row for it.
Business demoBusiness(QString phone, QString address)
{
    Business b;
    b.id = QStringLiteral("biz-1");
    b.name = QStringLiteral("Demo Grill");
    b.phoneNo = std::move(phone);
    b.addressInfo.address = std::move(address);
    return b;
}

// Matches a whole line, not a part of one, so "Phone 0300" would not be found in a line that kept
// the spaces around the number.
bool hasLine(const QStringList& lines, const QString& wanted)
{
    return lines.contains(wanted);
}

TEST(CreditStatementPdf, ReadsBackTheBalanceTheSettlementsNewestFirstAndTheOrders)
{
    // The settlements are given oldest first, so the statement has to reorder them. The sums
    // agree: 596 and 1000 settled out of 3192 leave 1596.
    const CustomerOrders record = recordOf(R"({"id":"cb-1","createdDate":"2025-03-01T10:00:00.000Z",
        "senderInfo":{"id":"biz-1","name":"Demo Grill"},"receiverInfo":{"id":"c-1","name":"Ayesha Khan","phoneNo":"+923001112233"},
        "totalAmount":3192,"remainingAmount":1596,
        "settlementsHistory":[
          {"id":"s1","createdDate":"2025-03-02T10:00:00.000Z","settlementAmount":596,"paymentMethod":"CASH"},
          {"id":"s2","createdDate":"2025-03-05T10:00:00.000Z","settlementAmount":1000,"paymentMethod":""}]})");
    // The second order has no serial number, an empty payment type and a negative total, so one
    // row covers three special readings.
    const std::vector<Order> orders = {
        orderOf(R"({"id":"o2","parentId":"cb-1","paymentType":"PARTIAL","serialNo":42,"createdDate":"2025-03-01T10:00:00.000Z",
                    "cart":{"cartGrandTotalAmount":3596}})"),
        orderOf(R"({"id":"o1","parentId":"cb-1","paymentType":"","createdDate":"2025-03-01T09:00:00.000Z",
                    "cart":{"cartGrandTotalAmount":-5}})")};
    const auto bytes = report_pdf::renderReportPdf(
        credit_book::statementDocument(demoBusiness({}, {}), orders, record, QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::UTC)));
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    const auto pdf = readPdf(bytes.bytes);
    ASSERT_EQ(pdf.pages, 1) << pdf.text();
    const QStringList& l = pdf.lines;
    for (const QString& wanted :
         {QStringLiteral("Business name Demo Grill"), QStringLiteral("Customer Ayesha Khan"),
          QStringLiteral("Phone +923001112233"), QStringLiteral("Total credit Rs. 3192"),
          QStringLiteral("Remaining balance Rs. 1596"), QStringLiteral("Settlement history (2)"),
          QStringLiteral("Linked orders, partial payments (2)"), QStringLiteral("Page 1 | Morvessa Credit book")})
        EXPECT_TRUE(hasLine(l, wanted)) << wanted.toStdString() << "\n" << pdf.text();
    // A business without phone or address has its name row only.
    EXPECT_FALSE(std::any_of(l.begin(), l.end(), [](const QString& s) { return s.startsWith(QStringLiteral("Address")); }));
    // Newest settlement first, numbered from 1; an empty method shows "-".
    const auto first = std::find_if(l.begin(), l.end(), [](const QString& s) { return s.startsWith(QStringLiteral("1 ")); });
    const auto second = std::find_if(l.begin(), l.end(), [](const QString& s) { return s.startsWith(QStringLiteral("2 ")); });
    // Both searches must have found a row before the iterators are read below.
    ASSERT_NE(first, l.end()) << pdf.text();
    ASSERT_NE(second, l.end()) << pdf.text();
    EXPECT_TRUE(first->endsWith(QStringLiteral("- Rs. 1000"))) << first->toStdString();
    EXPECT_TRUE(second->endsWith(QStringLiteral("CASH Rs. 596"))) << second->toStdString();
    // An order numbered 42 reads 000042; one without a number reads "-"; a negative amount keeps its sign.
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("000042 ")) && s.endsWith(QStringLiteral("PARTIAL Rs. 3596"));
    })) << pdf.text();
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("- ")) && s.endsWith(QStringLiteral("- Rs. -5"));
    })) << pdf.text();
}

TEST(CreditStatementPdf, EmptySectionsSayNothingWasRecorded)
{
    // The record has no settlement list at all, which counts as 0 settlements just as an empty
    // list would. An empty customer name prints "-", and the phone " 0300 " is printed without its
    // spaces. The current time will do, as no check reads it.
    const CustomerOrders record =
        recordOf(R"({"id":"cb-1","receiverInfo":{"id":"c-1","name":""},"totalAmount":0,"remainingAmount":0})");
    const auto bytes = report_pdf::renderReportPdf(credit_book::statementDocument(
        demoBusiness(QStringLiteral(" 0300 "), QStringLiteral("1 Mall Road")), {}, record, QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(bytes.ok());
    const auto pdf = readPdf(bytes.bytes);
    for (const QString& wanted :
         {QStringLiteral("Settlement history (0)"), QStringLiteral("No settlements recorded."),
          QStringLiteral("Linked orders, partial payments (0)"), QStringLiteral("No linked partial-payment orders."),
          QStringLiteral("Customer -"), QStringLiteral("Phone 0300"), QStringLiteral("Address 1 Mall Road"),
          QStringLiteral("Remaining balance Rs. 0")})
        EXPECT_TRUE(hasLine(pdf.lines, wanted)) << wanted.toStdString() << "\n" << pdf.text();
}

TEST(CreditStatementPdf, ManySettlementsFlowOntoMorePagesEachWithItsFooter)
{
    // Builds 80 comma-separated entries; %1 is the comma, left out before the first entry so that
    // the list stays valid JSON.
    QString settlements;
    for (int i = 0; i < 80; ++i)
        settlements +=
            QStringLiteral(
                R"(%1{"id":"s%2","createdDate":"2025-03-02T10:00:00.000Z","settlementAmount":1,"paymentMethod":"CASH"})")
                .arg(i ? QStringLiteral(",") : QString())
                .arg(i);
    // Kept in a named variable because recordOf gets a bare pointer into these bytes.
    const QByteArray json =
        QStringLiteral(
            R"({"id":"cb-1","receiverInfo":{"id":"c","name":"A"},"totalAmount":100,"remainingAmount":20,"settlementsHistory":[%1]})")
            .arg(settlements)
            .toUtf8();
    const auto bytes = report_pdf::renderReportPdf(
        credit_book::statementDocument(demoBusiness({}, {}), {}, recordOf(json.constData()), QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(bytes.ok());
    const auto pdf = readPdf(bytes.bytes);
    // The page count is a lower bound, so the test doesn't depend on how many rows fit a page. The
    // section title counts all 80 settlements, not those on its own page.
    ASSERT_GE(pdf.pages, 2) << pdf.text();
    EXPECT_TRUE(hasLine(pdf.lines, QStringLiteral("Page 2 | Morvessa Credit book"))) << pdf.text();
    EXPECT_TRUE(hasLine(pdf.lines, QStringLiteral("Settlement history (80)")));
}

// What is drawn, not only what reads back: the "PDF" badge in the accent colour on white at the
// band's right, the white bar under the title, each section's accent bar and underline, and the
// paddings of the two kinds of table.
TEST(CreditStatementPdf, TheBandsBadgeAndEachSectionsBarAreDrawnAsGiven)
{
    const CustomerOrders record = recordOf(R"({"id":"cb-1","receiverInfo":{"id":"c","name":"A"},"totalAmount":10,"remainingAmount":4})");
    const printing::Document doc =
        credit_book::statementDocument(demoBusiness({}, {}), {}, record, QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::UTC));
    // Measuring gives the placed items of each page without rendering a PDF, so positions, colours
    // and styles can be read directly.
    const printing::MeasuredDocument measured = printing::measure(doc);
    // The checks below look at the first page alone and need the whole statement to be on it.
    ASSERT_EQ(measured.pages.size(), 1u);
    const QColor accent(QStringLiteral("#E65100"));
    std::vector<printing::RectItem> rects;
    std::vector<printing::ImageItem> images;
    std::vector<printing::LineItem> lines;
    std::vector<printing::TextItem> texts;
    // Sorts the page's items into lists by kind, in page order, and passes over other kinds. The
    // searches below take the first match, so that order matters.
    for (const printing::Item& item : measured.pages[0].items) {
        if (const auto* r = std::get_if<printing::RectItem>(&item))
            rects.push_back(*r);
        else if (const auto* i = std::get_if<printing::ImageItem>(&item))
            images.push_back(*i);
        else if (const auto* l = std::get_if<printing::LineItem>(&item))
            lines.push_back(*l);
        else if (const auto* t = std::get_if<printing::TextItem>(&item))
            texts.push_back(*t);
    }
    // Finds the first text item with exactly this text and returns a copy, or nothing when the
    // page has none.
    const auto text = [&](const QString& wanted) {
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const printing::TextItem& t) { return t.text == wanted; });
        return it == texts.end() ? std::optional<printing::TextItem>() : std::optional<printing::TextItem>(*it);
    };
    // The band is the first rectangle filled in the accent colour. The page is 595.28 wide with
    // margins of 36, so the content runs from 36 to 559.28. The band's rectangle lies 0.45 inside
    // that, from 36.45 to 558.83, and the later checks add or subtract this 0.45 to get back to
    // the outer edge.
    const auto band = std::find_if(rects.begin(), rects.end(), [&](const printing::RectItem& r) { return r.fill == accent; });
    ASSERT_NE(band, rects.end());
    EXPECT_NEAR(band->rect.left(), 36 + 0.45, 0.01);
    EXPECT_NEAR(band->rect.right(), 595.28 - 36 - 0.45, 0.01);
    EXPECT_NEAR(band->rect.top(), 40 + 0.45, 0.01) << "40 above the band, 36 at the sides";

    const auto pdf = text(QStringLiteral("PDF"));
    ASSERT_TRUE(pdf.has_value());
    EXPECT_EQ(pdf->style.color, accent);
    EXPECT_EQ(pdf->style.face, printing::Face::Bold);
    // White alone would not single out the badge, so the rectangle must also contain the baseline
    // point of the "PDF" text.
    const auto badge = std::find_if(rects.begin(), rects.end(), [&](const printing::RectItem& r) {
        return r.fill == QColor(Qt::white) && r.rect.contains(pdf->baseline);
    });
    ASSERT_NE(badge, rects.end()) << "the badge is white behind its text";
    // At the band's right, inside its right padding of 18; "PDF" 10 in from the badge's left and 6
    // below its top.
    EXPECT_NEAR(badge->rect.right(), band->rect.right() + 0.45 - 0.9 - 18, 0.01);
    EXPECT_NEAR(pdf->box.left() - badge->rect.left(), 10, 0.01);
    EXPECT_NEAR(pdf->box.top() - badge->rect.top(), 6, 0.01);
    // The badge hugs its text and doesn't stretch along the band. Its right edge is expected at
    // 559.28 - 0.9 - 18 = 540.38.
    EXPECT_LT(badge->rect.width(), 45);
    EXPECT_EQ(band->radius, 10);
    EXPECT_EQ(badge->radius, 6);
    // The band's texts start 20 in from its left and its first line 20 below its top.
    const auto eyebrow = text(QStringLiteral("CREDIT BOOK"));
    ASSERT_TRUE(eyebrow.has_value());
    // From the outer edge come 0.9 for the frame and 20 of padding, so the text starts at 36 +
    // 20.9 = 56.9 across and 40 + 20.9 = 60.9 down.
    EXPECT_NEAR(eyebrow->box.left() - (band->rect.left() - 0.45), 0.9 + 20, 0.01);
    EXPECT_NEAR(eyebrow->box.top() - (band->rect.top() - 0.45), 0.9 + 20, 0.01);

    // The spaced texts and the ones given a line height of their own.
    const struct {
        const char* text;
        double letterSpacing;
        // 0 means that the text sets no line height of its own, and the height check below is then
        // skipped.
        double lineHeight;
    } spaced[] = {
        {"CREDIT BOOK", 1.4, 0},
        {"Statement", 0.3, 0},
        {"PDF", 0.8, 0},
        {"Business", 0.2, 0},
        {"Settlements and linked orders for this customer.", 0, 1.15},
        {"This document is generated from your Morvessa credit book. Amounts use your app currency settings.", 0, 1.2},
    };
    for (const auto& row : spaced) {
        SCOPED_TRACE(row.text);
        // An exact match is tried first. Failing that, an item counts when the wanted text starts
        // with it; empty items are left out because every string starts with the empty one.
        std::optional<printing::TextItem> found = text(QString::fromUtf8(row.text));
        // The closing note may wrap: its first line is enough.
        if (!found)
            for (const printing::TextItem& t : texts)
                if (QString::fromUtf8(row.text).startsWith(t.text) && !t.text.isEmpty())
                    found = t;
        ASSERT_TRUE(found.has_value());
        EXPECT_DOUBLE_EQ(found->style.letterSpacing, row.letterSpacing);
        EXPECT_DOUBLE_EQ(found->style.lineHeight, row.lineHeight);
        if (row.lineHeight > 0) {
            // The line height is a factor of the font size, so 1.2 makes the box 1.2 times the
            // size high. This holds for a single line, which is why a wrapped note is checked by
            // one of its items.
            EXPECT_NEAR(found->box.height(), found->style.size * row.lineHeight, 1e-9);
        }
    }

    // The bars are looked up among the images, not the rectangles, by size and colour. The accent
    // bar is expected four times, once for each section title listed further down, so a new
    // section changes this count too.
    struct Bar {
        const char* what;
        QColor colour;
        QSizeF size;
        int count;
    };
    for (const Bar& b : {Bar{"the white bar under the title", Qt::white, QSizeF(48, 3), 1},
                         Bar{"each section's bar", accent, QSizeF(3.5, 14), 4}}) {
        // Filled in the colour, its corners rounded off.
        const int found = int(std::count_if(images.begin(), images.end(), [&](const printing::ImageItem& i) {
            // The middle pixel gives the bar's colour, and a corner pixel less than half opaque
            // shows that the corner is rounded. Both are needed, since a square bar of the same
            // size and colour would pass the first test.
            return std::abs(i.rect.width() - b.size.width()) < 0.01 && std::abs(i.rect.height() - b.size.height()) < 0.01
                && i.image.pixelColor(i.image.width() / 2, i.image.height() / 2) == b.colour
                && i.image.pixelColor(0, 0).alpha() < 128;
        }));
        EXPECT_EQ(found, b.count) << b.what;
    }
    // Each section title stands 10 after its bar, and a 0.85 underline runs the width beneath it.
    for (const char* title : {"Business", "Customer & credit summary", "Settlement history (0)", "Linked orders, partial payments (0)"}) {
        SCOPED_TRACE(title);
        const auto t = text(QString::fromUtf8(title));
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->style.color, QColor(QStringLiteral("#1A237E")));
        // The bar takes 3.5 from the left margin and the gap 10, which puts the title at about
        // 49.5.
        EXPECT_NEAR(t->box.left() - (36 + 3.5), 10, 0.5);
        // The line must run from margin to margin, 36 to 559.28, and lie less than 14 below this
        // title's baseline. The distance limit keeps another section's underline from being
        // counted.
        const bool underlined = std::any_of(lines.begin(), lines.end(), [&](const printing::LineItem& l) {
            return std::abs(l.width - 0.85) < 0.01 && l.from.y() > t->baseline.y() && l.from.y() - t->baseline.y() < 14
                && std::abs(l.from.x() - 36) < 0.01 && std::abs(l.to.x() - (595.28 - 36)) < 0.01;
        });
        EXPECT_TRUE(underlined);
    }
    // A key-value cell keeps 7 off its frame, the empty section's note is set in by 4.
    const auto customer = text(QStringLiteral("Customer"));
    ASSERT_TRUE(customer.has_value());
    EXPECT_NEAR(customer->box.left(), 36 + 7, 0.5);
    const auto note = text(QStringLiteral("No settlements recorded."));
    ASSERT_TRUE(note.has_value());
    EXPECT_NEAR(note->box.left(), 36 + 4, 0.5);
}

TEST(CreditBookRules, StatementFileNamesKeepOnlySafeCharacters)
{
    // Characters other than letters, digits and spaces vanish, and a run of spaces becomes one
    // underscore: "Ali & Sons / Co." loses "&", "/" and "." and ends as Ali_Sons_Co. Slashes and
    // dots leave no underscore behind, hence "etcpasswd". A name of which nothing remains is
    // written as "customer". The time 9:05 appears as 95, hour and minute without padding.
    const QDateTime at(QDate(2025, 3, 7), QTime(9, 5));
    const struct {
        const char* name;
        const char* file;
    } rows[] = {
        {"Ali & Sons / Co.", "credit_book_Ali_Sons_Co_2025_03_07_95"},
        {"\u0639\u0644\u06cc", "credit_book_customer_2025_03_07_95"},
        {"  ../../etc/passwd ", "credit_book_etcpasswd_2025_03_07_95"},
        {"Ayesha   Khan", "credit_book_Ayesha_Khan_2025_03_07_95"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(credit_book::statementFileName(QString::fromUtf8(r.name), at), QString::fromLatin1(r.file)) << r.name;
}

TEST(CreditBookRules, TypedAmountsAndWhatASettlementMayBe)
{
    // Spaces around the number are ignored, a comma is taken where it separates thousands, and a
    // fraction passes when it is zero: "1,000" gives 1000 and "12.00" gives 12, but "12,50" and
    // "12.50" give nothing. The largest amount accepted is 112233445555, and one more is refused.
    // Refused input yields an empty optional, never 0.
    const struct {
        const char* typed;
        std::optional<int64_t> amount;
    } parsed[] = {{"", std::nullopt},    {"   ", std::nullopt},   {" 250 ", 250}, {"12.5", std::nullopt},
                  {"12a", std::nullopt}, {"1,000", 1000},         {"12,50", std::nullopt}, {"12.50", std::nullopt},
                  {"12.00", 12},         {"-5", std::nullopt},    {"112233445555", 112233445555}, {"112233445556", std::nullopt}};
    for (const auto& r : parsed)
        EXPECT_EQ(credit_book::parseSettlementAmountInput(QString::fromLatin1(r.typed)), r.amount) << r.typed;
    // The amount comes first and the balance it is held against second. An amount equal to the
    // balance is allowed, so a debt can be settled in full; an empty text means no refusal.
    EXPECT_EQ(credit_book::settlementRefusal(0, 100), QStringLiteral("Amount cannot be zero"));
    EXPECT_EQ(credit_book::settlementRefusal(101, 100), QStringLiteral("Invalid settlement amount"));
    EXPECT_EQ(credit_book::settlementRefusal(100, 100), QString());
    // The field keeps what was typed and refuses, with a message, what is no whole amount: "12.50"
    // was once kept as "1250" and recorded a hundred times over.
    fw::FormField field;
    typed::makeAmountField(field, credit_book::settlementAmountRule());
    // input() hands back the text unchanged even when it is refused, so a wrong amount shows up as
    // an error on validate() and is never turned into another number.
    for (const char* typedText : {"12.50", "-1.5a", "112233445556", "-5"}) {
        EXPECT_EQ(field.input(QString::fromLatin1(typedText)), QString::fromLatin1(typedText));
        EXPECT_FALSE(field.validate()) << typedText;
        EXPECT_EQ(field.error.value(), QStringLiteral("Enter a valid payment amount.")) << typedText;
    }
    // The same field has just refused four entries, so this also shows that an earlier error
    // doesn't stick to a valid one.
    EXPECT_EQ(field.input(QStringLiteral("112233445555")), QStringLiteral("112233445555"));
    EXPECT_TRUE(field.validate());
}

TEST(CreditBookRules, APageOfTheReplyBecomesTheReceivingRows)
{
    // The 7 in the receiving list is no record, and the totals are a fraction and a text, to show
    // how wrong kinds are read.
    const jsonio::JsonMap snapshot(boost::json::parse(R"({
        "ReceivingOrders":[{"id":"a","remainingAmount":100},{"id":"b","remainingAmount":250},{"id":"z","remainingAmount":0},7],
        "PaymentOrders":[{"id":"c","remainingAmount":-5}],
        "meta":{"receivingPagination":{"total":12.7},"paymentPagination":{"total":"x"}}})")
                                       .as_object());
    auto ids = [](const std::vector<CustomerOrders>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.id;
        return out;
    };
    // The entry 7 is not dropped: it becomes a row with an empty id, which keeps the row count
    // equal to the length of the list.
    EXPECT_EQ(ids(credit_book::recordsForInvoiceTab(credit_book::kAllReceiving, snapshot)), (QStringList{"a", "b", "z", ""}));
    EXPECT_EQ(ids(credit_book::recordsForInvoiceTab(credit_book::kAllPayment, snapshot)), (QStringList{"c"}));
    // An empty tab name takes both lists, receiving rows first. Rows with something left to pay
    // are due, here 100 and 250, which sum to 350. The others fall under the zero tab, and that
    // includes c with its -5 and the unreadable entry.
    const auto due =
        credit_book::filterRowsForBalanceTab(credit_book::recordsForInvoiceTab(QString(), snapshot), credit_book::kDuePayment);
    EXPECT_EQ(ids(due), (QStringList{"a", "b"}));
    EXPECT_EQ(credit_book::sumRemainingAmount(due), 350);
    EXPECT_EQ(ids(credit_book::filterRowsForBalanceTab(credit_book::recordsForInvoiceTab(QString(), snapshot),
                                                       credit_book::kZeroPayment)),
              (QStringList{"z", "", "c"}));
    // The fraction is cut off, 12.7 to 12, whereas a total sent as text gives no total at all
    // instead of 0.
    EXPECT_EQ(credit_book::totalRecordsFromMeta(credit_book::kAllReceiving, false, snapshot), 12);
    EXPECT_EQ(credit_book::totalRecordsFromMeta(credit_book::kAllPayment, false, snapshot), std::nullopt);
    // Any type other than the zero tab asks for pending balances, unknown names included.
    EXPECT_EQ(credit_book::balanceStateFromSelectedType(credit_book::kZeroPayment), QStringLiteral("zero"));
    EXPECT_EQ(credit_book::balanceStateFromSelectedType(QStringLiteral("anything")), QStringLiteral("pending"));
}

TEST(CreditBookRules, TheOrdersOfASummaryArePartPaidChildrenNewestFirst)
{
    // Order 2 belongs to another parent and order 3 is paid in full, so 4 and 1 remain. The input
    // runs oldest first, and the result has to turn that round.
    const std::vector<Order> orders = {
        orderOf(R"({"id":"1","parentId":"cb","paymentType":"PARTIAL","createdDate":"2025-03-01T09:00:00.000Z"})"),
        orderOf(R"({"id":"2","parentId":"other","paymentType":"PARTIAL","createdDate":"2025-03-02T09:00:00.000Z"})"),
        orderOf(R"({"id":"3","parentId":"cb","paymentType":"FULL","createdDate":"2025-03-03T09:00:00.000Z"})"),
        orderOf(R"({"id":"4","parentId":"cb","paymentType":"PARTIAL","createdDate":"2025-03-04T09:00:00.000Z"})")};
    const auto kept = credit_book::partialOrdersOf(QStringLiteral("cb"), orders);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, QStringLiteral("4"));
    EXPECT_EQ(kept[1].id, QStringLiteral("1"));
    // An empty parent id matches nothing, so orders without a parent are not swept in.
    EXPECT_TRUE(credit_book::partialOrdersOf(QString(), orders).empty());
}

TEST(CreditBookRules, ASummarysOrdersAreAskedOfTheBusinessOrOfItsSellerAndNeverOfNoOne)
{
    const CustomerOrders sold = recordOf(R"({"id":"cb","senderInfo":{"id":"biz-1"},"receiverInfo":{"id":"cus-1"}})");
    const CustomerOrders noSeller = recordOf(R"({"id":"cb","receiverInfo":{"id":"cus-1"}})");
    const CustomerOrders nobody = recordOf(R"({"id":"cb"})");
    const CustomerOrders noId = recordOf(R"({"senderInfo":{"id":"biz-1"}})");
    // session is the profile type and business the default business id. The expected query is JSON
    // text and gets parsed before comparing, so the order of its keys doesn't matter.
    struct Row {
        const char* name;
        CustomerOrders summary;
        QString session;
        QString business;
        const char* query; // nullptr: nothing is asked
    };
    // A business profile asks by its own default business, with the spaces trimmed from " biz-9 ",
    // and ignores the seller named in the summary. A private profile does the reverse: it asks by
    // the seller, then by the receiver if there is no seller. Without a usable party or a summary
    // id nothing is asked.
    const Row rows[] = {
        {"business profile", sold, "business", " biz-9 ", R"({"businessId":"biz-9","view":"summary"})"},
        {"business profile, no default business", sold, "business", "  ", nullptr},
        {"private profile names the seller", sold, "user", "biz-9", R"({"senderId":"biz-1","view":"summary"})"},
        {"private profile, no seller: the receiver", noSeller, "user", "", R"({"senderId":"cus-1","view":"summary"})"},
        {"private profile, nobody named", nobody, "user", "biz-9", nullptr},
        {"a summary without an id", noId, "business", "biz-9", nullptr},
    };
    for (const Row& r : rows) {
        const auto q = credit_book::summaryOrdersQuery(r.summary, r.session, r.business);
        // Also ends the row here, because there is no query to read below.
        if (!r.query) {
            EXPECT_FALSE(q.has_value()) << r.name;
            continue;
        }
        ASSERT_TRUE(q.has_value()) << r.name;
        EXPECT_EQ(boost::json::value(q->get()), boost::json::parse(r.query)) << r.name;
    }
}

TEST(CreditBookRules, TheReplysOrdersAreSortedOutAndOneUnreadableOrderSpoilsTheReply)
{
    // Orders 1 and 4 pass. Order 2 has the parent "cb-2", so ids must match in full; order 3 has
    // "partial" in small letters, so the type is compared with its case; order 5 names no parent.
    const auto kept = credit_book::summaryOrdersOfReply(
        QStringLiteral("cb"), boost::json::parse(R"({"Orders":[
            {"id":"1","parentId":"cb","paymentType":"PARTIAL","createdDate":"2025-03-01T09:00:00.000Z"},
            {"id":"2","parentId":"cb-2","paymentType":"PARTIAL","createdDate":"2025-03-05T09:00:00.000Z"},
            {"id":"3","parentId":"cb","paymentType":"partial","createdDate":"2025-03-06T09:00:00.000Z"},
            {"id":"5","paymentType":"PARTIAL","createdDate":"2025-03-07T09:00:00.000Z"},
            {"id":"4","parentId":"cb","paymentType":"PARTIAL","createdDate":"2025-03-04T09:00:00.000Z"}]})")
                                   .as_object());
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), 2u);
    EXPECT_EQ((*kept)[0].id, QStringLiteral("4"));
    EXPECT_EQ((*kept)[1].id, QStringLiteral("1"));
    // A reply with no orders is a valid answer: the optional holds an empty list. An empty
    // optional is kept for replies that can't be read, so callers can tell the two apart.
    for (const char* none : {R"({})", R"({"Orders":null})", R"({"Orders":[]})"}) {
        const auto r = credit_book::summaryOrdersOfReply(QStringLiteral("cb"), boost::json::parse(none).as_object());
        ASSERT_TRUE(r.has_value()) << none;
        EXPECT_TRUE(r->empty()) << none;
    }
    // The first order in the first reply is readable, but it isn't returned alone, because a
    // partial list would look complete.
    for (const char* bad : {R"({"Orders":[{"id":"1","parentId":"cb","paymentType":"PARTIAL"},7]})",
                            R"({"Orders":"none"})"}) {
        EXPECT_FALSE(credit_book::summaryOrdersOfReply(QStringLiteral("cb"), boost::json::parse(bad).as_object()).has_value())
            << bad;
    }
}

TEST(CreditBookRules, ThePagersTotalFollowsTheReceivingListOnTheReceivingAndAllRecordsTabs)
{
    // The payment part is present but has no total here. That reads as 0, unlike a total of the
    // wrong kind, which gives no value.
    const jsonio::JsonMap onlyReceiving(
        boost::json::parse(R"({"meta":{"receivingPagination":{"total":9},"paymentPagination":{}}})").as_object());
    const jsonio::JsonMap both(
        boost::json::parse(R"({"meta":{"receivingPagination":{"total":9},"paymentPagination":{"total":4}}})").as_object());
    struct Row {
        QString status;
        bool allRecords;
        int fromOnlyReceiving;
        int fromBoth;
    };
    // With the flag set, the receiving total of 9 is used whatever the tab; without it, the
    // receiving tab alone uses it. The other rows read the payment total, which is 4 in one reply
    // and 0 in the other. An optional equals a plain number only when it holds one, so the 0 rows
    // also prove that a value came back.
    const Row rows[] = {
        {credit_book::kAllReceiving, false, 9, 9},
        {credit_book::kAllPayment, false, 0, 4},
        {credit_book::kAllPayment, true, 9, 9},
        {credit_book::kAllRecord, true, 9, 9},
        // A customer's all-records tab is not flagged: its pages are those of what they owe.
        {credit_book::kAllRecord, false, 0, 4},
        {QString(), false, 0, 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(credit_book::totalRecordsFromMeta(r.status, r.allRecords, onlyReceiving), r.fromOnlyReceiving)
            << r.status.toStdString() << " " << r.allRecords;
        EXPECT_EQ(credit_book::totalRecordsFromMeta(r.status, r.allRecords, both), r.fromBoth)
            << r.status.toStdString() << " " << r.allRecords;
    }
}

TEST(CreditBookRules, EachProfileAndTabAsksTheBackEndAboutTheRightPartyOrAboutNobody)
{
    struct Row {
        const char* name;
        QString session;
        QString status;
        QString business;
        QString user;
        // In order: the business id to ask about, the user id to ask about, and the flag for all
        // records. An empty one stands for nobody.
        credit_book::ListContext context;
        const char* query; // nullptr: nothing is asked
    };
    // A business is asked about by its own id on each tab; the all-records flag shows in the
    // context but leaves the query unchanged. A customer is asked about as the receiver, and not
    // at all on the receiving tab. The flag stays off on the customer's all-records tab. A missing
    // id or profile gives an empty context and so no query, even when the other id is known.
    const Row rows[] = {
        {"business, receiving", "business", credit_book::kAllReceiving, "biz-1", "usr-1", {"biz-1", "", false},
         "businessId=biz-1&balanceState=pending&search=tea&view=summary&page=2&limit=20"},
        {"business, paying", "business", credit_book::kAllPayment, "biz-1", "usr-1", {"biz-1", "", false},
         "businessId=biz-1&balanceState=pending&search=tea&view=summary&page=2&limit=20"},
        {"business, all records", "business", credit_book::kAllRecord, "biz-1", "usr-1", {"biz-1", "", true},
         "businessId=biz-1&balanceState=pending&search=tea&view=summary&page=2&limit=20"},
        {"business, no tab", "business", "", "biz-1", "usr-1", {"biz-1", "", false},
         "businessId=biz-1&balanceState=pending&search=tea&view=summary&page=2&limit=20"},
        {"business without a default business", "business", credit_book::kAllRecord, "", "usr-1", {}, nullptr},
        {"customer, receiving", "user", credit_book::kAllReceiving, "biz-1", "usr-1", {}, nullptr},
        {"customer, paying", "user", credit_book::kAllPayment, "biz-1", "usr-1", {"", "usr-1", false},
         "receiverId=usr-1&balanceState=pending&search=tea&view=summary&page=2&limit=20"},
        {"customer, all records", "user", credit_book::kAllRecord, "biz-1", "usr-1", {"", "usr-1", false},
         "receiverId=usr-1&balanceState=pending&search=tea&view=summary&page=2&limit=20"},
        {"customer nobody signed in as", "user", credit_book::kAllPayment, "biz-1", "", {}, nullptr},
        {"no profile", "", credit_book::kAllRecord, "biz-1", "usr-1", {}, nullptr},
    };
    for (const Row& r : rows) {
        const credit_book::ListContext context = credit_book::resolveListContext(r.status, r.session, r.business, r.user);
        EXPECT_EQ(context, r.context) << r.name;
        // The limit of 20 comes before the page number 2. Swapping them would compile and ask for
        // the wrong page. The search text "  tea " is sent trimmed.
        const auto query = credit_book::listQuery(context, QStringLiteral("pending"), 20, 2, QStringLiteral("  tea "));
        if (!r.query) {
            EXPECT_FALSE(query.has_value()) << r.name;
            continue;
        }
        ASSERT_TRUE(query.has_value()) << r.name;
        // Compared as text, so the order of the parameters counts here.
        EXPECT_EQ(query->toString(QUrl::FullyDecoded), QString::fromLatin1(r.query)) << r.name;
    }
}

TEST(CreditBookRules, TheAllRecordsNetWeighsWhatIsToBeReceivedAgainstWhatIsToBePaid)
{
    // The summary below is computed from the rows alone, so the profile and both ids have to come
    // from this registered session, which must stay alive until the last case is done.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    Business business;
    business.id = QStringLiteral("biz-1");
    session->business = business;
    User user;
    user.id = QStringLiteral("usr-1");
    session->user = user;
    auto row = [](const char* sender, const char* receiver, int64_t remaining) {
        CustomerOrders r;
        r.senderInfo.id = QString::fromLatin1(sender);
        r.receiverInfo.id = QString::fromLatin1(receiver);
        r.remainingAmount = remaining;
        // Starts with a leftover tag, so a row that belongs to neither side shows whether its tag
        // is cleared or merely left alone.
        r.tempStatus = QStringLiteral("stale");
        return r;
    };
    struct Case {
        const char* name;
        QString profile;
        std::vector<CustomerOrders> rows;
        int64_t net;
        bool receivable;
        QStringList tags;
    };
    const QString in = credit_book::kAllReceiving;
    const QString out = credit_book::kAllPayment;
    // The net is what others owe minus what is owed, given without its sign: 300 + 200 - 100 = 400
    // is receivable, while 150 - 400 gives 250 that isn't. An even balance counts as not
    // receivable. Rows of neither side get an empty tag and add nothing, so the 900 between x and
    // y leaves the net at 100.
    Case cases[] = {
        {"more to receive", "business", {row("biz-1", "c1", 300), row("biz-1", "c2", 200), row("s1", "biz-1", 100)}, 400, true,
         {in, in, out}},
        {"more to pay", "business", {row("biz-1", "c1", 150), row("s1", "biz-1", 400)}, 250, false, {in, out}},
        {"even", "business", {row("biz-1", "c1", 100), row("s1", "biz-1", 100)}, 0, false, {in, out}},
        {"a row of neither side counts for nothing", "business", {row("biz-1", "c1", 100), row("x", "y", 900)}, 100, true,
         {in, ""}},
        {"no rows", "business", {}, 0, false, {}},
        // A customer only owes: the user's own debts are payable, a business's sale to someone else is neither.
        {"customer", "user", {row("biz-1", "usr-1", 120), row("biz-1", "c1", 500)}, 120, false, {out, ""}},
    };
    // The cases are not const, because computing a summary writes the tag of each row in place.
    for (Case& c : cases) {
        // The profile has to be set before the summary is computed, as it decides whether the
        // business id or the user id is matched against the rows.
        session->profileState = c.profile;
        const credit_book::AllRecordSummary summary = credit_book::computeAllRecordSummary(c.rows);
        EXPECT_EQ(summary.netAmount, c.net) << c.name;
        EXPECT_EQ(summary.isReceivable, c.receivable) << c.name;
        QStringList tags;
        for (const CustomerOrders& r : c.rows)
            tags << r.tempStatus;
        EXPECT_EQ(tags, c.tags) << c.name;
    }
}

} // namespace credit_statement_test
