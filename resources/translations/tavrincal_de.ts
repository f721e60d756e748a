<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AlarmText</name>
    <message>
        <source>Su </source>
        <translation>So </translation>
    </message>
    <message>
        <source>M </source>
        <translation>Mo </translation>
    </message>
    <message>
        <source>Tu </source>
        <translation>Di </translation>
    </message>
    <message>
        <source>W </source>
        <translation>Mi </translation>
    </message>
    <message>
        <source>Th </source>
        <translation>Do </translation>
    </message>
    <message>
        <source>F </source>
        <translation>Fr </translation>
    </message>
    <message>
        <source>Sa </source>
        <translation>Sa </translation>
    </message>
    <message>
        <source> on </source>
        <translation> am </translation>
    </message>
    <message>
        <source>(No Sound)</source>
        <translation>(Kein Ton)</translation>
    </message>
    <message>
        <source> (Disabled)</source>
        <translation> (Deaktiviert)</translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation>%1 Tag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>%1 hour</source>
        <translation>%1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>Due at %1, %2 late</source>
        <translation>Fällig um %1, %2 zu spät</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
</context>
<context>
    <name>CalendarGrid</name>
    <message>
        <source>Locked Calendar Scrolling (Click to Change)</source>
        <translation>Kalender blättern gemeinsam (Klicken zum Ändern)</translation>
    </message>
    <message>
        <source>Independent Calendar Scrolling (Click to Change)</source>
        <translation>Kalender blättern einzeln (Klicken zum Ändern)</translation>
    </message>
    <message>
        <source>Double Click on a Day to View Events</source>
        <translation>Doppelklick auf einen Tag zeigt seine Termine</translation>
    </message>
    <message>
        <source>Click here to goto Today</source>
        <translation>Hier klicken, um zu heute zu springen</translation>
    </message>
    <message>
        <source>Go to today</source>
        <translation>Zu heute springen</translation>
    </message>
    <message>
        <source>Lock calendar scrolling</source>
        <translation>Kalender gemeinsam blättern</translation>
    </message>
</context>
<context>
    <name>CalendarMenus</name>
    <message>
        <source>&amp;Main</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Say The Time</source>
        <translation>&amp;Uhrzeit ansagen</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>&amp;Minimieren</translation>
    </message>
    <message>
        <source>Exit &amp;&amp; &amp;Unload</source>
        <translation>Beenden &amp;&amp; &amp;entladen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Export to iCalendar...</source>
        <translation>Nach iCalendar e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Import from iCalendar...</source>
        <translation>Aus iCalendar &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Show Day Of Week</source>
        <translation>&amp;Wochentag anzeigen</translation>
    </message>
    <message>
        <source>Show Date</source>
        <translation>&amp;Datum anzeigen</translation>
    </message>
    <message>
        <source>Tray Icon Set</source>
        <translation>Symbolsatz im &amp;Infobereich</translation>
    </message>
    <message>
        <source>Black Standard</source>
        <translation>&amp;Schwarz (Standard)</translation>
    </message>
    <message>
        <source>White Standard</source>
        <translation>&amp;Weiß (Standard)</translation>
    </message>
    <message>
        <source>Custom ()</source>
        <translation>&amp;Eigener ()</translation>
    </message>
    <message>
        <source>&amp;Reverse Icon Order</source>
        <translation>Symbol&amp;reihenfolge umkehren</translation>
    </message>
    <message>
        <source>Set Calendar Display Options...</source>
        <translation>Kalenderdarstellung &amp;einstellen...</translation>
    </message>
    <message>
        <source>Show &amp;Week Numbers</source>
        <translation>&amp;Kalenderwochen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation>&amp;Formate</translation>
    </message>
    <message>
        <source>&amp;Desktop&apos;s Language and Formats</source>
        <translation>&amp;Sprache und Formate des Desktops</translation>
    </message>
    <message>
        <source>&amp;US Formats in English</source>
        <translation>&amp;US-Formate auf Englisch</translation>
    </message>
    <message>
        <source>&amp;24-Hour Clock</source>
        <translation>&amp;24-Stunden-Uhr</translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation>Tägliche &amp;Alarme...</translation>
    </message>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation>&amp;Stundenschlag</translation>
    </message>
    <message>
        <source>Other &amp;Calendars...</source>
        <translation>Andere Ka&amp;lender...</translation>
    </message>
