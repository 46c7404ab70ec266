// The shared page frames: the breakpoint switch, the sign-in and sign-up frame around a sample
// form (light, dark, narrow, tall) and the business onboarding frame.
#include "app/modules/login_flow/shared/widgets/auth_frame_inputs.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/custom_widgets/visuals/backdrop_blur.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/animation.h"
#include "l10n/english.h"
#include "support/screenshot.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

void settleFrames()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Sets the dark-mode setting and the colours that follow it, as the language action does.
void setFramesDarkMode(bool dark)
{
    AppSettings::isDarkMode().set(dark);
    applyAppTheme(false, dark);
}

// Installs the texts (the cards name the program) and restores light mode at the end.
class FramesThemeReset {
public:
    FramesThemeReset() { l10n::installTranslations(); }
    ~FramesThemeReset() { setFramesDarkMode(false); }
};

// A sign-in form as a page would pass it.
QWidget* sampleSignInForm()
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("sampleForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto* email = new QLineEdit(form);
    email->setObjectName(QStringLiteral("emailField"));
    email->setPlaceholderText(QStringLiteral("Email address"));
    email->setMinimumHeight(40);
    auto* password = new QLineEdit(form);
    password->setPlaceholderText(QStringLiteral("Password"));
    password->setEchoMode(QLineEdit::Password);
    password->setMinimumHeight(40);
    auto* submit = new QPushButton(QStringLiteral("Sign in"), form);
    submit->setMinimumHeight(42);
    column->addWidget(email);
    column->addWidget(password);
    column->addWidget(submit);
    return form;
}

template <typename T = QWidget>
T* framesFind(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

void framesClick(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    settleFrames();
}

} // namespace

TEST(ScreenLayoutFrames, TheBreakpointsAreInclusiveAndABandKeepsItsPage)
{
    const struct {
        double width;
        ScreenLayoutVariant variant;
    } rows[] = {{0, ScreenLayoutVariant::phone},
                {599.9, ScreenLayoutVariant::phone},
                {600, ScreenLayoutVariant::tablet},
                {999.9, ScreenLayoutVariant::tablet},
                {1000, ScreenLayoutVariant::large},
                {2560, ScreenLayoutVariant::large},
                {std::numeric_limits<double>::quiet_NaN(), ScreenLayoutVariant::phone}};
    for (const auto& row : rows)
        EXPECT_EQ(screenLayoutVariantFor(row.width), row.variant) << row.width;

    QStringList built;
    auto builder = [&](const char* name) {
        return [&built, name](double width) -> QWidget* {
            built << QStringLiteral("%1@%2").arg(QLatin1String(name)).arg(width);
            return new QWidget;
        };
    };
    CustomLayoutBuilder frame(builder("phone"), builder("tablet"), builder("large"));
    frame.resize(1200, 600);
    frame.show();
    settleFrames();
    QWidget* largePage = frame.page();
    frame.resize(1000, 600); // the same band: the page stays
    settleFrames();
    EXPECT_EQ(frame.page(), largePage);
    frame.resize(999, 600);
    settleFrames();
    frame.resize(599, 600);
    settleFrames();
    EXPECT_EQ(built, (QStringList{QStringLiteral("large@1200"), QStringLiteral("tablet@999"), QStringLiteral("phone@599")}));
    EXPECT_EQ(frame.variant(), ScreenLayoutVariant::phone);
}

