#pragma once
// Keeping the saved files. On the desktop a file is kept once it is written. In the browser the
// data folder is a copy in memory of one kept in the page's IndexedDB: KeepSavedFiles copies the
// folder there (in the background, merged with a copy already on its way), so call it after each
// committed write. The page itself also calls it when it is hidden or closed.
namespace lf::platform {

void KeepSavedFiles();

}  // namespace lf::platform
