/*
 * Builds the waiting notice as one column in which equal stretches above and below share the spare
 * height, keeping the spinner in the middle.
 */
#include "app/custom_widgets/layout/loading_notice.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kit {

QWidget* loadingNotice(const QString& text, const QString& objectName, QWidget* parent, int margin)
{
    auto* notice = new QWidget(parent);
    notice->setObjectName(objectName);
    auto* column = new QVBoxLayout(notice);
    column->setContentsMargins(0, margin, 0, margin);
    column->setSpacing(theme::space::m);
    column->addStretch(1);
    auto* spinner = new KitSpinner(32, 3, AppColors::primary(), notice);
    spinner->setObjectName(objectName + QStringLiteral("Spinner"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    // With an empty text no label is made, so nothing bears the Text name and the spinner is
    // centred alone.
    if (!text.isEmpty()) {
        QLabel* line = listing_card::text(text, theme::TextRole::Body, notice);
        line->setObjectName(objectName + QStringLiteral("Text"));
        line->setAlignment(Qt::AlignCenter);
        // A long text breaks into lines here instead of forcing the notice as wide as the whole
        // sentence.
        line->setWordWrap(true);
        column->addWidget(line);
    }
    column->addStretch(1);
    return notice;
}

} // namespace kit