TEST(ScreenLayoutFrames, TheSignInFrameKeepsTheFormAcrossADarkModeSwitch)
{
    FramesThemeReset reset;
    setFramesDarkMode(false);
    fw::Rx<bool> showBack{false};
    int backs = 0, languages = 0, privacy = 0;
    QWidget* form = sampleSignInForm();
    QWidget* page = authScreenTemplateLayout(
        loginBaseLayout(
            form, [&] { ++backs; },
            [&] {
                ++languages;
                setFramesDarkMode(!AppSettings::isDarkMode().value()); // what the pages pass: the theme switch
            },
            [&] { ++privacy; }, showBack, authFrameInputs()),
        authFrameInputs());
    page->resize(1280, 820);
    page->show();
    settleFrames();
    auto* email = framesFind<QLineEdit>(page, "emailField");
    ASSERT_NE(email, nullptr);
    email->setText(QStringLiteral("owner@example.com"));

    // No eyebrow on the sign-in card; the title names the program.
    EXPECT_EQ(framesFind(page, "authCardEyebrow"), nullptr);
    EXPECT_EQ(framesFind<QLabel>(page, "authCardTitle")->text(), QStringLiteral("Sign in to MorVessa"));
    EXPECT_EQ(framesFind<QLabel>(page, "authCardTitle")->textFormat(), Qt::PlainText);
    // The back button follows the flag; the language selector is always there.
    EXPECT_FALSE(framesFind(page, "authBackButton")->isVisible());
    EXPECT_TRUE(framesFind(page, "authLanguageSelector")->isVisible());
    testsupport::saveScreenshot(page, QStringLiteral("frames_sign_in_light"));
    // The bundled backdrop lies under the gradient, covering the page: its warm table edge shows
    // through below the card, where a plain slate would be blue-grey.
    const QImage backdrop(QStringLiteral(":/assets/common/images/img_auth_background.jpg"));
    ASSERT_FALSE(backdrop.isNull());
    EXPECT_EQ(backdrop.size(), QSize(1920, 1080));
    const QColor table = page->grab().toImage().pixelColor(page->width() / 2, page->height() * 8 / 10);
    EXPECT_GT(table.red(), table.blue() + 4) << table.name().toStdString();
    showBack.set(true);
    settleFrames();
    EXPECT_TRUE(framesFind(page, "authBackButton")->isVisible());
    framesClick(framesFind(page, "authBackButton"));
    EXPECT_EQ(backs, 1);

    // Tall window: the card sits in the middle and nothing scrolls.
    auto* card = framesFind<AuthGlassCard>(page, "authGlassCard");
    auto* scroll = framesFind<QScrollArea>(page, "authScrollArea");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    const QPoint cardCentre = card->mapTo(page, card->rect().center());
    EXPECT_NEAR(cardCentre.x(), page->width() / 2, 2);
    EXPECT_NEAR(cardCentre.y(), page->height() / 2, page->height() * 0.06);
    EXPECT_LE(card->cardRect().width(), 460.0);

    // The language menu: "English" runs the language action, which here switches to dark mode.
    framesClick(framesFind(page, "authLanguageSelector"));
    auto* menu = framesFind<QMenu>(page, "authLanguageMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("English"));
    menu->actions().front()->trigger();
    menu->hide();
    settleFrames();
    EXPECT_EQ(languages, 1);
    EXPECT_TRUE(card->theme().isDark);
    EXPECT_EQ(framesFind<QLineEdit>(page, "emailField"), email);
    EXPECT_EQ(email->text(), QStringLiteral("owner@example.com"));
    testsupport::saveScreenshot(page, QStringLiteral("frames_sign_in_dark"));

    // Choosing English again (already the language) still runs the action: back to light.
    menu->actions().front()->trigger();
    settleFrames();
    EXPECT_EQ(languages, 2);
    EXPECT_FALSE(card->theme().isDark);

    // The privacy link runs its action.
    auto* link = framesFind<QLabel>(page, "authPrivacyLink");
    ASSERT_NE(link, nullptr);
    Q_EMIT link->linkActivated(QStringLiteral("action"));
    EXPECT_EQ(privacy, 1);

    // A short, narrow window: the page scrolls and the controls stay in the corners.
    page->resize(420, 560);
    settleFrames();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    const QWidget* language = framesFind(page, "authLanguageSelector");
    EXPECT_LE(language->geometry().right(), page->width());
    EXPECT_FALSE(language->geometry().intersects(framesFind(page, "authBackButton")->geometry()));
    testsupport::saveScreenshot(page, QStringLiteral("frames_sign_in_narrow"));
    delete page;
}

TEST(ScreenLayoutFrames, TheSignUpCardShowsItsEyebrowAndLogInLink)
{
    FramesThemeReset reset;
    for (const bool dark : {false, true}) {
        setFramesDarkMode(dark);
        fw::Rx<bool> showBack{true};
        int logins = 0;
        QWidget* page =
            authScreenTemplateLayout(signupBaseLayout(
                                         sampleSignInForm(), [] {}, [] {}, [&] { ++logins; }, [] {}, showBack, authFrameInputs()),
                                     authFrameInputs());
        page->resize(1280, 900);
        page->show();
        settleFrames();
        auto* eyebrow = framesFind<QLabel>(page, "authCardEyebrow");
        ASSERT_NE(eyebrow, nullptr);
        EXPECT_EQ(eyebrow->text(), QStringLiteral("GET STARTED"));
        EXPECT_TRUE(eyebrow->isVisible());
        EXPECT_EQ(framesFind<QLabel>(page, "authCardTitle")->text(), QStringLiteral("Create your MorVessa account"));
        EXPECT_EQ(framesFind<AuthGlassCard>(page, "authGlassCard")->theme().isDark, dark);
        auto* login = framesFind<QLabel>(page, "authLoginLink");
        ASSERT_NE(login, nullptr);
        Q_EMIT login->linkActivated(QStringLiteral("action"));
        EXPECT_EQ(logins, 1);
        testsupport::saveScreenshot(page, dark ? QStringLiteral("frames_sign_up_dark") : QStringLiteral("frames_sign_up_light"));
        delete page;
    }
}

TEST(ScreenLayoutFrames, TheOnboardingFrameRunsCancelAndSave)
{
    FramesThemeReset reset;
    for (const bool dark : {false, true}) {
        setFramesDarkMode(dark);
        int saves = 0, cancels = 0;
        auto* tabs = new QLabel(QStringLiteral("Business details · Opening hours · Delivery"));
        tabs->setObjectName(QStringLiteral("sampleTabs"));
        tabs->setAlignment(Qt::AlignCenter);
        QWidget* page = businessOnboardingBaseLayout(
            tabs, [&] { ++saves; }, [&] { ++cancels; }, QStringLiteral("Tell us about your restaurant"),
            QStringLiteral("Set up your business"));
        page->resize(1200, 700);
        page->show();
        settleFrames();
        EXPECT_EQ(framesFind<QLabel>(page, "onboardingTitle")->text(), QStringLiteral("Set up your business"));
        EXPECT_EQ(framesFind<QLabel>(page, "onboardingTitle")->textFormat(), Qt::PlainText);
        // The tabs fill what the banner leaves.
        EXPECT_GT(tabs->height(), page->height() / 2);
        framesClick(framesFind(page, "onboardingCancelButton"));
        framesClick(framesFind(page, "onboardingSaveButton"));
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(saves, 1);
        // The buttons keep their own width.
        EXPECT_LT(framesFind(page, "onboardingSaveButton")->width(), page->width() / 4);
        testsupport::saveScreenshot(page,
                                    dark ? QStringLiteral("frames_onboarding_dark") : QStringLiteral("frames_onboarding_light"));
        delete page;
    }
}

TEST(ScreenLayoutFrames, TheGlassCardFadesAndSlidesInOnceOnFirstShowing)
{
    FramesThemeReset reset;
    fw::setAnimationsEnabled(true);
    // The entrance runs on the framework's clock, as the frame's other entrances do.
    fw::ScopedVirtualClock clock;
    const auto pass = [&](int ms) {
        clock->advance(fw::Millis(ms));
        QCoreApplication::processEvents();
    };
    QWidget host;
    host.resize(600, 500);
    auto* card = new AuthGlassCard(authScreenTheme(), new QLabel(QStringLiteral("content")), &host);
    card->setGeometry(50, 50, 500, 300);
    host.show();
    // The first frame draws the card faintly, as a first tick of the motion would: at nought the
    // fade would draw nothing and the form would wait for that tick to show.
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(card->entrance(), 0.0);
    EXPECT_LT(card->entrance(), 0.1);
    EXPECT_DOUBLE_EQ(fade->opacity(), card->entrance());
    // Ticks sooner than a frame after the showing do not take it back.
    qreal before = card->entrance();
    for (const int ms : {0, 1, 4, 8, 16, 30}) {
        pass(ms);
        EXPECT_GE(card->entrance(), before) << "after " << ms << " ms more";
        before = card->entrance();
    }
    pass(150 - 59);
    // Part way: still faded and lower than its place.
    EXPECT_GT(card->entrance(), 0.0);
    EXPECT_LT(card->entrance(), 1.0);
    EXPECT_NE(card->graphicsEffect(), nullptr);
    const qreal midTop = card->cardRect().top();
    pass(900);
    EXPECT_EQ(card->entrance(), 1.0);
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    EXPECT_LT(card->cardRect().top(), midTop);
    // Shown anew after hiding: no second entrance.
    card->hide();
    card->show();
    pass(16);
    EXPECT_EQ(card->entrance(), 1.0);
    fw::setAnimationsEnabled(false);
}

namespace {

// A page of two sharp halves, red on the left and blue on the right, with a green square drawn
// by a child widget stacked under the card.
class HalvesPage final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
    }
};

