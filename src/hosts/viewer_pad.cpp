#include "hosts/viewer_pad.h"

bool viewerCommandForPad(PadButton button, ViewerCommand& command) {
  command = ViewerCommand{};
  switch (button) {
    case PadButton::A:
    case PadButton::START:
      command.kind = ViewerCommandKind::TOGGLE_PAUSE;
      return true;
    case PadButton::DPAD_RIGHT:
    case PadButton::DPAD_LEFT:
      command.kind = ViewerCommandKind::STEP;
      command.frames = button == PadButton::DPAD_RIGHT ? 1 : -1;
      return true;
    case PadButton::RIGHT_SHOULDER:
      command.kind = ViewerCommandKind::FASTER;
      return true;
    case PadButton::LEFT_SHOULDER:
      command.kind = ViewerCommandKind::SLOWER;
      return true;
    default:
      return false;
  }
}
