#include "engine/core/StaticState.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Registration {
    const void* owner;
    StaticState::Reset reset;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

}  // namespace

void StaticState::Register(const void* owner, Reset reset) {
    Registrations().push_back({owner, std::move(reset)});
}

void StaticState::Unregister(const void* owner) {
    std::erase_if(Registrations(), [owner](const Registration& registration) {
        return registration.owner == owner;
    });
}

void StaticState::ResetAll() {
    // A copy: a reset may make or drop registrations (an event cleared, a store remade).
    const std::vector<Registration> registrations = Registrations();
    for (const Registration& registration : registrations) registration.reset();
}

}  // namespace engine
