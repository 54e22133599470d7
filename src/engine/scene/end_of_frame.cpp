/*
 * Subscribes a callback to the Layout phase for a single run.
 */
#include "engine/scene/end_of_frame.h"

#include "engine/scene/frame_loop.h"
#include "foundation/log.h"

#include <memory>

namespace Qel {

Subscription AtEndOfFrame(const Callback<>& callback)
{
    // Shared because the handler must dispose of a subscription that exists only once Subscribe
    // has returned.
    const auto once = std::make_shared<Subscription>();
    *once = FrameLoop::Instance().At(FramePhase::Layout).Subscribe(AppOwner(), [once, callback] {
        once->Dispose();
        Guarded(callback);
    });
    return *once;
}

} // namespace Qel
