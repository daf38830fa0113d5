/*
 * Answers the same file requests through the Win32 wide-character calls. Names come in as UTF-8
 * and pass through wideName before a system call, and failures pass through errnoOfWindowsError,
 * so callers see the errno values they would test for elsewhere. Status by name and by descriptor
 * meet in one describe, which works on a handle. Handles opened to look or to cut are closed again
 * here, while a created file's handle passes to the descriptor that is returned.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "files/file_system.h"
#include "services/quoted_text.h"

// A set of characters rather than one separator: searches take whichever comes last, so "a\b/c"
// splits before "c".
const char* const FOLDER_SEPARATORS = "/\\";

namespace {

// What no name may hold on Windows: its wildcards, quotes, redirections and control bytes.
constexpr const char* FORBIDDEN_IN_NAMES =
    "<>\"|?*\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14"
    "\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f";

// Windows counts a name's length in UTF-16 units; every file system it writes to takes 255.
constexpr size_t NAME_LIMIT = 255;

// Returns false so that a caller can write `call || failWith(GetLastError())`. The code has to be
// fetched before another system call replaces it.
bool failWith(unsigned long code) {
  errno = errnoOfWindowsError(code);
  return false;
}

// The length of the root part of a name: "C:\" or "C:", "\\server\share\", "\", or none.
size_t rootLength(const std::string& path) {
  // "C:\x" has a root of 3, while "C:x", which is relative to the drive's current folder, has 2.
  if (path.size() >= 2 && path[1] == ':') {
    return path.size() >= 3 && (path[2] == '/' || path[2] == '\\') ? 3 : 2;
  }
  return !path.empty() && (path[0] == '/' || path[0] == '\\') ? 1 : 0;
}

// The handle is only borrowed: the descriptor still owns it, so it must not be closed through
// CloseHandle.
HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// 100-nanosecond ticks since 1601 as seconds and nanoseconds since 1970.
void takeTime(const FILETIME& time, FileStatus& status) {
  constexpr int64_t TICKS_TO_1970 = 116444736000000000LL;
  // The two halves make one 64-bit count. A remainder of 12345678 ticks after 1970 becomes 1
  // second and 234567800 nanoseconds.
  int64_t ticks = (int64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime) - TICKS_TO_1970;
  status.modifiedSeconds = ticks / 10000000;
  status.modifiedNanoseconds = ticks % 10000000 * 100;
}

bool describe(HANDLE handle, FileStatus& status) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return failWith(GetLastError());
  DWORD type = GetFileType(handle);
  // Reset only after the query has succeeded, so a failure leaves the caller's status as it was.
  // `mode` stays 0 from here on.
  status = FileStatus{};
  status.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.plain = type == FILE_TYPE_DISK && !status.folder &&
                 (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  status.device = info.dwVolumeSerialNumber;
  // Volume serial number and file index together tell whether two names stand for the same file,
  // as device and inode do on POSIX.
  status.inode = uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  status.size = int64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  takeTime(info.ftLastWriteTime, status);
  return true;
}

// Opens a name only to look at it (a folder too).
HANDLE openToLook(const std::string& path) {
  std::wstring wide = wideName(path);
  if (wide.empty()) return INVALID_HANDLE_VALUE;
  // Asking for attributes alone and sharing everything keeps this look from getting in the way of
  // other users of the file. Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened. The
  // caller closes the handle.
  HANDLE handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) failWith(GetLastError());
  return handle;
}

}  // namespace

std::wstring wideName(const std::string& name) {
  // A length of 0 is an error to MultiByteToWideChar, so the empty name is answered first, with
  // errno left alone. Callers that must tell it from bad UTF-8 have to test the name themselves,
  // as openFile does.
  if (name.empty()) return L"";
  int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), int(name.size()), nullptr, 0);
  if (length <= 0) {
    errno = EILSEQ;
    return L"";
  }
  // The first call only measured. As the length was passed explicitly, no terminator is counted
  // and nothing needs trimming.
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), int(name.size()), wide.data(),
                      length);
  return wide;
}

std::string utf8Name(const wchar_t* name) {
  // With -1 as the length the terminator is counted: "ab" measures 3, and the last byte is dropped
  // below. 1 means an empty name and 0 a failure, and both give "".
  int length = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return "";
  std::string text(size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name, -1, text.data(), length, nullptr, nullptr);
  text.pop_back();
  return text;
}

// Several codes fold into one errno, so the exact Windows cause is lost here. A malformed name
// reads as ENOENT, like a missing file, a file held open by another program as EACCES, and an
// unlisted code as EIO.
int errnoOfWindowsError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

std::string folderOf(const std::string& path) {
  size_t root = rootLength(path);
  size_t slash = path.find_last_of(FOLDER_SEPARATORS);
  // With no separator beyond the root, the root is the folder: "C:\a" gives "C:\", "C:a" gives
  // "C:", and a bare "a" gives ".".
  if (slash == std::string::npos || slash < root) return root > 0 ? path.substr(0, root) : ".";
  if (slash + 1 == root) return path.substr(0, root);
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  size_t start = path.find_last_of(FOLDER_SEPARATORS);
  start = start == std::string::npos ? 0 : start + 1;
  // The root is never part of the name: "C:a" has no separator, yet gives "a" rather than "C:a".
  return path.substr(std::max(start, rootLength(path)));
}

size_t nameLimit(const std::string&) {
  return NAME_LIMIT;
}

int createNewFile(const std::string& path) {
  std::wstring wide = wideName(path);
  if (wide.empty()) return -1;
  // CREATE_NEW: a name that holds anything is never opened. Others may read it meanwhile
  // (a recording under way), and it may be moved while open.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    failWith(GetLastError());
    return -1;
  }
  // On success the descriptor takes over the handle, and closing it closes both. _O_BINARY keeps
  // line ends from being translated.
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    // No descriptor took the handle, so it is closed here, and the empty file just made is removed
    // so that a second try does not meet EEXIST.
    CloseHandle(handle);
    DeleteFileW(wide.c_str());
    errno = EMFILE;
  }
  return fd;
}

bool setFileMode(int, mode_t) {
  // Reports success, so that callers shared with POSIX carry on.
  return true;
}

std::FILE* openFile(const std::string& path, const char* mode) {
  std::wstring wide = wideName(path);
  std::wstring wideMode = wideName(mode);
  // An empty result has two causes: for bad UTF-8 wideName has set EILSEQ already, and for an
  // empty path errno is set here.
  if (wide.empty()) {
    if (path.empty()) errno = ENOENT;
    return nullptr;
  }
  return _wfopen(wide.c_str(), wideMode.c_str());
}

bool syncFile(int fd) {
  return FlushFileBuffers(handleOf(fd)) || failWith(GetLastError());
}

bool cutFile(const std::string& path, off_t size) {
  std::wstring wide = wideName(path);
  if (wide.empty()) return false;
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failWith(GetLastError());
  LARGE_INTEGER at;
  at.QuadPart = size;
  // SetEndOfFile cuts at the current position, so the pointer has to be moved first.
  bool cut = SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
  // Kept before CloseHandle, which may replace the last error.
  unsigned long code = GetLastError();
  CloseHandle(handle);
  return cut || failWith(code);
}

// Written through: the move is on the disk when it returns, so the folder needs no sync.
bool replaceFile(const std::string& from, const std::string& to) {
  std::wstring source = wideName(from);
  std::wstring target = wideName(to);
  if (source.empty() || target.empty()) return false;
  return MoveFileExW(source.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
         failWith(GetLastError());
}

bool moveWithoutReplacing(const std::string& from, const std::string& to) {
  std::wstring source = wideName(from);
  std::wstring target = wideName(to);
  if (source.empty() || target.empty()) return false;
  // Without MOVEFILE_REPLACE_EXISTING a taken target makes the call fail, which comes out as
  // EEXIST; no fallbacks are needed as on POSIX. Copying is not allowed either, so a file cannot
  // move to another volume.
  return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) ||
         failWith(GetLastError());
}

void syncFolderOf(const std::string&) {}

bool removeFile(const std::string& path) {
  std::wstring wide = wideName(path);
  return !wide.empty() && (DeleteFileW(wide.c_str()) || failWith(GetLastError()));
}

// The user's own folders are private to the user already (the profile's permissions).
bool makeFolder(const std::string& path) {
  std::wstring wide = wideName(path);
  if (wide.empty()) return false;
  if (CreateDirectoryW(wide.c_str(), nullptr)) return true;
  // Saved because the attribute query below may replace it. When a plain file holds the name, the
  // original code is the one reported, as EEXIST.
  unsigned long code = GetLastError();
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  return failWith(code);
}

int readLink(const std::string&, std::string&) {
  return 0;
}

bool statusOfPath(const std::string& path, FileStatus& status) {
  HANDLE handle = openToLook(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool described = describe(handle, status);
  CloseHandle(handle);
  return described;
}

bool statusOfFile(int fd, FileStatus& status) {
  return describe(handleOf(fd), status);
}

int readSmallFile(const std::string& path, size_t limit, std::string& text) {
  text.clear();
  FileStatus status;
  // Kind and size are checked by name before the file is opened for reading, so a folder or a
  // device is turned away first.
  if (!statusOfPath(path, status)) return errno;
  if (status.folder) return EISDIR;
  if (!status.plain) return EINVAL;
  if (status.size > int64_t(limit)) return EFBIG;
  std::FILE* file = openFile(path, "rb");
  if (!file) return errno;
  int fault = 0;
  char buffer[4096];
  for (size_t got; fault == 0 && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, got);
    // Checked again while reading, as the file may have grown since the look. With a limit of
    // 5000, a second full block makes 8192 bytes and ends the loop with EFBIG.
    if (text.size() > limit) fault = EFBIG;
  }
  // fread gives 0 both at the end and on an error; only ferror tells them apart.
  if (fault == 0 && std::ferror(file)) fault = EIO;
  std::fclose(file);
  return fault;
}

std::string nameFault(const std::string& path) {
  // \\?\ and \\.\ lead names past Windows' own rewriting, and into its devices.
  size_t start = path.rfind("\\\\?\\", 0) == 0 || path.rfind("\\\\.\\", 0) == 0 ? 4 : 0;
  // Searching from 4 passes over the prefix's own question mark: in "\\?\C:\a?b" the one found is
  // at index 8.
  size_t at = path.find_first_of(FORBIDDEN_IN_NAMES, start);
  if (at == std::string::npos) return "";
  return "Windows does not allow the character " + quoteText(path.substr(at, 1)) + " in file names";
}

std::string environmentVariable(const char* name) {
  // The wide call is used because the narrow one would give the value in the system's code page,
  // not in UTF-8.
  const wchar_t* value = _wgetenv(wideName(name).c_str());
  return value ? utf8Name(value) : "";
}
