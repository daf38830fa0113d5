#include "platform/composed_host.h"

void ComposedHost::callMouseDriver(MouseRegisters& registers) {
  // The frame mark comes first: the device shows the frame just drawn and paces, then the
  // answer is taken as of the new frame.
  if (registers.ax == 3) device_.markFrame();
  answers_.answerMouse(registers);
}

KeyPress ComposedHost::waitForKeyPress() {
  answers_.beginKeyWait();
  KeyPress key;
  do {
    device_.keepShowing();
  } while (!answers_.keyEndingWait(key));
  return key;
}
