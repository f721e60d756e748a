<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AlarmText</name>
    <message>
        <source>Su </source>
        <translation>日 </translation>
    </message>
    <message>
        <source>M </source>
        <translation>月 </translation>
    </message>
    <message>
        <source>Tu </source>
        <translation>火 </translation>
    </message>
    <message>
        <source>W </source>
        <translation>水 </translation>
    </message>
    <message>
        <source>Th </source>
        <translation>木 </translation>
    </message>
    <message>
        <source>F </source>
        <translation>金 </translation>
    </message>
    <message>
        <source>Sa </source>
        <translation>土 </translation>
    </message>
    <message>
        <source> on </source>
        <translation> 毎週 </translation>
    </message>
    <message>
        <source>(No Sound)</source>
        <translation>(音なし)</translation>
    </message>
    <message>
        <source> (Disabled)</source>
        <translation> (無効)</translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation>%1 日</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 日</translation>
    </message>
    <message>
        <source>%1 hour</source>
        <translation>%1 時間</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 時間</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>Due at %1, %2 late</source>
        <translation>予定 %1、%2 遅れ</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2 %3</translation>
    </message>
</context>
<context>
    <name>CalendarGrid</name>
    <message>
        <source>Locked Calendar Scrolling (Click to Change)</source>
        <translation>カレンダーを連動してスクロール (クリックで切り替え)</translation>
    </message>
    <message>
        <source>Independent Calendar Scrolling (Click to Change)</source>
        <translation>カレンダーを個別にスクロール (クリックで切り替え)</translation>
    </message>
    <message>
        <source>Double Click on a Day to View Events</source>
        <translation>日付をダブルクリックで予定を表示</translation>
    </message>
    <message>
        <source>Click here to goto Today</source>
        <translation>クリックで今日へ移動</translation>
    </message>
    <message>
        <source>Go to today</source>
        <translation>今日へ移動</translation>
    </message>
    <message>
        <source>Lock calendar scrolling</source>
        <translation>カレンダーを連動してスクロール</translation>
    </message>
