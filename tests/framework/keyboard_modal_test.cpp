/*
 * Sends real key and mouse events through an overlay host to check who receives keyboard input
 * when a dialog lies over a page. The fixture opens one route in an active window; each test then
 * opens a dialog over it, sends input and compares the outcome. Buttons, shortcuts and form
 * submits append to one shared string list, which tells a test who handled a key, so the tests
 * that loop over cases clear it before each part. The last test watches the global unhandled-error
 * handler instead and puts the former one back at the end.
 */
#include "framework/async.h"
#include "framework/form_bindings.h"
#include "framework/form_field.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/overlay_host_probe.h"

#include <QtGui/QAction>
#include <QtGui/QShortcut>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace {

// A page with a button, a shortcut and an action with a shortcut, and a dialog with a field and
// two buttons (the second one the default), each recording what was pressed.
class KeyboardModalTest : public ::testing::Test {
protected:
    // The window has to be active before any test runs, because Qt gives keyboard focus and
    // matches window shortcuts in the active window. The wait is an EXPECT since ASSERT macros
    // return from the function and cannot be used in a constructor.
    KeyboardModalTest()
    {
        nav.routes().add({.path = "/orders", .page = [this](const fw::RouteInfo&) { return buildPage(); }});
        host.resize(1000, 700);
        host.show();
        QApplication::setActiveWindow(&host);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        nav.toNamed("/orders");
    }

    QWidget* buildPage()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* button = new QPushButton("Page button");
        button->setObjectName("pageButton");
        QObject::connect(button, &QPushButton::clicked, [this] { pressed << "page button"; });
        column->addWidget(button);
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), page);
        QObject::connect(shortcut, &QShortcut::activated, [this] { pressed << "page shortcut"; });
        auto* action = new QAction(page);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        // The action's shortcut can be matched only once the action belongs to a widget; being a
        // child object of the page is not enough.
        page->addAction(action);
        QObject::connect(action, &QAction::triggered, [this] { pressed << "page action"; });
        return page;
    }

    QWidget* buildDialog(const fw::DialogHandle& handle, bool formFields)
    {
        auto* frame = new QWidget;
        frame->setObjectName("dialog");
        auto* column = new QVBoxLayout(frame);
        auto* field = new QLineEdit;
        field->setObjectName("field");
        column->addWidget(field);
        // Fields that use Enter themselves, as a form does: one moves on, one submits and closes.
        auto* movesOn = new QLineEdit;
        movesOn->setObjectName("movesOn");
        QObject::connect(movesOn, &QLineEdit::returnPressed, field, [field] { field->setFocus(); });
        auto* submits = new QLineEdit;
        submits->setObjectName("submits");
        QObject::connect(submits, &QLineEdit::returnPressed, [this, handle] {
            pressed << "submitted";
            handle.close();
        });
        column->addWidget(movesOn);
        column->addWidget(submits);
        // Fields bound to a form's fields: one whose form takes Enter, one nobody submits (a
        // sheet's amount, whose sheet has the action), where Enter is the default button's.
        if (formFields) {
            // Both fields get the same kind of binding. They differ in that takesEnter has a
            // submit listener (formSubmits) and ignoresEnter has none, and that decides whether
            // Enter goes on to the default button.
            auto* formTakes = new QLineEdit;
            formTakes->setObjectName("formTakes");
            auto* formIgnores = new QLineEdit;
            formIgnores->setObjectName("formIgnores");
            bound += fw::bindText(takesEnter, formTakes);
            bound += fw::bindText(ignoresEnter, formIgnores);
            column->addWidget(formTakes);
            column->addWidget(formIgnores);
        }
        auto* row = new QHBoxLayout;
        for (const char* name : {"cancel", "confirm"}) {
            auto* button = new QPushButton(QString::fromLatin1(name));
            button->setObjectName(QString::fromLatin1(name));
            QObject::connect(button, &QPushButton::clicked, [this, name] { pressed << QString::fromLatin1(name); });
            // The string_view makes this a comparison of characters; == on two const char pointers
            // would compare addresses.
            button->setDefault(std::string_view(name) == "confirm");
            row->addWidget(button);
        }
        column->addLayout(row);
        // The same keys as the page's shortcut: under the dialog, the dialog's own one runs.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), frame);
        QObject::connect(shortcut, &QShortcut::activated, [this] { pressed << "dialog shortcut"; });
        frame->setFixedSize(360, formFields ? 220 : 160);
        return frame;
    }

    fw::DialogHandle openDialog(bool dismissible = true, bool formFields = false)
    {
        auto handle =
            nav.openDialog([this, formFields](const fw::RouteContext& ctx) { return buildDialog(ctx.dialog(), formFields); },
                           {.barrierDismissible = dismissible});
        QCoreApplication::processEvents();
        return handle;
    }

    // Sends the key to whatever has focus now, so a press that moves focus changes the target of
    // the next one. The ASSERT leaves just this helper: the calling test is marked as failed but
    // runs on.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has focus";
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    QWidget* dialogWidget(const fw::DialogHandle& handle) const { return nav.widget(handle.id()); }

    // Declaration order matters here: the navigator points to the registry and the host to the
    // navigator, so each must be built after, and destroyed before, what it uses. The bag comes
    // last so that the bindings are released before the form fields they connect.
    fw::Registry registry;
    fw::Navigator nav{&registry};
    fw::OverlayHost host{&nav};
    QStringList pressed;
    fw::FormField takesEnter;
    fw::FormField ignoresEnter;
    fw::Subscription formSubmits = takesEnter.onSubmitted([this] { pressed << "form submitted"; });
    fw::SubscriptionBag bound;
};

} // namespace

