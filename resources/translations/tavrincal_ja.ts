<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AlarmText</name>
    <message>
        <source>Su </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tu </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Th </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> on </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No Sound)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Disabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Due at %1, %2 late</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarGrid</name>
    <message>
        <source>Locked Calendar Scrolling (Click to Change)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Independent Calendar Scrolling (Click to Change)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double Click on a Day to View Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to goto Today</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarMenus</name>
    <message>
        <source>&amp;Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Say The Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit &amp;&amp; &amp;Unload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export to iCalendar...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import from iCalendar...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Day Of Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tray Icon Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom ()</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reverse Icon Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Calendar Display Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Week Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChimeMenu</name>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dinky Chime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Westminster Chime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Grandfather Clock Chime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Voice Chime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Chime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileResult</name>
    <message>
        <source>&amp;Keep What Was Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Leave File Alone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ICalImport</name>
    <message>
        <source>The file could not be opened: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The iCalendar data in this file could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 event was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 events were imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1 already present and not added again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1 could not be added: the calendar holds at most %2 events.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>Tavrin Calendar is running, but this desktop has no notification area (system tray) for its date icons. The calendar lives in a panel&apos;s notification area; on GNOME, the AppIndicator extension provides one. Until there is one, start Tavrin Calendar again from the applications menu to show its calendar window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin Calendar has no notification area</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordCodec</name>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 alarms; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the alarms made in this session cannot be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 events; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the events made in this session cannot be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 is too long: it takes %2 bytes, and at most %3 bytes can be stored. Please shorten it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 were not saved: the %2 of %3 %4 takes %5 bytes, and at most %6 bytes can be stored. Please shorten it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be created (%2). Changes to the %3 cannot be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read (%2). It is left as it is and will not be overwritten: changes to the %3 made in this session cannot be saved. Check the file, then start the program again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; could not be read when it was loaded, so it is not overwritten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 could not be saved to &quot;%2&quot; (%3). The file keeps its previous contents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there are too many copies of that day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: no %2 could be read from it. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: %2 could be read before the damage. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copy of it could not be made (%1), so it is left as it is and will not be overwritten: changes to the %2 made in this session cannot be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copy of the whole file is kept as &quot;%1&quot;. The file is left as it is and will not be overwritten: changes to the %2 cannot be saved until you choose.

&quot;Keep What Was Read&quot; starts a fresh file with %3. &quot;Leave File Alone&quot; keeps the file as it is, and changes to the %2 made in this session are not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; is damaged, so it is not overwritten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> until you choose &quot;Keep What Was Read&quot; in the message about it (shown at start-up)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Your changes are kept until the program ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; holds more %1 than were loaded, so it is not overwritten. Your changes are kept until the program ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file could not be written in full</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings could not be saved to &quot;%1&quot; (%2). The file keeps its previous contents; your changes stay in effect until the program ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>its folder could not be created</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <source>Tavrin Calendar:  Click for Calendar, Double Click for Events.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaveFileDialog</name>
    <message>
        <source>Select Wave File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave Files (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Orvane&apos;s Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product&apos;s Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Suggestions To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Support:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Orvane on the Web:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is freeware: use it and pass it on free of charge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version v%1.%2%3 (Build %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&apos;s Web</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAlarmSet</name>
    <message>
        <source>Daily Alarm Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alarm Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days Of The Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;unday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mo&amp;nday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tu&amp;esday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;hursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmCalAlarms</name>
    <message>
        <source>Daily Alarm Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, but only 100 alarms are allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Your changes to the alarms stay in effect until the program ends; closing the alarm list again tries to save them again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmCustomColors</name>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize Calendar Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmEventSet</name>
    <message>
        <source>Event Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;escription</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 is too long to be saved: it takes %2 bytes, and at most %3 can be stored. Please shorten it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Your changes are still in this window: Save tries again, Cancel drops them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmEvents</name>
    <message>
        <source> (Alarm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events For</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, but only %1 events are allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The event was not deleted.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmICalImport</name>
    <message>
        <source>iCalendar Files (*.ics)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from iCalendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to iCalendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from iCalendar: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In &quot;%1&quot;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 yearly event (imported)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 yearly events (imported)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 one-off event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 one-off events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 item that repeats in another way (skipped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items that repeat in other ways (skipped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to-do (skipped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to-dos (skipped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long item (skipped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long items (skipped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 item had an unknown time zone; its time was taken as local time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items had an unknown time zone; their times were taken as local times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also import one-off events (they will repeat every year)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be imported.
%2
Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmTavCalAlarm</name>
    <message>
        <source>Alarm Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Disable Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This alarm was changed or deleted after it rang, so there is nothing left to disable. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The alarm stays switched off until the program ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The event&apos;s alarm stays switched off until the program ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin Calendar Alarm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmTavCalMenu</name>
    <message>
        <source>Say the Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today&apos;s Events...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit &amp;&amp; Unload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