// Where a blurred edge from black to white passes `level` (0 to 255) along `line`, a list of
// brightness values in order: the first position at or above it.
int crossing(const std::vector<int>& line, int level)
{
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] >= level)
            return int(i);
    return -1;
}

} // namespace

// The blur is a Gaussian of the deviation asked for: a sharp edge from black to white, blurred,
// rises from 16 % to 84 % of white over two deviations, across and down alike; a plain area keeps
// its colour up to the image's edges.
TEST(ScreenLayoutFrames, TheBackdropBlurSpreadsAnEdgeByItsDeviation)
{
    for (const qreal sigma : {20.0, 26.0}) {
        for (const bool across : {true, false}) {
            QImage edge(400, 400, QImage::Format_ARGB32_Premultiplied);
            edge.fill(Qt::black);
            QPainter(&edge).fillRect(across ? QRect(200, 0, 200, 400) : QRect(0, 200, 400, 200), Qt::white);
            const QImage blurred = backdrop::gaussianBlurred(edge, sigma);
            std::vector<int> line;
            for (int i = 0; i < 400; ++i)
                line.push_back(qRed(across ? blurred.pixel(i, 200) : blurred.pixel(200, i)));
            const int rise = crossing(line, int(std::lround(0.8413 * 255))) - crossing(line, int(std::lround(0.1587 * 255)));
            EXPECT_NEAR(rise, 2 * sigma, 2 * sigma * 0.06) << "sigma " << sigma << (across ? " across" : " down");
            EXPECT_NEAR(line[200], 128, 4) << "half way on the edge";
        }
        QImage plain(120, 80, QImage::Format_ARGB32_Premultiplied);
        plain.fill(QColor(10, 200, 30));
        const QImage same = backdrop::gaussianBlurred(plain, sigma);
        for (const QPoint at : {QPoint(0, 0), QPoint(119, 79), QPoint(60, 40)})
            EXPECT_EQ(same.pixel(at), plain.pixel(at)) << "edges are extended, not darkened";
    }
}

