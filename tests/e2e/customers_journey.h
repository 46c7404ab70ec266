// The owner on the demo restaurant's customers screen in the whole program: the screen opened from
// the side menu's customer group, the back end's records read with a till's own sign-in, the
// import's file dialog answered, files written for it, the dialogs' primary button pressed, the
// texts a row or figure shows, and the dark theme switched as the settings switch it. The
// journeys on the customers screen share it.
#pragma once

#include "app/core/constants/routes.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/shell/theme/app_theme.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>

namespace journey {

class CustomersJourney : public ProgramJourney {
protected:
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
    // The customers screen from the side menu's customer group; its entry opens only while the
    // business day is open.
    void openFromSideMenu()
    {
        ProgramJourney::openFromSideMenu(
            QStringLiteral("ID_BD_PARENT_CUSTOMER_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_CUSTOMERS"),
            [&] { return route() == Routes::MANAGE_CUSTOMERS_DESKTOP && find(QStringLiteral("customer_") + kAyesha); });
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

    void pressDialogPrimary()
    {
        ASSERT_TRUE(settleUntil([&] {
            return find(QStringLiteral("dialogPrimaryButton")) && find(QStringLiteral("dialogPrimaryButton"))->isVisible();
        })) << toastText().toStdString();
        click(QStringLiteral("dialogPrimaryButton"));
    }
};

} // namespace journey
