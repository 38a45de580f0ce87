/*
 * Translates between command numbers, their EEID_ names and their Japanese or English
 * descriptions, using tables built at compile time. A text is read as an integer first, and as a
 * name where that does not settle it; names are found through an index of pointers sorted by name.
 * Single commands come from one table, and runs of numbered slots from a table of ranges, whose
 * descriptions are built from the position in the range. The number 0 stands for no command:
 * neither table holds it, so the readers also return it for text they cannot read.
 */
#include "model/CmdIdTable.h"

#include "text/Ascii.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velquin {

namespace {

// The entries in number order. Numbers, names and descriptions (in each
// language) are each unique. An entry holds number, name, Japanese, English.
// clang-format off
constexpr std::array<CmdIdEntry, 191> kEntries = {{
    {4096, "EEID_FILE_NEW", "新規作成", "New"},
    {4097, "EEID_FILE_OPEN", "開く", "Open"},
    {4098, "EEID_FILE_CLOSE_OPEN", "閉じて開く", "Close and Open"},
    {4099, "EEID_FILE_SAVE", "上書き保存", "Save"},
    {4100, "EEID_FILE_SAVE_AS", "名前を付けて保存", "Save As"},
    {4101, "EEID_FILE_SAVE_ALL", "すべて保存", "Save All"},
    {4102, "EEID_FILE_SAVE_ANSI", "システム標準ANSIで保存", "Save as System Default ANSI"},
    {4103, "EEID_FILE_SAVE_JIS", "JISで保存", "Save as JIS"},
    {4104, "EEID_FILE_SAVE_EUC", "EUCで保存", "Save as EUC"},
    {4105, "EEID_SAVE_AS_CRLF", "CR+LFで保存", "Save with CR+LF"},
    {4106, "EEID_SAVE_AS_CR", "CRのみで保存", "Save with CR Only"},
    {4107, "EEID_SAVE_AS_LF", "LFのみで保存", "Save with LF Only"},
    {4108, "EEID_FILE_INSERT", "挿入", "Insert File"},
    {4109, "EEID_FILE_RELOAD", "読み直し", "Reload"},
    {4110, "EEID_FILE_RELOAD_ANSI", "システム標準ANSIで読み直し", "Reload as System Default ANSI"},
    {4111, "EEID_FILE_RELOAD_JIS", "JISで読み直し", "Reload as JIS"},
    {4112, "EEID_FILE_RELOAD_EUC", "EUCで読み直し", "Reload as EUC"},
    {4113, "EEID_READ_ONLY", "書き換え禁止", "Read Only"},
    {4114, "EEID_FILE_PRINT", "印刷", "Print"},
    {4115, "EEID_FILE_PRINT_DIRECT", "すぐに印刷", "Print Now"},
    {4116, "EEID_FILE_SAVE_EXIT", "保存して終了 （RELEASE命令と併用することで利用可）", "Save and Exit (usable together with the RELEASE command)"},
    {4117, "EEID_APP_EXIT", "終了 （RELEASE命令と併用することで利用可）", "Exit (usable together with the RELEASE command)"},
    {4118, "EEID_SAVE_EXIT_ALL", "すべて保存して終了 （RELEASE命令と併用することで完全な形で利用可）", "Save All and Exit (fully usable together with the RELEASE command)"},
    {4119, "EEID_EXIT_ALL", "すべて終了 （RELEASE命令と併用することで完全な形で利用可）", "Exit All (fully usable together with the RELEASE command)"},
    {4120, "EEID_APP_QUIT", "保存しないで終了 （RELEASE命令と併用することで利用可）", "Exit Without Saving (usable together with the RELEASE command)"},
    {4121, "EEID_NEW_TRAY_ICON", "トレイアイコンを表示", "Show Tray Icon"},
    {4122, "EEID_TRAY_ICON_EXIT", "トレイアイコンを終了", "Close Tray Icon"},
    {4123, "EEID_FILE_NEW_PASTE", "新規作成して貼り付け", "New and Paste"},
    {4124, "EEID_EDIT_UNDO", "元に戻す", "Undo"},
    {4125, "EEID_EDIT_REDO", "やり直し", "Redo"},
    {4126, "EEID_EDIT_CUT", "切り取り", "Cut"},
    {4127, "EEID_EDIT_COPY", "コピー", "Copy"},
    {4128, "EEID_EDIT_COPY_DESELECT", "コピーして選択解除", "Copy and Deselect"},
    {4129, "EEID_EDIT_PASTE", "貼り付け", "Paste"},
    {4130, "EEID_EDIT_COPY_PREFIX", "引用付きコピー", "Copy Quoted"},
    {4131, "EEID_EDIT_COPY_PREFIX_DESELECT", "引用付きコピーして選択解除", "Copy Quoted and Deselect"},
    {4132, "EEID_PASTE_PREFIX", "引用付き貼り付け", "Paste Quoted"},
    {4133, "EEID_PASTE_RETURN", "改行付き貼り付け", "Paste with Line Break"},
    {4134, "EEID_PASTE_PREFIX_RETURN", "引用と改行付き貼り付け", "Paste Quoted with Line Break"},
    {4135, "EEID_DELETE", "削除", "Delete"},
    {4136, "EEID_EDIT_SELECT_ALL", "すべて選択", "Select All"},
    {4137, "EEID_INSERT_DATE", "時刻と日付", "Time and Date"},
    {4138, "EEID_INSERT_DATE_TIME", "日付と時刻", "Date and Time"},
    {4139, "EEID_JUMP", "ジャンプ", "Go To"},
    {4140, "EEID_EDIT_COPY_LINK", "リンクをコピー", "Copy Link"},
    {4141, "EEID_LINK_OPEN", "リンクを開く", "Open Link"},
    {4142, "EEID_INSERT", "挿入/上書きの切り替え", "Toggle Insert/Overwrite"},
    {4143, "EEID_INSERT_CR_WRAP", "改行を挿入", "Insert Line Breaks"},
    {4144, "EEID_DELETE_CR_WRAP", "改行を削除", "Delete Line Breaks"},
    {4145, "EEID_INSERT_CR", "CRのみ挿入", "Insert CR Only"},
    {4146, "EEID_INSERT_LF", "LFのみ挿入", "Insert LF Only"},
    {4147, "EEID_TAG_JUMP", "タグ ジャンプ", "Tag Jump"},
    {4148, "EEID_CONVERT", "半角/全角変換", "Convert Between Half Width and Full Width"},
    {4149, "EEID_MAKE_UPPER", "大文字に変換", "Convert to Uppercase"},
    {4150, "EEID_MAKE_LOWER", "小文字に変換", "Convert to Lowercase"},
    {4151, "EEID_ZEN_TO_HAN", "半角に変換", "Convert to Half Width"},
    {4152, "EEID_HAN_TO_ZEN", "全角に変換", "Convert to Full Width"},
    {4153, "EEID_SELECT_CHAR", "文字選択を開始", "Start Character Selection"},
    {4154, "EEID_SELECT_LINE", "行選択を開始", "Start Line Selection"},
    {4155, "EEID_SELECT_BOX", "箱型選択を開始", "Start Box Selection"},
    {4156, "EEID_RIGHT", "1文字右へ", "One Character Right"},
    {4157, "EEID_LEFT", "1文字左へ", "One Character Left"},
    {4158, "EEID_RIGHT_WORD", "1単語右へ", "One Word Right"},
    {4159, "EEID_LEFT_WORD", "1単語左へ", "One Word Left"},
    {4160, "EEID_UP", "1行上へ", "One Line Up"},
    {4161, "EEID_DOWN", "1行下へ", "One Line Down"},
    {4162, "EEID_PAGEUP", "1ページ上へ", "One Page Up"},
    {4163, "EEID_PAGEDOWN", "1ページ下へ", "One Page Down"},
    {4164, "EEID_HOME", "行頭へ", "Beginning of Line"},
    {4165, "EEID_LOGICAL_HOME", "論理行の行頭へ", "Beginning of Logical Line"},
    {4166, "EEID_END", "行末へ", "End of Line"},
    {4167, "EEID_LOGICAL_END", "論理行の行末へ", "End of Logical Line"},
    {4168, "EEID_TOP", "文頭へ", "Beginning of Document"},
    {4169, "EEID_BOTTOM", "文末へ", "End of Document"},
    {4170, "EEID_SCROLL_UP", "1行上へスクロール", "Scroll Up One Line"},
    {4171, "EEID_SCROLL_DOWN", "1行下へスクロール", "Scroll Down One Line"},
    {4172, "EEID_SHIFT_RIGHT", "選択範囲を1文字右へ", "Extend Selection One Character Right"},
    {4173, "EEID_SHIFT_LEFT", "選択範囲を1文字左へ", "Extend Selection One Character Left"},
    {4174, "EEID_SHIFT_RIGHT_WORD", "選択範囲を1単語右へ", "Extend Selection One Word Right"},
    {4175, "EEID_SHIFT_LEFT_WORD", "選択範囲を1単語左へ", "Extend Selection One Word Left"},
    {4176, "EEID_SHIFT_UP", "選択範囲を1行上へ", "Extend Selection One Line Up"},
    {4177, "EEID_SHIFT_DOWN", "選択範囲を1行下へ", "Extend Selection One Line Down"},
    {4178, "EEID_SHIFT_PAGEUP", "選択範囲を1ページ上へ", "Extend Selection One Page Up"},
    {4179, "EEID_SHIFT_PAGEDOWN", "選択範囲を1ページ下へ", "Extend Selection One Page Down"},
    {4180, "EEID_SHIFT_HOME", "選択範囲を行頭へ", "Extend Selection to Beginning of Line"},
    {4181, "EEID_SHIFT_LOGICAL_HOME", "選択範囲を論理行の行頭へ", "Extend Selection to Beginning of Logical Line"},
    {4182, "EEID_SHIFT_END", "選択範囲を行末へ", "Extend Selection to End of Line"},
    {4183, "EEID_SHIFT_LOGICAL_END", "選択範囲を論理行の行末へ", "Extend Selection to End of Logical Line"},
    {4184, "EEID_SHIFT_TOP", "選択範囲を文頭へ", "Extend Selection to Beginning of Document"},
    {4185, "EEID_SHIFT_BOTTOM", "選択範囲を文末へ", "Extend Selection to End of Document"},
    {4186, "EEID_BACK", "左を1文字削除", "Delete Character to the Left"},
    {4187, "EEID_ESCAPE", "選択のキャンセル", "Cancel Selection"},
    {4188, "EEID_TAB", "タブの右移動/インデント", "Tab/Indent"},
    {4189, "EEID_SHIFT_TAB", "逆インデント", "Unindent"},
    {4190, "EEID_DELETE_LINE", "行削除", "Delete Line"},
    {4191, "EEID_DELETE_RIGHT_LINE", "行右削除", "Delete to End of Line"},
    {4192, "EEID_EDIT_COPY_LINE", "行コピー", "Copy Line"},
    {4193, "EEID_EDIT_CUT_LINE", "行カット", "Cut Line"},
    {4194, "EEID_DELETE_WORD", "単語の削除", "Delete Word"},
    {4195, "EEID_LINE_OPEN_ABOVE", "上に行挿入", "Insert Line Above"},
    {4196, "EEID_LINE_OPEN_BELOW", "下に行挿入", "Insert Line Below"},
    {4197, "EEID_INSERT_CONTROL", "制御文字を入力", "Enter Control Character"},
    {4198, "EEID_TOGGLE_IME", "漢字入力", "Kanji Input (IME)"},
    {4199, "EEID_RECONVERT", "再変換", "Reconvert"},
    {4200, "EEID_EDIT_FIND", "検索", "Find"},
    {4201, "EEID_EDIT_REPLACE", "置換", "Replace"},
    {4202, "EEID_EDIT_REPEAT", "次を検索", "Find Next"},
    {4203, "EEID_EDIT_REPEAT_BACK", "前を検索", "Find Previous"},
    {4204, "EEID_FIND_NEXT_WORD", "次の文字列を検索", "Find Next Word"},
    {4205, "EEID_FIND_PREV_WORD", "前の文字列を検索", "Find Previous Word"},
    {4206, "EEID_ERASE_FIND_HILITE", "検索文字列の強調を解除", "Clear Search Highlighting"},
    {4207, "EEID_GREP", "ファイルから検索", "Find in Files"},
    {4208, "EEID_WRAP_NONE", "折り返さない", "No Wrap"},
    {4209, "EEID_WRAP_BY_CHAR", "指定文字数で折り返し", "Wrap by Characters"},
    {4210, "EEID_WRAP_BY_WINDOW", "ウィンドウの右端で折り返し", "Wrap by Window"},
    {4211, "EEID_VIEW_TOOLBAR", "ツール バー", "Toolbar"},
    {4212, "EEID_VIEW_STATUS_BAR", "ステータス バー", "Status Bar"},
    {4213, "EEID_WATCH_CHAR_CODE", "文字コード", "Character Code"},
    {4214, "EEID_NEXT_PANE", "次ペイン", "Next Pane"},
    {4215, "EEID_PREV_PANE", "前ペイン", "Previous Pane"},
    {4216, "EEID_QUICK_MACRO_RECORD", "クイック マクロの記録/停止", "Record/Stop Quick Macro"},
    {4217, "EEID_QUICK_MACRO_RUN", "クイック マクロの実行 (使用できません)", "Run Quick Macro (not available)"},
    {4218, "EEID_FONT", "フォントの設定", "Font Settings"},
    {4219, "EEID_CUSTOMIZE", "現在の設定のプロパティ", "Current Configuration Properties"},
    {4220, "EEID_CONFIG_POPUP", "設定の選択", "Select Configuration"},
    {4221, "EEID_CONFIG", "設定の定義", "Define Configurations"},
    {4222, "EEID_COMMON_SETTINGS", "カスタマイズ", "Customize"},
    {4223, "EEID_FILE_ASSOCIATE", "関連付け", "File Associations"},
    {4224, "EEID_CUSTOMIZE_TOOLBAR", "ツールバーの変更", "Customize Toolbar"},
    {4238, "EEID_CUSTOMIZE_PLUG_INS", "プラグインの設定", "Plug-in Settings"},
    {4239, "EEID_WINDOW_ALWAYS_TOP", "常に最上位", "Always on Top"},
    {4240, "EEID_WINDOW_SPLIT", "ウィンドウの分割", "Split Window"},
    {4241, "EEID_WINDOW_CASCADE", "重ねて表示", "Cascade"},
    {4242, "EEID_WINDOW_TILE_HORZ", "上下に並べて表示", "Tile Horizontally"},
    {4243, "EEID_WINDOW_TILE_VERT", "左右に並べて表示", "Tile Vertically"},
    {4244, "EEID_WINDOW_MINIMIZE_ALL", "すべて最小化", "Minimize All"},
    {4245, "EEID_NEXT_WINDOW", "次のウィンドウ", "Next Window"},
    {4246, "EEID_PREV_WINDOW", "前のウィンドウ", "Previous Window"},
    {4247, "EEID_HELP_FINDER", "ヘルプ トピックの検索", "Help Topics"},
    {4248, "EEID_HELP_REGIST", "ユーザー登録方法", "How to Register"},
    {4249, "EEID_WEB_HOME", "エムソフト ホームページを表示", "Show EmSoft Home Page"},
    {4250, "EEID_APP_ABOUT", "バージョン情報", "About"},
    {4251, "EEID_SELECT_WORD", "単語を選択", "Select Word"},
    {4252, "EEID_FILE_SAVE_RENAME", "名前を変更して保存", "Rename and Save"},
    {4253, "EEID_TAB_TO_SPACE", "Tabを空白に変換", "Convert Tabs to Spaces"},
    {4254, "EEID_FILE_SAVE_UNICODE", "Unicodeで保存", "Save as Unicode"},
    {4255, "EEID_FILE_SAVE_UTF8", "UTF-8で保存", "Save as UTF-8"},
    {4256, "EEID_FILE_SAVE_UTF7", "UTF-7で保存", "Save as UTF-7"},
    {4257, "EEID_FILE_RELOAD_UNICODE", "Unicodeで読み直し", "Reload as Unicode"},
    {4258, "EEID_FILE_RELOAD_UTF8", "UTF-8で読み直し", "Reload as UTF-8"},
    {4259, "EEID_FILE_RELOAD_UTF7", "UTF-7で読み直し", "Reload as UTF-7"},
    {4260, "EEID_FILE_SAVE_UNICODE_BIGENDIAN", "Unicode big endianで保存", "Save as Unicode Big Endian"},
    {4261, "EEID_FILE_RELOAD_UNICODE_BIGENDIAN", "Unicode big endianで読み直し", "Reload as Unicode Big Endian"},
    {4262, "EEID_EDIT_PASTE_ANSI", "ANSI貼り付け", "Paste as ANSI"},
    {4263, "EEID_FILE_RELOAD_932", "日本語Shift JISで読み直し", "Reload as Japanese Shift JIS"},
    {4264, "EEID_DEFINE_CODE_PAGE", "コード ページの定義", "Define Code Pages"},
    {4265, "EEID_FILE_SAVE_932", "日本語Shift JISで保存", "Save as Japanese Shift JIS"},
    {4266, "EEID_CUSTOMIZE_MENU", "メニューの変更", "Customize Menus"},
    {4267, "EEID_ALL_COMMANDS", "すべてのコマンド", "All Commands"},
    {4268, "EEID_NEXT_LOGICAL_LINE", "次の論理行", "Next Logical Line"},
    {4269, "EEID_PREV_LOGICAL_LINE", "前の論理行", "Previous Logical Line"},
    {8704, "EEID_CHARSET_DEFAULT", "標準のフォントで表示", "Display in Default Font"},
    {8705, "EEID_CHARSET_ARABIC", "アラビア語フォントで表示", "Display in Arabic Font"},
    {8706, "EEID_CHARSET_BALTIC", "バルト言語フォントで表示", "Display in Baltic Font"},
    {8707, "EEID_CHARSET_CENTRAL_EUROPE", "中央ヨーロッパ言語フォントで表示", "Display in Central European Font"},
    {8708, "EEID_CHARSET_CHINESE_SIMPLIFIED", "簡体字中国語フォントで表示", "Display in Simplified Chinese Font"},
    {8709, "EEID_CHARSET_CHINESE_TRADITIONAL", "繁体字中国語フォントで表示", "Display in Traditional Chinese Font"},
    {8710, "EEID_CHARSET_CYRILLIC", "キリル言語フォントで表示", "Display in Cyrillic Font"},
    {8711, "EEID_CHARSET_GREEK", "ギリシャ語フォントで表示", "Display in Greek Font"},
    {8712, "EEID_CHARSET_HEBREW", "ヘブライ語フォントで表示", "Display in Hebrew Font"},
    {8713, "EEID_CHARSET_JAPANESE", "日本語フォントで表示", "Display in Japanese Font"},
    {8714, "EEID_CHARSET_KOREAN", "韓国語フォントで表示", "Display in Korean Font"},
    {8715, "EEID_CHARSET_THAI", "タイ語フォントで表示", "Display in Thai Font"},
    {8716, "EEID_CHARSET_TURKISH", "トルコ語フォントで表示", "Display in Turkish Font"},
    {8717, "EEID_CHARSET_VIETNAMESE", "ベトナム語フォントで表示", "Display in Vietnamese Font"},
    {8718, "EEID_CHARSET_WESTERN_EUROPE", "西ヨーロッパ言語フォントで表示", "Display in Western European Font"},
    {8960, "EEID_PROPERTY_MARGIN", "現在の設定のプロパティの基本", "Current Configuration Properties: General"},
    {8961, "EEID_PROPERTY_SCROLL", "現在の設定のプロパティのスクロール", "Current Configuration Properties: Scroll"},
    {8962, "EEID_PROPERTY_FILE", "現在の設定のプロパティのファイル", "Current Configuration Properties: File"},
    {8963, "EEID_PROPERTY_BACKUP", "現在の設定のプロパティのバックアップ", "Current Configuration Properties: Backup"},
    {8964, "EEID_PROPERTY_AUTO_SAVE", "現在の設定のプロパティの自動保存", "Current Configuration Properties: Autosave"},
    {8965, "EEID_PROPERTY_ASSOCIATE", "現在の設定のプロパティの関連付け", "Current Configuration Properties: Associations"},
    {8966, "EEID_PROPERTY_KINSOKU", "現在の設定のプロパティの禁則文字", "Current Configuration Properties: Line-Break Rules"},
    {8967, "EEID_PROPERTY_FACE", "現在の設定のプロパティの分割禁止単語", "Current Configuration Properties: Unbreakable Words"},
    {8968, "EEID_PROPERTY_HILITE", "現在の設定のプロパティの強調文字列", "Current Configuration Properties: Highlighted Strings"},
    {8969, "EEID_PROPERTY_COMMENT", "現在の設定のプロパティのコメント", "Current Configuration Properties: Comments"},
    {8970, "EEID_PROPERTY_SHOW", "現在の設定のプロパティの表示", "Current Configuration Properties: Display"},
    {8971, "EEID_PROPERTY_MARK", "現在の設定のプロパティの記号", "Current Configuration Properties: Marks"},
    {8972, "EEID_PROPERTY_PRINT", "現在の設定のプロパティの印刷", "Current Configuration Properties: Print"},
    {8973, "EEID_PROPERTY_LINK", "現在の設定のプロパティのリンク", "Current Configuration Properties: Links"},
    {8974, "EEID_PROPERTY_KEYBOARD", "現在の設定のプロパティのキーボード", "Current Configuration Properties: Keyboard"},
}};

// A range holds first, last, the Japanese and English prefix, and the suffix.
constexpr std::array<CmdIdRange, 8> kRanges = {{
    {4609, 4624, "最近使ったファイル [", "Recent File [", "/16]"},
    {4864, 4879, "最近挿入したファイル [", "Recently Inserted File [", "/16]"},
    {4992, 5007, "最近使ったフォルダ [", "Recent Folder [", "/16]"},
    {5120, 5375, "設定の選択 [", "Select Configuration [", "/256]"},
    {5376, 5631, "開いているファイル [", "Open File [", "/256]"},
    {5632, 5887, "プラグイン [", "Plug-in [", "/256]"},
    // This range has only 26 numbers, though the suffix counts 256.
    {6656, 6681, "定義されたコード ページで読み直し [", "Reload with Defined Code Page [", "/256]"},
    {7680, 7935, "定義されたコード ページで保存 [", "Save with Defined Code Page [", "/256]"},
}};
// clang-format on

// These give the verdicts for a text that names no command: one for an empty
// text, and one for a text that names none.
constexpr std::string_view noValue(Language language)
{
    // English has to be asked for by name; any other language value gets Japanese. DescribeCmdId()
    // pairs this verdict with true, so an empty text does not count as wrong.
    return language == Language::English ? "No value is set" : "値が設定されていません";
}
// DescribeCmdId() pairs this verdict with false, unlike the one for an empty text.
constexpr std::string_view invalid(Language language)
{
    return language == Language::English ? "The value is not valid" : "値が不正です";
}

// Just the space and the tab count as blank. A line break or a full-width space in front of a
// number is not skipped, so ReadInteger() gives 0 for such a text.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The entries in name order, for looking a name up by binary search.
constexpr std::array<const CmdIdEntry*, kEntries.size()> kByName = [] {
    // The index holds pointers, so kEntries itself can stay in number order for FindCmdIdEntry().
    // Both arrays are static, so the pointers remain valid.
    std::array<const CmdIdEntry*, kEntries.size()> byName{};
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        byName[i] = &kEntries[i];
    // Names compare byte by byte: EEID_TAB comes before EEID_TAB_TO_SPACE, and the underscore
    // sorts after the capital letters. findByName() has to search by this same order.
    std::sort(byName.begin(), byName.end(), [](const CmdIdEntry* a, const CmdIdEntry* b) { return a->name < b->name; });
    return byName;
}();

// Sizes the buffer in findByName(). It is 34 for this table, from
// EEID_FILE_RELOAD_UNICODE_BIGENDIAN, and follows by itself when a longer name is added.
constexpr std::size_t kLongestName = [] {
    std::size_t longest = 0;
    for (const CmdIdEntry& entry : kEntries)
        longest = std::max(longest, entry.name.size());
    return longest;
}();

// Returns the entry whose name is `text` in any ASCII case, or nullptr. The
// binary search compares `text` in capitals, as the table spells every name.
const CmdIdEntry* findByName(std::string_view text)
{
    // This has to come before the copy, as it keeps a longer text from running past the buffer.
    // Such a text could match no name anyway; one of exactly kLongestName characters still fits.
    if (text.size() > kLongestName)
        return nullptr;
    // Left uninitialised, since just the first text.size() characters are written and then read.
    std::array<char, kLongestName> buffer;
    std::transform(text.begin(), text.end(), buffer.begin(), [](char c) { return AsciiUpper(c); });
    // The length comes from the text because the buffer has no terminating zero. The view ends
    // with this function, but the pointer returned leads into the static table.
    const std::string_view upper(buffer.data(), text.size());
    const auto it = std::lower_bound(kByName.begin(), kByName.end(), upper,
                                     [](const CmdIdEntry* e, std::string_view name) { return e->name < name; });
    // The search stops at a neighbour when there is no exact match, so the name is compared again.
    // "EEID_TA" stops at EEID_TAB and is rejected. A text that sorts after the last name stops at
    // end(), which must not be dereferenced.
    return it != kByName.end() && (*it)->name == upper ? *it : nullptr;
}

// Returns the range that holds `number`, or nullptr.
const CmdIdRange* findRange(std::int32_t number)
{
    // The ranges overlap neither each other nor the entries, so the first hit is the sole one and
    // their order does not affect the result.
    for (const CmdIdRange& range : kRanges) {
        // Both ends belong to the range: 4609 to 4624 makes 16 numbers, and 5375 and 5376 fall in
        // different ranges.
        if (number >= range.first && number <= range.last)
            return &range;
    }
    return nullptr;
}

// Reads hexadecimal digits after ReadInteger() has removed their prefix. It is all or nothing: a
// foreign character or a value beyond 32 bits gives 0 and not the part read so far. "1000" goes
// through 1, 16 and 256 to 4096.
std::int32_t readHex(std::string_view digits)
{
    // Comes up when a prefix stands alone, as in "0x" or "$".
    if (digits.empty())
        return 0;
    // 64 bits leave room for one step too far: the value is at most 0xFFFFFFFF before a digit is
    // added, so it stays below 2 to the power of 36 after it.
    std::uint64_t value = 0;
    for (const char c : digits) {
        // The cast keeps a byte of 0x80 or more, as in Japanese text, from turning negative where
        // char is signed.
        const int digit = HexValue(static_cast<unsigned char>(c));
        if (digit < 0)
            return 0;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Tested after each digit, so a long text ends here before 64 bits can overflow. The value
        // is limited and not the number of digits: "100000000" gives 0, but "000001000" gives
        // 4096.
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    // Values from 0x80000000 up keep their bit pattern and turn negative, so "FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Reads a decimal number with at most one sign in front. As in readHex(), whatever does not fit
// gives 0, so "0" and an unreadable text look alike to the caller.
std::int32_t readDecimal(std::string_view text)
{
    bool negative = false;
    // Removes one sign. In "--5" the second minus remains and fails the digit test below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Holds for a sign alone and for a text that was empty or all blanks.
    if (text.empty())
        return 0;
    std::int64_t value = 0;
    for (const char c : text) {
        // Trailing blanks end here too, since ReadInteger() strips them from the front alone:
        // "4096 " gives 0.
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        // Allows one more than INT32_MAX so that -2147483648 can pass, as the sign is applied
        // after the loop. Stopping here also keeps the multiplication from overflowing on long
        // input.
        if (value > std::int64_t{INT32_MAX} + 1)
            return 0;
    }
    if (negative)
        value = -value;
    // Turns away 2147483648 without a minus, which the loop had to let through. With a minus it is
    // INT32_MIN and is kept.
    if (value > INT32_MAX || value < INT32_MIN)
        return 0;
    return static_cast<std::int32_t>(value);
}

} // namespace

// Lends the static table without copying it. The span stays valid for the life of the program, and
// its entries run in ascending order of number.
std::span<const CmdIdEntry> CmdIdEntries()
{
    return kEntries;
}

// These numbers do not occur in CmdIdEntries(), so a full list of the commands needs both. The
// ranges are in ascending order as well.
std::span<const CmdIdRange> CmdIdRanges()
{
    return kRanges;
}

// Returns nullptr for a number without an entry, and that includes the numbers that lie in a
// range. The pointer leads into the static table, so the caller does not own it.
const CmdIdEntry* FindCmdIdEntry(std::int32_t number)
{
    // The numbers have gaps, such as the one between 4224 and 4238, so an entry cannot be found by
    // subtracting 4096. The search relies on kEntries being in ascending order; an entry added out
    // of place could be missed.
    const auto it = std::lower_bound(kEntries.begin(), kEntries.end(), number,
                                     [](const CmdIdEntry& e, std::int32_t n) { return e.number < n; });
    // For 4230 the search stops at 4238, the next number up, and the comparison rejects it. &*it
    // turns the iterator into a plain pointer.
    return it != kEntries.end() && it->number == number ? &*it : nullptr;
}

// Skips leading blanks and lets the prefix choose the base. "4096", "0x1000", "$1000" and "x1000"
// all give 4096. The result 0 means either a zero or no readable number.
std::int32_t ReadInteger(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    // A sign is understood in decimal alone: "-0x10" misses this test and gives 0 in
    // readDecimal().
    if (text.starts_with("0x") || text.starts_with("0X"))
        return readHex(text.substr(2));
    // A text of blanks is empty by now, and front() must not be called on an empty view.
    if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X'))
        return readHex(text.substr(1));
    // A leading zero does not mean octal: "010" is 10.
    return readDecimal(text);
}

// TextToCmdId() reads either form back to the same number: 4139 becomes "EEID_JUMP", and 5120,
// which lies in a range and has no name, becomes "5120".
std::string CmdIdToText(std::int32_t number)
{
    if (const CmdIdEntry* entry = FindCmdIdEntry(number))
        return std::string(entry->name);
    return std::to_string(number);
}

// Does not ask whether a number belongs to a command: "7" gives 7 here, while UsableCmdId() gives
// 0 for it.
std::int32_t TextToCmdId(std::string_view text)
{
    // Capitals and small letters read alike both as hexadecimal digits and
    // as names, so the text is never copied to upper case.
    if (const std::int32_t value = ReadInteger(text); value != 0)
        return value;
    // The name is sought in the text as given, so a blank in front, which ReadInteger() skips for
    // numbers, makes a name fail. A name cannot be taken for a number, as the names in the table
    // begin with EEID_.
    if (const CmdIdEntry* entry = findByName(text))
        return entry->number;
    return 0;
}

// The number must lie between first and last, which DescribeCmdId() ensures by asking findRange()
// for the range.
std::string CmdIdRange::describe(std::int32_t number, Language language) const
{
    std::string description(prefix(language));
    // Places count from 1: 4610 in the range that starts at 4609 gives 2, so the English text
    // becomes "Recent File [2/16]".
    description += std::to_string(number - first + 1);
    // The total is fixed text in the suffix, the same in both languages, and is not computed from
    // first and last.
    description += suffix;
    return description;
}

// Tries the meanings of a text in turn: empty, the number of an entry, the name of an entry, a
// number in a range. The first that fits supplies the description.
CmdIdDescription DescribeCmdId(std::string_view text, Language language)
{
    // Has to come first, as an empty text reads as 0 like an unreadable one and would end as not
    // valid. A text of blanks alone is not empty and does end that way.
    if (text.empty())
        return {true, std::string(noValue(language))};
    // An unreadable text gives 0 and simply goes on to the name lookup, since no entry has that
    // number.
    const std::int32_t number = ReadInteger(text);
    const CmdIdEntry* entry = FindCmdIdEntry(number);
    if (entry == nullptr)
        entry = findByName(text);
    if (entry != nullptr)
        return {true, std::string(entry->description(language))};
    // Numbers in a range have no entry, so they get this far: "5120" gives "Select Configuration
    // [1/256]".
    if (const CmdIdRange* range = findRange(number))
        return {true, range->describe(number, language)};
    // Reached, for example, by a misspelt name or by a number in neither table, such as "7".
    return {false, std::string(invalid(language))};
}

// Stricter than TextToCmdId(), as a number has to be in one of the tables. An empty text gives 0,
// although DescribeCmdId() pairs it with true.
std::int32_t UsableCmdId(std::string_view text)
{
    // This tests that TextToCmdId is non-zero and DescribeCmdId is valid,
    // without building the description: a non-zero number is either a number
    // that is read, or the number of the entry named.
    const std::int32_t value = ReadInteger(text);
    // Asks the same lookups as DescribeCmdId(), so a change there to what counts as a command has
    // to be made here too. "0x1201" is 4609, which lies in the first range and is returned; "-1"
    // is in no table and gives 0.
    if (value != 0)
        return FindCmdIdEntry(value) != nullptr || findByName(text) != nullptr || findRange(value) != nullptr ? value
                                                                                                              : 0;
    // Without a number the text can still be a name, in small letters too: "eeid_jump" gives 4139.
    if (const CmdIdEntry* entry = findByName(text))
        return entry->number;
    return 0;
}

} // namespace velquin
