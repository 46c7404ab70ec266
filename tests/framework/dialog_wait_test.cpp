// Awaiting a dialog: the caller resumes with the dialog's answer whether it is accepted,
// rejected or destroyed, can read the dialog right after, and the dialog is deleted later.
#include "framework/dialog_wait.h"
#include "support/async.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

// The top-level dialog of that type once it is shown.
template <typename T>
T* shownDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

struct Answer {
    const char* name;
    bool accept;
    int expected;
};

class DialogWaitAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(DialogWaitAnswers, ThePlainDialogsAnswerReachesTheCallerAndTheDialogGoesLater)
{
    QPointer<QDialog> dialog = new QDialog;
    // The way a self-deleting dialog used to be awaited: the attribute is taken off.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto waiting = fw::dialogResult(dialog);
    ASSERT_TRUE(testsupport::waitUntil([] { return shownDialog<QDialog>() != nullptr; }));
    if (GetParam().accept)
        dialog->accept();
    else
        dialog->reject();
    const auto code = testsupport::await(std::move(waiting), std::chrono::seconds(10));
    ASSERT_TRUE(code) << "the caller never resumed";
    EXPECT_EQ(*code, GetParam().expected);
    EXPECT_TRUE(testsupport::waitUntil([&] { return dialog.isNull(); })) << "the dialog was not deleted";
}

INSTANTIATE_TEST_SUITE_P(, DialogWaitAnswers,
                         ::testing::Values(Answer{"Accepted", true, QDialog::Accepted},
                                           Answer{"Rejected", false, QDialog::Rejected}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the program's picture picker does: the chosen file is read from the dialog after the wait.
QCoro::Task<QStringList> pickFile(QString folder)
{
    auto* dialog = new QFileDialog(nullptr, QStringLiteral("Select Image"), folder);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QPointer<QFileDialog> guard(dialog);
    auto closed = fw::dialogResult(dialog);
    const int code = co_await std::move(closed);
    if (code != QDialog::Accepted || !guard)
        co_return QStringList{};
    co_return guard->selectedFiles();
}

TEST(DialogWait, AFileDialogsChoiceIsReadAfterTheWaitAndACancelChoosesNothing)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("dish.png"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "chosen" : "cancelled");
        auto picking = pickFile(folder.path());
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (dialog = shownDialog<QFileDialog>()) != nullptr; }));
        QPointer<QFileDialog> alive(dialog);
        if (accept) {
            dialog->selectFile(picture);
            static_cast<QDialog*>(dialog)->accept(); // what the dialog's Open button does
        } else {
            dialog->reject();
        }
        const auto files = testsupport::await(std::move(picking), std::chrono::seconds(10));
        ASSERT_TRUE(files) << "the caller never resumed";
        EXPECT_EQ(*files, accept ? QStringList{picture} : QStringList{});
        EXPECT_TRUE(testsupport::waitUntil([&] { return alive.isNull(); }));
    }
}

TEST(DialogWait, ADialogDestroyedBeforeItsAnswerEndsTheWaitAsRejected)
{
    auto* parent = new QWidget;
    auto* dialog = new QDialog(parent);
    auto waiting = fw::dialogResult(dialog);
    ASSERT_TRUE(testsupport::waitUntil([] { return shownDialog<QDialog>() != nullptr; }));
    delete parent; // the window it belonged to closed
    const auto code = testsupport::await(std::move(waiting), std::chrono::seconds(10));
    ASSERT_TRUE(code) << "the caller never resumed";
    EXPECT_EQ(*code, QDialog::Rejected);
}

} // namespace
