// Replays that carry their own checks: the reader of their two new kinds of line, where the
// writer puts the checks, and recordings into a stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/runs/build_identity.h"
#include "app/runs/replay_writer.h"
#include "app/runs/script_reader.h"
#include "app/session/play_session.h"
#include "app_temp_files.h"
#include "hosts/script/script_answers.h"
#include "hosts/script/virtual_device.h"
#include "services/program_end.h"
#include "text_replay_sink.h"

namespace {

const std::string CHECKED = "vortanix-replay 2\nseed 1\n";

struct BadScript {
  const char* what;
  std::string text;
  int line;
  const char* message;
};

// What a recording holds after its header and seed.
std::string body(const TextSink& sink) {
  std::string header = "vortanix-replay 2\nmade-by " + madeByText() + "\nseed 1\n";
  EXPECT_EQ(sink.lines.rfind(header, 0), 0u) << sink.lines;
  return sink.lines.substr(header.size());
}

KeyPress named(const char* name) {
  KeyPress key;
  keyFromName(name, key);
  return key;
}

}  // namespace

TEST(CheckedReplay, ReaderTakesMadeByAndChecks) {
  ScriptReader reader;
  reader.openText("r",
                  "vortanix-replay 2\n# what wrote it\nmade-by  vortanix 9.9 (a build)  \n"
                  "seed 1\nframes 60\ncheck 60 0123456789abcdef\nframes 2\n"
                  "check 62 ffffffffffffffff # the last\n");
  ScriptSummary summary;
  ASSERT_TRUE(checkScript(reader, summary)) << reader.error();
  EXPECT_EQ(summary.version, 2);
  EXPECT_TRUE(summary.hasMadeBy);
  EXPECT_EQ(summary.madeBy, "vortanix 9.9 (a build)");
  EXPECT_EQ(summary.frames, 62);
  ASSERT_EQ(summary.checks.size(), 2u);
  EXPECT_EQ(summary.checks[0].frame, 60);
  EXPECT_EQ(summary.checks[0].hash, 0x0123456789abcdefULL);
  EXPECT_EQ(summary.checks[0].line, 6);
  EXPECT_EQ(summary.checks[1].hash, ~0ULL);

  // Format 1 is read as before; its summary names no checks and nothing that made it.
  reader.openText("r", "vortanix-replay 1\nseed 1\nframes 3\n");
  ASSERT_TRUE(checkScript(reader, summary)) << reader.error();
  EXPECT_EQ(summary.version, 1);
  EXPECT_FALSE(summary.hasMadeBy);
  EXPECT_TRUE(summary.checks.empty());
}

TEST(CheckedReplay, ReaderRefusesBadMadeByAndCheckLines) {
  const BadScript cases[] = {
      {"made-by in format 1", "vortanix-replay 1\nmade-by me\nseed 1\n", 2,
       "'made-by' lines need the first line 'vortanix-replay 2'"},
      {"check in format 1", "vortanix-replay 1\nseed 1\nframes 1\ncheck 1 0123456789abcdef\n", 4,
       "'check' lines need the first line 'vortanix-replay 2'"},
      {"made-by after the seed", CHECKED + "made-by me\n", 3,
       "made-by goes right after the first line, before the seed"},
      {"made-by twice", "vortanix-replay 2\nmade-by a\nmade-by b\nseed 1\n", 3, "second made-by"},
      {"made-by without text", "vortanix-replay 2\nmade-by   # none\nseed 1\n", 2,
       "missing value: 'made-by TEXT'"},
      {"check before the seed", "vortanix-replay 2\ncheck 1 0123456789abcdef\n", 2,
       "the first command must be 'seed S'"},
      {"check without hash", CHECKED + "check 1\n", 3, "missing value: 'check F H'"},
      {"check with more", CHECKED + "check 1 0123456789abcdef x\n", 3, "unexpected text 'x'"},
      {"check frame zero", CHECKED + "check 0 0123456789abcdef\n", 3,
       "check frame '0' is out of range 1..9223372036854775807"},
      {"check frame not whole", CHECKED + "check 1.5 0123456789abcdef\n", 3,
       "check frame '1.5' is not a whole number"},
      {"hash too short", CHECKED + "check 1 0123456789abcde\n", 3,
       "check hash '0123456789abcde' is not 16 lowercase hex digits"},
      {"hash upper case", CHECKED + "check 1 0123456789ABCDEF\n", 3, "not 16 lowercase hex"},
      {"hash with a sign", CHECKED + "check 1 -123456789abcdef\n", 3, "not 16 lowercase hex"},
      {"frames not increasing", CHECKED + "check 5 0123456789abcdef\ncheck 5 0123456789abcdef\n", 4,
       "check of frame 5 after the check of frame 5 (checks name increasing frames)"},
      {"frames going back", CHECKED + "check 9 0123456789abcdef\ncheck 2 0123456789abcdef\n", 4,
       "check of frame 2 after the check of frame 9"},
  };
  for (const BadScript& c : cases) {
    ScriptReader reader;
    reader.openText("r", c.text);
    ScriptSummary summary;
    EXPECT_FALSE(checkScript(reader, summary)) << c.what;
    std::string prefix = "r:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(reader.error().rfind(prefix, 0), 0u) << c.what << ": " << reader.error();
    EXPECT_NE(reader.error().find(c.message), std::string::npos)
        << c.what << ": " << reader.error();
  }
}

