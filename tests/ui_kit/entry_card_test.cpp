#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

namespace entry_card_test {

namespace card = kit::listing_card;

// An id from the back end becomes part of object names: anything but letters, digits, "_" and
// "-" is replaced one for one, so two ids never meet in one name by losing characters.
struct KeyCase {
    const char* name;
    QString id;
    QString key;
};

class NameKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NameKeyTest, KeepsTheSafeCharactersAndReplacesTheRestOneForOne)
{
    EXPECT_EQ(card::nameKey(GetParam().id).toStdString(), GetParam().key.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Ids, NameKeyTest,
                         ::testing::Values(KeyCase{"PlainIdStays", QStringLiteral("shift-01_B"), QStringLiteral("shift-01_B")},
                                           KeyCase{"SeparatorsAndSpaces", QStringLiteral("a/b c.d"), QStringLiteral("a_b_c_d")},
                                           KeyCase{"LettersOutsideAscii", QStringLiteral("Zoë#1"), QStringLiteral("Zo__1")},
                                           KeyCase{"Empty", QString(), QString()}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

class EntryCardTest : public testsupport::ScreenTest {};

// The whole card is the tap target: a click on its title, Enter while it has the focus and a
// click on the card each open it once; texts are shown as the data has them.
TEST_F(EntryCardTest, ATapAnywhereOnTheCardOrEnterOpensItOnce)
{
    int opened = 0;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(card::entryCard({.objectName = QStringLiteral("entry_1"),
                                           .glyph = QStringLiteral("🧾"),
                                           .title = QStringLiteral("<b>Order No: 7</b>"),
                                           .caption = QStringLiteral("02 Jan 2026, 09:15 AM"),
                                           .onTap = [&opened] { ++opened; }},
                                          page));
        QLabel* title = nullptr;
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->text() == QLatin1String("<b>Order No: 7</b>"))
                title = l;
        if (title)
            title->setObjectName(QStringLiteral("entryTitle"));
        column->addStretch();
        return page;
    });
    auto* title = find<QLabel>(QStringLiteral("entryTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textFormat(), Qt::PlainText) << "outside text is never rich text";
    const QStringList texts = [&] {
        QStringList all;
        for (QLabel* l : find<QPushButton>(QStringLiteral("entry_1"))->findChildren<QLabel*>())
            all << l->text();
        return all;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("02 Jan 2026, 09:15 AM")));
    EXPECT_TRUE(texts.contains(QStringLiteral("›")));

    click(QStringLiteral("entryTitle"));
    EXPECT_EQ(opened, 1) << "a click on the title reaches the card";
    find<QPushButton>(QStringLiteral("entry_1"))->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(opened, 2) << "Enter presses the focused card";
    click(QStringLiteral("entry_1"));
    EXPECT_EQ(opened, 3);
}

// The screen's assembly fills the screen within the margins asked for, and nothing else shares it.
TEST_F(EntryCardTest, AFilledPageGivesItsContentTheWholeAreaWithinTheMargins)
{
    QWidget* page = showPage([] {
        auto* p = new QWidget;
        auto* content = new QWidget(p);
        content->setObjectName(QStringLiteral("filledContent"));
        kit::fillPage(p, content, QMargins(24, 8, 24, 0));
        return p;
    });
    ASSERT_NE(page, nullptr);
    settle();
    auto* content = find<QWidget>(QStringLiteral("filledContent"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->geometry(), page->rect().marginsRemoved(QMargins(24, 8, 24, 0)));
    EXPECT_EQ(page->layout()->count(), 1);
}

} // namespace entry_card_test
