// The switch-profile screen through the route table, in the program's window, with the real REST
// core and session services against the fake back end on loopback; and the pop-up and side-panel
// seams that reach the same controller.
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/services/status_notices.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/shell/frame/inactive_business_dialogs.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/shell/frame/profile_side_panels.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/custom_widgets/visuals/business_profile_list_avatar.h"
#include "app/modules/change_user_profile/shared/bindings/change_user_profile_services.h"
#include "app/modules/change_user_profile/shared/controllers/change_user_profile_controller.h"
#include "app/modules/change_user_profile/shared/views/change_user_profile_view.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/routes/app_pages.h"
#include "app/theme/custom_font_style.h"
#include "auth/auth_screen_fixture.h"
#include "app/shell/service_wiring.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screen_class_scope.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QMouseEvent>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>

namespace {

// Three businesses in no particular order; "Old Mill Cafe" is inactive.
const char* const kSwitchProfileBusinesses = R"({"data":[
    {"id":"b-old","name":"Harbour Grill","status":"01","createdDate":"2024-01-10T09:00:00Z",
     "addressInfo":{"address":"14 Quay Street, Harbour District"}},
    {"id":"b-new","name":"Saffron House","status":"01","createdDate":"2026-05-02T09:00:00Z",
     "addressInfo":{"address":"2 Market Lane, Old Town, next to the clock tower and the covered market hall"}},
    {"id":"b-off","name":"Old Mill Cafe","status":"02","createdDate":"2025-03-15T09:00:00Z",
     "addressInfo":{"address":"Mill Road 7"}}]})";

// Every test starts signed in as usr-1 with b-old stored as the default business, then opens the
// page through one of the open helpers. The helpers look up the view, the list and the controller
// anew at each call, because opening a route again replaces the earlier page. The rows are
// painted, not made as widgets, so the checks on a row work from the model for its content, from
// the viewport's pixels for its look and from the viewport's cursor for whether it takes a tap.
class SwitchProfileScreen : public authtest::AuthScreenTest {
protected:
    Setting setting() const override { return {.pageFrame = false}; }
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        // A fatal assertion in the base class leaves only its own function, so it has to be asked
        // for here. Without the return the code below would work on a fixture that was never fully
        // set up.
        if (HasFatalFailure())
            return;
        // The dashboards the switch moves on to are other screens: stand-ins here.
        const fw::PageFactory blank = [](const fw::RouteContext&) -> QWidget* { return new QWidget; };
        for (const QString& path : {Routes::BUSINESS_DASHBOARD_WEB, Routes::DASHBOARD_ADMIN_MOB})
            navigator().routes().add({path, QString(), blank, {}, {}});

