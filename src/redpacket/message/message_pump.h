#pragma once
// The reply pump of the red-envelope manager: one queued reply a frame, shown as a tip when it is
// a server notice, else read as its reply record and handed to the handler registered for it.

namespace kavo {

/// Handles the oldest queued reply, if the session is initialised; errors are logged and the
/// reply dropped. Call once a frame on the main thread.
void PumpMessage();

}  // namespace kavo
