#pragma once
// A drawing surface over a target: drawing goes into a memory surface the size of the target's
// clip box, in the target's coordinates, and reaches the target in one copy when it ends.
#include <memory>

#include "platform/Surface.h"

namespace nubo {

class COffscreenDC {
public:
    COffscreenDC(Surface& target, SurfaceFactory& factory);
    ~COffscreenDC();
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    // Where to draw: the memory surface, or the target itself when none could be made.
    Surface& DC() { return memory_ ? *memory_ : target_; }

private:
    Surface& target_;
    Rect box_;
    std::unique_ptr<Surface> memory_;
};

}  // namespace nubo
