// The pure rules of the table screens: the QR code drawn from a link, the floor plan's extent and
// drag bounds, and what the QR dialog does with the answer of the token lookup.
#include "app/base/qr_code.h"
#include "app/custom_widgets/floor/floor_plan_canvas.h"
#include "app/modules/manage_tables/shared/table_qr_presenter.h"

#include <gtest/gtest.h>

namespace table_rules_test {

TEST(TableQrCode, ALinkBecomesASquareOfWholeModulesWithItsFindersAndAQuietZone)
{
    struct Row {
        QByteArray text;
        int modules; // the version the length needs at medium correction
    };
    for (const Row& row :
         std::vector<Row>{{"https://order.example.com/t/abc", 29}, {"https://order.example.com/t/" + QByteArray(100, 'x'), 49}}) {
        const std::optional<QrMatrix> matrix = qr_code::encode(row.text);
        ASSERT_TRUE(matrix) << row.text.constData();
        EXPECT_EQ(matrix->size, row.modules) << row.text.constData();
        const int module = qr_code::modulePixelsFor(*matrix, 200);
        EXPECT_EQ(module, 200 / (row.modules + 8));
        const QImage image = qr_code::render(*matrix, module);
        ASSERT_EQ(image.width(), (row.modules + 8) * module);
        // The quiet zone is white all round; each finder's corner module is dark, the one inside
        // its ring light, at whole-module positions.
        const auto at = [&](int mx, int my) { return qGray(image.pixel(mx * module + module / 2, my * module + module / 2)); };
        for (int i = 0; i < row.modules + 8; ++i) {
            EXPECT_EQ(at(i, 0), 255);
            EXPECT_EQ(at(0, i), 255);
            EXPECT_EQ(at(i, row.modules + 7), 255);
        }
        const int q = qr_code::kQuietZone;
        for (auto [fx, fy] : {std::pair{0, 0}, std::pair{row.modules - 7, 0}, std::pair{0, row.modules - 7}}) {
            EXPECT_EQ(at(q + fx, q + fy), 0);
            EXPECT_EQ(at(q + fx + 1, q + fy + 1), 255);
            EXPECT_EQ(at(q + fx + 3, q + fy + 3), 0);
        }
    }
    EXPECT_FALSE(qr_code::encode({}));
    EXPECT_FALSE(qr_code::encode(QByteArray(4000, 'x'))) << "past the largest code";
}

TEST(FloorPlan, TheCanvasGrowsPastItsSmallestSizeOnlyForTablesNearItsEdge)
{
    struct Row {
        const char* name;
        std::vector<kit::FloorNode> nodes;
        QSizeF size;
    };
    const auto node = [](double x, double y, double w = 120, double h = 120) {
        kit::FloorNode n;
        n.x = x;
        n.y = y;
        n.width = w;
        n.height = h;
        return n;
    };
    for (const Row& row : std::vector<Row>{{"none", {}, {800, 600}},
                                           {"inside the margin", {node(24, 24), node(640, 440)}, {800, 600}},
                                           {"one past the right", {node(700, 24)}, {860, 600}},
                                           {"at the far corner", {node(2000, 2000, 160, 80)}, {2200, 2120}}}) {
        EXPECT_EQ(kit::floor_plan::extent(row.nodes), row.size) << row.name;
    }
}

TEST(FloorPlan, ADragStopsAtTheEdgesAndAt2000)
{
    struct Row {
        QPointF origin, delta, to;
    };
    for (const Row& row : std::vector<Row>{
             {{100, 100}, {25.5, -10}, {125.5, 90}}, {{10, 10}, {-50, -50}, {0, 0}}, {{1990, 500}, {30, 1700}, {2000, 2000}}}) {
        EXPECT_EQ(kit::floor_plan::dragTo(row.origin, row.delta), row.to);
    }
}

// A failed lookup, whatever its status, is no usable token: one is generated.
TEST(TableQrToken, OnlyAUsableTokenIsUsedAndEverythingElseGetsANewOne)
{
    using table_qr_rules::TokenStep;
    struct Step {
        const char* name;
        bool succeeded, usable;
        TokenStep step;
    };
    for (const Step& row : std::vector<Step>{{"a usable token", true, true, TokenStep::Use},
                                             {"none yet or a blank slug", true, false, TokenStep::Generate},
                                             {"the lookup failed", false, false, TokenStep::Generate}}) {
        EXPECT_EQ(table_qr_rules::afterLookup(row.succeeded, row.usable), row.step) << row.name;
    }
}

} // namespace table_rules_test
