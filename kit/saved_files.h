#pragma once

// The files the game saves in the writable folder, besides the settings: step 4 writes them,
// and the launch is told of them so that it can clear away what an interrupted save left.
inline constexpr const char* kSnapshotFile = "screenshot.png";
