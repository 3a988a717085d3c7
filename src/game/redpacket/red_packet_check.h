#pragma once
// The play field's one way to the red-envelope manager: the merge and shot counters ask it,
// with no actions, whether a red packet may be offered; the manager decides by its own timing.

/// The log line of every ask, so that a run (or a test) can tell how often the play field asked.
inline constexpr const char* kRedPacketCheckLine = "PlayField.CheckRedPacket";

/// Asks the scene's red-envelope manager, when it has one.
void checkRedPacket();