// A check line is no answer: the key read-ahead after a spent budget and a key wait pass over
// it as over a comment.
TEST(CheckedReplay, ChecksAreNoAnswers) {
  const std::string text = CHECKED +
                           "frames 2\ncheck 2 0123456789abcdef\nkey a\ncheck 3 0123456789abcdef\n"
                           "frames 1\ncheck 4 0123456789abcdef\nframes 5\n"
                           "check 9 0123456789abcdef\nkey b\n";
  ScriptReader reader;
  reader.openText("r", text);
  ScriptAnswers answers(reader, {});
  KeyPress key;
  answers.readMouse();
  EXPECT_FALSE(answers.takeKey(key));
  answers.readMouse();
  ASSERT_TRUE(answers.takeKey(key));  // pressed during the last of the 2 frames
  EXPECT_EQ(key.text[0], 'a');
  answers.readMouse();
  ASSERT_TRUE(answers.keyEndingWait(key));
  EXPECT_EQ(key.text[0], 'b');
  EXPECT_FALSE(reader.failed()) << reader.error();
  EXPECT_THROW(answers.readMouse(), ProgramEnd);
}

// The checks stand where their frames end: after every 60th frame, and after the last frame
// played, before whatever came after it (a key ending the wait at a result, the mouse and
// frames of a frame that never ended).
TEST(CheckedReplay, WriterPutsEachCheckWhereItsFrameEnds) {
  struct Step {
    enum { FRAME, END, KEY, WAIT } kind;
    int x = 0;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::string written;
  };
  auto frames = [](int count, int x = 0) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
      steps.push_back({Step::FRAME, x});
      steps.push_back({Step::END});
    }
    return steps;
  };
  auto plus = [](std::vector<Step> steps, std::vector<Step> more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
  };
  const Case cases[] = {
      {"every 60th and the last", frames(121),
       "frames 60\ncheck 60 000000000000003c\nframes 60\ncheck 120 0000000000000078\n"
       "frames 1\ncheck 121 0000000000000079\n"},
      {"the 60th is the last", frames(60), "frames 60\ncheck 60 000000000000003c\n"},
      {"a key in the last frame's end test",
       plus(frames(2), {{Step::FRAME}, {Step::KEY}, {Step::END}}),
       "frames 3\nkey esc\ncheck 3 0000000000000003\n"},
      {"the key ending the wait after the last frame", plus(frames(3), {{Step::WAIT}}),
       "frames 3\ncheck 3 0000000000000003\nframes 1 # the wait for a key\nkey space\n"},
      {"a frame that never ended", plus(frames(3), {{Step::FRAME}}),
       "frames 3\ncheck 3 0000000000000003\nframes 1\n"},
      {"a wait, then a frame that never ended, with another mouse",
       plus(frames(3), {{Step::WAIT}, {Step::FRAME, 7}}),
       "frames 3\ncheck 3 0000000000000003\nframes 1 # the wait for a key\nkey space\n"
       "mouse 7 0\nframes 1\n"},
      {"a wait, then frames that ended: no check at the wait",
       plus(plus(frames(3), {{Step::WAIT}}), frames(2)),
       "frames 3\nframes 1 # the wait for a key\nkey space\nframes 2\n"
       "check 5 0000000000000005\n"},
  };
  for (const Case& c : cases) {
    TextSink sink;
    ReplayWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(sink, 1, error));
    int64_t ended = 0;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::FRAME:
          writer.frame({int16_t(step.x), 0, false, false});
          break;
        case Step::END:
          ++ended;
          writer.frameEnded(ended, uint64_t(ended));  // the frame's number as its hash
          break;
        case Step::KEY:
          writer.key(named("esc"));
          break;
        case Step::WAIT:
          writer.keyEndingWait(named("space"));
          break;
      }
      // Saved at every step, the replay so far reads as a whole one.
      writer.saveIfDue(0);
      ScriptReader reader;
      std::string saved = sink.lines + sink.tail;
      reader.openText("saved", saved);
      ScriptSummary summary;
      EXPECT_TRUE(checkScript(reader, summary)) << c.what << ": " << reader.error();
    }
    ASSERT_TRUE(writer.close(error));
    EXPECT_EQ(body(sink), c.written) << c.what;
  }
}