        // The id is also part of the path of the scripted PUT below and of the one saves() looks
        // for, so the three have to change together.
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.name = QStringLiteral("Ayla Noor");
        user.role = QStringLiteral("OWNER");
        user.status = QStringLiteral("01");
        Session::storeLoggedInUser(user);
        ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().setTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                                                                QStringLiteral("2099-01-01T00:00:00Z"),
                                                                                QStringLiteral("2099-02-01T00:00:00Z"))));
        // This stored default is what the page must show as selected after loading. The tests
        // switch away from it, so a change of selection can be told from the starting state.
        Business current = Business::empty(BusinessConfigDefaults::builtIn());
        current.id = QStringLiteral("b-old");
        current.name = QStringLiteral("Harbour Grill");
        SharedPrefQuery::setBusinessAsDefault(current);

        // The replies have to be in place before a page opens, since opening starts the load. A
        // later on() for the same method and path takes the place of the one here, which the tests
        // with slow or long replies use.
        backend().on("GET", "/api/v1/users/my-businesses", testsupport::ScriptedReply::json(200, kSwitchProfileBusinesses));
        backend().on("PUT", "/api/v1/users/usr-1", testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-1"}})"));
    }
    // Call this before open(): the delay keeps the page in its loading state long enough for a
    // test to look at it.
    void slowBusinesses(std::chrono::milliseconds delay)
    {
        auto reply = testsupport::ScriptedReply::json(200, kSwitchProfileBusinesses);
        reply.delay = delay;
        backend().on("GET", "/api/v1/users/my-businesses", reply);
    }
    // The platform flag is set first because the page picks its layout from it. The whole stack is
    // replaced, so a test can call this repeatedly, once per layout. The businesses may still be
    // loading when it returns.
    void open(bool largeScreen)
    {
        AppPlateform::isWebOrDesktopPlateform = largeScreen;
        navigator().offAllNamed(Routes::CHANGE_USER_PROFILE);
        settle();
    }
    void openLoaded(bool largeScreen)
    {
        open(largeScreen);
        // Checked first because the wait below dereferences the controller at each poll.
        ASSERT_NE(controller(), nullptr);
        ASSERT_TRUE(settleUntil([this] { return !controller()->isLoading.value(); }));
    }
    std::shared_ptr<ChangeUserProfileController> controller() { return registry().find<ChangeUserProfileController>(); }
    // The cast passes a null through, so the result is null both when there is no such widget and
    // when it is of another class.
    kit::CustomSearchField* search()
    {
        return dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("changeProfileSearch")));
    }
    ChangeUserProfileView* view()
    {
        return dynamic_cast<ChangeUserProfileView*>(find<QWidget>(QStringLiteral("changeUserProfileView")));
    }
    // Null without an open view. The row helpers below dereference the result unchecked, so they
    // need the page to be open.
    QListView* list() { return view() ? view()->list() : nullptr; }
    // The businesses the list shows, in order (all of them, not only those scrolled into view).
    QStringList rowIds()
    {
        QStringList ids;
        const QAbstractItemModel* model = list()->model();
        // A row for which businessAt() gives null is skipped, so the result can be shorter than
        // the model's row count.
        for (int r = 0; r < model->rowCount(); ++r)
            if (const Business* b = BusinessRowDelegate::businessAt(model->index(r, 0)))
                ids << b->id;
        return ids;
    }
    // Scans the model from the top and gives the first match. The index holds only until the
    // model's rows change, so it is fetched again for each use.
    QModelIndex indexOf(const QString& id)
    {
        const QAbstractItemModel* model = list()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, 0);
            if (const Business* b = BusinessRowDelegate::businessAt(index); b && b->id == id)
                return index;
        }
        // A non-fatal failure, since the fatal kind needs a function that returns void. The test
        // is marked as failed and goes on with an invalid index.
        ADD_FAILURE() << "no row " << id.toStdString();
        return {};
    }
    // The row's card in the list's viewport, scrolled into view.
    QRect card(const QString& id)
    {
        const QModelIndex index = indexOf(id);
        // Scrolling has to come before visualRect(), which answers in viewport coordinates for the
        // current scroll position. For the same reason a rectangle from an earlier call may be out
        // of place once another row has been scrolled into view.
        list()->scrollTo(index);
        return BusinessRowDelegate::cardRect(list()->visualRect(index));
    }
    void clickRow(const QString& id)
    {
        const QRect box = card(id);
        // The viewport, not the list itself, receives an item view's mouse events, and the card's
        // rectangle is in its coordinates.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        settle();
    }
    // The pointer's shape over the row's card.
    Qt::CursorShape cursorOver(const QString& id)
    {
        const QPoint at = card(id).center();
        // The event is made by hand and sent straight to the viewport, so the real pointer plays
        // no part. sendEvent() returns after the handling is done, which is why the cursor can be
        // read on the next line.
        QMouseEvent move(QEvent::MouseMove, at, list()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list()->viewport(), &move);
        return list()->viewport()->cursor().shape();
    }
    // The helpers use viewport coordinates as pixel positions in this image, which holds while the
    // device pixel ratio is 1.
    QImage painted() { return list()->viewport()->grab().toImage(); }
    // Adds up the differences of the three channels and ignores alpha. For example (239, 68, 68)
    // against (230, 75, 70) gives 9 + 7 + 2 = 18, which is near at the default of 24 but not at a
    // tolerance of 3.
    static bool near(const QColor& a, const QColor& b, int tolerance = 24)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
    }
    // The colour of the card's left edge, half-way down.
    QColor border(const QString& id)
    {
        // The rectangle is taken before the picture, because card() may scroll the list and an
        // earlier picture would show the old position.
        const QRect box = card(id);
        return painted().pixelColor(box.left(), box.center().y());
    }
    // The rows drawn with the brand border of the selection.
    QString selectedRow()
    {
        // The ids are joined without a separator, so two highlighted rows give a text such as
        // "b-newb-old", which equals no single id, and no highlighted row gives an empty text. One
        // comparison thus also checks that exactly one row is selected.
        QString selected;
        for (const QString& id : rowIds())
            if (near(border(id), AppColors::primary()))
                selected += id;
        return selected;
    }
    // Whether the row shows the red "Inactive".
    bool showsInactive(const QString& id)
    {
        const QRect box = card(id);
        const QImage image = painted();
        // Looks at every pixel of the card and stops at the first red one. Both bounds are
        // inclusive because a QRect's bottom and right are its last row and column. The tolerance
        // of 40 lets text pixels that are slightly blended with the background count as well.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (near(image.pixelColor(x, y), QColor(0xEF4444), 40))
                    return true;
        return false;
    }
    // Whether the avatar's frame is tinted (the selected row's) rather than the plain card colour.
    bool avatarTinted(const QString& id)
    {
        const QRect box = card(id);
        const QImage image = painted();
        // The probe lies 3 pixels inside the avatar's left edge, at half its height. Were the
        // scaled padding 12 and the avatar 48, it would be at left + 15 and top + 36. The
        // tolerance of 3 is small so that even a faint tint counts as different from the card.
        const int pad = qRound(customSizeScaler(business_row::kPadding));
        const int y = box.top() + pad + qRound(customSizeScaler(business_row::kAvatar)) / 2;
        return !near(image.pixelColor(box.left() + pad + 3, y), AppColors::instance().cardSurface, 3);
    }
    // Counts, from its making, the list's changes of rows (rows dropped, added, reordered or made
    // again), which a repaint for a new selection must not cause.
    struct RowChanges {
        // The spies count from here on, so make this after the load has finished. It stays with
        // the model it was given: a page opened later has to be watched anew. The model's
        // dataChanged is left out on purpose, since redrawing a row in place may use it.
        explicit RowChanges(const QAbstractItemModel* model)
            : reset(model, &QAbstractItemModel::modelReset),
              removed(model, &QAbstractItemModel::rowsRemoved),
              inserted(model, &QAbstractItemModel::rowsInserted),
              reordered(model, &QAbstractItemModel::layoutChanged)
        {}
        // Counts signals, not rows: three rows removed in one step add one.
        qsizetype count() const { return reset.size() + removed.size() + inserted.size() + reordered.size(); }
        QSignalSpy reset, removed, inserted, reordered;
    };
    std::unique_ptr<RowChanges> watchRows() { return std::make_unique<RowChanges>(list()->model()); }
    bool visible(const QString& name)
    {
        // Several widgets can share a name, so one shown widget among them is enough. isVisible()
        // is also false when a parent is hidden.
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
    // Holds the saves recorded so far, in order, so its size also shows whether a tap saved twice.
    std::vector<testsupport::RecordedRequest> saves() { return backend().requestsTo("PUT", "/api/v1/users/usr-1"); }
    // The names run from the bottom of the stack to the top. Comparing the text with a single
    // route name therefore also proves that nothing lies beneath it.
    QString stackText()
    {
        QStringList names;
        for (const auto& route : navigator().stack())
            names << route.name;
        return names.join(u' ');
    }
    void shoot(const QString& name)
    {
        for (bool dark : {false, true}) {
            setDark(dark);
            settle();
            screenshot(QStringLiteral("switch_profile_") + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")));
        }
        // Back to light, so that colour checks after a screenshot compare against the same palette
        // as those before it.
        setDark(false);
        settle();
    }
};

TEST_F(SwitchProfileScreen, ShowsThePlaceholderWhileLoadingThenTheRowsNewestFirstWithTheDefaultSelected)
{
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "large screen" : "mobile");
        // The 400 ms are the time in which the loading state is examined, so the checks up to the
        // wait below have to come straight after opening.
        slowBusinesses(std::chrono::milliseconds(400));
        open(large);
        ASSERT_NE(view(), nullptr);
        EXPECT_TRUE(visible(QStringLiteral("shimmerBusinessItem")));
        EXPECT_TRUE(search()->isLoading());
        EXPECT_FALSE(visible(QStringLiteral("changeProfileEmpty"))) << "loading is not an empty list";
        EXPECT_FALSE(visible(QStringLiteral("changeProfileSetAsDefault"))) << "no footer while loading";
        if (large)
            shoot(QStringLiteral("loading"));

        ASSERT_TRUE(settleUntil([this] { return !controller()->isLoading.value(); }));
        EXPECT_FALSE(visible(QStringLiteral("shimmerBusinessItem")));
        EXPECT_FALSE(search()->isLoading());
        // Sorted by createdDate, newest first: 2026-05-02, 2025-03-15, 2024-01-10. The reply lists
        // them as b-old, b-new, b-off, so an unsorted list would fail here.
        EXPECT_EQ(rowIds(), (QStringList{"b-new", "b-off", "b-old"}));
        EXPECT_EQ(selectedRow(), QStringLiteral("b-old")) << "the stored default";
        EXPECT_EQ(visible(QStringLiteral("changeProfileSetAsDefault")), !large) << "the footer is the mobile layout's";
        // The rows differ in one mark each: b-new has none, b-off is the one with status 02, and
        // b-old is the stored default.
        const struct {
            const char* id;
            bool inactive;
            bool selected;
        } rows[] = {{"b-new", false, false}, {"b-off", true, false}, {"b-old", false, true}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.id);
            EXPECT_EQ(showsInactive(QString::fromLatin1(r.id)), r.inactive);
            EXPECT_EQ(avatarTinted(QString::fromLatin1(r.id)), r.selected);
        }
        // Neither row is selected, so the brand border plays no part in this comparison. The
        // tolerance of 6 makes a small difference in shade count.
        EXPECT_FALSE(near(border(QStringLiteral("b-off")), border(QStringLiteral("b-new")), 6)) << "the inactive row is muted";
        shoot(large ? QStringLiteral("list") : QStringLiteral("list_mobile"));
    }
}

