#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// A request's body read as one JSON object: strict JSON (RFC 8259) in UTF-8, with its
// members' string values decoded; values of other kinds are checked and noted, not kept.
class JsonObject {
 public:
  // False, with a message for a person, when `text` is not one JSON object.
  bool parse(std::string_view text, std::string& error);

  bool has(const std::string& name) const { return members_.count(name) > 0; }
  // The member's value when it is a string; no value when it is absent or of another kind.
  std::optional<std::string> text(const std::string& name) const;

 private:
  struct Member {
    bool isString = false;
    std::string text;
  };
  std::map<std::string, Member> members_;
};
