// The status tab settings screen's controller: which status tabs the order board shows, per
// channel, for the default business and the signed-in role. It edits a copy of the built-in tab
// table with the stored choices laid over it, and stores the whole table on Save.
//
// Stored choices are paired with the built-in tabs by their ids, never by position: a role that
// sees fewer top tabs than the table holds (a rider sees only home delivery) must get its own
// choices back, not those of whichever tab happens to stand at the same place.
#pragma once

#include "app/core/constants/app_enums.h"

#include "app/base/json/json_map.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

class ChangeSecondLevelTabsController : public BaseController {
public:

    // `closeWithResult` closes the screen with {"result": true} after a confirmed Save.
    ChangeSecondLevelTabsController(std::shared_ptr<ControllerDialogs> dialogs, std::function<void()> closeWithResult);

    fw::Rx<jsonio::JsonMap> orderTabs;
    fw::Rx<QString> selectedOrderType{OrderChannel::offline};

    // The built-in table with the stored "isSelected" choices copied in (matched by the top tab's
    // and the status tab's ids), cut down to `role`.
    static jsonio::Object compareBothMaps(const jsonio::Object& stored, jsonio::Object builtIn, const QString& role);

    void load();
    void changeNotificationType(const QString& channel);
    void toggleTab(const QString& channel, const QString& topTabId, const QString& statusId);
    // Save: asks for confirmation, then stores and closes.
    QCoro::Task<void> getUpdatedNotifications();
    static void saveOrderTabsToPrefs(const jsonio::JsonMap& tabs);
    // What Save does once confirmed.
    void confirmSave();

protected:
    void onReady() override;

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::function<void()> m_closeWithResult;
};
