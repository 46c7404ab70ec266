#include "app/custom_widgets/fields/typed_fields.h"

#include "app/base/date_pattern.h"
#include "app/base/typed_value.h"
#include "app/custom_widgets/fields/field_base.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/windows/popup_windows.h"
#include "framework/business_day.h"
#include "framework/form_field.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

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

// What ties the kit's text field to the caller's field. The text field edits a field of its own
// (`box`): what the person typed, as typed. Each edit writes the caller's field through `read`
// (the value once read, else the typed text for its rule to refuse); a value the caller's field
// gets from elsewhere (the controller, a pick) shows in the box as `shown` formats it. The caller's
// error, enabled state and focus requests reach the box, and Enter in the box reaches the caller.
struct TypedBoxBinding {
    explicit TypedBoxBinding(fw::FormField& f) : field(f), alive(f.aliveToken()) { box.setRequired(f.isRequired()); }

    fw::FormField& field;
    std::weak_ptr<const bool> alive;
    fw::FormField box;
    bool writing = false; // the caller's field is being written from the box
    bool showing = false; // the box is being written from the caller's field
    fw::SubscriptionBag subscriptions;
    std::function<QString(const QString&)> shown;
    std::function<QString(const QString&)> read;

    fw::FormField* live() const
    {
        auto flag = alive.lock();
        return flag && *flag ? &field : nullptr;
    }

    void wire()
    {
        auto show = [this](const QString& value) {
            if (writing)
                return;
            showing = true;
            box.text.set(shown(value));
            showing = false;
        };
        show(field.text.value());
        subscriptions += field.text.subscribe(show);
        subscriptions += box.text.subscribe([this](const QString& typed) {
            fw::FormField* f = live();
            if (!f || showing)
                return;
            writing = true;
            f->input(read(typed));
            writing = false;
            // A shown refusal follows the text: mended, it goes at once.
            if (!f->error.value().isEmpty())
                f->validate();
        });
        box.error.set(field.error.value());
        subscriptions += field.error.subscribe([this](const QString& message) { box.error.set(message); });
        box.enabled.set(field.enabled.value());
        subscriptions += field.enabled.subscribe([this](bool on) { box.enabled.set(on); });
        subscriptions += field.onFocusRequest([this] { box.requestFocus(); });
        box.relaySubmissionsTo(field);
    }

    // Leaving a box that holds something unreadable says so at once.
    void judgeOnLeaving(QLineEdit* edit)
    {
        if (!edit)
            return;
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] {
            if (fw::FormField* f = live(); f && !f->text.value().trimmed().isEmpty())
                f->validate();
        });
    }
};

struct TypedDateField::Binding : TypedBoxBinding {
    using TypedBoxBinding::TypedBoxBinding;
};

struct TypedTimeField::Binding : TypedBoxBinding {
    using TypedBoxBinding::TypedBoxBinding;
};

namespace {

// The text field a typed field is drawn as, under its label, bound to what it edits; the
// field is judged when the person leaves it.
TextInputField* placeBox(QWidget* owner, TypedBoxBinding& binding, const QString& name, const QString& label, const QString& hint,
                         std::function<QWidget*(QWidget*)> suffix)
{
    TextInputOptions o;
    o.name = name;
    o.labelText = label;
    o.showLabel = !label.isEmpty();
    o.hintText = hint;
    if (suffix)
        o.suffixIcon = std::move(suffix);
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* box = new TextInputField(binding.box, std::move(o), owner);
    column->addWidget(box);
    binding.judgeOnLeaving(box->input());
    return box;
}

} // namespace

TypedDateField::TypedDateField(fw::FormField& field, TypedDateOptions options, QWidget* parent)
    : QWidget(parent),
      m_binding(std::make_unique<Binding>(field)),
      m_options(std::move(options))
{
    setObjectName(m_options.name + QStringLiteral("Row"));
    if (m_options.displayFormat.isEmpty())
        m_options.displayFormat = m_options.month ? QStringLiteral("MMMM yyyy") : QStringLiteral("dd MMM yyyy");
    const bool month = m_options.month;
    m_binding->shown = [this](const QString& value) { return shown(value); };
    m_binding->read = [month](const QString& text) {
        const typed::Reading<QDate> day = month ? typed::readMonth(text) : typed::readDate(text);
        return day.value ? day.value->toString(Qt::ISODate) : text.trimmed();
    };
    m_binding->wire();

    m_box =
        placeBox(this, *m_binding, m_options.name, m_options.label,
                 m_options.hint.isEmpty() ? QStringLiteral("Select date") : m_options.hint, [this](QWidget* frame) -> QWidget* {
                     m_button = iconButton(MaterialIcon::calendarToday, m_options.name + QStringLiteral("CalendarButton"), frame);
                     connect(m_button, &QToolButton::clicked, this, [this] { openCalendar(); });
                     return m_button;
                 });
    m_edit = m_box->input();
}

TypedDateField::~TypedDateField()
{
    // The box goes before the field it edits.
    delete m_box;
}

QString TypedDateField::shown(const QString& value) const
{
    const QDate day = QDate::fromString(value, Qt::ISODate);
    return day.isValid() ? day.toString(m_options.displayFormat) : value;
}

void TypedDateField::openCalendar()
{
    fw::FormField* field = m_binding->live();
    if (!field || !field->enabled.value() || m_calendar)
        return;
    // The popup is a plain frame (no translucency), drawn alike with or without a compositor.
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(m_options.name + QStringLiteral("Calendar"));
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
    kit::placePopupUnder(popup, m_edit ? static_cast<QWidget*>(m_edit) : this);
    popup->show();
}

namespace {

// A tap on a read-only box opens its picker.
class TapPicks final : public QObject {
public:
    TapPicks(std::function<void()> pick, QObject* parent) : QObject(parent), m_pick(std::move(pick)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_pick)
            m_pick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_pick;
};

} // namespace

TypedTimeField::TypedTimeField(fw::FormField& field, TypedTimeOptions options, QWidget* parent)
    : QWidget(parent),
      m_binding(std::make_unique<Binding>(field))
{
    setObjectName(options.name + QStringLiteral("Row"));
    m_binding->shown = [](const QString& value) { return value; };
    m_binding->read = [](const QString& text) {
        const typed::Reading<QTime> at = typed::readTime(text);
        return at.value ? date_pattern::qt(*at.value, QStringLiteral("HH:mm")) : text.trimmed();
    };
    m_binding->wire();

    std::function<QWidget*(QWidget*)> pickButton;
    if (options.pick)
        pickButton = [name = options.name, pick = options.pick](QWidget* frame) -> QWidget* {
            QToolButton* button = iconButton(MaterialIcon::schedule, name + QStringLiteral("PickButton"), frame);
            QObject::connect(button, &QToolButton::clicked, button, [pick] { pick(); });
            return button;
        };
    m_box = placeBox(this, *m_binding, options.name, options.label, options.hint, std::move(pickButton));
    m_edit = m_box->input();
    if (options.pick && options.pickOnly) {
        m_edit->setReadOnly(true);
        m_edit->installEventFilter(new TapPicks(options.pick, m_edit));
    }
}

TypedTimeField::~TypedTimeField()
{
    delete m_box;
}

} // namespace kit
