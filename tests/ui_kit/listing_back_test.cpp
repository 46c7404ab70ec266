// A listing page whose back control is its controller's way back: the page's names, title and
// object name as given, and the back control running the controller's step under "<names>.back".
#include "app/custom_widgets/layout/listing_back.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace listing_back_test {

// A controller whose way back is counted, and fails when told to, so the step's tag shows.
struct Backing {
    int backs = 0;
    bool fails = false;
    QCoro::Task<void> handleBackClicked()
    {
        ++backs;
        if (fails)
            throw std::runtime_error("back failed");
        co_return;
    }
};

TEST(ListingBackToController, GoesBackThroughTheControllerUnderThePagesTag)
{
    struct Case {
        QString names;
        QString title;
        QString objectName;
    };
    for (const Case& c : {Case{QStringLiteral("allOrders"), QStringLiteral("All Orders"), QStringLiteral("AllOrdersListingView")},
                          Case{QStringLiteral("menuImport"), QStringLiteral("Import"), QString()}}) {
        SCOPED_TRACE(c.names.toStdString());
        Backing controller;
        kit::ListingPageOptions o = kit::listingBackToController(&controller, c.names, c.title, c.objectName);
        EXPECT_EQ(o.names, c.names);
        EXPECT_EQ(o.title, c.title);
        EXPECT_EQ(o.objectName, c.objectName);
        ASSERT_TRUE(o.onBack);
        o.onBack();
        EXPECT_EQ(controller.backs, 1);

        QStringList tags;
        const fw::UnhandledErrorHandler before =
            fw::setUnhandledErrorHandler([&tags](const fw::UnhandledError& e) { tags << e.tag; });
        controller.fails = true;
        o.onBack();
        fw::setUnhandledErrorHandler(before);
        EXPECT_EQ(controller.backs, 2);
        EXPECT_EQ(tags, QStringList{c.names + QStringLiteral(".back")});
    }
}

} // namespace listing_back_test
