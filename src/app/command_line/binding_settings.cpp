#include "app/command_line/binding_settings.h"

#include <cctype>
#include <vector>

#include "app/command_line/nearest_name.h"
#include "services/quoted_text.h"

namespace {

std::string lowerCase(const std::string& text) {
  std::string lower = text;
  for (char& c : lower)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::vector<std::string> namesIn(const std::string& text) {
  std::vector<std::string> names;
  std::string name;
  for (char c : text + ",") {
    if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
      if (!name.empty()) names.push_back(lowerCase(name));
      name.clear();
    } else {
      name += c;
    }
  }
  return names;
}

std::vector<std::string_view> knownNames() {
  std::vector<std::string_view> names;
  for (int i = 0; i < bindableInputCount(); ++i)
    names.emplace_back(bindableInputName(i));
  return names;
}

// The known input nearest to `typed`: the one fewest edits away (at most two), else as the
// command line suggests; "" when none is near. Many names share a beginning ("key-"), so the
// edits come first.
std::string nearestInput(const std::string& typed) {
  std::vector<std::string_view> names = knownNames();
  size_t fewest = 3;
  std::string_view best;
  bool tied = false;
  for (std::string_view name : names) {
    size_t edits = editDistance(typed, name);
    if (edits < fewest) {
      fewest = edits;
      best = name;
      tied = false;
    } else if (edits == fewest) {
      tied = true;
    }
  }
  if (!best.empty() && !tied) return std::string(best);
  return nearestName(typed, names);
}

// The list a text names: "" when it is good, else what is wrong.
std::string readList(const std::string& text, Bindings::List& list) {
  std::vector<std::string> names = namesIn(text);
  if (names.empty()) return "names no input";
  for (const std::string& name : names) {
    BoundInput input = inputNamed(name);
    if (input.device == InputDevice::NONE) {
      std::string nearest = nearestInput(name);
      return "unknown input " + quoteText(name) +
             (nearest.empty() ? " (see the README for the names)"
                              : " (did you mean " + nearest + "?)");
    }
    // Start stays the pad's pause, and half of Back and Start, the full-screen chord: bound,
    // a pad would have no pause and no sure way out of full screen.
    if (input == inputNamed("pad-start")) return "pad-start is the pad's pause and cannot be bound";
    if (!list.add(input)) {
      return "more than " + std::to_string(MOST_INPUTS_AN_ACTION) + " inputs";
    }
  }
  return "";
}

const std::optional<std::string>& textOf(const BindingTexts& texts, int action) {
  return action == 0 ? texts.fire : action == 1 ? texts.view : texts.end;
}

// The first input both lists hold; NONE when they share none.
BoundInput shared(const Bindings::List& a, const Bindings::List& b) {
  for (int i = 0; i < a.count; ++i) {
    if (b.holds(a.inputs[i])) return a.inputs[i];
  }
  return {};
}

}  // namespace

std::string bindingListText(const Bindings::List& list) {
  std::string text;
  for (int i = 0; i < list.count; ++i)
    text += (i > 0 ? ", " : "") + std::string(inputName(list.inputs[i]));
  return text;
}

std::string readBindings(const BindingTexts& texts, Bindings& bindings) {
  const Bindings defaults = Bindings::defaults();
  bindings = defaults;
  std::vector<std::string> faults;
  // Given and used as given, by action.
  bool own[BOUND_ACTIONS] = {};
  for (int a = 0; a < BOUND_ACTIONS; ++a) {
    const std::optional<std::string>& text = textOf(texts, a);
    if (!text) continue;
    Bindings::List list;
    std::string fault = readList(*text, list);
    if (!fault.empty()) {
      faults.push_back(std::string(actionName(BoundAction(a))) + ": " + fault);
      continue;
    }
    bindings.set(BoundAction(a), list);
    own[a] = true;
  }
  // One input for two actions: the later one given keeps its default (the defaults never
  // share one), until none is shared.
  for (bool clash = true; clash;) {
    clash = false;
    for (int a = 0; a < BOUND_ACTIONS && !clash; ++a) {
      for (int b = a + 1; b < BOUND_ACTIONS && !clash; ++b) {
        BoundInput input = shared(bindings.list(BoundAction(a)), bindings.list(BoundAction(b)));
        if (input.device == InputDevice::NONE) continue;
        clash = true;
        int back = own[b] ? b : a;
        int other = back == b ? a : b;
        faults.push_back(std::string(actionName(BoundAction(back))) + ": " + inputName(input) +
                         " is bound to " + actionName(BoundAction(other)) + " too");
        bindings.set(BoundAction(back), defaults.list(BoundAction(back)));
        own[back] = false;
      }
    }
  }
  if (texts.mouseButtons) {
    std::string word = lowerCase(*texts.mouseButtons);
    if (word == "swapped" || word == "normal") {
      bindings.setSwapped(word == "swapped");
    } else {
      std::string nearest = nearestName(word, {"normal", "swapped"});
      faults.push_back("mouse-buttons: expected normal or swapped, not " +
                       quoteText(*texts.mouseButtons) +
                       (nearest.empty() ? "" : " (did you mean " + nearest + "?)"));
    }
  }
  if (faults.empty()) return "";
  std::string line;
  for (const std::string& fault : faults)
    line += (line.empty() ? "" : "; ") + fault;
  return line + "; the defaults are kept for these";
}
