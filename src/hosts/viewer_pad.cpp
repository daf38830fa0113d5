/*
 * Maps one pad button to a viewer command, writing `command` only when it returns true, so an
 * unmapped button leaves the caller's value alone. A d-pad press steps exactly one frame either
 * way.
 */
#include "hosts/viewer_pad.h"

bool viewerCommandForPad(PadButton button, ViewerCommand& command) {
  switch (button) {
    case PadButton::A:
    case PadButton::START:
      command = viewerCommand(ViewerCommandKind::TOGGLE_PAUSE);
      return true;
    case PadButton::DPAD_RIGHT:
    case PadButton::DPAD_LEFT:
      command = viewerCommand(ViewerCommandKind::STEP, button == PadButton::DPAD_RIGHT ? 1 : -1);
      return true;
    case PadButton::RIGHT_SHOULDER:
      command = viewerCommand(ViewerCommandKind::FASTER);
      return true;
    case PadButton::LEFT_SHOULDER:
      command = viewerCommand(ViewerCommandKind::SLOWER);
      return true;
    default:
      return false;
  }
}
