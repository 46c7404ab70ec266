// Product reviews: which products of an order are offered for review and which are marked done
// (by the order and the product, whatever the review's own id), the item review's record, the
// rating summary's bars and average (never beyond their ranges), and the two screens as the
// program registers them.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/star_rating_bar.h"
#include "app/custom_widgets/visuals/fill_bar.h"
#include "app/modules/reviews/reviews_feature.h"
#include "app/modules/reviews/shared/controllers/add_new_business_review_controller.h"
#include "app/modules/reviews/shared/controllers/product_reviews_controllers.h"
#include "app/shell/feature.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "app/core/secure/secure_store.h"

#include <QtCore/QTemporaryDir>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace product_reviews_test {

// Only the id and the name are set on top of Product::empty(). An id such as "prd-1_opt_a" makes a
// line of product "prd-1" with options chosen, while a bare "prd-1" is the product itself; the
// tests below rely on both forms leading to the same product.
Product line(const char* id, const char* name)
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(name);
    return p;
}

// The ids set here come back as literals in later expectations: "onl-7" in the reviews' order ids,
// "biz-demo-001" as the business a review is sent for and "usr-customer-004" as the review's
// receiver. Changing one here means changing those too.
Order orderOf(std::vector<Product> lines)
{
    Order o = Order::empty();
    o.id = QStringLiteral("onl-7");
    o.serialNo = 57;
    o.senderInfo.id = QStringLiteral("biz-demo-001");
    o.senderInfo.name = QStringLiteral("Demo Grill House");
    o.receiverInfo.id = QStringLiteral("usr-customer-004");
    o.cart.productsList = std::move(lines);
    return o;
}

// The review id defaults to a value that names neither the order nor the product, so a case that
// passes with it shows that the match was made on orderId and itemId.
Reviews itemReview(const char* orderId, const char* itemId, const char* id = "rev-x")
{
    Reviews r = Reviews::empty();
    r.id = QString::fromLatin1(id);
    r.orderId = QString::fromLatin1(orderId);
    r.itemId = QString::fromLatin1(itemId);
    r.featureType = QStringLiteral("item");
    return r;
}

