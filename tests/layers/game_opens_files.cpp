// Only the file writer opens files: the source check must refuse each opening below as part of
// the game.
#include <fcntl.h>

#include <cstdio>
#include <fstream>

void saveState() {
  std::FILE* state = std::fopen("state.txt", "w");
  std::fclose(state);
  std::ofstream trace("trace.txt");
  ::open("screen.bin", O_WRONLY | O_CREAT, 0644);
}
