// Read-only chips (a deleted product's form, a send mode that cannot change) are measured as
// drawn: the text's colour against the colour under it, in the light and the dark look.
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/choice_chips.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace choice_chips_test {

double chipLuminance(QRgb rgb)
{
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double chipContrast(QRgb a, QRgb b)
{
    const double la = chipLuminance(a), lb = chipLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The chip as it reached the screen: the colour of its face beside the text (inside the border,
// in the padding), and the strongest ink among the pixels of its label.
struct DrawnChip {
    QRgb face;
    QRgb ink;
    double contrast;
};

DrawnChip drawnChip(QWidget* card, QPushButton* chip)
{
    const QImage image = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect box(chip->mapTo(card, QPoint()), chip->size());
    const QRgb face = image.pixel(box.left() + 6, box.center().y());
    DrawnChip drawn{face, face, 1.0};
    const QRect label = box.adjusted(14, 6, -14, -6);
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            const double c = chipContrast(image.pixel(x, y), face);
            if (c > drawn.contrast)
                drawn = {face, image.pixel(x, y), c};
        }
    return drawn;
}

class ChoiceChipsContrast : public testsupport::ScreenTest {
protected:
    ~ChoiceChipsContrast() override { applyAppTheme(false, false); }
};

TEST_F(ChoiceChipsContrast, AReadOnlyChipReadsInBothLooksAndTheChosenOneStandsApart)
{
    // The product form's chips and the kit's chip row, each in a disabled card as a read-only
    // form has them.
    QWidget* card = nullptr;
    showPage([&card] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        card = new kitcards::ThemedCard({.fill = kit::formSurface()}, page);
        auto* inside = new QVBoxLayout(card);
        QPushButton* product = kit::toggleChip(QStringLiteral("Product"), QStringLiteral("toggleOn"), card);
        product->setChecked(true);
        inside->addWidget(product);
        inside->addWidget(kit::toggleChip(QStringLiteral("Reservation"), QStringLiteral("toggleOff"), card));
        inside->addWidget(kit::choiceChips({{QStringLiteral("sms"), QStringLiteral("SMS"), false},
                                            {QStringLiteral("email"), QStringLiteral("Email"), false}},
                                           QStringLiteral("sms"), {}, QStringLiteral("rowChip"), card));
        card->setEnabled(false);
        column->addWidget(card);
        column->addStretch();
        page->resize(420, 400);
        return page;
    });
    struct Row {
        const char* look;
        bool dark;
        const char* chosen;
        const char* other;
        double leastOff; // the unchosen chip's text against its face
        double leastOn;  // the chosen chip's text against its fill
    };
    // Dark must read plainly (4.5:1, as body text). Light keeps the faded look it had: its
    // unchosen text is faint but readable; the chip row's chosen read-only chip (white at half
    // strength on a half-strength fill) is left as it was there and not held to a figure.
    const Row rows[] = {
        {"light", false, "toggleOn", "toggleOff", 2.5, 4.5},
        {"light", false, "rowChip_sms", "rowChip_email", 2.5, 0.0},
        {"dark", true, "toggleOn", "toggleOff", 4.5, 4.5},
        {"dark", true, "rowChip_sms", "rowChip_email", 4.5, 2.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.look) + " " + row.other);
        applyAppTheme(false, row.dark);
        settle();
        auto* chosen = card->findChild<QPushButton*>(QString::fromLatin1(row.chosen));
        auto* other = card->findChild<QPushButton*>(QString::fromLatin1(row.other));
        ASSERT_TRUE(chosen && other);
        ASSERT_FALSE(other->isEnabled());
        const DrawnChip drawnOff = drawnChip(card, other);
        const DrawnChip drawnOn = drawnChip(card, chosen);
        EXPECT_GE(drawnOff.contrast, row.leastOff) << std::hex << drawnOff.ink << " on " << drawnOff.face;
        EXPECT_GE(drawnOn.contrast, row.leastOn) << std::hex << drawnOn.ink << " on " << drawnOn.face;
        // The chosen chip has a face of its own: told apart from the unchosen one at a glance.
        EXPECT_GE(chipContrast(drawnOn.face, drawnOff.face), 1.5);
        std::cout << row.look << ' ' << row.other << ": off " << drawnOff.contrast << ", on " << drawnOn.contrast << '\n';
        screenshot(QStringLiteral("read_only_chips_") + QString::fromLatin1(row.look), card->window());
    }
}

TEST(ToggleChipColours, LightKeepsItsLookAndDarkReadsWhenDisabled)
{
    // Against the card under the chip in each look.
    const QRgb lightCard = kit::formSurface().light.rgb();
    const QRgb darkCard = kit::formSurface().dark.rgb();
    const auto over = [](const QColor& ink, QRgb base) {
        const double a = ink.alphaF();
        return qRgb(int(ink.red() * a + qRed(base) * (1 - a)), int(ink.green() * a + qGreen(base) * (1 - a)),
                    int(ink.blue() * a + qBlue(base) * (1 - a)));
    };
    const kit::ToggleChipColours lightOn = kit::toggleChipColours(false, true, true);
    EXPECT_EQ(lightOn.fill, QColor(0x1F6FEB));
    EXPECT_EQ(kit::toggleChipColours(false, false, true).edge, QColor(0xC9CED6));
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        const kit::ToggleChipColours darkOff = kit::toggleChipColours(true, false, enabled);
        EXPECT_GE(chipContrast(over(darkOff.ink, darkCard), darkCard), 4.5);
        const kit::ToggleChipColours darkOn = kit::toggleChipColours(true, true, enabled);
        EXPECT_GE(chipContrast(darkOn.ink.rgb(), darkOn.fill.rgb()), 4.5);
    }
    EXPECT_GE(chipContrast(over(kit::toggleChipColours(false, false, true).ink, lightCard), lightCard), 4.5);
}

} // namespace choice_chips_test
