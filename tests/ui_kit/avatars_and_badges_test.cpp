// The business avatar, the office-type pill and the opening-status badge: what each shows for its
// inputs, in both themes.
#include "app/core/ui/image_cache.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/visuals/business_office_type_pill.h"
#include "app/custom_widgets/visuals/business_profile_list_avatar.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/models/business.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"

namespace {

// English texts are installed before a test and the process-wide table is emptied after it, so no
// later test inherits them.
class BusinessOfficeTypePillLabel : public ::testing::Test {
protected:
    void SetUp() override { l10n::installTranslations(); }
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_F(BusinessOfficeTypePillLabel, BranchMainBranchOrNothingFromTheCodes)
{
    struct Row {
        const char *orga, *loca;
        const char* label; // null: no pill
        QRgb colour;       // 0: the brand colour
    };
    // The two codes are compared without their surrounding blanks: " ORG1 " against "ORG1" still
    // makes a main branch. Two empty codes count as equal too, while a single empty one, on either
    // side, gives no label at all.
    const Row rows[] = {
        {"ORG1", "LOC2", "Branch", 0},
        {"ORG1", "ORG1", "Main Branch", 0x15803D},
        {" ORG1 ", "ORG1", "Main Branch", 0x15803D},
        {"", "", "Main Branch", 0x15803D},
        {"ORG1", "", nullptr, 0},
        {"", "LOC2", nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.orga) + "/" + row.loca);
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.orgaCode = QString::fromLatin1(row.orga);
        business.locaCode = QString::fromLatin1(row.loca);
        const std::optional<QString> label = BusinessOfficeTypePill::labelFor(business);
        BusinessOfficeTypePill pill(business);
        // A business without a label can still be given a pill; the widget then collapses to 0 x
        // 0. The continue matters, because the checks below dereference the optional.
        if (!row.label) {
            EXPECT_FALSE(label.has_value());
            EXPECT_EQ(pill.size(), QSize(0, 0));
            continue;
        }
        // A fatal check: reading *label from an empty optional would be undefined behaviour.
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(*label, QString::fromLatin1(row.label));
        EXPECT_EQ(pill.label(), *label);
        // QColor built from a QRgb is opaque whatever the top byte holds, so 0x15803D compares as
        // 0xFF15803D. Taking rgb() on both sides keeps the alpha out of the comparison.
        EXPECT_EQ(pill.color().rgb(), row.colour ? QColor(row.colour).rgb() : AppColors::primary().rgb());
        EXPECT_GT(pill.width(), 0);
    }
}

TEST(OpeningStatusBadgeColours, ByStateWithOpenWinningAndDrawnFromTheDotInDark)
{
    struct Row {
        bool open, temporarilyClosed;
        QRgb dot, text, background;
    };
    // The second row has both flags set and expects the same colours as the first: being open
    // outranks being temporarily closed.
    const Row rows[] = {
        {true, false, 0x22C55E, 0x15803D, 0xECFDF3},
        {true, true, 0x22C55E, 0x15803D, 0xECFDF3},
        {false, true, 0xEF4444, 0xDC2626, 0xFFF5F5},
        {false, false, 0xD97706, 0xB54708, 0xFFFCF5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.open << row.temporarilyClosed);
        ThemeState::instance().setMode(ThemeMode::Light);
        const OpeningStatusBadge::Colors light = OpeningStatusBadge::colorsFor(row.open, row.temporarilyClosed);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        EXPECT_EQ(light, (OpeningStatusBadge::Colors{QColor(row.dot), QColor(row.text), QColor(row.background)}));
        ThemeState::instance().setMode(ThemeMode::Dark);
        const OpeningStatusBadge::Colors dark = OpeningStatusBadge::colorsFor(row.open, row.temporarilyClosed);
        EXPECT_EQ(dark.dot, QColor(row.dot));
        EXPECT_EQ(dark.text, QColor(row.dot));
        // In dark mode one colour serves for all three parts: the background is the dot's colour
        // at 18 % opacity. rgb() drops the alpha, so the colour and the opacity are checked apart,
        // the latter with a tolerance because alpha is stored as a rounded integer.
        EXPECT_EQ(dark.background.rgb(), QColor(row.dot).rgb());
        EXPECT_NEAR(dark.background.alphaF(), 0.18, 0.01);
    }
    // There is no fixture here to put the mode back. The checks above are all non-fatal, so this
    // line is reached even when one of them fails.
    ThemeState::instance().setMode(ThemeMode::Light);
}

class AvatarsView : public testsupport::ScreenTest {
protected:
    // The image cache is shared by the process; emptying it before and after keeps a result from
    // another test from answering this one's request.
    void SetUp() override { ImageCache::instance().clear(); }
    void TearDown() override
    {
        ImageCache::instance().clear();
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
};

TEST_F(AvatarsView, PictureOrFallbackIconAndTheFrameBySelectionAndTheme)
{
    // Blanks: no picture is tried; the fallback icon follows the business flag.
    BusinessProfileListAvatar business(48, QStringLiteral("   "), true, false);
    // Three blanks are not an address: the avatar behaves as it does for the empty string used
    // below.
    EXPECT_FALSE(business.hasPicture());
    EXPECT_EQ(business.fallbackIcon(), MaterialIcon::storefront);
    BusinessProfileListAvatar person(48, QString(), false, false);
    EXPECT_EQ(person.fallbackIcon(), MaterialIcon::personOutline);
    EXPECT_EQ(business.size(), QSize(48, 48)) << "the size is used as given";

    // A picture that cannot be had ends in the fallback icon inside the frame.
    backend().on("GET", "/img/logo.png", {404, "no", "text/plain"});
    BusinessProfileListAvatar failing(48, backend().baseUrl() + QStringLiteral("/img/logo.png "), true, false);
    // The avatar must own a picture from here on, since picture() is dereferenced in the wait and
    // in the checks after it.
    ASSERT_TRUE(failing.hasPicture());
    // The request ends asynchronously, so the state is polled, with settle() letting pending work
    // run in between. The wait accepts any state other than loading; the next check then tells
    // failure from success.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return failing.picture()->state() != CachedNetworkImageCustomer::State::loading;
    }));
    EXPECT_EQ(failing.picture()->state(), CachedNetworkImageCustomer::State::failed);
    ASSERT_NE(failing.picture()->content(), nullptr);
    EXPECT_EQ(failing.picture()->content()->objectName(), QStringLiteral("avatarFallbackIcon"));

    BusinessProfileListAvatar selected(48, QString(), true, true);
    // The expected tint is derived from the brand colour while the theme is still light, so the
    // check holds whatever that colour is: its own red, green and blue at 12 % opacity for the
    // fill, and about 20 % opacity for the border.
    QColor tint = AppColors::primary();
    tint.setAlphaF(0.12);
    EXPECT_EQ(selected.frameFill(), tint);
    EXPECT_NEAR(selected.frameBorder().alphaF(), 0.20, 0.01);
    EXPECT_EQ(business.frameFill(), QColor(Qt::white));
    EXPECT_EQ(business.frameBorder(), QColor(0xE2E8F0));
    ThemeState::instance().setMode(ThemeMode::Dark);
    // The mode is switched first and AppColors cleared after it, the same pair of steps that
    // TearDown uses. The avatar asked next was built in light mode and is not rebuilt, so it must
    // not hold on to the colours it started with.
    AppColors::clear();
    EXPECT_EQ(business.frameFill(), QColor(0x1E293B)) << "a built avatar follows the switch";
    EXPECT_EQ(business.frameBorder(), QColor(0x334155));
}

} // namespace
