/*
 * Holds the shared list of system factories, built on first use and so usable during static
 * initialization.
 */
#include "engine/EngineSystem.h"

namespace engine {

std::vector<EngineSystemFactory>& EngineSystemFactories() {
    static std::vector<EngineSystemFactory> factories;
    return factories;
}

}  // namespace engine
