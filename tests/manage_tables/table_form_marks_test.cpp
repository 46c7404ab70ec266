// The table form as the owner sees it: every field a save refuses empty carries the red " *"
// beside its caption, the drop-downs as well as the typed fields, and the optional switch none.
#include "app/custom_widgets/forms/kit_form.h"
#include "app/modules/manage_tables/shared/views/table_form_section.h"
#include "app/modules/manage_tables/web/controllers/manage_tables_web_controller.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace table_form_marks_test {

class TableFormMarks : public testsupport::ScreenTest {
protected:
    // Whether the caption <name>Label has a shown " *" beside it (in the same holder).
    bool marked(const QString& name)
    {
        auto* caption = find<QLabel>(name + QStringLiteral("Label"));
        for (QLabel* l : caption->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l != caption && l->text() == QStringLiteral(" *") && l->isVisible())
                return true;
        return false;
    }
};

TEST_F(TableFormMarks, EveryRequiredFieldCarriesTheMarkAndOnlyThose)
{
    ManageTablesWebController c({}, Business{});
    // A drop-down that may stay empty, beside them, must not be marked.
    fw::FormField optionalKind;
    optionalKind.setChoices({{QStringLiteral("A"), QStringLiteral("Any")}});
    kit::FormSection extra;
    extra.rows = {kit::choiceRow(optionalKind, QStringLiteral("optionalKind"), QStringLiteral("Kind"))};
    kit::FormSetup setup{.names = QStringLiteral("tableForm"), .look = kit::FormLook::SheetBody};
    setup.sections = {tableFormSection(c), extra};
    showPage([&setup] { return kit::form(std::move(setup)); });
    settle();
    struct Case {
        const char* name;
        bool required;
    };
    for (const Case& k : {Case{"tableName", true}, Case{"tableCapacity", true}, Case{"tableType", true},
                          Case{"tableFloorNumber", true}, Case{"tableActiveStatus", true}, Case{"optionalKind", false}}) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(marked(QString::fromLatin1(k.name)), k.required);
    }
    // The caption's own text stays plain: the mark is drawn apart from it.
    EXPECT_EQ(find<QLabel>(QStringLiteral("tableTypeLabel"))->text(), QStringLiteral("Table Type"));
    screenshot(QStringLiteral("table_form_required_marks"));
}

} // namespace table_form_marks_test