TEST_F(SwitchProfileScreen, SearchFiltersByNameAndRefreshKeepsTheTextButShowsEveryRow)
{
    openLoaded(true);
    // Any inconsistency of the list's model while it filters and refreshes aborts the binary.
    new QAbstractItemModelTester(list()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal, list());
    // The search ignores case and matches anywhere in the name: "HOUSE" finds Saffron House, "mill
    // c" runs across the space in Old Mill Cafe, and "o" occurs in all three names.
    const struct {
        const char* typed;
        QStringList rows;
    } cases[] = {{"HOUSE", {"b-new"}}, {"mill c", {"b-off"}}, {"o", {"b-new", "b-off", "b-old"}}, {"pizza", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Typing adds to what the field holds, so without clearing, the second case would search
        // for "HOUSEmill c".
        find<QLineEdit>(QStringLiteral("changeProfileSearchInput"))->clear();
        type(QStringLiteral("changeProfileSearchInput"), QString::fromLatin1(c.typed));
        EXPECT_EQ(rowIds(), c.rows);
        EXPECT_EQ(visible(QStringLiteral("changeProfileEmpty")), c.rows.isEmpty());
    }
    // The empty view's texts, as the last case left it.
    auto* empty = dynamic_cast<CustomNoRecord*>(find<QWidget>(QStringLiteral("changeProfileEmpty")));
    // The case without a match has to stay last in the table above, because it is the one that
    // leaves the empty view up.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->body()->titleLabel()->text(), QStringLiteral("No Record Found"));
    EXPECT_EQ(empty->body()->subtitleLabel()->text(), QStringLiteral("We couldn't find any activity at this moment"));
    shoot(QStringLiteral("empty"));

    // Clearing shows every row again.
    click(QStringLiteral("changeProfileSearchClear"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("changeProfileSearchInput"))->text(), QString());
    EXPECT_EQ(rowIds(), (QStringList{"b-new", "b-off", "b-old"}));

    // Refresh with a text typed: the text stays, the list is whole again.
    type(QStringLiteral("changeProfileSearchInput"), QStringLiteral("saffron"));
    // The list has to be narrowed at this point, or finding three rows after the refresh would
    // prove nothing.
    ASSERT_EQ(rowIds(), QStringList{"b-new"});
    // The load on opening made the same GET and has already finished. If it were still on record,
    // the wait below would be over at once, before the refresh had done anything.
    backend().clearRequests();
    click(QStringLiteral("changeProfileRefresh"));
    ASSERT_TRUE(settleUntil([this] {
        return !backend().requestsTo("GET", "/api/v1/users/my-businesses").empty() && !controller()->isLoading.value();
    }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("changeProfileSearchInput"))->text(), QStringLiteral("saffron"));
    EXPECT_EQ(rowIds(), (QStringList{"b-new", "b-off", "b-old"}));
}

TEST_F(SwitchProfileScreen, OnMobileATapOnlySelectsAndSetAsDefaultSwitchesAfterTheSuccessDialog)
{
    openLoaded(false);
    // Made after the load, so that filling the list is not counted.
    const auto changes = watchRows();
    clickRow(QStringLiteral("b-new"));
    EXPECT_EQ(controller()->selectedProfileId.value(), QStringLiteral("b-new"));
    EXPECT_EQ(selectedRow(), QStringLiteral("b-new"));
    EXPECT_EQ(changes->count(), 0) << "the rows are redrawn in place, not made again";
    EXPECT_TRUE(avatarTinted(QStringLiteral("b-new")));
    EXPECT_FALSE(avatarTinted(QStringLiteral("b-old")));
    // That something does not happen can only be checked after giving it time: an unwanted save
    // would have been recorded by then.
    settle(std::chrono::milliseconds(200));
    EXPECT_TRUE(saves().empty()) << "a tap on mobile switches nothing";
    EXPECT_EQ(navigator().currentRoute(), Routes::CHANGE_USER_PROFILE);

    click(QStringLiteral("changeProfileSetAsDefault"));
    ASSERT_TRUE(settleUntil([this] { return visible(QStringLiteral("dialogPrimaryButton")); }));
    auto* message = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QStringLiteral("dialogMessage")));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Profile change successfully"));
    // Fatal, because the next check indexes the first save.
    ASSERT_EQ(saves().size(), 1u) << "saved before the dialog shows";
    // The bodies are compared as parsed JSON, so the order of the members and the spacing do not
    // matter.
    EXPECT_EQ(boost::json::parse(saves()[0].body),
              (boost::json::object{{"defaultProfileType", "business"}, {"defaultBusinessId", "b-new"}}));
    // The locally stored default has changed by the time the dialog is up. Continue only has the
    // navigation left to do.
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b-new"));
    EXPECT_EQ(navigator().currentRoute(), Routes::CHANGE_USER_PROFILE) << "nothing moves before Continue";
    screenshot(QStringLiteral("switch_profile_mobile_success_light"));

    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([this] { return navigator().currentRoute() == Routes::DASHBOARD_ADMIN_MOB; }));
    EXPECT_EQ(stackText(), Routes::DASHBOARD_ADMIN_MOB) << "every earlier route removed";
}

