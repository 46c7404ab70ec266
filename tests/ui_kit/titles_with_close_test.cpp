// The head row of a popup: the titles take the width the close button leaves, and the button, a
// flat "✕" at the top right, is the caller's to connect.
#include "app/custom_widgets/layout/titles_with_close.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace titles_with_close_test {

TEST(TitlesWithClose, TitlesTakeTheWidthAndTheCloseButtonSitsTopRight)
{
    for (const int width : {320, 900}) {
        SCOPED_TRACE(width);
        // Each width gets a fresh popup, which owns the labels and the button as its children, so
        // they go with it at the end of the pass.
        auto popup = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(popup.get());
        auto* titles = new QVBoxLayout;
        auto* title = new QLabel(QStringLiteral("Add raw material"), popup.get());
        auto* subtitle = new QLabel(QStringLiteral("Name, price per 1 unit, and product unit are required."), popup.get());
        titles->addWidget(title);
        titles->addWidget(subtitle);
        QPushButton* close = kit::titlesWithClose(row, titles, QStringLiteral("rawQuickAddClose"), popup.get());
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->parent(), popup.get());
        EXPECT_EQ(close->objectName(), QStringLiteral("rawQuickAddClose"));
        EXPECT_EQ(close->text(), QStringLiteral("✕"));
        EXPECT_TRUE(close->isFlat());
        int clicks = 0;
        QObject::connect(close, &QPushButton::clicked, [&clicks] { ++clicks; });

        popup->resize(width, 120);
        popup->show();
        // Lays the row out now instead of waiting for the event loop, so the positions read below
        // belong to this width.
        row->activate();
        // Button and title are both direct children of the popup, so their coordinates compare
        // directly; x + width - 1 is the title's last pixel column.
        EXPECT_GT(close->x(), title->x() + title->width() - 1) << "the button stands right of the titles";
        // One pixel of slack: with a right margin of 10, a 320 wide popup needs the button's edge
        // at 309 or beyond.
        EXPECT_GE(close->x() + close->width(), width - row->contentsMargins().right() - 1) << "at the right edge";
        EXPECT_LE(close->y(), title->y() + 2) << "at the top, not centred on the titles";
        // More than 160 of 320, or 450 of 900.
        EXPECT_GT(title->width(), width / 2) << "the titles take the width";
        close->click();
        EXPECT_EQ(clicks, 1);
    }
}

} // namespace titles_with_close_test