TEST(ProductReviewRules, AnOrdersProductsOnceEachAndDoneByOrderAndProduct)
{
    // Products "prd-1" and "prd-2" with the first one twice, as an option line and as a plain
    // line. The result must have two rows: the plain line's name "Burger" replaces "Burger,
    // cheese" but stays at index 0, ahead of "Fries".
    const Order order = orderOf({line("prd-1_opt_a", "Burger, cheese"), line("prd-2", "Fries"), line("prd-1", "Burger")});
    const std::vector<Product> products = product_reviews::productsOf(order);
    ASSERT_EQ(products.size(), 2u) << "one row per product";
    EXPECT_EQ(products[0].productName, QStringLiteral("Burger")) << "the last line of a product, at its first place";
    EXPECT_EQ(products[1].productName, QStringLiteral("Fries"));
    EXPECT_TRUE(product_reviews::productsOf(orderOf({})).empty());

    // Both products are asked about in each case, so a review that marks too much fails as surely
    // as one that marks too little. The review with id "57_prd-9" carries an id that points at
    // another product, yet its itemId "prd-2" is what decides.
    const struct {
        const char* name;
        std::vector<Reviews> reviews;
        bool burger;
        bool fries;
    } cases[] = {
        {"none", {}, false, false},
        {"an option line's review counts for its product", {itemReview("onl-7", "prd-1_opt_b")}, true, false},
        {"a review of another order", {itemReview("onl-8", "prd-2")}, false, false},
        {"the product reviewed, any review id", {itemReview("onl-7", "prd-2", "57_prd-9")}, false, true},
        {"a business review of the order",
         {[] {
             // The order id matches, but the item id is empty and the feature type is "business",
             // so neither product may count as reviewed.
             Reviews r = itemReview("onl-7", "");
             r.featureType = QStringLiteral("business");
             return r;
         }()},
         false,
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(product_reviews::isReviewed(c.reviews, order.id, QStringLiteral("prd-1")), c.burger) << c.name;
        EXPECT_EQ(product_reviews::isReviewed(c.reviews, order.id, QStringLiteral("prd-2")), c.fries) << c.name;
    }
    // Both order ids are empty here and the item id matches, so a plain comparison of ids would
    // answer true. The empty order id has to be refused before the ids are compared.
    EXPECT_FALSE(product_reviews::isReviewed({itemReview("", "prd-1")}, QString(), QStringLiteral("prd-1")))
        << "an order without an id has nothing reviewed";
}

TEST(ProductReviewRules, TheBarsAndTheAverageStayInTheirRanges)
{
    // Index 0 of the array is one star and index 4 is five stars, the same order the fills below
    // use. The average and the total are passed apart because the shown number must come from the
    // total.
    const auto rating = [](std::array<int64_t, 5> stars, double average, double total) {
        Rating r;
        r.star1 = stars[0];
        r.star2 = stars[1];
        r.star3 = stars[2];
        r.star4 = stars[3];
        r.star5 = stars[4];
        r.average = average;
        r.totalRating = total;
        return r;
    };
    // The bars scale the counts' logarithms between the least given star and the most given.
    const struct {
        // The expected fills fit (ln(1+n) - ln(1+min)) / (ln(1+max) - ln(1+min)). For counts 0, 0,
        // 1, 3, 10 the three-star bar is ln 2 / ln 11 = 0.289 and the four-star bar is ln 4 / ln
        // 11 = 0.578. When min equals max that quotient has no value, so equal counts are a case
        // of their own: full bars for votes, empty bars for none.
        const char* name;
        Rating rating;
        std::array<double, 5> fills;
        // Equals the total as long as that lies within the range: 4.6 stays 4.6, while 43 is cut
        // to 5.
        double shown;
    } cases[] = {
        {"nobody voted", rating({0, 0, 0, 0, 0}, 0, 0), {0, 0, 0, 0, 0}, 0},
        {"some stars never given", rating({0, 0, 1, 3, 10}, 0, 4.6), {0, 0, 0.289, 0.578, 1}, 4.6},
        {"the least given star is empty even when given", rating({2, 2, 3, 5, 9}, 0, 3.7), {0, 0, 0.239, 0.576, 1}, 3.7},
        {"all equal fill alike", rating({2, 2, 2, 2, 2}, 0, 3), {1, 1, 1, 1, 1}, 3},
        {"the total rating is the average shown, not the average field", rating({0, 0, 0, 1, 1}, 2.5, 4.5),
         {0, 0, 0, 1, 1}, 4.5},
        {"a total above five is held to five", rating({0, 0, 0, 2, 8}, 0, 43), {0, 0, 0, 0.5, 1}, 5},
        {"a negative count counts as none", rating({-3, 0, 0, 0, 1}, 0, 5), {0, 0, 0, 0, 1}, 5},
    };
    for (const auto& c : cases) {
        // The table holds its fills to three decimals, so they are compared within half a unit of
        // the third one; the shown average is compared as an exact double.
        const std::array<double, 5> fills = product_reviews::barFills(c.rating);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(fills[i], c.fills[i], 5e-4) << c.name << " star " << i + 1;
        EXPECT_DOUBLE_EQ(product_reviews::shownAverage(c.rating), c.shown) << c.name;
    }
}

TEST(ProductReviewRules, TheItemReviewIsOfTheProductForTheOrdersRestaurant)
{
    // The order's line and the reviewed product both carry the option id "prd-2_opt_salt", so the
    // plain "prd-2" expected in the record can only come from stripping the option part.
    auto c =
        AddNewBusinessReviewController::forProduct(orderOf({line("prd-2_opt_salt", "Fries")}), line("prd-2_opt_salt", "Fries"));
    c->rating.text.set(QStringLiteral("5"));
    c->reviewText.text.set(QStringLiteral("Crisp"));
    const Reviews r = c->reviewRecord(QDateTime::currentDateTimeUtc());
    EXPECT_EQ(r.featureType, QStringLiteral("item"));
    EXPECT_EQ(r.itemId, QStringLiteral("prd-2")) << "the product's own id, not its option line's";
    EXPECT_EQ(r.businessId, QStringLiteral("biz-demo-001"));
    EXPECT_EQ(r.orderId, QStringLiteral("onl-7"));
    EXPECT_EQ(r.receiverId, QStringLiteral("usr-customer-004"));
    EXPECT_EQ(r.rating, 5);
    EXPECT_EQ(c->businessName.value(), QStringLiteral("Fries")) << "the page names the product";

    // Sent for the order's restaurant, and not at all without one.
    int sent = 0;
    QString sentTo;
    // Stands in for the network call and counts its uses. Both locals are captured by reference,
    // so whichever controller holds this function may send only while the test body is still
    // running.
    c->send = [&sent, &sentTo](Reviews, QString businessId) -> QCoro::Task<remote::ApiResult<Reviews>> {
        ++sent;
        sentTo = businessId;
        co_return remote::ApiResult<Reviews>::success(Reviews::empty());
    };
    // The fallback is the opposite of the expected answer, here and for the order without a
    // restaurant below, so a wait that ends without a result fails the check and does not pass by
    // accident.
    EXPECT_TRUE(testsupport::await(c->handleAddFeedBackClick()).value_or(false));
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(sentTo, QStringLiteral("biz-demo-001"));
    Order nobody = orderOf({});
    // With no sender id there is no business to send to. The orphan gets the same counting
    // function, so a count still at 1 proves that it gave up before calling send.
    nobody.senderInfo.id.clear();
    auto orphan = AddNewBusinessReviewController::forProduct(nobody, line("prd-2", "Fries"));
    orphan->send = c->send;
    EXPECT_FALSE(testsupport::await(orphan->handleAddFeedBackClick()).value_or(true));
    EXPECT_EQ(sent, 1);
}

class ProductReviewScreens : public testsupport::ScreenTest {
protected:
    // The routes come from the reviews feature's own table, so the tests open the pages, titles
    // and bindings the program uses. ASSERT macros cannot be used in a constructor, which is why
    // the outcome of opening the box is kept in boxOpen for the test bodies to assert.
    ProductReviewScreens()
    {
        boxOpen = testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata"));
        for (const AppPages::PageRow& row : reviewsFeature().routes())
            navigator().routes().add({row.path, row.title, row.page, row.bindings, {}, {}});
    }
    // The key store and the temporary directory are members so that they outlive the constructor
    // that opens the box with them; the directory is deleted with the fixture.
    InMemorySecureStore keys;
    QTemporaryDir dir;
    bool boxOpen = false;
};

TEST_F(ProductReviewScreens, TheOrdersProductsShowWhichAreReviewed)
{
    // Page arguments travel as an ArgMap inside a std::any, and the order inside it is a std::any
    // again. The stored type has to match exactly on reading, so the order is put in as an Order
    // by value.
    fw::ArgMap args{{QStringLiteral("order"), std::any(orderOf({line("prd-1", "Burger"), line("prd-2", "Fries")}))}};
    ASSERT_TRUE(boxOpen);
    (void)navigator().toNamed(Routes::PRODUCT_TO_REVIEW, std::any(args));
    settle();
    ASSERT_EQ(navigator().currentRoute(), Routes::PRODUCT_TO_REVIEW);
    // The rows come once the order's reviews are read (here the read fails: all are offered).
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return window()->findChild<QWidget*>(QStringLiteral("productToReview_prd-1")) != nullptr; }));
    ASSERT_NE(find<QWidget>(QStringLiteral("productToReview_prd-2")), nullptr);
    // The burger's review comes in: its pill keeps its text but takes no tap; the fries' stays.
    auto c = navigator().registry().find<ProductToReviewController>();
    ASSERT_NE(c, nullptr);
    // Setting the observable stands for a finished read. The review's order id equals the "onl-7"
    // of the order on the page, otherwise the burger's pill would stay active.
    c->existingReviews.set({itemReview("onl-7", "prd-1")});
    settle();
    const struct {
        const char* product;
        bool active;
    } rows[] = {{"prd-1", false}, {"prd-2", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.product);
        const QString id = QString::fromLatin1(row.product);
        auto* pill = dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("productToReviewAdd_") + id));
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->label(), QStringLiteral("Add Review"));
        EXPECT_EQ(pill->isActive(), row.active);
        EXPECT_NE(find<QWidget>(QStringLiteral("productToReviewPicture_") + id), nullptr) << "each row shows its picture";
    }
    // The label is the same on both pills, so the fill is what tells the customer which one is
    // spent.
    EXPECT_NE(dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("productToReviewAdd_prd-1")))->currentFill(),
              dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("productToReviewAdd_prd-2")))->currentFill());
    screenshot(QStringLiteral("reviews_products_to_review_light"));
}

