#include "game/base/music_state.h"

// Music starts on in every process; the home scene's toggle is the only writer.
int musicState = 1;

int getMusicState() {
  return musicState;
}

void setMusicState(int state) {
  musicState = state;
}
