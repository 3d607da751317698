/*
 * Redirects drawing to memory between construction and destruction, so the target changes only at
 * the end of the object's scope.
 */
#include "controls/OffscreenDC.h"

namespace nubo {

COffscreenDC::COffscreenDC(Surface& target, SurfaceFactory& factory)
    : target_(target), box_(target.GetClipBox()), memory_(factory.CreateSurface(box_.Width(), box_.Height())) {
    // With a clip box starting at (40, 10), the target's point (40, 10) lands on memory pixel (0,
    // 0).
    if (memory_) memory_->SetViewportOrg(Point{-box_.left, -box_.top});
}

COffscreenDC::~COffscreenDC() {
    if (memory_) target_.BitBlt(box_.left, box_.top, box_.Width(), box_.Height(), *memory_, 0, 0);
}

}  // namespace nubo
