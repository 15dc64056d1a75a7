// The process-wide background-music switch (1 on, 0 off); every process starts with music on.
#pragma once

extern int musicState;
int getMusicState();
void setMusicState(int state);
