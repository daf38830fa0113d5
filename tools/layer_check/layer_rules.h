#pragma once

#include <string_view>
#include <vector>

// What each layer of src/ may include and call (the table is in layer_rules.cpp). Each list is
// one string of words separated by spaces.
//
// A folder is named relative to src/: "game" is src/game alone (not its subfolders), "app/*"
// any folder just below src/app, "hall/**" src/hall and everything below it.

// Headers from outside the project, by name: "png.h" that header, "SDL2/" every header in that
// folder, "SDL_*" every header whose name starts so.
struct HeaderGroup {
  std::string_view name;
  std::string_view headers;
};

// A layer's folders, the project folders whose headers it may include, and the outside headers
// it may include. Its files named NAME_windows.cpp may include the Windows headers too.
struct LayerRule {
  std::string_view folders;
  std::string_view sees;
  std::vector<const HeaderGroup*> uses;
};

// Names that only some places may use: the folders and files (src/-relative) of `allowedIn`.
// A name ending in * stands for every name that starts so. A name of `calledNames` counts
// only where it is called as a free or std:: function (open(...), std::time(...)): members of
// that name are other things, and so is a bare call in a file that declares or defines a
// function, variable or parameter of that name itself.
struct CallRule {
  std::string_view what;
  std::string_view names;
  std::string_view calledNames;
  std::string_view allowedIn;
};

// The words of a list.
std::vector<std::string_view> words(std::string_view list);

// The headers that a NAME_windows.cpp file may include besides its layer's.
const HeaderGroup& windowsHeaders();
const std::vector<const HeaderGroup*>& headerGroups();
const std::vector<LayerRule>& layerRules();
const std::vector<CallRule>& callRules();

// True when `folder` is one that `pattern` names.
bool folderMatches(std::string_view pattern, std::string_view folder);
// True when `header` is one that `group` names.
bool groupHolds(const HeaderGroup& group, std::string_view header);
// True when `name` is one that `pattern` names ("EM_ASM*" names EM_ASM_INT).
bool nameMatches(std::string_view pattern, std::string_view name);
// The rule of the layer that `folder` belongs to, or null when no layer holds it.
const LayerRule* ruleOf(std::string_view folder);
// True when the place of `file` (src/-relative, in `folder`) is one of `places`.
bool placeMatches(std::string_view places, std::string_view folder, std::string_view file);
