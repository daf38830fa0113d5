#pragma once

// Star i (1..29): a square of side z, light cyan inside a light-blue outline.
void eraseStar(int i);
// Brings star i back near the aim point or wrapped to the opposite edge, on both axes; z = 1.
void reenterStar(int i);
void drawStar(int i);