// The review's stars: a press on the n-th star chooses n, the arrow keys step by one within
// 1 … 5, and the choice is what the review sends.
TEST_F(ProductReviewScreens, TheStarsChooseWholeStarsFromOneToFiveAndTheReviewSendsThem)
{
    ASSERT_TRUE(boxOpen);
    Order order = orderOf({line("prd-1", "Burger")});
    (void)navigator().toNamed(Routes::ADD_NEW_REVIEW,
                              std::any(fw::ArgMap{{QStringLiteral("order"), std::any(order)},
                                                  {QStringLiteral("product"), std::any(line("prd-1", "Burger"))}}));
    settle();
    ASSERT_EQ(navigator().currentRoute(), Routes::ADD_NEW_REVIEW);
    auto* bar = dynamic_cast<StarRatingBar*>(find<QWidget>(QStringLiteral("reviewRatingStars")));
    ASSERT_NE(bar, nullptr);
    auto c = navigator().registry().find<AddNewBusinessReviewController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(bar->stars(), 4) << "four stars until the customer picks";
    const struct {
        // The steps run on one bar, and each starts from the stars the previous one left: 4, press
        // 1 gives 1, left stays 1, press 5 gives 5, right stays 5, left gives 4, press 3 gives 3.
        // Reordering the rows changes the expected values.
        const char* name;
        int star;   // pressed, or 0 for a key
        int key;
        int shown;
    } steps[] = {
        {"the first star", 1, 0, 1},   {"left at one", 0, Qt::Key_Left, 1}, {"the fifth star", 5, 0, 5},
        {"right at five", 0, Qt::Key_Right, 5}, {"left", 0, Qt::Key_Left, 4}, {"the third star", 3, 0, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.star > 0) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->starRect(step.star).center());
        } else {
            QTest::keyClick(bar, Qt::Key(step.key));
        }
        settle();
        EXPECT_EQ(bar->stars(), step.shown);
        // The record is built afresh after each step, which ties the drawn stars to the value that
        // would be sent.
        EXPECT_EQ(c->reviewRecord(QDateTime::currentDateTimeUtc()).rating, double(step.shown));
    }
    // Two pixels left of the first star at half the bar's height: still inside the widget, so the
    // bar receives the press and has to ignore it. The 3 expected is what the last step left.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->starRect(1).left() - 2, bar->height() / 2));
    settle();
    EXPECT_EQ(bar->stars(), 3) << "a press beside the stars chooses nothing";
    // The opinion counts towards its 250 characters; a longer paste keeps the first 250.
    auto* counter = find<QLabel>(QStringLiteral("reviewTextCounter"));
    ASSERT_NE(counter, nullptr);
    const struct {
        int typed;
        const char* shown;
    } lengths[] = {{0, "0/250"}, {12, "12/250"}, {260, "250/250"}};
    for (const auto& l : lengths) {
        c->reviewText.input(QString(l.typed, QLatin1Char('a')));
        settle();
        EXPECT_EQ(counter->text(), QString::fromLatin1(l.shown)) << l.typed;
    }
    // The last text put in had 260 characters, so the record must hold the cut text, not just a
    // counter that stops at 250.
    EXPECT_EQ(c->reviewRecord(QDateTime::currentDateTimeUtc()).description.size(), 250);
    screenshot(QStringLiteral("reviews_product_review_stars"));
}

