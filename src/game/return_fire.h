#pragma once

// After each drawing of the alien: one time in thirty it fires at the shield.
void rollReturnFire();
// Inside the alien's next erase: removes the shot.
void eraseReturnFire();
