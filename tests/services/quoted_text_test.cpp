#include "services/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

// Every name and value a message echoes is shown this one way: text as it is, anything that
// could act on the terminal or is not text escaped byte by byte.
TEST(QuotedText, ShowsTextAndEscapesWhatIsNot) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"play.txt", "play.txt"},
      {"", ""},
      {"a b/c-d_e.f 'q' \\x", "a b/c-d_e.f 'q' \\x"},
      // Control bytes: C0, DEL.
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\tnew\nline\r", "tab\\x09new\\x0aline\\x0d"},
      {"\x7f", "\\x7f"},
      // UTF-8 letters stay; C1 controls and the characters that turn or break text do not.
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},
      {"\xc2\x85", "\\xc2\\x85"},
      {"abc\xe2\x80\xae"
       "txt.exe",
       "abc\\xe2\\x80\\xaetxt.exe"},
      {"\xe2\x81\xa6", "\\xe2\\x81\\xa6"},
      {"\xe2\x80\xa8", "\\xe2\\x80\\xa8"},
      {"\xef\xbb\xbfscale", "\\xef\\xbb\\xbfscale"},
      {"a\xe2\x80\x8b"
       "b",
       "a\\xe2\\x80\\x8bb"},
      // Not UTF-8: a stray continuation, a cut sequence, an overlong form, a surrogate, past
      // the last character, bytes that never start a character.
      {"\x80", "\\x80"},
      {"\xc3", "\\xc3"},
      {"\xe2\x82x", "\\xe2\\x82x"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xfe\xff", "\\xfe\\xff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapeText(c.text), c.shown) << escapeText(c.text);
    EXPECT_EQ(quoteText(c.text), "'" + c.shown + "'");
    // Shown once, it shows the same again.
    EXPECT_EQ(escapeText(c.shown), c.shown);
  }
}

TEST(QuotedText, CutsLongTextAtACharacter) {
  EXPECT_EQ(quoteText("abcdef", 4), "'abcd...'");
  EXPECT_EQ(quoteText("abcd", 4), "'abcd'");
  // A character is never cut in two: a letter of two bytes that would pass the limit is left
  // out whole.
  EXPECT_EQ(escapeText("abc\xc3\xa9z", 4), "abc...");
  EXPECT_EQ(escapeText("abc\xc3\xa9z", 5), "abc\xc3\xa9...");
  // Escaped bytes count as the bytes they were.
  EXPECT_EQ(escapeText("\x1b\x1b\x1b", 2), "\\x1b\\x1b...");
}
