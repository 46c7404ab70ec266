// The painted pieces of the sign-in and sign-up frame (glow background, tagline, side rails) share
// one base: each lets the pointer through to what lies under it, draws over a see-through
// background, and takes a new palette with a repaint.
#include "app/custom_widgets/layout/auth_ambient_background.h"
#include "app/custom_widgets/layout/auth_decoration.h"
#include "app/custom_widgets/layout/auth_side_rails.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Counts its paints, so that a test sees the repaint a palette change asks for.
class PaintCountingDecoration final : public AuthDecoration {
public:
    using AuthDecoration::AuthDecoration;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

TEST(AuthDecoration, EveryPieceOfTheFrameLetsThePointerThroughAndKeepsTheGivenPalette)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<AuthDecoration>(AuthScreenTheme)>>> pieces = {
        {"ambient background", [](AuthScreenTheme t) { return std::make_unique<AuthAmbientBackground>(t); }},
        {"tagline", [](AuthScreenTheme t) { return std::make_unique<AuthTagline>(t); }},
        {"left rail", [](AuthScreenTheme t) { return std::make_unique<AuthSideRailLeft>(t); }},
        {"right rail", [](AuthScreenTheme t) { return std::make_unique<AuthSideRailRight>(t); }},
    };
    for (const auto& [name, make] : pieces) {
        for (const bool dark : {false, true}) {
            const std::unique_ptr<AuthDecoration> piece = make(AuthScreenTheme{dark});
            EXPECT_TRUE(piece->testAttribute(Qt::WA_TransparentForMouseEvents)) << name;
            EXPECT_TRUE(piece->testAttribute(Qt::WA_TranslucentBackground)) << name;
            EXPECT_EQ(piece->theme().isDark, dark) << name;
            piece->setTheme(AuthScreenTheme{!dark});
            EXPECT_EQ(piece->theme().isDark, !dark) << name;
        }
    }
}

TEST(AuthDecoration, ANewPaletteRepaintsAShownPiece)
{
    PaintCountingDecoration piece(AuthScreenTheme{false});
    piece.resize(120, 40);
    piece.show();
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    const int before = piece.paints;
    piece.setTheme(AuthScreenTheme{true});
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    EXPECT_GT(piece.paints, before);
    EXPECT_TRUE(piece.theme().isDark);
}