</context>
<context>
    <name>ChimeMenu</name>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation>&amp;Stundenschlag</translation>
    </message>
    <message>
        <source>&amp;Dinky Chime</source>
        <translation>&amp;Dinky-Glocke</translation>
    </message>
    <message>
        <source>&amp;Westminster Chime</source>
        <translation>&amp;Westminster-Glocken</translation>
    </message>
    <message>
        <source>&amp;Grandfather Clock Chime</source>
        <translation>&amp;Standuhr</translation>
    </message>
    <message>
        <source>&amp;Voice Chime</source>
        <translation>&amp;Zeitansage</translation>
    </message>
    <message>
        <source>&amp;Custom...</source>
        <translation>&amp;Eigener...</translation>
    </message>
    <message>
        <source>No Chime</source>
        <translation>&amp;Kein Stundenschlag</translation>
    </message>
    <message>
        <source>&amp;Custom... (%1)</source>
        <translation>&amp;Eigener... (%1)</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>EventSync</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Your events and alarms are not synced.</source>
        <translation>Ihre Termine und Alarme werden nicht synchronisiert.</translation>
    </message>
    <message>
        <source>Sync failed: %1 Your changes wait and go out when the server answers.</source>
        <translation>Synchronisierung fehlgeschlagen: %1 Ihre Änderungen warten und werden übertragen, sobald der Server antwortet.</translation>
    </message>
    <message>
        <source>Synced at %1.</source>
        <translation>Zuletzt synchronisiert: %1.</translation>
    </message>
    <message>
        <source>Not synced yet.</source>
        <translation>Noch nicht synchronisiert.</translation>
    </message>
    <message>
        <source> %1 items of the server did not fit (at most %2 events and %3 alarms) and stay there.</source>
        <translation> %1 Einträge des Servers fanden keinen Platz (höchstens %2 Termine und %3 Alarme) und bleiben dort.</translation>
    </message>
    <message>
        <source> %1 items of other programs stay on the server as they are.</source>
        <translation> %1 Einträge anderer Programme bleiben unverändert auf dem Server.</translation>
    </message>
    <message>
        <source>The sync journal could not be read: %1.</source>
        <translation>Das Synchronisierungsprotokoll konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The sync journal could not be saved: %1.</source>
        <translation>Das Synchronisierungsprotokoll konnte nicht gespeichert werden: %1.</translation>
    </message>
    <message>
        <source>The events or alarms file cannot be saved now; nothing was synced.</source>
        <translation>Die Termin- oder Alarmdatei kann derzeit nicht gespeichert werden; es wurde nichts synchronisiert.</translation>
    </message>
    <message>
        <source>The server&apos;s list of changes could not be read.</source>
        <translation>Die Liste der Änderungen auf dem Server konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The server&apos;s items could not be read.</source>
        <translation>Die Einträge des Servers konnten nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>FileResult</name>
    <message>
        <source>&amp;Keep What Was Read</source>
        <translation>Gelesenes &amp;behalten</translation>
    </message>
    <message>
        <source>&amp;Leave File Alone</source>
        <translation>Datei &amp;unverändert lassen</translation>
    </message>
</context>
<context>
    <name>ICalImport</name>
    <message>
        <source>The file could not be opened: %1.</source>
        <translation>Die Datei konnte nicht geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>Die Datei konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>sie ist größer als %1 MiB</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>Dies ist keine iCalendar-Datei.</translation>
    </message>
    <message>
        <source>The iCalendar data in this file could not be read.</source>
        <translation>Die iCalendar-Daten in dieser Datei konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation>

Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>1 event was imported.</source>
        <translation>1 Termin wurde importiert.</translation>
    </message>
    <message>
        <source>%1 events were imported.</source>
        <translation>%1 Termine wurden importiert.</translation>
    </message>
    <message>
        <source>
%1 already present and not added again.</source>
        <translation>
%1 bereits vorhanden und nicht erneut hinzugefügt.</translation>
    </message>
    <message>
        <source>
%1 could not be added: the calendar holds at most %2 events.</source>
        <translation>
%1 konnten nicht hinzugefügt werden: Der Kalender fasst höchstens %2 Termine.</translation>
    </message>
