// The app-configuration editor in the whole program against the local back end, by clicks on
// the window. The system administrator opens "App Config" from the console's side menu, writes
// the translations section and saves it; the back end holds the new section at a new revision,
// and the owner's till, started afresh and signed in, runs with it.
#include "app/core/session/app_config_store.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/web/admin/manage_app_config/models/app_config_sections.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/overlay_host_probe.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace app_config_journey {

class AppConfigJourney : public journey::ProgramJourney {
protected:
    void pressButton(const QString& text)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(text)) != nullptr; }))
            << text.toStdString() << " " << toastText().toStdString();
        click(button);
    }
};

TEST_F(AppConfigJourney, TheAdministratorWritesASectionAndASignedInTillRunsWithIt)
{
    e2e::SecondTill anyone(m_backend.apiRoot());
    const auto [firstStatus, first] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=0"));
    ASSERT_EQ(firstStatus, 200);
    const int64_t revision = first.at("data").at("configRevision").to_number<int64_t>();

    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"), QStringLiteral("MANAGE_APP_CONFIG"), [&] {
        return shown(QStringLiteral("appConfigSection_appTranslations")) != nullptr;
    }));
    auto* version = shown<QLabel>(QStringLiteral("appConfigVersionCode"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QString::number(revision));
    EXPECT_EQ(shown(QStringLiteral("appConfigUnsaved")), nullptr);
    // Every section of the sidebar carries its icon, and Reload is the program's refresh button.
    for (const AppConfigSectionDef& section : AppConfigSections::sidebar()) {
        auto* entry = shown<QAbstractButton>(QStringLiteral("appConfigSection_") + section.key);
        ASSERT_NE(entry, nullptr) << section.key.toStdString();
        EXPECT_FALSE(entry->icon().isNull()) << section.key.toStdString();
    }
    EXPECT_NE(shown<CustomButtonNew>(QStringLiteral("appConfigReload")), nullptr);
    screenshot(QStringLiteral("journey_app_config_general"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_app_config_general_dark"));
    setDarkLook(false);

    click(QStringLiteral("appConfigSection_appTranslations"));
    QPlainTextEdit* editor = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (editor = shown<QPlainTextEdit>(QStringLiteral("appConfigJsonEditor"))) != nullptr; }));
    // A section that does not read as JSON stops the save; its error is read beside the editor's
    // actions, not over them, so Save All can be pressed again once it is mended.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(R"({"en":{"textTillGreeting":)"));
    click(QStringLiteral("appConfigSaveAll"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Fix JSON errors")); }))
        << toastText().toStdString();
    {
        QWidget* saveAll = shown(QStringLiteral("appConfigSaveAll"));
        ASSERT_NE(saveAll, nullptr);
        QWidget* toast = fw::OverlayHostProbe::toastWidget(m_window->overlayHost());
        const QRect toastArea(toast->mapTo(m_window.get(), QPoint()), toast->size());
        EXPECT_FALSE(toastArea.intersects(QRect(saveAll->mapTo(m_window.get(), QPoint()), saveAll->size())))
            << "the error lies over Save All";
        screenshot(QStringLiteral("journey_app_config_refused_save"));
    }
    m_window->overlayHost().hideToast();
    ASSERT_TRUE(settleUntil([&] { return (editor = shown<QPlainTextEdit>(QStringLiteral("appConfigJsonEditor"))) != nullptr; }));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(R"({"en":{"textTillGreeting":"Good morning, till"}})"));
    settle();
    EXPECT_NE(shown(QStringLiteral("appConfigUnsaved")), nullptr) << "the badge shows from the first change";
    click(QStringLiteral("appConfigFormat"));
    ASSERT_TRUE(settleUntil([&] {
        auto* e = shown<QPlainTextEdit>(QStringLiteral("appConfigJsonEditor"));
        return e && e->toPlainText().contains(QStringLiteral("\n  \"en\": {"));
    })) << "Format lays the text out two spaces deep";
    screenshot(QStringLiteral("journey_app_config_json"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_app_config_json_dark"));
    setDarkLook(false);

    click(QStringLiteral("appConfigSaveAll"));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("OK")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("appConfigUnsaved")) == nullptr; }));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PUT /api/v1/app-configs/app_configs 200")));

    // What any program is handed at its next sync: the section, at the next revision.
    const auto [status, synced] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=%1").arg(revision));
    ASSERT_EQ(status, 200);
    EXPECT_FALSE(synced.at("data").at("upToDate").as_bool());
    EXPECT_EQ(synced.at("data").at("configRevision").to_number<int64_t>(), revision + 1);
    const auto& config = synced.at("data").at("config").as_object();
    EXPECT_EQ(config.at("appTranslations").at("en").at("textTillGreeting"), "Good morning, till");
    EXPECT_TRUE(config.contains("productCategories")) << "the sections left alone are kept";

    // The owner's till, started afresh and signed in, runs with the saved section.
    click(QStringLiteral("sidebarRow_ID_SA_PARENT_LOGOUT"));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Yes, Logout")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    killProgram();
    startProgram();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_TRUE(settleUntil([&] { return AppConfigStore::current().configRevision == revision + 1; }))
        << AppConfigStore::current().configRevision;
    const jsonio::Object& translations = AppConfigStore::current().appTranslations.get();
    ASSERT_TRUE(translations.contains("en"));
    EXPECT_EQ(translations.at("en").at("textTillGreeting"), "Good morning, till");
}

} // namespace app_config_journey
