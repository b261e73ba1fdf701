// Typed text: the "text" and "right" script events, and the one-line input field that takes the
// text while it has the focus.
#include "input_fixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

class TypedText : public InputTest {
 protected:
  // A field whose text is shown by a label, as the editor's inputs are.
  InputField* Field(const std::string& text) {
    SceneObject* o = SceneObject::Create("Field");
    auto* label = o->AddComponent<Text>();
    auto* field = o->AddComponent<InputField>();
    field->textComponent = Ref<Text>(label);
    field->SetText(text);
    return field;
  }
};

TEST_F(TypedText, ScriptsTypeTextAndPressTheRightButtonForOneFrame) {
  ASSERT_TRUE(ScriptedInput::InstallText("2 text Level 12\n3 right\n"));
  Frames(1);
  EXPECT_EQ(Input::inputString(), "");
  Frames(1);
  EXPECT_EQ(Input::inputString(), "Level 12");
  Frames(1);
  EXPECT_EQ(Input::inputString(), "") << "typed text lasts one frame";
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_FALSE(ScriptedInput::Parse("4 text\n", events, error));
  EXPECT_FALSE(ScriptedInput::Parse("4 right now\n", events, error));
}

TEST_F(TypedText, AFocusedFieldTakesTypingUntilReturn) {
  InputField* a = Field("Level1");
  InputField* b = Field("50");
  std::vector<std::string> ended;
  a->onEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
  ASSERT_TRUE(ScriptedInput::InstallText("2 text 9\n3 key Backspace\n4 key Backspace\n5 text 7é\n6 key Return\n7 text 3\n"));
  Frames(1);
  a->Focus();
  EXPECT_TRUE(InputField::AnyFocused());
  EXPECT_EQ(a->textComponent->text(), "Level1|") << "a caret while focused";
  Frames(5);
  EXPECT_EQ(a->text(), "Level7é");
  Frames(1);
  EXPECT_FALSE(InputField::AnyFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Level7é"}));
  EXPECT_EQ(a->text(), "Level7é") << "typing without the focus goes nowhere";
  EXPECT_EQ(b->text(), "50");
  // One field at a time; hiding a field ends its edit.
  a->Focus();
  b->Focus();
  EXPECT_FALSE(a->isFocused());
  EXPECT_EQ(ended.size(), 2u);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(InputField::AnyFocused());
  // Text is capped.
  a->SetText(std::string(200, 'x'));
  EXPECT_EQ(a->text().size(), InputField::kMaxLength);
}

}  // namespace
