// The strip of a form's attached pictures: a remove badge per picture that reports its own
// index, and an add button that takes presses only while there is room and someone to hear it;
// a strip that takes no changes shows no badge at all rather than badges that do nothing.
#include "app/custom_widgets/images/picture_strip.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace picture_strip_test {

class PictureStrip : public testsupport::ScreenTest {};

TEST_F(PictureStrip, BadgesAndTheAddButtonAreOfferedOnlyWhenTheyDoSomething)
{
    const QStringList pictures{QStringLiteral("data:image/png;base64,iVBORw0KGgo="), QStringLiteral("https://cdn.example/b.png")};
    const struct {
        const char* name;
        bool editable;
        bool canAdd;
        bool addEnabled;
    } rows[] = {
        {"editable with room", true, true, true},
        {"editable and full", true, false, false},
        {"read-only", false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> removed;
        int added = 0;
        QWidget* page = nullptr;
        showPage([&] {
            auto* holder = page = new QWidget;
            auto* column = new QVBoxLayout(holder);
            kit::PictureStripSetup s;
            s.names = QStringLiteral("receipts");
            s.caption = QStringLiteral("Receipts");
            s.addText = QStringLiteral("Click to upload");
            s.sources = pictures;
            s.canAdd = row.canAdd;
            if (row.editable) {
                s.onAdd = [&added] { ++added; };
                s.onRemove = [&removed](int index) { removed.push_back(index); };
            }
            column->addWidget(kit::pictureStrip(std::move(s), holder));
            return holder;
        });
        settle();
        // This row's own page: the pages of earlier rows may still be on their way out.
        auto* add = page->findChild<QAbstractButton*>(QStringLiteral("receiptsAdd"));
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->isEnabled(), row.addEnabled);
        ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("receiptsThumb_1")), nullptr) << "every picture shows";
        auto* badge = page->findChild<QAbstractButton*>(QStringLiteral("receiptsRemove_1"));
        if (!row.editable) {
            EXPECT_EQ(badge, nullptr);
            continue;
        }
        ASSERT_NE(badge, nullptr);
        badge->click();
        EXPECT_EQ(removed, std::vector<int>{1}) << "the badge reports its own picture";
        if (row.addEnabled) {
            add->click();
            EXPECT_EQ(added, 1);
        }
    }
}

} // namespace picture_strip_test
