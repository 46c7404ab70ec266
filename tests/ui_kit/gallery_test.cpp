// Draws every section of the kit gallery in light and in dark and checks that each picture shows
// something and that the two modes differ (a component that ignores the theme shows up here).
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "ui_kit/gallery/gallery.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace {

class KitGallery : public testsupport::ScreenTest {};

// How many distinct colours a picture holds (a page that drew nothing holds one).
int distinctColours(const QImage& image)
{
    std::set<QRgb> seen;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 2)
        for (int x = 0; x < rgb.width(); x += 2)
            if (seen.insert(rgb.pixel(x, y)).second && seen.size() > 64)
                return int(seen.size());
    return int(seen.size());
}

TEST_F(KitGallery, EverySectionDrawsInLightAndDark)
{
    ASSERT_FALSE(kitgallery::sections().empty());
    // Components read their texts when built: the English table, as the program installs it.
    l10n::installTranslations();
    const bool animationsWere = fw::animationsEnabled();
    fw::setAnimationsEnabled(false);
    for (const kitgallery::Section& section : kitgallery::sections()) {
        SCOPED_TRACE(section.id);
        QImage pictures[2];
        for (const bool dark : {false, true}) {
            ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
            AppColors::clear();
            QWidget* content = nullptr;
            showPage([&] {
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("galleryPage"));
                page->setAutoFillBackground(true);
                QPalette palette = page->palette();
                palette.setColor(QPalette::Window, AppColors::instance().pageBackground);
                page->setPalette(palette);
                auto* column = new QVBoxLayout(page);
                content = section.build();
                column->addWidget(content);
                column->addStretch(1);
                return page;
            });
            ASSERT_NE(content, nullptr);
            settle(std::chrono::milliseconds(300));
            // A section taller than the page is cut at the bottom of its picture.
            const int room = content->parentWidget()->contentsRect().height()
                - content->parentWidget()->layout()->contentsMargins().top()
                - content->parentWidget()->layout()->contentsMargins().bottom();
            EXPECT_LE(content->minimumSizeHint().height(), room) << "the section does not fit its page";
            const QString path =
                screenshot(QStringLiteral("ui_kit_gallery_%1_%2").arg(QLatin1String(section.id), dark ? "dark" : "light"));
            ASSERT_FALSE(path.isEmpty());
            pictures[dark] = QImage(path);
            ASSERT_FALSE(pictures[dark].isNull());
            EXPECT_GT(distinctColours(pictures[dark]), 2) << "the section drew nothing";
        }
        EXPECT_NE(pictures[0], pictures[1]) << "light and dark are the same picture";
    }
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
    fw::setAnimationsEnabled(animationsWere);
    fw::Translations::instance().clear();
}

} // namespace
