#include "search/orderings.h"

#include <algorithm>
#include <utility>

#include "directory/directory_tables.h"
#include "platform/platform.h"
#include "search/result_rows.h"
#include "search/result_view.h"
#include "search/search_query.h"

namespace {

// A row whose key text is missing compares above every pivot by this much,
// and a missing pivot takes it as its value: it ranks after every present
// text and equals no row.
constexpr int kMissingKey = 255;

// Byte `depth` of a key text, signed.
inline int KeyByte(const char* text, int depth) { return static_cast<signed char>(text[depth]); }

struct ResidentialNameKey {
  static const char* Text(uint16_t row) { return directoryTables.residential[row].name; }
};
struct OrganisationNameKey {
  static const char* Text(uint16_t row) {
    const Organisation* organisation = FindOrganisation(directoryTables.entries[row].organisationId);
    return organisation != nullptr ? organisation->name : nullptr;
  }
};
struct DepartmentNameKey {
  static const char* Text(uint16_t row) { return FindDepartment(directoryTables.entries[row].departmentId); }
};

// Exchanges rows[0] with a row chosen by the thread's generator.
inline void ChooseRandomPivot(uint16_t* rows, int n) {
  int k = platform::Random() % n;
  std::swap(rows[0], rows[k]);
}

inline void SwapBlocks(uint16_t* rows, int first, int second, int count) {
  for (int i = 0; i < count; ++i) std::swap(rows[first + i], rows[second + i]);
}

template <typename Key>
void SortByText(uint16_t* rows, int n, int depth) {
  // Difference between row x's byte and the pivot value v; a missing text
  // is always above.
  auto compare = [depth](uint16_t row, int v) {
    const char* text = Key::Text(row);
    return text != nullptr ? KeyByte(text, depth) - v : kMissingKey;
  };
  while (n > 1) {
    ChooseRandomPivot(rows, n);
    const char* pivotText = Key::Text(rows[0]);
    int v = pivotText != nullptr ? KeyByte(pivotText, depth) : kMissingKey;
    int a = 1, b = 1, c = n - 1, d = n - 1;
    for (;;) {
      int difference;
      while (b <= c && (difference = compare(rows[b], v)) <= 0) {
        if (difference == 0) std::swap(rows[a++], rows[b]);
        ++b;
      }
      while (b <= c && (difference = compare(rows[c], v)) >= 0) {
        if (difference == 0) std::swap(rows[c], rows[d--]);
        --c;
      }
      if (b > c) break;
      std::swap(rows[b++], rows[c--]);
    }
    int s = std::min(a, b - a);
    SwapBlocks(rows, 0, b - s, s);
    s = std::min(d - c, n - d - 1);
    SwapBlocks(rows, b, n - s, s);

    SortByText<Key>(rows, b - a, depth);
    // The equal group goes on to the next byte unless it ended at the
    // terminator; a missing text is never 0 and its group holds only itself.
    const char* equalText = Key::Text(rows[b - a]);
    if (equalText == nullptr || KeyByte(equalText, depth) != 0) {
      SortByText<Key>(rows + (b - a), a + n - d - 1, depth + 1);
    }
    rows += n - (d - c);
    n = d - c;
  }
}

template <typename Phone>
void SortByPhone(uint16_t* rows, int n, Phone phone) {
  while (n > 1) {
    ChooseRandomPivot(rows, n);
    uint32_t v = phone(rows[0]);
    int i = 1, j = n - 1;
    for (;;) {
      while (i <= j && phone(rows[i]) < v) ++i;
      while (j >= i && phone(rows[j]) >= v) --j;
      if (i > j) break;
      std::swap(rows[i++], rows[j--]);
    }
    SortByPhone(rows, j + 1, phone);
    rows += i;
    n -= i;
  }
}

}  // namespace

void MultikeySort(uint16_t* rows, int n, int depth, TextKey key) {
  switch (key) {
    case TextKey::ResidentialName: SortByText<ResidentialNameKey>(rows, n, depth); break;
    case TextKey::OrganisationName: SortByText<OrganisationNameKey>(rows, n, depth); break;
    case TextKey::DepartmentName: SortByText<DepartmentNameKey>(rows, n, depth); break;
  }
}

void PhoneSort(uint16_t* rows, int n, PhoneKey key) {
  if (key == PhoneKey::Residential) {
    SortByPhone(rows, n, [](uint16_t row) { return directoryTables.residential[row].phone; });
  } else {
    SortByPhone(rows, n, [](uint16_t row) { return directoryTables.entries[row].phone; });
  }
}

void OrderByPhone() {
  PhoneSort(resultRows.rows, resultRows.count,
            directoryKind == DirectoryKind::Residential ? PhoneKey::Residential : PhoneKey::Organisation);
  RefreshResultList();
}

void OrderByName() {
  MultikeySort(resultRows.rows, resultRows.count, 0, TextKey::ResidentialName);
  RefreshResultList();
}

void OrderByOrganisation() {
  MultikeySort(resultRows.rows, resultRows.count, 0, TextKey::OrganisationName);
  RefreshResultList();
}

void OrderByDepartment() {
  MultikeySort(resultRows.rows, resultRows.count, 0, TextKey::DepartmentName);
  RefreshResultList();
}

void RefreshResultList() {
  if (ResultView* view = CurrentResultView()) view->Refresh();
}
