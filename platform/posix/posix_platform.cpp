// POSIX implementation of the platform services. The program's paths are
// code page 1251 with backslashes; the file system sees UTF-8 with '/'
// (native_names.h), as a Windows file system sees the *A functions' names.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/hooks.h"
#include "platform/posix/native_names.h"

namespace platform {

// Writes "caption: text" to stderr and flushes it at once.
void ShowSystemMessage(const char* text, const char* caption, unsigned) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
}

// Rewrites separators in place and leaves every other byte as it is, unlike NativePath, which also
// re-encodes; the length never changes, so the caller's buffer always suffices.
void ToNativePath(char* path) {
  for (char* p = path; *p != '\0'; ++p) {
    if (*p == '\\') *p = '/';
  }
}

static std::string NativeCopy(const char* path) { return NativePath(path); }

FILE* OpenFile(const char* path, const char* mode) {
  return std::fopen(NativeCopy(path).c_str(), mode);
}

// Same as OpenFile here: no share-deny mode is applied, so other openers are not kept out.
FILE* OpenFileExclusive(const char* path, const char* mode) {
  return OpenFile(path, mode);
}

// The size comes from fstat on the descriptor, so bytes still held in the FILE's buffer are not
// counted; -1 when fstat fails.
long FileLength(FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return -1;
  return static_cast<long>(info.st_size);
}

bool RemoveFile(const char* path) {
  return unlink(NativeCopy(path).c_str()) == 0;
}

// POSIX rename already replaces an existing target, but it fails across file systems.
bool RenameReplacing(const char* from, const char* to) {
  return std::rename(NativeCopy(from).c_str(), NativeCopy(to).c_str()) == 0;
}

// Device and inode together identify a file; CreateOutputFile compares its opened file against
// this same pair.
bool GetFileIdentity(FILE* file, FileIdentity* identity) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return false;
  identity->volume = static_cast<uint64_t>(info.st_dev);
  identity->index = static_cast<uint64_t>(info.st_ino);
  return true;
}

