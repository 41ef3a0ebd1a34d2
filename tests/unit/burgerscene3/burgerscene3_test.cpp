// The stove driven in-process through the harness, with the real pictures: the drop areas
// (the hidden markers' boxes) and the pieces' own boxes decide what a drop counts as.
#include "scenes/burgerscene3.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "globals/globals.h"
#include "tests/support/burgerscene3_fixture.h"

namespace {

using engine::Vec2;

constexpr const char* kFryLoop = "audio: effect play fry.mp3 loop=1";
constexpr const char* kStopAll = "audio: effect stop all";
constexpr const char* kMute = "audio: effect volume 0";
// A node at this point counts as gone from the picture: the tests read positions, so a piece that
// has left the plate or the pan is recognised by being here and not by its visibility.
constexpr Vec2 kParked{20000, 20000};
constexpr Vec2 kSizzle{420, 415};
constexpr Vec2 kOffThePlate{150, 650};  // neither on the plate nor in the pan

// Compares each axis on its own with a tolerance of 0.01, which absorbs float rounding. A failure
// is reported from inside this helper, so `what` has to tell the caller's check apart. The checks
// are not fatal, and the test goes on after one.
void expectAt(Vec2 p, Vec2 want, const std::string& what) {
  EXPECT_NEAR(p.x, want.x, 0.01) << what;
  EXPECT_NEAR(p.y, want.y, 0.01) << what;
}

// One move of the child and the instruction it leads to.
struct Move {
  // More than a label: playThrough stops at it, and the whole-step test reads its beginning and
  // ending to choose further checks. Rewording a name here means changing those places too.
  std::string name;
  // Has to return only when the instruction has changed, since `text` is compared right after it.
  // That is why some moves contain their own waits.
  std::function<void()> act;
  std::string text;
};

class StoveSceneTest : public StoveTest {
 protected:
  // The whole step as a child plays it, one move at a time.
  std::vector<Move> wholeStep() {
    // The moves outlive this function, so their lambdas take the loop counters, the pepper's place
    // and `tap` by value; a reference to a local would dangle once the vector is returned.
    std::vector<Move> moves = {{"knob on", [this] { knob(); }, "Drag the patty into the pan"}};
    // Pours the bottle standing at the pouring place and waits a tenth of a second longer than the
    // shake, so that the next move finds the new instruction and pictures.
    const auto tap = [this] {
      h.tap(kPouring.x, kPouring.y);
      h.frames(1);
      h.wait(kShake + 0.1);
    };
    for (int n = 1; n <= 3; ++n) {
      const std::string p = "patty " + std::to_string(n);
      // The pepper is not picked up at one fixed place: it stands at kPepperFirst when the stove
      // opens and is expected at kPepper once a patty is back on the plate.
      const Vec2 pepper = pepperHome(n);
      moves.push_back(
          {p + " in", [this, n] { carry(kPlate[n - 1], kIntoPan); }, "Tap on the salt bottle"});
      moves.push_back({p + " salt carried", [this] { carry(kSalt, kPouring); }, "Tap to pour"});
      moves.push_back({p + " salt tapped", tap, "Tap on the pepper bottle"});
      moves.push_back(
          {p + " pepper carried", [this, pepper] { carry(pepper, kPouring); }, "Tap to pour"});
      moves.push_back({p + " pepper tapped", tap, "Drag patty back \n to the container"});
      moves.push_back({p + " back",
                       [this, n] {
                         carry(kFriedPatty, kPlate[n - 1]);
                         h.wait(1.0);  // the pepper bottle home, the onions in after the last
                       },
                       n < 3 ? "Drag the patty into the pan" : "Drag onion pieces into pan"});
    }
    // The onions lie on the same three plate places the patties left. The instruction changes only
    // with the third one, as the salt is due when all the pieces are in the pan.
    for (int m = 1; m <= 3; ++m)
      moves.push_back({"onion " + std::to_string(m) + " in",
                       [this, m] { carry(kPlate[m - 1], kOnionsInPan[m - 1]); },
                       m < 3 ? "Drag onion pieces into pan" : "Tap on the salt bottle"});
    moves.push_back({"onion salt carried", [this] { carry(kSalt, kPouring); }, "Tap to pour"});
    moves.push_back({"onion salt tapped",
                     [this, tap] {
                       tap();
                       h.wait(1.0);
                     },
                     "Tap on the pepper bottle"});
    moves.push_back({"onion pepper carried", [this] { carry(kPepper, kPouring); }, "Tap to pour"});
    moves.push_back({"onion pepper tapped", tap, "Drag onion pieces back \n to the container"});
    for (int m = 1; m <= 3; ++m)
      moves.push_back(
          {"onion " + std::to_string(m) + " back",
           [this, m] { carry(kOnionsInPan[m - 1], kPlate[m - 1]); },
           m < 3 ? "Drag onion pieces back \n to the container" : "Switch off the stove"});
    return moves;
  }
  // Plays the whole step up to and including the move named `last`.
  void playThrough(const std::string& last) {
    // Starts at the knob on every call and remembers nothing of moves played before. The
    // instructions are not checked here; that is left to the caller.
    for (const Move& m : wholeStep()) {
      m.act();
      if (m.name == last) return;
    }
    // Catches a misspelt name, which would otherwise play the whole step without a word. FAIL
    // returns only from this function, so the calling test still runs on.
    FAIL() << "no move " << last;
  }
};

TEST_F(StoveSceneTest, TheWholeStepInOrderThenStepFour) {
  EXPECT_EQ(text(), "Switch on the stove");
  EXPECT_TRUE(knobItem()->isEnabled());
  // Kept in a named vector because the loop recognises the last move by comparing addresses with
  // moves.back().
  const std::vector<Move> moves = wholeStep();
  // Log index of the latest frying start. It lives outside the loop because the sound starts in
  // one move and is checked again several moves later.
  int fry_started = -1;
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    const int before = mark();
    m.act();
    EXPECT_EQ(text(), m.text);
    // The knob is only for switching on and, once the onions are back, off.
    EXPECT_EQ(knobItem()->isEnabled(), &m == &moves.back());
    // Picks four moves: the three patties going in, and "onion 3 in". The first two onions also
    // end in " in", but their instruction still asks for more onions, and the frying has not
    // started yet.
    if (m.name.ends_with(" in") && m.text == "Tap on the salt bottle") {
      fry_started = h.find(kFryLoop, before);
      EXPECT_GE(fry_started, 0);
      // The volume line has to follow the frying line directly, hence the index plus one.
      EXPECT_EQ(h.find("audio: effect volume 100", fry_started), fry_started + 1);
      expectAt(where("burn"), kSizzle, "sizzle");
    }
    if (m.name.ends_with("pepper tapped")) {
      // The sound loops through both shakes.
      EXPECT_EQ(h.find(kStopAll, fry_started), -1);
    }
    // "patty " is six characters long, so index 6 holds the digit: "patty 2 back" gives 2. Onion
    // moves give 0 and skip the block below.
    const int n = m.name.starts_with("patty ") ? m.name[6] - '0' : 0;
    if (n > 0 && m.name.ends_with(" back")) {
      EXPECT_GT(h.find(kStopAll, before), 0);
      EXPECT_EQ(picture(numbered("small_tikki", n)), "tikki_small3.png");
      expectAt(where(numbered("big_tikki", n)), kParked, "fried patty parked");
      expectAt(where("pepper_bottle"), kPepper, "pepper home");
      expectAt(where("salt_bottle"), kSalt, "salt home");
      // The third patty is left out: within that move's closing wait the plate is cleared for the
      // onions, so it is already parked.
      if (n < 3) expectAt(where(numbered("small_tikki", n)), kPlate[n - 1], "patty on the plate");
    }
  }
  // After the third patty the plate holds the onion pieces, fried.
  for (int k = 1; k <= 3; ++k) {
    expectAt(where(numbered("small_tikki", k)), kParked, "patty cleared");
    expectAt(where(numbered("small_onion", k)), kPlate[k - 1], "onion back");
    EXPECT_EQ(picture(numbered("small_onion", k)), "onion_small3.png");
    expectAt(where(numbered("big_onion", k)), kParked, "fried onion parked");
  }
  const int off = mark();
  knob();
  expectAt(where("flame"), kParked, "flame out");
  expectAt(where("arrow"), kParked, "arrow parked");
  // The two waits enclose the one-second delay: at 0.9 s the knob has finished turning but the
  // scene has not changed, and at 1.05 s it has.
  h.wait(0.9);
  EXPECT_NEAR(knobItem()->getRotation(), 180, 0.01) << "turned off in 0.3 s";
  EXPECT_FALSE(h.has("scene: burgerscene4"));
  h.wait(0.15);
  EXPECT_TRUE(inOrder({"scene: burgerscene4"}, off));
  // Everything but the background leaves the picture while step 4 slides in.
  for (const char* name : {"pepper_bottle", "salt_bottle", "plate", "pan", "stove", "instruction",
                           "flame", "sound_menu", "small_onion1", "small_onion2", "small_onion3"})
    EXPECT_FALSE(node(name)->isVisible()) << name;
  EXPECT_FALSE(knobItem()->isVisible());
  EXPECT_TRUE(node("background")->isVisible());
  h.wait(1.1);
  EXPECT_EQ(layerType(), "burgerscene4");
}