</context>
<context>
    <name>MonthCalendar</name>
    <message>
        <source>Week %1</source>
        <translation>Woche %1</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>%1, today</source>
        <translation>%1, heute</translation>
    </message>
    <message>
        <source>%1, has events</source>
        <translation>%1, mit Terminen</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>month name, year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Calendar %1, %2</source>
        <translation>Kalender %1, %2</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>Tavrin Calendar is running, but this desktop has no notification area (system tray) for its date icons. The calendar lives in a panel&apos;s notification area; on GNOME, the AppIndicator extension provides one. Until there is one, start Tavrin Calendar again from the applications menu to show its calendar window.</source>
        <translation>Tavrin Calendar läuft, aber diese Arbeitsumgebung hat keinen Infobereich (System Tray) für seine Datumssymbole. Der Kalender wohnt im Infobereich einer Leiste; unter GNOME stellt die Erweiterung AppIndicator einen bereit. Solange es keinen gibt, starten Sie Tavrin Calendar erneut aus dem Anwendungsmenü, um sein Kalenderfenster zu zeigen.</translation>
    </message>
    <message>
        <source>Tavrin Calendar has no notification area</source>
        <translation>Tavrin Calendar hat keinen Infobereich</translation>
    </message>
</context>
<context>
    <name>OtherCalendars</name>
    <message>
        <source>Addresses starting with &quot;%1:&quot; cannot be read.</source>
        <translation>Adressen, die mit „%1:“ beginnen, können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The server holds no calendars with events for this user.</source>
        <translation>Der Server enthält für diesen Benutzer keine Kalender mit Terminen.</translation>
    </message>
    <message>
        <source>No calendars were found at this address.</source>
        <translation>Unter dieser Adresse wurden keine Kalender gefunden.</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>Dies ist keine iCalendar-Datei.</translation>
    </message>
    <message>
        <source>The calendar is larger than 50 MB.</source>
        <translation>Der Kalender ist größer als 50 MB.</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>Die Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file could not be read: it is not there.</source>
        <translation>Die Datei konnte nicht gelesen werden: Sie ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The file could not be read: it is not a regular file.</source>
        <translation>Die Datei konnte nicht gelesen werden: Sie ist keine normale Datei.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>Die Datei konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No answer within 30 seconds.</source>
        <translation>Keine Antwort innerhalb von 30 Sekunden.</translation>
    </message>
    <message>
        <source>Too many redirections (a redirect loop).</source>
        <translation>Zu viele Weiterleitungen (eine Weiterleitungsschleife).</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused: %1.</source>
        <translation>Das Zertifikat des Servers wurde abgelehnt: %1.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Der Server war nicht erreichbar.</translation>
    </message>
    <message>
        <source>Wrong user name or password (HTTP 401).</source>
        <translation>Falscher Benutzername oder falsches Passwort (HTTP 401).</translation>
    </message>
    <message>
        <source>The server asks for a user name and password (HTTP 401).</source>
        <translation>Der Server verlangt Benutzername und Passwort (HTTP 401).</translation>
    </message>
    <message>
        <source>Wrong user name or password, or no access to this calendar (HTTP 403).</source>
        <translation>Falscher Benutzername oder falsches Passwort, oder kein Zugriff auf diesen Kalender (HTTP 403).</translation>
    </message>
    <message>
        <source>The calendar was not found (HTTP %1).</source>
        <translation>Der Kalender wurde nicht gefunden (HTTP %1).</translation>
    </message>
    <message>
        <source>The server failed (HTTP %1).</source>
        <translation>Fehler auf dem Server (HTTP %1).</translation>
    </message>
    <message>
        <source>The server answered HTTP %1.</source>
        <translation>Der Server antwortete mit HTTP %1.</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS</source>
        <translation>Der Server leitete an eine Adresse ohne TLS weiter</translation>
    </message>
    <message>
        <source>The program&apos;s network plugin could not be loaded</source>
        <translation>Das Netzwerk-Plugin des Programms konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>OtherItemText</name>
    <message>
        <source>all day</source>
        <translation>ganztägig</translation>
    </message>
