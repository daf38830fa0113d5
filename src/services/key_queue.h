#pragma once

#include "services/bounded_queue.h"
#include "services/key_press.h"

// A bounded queue of key presses, as a keyboard buffer: a press that finds it full is lost.
template <int CAPACITY>
using KeyQueue = BoundedQueue<KeyPress, CAPACITY>;
