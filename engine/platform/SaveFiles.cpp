#include "engine/platform/SaveFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's start-up code (web/shell.js) mounted IndexedDB under the data folder and defined
// Module.lfKeepSaves, which writes it back; under node nothing needs doing.
EM_JS(void, lf_keep_saved_files, (), {
  if (Module.lfKeepSaves) Module.lfKeepSaves();
});
#endif

namespace lf::platform {

void KeepSavedFiles() {
#ifdef __EMSCRIPTEN__
    lf_keep_saved_files();
#endif
}

}  // namespace lf::platform
