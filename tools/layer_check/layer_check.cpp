// Reads every source file of the layers under SRC and refuses any include, and any call, that
// its layer's rule (layer_rules.cpp) does not allow; with --as, reads the files named instead,
// each as if it stood in SRC/FOLDER. Prints one line for each refusal (the file, the line, what
// was included or called and the rule) and exits 1 when there was one, 0 when there was none.
// Usage: layer_check SRC [--as FOLDER FILE...]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "layer_rules.h"
#include "source_scan.h"

namespace fs = std::filesystem;

namespace {

// A source file and the folder under src/ whose rule it follows.
struct SourceFile {
  fs::path path;
  std::string folder;
};

// What an include names: a project folder's header (`folder`, empty when it is none) or an
// outside header; `climbs` when it leaves src/.
struct IncludedHeader {
  std::string folder;
  bool climbs = false;
};

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

// A folder as the rules name it, in words: "hall/**" is hall (with its folders).
std::string described(std::string_view pattern) {
  std::string text(pattern);
  if (text.size() > 3 && text.substr(text.size() - 3) == "/**") {
    return text.substr(0, text.size() - 3) + " (with its folders)";
  }
  if (text.size() > 2 && text.substr(text.size() - 2) == "/*") {
    return "the folders of " + text.substr(0, text.size() - 2);
  }
  return text;
}

std::vector<std::string> described(const std::vector<std::string_view>& patterns) {
  std::vector<std::string> texts;
  for (std::string_view pattern : patterns)
    texts.push_back(described(pattern));
  return texts;
}

bool isProjectFolder(std::string_view folder) {
  std::string_view top = folder.substr(0, folder.find('/'));
  for (const LayerRule& rule : layerRules()) {
    for (std::string_view pattern : words(rule.folders)) {
      if (pattern.substr(0, pattern.find('/')) == top) return true;
    }
  }
  return false;
}

// A quoted include is looked for beside the file first; any name may climb with "..".
IncludedHeader locateHeader(const fs::path& src, const SourceFile& file,
                            const IncludeLine& include) {
  fs::path name(include.header);
  fs::path beside = fs::path(file.folder) / name;
  bool dots = include.header.find("./") != std::string::npos;
  fs::path relative;
  if (include.form == '"' && (dots || fs::exists(src / beside))) {
    relative = beside.lexically_normal();
  } else {
    relative = name.lexically_normal();
  }
  IncludedHeader header;
  if (!relative.empty() && *relative.begin() == "..") {
    header.climbs = true;
    return header;
  }
  std::string folder = relative.parent_path().generic_string();
  if (!folder.empty() && isProjectFolder(folder)) header.folder = folder;
  return header;
}

std::string groupOf(std::string_view header) {
  for (const HeaderGroup* group : headerGroups()) {
    if (groupHolds(*group, header)) return std::string(group->name);
  }
  return "a header of no library the layers know";
}

bool isWindowsVariant(const SourceFile& file) {
  std::string name = file.path.filename().string();
  return name.size() > 12 && name.substr(name.size() - 12) == "_windows.cpp";
}

// What the file's layer may include, in words.
std::string includeRule(const SourceFile& file, const LayerRule& rule) {
  std::vector<std::string> allowed = described(words(rule.sees));
  for (const HeaderGroup* group : rule.uses)
    allowed.emplace_back(group->name);
  bool windowsToo =
      std::find(rule.uses.begin(), rule.uses.end(), &windowsHeaders()) == rule.uses.end();
  if (isWindowsVariant(file) && windowsToo) allowed.emplace_back(windowsHeaders().name);
  return file.folder + " may include only " + joined(allowed);
}

bool includeAllowed(const SourceFile& file, const LayerRule& rule, const IncludeLine& include,
                    const IncludedHeader& header) {
  if (include.form == 0 || header.climbs) return false;
  if (!header.folder.empty()) {
    std::vector<std::string_view> sees = words(rule.sees);
    return std::any_of(sees.begin(), sees.end(), [&](std::string_view pattern) {
      return folderMatches(pattern, header.folder);
    });
  }
  if (isWindowsVariant(file) && groupHolds(windowsHeaders(), include.header)) return true;
  return std::any_of(rule.uses.begin(), rule.uses.end(),
                     [&](const HeaderGroup* group) { return groupHolds(*group, include.header); });
}

std::string written(const IncludeLine& include) {
  if (include.form == '<') return "<" + include.header + ">";
  if (include.form == '"') return "\"" + include.header + "\"";
  return include.header;
}

std::string kindOf(const IncludeLine& include, const IncludedHeader& header) {
  if (include.form == 0) return "a computed include, which cannot be checked";
  if (header.climbs) return "outside src";
  if (!header.folder.empty()) return "a header of " + header.folder;
  return groupOf(include.header);
}

bool ownsName(const SourceScan& scan, std::string_view name) {
  return std::any_of(scan.names.begin(), scan.names.end(), [&](const NameUse& use) {
    return use.role == NameRole::OWN && use.name == name;
  });
}

// A name of `calledNames` called bare in a file that declares or defines something of that
// name (a function, a variable, a parameter) is taken to be that.
const CallRule* callRuleOf(const SourceScan& scan, const NameUse& use) {
  for (const CallRule& rule : callRules()) {
    for (std::string_view pattern : words(rule.names)) {
      if (nameMatches(pattern, use.name)) return &rule;
    }
    for (std::string_view called : words(rule.calledNames)) {
      if (use.name != called) continue;
      if (use.role == NameRole::FULL_NAME_CALL) return &rule;
      if (use.role == NameRole::CALL && !ownsName(scan, use.name)) return &rule;
    }
  }
  return nullptr;
}

bool readText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && in.is_open();
}