TEST_F(StoveSceneTest, BeforeTheStoveIsOnOnlyTheKnobWorks) {
  carry(kPlate[0], kIntoPan);
  carry(kSalt, kPouring);
  h.tap(kPouring.x, kPouring.y);
  carry(kPepperFirst, kPouring);
  h.frames(120);
  EXPECT_FALSE(anyAfter("log: touch here", 0));
  EXPECT_FALSE(anyAfter("audio: effect play", 0));
  EXPECT_EQ(text(), "Switch on the stove");
  expectAt(where("small_tikki1"), kPlate[0], "patty");
  expectAt(where("salt_bottle"), kSalt, "salt");
  expectAt(where("pepper_bottle"), kPepperFirst, "pepper");
  expectAt(where("flame"), kParked, "flame");
  // Only x is compared, as the arrow has a bounce running.
  EXPECT_FLOAT_EQ(where("arrow").x, 650);

  knob();
  EXPECT_EQ(text(), "Drag the patty into the pan");
  expectAt(where("flame"), {400, 445}, "flame lit");
  // Exactly one action means the flame was lit once; a second one would mean two animations
  // running on the same sprite.
  EXPECT_EQ(sprite("flame")->getNumberOfRunningActions(), 1);
  EXPECT_FALSE(knobItem()->isEnabled());
  h.wait(0.5);
  EXPECT_NEAR(knobItem()->getRotation(), 90, 0.01);
  // The knob is off while the patties cook, and the layer now takes touches.
  knob();
  EXPECT_NEAR(knobItem()->getRotation(), 90, 0.01);
  EXPECT_EQ(sprite("flame")->getNumberOfRunningActions(), 1);
  carry(kPlate[0], kIntoPan);
  EXPECT_EQ(text(), "Tap on the salt bottle");
}

