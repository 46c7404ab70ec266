// A user's text in the kit's widgets that read '&' as a shortcut mark (the listing's tab strip,
// the pickers' tab bars) reads as it was written: the name a screen reader and the widget give
// is the text itself, and no letter of it becomes a keyboard shortcut.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/text/widget_text.h"
#include "support/screen_fixture.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeySequence>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace widget_text_test {

const QStringList kWritten{QStringLiteral("Karahi & BBQ"), QStringLiteral("A&&B"), QStringLiteral("&"),
                           QStringLiteral("Tea & Cake & More"), QStringLiteral("Plain")};

class WidgetText : public testsupport::ScreenTest {};

// What Qt shows for a button's text: its accessible name is the text with the shortcut marks
// taken out, the same rule its painting follows.
QString shownName(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

TEST_F(WidgetText, ListingTabsShowEachNameAsWritten)
{
    std::vector<kit::ListingTab> tabs;
    for (int i = 0; i < kWritten.size(); ++i)
        tabs.push_back({QString::number(i), kWritten[i]});
    kit::ListingTabs t;
    t.prefix = QStringLiteral("cat_");
    t.tabs = [tabs] { return tabs; };
    t.selected = [] { return QStringLiteral("0"); };
    QWidget* page = showPage([&t] { return kit::listingTabs(std::move(t)); });
    ASSERT_NE(page, nullptr);
    screenshot(QStringLiteral("widget_text_listing_tabs"));
    for (int i = 0; i < kWritten.size(); ++i) {
        SCOPED_TRACE(kWritten[i].toStdString());
        auto* b = find<QPushButton>(QStringLiteral("cat_%1").arg(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(shownName(b).toStdString(), kWritten[i].toStdString());
        EXPECT_TRUE(QKeySequence::mnemonic(b->text()).isEmpty()) << "a letter of the name became a shortcut";
    }
}

// The kit's filled and outlined buttons carry a screen's own texts ("Pick date & time" of a
// campaign's schedule) and names alike: each reads as written, with no shortcut made of it.
TEST_F(WidgetText, PrimaryAndOutlinedButtonsShowTheirTextAsWritten)
{
    const std::vector<std::pair<const char*, QPushButton* (*)(const QString&, const QString&, QWidget*)>> makers{
        {"primary", &kit::primaryButton}, {"outlined", &kit::outlinedButton}};
    for (const auto& [kind, make] : makers)
        for (const QString& written : kWritten) {
            SCOPED_TRACE(testing::Message() << kind << " " << written.toStdString());
            std::unique_ptr<QPushButton> b(make(written, QStringLiteral("writtenButton"), nullptr));
            EXPECT_EQ(shownName(b.get()).toStdString(), written.toStdString());
            EXPECT_TRUE(QKeySequence::mnemonic(b->text()).isEmpty()) << "a letter of the text became a shortcut";
        }
    QWidget* page = showPage([] {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->addWidget(kit::outlinedButton(QStringLiteral("📅  Pick date & time"), QStringLiteral("writtenSchedule"), row));
        line->addWidget(kit::primaryButton(QStringLiteral("Tea & Cake"), QStringLiteral("writtenPrimary"), row));
        line->addStretch(1);
        return row;
    });
    ASSERT_NE(page, nullptr);
    screenshot(QStringLiteral("widget_text_kit_buttons"));
}

TEST_F(WidgetText, TabBarTextsReadBackAsWritten)
{
    QTabBar bar;
    for (const QString& written : kWritten)
        bar.addTab(kit::asWrittenInWidget(written));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(face, nullptr);
    // The tabs come first; the bar's two scroll buttons follow them.
    ASSERT_EQ(bar.count(), kWritten.size());
    ASSERT_GE(face->childCount(), bar.count());
    for (int i = 0; i < kWritten.size(); ++i) {
        SCOPED_TRACE(kWritten[i].toStdString());
        EXPECT_EQ(face->child(i)->text(QAccessible::Name).toStdString(), kWritten[i].toStdString());
        EXPECT_TRUE(QKeySequence::mnemonic(bar.tabText(i)).isEmpty());
    }
}

} // namespace widget_text_test
