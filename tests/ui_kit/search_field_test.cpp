/*
 * Drives a search box through a real page: typing and clearing go in by object name, and the
 * results are read from the bound form field, from the box's own widgets and from the texts its
 * change callback received. The form field belongs to the test, not to the box, so it has to
 * outlive the box or the box must cope with losing it; both cases are run. Waiting goes through
 * settle(), which also moves the clock that the debounced search depends on.
 */
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"
#include "ui_kit/kept_fields.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// KeptFields comes first among the bases, so it is destroyed last: what it holds is still there
// while ScreenTest is torn down.
class SearchFieldView : protected kittest::KeptFields, public testsupport::ScreenTest {
protected:
    // Returns the box that the page builder made, so showPage has to run the builder before it
    // returns. The builder moves the options out and may therefore run only once.
    kit::CustomSearchField* show(fw::FormField* text, kit::SearchFieldOptions options)
    {
        kit::CustomSearchField* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            made = new kit::CustomSearchField(text, std::move(options), page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        settle();
        return made;
    }
    std::vector<QString> calls;
    // The callback holds the fixture itself, so each one handed out appends to the same list.
    std::function<void(const QString&)> record()
    {
        return [this](const QString& t) { calls.push_back(t); };
    }
};

TEST_F(SearchFieldView, EveryEditReachesTheCallerAtOnce)
{
    fw::FormField& text = keepField();
    show(&text, {.hintText = "Search orders", .onChanged = record()});
    type("searchInput", "piz");
    EXPECT_EQ(calls, (std::vector<QString>{"p", "pi", "piz"}));
    EXPECT_EQ(text.text.value(), "piz");
}

// Only the last report is compared, so how often the box reports while the formatter drops the
// final "za" is left open.
TEST_F(SearchFieldView, TheCallerHearsTheTextAsItsFormattersKeptIt)
{
    fw::FormField& text = keepField();
    text.addFormatter(fw::formatters::maxLength(3));
    show(&text, {.hintText = "Search", .onChanged = record()});
    type("searchInput", "pizza");
    EXPECT_EQ(text.text.value(), "piz");
    EXPECT_EQ(calls.back(), "piz");
}

TEST_F(SearchFieldView, ClearEmptiesTheTextAndReportsAnEmptySearchEvenWhenAlreadyEmpty)
{
    for (const char* start : {"", "pizza"}) {
        // Both passes share one list; without this the second would also hold the first pass's
        // report. The exact match then shows that a starting text is not reported and that one
        // clear gives one report.
        calls.clear();
        fw::FormField& text = keepField(QString::fromUtf8(start));
        show(&text, {.hintText = "Search", .onChanged = record()});
        EXPECT_EQ(find<QLineEdit>("searchInput")->text(), QString::fromUtf8(start));
        click("searchClear");
        EXPECT_EQ(text.text.value(), "") << start;
        EXPECT_EQ(find<QLineEdit>("searchInput")->text(), "") << start;
        EXPECT_EQ(calls, (std::vector<QString>{""})) << start;
    }
}

TEST_F(SearchFieldView, LoadingWidensTheSuffixAndLeavesTheTextInPlace)
{
    fw::FormField& text = keepField(QStringLiteral("pizza"));
    auto* field = show(&text, {.hintText = "Search"});
    // Taken before loading starts, to prove that the wider suffix does not push the text sideways.
    const int textLeft = field->input()->geometry().left();
    EXPECT_EQ(field->suffix()->width(), int(std::lround(customSizeScaler(50))));
    EXPECT_FALSE(find<QWidget>("searchBusy")->isVisible());

    field->setLoading(true);
    settle();
    EXPECT_EQ(field->suffix()->width(), int(std::lround(customSizeScaler(92))));
    QWidget* busy = find<QWidget>("searchBusy");
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    // Each rectangle is relative to its widget's parent, so this comparison means something only
    // while both share one.
    EXPECT_LT(busy->geometry().right(), find<QToolButton>("searchClear")->geometry().left()) << "indicator before clear";
    EXPECT_EQ(field->input()->geometry().left(), textLeft);
    screenshot("ui_kit_search_field_loading");
}

TEST_F(SearchFieldView, AReleasedTextLeavesAnEmptyBoxThatDoesNotFail)
{
    // Owned here rather than kept by the fixture, because the test must end the field's life while
    // the box is on screen.
    auto text = std::make_unique<fw::FormField>(QStringLiteral("pizza"));
    auto* field = show(text.get(), {.hintText = "Search", .onChanged = record()});
    ASSERT_TRUE(field->isTextUsable());
    const int height = field->height();
    field->suffix()->show();
    text.reset(); // the screen released it while the box is still shown
    EXPECT_FALSE(field->isTextUsable());
    // repaint() paints at once, so the checks below see the box after it has been drawn without
    // its text.
    field->repaint();
    EXPECT_FALSE(field->input()->isVisible());
    EXPECT_FALSE(field->suffix()->isVisible());
    EXPECT_EQ(field->height(), height);
    // Nothing drawn in it: no fill, no border, no search icon; the page shows through.
    QWidget* page = field->window();
    const QImage shot = page->grab().toImage();
    const QPoint origin = field->mapTo(page, QPoint(0, 0));
    // The reference colour comes from the page 4 below the box. The points compared with it are
    // the box's centre for the fill, its left and top edges for the border, and 25 in from the
    // left for the icon.
    const QRgb ground = shot.pixel(origin.x() + field->width() / 2, origin.y() + field->height() + 4);
    for (const QPoint at : {QPoint(field->width() / 2, height / 2), QPoint(0, height / 2), QPoint(field->width() / 2, 0),
                            QPoint(int(customSizeScaler(25)), height / 2)})
        EXPECT_EQ(shot.pixel(origin + at), ground) << "drawn at " << at.x() << "," << at.y();

    // A box built for a text that is already gone is the empty box from the start.
    auto* empty = show(nullptr, {.name = "gone", .hintText = "Search"});
    EXPECT_FALSE(empty->input()->isVisible());
    EXPECT_EQ(empty->height(), height);
}

TEST_F(SearchFieldView, ACallerDebouncesTheSearchOnTheVirtualClock)
{
    // The box delays nothing; a screen's own debouncer decides when a search runs.
    fw::FormField& text = keepField();
    std::vector<QString> searches;
    // Each edit restarts the 400: "sta" comes 300 after "pa", so the first run never happens.
    // After another 300 nothing has run yet, and 200 more makes 500 since the last edit, which
    // gives the single search "pasta".
    fw::Debouncer debouncer(fw::Millis(400));
    show(&text, {.hintText = "Search", .onChanged = [&](const QString& typed) {
                     // The text is captured by copy, since the search runs long after the
                     // callback's reference has ended.
                     debouncer.run([&searches, typed] { searches.push_back(typed); });
                 }});
    type("searchInput", "pa");
    settle(std::chrono::milliseconds(300));
    type("searchInput", "sta");
    settle(std::chrono::milliseconds(300));
    EXPECT_TRUE(searches.empty()) << "still typing: no search yet";
    settle(std::chrono::milliseconds(200));
    EXPECT_EQ(searches, (std::vector<QString>{"pasta"}));
    // Clearing takes the same path as typing, so the empty search waits out the 400 too.
    click("searchClear");
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(searches, (std::vector<QString>{"pasta", ""}));
}

TEST_F(SearchFieldView, ABoxBuiltInLightPaintsDarkAfterTheSwitch)
{
    fw::FormField& text = keepField();
    auto* field = show(&text, {.hintText = "Search"});
    // A point on the plain fill: 120 in from the right edge is clear of the suffix, which is 50
    // wide.
    const QPoint inside(field->width() - int(std::lround(customSizeScaler(120))), field->height() / 2);
    EXPECT_EQ(field->grab().toImage().pixelColor(inside), QColor(0xE2E8F0));
    ThemeState::instance().setMode(ThemeMode::Dark);
    EXPECT_EQ(field->grab().toImage().pixelColor(inside), QColor(0x334155));
    // The theme is shared by the whole process, so it is put back for the tests that follow; the
    // EXPECT checks above let this line run even when a colour differs.
    ThemeState::instance().setMode(ThemeMode::Light);
}

} // namespace
