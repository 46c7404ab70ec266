// The owner on the demo restaurant's customers screen in the whole program: the screen opened from
// the side menu's customer group, the back end's records read with a till's own sign-in, the
// import's file dialog answered, files written for it, the dialogs' primary button pressed, the
// texts a row or figure shows, and the dark theme switched as the settings switch it. The
// journeys on the customers screen share it.
#pragma once

#include "app/core/constants/routes.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/shell/frame/phone_menu_button.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/table_rows.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtGui/QAction>
#include <QtGui/QImage>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>

namespace journey {

class CustomersJourney : public ProgramJourney {
protected:
    using ProgramJourney::ProgramJourney;
    static inline const QString kAyesha = QStringLiteral("cus-ayesha-002");

    // The back end's record, read with a till's own sign-in.
    boost::json::value recorded(const QString& path)
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        EXPECT_TRUE(reader.signIn(QStringLiteral("owner")));
        const auto [status, reply] = reader.call("GET", path);
        EXPECT_EQ(status, 200) << path.toStdString();
        return status == 200 ? reply.at("data") : boost::json::value();
    }
    // Another till renames a customer on the back end while this screen's list still shows the
    // old name; the rename is read back from the back end.
    void renameElsewhere(const QString& id, const QString& name, const QString& phone)
    {
        e2e::SecondTill other(m_backend.apiRoot());
        ASSERT_TRUE(other.signIn(QStringLiteral("owner")));
        const boost::json::value body{{"businessId", "biz-demo-001"}, {"name", name.toStdString()}, {"phoneNo", phone.toStdString()}};
        const auto [status, reply] = other.call("PUT", QStringLiteral("customers/") + id, &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        ASSERT_EQ(recorded(QStringLiteral("customers/") + id).at("name").as_string(), name.toStdString());
    }
    // Save in the form of a customer it edits, the success dialog's Continue pressed, until the
    // update of that customer reached the back end.
    void saveEdited(const QString& id)
    {
        click(QStringLiteral("customerSave"));
        pressDialogPrimary();
        ASSERT_TRUE(settleUntil([&] {
            return backendSaw(QStringLiteral("REQ PUT /api/v1/customers/") + id + QStringLiteral(" 200"));
        })) << toastText().toStdString();
    }
    // How many reads of one customer by id reached the back end.
    int customerReads(const QString& id)
    {
        return int(m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/customers/") + id + QStringLiteral(" 200")).size());
    }
    // The customers screen from the side menu's customer group; its entry opens only while the
    // business day is open.
    void openFromSideMenu()
    {
        ProgramJourney::openFromSideMenu(QStringLiteral("ID_BD_PARENT_CUSTOMER_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_CUSTOMERS"),
                                         [&] { return route() == Routes::MANAGE_CUSTOMERS_DESKTOP && customerRow(kAyeshaName) >= 0; });
    }
    static inline const QString kAyeshaName = QStringLiteral("Ayesha Khan");
    // The desktop list's table while it is shown (null in card mode or on the phone).
    grid::DataTableView* customersTable() { return testsupport::shownTable(QStringLiteral("customersTable")); }
    // The table's row of the customer named `name` (the second column), or -1.
    int customerRow(const QString& name) { return testsupport::tableRowOf(customersTable(), name, 1); }
    // What the row of `name` shows in `column` (0 image, 1 name, 2 phone, 3 walk-in tags).
    QString customerCell(const QString& name, int column)
    {
        return testsupport::tableCellAt(customersTable(), customerRow(name), column);
    }
    // A click on the customer's name in the table, as a person picks it.
    void clickCustomerRow(const QString& name)
    {
        grid::DataTableView* t = customersTable();
        ASSERT_NE(t, nullptr);
        const int row = customerRow(name);
        ASSERT_GE(row, 0) << name.toStdString();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 1)).center());
        settle();
    }
    // The row's actions menu, opened by its three-dot button; null if it did not open.
    QMenu* openCustomerRowMenu(const QString& name)
    {
        grid::DataTableView* t = customersTable();
        const int row = customerRow(name);
        if (!t || row < 0)
            return nullptr;
        const QRect cell = t->visualRect(t->model()->index(row, t->model()->columnCount() - 1));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        QMenu* menu = nullptr;
        settleUntil([&] {
            for (QMenu* m : t->findChildren<QMenu*>(QStringLiteral("gridCellActionsMenu")))
                if (m->isVisible())
                    menu = m;
            return menu != nullptr;
        });
        return menu;
    }
    // The labels of that menu, which is closed again.
    QStringList customerRowMenu(const QString& name)
    {
        QMenu* menu = openCustomerRowMenu(name);
        if (!menu)
            return {};
        QStringList labels;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                labels << a->text();
        menu->close();
        settle();
        return labels;
    }
    // The menu's entry `label` chosen, as a person clicks it.
    void chooseFromCustomerRowMenu(const QString& name, const QString& label)
    {
        QMenu* menu = openCustomerRowMenu(name);
        ASSERT_NE(menu, nullptr) << name.toStdString();
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == label)
                chosen = a;
        ASSERT_NE(chosen, nullptr) << label.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        settle();
    }
    // Any other entry of the side menu, as the program's own fixture opens it.
    using ProgramJourney::openFromSideMenu;
    void setDark(bool dark)
    {
        applyAppTheme(true, dark); // as the settings' dark mode switch applies it
        settle(std::chrono::milliseconds(100));
    }
    QString labelText(const QString& objectName)
    {
        QWidget* box = find(objectName);
        QStringList texts;
        if (auto* self = qobject_cast<QLabel*>(box))
            texts << self->text();
        if (box)
            for (auto* l : box->findChildren<QLabel*>())
                texts << l->text();
        return texts.join(u' ');
    }
    // The file dialog the import opened, answered with `path` (empty: cancelled).
    void answerFileDialog(const QString& path)
    {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        })) << "the import opens the file dialog";
        EXPECT_EQ(dialog->objectName(), QStringLiteral("customersImportFileDialog"));
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // As a person does: the file's path typed into the dialog's name field, then Enter.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr) << "the program's own file dialog, not a native one";
            name->setFocus(Qt::OtherFocusReason);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        }
        settle();
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Whether the dialog on screen says `message`.
    bool successSaid(const QString& message)
    {
        auto* said = find<dialog_parts::TextBlock>(QStringLiteral("dialogMessage"));
        return said && said->isVisible() && said->text() == message;
    }

    // An entry of a page's three-dot menu, taken as a person takes it: a click on the button, then
    // a click on the entry in the menu that opened.
    void chooseFromBarMenu(const QString& menuName, const QString& value)
    {
        ASSERT_TRUE(settleUntil([&] { return find(menuName) && find(menuName)->isVisible(); })) << menuName.toStdString();
        click(menuName);
        QMenu* menu = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            menu = find<QMenu>(menuName + QStringLiteral("Popup"));
            return menu && menu->isVisible();
        })) << "the menu opens under its button";
        QAction* entry = menu->findChild<QAction*>(value);
        ASSERT_NE(entry, nullptr) << value.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        settle();
    }
    // An entry of the phone shell's menu, as its menu offers it (a group's entries in a submenu).
    void openFromPhoneMenu(const QString& entryId)
    {
        // The phone's dashboards have the menu's drawer in their top bar; a screen opened from it
        // leads back to the dashboard.
        if (!shown(QStringLiteral("phoneMenuButton")) && !shown(QStringLiteral("roleShellMenuButton"))) {
            ASSERT_NO_FATAL_FAILURE(backToThePhoneDashboard());
        }
        if (!shown(QStringLiteral("phoneMenuButton")) && shown(QStringLiteral("roleShellMenuButton"))) {
            openFromRoleShellDrawer(entryId);
            return;
        }
        auto* button = find<PhoneMenuButton>(QStringLiteral("phoneMenuButton"));
        ASSERT_NE(button, nullptr) << "the phone shell's menu button";
        QAction* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            button->refill();
            entry = button->entries()->findChild<QAction*>(entryId);
            return entry != nullptr;
        })) << entryId.toStdString();
        ASSERT_TRUE(entry->isEnabled());
        // The menu opens modally on a press; its entry is taken as a tap on it takes it.
        entry->trigger();
        settle();
    }

    // The phone's HR options menu, reached as the program offers staff administration on the
    // phone: the menu's `hrEntryId` entry opens the HR dashboard (every HR entry of the phone
    // does), and no menu of the program leads further, so the options menu is opened by its route
    // over that dashboard, as a link to it would open it.
    void openHrOptionsFromThePhone(const QString& hrEntryId)
    {
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(hrEntryId));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::HR_DASHBOARD_MOB; }))
            << hrEntryId.toStdString() << " opened " << route().toStdString() << " " << toastText().toStdString();
        (void)navigator().toNamed(Routes::PATH_HR_OPTIONS);
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_HR_OPTIONS && shown(QStringLiteral("hrOption_01")); }))
            << route().toStdString() << " " << toastText().toStdString();
    }

    void pressDialogPrimary()
    {
        ASSERT_TRUE(settleUntil([&] {
            return find(QStringLiteral("dialogPrimaryButton")) && find(QStringLiteral("dialogPrimaryButton"))->isVisible();
        })) << toastText().toStdString();
        click(QStringLiteral("dialogPrimaryButton"));
    }
};

} // namespace journey
