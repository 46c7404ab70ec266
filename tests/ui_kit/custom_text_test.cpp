/*
 * Builds text widgets on a page of the screen fixture and checks what they draw, how large they
 * become and how they answer the pointer. Most cases go through the fixture's show(), which makes
 * a new page with one widget, lets it settle and returns that widget for measuring. Looks are
 * compared as grabbed pixels, sizes against the widget's own heightForWidth and size hint, and
 * pointer behaviour by sending Qt events straight to the widget. The theme and the tooltip are
 * global state shared by the cases, so the theme is put back after a test and the order of the
 * table rows matters where tips are checked.
 */
#include "app/custom_widgets/text/custom_text.h"
#include <cmath>
#include <memory>
#include "app/custom_widgets/text/plain_label.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetricsF>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

namespace {

// Newline and tab count as white space, as "\n\tLine" shows. Blanks inside a text are not
// collapsed, and a text of blanks alone becomes empty.
TEST(CustomTextShown, LeadingWhiteSpaceGoesTrailingStays)
{
    struct Row {
        const char* given;
        const char* shown;
    };
    const Row rows[] = {
        {"  Total ", "Total "}, {"\n\tLine", "Line"}, {"", ""}, {"   ", ""}, {"a  b", "a  b"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CustomText::stripLeading(QString::fromUtf8(row.given)), QString::fromUtf8(row.shown)) << row.given;
        // The kit's plain label, the other way a screen draws a text, reads it the same.
        std::unique_ptr<QLabel> label(kit::plainLabel(QStringLiteral("l"), QString::fromUtf8(row.given), 14, 400, nullptr));
        EXPECT_EQ(label->text(), QString::fromUtf8(row.shown)) << "plain label: " << row.given;
    }
}

// Holds the page building for the tests below. A test that goes dark needs no clean-up of its own,
// because the look is set back to light here.
class CustomTextView : public testsupport::ScreenTest {
protected:
    // Tests run with animations off (the test main), so hover changes apply at once.
    void TearDown() override { ThemeState::instance().setMode(ThemeMode::Light); }

    // A width of 0 leaves the widget at its natural width, which the size hint checks rely on; a
    // positive one is fixed before the page settles, so wrapping is worked out for that width. The
    // returned pointer is a child of the page.
    CustomText* show(const QString& text, CustomTextOptions options, int width = 0)
    {
        CustomText* made = nullptr;
        // The builder moves the options into the widget, so it is good for one run: a second would
        // build from options already moved away.
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            made = new CustomText(text, std::move(options), page);
            made->setObjectName(QStringLiteral("text"));
            if (width > 0)
                made->setFixedWidth(width);
            // Without the left alignment the column would stretch the widget to the page's width.
            // The stretch after it takes the spare height, so height() can be compared with
            // heightForWidth().
            column->addWidget(made, 0, Qt::AlignLeft);
            column->addStretch(1);
            return page;
        });
        settle();
        return made;
    }
};

// With no style given, size and colour come from the defaults and just the weight from the caller.
// The colour is looked up again after the theme switch, black turning to white on the same widget.
TEST_F(CustomTextView, DefaultStyleIs14InTheForegroundOfTheThemeInForce)
{
    ThemeState::instance().setMode(ThemeMode::Light);
    CustomText* text = show(QStringLiteral("Total"), {.fontWeight = 700});
    EXPECT_EQ(text->effectiveStyle().size, 14);
    EXPECT_EQ(text->effectiveStyle().weight, 700);
    EXPECT_EQ(text->effectiveStyle().color, QColor(Qt::black));
    // Kept from before the switch: the later comparison shows that the painting follows the theme
    // too, not just the reported style.
    const QImage light = text->grab().toImage();

    ThemeState::instance().setMode(ThemeMode::Dark); // the same widget, no rebuild
    EXPECT_EQ(text->effectiveStyle().color, QColor(Qt::white));
    EXPECT_NE(text->grab().toImage(), light);

    // The hover look draws the default style at weight 400, whatever the caller asked.
    CustomText* hover = show(QStringLiteral("Open"), {.fontWeight = 700, .enableHover = true});
    EXPECT_EQ(hover->effectiveStyle().weight, 400);
}

