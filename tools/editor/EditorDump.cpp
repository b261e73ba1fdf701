// The "editor" section of the state dump: the board size, the page on show, the pages as recorded,
// the pieces on show and the editor cache.
#include <nlohmann/json.hpp>

#include "engine/ui/InputField.h"
#include "tools/editor/DataEditorCache.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorCell.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorShape.h"

// Only reads state. The ordered JSON type keeps keys in the order they are added, so two dumps can
// be compared line by line. Parts that depend on the board or the cache are left out when that
// object is missing.
nlohmann::ordered_json EditorManager::DumpState() const {
  nlohmann::ordered_json out;
  out["rows"] = rowCount;
  out["cols"] = columnCount;
  out["sizeIndex"] = boardSizeIndex;
  out["page"] = mapPageIndex;
  out["colorful"] = isColorful;
  out["status"] = statusIndex;
  // A missing input field is written as an empty string, so the key is still there.
  out["balls"] = inputBallCount ? inputBallCount->text() : std::string();
  out["rank"] = inputBrickRank ? inputBrickRank->text() : std::string();
  if (EditorBoard* board = editorBoard) {
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    // The length of the type list drives the loop, so the rank and colour lists must be at least
    // as long.
    for (size_t i = 0; i < board->mapTypeList.size(); ++i)
      pages.push_back({{"type", board->mapTypeList[i]}, {"value", board->mapRankList[i]}, {"color", board->mapColorList[i]}});
    out["pages"] = pages;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const auto& row : board->editorCellList) {
      nlohmann::ordered_json r = nlohmann::ordered_json::array();
      for (const EditorCell* cell : row) {
        const EditorShape* held = cell->GetEditorShape(true);
        const EditorShape* covering = cell->editorShape.Get();
        // A cell gives one of three entries: the full piece where it is anchored, a covered mark
        // where a piece anchored elsewhere reaches, or null. A piece over two cells gives one full
        // entry and one mark.
        if (held) r.push_back({{"code", held->type}, {"rank", held->rank()}, {"color", held->GetColor()}});
        else if (covering) r.push_back({{"covered", true}});
        else r.push_back(nullptr);
      }
      cells.push_back(r);
    }
    out["cells"] = cells;
    out["bricks"] = board->GetBrickCount();
    out["rankSum"] = board->GetBrickTotalRank();
  }
  if (DataEditorCache* cache = DataEditorCache::Instance()) {
    const DataEditorCacheSave& c = cache->dataEditorCache;
    out["cache"] = {{"hasCache", c.hasCache}, {"cacheString", c.cacheString}, {"cacheSizeIndex", c.cacheSizeIndex},
                    {"isWin", c.isWin}, {"cacheScore", c.cacheScore}};
  }
  return out;
}
