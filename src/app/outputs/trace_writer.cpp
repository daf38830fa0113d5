/*
 * Counts each frame, then writes its state line from one static buffer.
 */
#include "app/outputs/trace_writer.h"

namespace {

char traceLine[STATE_LINE_SIZE];

}  // namespace

void TraceWriter::frameEnded() {
  ++frame_;
  if (!out_) return;
  size_t length = formatStateLine(traceLine, sizeof traceLine, frame_, round_);
  // Replaces the terminating null, so it always fits.
  traceLine[length] = '\n';
  std::fwrite(traceLine, 1, length + 1, out_);
}
