#pragma once

#include <string>

namespace game {

// The store's web page of this game: storeWebAddress + "/store/apps/details?id=" + the
// application identifier. (The store app's own link is GameManager::RequestStoreReview's.)
std::string StoreWebPageLink();

}  // namespace game
