#include "app/modules/intro/mobile/widgets/intro_country_widgets.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/theme/material_icon.h"
#include "app/modules/intro/shared/controllers/app_intro_select_country_s2_controller.h"
#include "app/theme/app_colors.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

int countryUnits(qreal units)
{
    return int(std::lround(customSizeScaler(units)));
}

// The flag emoji in a colour emoji face where the machine has one, beside the text face.
QFont countryFlagFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("CustomFont")});
    font.setPixelSize(pixelSize);
    return font;
}

constexpr int kCountryPickerHeight = 500;
constexpr int kCountryFlagSize = 20;

} // namespace

// ---- the box ---------------------------------------------------------------------------------

IntroCountryBox::IntroCountryBox(std::shared_ptr<AppIntroSelectCountryS2Controller> controller, std::function<void()> onTap,
                                 QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("countryBox"), parent),
      m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_bindings += m_controller->countryName.subscribe([this](const QString&) { update(); });
    m_bindings += m_controller->countryFlag.subscribe([this](const QString&) { update(); });
    m_bindings += ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

QSize IntroCountryBox::sizeHint() const
{
    return {countryUnits(300), countryUnits(52)};
}

void IntroCountryBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const AppColors& colors = AppColors::instance();
    const qreal radius = customSizeScaler(25);
    painter.setPen(QPen(colors.shade400, 1));
    painter.setBrush(colors.cardSurface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const int pad = countryUnits(18);
    const int arrow = countryUnits(20);
    QRect content = rect().adjusted(pad, 0, -pad, 0);

    painter.setFont(countryFlagFont(countryUnits(22)));
    painter.setPen(colors.black);
    const QString flag = m_controller->countryFlag.value();
    const int flagWidth = painter.fontMetrics().horizontalAdvance(flag);
    painter.drawText(QRect(content.left(), 0, flagWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, flag);

    const int nameLeft = content.left() + flagWidth + countryUnits(10);
    const QRect nameRect(nameLeft, 0, content.right() - arrow - countryUnits(8) - nameLeft, height());
    QFont nameFont = TextStyle{QColor(), 500, customSizeScaler(16)}.font();
    painter.setFont(nameFont);
    painter.setPen(colors.shade900);
    painter.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(m_controller->countryName.value(), Qt::ElideRight, nameRect.width()));

    const QPixmap icon = materialicons::pixmap(MaterialIcon::arrowForwardIos, arrow, colors.shade400, devicePixelRatioF());
    painter.drawPixmap(QPoint(content.right() - arrow, (height() - arrow) / 2), icon);
}

void IntroCountryBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---- the picker ------------------------------------------------------------------------------

namespace {

// The search field's frame: an outlined box rounded by 15 in the brand colour, its label set in
// the top border, a search icon at the start.
class IntroCountrySearchFrame : public QWidget {
public:
    explicit IntroCountrySearchFrame(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const qreal radius = customSizeScaler(15);
        const QFont labelFont = TextStyle{QColor(), 400, customSizeScaler(12)}.font();
        const QFontMetrics metrics(labelFont);
        const qreal top = metrics.height() / 2.0;
        const QRectF box = QRectF(rect()).adjusted(1, top, -1, -1);
        const QString label = TranslationKeys::textSearchCountryLabel();
        const qreal gapLeft = box.left() + radius;
        const qreal gapWidth = metrics.horizontalAdvance(label) + customSizeScaler(8);

        // The border, open where the label sits.
        QPainterPath border;
        border.addRoundedRect(box, radius, radius);
        QPainterPath gap;
        gap.addRect(QRectF(gapLeft, 0, gapWidth, top * 2));
        painter.setPen(QPen(AppColors::primary(), 1.5));
        painter.setBrush(Qt::NoBrush);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        painter.setClipPath(outside.subtracted(gap));
        painter.drawPath(border);
        painter.setClipping(false);
        painter.setFont(labelFont);
        painter.setPen(AppColors::primary());
        painter.drawText(QRectF(gapLeft, 0, gapWidth, top * 2), Qt::AlignCenter, label);

        const int icon = countryUnits(22);
        painter.drawPixmap(
            QPoint(int(box.left() + customSizeScaler(12)), int(box.center().y() - icon / 2.0)),
            materialicons::pixmap(MaterialIcon::search, icon, AppColors::instance().shade500, devicePixelRatioF()));
    }
};

} // namespace

