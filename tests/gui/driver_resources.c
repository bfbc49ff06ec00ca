/* The GUI test driver's reading of the executable's resources: menu,
 * accelerators and dialog templates. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/gui/driver.h"
#include "ui/resource_ids.h"

static void PrintMenu(HMENU menu, int depth) {
  int count = GetMenuItemCount(menu);
  int i;
  for (i = 0; i < count; ++i) {
    char text[TEXT_SIZE];
    HMENU sub = GetSubMenu(menu, i);
    UINT id = GetMenuItemID(menu, i);
    UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    text[0] = 0;
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      printf("menu %d\tseparator\n", depth);
    } else if (sub) {
      printf("menu %d\tpopup\t%s\n", depth, text);
      PrintMenu(sub, depth + 1);
    } else {
      printf("menu %d\titem\t%s\t%u\n", depth, text, id);
    }
  }
}

/* Reads the menu and accelerator resources straight from the executable:
 * Wine keeps a menu's data in its own process, out of another's reach. */
int Resources(const char* exe) {
  HMODULE module = LoadLibraryExA(exe, NULL, LOAD_LIBRARY_AS_DATAFILE);
  HMENU menu;
  HACCEL table;
  ACCEL entries[16];
  int count;
  int i;
  if (!module) return Fail("cannot load the executable's resources");
  menu = LoadMenuA(module, "MAINMENU");
  if (!menu) return Fail("no MAINMENU");
  PrintMenu(menu, 0);
  table = LoadAcceleratorsA(module, "MAINACCEL");
  if (!table) return Fail("no MAINACCEL");
  count = CopyAcceleratorTableA(table, entries, 16);
  for (i = 0; i < count; ++i) {
    printf("accelerator\t%d\t%d\t%d\n", entries[i].key, entries[i].cmd, entries[i].fVirt);
  }
  return 0;
}

/* ---- Dialog templates ------------------------------------------------------ */

/* Reads a 16-bit word of a template and moves past it. */
static WORD TakeWord(const BYTE** p) {
  WORD value;
  memcpy(&value, *p, sizeof value);
  *p += sizeof value;
  return value;
}

/* A name-or-ordinal field: an ordinal becomes "#n", a name its code page
 * 1251 text. */
static void TakeNameOrOrdinal(const BYTE** p, char* out, size_t size) {
  WORD first = TakeWord(p);
  if (first == 0xFFFF) {
    snprintf(out, size, "#%u", TakeWord(p));
    return;
  }
  {
    WCHAR text[TEXT_SIZE];
    size_t n = 0;
    WORD c = first;
    while (c != 0 && n + 1 < TEXT_SIZE) {
      text[n++] = c;
      c = TakeWord(p);
    }
    while (c != 0) c = TakeWord(p);
    text[n] = 0;
    out[0] = 0;
    WideCharToMultiByte(1251, 0, text, -1, out, (int)size, NULL, NULL);
  }
}

static const char* PredefinedClass(const char* ordinal) {
  static const char* const names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar",
                                      "ComboBox"};
  int atom = ordinal[0] == '#' ? atoi(ordinal + 1) : 0;
  return atom >= 0x80 && atom <= 0x85 ? names[atom - 0x80] : ordinal;
}

/* Style bits by name, so that the expected table reads like the resource
 * script. A class's own styles are the low 16 bits; 0 is named too where it
 * means something (BS_PUSHBUTTON, SS_LEFT, ES_LEFT). */
struct StyleName {
  const char* windowClass; /* NULL: window styles, for any class */
  DWORD value;
  DWORD mask;
  const char* name;
};

