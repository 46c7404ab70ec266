// A chosen import file read whole, or refused without being read: one that cannot be opened, one
// larger than the screen takes (the size asked first). The telling form says which in a toast, as it does a chooser that gave
// no file.
#include "app/modules/base/chosen_file.h"

#include "support/caught_toasts.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(ChosenFile, ReadsAFileUpToItsLimitAndRefusesOneLargerOrUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString four = written(dir, QStringLiteral("four.csv"), "a,b\n");
    struct Row {
        const char* what;
        QString path;
        qint64 limit;
        chosen_file::Refusal refusal;
        QByteArray bytes;
    };
    for (const Row& row : {Row{"at the limit", four, 4, chosen_file::Refusal::none, "a,b\n"},
                           Row{"under the limit", four, 100, chosen_file::Refusal::none, "a,b\n"},
                           Row{"one byte over", four, 3, chosen_file::Refusal::tooLarge, {}},
                           Row{"not there", dir.filePath(QStringLiteral("gone.csv")), 100, chosen_file::Refusal::unreadable, {}},
                           Row{"a folder", dir.path(), 100, chosen_file::Refusal::unreadable, {}}}) {
        const chosen_file::Read read = chosen_file::readAtMost(row.path, row.limit);
        EXPECT_EQ(read.refusal, row.refusal) << row.what;
        EXPECT_EQ(read.bytes, row.bytes) << row.what;
    }
}

TEST(ChosenFile, TheTellingReadSaysWhyItRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = written(dir, QStringLiteral("rows.xlsx"), "12345678");
    testsupport::CaughtToasts toasts;

    EXPECT_EQ(chosen_file::readOrTell(path, 8), std::optional<QByteArray>("12345678"));
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();

    EXPECT_EQ(chosen_file::readOrTell(path, 7), std::nullopt);
    EXPECT_EQ(chosen_file::readOrTell(dir.filePath(QStringLiteral("none.xlsx")), 8), std::nullopt);
    // Too large to take whole, or not there: the screen could not read it, and says so alike.
    EXPECT_EQ(toasts.caught, (QStringList{QStringLiteral("Failed to read the file. Please try again."),
                                          QStringLiteral("Failed to read the file. Please try again.")}));
}

TEST(ChosenFile, AChooserThatGaveNoPathIsToldAsNoFileSelected)
{
    testsupport::CaughtToasts toasts;
    EXPECT_EQ(chosen_file::pathOrTell(QStringLiteral("/tmp/rows.csv")), std::optional<QString>(QStringLiteral("/tmp/rows.csv")));
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();

    EXPECT_EQ(chosen_file::pathOrTell(std::nullopt), std::nullopt); // the chooser closed
    EXPECT_EQ(chosen_file::pathOrTell(QString()), std::nullopt);    // an empty answer
    EXPECT_EQ(toasts.caught, (QStringList{QStringLiteral("No file selected."), QStringLiteral("No file selected.")}));
}

} // namespace