</context>
<context>
    <name>RecordCodec</name>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 alarms; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the alarms made in this session cannot be saved.</source>
        <translation>Die Datei „%1“ enthält mehr als %2 Alarme; nur die ersten %2 wurden geladen. Sie bleibt, wie sie ist, und wird nicht überschrieben: Änderungen der Alarme in dieser Sitzung können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>sound file name</source>
        <translation>Name der Tondatei</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 events; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the events made in this session cannot be saved.</source>
        <translation>Die Datei „%1“ enthält mehr als %2 Termine; nur die ersten %2 wurden geladen. Sie bleibt, wie sie ist, und wird nicht überschrieben: Änderungen der Termine in dieser Sitzung können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>event</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>The %1 is too long: it takes %2 bytes, and at most %3 bytes can be stored. Please shorten it.</source>
        <translation>Zu lang (%1): %2 Bytes, gespeichert werden können höchstens %3 Bytes. Bitte kürzen Sie den Text.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the %2 of %3 %4 takes %5 bytes, and at most %6 bytes can be stored. Please shorten it.</source>
        <translation>Die %1 wurden nicht gespeichert: %2 von %3 %4 hat %5 Bytes, gespeichert werden können höchstens %6 Bytes. Bitte kürzen Sie den Text.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be created (%2). Changes to the %3 cannot be saved.</source>
        <translation>Die Datei „%1“ konnte nicht angelegt werden (%2). Änderungen der %3 können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read (%2). It is left as it is and will not be overwritten: changes to the %3 made in this session cannot be saved. Check the file, then start the program again.</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden (%2). Sie bleibt, wie sie ist, und wird nicht überschrieben: Änderungen der %3 in dieser Sitzung können nicht gespeichert werden. Prüfen Sie die Datei und starten Sie das Programm dann erneut.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; could not be read when it was loaded, so it is not overwritten.</source>
        <translation>Die %1 wurden nicht gespeichert: Die Datei „%2“ konnte beim Laden nicht gelesen werden und wird darum nicht überschrieben.</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>ihr Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>The %1 could not be saved to &quot;%2&quot; (%3). The file keeps its previous contents.</source>
        <translation>Die %1 konnten nicht in „%2“ gespeichert werden (%3). Die Datei behält ihren bisherigen Inhalt.</translation>
    </message>
    <message>
        <source>there are too many copies of that day</source>
        <translation>es gibt zu viele Kopien von diesem Tag</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: no %2 could be read from it. </source>
        <translation>Die Datei „%1“ ist beschädigt: Es konnten keine %2 aus ihr gelesen werden. </translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: %2 could be read before the damage. </source>
        <translation>Die Datei „%1“ ist beschädigt: Vor der beschädigten Stelle konnten %2 gelesen werden. </translation>
    </message>
    <message>
        <source>A copy of it could not be made (%1), so it is left as it is and will not be overwritten: changes to the %2 made in this session cannot be saved.</source>
        <translation>Es konnte keine Kopie angelegt werden (%1); darum bleibt sie, wie sie ist, und wird nicht überschrieben: Änderungen der %2 in dieser Sitzung können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>A copy of the whole file is kept as &quot;%1&quot;. The file is left as it is and will not be overwritten: changes to the %2 cannot be saved until you choose.

&quot;Keep What Was Read&quot; starts a fresh file with %3. &quot;Leave File Alone&quot; keeps the file as it is, and changes to the %2 made in this session are not saved.</source>
        <translation>Eine Kopie der ganzen Datei liegt unter „%1“. Die Datei bleibt, wie sie ist, und wird nicht überschrieben: Änderungen der %2 können erst gespeichert werden, wenn Sie wählen.

