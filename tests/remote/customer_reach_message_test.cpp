// The campaign message's two forms: what the user typed is escaped before it becomes markup and
// only the editor's four tags keep their meaning, so the plain form gives back the text typed;
// the manual send's text; and the editor's tag wrap.
#include "app/custom_widgets/fields/simple_rich_text_editor.h"
#include "app/modules/customer_reach/shared/controllers/customer_reach_message.h"

#include <gtest/gtest.h>

namespace customer_reach_message_test {

namespace msg = customer_reach_message;

// Each row is read as a chain: typed is turned into html, and that html is turned into plain. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct HtmlCase {
    const char* name;
    const char* typed;
    const char* html;
    const char* plain;
};

class MessageForms : public ::testing::TestWithParam<HtmlCase> {};

// The second conversion gets the actual output of the first, not the row's html, so a wrong markup
// can fail both checks. Both are EXPECTs, so one run reports the two results together.
TEST_P(MessageForms, EscapeTheTextAndKeepOnlyTheEditorTags)
{
    const QString html = msg::plainToSimpleHtml(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(html, QString::fromUtf8(GetParam().html));
    EXPECT_EQ(msg::htmlToPlainMessage(html), QString::fromUtf8(GetParam().plain));
}

// Plain differs from typed only where an editor tag was typed: bold vanishes and a break becomes a
// newline, so "<B>x</B><br />y" comes back as "x\ny". A typed "&nbsp;" has its ampersand escaped
// to "&amp;nbsp;" and must be decoded just once to read "&nbsp;" again.
INSTANTIATE_TEST_SUITE_P(
    Rows, MessageForms,
    ::testing::Values(HtmlCase{"TwoLines", "Hi\nthere", "<p>Hi<br/>there</p>", "Hi\nthere"},
                      HtmlCase{"BoldAndBreak", "<b>Hi</b><br/>50% off", "<p><b>Hi</b><br/>50% off</p>", "Hi\n50% off"},
                      HtmlCase{"ComparisonSurvives", "a < b and c > d", "<p>a &lt; b and c &gt; d</p>", "a < b and c > d"},
                      HtmlCase{"ScriptIsText", "<script>alert(1)</script>", "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>",
                               "<script>alert(1)</script>"},
                      HtmlCase{"ImageTagIsText", "<img src=x onerror=y>", "<p>&lt;img src=x onerror=y&gt;</p>", "<img src=x onerror=y>"},
                      HtmlCase{"AmpersandEntityStaysAnEntity", "Fish &nbsp; chips", "<p>Fish &amp;nbsp; chips</p>", "Fish &nbsp; chips"},
                      HtmlCase{"UpperCaseTagsAndSpacedBreak", "<B>x</B><br />y", "<p><b>x</b><br/>y</p>", "x\ny"},
                      HtmlCase{"Placeholder", "Hi {{name}}", "<p>Hi {{name}}</p>", "Hi {{name}}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomerReachMessage, ThePlainFormOfAnyTextWithoutTheEditorTagsIsTheTextItself)
{
    // "&lt; stays" guards the order of decoding. It is stored as "&amp;lt; stays"; if "&amp;" were
    // decoded before "&lt;", the text would end as "< stays".
    for (const char* typed : {"Rs. 500 & up", "\"quoted\" 'single'", "<<>>", "a<b", "tom & jerry <3", "&lt; stays"})
        EXPECT_EQ(msg::htmlToPlainMessage(msg::plainToSimpleHtml(QString::fromUtf8(typed))), QString::fromUtf8(typed)) << typed;
}

struct WizardCase {
    const char* name;
    const char* personalized;
    const char* plain;
    const char* customer;
    const char* image;
    const char* expected;
};

class WizardText : public ::testing::TestWithParam<WizardCase> {};

// A personalized text that is empty or all spaces falls back to the plain one, where every
// {{name}} is filled and an empty customer reads "Customer". The image link follows after a blank
// line, unless the text already contains it.
TEST_P(WizardText, UsesTheDeliveryTextElseFillsTheNameAndAddsTheImageOnce)
{
    const WizardCase& c = GetParam();
    EXPECT_EQ(msg::wizardMessage(QString::fromUtf8(c.personalized), QString::fromUtf8(c.plain), QString::fromUtf8(c.customer),
                                 QString::fromUtf8(c.image)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WizardText,
    ::testing::Values(WizardCase{"OwnText", "Hello Ayesha", "Hi {{name}}", "Ayesha", "", "Hello Ayesha"},
                      WizardCase{"SpacesUsePlain", "   ", "Hi {{name}}, {{name}}!", "Ayesha", "", "Hi Ayesha, Ayesha!"},
                      WizardCase{"NoName", "", "Hi {{name}}", "", "", "Hi Customer"},
                      WizardCase{"ImageAppended", "", "Hi", "A", "https://x/p.png", "Hi\n\nhttps://x/p.png"},
                      WizardCase{"ImageAlreadyThere", "See https://x/p.png", "", "A", "https://x/p.png", "See https://x/p.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// Equal start and end mean a bare cursor, and -1 for both stands for a field that never had one.
// An empty close is allowed, as for a line break.
struct WrapCase {
    const char* name;
    const char* text;
    int start;
    int end;
    const char* open;
    const char* close;
    const char* expected;
    int cursor;
};

class EditorWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(EditorWrap, PutsTheTagsAroundTheSelectionAndTheCursorAfterThem)
{
    const WrapCase& c = GetParam();
    const kit::TagWrap w = kit::wrapWithTags(QString::fromUtf8(c.text), c.start, c.end, QString::fromUtf8(c.open), QString::fromUtf8(c.close));
    EXPECT_EQ(w.text, QString::fromUtf8(c.expected));
    // The cursor lands at start plus the lengths of the open tag, the selection and the close tag:
    // for "Hi there" from 3 to 8 that is 3 + 3 + 5 + 4 = 15. With -1 the text is left alone and
    // the cursor stays -1.
    EXPECT_EQ(w.cursor, c.cursor);
}

INSTANTIATE_TEST_SUITE_P(Rows, EditorWrap,
                         ::testing::Values(WrapCase{"PlainCursor", "Hi", 2, 2, "<b>", "</b>", "Hi<b></b>", 9},
                                           WrapCase{"Selection", "Hi there", 3, 8, "<i>", "</i>", "Hi <i>there</i>", 15},
                                           WrapCase{"LineBreakBeforeSelection", "Hi there", 3, 8, "<br/>", "", "Hi <br/>there", 13},
                                           WrapCase{"NeverFocused", "Hi", -1, -1, "<b>", "</b>", "Hi", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace customer_reach_message_test
