/*
 * Drives the option sheet through a real navigator and checks what it reports, how it closes and
 * how it looks. A test opens the sheet from a request, lets the event loop settle, acts on widgets
 * found by object name, and then reads the navigator's top route and the ids collected by the
 * request's callbacks. Request type "02" shows the sheet itself, while "01", "03" and "04" open
 * the option-list route, which the second fixture registers with a small page of its own. The
 * theme is process-wide state, so the tests that switch it put the light mode back at their end.
 */
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/pickers/drop_down_bottom_sheet.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Later tests depend on the order: row 0 is "cash", row 1 "card" and row 2 "credit". The last
// label is long on purpose for the picture of the sheet.
std::vector<DropDown> pickerOptionRows()
{
    return {DropDown("cash", "Cash"), DropDown("card", "Card"),
            DropDown("credit", "Credit book, paid by the end of the month by the customer's company account")};
}

class OptionSheet : public testsupport::ScreenTest {
protected:
    // A plain page goes in first, so a route that is not a pop-up lies under the sheet and
    // sheetOpen() can tell the two apart.
    void SetUp() override
    {
        showPage([] { return new QWidget; });
    }

    // As a mobile build's screen opens it, unless `desktop`.
    void showSheet(std::vector<DropDown> options, QString type = QStringLiteral("02"), bool desktop = false)
    {
        kit::DropDownSheetRequest request;
        request.options = std::move(options);
        request.type = std::move(type);
        // One switch sets both flags here. The mixed case, a large screen without the large
        // layout, is covered by calling compactCardWidth directly.
        request.largeScreen = request.largeLayout = desktop;
        request.onSingleSelection = [this](const DropDown& d) { chosen.push_back(d.id); };
        // The prefix shows which callback ran: a single choice adds "card", a list holding the
        // same option adds "many:card".
        request.onMultipleSelection = [this](const std::vector<DropDown>& list) {
            for (const DropDown& d : list)
                chosen.push_back(QStringLiteral("many:") + d.id);
        };
        // The call is started without waiting for its outcome, because the test has to act while
        // the sheet is still open. settle() lets the opening finish before anything is looked up.
        fw::spawn(kit::CustomDropDownBottomSheet::showBottomSheet(std::move(request), &navigator()));
        settle();
    }

