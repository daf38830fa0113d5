#include <windows.h>

#include <cerrno>
#include <cstring>

#include "files/file_system.h"
#include "files/output_place.h"
#include "services/quoted_text.h"

namespace {

bool refuse(const std::string& path, const std::string& why, std::string& error) {
  error = "cannot write " + escapeText(path) + ": " + why;
  return false;
}

// A full name without the \\?\ or \\.\ before a drive (\\?\UNC\ before a server's share),
// which Windows keeps as it is: the same file as the name without it.
std::wstring withoutLongPrefix(const std::wstring& full) {
  if (full.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + full.substr(8);
  bool prefixed = full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0;
  if (prefixed && full.size() >= 6 && full[5] == L':') return full.substr(4);
  return full;
}

// The full name Windows resolves `path` to (the current folder and drive filled in).
std::string fullName(const std::string& path) {
  std::wstring wide = wideName(path);
  if (wide.empty()) return path;
  DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  full.resize(length);
  return utf8Name(withoutLongPrefix(full).c_str());
}

// A device such as NUL or CON, or a pipe: what is written to as a stream.
bool isStream(const std::wstring& wide) {
  // Access 0 asks for neither reading nor writing, which is enough to learn the type, and
  // OPEN_EXISTING creates nothing. A folder cannot be opened with these flags, so it counts as no
  // stream and is refused later by its attributes.
  HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

}  // namespace

bool checkOutputPlace(const std::string& path, OutputPlace& place, std::string& error) {
  place = OutputPlace{};
  if (path.empty()) return refuse("\"\"", "an empty file name", error);
  if (std::string fault = nameFault(path); !fault.empty()) return refuse(path, fault, error);
  std::wstring wide = wideName(path);
  if (wide.empty()) return refuse(path, std::strerror(errno), error);
  if (isStream(wide)) {
    place.stream = true;
    place.canonical = fullName(path);
    return true;
  }
  DWORD attributes = GetFileAttributesW(wide.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // Placing the file would replace the link; writing through it would put the target at
    // risk before the run has succeeded.
    return refuse(path, "it is a link (name the file it points to instead)", error);
  }
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return refuse(path, "it is a folder", error);
  }
  FileStatus status;
  if (exists && statusOfPath(path, status)) {
    place.exists = true;
    place.device = status.device;
    place.inode = status.inode;
  }

  std::string name = nameOf(path);
  if (name.empty() || name == "." || name == "..") return refuse(path, "it is a folder", error);
  std::string folder = folderOf(path);
  FileStatus folderStatus;
  if (!statusOfPath(folder, folderStatus)) {
    return refuse(path, "folder " + escapeText(folder) + ": " + std::strerror(errno), error);
  }
  if (!folderStatus.folder) return refuse(path, escapeText(folder) + " is not a folder", error);
  size_t limit = nameLimit(folder);
  if (name.size() > limit) {
    return refuse(path, "the name is longer than " + std::to_string(limit) + " bytes", error);
  }
  place.canonical = fullName(path);
  return true;
}

OutputPlace placeOfInput(const std::string& path) {
  OutputPlace place;
  FileStatus status;
  if (statusOfPath(path, status)) {
    place.canonical = fullName(path);
    place.exists = true;
    place.device = status.device;
    place.inode = status.inode;
  }
  return place;
}

// Windows' file names are told apart without regard to case.
bool samePlace(const OutputPlace& a, const OutputPlace& b) {
  std::wstring first = wideName(a.canonical);
  std::wstring second = wideName(b.canonical);
  // TRUE ignores case, so C:\Out\A.txt and c:\out\a.TXT are one place.
  if (CompareStringOrdinal(first.c_str(), int(first.size()), second.c_str(), int(second.size()),
                           TRUE) == CSTR_EQUAL) {
    return true;
  }
  // Finds one file under two names, such as hard links. Both must exist, or two new files would
  // match on their zero device and inode.
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

std::FILE* openOutputStream(const std::string& path, int& failure, std::string& error) {
  // No write failure is recorded here, so OutputFile::writeFault() falls back to errno for such a
  // stream.
  failure = 0;
  std::FILE* stream = openFile(path, "wb");
  if (!stream) refuse(path, std::strerror(errno), error);
  return stream;
}
