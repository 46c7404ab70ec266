#include "app/shell/root_window.h"

#include "app/core/services/fcm_token_sync.h"
#include "app/custom_widgets/bars/connectivity_page_frame.h"
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/loader_overlay.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/window_size.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

RootWindow::RootWindow(QWidget* parent) : QWidget(parent), m_navigator(std::make_unique<fw::Navigator>())
{
    setObjectName(QStringLiteral("rootWindow"));
    setWindowTitle(QStringLiteral("Morvessa"));
    setMinimumSize(800, 560);
    resize(1280, 800);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_host = new fw::OverlayHost(m_navigator.get(), this);
    layout->addWidget(m_host);
    installToastCard(*m_host);
    m_host->setPageFrame(&connectivityPageFrame);
    m_host->installFeedbackSink();
    installLoaderOverlay(*m_host);
    fw::Navigator::setRoot(m_navigator.get());
    m_pushTokenObserver = std::make_unique<FcmTokenRouteObserver>(*m_navigator);
    m_navigationObserver = std::make_unique<NavigationObserver>(*m_navigator, *m_host);
    fw::windowSize().watch(this);
}

RootWindow::~RootWindow()
{
    m_pushTokenObserver.reset();
    m_navigationObserver.reset();
    // The host goes first, while the navigator it watches still exists; then the routes close.
    delete m_host;
    m_host = nullptr;
}

void RootWindow::setNotice(const QString& text)
{
    if (text.isEmpty()) {
        delete m_notice;
        m_notice = nullptr;
        return;
    }
    if (!m_notice) {
        m_notice = new QLabel;
        m_notice->setObjectName(QStringLiteral("startupNotice"));
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
        m_notice->setContentsMargins(48, 48, 48, 48);
        m_host->addPassThroughLayer(m_notice);
    }
    m_notice->setText(text);
}
