// The demo restaurant's rating, read from every screen of the customer's that shows it, in the
// whole program over the local back end, on the large window and on the phone: the restaurant
// list's card, the menu's header (its stars and count) and the reviews pop-up opened from it. Each
// says what the back end's reviews of the restaurant say: their number and their mean.
#include "app/core/constants/routes.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "framework/list_model.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

#include <cmath>

#include <gtest/gtest.h>

namespace storefront_rating_journey_test {

using namespace std::chrono_literals;

// Each test first takes the expected count and mean straight from the back end, then walks the
// window from the list card to the menu header to the reviews pop-up and compares the texts.
// readTheReviews has to run before any comparison: the helpers that build expected texts read
// m_count and m_average, which start at zero. Screens fill in after they open, so the texts are
// polled with settleUntil.
class StorefrontRatingJourney : public journey::ProgramJourney {
protected:
    // The restaurant's business reviews as the back end lists them: how many, and their mean.
    void readTheReviews()
    {
        // A connection of its own, signed in apart from the window, so the figures can be read
        // before the customer signs in on screen.
        e2e::SecondTill customer(m_backend.apiRoot());
        ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
        // One page is read, so the count and mean stand for the whole restaurant only while it has
        // at most 50 reviews.
        const auto [status, reply] = customer.call(
            "GET", QStringLiteral("reviews?businessId=biz-demo-001&featureType=business&page=1&limit=50"));
        ASSERT_EQ(status, 200);
        double sum = 0;
        for (const auto& r : reply.at("data").at("Reviews").as_array()) {
            // to_number takes a JSON integer as well as a fraction; as_double would throw on a
            // rating stored as 4.
            sum += r.at("rating").to_number<double>();
            ++m_count;
        }
        // Also keeps the division below from dividing by zero. A failed ASSERT leaves only this
        // function, hence the ASSERT_NO_FATAL_FAILURE around the calls.
        ASSERT_GT(m_count, 0) << "the demo restaurant has reviews";
        m_average = sum / double(m_count);
    }
    // Always one decimal: ratings 4, 4 and 5 give 4.333 and the text "4.3"; a mean of exactly 4
    // gives "4.0".
    QString averageText() const { return QString::number(m_average, 'f', 1); }
    // Filled stars for the mean, rounded, then the count: "★★★★☆ (3)".
    QString starsAndCount() const
    {
        // Halves round up here: a mean of 3.5 gives four filled stars and one hollow, five in all.
        const int filled = int(std::lround(m_average));
        return QString(filled, QChar(0x2605)) + QString(5 - filled, QChar(0x2606)) + QStringLiteral(" (")
            + QString::number(m_count) + QLatin1Char(')');
    }
    QString cardRating(const QString& name)
    {
        // What the list shows, on the phone's list or the desktop home alike.
        auto* list = shown<QListView>(QStringLiteral("restaurantList"));
        const auto* rows = list ? dynamic_cast<const fw::ListModel<RestaurantCardRow>*>(list->model()) : nullptr;
        // The failure texts can never equal a rating, so a poll goes on waiting, and the assertion
        // message then tells which case it was.
        if (!rows)
            return QStringLiteral("no list");
        for (int r = 0; r < rows->rowCount(); ++r)
            if (!rows->rowAt(r)->placeholder && rows->rowAt(r)->card.business.name == name)
                return rows->rowAt(r)->card.ratingText;
        return QStringLiteral("not listed");
    }
    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        // An absent label reads as empty, so polls can ask before the screen is up.
        return label ? label->text() : QString();
    }
    // The reviews pop-up's summary once its reviews are in.
    void expectTheReviewsSummary(const QString& screenshotName)
    {
        // Three reviews with a mean of 4.333 give "4.3  ·  3 reviews" on the second line; a single
        // one takes "review".
        const QString summary = QStringLiteral("All Ratings\n") + averageText() + QStringLiteral("  ·  ")
            + QString::number(m_count) + (m_count == 1 ? QStringLiteral(" review") : QStringLiteral(" reviews"));
        ASSERT_TRUE(settleUntil([&] {
            auto* list = shown<QListView>(QStringLiteral("reviewsList"));
            // Both must hold in the same pass: one row for each review counted, and the summary
            // text.
            return list && list->model()->rowCount() == m_count && labelText(QStringLiteral("reviewsAverage")) == summary;
        })) << labelText(QStringLiteral("reviewsAverage")).toStdString();
        screenshot(screenshotName);
    }

    int m_count = 0;
    double m_average = 0;
};

class StorefrontRatingPhoneJourney : public StorefrontRatingJourney {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp.
    StorefrontRatingPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(StorefrontRatingJourney, TheListTheHeaderAndTheReviewsSayOneCountAndOneAverage)
{
    ASSERT_NO_FATAL_FAILURE(readTheReviews());
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    ASSERT_TRUE(settleUntil([&] { return cardRating(QStringLiteral("Demo Grill House")) == averageText(); }))
        << cardRating(QStringLiteral("Demo Grill House")).toStdString() << " for " << averageText().toStdString();
    settle(200ms);
    screenshot(QStringLiteral("journey_rating_list_desktop"));
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    ASSERT_TRUE(settleUntil([&] {
        // The star must have its picture, not just its place; the text beside it reads like "4.3/5
        // 3".
        return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB
            && shown<QLabel>(QStringLiteral("webRatingStar")) && !shown<QLabel>(QStringLiteral("webRatingStar"))->pixmap().isNull()
            && labelText(QStringLiteral("webRating")) == averageText() + QStringLiteral("/5 ") + QString::number(m_count);
    })) << route().toStdString() << " " << labelText(QStringLiteral("webRating")).toStdString();
    click(QStringLiteral("webReviews"));
    ASSERT_NO_FATAL_FAILURE(expectTheReviewsSummary(QStringLiteral("journey_rating_reviews_desktop")));
}

TEST_F(StorefrontRatingPhoneJourney, TheListTheHeaderAndTheReviewsSayOneCountAndOneAverage)
{
    ASSERT_NO_FATAL_FAILURE(readTheReviews());
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    QListView* restaurants = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        restaurants = shown<QListView>(QStringLiteral("restaurantList"));
        return restaurants && restaurants->model()->rowCount() > 0 && cardRating(QStringLiteral("Demo Grill House")) == averageText();
    })) << cardRating(QStringLiteral("Demo Grill House")).toStdString() << " for " << averageText().toStdString();
    const QModelIndex first = restaurants->model()->index(0, 0);
    // cardRating finds the restaurant in any row, but the click below goes to row 0, so that row
    // must be the one.
    ASSERT_EQ(first.data().toString(), QStringLiteral("Demo Grill House"));
    settle(200ms);
    screenshot(QStringLiteral("journey_rating_list_phone"));
    QTest::mouseClick(restaurants->viewport(), Qt::LeftButton, Qt::NoModifier, restaurants->visualRect(first).center());
    settle();
    ASSERT_TRUE(settleUntil([&] {
        // The phone's header shows whole stars, so 4.0 and 4.3 look alike here; the card and the
        // pop-up check the decimal.
        return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB && labelText(QStringLiteral("menuRating")) == starsAndCount();
    })) << route().toStdString() << " " << labelText(QStringLiteral("menuRating")).toStdString();
    click(QStringLiteral("restaurantReviewsButton"));
    ASSERT_NO_FATAL_FAILURE(expectTheReviewsSummary(QStringLiteral("journey_rating_reviews_phone")));
}

} // namespace storefront_rating_journey_test
