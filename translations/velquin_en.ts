<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>tardo</name>
    <message>
        <source>この説明を表示して終わる</source>
        <translation>Display this help and exit</translation>
    </message>
    <message>
        <source>バージョンを表示して終わる</source>
        <translation>Display the version and exit</translation>
    </message>
    <message>
        <source>EmEditor のクイックマクロを編集します。
ライセンス: </source>
        <translation>Edits EmEditor quick macros.
License: </translation>
    </message>
    <message>
        <source>開くマクロファイル（*.eq3 / *.eqm）</source>
        <translation>Macro file to open (*.eq3 / *.eqm)</translation>
    </message>
    <message>
        <source>開くのは最初のファイルだけです。開かないファイル: %1</source>
        <translation>only the first file is opened; not opened: %1</translation>
    </message>
</context>
<context>
    <name>velquin::AccessibleName</name>
    <message>
        <source>横スクロール バー</source>
        <translation>Horizontal scroll bar</translation>
    </message>
    <message>
        <source>縦スクロール バー</source>
        <translation>Vertical scroll bar</translation>
    </message>
</context>
<context>
    <name>velquin::CmdIdCompleter</name>
    <message>
        <source>コマンドIDの候補</source>
        <translation>Command ID suggestions</translation>
    </message>
</context>
<context>
    <name>velquin::DialogParts</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velquin::DirectEditFaultLabel</name>
    <message>
        <source>クリックするとその行に移動します</source>
        <translation>Click to go to that line</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;%1 行目&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;line %1&lt;/a&gt;</translation>
    </message>
    <message numerus="yes">
        <source>%1ほか %n 行にエラー</source>
        <translation>
            <numerusform>Errors in %1 and %n more line</numerusform>
            <numerusform>Errors in %1 and %n more lines</numerusform>
        </translation>
    </message>
    <message>
        <source>%1にエラー</source>
        <translation>Error in %1</translation>
    </message>
</context>
<context>
    <name>velquin::FileDialogMemory</name>
    <message>
        <source>クイックマクロデータ (*.eq3)</source>
        <translation>Quick macro data (*.eq3)</translation>
    </message>
    <message>
        <source>クイックマクロデータ(*.eq3)</source>
        <translation>Quick macro data (*.eq3)</translation>
    </message>
    <message>
        <source>EmEditor v2 形式のクイックマクロデータ (*.eqm)</source>
        <translation>EmEditor v2 quick macro data (*.eqm)</translation>
    </message>
</context>
<context>
    <name>velquin::FileListLocale</name>
    <message>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>velquin::HelpWindow</name>
    <message>
        <source>ヘルプファイル %1 を読み込めません（%2）</source>
        <translation>Cannot read the help file %1 (%2)</translation>
    </message>
    <message>
        <source>Velquin ヘルプ</source>
        <translation>Velquin Help</translation>
    </message>
    <message>
        <source>ヘルプの本文</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>進む(&amp;F)</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>%1 - Velquin ヘルプ</source>
        <translation>%1 - Velquin Help</translation>
    </message>
    <message>
        <source>ヘルプファイル %1 が見つかりません。</source>
        <translation>The help file %1 was not found.</translation>
    </message>
