/*
 * Checks how a node's anchor, position, scale and rotation place it in its parent, and how those
 * placements combine down a tree. A table of cases compares both the bounding box and one mapped
 * point with values worked out by hand. Further tests cover the corner placement of layers and
 * scenes, conversion to world space and back, the size a sprite takes from its picture, and the
 * order of children. Coordinates have y pointing up, and positive rotation is clockwise.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

// An absolute tolerance in design units. Floats just above 1024 are about 0.00012 apart, so this
// leaves room for a few rounding steps at full-screen coordinates.
constexpr float kEps = 1e-3f;

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what << " x";
  EXPECT_NEAR(got.y, want.y, kEps) << what << " y";
}

// Compares edges rather than origin and size, so an error in either shows up at the edge it moves.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.minX(), want.minX(), kEps) << what << " minX";
  EXPECT_NEAR(got.minY(), want.minY(), kEps) << what << " minY";
  EXPECT_NEAR(got.maxX(), want.maxX(), kEps) << what << " maxX";
  EXPECT_NEAR(got.maxY(), want.maxY(), kEps) << what << " maxY";
}

// The expected values follow one rule. The pivot is anchor x size; a content point is taken
// relative to it, scaled, rotated, then moved by the position. With corner_position the pivot is
// added back, so the anchor affects only scaling and rotation. For "centred anchor", (0, 0) is
// (-50, -25) from the pivot and lands at (150, 275).
struct TransformCase {
  const char* name;
  Size size;
  Vec2 anchor;
  Vec2 position;
  float scale_x, scale_y, rotation;
  bool corner_position;  // positioned by its corner, as layers and scenes are
  Rect box;              // expected bounding box in the parent
  Vec2 probe;            // a point of the content...
  Vec2 probe_in_parent;  // ...and where the parent sees it
};

// Rows are filled by position, so a new field in TransformCase must be added to them in the same
// place. A clockwise quarter turn maps (x, y) to (y, -x): with the pivot at (50, 25), the probe
// (100, 25) becomes (50, 0), then (0, -50). The box swaps its width and height.
const TransformCase kTransformCases[] = {
    {"centred anchor",
     {100, 50},
     {0.5f, 0.5f},
     {200, 300},
     1,
     1,
     0,
     false,
     {150, 275, 100, 50},
     {0, 0},
     {150, 275}},
    {"corner anchor, scaled",
     {100, 50},
     {0, 0},
     {10, 20},
     2,
     2,
     0,
     false,
     {10, 20, 200, 100},
     {100, 50},
     {210, 120}},
    {"top-right anchor, half size",
     {100, 50},
     {1, 1},
     {100, 100},
     0.5f,
     0.5f,
     0,
     false,
     {50, 75, 50, 25},
     {0, 0},
     {50, 75}},
    {"non-uniform scale about the anchor",
     {100, 100},
     {0.5f, 0},
     {0, 0},
     2,
     0.5f,
     0,
     false,
     {-100, 0, 200, 50},
     {100, 100},
     {100, 50}},
    // Clockwise: the content's +x edge turns to face down.
    {"rotated 90 clockwise",
     {100, 50},
     {0.5f, 0.5f},
     {0, 0},
     1,
     1,
     90,
     false,
     {-25, -50, 50, 100},
     {100, 25},
     {0, -50}},
    {"rotated 180",
     {100, 50},
     {0, 0},
     {0, 0},
     1,
     1,
     180,
     false,
     {-100, -50, 100, 50},
     {100, 0},
     {-100, 0}},
    {"mirrored by a negative scale",
     {100, 50},
     {0.5f, 0.5f},
     {0, 0},
     -1,
     1,
     0,
     false,
     {-50, -25, 100, 50},
     {0, 0},
     {50, -25}},
    // A full-screen layer squashed from its top: the top edge stays at 1024.
    {"layer scaled about anchor (0.5, 1)",
     {768, 1024},
     {0.5f, 1},
     {0, 0},
     1,
     0.91f,
     0,
     true,
     {0, 1024 - 0.91f * 1024, 768, 0.91f * 1024},
     {384, 1024},
     {384, 1024}},
    {"layer: the position is its corner",
     {768, 1024},
     {0.5f, 0.5f},
     {10, 20},
     1,
     1,
     0,
     true,
     {10, 20, 768, 1024},
     {0, 0},
     {10, 20}},
    {"layer scaled about its centre",
     {768, 1024},
     {0.5f, 0.5f},
     {0, 0},
     0.5f,
     0.5f,
     0,
     true,
     {192, 256, 384, 512},
     {0, 0},
     {192, 256}},
    {"layer rotated about its centre",
     {200, 100},
     {0.5f, 0.5f},
     {0, 0},
     1,
     1,
     90,
     true,
     {50, -50, 100, 200},
     {200, 50},
     {100, -50}},
};

class NodeTransformTest : public StageTest {};

TEST_F(NodeTransformTest, BoundingBoxAndPointsFollowAnchorScaleAndRotation) {
  for (const TransformCase& c : kTransformCases) {
    Node* n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScaleX(c.scale_x);
    n->setScaleY(c.scale_y);
    n->setRotation(c.rotation);
    // Set after the position, so the placement must depend on the flag's final value and not on
    // its value when setPosition ran.
    n->setIgnoreAnchorPointForPosition(c.corner_position);
    // The box must be normalised: a scale of -1 sends the content's left edge to x = 50 and its
    // right edge to -50, yet minX is -50.
    expectRect(n->getBoundingBox(), c.box, c.name);
    expectNear(n->nodeToParentTransform().apply(c.probe), c.probe_in_parent, c.name);
  }
}

TEST_F(NodeTransformTest, LayersAndScenesArePlacedByTheirCorner) {
  Layer* layer = Layer::create();
  Scene* scene = Scene::create();
  // The casts give the braced list one element type, which the loop needs to deduce it.
  for (Node* n : {static_cast<Node*>(layer), static_cast<Node*>(scene)}) {
    EXPECT_EQ(n->getContentSize(), Size(768, 1024)) << n->typeName();
    n->setPosition(30, 40);
    // If the position placed the centre instead, minX would be 30 - 384 = -354.
    expectRect(n->getBoundingBox(), Rect(30, 40, 768, 1024), n->typeName());
  }
}

TEST_F(NodeTransformTest, NestedNodesComposeTheirTransforms) {
  // scene > layer squashed from the top > parent scaled 2 at (100, 100) > child rotated 90.
  Scene* scene = Scene::create();
  Layer* layer = Layer::create();
  layer->setAnchorPoint(Vec2(0.5f, 1));
  layer->setScaleY(0.5f);
  Node* parent = Node::create();
  parent->setContentSize(Size(50, 50));
  // The parent keeps its default anchor, and the expected numbers rely on that being the corner:
  // 100 + 25 x 2 = 150 and 100 + 20 x 2 = 140.
  parent->setPosition(100, 100);
  parent->setScale(2);
  Node* child = Node::create();
  child->setContentSize(Size(10, 10));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(25, 25);
  child->setRotation(90);
  // The tree is joined after the transforms are set and is never run, so conversion must work from
  // the parent links alone.
  scene->addChild(layer);
  layer->addChild(parent);
  parent->addChild(child);

  // In the layer: (10, 5) -> (5, 0) from the pivot -> (0, -5) turned -> (25, 20) in the
  // parent -> (150, 140); the layer halves y about its top: 1024 - (1024 - 140) / 2.
  const Vec2 world(150, 1024 - (1024 - 140) / 2.f);
  expectNear(child->convertToWorldSpace(Vec2(10, 5)), world, "to world");
  // The way back undoes the same steps from the outside in: y goes from 582 to 140 in the layer,
  // to 20 in the parent, to 5 in the child.
  expectNear(child->convertToNodeSpace(world), Vec2(10, 5), "back to the child");
  expectNear(parent->convertToNodeSpace(world), Vec2(25, 20), "in the parent");
  // The child's own box stays in its parent's space.
  expectRect(child->getBoundingBox(), Rect(20, 20, 10, 10), "child box");
}

TEST_F(NodeTransformTest, SpriteTakesItsPictureSizeAndKeepsItForANewTexture) {
  Sprite* s = Sprite::create(picture("big.png", 40, 30));
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(s->getContentSize(), Size(40, 30));
  EXPECT_EQ(s->textureName(), "big.png");

  // picture() writes the file and returns its name, so the nested call puts the file on disk
  // before addImage asks for it.
  s->setTexture(TextureCache::instance().addImage(picture("small.png", 10, 8)));
  EXPECT_EQ(s->textureName(), "small.png");
  EXPECT_EQ(s->getContentSize(), Size(40, 30)) << "the new picture covers the same rectangle";

  // Unlike setTexture, this call also resizes the content to the picture.
  s->setTextureWithSize(TextureCache::instance().addImage("small.png"));
  EXPECT_EQ(s->getContentSize(), Size(10, 8));
}

TEST_F(NodeTransformTest, ChildrenAreOrderedByZThenByArrival) {
  Node* root = Node::create();
  const struct {
    const char* name;
    int z;
  } kids[] = {{"a", 1}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}};
  for (const auto& k : kids) {
    Node* n = Node::create();
    n->setName(k.name);
    root->addChild(n, k.z);
  }
  // Before this call the order is b, e, c, a, d. Raising c from 0 to 2 must move it behind a and
  // d, although it was added between them.
  root->getChildByName("c")->setLocalZOrder(2);
  nlohmann::json out;
  root->dump(out);
  std::string order;
  for (const auto& c : out["children"]) order += c["name"].get<std::string>();
  EXPECT_EQ(order, "beadc");
}

}  // namespace
}  // namespace engine::testing
