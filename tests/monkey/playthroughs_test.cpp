// Ten whole games in one process, each from the splash to the end of the built-in
// playthrough in a harness of its own: after the first game (which warms what stays for the
// process) nothing may pile up from one game to the next, neither in the heap nor in the
// texture cache, and every game ends as the first did. Built twice: without drawing (leak
// checking on) and, with ORVANE_PLAYTHROUGHS_DRAWN, on the GL path without the demo's own
// pictures (the textures, the render textures of step 4 and the driver's memory in play).
// What one game allocates must not hang on the timing of other threads, or the figures would
// move with the machine's load: the analytics hits are withheld (they fail between frames
// rather than whenever the HTTP worker hears back), and Mesa rasterises on the thread that
// draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/game_fixture.h"
#include "tests/support/process_memory.h"
#include "tests/support/whole_game.h"

namespace {

struct Figures {
  size_t heap, resident, textures;
};

#if ORVANE_PLAYTHROUGHS_DRAWN
constexpr bool kDrawn = true;
#define PLAYTHROUGHS PlaythroughsDrawn
#else
constexpr bool kDrawn = false;
#define PLAYTHROUGHS Playthroughs
#endif

TEST(PLAYTHROUGHS, TenWholeGamesInOneProcessLeaveNothingBehind) {
  // Read when the first GL context is made.
  setenv("LP_NUM_THREADS", "0", 1);
  constexpr int kGames = 10;
  std::vector<Figures> games;
  games.reserve(kGames);  // its own growth would count as the game's
  std::string first_end;
  for (int g = 1; g <= kGames; ++g) {
    const GameEnd end = playWholeGame(gameOptions(kDrawn), !kDrawn, /*withheld_hits=*/true);
    ASSERT_EQ(end.error, "") << "game " << g;
    ASSERT_EQ(end.scene, "burgerscene4") << "game " << g;
    if (g == 1) first_end = end.dump;
    EXPECT_EQ(end.dump, first_end) << "game " << g << " ended otherwise than the first";
    games.push_back({heapInUse(), residentBytesPurged(), end.textures});
    std::printf("game %2d: heap in use %7zu KB, resident %4zu MB, textures at the end %zu\n", g,
                games.back().heap >> 10, games.back().resident >> 20, games.back().textures);
  }
  // From the second game on: the same textures at every end, and no more than a few
  // kilobytes of heap a game (a scene or a texture left behind per game is far more).
  const Figures& second = games[1];
  for (int g = 2; g < kGames; ++g) {
    EXPECT_EQ(games[g].textures, second.textures) << "game " << g + 1;
    EXPECT_LE(games[g].heap, second.heap + 64 * 1024) << "game " << g + 1;
  }
  // The resident size, with the sanitizer's quarantine emptied, may move by a few pages.
  EXPECT_LE(games.back().resident, second.resident + (8u << 20));
}

}  // namespace