    // The ASSERT in here ends this helper and not the calling test, so a missing list shows up as
    // a failure followed by the caller's own checks.
    void clickRow(int row)
    {
        auto* list = find<QListView>("optionSheetList");
        ASSERT_NE(list, nullptr);
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the list widget around it.
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    bool sheetOpen() { return navigator().top() && navigator().top()->isPopup(); }

    // Ids in the order they were reported, from both callbacks. The list grows over several
    // openings unless a test clears it.
    std::vector<QString> chosen;
};

TEST_F(OptionSheet, ATappedRowIsReportedAndClosesTheSheet)
{
    showSheet(pickerOptionRows());
    ASSERT_TRUE(sheetOpen());
    EXPECT_EQ(find<QLabel>("optionSheetTitle")->text(), "Select an option");
    EXPECT_EQ(find<QListView>("optionSheetList")->model()->rowCount(), 3);
    screenshot("ui_kit_option_sheet");
    clickRow(2);
    EXPECT_EQ(chosen, (std::vector<QString>{"credit"}));
    EXPECT_FALSE(sheetOpen());
}

TEST_F(OptionSheet, ClosingWithoutAChoiceReportsNothing)
{
    // Three ways to close times two lists, one of them empty, give six openings. `chosen` is not
    // cleared between them, so the one check at the end covers all six.
    const std::vector<std::pair<const char*, std::function<void(OptionSheet&)>>> ways = {
        {"close button", [](OptionSheet& t) { t.click("optionSheetClose"); }},
        {"barrier",
         [](OptionSheet& t) {
             // The barrier is looked up by the id of the top route, so this has to run while the
             // sheet is still that route.
             QWidget* barrier = fw::OverlayHostProbe::barrierOf(t.host(), t.navigator().top()->id);
             QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
             t.settle();
         }},
        {"back action", [](OptionSheet& t) { t.press(Qt::Key_Escape); }},
    };
    for (const auto& [name, close] : ways) {
        // showSheet takes its list by value, so `options` still has its rows for the count and the
        // message below.
        for (auto options : {pickerOptionRows(), std::vector<DropDown>{}}) {
            showSheet(options);
            ASSERT_TRUE(sheetOpen()) << name;
            // An empty list still shows the header; only these ways close the sheet.
            EXPECT_TRUE(find<QLabel>("optionSheetTitle")->isVisible());
            EXPECT_EQ(find<QListView>("optionSheetList")->model()->rowCount(), int(options.size()));
            close(*this);
            EXPECT_FALSE(sheetOpen()) << name << " with " << options.size() << " options";
        }
    }
    EXPECT_TRUE(chosen.empty());
}

// The barrier follows the dialog observer's one flag: set by a pop-up opening, cleared by any
// pop-up closing, so after two pop-ups and one closed the sheet dims again.
TEST_F(OptionSheet, BarrierDimsWithTheForegroundUnlessTheObserverHasAPopupOpen)
{
    ASSERT_NE(DialogObserver::forRoot(), nullptr) << "the root window makes it before the first route";
    struct Row {
        bool dark;
        int opened;
        int closed;
        QColor barrier;
    };
    const QColor dimLight = QColor::fromRgbF(0, 0, 0, 0.30), dimDark = QColor::fromRgbF(1, 1, 1, 0.30);
    // In the last row two dialogs open and one closes, so one is still up when the sheet arrives,
    // and yet the light dim is expected.
    const Row rows[] = {{false, 0, 0, dimLight},
                        {true, 0, 0, dimDark},
                        {false, 1, 0, QColor(Qt::transparent)},
                        {false, 2, 1, dimLight}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.dark << " " << row.opened << " " << row.closed);
        // The mode must be in place before the sheet opens, since the expected barrier colour
        // depends on it.
        ThemeState::instance().setMode(row.dark ? ThemeMode::Dark : ThemeMode::Light);
        for (int i = 0; i < row.opened; ++i)
            navigator().openDialog([](const fw::RouteContext&) { return new QWidget; });
        for (int i = 0; i < row.closed; ++i)
            navigator().back();
        settle();
        showSheet(pickerOptionRows());
        const fw::PopupOptions* options = navigator().popupOptions(navigator().top()->id);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->barrierColor, row.barrier);
        // Goes back to the first route that is not a pop-up. In the last row that removes the
        // sheet and the dialog left under it, so nothing carries over into another pass.
        navigator().until([](const fw::RouteInfo& r) { return !r.isPopup(); });
        settle();
    }
    ThemeState::instance().setMode(ThemeMode::Light);
}

TEST_F(OptionSheet, AnOpenSheetTakesDarkColoursWhenTheThemeSwitches)
{
    showSheet(pickerOptionRows());
    // The lookup is by QWidget and the cast is unchecked, so it relies on the object name
    // belonging to this panel type. A null result stays null through the cast, and the ASSERT
    // catches it.
    auto* panel = static_cast<kit::OptionSheetPanel*>(find<QWidget>("optionSheet"));
    ASSERT_NE(panel, nullptr);
    // Halfway across and a little below the top edge, a point where the card's plain background is
    // expected.
    const QPoint inside(panel->card()->width() / 2, int(std::lround(customSizeScaler(6))));
    EXPECT_EQ(panel->card()->grab().toImage().pixelColor(inside), QColor(0xFFFFFF));
    ThemeState::instance().setMode(ThemeMode::Dark);
    // grab() paints the card anew, so the new colour can be read without waiting for a repaint.
    EXPECT_EQ(panel->card()->grab().toImage().pixelColor(inside), QColor(0x1E293B));
    // HexArgb writes the alpha first, so the text looked for is "#fff1f5f9".
    EXPECT_TRUE(find<QLabel>("optionSheetTitle")->styleSheet().contains(QColor(0xF1F5F9).name(QColor::HexArgb)));
    ThemeState::instance().setMode(ThemeMode::Light);
}

