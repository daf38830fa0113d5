#pragma once

#include <string>
#include <string_view>
#include <vector>

// An #include line: the header as written between <> or "", or the text after #include when
// it names no header that way (a computed include).
struct IncludeLine {
  int line = 0;
  char form = 0;  // '<', '"', or 0 for a computed include
  std::string header;
};

// How a name is used: called as a free function (name(...) after an operator or a keyword
// that starts an expression), called by its full name (::name(...), std::name(...)), or
// declared or defined by the file itself (bool name(, Type<T> name(, X::name(, a variable or
// parameter: Type& name).
enum class NameRole { OTHER, CALL, FULL_NAME_CALL, OWN };

// A name in the code (outside comments, literals and #include lines).
struct NameUse {
  int line = 0;
  std::string name;
  NameRole role = NameRole::OTHER;
};

struct SourceScan {
  std::vector<IncludeLine> includes;
  std::vector<NameUse> names;
};

// Reads a C++ source file's text into its includes and the names it uses.
SourceScan scanSource(std::string_view text);