TEST_F(CustomTextView, LineLimitAndOverflow)
{
    const QString longText = QStringLiteral("Chicken karahi with green chillies, two garlic naans and a large raita "
                                            "for table twelve, served together");
    struct Row {
        const char* name;
        int maxLines;
        std::optional<TextOverflow> overflow;
        int lines;
        bool truncated;
    };
    // The sentence needs three lines at 240 wide, so a limit of 1000 cuts nothing, while limits of
    // 2, 1 and 0 leave text over.
    const Row rows[] = {
        {"default limit wraps every line", 1000, std::nullopt, 3, false},
        {"one line clips", 1, std::nullopt, 1, true},
        {"one line ellipsis", 1, TextOverflow::Ellipsis, 1, true},
        {"two lines fade", 2, TextOverflow::Fade, 2, true},
        {"zero counts as one", 0, std::nullopt, 1, true},
    };
    // Carries the picture of the clipped row over to the ellipsis row, so the clipped row has to
    // stay ahead of it in the table. In the other order the ellipsis would be compared with an
    // empty image, and the check would pass whatever was drawn.
    QImage clipped;
    for (const Row& row : rows) {
        CustomText* text = show(longText, {.maxLines = row.maxLines, .overflow = row.overflow}, 240);
        EXPECT_EQ(text->shownLineCount(), row.lines) << row.name;
        EXPECT_EQ(text->isTruncated(), row.truncated) << row.name;
        // The layout must give the widget just the height it asks for at this width; a taller
        // widget would hide a wrong line limit.
        EXPECT_EQ(text->height(), text->heightForWidth(240)) << row.name;
        if (row.maxLines == 1 && !row.overflow)
            clipped = text->grab().toImage();
        else if (row.overflow == TextOverflow::Ellipsis) {
            EXPECT_NE(text->grab().toImage(), clipped) << "an ellipsis is drawn, a clipped line has none";
        }
    }
}

// A style's line height sets the pitch of every line (a multiple of the size, 0 the font's own),
// and its letter spacing widens or tightens the text by that much after each letter.
TEST_F(CustomTextView, LineHeightSetsThePitchAndLetterSpacingTheWidth)
{
    const QString twoLines = QStringLiteral("Revenue by payment method over the whole selected period of sales");
    struct Row {
        const char* name;
        qreal lineHeight;
        int maxLines;
    };
    for (const Row row : {Row{"one line at 1.2", 1.2, 1}, Row{"two lines at 1.2", 1.2, 2}, Row{"two lines at 2", 2.0, 2}}) {
        SCOPED_TRACE(row.name);
        CustomText* text = show(twoLines, {.style = TextStyle{.color = Qt::black, .weight = 700, .size = 18, .lineHeight = row.lineHeight},
                                           .maxLines = row.maxLines},
                                200);
        ASSERT_EQ(text->shownLineCount(), row.maxLines);
        // The block's height is rounded up to whole pixels: one line at 1.2 is 21.6, so 22; two
        // are 43.2, so 44; two lines at 2 are exactly 72.
        EXPECT_EQ(text->heightForWidth(200), int(std::ceil(row.maxLines * row.lineHeight * 18)));
        EXPECT_EQ(text->height(), text->heightForWidth(200));
    }
    // With lineHeight left at its default the pitch is the font's own height, so two lines are
    // twice that height, rounded up.
    CustomText* own = show(twoLines, {.style = TextStyle{.color = Qt::black, .size = 18}, .maxLines = 2}, 200);
    EXPECT_EQ(own->heightForWidth(200), int(std::ceil(2 * QFontMetricsF(TextStyle{.size = 18}.font()).height())))
        << "without a line height the font's own";

    const QString word = QStringLiteral("Orders Trend");
    // No fixed width here, so the hint is the natural width. Hints are whole pixels and two of
    // them are subtracted, so the result can stray by up to about a pixel, which the tolerance of
    // 1.1 allows for.
    const int plain = show(word, {.style = TextStyle{.color = Qt::black, .size = 18}})->sizeHint().width();
    const int tight = show(word, {.style = TextStyle{.color = Qt::black, .size = 18, .letterSpacing = -0.2}})->sizeHint().width();
    const int wide = show(word, {.style = TextStyle{.color = Qt::black, .size = 18, .letterSpacing = 1}})->sizeHint().width();
    // Twelve letters: 0.2 less after each is about 2.4 narrower, 1 more about 12 wider.
    EXPECT_NEAR(plain - tight, 2.4, 1.1);
    // The space counts as a letter: 6 + 1 + 5 characters, each followed by 1 extra pixel, make 12.
    EXPECT_NEAR(wide - plain, 12, 1.1);
}