TEST_F(OptionSheet, CardWidthFollowsTheScreenClass)
{
    struct Row {
        bool largeScreen, largeLayout;
        qreal width;
    };
    // For 1600 available, the large layout gives a fixed 480, a large screen without it gives
    // 1472, which is 92 percent, and a small screen gives the whole width.
    for (const Row& row : {Row{true, true, 480}, Row{true, false, 1472}, Row{false, false, 1600}})
        EXPECT_DOUBLE_EQ(kit::CustomDropDownBottomSheet::compactCardWidth(1600, row.largeScreen, row.largeLayout), row.width);

    window()->setFixedSize(1600, 900);
    settle();
    showSheet(pickerOptionRows(), QStringLiteral("02"), true);
    QWidget* card = find<QWidget>("optionSheet");
    ASSERT_NE(card, nullptr);
    auto* panel = static_cast<kit::OptionSheetPanel*>(card);
    // The card's position is mapped into the host, because its own geometry is relative to its
    // parent and could not be compared with the host's edges.
    const QRect inWindow(panel->card()->mapTo(&host(), QPoint(0, 0)), panel->card()->size());
    const int outer = int(std::lround(customSizeScaler(10)));
    EXPECT_EQ(inWindow.width(), 480);
    // QRect::right() is the last pixel inside, hence the + 1. With a host 1600 wide and a margin
    // of 10, a card starting at 1110 has right() 1589, and 1589 + 1 = 1600 - 10.
    EXPECT_EQ(inWindow.right() + 1, host().width() - outer) << "bottom-right corner";
    EXPECT_EQ(inWindow.bottom() + 1, host().height() - int(std::lround(customSizeScaler(30))));
}

// A stand-in for the option-list screen: it shows the options it was given and closes with the
// chosen one as that screen does. Each opening builds a new controller.
struct OptionListStandIn {
    explicit OptionListStandIn(int n) : serial(n) {}
    int serial;
    // Kept on the controller so that a test can read what the route was given, even after the page
    // has closed.
    std::any arguments;
};

class OptionListScreen : public OptionSheet {
protected:
    void SetUp() override
    {
        // The route has to be known before a request of type "01", "03" or "04" is shown, so it is
        // added ahead of the base set-up.
        navigator().routes().add(
            {kit::kSelectListOptionRoute,
             "Options",
             [this](const fw::RouteContext& ctx) -> QWidget* {
                 // Finds the controller that the route's binding below has put into the registry,
                 // so the binding must run before this builder.
                 auto controller = ctx.find<OptionListStandIn>();
                 controller->arguments = ctx.arguments;
                 // Holding the shared pointer keeps each controller alive after its route closes.
                 // Two entries can therefore not share an address through reused memory, which
                 // makes comparing the pointers meaningful.
                 seen.push_back(controller);
                 auto* page = new QWidget;
                 auto* pickSecond = new QPushButton("Second", page);
                 pickSecond->setObjectName("pickSecond");
                 new QVBoxLayout(page);
                 page->layout()->addWidget(pickSecond);
                 // The navigator and the arguments are captured by value because the click comes
                 // long after the builder has returned. With `page` as context, the connection
                 // ends when the page is destroyed.
                 QObject::connect(pickSecond, &QPushButton::clicked, page, [nav = ctx.navigator(), args = ctx.arguments] {
                     fw::ArgMap result;
                     // A search request brings no options, so the key is then left out. at(1)
                     // needs at least two options and picks "card" from the usual rows.
                     if (auto options = fw::argValue<std::vector<DropDown>>(args, kit::kDropDownOptionsArg); options)
                         result[kit::kSelectedOptionKey] = options->at(1);
                     if (fw::argValue<bool>(args, kit::kMultipleSelectionArg))
                         result[kit::kSelectedOptionsKey] = std::vector<DropDown>{pickerOptionRows()[0], pickerOptionRows()[1]};
                     nav->back(std::any(result));
                 });
                 return page;
             },
             {[this](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<OptionListStandIn>(++built)); }},
             {}});
        OptionSheet::SetUp();
    }

    // Raised before use, so the first controller gets serial 1.
    int built = 0;
    std::vector<std::shared_ptr<OptionListStandIn>> seen;
};