TEST_F(StoveSceneTest, ARawPattyDroppedBesideThePanGoesBackAndCanBeDraggedAgain) {
  // The pan's drop area runs from 262 to 574 across and from 257 to 569 up; a patty is 92 x 80.
  const Vec2 beside[] = {{180, 420}, {660, 420}, {420, 650}, {420, 180}};
  knob();
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("patty " + std::to_string(n));
    const std::string patty = numbered("small_tikki", n);
    // The four drops miss on the left, right, top and bottom. At x 180 the patty reaches from 134
    // to 226, short of 262; at y 650 it reaches from 610 to 690, above 569.
    for (Vec2 p : beside) {
      carry(kPlate[n - 1], p);
      expectAt(where(patty), kPlate[n - 1], "back on the plate");
      EXPECT_EQ(text(), "Drag the patty into the pan");
    }
    // Only the earlier patties have started the sound, so none of the four misses did.
    EXPECT_EQ(h.count(kFryLoop), n - 1);
    // Overlap decides, not the patty's centre: at 230, 300 it spans 184 to 276 across and 260 to
    // 340 up, which just enters the area at 262 and 257.
    carry(kPlate[n - 1], {230, 300});  // only its right edge over the area
    EXPECT_EQ(text(), "Tap on the salt bottle");
    expectAt(where(patty), kParked, "in the pan");
    EXPECT_EQ(h.count(kFryLoop), n);
    // Finishes this patty, as the next one can be dragged only after it is back.
    pour(kSalt);
    pour(pepperHome(n));
    carry(kFriedPatty, kPlate[n - 1]);
    h.wait(1.0);
  }
}

