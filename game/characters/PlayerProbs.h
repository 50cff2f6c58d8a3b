#pragma once

// The hero's live stats during a level; never saved.
struct PlayerProbs {
  float healt = 0;  // current health
  float demag = 0;
  float speed = 0;  // attack animation playback speed
};