TEST_F(OptionListScreen, TheListScreenReportsItsChoiceAsPageOrPopup)
{
    for (const bool inPopup : {false, true}) {
        // Cleared on each pass, so the comparison below sees this pass's report alone.
        chosen.clear();
        // The fifth value decides whether the list opens as a page or as a pop-up, as the
        // isPopup() check below shows.
        kit::DropDownSheetRequest request{
            pickerOptionRows(), "01", [this](const DropDown& d) { chosen.push_back(d.id); }, {}, inPopup, {}};
        fw::spawn(kit::CustomDropDownBottomSheet::showBottomSheet(std::move(request), &navigator()));
        settle();
        ASSERT_TRUE(navigator().top());
        EXPECT_EQ(navigator().top()->isPopup(), inPopup);
        EXPECT_EQ(navigator().top()->name, kit::kSelectListOptionRoute);
        click("pickSecond");
        EXPECT_EQ(chosen, (std::vector<QString>{"card"})) << inPopup;
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]);
}

TEST_F(OptionListScreen, EveryPopupGetsAFreshController)
{
    for (int round = 1; round <= 2; ++round) {
        kit::DropDownSheetRequest request{pickerOptionRows(), "01", {}, {}, true, {}};
        fw::spawn(kit::CustomDropDownBottomSheet::showBottomSheet(std::move(request), &navigator()));
        settle();
        ASSERT_EQ(int(seen.size()), round);
        // A controller reused from the first round would still carry serial 1 in the second.
        EXPECT_EQ(seen.back()->serial, round);
        navigator().back();
        settle();
    }
}

TEST_F(OptionListScreen, SearchAndMultipleChoiceGetTheirOwnArguments)
{
    const std::vector<DropDown> already{pickerOptionRows()[2]};
    // Searching: the (empty) search action alone; the options are not handed over.
    showSheet(pickerOptionRows(), "03");
    ASSERT_EQ(seen.size(), 1u);
    // Tests that the argument is absent, which is different from an empty list being handed over.
    EXPECT_FALSE(fw::argValue<std::vector<DropDown>>(seen[0]->arguments, kit::kDropDownOptionsArg));
    EXPECT_TRUE(fw::argValue<kit::DropDownSearchAction>(seen[0]->arguments, kit::kSearchActionArg));
    navigator().back();
    settle();

    // Multiple choice: the options, the flag and the options chosen before; reports the list.
    kit::DropDownSheetRequest request{pickerOptionRows(),
                                      "04",
                                      [this](const DropDown& d) { chosen.push_back(d.id); },
                                      [this](const std::vector<DropDown>& list) {
                                          for (const DropDown& d : list)
                                              chosen.push_back("many:" + d.id);
                                      },
                                      false,
                                      already};
    fw::spawn(kit::CustomDropDownBottomSheet::showBottomSheet(std::move(request), &navigator()));
    settle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(fw::argValue<std::vector<DropDown>>(seen[1]->arguments, kit::kDropDownOptionsArg)->size(), 3u);
    EXPECT_EQ(fw::argValue<bool>(seen[1]->arguments, kit::kMultipleSelectionArg), true);
    EXPECT_EQ(fw::argValue<std::vector<DropDown>>(seen[1]->arguments, kit::kAlreadySelectedArg)->front().id, "credit");
    click("pickSecond");
    // The page returns both the single key ("card") and the list key here, because options and
    // flag were both given. A plain "card" in `chosen` would mean the single callback had run as
    // well.
    EXPECT_EQ(chosen, (std::vector<QString>{"many:cash", "many:card"}));
}

TEST_F(OptionListScreen, NoResultOrAnUnknownTypeReportsNothing)
{
    showSheet(pickerOptionRows(), "01");
    ASSERT_EQ(seen.size(), 1u);
    navigator().back(); // closed without a result
    settle();
    // Taken after the first list has closed, so it is the depth with nothing opened on top.
    const size_t depth = navigator().stack().size();
    showSheet(pickerOptionRows(), "05");
    EXPECT_EQ(navigator().stack().size(), depth) << "an unknown type opens nothing";
    EXPECT_TRUE(chosen.empty());
}

} // namespace