TEST_F(SwitchProfileScreen, OnTheLargeScreenATapSwitchesAtOnceAndATapWhileSwitchingDoesNothing)
{
    openLoaded(true);
    auto slowSave = testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-1"}})");
    // Keeps the switch running for at least 400 ms, so that the second tap falls into it. It has
    // to be scripted before the first tap, which saves at once on this layout.
    slowSave.delay = std::chrono::milliseconds(400);
    backend().on("PUT", "/api/v1/users/usr-1", slowSave);
    // The reading before the switch, so that the arrow seen later on the same row can be put down
    // to the switch.
    EXPECT_EQ(cursorOver(QStringLiteral("b-old")), Qt::PointingHandCursor);
    const auto changes = watchRows();

    clickRow(QStringLiteral("b-new"));
    ASSERT_TRUE(settleUntil([this] { return controller()->isSwitching.value(); }));
    EXPECT_EQ(changes->count(), 0) << "the rows are redrawn in place, not made again";
    EXPECT_EQ(selectedRow(), QStringLiteral("b-new"));
    EXPECT_EQ(cursorOver(QStringLiteral("b-old")), Qt::ArrowCursor) << "rows show they take no tap while switching";
    // The click goes to the viewport whatever the cursor shows, so it tests that the tap itself is
    // refused, not just the pointer's shape.
    clickRow(QStringLiteral("b-old"));
    EXPECT_EQ(controller()->selectedProfileId.value(), QStringLiteral("b-new")) << "the second tap changed nothing";

    ASSERT_TRUE(settleUntil([this] { return navigator().currentRoute() == Routes::BUSINESS_DASHBOARD_WEB; }));
    // Counted after the navigation, so a second tap that had merely been queued would show up here
    // as a second save.
    ASSERT_EQ(saves().size(), 1u) << "one switch, no success dialog";
    EXPECT_EQ(boost::json::parse(saves()[0].body),
              (boost::json::object{{"defaultProfileType", "business"}, {"defaultBusinessId", "b-new"}}));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b-new"));
    EXPECT_EQ(stackText(), Routes::BUSINESS_DASHBOARD_WEB) << "every earlier route removed";
    EXPECT_FALSE(visible(QStringLiteral("dialogPrimaryButton")));
}

