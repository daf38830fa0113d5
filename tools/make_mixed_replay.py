#!/usr/bin/env python3
"""Writes tests/data/mixed.replay: a long run of varied play for the trace comparison between
builds. Mouse walks and jumps (the 16-bit extremes too), held and tapped buttons, every kind of
key, rounds played to their end and new rounds started by a key. The same file every time."""
import os

state = 20261222


def rand(n):
    """A whole number 0..n-1 from a fixed linear congruential sequence."""
    global state
    state = (state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
    return (state >> 33) % n


KEYS = ("a z 7 ~ ! enter space tab backspace shift ctrl alt f1 f5 f10 f11 f12 "
        "up down left right").split()
lines = ["vortanix-replay 1",
         "# Varied play for the trace comparison between builds; made by tools/make_mixed_replay.py.",
         "seed 61234.56"]
x, y = 320, 240
frames = 0
while frames < 8000:
    kind = rand(12)
    buttons = ["", " left", " right", " left right"][rand(8) % 4 if rand(3) else 0]
    if kind < 5:
        # A walk, one frame per step.
        for _ in range(1 + rand(40)):
            x = max(-60, min(700, x + rand(41) - 20))
            y = max(-60, min(540, y + rand(41) - 20))
            if rand(6) == 0:
                buttons = ["", " left", " right", " left right"][rand(4)]
            lines.append(f"mouse {x} {y}{buttons}")
            lines.append("frames 1")
            frames += 1
    elif kind < 7:
        # Held still for a while.
        x, y = rand(640), rand(480)
        n = 2 + rand(60)
        lines.append(f"mouse {x} {y}{buttons}")
        lines.append(f"frames {n}")
        frames += n
    elif kind == 7:
        # A jump off the screen, to the extremes the driver can report.
        ex = [-32768, 32767, -1, 640, 639, 0][rand(6)]
        ey = [-32768, 32767, -1, 480, 479, 0][rand(6)]
        lines.append(f"mouse {ex} {ey}{buttons}")
        lines.append(f"frames {1 + rand(5)}")
        frames += 1
    elif kind < 10:
        # Aiming near the middle with the trigger held, where the alien is hit now and then.
        for _ in range(1 + rand(20)):
            x, y = 310 + rand(21), 230 + rand(21)
            lines.append(f"mouse {x} {y} left")
            n = 1 + rand(8)
            lines.append(f"frames {n}")
            frames += n
    else:
        # Keys, some before their frames and some after.
        for _ in range(1 + rand(3)):
            lines.append("key " + KEYS[rand(len(KEYS))])
        n = 1 + rand(10)
        lines.append(f"frames {n}")
        frames += n
lines.append("key esc")
lines.append("frames 5")
path = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "mixed.replay")
with open(path, "w") as out:
    out.write("\n".join(lines) + "\n")
