// The exports of the plug-in that starts the editor from the host.

#include "plugin/PlugInInterface.h"
#include "plugin/PlugInKey.h"
#include "plugin/PlugInResources.h"
#include "plugin/PlugInState.h"
#include "plugin/PlugInUi.h"
#include "plugin/ProgramPath.h"
#include "plugin/ProgramStarter.h"
#include "plugin/PropertiesDialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#define VELQUIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace velquin {

namespace {

const char* const kProgramMissing =
    "Velquin の実行ファイル Tardo.exe が見つかりません。\r\n"
    "Tardo.exe のあるフォルダを指定をするためのダイアログを開きますか？";
const char* const kConfirmUninstall = "Execute TARDO をアンインストールしますか？";
const char* const kConfirmDeleteKey = "Execute TARDO が利用しているレジストリ情報も削除しますか？";
const char* const kCannotDeleteKey = "レジストリ情報を削除できません。\n";

// Copies text into a host buffer of size bytes, cut to fit and always
// zero-terminated; gives the length of the whole text plus 1.
LRESULT copyName(std::string_view text, WPARAM size, LPARAM buffer)
{
    if (buffer != 0 && size > 0) {
        char* out = reinterpret_cast<char*>(buffer);
        const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
        std::memcpy(out, text.data(), count);
        out[count] = '\0';
    }
    return static_cast<LRESULT>(text.size() + 1);
}

bool showProperties(HWND hwnd)
{
    if (!PlugInUi::widgetsAvailable())
        return false;
    const PlugInUi ui(hwnd);
    PropertiesDialog dialog(ui, plugInState().programPath, ui.hostWidget());
    return dialog.run();
}

LRESULT uninstall(HWND hwnd)
{
    const PlugInUi ui(hwnd);
    QWidget* owner = ui.hostWidget();
    if (ui.messageBox(owner, kConfirmUninstall, VELQUIN_MB_YESNO | VELQUIN_MB_ICONQUESTION)
        != VELQUIN_IDYES)
        return 0;
    if (ui.messageBox(owner, kConfirmDeleteKey, VELQUIN_MB_YESNO | VELQUIN_MB_ICONQUESTION)
        == VELQUIN_IDYES) {
        std::string error;
        if (!DeletePluginKey(&error))
            ui.messageBox(owner, kCannotDeleteKey + error, VELQUIN_MB_OK | VELQUIN_MB_ICONWARNING);
    }
    return 1;
}

} // namespace

PlugInState& plugInState()
{
    static PlugInState state;
    return state;
}

} // namespace velquin

using namespace velquin;

VELQUIN_EXPORT void OnCommand(HWND hwnd)
{
    PlugInState& state = plugInState();
    std::string folder;
    {
        std::optional<PlugInKey> key = OpenPluginKey();
        QueryStringValue(key, kPathValueName, folder);
    }
    // A folder too long for the buffer counts as a missing program.
    if (!buildProgramPath(folder, state.programPath) || !programPresent(state.programPath.data())) {
        const PlugInUi ui(hwnd);
        if (ui.messageBox(ui.hostWidget(), kProgramMissing,
                          VELQUIN_MB_YESNO | VELQUIN_MB_ICONINFORMATION)
            != VELQUIN_IDYES)
            return;
        if (!showProperties(hwnd))
            return;
    }
    startProgram(state.programPath.data());
}

VELQUIN_EXPORT BOOL QueryStatus(HWND, BOOL* checked)
{
    if (checked != nullptr)
        *checked = 0;
    return 1;
}

VELQUIN_EXPORT void OnEvents(HWND hwnd, UINT events, LPARAM param)
{
    PlugInState& state = plugInState();
    if ((events & VELQUIN_EVENT_KEEP_PARAM) != 0)
        state.keptEventValue = param;
    if ((events & VELQUIN_EVENT_SEND_KEPT) != 0)
        PlugInUi(hwnd).sendMessage(VELQUIN_MESSAGE_KEPT_EVENT,
                                   static_cast<WPARAM>(state.keptEventValue), 0);
}

VELQUIN_EXPORT UINT GetMenuTextID()
{
    return kMenuTextId;
}

VELQUIN_EXPORT UINT GetStatusMessageID()
{
    return kStatusMessageId;
}

VELQUIN_EXPORT UINT GetBitmapID()
{
    return kBitmapId;
}

VELQUIN_EXPORT LRESULT PlugInProc(HWND hwnd, UINT request, WPARAM wParam, LPARAM lParam)
{
    switch (request) {
    case VELQUIN_REQUEST_QUERY_PROPERTIES:
    case VELQUIN_REQUEST_QUERY_UNINSTALL:
        return 1;
    case VELQUIN_REQUEST_PROPERTIES:
        showProperties(hwnd);
        return 1;
    case VELQUIN_REQUEST_NAME:
        return copyName(kPlugInName, wParam, lParam);
    case VELQUIN_REQUEST_VERSION:
        return copyName(kPlugInVersion, wParam, lParam);
    case VELQUIN_REQUEST_UNINSTALL:
        return uninstall(hwnd);
    default:
        return 0;
    }
}

VELQUIN_EXPORT const void* VelquinPlugInResource(UINT type, UINT id, size_t* size)
{
    std::size_t count = 0;
    const void* data = nullptr;
    switch (type) {
    case VELQUIN_RESOURCE_STRING: {
        const std::string_view text = stringResource(id);
        if (!text.empty()) {
            data = text.data();
            count = text.size();
        }
        break;
    }
    case VELQUIN_RESOURCE_BITMAP: {
        const auto bytes = bitmapResource(id);
        if (!bytes.empty()) {
            data = bytes.data();
            count = bytes.size();
        }
        break;
    }
    case VELQUIN_RESOURCE_VERSION:
        if (id == 1) {
            data = versionResource().data();
            count = versionResource().size();
        }
        break;
    default:
        break;
    }
    if (size != nullptr)
        *size = data != nullptr ? count : 0;
    return data;
}
