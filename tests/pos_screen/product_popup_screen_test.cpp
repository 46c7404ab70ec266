// The product pop-up on screen, opened the way the catalogue opens it (a tap on a tile that needs
// choices): a cashier chooses a variation and options with the mouse, or with the keyboard only,
// adds the line and sees the sale's total change; the gallery's pictures and its empty state; and
// screenshots of the pop-up with options in light and dark mode.
#include "pos_core/pos_catalogue_test_support.h"
#include "pos_screen/product_popup_fixtures.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/installed_theme.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/controls/popup_choice_tile.h"
#include "app/modules/pos/shared/widgets/pos_web_image_gallery.h"
#include "app/modules/pos/mobile/widgets/pos_mob_product_detail_page.h"
#include "app/modules/pos/shared/widgets/product_detail_pos_web_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "support/virtual_clock.h"
#include "framework/animation.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <QtCore/QBuffer>
#include <QtTest/QTest>
#include <QtCore/QLoggingCategory>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace product_popup_screen_test {

using namespace popup_fixtures;

// An inline picture of one colour, so the gallery shows pictures without the network.
QString inlinePicture(QColor colour)
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The product pictures under `root` (the class has no meta-object of its own to find it by).
std::vector<ProductCachedNetworkImage*> picturesIn(QWidget* root)
{
    std::vector<ProductCachedNetworkImage*> out;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (auto* picture = dynamic_cast<ProductCachedNetworkImage*>(widget))
            out.push_back(picture);
    return out;
}

class PopupScreen : public poscatalogue_test::CatalogueBench, public testsupport::ScreenFixture {
public:
    void SetUp() override
    {
        CatalogueBench::SetUp();
        open();
        // The sale's total as the order panel shows it, beside the catalogue.
        showPage([this] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* total = new QLabel(page);
            total->setObjectName(QStringLiteral("saleTotal"));
            total->setText(controller->cartTotalText.value());
            m_totalBinding = controller->cartTotalText.subscribe([total](const QString& text) { total->setText(text); });
            column->addWidget(total);
            column->addStretch(1);
            return page;
        });
    }
    void TearDown() override
    {
        m_totalBinding = {};
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        CatalogueBench::TearDown();
    }

    // A tap on the product's tile: the catalogue hands the row to its host, which opens the pop-up.
    ProductDetailPosWebView* tapTile(std::vector<Product> products)
    {
        const bool isList = products.size() > 1;
        auto row = std::make_shared<const PosCatalogueRow>(std::move(products), isList);
        EXPECT_FALSE(controller->addToCart(row));
        EXPECT_EQ(CatalogueBench::host->popups.size(), 1u);
        ProductDetailPosMobController::Options options;
        options.hasTaskPermission = [](const QString&) { return true; };
        m_popup = openProductDetailPopup(controller, CatalogueBench::host->popups.back()->products(), std::nullopt, options);
        // The first frame shows the placeholder; the content follows right after it.
        EXPECT_NE(find<QWidget>(QStringLiteral("productDetailPlaceholder")), nullptr);
        settle();
        return dynamic_cast<ProductDetailPosWebView*>(find<QWidget>(QStringLiteral("productDetailPopup")));
    }

    QString focusedName() const
    {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }

    // Tab until `name` has the focus; false when a full round of the dialog never reaches it.
    bool tabTo(const QString& name)
    {
        for (int i = 0; i < 60; ++i) {
            if (focusedName() == name)
                return true;
            press(Qt::Key_Tab);
        }
        return false;
    }

    QString text(const char* name) { return find<QLabel>(QString::fromLatin1(name))->text(); }

    fw::DialogHandle m_popup;
    fw::Subscription m_totalBinding;
};