„Gelesenes behalten“ beginnt eine neue Datei; sie enthält: %3. „Datei unverändert lassen“ lässt die Datei, wie sie ist, und Änderungen der %2 in dieser Sitzung werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>keine %1</translation>
    </message>
    <message>
        <source>the %1 read</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; is damaged, so it is not overwritten</source>
        <translation>Die %1 wurden nicht gespeichert: Die Datei „%2“ ist beschädigt und wird darum nicht überschrieben</translation>
    </message>
    <message>
        <source> until you choose &quot;Keep What Was Read&quot; in the message about it (shown at start-up)</source>
        <translation>, bis Sie in der Meldung dazu (beim Start gezeigt) „Gelesenes behalten“ wählen</translation>
    </message>
    <message>
        <source>. Your changes are kept until the program ends.</source>
        <translation>. Ihre Änderungen bleiben bis zum Ende des Programms erhalten.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; holds more %1 than were loaded, so it is not overwritten. Your changes are kept until the program ends.</source>
        <translation>Die %1 wurden nicht gespeichert: Die Datei „%2“ enthält mehr %1, als geladen wurden, und wird darum nicht überschrieben. Ihre Änderungen bleiben bis zum Ende des Programms erhalten.</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>the file could not be written in full</source>
        <translation>die Datei konnte nicht vollständig geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings could not be saved to &quot;%1&quot; (%2). The file keeps its previous contents; your changes stay in effect until the program ends.</source>
        <translation>Die Einstellungen konnten nicht in „%1“ gespeichert werden (%2). Die Datei behält ihren bisherigen Inhalt; Ihre Änderungen gelten bis zum Ende des Programms.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>its folder could not be created</source>
        <translation>ihr Ordner konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>StatusPanel</name>
    <message>
        <source>%1, %2</source>
        <comment>what a panel does, what it shows</comment>
        <translation>%1, %2</translation>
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
        <translation>Tavrin Calendar: Synchronisierung Ihrer Termine und Alarme</translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <source>Tavrin Calendar:  Click for Calendar, Double Click for Events.</source>
        <translation>Tavrin Calendar:  Klick zeigt den Kalender, Doppelklick die Termine.</translation>
    </message>
</context>
<context>
    <name>TrayDateIcons</name>
    <message>
        <source>Tavrin Calendar %1 (weekday)</source>
        <translation>Tavrin Calendar %1 (Wochentag)</translation>
    </message>
    <message>
        <source>Tavrin Calendar %1 (month)</source>
        <translation>Tavrin Calendar %1 (Monat)</translation>
    </message>
    <message>
        <source>Tavrin Calendar %1 (day)</source>
        <translation>Tavrin Calendar %1 (Tag)</translation>
    </message>
</context>
<context>
    <name>TrayTipText</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
</context>
<context>
    <name>WaveFileDialog</name>
    <message>
        <source>Select Wave File...</source>
        <translation>Wave-Datei auswählen...</translation>
    </message>
    <message>
        <source>Wave Files (*.wav)</source>
        <translation>Wave-Dateien (*.wav)</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Orvane&apos;s Web</source>
        <translation>Orvane im Web</translation>
    </message>
    <message>
        <source>Product&apos;s Web</source>
        <translation>Produkt im Web</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>OK!</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Nach &amp;Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Send Suggestions To:</source>
        <translation>Vorschläge an:</translation>
    </message>
    <message>
        <source>Technical Support:</source>
        <translation>Technische Unterstützung:</translation>
    </message>
    <message>
        <source>Visit Orvane on the Web:</source>
        <translation>Orvane im Web:</translation>
    </message>
    <message>
        <source>This program is freeware: use it and pass it on free of charge.</source>
        <translation>Dieses Programm ist Freeware: Sie dürfen es kostenlos nutzen und weitergeben.</translation>
    </message>
    <message>
        <source>Version v%1.%2%3 (Build %4)</source>
        <translation>Version v%1.%2%3 (Build %4)</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>%1&apos;s Web</source>
        <translation>%1 im Web</translation>
    </message>
</context>
<context>
    <name>frmAlarmSet</name>
    <message>
        <source>Daily Alarm Properties</source>
        <translation>Eigenschaften des täglichen Alarms</translation>
    </message>
    <message>
        <source>&amp;Alarm Status</source>
        <translation>&amp;Alarmstatus</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Uhrzeit</translation>
    </message>
    <message>
        <source>Days Of The Week</source>
        <translation>Wochentage</translation>
    </message>
    <message>
        <source>S&amp;unday</source>
        <translation>So&amp;nntag</translation>
    </message>
    <message>
        <source>Mo&amp;nday</source>
        <translation>&amp;Montag</translation>
    </message>
    <message>
        <source>Tu&amp;esday</source>
        <translation>&amp;Dienstag</translation>
    </message>
    <message>
        <source>&amp;Wednesday</source>
        <translation>M&amp;ittwoch</translation>
    </message>
    <message>
        <source>T&amp;hursday</source>
        <translation>Donne&amp;rstag</translation>
    </message>
    <message>
        <source>&amp;Friday</source>
        <translation>&amp;Freitag</translation>
    </message>
    <message>
        <source>&amp;Saturday</source>
        <translation>Samsta&amp;g</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>M&amp;eldung</translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation>Alarm&amp;ton</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Durchsuc&amp;hen...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Abs&amp;pielen</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation>Pfad der Tondatei</translation>
    </message>
