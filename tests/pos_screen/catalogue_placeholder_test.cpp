// The catalogue's placeholder picture comes from the program's own resources, so it is drawn
// whatever folder the program was started from.
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/models/product.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_paint.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace {

QStringList* g_svgWarnings = nullptr;
QtMessageHandler g_previous = nullptr;

void keepSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_svgWarnings && context.category && QByteArray(context.category).startsWith("qt.svg"))
        g_svgWarnings->append(message);
    if (g_previous)
        g_previous(type, context, message);
}

TEST(CataloguePlaceholder, IsDrawnFromTheProgramsResourcesWhateverTheWorkingFolder)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    QStringList warnings;
    g_svgWarnings = &warnings;
    g_previous = qInstallMessageHandler(keepSvgWarnings);

    QListView view;
    RowImagePainter images(&view, QSize(160, 160));
    QImage canvas(160, 160, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        pos_catalogue_paint::picture(painter, images, QRectF(0, 0, 160, 160), Product::empty(), 10);
    }

    qInstallMessageHandler(g_previous);
    g_svgWarnings = nullptr;
    QDir::setCurrent(before);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QStringLiteral(" | ")).toStdString();
    // The box alone is one colour (with its rounded corners' blend); the picture adds many.
    QSet<QRgb> colours;
    for (int y = 24; y < 136; ++y)
        for (int x = 24; x < 136; ++x)
            colours.insert(canvas.pixel(x, y));
    EXPECT_GT(colours.size(), 3) << "only the placeholder's box was drawn, not its picture";
}

} // namespace
