// The pieces the split bill sheets share: the busy bar, and a sheet opened over the controller it
// is given, whose closing with true or anything else is told.
#include "app/modules/pos/shared/widgets/split_bill_parts.h"

#include "framework/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <any>

namespace {

// Opens a small sheet through the shared helpers and checks what its closing is reported as.
// openNote opens the sheet with a factory for its controller and waits for the close, then writes
// the outcome into an optional shared with the test. That optional stays empty while the sheet is
// open, which tells "still open" apart from "closed without true".
struct NoteController {
    explicit NoteController(QString note) : note(std::move(note)) {}
    QString note;
};

// A sheet that shows its controller's note and closes with true, with false or with nothing.
class NoteSheet : public QWidget {
public:
    // The click handler runs long after the constructor has returned, so it captures the handle
    // and its result by value.
    NoteSheet(std::shared_ptr<NoteController> controller, const fw::DialogHandle& handle)
    {
        setObjectName(QStringLiteral("noteSheet"));
        auto* column = new QVBoxLayout(this);
        auto* note = new QLabel(controller->note, this);
        note->setObjectName(QStringLiteral("noteText"));
        column->addWidget(note);
        const auto button = [&](const QString& name, std::any result) {
            auto* b = new QPushButton(name, this);
            b->setObjectName(name);
            QObject::connect(b, &QPushButton::clicked, this, [handle, result] { handle.close(result); });
            column->addWidget(b);
        };
        button(QStringLiteral("noteYes"), true);
        button(QStringLiteral("noteNo"), false);
        // An empty any is a closing that carries no result, as distinct from one that carries
        // false.
        button(QStringLiteral("noteCancel"), std::any{});
    }
};

// Both parameters are taken by value because the coroutine is still suspended after the caller's
// full expression has ended; references to temporaries would dangle by the time the sheet closes.
QCoro::Task<> openNote(QString note, std::shared_ptr<std::optional<bool>> closed)
{
    fw::DialogHandle handle = split_bill_parts::openSheet<NoteSheet, NoteController>(
        QStringLiteral("/note"), false, [note] { return std::make_shared<NoteController>(note); });
    *closed = co_await split_bill_parts::closedWithTrue(std::move(handle));
}

class SplitSheetParts : public testsupport::ScreenTest {};

TEST_F(SplitSheetParts, TheBusyStripMovesWithoutAFigureAtItsHeight)
{
    // Two heights show that the argument is followed; a fixed height would fail one of the passes.
    for (int height : {3, 4}) {
        std::unique_ptr<QProgressBar> bar(split_bill_parts::busyStrip(QStringLiteral("strip"), height));
        EXPECT_EQ(bar->objectName(), QStringLiteral("strip"));
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 0) << "a range of nothing moves without a figure";
        EXPECT_FALSE(bar->isTextVisible());
        EXPECT_EQ(bar->minimumHeight(), height);
        EXPECT_EQ(bar->maximumHeight(), height);
    }
}

TEST_F(SplitSheetParts, ASheetOpensOverItsOwnControllerAndTellsOnlyAClosingWithTrue)
{
    struct Case {
        const char* button;
        bool told;
    };
    // The button's name is also the note's text, so finding that text in the sheet proves this
    // pass got its own controller and not one left from the pass before.
    for (const Case& c : {Case{"noteYes", true}, Case{"noteNo", false}, Case{"noteCancel", false}}) {
        auto closed = std::make_shared<std::optional<bool>>();
        fw::spawn(openNote(QString::fromLatin1(c.button), closed), QStringLiteral("test.note.open"));
        settle();
        // Fatal on purpose, since the next line dereferences a widget found inside the sheet.
        ASSERT_NE(find(QStringLiteral("noteSheet")), nullptr) << c.button;
        EXPECT_EQ(find<QLabel>(QStringLiteral("noteText"))->text(), QString::fromLatin1(c.button))
            << "the sheet shows the controller made for it";
        EXPECT_FALSE(closed->has_value()) << "open until a button closes it";
        click(QString::fromLatin1(c.button));
        settle();
        ASSERT_TRUE(closed->has_value()) << c.button;
        EXPECT_EQ(**closed, c.told) << c.button;
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("noteSheet")), nullptr) << c.button;
    }
}

TEST_F(SplitSheetParts, ASheetThatNeverOpenedIsNotTrue)
{
    // Starts as true so that the false expected below has to come from the awaited call.
    bool result = true;
    // The closure is a named local because a lambda coroutine reaches its captures through the
    // closure object; called on a temporary, it would lose them at its first suspension.
    auto waiting = [&]() -> QCoro::Task<> { result = co_await split_bill_parts::closedWithTrue(fw::DialogHandle{}); };
    fw::spawn(waiting(), QStringLiteral("test.note.none"));
    settle();
    EXPECT_FALSE(result);
}

} // namespace
