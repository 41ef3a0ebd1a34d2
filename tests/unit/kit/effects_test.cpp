// The sound rule of the effects, through the recording audio engine: what playEffect says to
// the audio layer with sound on, and that it says nothing at all otherwise.
#include "kit/effects.h"

#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

class EffectsTest : public GameTest {
 protected:
  // The audio lines written from `from` on, in order.
  std::vector<std::string> audioAfter(int from) const {
    std::vector<std::string> audio;
    for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i)
      if (h.lines()[i].rfind("audio: ", 0) == 0) audio.push_back(h.lines()[i]);
    return audio;
  }
};

TEST_F(EffectsTest, AnEffectIsHeardOnlyWithSoundOnAndStartsAtFullVolume) {
  struct Case {
    const char* name;
    int music;
    const char* file;
    Loop loop;
    EffectStart with;
    std::vector<std::string> audio;
  };
  const EffectStart plain{};
  const EffectStart stopping{.stops_others = true, .music_volume = std::nullopt};
  const EffectStart quieter_music{.stops_others = false, .music_volume = 10.0f};
  const Case cases[] = {
      {"once",
       1,
       "click.mp3",
       Loop::Once,
       plain,
       {"audio: effect play click.mp3 loop=0", "audio: effect volume 100"}},
      {"looping",
       1,
       "fry.mp3",
       Loop::Forever,
       plain,
       {"audio: effect play fry.mp3 loop=1", "audio: effect volume 100"}},
      {"over the others",
       1,
       "bitesound.mp3",
       Loop::Once,
       stopping,
       {"audio: effect stop all", "audio: effect play bitesound.mp3 loop=0",
        "audio: effect volume 100"}},
      {"with the music turned down",
       1,
       "syrup_sound.mp3",
       Loop::Forever,
       quieter_music,
       {"audio: music volume 10", "audio: effect play syrup_sound.mp3 loop=1",
        "audio: effect volume 100"}},
      // Muted, nothing is started, stopped or turned up: the volumes stay at 0.
      {"muted", 0, "click.mp3", Loop::Once, plain, {}},
      {"muted, over the others", 0, "bitesound.mp3", Loop::Once, stopping, {}},
      {"muted, with the music turned down", 0, "syrup_sound.mp3", Loop::Forever, quieter_music, {}},
      // Sound is on only at 1.
      {"neither on nor off", 2, "fry.mp3", Loop::Forever, stopping, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    music = c.music;
    const int from = mark();
    playEffect(c.file, c.loop, c.with);
    EXPECT_EQ(audioAfter(from), c.audio);
  }
  music = 1;
}

}  // namespace
