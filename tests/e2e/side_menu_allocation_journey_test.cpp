// The owner lets the franchise admin see "Switch Profile" in the business side menu, over the
// local back end: the permission screen's "Side Menu Options" opens the secondary allocation, the
// Admin chip of the entry is ticked and "Save and Go Back" pressed twice in a row, the
// confirmation answered "Yes, Update" and the success dialog's "Continue" pressed. One save
// reaches the back end (the second press sends nothing, so it is never refused as stale), and the
// back end holds the entry with both roles.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "framework/navigator.h"
#include "support/local_backend.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>

namespace side_menu_allocation_journey_test {

class SideMenuAllocationJourney : public journey::ProgramJourney {
protected:
    // Whether a dialog on screen says the text.
    bool dialogSays(const QString& text)
    {
        for (auto* message : m_window->findChildren<dialog_parts::TextBlock*>(QStringLiteral("dialogMessage")))
            if (message->isVisible() && message->text() == text)
                return true;
        return false;
    }
};

TEST_F(SideMenuAllocationJourney, TheOwnerGivesTheAdminTheSwitchProfileEntryWithOneSave)
{
    signInAsDemo(QStringLiteral("owner"));
    (void)navigator().toNamed(Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT);
    ASSERT_TRUE(settleUntil([&] {
        QWidget* button = onTop(QStringLiteral("sideMenuOptionsButton"));
        return button && button->isEnabled();
    })) << toastText().toStdString();
    clickOnTop(QStringLiteral("sideMenuOptionsButton"));
    const QString chipName = QStringLiteral("chip_ID_BDSM_CHANGE_PROFILE_ADMIN");
    // The entry's row starts closed: opened, it shows its role chips.
    const QString header = QStringLiteral("allocation_ID_BDSM_CHANGE_PROFILETileHeader");
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(header) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(shownAnywhere(chipName), nullptr);
    click(shownAnywhere(header));
    QAbstractButton* chip = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        chip = qobject_cast<QAbstractButton*>(shownAnywhere(chipName));
        return chip != nullptr;
    })) << toastText().toStdString();
    ASSERT_FALSE(chip->isChecked()) << "the demo business gives the entry to the super admin only";
    click(chip);
    ASSERT_TRUE(settleUntil([&] {
        auto* shownChip = qobject_cast<QAbstractButton*>(shownAnywhere(chipName));
        return shownChip && shownChip->isChecked();
    }));
    screenshot(QStringLiteral("journey_side_menu_allocation"));
    const auto saves = [&] {
        // The save is a plain patch of the business.
        return m_backend.lines().filter(QStringLiteral("REQ PATCH /api/v1/businesses/biz-demo-001 ")).size();
    };
    const auto savesBefore = saves();
    QWidget* save = shownAnywhere(QStringLiteral("saveAllocationsButton"));
    ASSERT_NE(save, nullptr);
    // Two presses as a hurried person makes them: one confirmation is asked, and one save is sent.
    QTest::mouseClick(save, Qt::LeftButton, Qt::NoModifier, save->rect().center());
    QTest::mouseClick(save, Qt::LeftButton, Qt::NoModifier, save->rect().center());
    QAbstractButton* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Yes, Update"))) != nullptr; }))
        << toastText().toStdString();
    EXPECT_NE(buttonWithText(QStringLiteral("Cancel")), nullptr);
    EXPECT_TRUE(dialogSays(QStringLiteral("Are you sure you want to update these configurations?")));
    screenshot(QStringLiteral("journey_side_menu_allocation_confirm"));
    click(yes);
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ PATCH /api/v1/businesses/biz-demo-001 200"));
    })) << toastText().toStdString();
    // The success dialog tells the save; its "Continue" closes the allocation and the shell reads
    // its menus again before the owner does anything else. Ended before that, the journey would
    // leave the save's follow-up waiting on a clock that goes with it.
    QAbstractButton* next = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        next = buttonWithText(QStringLiteral("Continue"));
        return next != nullptr && dialogSays(QStringLiteral("Business details updated successfully"));
    })) << toastText().toStdString();
    click(next);
    ASSERT_TRUE(settleUntil([&] {
        return shownAnywhere(QStringLiteral("saveAllocationsButton")) == nullptr && !m_window->overlayHost().loaderVisible();
    })) << toastText().toStdString();
    EXPECT_EQ(saves() - savesBefore, 1) << m_backend.lines().filter(QStringLiteral("REQ PATCH")).join(u'\n').toStdString();
    EXPECT_FALSE(toastText().contains(QStringLiteral("Another manager"))) << toastText().toStdString();

    // What the back end holds: the entry for both roles, and in the area only the entries the
    // screen edits (the fixed ones come from the configuration).
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [status, stored] = owner.call("GET", QStringLiteral("businesses/biz-demo-001"));
    ASSERT_EQ(status, 200);
    const boost::json::array& area = stored.at("data").at("dashboardSideMenus").at("business").as_array();
    const boost::json::object* entry = nullptr;
    for (const auto& e : area)
        if (e.at("id") == "ID_BDSM_CHANGE_PROFILE")
            entry = &e.as_object();
    ASSERT_NE(entry, nullptr) << boost::json::serialize(area);
    EXPECT_EQ(entry->at("allocation"), boost::json::parse(R"(["SUPER_ADMIN","ADMIN"])"));
    for (const auto& e : area)
        EXPECT_EQ(e.at("isDynamic"), boost::json::value(true)) << boost::json::serialize(e);
}

} // namespace side_menu_allocation_journey_test
