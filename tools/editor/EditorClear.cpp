/*
 * Empties the cached level text, then the manager's data, and closes the panel even when either is
 * missing.
 */
#include "tools/editor/EditorClear.h"

#include "tools/editor/DataEditorCache.h"
#include "tools/editor/EditorManager.h"

void EditorClear::BtnClear() {
  if (DataEditorCache* cache = DataEditorCache::Instance()) cache->ClearCacheString();
  if (EditorManager* manager = EditorManager::Instance.Get()) manager->ClearAllData();
  Close();
}
