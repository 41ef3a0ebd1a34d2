/*
 * Builds small trees of nodes on the test stage, dumps them to JSON and compares the result with
 * the values set through the setters. The dump test first walks the whole tree for the fields
 * common to its nodes, then looks nodes up by name and checks what their kind adds, such as a
 * texture or a text. The label tests skip the dump and read sizes and textures directly, because a
 * label's size is worked out from its text and font. They need a readable font on the machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/action/move_to.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/support/trace_capture.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using nlohmann::json;

class NodeDumpTest : public StageTest {
 protected:
  // The dump as the runner prints it, read back: it must be one valid JSON object.
  static json dumpOf(const Node* n) {
    // The trip through text matters: dump() throws on a string that is not UTF-8, and a NaN is
    // written as null, which then fails the number check in expectCommonFields.
    json out;
    n->dump(out);
    return json::parse(out.dump());
  }
  // The first node of the tree (depth first) with this name.
  static const json* find(const json& node, const std::string& name) {
    // The result points into the tree passed in, so that tree must outlive it; the test keeps its
    // root in a local for this reason. A null return means that no node has the name.
    if (node.value("name", "") == name) return &node;
    for (const json& c : node["children"])
      if (const json* hit = find(c, name)) return hit;
    return nullptr;
  }
};

// Recurses through the tree. A failed ASSERT returns from the current call alone, so one bad node
// ends its own subtree while its siblings are still checked.
void expectCommonFields(const json& node) {
  static const char* kNumbers[] = {"tag", "x",  "y",   "w", "h",       "ax",     "ay",
                                   "sx",  "sy", "rot", "z", "opacity", "actions"};
  // Names the node in a failure message, for example "Sprite 'knife'", since the recursion gives
  // no other hint of the place.
  const std::string where = node.value("type", "?") + " '" + node.value("name", "") + "'";
  ASSERT_TRUE(node.is_object()) << where;
  EXPECT_TRUE(node["type"].is_string()) << where;
  EXPECT_TRUE(node["name"].is_string()) << where;
  for (const char* key : kNumbers) EXPECT_TRUE(node[key].is_number()) << where << " " << key;
  EXPECT_TRUE(node["visible"].is_boolean()) << where;
  ASSERT_TRUE(node["children"].is_array()) << where;
  for (const json& c : node["children"]) expectCommonFields(c);
}

TEST_F(NodeDumpTest, RunningSceneDumpsAsNestedObjectsWithEachKindsFields) {
  Layer* layer = Layer::create();
  layer->setName("frame");
  layer->setTouchEnabled(true);
  Sprite* knife = Sprite::create(picture("knife.png", 40, 20));
  knife->setName("knife");
  knife->setTag(7);
  knife->setPosition(100, 200);
  // Only x is scaled; sy must still come out as 1, which shows that the two factors are dumped
  // separately.
  knife->setScaleX(0.5f);
  knife->setRotation(30);
  knife->setOpacity(128);
  // A hidden node must still appear in the dump, with its fields intact.
  knife->setVisible(false);
  layer->addChild(knife, 3);
  Label* title = Label::create("Make\nthe burger", "CooperBlackStd", 40);
  title->setName("title");
  layer->addChild(title);
  auto* item = ImageMenuItem::create(picture("sound_on.png", 30, 30), "sound_on.png", nullptr);
  item->setName("sound_item");
  Menu* menu = Menu::create(item);
  menu->setName("menu");
  layer->addChild(menu);
  Scene* scene = runLayer(layer);
  // Started after runLayer has stepped its frame, with no frame before the dump. The action is
  // therefore counted, but the knife is still at (100, 200).
  knife->runAction(MoveTo::create(1, Vec2(0, 0)));

  const json root = dumpOf(scene);
  expectCommonFields(root);
  EXPECT_EQ(root["type"], "Scene");

  const json* frame = find(root, "frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ((*frame)["type"], "Layer");
  EXPECT_EQ((*frame)["touch"], true);
  EXPECT_EQ((*frame)["w"], 768);
  EXPECT_EQ((*frame)["h"], 1024);

  const json* k = find(root, "knife");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ((*k)["type"], "Sprite");
  EXPECT_EQ((*k)["texture"], "knife.png");
  EXPECT_EQ((*k)["tag"], 7);
  EXPECT_EQ((*k)["x"], 100);
  EXPECT_EQ((*k)["y"], 200);
  // The content size is dumped unscaled: 40, not 40 x 0.5 = 20.
  EXPECT_EQ((*k)["w"], 40);
  EXPECT_EQ((*k)["h"], 20);
  EXPECT_EQ((*k)["ax"], 0.5);
  EXPECT_EQ((*k)["sx"], 0.5);
  EXPECT_EQ((*k)["sy"], 1);
  EXPECT_EQ((*k)["rot"], 30);
  EXPECT_EQ((*k)["z"], 3);
  EXPECT_EQ((*k)["opacity"], 128);
  EXPECT_EQ((*k)["visible"], false);
  EXPECT_EQ((*k)["actions"], 1);

  const json* t = find(root, "title");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ((*t)["type"], "Label");
  // The line break has to survive JSON escaping and parsing.
  EXPECT_EQ((*t)["text"], "Make\nthe burger");

  const json* m = find(root, "menu");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ((*m)["type"], "Menu");
  EXPECT_EQ((*m)["enabled"], true);
  const json* s = find(root, "sound_item");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ((*s)["type"], "ImageMenuItem");
  EXPECT_EQ((*s)["normal"], "sound_on.png");
  EXPECT_EQ((*s)["enabled"], true);
}

TEST_F(NodeDumpTest, LabelSizeFollowsItsLines) {
  Label* one = Label::create("Tap", "CooperBlackStd", 60);
  Label* two = Label::create("Tap\nTap", "CooperBlackStd", 60);
  // Without a font the sizes would say nothing about the lines, so the test stops here.
  ASSERT_GT(one->getContentSize().height, 0) << "no font could be read";
  EXPECT_EQ(one->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // Width follows the widest line, so repeating the same line leaves it unchanged while the height
  // grows.
  EXPECT_FLOAT_EQ(two->getContentSize().width, one->getContentSize().width);
  EXPECT_GT(two->getContentSize().height, 1.5f * one->getContentSize().height);
  two->setString("Tap");
  EXPECT_EQ(two->getContentSize(), one->getContentSize());
  EXPECT_EQ(two->getString(), "Tap");
}

// A text whose raster could not be a texture is not rasterised at all: the label has no size
// and nothing to draw, until a text that fits is set.
TEST_F(NodeDumpTest, ALabelTooLargeForATextureDrawsNothingUntilItsTextFits) {
  std::string long_line;
  // Gives 300 x 4 = 1200 characters on a single line.
  for (int i = 0; i < 300; ++i) long_line += "Tap ";
  Label::create("Tap", "CooperBlackStd", 60);  // finding the font may log a fallback of its own
  TraceCapture trace;
  Label* label = Label::create(long_line, "CooperBlackStd", 60);
  EXPECT_EQ(trace.linesOf("log").size(), 1u);
  EXPECT_EQ(label->getContentSize(), Size());
  // The label still has a texture object in this state, zero pixels wide, and it keeps the refused
  // text.
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_EQ(label->getTexture()->pixelsWide(), 0);
  EXPECT_EQ(label->getString(), long_line);

  label->setString("Tap");
  EXPECT_GT(label->getContentSize().width, 0);
  EXPECT_GT(label->getTexture()->pixelsWide(), 0);
}

}  // namespace
}  // namespace engine::testing
