#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// A polyline through its first PositionCount() points, in world space or in
// its object's space. The points are kept, so setting a shorter count and
// later a longer one brings the earlier points back, as a preview that hides
// and shows again expects.
class LineDrawer : public Component {
public:
    bool useWorldSpace = true;
    float width = 0.1f;
    Color color = Color::White();

    int PositionCount() const { return count_; }
    // Grows the point storage when needed; never shrinks it.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const { return points_.at(size_t(index)); }
    void SetPosition(int index, Vector3 position) { points_.at(size_t(index)) = position; }
    // Copies up to PositionCount() points; the rest of the count keeps its points.
    void SetPositions(std::span<const Vector3> positions);
    // The points drawn now.
    std::span<const Vector3> Positions() const { return {points_.data(), size_t(count_)}; }

private:
    std::vector<Vector3> points_;
    int count_ = 0;
};

}  // namespace engine
