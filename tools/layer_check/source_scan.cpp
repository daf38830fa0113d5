#include "source_scan.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

bool isNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A token of the code: a name, a number, or punctuation ("::", "->" and "&&" as one token).
struct Token {
  int line;
  std::string text;
  bool name;
};

// The code with comments gone and literals empty, and the #include lines taken out of it.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void scan(SourceScan& scan) {
    bool lineStart = true;
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
        lineStart = true;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r' || c == '\\') {
        ++at_;
        continue;
      }
      if (startsHere("//")) {
        skipTo("\n", false);
      } else if (startsHere("/*")) {
        at_ += 2;
        skipTo("*/", true);
      } else if (c == '#' && lineStart) {
        ++at_;
        directive(scan);
      } else if (c == '"') {
        string();
      } else if (c == '\'') {
        ++at_;
        skipQuoted('\'');
      } else if (isNameStart(c)) {
        name();
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        number();
      } else {
        punctuation();
      }
      lineStart = false;
    }
    findNameUses(scan);
  }

 private:
  bool startsHere(std::string_view s) const { return text_.substr(at_, s.size()) == s; }

  // Moves past the next `end` (or to it, when `past` is false), counting lines.
  void skipTo(std::string_view end, bool past) {
    while (at_ < text_.size() && !startsHere(end)) {
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
    if (past && at_ < text_.size()) at_ += end.size();
  }

  // Past the closing quote, with backslash escapes.
  void skipQuoted(char quote) {
    while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
      if (text_[at_] == '\\') ++at_;
      ++at_;
    }
    if (at_ < text_.size() && text_[at_] == quote) ++at_;
  }

  void string() {
    // A raw string R"delimiter( ... )delimiter": the name before it (R, u8R, LR) ends in R.
    bool raw = !tokens_.empty() && tokens_.back().name && tokens_.back().line == line_ &&
               tokens_.back().text.back() == 'R' && at_ > 0 && text_[at_ - 1] == 'R';
    ++at_;
    if (!raw) {
      skipQuoted('"');
      return;
    }
    tokens_.pop_back();
    size_t open = text_.find('(', at_);
    if (open == std::string_view::npos) {
      at_ = text_.size();
      return;
    }
    std::string end(1, ')');
    end.append(text_.substr(at_, open - at_));
    end.push_back('"');
    at_ = open + 1;
    skipTo(end, true);
  }

  // A preprocessor line: an #include is noted, any other directive scanned as code.
  void directive(SourceScan& scan) {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
      ++at_;
    if (!startsHere("include")) return;
    at_ += 7;
    if (startsHere("_next")) at_ += 5;
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
      ++at_;
    IncludeLine include;
    include.line = line_;
    char open = at_ < text_.size() ? text_[at_] : 0;
    if (open == '<' || open == '"') {
      char close = open == '<' ? '>' : '"';
      size_t end = text_.find_first_of(std::string{close, '\n'}, at_ + 1);
      if (end == std::string_view::npos) end = text_.size();
      include.form = open;
      include.header = std::string(text_.substr(at_ + 1, end - at_ - 1));
      at_ = end < text_.size() && text_[end] == close ? end + 1 : end;
    } else {
      size_t end = text_.find('\n', at_);
      if (end == std::string_view::npos) end = text_.size();
      include.header = std::string(text_.substr(at_, end - at_));
      at_ = end;
    }
    scan.includes.push_back(include);
  }

  void name() {
    size_t start = at_;
    while (at_ < text_.size() && isNameChar(text_[at_]))
      ++at_;
    tokens_.push_back({line_, std::string(text_.substr(start, at_ - start)), true});
  }

  // Digits, letters, dots and the digit separator ' (1'000'000).
  void number() {
    size_t start = at_;
    while (at_ < text_.size() &&
           (isNameChar(text_[at_]) || text_[at_] == '.' || text_[at_] == '\''))
      ++at_;
    tokens_.push_back({line_, std::string(text_.substr(start, at_ - start)), false});
  }

  void punctuation() {
    for (std::string_view pair : {"::", "->", "&&", "||"}) {
      if (startsHere(pair)) {
        tokens_.push_back({line_, std::string(pair), false});
        at_ += 2;
        return;
      }
    }
    tokens_.push_back({line_, std::string(1, text_[at_]), false});
    ++at_;
  }

  // A keyword after which an expression starts: return open(...) is a call.
  static bool startsExpression(const Token& token) {
    static constexpr std::array<std::string_view, 9> KEYWORDS = {
        "return", "co_return", "co_await", "co_yield", "throw", "else", "do", "case", "not"};
    return token.name && std::find(KEYWORDS.begin(), KEYWORDS.end(), token.text) != KEYWORDS.end();
  }

  // Members of other things (x.name(, p->name() are OTHER, and so is a name used as a value.
  NameRole roleAt(size_t i) const {
    const Token* before = i > 0 ? &tokens_[i - 1] : nullptr;
    bool typeBefore =
        before && ((before->name && !startsExpression(*before)) || before->text == ">" ||
                   before->text == "&" || before->text == "*" || before->text == "~");
    if (i + 1 >= tokens_.size() || tokens_[i + 1].text != "(") {
      // Type name, Type& name, Fn&& name: a variable or parameter of the file's own.
      return typeBefore || (before && before->text == "&&") ? NameRole::OWN : NameRole::OTHER;
    }
    if (!before) return NameRole::CALL;
    if (before->text == "." || before->text == "->") return NameRole::OTHER;
    if (before->text == "::") {
      const Token* scope = i >= 2 ? &tokens_[i - 2] : nullptr;
      bool scoped = scope && scope->name && scope->text != "std" && !startsExpression(*scope);
      return scoped ? NameRole::OWN : NameRole::FULL_NAME_CALL;
    }
    return typeBefore ? NameRole::OWN : NameRole::CALL;
  }

  void findNameUses(SourceScan& scan) const {
    for (size_t i = 0; i < tokens_.size(); ++i) {
      if (tokens_[i].name) scan.names.push_back({tokens_[i].line, tokens_[i].text, roleAt(i)});
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1;
  std::vector<Token> tokens_;
};

}  // namespace

SourceScan scanSource(std::string_view text) {
  SourceScan scan;
  Scanner(text).scan(scan);
  return scan;
}
