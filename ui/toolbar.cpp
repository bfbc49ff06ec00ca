/*
 * Builds the main window's toolbar. CreateToolbarImages appends the four icons to an image list in
 * kToolbarIcons order, so each button's image field is a position in that array. CreateToolbar
 * then tells the toolbar the record and button sizes, attaches that list and adds the buttons one
 * by one in kToolbarButtons order. ToolbarTip is a separate lookup from a command id to its
 * tooltip text.
 */
#include "ui/toolbar.h"

#include <iterator>

#include "ui/resource_ids.h"
#include "ui/ui_state.h"

namespace {

// The toolbar's icons, in the order of their image indexes.
constexpr const char* kToolbarIcons[] = {"SEARCH", "SHUTDOWN", "DIAL", "_HELP"};
// These indexes must match the positions in kToolbarIcons, because the icons enter the image list
// in that array's order.
constexpr int kSearchImage = 0;
constexpr int kShutdownImage = 1;
constexpr int kDialImage = 2;
constexpr int kHelpImage = 3;

// The buttons, left to right: help comes last, after exit.
struct ToolbarButton {
  int command;
  int image;
};
constexpr ToolbarButton kToolbarButtons[] = {
    {IDM_SEARCH, kSearchImage},
    {IDM_DIAL, kDialImage},
    {IDM_EXIT, kShutdownImage},
    {IDM_HELP, kHelpImage},
};

struct CommandTip {
  UINT_PTR command;
  const char* text;
};
constexpr CommandTip kCommandTips[] = {
    {IDM_EXIT, "Выход из справочника (F10)"},
    {IDM_HELP, "Помощь (F1)"},
    {IDM_DIAL, "Автодозвон (F5)"},
    {IDM_SEARCH, "Поиск (F3)"},
};

constexpr int kIconSize = 32;
constexpr int kButtonSize = 35;
// LoadImageA flag asked for the toolbar icons (LR_LOADTRANSPARENT).
constexpr UINT kIconLoadFlags = 0x20;

// TB_BUTTONSTRUCTSIZE tells the toolbar the size of one TBBUTTON record;
// in this 32-bit program that is 20 bytes.
static_assert(sizeof(TBBUTTON) == 20, "TBBUTTON of a 32-bit program");

HIMAGELIST CreateToolbarImages() {
  HIMAGELIST images = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK,
                                       static_cast<int>(std::size(kToolbarIcons)), 0);
  for (const char* name : kToolbarIcons) {
    HICON icon = static_cast<HICON>(
        LoadImageA(instanceHandle, name, IMAGE_ICON, kIconSize, kIconSize, kIconLoadFlags));
    // Index -1 appends, so the n-th name in kToolbarIcons gets image index n.
    ImageList_ReplaceIcon(images, -1, icon);
  }
  return images;
}

}  // namespace

void CreateToolbar() {
  toolbarWindow = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                                  WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS |
                                      CCS_ADJUSTABLE,
                                  0, 0, 0, 0, mainWindow, nullptr, instanceHandle, nullptr);
  // The toolbar needs the TBBUTTON size before any TB_ADDBUTTONSA, which reads records of that
  // size.
  SendMessageA(toolbarWindow, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(toolbarWindow, TB_SETBUTTONSIZE, 0, MAKELPARAM(kButtonSize, kButtonSize));
  SendMessageA(toolbarWindow, TB_SETBITMAPSIZE, 0, MAKELPARAM(kIconSize, kIconSize));

  toolbarImages = CreateToolbarImages();
  SendMessageA(toolbarWindow, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolbarImages));

  for (const ToolbarButton& wanted : kToolbarButtons) {
    TBBUTTON button = {};
    button.iBitmap = wanted.image;
    button.idCommand = wanted.command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    SendMessageA(toolbarWindow, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  }
  // Runs after the last button is added, so the toolbar's size covers all four buttons.
  SendMessageA(toolbarWindow, TB_AUTOSIZE, 0, 0);
}

// Linear search over kCommandTips; the order of its entries does not matter because each command
// appears once.
const char* ToolbarTip(UINT_PTR command) {
  for (const CommandTip& tip : kCommandTips) {
    if (tip.command == command) return tip.text;
  }
  return nullptr;
}
