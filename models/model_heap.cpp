// The context model's allocator; see model_heap.h and docs/context-model.md.
#include "models/model_heap.h"
#include "models/model_heap_internal.h"
#include "platform/platform.h"

#include <cstdlib>

namespace ModelHeap {

uint8_t* base = nullptr;
uint32_t size = 0;
uint32_t textTop = 0;
uint32_t unitsStart = 0;
uint32_t lowUnit = 0;
uint32_t highUnit = 0;
int32_t mergeCountdown = 0;
FreeList freeLists[kSizeClassCount];
uint32_t mergeCount = 0;

namespace {

// A free block's header in its first unit.
constexpr uint32_t kSignatureOffset = 0;
constexpr uint32_t kNextOffset = 4;
constexpr uint32_t kUnitsOffset = 8;

uint32_t NextOf(uint32_t block) { return Load32(block + kNextOffset); }
uint32_t UnitsOf(uint32_t block) { return Load32(block + kUnitsOffset); }
void SetUnits(uint32_t block, uint32_t units) { Store32(block + kUnitsOffset, units); }
uint32_t UnitBytes(uint32_t units) { return units * kUnitSize; }

void Push(uint32_t sizeClass, uint32_t block, uint32_t units) {
  FreeList& list = freeLists[sizeClass];
  Store32(block + kNextOffset, list.first);
  list.first = block;
  Store32(block + kSignatureOffset, kFreeSignature);
  SetUnits(block, units);
  ++list.count;
}

uint32_t Pop(uint32_t sizeClass) {
  FreeList& list = freeLists[sizeClass];
  uint32_t block = list.first;
  list.first = NextOf(block);
  --list.count;
  return block;
}

bool IsEmpty(uint32_t sizeClass) { return freeLists[sizeClass].first == kNone; }

void CopyUnits(uint32_t to, uint32_t from, uint32_t units) {
  std::memcpy(base + to, base + from, UnitBytes(units));
}

// A free block's header can only be trusted for 1 .. 128 units after a merge;
// anything else means the scan has left the blocks it knows.
bool PlausibleUnits(uint32_t units) { return units >= 1 && units <= kMaxBlockUnits; }

}  // namespace

bool Open(uint32_t mib) { return OpenBytes(mib << 20); }

bool OpenBytes(uint32_t bytes) {
  if (bytes == size) return true;
  Close();
  if (bytes == 0) return true;  // nothing to obtain: no heap is held
  void* block = platform::Allocate(bytes);
  if (block == nullptr) return false;
  base = static_cast<uint8_t*>(block);
  size = bytes;
  return true;
}

void Close() {
  if (size != 0) {
    size = 0;
    std::free(base);
    base = nullptr;
  }
}

void Reset() {
  for (FreeList& list : freeLists) list = FreeList{0, kNone};
  textTop = 0;
  highUnit = size;
  // Seven units for every eight units' worth of bytes: about seven eighths
  // of the heap for the tree, one eighth for the text.
  unitsStart = lowUnit = highUnit - 84 * (size / 96);
  mergeCountdown = 0;
}

uint32_t TakeContextUnit() {
  if (highUnit != lowUnit) {
    highUnit -= kUnitSize;
    return highUnit;
  }
  if (!IsEmpty(0)) return Pop(0);
  return TakeUnitsSlow(0);
}

uint32_t TakeUnits(uint32_t n) {
  uint32_t c = UnitsClass(n);
  if (!IsEmpty(c)) return Pop(c);
  uint32_t block = lowUnit;
  lowUnit += UnitBytes(ClassUnits(c));
  if (lowUnit <= highUnit) return block;
  lowUnit = block;
  return TakeUnitsSlow(c);
}

uint32_t TakeUnitsSlow(uint32_t c) {
  if (mergeCountdown == 0) {
    MergeFreeBlocks();
    if (!IsEmpty(c)) return Pop(c);
  }
  for (uint32_t i = c + 1; i < kSizeClassCount; ++i) {
    if (!IsEmpty(i)) {
      uint32_t block = Pop(i);
      ReturnTail(block, i, c);
      return block;
    }
  }
  --mergeCountdown;
  uint32_t bytes = UnitBytes(ClassUnits(c));
  if (unitsStart - textTop > bytes) {
    unitsStart -= bytes;
    return unitsStart;
  }
  return kNone;
}

void ReturnTail(uint32_t block, uint32_t fromClass, uint32_t toClass) {
  uint32_t rest = ClassUnits(fromClass) - ClassUnits(toClass);
  uint32_t p = block + UnitBytes(ClassUnits(toClass));
  uint32_t i = UnitsClass(rest);
  if (ClassUnits(i) != rest) {
    --i;
    uint32_t k = ClassUnits(i);
    Push(i, p, k);
    p += UnitBytes(k);
    rest -= k;
  }
  Push(UnitsClass(rest), p, rest);
}

uint32_t GrowBlock(uint32_t block, uint32_t oldUnits) {
  uint32_t c0 = UnitsClass(oldUnits);
  uint32_t c1 = UnitsClass(oldUnits + 1);
  if (c0 == c1) return block;
  uint32_t grown = TakeUnits(oldUnits + 1);
  if (grown == kNone) return kNone;
  CopyUnits(grown, block, oldUnits);
  Push(c0, block, oldUnits);
  return grown;
}

uint32_t ShrinkBlock(uint32_t block, uint32_t oldUnits, uint32_t newUnits) {
  uint32_t c0 = UnitsClass(oldUnits);
  uint32_t c1 = UnitsClass(newUnits);
  if (c0 == c1) return block;
  if (!IsEmpty(c1)) {
    uint32_t shrunk = Pop(c1);
    CopyUnits(shrunk, block, newUnits);
    Push(c0, block, ClassUnits(c0));
    return shrunk;
  }
  ReturnTail(block, c0, c1);
  return block;
}

void ReleaseUnits(uint32_t block, uint32_t units) {
  uint32_t c = UnitsClass(units);
  Push(c, block, ClassUnits(c));
}

void ReleaseSingleUnit(uint32_t unit) {
  if (unit == unitsStart) {
    Store32(unit, kFreeSignature);
    unitsStart += kUnitSize;
  } else {
    Push(0, unit, 1);
  }
}

void MergeFreeBlocks() {
  // A zero byte at the gap's bottom keeps the gap from looking like a free
  // block to the neighbour below it.
  if (lowUnit != highUnit) base[lowUnit] = 0;

  // Collect every listed block, absorbing the free blocks right above it.
  // The chain is linked through the blocks' next fields, in pop order.
  uint32_t chainHead = kNone;
  uint32_t chainTail = kNone;
  for (uint32_t c = 0; c < kSizeClassCount; ++c) {
    while (!IsEmpty(c)) {
      uint32_t block = Pop(c);
      uint32_t units = UnitsOf(block);
      if (units == 0) continue;
      for (;;) {
        uint32_t above = block + UnitBytes(units);
        // The heap's last block has nothing above it: stop at its end.
        if (above >= size || Load32(above) != kFreeSignature) break;
        uint32_t aboveUnits = UnitsOf(above);
        if (aboveUnits == 0) break;  // never met in a consistent heap
        units += aboveUnits;
        SetUnits(above, 0);
      }
      SetUnits(block, units);
      Store32(block + kNextOffset, kNone);
      if (chainTail == kNone) chainHead = block;
      else Store32(chainTail + kNextOffset, block);
      chainTail = block;
    }
  }

  // File the merged blocks again, cut into class sizes.
  for (uint32_t block = chainHead; block != kNone;) {
    uint32_t next = NextOf(block);
    uint32_t units = UnitsOf(block);
    if (units != 0) {
      while (units > kMaxBlockUnits) {
        Push(kSizeClassCount - 1, block, kMaxBlockUnits);
        block += UnitBytes(kMaxBlockUnits);
        units -= kMaxBlockUnits;
      }
      uint32_t i = UnitsClass(units);
      if (ClassUnits(i) != units) {
        --i;
        uint32_t k = units - ClassUnits(i);
        Push(k - 1, block + UnitBytes(units - k), k);
      }
      Push(i, block, ClassUnits(i));
    }
    block = next;
  }
  mergeCountdown = kMergeRationing;
  ++mergeCount;
}

uint32_t MoveBlockUp(uint32_t block, uint32_t units) {
  uint32_t c = UnitsClass(units);
  if (block > unitsStart + kMoveUpWindow || block > freeLists[c].first) return block;
  uint32_t moved = Pop(c);
  CopyUnits(moved, block, units);
  if (block != unitsStart) Push(c, block, ClassUnits(c));
  else unitsStart += UnitBytes(ClassUnits(c));
  return moved;
}

void ExtendTextArea() {
  uint32_t swept[kSizeClassCount] = {};
  // Free blocks at the bottom of the unit area join the free space. The scan
  // stops at lowUnit while there is a gap (it is never cleared and may hold
  // old signatures); with the gap used up it goes on through the contexts'
  // units, which are blocks like the others, up to the heap's top.
  const uint32_t limit = lowUnit != highUnit ? lowUnit : size;
  while (unitsStart < limit && Load32(unitsStart) == kFreeSignature) {
    uint32_t block = unitsStart;
    uint32_t units = UnitsOf(block);
    if (!PlausibleUnits(units) || UnitBytes(units) > limit - block) break;
    unitsStart = block + UnitBytes(units);
    ++swept[UnitsClass(units)];
    Store32(block, 0);
  }
  // Unlink the swept blocks (first word now 0) from their lists.
  for (uint32_t c = 0; c < kSizeClassCount; ++c) {
    if (swept[c] == 0) continue;
    FreeList& list = freeLists[c];
    uint32_t previous = kNone;
    uint32_t block = list.first;
    while (block != kNone && swept[c] != 0) {
      uint32_t next = NextOf(block);
      if (Load32(block) == 0) {
        if (previous == kNone) list.first = next;
        else Store32(previous + kNextOffset, next);
        --list.count;
        --swept[c];
      } else {
        previous = block;
      }
      block = next;
    }
  }
}

uint32_t UsedBytes() {
  uint32_t freeBytes = 0;
  for (uint32_t c = 0; c < kSizeClassCount; ++c) freeBytes += UnitBytes(ClassUnits(c)) * freeLists[c].count;
  return size - (highUnit - lowUnit) - (unitsStart - textTop) - freeBytes;
}

}  // namespace ModelHeap
