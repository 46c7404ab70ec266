#include "app/core/ui/web_title_manager.h"

#include "app/core/ui/host_page_document.h"
#include "app/core/utils/app_plateform.h"
#include "framework/clock.h"

const QString WebTitleManager::kBaseTitle = QStringLiteral("Morvessa");
const QString WebTitleManager::kRestColor = QStringLiteral("#21283A");
const QString WebTitleManager::kBlinkBright = QStringLiteral("#22c55e");
const QString WebTitleManager::kBlinkDim = QStringLiteral("#16a34a");

namespace {

struct WebTitleState {
    int count = 0;
    fw::Timer blink;
    bool phase = true;
};

WebTitleState& webTitleState()
{
    static WebTitleState state;
    return state;
}

void setHostThemeColor(const QString& color)
{
    if (AppPlateform::isMobilePlateform)
        return;
    HostPageDocument& document = HostPageDocument::current();
    const QString name = QStringLiteral("theme-color");
    HostPageElement* meta = document.findByName(QStringLiteral("meta"), name);
    if (!meta) {
        HostPageElement created{QStringLiteral("meta"), {}};
        created.setAttribute(QStringLiteral("name"), name);
        meta = document.appendToHead(std::move(created));
    }
    if (meta)
        meta->setAttribute(QStringLiteral("content"), color);
}

} // namespace

void WebTitleManager::updateNotificationCount(int count)
{
    if (AppPlateform::isMobilePlateform)
        return;
    WebTitleState& state = webTitleState();
    state.count = count;
    HostPageDocument::current().setTitle(count < 1 ? kBaseTitle : QStringLiteral("(%1) %2").arg(count).arg(kBaseTitle));
    state.blink.cancel();
    state.blink = {};
    if (count < 1) {
        setHostThemeColor(kRestColor);
        return;
    }
    setHostThemeColor(kBlinkBright);
    state.phase = true;
    state.blink = fw::Clock::instance().every(fw::Millis(kBlinkPeriodMs), nullptr, [] {
        WebTitleState& s = webTitleState();
        s.phase = !s.phase;
        setHostThemeColor(s.phase ? kBlinkBright : kBlinkDim);
    });
}

int WebTitleManager::count()
{
    return webTitleState().count;
}
