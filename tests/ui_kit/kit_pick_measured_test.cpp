// The kit's picker drawn to its own measure, with Cancel among its actions: the search and the list
// in a box of the size asked, the pop-up as wide as that box and the view's margins and as tall as
// it needs, and Cancel a text button just before Select that closes with nothing chosen. A picker
// that asks for neither keeps the pop-up's shares of the window and its bar's way back.
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/screen_class_scope.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace kit_pick_measured_test {

class KitPickMeasured : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_sink = fw::setFeedbackSink({[](fw::ToastKind, const QString&, const QString&) {}, [] {}, [] {}, [] {}});
        showPage([] { return new QWidget; });
    }
    void TearDown() override { fw::setFeedbackSink(m_sink); }

    static QCoro::Task<> run(std::shared_ptr<std::optional<std::optional<kit::PickChoice>>> out, kit::PickSetup setup)
    {
        auto picking = kit::pickKeys(nullptr, std::move(setup));
        *out = co_await std::move(picking);
    }
    static kit::PickSetup customers()
    {
        kit::PickSetup setup;
        setup.title = QStringLiteral("Add customers");
        setup.name = QStringLiteral("measuredPicker");
        setup.mode = kit::PickMode::Many;
        setup.load = [](QString, QString) -> QCoro::Task<kit::PickLoad> {
            kit::PickLoad out;
            out.rows = {{.key = QStringLiteral("c1"), .title = QStringLiteral("Bilal")},
                        {.key = QStringLiteral("c2"), .title = QStringLiteral("Sana")}};
            co_return out;
        };
        return setup;
    }
    QRect inWindow(QWidget* widget) { return QRect(widget->mapTo(window(), QPoint(0, 0)), widget->size()); }
    // The picker's buttons named pickCancel, wherever they stand.
    QList<QPushButton*> cancels() { return find(QStringLiteral("measuredPicker"))->findChildren<QPushButton*>(QStringLiteral("pickCancel")); }

private:
    fw::FeedbackSink m_sink;
};

TEST_F(KitPickMeasured, TheContentTakesItsSizeAndCancelStandsBeforeSelect)
{
    kit::PickSetup setup = customers();
    setup.cancelBesideSelect = true;
    setup.contentSize = QSizeF(420, 420);
    setup.preselected = {QStringLiteral("c1")};
    auto out = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(out, std::move(setup)), QStringLiteral("test"));
    settle();

    QWidget* content = find(QStringLiteral("pickContent"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->size(), QSize(420, 420)) << "the search and the list, at the size asked";
    const QRect card = inWindow(find(QStringLiteral("screenPopupCard")));
    EXPECT_EQ(card.width(), 420 + 2 * 20) << "the box and the view's side margins";
    EXPECT_LT(card.height(), 800 - 20) << "as tall as it needs, not the window's share";
    EXPECT_GT(card.height(), 420);
    EXPECT_NEAR(card.center().x(), 640, 1) << "centred";
    // The box's search and list stand inside the card, the actions under the box.
    const QRect box = inWindow(content);
    EXPECT_TRUE(card.contains(box)) << "box " << box.x() << "," << box.y() << " in card " << card.x() << "," << card.y();

    const QList<QPushButton*> found = cancels();
    ASSERT_EQ(found.size(), 1) << "one Cancel, among the actions";
    const QRect cancel = inWindow(found.front());
    const QRect select = inWindow(find(QStringLiteral("pickSelect")));
    EXPECT_TRUE(found.front()->isFlat()) << "a text button";
    EXPECT_EQ(found.front()->text(), QStringLiteral("Cancel"));
    EXPECT_GE(cancel.top(), box.bottom()) << "under the box";
    EXPECT_LT(cancel.right(), select.left()) << "before Select";
    EXPECT_NEAR(cancel.center().y(), select.center().y(), 2) << "on Select's row";
    EXPECT_EQ(find(QStringLiteral("measuredPicker"))->findChildren<QToolButton*>(QStringLiteral("pickCancel")).size(), 0)
        << "no back arrow in the bar";
    screenshot(QStringLiteral("kit_pick_measured"));

    // Cancel with a row ticked: nothing is chosen.
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return out->has_value();
    }));
    EXPECT_FALSE(out->value().has_value());
}

// On a phone (the phone layout) the card is the phone's, and the box gives up width to stay inside it.
TEST_F(KitPickMeasured, OnAPhonesWidthTheBoxStaysInsideThePhonesCard)
{
    const testsupport::ScreenClassScope phone(testsupport::kPhoneLayoutScreen);
    window()->setFixedSize(412, 860);
    settle();
    kit::PickSetup setup = customers();
    setup.cancelBesideSelect = true;
    setup.contentSize = QSizeF(420, 420);
    auto out = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(out, std::move(setup)), QStringLiteral("test"));
    settle();
    const QRect card = inWindow(find(QStringLiteral("screenPopupCard")));
    const QRect box = inWindow(find(QStringLiteral("pickContent")));
    EXPECT_EQ(card.width(), 412 - 24) << "the phone's card";
    EXPECT_TRUE(card.contains(box)) << "box " << box.width() << " wide in a card " << card.width() << " wide";
    EXPECT_EQ(box.height(), 420);
    EXPECT_TRUE(card.contains(inWindow(find(QStringLiteral("pickSelect")))));
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return out->has_value();
    }));
}

// Without either option the pop-up keeps its share of the window (62 % wide) and the bar its back
// arrow; asking for a Cancel in the bar puts it there, and the actions hold Select alone.
TEST_F(KitPickMeasured, APickerAskingForNeitherKeepsTheWindowsShareAndItsBar)
{
    const struct {
        const char* name;
        bool cancelText;
        bool backArrow;
    } rows[] = {{"default", false, true}, {"cancel in the bar", true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        kit::PickSetup setup = customers();
        setup.cancelText = row.cancelText;
        auto out = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
        fw::spawn(run(out, std::move(setup)), QStringLiteral("test"));
        settle();
        const QRect card = inWindow(find(QStringLiteral("screenPopupCard")));
        EXPECT_NEAR(card.width(), 0.62 * 1280, 1);
        const QRect select = inWindow(find(QStringLiteral("pickSelect")));
        const auto backs = find(QStringLiteral("measuredPicker"))->findChildren<QToolButton*>(QStringLiteral("pickCancel"));
        EXPECT_EQ(backs.size(), row.backArrow ? 1 : 0);
        const QList<QPushButton*> texts = cancels();
        EXPECT_EQ(texts.size(), row.cancelText ? 1 : 0);
        for (QPushButton* cancel : texts)
            EXPECT_LT(inWindow(cancel).bottom(), select.top()) << "in the bar, over the list";
        // Either way back closes with nothing chosen.
        click(QStringLiteral("pickCancel"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return out->has_value();
        }));
        EXPECT_FALSE(out->value().has_value());
        settle();
    }
}

} // namespace kit_pick_measured_test
