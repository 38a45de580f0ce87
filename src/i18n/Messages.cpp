/*
 * Keeps the message texts in two languages in a constexpr table and turns a message number into
 * text by plain array indexing. A compile-time check ties the table's length and order to enum
 * Message, which lets the lookup do without a search. SayIn() takes the text for a language from
 * MessageText() and hands it to FillPlaceholders(), which copies it into a new string with the
 * arguments put in. MessageName() reads the same row for the name in code. The functions share no
 * state that changes, so they need no order of calls.
 */
#include "i18n/Messages.h"

#include <array>

namespace velquin {

namespace {

// One row of the catalogue. It is a plain aggregate filled in field order, so the order of these
// fields is also the order of the values in each row, and moving a field means changing the
// macro's expansion and the rows with it. InOrder() looks at the numbers alone, so each row has to
// give both texts itself: a last one left out would become a null pointer, from which
// MessageText() cannot build a view.
struct Entry {
    // The number is read just by InOrder(), while compiling. EntryOf() finds a row by its position
    // and does not compare this field, so the field serves to prove that the position is right.
    Message message;
    // The enumerator's own spelling. It comes from the same word as the number, so renaming a
    // message in its row changes both at once.
    const char* name;
    // MessageText() falls back to this text for any language value other than English. Line breaks
    // and placeholders are stored here as they are; the placeholders are filled in later, by
    // FillPlaceholders().
    const char* japanese;
    // Both texts have the same type, so swapping them in a row still compiles and shows each
    // language the other's text. The two must use the same placeholder number for the same
    // argument but may place them differently: RegistryNamedFolderMissing has {1} before {2} in
    // Japanese and {2} before {1} in English.
    const char* english;
};

// Expands one word into the first two values of a row: VELQUIN_MESSAGE(DiskFull) becomes
// Message::DiskFull, "DiskFull". The # operator makes the string from the word that also names the
// enumerator, so the two cannot drift apart, and a misspelt word does not compile because enum
// Message lacks it. The macro is undefined right after the table, so the code below cannot use it.
#define VELQUIN_MESSAGE(name) Message::name, #name

// clang-format off
constexpr Entry kCatalogue[] = {
    // --- Opening, importing and saving macro files ---------------------------
    {VELQUIN_MESSAGE(FileMissing),
     "このファイルは存在しません。",
     "This file does not exist."},
    {VELQUIN_MESSAGE(FileUnusable),
     "このファイルは開けません。",
     "This file cannot be opened."},
    {VELQUIN_MESSAGE(V2ImportQuestion),
     "選択したファイルをインポートしますか？\r\nインポートされたクイックマクロデータの動作は補償できません。"
     "\r\nなお、現在開いている命令リストデータは失われます。",
     "Import the selected file?\r\nHow the imported quick macro data behaves cannot be guaranteed."
     "\r\nThe command list now open will be lost."},
    {VELQUIN_MESSAGE(NotAnInteger),
     "'{1}' は整数ではありません",
     "'{1}' is not an integer"},
    {VELQUIN_MESSAGE(CommandFault),
     "【{1}】命令のエラー\r\n\r\n{2}",
     "Error in the [{1}] command:\r\n\r\n{2}"},
    {VELQUIN_MESSAGE(CmdidFault),
     "コマンドIDの設定が正しくありません。",
     "The command ID is not set correctly."},
    {VELQUIN_MESSAGE(PutFault),
     "文字が入力されていません。",
     "No character has been entered."},
    {VELQUIN_MESSAGE(InputFault),
     "文字列の入力がされていません。",
     "No string has been entered."},
    {VELQUIN_MESSAGE(SearchFault),
     "検索文字列の入力がされていません。",
     "No search string has been entered."},
    {VELQUIN_MESSAGE(StoredOtherThanWritten),
     "この行は書かれたとおりには保存されず、{1} として保存されます。",
     "This line is not saved as written: it is saved as {1}."},

    // --- The recorded macro -----------------------------------------------------
    {VELQUIN_MESSAGE(NotRecorded),
     "クイックマクロが記録されていません。",
     "No quick macro has been recorded."},
    {VELQUIN_MESSAGE(WrongValueType),
     "'QuickMacro' のデータ型が不正です",
     "The data type of 'QuickMacro' is not valid"},

    // --- The registry file --------------------------------------------------------
    {VELQUIN_MESSAGE(RegistryUnreadable),
     "レジストリファイル {1} を読み込めません（{2}）",
     "Cannot read the registry file {1} ({2})"},
    {VELQUIN_MESSAGE(RegistryUnwritable),
     "レジストリファイル {1} に書き込めません（{2}）",
     "Cannot write to the registry file {1} ({2})"},
    {VELQUIN_MESSAGE(RegistryMalformed),
     "レジストリファイル {1} の形式が正しくありません（{2}）",
     "The registry file {1} is not in the right format ({2})"},
    {VELQUIN_MESSAGE(RegistryTooLarge),
     "{1}。上限は {2} MiB です",
     "{1}; the limit is {2} MiB"},
    {VELQUIN_MESSAGE(OutOfMemory),
     "メモリが足りません",
     "not enough memory"},
    {VELQUIN_MESSAGE(RegistryBadValue),
     "{1} 行目の値を解釈できません",
     "the value on line {1} cannot be read"},
    {VELQUIN_MESSAGE(RegistryValueCutOff),
     "{1} 行目の値の続きがありません",
     "the value on line {1} is cut off"},
    {VELQUIN_MESSAGE(RegistryBadHeader),
     "1 行目が「{1}」ではありません",
     "line 1 is not \"{1}\""},
    {VELQUIN_MESSAGE(RegistryBadKeyName),
     "{1} 行目のキー名を解釈できません",
     "the key name on line {1} cannot be read"},
    {VELQUIN_MESSAGE(RegistryValueOutsideKey),
     "{1} 行目の値がどのキーにも属していません",
     "the value on line {1} belongs to no key"},

    // --- Why the registry file was chosen -------------------------------------------
    {VELQUIN_MESSAGE(RegistryNamedFile),
     "環境変数 VELQUIN_REGISTRY が指すファイル",
     "the file named by the environment variable VELQUIN_REGISTRY"},
    {VELQUIN_MESSAGE(RegistryWinePrefixVariable),
     "環境変数 WINEPREFIX の Wine 環境",
     "the Wine prefix of the environment variable WINEPREFIX"},
    {VELQUIN_MESSAGE(RegistryRememberedPrefix),
     "Tardo.ini に記憶した Wine 環境 (EmEditor のキーあり)",
     "the Wine prefix remembered in Tardo.ini (it holds EmEditor's key)"},
    {VELQUIN_MESSAGE(RegistryHostPrefix),
     "EmEditor のキーがある Wine 環境",
     "a Wine prefix that holds EmEditor's key"},
    {VELQUIN_MESSAGE(RegistryNewestHostPrefix),
     "EmEditor のキーがある Wine 環境 ({1} 個のうち最も新しく変更されたもの)",
     "a Wine prefix that holds EmEditor's key (of {1}, the one changed most recently)"},
    {VELQUIN_MESSAGE(RegistryOwnFile),
     "EmEditor のキーがある Wine 環境が見つからないため、Velquin 自身のファイル",
     "Velquin's own file, as no Wine prefix holds EmEditor's key"},

    // --- A registry file that must not be used -----------------------------------
    {VELQUIN_MESSAGE(WinePrefixMissing),
     "環境変数 WINEPREFIX の Wine 環境 {1} がありません。名前を確かめてください。レジストリは何も変えていません。",
     "The Wine prefix {1} named by the environment variable WINEPREFIX does not exist. Check the name. "
     "Nothing in the registry has been changed."},
    {VELQUIN_MESSAGE(WinePrefixNotAPrefix),
     "環境変数 WINEPREFIX のフォルダー {1} は Wine 環境ではありません（system.reg も dosdevices もありません）。"
     "名前を確かめてください。レジストリは何も変えていません。",
     "The folder {1} named by the environment variable WINEPREFIX is not a Wine prefix (it holds neither "
     "system.reg nor dosdevices). Check the name. Nothing in the registry has been changed."},
    {VELQUIN_MESSAGE(RegistryNamedFolderMissing),
     "環境変数 VELQUIN_REGISTRY のファイル {1} のフォルダー {2} がありません。名前を確かめてください。"
     "レジストリは何も変えていません。",
     "The folder {2} of the file {1} named by the environment variable VELQUIN_REGISTRY does not exist. "
     "Check the name. Nothing in the registry has been changed."},

    // --- Wine -----------------------------------------------------------------------
    {VELQUIN_MESSAGE(WineServerBusy),
     "Wine 環境 {1} の Wine サーバーが動作中です。動作中はレジストリを Wine を通して読み書きしますが、{2}。"
     "レジストリは何も変えていません。",
     "The Wine server of the Wine prefix {1} is running. While it runs, the registry is read and written "
     "through Wine, but {2}. Nothing in the registry has been changed."},
    {VELQUIN_MESSAGE(WineNamedNotRunnable),
     "環境変数 VELQUIN_WINE の Wine のプログラム {1} を実行できません",
     "the Wine program {1} named by the environment variable VELQUIN_WINE cannot be run"},
    {VELQUIN_MESSAGE(WineNotFound),
     "Wine のプログラム (wine) が見つかりません",
     "the Wine program (wine) cannot be found"},
    {VELQUIN_MESSAGE(WineCannotRun),
     "「wine {1}」を実行できません ({2})",
     "\"wine {1}\" cannot be run ({2})"},
    {VELQUIN_MESSAGE(WineTimedOut),
     "「wine {1}」が {2} 秒たっても終わりません",
     "\"wine {1}\" has not finished after {2} seconds"},
    {VELQUIN_MESSAGE(WineCrashed),
     "「wine {1}」が異常終了しました",
     "\"wine {1}\" ended abnormally"},
    {VELQUIN_MESSAGE(WineNoScratchFolder),
     "一時フォルダーを作れません ({1})",
     "a temporary folder cannot be made ({1})"},
    {VELQUIN_MESSAGE(WineNoScratchFile),
     "一時ファイルを書き込めません ({1})",
     "a temporary file cannot be written ({1})"},
    {VELQUIN_MESSAGE(WineRegFailed),
     "「wine reg {1}」が失敗しました (終了コード {2}: {3})",
     "\"wine reg {1}\" failed (exit status {2}: {3})"},
    {VELQUIN_MESSAGE(WineExportUnreadable),
     "「wine reg export」の出力を読み込めません ({1})",
     "the output of \"wine reg export\" cannot be read ({1})"},
    {VELQUIN_MESSAGE(WineExportUnparsable),
     "「wine reg export」の出力を解釈できません",
     "the output of \"wine reg export\" cannot be understood"},

    // --- Files in general, the settings file -------------------------------------------
    {VELQUIN_MESSAGE(FileCannotCreate),
     "ファイル {1} を作成できません",
     "The file {1} cannot be created"},
    {VELQUIN_MESSAGE(DiskFull),
     "ディスクの空きが足りません",
     "not enough free disk space"},
    {VELQUIN_MESSAGE(FileSizeLimit),
     "ファイルの大きさの上限を超えます",
     "the file would exceed the limit of a file's size"},
    {VELQUIN_MESSAGE(NotRegularFile),
     "通常のファイルではありません",
     "not a regular file"},
    {VELQUIN_MESSAGE(FileTooLarge),
     "ファイルが大きすぎます",
     "the file is too large"},
    {VELQUIN_MESSAGE(CannotRead),
     "読み込めません",
     "cannot be read"},
    {VELQUIN_MESSAGE(SettingsUnreadable),
     "設定ファイル {1} を読み込めません（{2}）",
     "Cannot read the settings file {1} ({2})"},
    {VELQUIN_MESSAGE(SettingsMalformed),
     "形式が正しくありません",
     "not in the right format"},

    // --- tardo-macro: help and usage errors --------------------------------------------
    {VELQUIN_MESSAGE(CliUsage),
     "使い方: tardo-macro COMMAND [OPTION]... [FILE]\n"
     "\n"
     "  decode [-o OUT] [FILE]              *.eq3 / *.eqm ファイルの命令リストを表示する\n"
     "  encode [--lossy] [-o OUT] [FILE]    命令リストを *.eq3 ファイルにする（OUT または標準出力へ）\n"
     "  check [--lossy] [FILE]              命令リストが何も失わずに保存できるか調べる\n"
     "  export --target=plugin|orvantic [-o OUT] [FILE]\n"
     "                                      EmEditor プラグイン用 / Orvantic 用のコードを出力する\n"
     "  convert put-to-input|merge-input [-o OUT] [FILE]\n"
     "                                      【put】の連続を【input】に / 【input】の連続を一つにまとめる\n"
     "  recorded show [-o OUT]              EmEditor 記録のクイックマクロを表示する\n"
     "  recorded save [--lossy] [FILE]      命令リストを EmEditor 記録のクイックマクロとして保存する\n"
     "  recorded where                      読み書きするレジストリファイルとその理由を表示する\n"
     "\n"
     "  -o, --output=OUT    OUT に書く（- は標準出力）。既にある OUT は通常のファイルのときだけ置き換える\n"
     "      --target=T      export の出力形式: plugin か orvantic\n"
     "      --lossy         保存で失われる部分や書かれたとおりに保存されない行があっても保存する\n"
     "                      （それらは標準エラー出力に示す）\n"
     "  -h, --help          この説明を表示する\n"
     "      --version       バージョンを表示する\n"
     "\n"
     "FILE を省略するか - とすると標準入力から読みます。読むファイルは通常のファイルに限ります。\n"
     "\n"
     "命令リストのテキスト（encode, check, export, convert, recorded save が読む）は UTF-8、改行は\n"
     "LF か CR LF、{1} までです。空白だけの行は読み飛ばし、最初の行の start は認めます。\n"
     "そのほかの行は cmdid, put, input, find, rep, repal, conv のどれかで始まらなければならず、\n"
     "それ以外の行や UTF-8 でないバイトは「FILE:行: 理由」と示して何も書かずに終わります。\n"
     "*.eq3 / *.eqm のマクロファイル（{2} バイトまで）は decode が読み、export と convert も名前で\n"
     "それと分かれば読みます。\n"
     "\n"
     "保存すると失われる部分（{3} 単位の上限から後の行、\\x0000 で切れる文字列の残り、put の\n"
     "2 単位目から後）や、書かれたとおりには保存されない行（引用符の閉じ忘れや余分な引用符、\n"
     "引数の過不足、0 と 1 以外のフラグ、0～3 以外のモード、未知のエスケープ、4 桁でないか小文字を\n"
     "含む \\x）があると、encode, check, recorded save はそれを示して何も書かずに終わります。\n"
     "encode は開き直せない {2} バイトを超える出力も書きません。--lossy を付けるとウィンドウと\n"
     "同じように保存します。decode が出力する行はいつでも受け付けます。\n"
     "\n"
     "EmEditor 記録のクイックマクロは、VELQUIN_REGISTRY、WINEPREFIX、EmEditor のキーがある Wine\n"
     "環境の user.reg の順に選んだレジストリファイルにあります（なければ ~/.config/velquin/user.reg）。\n"
     "recorded show はそれを読むだけです。\n"
     "\n"
     "git diff で *.eq3 ファイルを命令リストとして比べるには:\n"
     "  echo '*.eq3 diff=tardo-macro' >> .gitattributes\n"
     "  git config diff.tardo-macro.textconv 'tardo-macro decode'\n"
     "\n"
     "終了コード: 0 成功、1 ファイルや命令の誤り（何も書かない）、2 使い方の誤り\n",

     "Usage: tardo-macro COMMAND [OPTION]... [FILE]\n"
     "\n"
     "  decode [-o OUT] [FILE]              show the command list of an *.eq3 / *.eqm file\n"
     "  encode [--lossy] [-o OUT] [FILE]    turn a command list into an *.eq3 file (to OUT or standard output)\n"
     "  check [--lossy] [FILE]              check that a command list can be saved without losing anything\n"
     "  export --target=plugin|orvantic [-o OUT] [FILE]\n"
     "                                      write code for EmEditor plug-ins / for Orvantic\n"
     "  convert put-to-input|merge-input [-o OUT] [FILE]\n"
     "                                      turn runs of [put] into [input] / merge runs of [input] into one\n"
     "  recorded show [-o OUT]              show the quick macro recorded by EmEditor\n"
     "  recorded save [--lossy] [FILE]      save a command list as the quick macro recorded by EmEditor\n"
     "  recorded where                      show the registry file read and written, and why it was chosen\n"
     "\n"
     "  -o, --output=OUT    write to OUT (- is standard output); an existing OUT is replaced only when\n"
     "                      it is a regular file\n"
     "      --target=T      the output form of export: plugin or orvantic\n"
     "      --lossy         save even when saving loses part of the macro or stores a line other than\n"
     "                      written (each is shown on standard error)\n"
     "  -h, --help          show this help\n"
     "      --version       show the version\n"
     "\n"
     "With no FILE, or when FILE is -, standard input is read. Only regular files are read.\n"
     "\n"
     "Command-list text (read by encode, check, export, convert and recorded save) is UTF-8 with LF or\n"
     "CR LF line breaks, up to {1}. Lines of only blanks are skipped, and start is accepted on the\n"
     "first line. Every other line must begin with cmdid, put, input, find, rep, repal or conv; any\n"
     "other line, and any byte that is not UTF-8, is reported as \"FILE:LINE: REASON\" and nothing is\n"
     "written. *.eq3 / *.eqm macro files (up to {2} bytes) are read by decode, and by export and\n"
     "convert when their names show what they are.\n"
     "\n"
     "When saving would lose part of the macro (the lines after the limit of {3} units, the rest of a\n"
     "string cut at \\x0000, the units of a put after its first) or store a line other than written\n"
     "(a missing or stray quote, too few or too many arguments, a flag other than 0 or 1, a mode\n"
     "other than 0 to 3, an unknown escape, a \\x without four digits or with small letters), encode,\n"
     "check and recorded save report it and end without writing anything; encode also refuses an\n"
     "output of more than {2} bytes, which could not be opened again. With --lossy they save it as the\n"
     "window does. What decode prints is always accepted.\n"
     "\n"
     "The quick macro recorded by EmEditor is in the registry file chosen in this order: VELQUIN_REGISTRY,\n"
     "WINEPREFIX, the user.reg of a Wine prefix that holds EmEditor's key (failing those,\n"
     "~/.config/velquin/user.reg). recorded show only reads it.\n"
     "\n"
     "To compare *.eq3 files as command lists with git diff:\n"
     "  echo '*.eq3 diff=tardo-macro' >> .gitattributes\n"
     "  git config diff.tardo-macro.textconv 'tardo-macro decode'\n"
     "\n"
     "Exit status: 0 success, 1 an error in a file or a command (nothing is written), 2 a usage error\n"},
    {VELQUIN_MESSAGE(CliTryHelp),
     "Try 'tardo-macro --help'.",
     "Try 'tardo-macro --help'."},
    {VELQUIN_MESSAGE(CliOutputNeedsFile),
     "-o には出力ファイルの指定が必要です",
     "-o needs an output file"},
    {VELQUIN_MESSAGE(CliTargetNeedsValue),
     "--target には plugin か orvantic の指定が必要です",
     "--target needs plugin or orvantic"},
    {VELQUIN_MESSAGE(CliOptionNeedsArgument),
     "引数が必要です: {1}",
     "option needs an argument: {1}"},
    {VELQUIN_MESSAGE(CliUnknownOption),
     "不明なオプションです: {1}",
     "unknown option: {1}"},
    {VELQUIN_MESSAGE(CliTooManyArguments),
     "引数が多すぎます: {1}",
     "too many arguments: {1}"},
    {VELQUIN_MESSAGE(CliRepeatedOption),
     "{1} は一度だけ指定できます",
     "{1} can be given only once"},
    {VELQUIN_MESSAGE(CliCommandNeedsAction),
     "{1} には {2} のどれかの指定が必要です",
     "{1} needs one of {2}"},
    {VELQUIN_MESSAGE(CliUnknownCommand),
     "不明なコマンドです: {1}",
     "unknown command: {1}"},
    {VELQUIN_MESSAGE(CliUnknownAction),
     "不明なコマンドです: {1}（{2} の後は {3}）",
     "unknown command: {1} ({2} is followed by one of {3})"},
    {VELQUIN_MESSAGE(CliNoCommand),
     "コマンドがありません",
     "no command given"},
    {VELQUIN_MESSAGE(CliExportNeedsTarget),
     "export には --target=plugin か --target=orvantic の指定が必要です",
     "export needs --target=plugin or --target=orvantic"},
    {VELQUIN_MESSAGE(CliBadTarget),
     "--target は plugin か orvantic です: {1}",
     "--target must be plugin or orvantic, not {1}"},
    {VELQUIN_MESSAGE(CliConvertNeedsRewrite),
     "convert には put-to-input か merge-input の指定が必要です",
     "convert needs put-to-input or merge-input"},
    {VELQUIN_MESSAGE(CliBadRewrite),
     "convert は put-to-input か merge-input です: {1}",
     "convert takes put-to-input or merge-input, not {1}"},

    // --- tardo-macro: reading and writing ------------------------------------------------
    {VELQUIN_MESSAGE(CliSystemReason),
     "（{1}）",
     " ({1})"},
    {VELQUIN_MESSAGE(CliBinaryToTerminal),
     "端末にはバイナリデータを出力しません。-o OUT で出力ファイルを指定するか、出力をリダイレクトしてください。",
     "Binary data is not written to a terminal. Name an output file with -o OUT, or redirect the output."},
    {VELQUIN_MESSAGE(CliOutputTooLarge),
     "注意: 出力は {1} バイトで {2} バイトを超えるため、このファイルは開くことも挿入することもできません。",
     "Note: the output is {1} bytes, more than {2} bytes, so this file can be neither opened nor inserted."},
    {VELQUIN_MESSAGE(CliBytes),
     "{1} バイト",
     "{1} bytes"},
    {VELQUIN_MESSAGE(CliInputTooLarge),
     "{1} を超えるため読みません。",
     "Not read, as it is larger than {1}."},
    {VELQUIN_MESSAGE(CliInputUnreadable),
     "読み込めません。",
     "Cannot be read."},
    {VELQUIN_MESSAGE(CliNotRegularInput),
     "通常のファイルではないため読みません。",
     "Not read, as it is not a regular file."},
    {VELQUIN_MESSAGE(CliNothingToSave),
     "保存する命令がありません。",
     "There are no commands to save."},
    {VELQUIN_MESSAGE(CliLossRefused),
     "保存すると失われる部分があるため何も書きません（それでも保存するには --lossy）。",
     "Nothing is written, as saving would lose part of the macro (to save anyway, use --lossy)."},
    {VELQUIN_MESSAGE(CliTooLargeRefused),
     "このファイルは開き直せないため何も書きません（それでも書くには --lossy）。",
     "Nothing is written, as this file could not be opened again (to write it anyway, use --lossy)."},
    {VELQUIN_MESSAGE(CliLossPastMark),
     "マクロデータの上限（{1} 単位）に達したため、この行から後の {2} 行は保存されません。",
     "The macro data reaches its limit ({1} units) here, so the {2} lines from this one on are not saved."},
    {VELQUIN_MESSAGE(CliLossTextCutAtZero),
     "文字列は \\x0000 までしか保存されないため、{1} は保存されません。",
     "A string is saved only up to \\x0000, so {1} is not saved."},
    {VELQUIN_MESSAGE(CliLossPutSplitsCharacter),
     "【put】には U+FFFF を超える文字 \"{1}\" は保存されません（1 単位目の \"{2}\" だけが保存されます）。",
     "[put] cannot save the character \"{1}\", which is beyond U+FFFF (only its first unit \"{2}\" is saved)."},
    {VELQUIN_MESSAGE(CliLossPutFirstUnit),
     "【put】には 1 文字しか保存されないため、{1} は保存されません。",
     "[put] saves only one character, so {1} is not saved."},
    {VELQUIN_MESSAGE(CliOutputIsFolder),
     "フォルダーには書き込みません。",
     "Not written, as it is a folder."},
    {VELQUIN_MESSAGE(CliOutputNotRegular),
     "通常のファイルではないため書き込みません。",
     "Not written, as it is not a regular file."},
    {VELQUIN_MESSAGE(CliOutputCannotCreate),
     "このファイルは作成できません（{1}）。",
     "This file cannot be created ({1})."},
    {VELQUIN_MESSAGE(CliOutputUnwritable),
     "書き込めません。",
     "Cannot be written."},
    {VELQUIN_MESSAGE(CliWhereReason),
     "理由: {1}",
     "Reason: {1}"},
    {VELQUIN_MESSAGE(CliWhereWineRunning),
     "Wine サーバー: 動作中（Wine を通して読み書きします）",
     "Wine server: running (reading and writing through Wine)"},
    {VELQUIN_MESSAGE(CliWhereWineStopped),
     "Wine サーバー: 停止中（ファイルを直接読み書きします）",
     "Wine server: stopped (reading and writing the file directly)"},

    // --- tardo-macro: macro text ------------------------------------------------------------
    {VELQUIN_MESSAGE(TextInvalidUtf8),
     "UTF-8 として正しくないバイトがあります（{1} バイト目）。",
     "There is a byte that is not valid UTF-8 (byte {1})."},
    {VELQUIN_MESSAGE(TextCarriageReturn),
     "行の途中に CR があります（改行は LF か CR LF です）。",
     "There is a CR inside the line (a line ends with LF or CR LF)."},
    {VELQUIN_MESSAGE(TextStartNotFirst),
     "start は最初の行にだけ書けます。",
     "start may only be written on the first line."},
    {VELQUIN_MESSAGE(TextNotACommand),
     "「{1}」は命令ではありません（行は cmdid, put, input, find, rep, repal, conv のどれかで始まります）。",
     "\"{1}\" is not a command (a line begins with cmdid, put, input, find, rep, repal or conv)."},
    {VELQUIN_MESSAGE(TextIsEq3File),
     "命令リストのテキストではなく *.eq3 のマクロファイルです（命令リストにするのは tardo-macro decode です）。",
     "This is an *.eq3 macro file, not command-list text (tardo-macro decode turns it into a command list)."},
    {VELQUIN_MESSAGE(TextIsEqmFile),
     "命令リストのテキストではなく *.eqm のマクロファイルです（命令リストにするのは tardo-macro decode です）。",
     "This is an *.eqm macro file, not command-list text (tardo-macro decode turns it into a command list)."},
    {VELQUIN_MESSAGE(TextHasNul),
     "NUL バイトを含むため命令リストのテキストではありません（*.eq3 / *.eqm のマクロファイルを読むのは "
     "tardo-macro decode です）。",
     "This is not command-list text, as it holds a NUL byte (tardo-macro decode reads *.eq3 / *.eqm "
     "macro files)."},
};
// clang-format on

#undef VELQUIN_MESSAGE

// Checks that every message has its entry, at the place of its number.
constexpr bool InOrder()
{
    // The array's length comes from the rows written, while kMessageCount comes from the last
    // enumerator. Comparing the two catches rows missing at the end, which the loop below cannot
    // see: a table of just the first 10 rows would pass the loop, as rows 0 to 9 do hold the
    // numbers 0 to 9.
    if (std::size(kCatalogue) != kMessageCount)
        return false;
    // Row i must hold number i. Together with the equal lengths this rules out duplicates and gaps
    // too, since a row that repeats or skips a number no longer matches its position. If the first
    // two rows were swapped, row 0 would hold FileUnusable, whose number is 1, and the check would
    // fail at i = 0.
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].message) != i)
            return false;
    // Reached when the lengths agree and each row stands at its own number, so the numbers 0 to
    // kMessageCount - 1 are each covered once.
    return true;
}
// Stops the build when the rows and the enumerators disagree, so that EntryOf() can index without
// a test at run time. A new message needs an enumerator and a row at the same place in both lists.
// One added after TextHasNul must also become the enumerator that kMessageCount is computed from;
// otherwise the count stays as it was, and a forgotten row would go unnoticed here.
static_assert(InOrder(), "the catalogue lists every message once, in the order of enum Message");

