// The screen fixture: what a view test needs, set up the way the program sets up its window.
//
//   - a private service registry and a navigator on it (the root navigator while the fixture
//     lives), shown by an overlay host in a root window of 1280 x 800 logical pixels, active,
//     with the program's fonts (Inter as "CustomFont"), its light theme and its language tables;
//   - a virtual clock installed for the fixture's life (the system clock after it);
//   - the fake back end started on 127.0.0.1;
//   - toasts and the loader routed to the fixture's host.
//
// Helpers find widgets by object name (preferring a visible one, so a page hidden under the
// top page does not answer), click and type as a user would, let queued work and a little
// virtual time pass (settle), and save screenshots under build/screenshots/; a screenshot fails
// the test when a visible label, button or field shows a key of the language table.
//
//   class OrderFormView : public testsupport::ScreenTest {};
//   TEST_F(OrderFormView, ShowsTheError)
//   {
//       showPage([] { return new OrderForm; });
//       type("nameField", "Ana");
//       click("saveButton");
//       EXPECT_EQ(find<QLabel>("nameError")->text(), "Required");
//       screenshot("order_form_error");
//   }
//
// Replies of the fake back end arrive in real time: wait for them with testsupport::waitUntil
// (support/async.h); time the program keeps on fw::Clock moves only with settle().
// Each helper that cannot find its widget fails the test and returns null (or does nothing).
// The previous palette, theme mode, clock, root navigator and feedback sink come back when it
// goes.
#pragma once

#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "support/fake_backend.h"
#include "support/virtual_clock.h"

#include <QtCore/QPointer>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

class ScreenFixture {
public:
    static constexpr QSize kWindowSize{1280, 800};

    ScreenFixture();
    virtual ~ScreenFixture();
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    fw::Registry& registry() { return m_registry; }
    fw::Navigator& navigator() { return *m_navigator; }
    fw::OverlayHost& host() { return *m_host; }
    QWidget* window() { return m_window.get(); }
    fw::VirtualClock& clock() { return *m_clock; }
    FakeBackend& backend() { return m_backend; }

    // Opens a new page route ("/screen/<n>") built by `build`; returns the page (null and a test
    // failure when it did not open). Tests of routes use navigator().routes() themselves.
    QWidget* showPage(std::function<QWidget*()> build);

    // The widget of that object name and type in the window (pop-ups included), preferring a
    // visible one; null (and a test failure) when there is none.
    template <typename T = QWidget>
    T* find(const QString& objectName)
    {
        return qobject_cast<T*>(findWidget(objectName, &T::staticMetaObject));
    }

    // A left click in the middle of the widget (on the box of a check box or radio button), then
    // settle(). Fails on a hidden widget.
    void click(const QString& objectName);
    // Focuses the widget and types `text` key by key, then settle().
    void type(const QString& objectName, const QString& text);
    // One key (Enter, Escape, Tab …) to the widget with the focus, or to `objectName`, then settle().
    void press(Qt::Key key, const QString& objectName = {});
    // Handles what is queued (and deferred deletions), advances the virtual clock by `span` with
    // the events that wakes, and handles what is queued again.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(16));
    // With a toast just up: it lies inside the window at its place, 16 design units from the top
    // and at the right (or centred, for a card that asks for the top centre), whatever the page
    // shows there; two seconds on it is gone, and a press at the middle of each named control
    // reaches that control.
    void expectTheToastAtItsPlaceThenControlsInReach(const std::vector<const char*>& names);
    // Saves the window (or `widget`) to build/screenshots/<name>.png; returns the file's path.
    QString screenshot(const QString& name, QWidget* widget = nullptr);

private:
    QWidget* findWidget(const QString& objectName, const QMetaObject* type);
    static QPoint clickPoint(QWidget* widget);

    std::shared_ptr<fw::VirtualClock> m_clock;
    QPalette m_previousPalette;
    int m_previousThemeMode = 0;
    fw::Navigator* m_previousRoot = nullptr;
    FakeBackend m_backend;
    fw::Registry m_registry;
    std::unique_ptr<fw::Navigator> m_navigator;
    std::unique_ptr<QWidget> m_window;
    fw::OverlayHost* m_host = nullptr;
    int m_pages = 0;
};

// A GoogleTest fixture with a screen.
class ScreenTest : public ::testing::Test, public ScreenFixture {};

} // namespace testsupport
