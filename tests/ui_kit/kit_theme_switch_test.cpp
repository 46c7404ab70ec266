// The kit's tab strip and form follow a switch between the light and the dark look made while they
// are on screen, as the program's own switch does: an unselected tab (or period chip) takes the
// card surface of the look now shown, and every caption of a form stays readable on its ground.
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/app_colors.h"
#include "framework/form_field.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace kit_theme_switch_test {

// The colour most of the pixels of `image` have: the ground a text stands on.
QColor groundOf(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    // Starting below zero makes the first colour count even before a larger one is met. On a tie
    // the colour with the lower value stays, as the map is walked in ascending order. An image
    // without pixels gives black.
    int best = -1;
    for (const auto& [rgb, n] : counts)
        if (n > best) {
            best = n;
            most = rgb;
        }
    return QColor::fromRgb(most);
}

// How far the most contrasting pixel of `image` lies from its ground, in lightness (0 to 255).
int inkContrast(const QImage& image)
{
    // The largest distance is taken because the smoothed edges of letters lie between text and
    // ground. With a ground of lightness 255 and text at 40 the result is 215; an image of one
    // colour gives 0.
    const int ground = groundOf(image).lightness();
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, std::abs(QColor::fromRgb(image.pixel(x, y)).lightness() - ground));
    return most;
}

// Each channel may differ by up to 6 on its own: 250 and 244 are near, 250 and 243 are not.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
}

class KitThemeSwitch : public testsupport::ScreenTest {
protected:
    // Both tests leave a switched look behind, so the light one is put back and the colours are
    // cleared before another test runs.
    void TearDown() override
    {
        installed_theme::apply(false);
        AppColors::clear();
    }
    // The form's fields, alive as long as the window that shows them.
    fw::FormField name;
    fw::FormField kind;
    fw::FormField pin;
    fw::FormField hours;

    // What the window shows of `part`, drawn with everything behind it.
    QImage shownOf(QWidget* part)
    {
        // The piece is cut out of a picture of the whole window. A label without a background of
        // its own, grabbed alone, would lack the surface its parents paint, and inkContrast would
        // measure against the wrong ground.
        QWidget* top = part->window();
        return top->grab(QRect(part->mapTo(top, QPoint(0, 0)), part->size())).toImage();
    }
};

TEST_F(KitThemeSwitch, AnUnselectedTabTakesTheSurfaceOfTheLookNowShown)
{
    // Both directions are run, so a colour that happens to suit one look cannot pass by standing
    // still.
    for (const bool startDark : {false, true}) {
        SCOPED_TRACE(startDark ? "dark, then light" : "light, then dark");
        // The first look is applied before the page is built and the second after it has settled,
        // so the switch reaches widgets that already exist.
        installed_theme::apply(startDark);
        QString chosen = QStringLiteral("7");
        showPage([&chosen] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            kit::ListingTabs tabs;
            tabs.prefix = QStringLiteral("period_");
            tabs.tabs = [] {
                return std::vector<kit::ListingTab>{{QStringLiteral("7"), QStringLiteral("Last 7 days")},
                                                    {QStringLiteral("30"), QStringLiteral("Last 30 days")}};
            };
            tabs.selected = [&chosen] { return chosen; };
            column->addWidget(kit::listingTabs(std::move(tabs), page));
            column->addStretch(1);
            return page;
        });
        settle();
        installed_theme::apply(!startDark);
        settle();
        auto* unselected = find<QPushButton>(QStringLiteral("period_30"));
        auto* selected = find<QPushButton>(QStringLiteral("period_7"));
        ASSERT_NE(unselected, nullptr);
        ASSERT_NE(selected, nullptr);
        // Inside the border, above the text.
        const QPoint inside(unselected->width() / 2, 3);
        // The expected surface is read after the switch, so a tab still painted in the colour of
        // the earlier look fails. The sample lies at half the width and 3 px down.
        EXPECT_TRUE(near(unselected->grab().toImage().pixelColor(inside), AppColors::instance().cardSurface))
            << unselected->grab().toImage().pixelColor(inside).name().toStdString() << " for "
            << AppColors::instance().cardSurface.name().toStdString();
        EXPECT_TRUE(near(selected->grab().toImage().pixelColor(QPoint(selected->width() / 2, 3)), AppColors::primary()));
        // At least 90 of 255 steps of lightness between the label and its ground. A label that
        // kept its old colour on the new surface would come close to the ground and fall short.
        EXPECT_GE(inkContrast(shownOf(unselected)), 90) << "its label reads on it";
        screenshot(startDark ? QStringLiteral("kit_tabs_switched_to_light") : QStringLiteral("kit_tabs_switched_to_dark"));
    }
}