TEST_F(StoveSceneTest, TheBottlesRespondOnlyWhileDue) {
  struct Case {
    // Must be the name of a move in wholeStep, for playThrough to find it.
    const char* after;
    bool salt, pepper;
  };
  const Case cases[] = {
      {"knob on", false, false},
      {"patty 1 in", true, false},
      {"patty 1 salt tapped", false, true},
      {"patty 1 pepper tapped", false, false},
      {"patty 2 salt tapped", false, true},
      {"patty 3 back", false, false},
      {"onion 2 in", false, false},
      {"onion 3 in", true, false},
      {"onion salt tapped", false, true},
      {"onion pepper tapped", false, false},
      {"onion 3 back", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    // Every case needs a new stove, because playThrough begins with switching it on.
    openStove();
    playThrough(c.after);
    h.wait(1.0);  // both bottles at home
    for (const char* bottle : {"salt_bottle", "pepper_bottle"}) {
      const bool due = std::string(bottle) == "salt_bottle" ? c.salt : c.pepper;
      // Read from the scene, since the pepper's resting place depends on how far the step has
      // come.
      const Vec2 home = where(bottle);
      h.down(home.x, home.y);
      h.move(500, 650);
      h.frames(1);
      expectAt(where(bottle), due ? Vec2(500, 650) : home, std::string(bottle) + " dragged");
      h.up(500, 650);
      h.frames(1);
      expectAt(where(bottle), due ? kPouring : home, std::string(bottle) + " released");
      if (due) {
        EXPECT_EQ(text(), "Tap to pour");
      }
    }
  }
}

// Each fried piece in turn: taken out of the pan, released off its plate place, then carried
// back there.
TEST_F(StoveSceneTest, FriedFoodTakenOutStopsTheSoundOrTheSizzleAndMissingThePlateReturnsIt) {
  struct Case {
    const char* piece;
    int n;
    bool stops_sound, parks_sizzle;
    // Where the piece is expected after missing the plate, and so where the second drag has to
    // pick it up.
    Vec2 returns_to;
  };
  // The rows share one visit and must stay in cooking order. A patty is alone in the pan, so
  // lifting it ends both sound and sizzle. Lifting either of the first two onions silences the
  // effects while the sizzle stays; the last one removes the sizzle and logs no effect line.
  const Case cases[] = {
      {"big_tikki", 1, true, true, kFriedPatty}, {"big_tikki", 2, true, true, kFriedPatty},
      {"big_tikki", 3, true, true, kFriedPatty}, {"big_onion", 1, true, false, {340, 490}},
      {"big_onion", 2, true, false, {520, 490}}, {"big_onion", 3, false, true, {410, 350}},
  };
  knob();
  for (const Case& c : cases) {
    SCOPED_TRACE(numbered(c.piece, c.n));
    const bool patty = std::string(c.piece) == "big_tikki";
    if (patty) fryPatty(c.n);
    // All three onions are fried together once, before the first onion row; the next two rows go
    // on with the same pan.
    if (!patty && c.n == 1) fryOnions();
    const Vec2 from = patty ? kFriedPatty : kOnionsInPan[c.n - 1];
    const int before = mark();
    // Moves only five units, so that the sound and the sizzle are checked while the piece has
    // barely left its place.
    h.down(from.x, from.y);
    h.move(from.x + 5, from.y + 5);
    h.frames(1);
    EXPECT_EQ(static_cast<bool>(inOrder({kStopAll, kMute}, before)), c.stops_sound);
    // The shorter prefix matches every effect line, so a row that stops no sound must log none
    // whatsoever.
    EXPECT_EQ(anyAfter("audio: effect", before), c.stops_sound);
    expectAt(where("burn"), c.parks_sizzle ? kParked : kSizzle, "sizzle");
    h.move(kOffThePlate.x, kOffThePlate.y);
    h.frames(1);
    h.up(kOffThePlate.x, kOffThePlate.y);
    h.frames(1);
    expectAt(where(numbered(c.piece, c.n)), c.returns_to, "returned");
    carry(c.returns_to, kPlate[c.n - 1]);
    expectAt(where(numbered(c.piece, c.n)), kParked, "taken back");
    if (patty) h.wait(1.0);
  }
  EXPECT_EQ(text(), "Switch off the stove");
}

TEST_F(StoveSceneTest, PiecesGoInAndBackOnlyInTheirOrder) {
  knob();
  // Patties: only the one due follows the finger.
  for (int n : {2, 3}) {
    carry(kPlate[n - 1], kIntoPan);
    expectAt(where(numbered("small_tikki", n)), kPlate[n - 1], "patty not due");
  }
  EXPECT_EQ(h.count(kFryLoop), 0);
  for (int n = 1; n <= 3; ++n) cookPatty(n);

  struct Try {
    int m;
    bool goes;
  };
  // Onion 3 is tried before onion 1 and again between 1 and 2, which shows that it waits for the
  // second and not just for the first.
  const Try in[] = {{2, false}, {3, false}, {1, true}, {3, false}, {2, true}, {3, true}};
  for (const Try& t : in) {
    SCOPED_TRACE("onion " + std::to_string(t.m) + " in");
    carry(kPlate[t.m - 1], kOnionsInPan[t.m - 1]);
    // Each onion is two sprites, a raw one for the plate and a large one for the pan. An accepted
    // drop parks the first and brings in the second; a refused one leaves both where they were.
    expectAt(where(numbered("small_onion", t.m)), t.goes ? kParked : kPlate[t.m - 1], "raw");
    expectAt(where(numbered("big_onion", t.m)), t.goes ? kOnionsInPan[t.m - 1] : kParked,
             "in the pan");
  }
  pour(kSalt);
  h.wait(1.0);
  pour(kPepper);
  const Try back[] = {{3, false}, {2, false}, {1, true}, {3, false}, {2, true}, {3, true}};
  for (const Try& t : back) {
    SCOPED_TRACE("onion " + std::to_string(t.m) + " back");
    carry(kOnionsInPan[t.m - 1], kPlate[t.m - 1]);
    expectAt(where(numbered("big_onion", t.m)), t.goes ? kParked : kOnionsInPan[t.m - 1], "fried");
    // The plate picture changes only when the piece is accepted back, so a refused onion still
    // shows its first one.
    EXPECT_EQ(picture(numbered("small_onion", t.m)),
              t.goes ? "onion_small3.png" : "onion_small1.png");
  }
  EXPECT_EQ(text(), "Switch off the stove");
}

TEST_F(StoveSceneTest, SeasoningChangesOnlyThePattyInThePanAndAllOnionsTogether) {
  knob();
  const auto pictures = [this](const char* group) {
    std::vector<std::string> out;
    for (int k = 1; k <= 3; ++k) out.push_back(picture(numbered(group, k)));
    return out;
  };
  const std::string raw = "tikki_big1.png", salted = "tikki_big2.png", fried = "tikki_big3.png";
  // One row for each patty in the pan, one entry for each patty's picture. In the second row patty
  // 1 is done, patty 2 has just been salted and patty 3 is untouched.
  const std::vector<std::vector<std::string>> after_salt = {
      {salted, raw, raw}, {fried, salted, raw}, {fried, fried, salted}};
  const std::vector<std::vector<std::string>> after_pepper = {
      {fried, raw, raw}, {fried, fried, raw}, {fried, fried, fried}};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("patty " + std::to_string(n));
    carry(kPlate[n - 1], kIntoPan);
    pour(kSalt);
    EXPECT_EQ(pictures("big_tikki"), after_salt[n - 1]);
    pour(pepperHome(n));
    EXPECT_EQ(pictures("big_tikki"), after_pepper[n - 1]);
    // The small patty keeps its raw picture during the seasoning; it changes when the fried one is
    // carried back.
    EXPECT_EQ(picture(numbered("small_tikki", n)), "tikki_small1.png");
    carry(kFriedPatty, kPlate[n - 1]);
    h.wait(1.0);
  }
  for (int m = 1; m <= 3; ++m) carry(kPlate[m - 1], kOnionsInPan[m - 1]);
  const std::string onion_raw = "onion_big1.png";
  EXPECT_EQ(pictures("big_onion"), (std::vector<std::string>(3, onion_raw)));
  pour(kSalt);
  EXPECT_EQ(pictures("big_onion"), (std::vector<std::string>(3, "onion_big2.png")));
  h.wait(1.0);
  pour(kPepper);
  EXPECT_EQ(pictures("big_onion"), (std::vector<std::string>(3, "onion_big3.png")));
  // The shakes end on the bottles' first pictures, at the size of their first frame.
  EXPECT_EQ(picture("salt_bottle"), "whitesalt1.png");
  EXPECT_EQ(picture("pepper_bottle"), "brownsalt1.png");
}