TEST_F(PopupScreen, AVariationAndAnOptionChosenWithTheMouseAddTheLineAndTheTotalFollows)
{
    ASSERT_NE(tapTile(teaVariations()), nullptr);
    EXPECT_EQ(text("popupTitle"), QStringLiteral("Tea"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("addToCartButton"))->isEnabled()); // a size first
    EXPECT_FALSE(find<QLabel>(QStringLiteral("priceBadge"))->isVisible());

    click(QStringLiteral("variation_1"));
    EXPECT_EQ(text("priceBadge"), QStringLiteral("Rs. 150"));
    click(QStringLiteral("option_g-sweet_honey"));
    EXPECT_TRUE(dynamic_cast<PosPopupChoiceTile*>(find<QWidget>(QStringLiteral("option_g-sweet_honey")))->isSelected());
    EXPECT_EQ(text("totalPriceWithOptions"), QStringLiteral("Rs. 175"));
    click(QStringLiteral("quantityPlus"));
    EXPECT_EQ(text("quantityValue"), QStringLiteral("2"));
    EXPECT_EQ(text("lineTotal"), QStringLiteral("Rs. 350"));
    EXPECT_EQ(text("totalPriceWithOptions"), QStringLiteral("Rs. 175")); // the unit price, not the line's

    click(QStringLiteral("addToCartButton"));
    EXPECT_FALSE(m_popup.isOpen());
    EXPECT_EQ(text("saleTotal"), QStringLiteral("350"));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(PopupScreen, OptionsChosenWithTheKeyboardOnlyAddTheLineAndTheTotalFollows)
{
    ASSERT_NE(tapTile({burger()}), nullptr);
    // The focus starts on the first choice; Tab and Space choose, Enter on the button adds.
    EXPECT_EQ(focusedName(), QStringLiteral("option_g-sauce_ketchup"));
    ASSERT_TRUE(tabTo(QStringLiteral("option_g-sauce_mayo")));
    press(Qt::Key_Space);
    ASSERT_TRUE(tabTo(QStringLiteral("option_g-extras_cheese")));
    press(Qt::Key_Space);
    // Enter on a tile chooses it too; the required extras are then complete.
    EXPECT_EQ(text("badge_g-extras"), QStringLiteral("Required"));
    EXPECT_EQ(text("progress_g-extras"), QStringLiteral("1 / 3"));
    ASSERT_TRUE(tabTo(QStringLiteral("option_g-extras_bacon")));
    press(Qt::Key_Return);
    EXPECT_EQ(text("badge_g-extras"), QStringLiteral("Completed"));
    EXPECT_EQ(text("progress_g-extras"), QStringLiteral("2 / 3"));
    ASSERT_TRUE(tabTo(QStringLiteral("quantityPlus")));
    press(Qt::Key_Space);
    EXPECT_EQ(text("lineTotal"), QStringLiteral("Rs. 1480")); // (500 + 30 + 50 + 160) × 2
    ASSERT_TRUE(tabTo(QStringLiteral("addToCartButton")));
    press(Qt::Key_Return);

    EXPECT_FALSE(m_popup.isOpen());
    EXPECT_EQ(text("saleTotal"), QStringLiteral("1480"));
    EXPECT_EQ(sale()->currentOrder.value().cart.totalItemInCart, 2);
}

TEST_F(PopupScreen, ARefusedAddKeepsThePopupOpenAndScrollsToTheGroupStillShort)
{
    Product p = burger();
    // Many options push the extras below the fold of the details area.
    for (int i = 0; i < 4; ++i)
        p.optionGroups.front().options.push_back(option(QByteArray("s" + QByteArray::number(i)).constData(), "Sauce", 10));
    ProductDetailPosWebView* view = tapTile({p});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(text("hint_g-extras"), QStringLiteral("Select at least 2 items (max 3)"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("viewmore_g-sauce"))->text(), QStringLiteral("Show 1 more"));
    click(QStringLiteral("viewmore_g-sauce"));
    EXPECT_NE(find<QWidget>(QStringLiteral("expanded_g-sauce")), nullptr);
    click(QStringLiteral("addToCartButton"));
    settle();
    EXPECT_TRUE(m_popup.isOpen());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Extras: select at least 2 items (0 of 2 selected)")});
    // The extras' card, below the fold before, is brought into view.
    QWidget* card = view->groupCard(1);
    const int top = card->mapTo(view->detailsArea()->viewport(), QPoint(0, 0)).y();
    EXPECT_GT(view->detailsArea()->verticalScrollBar()->value(), 0);
    EXPECT_GE(top, 0);
    EXPECT_LT(top, view->detailsArea()->viewport()->height() / 2);
    EXPECT_EQ(text("saleTotal"), QStringLiteral("0"));
}

struct GalleryRow {
    const char* name;
    int pictures;    // inline pictures, or plain http addresses
    bool blankEntry; // a blank address among them, never counted
    bool plainHttp;  // addresses the gallery must not fetch: they show the broken-image mark
    bool emptyState;
    const char* counter;
};

std::ostream& operator<<(std::ostream& out, const GalleryRow& row)
{
    return out << row.name;
}

class PopupGalleryTable : public PopupScreen, public testing::WithParamInterface<GalleryRow> {};

TEST_P(PopupGalleryTable, CountsPicturesAndMovesWithoutWrapping)
{
    const GalleryRow& row = GetParam();
    Product p = lunchDeal();
    p.imageUrls.clear();
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
    for (int i = 0; i < row.pictures; ++i) {
        p.imageUrls << (row.plainHttp ? QStringLiteral("http://img.example/%1.png").arg(i) : inlinePicture(colours[i]));
        if (row.blankEntry && i == 0)
            p.imageUrls << QStringLiteral("   ");
    }
    ASSERT_NE(tapTile({p}), nullptr);
    auto* gallery = dynamic_cast<PosWebImageGallery*>(find<QWidget>(QStringLiteral("productGallery")));
    EXPECT_EQ(gallery->pictures().size(), row.pictures);
    EXPECT_EQ(find<QWidget>(QStringLiteral("galleryEmpty"))->isVisible(), row.emptyState);
    if (row.emptyState) {
        // The empty state stands in its own box: a wash from the top left to the bottom right.
        QWidget* empty = find<QWidget>(QStringLiteral("galleryEmpty"));
        const QImage drawn = empty->grab().toImage();
        const auto at = [&](qreal x, qreal y) { return drawn.pixelColor(int(drawn.width() * x), int(drawn.height() * y)); };
        EXPECT_NE(at(0.05, 0.05), at(0.95, 0.95)) << "a diagonal wash, not one flat colour";
        EXPECT_NE(at(0.05, 0.05), at(0.95, 0.05)) << "the wash runs across, too";
        return;
    }
    // The arrows are chevrons.
    // Every size is a design size scaled for the platform.
    const auto su = [](int size) { return int(std::lround(customSizeScaler(size))); };
    const int glyph = su(22);
    const auto glyphOf = [&](MaterialIcon icon) { return materialicons::pixmap(icon, glyph, AppColors::whiteStatic()).toImage(); };
    EXPECT_EQ(find<QToolButton>(QStringLiteral("galleryPrevious"))->icon().pixmap(glyph, glyph).toImage(), glyphOf(MaterialIcon::chevronLeft));
    EXPECT_EQ(find<QToolButton>(QStringLiteral("galleryNext"))->icon().pixmap(glyph, glyph).toImage(), glyphOf(MaterialIcon::chevronRight));
    {
        QWidget* hero = find<QWidget>(QStringLiteral("galleryHero"));
        QWidget* previous = find<QWidget>(QStringLiteral("galleryPrevious"));
        QWidget* next = find<QWidget>(QStringLiteral("galleryNext"));
        QWidget* counter = find<QWidget>(QStringLiteral("galleryCounter"));
        EXPECT_EQ(previous->size(), QSize(su(32), su(32)));
        {
            // The arrows are round: their corners show what is behind them, their middle the disc.
            auto* arrow = qobject_cast<QToolButton*>(next);
            QImage drawn(arrow->size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QGraphicsEffect* fade = arrow->graphicsEffect();
            fade->setEnabled(false);
            arrow->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            fade->setEnabled(true);
            EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0) << "square corners";
            EXPECT_GT(qAlpha(drawn.pixel(drawn.width() / 2, 2)), 0) << "no disc";
        }
        EXPECT_EQ(previous->x(), su(8));
        EXPECT_EQ(hero->width() - next->geometry().right() - 1, su(8));
        EXPECT_EQ(counter->y(), su(10));
        EXPECT_EQ(hero->width() - counter->geometry().right() - 1, su(10));
        for (QWidget* thumb : QApplication::allWidgets()) {
            if (thumb->objectName().startsWith(QStringLiteral("galleryThumb_")) && thumb->isVisible()) {
                EXPECT_EQ(thumb->size(), QSize(su(64), su(64))) << thumb->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(text("galleryCounter"), QString::fromLatin1(row.counter));
    {
        // The hero frame is rounded and cuts what it holds to the rounding, and a soft shadow
        // falls under it.
        QWidget* hero = find<QWidget>(QStringLiteral("galleryHero"));
        QWidget* host = gallery;
        QImage drawn(host->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        host->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRect frame(hero->mapTo(host, QPoint(0, 0)), hero->size());
        EXPECT_EQ(qAlpha(drawn.pixel(frame.center())), 255);
        EXPECT_LT(qAlpha(drawn.pixel(frame.topLeft() + QPoint(1, 1))), 255) << "square corners";
        EXPECT_GT(qAlpha(drawn.pixel(frame.center().x(), frame.bottom() + 3)), 0) << "no shadow under the frame";
    }
    {
        // The counter stands on a pill: its corners show what is behind it, its middle the pill.
        QWidget* counter = find<QWidget>(QStringLiteral("galleryCounter"));
        const QImage drawn = counter->grab().toImage();
        EXPECT_NE(drawn.pixelColor(0, 0), drawn.pixelColor(drawn.width() / 2, 0)) << "square corners";
        EXPECT_NE(drawn.pixelColor(drawn.width() - 1, drawn.height() - 1), drawn.pixelColor(drawn.width() / 2, drawn.height() - 1))
            << "square corners";
    }
    auto* hero = find<QWidget>(QStringLiteral("galleryHero"));
    const auto expected = row.plainHttp ? ProductCachedNetworkImage::State::failed : ProductCachedNetworkImage::State::image;
    EXPECT_TRUE(testsupport::waitUntil([&] {
        settle();
        const auto pictures = picturesIn(hero);
        return pictures.size() == 1 && pictures.front()->state() == expected;
    }));
    EXPECT_EQ(find<QWidget>(QStringLiteral("galleryThumbnails"))->isVisible(), row.pictures > 1);
    // Previous on the first picture and next on the last change nothing.
    gallery->step(-1);
    EXPECT_EQ(gallery->shownIndex(), 0);
    for (int i = 0; i < row.pictures + 1; ++i)
        gallery->step(+1);
    EXPECT_EQ(gallery->shownIndex(), row.pictures - 1);
    if (row.pictures > 1) {
        // A thumbnail under the pointer takes a faint wash of the brand colour between its
        // border and its picture.
        auto* thumb = find<QToolButton>(QStringLiteral("galleryThumb_1"));
        const QPoint gap(thumb->width() / 2, 2);
        const QColor resting = thumb->grab().toImage().pixelColor(gap);
        thumb->setAttribute(Qt::WA_UnderMouse, true);
        thumb->style()->unpolish(thumb);
        thumb->style()->polish(thumb);
        const QColor hovered = thumb->grab().toImage().pixelColor(gap);
        thumb->setAttribute(Qt::WA_UnderMouse, false);
        EXPECT_NE(hovered, resting) << "no hover tint";
        EXPECT_GT(hovered.redF() - hovered.blueF(), resting.redF() - resting.blueF()) << "the tint leans to the brand's orange";
        click(QStringLiteral("galleryThumb_0"));
        EXPECT_EQ(text("galleryCounter"), QStringLiteral("1 / %1").arg(row.pictures));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PopupGalleryTable,
                         testing::Values(GalleryRow{"NoPicture", 0, false, false, true, ""},
                                         GalleryRow{"OnePicture", 1, false, false, false, "1 / 1"},
                                         GalleryRow{"ThreeWithABlankEntry", 3, true, false, false, "1 / 3"},
                                         GalleryRow{"PlainHttpIsNeverFetched", 2, false, true, false, "1 / 2"}),
                         [](const testing::TestParamInfo<GalleryRow>& info) { return std::string(info.param.name); });

// A change of picture cross-fades over 280 ms of the program's clock: the new picture eases out
// (cubic) as the old one eases in (cubic) to nothing; then only the new picture is left.
TEST_F(PopupScreen, ANewPictureCrossFadesOverTheOldOnTheProgramsClock)
{
    Product p = lunchDeal();
    p.imageUrls = {inlinePicture(Qt::red), inlinePicture(Qt::blue), inlinePicture(Qt::darkGreen)};
    ASSERT_NE(tapTile({p}), nullptr);
    auto* gallery = dynamic_cast<PosWebImageGallery*>(find<QWidget>(QStringLiteral("productGallery")));
    ASSERT_NE(gallery, nullptr);
    auto* clock = dynamic_cast<fw::VirtualClock*>(&fw::Clock::instance());
    ASSERT_NE(clock, nullptr);
    auto* hero = find<QWidget>(QStringLiteral("galleryHero"));
    const auto opacityOf = [&](const QString& url) -> std::optional<double> {
        for (ProductCachedNetworkImage* picture : picturesIn(hero)) {
            if (picture->property("url").toString() != url)
                continue;
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(picture->graphicsEffect());
            return effect ? effect->opacity() : 1.0;
        }
        return std::nullopt;
    };
    fw::setAnimationsEnabled(true);
    // Animations go off again however the test ends, as every other test expects them.
    const std::unique_ptr<void, void (*)(void*)> animationsOff(reinterpret_cast<void*>(1), [](void*) {
        fw::setAnimationsEnabled(false);
    });
    struct Moment {
        int atMs;
        double incoming;
        double outgoing;
    };
    // 1 - (1 - t)^3 and 1 - t^3 at frames (16 ms apart) 0, 64, 144 and 208 ms into the 280.
    const Moment moments[] = {{0, 0.0, 1.0}, {64, 0.5409, 0.9881}, {144, 0.8854, 0.8640}, {208, 0.9830, 0.5901}};
    for (const auto& [from, to] : {std::pair{0, 1}, std::pair{1, 2}}) {
        SCOPED_TRACE(to);
        const QString before = gallery->pictures()[from];
        const QString after = gallery->pictures()[to];
        int at = 0;
        gallery->selectIndex(to);
        for (const Moment& m : moments) {
            clock->advance(fw::Millis(m.atMs - at));
            at = m.atMs;
            ASSERT_TRUE(opacityOf(before).has_value()) << m.atMs;
            ASSERT_TRUE(opacityOf(after).has_value()) << m.atMs;
            EXPECT_NEAR(*opacityOf(after), m.incoming, 1e-3) << m.atMs;
            EXPECT_NEAR(*opacityOf(before), m.outgoing, 1e-3) << m.atMs;
        }
        clock->advance(fw::Millis(280 - at));
        EXPECT_FALSE(opacityOf(before).has_value()) << "the old picture is gone once the fade ends";
        EXPECT_EQ(opacityOf(after), std::optional<double>(1.0));
    }
}

// The arrows fade in over 180 ms of the program's clock while the pointer is over the frame, only
// where there is somewhere to go, and fade out when it leaves; a hidden arrow takes no taps.
TEST_F(PopupScreen, TheArrowsFadeInWhileThePointerIsOverTheFrame)
{
    Product p = lunchDeal();
    p.imageUrls = {inlinePicture(Qt::red), inlinePicture(Qt::blue), inlinePicture(Qt::darkGreen)};
    ASSERT_NE(tapTile({p}), nullptr);
    auto* gallery = dynamic_cast<PosWebImageGallery*>(find<QWidget>(QStringLiteral("productGallery")));
    ASSERT_NE(gallery, nullptr);
    auto* clock = dynamic_cast<fw::VirtualClock*>(&fw::Clock::instance());
    ASSERT_NE(clock, nullptr);
    auto* hero = find<QWidget>(QStringLiteral("galleryHero"));
    auto* previous = find<QToolButton>(QStringLiteral("galleryPrevious"));
    auto* next = find<QToolButton>(QStringLiteral("galleryNext"));
    const auto opacity = [](QWidget* arrow) { return qobject_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect())->opacity(); };
    fw::setAnimationsEnabled(true);
    const std::unique_ptr<void, void (*)(void*)> animationsOff(reinterpret_cast<void*>(1), [](void*) {
        fw::setAnimationsEnabled(false);
    });
    struct Moment {
        const char* what;
        std::function<void()> act;
        int afterMs;
        double previousOpacity;
        double nextOpacity;
    };
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    const Moment moments[] = {
        {"pointer away", [] {}, 0, 0.0, 0.0},
        {"pointer in, halfway", [&] { QApplication::sendEvent(hero, &enter); }, 96, 0.0, 96.0 / 180.0},
        {"pointer in, done", [] {}, 96, 0.0, 1.0},
        {"on the last picture", [&] { gallery->selectIndex(2); }, 192, 1.0, 0.0},
        {"pointer out, halfway", [&] { QApplication::sendEvent(hero, &leave); }, 96, 1.0 - 96.0 / 180.0, 0.0},
        {"pointer out, done", [] {}, 96, 0.0, 0.0},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        m.act();
        clock->advance(fw::Millis(m.afterMs));
        EXPECT_NEAR(opacity(previous), m.previousOpacity, 1e-3);
        EXPECT_NEAR(opacity(next), m.nextOpacity, 1e-3);
    }
    // Hidden arrows take no taps.
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    previous->click();
    EXPECT_EQ(gallery->shownIndex(), 2);
}

TEST_F(PopupScreen, ScreenshotsOfThePopupWithOptionsInLightAndDarkMode)
{
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        Product p = burger();
        p.imageUrls = {inlinePicture(QColor(0xD9, 0x8C, 0x3F)), inlinePicture(QColor(0x7A, 0x4A, 0x2A))};
        ProductDetailPosWebView* view = tapTile({p});
        ASSERT_NE(view, nullptr);
        click(QStringLiteral("option_g-sauce_mayo"));
        click(QStringLiteral("option_g-extras_cheese"));
        // The pictures decode off the UI thread; the shot waits for the hero and thumbnails.
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            const auto pictures = picturesIn(window());
            return pictures.size() == 3 && std::all_of(pictures.begin(), pictures.end(), [](ProductCachedNetworkImage* picture) {
                       return picture->state() == ProductCachedNetworkImage::State::image;
                   });
        }));
        // Back at the top, as the cashier scrolls to see the whole product.
        view->detailsArea()->verticalScrollBar()->setValue(0);
        settle();
        screenshot(dark ? QStringLiteral("pos_product_popup_options_dark") : QStringLiteral("pos_product_popup_options_light"));
        EXPECT_EQ(text("badge_g-sauce"), QStringLiteral("Completed"));
        EXPECT_EQ(text("badge_g-extras"), QStringLiteral("Required"));
        m_popup.close();
        settle();
        CatalogueBench::host->popups.clear();
    }
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// The phone's product page at a phone's width: its footer holds the stepper and the add button,
// no line total; the add button reads whole whatever the quantity and nothing of the footer runs
// past the page. A product without variations or options shows its price under its name.
TEST_F(PopupScreen, OnThePhoneTheFooterHoldsTheStepperAndTheAddButtonWholeAtAPhonesWidth)
{
    window()->setFixedSize(390, 844);
    settle();
    const fw::DialogHandle page = openPhoneProductDetailPage(controller, {base("kebab", "Seekh Kebab", 690, 50)}, std::nullopt);
    settle();
    auto* view = dynamic_cast<ProductDetailPosWebView*>(find<QWidget>(QStringLiteral("productDetailPopup")));
    ASSERT_NE(view, nullptr);
    ASSERT_LE(view->width(), 390);
    EXPECT_EQ(text("priceBadge"), QStringLiteral("Rs. 690"));
    // Without pictures: the placeholder picture alone, no caption under it.
    ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("galleryEmpty")), nullptr);
    EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("galleryEmpty"))->isVisible());
    EXPECT_FALSE(view->findChild<QWidget*>(QStringLiteral("galleryEmptyText"))->isVisible());
    // The picture fills the carousel's width (within its margins) and its height, not a small
    // square in the middle.
    {
        auto* gallery = view->findChild<QWidget*>(QStringLiteral("productGallery"));
        auto* picture = view->findChild<QWidget*>(QStringLiteral("productImagePlaceholder"));
        ASSERT_NE(gallery, nullptr);
        ASSERT_NE(picture, nullptr);
        const QMargins margins = gallery->layout()->contentsMargins();
        EXPECT_GE(picture->width(), gallery->width() - margins.left() - margins.right() - 2) << "the picture is not full width";
        EXPECT_GT(picture->width(), 200);
        EXPECT_EQ(picture->height(), view->findChild<QWidget*>(QStringLiteral("galleryEmpty"))->height())
            << "the picture does not fill the carousel's height";
        EXPECT_GT(picture->height(), 200);
    }
    for (const int quantity : {1, 2, 15}) {
        while (find<QLabel>(QStringLiteral("quantityValue"))->text().toInt() < quantity)
            click(QStringLiteral("quantityPlus"));
        settle();
        EXPECT_EQ(find<QLabel>(QStringLiteral("quantityValue"))->text(), QString::number(quantity));
        EXPECT_EQ(find<QWidget>(QStringLiteral("quantityMinus"))->isEnabled(), quantity > 1);
        auto* add = find<QPushButton>(QStringLiteral("addToCartButton"));
        auto* total = view->findChild<QLabel*>(QStringLiteral("lineTotal"));
        EXPECT_FALSE(total && total->isVisible()) << quantity << ": no line total on the phone";
        EXPECT_EQ(add->text(), QStringLiteral("Add to cart"));
        // A button given less than it asks for cuts its text: the button holds its text, its
        // icon and its side padding (24 each side).
        EXPECT_GE(add->width(), add->sizeHint().width()) << quantity;
        EXPECT_GE(add->width(), QFontMetrics(add->font()).horizontalAdvance(add->text()) + add->iconSize().width() + 48)
            << quantity;
        const QRect inView(add->mapTo(view, QPoint(0, 0)), add->size());
        EXPECT_TRUE(view->rect().contains(inView)) << quantity;
    }
    screenshot(QStringLiteral("pos_phone_product_page_footer"));
    page.close();
    settle();
    // With variations the phone's page shows no price under the name, before a variation is
    // chosen or after; the tiles and the total box carry the prices.
    const fw::DialogHandle tea = openPhoneProductDetailPage(controller, teaVariations(), std::nullopt);
    settle();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("priceBadge"))->isVisible());
    click(QStringLiteral("variation_1"));
    settle();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("priceBadge"))->isVisible());
    EXPECT_EQ(text("totalPriceWithOptions"), QStringLiteral("Rs. 150"));
    tea.close();
    settle();
}