</context>
<context>
    <name>frmCalAlarms</name>
    <message>
        <source>Daily Alarm Setup</source>
        <translation>Tägliche Alarme einrichten</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Sorry, but only 100 alarms are allowed.</source>
        <translation>Leider sind nur 100 Alarme möglich.</translation>
    </message>
    <message>
        <source> Your changes to the alarms stay in effect until the program ends; closing the alarm list again tries to save them again.</source>
        <translation> Ihre Änderungen der Alarme gelten bis zum Ende des Programms; wenn Sie die Alarmliste erneut schließen, wird wieder versucht, sie zu speichern.</translation>
    </message>
</context>
<context>
    <name>frmCalendarEntry</name>
    <message>
        <source>a calendar file</source>
        <translation>eine Kalenderdatei</translation>
    </message>
    <message>
        <source>a calendar feed</source>
        <translation>ein Kalender-Feed</translation>
    </message>
    <message>
        <source>a CalDAV server</source>
        <translation>ein CalDAV-Server</translation>
    </message>
    <message>
        <source>Add Calendar</source>
        <translation>Kalender hinzufügen</translation>
    </message>
    <message>
        <source>Calendar Properties</source>
        <translation>Kalendereigenschaften</translation>
    </message>
    <message>
        <source>https://, webcal:// or a file&apos;s path</source>
        <translation>https://, webcal:// oder der Pfad einer Datei</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>A&amp;ddress:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>No secret store is available: the password is kept only until the program ends.</source>
        <translation>Kein Passwortspeicher verfügbar: Das Passwort wird nur bis zum Programmende behalten.</translation>
    </message>
    <message>
        <source>Ca&amp;lendars found (tick the ones to show):</source>
        <translation>Gefundene &amp;Kalender (die anzuzeigenden ankreuzen):</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>C&amp;olour...</source>
        <translation>&amp;Farbe...</translation>
    </message>
    <message>
        <source>&amp;Reminders ring</source>
        <translation>&amp;Erinnerungen läuten</translation>
    </message>
    <message>
        <source> minutes</source>
        <translation> Minuten</translation>
    </message>
    <message>
        <source>Refresh &amp;every:</source>
        <translation>Akt&amp;ualisieren alle:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Type the address and choose Find.</source>
        <translation>Geben Sie die Adresse ein und wählen Sie „Suchen“.</translation>
    </message>
    <message>
        <source>The server asks for a user name and password.</source>
        <translation>Der Server verlangt Benutzername und Passwort.</translation>
    </message>
    <message>
        <source>Calendar File</source>
        <translation>Kalenderdatei</translation>
    </message>
    <message>
        <source>iCalendar Files (*.ics);;All Files (*)</source>
        <translation>iCalendar-Dateien (*.ics);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Calendar Colour</source>
        <translation>Kalenderfarbe</translation>
    </message>
    <message>
        <source>Looking at the address...</source>
        <translation>Die Adresse wird geprüft...</translation>
    </message>
    <message>
        <source>Nothing usable was found there.</source>
        <translation>Dort wurde nichts Verwendbares gefunden.</translation>
    </message>
    <message>
        <source>The server holds no calendar with events.</source>
        <translation>Der Server enthält keinen Kalender mit Terminen.</translation>
    </message>
    <message>
        <source>Found %1 with %2 calendar(s).</source>
        <translation>Gefunden: %1 mit %2 Kalender(n).</translation>
    </message>
    <message>
        <source>Found %1.</source>
        <translation>Gefunden: %1.</translation>
    </message>
    <message>
        <source>Calendars found</source>
        <translation>Gefundene Kalender</translation>
    </message>
    <message>
        <source>The chosen colour: %1</source>
        <translation>Gewählte Farbe: %1</translation>
    </message>