IntroCountryPickerSheet::IntroCountryPickerSheet(std::function<void(const IntroCountry&)> onPicked, QWidget* parent)
    : QWidget(parent),
      m_onPicked(std::move(onPicked))
{
    setObjectName(QStringLiteral("countryPicker"));
    auto* column = new QVBoxLayout(this);
    const int pad = countryUnits(16);
    column->setContentsMargins(pad, countryUnits(18), pad, 0);
    column->setSpacing(countryUnits(10));

    auto* frame = new IntroCountrySearchFrame(this);
    auto* frameRow = new QHBoxLayout(frame);
    const int labelHalf = QFontMetrics(TextStyle{QColor(), 400, customSizeScaler(12)}.font()).height() / 2;
    frameRow->setContentsMargins(countryUnits(44), labelHalf + countryUnits(4), countryUnits(12), countryUnits(4));
    m_search = new QLineEdit(frame);
    m_search->setObjectName(QStringLiteral("countrySearchField"));
    m_search->setFrame(false);
    m_search->setPlaceholderText(TranslationKeys::textHintCountry());
    m_search->setFont(TextStyle{QColor(), 400, customSizeScaler(15)}.font());
    m_search->setMinimumHeight(countryUnits(40));
    frameRow->addWidget(m_search);
    column->addWidget(frame);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("countryList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(TextStyle{QColor(), 400, customSizeScaler(15)}.font());
    m_list->setIconSize(QSize(kCountryFlagSize, kCountryFlagSize));
    m_list->setSpacing(countryUnits(3));
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    column->addWidget(m_list, 1);

    auto restyle = [this](bool) {
        const AppColors& colors = AppColors::instance();
        QPalette p = palette();
        p.setColor(QPalette::Window, colors.cardSurface);
        p.setColor(QPalette::Base, colors.cardSurface);
        p.setColor(QPalette::Text, colors.shade900);
        p.setColor(QPalette::WindowText, colors.shade900);
        p.setColor(QPalette::PlaceholderText, colors.shade500);
        p.setColor(QPalette::Highlight, AppColors::primaryLite());
        p.setColor(QPalette::HighlightedText, colors.shade900);
        setPalette(p);
        m_search->setPalette(p);
        m_list->setPalette(p);
        // A thin scroll bar in the palette's grey, as the kit's other lists have.
        m_list->verticalScrollBar()->setStyleSheet(
            QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 2px 0 2px 0; }"
                           "QScrollBar::handle:vertical { background: %2; border-radius: %3px; min-height: 32px; }"
                           "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                           "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                .arg(countryUnits(6))
                .arg(colors.shade300.name())
                .arg(countryUnits(3)));
        update();
    };
    restyle(false);
    m_themeSub = ThemeState::instance().isDark().subscribe(restyle);

    QObject::connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { refill(text); });
    QObject::connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString iso = item->data(Qt::UserRole).toString();
        for (const IntroCountry& country : AppIntroSelectCountryS2Controller::worldCountries())
            if (country.isoCode == iso) {
                if (m_onPicked)
                    m_onPicked(country);
                return;
            }
    });
    refill(QString());
}

void IntroCountryPickerSheet::refill(const QString& query)
{
    m_list->clear();
    for (const IntroCountry& country : AppIntroSelectCountryS2Controller::searchCountries(query)) {
        // The flag as an icon of 20 pixels, drawn from the emoji.
        QPixmap flag(kCountryFlagSize * 2, kCountryFlagSize * 2);
        flag.setDevicePixelRatio(2);
        flag.fill(Qt::transparent);
        {
            QPainter painter(&flag);
            painter.setFont(countryFlagFont(kCountryFlagSize - 3));
            painter.drawText(QRect(0, 0, kCountryFlagSize, kCountryFlagSize), Qt::AlignCenter, country.flag);
        }
        auto* row = new QListWidgetItem(QIcon(flag), country.name, m_list);
        row->setData(Qt::UserRole, country.isoCode);
        row->setSizeHint(QSize(0, countryUnits(40)));
    }
}

QSize IntroCountryPickerSheet::sizeHint() const
{
    return {countryUnits(360), kCountryPickerHeight};
}

void openIntroCountryPicker(const std::shared_ptr<AppIntroSelectCountryS2Controller>& controller, QWidget* context)
{
    RoundedSheetOptions options;
    options.backgroundColor = AppColors::instance().cardSurface;
    options.radius = customSizeScaler(15);
    options.floating = ScreenSizeUtils::opensFloatingSheets();
    const int windowHeight = context && context->window() ? context->window()->height() : 0;
    if (windowHeight > 0)
        options.maxHeightFactor = std::min(1.0, qreal(kCountryPickerHeight) / windowHeight);
    std::weak_ptr<AppIntroSelectCountryS2Controller> weak = controller;
    BottomSheetUtils::openRoundedBottomSheetRoute(
        nullptr,
        [weak](const fw::RouteContext& ctx) -> QWidget* {
            auto* sheet = new IntroCountryPickerSheet([weak, handle = ctx.dialog()](const IntroCountry& country) {
                if (auto c = weak.lock())
                    c->selectCountry(country);
                handle.close();
            });
            sheet->setFixedHeight(kCountryPickerHeight);
            return sheet;
        },
        std::move(options));
}
