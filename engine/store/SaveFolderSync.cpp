#include "engine/store/SaveFolderSync.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::SaveFolderSync {

void AfterCommit() {
#ifdef __EMSCRIPTEN__
  // The page's saves script (web/saves.js) copies the folder to IndexedDB, one copy at a time.
  EM_ASM({
    if (Module.vantorFlushSaves) Module.vantorFlushSaves();
  });
#endif
}

}  // namespace engine::SaveFolderSync
