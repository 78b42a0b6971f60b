/*
 * Drives a FieldEditor over a real InputField and checks the text and caret left after each edit.
 * Each test focuses the field first, as edits go to whichever field has focus.
 */
#include "engine/sdl/field_editor.h"

#include <gtest/gtest.h>

#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine::sdl {
namespace {

class FieldEditorTest : public ::testing::Test {
 protected:
  Scene scene;
  // Bound to a node of scene, so scene has to be declared first.
  InputField& field = scene.CreateNode("Field").AddComponent<InputField>();
  FieldEditor editor;
};

// The caret goes 0, 1, then 2 after the "e"; extending to the end selects "llo", which "y"
// replaces.
TEST_F(FieldEditorTest, TypesAtTheCaretAndReplacesTheSelection) {
  field.SetText("hllo");
  editor.Focus(field);
  editor.Home(false);
  editor.MoveRight(false);
  editor.Insert("e");
  EXPECT_EQ(field.text(), "hello");
  EXPECT_EQ(editor.caret(), 2u);
  editor.End(true);
  EXPECT_EQ(editor.SelectedText(), "llo");
  editor.Insert("y");
  EXPECT_EQ(field.text(), "hey");
}

TEST_F(FieldEditorTest, BackspaceAndDeleteRemoveWholeThaiCharacters) {
  field.SetText("\xE0\xB8\x81\xE0\xB8\x82");  // two Thai letters
  editor.Focus(field);
  // Focus leaves the caret at the end, so this removes the second letter's three bytes.
  editor.Backspace();
  EXPECT_EQ(field.text(), "\xE0\xB8\x81");
  editor.Home(false);
  editor.Delete();
  EXPECT_EQ(field.text(), "");
}

TEST_F(FieldEditorTest, KeepsTheFieldsContentTypeAndLimit) {
  field.SetContentType(InputField::ContentType::Pin);
  field.SetCharacterLimit(6);
  editor.Focus(field);
  editor.Insert("12a34");
  editor.Home(false);
  // The "a" was dropped, leaving "1234"; the limit of 6 has room for just "98".
  editor.Insert("98765");
  EXPECT_EQ(field.text(), "981234");
}

TEST_F(FieldEditorTest, PasswordsShowOneBulletPerCharacter) {
  field.SetContentType(InputField::ContentType::Password);
  EXPECT_EQ(ShownText(field, "a\xE0\xB8\x81z"), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
}

TEST_F(FieldEditorTest, BlurEndsEditingAndADestroyedFieldIsLetGo) {
  std::string ended;
  field.onEndEdit.Add([&ended](const std::string& text) { ended = text; });
  editor.Focus(field);
  editor.Insert("abc");
  editor.Blur();
  EXPECT_EQ(ended, "abc");
  editor.Focus(field);
  scene.Destroy(field.node());
  EXPECT_EQ(editor.field(), nullptr);
  editor.Insert("x");  // nothing to type into: no crash
}

}  // namespace
}  // namespace bloomlet::engine::sdl
