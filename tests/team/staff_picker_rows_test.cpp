// The staff pickers' rows: only the delivery person's and the order taker's carry the login and
// check-in pills, and each pill reads the member's status, or "—" for a member without one, in
// green for a yes, red for a no and the neutral colour without a status; and only a rider or an
// order taker not both signed in and checked in is refused when chosen. Each picker offers to add
// a member of its role, and a member so added is chosen at once only where no status is asked, or
// once signed in and on shift. The rider's and the order taker's search takes the text as typed;
// the kitchen's and the packers' look for every word. Each row shows a person's icon, and Select
// its check-list icon; while the staff load, fifteen placeholder rows in a staff row's outline.
#include "app/core/utils/staff_attendance_status.h"
#include "app/modules/staff_pickers/staff_picker_shimmer.h"
#include "app/modules/staff_pickers/staff_pickers_feature.h"
#include "app/theme/custom_font_style.h"
#include "support/screenshot.h"
#include "app/models/user.h"
#include "app/theme/app_colors.h"

#include <gtest/gtest.h>

namespace {

TEST(StaffPickerRows, OnlyTheDeliveryAndOrderTakerPickersShowThePills)
{
    const std::pair<const char*, bool> pickers[] = {{"selectDeliveryPerson", true},
                                                    {"selectOrderTakerPerson", true},
                                                    {"selectPackagingPerson", false},
                                                    {"selectPreparingPerson", false},
                                                    {"selectSomeoneElse", false}};
    for (const auto& [picker, pills] : pickers)
        EXPECT_EQ(StaffPickers::showsAssignmentPills(QString::fromLatin1(picker)), pills) << picker;
}

TEST(StaffPickerRows, EachPillReadsTheStatusOrADashWithoutOne)
{
    struct Case {
        const char* name;
        std::optional<UserAssignmentStatus> status;
        QStringList pills;
        std::vector<BadgeTone> tones;
        std::vector<QColor> colours; // the same in both themes
    };
    const QColor green(0xFF15803D);
    const QColor red(0xFFDC2626);
    const Case cases[] = {
        {"no status", std::nullopt, {QStringLiteral("—"), QStringLiteral("—")}, {BadgeTone::neutral, BadgeTone::neutral}, {}},
        {"logged in and checked in",
         UserAssignmentStatus{true, true, QStringLiteral("09:05 AM")},
         {QStringLiteral("Logged in"), QStringLiteral("Check-in: 09:05 AM")},
         {BadgeTone::success, BadgeTone::success},
         {green, green}},
        {"neither",
         UserAssignmentStatus{false, false, QString()},
         {QStringLiteral("Not logged in"), QStringLiteral("Not checked in")},
         {BadgeTone::danger, BadgeTone::danger},
         {red, red}},
        {"logged in, not checked in",
         UserAssignmentStatus{true, false, QString()},
         {QStringLiteral("Logged in"), QStringLiteral("Not checked in")},
         {BadgeTone::success, BadgeTone::danger},
         {green, red}},
        {"checked in, not logged in",
         UserAssignmentStatus{false, true, QStringLiteral("08:40 AM")},
         {QStringLiteral("Not logged in"), QStringLiteral("Check-in: 08:40 AM")},
         {BadgeTone::danger, BadgeTone::success},
         {red, green}},
    };
    for (const Case& c : cases) {
        const UserAssignmentStatus* status = c.status ? &*c.status : nullptr;
        EXPECT_EQ(StaffPickers::assignmentPills(status), c.pills) << c.name;
        EXPECT_EQ(StaffPickers::assignmentPillTones(status), c.tones) << c.name;
        EXPECT_EQ(StaffPickers::assignmentPillColours(status), c.colours) << c.name;
    }
}

TEST(StaffPickerRows, OnlyARiderOrAnOrderTakerNotSignedInAndOnShiftIsRefused)
{
    const QString rider = QStringLiteral("Rider must be logged in and checked in to receive orders.");
    const QString taker = QStringLiteral("Order taker must be logged in and checked in.");
    const UserAssignmentStatus both{true, true, QStringLiteral("09:05 AM")};
    const UserAssignmentStatus signedInOnly{true, false, QString()};
    const UserAssignmentStatus onShiftOnly{false, true, QStringLiteral("09:05 AM")};
    const UserAssignmentStatus neither{false, false, QString()};
    struct Case {
        const char* picker;
        const UserAssignmentStatus* status;
        QString refusal;
    };
    const Case cases[] = {
        {"selectDeliveryPerson", &both, {}},
        {"selectDeliveryPerson", &signedInOnly, rider},
        {"selectDeliveryPerson", &onShiftOnly, rider},
        {"selectDeliveryPerson", &neither, rider},
        // Not asked yet: the choice is not held up.
        {"selectDeliveryPerson", nullptr, {}},
        {"selectOrderTakerPerson", &both, {}},
        {"selectOrderTakerPerson", &signedInOnly, taker},
        {"selectOrderTakerPerson", &neither, taker},
        {"selectOrderTakerPerson", nullptr, {}},
        // The kitchen's and the packing staff's attendance is not asked of them.
        {"selectPreparingPerson", &neither, {}},
        {"selectPackagingPerson", &neither, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffPickers::refusalOf(QString::fromLatin1(c.picker), c.status), c.refusal)
            << c.picker << " " << (c.status ? c.status->isLoggedIn : -1) << (c.status ? c.status->isCheckedIn : -1);
}

TEST(StaffPickerRows, EachPickerAddsItsOwnRoleAndChoosesTheNewcomerOnlyWhereTheRuleLets)
{
    const struct {
        const char* picker;
        const char* entry;
    } entries[] = {{"selectDeliveryPerson", "Add New Delivery Person"},
                   {"selectOrderTakerPerson", "Add New Order Taker"},
                   {"selectPackagingPerson", "Add New Packaging Person"},
                   {"selectPreparingPerson", "Add New Preparing Person"},
                   {"selectSomeoneElse", ""}};
    for (const auto& e : entries)
        EXPECT_EQ(StaffPickers::addNewTextOf(QString::fromLatin1(e.picker)), QString::fromLatin1(e.entry)) << e.picker;

    const UserAssignmentStatus both{true, true, QStringLiteral("09:05 AM")};
    const UserAssignmentStatus signedInOnly{true, false, QString()};
    const UserAssignmentStatus neither{false, false, QString()};
    const struct {
        const char* picker;
        const UserAssignmentStatus* status;
        bool chosen;
    } cases[] = {
        {"selectDeliveryPerson", &both, true},
        {"selectDeliveryPerson", &signedInOnly, false},
        {"selectDeliveryPerson", &neither, false},
        // Unlike Select, a status not known yet does not let the newcomer be chosen.
        {"selectDeliveryPerson", nullptr, false},
        {"selectOrderTakerPerson", &both, true},
        {"selectOrderTakerPerson", &neither, false},
        {"selectOrderTakerPerson", nullptr, false},
        {"selectPackagingPerson", nullptr, true},
        {"selectPreparingPerson", &neither, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaffPickers::choosesNewcomer(QString::fromLatin1(c.picker), c.status), c.chosen)
            << c.picker << " " << (c.status ? c.status->isLoggedIn : -1) << (c.status ? c.status->isCheckedIn : -1);
}

TEST(StaffPickerRows, TheRiderAndOrderTakerSearchTakesTheTextAsTypedTheOthersEveryWord)
{
    struct Case {
        const char* name;
        const char* query;
        bool asTyped; // the rider's and the order taker's answer
        bool byWord;  // the kitchen's and the packers' answer
    };
    const Case cases[] = {
        {"Bilal Rider", "", true, true},
        {"Bilal Rider", "BIL", true, true},
        // A blank after the letters finds only a name with a blank after them.
        {"Bilal Rider", "bilal ", true, true},
        {"BilalRider", "bilal ", false, true},
        {"Bilal Rider", " bilal", false, true},
        // Two words: as typed they must stand together; by word each anywhere, blanks aside.
        {"Bilal Rider", "bilal rider", true, true},
        {"BilalRider", "bilal rider", false, true},
        {"Bilal Rider", "rider bilal", false, true},
        {"Bilal Rider", "bilal cook", false, false},
        // Blanks alone: as typed a name needs them; by word they find everyone.
        {"Bilal Rider", "   ", false, true},
        {"Bilal  Rider", "  ", true, true},
        {"Bilal Rider", "kamran", false, false},
    };
    const char* typedPickers[] = {"selectDeliveryPerson", "selectOrderTakerPerson"};
    const char* wordPickers[] = {"selectPackagingPerson", "selectPreparingPerson"};
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString query = QString::fromLatin1(c.query);
        for (const char* picker : typedPickers)
            EXPECT_EQ(StaffPickers::nameMatches(QString::fromLatin1(picker), name, query), c.asTyped)
                << picker << " '" << c.name << "' '" << c.query << "'";
        for (const char* picker : wordPickers)
            EXPECT_EQ(StaffPickers::nameMatches(QString::fromLatin1(picker), name, query), c.byWord)
                << picker << " '" << c.name << "' '" << c.query << "'";
    }
}

TEST(StaffPickerRows, EachPickersRowShowsThePersonsIconNameAndPhoneAndSelectItsCheckListIcon)
{
    User user = User::empty();
    user.id = QStringLiteral("u7");
    user.name = QStringLiteral("Bilal Rider");
    user.phoneNo = QStringLiteral("+923001110001");
    user.role = QStringLiteral("DELIVERY_PERSON");
    const struct {
        const char* picker;
        const char* title;
        QStringList badges;
    } cases[] = {
        {"selectDeliveryPerson", "Select Delivery Person", {QStringLiteral("—"), QStringLiteral("—")}},
        {"selectOrderTakerPerson", "Select Order Taker", {QStringLiteral("—"), QStringLiteral("—")}},
        {"selectPackagingPerson", "Select Packaging Person", {}},
        {"selectPreparingPerson", "Select Preparing Person", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        const kit::Pick<User> pick = StaffPickers::setup(QString::fromLatin1(c.picker), QStringLiteral("b1"));
        EXPECT_EQ(pick.setup.title, QString::fromLatin1(c.title));
        EXPECT_EQ(pick.setup.selectText, QStringLiteral("Select"));
        EXPECT_EQ(pick.setup.selectIcon, std::optional<MaterialIcon>(MaterialIcon::checklist));
        ASSERT_TRUE(pick.row);
        const kit::ChoiceRow row = pick.row(user);
        EXPECT_EQ(row.key, QStringLiteral("u7"));
        EXPECT_EQ(row.icon, std::optional<MaterialIcon>(MaterialIcon::person));
        EXPECT_EQ(row.title, QStringLiteral("Bilal Rider"));
        EXPECT_EQ(row.subtitle, QStringLiteral("+923001110001"));
        EXPECT_EQ(row.badges, c.badges) << "a status not asked yet shows a dash in each pill";
        EXPECT_TRUE(pick.setup.unfilledRows) << "a row not chosen has its frame and no fill";
        // A member without a name or a phone number shows them as they are: nothing stands in.
        User bare = user;
        bare.name.clear();
        bare.phoneNo.clear();
        const kit::ChoiceRow blank = pick.row(bare);
        EXPECT_EQ(blank.key, QStringLiteral("u7"));
        EXPECT_EQ(blank.title, QString());
        EXPECT_EQ(blank.subtitle, QString());
    }
}

TEST(StaffPickerRows, WhileTheStaffLoadFifteenPlaceholderRowsStandInTheListsPlace)
{
    for (const char* picker : {"selectDeliveryPerson", "selectOrderTakerPerson", "selectPackagingPerson", "selectPreparingPerson"}) {
        const kit::Pick<User> pick = StaffPickers::setup(QString::fromLatin1(picker), QStringLiteral("b1"));
        ASSERT_TRUE(pick.setup.loadingView) << picker;
        std::unique_ptr<QWidget> shown(pick.setup.loadingView(nullptr));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), QStringLiteral("staffPickerShimmer")) << picker;
        if (QLatin1String(picker) == QLatin1String("selectDeliveryPerson")) {
            shown->resize(420, 600);
            EXPECT_FALSE(testsupport::saveScreenshot(shown.get(), QStringLiteral("staff_picker_loading")).isEmpty());
        }
    }
    const qreal width = 400;
    const std::vector<SkeletonCard> rows = StaffPickerShimmer::rows(width);
    ASSERT_EQ(rows.size(), 15u);
    const auto px = [](qreal design) { return customSizeScaler(design); };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const SkeletonCard& row = rows[i];
        EXPECT_EQ(row.frame.width(), width);
        EXPECT_DOUBLE_EQ(row.radius, px(12));
        if (i > 0) {
            EXPECT_DOUBLE_EQ(row.frame.top() - rows[i - 1].frame.bottom(), px(10)) << "10 between rows";
        }
        ASSERT_EQ(row.blocks.size(), 4u);
        const QRectF icon = row.blocks[0].rect, name = row.blocks[1].rect, phone = row.blocks[2].rect,
                     mark = row.blocks[3].rect;
        EXPECT_EQ(icon.size(), QSizeF(px(40), px(40)));
        EXPECT_EQ(name.size(), QSizeF(px(150), px(16)));
        EXPECT_EQ(phone.size(), QSizeF(px(100), px(15)));
        EXPECT_DOUBLE_EQ(phone.top() - name.bottom(), px(5));
        EXPECT_EQ(mark.size(), QSizeF(px(25), px(25)));
        EXPECT_DOUBLE_EQ(mark.height() / 2, row.blocks[3].radius) << "a circle";
        EXPECT_LT(icon.right(), name.left());
        EXPECT_GT(mark.left(), name.right());
        EXPECT_LE(mark.right(), row.frame.right());
        EXPECT_TRUE(row.frame.contains(icon) && row.frame.contains(mark));
    }
}

} // namespace
