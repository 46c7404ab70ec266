/*
 * Wraps route page factories so that an exception thrown while a page is built turns into a widget
 * showing the error. The routes are first collected in a temporary table, then each entry is
 * copied into the real one with its factory replaced by a guarded one. When a guarded factory
 * catches a throw, it logs and reports the error and returns the error view, which recolours
 * itself on theme changes.
 */
#include "app/shell/build_error_view.h"

#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/routes.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <exception>

BuildErrorView::BuildErrorView(const QString& error, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("buildErrorView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->addStretch(1);
    // The toolkit's error view: the error's own text, nothing more.
    auto* text = new QLabel(error);
    text->setObjectName(QStringLiteral("buildErrorText"));
    // Plain text keeps markup-like characters in an error, such as "<int>", visible instead of
    // having them read as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
    applyInk();
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) {
        applyInk();
        update();
    });
}

void BuildErrorView::applyInk()
{
    // The same two colours as in paintEvent, in the opposite order, so the text contrasts with the
    // page in either theme. Change both places together.
    const QColor ink = resolveColor(QColor::fromRgb(0xF8FAFC), QColor::fromRgb(0x0F172A));
    for (QLabel* label : findChildren<QLabel*>()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ink);
        label->setPalette(palette);
    }
}

void BuildErrorView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), resolveColor(QColor::fromRgb(0x0F172A), QColor::fromRgb(0xF8FAFC)));
}

namespace {

// The returned factory holds its own copies of the page factory and the path, because it runs long
// after the staged entry is gone. Only what is thrown during page(ctx) is caught; a throw from the
// finished page's later events does not pass through here.
fw::PageFactory guardedPageFactory(fw::PageFactory page, QString path)
{
    return [page = std::move(page), path](const fw::RouteContext& ctx) -> QWidget* {
        try {
            return page(ctx);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            const QString text = fw::describeError(error);
            qCWarning(lcStartup).noquote() << QStringLiteral("[MORVESSA_TRACE] build error view: ") + text;
            fw::reportUnhandledError(QStringLiteral("build ") + path, error);
            return new BuildErrorView(text);
        }
    };
}

} // namespace

void installRoutesWithErrorViews(fw::RouteTable& table, const std::function<void(fw::RouteTable&)>& installRoutes)
{
    // Calling an empty std::function would throw, so the table is left as it was.
    if (!installRoutes)
        return;
    fw::RouteTable staged;
    installRoutes(staged);
    for (fw::RouteEntry entry : staged.entries()) {
        entry.page = guardedPageFactory(std::move(entry.page), entry.path);
        table.add(std::move(entry));
    }
    // The unknown route is kept apart from entries(), so it needs its own wrapping. With none
    // staged, the one already in the target table stays.
    if (const fw::RouteEntry* unknown = staged.unknownRoute()) {
        fw::RouteEntry entry = *unknown;
        entry.page = guardedPageFactory(std::move(entry.page), entry.path);
        table.setUnknownRoute(std::move(entry));
    }
}