// A kit card's one-line text cut short shows whole in a tooltip on hover; a whole one and one with
// its own tip do not get the cut text's tip. The text component shows only a tip its caller set.
TEST_F(CustomTextView, ACutCardTextShowsWholeOnHoverTheTextComponentOnlyItsCallersTip)
{
    const QString name = QStringLiteral("Assign to Another Preparing Person");
    // Sends the tooltip event itself instead of resting the pointer and waiting, then reads the
    // global tooltip. An empty result means that no tip is up.
    const auto hoverTip = [](QWidget* widget) {
        QToolTip::hideText();
        QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(widget, &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    struct Row {
        const char* what;
        int width;
        QString ownTip;
        QString tip;
    };
    // A tip once shown fades out on a timer of its own, so the row without a tip comes first.
    const Row rows[] = {
        {"whole: no tip", 600, {}, {}},
        {"cut with the caller's own tip: the caller's", 80, QStringLiteral("Pick a person"), QStringLiteral("Pick a person")},
        {"cut: the whole text", 80, {}, name},
    };
    for (const Row& row : rows) {
        // The text component itself draws the cut text and nothing more: a tip is only the caller's.
        CustomText* text = show(name, {.maxLines = 1, .overflow = TextOverflow::Ellipsis}, row.width);
        text->setToolTip(row.ownTip);
        // The name fits in 600 and is cut at 80, so being narrower than 600 stands for being cut.
        EXPECT_EQ(text->isTruncated(), row.width < 600) << row.what;
        // Compared with the whole text and not with the row's own tip, as a tip of the row before
        // may still be fading at this point.
        EXPECT_NE(hoverTip(text), name) << row.what << ": the whole text is never the component's own tip";
        EXPECT_EQ(text->toolTip(), row.ownTip) << row.what;

        // The same name, width and own tip again, now in the card's text, which does bring up the
        // whole text when it is cut and has no tip of its own.
        QWidget* card = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* line = new kitcards::CardText(name, 14, 500, {QColor(Qt::black), QColor(Qt::white)},
                                                kitcards::CardText::Lines::OneLineElided, page);
            line->setFixedWidth(row.width);
            line->setToolTip(row.ownTip);
            column->addWidget(line, 0, Qt::AlignLeft);
            column->addStretch(1);
            card = line;
            return page;
        });
        settle();
        EXPECT_EQ(hoverTip(card), row.tip) << "card text, " << row.what;
    }
    QToolTip::hideText();
}

// A row holding an empty text must not collapse. The bound of 10 is a floor below the default size
// of 14, not the font's exact line height.
TEST_F(CustomTextView, EmptyTextStillTakesALine)
{
    CustomText* text = show(QString(), {});
    EXPECT_TRUE(text->shownText().isEmpty());
    EXPECT_GT(text->sizeHint().height(), 10);
}

TEST_F(CustomTextView, TapsAndTheHoverLook)
{
    struct Row {
        const char* name;
        bool enableHover;
        bool showHoverUnderline;
        Qt::CursorShape cursor;
        qreal hoverAfterEnter;
    };
    // Growth on hover needs both flags. The pointing hand appears with either of them, and a tap
    // handler alone leaves the arrow.
    const Row rows[] = {
        {"tap only: no hover look, default cursor", false, false, Qt::ArrowCursor, 0},
        {"underline without hover: still", false, true, Qt::PointingHandCursor, 0},
        {"hover without underline: nothing drawn", true, false, Qt::PointingHandCursor, 0},
        {"hover with underline grows it", true, true, Qt::PointingHandCursor, 1},
    };
    for (const Row& row : rows) {
        int taps = 0;
        CustomText* text =
            show(QStringLiteral("View receipt"),
                 {.onTap = [&taps] { ++taps; }, .enableHover = row.enableHover, .showHoverUnderline = row.showHoverUnderline});
        // The pointer meets the hover wrapper when there is one, else the text itself.
        QWidget* under = text->hoverWrapper() ? static_cast<QWidget*>(text->hoverWrapper()) : text;
        EXPECT_EQ(under->cursor().shape(), row.cursor) << row.name;
        // Qt reports an arriving pointer as an enter event and, to widgets that ask for it, as a
        // hover event. Both are sent, so the check does not depend on which one the widget listens
        // to.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(under, &enter);
        QHoverEvent hoverIn(QEvent::HoverEnter, QPointF(2, 2), QPointF(2, 2), QPointF(-1, -1));
        QCoreApplication::sendEvent(under, &hoverIn);
        // Progress runs from 0 to 1. With animations off it jumps to its end value, so it can be
        // read without waiting.
        EXPECT_EQ(testsupport::hoverProgress(*text), row.hoverAfterEnter) << row.name;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(under, &leave);
        QHoverEvent hoverOut(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(2, 2));
        QCoreApplication::sendEvent(under, &hoverOut);
        EXPECT_EQ(testsupport::hoverProgress(*text), 0) << row.name;
        // The click comes after the pointer has left, so a tap does not depend on the hover state.
        // Exactly one tap also shows that a hover wrapper does not pass the click on twice.
        QTest::mouseClick(under, Qt::LeftButton);
        settle();
        EXPECT_EQ(taps, 1) << row.name;
    }
}

} // namespace
