// The mouse's buttons, the keys and the pads through the bindings into the player's input: the
// game only ever sees its own two buttons and its keys.
#include "hosts/bound_presses.h"

#include <gtest/gtest.h>

#include <string>

#include "hosts/pad_input.h"
#include "services/key_table.h"

namespace {

// Each set() replaces the action's whole list, so what the defaults had there and these lists
// leave out is bound to nothing: the right button, Esc, the pad's A, right trigger and Back. VIEW
// gets no pad input at all, which the tests of the words rely on.
Bindings remapped() {
  Bindings bindings = Bindings::defaults();
  Bindings::List fire, view, end;
  fire.add(inputNamed("key-space"));
  fire.add(inputNamed("mouse-left"));
  fire.add(inputNamed("pad-b"));
  view.add(inputNamed("key-v"));
  view.add(inputNamed("mouse-middle"));
  end.add(inputNamed("key-q"));
  end.add(inputNamed("pad-y"));
  bindings.set(BoundAction::FIRE, fire);
  bindings.set(BoundAction::VIEW, view);
  bindings.set(BoundAction::END, end);
  return bindings;
}

// L is fire and R the view, a dash where it is up. Each call is one of the game's frames: a view
// press shows in the first reading and is gone from the next, so the number of calls matters.
std::string buttons(PlayerInput& player) {
  MouseState mouse = player.readMouse();
  return std::string(mouse.left ? "L" : "-") + (mouse.right ? "R" : "-");
}

// Empties the queue, so a second call gives only what came in between. Esc is spelt out to be
// readable in a failure.
std::string keys(PlayerInput& player) {
  std::string taken;
  KeyPress press;
  while (player.takeKey(press))
    taken += press.text[0] == ESC_CHARACTER ? std::string("<esc>") : std::string(press.view());
  return taken;
}

// Fire has two inputs here and stays down until the last of them is up: space down, left button
// down, space up still reads L-, and only the left button's release gives --.
TEST(BoundPresses, KeysAndButtonsHoldTheGamesButtons) {
  PlayerInput player;
  player.setBindings(remapped());
  BoundPresses bound(player);
  EXPECT_TRUE(bound.key(keyInput("space"), true));
  EXPECT_EQ(buttons(player), "L-");
  bound.mouseButton(MouseKey::LEFT, true);
  EXPECT_TRUE(bound.key(keyInput("space"), false));
  EXPECT_EQ(buttons(player), "L-") << "the mouse still holds fire";
  bound.mouseButton(MouseKey::LEFT, false);
  EXPECT_EQ(buttons(player), "--");
  bound.mouseButton(MouseKey::RIGHT, true);
  EXPECT_EQ(buttons(player), "--") << "the right button is bound to nothing";
  bound.mouseButton(MouseKey::RIGHT, false);
  bound.mouseButton(MouseKey::MIDDLE, true);
  EXPECT_EQ(buttons(player), "-R");
  bound.mouseButton(MouseKey::MIDDLE, false);
  EXPECT_TRUE(bound.key(keyInput("V"), true)) << "a letter whatever its case";
  EXPECT_EQ(buttons(player), "-R");
  EXPECT_EQ(buttons(player), "--") << "a press of the view is one frame";
  // V went down above and no release followed. After letGo() and the lost focus a new press of
  // space must still count as a press.
  bound.letGo();
  player.put(InputRecord::hostCommand(HostCommand::FOCUS_LOST));
  EXPECT_TRUE(bound.key(keyInput("space"), true)) << "nothing is held after the lost focus";
  EXPECT_EQ(buttons(player), "L-");
  EXPECT_EQ(keys(player), "") << "bound keys enter no queue";
}

TEST(BoundPresses, EndIsEscAndAnUnboundEscIsNothing) {
  PlayerInput player;
  player.setBindings(remapped());
  BoundPresses bound(player);
  EXPECT_TRUE(bound.key(keyInput("q"), true));
  // The unbound Esc is taken, so the caller must not pass it on, yet it queues nothing. The single
  // <esc> below comes from Q alone.
  EXPECT_TRUE(bound.key(keyInput("esc"), true));
  EXPECT_FALSE(bound.key(keyInput("w"), true)) << "the keyboard's to pass on";
  EXPECT_EQ(keys(player), "<esc>");
}

TEST(BoundPresses, InAKeyWaitABoundKeyIsAKey) {
  PlayerInput player;
  player.setBindings(remapped());
  BoundPresses bound(player);
  player.beginKeyWait();
  // False hands the key back to the caller, to be put in as an ordinary key that can end the wait;
  // fire stays up.
  EXPECT_FALSE(bound.key(keyInput("space"), true));
  EXPECT_EQ(buttons(player), "--");
}

TEST(BoundPresses, SwappedButtonsChangePlaces) {
  PlayerInput player;
  Bindings swapped = Bindings::defaults();
  swapped.setSwapped(true);
  player.setBindings(swapped);
  BoundPresses bound(player);
  bound.mouseButton(MouseKey::RIGHT, true);
  EXPECT_EQ(buttons(player), "L-");
  // Let go first, so that the next reading shows the left button's effect alone.
  bound.mouseButton(MouseKey::RIGHT, false);
  bound.mouseButton(MouseKey::LEFT, true);
  EXPECT_EQ(buttons(player), "-R");
}

// update() takes the pad's whole state, not a change, so a button is let go by passing a state
// without it. The same PadState is therefore added to or replaced between the steps.
TEST(BoundPresses, APadFollowsTheBindings) {
  PlayerInput player;
  player.setBindings(remapped());
  PadInput pads(player, PadTuning{});
  PadState state;
  state.buttons[int(PadButton::A)] = true;
  pads.update(0, state);
  EXPECT_EQ(buttons(player), "--") << "A is bound to nothing";
  state.buttons[int(PadButton::B)] = true;
  pads.update(0, state);
  EXPECT_EQ(buttons(player), "L-");
  // Lets go of A and B in the same update that pulls the trigger, so -- shows both that B's fire
  // ended and that the trigger gives none.
  state = PadState{};
  state.axes[int(PadAxis::RIGHT_TRIGGER)] = 1;
  pads.update(0, state);
  EXPECT_EQ(buttons(player), "--") << "the right trigger is bound to nothing";
  state = PadState{};
  state.buttons[int(PadButton::Y)] = true;
  pads.update(0, state);
  EXPECT_EQ(keys(player), "") << "end acts when let go";
  pads.update(0, PadState{});
  EXPECT_EQ(keys(player), "<esc>");
  state = PadState{};
  state.buttons[int(PadButton::BACK)] = true;
  pads.update(0, state);
  // End acts on release, so Back has to be let go as well before an empty queue proves anything.
  pads.update(0, PadState{});
  EXPECT_EQ(keys(player), "") << "Back is bound to nothing";
}

// After a result the face buttons are a key, but for one bound to end, which ends the game.
TEST(BoundPresses, InTheWaitAfterAResultAFaceButtonBoundToEndEnds) {
  // B is bound to fire, but in the wait it counts as a key and gives a space; Y, bound to end,
  // gives Esc.
  const std::pair<PadButton, const char*> cases[] = {{PadButton::B, " "}, {PadButton::Y, "\x1b"}};
  for (const auto& [button, wanted] : cases) {
    PlayerInput player;
    player.setBindings(remapped());
    PadInput pads(player, PadTuning{});
    player.beginKeyWait();
    PadState state;
    state.buttons[int(button)] = true;
    pads.update(0, state);
    pads.update(0, PadState{});
    KeyPress key;
    ASSERT_TRUE(player.keyEndingWait(key)) << wanted;
    EXPECT_EQ(std::string(key.view()), wanted);
    // The B that ended the wait must not also reach the game as a shot.
    EXPECT_EQ(buttons(player), "--");
  }
}

TEST(BindingWords, TheCardsSayTheInputsInUse) {
  BindingWords defaults(Bindings::defaults());
  EXPECT_STREQ(defaults.words(BoundAction::FIRE, ControlWay::MOUSE), "Left button");
  EXPECT_STREQ(defaults.words(BoundAction::FIRE, ControlWay::PAD), "A or right trigger");
  EXPECT_STREQ(defaults.words(BoundAction::END, ControlWay::KEYBOARD), "Esc");
  BindingWords words(remapped());
  // The mouse's words include the keys bound to the action, since the hand on the mouse leaves one
  // for the keyboard.
  EXPECT_STREQ(words.words(BoundAction::FIRE, ControlWay::MOUSE), "Space or Left button");
  EXPECT_STREQ(words.words(BoundAction::VIEW, ControlWay::PAD), "(none)");
  EXPECT_STREQ(defaults.newRound(ControlWay::MOUSE),
               "Press a key for a new round - Esc ends the game");
  EXPECT_STREQ(words.newRound(ControlWay::MOUSE),
               "Press a key for a new round - Key Q ends the game");
  // A is named although remapped() binds it to nothing: in this wait a face button counts as a key
  // whatever its binding, unless it is bound to end.
  EXPECT_STREQ(words.newRound(ControlWay::PAD), "Press A for a new round - Y ends the game");
  Bindings swapped = Bindings::defaults();
  swapped.setSwapped(true);
  EXPECT_STREQ(BindingWords(swapped).words(BoundAction::FIRE, ControlWay::MOUSE), "Right button");
}

}  // namespace
