/*
 * Runs the QR dialog as a loop: get a token for the table, show a popup with its link, wait for it
 * to close, and go round again only when it closed with the regenerate mark. The view sends no
 * requests; its buttons copy the link or close the dialog handle, and the closing value tells the
 * waiting coroutine what to do next. A failed generation or regeneration is told in a toast.
 */
#include "app/modules/manage_tables/shared/views/table_qr_dialog.h"

#include "app/base/qr_code.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "data/remote/v1/tables/table_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace table_qr_rules {

TokenStep afterLookup(bool succeeded, bool hasUsableToken)
{
    return succeeded && hasUsableToken ? TokenStep::Use : TokenStep::Generate;
}

} // namespace table_qr_rules

namespace table_qr_dialog {
namespace {

// The closing value that asks for a new code. The Regenerate button sends it as a QString inside a
// std::any, and showTableQrDialog reads the outcome as a QString and compares, so type and text
// must agree on both sides.
const QString kRegenerate = QStringLiteral("regenerate");
// The side of the code in logical pixels, before the screen's pixel ratio is applied.
constexpr int kCodePixels = 200;

// The theme's face writes an "x" between two figures as a multiplication sign (a contextual
// alternate); a link is shown and printed as its plain letters, for whoever types it rather
// than scans it.
QFont letterForLetter(QFont font)
{
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QLabel* plainLabel(const QString& text, QWidget* parent, theme::TextRole role)
{
    QLabel* l = kit::listing_card::text(text, role, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter);
    return l;
}

// The popup's content for one link. The link and the handle are copied into the button handlers
// and nothing updates them later, so a new link means a new view.
class TableQrView : public QWidget {
public:
    TableQrView(const QString& title, const QString& link, fw::DialogHandle handle)
    {
        setObjectName(QStringLiteral("tableQrDialog"));
        setMinimumWidth(320);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
        v->setSpacing(theme::space::l);
        QLabel* heading = plainLabel(title, this, theme::TextRole::SheetTitle);
        heading->setObjectName(QStringLiteral("tableQrTitle"));
        v->addWidget(heading);
        auto* code = new QLabel(this);
        code->setObjectName(QStringLiteral("tableQrImage"));
        code->setAlignment(Qt::AlignCenter);
        // When the link cannot be encoded the picture stays blank, while the link text and the
        // buttons still work.
        if (const std::optional<QrMatrix> matrix = qr_code::encode(link.toUtf8())) {
            const qreal ratio = devicePixelRatioF();
            // With a ratio of 1.5 the code is drawn for 300 device pixels; setting the ratio on
            // the pixmap makes Qt show it at about 200 logical ones instead of half as large
            // again.
            const int device = int(kCodePixels * ratio);
            QPixmap pixmap = QPixmap::fromImage(qr_code::render(*matrix, qr_code::modulePixelsFor(*matrix, device)));
            pixmap.setDevicePixelRatio(ratio);
            code->setPixmap(pixmap);
        }
        v->addWidget(code, 0, Qt::AlignHCenter);
        QLabel* linkLabel = plainLabel(link, this, theme::TextRole::Label);
        linkLabel->setObjectName(QStringLiteral("tableQrLink"));
        linkLabel->setFont(letterForLetter(linkLabel->font()));
        linkLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(linkLabel);
        v->addWidget(plainLabel(QStringLiteral("Guests scan to browse the menu and send orders to the kitchen. Payment is "
                                               "collected at the counter."),
                                this, theme::TextRole::Label));
        auto* row = new QHBoxLayout;
        row->setSpacing(theme::space::m);
        auto button = [this, row](const QString& text, const QString& name) {
            auto* b = new QPushButton(text, this);
            b->setObjectName(name);
            row->addWidget(b);
            return b;
        };
        QPushButton* copy = button(QStringLiteral("Copy link"), QStringLiteral("tableQrCopy"));
        QPushButton* regenerate = button(QStringLiteral("Regenerate"), QStringLiteral("tableQrRegenerate"));
        // Buttons join the row in the order they are made, so this gap pushes Close to the far
        // end.
        row->addStretch(1);
        QPushButton* close = kit::primaryButton(QStringLiteral("Close"), QStringLiteral("tableQrClose"), this);
        row->addWidget(close);
        v->addLayout(row);
        connect(copy, &QPushButton::clicked, this, [link] {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(link);
            fw::toastSuccess(QStringLiteral("Link copied"));
        });
        // Only closes with the mark. The request itself runs in showTableQrDialog, which is still
        // there after this view is gone.
        connect(regenerate, &QPushButton::clicked, this, [handle]() mutable { handle.close(std::any(kRegenerate)); });
        connect(close, &QPushButton::clicked, this, [handle]() mutable { handle.close(); });
    }
};

// The token the dialog shows, or none after telling why there is none.
QCoro::Task<std::optional<TableQrToken>> usableToken(QString businessId, QString tableId)
{
    auto looking = TableQrApi::getTokenForTable(tableId);
    const auto found = co_await std::move(looking);
    // Both the answer's data and the token inside it may be missing, so each is tested before the
    // slug is read.
    const bool usable = found.isSuccess() && found.data() && *found.data() && !(*found.data())->publicSlug.isEmpty();
    if (table_qr_rules::afterLookup(found.isSuccess(), usable) == table_qr_rules::TokenStep::Use)
        co_return **found.data();
    // A failed lookup also comes here, so its error is not shown; only a failure of this second
    // request reaches the manager.
    auto making = TableQrApi::generateToken(businessId, tableId);
    const auto made = co_await std::move(making);
    if (made.isFailure() || !made.data()) {
        fw::toastError(made.isFailure() ? made.error()->userMessage() : QStringLiteral("QR URL is empty"));
        co_return std::nullopt;
    }
    // The slug of a new token is not tested here; the caller tests the link itself, whichever way
    // the token came.
    co_return *made.data();
}

} // namespace
} // namespace table_qr_dialog

using namespace table_qr_dialog;

QCoro::Task<void> TableQrDialogs::showTableQrDialog(QString businessId, QString tableId, QString tableName)
{
    // Keeps this object alive while the dialog is open and requests run, even if the caller lets
    // go of it. It must therefore be owned by a shared_ptr, or shared_from_this throws.
    auto self = shared_from_this();
    const QString title = tableName.trimmed().isEmpty() ? QStringLiteral("Table QR Code") : QStringLiteral("QR — ") + tableName;
    // Each round looks the token up again, so the link shown after a regeneration comes from a new
    // lookup and not from the answer to regenerate.
    for (;;) {
        auto looking = usableToken(businessId, tableId);
        const std::optional<TableQrToken> token = co_await std::move(looking);
        if (!token)
            co_return;
        if (token->qrUrl.trimmed().isEmpty()) {
            fw::toastError(QStringLiteral("QR URL is empty"));
            co_return;
        }
        const QString link = token->qrUrl.trimmed();
        ScreenPopupOptions options;
        options.showCenter = true;
        options.disableAnimation = true;
        options.name = QStringLiteral("/tables/qr");
        const fw::DialogHandle handle = showScreenDesignInPopup(
            [title, link](const fw::RouteContext& ctx) -> QWidget* { return new TableQrView(title, link, ctx.dialog()); },
            options);
        const auto closed = handle.outcome<QString>();
        const fw::RouteOutcome<QString> outcome = co_await closed;
        // Close gives no value, so it ends the loop here like every outcome other than the
        // regenerate mark.
        if (!outcome.hasValue() || !outcome.value || *outcome.value != kRegenerate)
            co_return;
        auto asking = regenerate(tableId);
        // The result is not needed: after a failure the toast has told why, and the dialog opens
        // again with whatever token the next lookup gives.
        co_await std::move(asking);
    }
}

QCoro::Task<bool> TableQrDialogs::regenerate(QString tableId)
{
    auto making = TableQrApi::regenerateToken(tableId);
    const auto made = co_await std::move(making);
    if (made.isFailure()) {
        fw::toastError(made.error()->userMessage());
        co_return false;
    }
    fw::toastSuccess(QStringLiteral("QR regenerated"));
    co_return true;
}
