/*
 * Registers a polyline's fields and keeps its points in a buffer whose valid length is count_, not
 * points_.size().
 */
#include "engine/render/LineDrawer.h"

#include <algorithm>

#include "engine/content/ColorField.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(LineDrawer, "A polyline through a list of points.") {
    fields.Add("useWorldSpace", &LineDrawer::useWorldSpace);
    fields.Add("width", &LineDrawer::width);
    fields.Add("color", &LineDrawer::color);
}

void LineDrawer::SetPositionCount(int count) {
    count_ = std::max(count, 0);
    // The buffer only grows: going from 10 points to 4 keeps ten slots.
    if (points_.size() < size_t(count_)) points_.resize(size_t(count_));
}

void LineDrawer::SetPositions(std::span<const Vector3> positions) {
    // Points beyond count_ are dropped, so SetPositionCount has to come first; with fewer, the
    // remaining slots keep their old values.
    std::copy_n(positions.begin(), std::min(positions.size(), size_t(count_)), points_.begin());
}

}  // namespace engine
