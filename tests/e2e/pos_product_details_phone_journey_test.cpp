// The phone till's product page, opened by its path over the catalogue with a product already in
// the sale, in the program's phone-sized window against the local back end. It shows the
// catalogue's Mint Margarita with its price and the newest of its two reviews; its + and − change
// the sale's own line (never the totals without a line), the foot follows the sale's total, "view
// all" opens the product's reviews, and the sale placed afterwards holds the units the page left.
// A product the catalogue does not hold shows no stepper and asks for no review.
#include "e2e/phone_till_journey.h"

#include "app/core/utils/app_utils.h"
#include "e2e/second_till.h"
#include "framework/async.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>

namespace pos_product_details_phone_journey {

using phone_till::PhoneTillJourney;
using phone_till::ShownSale;
using namespace std::chrono_literals;

const QString kMint = QStringLiteral("prd-021");

// The demo seed with two reviews of the Mint Margarita, the newer by Sara Malik.
QString seedWithMintReviews()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    auto& reviews = seed.as_object()["reviews"].as_array();
    reviews.push_back({{"id", "rev-mint-1"},
                       {"businessId", "biz-demo-001"},
                       {"featureType", "item"},
                       {"itemId", kMint.toStdString()},
                       {"receiverName", "Bilal Ahmed"},
                       {"rating", 3},
                       {"description", "A little sweet."},
                       {"createdDate", "2026-03-01T10:00:00.000Z"}});
    reviews.push_back({{"id", "rev-mint-2"},
                       {"businessId", "biz-demo-001"},
                       {"featureType", "item"},
                       {"itemId", kMint.toStdString()},
                       {"receiverName", "Sara Malik"},
                       {"rating", 4.5},
                       {"description", "Fresh and cold."},
                       {"createdDate", "2026-04-02T10:00:00.000Z"}});
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

class PosProductDetailsPhoneJourney : public PhoneTillJourney {
protected:
    PosProductDetailsPhoneJourney() : PhoneTillJourney(testsupport::LocalBackend::Options{.fixture = seedWithMintReviews()}) {}
    void openDetails(const QString& productId)
    {
        fw::spawn([nav = &navigator(), productId]() -> QCoro::Task<void> {
            auto opened = nav->toNamed(Routes::PATH_POS_PRODUCT_DETAILS, fw::ArgMap{{QStringLiteral("productId"), productId}});
            co_await std::move(opened);
        });
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::PATH_POS_PRODUCT_DETAILS && shown(QStringLiteral("posProductDetails")) != nullptr;
        })) << route().toStdString();
    }
    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    int reviewReads()
    {
        const QStringList lines = m_backend.lines();
        return int(lines.filter(QStringLiteral("REQ GET /api/v1/reviews 200")).size());
    }
    void backToCatalogue()
    {
        ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("appBarBack")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING; })) << route().toStdString();
    }
};

TEST_F(PosProductDetailsPhoneJourney, ItsStepperChangesTheSalesOwnLineAndTheSalePlacedHoldsWhatItLeft)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), kMint)) << toastText().toStdString();

    ASSERT_NO_FATAL_FAILURE(openDetails(kMint));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("posProductReviewName")) == QStringLiteral("Sara Malik"); }))
        << "the newest review: " << labelText(QStringLiteral("posProductReviewName")).toStdString();
    EXPECT_EQ(labelText(QStringLiteral("posProductTitle")), QStringLiteral("Mint Margarita"));
    EXPECT_EQ(labelText(QStringLiteral("posProductPrice")), QStringLiteral("Rs. 180"));
    EXPECT_EQ(labelText(QStringLiteral("posProductQuantity")), QStringLiteral("1"));
    EXPECT_EQ(labelText(QStringLiteral("posProductReviewText")), QStringLiteral("Fresh and cold."));
    EXPECT_EQ(labelText(QStringLiteral("posProductReviewDate")), QStringLiteral("02/04/2026"));
    EXPECT_EQ(shown(QStringLiteral("posProductPictures")), nullptr) << "a product without pictures has no carousel";
    EXPECT_EQ(labelText(QStringLiteral("posProductTotal")), AppUtils::getAmountWithCurrency(till()->cartTotalText.value()));
    screenshot(QStringLiteral("phone_pos_product_details"));

    // + and − move the sale's own line; the page and its foot follow the sale.
    const std::pair<const char*, int64_t> steps[] = {{"posProductPlus", 2}, {"posProductPlus", 3}, {"posProductMinus", 2}};
    for (const auto& [button, units] : steps) {
        click(QLatin1String(button));
        ASSERT_TRUE(settleUntil([&] { return quantityOf(kMint) == units; })) << button << " to " << units;
        ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("posProductQuantity")) == QString::number(units); }));
        EXPECT_EQ(OfflineOrderUtilTest::getInstance()->selectedProducts.size(), 1u) << "one line, whatever the units";
        EXPECT_EQ(labelText(QStringLiteral("posProductTotal")), AppUtils::getAmountWithCurrency(till()->cartTotalText.value()))
            << button;
    }
    screenshot(QStringLiteral("phone_pos_product_details_two"));

    // Every review of the product, and back.
    click(QStringLiteral("posProductViewAllReviews"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PRODUCT_REVIEWS; })) << route().toStdString();
    screenshot(QStringLiteral("phone_pos_product_reviews"));
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("appBarBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_POS_PRODUCT_DETAILS; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(backToCatalogue());

    // A product the catalogue does not hold: no title, no stepper, no review asked.
    const int readsBefore = reviewReads();
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("prd-not-in-catalogue")));
    settle();
    EXPECT_EQ(labelText(QStringLiteral("posProductTitle")), QString());
    EXPECT_EQ(shown(QStringLiteral("posProductPlus")), nullptr);
    EXPECT_NE(shown(QStringLiteral("posProductNoReview")), nullptr);
    EXPECT_EQ(reviewReads(), readsBefore);
    ASSERT_NO_FATAL_FAILURE(backToCatalogue());

    // The sale placed holds the two units the page left.
    const int before = salesCount(reader);
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    const ShownSale sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"2 × Mint Margarita = 360"});
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    expectPlacedOnceAsShown(reader, before, sale, {"2 × Mint Margarita = 360"}, "ACCEPTED");
}

} // namespace pos_product_details_phone_journey
