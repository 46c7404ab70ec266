#include "app/custom_widgets/fields/typed_fields.h"

#include "app/base/typed_value.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/custom_widgets/fields/field_base.h"
#include "app/custom_widgets/visuals/material_icon.h"
#include "framework/business_day.h"
#include "framework/form_field.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

QLabel* captionOf(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name + QStringLiteral("Label"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(FieldTextStyles::current().outlinedFieldLabel.font());
    label->setContentsMargins(0, 0, 0, int(customSizeScaler(6)));
    return label;
}

QLabel* errorOf(const QString& name, QWidget* parent)
{
    auto* error = new QLabel(parent);
    error->setObjectName(name + QStringLiteral("Error"));
    error->setTextFormat(Qt::PlainText);
    error->setWordWrap(true);
    error->setFont(FieldTextStyles::current().error.font());
    QPalette p = error->palette();
    p.setColor(QPalette::WindowText, popDialogVariantLook(PopDialogVariant::Error).accent);
    error->setPalette(p);
    error->hide();
    return error;
}

QToolButton* iconButton(MaterialIcon icon, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFont(materialicons::font(int(customSizeScaler(18))));
    button->setText(QString(QChar(char16_t(icon))));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// What ties a line edit to its field: the field's text shown (as the owner formats it) unless the
// change came from typing, what is typed written through `read`, and the error under the box.
struct TypedLineBinding {
    explicit TypedLineBinding(fw::FormField& f) : field(f), alive(f.aliveToken()) {}
    fw::FormField& field;
    std::weak_ptr<const bool> alive;
    bool writing = false;
    fw::SubscriptionBag subscriptions;

    fw::FormField* live() const
    {
        auto flag = alive.lock();
        return flag && *flag ? &field : nullptr;
    }

    void wire(QLineEdit* edit, QLabel* error, std::function<QString(const QString&)> shown,
              std::function<QString(const QString&)> read)
    {
        QPointer<QLineEdit> editPtr(edit);
        QPointer<QLabel> errorPtr(error);
        auto show = [this, editPtr, shown](const QString& value) {
            if (!editPtr || writing)
                return;
            const QString text = shown(value);
            if (editPtr->text() != text)
                editPtr->setText(text);
        };
        show(field.text.value());
        subscriptions += field.text.subscribe(show);
        auto showError = [errorPtr](const QString& message) {
            if (!errorPtr)
                return;
            errorPtr->setText(message);
            errorPtr->setVisible(!message.isEmpty());
        };
        showError(field.error.value());
        subscriptions += field.error.subscribe(showError);
        edit->setEnabled(field.enabled.value());
        subscriptions += field.enabled.subscribe([editPtr](bool on) {
            if (editPtr)
                editPtr->setEnabled(on);
        });
        subscriptions += field.onFocusRequest([editPtr] {
            if (editPtr)
                editPtr->setFocus(Qt::OtherFocusReason);
        });
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, read](const QString& text) {
            fw::FormField* f = live();
            if (!f)
                return;
            writing = true;
            f->input(read(text));
            writing = false;
            // A shown refusal follows the text: mended, it goes at once.
            if (!f->error.value().isEmpty())
                f->validate();
        });
        // Leaving a box that holds something unreadable says so at once.
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] {
            if (fw::FormField* f = live(); f && !f->text.value().trimmed().isEmpty())
                f->validate();
        });
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] {
            if (fw::FormField* f = live())
                f->submitted();
        });
    }
};

struct TypedDateField::Binding : TypedLineBinding {
    using TypedLineBinding::TypedLineBinding;
};

struct TypedTimeField::Binding : TypedLineBinding {
    using TypedLineBinding::TypedLineBinding;
};

