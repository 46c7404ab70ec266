/*
 * Puts a line edit and a picker button into a card that paints its own border. The text lives in
 * the caller's form field: typing reaches it through the binding, while a picked emoji is set on
 * the field by the coroutine pickInto(). Focus changes of the line edit are watched, because the
 * border drawn around it depends on them.
 */
#include "app/custom_widgets/emoji/category_emoji_picker_field.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/emoji/pakistani_food_emoji_picker_dialog.h"
#include "app/custom_widgets/fields/field_base.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/form_bindings.h"
#include "app/theme/theme_state.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace category_emoji_field_detail {

const kitcards::ModeColor kBorderGrey{QColor(0xCBD5E1), QColor(0x475569)};
const kitcards::ModeColor kForeground{QColor(Qt::black), QColor(0xFFFFFF)};

// Turns a design length into whole pixels, rounded to the nearest: 27.6 gives 28.
int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// Takes the widget as a QPointer and the text by value, because both must outlast the wait for the
// picker. `field` may be touched only after the check on `view`.
QCoro::Task<void> pickInto(QPointer<CategoryEmojiPickerField> view, fw::FormField* field, QString current)
{
    auto opened = PakistaniFoodEmojiPickerDialog::show(view, std::move(current));
    const std::optional<QString> chosen = co_await std::move(opened);
    // The field lives as long as its widget; a widget gone means nothing to fill.
    if (!view || !chosen)
        co_return;
    field->text.set(*chosen);
}

} // namespace category_emoji_field_detail

CategoryEmojiPickerField::CategoryEmojiPickerField(fw::FormField& field, CategoryEmojiPickerOptions options, QWidget* parent)
    : kitcards::ThemedCard({}, parent),
      m_field(field),
      m_options(std::move(options))
{
    using namespace category_emoji_field_detail;
    setObjectName(m_options.name);
    setAccessibleName(m_options.labelText);
    // This changes the caller's form field itself, overriding a required flag set before.
    m_field.setRequired(false);
    setFixedWidth(scaled(m_options.width));

    auto* row = new QHBoxLayout(this);
    const QMargins& pad = m_options.contentPadding;
    // Under the box, as under every box-style field, the room of an empty error line.
    row->setContentsMargins(scaled(pad.left()), scaled(pad.top()), scaled(pad.right()), scaled(pad.bottom()) + errorLineHeight());
    row->setSpacing(0);

    m_input = new QLineEdit(this);
    m_input->setObjectName(m_options.name + QStringLiteral("Input"));
    m_input->setFrame(false);
    m_input->setAlignment(Qt::AlignCenter);
    m_input->setPlaceholderText(m_options.hintText);
    m_input->setTextMargins(0, 0, 0, 0);
    m_input->setFont(kitcards::cardFont(22, 400));
    // Lets the line edit shrink into the room left over. Of the default width of 80, the padding
    // takes 12 and the button 28, leaving 40 design units for the text.
    m_input->setMinimumWidth(1);
    m_input->setMinimumHeight(int(std::ceil(customSizeScaler(22) * 1.1)));
    m_input->installEventFilter(this);
    row->addWidget(m_input, 1);

    m_picker = new QToolButton(this);
    m_picker->setObjectName(m_options.name + QStringLiteral("Picker"));
    m_picker->setAutoRaise(true);
    m_picker->setCursor(Qt::PointingHandCursor);
    m_picker->setAccessibleName(QStringLiteral("Pick emoji"));
    m_picker->setFixedSize(scaled(28), scaled(28));
    constexpr auto kSmile = static_cast<MaterialIcon>(0xe813);
    auto* smile = new kitcards::GlyphIcon(kSmile, 18, {AppColors::primary(), AppColors::primary()}, m_picker);
    // The glyph lies on top of the button and would otherwise take the clicks meant for it.
    smile->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centred by hand, as the button has no layout: an 18 wide glyph in a 28 wide button starts at
    // 5.
    smile->move((m_picker->width() - smile->width()) / 2, (m_picker->height() - smile->height()) / 2);
    QObject::connect(m_picker, &QToolButton::clicked, this, [this] { openPicker(); });
    row->addWidget(m_picker, 0, Qt::AlignVCenter);

    m_binding = fw::bindText(m_field, m_input);
    // Called here because it needs m_input, and because a virtual call from the base constructor
    // would not reach this override.
    themeChanged();
}

CategoryEmojiPickerField::~CategoryEmojiPickerField() = default;

// Used for the bottom margin and again when painting the box. Both must take the same height, or
// the text no longer sits in the middle of the box.
int CategoryEmojiPickerField::errorLineHeight()
{
    return QFontMetrics(kit::FieldTextStyles::current().error.font()).height();
}

void CategoryEmojiPickerField::themeChanged()
{
    // The typed text takes the palette's foreground colour of the mode in force.
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::Text, category_emoji_field_detail::kForeground.now());
    palette.setColor(QPalette::Base, Qt::transparent);
    m_input->setPalette(palette);
}

void CategoryEmojiPickerField::openPicker()
{
    fw::spawn(
        category_emoji_field_detail::pickInto(QPointer<CategoryEmojiPickerField>(this), &m_field, m_field.text.value().trimmed()),
        QStringLiteral("categoryEmoji.pick"));
}

bool CategoryEmojiPickerField::eventFilter(QObject* watched, QEvent* event)
{
    // The focus belongs to the line edit, so this widget has to be told to redraw its border. The
    // event is then passed on untouched.
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return kitcards::ThemedCard::eventFilter(watched, event);
}

void CategoryEmojiPickerField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_input->hasFocus();
    const qreal width = focused ? customSizeScaler(1) : 1;
    const QColor border = focused ? kit::FieldBaseColors::current().focusedBorder
                                  : m_options.borderColor.value_or(category_emoji_field_detail::kBorderGrey).now();
    // A pen is centred on its path, so the box moves in by half the line width to keep the border
    // whole: a 1 px line on an 80 px wide widget runs from 0.5 to 79.5. The bottom edge also stays
    // above the error line's room.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2 - errorLineHeight());
    const qreal radius = customSizeScaler(10);
    painter.setPen(QPen(border, width));
    painter.drawRoundedRect(box, radius, radius);
}
