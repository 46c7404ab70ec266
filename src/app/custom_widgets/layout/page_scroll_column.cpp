/*
 * Paints a page in the theme's background and builds a frameless, vertically scrolling area whose
 * content is filled from the same palette. The palette returned by the first step is passed to the
 * second, so both show one colour, read once at the call.
 */
#include "app/custom_widgets/layout/page_scroll_column.h"

#include "app/theme/app_colors.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace kit {

QPalette fillWithPageColour(QWidget* page)
{
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, AppColors::instance().pageBackground);
    page->setPalette(palette);
    page->setAutoFillBackground(true);
    return palette;
}

namespace {

class WholeHeightScrollArea final : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        QSize hint = QScrollArea::sizeHint();
        // The base hint is capped, so its height is replaced: content 900 high with no frame asks
        // for 900. Without a content widget the base hint stands.
        if (const QWidget* content = widget())
            hint.setHeight(content->sizeHint().height() + 2 * frameWidth());
        return hint;
    }
};

} // namespace

PageScrollColumn pageScrollColumn(const QString& objectName, const QPalette& palette, const QMargins& margins, int spacing,
                                  bool asksWholeHeight)
{
    PageScrollColumn out;
    out.area = asksWholeHeight ? new WholeHeightScrollArea : new QScrollArea;
    if (!objectName.isEmpty())
        out.area->setObjectName(objectName);
    out.area->setWidgetResizable(true);
    out.area->setFrameShape(QFrame::NoFrame);
    out.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    out.content = new QWidget;
    out.content->setAutoFillBackground(true);
    out.content->setPalette(palette);
    out.column = new QVBoxLayout(out.content);
    out.column->setContentsMargins(margins);
    out.column->setSpacing(spacing);
    out.area->setWidget(out.content);
    return out;
}

} // namespace kit
