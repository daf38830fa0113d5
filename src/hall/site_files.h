#pragma once

#include <optional>
#include <string>

// The page's folder, served at `/`: files only, nothing outside the folder.
class SiteFiles {
 public:
  // `folder` empty: no page (every path is not found).
  explicit SiteFiles(std::string folder) : folder_(std::move(folder)) {}

  struct File {
    std::string contentType;
    std::string bytes;
  };
  // The file a request path names ("/" names index.html), if it is there.
  std::optional<File> find(const std::string& path) const;

 private:
  std::string folder_;
};

// The page's rules for what it may load and run, sent with every answer: its own scripts and
// its own data only, no inline script, no framing.
extern const char* const CONTENT_SECURITY_POLICY;
