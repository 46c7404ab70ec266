// The system print dialog as the program opens it, over a private CUPS server: Print answers
// with the queue chosen in it, Cancel with nothing, and either way the caller resumes, as many
// times as the cashier prints.
#include "app/core/printing/qt_print_dialog.h"
#include "support/async.h"
#include "support/private_cups.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

QPrintDialog* shownPrintDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// What a failed pick saw, to tell a dialog that read the list wrongly from a server that lost it.
QString listed(const QComboBox& printers)
{
    QStringList names;
    for (int i = 0; i < printers.count(); ++i)
        names << printers.itemText(i);
    return names.join(QStringLiteral(", "));
}

QString serverQueues()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8(dests[i].name);
    cupsFreeDests(count, dests);
    return names.join(QStringLiteral(", ")) + QStringLiteral(" (") + QString::fromUtf8(cupsLastErrorString()) + QStringLiteral(")");
}

TEST(QtPrintDialogOverCups, PrintGivesTheChosenQueueCancelGivesNothingAndBothReturn)
{
    if (printingtest::PrivateCups::cupsdPath().isEmpty())
        GTEST_SKIP() << "cupsd is not installed (tools/deps installs cups-daemon and cups-client)";
    printingtest::PrivateCups cups;
    const QString failure = cups.start({{QStringLiteral("front-roll"), QStringLiteral("Front"), true},
                                        {QStringLiteral("kitchen-roll"), QStringLiteral("Kitchen"), false}});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QByteArray before = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", cups.server().toUtf8());
    // libcups keeps the server it first read per thread: an earlier test of this binary may have
    // named another private server, so the setting is read again.
    cupsSetServer(nullptr);

    struct Step {
        const char* name;
        bool print;
        QString queue;
    };
    const Step steps[] = {{"print to the kitchen", true, QStringLiteral("kitchen-roll")},
                          {"cancel", false, QString()},
                          {"print to the front", true, QStringLiteral("front-roll")},
                          {"print again", true, QStringLiteral("kitchen-roll")}};
    QtPrintDialog port;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        auto choosing = port.choosePrinter(QStringLiteral("receipt_1"), QPageSize(QPageSize::A4));
        QPrintDialog* dialog = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (dialog = shownPrintDialog()) != nullptr; }));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("receipt_1"));
        if (step.print) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            const int index = printers->findText(step.queue);
            ASSERT_GE(index, 0) << "the dialog lists: " << listed(*printers).toStdString() << "; the server lists: "
                                << serverQueues().toStdString();
            printers->setCurrentIndex(index);
            dialog->accept();
        } else {
            dialog->reject();
        }
        const auto choice = testsupport::await(std::move(choosing), std::chrono::seconds(10));
        ASSERT_TRUE(choice) << "the print dialog never returned";
        EXPECT_EQ(choice->status, step.print ? PrintDialogChoice::Status::Chosen : PrintDialogChoice::Status::Cancelled);
        EXPECT_EQ(choice->queue, step.queue);
        EXPECT_TRUE(testsupport::waitUntil([] { return shownPrintDialog() == nullptr; }));
    }
    if (before.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", before);
    cupsSetServer(nullptr);
}

} // namespace