</context>
<context>
    <name>velquin::Popup2Menu</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新規作成して貼り付け(&amp;P)</source>
        <translation>New and &amp;Paste</translation>
    </message>
    <message>
        <source>トレイアイコンを表示(&amp;D)</source>
        <translation>Show Tray Icon (&amp;D)</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>閉じて開く(&amp;C)</source>
        <translation>&amp;Close and Open</translation>
    </message>
    <message>
        <source>読み直し(&amp;R)</source>
        <translation>&amp;Reload</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)</source>
        <translation>Save &amp;As</translation>
    </message>
    <message>
        <source>名前を変更して保存(&amp;M)</source>
        <translation>Save with a New Na&amp;me</translation>
    </message>
    <message>
        <source>すべて保存(&amp;L)</source>
        <translation>Save A&amp;ll</translation>
    </message>
    <message>
        <source>挿入(&amp;I)</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>最近挿入したファイル [1/16](&amp;F)</source>
        <translation>Recently Inserted &amp;File [1/16]</translation>
    </message>
    <message>
        <source>文字コードを変更して読み直し(&amp;D)</source>
        <translation>Reload with Enco&amp;ding</translation>
    </message>
    <message>
        <source>標準ANSI(&amp;A)</source>
        <translation>System Default &amp;ANSI</translation>
    </message>
    <message>
        <source>Unicode(&amp;U)</source>
        <translation>&amp;Unicode</translation>
    </message>
    <message>
        <source>Unicode big endian(&amp;B)</source>
        <translation>Unicode &amp;big endian</translation>
    </message>
    <message>
        <source>UTF-8(&amp;8)</source>
        <translation>UTF-&amp;8</translation>
    </message>
    <message>
        <source>UTF-7(&amp;7)</source>
        <translation>UTF-&amp;7</translation>
    </message>
    <message>
        <source>日本語 Shift JIS(&amp;S)</source>
        <translation>Japanese &amp;Shift JIS</translation>
    </message>
    <message>
        <source>日本語 JIS(&amp;J)</source>
        <translation>Japanese &amp;JIS</translation>
    </message>
    <message>
        <source>日本語 EUC(&amp;E)</source>
        <translation>Japanese &amp;EUC</translation>
    </message>
    <message>
        <source>定義されたコードページで読み直し [1/256](&amp;R)</source>
        <translation>&amp;Reload with a Defined Code Page [1/256]</translation>
    </message>
    <message>
        <source>文字コードを変更して保存(&amp;C)</source>
        <translation>Save with En&amp;coding</translation>
    </message>
    <message>
        <source>標準ANSIで保存(&amp;A)</source>
        <translation>Save as System Default &amp;ANSI</translation>
    </message>
    <message>
        <source>Unicodeで保存(&amp;U)</source>
        <translation>Save as &amp;Unicode</translation>
    </message>
    <message>
        <source>Unicode big endianで保存(&amp;B)</source>
        <translation>Save as Unicode &amp;big endian</translation>
    </message>
    <message>
        <source>UTF-8で保存(&amp;8)</source>
        <translation>Save as UTF-&amp;8</translation>
    </message>
    <message>
        <source>UTF-7で保存(&amp;7)</source>
        <translation>Save as UTF-&amp;7</translation>
    </message>
    <message>
        <source>日本語Shift JISで保存(&amp;S)</source>
        <translation>Save as Japanese &amp;Shift JIS</translation>
    </message>
    <message>
        <source>日本語JISで保存(&amp;J)</source>
        <translation>Save as Japanese &amp;JIS</translation>
    </message>
    <message>
        <source>日本語EUCで保存(&amp;E)</source>
        <translation>Save as Japanese &amp;EUC</translation>
    </message>
    <message>
        <source>定義されたコードページで保存 [1/256](&amp;V)</source>
        <translation>Sa&amp;ve with a Defined Code Page [1/256]</translation>
    </message>
    <message>
        <source>改行コードを変更して保存(&amp;R)</source>
        <translation>Save with Line Endings (&amp;R)</translation>
    </message>
    <message>
        <source>CR+LFで保存(&amp;S)</source>
        <translation>Save with CR+LF (&amp;S)</translation>
    </message>
    <message>
        <source>CRのみで保存(&amp;C)</source>
        <translation>Save with &amp;CR Only</translation>
    </message>
    <message>
        <source>LFのみで保存(&amp;L)</source>
        <translation>Save with &amp;LF Only</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>すぐに印刷(&amp;N)</source>
        <translation>Print &amp;Now</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;T)</source>
        <translation>Recen&amp;t Files</translation>
    </message>
    <message>
        <source>最近使ったファイル [1/16](&amp;T)</source>
        <translation>Recen&amp;t File [1/16]</translation>
    </message>
    <message>
        <source>最近使ったフォルダ(&amp;F)</source>
        <translation>Recent &amp;Folders</translation>
    </message>
    <message>
        <source>最近使ったフォルダ [1/16](&amp;F)</source>
        <translation>Recent &amp;Folder [1/16]</translation>
    </message>
    <message>
        <source>終了(&amp;E)</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>保存して終了(&amp;E)</source>
        <translation>Save and &amp;Exit</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>すべて保存して終了(&amp;V)</source>
        <translation>Sa&amp;ve All and Exit</translation>
    </message>
    <message>
        <source>すべて保存(&amp;Q)</source>
        <translation>Save All (&amp;Q)</translation>
    </message>
    <message>
        <source>保存しないで終了(&amp;S)</source>
        <translation>Exit without &amp;Saving</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>切り取り(&amp;C)</source>
        <translation>&amp;Cut</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>行カット(&amp;C)</source>
        <translation>&amp;Cut Line</translation>
    </message>
    <message>
        <source>コピー(&amp;O)</source>
        <translation>C&amp;opy</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>引用付きコピー(&amp;Q)</source>
        <translation>Copy with &amp;Quote Marks</translation>
    </message>
    <message>
        <source>コピーして選択解除(&amp;E)</source>
        <translation>Copy and D&amp;eselect</translation>
    </message>
    <message>
        <source>引用付きコピーして選択解除(&amp;T)</source>
        <translation>Copy with Quote Marks and Deselec&amp;t</translation>
    </message>
    <message>
        <source>行コピー(&amp;L)</source>
        <translation>Copy &amp;Line</translation>
    </message>
    <message>
        <source>リンクをコピー(&amp;O)</source>
        <translation>Copy Link (&amp;O)</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>ANSIで貼り付け(&amp;A)</source>
        <translation>Paste as &amp;ANSI</translation>
    </message>
    <message>
        <source>引用付き貼り付け(&amp;Q)</source>
        <translation>Paste with &amp;Quote Marks</translation>
    </message>
    <message>
        <source>改行付き貼り付け(&amp;R)</source>
        <translation>Paste with Line B&amp;reaks</translation>
    </message>
    <message>
        <source>引用と改行付き貼り付け(&amp;I)</source>
        <translation>Paste with Quote Marks and L&amp;ine Breaks</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>左を1文字削除(&amp;B)</source>
        <translation>&amp;Backspace</translation>
    </message>
    <message>
        <source>行削除(&amp;L)</source>
        <translation>Delete &amp;Line</translation>
    </message>
    <message>
        <source>行右削除(&amp;R)</source>
        <translation>Delete to End of Line (&amp;R)</translation>
    </message>
    <message>
        <source>単語の削除(&amp;W)</source>
        <translation>Delete &amp;Word</translation>
    </message>
    <message>
        <source>カーソル移動(&amp;M)</source>
        <translation>&amp;Move Cursor</translation>
    </message>
    <message>
        <source>1文字右へ(&amp;C)</source>
        <translation>Right One &amp;Character</translation>
    </message>
    <message>
        <source>1文字左へ(&amp;H)</source>
        <translation>Left One C&amp;haracter</translation>
    </message>
    <message>
        <source>1単語右へ(&amp;W)</source>
        <translation>Right One &amp;Word</translation>
    </message>
    <message>
        <source>1単語左へ(&amp;F)</source>
        <translation>Left One Word (&amp;F)</translation>
    </message>
    <message>
        <source>1行上へ(&amp;U)</source>
        <translation>&amp;Up One Line</translation>
    </message>
    <message>
        <source>1行下へ(&amp;D)</source>
        <translation>&amp;Down One Line</translation>
    </message>
    <message>
        <source>1ページ上へ(&amp;P)</source>
        <translation>Up One &amp;Page</translation>
    </message>
    <message>
        <source>1ページ下へ(&amp;A)</source>
        <translation>Down One Page (&amp;A)</translation>
    </message>
    <message>
        <source>文頭へ(&amp;T)</source>
        <translation>To S&amp;tart of Document</translation>
    </message>
    <message>
        <source>文末へ(&amp;B)</source>
        <translation>To End of Document (&amp;B)</translation>
    </message>
    <message>
        <source>行頭へ(&amp;M)</source>
        <translation>To Start of Line (&amp;M)</translation>
    </message>
    <message>
        <source>論理行の行頭へ(&amp;G)</source>
        <translation>To Start of Logical Line (&amp;G)</translation>
    </message>
    <message>
        <source>行末へ(&amp;E)</source>
        <translation>To &amp;End of Line</translation>
    </message>
    <message>
        <source>論理行の行末へ(&amp;I)</source>
        <translation>To End of Logical L&amp;ine</translation>
    </message>
    <message>
        <source>1行上へスクロール(&amp;O)</source>
        <translation>Scroll Up One Line (&amp;O)</translation>
    </message>
    <message>
        <source>1行下へスクロール(&amp;S)</source>
        <translation>&amp;Scroll Down One Line</translation>
    </message>
    <message>
        <source>前の論理行(&amp;V)</source>
        <translation>Pre&amp;vious Logical Line</translation>
    </message>
    <message>
        <source>次の論理行(&amp;L)</source>
        <translation>Next &amp;Logical Line</translation>
    </message>
    <message>
        <source>挿入/上書きの切り替え(&amp;/)</source>
        <translation>Insert/Overwrite (&amp;/)</translation>
    </message>
    <message>
        <source>タブの右移動/インデント(&amp;N)</source>
        <translation>Tab/I&amp;ndent</translation>
    </message>
    <message>
        <source>逆インデント(&amp;R)</source>
        <translation>Unindent (&amp;R)</translation>
    </message>
    <message>
        <source>選択範囲の変更(&amp;S)</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>すべて選択(&amp;S)</source>
        <translation>Select All (&amp;S)</translation>
    </message>
    <message>
        <source>文字選択を開始(&amp;E)</source>
        <translation>Start Charact&amp;er Selection</translation>
    </message>
    <message>
        <source>行選択を開始(&amp;I)</source>
        <translation>Start L&amp;ine Selection</translation>
    </message>
    <message>
        <source>箱型選択を開始(&amp;C)</source>
        <translation>Start Box Selection (&amp;C)</translation>
    </message>
    <message>
        <source>単語を選択(&amp;W)</source>
        <translation>Select &amp;Word</translation>
    </message>
    <message>
        <source>選択範囲を1文字右へ(&amp;G)</source>
        <translation>Extend Right One Character (&amp;G)</translation>
    </message>
    <message>
        <source>選択範囲を1文字左へ(&amp;F)</source>
        <translation>Extend Left One Character (&amp;F)</translation>
    </message>
    <message>
        <source>選択範囲を1単語右へ(&amp;O)</source>
        <translation>Extend Right One Word (&amp;O)</translation>
    </message>
    <message>
        <source>選択範囲を1単語左へ(&amp;R)</source>
        <translation>Extend Left One Word (&amp;R)</translation>
    </message>
    <message>
        <source>選択範囲を1行上へ(&amp;U)</source>
        <translation>Extend &amp;Up One Line</translation>
    </message>
    <message>
        <source>選択範囲を1行下へ(&amp;D)</source>
        <translation>Extend &amp;Down One Line</translation>
    </message>
    <message>
        <source>選択範囲を1ページ上へ(&amp;P)</source>
        <translation>Extend Up One &amp;Page</translation>
    </message>
    <message>
        <source>選択範囲を1ページ下へ(&amp;X)</source>
        <translation>E&amp;xtend Down One Page</translation>
    </message>
    <message>
        <source>選択範囲を行頭へ(&amp;M)</source>
        <translation>Extend to Start of Line (&amp;M)</translation>
    </message>
    <message>
        <source>選択範囲を論理行の行頭へ(&amp;H)</source>
        <translation>Extend to Start of Logical Line (&amp;H)</translation>
    </message>
    <message>
        <source>選択範囲を行末へ(&amp;N)</source>
        <translation>Extend to End of Line (&amp;N)</translation>
    </message>
    <message>
        <source>選択範囲を論理行の行末へ(&amp;A)</source>
        <translation>Extend to End of Logical Line (&amp;A)</translation>
    </message>
    <message>
        <source>選択範囲を文頭へ(&amp;T)</source>
        <translation>Extend to S&amp;tart of Document</translation>
    </message>
    <message>
        <source>選択範囲を文末へ(&amp;B)</source>
        <translation>Extend to End of Document (&amp;B)</translation>
    </message>
    <message>
        <source>選択のキャンセル(&amp;L)</source>
        <translation>Cancel Se&amp;lection</translation>
    </message>
    <message>
        <source>ジャンプ(&amp;J)</source>
        <translation>&amp;Jump</translation>
    </message>
    <message>
        <source>日付と時刻(&amp;D)</source>
        <translation>&amp;Date and Time</translation>
    </message>
    <message>
        <source>時刻と日付(&amp;T)</source>
        <translation>&amp;Time and Date</translation>
    </message>
    <message>
        <source>制御文字を入力(&amp;C)</source>
        <translation>&amp;Control Character</translation>
    </message>
    <message>
        <source>上に行挿入(&amp;A)</source>
        <translation>Insert Line &amp;Above</translation>
    </message>
    <message>
        <source>下に行挿入(&amp;B)</source>
        <translation>Insert Line &amp;Below</translation>
    </message>
    <message>
        <source>CRのみ挿入(&amp;N)</source>
        <translation>Insert CR Only (&amp;N)</translation>
    </message>
    <message>
        <source>LFのみ挿入(&amp;L)</source>
        <translation>Insert &amp;LF Only</translation>
    </message>
    <message>
        <source>高度な操作(&amp;V)</source>
        <translation>Ad&amp;vanced</translation>
    </message>
    <message>
        <source>改行を挿入(&amp;I)</source>
        <translation>&amp;Insert Line Break</translation>
    </message>
    <message>
        <source>改行を削除(&amp;D)</source>
        <translation>&amp;Delete Line Break</translation>
    </message>
    <message>
        <source>大文字に変換(&amp;U)</source>
        <translation>To &amp;Uppercase</translation>
    </message>
    <message>
        <source>小文字に変換(&amp;W)</source>
        <translation>To Lo&amp;wercase</translation>
    </message>
    <message>
        <source>半角に変換(&amp;S)</source>
        <translation>To Half-Width (&amp;S)</translation>
    </message>
    <message>
        <source>全角に変換(&amp;B)</source>
        <translation>To Full-Width (&amp;B)</translation>
    </message>
    <message>
        <source>半角/全角変換(&amp;C)</source>
        <translation>Half-Width/Full-Width (&amp;C)</translation>
    </message>
    <message>
        <source>Tabを空白に変換(&amp;T)</source>
        <translation>&amp;Tabs to Spaces</translation>
    </message>
    <message>
        <source>リンクを開く(&amp;L)</source>
        <translation>Open &amp;Link</translation>
    </message>
    <message>
        <source>タグ ジャンプ(&amp;G)</source>
        <translation>Ta&amp;g Jump</translation>
    </message>
    <message>
        <source>漢字入力(&amp;M)</source>
        <translation>IME On/Off (&amp;M)</translation>
    </message>
    <message>
        <source>再変換(&amp;R)</source>
        <translation>&amp;Reconvert</translation>
    </message>
    <message>
        <source>書き換え禁止(&amp;O)</source>
        <translation>Read Only (&amp;O)</translation>
    </message>
    <message>
        <source>検索(&amp;S)</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>検索(&amp;F)</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>次を検索(&amp;N)</source>
        <translation>Find &amp;Next</translation>
    </message>
    <message>
        <source>前を検索(&amp;P)</source>
        <translation>Find &amp;Previous</translation>
    </message>
    <message>
        <source>次の文字列を検索(&amp;W)</source>
        <translation>Find Next &amp;Word</translation>
    </message>
    <message>
        <source>前の文字列を検索(&amp;O)</source>
        <translation>Find Previous W&amp;ord</translation>
    </message>
    <message>
        <source>置換(&amp;R)</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>検索文字列の強調を解除(&amp;E)</source>
        <translation>Cl&amp;ear Search Highlight</translation>
    </message>
    <message>
        <source>ファイルから検索(&amp;I)</source>
        <translation>Find &amp;in Files</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>折り返さない(&amp;N)</source>
        <translation>&amp;No Wrap</translation>
    </message>
    <message>
        <source>指定文字数で折り返し(&amp;C)</source>
        <translation>Wrap by &amp;Characters</translation>
    </message>
    <message>
        <source>ウィンドウの右端で折り返し(&amp;W)</source>
        <translation>Wrap by &amp;Window</translation>
    </message>
    <message>
        <source>ツール バー(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>ステータス バー(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>文字セット(&amp;R)</source>
        <translation>Cha&amp;racter Set</translation>
    </message>
    <message>
        <source>標準(&amp;N)</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>アラビア語(&amp;A)</source>
        <translation>&amp;Arabic</translation>
    </message>
    <message>
        <source>バルト言語(&amp;B)</source>
        <translation>&amp;Baltic</translation>
    </message>
    <message>
        <source>中央ヨーロッパ言語(&amp;C)</source>
        <translation>&amp;Central European</translation>
    </message>
    <message>
        <source>簡体字中国語(&amp;S)</source>
        <translation>&amp;Simplified Chinese</translation>
    </message>
    <message>
        <source>繁体字中国語(&amp;T)</source>
        <translation>&amp;Traditional Chinese</translation>
    </message>
    <message>
        <source>キリル言語(&amp;Y)</source>
        <translation>C&amp;yrillic</translation>
    </message>
    <message>
        <source>ギリシャ語(&amp;G)</source>
        <translation>&amp;Greek</translation>
    </message>
    <message>
        <source>ヘブライ語(&amp;H)</source>
        <translation>&amp;Hebrew</translation>
    </message>
    <message>
        <source>日本語(&amp;J)</source>
        <translation>&amp;Japanese</translation>
    </message>
    <message>
        <source>韓国語(&amp;K)</source>
        <translation>&amp;Korean</translation>
    </message>
    <message>
        <source>タイ語(&amp;I)</source>
        <translation>Tha&amp;i</translation>
    </message>
    <message>
        <source>トルコ語(&amp;U)</source>
        <translation>T&amp;urkish</translation>
    </message>
    <message>
        <source>ベトナム語(&amp;V)</source>
        <translation>&amp;Vietnamese</translation>
    </message>
    <message>
        <source>西ヨーロッパ言語(&amp;W)</source>
        <translation>&amp;Western European</translation>
    </message>
    <message>
        <source>フォントの設定(&amp;O)</source>
        <translation>F&amp;ont</translation>
    </message>
    <message>
        <source>文字コード(&amp;H)</source>
        <translation>C&amp;haracter Code</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>クイック マクロの記録/停止(&amp;R)</source>
        <translation>&amp;Record/Stop Quick Macro</translation>
    </message>
    <message>
        <source>クイック マクロの実行(&amp;Q)</source>
        <translation>Run &amp;Quick Macro</translation>
    </message>
    <message>
        <source>現在の設定のプロパティ(&amp;P)</source>
        <translation>&amp;Properties for Current Configuration</translation>
    </message>
    <message>
        <source>プロパティ(&amp;P)</source>
        <translation>&amp;Properties</translation>
    </message>
    <message>
        <source>基本(&amp;G)</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>スクロール(&amp;S)</source>
        <translation>&amp;Scroll</translation>
    </message>
    <message>
        <source>バックアップ(&amp;B)</source>
        <translation>&amp;Backup</translation>
    </message>
    <message>
        <source>自動保存(&amp;A)</source>
        <translation>&amp;Autosave</translation>
    </message>
    <message>
        <source>関連付け(&amp;O)</source>
        <translation>Associati&amp;ons</translation>
    </message>
    <message>
        <source>禁則文字(&amp;W)</source>
        <translation>Kinsoku (&amp;W)</translation>
    </message>
    <message>
        <source>分割禁止単語(&amp;N)</source>
        <translation>&amp;No-Break Words</translation>
    </message>
    <message>
        <source>強調文字列(&amp;H)</source>
        <translation>&amp;Highlight</translation>
    </message>
    <message>
        <source>コメント(&amp;C)</source>
        <translation>&amp;Comment</translation>
    </message>
    <message>
        <source>表示(&amp;D)</source>
        <translation>&amp;Display</translation>
    </message>
    <message>
        <source>記号(&amp;M)</source>
        <translation>&amp;Marks</translation>
    </message>
    <message>
        <source>印刷(&amp;I)</source>
        <translation>Pr&amp;int</translation>
    </message>
    <message>
        <source>リンク(&amp;L)</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>キーボード(&amp;K)</source>
        <translation>&amp;Keyboard</translation>
    </message>
    <message>
        <source>設定の選択(&amp;S)</source>
        <translation>&amp;Select Configuration</translation>
    </message>
    <message>
        <source>設定の選択 [1/256](&amp;S)</source>
        <translation>&amp;Select Configuration [1/256]</translation>
    </message>
    <message>
        <source>設定の定義(&amp;D)</source>
        <translation>&amp;Define Configurations</translation>
    </message>
    <message>
        <source>カスタマイズ(&amp;C)</source>
        <translation>&amp;Customize</translation>
    </message>
    <message>
        <source>関連付け(&amp;A)</source>
        <translation>&amp;Associate</translation>
    </message>
    <message>
        <source>ツールバーの変更(&amp;T)</source>
        <translation>Customize &amp;Toolbars</translation>
    </message>
    <message>
        <source>メニューの変更(&amp;M)</source>
        <translation>Customize &amp;Menus</translation>
    </message>
    <message>
        <source>コードページの定義(&amp;D)</source>
        <translation>&amp;Define Code Pages</translation>
    </message>
    <message>
        <source>プラグインの設定(&amp;I)</source>
        <translation>Plug-&amp;in Settings</translation>
    </message>
    <message>
        <source>ウィンドウ(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>常に最上位(&amp;A)</source>
        <translation>&amp;Always on Top</translation>
    </message>
    <message>
        <source>分割(&amp;S)</source>
        <translation>&amp;Split</translation>
    </message>
    <message>
        <source>次ペイン(&amp;E)</source>
        <translation>Next Pan&amp;e</translation>
    </message>
    <message>
        <source>前ペイン(&amp;I)</source>
        <translation>Prev&amp;ious Pane</translation>
    </message>
    <message>
        <source>重ねて表示(&amp;C)</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>上下に並べて表示(&amp;H)</source>
        <translation>Tile &amp;Horizontally</translation>
    </message>
    <message>
        <source>左右に並べて表示(&amp;V)</source>
        <translation>Tile &amp;Vertically</translation>
    </message>
    <message>
        <source>すべて最小化(&amp;M)</source>
        <translation>&amp;Minimize All</translation>
    </message>
    <message>
        <source>次(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>前(&amp;P)</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>開いているファイル [1/256](&amp;F)</source>
        <translation>Open &amp;File [1/256]</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>トピックの検索(&amp;H)</source>
        <translation>&amp;Help Topics</translation>
    </message>
    <message>
        <source>ユーザー登録方法(&amp;R)</source>
        <translation>How to &amp;Register</translation>
    </message>
    <message>
        <source>エムソフト ホームページを表示(&amp;S)</source>
        <translation>Emurasoft Home Page (&amp;S)</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About EmEditor</translation>
    </message>
    <message>
        <source>プラグイン(&amp;P)</source>
        <translation>&amp;Plug-ins</translation>
    </message>
    <message>
        <source>プラグイン [1/256](&amp;P)</source>
        <translation>&amp;Plug-in [1/256]</translation>
    </message>
    <message>
        <source>その他(&amp;O)</source>
        <translation>&amp;Other</translation>
    </message>
    <message>
        <source>すべてのコマンド(&amp;L)</source>
        <translation>A&amp;ll Commands</translation>
    </message>
    <message>
        <source>トレイアイコンを終了(&amp;T)</source>
        <translation>Close &amp;Tray Icon</translation>
    </message>
    <message>
        <source>テキスト編集(&amp;X)</source>
        <translation>Te&amp;xt Editing</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>velquin::TForm1</name>
    <message>
        <source>命令リスト(&amp;T):</source>
        <translation>Command lis&amp;t:</translation>
    </message>
    <message>
        <source>命令リストのクリア</source>
        <translation>Clear Command List</translation>
    </message>
    <message>
        <source>ファイルのクイックマクロ(*.eq3)から開く</source>
        <translation>Open Quick Macro from File (*.eq3)</translation>
    </message>
    <message>
        <source>ファイルにクイックマクロ(*.eq3)として保存</source>
        <translation>Save Quick Macro to File (*.eq3)</translation>
    </message>
    <message>
        <source>EmEditor記録のクイックマクロから開く</source>
        <translation>Open Quick Macro Recorded by EmEditor</translation>
    </message>
    <message>
        <source>EmEditor記録のクイックマクロとして保存</source>
        <translation>Save as Quick Macro Recorded by EmEditor</translation>
    </message>
    <message>
        <source>ファイルのクイックマクロ(*.eq3)から追加挿入</source>
        <translation>Insert from Quick Macro File (*.eq3)</translation>
    </message>
    <message>
        <source>EmEditor記録のクイックマクロから追加挿入</source>
        <translation>Insert from Quick Macro Recorded by EmEditor</translation>
    </message>
    <message>
        <source>項目を上に移動</source>
        <translation>Move Item Up</translation>
    </message>
    <message>
        <source>項目を下に移動</source>
        <translation>Move Item Down</translation>
    </message>
    <message>
        <source>項目を次行に複製</source>
        <translation>Duplicate Item to Next Line</translation>
    </message>
    <message>
        <source>項目を削除</source>
        <translation>Delete Item</translation>
    </message>
    <message>
        <source>【cmdid】 コマンド入力を追加</source>
        <translation>Add 【cmdid】 Command</translation>
    </message>
    <message>
        <source>【put】 1文字入力を追加</source>
        <translation>Add 【put】 One Character</translation>
    </message>
    <message>
        <source>【input】 文字列入力を追加</source>
        <translation>Add 【input】 String</translation>
    </message>
    <message>
        <source>【find】 検索を追加</source>
        <translation>Add 【find】 Find</translation>
    </message>
    <message>
        <source>【rep】 置換を追加</source>
        <translation>Add 【rep】 Replace</translation>
    </message>
    <message>
        <source>【repal】 すべて置換を追加</source>
        <translation>Add 【repal】 Replace All</translation>
    </message>
    <message>
        <source>【conv】 文字変換を追加</source>
        <translation>Add 【conv】 Convert Characters</translation>
    </message>
    <message>
        <source>直接編集モード</source>
        <translation>Direct Edit Mode</translation>
    </message>
    <message>
        <source>設定オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>以下のエスケープシーケンスを必ず使用して下さい。[\ = \\] [改行 = \n] [タブ = \t] [&quot; = \&quot;]</source>
        <translation>Always use these escape sequences: [\&#xa0;=&#xa0;\\] [new&#xa0;line&#xa0;=&#xa0;\n] [tab&#xa0;=&#xa0;\t] [&quot;&#xa0;=&#xa0;\&quot;]</translation>
    </message>
    <message>
        <source>エスケープシーケンスを使用するにチェックを付けた場合、例えばタブの場合、[\t] ではなく [\\t] と入力して下さい。</source>
        <translation>With &quot;Use escape sequences&quot; checked, type a tab, for example, as [\\t], not [\t].</translation>
    </message>
    <message>
        <source>クイックマクロの開始命令です。</source>
        <translation>The command that starts the quick macro.</translation>
    </message>
    <message>
        <source>この命令の移動や削除はできません。</source>
        <translation>It cannot be moved or deleted.</translation>
    </message>
    <message>
        <source>コマンドID(&amp;I):</source>
        <translation>Command &amp;ID:</translation>
    </message>
    <message>
        <source>すべてのコマンド</source>
        <translation>All commands</translation>
    </message>
    <message>
        <source>動作:</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>キーボードによるコマンド入力をします。コマンドIDか、コマンドIDに定義されている値を指定します。</source>
        <translation>Runs a command as from the keyboard. Give a command ID or the value defined for it.</translation>
    </message>
    <message>
        <source>テキストボックスで右クリックをするか、テキストボックス横の下向き三角のボタンをクリックすると、コマンドIDを機能別に探す為のポップアップメニューが表示されます。</source>
        <translation>Right-click the text box, or click the down-arrow button beside it, for a menu that finds command IDs by what they do.</translation>
    </message>
    <message>
        <source>なお、クイックマクロで記録のできないコマンドも指定することができますが、それらを使用すると適切な動作を行えない場合があるかも知れません。</source>
        <translation>Commands that a quick macro cannot record can be given too, but they may not work as expected.</translation>
    </message>
    <message>
        <source>入力文字(&amp;I):</source>
        <translation>Chara&amp;cter:</translation>
    </message>
    <message>
        <source>IMEを使用しない直接入力です。1文字のみの入力となります。漢字や半角カタカナなどは使用できません。</source>
        <translation>Typed directly, without the IME: one character only. Kanji, half-width katakana and the like cannot be used.</translation>
    </message>
    <message>
        <source>以下のエスケープシーケンスを必ず使用して下さい。[\ = \\] [タブ = \t] [&quot; = \&quot;] [Enter = \r、\n]</source>
        <translation>Always use these escape sequences: [\&#xa0;=&#xa0;\\] [tab&#xa0;=&#xa0;\t] [&quot;&#xa0;=&#xa0;\&quot;] [Enter&#xa0;=&#xa0;\r,&#xa0;\n]</translation>
    </message>
    <message>
        <source>[\r] と [\n] はどちらも Enterキーの動作が再現されます。ですので、これらを指定すれば改行コードの違う文書でも適切に改行することができます。但し、インデントモードや上書き挿入モードの違いで動作が変わることに注意が必要です。</source>
        <translation>Both [\r] and [\n] act as the Enter key, so either starts a new line correctly whatever the document&apos;s line endings. Note that the result depends on the indent mode and on insert or overwrite mode.</translation>
    </message>
    <message>
        <source>入力文字列(&amp;I):</source>
        <translation>Str&amp;ing:</translation>
    </message>
    <message>
        <source>IMEで入力した文字列です。</source>
        <translation>A string typed through the IME.</translation>
    </message>
    <message>
        <source>以下のエスケープシーケンスを必ず使用して下さい。[\ = \\] [改行 = \r\n、\r、\n] [タブ = \t] [&quot; = \&quot;]</source>
        <translation>Always use these escape sequences: [\&#xa0;=&#xa0;\\] [new&#xa0;line&#xa0;=&#xa0;\r\n,&#xa0;\r,&#xa0;\n] [tab&#xa0;=&#xa0;\t] [&quot;&#xa0;=&#xa0;\&quot;]</translation>
    </message>
    <message>
        <source>検索文字列(&amp;I):</source>
        <translation>F&amp;ind what:</translation>
    </message>
    <message>
        <source>下方向へ検索する(&amp;D)</source>
        <translation>Search &amp;down</translation>
    </message>
    <message>
        <source>大文字と小文字を区別する(&amp;U)</source>
        <translation>Match &amp;case</translation>
    </message>
    <message>
        <source>エスケープシーケンスを使用する(&amp;P)</source>
        <translation>Use esca&amp;pe sequences</translation>
    </message>
    <message>
        <source>検索文字列が無い時のステータスバー表示をしない(&amp;N)</source>
        <translation>No status bar message when &amp;not found</translation>
    </message>
    <message>
        <source>単語のみ検索する(&amp;W)</source>
        <translation>Whole &amp;words only</translation>
    </message>
    <message>
        <source>文末（文頭）まで検索したら文頭（文末）に移動する(&amp;M)</source>
        <translation>Wrap at the end (or start) of the docu&amp;ment</translation>
    </message>
    <message>
        <source>置換文字列(&amp;R):</source>
        <translation>&amp;Replace with:</translation>
    </message>
    <message>
        <source>1回だけの置換を行います。</source>
        <translation>Replaces one occurrence only.</translation>
    </message>
    <message>
        <source>選択した範囲のみ(&amp;S)</source>
        <translation>&amp;Selection only</translation>
    </message>
    <message>
        <source>すべて置換、もしくは選択範囲のすべて置換を行います。</source>
        <translation>Replaces all occurrences, in the document or in the selection.</translation>
    </message>
    <message>
        <source>カタカナを対象(&amp;K)</source>
        <translation>&amp;Katakana</translation>
    </message>
    <message>
        <source>英数字を対象(&amp;N)</source>
        <translation>Letters a&amp;nd digits</translation>
    </message>
    <message>
        <source>英数記号を対象(&amp;R)</source>
        <translation>S&amp;ymbols</translation>
    </message>
    <message>
        <source>空白を対象(&amp;P)</source>
        <translation>S&amp;paces</translation>
    </message>
    <message>
        <source>カナ記号を対象(&amp;M)</source>
        <translation>Kana sy&amp;mbols</translation>
    </message>
    <message>
        <source>文章全部を対象(&amp;A)</source>
        <translation>Whole &amp;document</translation>
    </message>
    <message>
        <source>小文字に変換(&amp;W)</source>
        <translation>To lo&amp;wercase</translation>
    </message>
    <message>
        <source>大文字に変換(&amp;U)</source>
        <translation>To &amp;uppercase</translation>
    </message>
    <message>
        <source>全角に変換(&amp;V)</source>
        <translation>To fu&amp;ll-width</translation>
    </message>
    <message>
        <source>半角に変換(&amp;S)</source>
        <translation>To h&amp;alf-width</translation>
    </message>
    <message>
        <source>エディタ(&amp;D):</source>
        <translation>E&amp;ditor:</translation>
    </message>
    <message>
        <source>適用(&amp;S)</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>読み直し(&amp;R)</source>
        <translation>&amp;Reload</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>命令リストのクリア(&amp;N)...</source>
        <translation>&amp;Clear Command List...</translation>
    </message>
    <message>
        <source>ファイルのクイックマクロ(*.eq3)から開く(&amp;O)...</source>
        <translation>&amp;Open Quick Macro from File (*.eq3)...</translation>
    </message>
    <message>
        <source>ファイルにクイックマクロ(*.eq3)として保存(&amp;S)...</source>
        <translation>&amp;Save Quick Macro to File (*.eq3)...</translation>
    </message>
    <message>
        <source>EmEditor記録のクイックマクロから開く(&amp;Q)...</source>
        <translation>Open &amp;Quick Macro Recorded by EmEditor...</translation>
    </message>
    <message>
        <source>EmEditor記録のクイックマクロとして保存(&amp;E)...</source>
        <translation>Save as Quick Macro Recorded by &amp;EmEditor...</translation>
    </message>
    <message>
        <source>命令リストに追加挿入(&amp;I)</source>
        <translation>&amp;Insert into Command List</translation>
    </message>
    <message>
        <source>ファイルのクイックマクロ(*.eq3)から追加挿入(&amp;O)...</source>
        <translation>Insert from Quick Macro &amp;File (*.eq3)...</translation>
    </message>
    <message>
        <source>EmEditor記録のクイックマクロから追加挿入(&amp;Q)...</source>
        <translation>Insert from Quick Macro Recorded by &amp;EmEditor...</translation>
    </message>
    <message>
        <source>旧形式のインポート(&amp;P)</source>
        <translation>Im&amp;port Old Format</translation>
    </message>
    <message>
        <source>EmEditor v2 形式(*.eqm)のクイックマクロ(&amp;E)...</source>
        <translation>Quick Macro in &amp;EmEditor v2 Format (*.eqm)...</translation>
    </message>
    <message>
        <source>アプリケーションの新規起動(&amp;U)...</source>
        <translation>Start &amp;New Instance...</translation>
    </message>
    <message>
        <source>アプリケーションの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>一覧を消去(&amp;C)</source>
        <translation>&amp;Clear List</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>命令の追加(&amp;C)</source>
        <translation>Add &amp;Command</translation>
    </message>
    <message>
        <source>【cmdid】 コマンド入力を追加(&amp;1)</source>
        <translation>&amp;1 Add 【cmdid】 Command</translation>
    </message>
    <message>
        <source>【put】 1文字入力を追加(&amp;2)</source>
        <translation>&amp;2 Add 【put】 One Character</translation>
    </message>
    <message>
        <source>【input】 文字列入力を追加(&amp;3)</source>
        <translation>&amp;3 Add 【input】 String</translation>
    </message>
    <message>
        <source>【find】 検索を追加(&amp;4)</source>
        <translation>&amp;4 Add 【find】 Find</translation>
    </message>
    <message>
        <source>【rep】 置換を追加(&amp;5)</source>
        <translation>&amp;5 Add 【rep】 Replace</translation>
    </message>
    <message>
        <source>【repal】 すべて置換を追加(&amp;6)</source>
        <translation>&amp;6 Add 【repal】 Replace All</translation>
    </message>
    <message>
        <source>【conv】 文字変換を追加(&amp;7)</source>
        <translation>&amp;7 Add 【conv】 Convert Characters</translation>
    </message>
    <message>
        <source>直接編集モード(&amp;M)</source>
        <translation>Direct Edit &amp;Mode</translation>
    </message>
    <message>
        <source>直接編集モードに入る(&amp;M)</source>
        <translation>Enter Direct Edit &amp;Mode</translation>
    </message>
    <message>
        <source>変更を適用して戻る(&amp;S)...</source>
        <translation>&amp;Apply Changes and Return...</translation>
    </message>
    <message>
        <source>変更を適用しないで戻る(&amp;C)...</source>
        <translation>Return &amp;Without Applying Changes...</translation>
    </message>
    <message>
        <source>命令リストから読み直し(&amp;R)...</source>
        <translation>&amp;Reload from Command List...</translation>
    </message>
    <message>
        <source>コマンドIDを入力(&amp;D)</source>
        <translation>Enter Command &amp;ID</translation>
    </message>
    <message>
        <source>項目を次行に複製(&amp;R)</source>
        <translation>Duplicate Item to Next &amp;Line</translation>
    </message>
    <message>
        <source>項目を削除(&amp;E)</source>
        <translation>&amp;Delete Item</translation>
    </message>
    <message>
        <source>項目を上に移動(&amp;U)</source>
        <translation>Move I&amp;tem Up</translation>
    </message>
    <message>
        <source>項目を下に移動(&amp;D)</source>
        <translation>Move Item D&amp;own</translation>
    </message>
    <message>
        <source>次の項目に移動(&amp;N)</source>
        <translation>&amp;Next Item</translation>
    </message>
    <message>
        <source>前の項目に移動(&amp;P)</source>
        <translation>&amp;Previous Item</translation>
    </message>
    <message>
        <source>元に戻す(&amp;Z)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;Y)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>簡易文字列挿入(&amp;S)...</source>
        <translation>Quick &amp;String Insert...</translation>
    </message>
    <message>
        <source>【put】 の連続を 【input】 に変換(&amp;P)...</source>
        <translation>Convert &amp;Runs of 【put】 to 【input】...</translation>
    </message>
    <message>
        <source>【input】 の連続を一つにまとめる(&amp;I)...</source>
        <translation>&amp;Merge Runs of 【input】 into One...</translation>
    </message>
    <message>
        <source>コード変換してコピー(&amp;C)....</source>
        <translation>Convert to Code and &amp;Copy</translation>
    </message>
    <message>
        <source>EmEditorプラグイン用コード(&amp;E)...</source>
        <translation>Code for &amp;EmEditor Plug-ins...</translation>
    </message>
    <message>
        <source>Orvantic 用コード(&amp;V)...</source>
        <translation>Code for Or&amp;vantic...</translation>
    </message>
    <message>
        <source>設定オプション(&amp;O)...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)...</source>
        <translation>&amp;Help...</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source> 直接編集モード</source>
        <translation> Direct edit mode</translation>
    </message>
    <message>
        <source>変更点を適用して通常モードに戻りますか？<byte value="xd"/>
文法ミスは修正されません。また、不正な行は削除されます。</source>
        <translation>Apply the changes and return to normal mode?<byte value="xd"/>
Syntax errors are not corrected, and invalid lines are removed.</translation>
    </message>
    <message>
        <source>変更点の適用をせずに通常モードに戻りますか？</source>
        <translation>Return to normal mode without applying the changes?</translation>
    </message>
    <message>
        <source>変更点を破棄して命令リストから読み直しますか？</source>
        <translation>Discard the changes and reload from the command list?</translation>
    </message>
    <message>
        <source>選択したファイルを開くと、現在開いている命令リストデータは<byte value="xd"/>
失われますがよろしいですか？</source>
        <translation>Opening the chosen file discards the commands now in the<byte value="xd"/>
command list. Do you want to continue?</translation>
    </message>
    <message>
        <source>命令リストの選択項目の位置に、選択したファイルの<byte value="xd"/>
クイックマクロデータを追加挿入しますか？</source>
        <translation>Insert the quick macro data of the chosen file<byte value="xd"/>
at the selected item of the command list?</translation>
    </message>
    <message>
        <source>EmEditor記録のクイックマクロデータから開こうとしています。<byte value="xd"/>
現在開いている命令リストのデータは失われますがよろしいですか？</source>
        <translation>You are about to open the quick macro recorded in EmEditor.<byte value="xd"/>
The commands now in the command list will be discarded. Do you want to continue?</translation>
    </message>
    <message>
        <source>命令リストの選択項目の位置に、EmEditor記録の<byte value="xd"/>
クイックマクロデータを追加挿入しますか？</source>
        <translation>Insert the quick macro recorded in EmEditor<byte value="xd"/>
at the selected item of the command list?</translation>
    </message>
    <message>
        <source>EmEditor記録のクイックマクロデータとして<byte value="xd"/>
保存してよろしいですか？</source>
        <translation>Save as the quick macro<byte value="xd"/>
recorded in EmEditor?</translation>
    </message>
    <message numerus="yes">
        <source>クイックマクロデータの容量を超えるため、命令リストの %1 行目<byte value="xd"/>
「%2」から最後までの %n 行は保存されません。<byte value="xd"/>
このまま保存してよろしいですか？</source>
        <translation>
            <numerusform>The quick macro is too large: the last line of the command list, line %1,<byte value="xd"/>
&quot;%2&quot;, will not be saved.<byte value="xd"/>
Save anyway?</numerusform>
            <numerusform>The quick macro is too large: the %n lines of the command list from line %1,<byte value="xd"/>
&quot;%2&quot;, to the end will not be saved.<byte value="xd"/>
Save anyway?</numerusform>
        </translation>
    </message>
    <message>
        <source>保存するファイルの大きさが %1 バイトを超えるため（%2 バイト）、<byte value="xd"/>
このファイルは開くことも追加挿入することもできなくなります。<byte value="xd"/>
このまま保存してよろしいですか？</source>
        <translation>The file to save is larger than %1 bytes (%2 bytes):<byte value="xd"/>
it could no longer be opened or inserted.<byte value="xd"/>
Save anyway?</translation>
    </message>
    <message>
        <source> 【start】 クイックマクロの開始</source>
        <translation> 【start】 Start of the quick macro</translation>
    </message>
    <message>
        <source> 【cmdid】 コマンド入力</source>
        <translation> 【cmdid】 Command</translation>
    </message>
    <message>
        <source> 【put】 1文字入力</source>
        <translation> 【put】 One character</translation>
    </message>
    <message>
        <source> 【input】 文字列入力</source>
        <translation> 【input】 String</translation>
    </message>
    <message>
        <source> 【find】 検索</source>
        <translation> 【find】 Find</translation>
    </message>
    <message>
        <source> 【rep】 置換</source>
        <translation> 【rep】 Replace</translation>
    </message>
    <message>
        <source> 【repal】 すべて置換</source>
        <translation> 【repal】 Replace all</translation>
    </message>
    <message>
        <source> 【conv】 文字変換</source>
        <translation> 【conv】 Convert characters</translation>
    </message>
    <message>
        <source>選択項目のデータ削除してもよろしいですか？</source>
        <translation>Delete the selected item?</translation>
    </message>
    <message>
        <source>命令リストのデータをクリアしてもよろしいですか？</source>
        <translation>Clear the command list?</translation>
    </message>
    <message>
        <source>アプリケーションを終了してもよろしいですか？</source>
        <translation>Do you want to exit Velquin?</translation>
    </message>
    <message>
        <source>1文字入力命令 【put】 と連続の 【put】 を一まとめにして、<byte value="xd"/>
文字列入力命令 【input】 に変換しますか？<byte value="xd"/>
但し、Enter である [\r] と [\n] は除きます。</source>
        <translation>Join each one-character command 【put】 and the 【put】 commands that follow it<byte value="xd"/>
into one string command 【input】?<byte value="xd"/>
The Enter characters [\r] and [\n] are left out.</translation>
    </message>
    <message>
        <source>文字列入力命令 【input】 の連続を、<byte value="xd"/>
一つの 【input】 にまとめますか？</source>
        <translation>Join each run of string commands 【input】<byte value="xd"/>
into one 【input】?</translation>
    </message>
    <message>
        <source>命令リストの命令を、EmEditorプラグイン用のコード（C言語）に変換して<byte value="xd"/>
クリップボードにコピーしますか？</source>
        <translation>Convert the commands of the command list to code for an EmEditor plug-in (C)<byte value="xd"/>
and copy it to the clipboard?</translation>
    </message>
    <message>
        <source>命令リストの命令を、Orvantic 用のコードに変換して<byte value="xd"/>
クリップボードにコピーしますか？</source>
        <translation>Convert the commands of the command list to code for Orvantic<byte value="xd"/>
and copy it to the clipboard?</translation>
    </message>
    <message>
        <source>設定ファイル %1 は、書き換えると内容の一部が失われるため、書き換えません。<byte value="xd"/>
設定の変更は、このプログラムを終了するまで有効です。</source>
        <translation>The settings file %1 would lose part of what it holds if it were rewritten, so it is left as it is.<byte value="xd"/>
Changed settings last until the program ends.</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>追加挿入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>無視</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>EmEditor で新しいクイックマクロが記録されました。</source>
        <translation>EmEditor has recorded a new quick macro.</translation>
    </message>
</context>
<context>
    <name>velquin::TFormAbout</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Velquin</translation>
    </message>
    <message>
        <source>Quorvendal Home Page にアクセス</source>
        <translation>Visit the Quorvendal Home Page</translation>
    </message>
    <message>
        <source>（株）エムソフトのホームページにアクセス</source>
        <translation>Visit the home page of Emurasoft, Inc.</translation>
    </message>
    <message>
        <source>Quorvendal Home Page にアクセスしますか？</source>
        <translation>Visit the Quorvendal Home Page?</translation>
    </message>
    <message>
        <source>EmEditor開発元（株）エムソフトのホームページにアクセスしますか？</source>
        <translation>Visit the home page of Emurasoft, Inc., the maker of EmEditor?</translation>
    </message>
</context>
<context>
    <name>velquin::TFormInsStr</name>
    <message>
        <source>簡易文字列挿入</source>
        <translation>Quick String Insert</translation>
    </message>
    <message>
        <source>挿入する文字列(&amp;I):</source>
        <translation>Text to &amp;insert:</translation>
    </message>
    <message>
        <source>エスケープシーケンスを使用する(&amp;E)</source>
        <translation>Use &amp;escape sequences</translation>
    </message>
    <message>
        <source>[\ = \\] [改行 = \r\n、\r、\n] [タブ = \t] [&quot; = \&quot;]</source>
        <translation>[\&#xa0;=&#xa0;\\] [new&#xa0;line&#xa0;=&#xa0;\r\n,&#xa0;\r,&#xa0;\n] [tab&#xa0;=&#xa0;\t] [&quot;&#xa0;=&#xa0;\&quot;]</translation>
    </message>
    <message>
        <source>（使用しない場合、例えば [&quot;] は [\&quot;] に変換されます）</source>
        <translation>(Unchecked, [&quot;] for example becomes [\&quot;])</translation>
    </message>
    <message>
        <source>入力した文字列を 【input】 に変換して挿入します。 なお、テキストボックスでの改行は 【put】 の [\r] に変換して挿入されます。</source>
        <translation>Inserts the text typed as 【input】 commands. A line break in the text box is inserted as a 【put】 of [\r].</translation>
    </message>
</context>
<context>
    <name>velquin::TFormOption</name>
    <message>
        <source>設定オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>項目削除時に確認を行う(&amp;D)</source>
        <translation>Confirm before &amp;deleting items</translation>
    </message>
    <message>
        <source>記録したクイックマクロの場所(&amp;R):</source>
        <translation>Where the &amp;recorded quick macro is kept:</translation>
    </message>
</context>
</TS>
