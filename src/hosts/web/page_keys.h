#pragma once

// Hands the page the game's keyboard: every key of the key table and every plain character,
// each with the press it gives, so that the page turns the browser's keys into the same presses
// as a script's key names give.
void handKeysToPage();
