/*
 * Gives a screen test a whole small program: virtual clock, fake back end, texts, theme, navigator
 * and a fixed-size window with an overlay host. A test opens a page with showPage(), finds widgets
 * by object name and drives them with click(), type() and press(). Those end in settle(), which
 * delivers queued events and moves the virtual clock, so timers fire without real waiting. The
 * constructor saves the process-wide palette, theme mode and root navigator, and the destructor
 * restores them after taking the window and routes down.
 */
#include "support/screen_fixture.h"

#include "app/shell/theme_applier.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_state.h"
#include "l10n/english.h"
#include "support/overlay_host_probe.h"
#include "support/screenshot.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdlib>

namespace testsupport {

namespace {

// A text the user reads that is a key of the language table (and not its own text) was never
// looked up: the screen shows "textAll" where the table says "All".
void expectNoTextKeys(QWidget* root, const QString& shot)
{
    // A key whose text equals the key itself cannot be told from a looked-up text, so it passes.
    const fw::TextTable& table = l10n::englishTable();
    const auto check = [&](const QWidget* w, const QString& shown) {
        if (table.contains(shown) && table.value(shown) != shown)
            ADD_FAILURE() << "screenshot " << shot.toStdString() << ": " << w->objectName().toStdString()
                          << " shows the text key " << shown.toStdString();
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Visibility is judged relative to `root`, so the check also works on a root that is not
        // itself shown.
        if (!w->isVisibleTo(root))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            check(w, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            check(w, button->text());
        else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            check(w, edit->text());
            check(w, edit->placeholderText());
        }
    }
}

} // namespace

ScreenFixture::ScreenFixture() : m_clock(std::make_shared<fw::VirtualClock>()), m_previousPalette(QApplication::palette())
{
    // Installed before the back end, navigator and window are made, so that what they schedule
    // through the clock runs on virtual time.
    fw::Clock::install(m_clock);
    if (!m_backend.start())
        ADD_FAILURE() << "the fake back end did not start";

    // The program's texts: its root window installs the language tables before any screen is
    // built, so a text written as a key reads as the user sees it.
    l10n::installTranslations();

    // The program's look: its text font and its light theme.
    if (!loadCustomFont())
        ADD_FAILURE() << "the program's font (Inter) could not be loaded";
    // Read before the theme is applied, for the destructor to restore.
    m_previousThemeMode = int(ThemeState::instance().mode().value());
    applyAppTheme(false, false);

    m_navigator = std::make_unique<fw::Navigator>(&m_registry);
    m_previousRoot = fw::Navigator::root();
    fw::Navigator::setRoot(m_navigator.get());

    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("screenWindow"));
    m_window->setWindowTitle(QStringLiteral("morvessa"));
    m_window->setFont(TextStyle{}.font());
    // A fixed size keeps layouts and screenshots comparable between runs.
    m_window->setFixedSize(kWindowSize);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_host = new fw::OverlayHost(m_navigator.get(), m_window.get());
    layout->addWidget(m_host);
    m_host->installFeedbackSink();
    m_window->show();
    m_window->activateWindow();
    // Without an active window keyboard focus is not given, and press() with no name relies on the
    // focus widget.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        ADD_FAILURE() << "the screen window did not become active";
    if (m_window->devicePixelRatioF() != 1.0)
        ADD_FAILURE() << "device pixel ratio " << m_window->devicePixelRatioF() << ", screenshots expect 1";
}

ScreenFixture::~ScreenFixture()
{
    // The host goes first, while the navigator it watches still exists; then the routes close,
    // then the services they used.
    m_window.reset();
    m_navigator.reset();
    fw::Navigator::setRoot(m_previousRoot);
    m_registry.clear();
    // Objects waiting in deleteLater() go now, while the back end and the virtual clock are still
    // there for their destructors.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ThemeState::instance().setMode(ThemeMode(m_previousThemeMode));
    QApplication::setPalette(m_previousPalette);
    m_backend.stop();
    fw::Clock::install(nullptr);
}

QWidget* ScreenFixture::showPage(std::function<QWidget*()> build)
{
    // Each call gets a path of its own, "/screen/1", then "/screen/2", so several pages can be
    // stacked in one test.
    const QString path = QStringLiteral("/screen/%1").arg(++m_pages);
    navigator().routes().add(
        {.path = path, .title = path, .page = [build = std::move(build)](const fw::RouteInfo&) { return build(); }});
    navigator().toNamed(path);
    const auto top = navigator().top();
    // The top route is checked by name, so a navigation that ended elsewhere gives null and a
    // failure instead of the wrong page.
    QWidget* page = top && top->name == path ? navigator().widget(top->id) : nullptr;
    if (!page)
        ADD_FAILURE() << "the page " << path.toStdString() << " did not open";
    settle();
    return page;
}