// The sign-in card shows what lies behind it blurred: the page's sharp edge between red and blue
// becomes a blend under the card, and a square stacked under the card shows through; the card's
// own content does not. The dark mode blurs more widely (26) than the light one (20).
TEST(ScreenLayoutFrames, TheGlassCardBlursWhatLiesBehindIt)
{
    FramesThemeReset reset;
    std::map<bool, int> blendWidth; // how wide the red-to-blue blend is under the card, by mode
    for (const bool dark : {false, true}) {
        setFramesDarkMode(dark);
        HalvesPage page;
        page.resize(800, 600);
        auto* square = new QWidget(&page);
        square->setAutoFillBackground(true);
        QPalette green = square->palette();
        green.setColor(QPalette::Window, Qt::green);
        square->setPalette(green);
        square->setGeometry(150, 250, 60, 60);
        auto* content = new QLabel(QStringLiteral("content"));
        content->setAutoFillBackground(true);
        QPalette white = content->palette();
        white.setColor(QPalette::Window, Qt::white);
        content->setPalette(white);
        auto* card = new AuthGlassCard(AuthScreenTheme{dark}, content, &page);
        card->setGeometry(100, 100, 600, 400);
        page.show();
        settleFrames();
        ASSERT_FALSE(card->backdrop().isNull());
        EXPECT_EQ(AuthGlassCard::backdropSigma(AuthScreenTheme{dark}), dark ? 26 : 20);
        // The backdrop in the card's coordinates: its pixel at card point q is at q - origin.
        const QImage& b = card->backdrop();
        const auto at = [&](QPoint inCard) { return QColor(b.pixel(inCard - card->backdropOrigin())); };
        const int middleRow = 100; // card y 100 = page y 200, away from the square
        // Far from the edge (page x 400 = card x 300): the halves' own colours.
        EXPECT_GT(at({60, middleRow}).red(), 240);
        EXPECT_LT(at({60, middleRow}).blue(), 15);
        EXPECT_GT(at({540, middleRow}).blue(), 240);
        // On the edge, an even blend.
        EXPECT_NEAR(at({300, middleRow}).red(), 128, 12);
        EXPECT_NEAR(at({300, middleRow}).blue(), 128, 12);
        int width = 0;
        for (int x = 0; x < 600; ++x) {
            const QColor c = at({x, middleRow});
            width += c.red() > 25 && c.blue() > 25;
        }
        blendWidth[dark] = width;
        // The square under the card shows through, softened (page 180,280 = card 80,180).
        EXPECT_GT(at({80, 180}).green(), 60);
        EXPECT_LT(at({80, 180}).green(), 250);
        // The white content is in front of the backdrop, not in it.
        const QPoint contentAt = content->mapTo(card, content->rect().center());
        EXPECT_LT(at(contentAt).green(), 60) << "the card's own content";
        if (dark) {
            content->hide(); // the glass alone, to be looked at
            settleFrames();
            testsupport::saveScreenshot(&page, QStringLiteral("frames_glass_card_backdrop_dark"));
        }
    }
    EXPECT_GT(blendWidth[true], blendWidth[false]);
}
