#include "directory/member_loading.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

MemberImage organisationsImage;
MemberImage residentialImage;
MemberImage streetDictionaryImage;
MemberImage helpImage;

namespace {

constexpr char kLoadFailedText[] = "Ошибка распаковки базы данных.";
constexpr char kLoadFailedCaption[] = "Ошибка";

void Release(MemberImage& image) {
  std::free(image.bytes);
  image.bytes = nullptr;
  image.length = 0;
}

}  // namespace

void MemberLoadFailed() {
  platform::ShowMessage(kLoadFailedText, kLoadFailedCaption, platform::kMessagePlain);
  platform::ExitProcess(1);
}

void LoadMember(const char* directory, const char* memberName, MemberImage& image) {
  char path[platform::kMaxPath];
  size_t directoryLength = std::strlen(directory);
  size_t nameLength = std::strlen(memberName);
  if (directoryLength + nameLength + 1 > sizeof(path)) MemberLoadFailed();
  std::memcpy(path, directory, directoryLength);
  std::memcpy(path + directoryLength, memberName, nameLength + 1);

  FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) MemberLoadFailed();
  long length = platform::FileLength(file);
  // A member's length is a 32-bit signed count; anything else cannot be held.
  // An empty member still gets an allocation; the read then fails, as a
  // request for one element of 0 bytes delivers none.
  uint8_t* bytes = nullptr;
  if (length >= 0 && length <= INT32_MAX) {
    bytes = static_cast<uint8_t*>(platform::Allocate(length > 0 ? static_cast<size_t>(length) : 1));
    image.bytes = bytes;
  }
  const bool read = bytes != nullptr && length > 0 && std::fread(bytes, static_cast<size_t>(length), 1, file) == 1;
  // The file is closed before a failure is shown, so that nothing holds it.
  std::fclose(file);
  if (!read) MemberLoadFailed();
  image.length = static_cast<int32_t>(length);

  platform::RemoveFile(path);
}

void ReleaseMemberImages() {
  Release(organisationsImage);
  Release(residentialImage);
  Release(helpImage);
  Release(streetDictionaryImage);
}
