#include "input/mouse_gateway.h"

#include "platform/services.h"

void setUpMouse() {}
void mouseDriverCall(int16_t&, int16_t&, int16_t&, int16_t&) {}
int16_t mouseReset() { return -1; }
void mouseRead(OneBased<float, 2>& buttons, OneBased<float, 2>& position) {
  buttons[1] = 0;
  buttons[2] = 0;
  position[1] = 0;
  position[2] = 0;
}
