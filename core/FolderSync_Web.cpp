#include "core/FolderSync.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

// The page (web/dorim-page.js) mounts the storage folder on IndexedDB and copies it there when
// asked; runs on the browser's main thread, where the file system lives. Under node (the tests)
// nobody asks for it and nothing happens.
void SyncFolder(const std::string& /*sFolder*/)
{
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module["dorimPersist"]) {
            Module["dorimPersist"]();
        }
    });
}