</context>
<context>
    <name>frmCustomColors</name>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Other Text</source>
        <translation>Anderer Text</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Title Background</source>
        <translation>Titelhintergrund</translation>
    </message>
    <message>
        <source>Customize Calendar Colors</source>
        <translation>Kalenderfarben anpassen</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmEventSet</name>
    <message>
        <source>Event Properties</source>
        <translation>Termineigenschaften</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>&amp;Datum</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Uhrzeit</translation>
    </message>
    <message>
        <source>&amp;Alarm</source>
        <translation>&amp;Alarm</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>D&amp;escription</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation>Alarm&amp;ton</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Durchsuc&amp;hen...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Abs&amp;pielen</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The %1 is too long to be saved: it takes %2 bytes, and at most %3 can be stored. Please shorten it.</source>
        <translation>Zu lang zum Speichern (%1): %2 Bytes, gespeichert werden können höchstens %3. Bitte kürzen Sie den Text.</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation>Pfad der Tondatei</translation>
    </message>
    <message>
        <source> Your changes are still in this window: Save tries again, Cancel drops them.</source>
        <translation> Ihre Änderungen stehen noch in diesem Fenster: „Speichern“ versucht es erneut, „Abbrechen“ verwirft sie.</translation>
    </message>
</context>
<context>
    <name>frmEvents</name>
    <message>
        <source> (Alarm)</source>
        <translation> (Alarm)</translation>
    </message>
    <message>
        <source>Events for</source>
        <translation>Termine am</translation>
    </message>
    <message>
        <source>Events For</source>
        <translation>Termine am</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Events for %1</source>
        <translation>Termine am %1</translation>
    </message>
    <message>
        <source>Sorry, but only %1 events are allowed.</source>
        <translation>Leider sind nur %1 Termine möglich.</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source> The event was not deleted.</source>
        <translation> Der Termin wurde nicht gelöscht.</translation>
    </message>
</context>
<context>
    <name>frmICalImport</name>
    <message>
        <source>iCalendar Files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>Import from iCalendar</source>
        <translation>Aus iCalendar importieren</translation>
    </message>
    <message>
        <source>Export to iCalendar</source>
        <translation>Nach iCalendar exportieren</translation>
    </message>
    <message>
        <source>Import from iCalendar: %1</source>
        <translation>Aus iCalendar importieren: %1</translation>
    </message>
    <message>
        <source>In &quot;%1&quot;:</source>
        <translation>In „%1“:</translation>
    </message>
    <message>
        <source>%1 yearly event (imported)</source>
        <translation>%1 jährlicher Termin (wird importiert)</translation>
    </message>
    <message>
        <source>%1 yearly events (imported)</source>
        <translation>%1 jährliche Termine (werden importiert)</translation>
    </message>
    <message>
        <source>%1 one-off event</source>
        <translation>%1 einmaliger Termin</translation>
    </message>
    <message>
        <source>%1 one-off events</source>
        <translation>%1 einmalige Termine</translation>
    </message>
    <message>
        <source>%1 item that repeats in another way (skipped)</source>
        <translation>%1 Eintrag, der sich anders wiederholt (übersprungen)</translation>
    </message>
    <message>
        <source>%1 items that repeat in other ways (skipped)</source>
        <translation>%1 Einträge, die sich anders wiederholen (übersprungen)</translation>
    </message>
    <message>
        <source>%1 to-do (skipped)</source>
        <translation>%1 Aufgabe (übersprungen)</translation>
    </message>
    <message>
        <source>%1 to-dos (skipped)</source>
        <translation>%1 Aufgaben (übersprungen)</translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long item (skipped)</source>
        <translation>%1 abgesagter, undatierter, textloser oder zu langer Eintrag (übersprungen)</translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long items (skipped)</source>
        <translation>%1 abgesagte, undatierte, textlose oder zu lange Einträge (übersprungen)</translation>
    </message>
    <message>
        <source>%1 item had an unknown time zone; its time was taken as local time</source>
        <translation>%1 Eintrag hatte eine unbekannte Zeitzone; seine Zeit wurde als Ortszeit genommen</translation>
    </message>
    <message>
        <source>%1 items had an unknown time zone; their times were taken as local times</source>
        <translation>%1 Einträge hatten eine unbekannte Zeitzone; ihre Zeiten wurden als Ortszeit genommen</translation>
    </message>
    <message>
        <source>Also import one-off events (they will repeat every year)</source>
        <translation>Auch einmalige Termine importieren (sie wiederholen sich dann jedes Jahr)</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>„%1“ wird gelesen...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be imported.
%2
Nothing was changed.</source>
        <translation>„%1“ konnte nicht importiert werden.
%2
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Show as &amp;another calendar</source>
        <translation>Als weiteren &amp;Kalender zeigen</translation>
    </message>