</context>
<context>
    <name>CalendarMenus</name>
    <message>
        <source>&amp;Main</source>
        <translation>メイン(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Say The Time</source>
        <translation>時刻を読み上げ(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>最小化(&amp;M)</translation>
    </message>
    <message>
        <source>Exit &amp;&amp; &amp;Unload</source>
        <translation>終了してアンロード(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Export to iCalendar...</source>
        <translation>iCalendar へエクスポート(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Import from iCalendar...</source>
        <translation>iCalendar からインポート(&amp;I)...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>Show Day Of Week</source>
        <translation>曜日を表示(&amp;D)</translation>
    </message>
    <message>
        <source>Show Date</source>
        <translation>日付を表示(&amp;T)</translation>
    </message>
    <message>
        <source>Tray Icon Set</source>
        <translation>トレイアイコンのセット(&amp;I)</translation>
    </message>
    <message>
        <source>Black Standard</source>
        <translation>黒 (標準)(&amp;B)</translation>
    </message>
    <message>
        <source>White Standard</source>
        <translation>白 (標準)(&amp;W)</translation>
    </message>
    <message>
        <source>Custom ()</source>
        <translation>カスタム ()(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Reverse Icon Order</source>
        <translation>アイコンの順序を逆にする(&amp;R)</translation>
    </message>
    <message>
        <source>Set Calendar Display Options...</source>
        <translation>カレンダーの表示設定(&amp;C)...</translation>
    </message>
    <message>
        <source>Show &amp;Week Numbers</source>
        <translation>週番号を表示(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation>書式(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Desktop&apos;s Language and Formats</source>
        <translation>デスクトップの言語と書式(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;US Formats in English</source>
        <translation>米国の書式と英語(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;24-Hour Clock</source>
        <translation>24 時間表示(&amp;C)</translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation>毎日のアラーム(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation>時報(&amp;H)</translation>
    </message>
    <message>
        <source>Other &amp;Calendars...</source>
        <translation>他のカレンダー(&amp;O)...</translation>
    </message>
</context>
<context>
    <name>ChimeMenu</name>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation>時報(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Dinky Chime</source>
        <translation>ディンキー チャイム(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Westminster Chime</source>
        <translation>ウェストミンスター チャイム(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Grandfather Clock Chime</source>
        <translation>柱時計のチャイム(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Voice Chime</source>
        <translation>音声で時刻(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Custom...</source>
        <translation>カスタム(&amp;C)...</translation>
    </message>
    <message>
        <source>No Chime</source>
        <translation>時報なし(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Custom... (%1)</source>
        <translation>カスタム(&amp;C)... (%1)</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
</context>
<context>
    <name>EventSync</name>
    <message>
        <source>%1, %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Your events and alarms are not synced.</source>
        <translation>予定とアラームは同期されていません。</translation>
    </message>
    <message>
        <source>Sync failed: %1 Your changes wait and go out when the server answers.</source>
        <translation>同期に失敗しました: %1 変更は保留され、サーバーが応答したときに送信されます。</translation>
    </message>
    <message>
        <source>Synced at %1.</source>
        <translation>%1 に同期しました。</translation>
    </message>
    <message>
        <source>Not synced yet.</source>
        <translation>まだ同期していません。</translation>
    </message>
    <message>
        <source> %1 items of the server did not fit (at most %2 events and %3 alarms) and stay there.</source>
        <translation> サーバーの %1 件の項目は入りきらなかったため (予定は最大 %2 件、アラームは最大 %3 件)、サーバーに残ります。</translation>
    </message>
    <message>
        <source> %1 items of other programs stay on the server as they are.</source>
        <translation> 他のプログラムの %1 件の項目はそのままサーバーに残ります。</translation>
    </message>
    <message>
        <source>The sync journal could not be read: %1.</source>
        <translation>同期の記録を読み込めませんでした: %1。</translation>
    </message>
    <message>
        <source>The sync journal could not be saved: %1.</source>
        <translation>同期の記録を保存できませんでした: %1。</translation>
    </message>
    <message>
        <source>The events or alarms file cannot be saved now; nothing was synced.</source>
        <translation>予定またはアラームのファイルを現在保存できないため、何も同期しませんでした。</translation>
    </message>
    <message>
        <source>The server&apos;s list of changes could not be read.</source>
        <translation>サーバーの変更一覧を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The server&apos;s items could not be read.</source>
        <translation>サーバーの項目を読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>FileResult</name>
    <message>
        <source>&amp;Keep What Was Read</source>
        <translation>読み取った分を残す(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Leave File Alone</source>
        <translation>ファイルをそのままにする(&amp;L)</translation>
    </message>
</context>
<context>
    <name>ICalImport</name>
    <message>
        <source>The file could not be opened: %1.</source>
        <translation>ファイルを開けませんでした: %1。</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>ファイルを読み取れませんでした: %1。</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>%1 MiB を超えています</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>iCalendar ファイルではありません。</translation>
    </message>
    <message>
        <source>The iCalendar data in this file could not be read.</source>
        <translation>このファイルの iCalendar データを読み取れませんでした。</translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation>

何もインポートされませんでした。</translation>
    </message>
    <message>
        <source>1 event was imported.</source>
        <translation>1 件の予定をインポートしました。</translation>
    </message>
    <message>
        <source>%1 events were imported.</source>
        <translation>%1 件の予定をインポートしました。</translation>
    </message>
    <message>
        <source>
%1 already present and not added again.</source>
        <translation>
%1 件は既にあるため追加しませんでした。</translation>
    </message>
    <message>
        <source>
%1 could not be added: the calendar holds at most %2 events.</source>
        <translation>
%1 件は追加できませんでした: カレンダーに入る予定は最大 %2 件です。</translation>
    </message>
</context>
<context>
    <name>MonthCalendar</name>
    <message>
        <source>Week %1</source>
        <translation>第%1週</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>%1, today</source>
        <translation>%1、今日</translation>
    </message>
    <message>
        <source>%1, has events</source>
        <translation>%1、予定あり</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>month name, year</comment>
        <translation>%2年%1</translation>
    </message>
    <message>
        <source>Calendar %1, %2</source>
        <translation>カレンダー %1、%2</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>Tavrin Calendar is running, but this desktop has no notification area (system tray) for its date icons. The calendar lives in a panel&apos;s notification area; on GNOME, the AppIndicator extension provides one. Until there is one, start Tavrin Calendar again from the applications menu to show its calendar window.</source>
        <translation>Tavrin Calendar は動作していますが、このデスクトップには日付アイコンを置く通知領域 (システムトレイ) がありません。カレンダーはパネルの通知領域に常駐します。GNOME では AppIndicator 拡張機能が通知領域を提供します。通知領域ができるまでは、アプリケーションメニューから Tavrin Calendar をもう一度起動するとカレンダーウィンドウが表示されます。</translation>
    </message>
    <message>
        <source>Tavrin Calendar has no notification area</source>
        <translation>Tavrin Calendar の通知領域がありません</translation>
    </message>
</context>
<context>
    <name>OtherCalendars</name>
    <message>
        <source>Addresses starting with &quot;%1:&quot; cannot be read.</source>
        <translation>「%1:」で始まるアドレスは読み込めません。</translation>
    </message>
    <message>
        <source>The server holds no calendars with events for this user.</source>
        <translation>サーバーには、このユーザーの予定を含むカレンダーがありません。</translation>
    </message>
    <message>
        <source>No calendars were found at this address.</source>
        <translation>このアドレスにカレンダーは見つかりませんでした。</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>これは iCalendar ファイルではありません。</translation>
    </message>
    <message>
        <source>The calendar is larger than 50 MB.</source>
        <translation>カレンダーが 50 MB を超えています。</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The file could not be read: it is not there.</source>
        <translation>ファイルを読み込めませんでした: ファイルがありません。</translation>
    </message>
    <message>
        <source>The file could not be read: it is not a regular file.</source>
        <translation>ファイルを読み込めませんでした: 通常のファイルではありません。</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>ファイルを読み込めませんでした: %1。</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>サーバーの応答を読み込めませんでした。</translation>
    </message>
    <message>
        <source>No answer within 30 seconds.</source>
        <translation>30 秒以内に応答がありませんでした。</translation>
    </message>
    <message>
        <source>Too many redirections (a redirect loop).</source>
        <translation>リダイレクトが多すぎます (リダイレクトのループ)。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused: %1.</source>
        <translation>サーバーの証明書を拒否しました: %1。</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>停止しました。</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>サーバーに接続できませんでした。</translation>
    </message>
    <message>
        <source>Wrong user name or password (HTTP 401).</source>
        <translation>ユーザー名またはパスワードが違います (HTTP 401)。</translation>
    </message>
    <message>
        <source>The server asks for a user name and password (HTTP 401).</source>
        <translation>サーバーがユーザー名とパスワードを求めています (HTTP 401)。</translation>
    </message>
    <message>
        <source>Wrong user name or password, or no access to this calendar (HTTP 403).</source>
        <translation>ユーザー名またはパスワードが違うか、このカレンダーへのアクセス権がありません (HTTP 403)。</translation>
    </message>
    <message>
        <source>The calendar was not found (HTTP %1).</source>
        <translation>カレンダーが見つかりませんでした (HTTP %1)。</translation>
    </message>
    <message>
        <source>The server failed (HTTP %1).</source>
        <translation>サーバーでエラーが発生しました (HTTP %1)。</translation>
    </message>
    <message>
        <source>The server answered HTTP %1.</source>
        <translation>サーバーの応答は HTTP %1 でした。</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS</source>
        <translation>サーバーが TLS なしのアドレスへリダイレクトしました</translation>
    </message>
    <message>
        <source>The program&apos;s network plugin could not be loaded</source>
        <translation>プログラムのネットワーク プラグインを読み込めませんでした</translation>
    </message>
</context>
<context>
    <name>OtherItemText</name>
    <message>
        <source>all day</source>
        <translation>終日</translation>
    </message>
</context>
<context>
    <name>RecordCodec</name>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 alarms; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the alarms made in this session cannot be saved.</source>
        <translation>ファイル「%1」には %2 件を超えるアラームがあり、最初の %2 件だけを読み込みました。ファイルはそのまま残し、上書きしません。このセッションでのアラームの変更は保存できません。</translation>
    </message>
    <message>
        <source>message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>sound file name</source>
        <translation>サウンドファイル名</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 events; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the events made in this session cannot be saved.</source>
        <translation>ファイル「%1」には %2 件を超える予定があり、最初の %2 件だけを読み込みました。ファイルはそのまま残し、上書きしません。このセッションでの予定の変更は保存できません。</translation>
    </message>
    <message>
        <source>description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>alarms</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>alarm</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>events</source>
        <translation>予定</translation>
    </message>
    <message>
        <source>event</source>
        <translation>予定</translation>
    </message>
    <message>
        <source>The %1 is too long: it takes %2 bytes, and at most %3 bytes can be stored. Please shorten it.</source>
        <translation>%1 が長すぎます: %2 バイトありますが、保存できるのは最大 %3 バイトです。短くしてください。</translation>
    </message>
    <message>
        <source>The %1 were not saved: the %2 of %3 %4 takes %5 bytes, and at most %6 bytes can be stored. Please shorten it.</source>
        <translation>%1 を保存しませんでした: %3 %4 の%2は %5 バイトありますが、保存できるのは最大 %6 バイトです。短くしてください。</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be created (%2). Changes to the %3 cannot be saved.</source>
        <translation>ファイル「%1」を作成できませんでした (%2)。%3の変更は保存できません。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read (%2). It is left as it is and will not be overwritten: changes to the %3 made in this session cannot be saved. Check the file, then start the program again.</source>
        <translation>ファイル「%1」を読み取れませんでした (%2)。ファイルはそのまま残し、上書きしません。このセッションでの%3の変更は保存できません。ファイルを確認してから、プログラムを起動し直してください。</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; could not be read when it was loaded, so it is not overwritten.</source>
        <translation>%1を保存しませんでした: ファイル「%2」は読み込み時に読み取れなかったため、上書きしません。</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>フォルダーを作成できませんでした</translation>
    </message>
    <message>
        <source>The %1 could not be saved to &quot;%2&quot; (%3). The file keeps its previous contents.</source>
        <translation>%1を「%2」に保存できませんでした (%3)。ファイルは以前の内容のままです。</translation>
    </message>
    <message>
        <source>there are too many copies of that day</source>
        <translation>その日のコピーが多すぎます</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: no %2 could be read from it. </source>
        <translation>ファイル「%1」は壊れています: %2を 1 件も読み取れませんでした。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: %2 could be read before the damage. </source>
        <translation>ファイル「%1」は壊れています: 壊れた箇所の前までに %2 を読み取りました。</translation>
    </message>
    <message>
        <source>A copy of it could not be made (%1), so it is left as it is and will not be overwritten: changes to the %2 made in this session cannot be saved.</source>
        <translation>コピーを作成できなかったため (%1)、ファイルはそのまま残し、上書きしません。このセッションでの%2の変更は保存できません。</translation>
    </message>
    <message>
        <source>A copy of the whole file is kept as &quot;%1&quot;. The file is left as it is and will not be overwritten: changes to the %2 cannot be saved until you choose.

&quot;Keep What Was Read&quot; starts a fresh file with %3. &quot;Leave File Alone&quot; keeps the file as it is, and changes to the %2 made in this session are not saved.</source>
        <translation>ファイル全体のコピーを「%1」として保存しました。ファイルはそのまま残し、上書きしません。選ぶまで%2の変更は保存できません。

「読み取った分を残す」は %3 で新しいファイルを始めます。「ファイルをそのままにする」はファイルを変えず、このセッションでの%2の変更は保存されません。</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>%1なし</translation>
    </message>
    <message>
        <source>the %1 read</source>
        <translation>読み取った %1</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; is damaged, so it is not overwritten</source>
        <translation>%1を保存しませんでした: ファイル「%2」は壊れているため上書きしません</translation>
    </message>
    <message>
        <source> until you choose &quot;Keep What Was Read&quot; in the message about it (shown at start-up)</source>
        <translation> (起動時に表示されるメッセージで「読み取った分を残す」を選ぶまで)</translation>
    </message>
    <message>
        <source>. Your changes are kept until the program ends.</source>
        <translation>。変更はプログラムの終了まで保たれます。</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; holds more %1 than were loaded, so it is not overwritten. Your changes are kept until the program ends.</source>
        <translation>%1を保存しませんでした: ファイル「%2」には読み込んだより多くの%1があるため上書きしません。変更はプログラムの終了まで保たれます。</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>the file could not be written in full</source>
        <translation>ファイルを最後まで書き込めませんでした</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings could not be saved to &quot;%1&quot; (%2). The file keeps its previous contents; your changes stay in effect until the program ends.</source>
        <translation>設定を「%1」に保存できませんでした (%2)。ファイルは以前の内容のままです。変更はプログラムの終了まで有効です。</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>its folder could not be created</source>
        <translation>フォルダーを作成できませんでした</translation>
    </message>
</context>
<context>
    <name>StatusPanel</name>
    <message>
        <source>%1, %2</source>
        <comment>what a panel does, what it shows</comment>
        <translation>%1、%2</translation>
    </message>
</context>
<context>
    <name>TavrinCal</name>
    <message>
        <source>Tavrin Calendar: %1</source>
        <translation>Tavrin Calendar: %1</translation>
    </message>
    <message>
        <source>Tavrin Calendar: sync of your events and alarms</source>
        <translation>Tavrin Calendar: 予定とアラームの同期</translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <source>Tavrin Calendar:  Click for Calendar, Double Click for Events.</source>
        <translation>Tavrin Calendar:  クリックでカレンダー、ダブルクリックで予定。</translation>
    </message>
</context>
<context>
    <name>TrayDateIcons</name>
    <message>
        <source>Tavrin Calendar %1 (weekday)</source>
        <translation>Tavrin Calendar %1 (曜日)</translation>
    </message>
    <message>
        <source>Tavrin Calendar %1 (month)</source>
        <translation>Tavrin Calendar %1 (月)</translation>
    </message>
    <message>
        <source>Tavrin Calendar %1 (day)</source>
        <translation>Tavrin Calendar %1 (日)</translation>
    </message>
</context>
<context>
    <name>TrayTipText</name>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>明日</translation>
    </message>
</context>
<context>
    <name>WaveFileDialog</name>
    <message>
        <source>Select Wave File...</source>
        <translation>WAV ファイルを選択...</translation>
    </message>
    <message>
        <source>Wave Files (*.wav)</source>
        <translation>WAV ファイル (*.wav)</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Orvane&apos;s Web</source>
        <translation>Orvane の Web サイト</translation>
    </message>
    <message>
        <source>Product&apos;s Web</source>
        <translation>製品の Web サイト</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>OK!</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>更新を確認(&amp;U)</translation>
    </message>
    <message>
        <source>Send Suggestions To:</source>
        <translation>ご意見の送り先:</translation>
    </message>
    <message>
        <source>Technical Support:</source>
        <translation>テクニカル サポート:</translation>
    </message>
    <message>
        <source>Visit Orvane on the Web:</source>
        <translation>Orvane の Web サイト:</translation>
    </message>
    <message>
        <source>This program is freeware: use it and pass it on free of charge.</source>
        <translation>このプログラムはフリーウェアです。無料で使用し、配布できます。</translation>
    </message>
    <message>
        <source>Version v%1.%2%3 (Build %4)</source>
        <translation>バージョン v%1.%2%3 (ビルド %4)</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1 のバージョン情報</translation>
    </message>
    <message>
        <source>%1&apos;s Web</source>
        <translation>%1 の Web サイト</translation>
    </message>
</context>
<context>
    <name>frmAlarmSet</name>
    <message>
        <source>Daily Alarm Properties</source>
        <translation>毎日のアラームのプロパティ</translation>
    </message>
    <message>
        <source>&amp;Alarm Status</source>
        <translation>アラームの状態(&amp;A)</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>時刻(&amp;T)</translation>
    </message>
    <message>
        <source>Days Of The Week</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>S&amp;unday</source>
        <translation>日曜日(&amp;U)</translation>
    </message>
    <message>
        <source>Mo&amp;nday</source>
        <translation>月曜日(&amp;N)</translation>
    </message>
    <message>
        <source>Tu&amp;esday</source>
        <translation>火曜日(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Wednesday</source>
        <translation>水曜日(&amp;W)</translation>
    </message>
    <message>
        <source>T&amp;hursday</source>
        <translation>木曜日(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Friday</source>
        <translation>金曜日(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Saturday</source>
        <translation>土曜日(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>メッセージ(&amp;M)</translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation>アラーム音(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>参照(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>保存(&amp;V)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation>サウンドファイルのパス</translation>
    </message>
</context>
<context>
    <name>frmCalAlarms</name>
    <message>
        <source>Daily Alarm Setup</source>
        <translation>毎日のアラームの設定</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Sorry, but only 100 alarms are allowed.</source>
        <translation>申し訳ありませんが、アラームは 100 件までです。</translation>
    </message>
    <message>
        <source> Your changes to the alarms stay in effect until the program ends; closing the alarm list again tries to save them again.</source>
        <translation> アラームの変更はプログラムの終了まで有効です。アラーム一覧をもう一度閉じると、保存をやり直します。</translation>
    </message>
</context>
<context>
    <name>frmCalendarEntry</name>
    <message>
        <source>a calendar file</source>
        <translation>カレンダーファイル</translation>
    </message>
    <message>
        <source>a calendar feed</source>
        <translation>カレンダーフィード</translation>
    </message>
    <message>
        <source>a CalDAV server</source>
        <translation>CalDAV サーバー</translation>
    </message>
    <message>
        <source>Add Calendar</source>
        <translation>カレンダーの追加</translation>
    </message>
    <message>
        <source>Calendar Properties</source>
        <translation>カレンダーのプロパティ</translation>
    </message>
    <message>
        <source>https://, webcal:// or a file&apos;s path</source>
        <translation>https://、webcal:// またはファイルのパス</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>参照(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>検索(&amp;F)</translation>
    </message>
    <message>
        <source>A&amp;ddress:</source>
        <translation>アドレス(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>ユーザー名(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P)</translation>
    </message>
    <message>
        <source>No secret store is available: the password is kept only until the program ends.</source>
        <translation>パスワードの保管場所がありません。パスワードはプログラムの終了時まで保持されます。</translation>
    </message>
    <message>
        <source>Ca&amp;lendars found (tick the ones to show):</source>
        <translation>見つかったカレンダー (表示するものにチェック)(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>名前(&amp;N)</translation>
    </message>
    <message>
        <source>C&amp;olour...</source>
        <translation>色(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Reminders ring</source>
        <translation>リマインダーを鳴らす(&amp;R)</translation>
    </message>
    <message>
        <source> minutes</source>
        <translation> 分</translation>
    </message>
    <message>
        <source>Refresh &amp;every:</source>
        <translation>更新間隔(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Type the address and choose Find.</source>
        <translation>アドレスを入力して「検索」を選んでください。</translation>
    </message>
    <message>
        <source>The server asks for a user name and password.</source>
        <translation>サーバーがユーザー名とパスワードを求めています。</translation>
    </message>
    <message>
        <source>Calendar File</source>
        <translation>カレンダーファイル</translation>
    </message>
    <message>
        <source>iCalendar Files (*.ics);;All Files (*)</source>
        <translation>iCalendar ファイル (*.ics);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Calendar Colour</source>
        <translation>カレンダーの色</translation>
    </message>
    <message>
        <source>Looking at the address...</source>
        <translation>アドレスを確認中...</translation>
    </message>
    <message>
        <source>Nothing usable was found there.</source>
        <translation>使えるものは見つかりませんでした。</translation>
    </message>
    <message>
        <source>The server holds no calendar with events.</source>
        <translation>サーバーには予定を含むカレンダーがありません。</translation>
    </message>
    <message>
        <source>Found %1 with %2 calendar(s).</source>
        <translation>%1 (カレンダー %2 件) が見つかりました。</translation>
    </message>
    <message>
        <source>Found %1.</source>
        <translation>%1 が見つかりました。</translation>
    </message>
    <message>
        <source>Calendars found</source>
        <translation>見つかったカレンダー</translation>
    </message>
    <message>
        <source>The chosen colour: %1</source>
        <translation>選んだ色: %1</translation>
    </message>
</context>
<context>
    <name>frmCustomColors</name>
    <message>
        <source>Days</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Other Text</source>
        <translation>その他の文字</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Title Background</source>
        <translation>タイトルの背景</translation>
    </message>
    <message>
        <source>Customize Calendar Colors</source>
        <translation>カレンダーの色の設定</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>既定値に戻す</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>frmEventSet</name>
    <message>
        <source>Event Properties</source>
        <translation>予定のプロパティ</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>日付(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>時刻(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Alarm</source>
        <translation>アラーム(&amp;A)</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>D&amp;escription</source>
        <translation>説明(&amp;E)</translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation>アラーム音(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>参照(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>保存(&amp;V)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The %1 is too long to be saved: it takes %2 bytes, and at most %3 can be stored. Please shorten it.</source>
        <translation>%1 が長すぎて保存できません: %2 バイトありますが、保存できるのは最大 %3 バイトです。短くしてください。</translation>
    </message>
    <message>
        <source>description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation>サウンドファイルのパス</translation>
    </message>
    <message>
        <source> Your changes are still in this window: Save tries again, Cancel drops them.</source>
        <translation> 変更はこのウィンドウに残っています。「保存」でやり直し、「キャンセル」で破棄します。</translation>
    </message>
</context>
<context>
    <name>frmEvents</name>
    <message>
        <source> (Alarm)</source>
        <translation> (アラーム)</translation>
    </message>
    <message>
        <source>Events for</source>
        <translation>予定:</translation>
    </message>
    <message>
        <source>Events For</source>
        <translation>予定の日付</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Events for %1</source>
        <translation>%1 の予定</translation>
    </message>
    <message>
        <source>Sorry, but only %1 events are allowed.</source>
        <translation>申し訳ありませんが、予定は %1 件までです。</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>よろしいですか?</translation>
    </message>
    <message>
        <source> The event was not deleted.</source>
        <translation> 予定は削除されませんでした。</translation>
    </message>
</context>
<context>
    <name>frmICalImport</name>
    <message>
        <source>iCalendar Files (*.ics)</source>
        <translation>iCalendar ファイル (*.ics)</translation>
    </message>
    <message>
        <source>Import from iCalendar</source>
        <translation>iCalendar からインポート</translation>
    </message>
    <message>
        <source>Export to iCalendar</source>
        <translation>iCalendar へエクスポート</translation>
    </message>
    <message>
        <source>Import from iCalendar: %1</source>
        <translation>iCalendar からインポート: %1</translation>
    </message>
    <message>
        <source>In &quot;%1&quot;:</source>
        <translation>「%1」の内容:</translation>
    </message>
    <message>
        <source>%1 yearly event (imported)</source>
        <translation>毎年の予定 %1 件 (インポートします)</translation>
    </message>
    <message>
        <source>%1 yearly events (imported)</source>
        <translation>毎年の予定 %1 件 (インポートします)</translation>
    </message>
    <message>
        <source>%1 one-off event</source>
        <translation>1 回だけの予定 %1 件</translation>
    </message>
    <message>
        <source>%1 one-off events</source>
        <translation>1 回だけの予定 %1 件</translation>
    </message>
    <message>
        <source>%1 item that repeats in another way (skipped)</source>
        <translation>別の形で繰り返す項目 %1 件 (スキップ)</translation>
    </message>
    <message>
        <source>%1 items that repeat in other ways (skipped)</source>
        <translation>別の形で繰り返す項目 %1 件 (スキップ)</translation>
    </message>
    <message>
        <source>%1 to-do (skipped)</source>
        <translation>To-Do %1 件 (スキップ)</translation>
    </message>
    <message>
        <source>%1 to-dos (skipped)</source>
        <translation>To-Do %1 件 (スキップ)</translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long item (skipped)</source>
        <translation>取り消し・日付なし・本文なし・長すぎる項目 %1 件 (スキップ)</translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long items (skipped)</source>
        <translation>取り消し・日付なし・本文なし・長すぎる項目 %1 件 (スキップ)</translation>
    </message>
    <message>
        <source>%1 item had an unknown time zone; its time was taken as local time</source>
        <translation>%1 件の項目はタイムゾーンが不明なため、時刻を現地時刻として扱いました</translation>
    </message>
    <message>
        <source>%1 items had an unknown time zone; their times were taken as local times</source>
        <translation>%1 件の項目はタイムゾーンが不明なため、時刻を現地時刻として扱いました</translation>
    </message>
    <message>
        <source>Also import one-off events (they will repeat every year)</source>
        <translation>1 回だけの予定もインポートする (毎年繰り返します)</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>インポート(&amp;I)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>「%1」を読み込み中...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be imported.
%2
Nothing was changed.</source>
        <translation>「%1」をインポートできませんでした。
%2
何も変更していません。</translation>
    </message>
    <message>
        <source>Show as &amp;another calendar</source>
        <translation>別のカレンダーとして表示(&amp;A)</translation>
    </message>
</context>
<context>
    <name>frmOtherCalendars</name>
    <message>
        <source>%1, %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Other Calendars</source>
        <translation>他のカレンダー</translation>
    </message>
    <message>
        <source>&amp;Calendars shown beside your own events:</source>
        <translation>自分の予定と並べて表示するカレンダー(&amp;C)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>リマインダー</translation>
    </message>
    <message>
        <source>No secret store is available: passwords are kept only until the program ends.</source>
        <translation>パスワードの保管場所がありません。パスワードはプログラムの終了時まで保持されます。</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>追加(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>編集(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>Refresh &amp;Now</source>
        <translation>今すぐ更新(&amp;N)</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>閉じる(&amp;O)</translation>
    </message>
    <message>
        <source>Copy from %1</source>
        <translation>%1 のコピー</translation>
    </message>
    <message>
        <source>Not refreshed yet</source>
        <translation>まだ更新していません</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>更新中...</translation>
    </message>
    <message>
        <source>Refreshed %1</source>
        <translation>%1 に更新</translation>
    </message>
    <message>
        <source>The refresh failed.</source>
        <translation>更新に失敗しました。</translation>
    </message>
    <message>
        <source> Showing the copy from %1.</source>
        <translation> %1 のコピーを表示しています。</translation>
    </message>
    <message>
        <source> (1 item could not be read)</source>
        <translation> (1 件の項目を読み込めませんでした)</translation>
    </message>
    <message>
        <source> (%1 items could not be read)</source>
        <translation> (%1 件の項目を読み込めませんでした)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>The settings file could not be written: %1 calendar(s) not added.</source>
        <translation>設定ファイルに書き込めませんでした。カレンダー %1 件を追加していません。</translation>
    </message>
    <message>
        <source>The settings file could not be written: nothing was changed.</source>
        <translation>設定ファイルに書き込めませんでした。何も変更していません。</translation>
    </message>
    <message>
        <source>The settings file could not be written: nothing was removed.</source>
        <translation>設定ファイルに書き込めませんでした。何も削除していません。</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>&amp;Sync My Events and Alarms...</source>
        <translation>自分の予定とアラームを同期(&amp;S)...</translation>
    </message>
    <message>
        <source>Do not sync</source>
        <translation>同期しない</translation>
    </message>
    <message>
        <source>Sync My Events and Alarms</source>
        <translation>自分の予定とアラームを同期</translation>
    </message>
    <message>
        <source>Keep your events and alarms the same as this calendar (on its server):</source>
        <translation>予定とアラームをこのカレンダー (そのサーバー上) と同じに保つ:</translation>
    </message>
    <message>
        <source>The setting could not be saved.</source>
        <translation>設定を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>frmOtherItem</name>
    <message>
        <source>Calendar:</source>
        <translation>カレンダー:</translation>
    </message>
    <message>
        <source>When:</source>
        <translation>日時:</translation>
    </message>
    <message>
        <source>Where:</source>
        <translation>場所:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
</context>
<context>
    <name>frmTavCalAlarm</name>
    <message>
        <source>Alarm Information</source>
        <translation>アラームの情報</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Disable Alarm</source>
        <translation>アラームを無効にする(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation>スヌーズ(&amp;S)</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>This alarm was changed or deleted after it rang, so there is nothing left to disable. Nothing was changed.</source>
        <translation>このアラームは鳴った後に変更または削除されたため、無効にするものがありません。何も変更していません。</translation>
    </message>
    <message>
        <source> The alarm stays switched off until the program ends.</source>
        <translation> アラームはプログラムの終了まで無効のままです。</translation>
    </message>
    <message>
        <source> The event&apos;s alarm stays switched off until the program ends.</source>
        <translation> 予定のアラームはプログラムの終了まで無効のままです。</translation>
    </message>
    <message>
        <source>Tavrin Calendar Alarm</source>
        <translation>Tavrin Calendar アラーム</translation>
    </message>
    <message>
        <source>Alarm message</source>
        <translation>アラームのメッセージ</translation>
    </message>
</context>
<context>
    <name>frmTavCalMenu</name>
    <message>
        <source>Say the Time</source>
        <translation>時刻を読み上げ(&amp;S)</translation>
    </message>
    <message>
        <source>Today&apos;s Events...</source>
        <translation>今日の予定(&amp;E)...</translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation>毎日のアラーム(&amp;A)...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>元に戻す(&amp;R)</translation>
    </message>
    <message>
        <source>Exit &amp;&amp; Unload</source>
        <translation>終了してアンロード(&amp;U)</translation>
    </message>
</context>
</TS>
