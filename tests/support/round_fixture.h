#pragma once

#include <gtest/gtest.h>

#include "fake_answers.h"
#include "fake_device.h"
#include "game/main_loop.h"
#include "screen/views.h"
#include "services/services.h"

// A round started by the game itself over the fake answers and device, switched back to the
// full-screen view (world point = screen pixel + 1): the screen as the round start leaves it
// just before it toggles the view.
class RoundTest : public ::testing::Test {
 protected:
  FakeAnswers answers;
  FakeDevice device;

  void SetUp() override {
    useHost(device, answers);
    clearKeyQueue();
    startUp();
    startRound();
    toggleView();
  }
};