TypedDateField::TypedDateField(fw::FormField& field, TypedDateOptions options, QWidget* parent)
    : QWidget(parent),
      m_binding(std::make_unique<Binding>(field)),
      m_options(std::move(options))
{
    setObjectName(m_options.name + QStringLiteral("Row"));
    if (m_options.displayFormat.isEmpty())
        m_options.displayFormat = m_options.month ? QStringLiteral("MMMM yyyy") : QStringLiteral("dd MMM yyyy");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_options.label.isEmpty())
        column->addWidget(captionOf(m_options.label, m_options.name, this));
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(customSizeScaler(4)));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(m_options.name);
    m_edit->setPlaceholderText(m_options.hint.isEmpty() ? QStringLiteral("Select date") : m_options.hint);
    m_edit->setMinimumHeight(int(customSizeScaler(kFieldHeight)));
    m_button = iconButton(MaterialIcon::calendarToday, m_options.name + QStringLiteral("CalendarButton"), this);
    m_button->setMinimumHeight(int(customSizeScaler(kFieldHeight)));
    line->addWidget(m_edit, 1);
    line->addWidget(m_button);
    column->addLayout(line);
    m_error = errorOf(m_options.name, this);
    column->addWidget(m_error);

    const bool month = m_options.month;
    m_binding->wire(
        m_edit, m_error, [this](const QString& value) { return shown(value); },
        [month](const QString& text) {
            const typed::Reading<QDate> day = month ? typed::readMonth(text) : typed::readDate(text);
            return day.value ? day.value->toString(Qt::ISODate) : text.trimmed();
        });
    connect(m_button, &QToolButton::clicked, this, [this] { openCalendar(); });
}

TypedDateField::~TypedDateField()
{
    // The box goes after the binding: nothing it says on its way out reaches the field.
    QObject::disconnect(m_edit, nullptr, nullptr, nullptr);
}

QString TypedDateField::shown(const QString& value) const
{
    const QDate day = QDate::fromString(value, Qt::ISODate);
    return day.isValid() ? day.toString(m_options.displayFormat) : value;
}

void TypedDateField::openCalendar()
{
    fw::FormField* field = m_binding->live();
    if (!field || !m_edit->isEnabled())
        return;
    if (m_calendar)
        return;
    // The popup is a plain frame (no translucency), drawn alike with or without a compositor.
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(m_options.name + QStringLiteral("Calendar"));
    calendar->setGridVisible(false);
    const QDate held = QDate::fromString(field->text.value(), Qt::ISODate);
    const QDate today = m_options.today ? m_options.today() : fw::businessToday();
    calendar->setSelectedDate(held.isValid() ? held : today);
    calendar->setCurrentPage(calendar->selectedDate().year(), calendar->selectedDate().month());
    layout->addWidget(calendar);
    m_calendar = calendar;
    const bool month = m_options.month;
    connect(calendar, &QCalendarWidget::clicked, popup, [this, popup, month](QDate day) {
        if (fw::FormField* f = m_binding->live()) {
            if (month)
                day = QDate(day.year(), day.month(), 1);
            f->input(day.toString(Qt::ISODate));
            if (!f->error.value().isEmpty())
                f->validate();
        }
        popup->close();
    });
    connect(calendar, &QCalendarWidget::activated, calendar, &QCalendarWidget::clicked);
    popup->adjustSize();
    popup->move(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
    popup->show();
}

TypedTimeField::TypedTimeField(fw::FormField& field, TypedTimeOptions options, QWidget* parent)
    : QWidget(parent),
      m_binding(std::make_unique<Binding>(field))
{
    setObjectName(options.name + QStringLiteral("Row"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!options.label.isEmpty())
        column->addWidget(captionOf(options.label, options.name, this));
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(customSizeScaler(4)));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(options.name);
    m_edit->setPlaceholderText(options.hint);
    m_edit->setMinimumHeight(int(customSizeScaler(kFieldHeight)));
    line->addWidget(m_edit, 1);
    if (options.pick) {
        QToolButton* button = iconButton(MaterialIcon::schedule, options.name + QStringLiteral("PickButton"), this);
        button->setMinimumHeight(int(customSizeScaler(kFieldHeight)));
        connect(button, &QToolButton::clicked, this, [pick = options.pick] { pick(); });
        line->addWidget(button);
    }
    column->addLayout(line);
    m_error = errorOf(options.name, this);
    column->addWidget(m_error);
    m_binding->wire(
        m_edit, m_error, [](const QString& value) { return value; },
        [](const QString& text) {
            const typed::Reading<QTime> at = typed::readTime(text);
            return at.value ? at.value->toString(QStringLiteral("HH:mm")) : text.trimmed();
        });
}

TypedTimeField::~TypedTimeField()
{
    QObject::disconnect(m_edit, nullptr, nullptr, nullptr);
}

} // namespace kit