TEST_F(KitThemeSwitch, EveryCaptionOfAFormStaysReadableAfterTheLookChanges)
{
    // Set once, since the fields belong to the fixture and serve all four forms built below.
    kind.setChoices({{QStringLiteral("R"), QStringLiteral("Restaurant")}, {QStringLiteral("C"), QStringLiteral("Cafe")}});
    // Two looks times two directions make four passes, each with a newly built page, because the
    // captions stand on different grounds in a page and in a sheet body.
    for (const kit::FormLook look : {kit::FormLook::Page, kit::FormLook::SheetBody}) {
        for (const bool startDark : {false, true}) {
            SCOPED_TRACE(testing::Message() << (look == kit::FormLook::Page ? "page, " : "sheet body, ")
                                            << (startDark ? "dark, then light" : "light, then dark"));
            installed_theme::apply(startDark);
            showPage([&] {
                auto* page = new QWidget;
                auto* column = new QVBoxLayout(page);
                kit::FormSetup setup;
                setup.names = QStringLiteral("venue");
                setup.look = look;
                kit::FormSection section;
                section.name = QStringLiteral("venueMain");
                section.title = QStringLiteral("Venue");
                section.rows = {kit::customRow(QStringLiteral("venueGroup"),
                                               [](QWidget* parent) {
                                                   // This caption is made outside the form's own rows,
                                                   // so it is given an object name here for the check
                                                   // below to find it.
                                                   QWidget* caption = kit::formCaption(QStringLiteral("Tax type"), parent);
                                                   caption->setObjectName(QStringLiteral("venueGroupCaption"));
                                                   return caption;
                                               }),
                                kit::textRow(name, QStringLiteral("venueName"), QStringLiteral("Name")),
                                kit::choiceRow(kind, QStringLiteral("venueKind"), QStringLiteral("Kind")),
                                kit::pinRow(pin, QStringLiteral("venuePin"), QStringLiteral("Manager PIN"), 4)};
                kit::FormSection accent;
                accent.name = QStringLiteral("venueHours");
                accent.icon = 0xe8b5;
                accent.title = QStringLiteral("Opening hours");
                accent.rows = {kit::textRow(hours, QStringLiteral("venueOpens"), QStringLiteral("Opens at"))};
                setup.sections = {accent, section};
                column->addWidget(kit::form(std::move(setup), page), 1);
                return page;
            });
            settle();
            installed_theme::apply(!startDark);
            settle();
            // Apart from venueGroupCaption, these names are the section's or row's name with Title
            // or Label added: venueHours gives venueHoursTitle, venuePin gives venuePinLabel.
            // Renaming a row above means renaming it here.
            for (const char* caption : {"venueHoursTitle", "venueOpensLabel", "venueNameLabel", "venueKindLabel", "venuePinLabel",
                                        "venueGroupCaption"}) {
                QWidget* shown = find<QWidget>(QString::fromLatin1(caption));
                // Stops the test at a missing caption, as the next line would use the null
                // pointer.
                ASSERT_NE(shown, nullptr) << caption;
                EXPECT_GE(inkContrast(shownOf(shown)), 90) << caption << " reads on its ground";
            }
            // Each pass writes its own picture: the page look started in light is saved as
            // kit_form_switched_page_to_dark.
            screenshot(QStringLiteral("kit_form_switched_%1_%2")
                           .arg(look == kit::FormLook::Page ? QStringLiteral("page") : QStringLiteral("sheet"),
                                startDark ? QStringLiteral("to_light") : QStringLiteral("to_dark")));
        }
    }
}

} // namespace kit_theme_switch_test
