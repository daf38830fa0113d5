/*
 * Picks the fastest kept win and returns an opener for its recording; the list is read now, the
 * recording only when the opener runs.
 */
#include "app/attract/best_win_demo.h"

#include "app/best_wins/best_wins_store.h"

std::function<bool(PlaySession&)> bestWinDemo(const std::string& folder) {
  if (folder.empty()) return {};
  BestWinsList list = loadBestWins(folder);
  if (!list.readable || list.text.table.wins().empty()) return {};
  std::string path = folder + "/" + list.text.table.wins().front().file;
  return [path](PlaySession& run) { return run.openScriptFile(path); };
}