// The phone's product page shows the pictures as a carousel: it moves on every 3 seconds of the
// program's clock, from the last picture back to the first; a tap on a picture opens the image
// viewer over the page with every picture, at the one tapped. Options past the first five hide
// behind "View n more".
TEST_F(PopupScreen, OnThePhoneThePicturesTurnEveryThreeSecondsAndATapOpensThemInTheViewer)
{
    std::optional<std::any> viewerArguments;
    navigator().routes().add({QStringLiteral("/app/image-viewer"),
                              QStringLiteral("Image viewer"),
                              [&viewerArguments](const fw::RouteContext& ctx) -> QWidget* {
                                  viewerArguments = ctx.arguments;
                                  auto* page = new QLabel(QStringLiteral("viewer"));
                                  page->setObjectName(QStringLiteral("imageViewerPage"));
                                  return page;
                              },
                              {},
                              {}});
    window()->setFixedSize(390, 844);
    settle();
    Product p = burger();
    for (int i = 0; i < 5; ++i)
        p.optionGroups.front().options.push_back(option(QByteArray("s" + QByteArray::number(i)).constData(), "Sauce", 10));
    p.imageUrls = {inlinePicture(Qt::red), inlinePicture(Qt::darkGreen), inlinePicture(Qt::blue)};
    const fw::DialogHandle page = openPhoneProductDetailPage(controller, {p}, std::nullopt);
    settle();
    auto* gallery = dynamic_cast<PosWebImageGallery*>(find<QWidget>(QStringLiteral("productGallery")));
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->pictures().size(), 3);
    EXPECT_TRUE(gallery->isCarousel());

    auto* clock = dynamic_cast<fw::VirtualClock*>(&fw::Clock::instance());
    ASSERT_NE(clock, nullptr);
    const auto wait = [&](fw::Millis span) {
        clock->advance(span);
        settle(std::chrono::milliseconds(0));
    };
    EXPECT_EQ(gallery->shownIndex(), 0);
    // The page's opening frames moved the clock a little: the carousel is started again from now.
    gallery->setCarousel(true);
    wait(PosWebImageGallery::kCarouselStep - fw::Millis(1));
    EXPECT_EQ(gallery->shownIndex(), 0) << "moved before 3 seconds";
    wait(fw::Millis(1));
    EXPECT_EQ(gallery->shownIndex(), 1);
    wait(PosWebImageGallery::kCarouselStep);
    EXPECT_EQ(gallery->shownIndex(), 2);
    wait(PosWebImageGallery::kCarouselStep);
    EXPECT_EQ(gallery->shownIndex(), 0) << "from the last picture back to the first";
    wait(PosWebImageGallery::kCarouselStep);
    ASSERT_EQ(gallery->shownIndex(), 1);

    // Five available sauces shown, the other available ones behind the row (an unavailable one
    // is never listed).
    const auto& options = p.optionGroups.front().options;
    const int sauces =
        static_cast<int>(std::count_if(options.begin(), options.end(), [](const OptionItem& o) { return o.isAvailable; }));
    ASSERT_GT(sauces, 5);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("viewmore_g-sauce"))->text(), QStringLiteral("View %1 more").arg(sauces - 5));

    click(QStringLiteral("galleryHero"));
    ASSERT_TRUE(viewerArguments.has_value()) << "no image viewer opened";
    EXPECT_EQ(navigator().currentRoute(), QStringLiteral("/app/image-viewer"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("imageViewerPage"))->isVisible()) << "the viewer is under the product page";
    EXPECT_EQ(fw::argValue<QStringList>(*viewerArguments, QStringLiteral("IMAGE_VIEWER_URLS")).value_or(QStringList()),
              gallery->pictures());
    EXPECT_EQ(fw::argValue<int>(*viewerArguments, QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX")).value_or(-1), 1);
    page.close();
    settle();
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// The loading skeleton keeps the pop-up's regions at every dialog size: a header bar, the picture
// panel (a large block over three equal square thumbnails in a row) left of its border, five equal
// bars right of it, and a footer bar across the width; no two blocks overlap and none leaves the box.
TEST(PopupSkeleton, KeepsThePopupsRegionsAtEveryDialogSize)
{
    const QSizeF sizes[] = {{870, 656}, {1306, 886}, {700, 500}};
    const qreal panel = PosProductDetailShimmer::panelWidth();
    for (const QSizeF& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        const std::vector<SkeletonBlock> blocks = PosProductDetailShimmer::blocks(size);
        ASSERT_EQ(blocks.size(), 11u);
        const QRectF box(QPointF(0, 0), size);
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_TRUE(box.contains(blocks[i].rect)) << i;
            EXPECT_GT(blocks[i].rect.width(), 0) << i;
            EXPECT_GT(blocks[i].rect.height(), 0) << i;
            for (size_t j = i + 1; j < blocks.size(); ++j) {
                EXPECT_FALSE(blocks[i].rect.intersects(blocks[j].rect)) << i << " " << j;
            }
        }
        const QRectF header = blocks[0].rect;
        const QRectF picture = blocks[1].rect;
        const QRectF footer = blocks[10].rect;
        EXPECT_LT(header.width(), size.width() / 2); // a short bar
        EXPECT_LT(header.bottom(), picture.top());
        EXPECT_LT(picture.right(), panel);
        for (int t = 2; t <= 4; ++t) {
            const QRectF thumb = blocks[size_t(t)].rect;
            EXPECT_DOUBLE_EQ(thumb.width(), thumb.height()) << t;
            EXPECT_EQ(thumb.size(), blocks[2].rect.size()) << t;
            EXPECT_DOUBLE_EQ(thumb.top(), blocks[2].rect.top()) << t;
            EXPECT_GT(thumb.top(), picture.bottom()) << t;
            EXPECT_LT(thumb.right(), panel) << t;
        }
        EXPECT_LT(blocks[2].rect.right(), blocks[3].rect.left());
        EXPECT_LT(blocks[3].rect.right(), blocks[4].rect.left());
        for (int b = 5; b <= 9; ++b) {
            const QRectF bar = blocks[size_t(b)].rect;
            EXPECT_GT(bar.left(), panel) << b;
            EXPECT_EQ(bar.size(), blocks[5].rect.size()) << b;
            EXPECT_LT(bar.bottom(), footer.top()) << b;
        }
        EXPECT_GT(footer.width(), size.width() * 0.9);
        EXPECT_GT(footer.top(), blocks[4].rect.bottom());
    }
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// The pop-up's frame is 68 % of the window wide and 82 % of its height tall, centred.
TEST_F(PopupScreen, TheFrameTakesItsShareOfTheWindowCentred)
{
    ASSERT_NE(tapTile(teaVariations()), nullptr);
    QWidget* box = find<QWidget>(QStringLiteral("productDetailFrame"));
    ASSERT_NE(box, nullptr);
    QWidget* window = box->window();
    const QRect frame(box->mapTo(window, QPoint(0, 0)), box->size());
    EXPECT_NEAR(frame.width(), window->width() * 0.68, 1.0);
    EXPECT_NEAR(frame.height(), window->height() * 0.82, 1.0);
    EXPECT_NEAR(frame.center().x(), window->rect().center().x(), 1.0);
    EXPECT_NEAR(frame.center().y(), window->rect().center().y(), 1.0);
}

// The frame throws its own soft shadow on what lies around it (no compositor is needed for it):
// strongest just under the frame, fading out before the shell's edge. Its rounded corners cut
// the content: the header's fill does not reach the frame's corner.
TEST_F(PopupScreen, TheFrameThrowsASoftShadowAndCutsItsContentToItsRounding)
{
    ASSERT_NE(tapTile(teaVariations()), nullptr);
    auto* shell = dynamic_cast<PosProductDetailPopupShell*>(find<QWidget>(QStringLiteral("productDetailShell")));
    ASSERT_NE(shell, nullptr);
    QWidget* box = shell->frame();
    const QRect frame = box->geometry();
    const int room = PosProductDetailPopupShell::shadowRoom();
    ASSERT_GT(room, 4);
    EXPECT_EQ(frame.top(), room);
    EXPECT_EQ(shell->height() - frame.bottom() - 1, room);
    QImage drawn(shell->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    shell->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto alphaAt = [&](int x, int y) { return qAlpha(drawn.pixel(x, y)); };
    const int middle = frame.center().x();
    const int justUnder = alphaAt(middle, frame.bottom() + 3);
    const int further = alphaAt(middle, frame.bottom() + room * 2 / 3);
    EXPECT_GT(justUnder, 10) << "no shadow under the frame";
    EXPECT_GT(justUnder, further) << "the shadow does not fade";
    EXPECT_LT(alphaAt(middle, shell->height() - 1), further) << "the shadow runs on to the shell's edge";
    EXPECT_GT(alphaAt(frame.left() - 2, frame.center().y()), 0) << "no shadow beside the frame";
    // Inside the frame the header is opaque; at the very corner the rounding cuts it away.
    QWidget* header = find<QWidget>(QStringLiteral("popupHeader"));
    ASSERT_NE(header, nullptr);
    const QPoint headerMiddle = header->mapTo(shell, header->rect().center());
    EXPECT_EQ(alphaAt(headerMiddle.x(), headerMiddle.y()), 255);
    EXPECT_LT(alphaAt(frame.left() + 1, frame.top() + 1), 200) << "the header's corner is not cut to the rounding";
    EXPECT_LT(alphaAt(frame.right() - 1, frame.bottom() - 1), 200) << "the footer's corner is not cut to the rounding";
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// The strip over the header is a thin band running from the brand colour on the left to its light
// companion on the right.
TEST_F(PopupScreen, TheAccentStripRunsFromTheBrandColourToItsLightCompanion)
{
    ASSERT_NE(tapTile(teaVariations()), nullptr);
    QWidget* accent = find<QWidget>(QStringLiteral("popupAccent"));
    ASSERT_NE(accent, nullptr);
    EXPECT_EQ(accent->height(), int(std::lround(customSizeScaler(3))));
    const QImage strip = accent->grab().toImage();
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
    };
    const QColor left = strip.pixelColor(1, strip.height() / 2);
    const QColor right = strip.pixelColor(strip.width() - 2, strip.height() / 2);
    EXPECT_TRUE(near(left, AppColors::primary())) << left.name().toStdString();
    EXPECT_TRUE(near(right, AppColors::primaryLite())) << right.name().toStdString();
    EXPECT_FALSE(near(left, right)); // the palette's two colours differ, so a flat strip fails
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

QStringList g_developerLines;
void keepDeveloperLine(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArray(context.category) == "morvessa.startup")
        g_developerLines << message;
}

// Each build of the option-group section leaves one developer line with what it was built from.
TEST_F(PopupScreen, TheOptionGroupSectionLogsWhatItWasBuiltFrom)
{
    QLoggingCategory::setFilterRules(QStringLiteral("morvessa.startup.debug=true"));
    g_developerLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDeveloperLine);
    const auto linesOfSection = [] {
        QStringList out;
        for (const QString& line : g_developerLines)
            if (line.startsWith(QStringLiteral("Option Groups UI Check (web): ")))
                out << line;
        return out;
    };
    ASSERT_NE(tapTile(teaVariations()), nullptr);
    const QStringList before = linesOfSection();
    click(QStringLiteral("variation_1"));
    const QStringList after = linesOfSection();
    int cards = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName().startsWith(QStringLiteral("optionGroup_")) && w->isVisible())
            ++cards;
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(before.last(),
              QStringLiteral("Option Groups UI Check (web): containVariation: true, selectedIndex: -1, groupsCount: 0"));
    ASSERT_GT(after.size(), before.size());
    ASSERT_GT(cards, 0);
    EXPECT_EQ(after.last(), QStringLiteral("Option Groups UI Check (web): containVariation: true, selectedIndex: 1, groupsCount: %1")
                                .arg(cards));
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// The add button stands at 45 % while it cannot add (a size is still to be chosen), with the arrow
// pointer and no shadow; once it can, it comes to full strength over 200 ms of the program's
// clock, with the click pointer and a soft brand shadow under it.
TEST_F(PopupScreen, TheAddButtonComesToFullStrengthWithItsShadowOnceItCanAdd)
{
    ASSERT_NE(tapTile(teaVariations()), nullptr);
    auto* add = find<QPushButton>(QStringLiteral("addToCartButton"));
    QWidget* footer = find<QWidget>(QStringLiteral("popupFooter"));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(footer, nullptr);
    auto* clock = dynamic_cast<fw::VirtualClock*>(&fw::Clock::instance());
    ASSERT_NE(clock, nullptr);
    const auto drawnOpacity = [&] {
        QImage drawn(add->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        add->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        return qAlpha(drawn.pixel(8, add->height() / 2)) / 255.0; // on the pill, clear of the label
    };
    // The footer under the button against the footer further along the same line.
    const auto shadowShows = [&] {
        const QImage drawn = footer->grab().toImage();
        const QRect under = add->geometry();
        const int y = under.bottom() + 3;
        return drawn.pixelColor(under.center().x(), y) != drawn.pixelColor(under.left() - 40, y);
    };
    EXPECT_FALSE(add->isEnabled());
    EXPECT_NEAR(drawnOpacity(), 0.45, 0.02);
    EXPECT_EQ(add->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(shadowShows());
    add->click();
    settle();
    EXPECT_TRUE(m_popup.isOpen()) << "a disabled add closed the pop-up";
    EXPECT_TRUE(toasts.isEmpty());

    fw::setAnimationsEnabled(true);
    const std::unique_ptr<void, void (*)(void*)> animationsOff(reinterpret_cast<void*>(1), [](void*) {
        fw::setAnimationsEnabled(false);
    });
    // A click of its own, so no frame of the clock passes before the first moment.
    find<QAbstractButton>(QStringLiteral("variation_0"))->click();
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(add->cursor().shape(), Qt::PointingHandCursor);
    struct Moment {
        int atMs;
        double opacity;
    };
    // Linear from 45 % to full over 200 ms, in frames of 16 ms: the frame at 208 ms is the first
    // past the end.
    int at = 0;
    for (const Moment& m : {Moment{0, 0.45}, Moment{96, 0.714}, Moment{192, 0.978}, Moment{208, 1.0}}) {
        SCOPED_TRACE(m.atMs);
        clock->advance(fw::Millis(m.atMs - at));
        at = m.atMs;
        EXPECT_NEAR(drawnOpacity(), m.opacity, 0.01);
    }
    EXPECT_TRUE(shadowShows());
}

// The stepper's buttons: minus is muted, unwashed under the pointer and keeps the arrow pointer
// at a quantity of 1; from 2 it acts like plus, which always can.
TEST_F(PopupScreen, TheStepperMutesMinusAtOneAndWashesOnlyAButtonThatCanAct)
{
    ASSERT_NE(tapTile({burger()}), nullptr);
    const QColor ink = dialog_parts::foreground();
    const QColor muted = AppColors::instance().gray400;
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 && std::abs(a.blue() - b.blue()) <= 24;
    };
    struct Look {
        QColor glyph;  // at the button's centre, on the remove or add bar
        QColor corner; // clear of the glyph
    };
    const auto look = [](QToolButton* button, bool underPointer) {
        button->setAttribute(Qt::WA_UnderMouse, underPointer);
        button->style()->unpolish(button);
        button->style()->polish(button);
        const QImage drawn = button->grab().toImage();
        button->setAttribute(Qt::WA_UnderMouse, false);
        button->style()->unpolish(button);
        button->style()->polish(button);
        return Look{drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), drawn.pixelColor(4, drawn.height() / 2)};
    };
    struct Row {
        int quantity;
        bool minusActs;
    };
    for (const Row& row : {Row{1, false}, Row{2, true}}) {
        SCOPED_TRACE(row.quantity);
        while (text("quantityValue").toInt() < row.quantity)
            click(QStringLiteral("quantityPlus"));
        ASSERT_EQ(text("quantityValue").toInt(), row.quantity);
        auto* minus = find<QToolButton>(QStringLiteral("quantityMinus"));
        auto* plus = find<QToolButton>(QStringLiteral("quantityPlus"));
        for (auto [button, acts] : {std::pair{minus, row.minusActs}, std::pair{plus, true}}) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->isEnabled(), acts);
            EXPECT_EQ(button->cursor().shape(), acts ? Qt::PointingHandCursor : Qt::ArrowCursor);
            const Look resting = look(button, false);
            const Look hovered = look(button, true);
            EXPECT_TRUE(near(resting.glyph, acts ? ink : muted)) << resting.glyph.name().toStdString();
            if (acts) {
                EXPECT_NE(hovered.corner, resting.corner) << "no wash under the pointer";
                EXPECT_GT(hovered.corner.redF() - hovered.corner.blueF(), resting.corner.redF() - resting.corner.blueF());
            } else {
                EXPECT_EQ(hovered.corner, resting.corner) << "a button that cannot act is washed";
            }
        }
    }
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// As the shown picture changes, the thumbnail and the dot it leaves lose their mark and the ones
// it reaches take it, over 200 ms of the program's clock: the dot stretches from 6 to 18 units
// (and back), the thumbnail's border turns to the brand colour with a soft brand glow around it.
TEST_F(PopupScreen, TheShownThumbnailAndDotTakeTheirMarkOverTwoHundredMilliseconds)
{
    Product p = lunchDeal();
    p.imageUrls = {inlinePicture(Qt::red), inlinePicture(Qt::blue), inlinePicture(Qt::darkGreen)};
    ASSERT_NE(tapTile({p}), nullptr);
    auto* gallery = dynamic_cast<PosWebImageGallery*>(find<QWidget>(QStringLiteral("productGallery")));
    ASSERT_NE(gallery, nullptr);
    auto* clock = dynamic_cast<fw::VirtualClock*>(&fw::Clock::instance());
    ASSERT_NE(clock, nullptr);
    QWidget* dots = find<QWidget>(QStringLiteral("galleryDots"));
    QWidget* strip = find<QWidget>(QStringLiteral("galleryStrip"));
    QWidget* first = find<QWidget>(QStringLiteral("galleryThumb_0"));
    QWidget* last = find<QWidget>(QStringLiteral("galleryThumb_2"));
    const auto render = [](QWidget* widget) {
        QImage drawn(widget->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        widget->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        return drawn;
    };
    // The widths of the dots as drawn, left to right, along their middle line.
    const auto dotWidths = [&] {
        const QImage drawn = render(dots);
        std::vector<int> widths;
        int run = 0;
        for (int x = 0; x < drawn.width(); ++x) {
            if (qAlpha(drawn.pixel(x, drawn.height() / 2)) > 127) {
                ++run;
            } else if (run > 0) {
                widths.push_back(run);
                run = 0;
            }
        }
        if (run > 0)
            widths.push_back(run);
        return widths;
    };
    const auto glowBeside = [&](QWidget* thumb, bool leftSide) {
        const QImage drawn = render(strip);
        const QRect r = thumb->geometry();
        return qAlpha(drawn.pixel(leftSide ? r.left() - 2 : r.right() + 2, r.center().y()));
    };
    const qreal dot = customSizeScaler(6);
    const qreal stretched = customSizeScaler(18);
    EXPECT_EQ(dots->height(), int(std::lround(dot)));

    fw::setAnimationsEnabled(true);
    const std::unique_ptr<void, void (*)(void*)> animationsOff(reinterpret_cast<void*>(1), [](void*) {
        fw::setAnimationsEnabled(false);
    });
    struct Moment {
        int atMs;
        double leaving; // the mark of the first thumbnail and dot
        double reached; // the mark of the last
    };
    gallery->selectIndex(2);
    // Linear, in frames of 16 ms; the frame at 208 ms is the first past the end.
    int at = 0;
    for (const Moment& m : {Moment{0, 1.0, 0.0}, Moment{48, 0.76, 0.24}, Moment{96, 0.52, 0.48}, Moment{192, 0.04, 0.96},
                            Moment{208, 0.0, 1.0}}) {
        SCOPED_TRACE(m.atMs);
        clock->advance(fw::Millis(m.atMs - at));
        at = m.atMs;
        EXPECT_NEAR(gallery->thumbnailMark(0), m.leaving, 1e-3);
        EXPECT_NEAR(gallery->thumbnailMark(2), m.reached, 1e-3);
        EXPECT_NEAR(gallery->thumbnailMark(1), 0.0, 1e-3);
        EXPECT_NEAR(gallery->dotMark(0), m.leaving, 1e-3);
        EXPECT_NEAR(gallery->dotMark(2), m.reached, 1e-3);
        const std::vector<int> widths = dotWidths();
        ASSERT_EQ(widths.size(), 3u);
        EXPECT_NEAR(widths[0], dot + (stretched - dot) * m.leaving, 1.5);
        EXPECT_NEAR(widths[1], dot, 1.5);
        EXPECT_NEAR(widths[2], dot + (stretched - dot) * m.reached, 1.5);
        // The glow follows the mark: there around a marked thumbnail, gone around an unmarked one.
        EXPECT_EQ(glowBeside(first, true) > 0, m.leaving > 0);
        EXPECT_EQ(glowBeside(last, false) > 0, m.reached > 0);
    }
    // At rest the shown thumbnail's border is the brand colour, the others' the neutral one.
    const auto borderOf = [&](QWidget* thumb) { return render(thumb).pixelColor(thumb->width() / 2, 0); };
    const auto close = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40 && std::abs(a.blue() - b.blue()) <= 40;
    };
    EXPECT_TRUE(close(borderOf(last), AppColors::primary())) << borderOf(last).name().toStdString();
    EXPECT_FALSE(close(borderOf(first), AppColors::primary())) << borderOf(first).name().toStdString();
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// Every way out of the pop-up other than the add closes it the same way: with the result true,
// the order untouched, whatever was chosen in it.
TEST_F(PopupScreen, EveryWayOutClosesWithTheSameResultAndLeavesTheOrderAlone)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"the close control", [this] { click(QStringLiteral("popupClose")); }},
        {"Escape", [this] { press(Qt::Key_Escape); }},
        {"a tap on the barrier",
         [this] {
             QWidget* host = find<QWidget>(QStringLiteral("productDetailShell"))->parentWidget();
             QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(4, 4));
             settle();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(tapTile({burger()}), nullptr);
        click(QStringLiteral("option_g-sauce_mayo"));
        click(QStringLiteral("quantityPlus"));
        way.leave();
        EXPECT_FALSE(m_popup.isOpen());
        EXPECT_EQ(m_popup.outcome<bool>().outcome().value, true);
        EXPECT_EQ(text("saleTotal"), QStringLiteral("0"));
        EXPECT_EQ(sale()->currentOrder.value().cart.totalItemInCart, 0);
        CatalogueBench::host->popups.clear();
    }
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// A long name keeps to one line in the header, cut with an ellipsis, and does not widen the
// frame; the picture panel beside the details is 340 units wide, on the page's background, with
// a neutral line down its right side.
TEST_F(PopupScreen, TheHeaderCutsALongNameAndThePicturePanelKeepsItsWidthAndBorder)
{
    Product p = burger();
    p.productName = QStringLiteral("Burger ") + QString(QStringLiteral("with extra everything ")).repeated(12);
    ASSERT_NE(tapTile({p}), nullptr);
    auto* title = find<QLabel>(QStringLiteral("popupTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
    EXPECT_EQ(title->toolTip(), p.productName);
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
    QWidget* box = find<QWidget>(QStringLiteral("productDetailFrame"));
    EXPECT_NEAR(box->width(), box->window()->width() * 0.68, 1.0);

    QWidget* panel = find<QWidget>(QStringLiteral("popupImagePanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), int(customSizeScaler(340)));
    const QImage drawn = panel->grab().toImage();
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
    };
    const int y = drawn.height() - 4; // below the gallery's pictures
    EXPECT_TRUE(near(drawn.pixelColor(drawn.width() - 1, y), AppColors::instance().borderSoft));
    EXPECT_TRUE(near(drawn.pixelColor(drawn.width() / 2, y), AppColors::instance().pageBackground));
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// A size tile comes into its chosen look over 200 ms of the program's clock, easing out (cubic),
// and the one left goes back the same way; the chosen tile then has a soft brand shadow under it,
// the others none.
TEST_F(PopupScreen, AChosenSizeTileTakesItsLookOverTwoHundredMillisecondsWithItsShadow)
{
    ASSERT_NE(tapTile(teaVariations()), nullptr);
    auto* clock = dynamic_cast<fw::VirtualClock*>(&fw::Clock::instance());
    ASSERT_NE(clock, nullptr);
    auto* first = dynamic_cast<PosPopupChoiceTile*>(find<QWidget>(QStringLiteral("variation_0")));
    auto* second = dynamic_cast<PosPopupChoiceTile*>(find<QWidget>(QStringLiteral("variation_1")));
    QWidget* holder = find<QWidget>(QStringLiteral("variationTiles"));
    ASSERT_TRUE(first && second && holder);
    const auto shadowUnder = [&](QWidget* tile) {
        QImage drawn(holder->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        holder->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        return qAlpha(drawn.pixel(tile->geometry().center().x(), tile->geometry().bottom() + 3));
    };
    fw::setAnimationsEnabled(true);
    const std::unique_ptr<void, void (*)(void*)> animationsOff(reinterpret_cast<void*>(1), [](void*) {
        fw::setAnimationsEnabled(false);
    });
    const auto eased = [](double t) { return 1 - std::pow(1 - t, 3); };
    struct Step {
        const char* what;
        PosPopupChoiceTile* chosen;
        PosPopupChoiceTile* left; // the tile that loses the look, or none
    };
    for (const Step& step : {Step{"the first size", first, nullptr}, Step{"the second size", second, first}}) {
        SCOPED_TRACE(step.what);
        step.chosen->click();
        int at = 0;
        // Frames of 16 ms; the one at 208 ms is the first past the end.
        for (int ms : {0, 48, 96, 144, 208}) {
            SCOPED_TRACE(ms);
            clock->advance(fw::Millis(ms - at));
            at = ms;
            const double t = std::min(1.0, ms / 200.0);
            EXPECT_NEAR(step.chosen->selectedLevel(), eased(t), 1e-3);
            if (step.left) {
                EXPECT_NEAR(step.left->selectedLevel(), 1 - eased(t), 1e-3);
            }
        }
        EXPECT_TRUE(step.chosen->isSelected());
        EXPECT_GT(shadowUnder(step.chosen), 0) << "no shadow under the chosen tile";
        if (step.left) {
            EXPECT_EQ(shadowUnder(step.left), 0) << "a shadow left under a tile no longer chosen";
        }
    }
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// The pop-up's named sizes are design sizes scaled for the platform.
TEST_F(PopupScreen, TheNamedSizesGoThroughTheSizeScaler)
{
    ASSERT_NE(tapTile({burger()}), nullptr);
    const auto su = [](int size) { return int(std::lround(customSizeScaler(size))); };
    struct Row {
        const char* name;
        QSize size; // an empty height: only the width is named
    };
    for (const Row& row : {Row{"popupClose", QSize(su(36), su(36))}, Row{"quantityValue", QSize(su(44), 0)},
                           Row{"popupAccent", QSize(0, su(3))}}) {
        SCOPED_TRACE(row.name);
        QWidget* widget = find<QWidget>(QString::fromLatin1(row.name));
        ASSERT_NE(widget, nullptr);
        if (row.size.width() > 0) {
            EXPECT_EQ(widget->width(), row.size.width());
        }
        if (row.size.height() > 0) {
            EXPECT_EQ(widget->height(), row.size.height());
        }
    }
}

} // namespace product_popup_screen_test

namespace product_popup_screen_test {

// While a picture loads, its frame and its thumbnail show a small turning ring in the brand
// colour; a picture that has loaded shows no ring.
TEST_F(PopupScreen, APictureStillLoadingShowsATurningRingInItsPlace)
{
    Product p = lunchDeal();
    p.imageUrls = {inlinePicture(Qt::red)};
    ProductDetailPosWebView* view = tapTile({p});
    ASSERT_NE(view, nullptr);
    QWidget* hero = find<QWidget>(QStringLiteral("galleryHero"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        const auto pictures = picturesIn(hero);
        return pictures.size() == 1 && pictures.front()->state() == ProductCachedNetworkImage::State::image;
    }));
    const auto ringsIn = [](QWidget* root) {
        int n = 0;
        for (QWidget* w : root->findChildren<QWidget*>(QStringLiteral("galleryPictureLoading")))
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(ringsIn(hero), 0) << "a ring over a loaded picture";
    // Two addresses the program has not loaded: the frame shows the first, the strip both.
    const auto popup = fw::Navigator::root()->registry().find<ProductDetailPosMobController>();
    ASSERT_NE(popup, nullptr);
    popup->popupImageUrls.set(
        {QStringLiteral("https://img.example/not-yet-1.png"), QStringLiteral("https://img.example/not-yet-2.png")});
    const auto pictures = picturesIn(hero);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.front()->state(), ProductCachedNetworkImage::State::loading);
    EXPECT_EQ(ringsIn(hero), 1);
    EXPECT_EQ(ringsIn(find<QWidget>(QStringLiteral("galleryStrip"))), 2);
}

} // namespace product_popup_screen_test