TEST_F(KeyboardModalTest, TabAndSpaceNeverReachThePageUnderADialog)
{
    QWidget* pageButton = nav.widget(nav.top()->id)->findChild<QPushButton*>("pageButton");
    pageButton->setFocus();
    auto dialog = openDialog();
    QWidget* content = dialogWidget(dialog);
    EXPECT_EQ(QApplication::focusWidget(), content->findChild<QLineEdit*>("field")) << "focus moves into the dialog";
    // Steps 2 and 5 go backwards, the others forwards. From "field" the focus visits movesOn,
    // submits, movesOn, submits, cancel, submits, cancel. Space types a blank in a line edit but
    // clicks a button, so "cancel" in the list proves that the walk got as far as the buttons and
    // that Space worked there.
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        press(step % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && content->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "none");
        press(Qt::Key_Space);
    }
    EXPECT_FALSE(pressed.contains("page button")) << pressed.join(", ").toStdString();
    EXPECT_TRUE(pressed.contains("cancel"));

    dialog.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), pageButton) << "focus returns to where it was";
}

// Ctrl+P exists in both page and dialog, Ctrl+K in the page alone. If both Ctrl+P shortcuts were
// live in the window, Qt would treat the key as ambiguous and activate neither normally, so the
// exact list {"dialog shortcut"} also shows that the page's one is out of play.
TEST_F(KeyboardModalTest, PageShortcutsAreQuietUnderADialogAndWorkAgainAfterIt)
{
    struct Case {
        int key;
        const char* pageFires;
        QStringList underDialog;
    };
    for (const Case& c : {Case{Qt::Key_P, "page shortcut", {"dialog shortcut"}}, Case{Qt::Key_K, "page action", {}}}) {
        SCOPED_TRACE(c.pageFires);
        pressed.clear();
        auto dialog = openDialog();
        dialogWidget(dialog)->findChild<QLineEdit*>("field")->setFocus();
        press(c.key, Qt::ControlModifier);
        EXPECT_EQ(pressed, c.underDialog);

        pressed.clear();
        dialog.close();
        QCoreApplication::processEvents();
        // Focus is set by hand, so this half tests the shortcuts without relying on focus being
        // restored.
        nav.widget(nav.top()->id)->findChild<QPushButton*>("pageButton")->setFocus();
        press(c.key, Qt::ControlModifier);
        EXPECT_EQ(pressed, QStringList{QString::fromLatin1(c.pageFires)});
    }
}