TEST_F(SwitchProfileScreen, AnInactiveBusinessRowTakesNoTapOnEitherLayout)
{
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "large screen" : "mobile");
        openLoaded(large);
        EXPECT_EQ(cursorOver(QStringLiteral("b-off")), Qt::ArrowCursor);
        // The active row is checked beside the inactive one, so an arrow shown over every row
        // would not pass.
        EXPECT_EQ(cursorOver(QStringLiteral("b-new")), Qt::PointingHandCursor);
        clickRow(QStringLiteral("b-off"));
        settle(std::chrono::milliseconds(200));
        EXPECT_EQ(controller()->selectedProfileId.value(), QStringLiteral("b-old"));
        // Counts over both rounds, since the record is not cleared between the layouts.
        EXPECT_TRUE(saves().empty());
        EXPECT_EQ(navigator().currentRoute(), Routes::CHANGE_USER_PROFILE);
    }
}

// A system administrator's list of thousands: every business is in the list, in order, without a
// widget per row, the end is reached by scrolling and the search finds any of them.
TEST_F(SwitchProfileScreen, ThousandsOfBusinessesAreListedWithoutAWidgetPerRow)
{
    openLoaded(true);
    // The count includes the list's own parts, such as its viewport, so the later count is
    // compared with this one and not with zero.
    const qsizetype widgetsForThree = list()->findChildren<QWidget*>().size();

    const int total = 2000;
    std::string body = R"({"data":[)";
    QStringList expected;
    // For i = 7 this makes id b0007, name Branch 0007 and status 02. Multiples of 7 are inactive
    // and the others active. All share one creation date, so the expected order is that of the
    // reply and the sort must not disturb equal dates.
    for (int i = 0; i < total; ++i) {
        const std::string n = QString::number(i).rightJustified(4, u'0').toStdString();
        body += (i ? "," : "") + std::string(R"({"id":"b)") + n + R"(","name":"Branch )" + n + R"(","status":")"
            + (i % 7 == 0 ? "02" : "01") + R"(","createdDate":"2025-01-01T00:00:00Z","addressInfo":{"address":"Plot )" + n
            + R"(, Main Boulevard"}})";
        expected << QStringLiteral("b") + QString::fromStdString(n);
    }
    body += "]}";
    auto reply = testsupport::ScriptedReply::json(200, body);
    reply.compress = false;
    backend().on("GET", "/api/v1/users/my-businesses", reply);
    openLoaded(true);

    EXPECT_EQ(rowIds(), expected);
    EXPECT_EQ(list()->findChildren<QWidget*>().size(), widgetsForThree) << "rows are painted, not made as widgets";
    list()->scrollToBottom();
    settle();
    EXPECT_TRUE(list()->viewport()->rect().intersects(card(QStringLiteral("b1999"))));
    EXPECT_TRUE(showsInactive(QStringLiteral("b1995"))) << "1995 is a multiple of 7";
    // 1999 is 7 * 285 + 4, so it is active.
    EXPECT_FALSE(showsInactive(QStringLiteral("b1999")));

    // Because the numbers are padded to four digits, this matches 1070 to 1079 only. Number 107 is
    // named Branch 0107 and does not contain the text.
    type(QStringLiteral("changeProfileSearchInput"), QString::fromLatin1("branch 107"));
    QStringList found;
    for (int i = 1070; i < 1080; ++i)
        found << QStringLiteral("b%1").arg(i);
    EXPECT_EQ(rowIds(), found);
    // 1072 is 7 * 153 + 1 and so active. Its neighbour 1071 is inactive and would take no tap.
    clickRow(QStringLiteral("b1072"));
    ASSERT_TRUE(settleUntil([this] { return navigator().currentRoute() == Routes::BUSINESS_DASHBOARD_WEB; }));
    EXPECT_EQ(boost::json::parse(saves().at(0).body).at("defaultBusinessId"), "b1072");
}

