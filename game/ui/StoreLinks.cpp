/*
 * Joins the configured web address, a fixed path and the URL-encoded identifier into one link.
 */
#include "game/ui/StoreLinks.h"

#include "engine/platform/LinkOpener.h"
#include "game/core/GameManager.h"

namespace game {

std::string StoreWebPageLink() {
    return GameManager::storeWebAddress + "/store/apps/details?id=" +
           engine::UrlEncodeQueryValue(GameManager::applicationIdentifier);
}

}  // namespace game