FILE* CreateOutputFile(const char* path, const FileIdentity* keep) {
  // O_NOFOLLOW: a link at the last component fails (ELOOP). O_NONBLOCK: a
  // FIFO without a reader fails at once instead of blocking; it is cleared
  // again below. No O_TRUNC: the file is truncated only once it is known
  // not to be the one to keep.
  int fd = open(NativeCopy(path).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat info;
  bool usable = fstat(fd, &info) == 0;
  // The file is refused when its device and inode equal keep's, that is, when the path reaches the
  // very file that must not be truncated.
  if (usable && keep != nullptr) {
    usable = !(static_cast<uint64_t>(info.st_dev) == keep->volume && static_cast<uint64_t>(info.st_ino) == keep->index);
  }
  // O_NONBLOCK is cleared so that later writes block normally.
  if (usable) usable = fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  // Only a regular file is truncated; a FIFO or device is left as opened.
  if (usable && S_ISREG(info.st_mode)) usable = ftruncate(fd, 0) == 0;
  FILE* file = usable ? fdopen(fd, "wb") : nullptr;
  // On any failure the descriptor is closed here; once fdopen succeeds the FILE owns it.
  if (file == nullptr) close(fd);
  return file;
}

// lstat does not follow the last component, so a link is reported even when its target is missing.
bool IsLink(const char* path) {
  struct stat info;
  return lstat(NativeCopy(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// setvbuf has to come before any read or write on the stream.
bool UseLargeStreamBuffer(FILE* file) {
  return std::setvbuf(file, nullptr, _IOFBF, kStreamBufferSize) == 0;
}

// ---------------------------------------------------------------------------

static bool CopyOut(const std::string& text, char* buffer, size_t size) {
  // The size counts the terminating NUL: a 5-character text needs size 6. On false the buffer is
  // left untouched.
  if (text.size() + 1 > size) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

bool GetExecutablePath(char* buffer, size_t size) {
  std::string path(4096, '\0');
  // readlink neither adds a NUL nor reports truncation, so a length that fills the whole buffer is
  // refused as possibly cut short.
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return false;
  path.resize(static_cast<size_t>(length));
  return CopyOut(ProgramPath(path.c_str()), buffer, size);
}

bool GetTempDirectory(char* buffer, size_t size) {
  const char* variable = std::getenv(kTempDirectoryVariable);
  // An empty variable counts as unset. The result always ends in '/'.
  std::string directory = ProgramPath((variable != nullptr && variable[0] != '\0') ? variable : "/tmp");
  if (directory.back() != '/') directory += '/';
  return CopyOut(directory, buffer, size);
}

bool MakeTempFileName(const char* directory, const char* prefix, char* buffer) {
  // As GetTempFileNameA: up to three characters of the prefix, then a
  // hexadecimal number that starts from the clock and counts on until the
  // name is free; the file is created so that the name stays taken.
  std::string head = NativeCopy(directory);
  // An empty directory leaves the name relative to the working directory.
  if (!head.empty() && head.back() != '/') head += '/';
  // strnlen keeps at most three bytes and stops early at a shorter prefix's NUL: "abcd" gives
  // "abc".
  head.append(prefix, strnlen(prefix, 3));
  unsigned start = static_cast<unsigned>(std::time(nullptr) ^ getpid()) & 0xFFFF;
  for (unsigned step = 0; step < 0x10000; ++step) {
    // Numbers wrap at 16 bits and 0 is skipped, so at most 65535 names are tried; start 0xFFFF
    // with step 1 gives 0, which is passed over.
    unsigned number = (start + step) & 0xFFFF;
    if (number == 0) continue;
    char tail[16];
    // Upper-case hex without padding: 0x1A2 gives "1A2.tmp".
    std::snprintf(tail, sizeof tail, "%X.tmp", number);
    std::string name = head + tail;
    // The limit is checked on the UTF-8 name, which can be longer than the program's form of it.
    if (name.size() + 1 > kMaxPath) return false;
    // O_EXCL makes the check for an existing name and the creation one step, so two processes
    // cannot both take the same name.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      close(fd);
      return CopyOut(ProgramPath(name.c_str()), buffer, kMaxPath);
    }
    // Any error but EEXIST, such as a missing directory or no permission, ends the search at once.
    if (errno != EEXIST) return false;
  }
  return false;
}

bool MakeTempDirectory(const char* directory, const char* prefix, char* buffer) {
  // mkdir fails on any name that exists, so two processes never get the
  // same directory; the number starts from the clock and the process and
  // counts on past the names that are taken.
  std::string head = NativeCopy(directory);
  if (!head.empty() && head.back() != '/') head += '/';
  head.append(prefix, strnlen(prefix, 3));
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const uint32_t start = static_cast<uint32_t>(now.tv_nsec) ^ (static_cast<uint32_t>(getpid()) << 12) ^
                         static_cast<uint32_t>(now.tv_sec);
  constexpr unsigned kAttempts = 0x10000;
  for (unsigned step = 0; step < kAttempts; ++step) {
    char tail[24];
    // The step multiplier is odd, so step times it modulo 2^32 differs for every step, and the
    // 65536 names are all distinct; "%08X" always gives eight digits.
    std::snprintf(tail, sizeof tail, "%08X.tmp", static_cast<unsigned>(start + step * 0x9E3779B1u));
    std::string name = head + tail;
    // The 2 leaves room for the trailing '/' added on success and the NUL.
    if (name.size() + 2 > kMaxPath) return false;
    // Mode 0700 lets only the owner enter.
    if (mkdir(name.c_str(), 0700) == 0) return CopyOut(ProgramPath(name.c_str()) + '/', buffer, kMaxPath);
    if (errno != EEXIST) return false;
  }
  return false;
}

namespace {

// Removes the native path and, for a real directory (never a link to one),
// everything beneath it first.
bool RemoveNativeTree(const std::string& path) {
  struct stat info;
  // A path that is already gone counts as removed.
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  // lstat reports a link to a directory as a link, so unlink removes the link and never its
  // target's contents.
  if (!S_ISDIR(info.st_mode)) return unlink(path.c_str()) == 0;
  DIR* directory = opendir(path.c_str());
  if (directory == nullptr) return false;
  // Names are gathered first and the stream closed before recursing, so entries are not removed
  // while it is read and no descriptor stays open per level.
  std::vector<std::string> names;
  while (struct dirent* entry = readdir(directory)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
  }
  closedir(directory);
  // A child's failure is not returned; whatever remains makes the final rmdir fail, which reports
  // it.
  for (const std::string& name : names) RemoveNativeTree(path + '/' + name);
  return rmdir(path.c_str()) == 0;
}

}  // namespace

bool RemoveTree(const char* path) {
  // Trailing slashes are stripped, keeping a lone "/", so that lstat sees a link itself rather
  // than, through "link/", the directory it points to.
  std::string native = NativeCopy(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return RemoveNativeTree(native);
}

bool SetEnvironmentValue(const char* name, const char* value) {
  // putenv keeps the string itself; every one stays owned here, so that no
  // earlier value is lost (setenv would drop them unreachable).
  static std::vector<std::unique_ptr<char[]>> assignments;
  // Only the value is converted, so the environment holds it as UTF-8 with '/'.
  const std::string text = std::string(name) + "=" + NativePath(value);
  // Each call adds one allocation, held until the process ends.
  assignments.emplace_back(new char[text.size() + 1]);
  std::memcpy(assignments.back().get(), text.c_str(), text.size() + 1);
  return putenv(assignments.back().get()) == 0;
}

// ---------------------------------------------------------------------------

uint32_t GetAttributes(const char* path) {
  struct stat info;
  // stat follows links, so the attributes describe the target.
  if (stat(NativeCopy(path).c_str(), &info) != 0) return kInvalidAttributes;
  // Every non-directory is reported as archive; only the owner's write bit decides read-only.
  uint32_t attributes = S_ISDIR(info.st_mode) ? kAttributeDirectory : kAttributeArchive;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= kAttributeReadOnly;
  return attributes;
}

bool SetAttributes(const char* path, uint32_t attributes) {
  std::string native = NativeCopy(path);
  struct stat info;
  if (stat(native.c_str(), &info) != 0) return false;
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  mode_t mode = info.st_mode & 07777;
  if (attributes & kAttributeReadOnly) {
    // Read-only clears all three write bits, while clearing it adds back only the owner's: 0666
    // becomes 0444, then 0644.
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  return chmod(native.c_str(), mode) == 0;
}

bool IsDirectory(const char* path) {
  uint32_t attributes = GetAttributes(path);
  return attributes != kInvalidAttributes && (attributes & kAttributeDirectory) != 0;
}

EntryKind GetEntryKind(const char* path) {
  const std::string native = NativeCopy(path);
  struct stat info;
  if (lstat(native.c_str(), &info) != 0) return EntryKind::kMissing;
  const bool link = S_ISLNK(info.st_mode);
  // A link to a regular file reports kFile and one to a device or FIFO kOther; only a link to a
  // directory gets a kind of its own.
  if (link && stat(native.c_str(), &info) != 0) return EntryKind::kMissing;  // a dangling link
  if (S_ISDIR(info.st_mode)) return link ? EntryKind::kDirectoryLink : EntryKind::kDirectory;
  return S_ISREG(info.st_mode) ? EntryKind::kFile : EntryKind::kOther;
}

bool MakeDirectory(const char* path) {
  // The 0777 is narrowed by the process umask.
  return mkdir(NativeCopy(path).c_str(), 0777) == 0;
}

bool RemoveEmptyDirectory(const char* path) {
  return rmdir(NativeCopy(path).c_str()) == 0;
}

// ---------------------------------------------------------------------------

namespace {

// Seconds between 1601-01-01 and 1970-01-01, and file-time ticks per second.
constexpr int64_t kEpochDifferenceSeconds = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as months 10 and 11 of the previous year, so a leap day falls at
  // the year's end. For 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
  // 135080; 4*146097 + 135080 - 719468 = 0.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int* year, int* month, int* day) {
  // The inverse of DaysFromCivil: the 719468 shift counts days from 0000-03-01, so days 0 gives
  // 1970-01-01.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  *day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  *month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2));
}

int64_t SecondsSince1970(FileTime time) {
  // Integer division drops the sub-second ticks.
  return static_cast<int64_t>(time.ticks / kTicksPerSecond) - kEpochDifferenceSeconds;
}

FileTime FromSecondsSince1970(int64_t seconds, long nanoseconds) {
  // Nanoseconds are cut down to whole 100-ns ticks: 150 ns gives 1 tick.
  return FileTime{static_cast<uint64_t>((seconds + kEpochDifferenceSeconds) * kTicksPerSecond + nanoseconds / 100)};
}

}  // namespace

bool DosDateTimeToFileTime(uint16_t dosDate, uint16_t dosTime, FileTime* time) {
  // Date bits are a 7-bit year from 1980, a 4-bit month and a 5-bit day; time bits are a 5-bit
  // hour, a 6-bit minute and 5 bits of two-second units. For example, 0x5021 is 2020-01-01. No
  // time-zone conversion is applied.
  const int year = 1980 + (dosDate >> 9);
  const int month = (dosDate >> 5) & 0x0F;
  const int day = dosDate & 0x1F;
  const int hour = dosTime >> 11;
  const int minute = (dosTime >> 5) & 0x3F;
  const int second = (dosTime & 0x1F) * 2;
  // A month of 0 or 13 to 15, or a day past the month's end, such as February 30 or February 29
  // outside a leap year, is refused.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  // Hours 24 to 31, minutes 60 to 63 and second units 30 and 31 (60 and 62 s) are refused.
  if (hour > 23 || minute > 59 || second > 59) return false;
  const int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  *time = FromSecondsSince1970(seconds, 0);
  return true;
}

bool FileTimeToDosDateTime(FileTime time, uint16_t* dosDate, uint16_t* dosTime) {
  const int64_t seconds = SecondsSince1970(time);
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Floors the division for times before 1970: -1 s gives days -1 and rest 86399.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int year, month, day;
  CivilFromDays(days, &year, &month, &day);
  // The 7-bit year field holds only 1980 to 2107.
  if (year < 1980 || year > 2107) return false;
  *dosDate = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  *dosTime = static_cast<uint16_t>(((rest / 3600) << 11) | (((rest / 60) % 60) << 5) | ((rest % 60) / 2));
  return true;
}

bool SetFileTimes(const char* path, FileTime time) {
  // Windows refuses to open a read-only file for writing; root would not be
  // refused here, so the owner's write permission decides, as the read-only
  // attribute does there.
  std::string native = NativeCopy(path);
  struct stat info;
  // The owner's write bit is asked, whoever runs the process.
  if (stat(native.c_str(), &info) != 0 || (info.st_mode & S_IWUSR) == 0) return false;
  if (S_ISDIR(info.st_mode)) return false;  // as CreateFileA without backup semantics
  // No O_CREAT, so a missing file fails instead of being made.
  int fd = open(native.c_str(), O_WRONLY);
  if (fd < 0) return false;
  const int64_t seconds = SecondsSince1970(time);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // last access stays
  times[1].tv_sec = static_cast<time_t>(seconds);
  // The leftover ticks times 100 give nanoseconds, always below 10^9.
  times[1].tv_nsec = static_cast<long>(time.ticks % kTicksPerSecond) * 100;
  bool done = futimens(fd, times) == 0;
  close(fd);
  return done;
}

bool GetFileWriteTime(const char* path, FileTime* time) {
  struct stat info;
  if (stat(NativeCopy(path).c_str(), &info) != 0) return false;
  *time = FromSecondsSince1970(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  return true;
}

bool ListDirectory(const char* path, void (*visit)(const char* name, void* context), void* context) {
  DIR* directory = opendir(NativeCopy(path).c_str());
  if (directory == nullptr) return false;
  while (struct dirent* entry = readdir(directory)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    // Each name is converted on its own, with '?' for characters the code page lacks; the order is
    // readdir's, and true is returned once the stream opened.
    visit(ProgramPath(entry->d_name).c_str(), context);
  }
  closedir(directory);
  return true;
}

}  // namespace platform