// The pop-up menu's side panel and the inactive-business flow reach the switch through the
// services this module registers, each with a controller of its own.
TEST_F(SwitchProfileScreen, TheSidePanelSourceAndTheSwitchPopUpUseTheirOwnController)
{
    // The registration has to come before the lookup, which finds the source by its interface.
    wireChangeUserProfileServices();
    auto source = fw::Registry::instance().find<SwitchProfileSource>();
    ASSERT_NE(source, nullptr);
    // The interface does not offer the controller, so the test casts to the concrete class to
    // compare the controllers of two loads.
    auto* side = dynamic_cast<ChangeUserProfileSideSource*>(source.get());
    ASSERT_NE(side, nullptr);

    const auto first = testsupport::await(source->loadProfiles());
    ASSERT_TRUE(first.has_value());
    QStringList ids;
    QStringList inactive;
    for (const SidePanelProfile& p : *first) {
        ids << p.id;
        if (p.inactive)
            inactive << p.id;
    }
    EXPECT_EQ(ids, (QStringList{"b-new", "b-off", "b-old"}));
    EXPECT_EQ(inactive, QStringList{"b-off"});
    EXPECT_EQ(first->front().subtitle,
              QStringLiteral("2 Market Lane, Old Town, next to the clock tower and the covered market hall"));
    EXPECT_EQ(source->selectedId(), QStringLiteral("b-old"));
    // Read before the second load, which puts a new controller in its place.
    const auto firstController = side->controller();
    ASSERT_TRUE(testsupport::await(source->loadProfiles()).has_value());
    EXPECT_NE(side->controller(), firstController) << "each load works on a fresh controller";

    navigator().offAllNamed(QStringLiteral("/dashboard"));
    settle();
    // The profile comes from the first load while the source already holds the second load's
    // controller, so a switch does not depend on which load its profile came from.
    ASSERT_TRUE(testsupport::await(source->switchTo((*first)[0])));
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(boost::json::parse(saves()[0].body).at("defaultBusinessId"), "b-new");
    EXPECT_EQ(side->controller()->selectedProfileId.value(), QStringLiteral("b-new"));

    // The inactive-business flow on the large screen: the view in a pop-up with its own controller,
    // with the pop-up's default options: a side panel at the window's right edge.
    AppPlateform::isWebOrDesktopPlateform = true;
    // Lives to the end of the test, so it is still in force in the mobile part below, where only
    // the platform flag changes.
    const testsupport::ScreenClassScope largeScreen(ScreenClass{.largeScreenPlatform = true, .large = true, .mobileBuild = false});
    BusinessInactiveDialogs::openSwitchProfileFlow();
    settle();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(navigator().currentRoute(), QStringLiteral("/dashboard")) << "a pop-up, not a page";
    // Gives the panel time to come to rest before its place is measured.
    settle(std::chrono::milliseconds(400));
    {
        const QRect placed(view()->mapTo(window(), QPoint()), view()->size());
        const int leftGap = placed.left();
        // QRect::right() is the last column inside the rectangle, hence the 1. In a window 1440
        // wide, a panel 480 wide at the right edge has gaps of 960 and 0 and passes. Centred it
        // has 480 on both sides, and 960 < 480 fails.
        const int rightGap = window()->width() - 1 - placed.right();
        EXPECT_LT(rightGap * 2, leftGap) << "a side panel at the right, not a centred card: " << leftGap << " / " << rightGap;
    }
    ASSERT_TRUE(settleUntil([this] { return rowIds().size() == 3; }));
    settle(std::chrono::milliseconds(400));
    screenshot(QStringLiteral("switch_profile_popup_light"));
    const auto* popupView = view();
    ASSERT_TRUE(navigator().top().has_value());
    // The top of the stack is the pop-up while currentRoute() still names the page beneath it.
    EXPECT_EQ(navigator().top()->name, QStringLiteral("/user/profile/change/popup"));
    EXPECT_NE(popupView, nullptr);

    // On mobile the flow opens the route instead.
    navigator().offAllNamed(QStringLiteral("/dashboard"));
    settle();
    // The stack was reset just before, so the pop-up is gone and the route that appears next comes
    // from this second call.
    AppPlateform::isWebOrDesktopPlateform = false;
    BusinessInactiveDialogs::openSwitchProfileFlow();
    ASSERT_TRUE(settleUntil([this] { return navigator().currentRoute() == Routes::CHANGE_USER_PROFILE; }));
}

} // namespace