// Where a label's text is drawn across it: the first and last columns holding ink other than
// the label's ground, in the window's coordinates.
std::pair<int, int> inkSpan(QLabel* label, QWidget* window)
{
    // The label's top-left pixel is taken as the ground, so a label whose text or border reaches
    // that corner cannot be measured this way. Any differing pixel counts as ink, including the
    // soft edges of letters.
    const QImage image = label->grab().toImage();
    const QRgb ground = image.pixel(0, 0);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != ground) {
                // Columns are scanned from left to right: the first one with ink fixes the start,
                // and each later one moves the end. The break leaves a column at its first ink
                // pixel, as one is enough.
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    const int left = label->mapTo(window, QPoint(0, 0)).x();
    // The image is in device pixels and the label's position in logical ones, hence the division.
    // At a ratio of 2, ink from column 40 in a label at x 100 starts at 120. A label without ink
    // gives -1 for both ends.
    return {first < 0 ? -1 : left + int(first / image.devicePixelRatio()),
            last < 0 ? -1 : left + int(last / image.devicePixelRatio())};
}

// The product's review asks "What is you rate?" centred over its centred stars; the restaurant's
// review keeps its question at the card's left edge.
TEST_F(ProductReviewScreens, TheProductsQuestionStandsCentredOverItsStars)
{
    ASSERT_TRUE(boxOpen);
    const Order order = orderOf({line("prd-1", "Burger")});
    const struct {
        const char* name;
        bool ofProduct;
        const char* question;
    } rows[] = {{"a product", true, "What is you rate?"}, {"the restaurant", false, "How was your experience?"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::ArgMap args{{QStringLiteral("order"), std::any(order)}};
        if (row.ofProduct)
            args[QStringLiteral("product")] = std::any(line("prd-1", "Burger"));
        (void)navigator().toNamed(row.ofProduct ? Routes::ADD_NEW_REVIEW : Routes::ADD_NEW_BUSINESS_REVIEW, std::any(args));
        settle();
        auto* title = find<QLabel>(QStringLiteral("reviewStarsTitle"));
        auto* card = find<QWidget>(QStringLiteral("reviewStars"));
        auto* bar = dynamic_cast<StarRatingBar*>(find<QWidget>(QStringLiteral("reviewRatingStars")));
        ASSERT_TRUE(title && card && bar);
        EXPECT_EQ(title->text(), QString::fromLatin1(row.question));
        // The ink is measured and not the label's rectangle, because a label as wide as the card
        // would look centred even with its text at the left.
        const auto [first, last] = inkSpan(title, window());
        ASSERT_GE(first, 0) << "the question is drawn";
        const int cardLeft = card->mapTo(window(), QPoint(0, 0)).x();
        const int cardMiddle = cardLeft + card->width() / 2;
        // The middle is taken between the outer edges of stars one and five, so spare room inside
        // the bar widget does not hide stars that are off centre.
        const int barMiddle = bar->mapTo(window(), QPoint(0, 0)).x()
                              + (bar->starRect(1).left() + bar->starRect(5).right()) / 2;
        if (row.ofProduct) {
            EXPECT_NEAR((first + last) / 2, cardMiddle, 3) << "the question's ink " << first << ".." << last;
            EXPECT_NEAR(barMiddle, cardMiddle, 3) << "the stars";
            screenshot(QStringLiteral("reviews_product_question_centred"));
            // The same on a phone-sized window.
            window()->setFixedSize(390, 844);
            settle();
            // The same label is measured again after the resize, and the card's middle is computed
            // anew because both have moved.
            const auto [phoneFirst, phoneLast] = inkSpan(title, window());
            const int phoneMiddle = card->mapTo(window(), QPoint(0, 0)).x() + card->width() / 2;
            EXPECT_NEAR((phoneFirst + phoneLast) / 2, phoneMiddle, 3) << "on a phone, " << phoneFirst << ".." << phoneLast;
            screenshot(QStringLiteral("reviews_product_question_centred_phone"));
            window()->setFixedSize(kWindowSize);
            settle();
        } else {
            EXPECT_LT(first - cardLeft, card->width() / 4) << "the question starts at the card's left";
        }
        // Both pages use the same object names, so the page is left before the next row opens its
        // own and looks the widgets up.
        navigator().back();
        settle();
    }
}

TEST_F(ProductReviewScreens, TheProductsRatingSummaryAndItsEmptyList)
{
    // The empty id means there is no product whose reviews could be asked for; the summary is
    // drawn from the rating carried in the argument alone.
    Product p = line("", "Classic Beef Burger");
    p.rating.star4 = 1;
    p.rating.star5 = 3;
    p.rating.totalVoters = 4;
    p.rating.totalRating = 4.75;
    // Text, fills and bar colours are expected to be identical in the light and the dark theme.
    for (const bool dark : {false, true}) {
        applyAppTheme(true, dark);
        (void)navigator().toNamed(Routes::PRODUCT_REVIEWS, std::any(fw::ArgMap{{QStringLiteral("product"), std::any(p)}}));
        settle();
        ASSERT_EQ(navigator().currentRoute(), Routes::PRODUCT_REVIEWS);
        EXPECT_EQ(find<QLabel>(QStringLiteral("productRatingAverage"))->text(), QStringLiteral("4.8"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("productRatingCount"))->text(), QStringLiteral("4 Reviewed"));
        // One bar per star, from green at five to orange-red at one, filled as the counts give.
        const struct {
            // Counts 1 and 3 give the four-star bar ln 2 / ln 4 = 0.5 and the five-star bar 1, so
            // the fills can be checked almost exactly. The colours are compared with their alpha,
            // written as 0xAARRGGBB.
            int star;
            double fill;
            QRgb colour;
        } bars[] = {{5, 1.0, 0xFF2E7D32}, {4, 0.5, 0xFF8BC34A}, {3, 0, 0xFFFDD835}, {2, 0, 0xFFFF9800}, {1, 0, 0xFFFF5722}};
        for (const auto& b : bars) {
            auto* bar = dynamic_cast<FillBar*>(find<QWidget>(QStringLiteral("productRatingBar%1").arg(b.star)));
            ASSERT_NE(bar, nullptr) << b.star;
            EXPECT_NEAR(bar->fraction(), b.fill, 1e-9) << b.star;
            EXPECT_EQ(bar->fillColour().rgba(), b.colour) << b.star;
        }
        EXPECT_EQ(find<QLabel>(QStringLiteral("productReviewsEmpty"))->text(), QStringLiteral("No Record Found"))
            << "a product without an id asks for nothing";
        screenshot(dark ? QStringLiteral("reviews_product_reviews_dark") : QStringLiteral("reviews_product_reviews_light"));
        navigator().back();
        settle();
    }
    // The theme is application-wide, so the light one is put back for the tests that follow.
    applyAppTheme(true, false);
}

} // namespace product_reviews_test
