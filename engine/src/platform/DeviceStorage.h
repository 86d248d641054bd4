#pragma once

namespace engine {

// In the browser the saves live in IndexedDB: the page fills an in-memory copy
// of the data folder before the game starts, and this writes the copy back
// after each save. On the desktop the file is the save, and this does nothing.
void PersistSaves();

}  // namespace engine
