// Empty, not-permitted and not-found views through the screen fixture: default and caller texts,
// a blank subtitle dropped with its gap, the administrator's contact followed live, the logout
// action, and the not-found page's ways out.
#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/empty_states/access_not_assigned_body.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/empty_states/page_not_found_web_view.h"
#include "app/models/user.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace empty_states_test {

// Adds nothing to the screen fixture and only gives these tests a suite name of their own.
class EmptyStates : public testsupport::ScreenTest {};

TEST_F(EmptyStates, NoRecordShowsItsTextsAndDropsABlankSubtitleWithItsGap)
{
    // The third row holds spaces and a tab, so a subtitle counts as blank by its visible content
    // and not just when it is empty.
    struct Row {
        const char* subtitle;
        bool shown;
    };
    for (const Row row : {Row{"Please click on any order item to view its detail", true}, Row{"", false}, Row{"   \t ", false}}) {
        SCOPED_TRACE(row.subtitle);
        showPage([&] { return new CustomNoRecord(QStringLiteral("Order Details"), QString::fromUtf8(row.subtitle)); });
        auto* body = dynamic_cast<NoRecordBody*>(find(QStringLiteral("noRecordBody")));
        // An assertion that ends the test, because the pointer is used throughout the rest of the
        // loop.
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(find<QLabel>(QStringLiteral("noRecordTitle"))->text(), QStringLiteral("Order Details"));
        EXPECT_EQ(body->subtitleLabel() != nullptr, row.shown);
        // Picture, one gap of 15 and title, stacked. The gap is scaled and then rounded by itself,
        // since widget heights are whole pixels and a fraction would make the exact comparison
        // below fail.
        const int titleAndPicture =
            body->picture()->height() + int(std::lround(customSizeScaler(15))) + body->titleLabel()->height();
        if (row.shown) {
            // Strictly more than the second gap of 10, so the subtitle has to add height of its
            // own. Its exact height is left open because it depends on the font and on wrapping.
            EXPECT_GT(body->height(), titleAndPicture + int(std::lround(customSizeScaler(10))));
        } else {
            EXPECT_EQ(body->height(), titleAndPicture) << "no subtitle and no gap above it";
        }
        // Each row leaves its page before the next one is shown, so pages with the same object
        // names don't pile up.
        navigator().back();
        settle();
    }

    showPage([] { return new CustomNoRecord; });
    EXPECT_EQ(find<QLabel>(QStringLiteral("noRecordTitle"))->text(), QStringLiteral("No Record Found"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("noRecordSubtitle"))->text(),
              QStringLiteral("We couldn't find any activity at this moment"));
    // Plain text keeps markup in a caller's title from being interpreted.
    EXPECT_EQ(find<QLabel>(QStringLiteral("noRecordTitle"))->textFormat(), Qt::PlainText);
    screenshot(QStringLiteral("ui_kit_no_record_default"));
}

TEST_F(EmptyStates, ACallerIconTakesThePlaceOfThePicture)
{
    // The caller's widget has to become the body's picture itself, and the default one must not be
    // created beside it under its usual name.
    showPage([] {
        auto* icon = new QLabel(QStringLiteral("chart"));
        icon->setObjectName(QStringLiteral("chartIcon"));
        return new NoRecordBody(QStringLiteral("No data yet"), QString(), icon);
    });
    auto* body = dynamic_cast<NoRecordBody*>(find(QStringLiteral("noRecordBody")));
    EXPECT_EQ(body->picture()->objectName(), QStringLiteral("chartIcon"));
    EXPECT_EQ(body->findChild<QWidget*>(QStringLiteral("noRecordPicture")), nullptr);

    // With a null icon the body falls back to its own picture, and the last argument is that
    // picture's width before scaling.
    showPage([] { return new NoRecordBody(QStringLiteral("No data yet"), QString(), nullptr, 72); });
    EXPECT_EQ(find<QWidget>(QStringLiteral("noRecordPicture"))->width(), int(std::lround(customSizeScaler(72))));
}

