#pragma once
// Where a lucky-wheel task stands.

enum TaskState {
  FIRST_STATE = 0,   // in progress: its completions are reported
  SECOND_STATE = 1,  // complete: its reward can be claimed
  THIRD_STATE = 2,   // its reward has been claimed
};
