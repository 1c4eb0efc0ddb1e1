/*
 * Opens a drop-down by clicks, picks from its list and sets its value directly, comparing the
 * value, the caption and the reported changes. The open list is a child of the drop-down that
 * exists only while it is shown, so the tests look it up by name each time they need its rows.
 */
#include "platform/text/Text.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/ScrollView.h"
#include "tests/support/DropdownFixture.h"
#include "tests/support/PointerTest.h"

namespace Testing {
namespace {

using namespace Orvid;

class DropdownTest : public PointerTest {
protected:
    // The base has to be set up first, since the drop-down is shown on the screen it prepares.
    void SetUp() override {
        PointerTest::SetUp();
        choice = Show(ChoiceOfArms).GetComponent<UI::Dropdown>();
        choice->onValueChanged.Add([this](int value) { picked.push_back(value); });
    }

    std::string Caption() const {
        return choice->Owner().GetTransform().Find("Label")->Owner().GetComponent<Vexo::Text>()->GetText();
    }

    // The rows of the open list, the template's item first.
    std::vector<SceneObject*> Rows() const {
        // A closed drop-down has no such child, which gives an empty result.
        const Transform* list = choice->GetTransform().Find("Dropdown List");
        if (!list) return {};
        const Transform& content = *list->Owner().GetComponent<UI::ScrollView>()->m_Content;
        std::vector<SceneObject*> rows;
        for (int child = 0; child < content.ChildCount(); ++child) rows.push_back(&content.GetChild(child).Owner());
        return rows;
    }

    Handle<UI::Dropdown> choice;
    std::vector<int> picked;
};

TEST_F(DropdownTest, AClickOpensTheRowsBelowTheTemplateItemAndAPickChoosesAndCloses) {
    EXPECT_EQ(Caption(), "Sword");
    Click(Centre);
    ASSERT_TRUE(choice->IsExpanded());
    const std::vector<SceneObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    // The template's item stays inactive as the first child, so row n shows option n - 1, and the
    // third row clicked below picks value 2.
    EXPECT_FALSE(rows[0]->ActiveSelf());
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(rows[row]->ActiveInHierarchy());
        EXPECT_EQ(rows[row]->GetTransform().Find("Item Label")->Owner().GetComponent<Vexo::Text>()->GetText(),
                  choice->Options()[row - 1].text);
        EXPECT_EQ(rows[row]->GetComponent<UI::Toggle>()->IsOn(), row == 1);
    }
    // Rows of 40 from the top of the list, which hangs from 20 below the middle.
    EXPECT_THAT(MiddleOf(*rows[3]), IsNear(Centre - Vector2(0, 20 + 40 * 2 + 20), 0.01f));

    // The pick removes the list, so the pointers in rows must not be used after this click.
    Click(MiddleOf(*rows[3]));
    EXPECT_EQ(choice->Value(), 2);
    EXPECT_EQ(picked, std::vector{2});
    EXPECT_EQ(Caption(), "Bow");
    EXPECT_FALSE(choice->IsExpanded());
    EXPECT_EQ(choice->GetTransform().Find("Dropdown List"), nullptr);

    // A second click on the drop-down closes what the first opened.
    Click(Centre);
    Click(Centre);
    EXPECT_FALSE(choice->IsExpanded());
    Frames();
    EXPECT_EQ(choice->GetTransform().Find("Dropdown List"), nullptr);
}

// With three options a value is held within 0 to 2. The second input equals what is already held
// and the fourth is clamped to 2, so five calls make four reports: 2, 0, 2, 1.
TEST_F(DropdownTest, TheValueStaysAmongTheOptionsAndEachChangeIsReported) {
    for (const auto& [input, held] : {std::pair{5, 2}, {2, 2}, {-3, 0}, {INT_MAX, 2}, {1, 1}}) {
        choice->SetValue(input);
        EXPECT_EQ(choice->Value(), held) << input;
    }
    EXPECT_EQ(picked, (std::vector{2, 0, 2, 1}));
    EXPECT_EQ(Caption(), "Shield");
    // Replacing the options moves the value without reporting it.
    choice->ClearOptions();
    EXPECT_EQ(choice->Value(), 0);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(picked.size(), 4u);
    choice->AddOptions({"Axe"});
    EXPECT_EQ(Caption(), "Axe");

    // Without a template the click has nothing to build the list from, and has to end in a single
    // logged error.
    choice->templateRect = {};
    Click(Centre);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("has no template")));
}

}  // namespace
}  // namespace Testing
