#include "app/custom_widgets/layout/report_frame.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/custom_font_style.h"
#include "app/shell/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kit {

namespace {

constexpr int kSidePadding = 14;
constexpr int kPhoneChipPadding = 8;
constexpr qreal kChipTint = 0.15;
constexpr qreal kRefreshTint = 0.12;

QColor accentOf(QRgb accent)
{
    return accent == 0 ? AppColors::primary() : QColor::fromRgba(accent);
}

QString buttonStyle(const QColor& fill, const QColor& text, const QColor& border, int sidePadding = kSidePadding)
{
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %5px; padding: %6px %7px; "
               "font-weight: 600; } QPushButton:disabled { color: %4; }")
        .arg(fill.name(QColor::HexArgb), text.name(), border.name(), AppColors::instance().shade400.name())
        .arg(theme::radius::well)
        .arg(theme::space::s)
        .arg(sidePadding);
}

QLabel* plainLabel(const QString& text, qreal size, QFont::Weight weight, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont font = l->font();
    font.setPixelSize(qRound(customSizeScaler(size)));
    font.setWeight(weight);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

QPushButton* quietButton(const QString& text, const QString& objectName, QWidget* parent)
{
    const AppColors& colors = AppColors::instance();
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setStyleSheet(buttonStyle(colors.cardSurface, colors.black, colors.borderSoft));
    return b;
}

} // namespace

ReportFrame::ReportFrame(ReportFrameOptions options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    const AppColors& colors = AppColors::instance();
    const QString& names = m_options.names;
    setObjectName(names + QStringLiteral("Frame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(customSizeScaler(theme::space::l)));

    auto* bar = new QHBoxLayout;
    if (m_options.onBack) {
        auto* back = quietButton(QStringLiteral("\u2190"), names + QStringLiteral("Back"), this);
        back->setAccessibleName(QStringLiteral("Back"));
        QObject::connect(back, &QPushButton::clicked, this, [on = m_options.onBack] { on(); });
        bar->addWidget(back);
    }
    auto* title = plainLabel(m_options.title, m_options.phone ? 18 : 22, QFont::Bold, colors.black, this);
    title->setObjectName(names + QStringLiteral("Title"));
    bar->addWidget(title);
    bar->addStretch(1);

    if (!m_options.exports.empty()) {
        // The phone's bar has room for the title only beside two icon buttons.
        m_export = quietButton(m_options.phone ? QStringLiteral("\u2913") : QStringLiteral("Export"),
                               names + QStringLiteral("Export"), this);
        m_export->setAccessibleName(QStringLiteral("Export"));
        auto* menu = new QMenu(m_export);
        menu->setObjectName(names + QStringLiteral("ExportMenu"));
        for (const ReportExportEntry& entry : m_options.exports) {
            QAction* action = menu->addAction(entry.text);
            action->setObjectName(QString(entry.text).remove(QLatin1Char(' ')));
            QObject::connect(action, &QAction::triggered, this, [on = entry.onPick] { on(); });
        }
        m_export->setMenu(menu);
        bar->addWidget(m_export);
    }
    if (m_options.onRefresh) {
        m_refresh = new QPushButton(m_options.phone ? QStringLiteral("\u21BB") : QStringLiteral("Refresh"), this);
        m_refresh->setAccessibleName(QStringLiteral("Refresh"));
        m_refresh->setObjectName(names + QStringLiteral("Refresh"));
        QColor tint = AppColors::primary();
        tint.setAlphaF(kRefreshTint);
        m_refresh->setStyleSheet(buttonStyle(tint, AppColors::primary(), tint));
        QObject::connect(m_refresh, &QPushButton::clicked, this, [on = m_options.onRefresh] { on(); });
        bar->addWidget(m_refresh);
    }
    column->addLayout(bar);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(qRound(customSizeScaler(theme::space::m)));
    for (const ReportChip& chip : m_options.chips) {
        auto* button = new QPushButton(chip.text, this);
        button->setObjectName(chip.objectName);
        QObject::connect(button, &QPushButton::clicked, this, [this, id = chip.id] {
            if (m_options.onChip)
                m_options.onChip(id);
        });
        chips->addWidget(button);
        m_chips.push_back(button);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_periodLine = plainLabel(QString(), 13, QFont::Medium, colors.shade600, this);
    m_periodLine->setObjectName(names + QStringLiteral("PeriodLine"));
    column->addWidget(m_periodLine);
    setSelectedChip(-1);
    // The frame stays while its report is open, so a switch of the light or dark mode draws it
    // again in the new colours.
    kitlooks::followTheme(this, [this, title] {
        const AppColors& now = AppColors::instance();
        for (QLabel* label : {title, m_periodLine}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, label == title ? now.black : now.shade600);
            label->setPalette(palette);
        }
        for (QPushButton* quiet : findChildren<QPushButton*>())
            if (quiet != m_refresh && std::find(m_chips.begin(), m_chips.end(), quiet) == m_chips.end())
                quiet->setStyleSheet(buttonStyle(now.cardSurface, now.black, now.borderSoft));
        setSelectedChip(m_selected);
    });
}

void ReportFrame::setSelectedChip(int id)
{
    m_selected = id;
    const AppColors& colors = AppColors::instance();
    const int padding = m_options.phone ? kPhoneChipPadding : kSidePadding;
    for (size_t i = 0; i < m_chips.size(); ++i) {
        const bool selected = m_options.chips[i].id == id;
        const QColor accent = accentOf(m_options.chips[i].accent);
        QColor fill = accent;
        fill.setAlphaF(kChipTint);
        m_chips[i]->setStyleSheet(selected ? buttonStyle(fill, accent, accent, padding)
                                           : buttonStyle(colors.cardSurface, colors.black, colors.borderSoft, padding));
        m_chips[i]->setProperty("selected", selected);
    }
}

void ReportFrame::setPeriodLine(const QString& text)
{
    m_periodLine->setText(text);
}

void ReportFrame::setExportState(bool enabled, bool exporting)
{
    if (!m_export)
        return;
    m_export->setEnabled(enabled && !exporting);
    if (!m_options.phone)
        m_export->setText(exporting ? QStringLiteral("Exporting\u2026") : QStringLiteral("Export"));
}

void ReportFrame::setRefreshEnabled(bool enabled)
{
    if (m_refresh)
        m_refresh->setEnabled(enabled);
}

QPushButton* reportSolidButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setStyleSheet(buttonStyle(AppColors::primary(), Qt::white, AppColors::primary()));
    return b;
}

} // namespace kit