</context>
<context>
    <name>frmOtherCalendars</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Other Calendars</source>
        <translation>Andere Kalender</translation>
    </message>
    <message>
        <source>&amp;Calendars shown beside your own events:</source>
        <translation>&amp;Kalender, die neben Ihren eigenen Terminen erscheinen:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>No secret store is available: passwords are kept only until the program ends.</source>
        <translation>Kein Passwortspeicher verfügbar: Passwörter werden nur bis zum Programmende behalten.</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Refresh &amp;Now</source>
        <translation>&amp;Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Copy from %1</source>
        <translation>Kopie von %1</translation>
    </message>
    <message>
        <source>Not refreshed yet</source>
        <translation>Noch nicht aktualisiert</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>Refreshed %1</source>
        <translation>Aktualisiert %1</translation>
    </message>
    <message>
        <source>The refresh failed.</source>
        <translation>Die Aktualisierung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source> Showing the copy from %1.</source>
        <translation> Die Kopie von %1 wird angezeigt.</translation>
    </message>
    <message>
        <source> (1 item could not be read)</source>
        <translation> (1 Eintrag konnte nicht gelesen werden)</translation>
    </message>
    <message>
        <source> (%1 items could not be read)</source>
        <translation> (%1 Einträge konnten nicht gelesen werden)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>The settings file could not be written: %1 calendar(s) not added.</source>
        <translation>Die Einstellungsdatei konnte nicht geschrieben werden: %1 Kalender nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>The settings file could not be written: nothing was changed.</source>
        <translation>Die Einstellungsdatei konnte nicht geschrieben werden: Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The settings file could not be written: nothing was removed.</source>
        <translation>Die Einstellungsdatei konnte nicht geschrieben werden: Es wurde nichts entfernt.</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>&amp;Sync My Events and Alarms...</source>
        <translation>Meine Termine und &amp;Alarme synchronisieren...</translation>
    </message>
    <message>
        <source>Do not sync</source>
        <translation>Nicht synchronisieren</translation>
    </message>
    <message>
        <source>Sync My Events and Alarms</source>
        <translation>Meine Termine und Alarme synchronisieren</translation>
    </message>
    <message>
        <source>Keep your events and alarms the same as this calendar (on its server):</source>
        <translation>Ihre Termine und Alarme mit diesem Kalender (auf seinem Server) abgleichen:</translation>
    </message>
    <message>
        <source>The setting could not be saved.</source>
        <translation>Die Einstellung konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>frmOtherItem</name>
    <message>
        <source>Calendar:</source>
        <translation>Kalender:</translation>
    </message>
    <message>
        <source>When:</source>
        <translation>Wann:</translation>
    </message>
    <message>
        <source>Where:</source>
        <translation>Wo:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>frmTavCalAlarm</name>
    <message>
        <source>Alarm Information</source>
        <translation>Alarminformation</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Disable Alarm</source>
        <translation>Alarm &amp;deaktivieren</translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Schlummern</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>This alarm was changed or deleted after it rang, so there is nothing left to disable. Nothing was changed.</source>
        <translation>Dieser Alarm wurde nach dem Klingeln geändert oder gelöscht; es gibt also nichts mehr zu deaktivieren. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source> The alarm stays switched off until the program ends.</source>
        <translation> Der Alarm bleibt bis zum Ende des Programms ausgeschaltet.</translation>
    </message>
    <message>
        <source> The event&apos;s alarm stays switched off until the program ends.</source>
        <translation> Der Alarm des Termins bleibt bis zum Ende des Programms ausgeschaltet.</translation>
    </message>
    <message>
        <source>Tavrin Calendar Alarm</source>
        <translation>Tavrin Calendar – Alarm</translation>
    </message>
    <message>
        <source>Alarm message</source>
        <translation>Alarmnachricht</translation>
    </message>
</context>
<context>
    <name>frmTavCalMenu</name>
    <message>
        <source>Say the Time</source>
        <translation>&amp;Uhrzeit ansagen</translation>
    </message>
    <message>
        <source>Today&apos;s Events...</source>
        <translation>&amp;Heutige Termine...</translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation>&amp;Tägliche Alarme...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Exit &amp;&amp; Unload</source>
        <translation>&amp;Beenden &amp;&amp; entladen</translation>
    </message>
</context>
</TS>