// Finds a row in constant time by using the message's number as the array index. The argument must
// be one of the enumerators, because the index is not tested here: a number outside 0 to
// kMessageCount - 1 that was cast to Message would point past the table. The reference is to
// static data and stays valid for the life of the program.
const Entry& EntryOf(Message message)
{
    // Message is a scoped enum and does not turn into an integer by itself, hence the cast.
    // NotAnInteger, for example, is the fourth enumerator, so its value is 3 and it picks
    // kCatalogue[3].
    return kCatalogue[static_cast<std::size_t>(message)];
}

} // namespace

// Chooses between the two texts of a row without copying either. The view points to a string
// literal, so the caller may keep it for as long as it likes and has nothing to free. A text that
// takes arguments still has to go through FillPlaceholders(), or the user would see the braces.
std::string_view MessageText(Language language, Message message)
{
    const Entry& entry = EntryOf(message);
    // English has to be asked for by name. A language added to the enum would show Japanese until
    // this line knows it. The chosen pointer becomes a string_view here, which measures the text
    // up to its first zero byte. The texts that mention \x0000 are not cut short by this, as they
    // hold a backslash, an x and four digits, not a zero byte.
    return language == Language::English ? entry.english : entry.japanese;
}

// The result does not depend on the language, so a report that uses it reads the same in either
// one. The name is a literal like the texts, and the view of it does not expire.
std::string_view MessageName(Message message)
{
    return EntryOf(message).name;
}

