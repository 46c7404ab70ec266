// The app-configuration editor: one working copy of the configuration every installation syncs
// from the back end, changed section by section and written back by "Save All".
//
// A load that fails keeps the configuration that was shown (or, before any load succeeded,
// offers no save): saving the built-in defaults over the real record would reset every
// installation. A save writes only the sections changed since the last load or save, so a
// section another operator changed meanwhile, or one this program does not know, stays as the
// back end holds it.
#pragma once

#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_host.h"
#include "app/modules/web/admin/manage_app_config/mixins/app_config_dropdown_options_mixin.h"
#include "app/modules/web/admin/manage_app_config/mixins/app_config_product_categories_mixin.h"
#include "app/modules/web/admin/manage_app_config/mixins/app_config_units_mixin.h"
#include "app/modules/web/admin/manage_app_config/models/app_config_sections.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>

class ControllerDialogs;

class ManageAppConfigController : public ManageAppConfigHost,
                                  public AppConfigDropdownOptionsMixin,
                                  public AppConfigUnitsMixin,
                                  public AppConfigProductCategoriesMixin {
public:
    // `openSection`: a section key to open once the first load has ended (blank: none).
    // `imagePicker`: where category pictures are picked (none: the program's file chooser).
    ManageAppConfigController(std::shared_ptr<ControllerDialogs> dialogs, QString openSection = QString(),
                              std::shared_ptr<ImagePickerSource> imagePicker = {});
    ~ManageAppConfigController() override;

    bool configExists = false;
    fw::Rx<int> selectedSectionIndex{0};
    fw::Rx<bool> isLoading{false};
    fw::Rx<bool> isSaving{false};
    fw::Rx<bool> forceLogoutEnabled{false};
    // True once a load has given the editor a configuration it may save over.
    fw::Rx<bool> canSave{false};
    // The last apply error of a JSON section, by key.
    fw::Rx<std::map<QString, QString>> jsonErrors;

    QCoro::Task<void> loadConfig();
    // Asks before discarding unsaved changes, then loads.
    QCoro::Task<void> reloadFromServer();
    QCoro::Task<void> saveConfig();

    AppConfigSectionDef selectedSection() const;
    void selectSection(int index);
    void selectSectionByKey(const QString& key);
    void setForceLogout(bool enabled);

    // The text of a JSON section's editor; a change marks the configuration as changed and drops
    // the section's error.
    QString jsonText(const QString& key) const;
    void setJsonText(const QString& key, const QString& text);
    // Parses the section's text into the configuration; true when applied.
    bool applyJsonSection(const QString& key, bool silent = false);
    void formatJsonSection(const QString& key);

    // The list a list section edits (one of the seven choice lists); empty for any other key.
    jsonio::JsonList listForSection(const QString& key) const;
    // A new item: on an empty list an id, an empty name and show order 0; otherwise the last
    // item's keys with its texts, numbers and switches blanked, under a fresh id.
    void addListItem(const QString& key);
    // An index outside the list changes nothing. `redraw` false: a keystroke in the field's own
    // input, which must keep its focus (the panel is not drawn again).
    void updateListItemField(const QString& key, int index, const QString& field, const boost::json::value& value,
                             bool redraw = true);
    void removeListItem(const QString& key, int index);
    void addOnboardingSlide();
    void updateOnboardingField(int index, const QString& field, const QString& value, bool redraw = true);
    void removeOnboardingSlide(int index);
    void setOtpForRole(const QString& role, bool enabled);

    // The JSON body of a save: the changed sections and lists and the sign-out switch (the whole
    // configuration when the record is created).
    boost::json::object bodyForSave() const;

protected:
    void onInit() override;
    void onClose() override;

private:
    void hydrateEditorsFromConfig();
    void syncJsonControllerFromConfig(const QString& key);
    void flushCurrentJsonSection();
    bool validateBeforeSave();
    void setError(const QString& key, const QString& error);
    void clearError(const QString& key);
    // Puts a configuration read from or written to the back end into the editor.
    void adopt(AppConfig loaded, bool exists);
    jsonio::JsonList* editedList(const QString& key);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::optional<QString> m_pendingSectionKey;
    std::map<QString, QString> m_jsonTexts;
    // The sections' texts as last filled from a configuration read from or written to the back end.
    std::map<QString, QString> m_filledTexts;
    // The list sections as last read from or written to the back end.
    jsonio::Object m_filledLists;
};