// Prints each refusal of one file; returns how many there were.
int checkFile(const fs::path& src, const SourceFile& file) {
  std::string place = file.path.generic_string();
  const LayerRule* rule = ruleOf(file.folder);
  if (!rule) {
    std::printf("%s: src/%s is in no layer: give it a rule in tools/layer_check/layer_rules.cpp\n",
                place.c_str(), file.folder.c_str());
    return 1;
  }
  std::string text;
  if (!readText(file.path, text)) {
    std::printf("%s: cannot be read\n", place.c_str());
    return 1;
  }
  std::string srcFile = file.folder + "/" + file.path.filename().string();
  SourceScan scan = scanSource(text);
  int refusals = 0;
  for (const IncludeLine& include : scan.includes) {
    IncludedHeader header = locateHeader(src, file, include);
    if (includeAllowed(file, *rule, include, header)) continue;
    std::printf("%s:%d: includes %s (%s), but %s\n", place.c_str(), include.line,
                written(include).c_str(), kindOf(include, header).c_str(),
                includeRule(file, *rule).c_str());
    ++refusals;
  }
  for (const NameUse& use : scan.names) {
    const CallRule* call = callRuleOf(scan, use);
    if (!call || placeMatches(call->allowedIn, file.folder, srcFile)) continue;
    std::printf("%s:%d: uses %s (%s), which only %s may use\n", place.c_str(), use.line,
                use.name.c_str(), std::string(call->what).c_str(),
                joined(described(words(call->allowedIn))).c_str());
    ++refusals;
  }
  return refusals;
}

bool isSource(const fs::path& path) {
  std::string extension = path.extension().string();
  return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".cc";
}

std::vector<SourceFile> sourcesUnder(const fs::path& src) {
  std::vector<SourceFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    std::string folder = entry.path().parent_path().lexically_relative(src).generic_string();
    files.push_back({entry.path(), folder == "." ? "" : folder});
  }
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool named = args.size() >= 4 && args[1] == "--as";
  if (args.size() != 1 && !named) {
    std::fprintf(stderr, "usage: layer_check SRC [--as FOLDER FILE...]\n");
    return 2;
  }
  fs::path src = args[0];
  std::vector<SourceFile> files;
  if (named) {
    for (size_t i = 3; i < args.size(); ++i)
      files.push_back({args[i], args[2]});
  } else {
    files = sourcesUnder(src);
  }
  int refusals = 0;
  for (const SourceFile& file : files)
    refusals += checkFile(src, file);
  if (refusals > 0) std::printf("layer_check: %d refused\n", refusals);
  return refusals > 0 ? 1 : 0;
}
