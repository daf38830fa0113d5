/*
 * Reads a request body as one JSON object in a single forward pass, building no tree. Reader keeps
 * a view of the text and one position; its reading methods call each other by recursive descent
 * and give false as soon as the text breaks the grammar, which ends the whole parse.
 * JsonObject::parse starts it on the outermost object with a sink that fills members_, where the
 * lookups then search. Members of nested objects are checked with a null sink and go nowhere.
 */
#include "hall/json_object.h"

#include <cstdint>

#include "app/runs/json_text.h"

namespace {

// Nesting deeper than this inside the object is refused, so that a body of brackets cannot
// run the reader out of stack.
constexpr int DEEPEST = 32;

// Takes an object's members as they are read; false refuses one.
class MemberSink {
 public:
  virtual ~MemberSink() = default;
  virtual bool add(const std::string& name, bool isString, std::string value) = 0;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool atEnd() const { return at_ >= text_.size(); }
  // On false the position has passed blanks but not the unexpected character, so a caller may try
  // something else: readObject asks for '}' first and then goes on to a name.
  bool take(char wanted) {
    skipBlanks();
    if (atEnd() || text_[at_] != wanted) return false;
    ++at_;
    return true;
  }
  char peek() {
    skipBlanks();
    // At the end of the text the NUL matches no opening character in readValue, which then falls
    // through to readNumber and is refused there.
    return atEnd() ? '\0' : text_[at_];
  }

  bool readString(std::string& out) {
    if (!take('"')) return false;
    out.clear();
    while (!atEnd()) {
      // Unsigned, because where char is signed a byte of 0x80 or more would be negative and fail
      // the control character test below.
      auto byte = static_cast<unsigned char>(text_[at_]);
      if (byte == '"') {
        ++at_;
        return true;
      }
      if (byte < 0x20) return false;
      if (byte == '\\') {
        if (!readEscape(out)) return false;
      } else if (byte < 0x80) {
        out += text_[at_++];
      } else {
        // A sequence is copied whole once its length is known; a length of 0 refuses the string.
        size_t length = utf8Length(text_.substr(at_));
        if (length == 0) return false;
        out.append(text_.substr(at_, length));
        at_ += length;
      }
    }
    return false;
  }

  // Any JSON value, checked and passed over; a string's text in `out`.
  bool readValue(int depth, bool& isString, std::string& out) {
    isString = false;
    char next = peek();
    if (next == '"') {
      isString = true;
      return readString(out);
    }
    // Values of the outermost object come in at depth 0 and each bracket adds one. At depth 32 a
    // string, handled above, is the one value still accepted: numbers and words are refused along
    // with brackets.
    if (depth >= DEEPEST) return false;
    if (next == '{') return readObject(depth + 1, nullptr);
    if (next == '[') return readArray(depth + 1);
    if (next == 't') return word("true");
    if (next == 'f') return word("false");
    if (next == 'n') return word("null");
    return readNumber();
  }

  // `{ "name": value, ... }`; the members into `members` when it is not null.
  bool readObject(int depth, MemberSink* members) {
    if (!take('{')) return false;
    // Only an empty object may close here. After a comma the loop demands another name, so
    // {"a":1,} fails in readString at the '}'.
    if (take('}')) return true;
    do {
      std::string name;
      std::string value;
      bool isString = false;
      if (!readString(name) || !take(':') || !readValue(depth, isString, value)) return false;
      if (members && !members->add(name, isString, std::move(value))) return false;
    } while (take(','));
    return take('}');
  }

 private:
  bool readArray(int depth) {
    // Cannot fail: readValue has just peeked at this bracket, and it is consumed here.
    take('[');
    if (take(']')) return true;
    do {
      bool isString = false;
      std::string ignored;
      if (!readValue(depth, isString, ignored)) return false;
    } while (take(','));
    return take(']');
  }

  bool word(std::string_view expected) {
    skipBlanks();
    if (text_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }

  bool digits() {
    size_t start = at_;
    while (!atEnd() && text_[at_] >= '0' && text_[at_] <= '9')
      ++at_;
    return at_ > start;
  }

  bool readNumber() {
    skipBlanks();
    if (!atEnd() && text_[at_] == '-') ++at_;
    // A leading zero stands alone. In [01] the number ends after 0, and the 1 left over makes
    // readArray fail, as it is neither a comma nor a bracket.
    if (!atEnd() && text_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    if (!atEnd() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return false;
    }
    if (!atEnd() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (!atEnd() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return false;
    }
    return true;
  }

  bool hex4(uint32_t& value) {
    if (at_ + 4 > text_.size()) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[at_++];
      // Makes room for the next four bits: "00e9" goes through 0, 0, 0xe and ends as 0xe9.
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<uint32_t>(c - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }

  bool readEscape(std::string& out) {
    ++at_;
    if (atEnd()) return false;
    char kind = text_[at_++];
    switch (kind) {
      case '"':
      case '\\':
      case '/':
        out += kind;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        return readCodePoint(out);
      default:
        return false;
    }
  }

  // \uXXXX, a surrogate pair as one code point; a lone surrogate is not text.
  bool readCodePoint(std::string& out) {
    uint32_t point = 0;
    if (!hex4(point)) return false;
    if (point >= 0xdc00 && point <= 0xdfff) return false;
    if (point >= 0xd800 && point <= 0xdbff) {
      uint32_t low = 0;
      if (text_.substr(at_, 2) != "\\u") return false;
      at_ += 2;
      if (!hex4(low) || low < 0xdc00 || low > 0xdfff) return false;
      point = 0x10000 + ((point - 0xd800) << 10) + (low - 0xdc00);
    }
    // Encodes the code point as UTF-8, six bits to each byte after the first: 0xe9 becomes 0xc3
    // (0xc0 | 3) and 0xa9 (0x80 | 0x29).
    if (point < 0x80) {
      out += static_cast<char>(point);
    } else if (point < 0x800) {
      out += static_cast<char>(0xc0 | (point >> 6));
      out += static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
      out += static_cast<char>(0xe0 | (point >> 12));
      out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (point & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (point >> 18));
      out += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (point & 0x3f));
    }
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

bool JsonObject::parse(std::string_view text, std::string& error) {
  struct Collect : MemberSink {
    explicit Collect(std::map<std::string, Member>& into) : members(into) {}
    std::map<std::string, Member>& members;
    bool twice = false;
    bool add(const std::string& name, bool isString, std::string value) override {
      twice = !members.emplace(name, Member{isString, std::move(value)}).second;
      return !twice;
    }
  };
  members_.clear();
  Reader reader(text);
  Collect collect(members_);
  if (reader.peek() != '{') {
    error = "the body is not a JSON object";
    return false;
  }
  bool read = reader.readObject(0, &collect);
  reader.skipBlanks();
  // Asked before `read`, since a repeated name also makes readObject fail and would otherwise be
  // reported as bad JSON.
  if (collect.twice) {
    error = "a field is given twice";
  } else if (!read || !reader.atEnd()) {
    error = "the body is not valid JSON (UTF-8)";
  } else {
    return true;
  }
  // A failure may come after some members were taken; none of them may be seen by a later lookup.
  members_.clear();
  return false;
}

std::optional<std::string> JsonObject::text(const std::string& name) const {
  auto found = members_.find(name);
  if (found == members_.end() || !found->second.isString) return std::nullopt;
  return found->second.text;
}