QWidget* ScreenFixture::findWidget(const QString& objectName, const QMetaObject* type)
{
    // A visible match wins over a hidden one with the same name. The first hidden match is still
    // returned, so a test can assert that a widget is hidden; a failure is recorded only when
    // nothing matches.
    QWidget* hidden = nullptr;
    for (QWidget* w : m_window->findChildren<QWidget*>(objectName)) {
        if (!w->metaObject()->inherits(type))
            continue;
        if (w->isVisible())
            return w;
        if (!hidden)
            hidden = w;
    }
    if (!hidden)
        ADD_FAILURE() << "no " << type->className() << " named \"" << objectName.toStdString() << "\" on screen";
    return hidden;
}

// Where a user clicks: the middle, but on the box and caption of a check box or radio button,
// which take clicks only there however wide their layout makes them.
QPoint ScreenFixture::clickPoint(QWidget* w)
{
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    if (!check && !qobject_cast<QRadioButton*>(w))
        return w->rect().center();
    // initFrom() fills in the general widget state only. The style measures the click area from
    // caption and icon, so these are copied by hand. In a check box 400 wide whose box and caption
    // take 80, the point lies near x = 40, where the plain middle, 200, would miss.
    QStyleOptionButton option;
    option.initFrom(w);
    option.text = static_cast<QAbstractButton*>(w)->text();
    option.icon = static_cast<QAbstractButton*>(w)->icon();
    option.iconSize = static_cast<QAbstractButton*>(w)->iconSize();
    const auto element = check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect;
    return w->style()->subElementRect(element, &option, w).center();
}

void ScreenFixture::click(const QString& objectName)
{
    QWidget* w = find(objectName);
    if (!w)
        return;
    // find() may hand back a hidden widget, which a user could not click.
    if (!w->isVisible()) {
        ADD_FAILURE() << "\"" << objectName.toStdString() << "\" is hidden and cannot be clicked";
        return;
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, clickPoint(w));
    settle();
}

void ScreenFixture::type(const QString& objectName, const QString& text)
{
    QWidget* w = find(objectName);
    if (!w)
        return;
    // With this focus reason a line edit does not select its text, as it would on Tab, so the keys
    // add to what is there.
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w, text);
    settle();
}

void ScreenFixture::press(Qt::Key key, const QString& objectName)
{
    QWidget* w = objectName.isEmpty() ? QApplication::focusWidget() : find(objectName);
    if (!w) {
        // For a named widget, find() has already recorded the failure.
        if (objectName.isEmpty())
            ADD_FAILURE() << "no widget has the focus";
        return;
    }
    QTest::keyClick(w, key);
    settle();
}

void ScreenFixture::settle(std::chrono::milliseconds span)
{
    // Queued events run first, so that timers they start exist before the clock moves. Deferred
    // deletes need the explicit call, since processEvents() leaves them waiting here. The last
    // pass delivers what the fired timers posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_clock->advance(span);
    QCoreApplication::processEvents();
}

void ScreenFixture::expectTheToastAtItsPlaceThenControlsInReach(const std::vector<const char*>& names)
{
    // A toast must already be up. A failed ASSERT leaves this function only; the calling test goes
    // on.
    ASSERT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
    auto* toast = dynamic_cast<fw::ToastCardBase*>(fw::OverlayHostProbe::toastWidget(host()));
    ASSERT_NE(toast, nullptr);
    // The card itself, without the room its shadow takes around it.
    const QMargins shade = toast->shadowRoom();
    const QRect card = toast->geometry().marginsRemoved(shade);
    // The design inset of 16 follows the toast's scale: at 1.25 it is 20.
    const int inset = qRound(16 * toast->lengthScale());
    EXPECT_TRUE(host().rect().contains(card)) << "the toast stays inside the window";
    EXPECT_EQ(card.top(), inset);
    if (toast->alignsTopRight()) {
        // QRect::right() is the last pixel inside, hence the 1: in a host 1000 wide with an inset
        // of 16, it is 983.
        EXPECT_EQ(card.right(), host().width() - 1 - inset) << "top right";
    } else {
        // An odd remainder cannot be split evenly: a card of 400 in a host of 1001 leaves 300 and
        // 301, so a difference of 1 passes.
        EXPECT_LE(std::abs(card.left() - (host().width() - 1 - card.right())), 1) << "top centre";
    }
    // These two seconds pass on the virtual clock.
    settle(std::chrono::milliseconds(2000));
    EXPECT_FALSE(fw::OverlayHostProbe::toastVisible(host())) << "still up after two seconds";
    for (const char* name : names) {
        auto* control = find<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->isVisible()) << name;
        const QRect at(control->mapTo(&host(), QPoint()), control->size());
        // childAt() gives the deepest widget at the point, which may be a child of the control.
        // Anything left lying over the control would be found instead and fail the check.
        QWidget* hit = host().childAt(at.center());
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit)) << "a press on " << name << " reaches it";
    }
}

QString ScreenFixture::screenshot(const QString& name, QWidget* widget)
{
    QWidget* shown = widget ? widget : m_window.get();
    // A text key found here records a failure, but the picture is still saved to show it.
    expectNoTextKeys(shown, name);
    const QString path = saveScreenshot(shown, name);
    if (path.isEmpty())
        ADD_FAILURE() << "screenshot " << name.toStdString() << " was not written";
    return path;
}

} // namespace testsupport
