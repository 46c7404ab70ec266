// Two switches of one choice in one framed row of the kit's form: side by side where the frame
// is wide, one over the other where it is narrow, each switch still reaching its own field.
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "framework/form_bindings.h"
#include "framework/form_field.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace kit_form_switch_pair_test {

// Builds a form with one framed row whose two switches write to the fixture's two fields, shows it
// at a given width and reports where a named widget landed in the window. The fields outlive each
// form shown, so their values carry over until a test clears them.
class KitFormSwitchPair : public testsupport::ScreenTest {
protected:
    fw::FormField walkIn;
    fw::FormField defaultWalkIn;

    void showForm(int width)
    {
        // Filled in by the page builder through the reference capture and used right after
        // showPage, so the builder must have run by the time showPage returns.
        QWidget* holder = nullptr;
        showPage([&] {
            holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            kit::FormSetup setup;
            setup.names = QStringLiteral("pairForm");
            setup.look = kit::FormLook::SheetBody;
            kit::FormSection section;
            section.rows = {kit::framedSwitchesRow(
                kit::toggleRow(walkIn, QStringLiteral("leftSwitch"), QStringLiteral("Walk-in"), QStringLiteral("Phone optional")),
                kit::toggleRow(defaultWalkIn, QStringLiteral("rightSwitch"), QStringLiteral("Default"),
                               QStringLiteral("One per business")))};
            setup.sections = {section};
            column->addWidget(kit::form(std::move(setup), holder));
            column->addStretch(1);
            return holder;
        });
        // The width is fixed on the holder and not on the window, so the form is laid out at
        // exactly that width; settle comes before anyone reads geometry.
        holder->setFixedWidth(width);
        settle();
    }

    // Window coordinates make the two switches comparable even when they have different parents.
    // The named widget must exist.
    QRect placed(const QString& name)
    {
        QWidget* w = find<QWidget>(name);
        return QRect(w->mapTo(window(), QPoint(0, 0)), w->size());
    }
};

TEST_F(KitFormSwitchPair, TheSwitchesStandSideBySideInAWideFrameAndOneOverTheOtherInANarrowOne)
{
    struct Case {
        int width;
        bool sideBySide;
    };
    for (const Case& c : {Case{720, true}, Case{300, false}}) {
        SCOPED_TRACE(c.width);
        // The click at the end of a pass leaves defaultWalkIn on; without this reset the second
        // pass would start from that value.
        walkIn.input(QString());
        defaultWalkIn.input(QString());
        showForm(c.width);
        QWidget* frame = find<QWidget>(QStringLiteral("framedPair"));
        ASSERT_NE(frame, nullptr);
        auto* left = dynamic_cast<SwitchTile*>(find<QWidget>(QStringLiteral("leftSwitch")));
        auto* right = dynamic_cast<SwitchTile*>(find<QWidget>(QStringLiteral("rightSwitch")));
        ASSERT_TRUE(left && right);
        EXPECT_TRUE(frame->isAncestorOf(left) && frame->isAncestorOf(right));
        const QRect l = placed(QStringLiteral("leftSwitch"));
        const QRect r = placed(QStringLiteral("rightSwitch"));
        if (c.sideBySide) {
            // QRect::right() is left + width - 1: a switch at 0 that is 100 wide ends at 99, so
            // the other must start at 100 or later.
            EXPECT_GT(r.left(), l.right());
            EXPECT_EQ(r.top(), l.top());
        } else {
            EXPECT_EQ(r.left(), l.left());
            EXPECT_GT(r.top(), l.bottom());
        }
        // Each switch answers for its own field only.
        click(QStringLiteral("rightSwitch"));
        EXPECT_EQ(defaultWalkIn.text.value(), fw::switchText(true));
        EXPECT_TRUE(walkIn.text.value().isEmpty());
        EXPECT_TRUE(right->value());
        EXPECT_FALSE(left->value());
    }
}

} // namespace kit_form_switch_pair_test