// Builds the result in one pass from left to right. A placeholder is exactly three bytes: an
// opening brace, a digit from 1 to 9 and a closing brace. With the argument "12a", "'{1}' is not
// an integer" becomes "'12a' is not an integer". Arguments are looked up by number and not used
// up, so a number may occur more than once, as {2} does in CliUsage. An argument whose number does
// not occur in the text is ignored.
std::string FillPlaceholders(std::string_view text, std::initializer_list<MessageArg> args)
{
    // The output goes to a string of its own, and the scan reads the template alone. Inserted text
    // is therefore not scanned again: a file name that itself contains {2} comes out unchanged,
    // and one filled message can be an argument of another.
    std::string result;
    // This is a starting size and not a limit. The string still grows when the arguments are
    // longer than the placeholders they replace.
    result.reserve(text.size());
    // Going byte by byte works for the Japanese texts as well: in UTF-8 each byte of a multi-byte
    // character is 0x80 or higher, so none of them can be mistaken for a brace or a digit.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length is tested before the next two bytes are read. Written as i + 2 < size, the
        // test holds up for very short texts, where size - 2 would wrap around in an unsigned
        // type. For "{1}" alone, i is 0 and 2 < 3 holds; for a text that ends in "{1" it fails,
        // and the brace is copied as it stands. {0}, {10} and {x} do not match either.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
            // Placeholders count from 1 and the arguments from 0, so {1} gives index 0 and {9}
            // gives index 8.
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            // Keeps a number with no argument from reading past the end of the list. With a single
            // argument, "{1}; the limit is {2} MiB" keeps its {2} in view; with no arguments at
            // all, the text comes back unchanged.
            if (index < args.size()) {
                // std::initializer_list has no index operator, but its elements lie in one array,
                // so the pointer from std::data() can be indexed. Numbers need no handling here,
                // as a MessageArg already holds text. That text is copied, so the result does not
                // depend on the arguments afterwards.
                result += std::data(args)[index].text();
                // Moves i from the opening brace to the closing one, and the loop's own ++i then
                // steps past it. In "'{1}' is" the brace is at 1, i becomes 3, and copying goes on
                // at 4 with the quote.
                i += 2;
                // Without this, the closing brace, where i now stands, would be copied after the
                // argument.
                continue;
            }
        }
        // Takes ordinary bytes and any brace that did not lead to an argument. A {2} left unfilled
        // passes through here in three rounds, one for each of its bytes.
        result += text[i];
    }
    return result;
}

} // namespace velquin