// A recording into a pipe gets only whole, final lines, while the play saves every half
// second: the bytes of the recording into a file.
TEST(CheckedReplay, ARecordingIntoAPipeIsTheFilesRecording) {
  TempFolder folder;
  std::string pipe = folder.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ReplayWriter streamed;
  ReplayWriter filed;
  std::string error;
  ASSERT_TRUE(streamed.open(pipe, 1, error)) << error;
  ASSERT_TRUE(filed.open(folder.file("r.replay"), 1, error)) << error;
  for (int frame = 1; frame <= 200; ++frame) {
    for (ReplayWriter* writer : {&streamed, &filed}) {
      writer->frame({int16_t(frame / 50), 0, false, false});
      writer->frameEnded(frame, uint64_t(frame));
      writer->saveIfDue(frame / 70.0);
    }
  }
  ASSERT_TRUE(streamed.close(error)) << error;
  ASSERT_TRUE(filed.close(error)) << error;
  std::string taken;
  char block[4096];
  for (ssize_t got; (got = read(reader, block, sizeof block)) > 0;)
    taken.append(block, size_t(got));
  close(reader);
  EXPECT_EQ(taken, readFile(folder.file("r.replay")));
}

// A save that fails names what holds the recording so far.
TEST(CheckedReplay, AFailedSaveNamesWhatHoldsTheRecording) {
  ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open("/dev/full", 1, error)) << error;
  testing::internal::CaptureStderr();
  writer.frame({1, 2, false, false});
  writer.saveIfDue(0);
  std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(writer.failed());
  EXPECT_NE(reported.find("; the play goes on unrecorded (/dev/full got it up to now)\n"),
            std::string::npos)
      << reported;
  writer.close(error);
}

namespace {

// The virtual device, stopped like a closed window after `frames` frames.
class StoppingDevice : public VirtualDevice {
 public:
  explicit StoppingDevice(int64_t frames) : VirtualDevice(0), left_(frames) {}
  void markFrame() override {
    if (left_-- == 0) throw ProgramEnd{EXIT_NORMAL, ""};
    VirtualDevice::markFrame();
  }

 private:
  int64_t left_;
};

}  // namespace

// A replay that the player stops before its end (the window closed, the page's End) is not
// blamed for the checks it did not come to; a run that nobody can stop is.
TEST(CheckedReplay, AReplayStoppedByThePlayerMissesNoCheck) {
  const std::string script =
      "vortanix-replay 1\nseed 5\nmouse 300 200 left\nframes 150\nmouse 20 400\nframes 100\n";
  TextSink sink;
  {
    PlaySession recording(SessionChoices{});
    ASSERT_TRUE(recording.openScriptText("s", script));
    std::string error;
    ASSERT_TRUE(recording.recordTo(sink, error)) << error;
    VirtualDevice device(0);
    EXPECT_EQ(recording.playScript(device).exitCode, EXIT_NORMAL);
  }
  const std::string recorded = sink.lines;
  for (bool playerMayStop : {true, false}) {
    SessionChoices choices;
    choices.playerMayStop = playerMayStop;
    PlaySession replay(choices);
    ASSERT_TRUE(replay.openScriptText("r", recorded));
    StoppingDevice device(130);
    SessionEnd end = replay.playScript(device);
    EXPECT_EQ(replay.outcome().checks, 5);
    EXPECT_EQ(replay.outcome().frames, 130);
    if (playerMayStop) {
      EXPECT_EQ(end.exitCode, EXIT_NORMAL);
      EXPECT_EQ(end.verifyProblem, "");
      EXPECT_EQ(replay.outcome().verified(), true);
    } else {
      EXPECT_EQ(end.exitCode, EXIT_NOT_VERIFIED);
      EXPECT_EQ(end.verifyProblem.rfind("r: does not verify at frame 180 (line ", 0), 0u)
          << end.verifyProblem;
      EXPECT_NE(end.verifyProblem.find("but the run ends at frame 130"), std::string::npos)
          << end.verifyProblem;
    }
  }
}
