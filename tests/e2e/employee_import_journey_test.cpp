// The owner imports staff from a workbook on Employee Management, through the real file dialog.
// Each row goes with its role as written; the back end refuses the one asking for a role above the
// owner's, which counts as failed, and then holds exactly the two others, each active, with its
// role, department and no secret. The same file imported again adds nobody: its phone numbers are taken.
#include "app/core/export/xlsx_workbook.h"
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace employee_import_journey {

// Fixture for importing a staff workbook: one helper writes the file, one drives it through the
// picker, and one reads back what the back end holds. The three names in workbookFile() are
// repeated in imported(), so a row renamed in one place must be renamed in the other or it drops
// out of the counts.
class EmployeeImportJourney : public journey::HrJourney {
protected:
    // The business's accounts named like the file's rows, by name, as the back end returns them.
    std::map<std::string, boost::json::object> imported(e2e::SecondTill& owner)
    {
        const auto [status, reply] = owner.call("GET", QStringLiteral("roles?businessId=biz-demo-001&limit=100"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        std::map<std::string, boost::json::object> byName;
        // A failed read has no list to walk, so the map comes back empty. The check above has
        // already failed the test by then, so an empty result cannot pass for "nobody imported".
        if (status != 200)
            return byName;
        for (const boost::json::value& v : reply.at("data").as_array()) {
            const std::string name(v.at("name").as_string());
            if (name == "Imran Cook" || name == "Nadia Till" || name == "Zara Boss") {
                // The map holds one entry per name, so a second account with the same name would
                // overwrite the first and leave the size at 2. This check is what exposes the
                // duplicate.
                EXPECT_EQ(byName.count(name), 0u) << name << " is held twice";
                byName[name] = v.as_object();
            }
        }
        return byName;
    }
    QString workbookFile()
    {
        xlsx::Workbook book;
        const xlsx::Workbook::Sheet sheet = book.addSheet(QStringLiteral("Staff"));
        book.append(sheet, xlsx::Row{QStringLiteral("Name"), QStringLiteral("Email"), QStringLiteral("Phone"),
                                     QStringLiteral("Department"), QStringLiteral("Role")});
        // The phone is a number cell here and text in the other two rows. 923005550101 does not
        // fit in 32 bits, hence int64_t; the test later expects the same twelve digits back as a
        // string.
        book.append(sheet, xlsx::Row{QStringLiteral("Imran Cook"), QStringLiteral("imran@demo.invalid"), int64_t(923005550101),
                                     QStringLiteral("Kitchen"), QStringLiteral("ORDER_PREPARATION")});
        book.append(sheet, xlsx::Row{QStringLiteral("Nadia Till"), QString(), QStringLiteral("+923005550102"),
                                     QStringLiteral("Front"), QStringLiteral("CASHIER")});
        // This is the row meant to be refused, for its role. Its phone differs from the others',
        // so a clash of numbers cannot be the cause.
        book.append(sheet, xlsx::Row{QStringLiteral("Zara Boss"), QString(), QStringLiteral("+923005550103"), QString(),
                                     QStringLiteral("SUPER_ADMIN")});
        const report_export::ExportBytes bytes = book.finish();
        EXPECT_TRUE(bytes.ok());
        const QString path = m_files.filePath(QStringLiteral("staff.xlsx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.bytes);
        return path;
    }
    // Returns void because ASSERT_ macros need it. A fatal failure leaves only this function, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void importThroughTheDialog(const QString& path)
    {
        QWidget* button = shown(QStringLiteral("employeesImport"));
        ASSERT_NE(button, nullptr);
        clickThroughWindow(button);
        // The picker lists old Excel workbooks beside the new ones and CSV files.
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        }));
        QStringList patterns;
        for (const QString& filter : dialog->nameFilters()) {
            // Takes the text between the parentheses of each filter and splits it at spaces:
            // "Sheets (*.xls *.xlsx)" would give "*.xls" and "*.xlsx". The comparison below covers
            // order too, across all filters.
            const QRegularExpressionMatch inParentheses = QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(filter);
            if (inParentheses.hasMatch())
                patterns << inParentheses.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        EXPECT_EQ(patterns, (QStringList{QStringLiteral("*.xls"), QStringLiteral("*.xlsx"), QStringLiteral("*.csv")}));
        ASSERT_NO_FATAL_FAILURE(answerFileDialog(QStringLiteral("employeesImportFileDialog"), path));
    }
    // Whether the table lists the member of that name (its second column).
    bool listed(const QString& name) { return journey::tableRowWith(shown(QStringLiteral("employeesTable")), name, 1) >= 0; }
    // Removed with the fixture, so the workbook stays on disk for both imports of a test.
    QTemporaryDir m_files;
};

TEST_F(EmployeeImportJourney, TwoGoodRowsOfThreeAreHeldAndAFileImportedAgainAddsNobody)
{
    m_backend.expectRefusal({"POST", "roles", 409, "a row whose phone another member has, and the file imported again"});
    m_backend.expectRefusal({"POST", "roles", 403, "a row asking for a role the owner may not add"});

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    // The starting point the later counts rest on: with none of the three names held, two
    // afterwards means two were added.
    ASSERT_TRUE(imported(owner).empty());
    const QString path = workbookFile();

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_EMPLOYEE_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("EmployeeManagementWebView")) != nullptr; }));
    // A member known to exist shows that the table has been filled before the import starts.
    ASSERT_TRUE(settleUntil([&] { return listed(QStringLiteral("Demo Cashier")); })) << toastText().toStdString();

    ASSERT_NO_FATAL_FAILURE(importThroughTheDialog(path));
    // Waits for one word, then compares the whole sentence, so a wrong count fails with the actual
    // text instead of a timeout. Three rows give 2 added and 1 failed.
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Imported")); })) << toastText().toStdString();
    EXPECT_EQ(toastText().toStdString(), "Imported 2 employee(s) successfully. 1 failed.");

    std::map<std::string, boost::json::object> held = imported(owner);
    ASSERT_EQ(held.size(), 2u) << "exactly the two good rows";
    // imported() returns only the three known names, so two entries without this one must be the
    // other two, and the at() calls below cannot throw.
    ASSERT_EQ(held.count("Zara Boss"), 0u);
    const boost::json::object& cook = held.at("Imran Cook");
    EXPECT_EQ(cook.at("role").as_string(), "ORDER_PREPARATION");
    EXPECT_EQ(cook.at("phoneNo").as_string(), "923005550101") << "the number cell keeps every digit";
    EXPECT_EQ(cook.at("email").as_string(), "imran@demo.invalid");
    EXPECT_EQ(cook.at("department").as_string(), "Kitchen");
    const boost::json::object& till = held.at("Nadia Till");
    EXPECT_EQ(till.at("role").as_string(), "CASHIER");
    EXPECT_EQ(till.at("department").as_string(), "Front");
    for (const auto& [name, account] : held) {
        SCOPED_TRACE(name);
        EXPECT_EQ(account.at("status").as_string(), "01");
        // Searching the whole account as text finds "Hash" inside any key or value, at any depth,
        // without listing field names.
        const std::string text = boost::json::serialize(account);
        EXPECT_EQ(text.find("Hash"), std::string::npos) << text;
        EXPECT_TRUE(settleUntil([&] { return listed(QString::fromStdString(name)); })) << "the list was read again";
    }
    bothThemes(QStringLiteral("journey_employee_import"));

    // Again: each phone number is taken now, so nothing is added and every line is named.
    ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(importThroughTheDialog(path));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Failed to import")); })) << toastText().toStdString();
    EXPECT_EQ(toastText().toStdString(), "Failed to import employees. Please check the file format.");
    // Replaces the map that cook and till refer into, so neither may be used from here on. A
    // second copy of a member would fail inside imported(), not in the size check.
    held = imported(owner);
    EXPECT_EQ(held.size(), 2u);
}

} // namespace employee_import_journey
