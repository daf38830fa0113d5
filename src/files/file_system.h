#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// What the program asks of the operating system's file system, in one place: POSIX calls in
// files/file_system.cpp, Windows' own in files/file_system_windows.cpp. Names are UTF-8 (on
// Windows turned into the system's wide names). A failure gives -1 or false and sets errno.

// What separates folders in a name ("/", and on Windows "\" too).
extern const char* const FOLDER_SEPARATORS;

// The folder part of `path` ("." for a bare name, the root itself at the root).
std::string folderOf(const std::string& path);
// The last component of `path` (empty when it ends with a separator).
std::string nameOf(const std::string& path);
// The longest name, in bytes, a file may have in `folder`.
size_t nameLimit(const std::string& folder);

// Creates a file that does not exist yet (never through a link, never over anything there:
// EEXIST), open for writing in binary, not inherited by programs started from here. Its
// permissions are the usual ones of a new file. The descriptor, or -1.
int createNewFile(const std::string& path);
// Gives an open file the permissions `mode` (nothing to do where files have none).
bool setFileMode(int fd, mode_t mode);
// Opens a file with std::fopen's modes.
std::FILE* openFile(const std::string& path, const char* mode);
// Writes what the system holds of an open file (flushed already) to the disk.
bool syncFile(int fd);
// Cuts a file back to `size` bytes.
bool cutFile(const std::string& path, off_t size);
// Moves `from` to `to` in one step, replacing what `to` names.
bool replaceFile(const std::string& from, const std::string& to);
// Moves `from` to `to` unless `to` exists (then false with EEXIST).
bool moveWithoutReplacing(const std::string& from, const std::string& to);
// Puts the folder holding `path` on the disk, so that a name just put there lasts a crash
// (nothing to wait for where the move itself is written through, or the folder cannot be synced).
void syncFolderOf(const std::string& path);
bool removeFile(const std::string& path);
// Makes one folder, private to the user; an existing one is no fault.
bool makeFolder(const std::string& path);

// Reads the link at `path` into `target` (as written in it): 1, or 0 when `path` is no link
// (or nothing at all; Windows' links are not followed), or -1 and errno when it cannot be read.
int readLink(const std::string& path, std::string& target);

// What a name or an open file stands for.
struct FileStatus {
  bool folder = false;
  bool plain = false;  // a plain file (not a folder, device, pipe or link)
  uint64_t device = 0;
  uint64_t inode = 0;  // with `device`, which file it is
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  mode_t mode = 0;  // permissions (0 where files have none)
};
bool statusOfPath(const std::string& path, FileStatus& status);
bool statusOfFile(int fd, FileStatus& status);

// Reads a small file whole into `text`: 0, or the errno of the failure (ENOENT for a missing
// file, EISDIR for a folder, EINVAL for what is not a plain file, EFBIG past `limit` bytes).
// A pipe is never waited on.
int readSmallFile(const std::string& path, size_t limit, std::string& text);

// What keeps the system from ever taking `path` as a name: on Windows a character that no name
// may hold (< > " | ? * and the control bytes; the ? of a \\?\ prefix is no fault), told as
// "Windows does not allow the character '?' in file names"; "" when there is none (always,
// elsewhere).
std::string nameFault(const std::string& path);

// An environment variable as UTF-8; "" when it is not set.
std::string environmentVariable(const char* name);

#ifdef _WIN32
// The system's wide name for a UTF-8 name (empty, errno EILSEQ, for bytes that are not UTF-8).
std::wstring wideName(const std::string& name);
// A wide name as UTF-8.
std::string utf8Name(const wchar_t* name);
// The errno that stands nearest to a Windows error code.
int errnoOfWindowsError(unsigned long code);
#endif