TEST_F(StoveSceneTest, ASecondTapOnTheKnobWithinTheSecondChangesTheSceneOnce) {
  playThrough("onion 3 back");
  const int off = mark();
  knob();
  h.wait(0.5);
  knob();
  EXPECT_NEAR(knobItem()->getRotation(), 180, 0.01);
  expectAt(where("arrow"), kParked, "arrow parked");
  h.wait(0.45);  // 0.97 s after the first tap
  EXPECT_FALSE(anyAfter("scene: ", off));
  h.wait(0.1);
  EXPECT_TRUE(inOrder({"scene: burgerscene4"}, off));
  // Long enough for a change started by the second tap, half a second behind the first, to show up
  // in the count.
  h.wait(2.5);
  EXPECT_EQ(h.count("scene: burgerscene4"), 1);
  EXPECT_EQ(layerType(), "burgerscene4");
}

TEST_F(StoveSceneTest, WithSoundOffNoFryingSoundStarts) {
  h.tap(720, 950);  // the sound button
  h.frames(1);
  // Fatal, because with the sound still on the checks below would prove nothing.
  ASSERT_EQ(music, 0);
  const int before = mark();
  playThrough("onion 3 in");
  EXPECT_EQ(text(), "Tap on the salt bottle");
  // The sizzle belongs to the picture and appears without sound as well.
  expectAt(where("burn"), kSizzle, "sizzle");
  EXPECT_FALSE(anyAfter("audio: effect play", before));
  EXPECT_FALSE(anyAfter("audio: effect volume 100", before));
  // The rest runs the same.
  playThrough("onion 3 back");
  EXPECT_EQ(text(), "Switch off the stove");
}

