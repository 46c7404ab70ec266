#include "app/custom_widgets/dialogs/deletion_progress_parts.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

namespace deletion_progress_parts {

Look deleting(QString heading)
{
    return {0xFFCDE1FF, 0xFF1D4ED8, 0xFF1E3A8A, 0xFFBFDBFE, std::move(heading)};
}

Look succeeded()
{
    return {0xFFECFDF3, 0xFF15803D, 0xFF14532D, 0xFFBBF7D0, QStringLiteral("Deletion Successful")};
}

Look failed()
{
    return {0xFFFFF5F5, 0xFFDC2626, 0xFF7F1D1D, 0xFFFECACA, QStringLiteral("Deletion Failed")};
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void addBandStatusAndLog(QVBoxLayout* into, const QString& names, const Look& look, const QString& subject, const QString& status,
                         const QStringList& lines)
{
    QWidget* holder = into->parentWidget();
    auto* band = new QWidget(holder);
    band->setObjectName(names + QStringLiteral("Band"));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, dialog_parts::themed(look.tint, look.darkTint));
    palette.setColor(QPalette::WindowText, dialog_parts::themed(look.ink, look.darkInk));
    band->setPalette(palette);
    auto* bandLayout = new QVBoxLayout(band);
    QLabel* heading = plainLabel(look.heading, band);
    heading->setObjectName(names + QStringLiteral("Heading"));
    heading->setFont(dialog_parts::dialogFont(18, QFont::DemiBold));
    bandLayout->addWidget(heading);
    QLabel* title = plainLabel(subject, band);
    title->setWordWrap(false);
    bandLayout->addWidget(title);
    into->addWidget(band);

    QLabel* statusLine = plainLabel(QStringLiteral("ⓘ ") + status, holder);
    statusLine->setObjectName(names + QStringLiteral("Status"));
    into->addWidget(statusLine);

    auto* log = new QListWidget(holder);
    log->setObjectName(names + QStringLiteral("Log"));
    log->setMinimumHeight(220);
    // A long line wraps inside the box rather than running past its edge.
    log->setWordWrap(true);
    log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (lines.isEmpty())
        log->addItem(QStringLiteral("Initializing..."));
    else
        log->addItems(lines);
    log->scrollToBottom();
    into->addWidget(log, 1);
}

void addOutcome(QVBoxLayout* into, const QString& names, bool ok, const QString& text)
{
    QLabel* outcome = plainLabel((ok ? QStringLiteral("✔ ") : QStringLiteral("✖ ")) + text, into->parentWidget());
    outcome->setObjectName(names + QStringLiteral("Outcome"));
    QPalette p = outcome->palette();
    p.setColor(QPalette::WindowText, ok ? dialog_parts::themed(0xFF15803D, 0xFF86EFAC) : dialog_parts::themed(0xFFDC2626, 0xFFFCA5A5));
    outcome->setPalette(p);
    into->addWidget(outcome);
}

} // namespace deletion_progress_parts
