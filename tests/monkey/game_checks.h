#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "engine/platform/harness/harness.h"

// How far the game may go before a check calls it a fault.
struct CheckLimits {
  std::set<std::string> files;          // the asset files the game may ask for
  size_t textures = 0;                  // most textures the cache may hold
  size_t resident_growth = 128u << 20;  // past the resident size once settled
  size_t heap_growth = 16u << 20;       // past the bytes in use once settled
};

// The limits for the game's assets: it asks only for the files there are, and the cache may
// hold each picture once, and a few more (the saved picture of the burger is read back by
// its full path). When it draws, the GL driver's copies of the pictures are in the heap:
// visits after the warm-up may bring pictures not drawn before, up to all of them.
CheckLimits gameLimits(const std::string& asset_dir, bool drawing);

// What must hold after every move, whatever the move: the running scene (and, during a
// transition, both scenes) is one of the game's classes; every trace line the move wrote is
// one `channel: text` line of a known channel, and none says that a picture or the font could
// not be read or that a sound that is not there was played; the texture cache and the
// process's memory stay within their limits. The trace lines are dropped from the harness once
// read, so a long run holds no more of them than one move wrote.
class GameChecks {
 public:
  explicit GameChecks(CheckLimits limits) : limits_(limits) {}

  // The first fault, or "" when everything holds.
  std::string afterMove(engine::platform::Harness& h);
  // Takes the memory levels that later moves are held to (once the caches are warm): the
  // highest seen so far.
  void settle();
  bool settled() const { return settled_; }

  size_t mostTextures() const { return most_textures_; }
  size_t mostResident() const { return most_resident_; }
  size_t mostHeap() const { return most_heap_; }
  size_t settledResident() const { return settled_resident_; }
  size_t settledHeap() const { return settled_heap_; }

 private:
  std::string sceneFault() const;
  std::string traceFault(engine::platform::Harness& h) const;
  std::string memoryFault();

  CheckLimits limits_;
  bool settled_ = false;
  size_t settled_resident_ = 0, settled_heap_ = 0;
  size_t most_textures_ = 0, most_resident_ = 0, most_heap_ = 0;
  int checks_ = 0;
  size_t resident_ = 0;  // the last sample
};

// Whether `type` is one of the game's scene classes.
bool isGameScene(const std::string& type);