// The scene's globals outlive it: a visit left mid-frying leaves a stopped flame and bounce
// that the next visit replaces.
TEST_F(StoveSceneTest, AVisitLeftWhileFryingLeavesTheNextOneWhole) {
  knob();
  carry(kPlate[0], kIntoPan);
  carry(kSalt, kPouring);
  h.tap(kPouring.x, kPouring.y);  // the shake runs
  h.frames(10);
  h.tap(52, 950);  // home
  h.frames(2);
  ASSERT_EQ(layerType(), "HelloWorld");
  // The inner search finds the frying start and the outer one looks for a stop from there on, so
  // an earlier stop does not count.
  EXPECT_GT(h.find(kStopAll, h.find(kFryLoop)), 0);
  // Gives anything left over from the interrupted shake time to run before the stove is opened
  // again.
  h.wait(3);
  openStove();
  EXPECT_EQ(text(), "Switch on the stove");
  EXPECT_EQ(sprite("arrow")->getNumberOfRunningActions(), 1);
  knob();
  EXPECT_EQ(sprite("flame")->getNumberOfRunningActions(), 1);
  EXPECT_EQ(sprite("arrow")->getNumberOfRunningActions(), 1);
  carry(kPlate[0], kIntoPan);
  EXPECT_EQ(text(), "Tap on the salt bottle");
}

}  // namespace
