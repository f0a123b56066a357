#pragma once
// Keeps the save folder lasting where the file system alone does not. In the browser the folder is an in-memory
// copy of the page's IndexedDB storage (the page loads it before the game starts), so each committed change is
// copied back; on the desktop a commit is durable by itself and this does nothing.
namespace engine::SaveFolderSync {

/// Call after the store has committed a change to its file.
void AfterCommit();

}  // namespace engine::SaveFolderSync
