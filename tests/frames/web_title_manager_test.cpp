// The unread count in the hosting page's title and the blinking theme colour, on the in-memory
// page document and the virtual clock.
#include "app/core/ui/host_page_document.h"
#include "app/core/ui/web_title_manager.h"
#include "app/core/utils/app_plateform.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <gtest/gtest.h>

namespace {

// Sends unread counts to WebTitleManager and reads the outcome from the current HostPageDocument:
// its title and the content of its theme-color element. The blink timer runs on a virtual clock,
// so colours change only when a test advances it and can be checked to the millisecond. The
// manager and the document are reached through static calls and outlive a single test, so the
// fixture clears the page before each test and resets both afterwards.
class WebTitleTest : public ::testing::Test {
protected:
    void SetUp() override { HostPageDocument::current().clear(); }
    void TearDown() override
    {
        // The reset comes before the clearing, so anything it writes to the page is removed too.
        // The virtual clock is still in place here, because fixture members are destroyed only
        // after TearDown.
        WebTitleManager::resetTitle();
        HostPageDocument::current().clear();
    }

    static int themeColorCount()
    {
        int n = 0;
        for (const HostPageElement& element : HostPageDocument::current().headElements())
            n += element.tag == QStringLiteral("meta")
                && element.attribute(QStringLiteral("name")) == QStringLiteral("theme-color");
        return n;
    }
    static QString themeColor()
    {
        HostPageElement* meta = HostPageDocument::current().findByName(QStringLiteral("meta"), QStringLiteral("theme-color"));
        // Without such an element the result is a null string, so a colour comparison fails
        // instead of dereferencing null.
        return meta ? meta->attribute(QStringLiteral("content")) : QString();
    }

    fw::ScopedVirtualClock clock;
};

} // namespace

TEST_F(WebTitleTest, ACountBelowOneShowsTheBareTitleAndStopsTheBlinking)
{
    for (const int rest : {0, -2}) {
        WebTitleManager::updateNotificationCount(4);
        // One blink step of 600 ms turns the colour dim, so the stop is tested from the middle of
        // a blink and has to bring back the resting colour.
        clock->advance(fw::Millis(600));
        ASSERT_EQ(themeColor(), WebTitleManager::kBlinkDim);
        WebTitleManager::updateNotificationCount(rest);
        EXPECT_EQ(HostPageDocument::current().title(), WebTitleManager::kBaseTitle) << rest;
        EXPECT_EQ(themeColor(), QStringLiteral("#21283A")) << rest;
        EXPECT_EQ(clock->pendingTimers(), 0u) << rest << ": the blinking stopped";
        // Long enough for five more steps of 600 ms, so a timer that was still running would have
        // changed the colour.
        clock->advance(fw::Millis(3000));
        EXPECT_EQ(themeColor(), QStringLiteral("#21283A")) << rest;
        EXPECT_EQ(clock->pendingTimers(), 0u) << rest;
    }
}

TEST_F(WebTitleTest, ANewCountWhileBlinkingRestartsTheCycleFromBrightGreen)
{
    WebTitleManager::updateNotificationCount(3);
    EXPECT_EQ(HostPageDocument::current().title(), QStringLiteral("(3) Morvessa"));
    EXPECT_EQ(themeColor(), QStringLiteral("#22c55e"));
    clock->advance(fw::Millis(600));
    EXPECT_EQ(themeColor(), QStringLiteral("#16a34a"));
    // The first cycle is now at 900 ms, half way through its dim phase, with its next flip due at
    // 1200 ms.
    clock->advance(fw::Millis(300));

    WebTitleManager::updateNotificationCount(5);
    EXPECT_EQ(HostPageDocument::current().title(), QStringLiteral("(5) Morvessa"));
    EXPECT_EQ(WebTitleManager::count(), 5);
    EXPECT_EQ(themeColor(), QStringLiteral("#22c55e"));
    // The old timer would have flipped 300 ms from here; the new cycle flips 600 ms from here.
    clock->advance(fw::Millis(599));
    EXPECT_EQ(themeColor(), QStringLiteral("#22c55e"));
    clock->advance(fw::Millis(1));
    EXPECT_EQ(themeColor(), QStringLiteral("#16a34a"));
    clock->advance(fw::Millis(600));
    EXPECT_EQ(themeColor(), QStringLiteral("#22c55e"));
    // A single timer is left: the second count replaced the first cycle instead of adding one
    // beside it.
    EXPECT_EQ(clock->pendingTimers(), 1u);
}

TEST_F(WebTitleTest, OneThemeColorElementIsKeptAndReused)
{
    // The page already has one, among other head elements.
    HostPageElement viewport{QStringLiteral("meta"), {{QStringLiteral("name"), QStringLiteral("viewport")}}};
    HostPageDocument::current().appendToHead(viewport);
    HostPageElement existing{
        QStringLiteral("meta"),
        {{QStringLiteral("name"), QStringLiteral("theme-color")}, {QStringLiteral("content"), QStringLiteral("#000")}}};
    HostPageDocument::current().appendToHead(existing);
    // The counts start, restart, stop and start the blinking. While it blinks, 1300 ms covers the
    // flips at 600 and 1200 ms, so the colour is written repeatedly and must land in the existing
    // element each time.
    for (int count : {1, 2, 0, 7}) {
        WebTitleManager::updateNotificationCount(count);
        clock->advance(fw::Millis(1300));
    }
    EXPECT_EQ(themeColorCount(), 1);
    EXPECT_EQ(HostPageDocument::current().headElements().size(), 2u);

    // A page without one gets exactly one; a page without a head gets none, and the title still changes.
    HostPageDocument::current().clear();
    WebTitleManager::updateNotificationCount(2);
    // The second count must find the element that the first one added, or the page would hold two.
    WebTitleManager::updateNotificationCount(3);
    EXPECT_EQ(themeColorCount(), 1);
    HostPageDocumentProbe::setHasHead(HostPageDocument::current(), false);
    WebTitleManager::updateNotificationCount(4);
    EXPECT_EQ(themeColorCount(), 0);
    EXPECT_EQ(HostPageDocument::current().title(), QStringLiteral("(4) Morvessa"));
}

TEST_F(WebTitleTest, TheMobileAppLeavesThePageAlone)
{
    const bool saved = AppPlateform::isMobilePlateform;
    AppPlateform::isMobilePlateform = true;
    WebTitleManager::updateNotificationCount(6);
    // Put back before the checks, so that TearDown also runs under the original platform flag.
    AppPlateform::isMobilePlateform = saved;
    EXPECT_TRUE(HostPageDocument::current().title().isEmpty());
    EXPECT_EQ(themeColorCount(), 0);
    EXPECT_EQ(clock->pendingTimers(), 0u) << "no blinking starts";
}