TEST_F(KeyboardModalTest, EnterPressesTheDefaultButtonAndEscapeDismissesOnlyWhenAllowed)
{
    struct Case {
        const char* name;
        const char* focus;
        int key;
        bool dismissible;
        bool guardAllows;
        // The exact list expected, not a subset: an empty one means that the key was used up and
        // no button, default or other, was pressed.
        QStringList pressed;
        bool stillOpen;
    };
    const std::vector<Case> cases = {
        {"enter in the field", "field", Qt::Key_Return, true, true, {"confirm"}, true},
        {"keypad enter", "field", Qt::Key_Enter, true, true, {"confirm"}, true},
        {"enter on a focused button", "cancel", Qt::Key_Return, true, true, {"cancel"}, true},
        {"enter used by a field that moves on", "movesOn", Qt::Key_Return, true, true, {}, true},
        {"enter used by a field that submits", "submits", Qt::Key_Return, true, true, {"submitted"}, false},
        {"enter taken by the form of a bound field", "formTakes", Qt::Key_Return, true, true, {"form submitted"}, true},
        {"enter in a bound field no form takes", "formIgnores", Qt::Key_Return, true, true, {"confirm"}, true},
        {"escape, dismissible", "field", Qt::Key_Escape, true, true, {}, false},
        {"escape, guard refuses", "field", Qt::Key_Escape, true, false, {}, true},
        {"escape, not dismissible", "field", Qt::Key_Escape, false, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        // Opened with form fields in every row, because the focus column may name formTakes or
        // formIgnores and findChild returns null for a name that is absent.
        auto dialog = openDialog(c.dismissible, true);
        const bool allows = c.guardAllows;
        // The guard and the dismissible flag are varied separately. "guard refuses" has a
        // dismissible dialog, and "not dismissible" has a guard that says yes, so each row shows
        // that one refusal is enough to keep the dialog open.
        nav.setBackGuard(dialog.id(), [allows]() -> QCoro::Task<bool> { co_return allows; });
        dialogWidget(dialog)->findChild<QWidget*>(QString::fromLatin1(c.focus))->setFocus();
        press(c.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(dialog.isOpen(), c.stillOpen);
        EXPECT_EQ(nav.currentRoute(), "/orders") << "the page under the dialog stays";
        dialog.close();
    }
}

// A back guard that throws, asked by a barrier tap or by Escape, is reported, not lost.
TEST_F(KeyboardModalTest, ThrowingBackGuardIsReported)
{
    QStringList seen;
    // The handler refers to the local list, so it must be replaced before this function returns.
    // The loop below uses EXPECT and not ASSERT, so a failed check there still reaches the
    // restoring line.
    auto previous = fw::setUnhandledErrorHandler([&seen](const fw::UnhandledError& e) { seen << e.message; });
    for (const bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "barrier tap" : "escape");
        seen.clear();
        auto dialog = openDialog();
        nav.setBackGuard(dialog.id(), []() -> QCoro::Task<bool> {
            // The unreachable co_return is what makes the lambda a coroutine. The exception is
            // therefore stored in the returned task and appears when the task is awaited; without
            // it the throw would leave the call directly.
            throw std::runtime_error("guard failed");
            co_return true;
        });
        // The tap is aimed near the barrier's corner, as QTest would otherwise click its centre.
        if (tap)
            QTest::mouseClick(fw::OverlayHostProbe::barrierOf(host, dialog.id()), Qt::LeftButton, {}, QPoint(5, 5));
        else
            press(Qt::Key_Escape);
        EXPECT_TRUE(testsupport::waitUntil([&] { return !seen.isEmpty(); }, std::chrono::milliseconds(500)));
        EXPECT_EQ(seen, QStringList{"guard failed"});
        // A guard that failed has not agreed, so the dialog stays.
        EXPECT_TRUE(dialog.isOpen());
        dialog.close();
    }
    fw::setUnhandledErrorHandler(std::move(previous));
}