static const struct StyleName kStyleNames[] = {
    {NULL, WS_POPUP, WS_POPUP, "WS_POPUP"},
    {NULL, WS_CHILD, WS_CHILD, "WS_CHILD"},
    {NULL, WS_VISIBLE, WS_VISIBLE, "WS_VISIBLE"},
    {NULL, WS_CLIPSIBLINGS, WS_CLIPSIBLINGS, "WS_CLIPSIBLINGS"},
    {NULL, WS_CAPTION, WS_CAPTION, "WS_CAPTION"},
    {NULL, WS_BORDER, WS_CAPTION, "WS_BORDER"},
    {NULL, WS_SYSMENU, WS_SYSMENU, "WS_SYSMENU"},
    {NULL, WS_GROUP, WS_GROUP, "WS_GROUP"},
    {NULL, WS_TABSTOP, WS_TABSTOP, "WS_TABSTOP"},
    {"dialog", DS_MODALFRAME, DS_MODALFRAME, "DS_MODALFRAME"},
    {"dialog", DS_SETFONT, DS_SETFONT, "DS_SETFONT"},
    {"BUTTON", BS_PUSHBUTTON, 0x0F, "BS_PUSHBUTTON"},
    {"BUTTON", BS_AUTORADIOBUTTON, 0x0F, "BS_AUTORADIOBUTTON"},
    {"BUTTON", BS_GROUPBOX, 0x0F, "BS_GROUPBOX"},
    {"STATIC", SS_LEFT, 0x1F, "SS_LEFT"},
    {"STATIC", SS_CENTER, 0x1F, "SS_CENTER"},
    {"STATIC", SS_RIGHT, 0x1F, "SS_RIGHT"},
    {"STATIC", SS_BITMAP, 0x1F, "SS_BITMAP"},
    {"EDIT", ES_LEFT, 0x03, "ES_LEFT"},
    {"EDIT", ES_UPPERCASE, ES_UPPERCASE, "ES_UPPERCASE"},
    {"MSCTLS_PROGRESS32", PBS_SMOOTH, PBS_SMOOTH, "PBS_SMOOTH"},
};

/* The names of the set bits, joined by "|"; bits without a name as hex. */
static void StyleText(const char* windowClass, DWORD style, char* out, size_t size) {
  DWORD named = 0;
  size_t i;
  out[0] = 0;
  for (i = 0; i < sizeof kStyleNames / sizeof kStyleNames[0]; ++i) {
    const struct StyleName* entry = &kStyleNames[i];
    if (entry->windowClass && _stricmp(entry->windowClass, windowClass) != 0) continue;
    if ((style & entry->mask) != entry->value) continue;
    if (out[0]) strncat(out, "|", size - strlen(out) - 1);
    strncat(out, entry->name, size - strlen(out) - 1);
    named |= entry->mask & style;
  }
  if (style & ~named) {
    char rest[16];
    snprintf(rest, sizeof rest, "%s0x%lx", out[0] ? "|" : "", (unsigned long)(style & ~named));
    strncat(out, rest, size - strlen(out) - 1);
  }
}

int Template(const char* exe, const char* name) {
  HMODULE module = LoadLibraryExA(exe, NULL, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC found;
  const BYTE* p;
  DLGTEMPLATE head;
  char text[TEXT_SIZE];
  char menu[TEXT_SIZE];
  char windowClass[TEXT_SIZE];
  char styles[TEXT_SIZE];
  int i;
  if (!module) return Fail("cannot load the executable's resources");
  found = FindResourceA(module, name, (LPCSTR)RT_DIALOG);
  if (!found) return Fail("no such dialog template");
  p = (const BYTE*)LockResource(LoadResource(module, found));
  memcpy(&head, p, sizeof head);
  p += 18; /* style, extended style, count, x, y, cx, cy */
  TakeNameOrOrdinal(&p, menu, sizeof menu);
  TakeNameOrOrdinal(&p, windowClass, sizeof windowClass);
  TakeNameOrOrdinal(&p, text, sizeof text);
  StyleText("dialog", head.style, styles, sizeof styles);
  printf("dialog\t%s\t%d,%d %dx%d\t%s", styles, head.x, head.y, head.cx, head.cy, text);
  if (head.style & DS_SETFONT) {
    WORD points = TakeWord(&p);
    TakeNameOrOrdinal(&p, text, sizeof text);
    printf("\t%u %s", points, text);
  }
  printf("\n");
  for (i = 0; i < head.cdit; ++i) {
    DLGITEMTEMPLATE item;
    WORD extra;
    p = (const BYTE*)(((ULONG_PTR)p + 3) & ~(ULONG_PTR)3);
    memcpy(&item, p, sizeof item);
    p += 18; /* style, extended style, x, y, cx, cy, id */
    TakeNameOrOrdinal(&p, windowClass, sizeof windowClass);
    TakeNameOrOrdinal(&p, text, sizeof text);
    extra = TakeWord(&p);
    p += extra;
    StyleText(PredefinedClass(windowClass), item.style, styles, sizeof styles);
    printf("control\t%u\t%s\t%s\t%d,%d %dx%d\t%s\n", item.id, PredefinedClass(windowClass),
           styles, item.x, item.y, item.cx, item.cy, text);
  }
  return 0;
}