TEST_F(EmptyStates, AccessNotAssignedFollowsTheAdministratorAndLogsOut)
{
    // The page and the test share one observable, so a later set() reaches the view already on
    // screen.
    auto admin = std::make_shared<fw::Rx<User>>(User{});
    int logouts = 0;
    // The inner lambda refers to the test's own counter, so it stays valid after the builder has
    // returned.
    showPage([&] { return new AccessNotAssignedBody(admin, [&] { ++logouts; }); });
    struct Row {
        const char* name;
        const char* phone;
        const char* adminText;
        const char* contactText;
    };
    // The page is built once and the rows run through it in turn. The last one goes from a filled
    // phone back to an empty one, so the dashes must return, and its name must show the tags as
    // typed.
    for (const Row row : {Row{"", "", "Administrator: ---", "Contact: ---"},
                          Row{"Ana Costa", "+351 912 345 678", "Administrator: Ana Costa", "Contact: +351 912 345 678"},
                          Row{"<b>Ana</b>", "", "Administrator: <b>Ana</b>", "Contact: ---"}}) {
        SCOPED_TRACE(row.adminText);
        User user;
        user.name = QString::fromUtf8(row.name);
        user.phoneNo = QString::fromUtf8(row.phone);
        admin->set(user);
        settle();
        // Looked up anew for each row, so the check holds whether the view updates its label or
        // replaces it.
        auto* adminLabel = find<QLabel>(QStringLiteral("accessAdministrator"));
        EXPECT_EQ(adminLabel->text(), QString::fromUtf8(row.adminText));
        EXPECT_EQ(adminLabel->textFormat(), Qt::PlainText);
        EXPECT_EQ(find<QLabel>(QStringLiteral("accessContact"))->text(), QString::fromUtf8(row.contactText));
    }
    EXPECT_TRUE(find<QLabel>(QStringLiteral("accessMessage"))->textInteractionFlags() & Qt::TextSelectableByMouse);
    screenshot(QStringLiteral("ui_kit_access_not_assigned"));
    // The kit's button with no height of its own: as high as its label, across the body's column.
    auto* logout = find<QWidget>(QStringLiteral("accessLogoutButton"));
    // A button that is never shown supplies the expected height, so the check follows font and
    // scaling instead of a fixed number.
    const CustomButtonNew plain(TranslationKeys::textLogout(), {});
    EXPECT_EQ(logout->height(), plain.sizeHint().height());
    EXPECT_EQ(logout->width(), logout->parentWidget()->layout()->contentsRect().width());
    click(QStringLiteral("accessLogoutButton"));
    EXPECT_EQ(logouts, 1);
}

TEST_F(EmptyStates, ViewsBuiltInLightTakeTheDarkColoursOnASwitch)
{
    // Set before the views are built, so that the dark colours can only come from a later switch
    // reaching existing widgets.
    ThemeState::instance().setMode(ThemeMode::Light);
    showPage([] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(new CustomNoRecord);
        column->addWidget(new PageNotFoundWebView);
        return page;
    });
    struct Row {
        const char* label;
        // Alpha comes first and is FF, opaque; rgba() includes it in the comparison.
        QRgb light, dark;
    };
    const Row rows[] = {{"noRecordTitle", 0xFF0F172A, 0xFFF8FAFC},
                        {"noRecordSubtitle", 0xFF334155, 0xFFE2E8F0},
                        {"notFoundBody", 0xFF334155, 0xFFE2E8F0}};
    // Ends on light again: this catches a colour that changes only once, and leaves the shared
    // theme state in light mode.
    for (const bool dark : {false, true, false}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        settle();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.label);
            EXPECT_EQ(find<QLabel>(QString::fromLatin1(row.label))->palette().color(QPalette::WindowText).rgba(),
                      dark ? row.dark : row.light);
        }
    }
}

// The not-found body reads as its one sentence, each line 1.4 times the font size apart.
TEST_F(EmptyStates, NotFoundBodyIsItsSentenceAtLineHeightOnePointFour)
{
    showPage([] { return new PageNotFoundWebView; });
    auto* body = find<QLabel>(QStringLiteral("notFoundBody"));
    ASSERT_NE(body, nullptr);
    // Parsing the label's markup lets the test check the resulting text and format without
    // depending on how the tags are written.
    QTextDocument document;
    document.setHtml(body->text());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("The page you're looking for doesn't exist or was moved."));
    // The text matched above has no line break, so the document is a single block and the first
    // one holds the whole sentence.
    const QTextBlockFormat format = document.begin().blockFormat();
    EXPECT_EQ(format.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    // Proportional height is given in percent, hence 140 for 1.4.
    EXPECT_DOUBLE_EQ(format.lineHeight(), 140.0);
}

TEST_F(EmptyStates, NotFoundLeadsToTheDashboardAloneOrToSupportOnTop)
{
    for (const char* path : {"/dashboard", "/support/customer"}) {
        const QString name = QString::fromLatin1(path);
        // The name is copied into the builder because the route is opened after this loop pass has
        // ended.
        navigator().routes().add({name, name, [name](const fw::RouteContext&) -> QWidget* { return new QLabel(name); }, {}, {}});
    }
    // Two pages are stacked on purpose. If the dashboard button replaced only the top one, the
    // other would remain beneath it and canPop() would be true at the end.
    showPage([] { return new PageNotFoundWebView; });
    showPage([] { return new PageNotFoundWebView; });
    screenshot(QStringLiteral("ui_kit_page_not_found"));

    click(QStringLiteral("notFoundSupportLink"));
    EXPECT_EQ(navigator().currentRoute(), QStringLiteral("/support/customer"));
    EXPECT_TRUE(navigator().canPop());
    // Returns to the not-found page, whose dashboard button is clicked next.
    navigator().back();
    settle();

    click(QStringLiteral("goToDashboardButton"));
    EXPECT_EQ(navigator().currentRoute(), QStringLiteral("/dashboard"));
    EXPECT_FALSE(navigator().canPop()) << "no route to go back to";
}

} // namespace empty_states_test
