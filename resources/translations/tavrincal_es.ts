<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AlarmText</name>
    <message>
        <source>Su </source>
        <translation>do </translation>
    </message>
    <message>
        <source>M </source>
        <translation>lu </translation>
    </message>
    <message>
        <source>Tu </source>
        <translation>ma </translation>
    </message>
    <message>
        <source>W </source>
        <translation>mi </translation>
    </message>
    <message>
        <source>Th </source>
        <translation>ju </translation>
    </message>
    <message>
        <source>F </source>
        <translation>vi </translation>
    </message>
    <message>
        <source>Sa </source>
        <translation>sá </translation>
    </message>
    <message>
        <source> on </source>
        <translation> los </translation>
    </message>
    <message>
        <source>(No Sound)</source>
        <translation>(Sin sonido)</translation>
    </message>
    <message>
        <source> (Disabled)</source>
        <translation> (Desactivada)</translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation>%1 día</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 días</translation>
    </message>
    <message>
        <source>%1 hour</source>
        <translation>%1 hora</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 horas</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 minuto</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>Due at %1, %2 late</source>
        <translation>Prevista a las %1, %2 de retraso</translation>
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
        <translation>Desplazamiento de calendarios unido (clic para cambiar)</translation>
    </message>
    <message>
        <source>Independent Calendar Scrolling (Click to Change)</source>
        <translation>Desplazamiento de calendarios independiente (clic para cambiar)</translation>
    </message>
    <message>
        <source>Double Click on a Day to View Events</source>
        <translation>Doble clic en un día para ver sus eventos</translation>
    </message>
    <message>
        <source>Click here to goto Today</source>
        <translation>Haga clic aquí para ir a hoy</translation>
    </message>
    <message>
        <source>Go to today</source>
        <translation>Ir a hoy</translation>
    </message>
    <message>
        <source>Lock calendar scrolling</source>
        <translation>Unir el desplazamiento de los calendarios</translation>
    </message>
</context>
<context>
    <name>CalendarMenus</name>
    <message>
        <source>&amp;Main</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Say The Time</source>
        <translation>&amp;Decir la hora</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>&amp;Minimizar</translation>
    </message>
    <message>
        <source>Exit &amp;&amp; &amp;Unload</source>
        <translation>&amp;Salir y descargar</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>&amp;Export to iCalendar...</source>
        <translation>&amp;Exportar a iCalendar...</translation>
    </message>
    <message>
        <source>&amp;Import from iCalendar...</source>
        <translation>&amp;Importar desde iCalendar...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Show Day Of Week</source>
        <translation>Mostrar el &amp;día de la semana</translation>
    </message>
    <message>
        <source>Show Date</source>
        <translation>Mostrar la fec&amp;ha</translation>
    </message>
    <message>
        <source>Tray Icon Set</source>
        <translation>&amp;Juego de iconos de la bandeja</translation>
    </message>
    <message>
        <source>Black Standard</source>
        <translation>&amp;Negro estándar</translation>
    </message>
    <message>
        <source>White Standard</source>
        <translation>&amp;Blanco estándar</translation>
    </message>
    <message>
        <source>Custom ()</source>
        <translation>&amp;Personalizado ()</translation>
    </message>
    <message>
        <source>&amp;Reverse Icon Order</source>
        <translation>&amp;Invertir el orden de los iconos</translation>
    </message>
    <message>
        <source>Set Calendar Display Options...</source>
        <translation>&amp;Opciones de visualización del calendario...</translation>
    </message>
    <message>
        <source>Show &amp;Week Numbers</source>
        <translation>Mostrar los números de &amp;semana</translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation>&amp;Formatos</translation>
    </message>
    <message>
        <source>&amp;Desktop&apos;s Language and Formats</source>
        <translation>Idioma y formatos del &amp;escritorio</translation>
    </message>
    <message>
        <source>&amp;US Formats in English</source>
        <translation>Formatos de EE. &amp;UU. en inglés</translation>
    </message>
    <message>
        <source>&amp;24-Hour Clock</source>
        <translation>Reloj de &amp;24 horas</translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation>&amp;Alarmas diarias...</translation>
    </message>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation>&amp;Campanada horaria</translation>
    </message>
    <message>
        <source>Other &amp;Calendars...</source>
        <translation>Otros ca&amp;lendarios...</translation>
    </message>
</context>
<context>
    <name>ChimeMenu</name>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation>&amp;Campanada horaria</translation>
    </message>
    <message>
        <source>&amp;Dinky Chime</source>
        <translation>Campanada &amp;Dinky</translation>
    </message>
    <message>
        <source>&amp;Westminster Chime</source>
        <translation>Campanada de &amp;Westminster</translation>
    </message>
    <message>
        <source>&amp;Grandfather Clock Chime</source>
        <translation>Campanada de reloj de &amp;pie</translation>
    </message>
    <message>
        <source>&amp;Voice Chime</source>
        <translation>&amp;Voz</translation>
    </message>
    <message>
        <source>&amp;Custom...</source>
        <translation>Pe&amp;rsonalizada...</translation>
    </message>
    <message>
        <source>No Chime</source>
        <translation>Sin ca&amp;mpanada</translation>
    </message>
    <message>
        <source>&amp;Custom... (%1)</source>
        <translation>Pe&amp;rsonalizada... (%1)</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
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
        <translation>Sus eventos y alarmas no se sincronizan.</translation>
    </message>
    <message>
        <source>Sync failed: %1 Your changes wait and go out when the server answers.</source>
        <translation>La sincronización ha fallado: %1 Sus cambios quedan en espera y se enviarán cuando el servidor responda.</translation>
    </message>
    <message>
        <source>Synced at %1.</source>
        <translation>Sincronizado: %1.</translation>
    </message>
    <message>
        <source>Not synced yet.</source>
        <translation>Aún no sincronizado.</translation>
    </message>
    <message>
        <source> %1 items of the server did not fit (at most %2 events and %3 alarms) and stay there.</source>
        <translation> %1 elementos del servidor no cabían (como máximo %2 eventos y %3 alarmas) y se quedan allí.</translation>
    </message>
    <message>
        <source> %1 items of other programs stay on the server as they are.</source>
        <translation> %1 elementos de otros programas se quedan en el servidor tal como están.</translation>
    </message>
    <message>
        <source>The sync journal could not be read: %1.</source>
        <translation>No se pudo leer el registro de sincronización: %1.</translation>
    </message>
    <message>
        <source>The sync journal could not be saved: %1.</source>
        <translation>No se pudo guardar el registro de sincronización: %1.</translation>
    </message>
    <message>
        <source>The events or alarms file cannot be saved now; nothing was synced.</source>
        <translation>El archivo de eventos o de alarmas no se puede guardar ahora; no se sincronizó nada.</translation>
    </message>
    <message>
        <source>The server&apos;s list of changes could not be read.</source>
        <translation>No se pudo leer la lista de cambios del servidor.</translation>
    </message>
    <message>
        <source>The server&apos;s items could not be read.</source>
        <translation>No se pudieron leer los elementos del servidor.</translation>
    </message>
</context>
<context>
    <name>FileResult</name>
    <message>
        <source>&amp;Keep What Was Read</source>
        <translation>&amp;Conservar lo leído</translation>
    </message>
    <message>
        <source>&amp;Leave File Alone</source>
        <translation>&amp;Dejar el archivo como está</translation>
    </message>
</context>
<context>
    <name>ICalImport</name>
    <message>
        <source>The file could not be opened: %1.</source>
        <translation>No se pudo abrir el archivo: %1.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>No se pudo leer el archivo: %1.</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>ocupa más de %1 MiB</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>No es un archivo iCalendar.</translation>
    </message>
    <message>
        <source>The iCalendar data in this file could not be read.</source>
        <translation>No se pudieron leer los datos iCalendar de este archivo.</translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation>

No se importó nada.</translation>
    </message>
    <message>
        <source>1 event was imported.</source>
        <translation>Se importó 1 evento.</translation>
    </message>
    <message>
        <source>%1 events were imported.</source>
        <translation>Se importaron %1 eventos.</translation>
    </message>
    <message>
        <source>
%1 already present and not added again.</source>
        <translation>
%1 ya existían y no se añadieron de nuevo.</translation>
    </message>
    <message>
        <source>
%1 could not be added: the calendar holds at most %2 events.</source>
        <translation>
%1 no se pudieron añadir: el calendario admite como máximo %2 eventos.</translation>
    </message>
</context>
<context>
    <name>MonthCalendar</name>
    <message>
        <source>Week %1</source>
        <translation>Semana %1</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>%1, today</source>
        <translation>%1, hoy</translation>
    </message>
    <message>
        <source>%1, has events</source>
        <translation>%1, con eventos</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>month name, year</comment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Calendar %1, %2</source>
        <translation>Calendario %1, %2</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>Tavrin Calendar is running, but this desktop has no notification area (system tray) for its date icons. The calendar lives in a panel&apos;s notification area; on GNOME, the AppIndicator extension provides one. Until there is one, start Tavrin Calendar again from the applications menu to show its calendar window.</source>
        <translation>Tavrin Calendar se está ejecutando, pero este escritorio no tiene área de notificación (bandeja del sistema) para sus iconos de fecha. El calendario vive en el área de notificación de un panel; en GNOME, la extensión AppIndicator proporciona una. Mientras no haya ninguna, inicie Tavrin Calendar de nuevo desde el menú de aplicaciones para mostrar su ventana de calendario.</translation>
    </message>
    <message>
        <source>Tavrin Calendar has no notification area</source>
        <translation>Tavrin Calendar no tiene área de notificación</translation>
    </message>
</context>
<context>
    <name>OtherCalendars</name>
    <message>
        <source>Addresses starting with &quot;%1:&quot; cannot be read.</source>
        <translation>No se pueden leer las direcciones que empiezan por «%1:».</translation>
    </message>
    <message>
        <source>The server holds no calendars with events for this user.</source>
        <translation>El servidor no tiene calendarios con eventos para este usuario.</translation>
    </message>
    <message>
        <source>No calendars were found at this address.</source>
        <translation>No se encontraron calendarios en esta dirección.</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>No es un archivo iCalendar.</translation>
    </message>
    <message>
        <source>The calendar is larger than 50 MB.</source>
        <translation>El calendario ocupa más de 50 MB.</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>No se pudo leer el archivo.</translation>
    </message>
    <message>
        <source>The file could not be read: it is not there.</source>
        <translation>No se pudo leer el archivo: no existe.</translation>
    </message>
    <message>
        <source>The file could not be read: it is not a regular file.</source>
        <translation>No se pudo leer el archivo: no es un archivo normal.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>No se pudo leer el archivo: %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>No se pudo leer la respuesta del servidor.</translation>
    </message>
    <message>
        <source>No answer within 30 seconds.</source>
        <translation>Sin respuesta en 30 segundos.</translation>
    </message>
    <message>
        <source>Too many redirections (a redirect loop).</source>
        <translation>Demasiadas redirecciones (un bucle de redirección).</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused: %1.</source>
        <translation>Se rechazó el certificado del servidor: %1.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Detenido.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>No se pudo contactar con el servidor.</translation>
    </message>
    <message>
        <source>Wrong user name or password (HTTP 401).</source>
        <translation>Usuario o contraseña incorrectos (HTTP 401).</translation>
    </message>
    <message>
        <source>The server asks for a user name and password (HTTP 401).</source>
        <translation>El servidor pide usuario y contraseña (HTTP 401).</translation>
    </message>
    <message>
        <source>Wrong user name or password, or no access to this calendar (HTTP 403).</source>
        <translation>Usuario o contraseña incorrectos, o sin acceso a este calendario (HTTP 403).</translation>
    </message>
    <message>
        <source>The calendar was not found (HTTP %1).</source>
        <translation>No se encontró el calendario (HTTP %1).</translation>
    </message>
    <message>
        <source>The server failed (HTTP %1).</source>
        <translation>Error del servidor (HTTP %1).</translation>
    </message>
    <message>
        <source>The server answered HTTP %1.</source>
        <translation>El servidor respondió HTTP %1.</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS</source>
        <translation>El servidor redirigió a una dirección sin TLS</translation>
    </message>
    <message>
        <source>The program&apos;s network plugin could not be loaded</source>
        <translation>No se pudo cargar el complemento de red del programa</translation>
    </message>
</context>
<context>
    <name>OtherItemText</name>
    <message>
        <source>all day</source>
        <translation>todo el día</translation>
    </message>
</context>
<context>
    <name>RecordCodec</name>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 alarms; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the alarms made in this session cannot be saved.</source>
        <translation>El archivo «%1» contiene más de %2 alarmas; solo se cargaron las %2 primeras. Se deja como está y no se sobrescribirá: los cambios en las alarmas hechos en esta sesión no se pueden guardar.</translation>
    </message>
    <message>
        <source>message</source>
        <translation>mensaje</translation>
    </message>
    <message>
        <source>sound file name</source>
        <translation>nombre del archivo de sonido</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 events; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the events made in this session cannot be saved.</source>
        <translation>El archivo «%1» contiene más de %2 eventos; solo se cargaron los %2 primeros. Se deja como está y no se sobrescribirá: los cambios en los eventos hechos en esta sesión no se pueden guardar.</translation>
    </message>
    <message>
        <source>description</source>
        <translation>descripción</translation>
    </message>
    <message>
        <source>alarms</source>
        <translation>alarmas</translation>
    </message>
    <message>
        <source>alarm</source>
        <translation>alarma</translation>
    </message>
    <message>
        <source>events</source>
        <translation>eventos</translation>
    </message>
    <message>
        <source>event</source>
        <translation>evento</translation>
    </message>
    <message>
        <source>The %1 is too long: it takes %2 bytes, and at most %3 bytes can be stored. Please shorten it.</source>
        <translation>Demasiado largo (%1): ocupa %2 bytes y se pueden guardar como máximo %3 bytes. Acórtelo, por favor.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the %2 of %3 %4 takes %5 bytes, and at most %6 bytes can be stored. Please shorten it.</source>
        <translation>No se guardaron los datos de %1: el campo «%2» de %3 %4 ocupa %5 bytes y se pueden guardar como máximo %6 bytes. Acórtelo, por favor.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be created (%2). Changes to the %3 cannot be saved.</source>
        <translation>No se pudo crear el archivo «%1» (%2). Los cambios en %3 no se pueden guardar.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read (%2). It is left as it is and will not be overwritten: changes to the %3 made in this session cannot be saved. Check the file, then start the program again.</source>
        <translation>No se pudo leer el archivo «%1» (%2). Se deja como está y no se sobrescribirá: los cambios en %3 hechos en esta sesión no se pueden guardar. Compruebe el archivo y vuelva a iniciar el programa.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; could not be read when it was loaded, so it is not overwritten.</source>
        <translation>No se guardaron los datos de %1: el archivo «%2» no se pudo leer al cargarlo, así que no se sobrescribe.</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>no se pudo crear su carpeta</translation>
    </message>
    <message>
        <source>The %1 could not be saved to &quot;%2&quot; (%3). The file keeps its previous contents.</source>
        <translation>No se pudieron guardar los datos de %1 en «%2» (%3). El archivo conserva su contenido anterior.</translation>
    </message>
    <message>
        <source>there are too many copies of that day</source>
        <translation>hay demasiadas copias de ese día</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: no %2 could be read from it. </source>
        <translation>El archivo «%1» está dañado: no se pudieron leer %2 de él. </translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: %2 could be read before the damage. </source>
        <translation>El archivo «%1» está dañado: se pudieron leer %2 antes del daño. </translation>
    </message>
    <message>
        <source>A copy of it could not be made (%1), so it is left as it is and will not be overwritten: changes to the %2 made in this session cannot be saved.</source>
        <translation>No se pudo hacer una copia (%1), así que se deja como está y no se sobrescribirá: los cambios en %2 hechos en esta sesión no se pueden guardar.</translation>
    </message>
    <message>
        <source>A copy of the whole file is kept as &quot;%1&quot;. The file is left as it is and will not be overwritten: changes to the %2 cannot be saved until you choose.

&quot;Keep What Was Read&quot; starts a fresh file with %3. &quot;Leave File Alone&quot; keeps the file as it is, and changes to the %2 made in this session are not saved.</source>
        <translation>Se guarda una copia del archivo entero como «%1». El archivo se deja como está y no se sobrescribirá: los cambios en %2 no se pueden guardar hasta que elija.

«Conservar lo leído» empieza un archivo nuevo %3. «Dejar el archivo como está» lo conserva tal cual, y los cambios en %2 hechos en esta sesión no se guardan.</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>sin %1</translation>
    </message>
    <message>
        <source>the %1 read</source>
        <translation>con lo leído (%1)</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; is damaged, so it is not overwritten</source>
        <translation>No se guardaron los datos de %1: el archivo «%2» está dañado, así que no se sobrescribe</translation>
    </message>
    <message>
        <source> until you choose &quot;Keep What Was Read&quot; in the message about it (shown at start-up)</source>
        <translation> hasta que elija «Conservar lo leído» en el mensaje sobre él (mostrado al iniciar)</translation>
    </message>
    <message>
        <source>. Your changes are kept until the program ends.</source>
        <translation>. Sus cambios se conservan hasta que termine el programa.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; holds more %1 than were loaded, so it is not overwritten. Your changes are kept until the program ends.</source>
        <translation>No se guardaron los datos de %1: el archivo «%2» contiene más registros de %1 de los que se cargaron, así que no se sobrescribe. Sus cambios se conservan hasta que termine el programa.</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>the file could not be written in full</source>
        <translation>no se pudo escribir el archivo completo</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings could not be saved to &quot;%1&quot; (%2). The file keeps its previous contents; your changes stay in effect until the program ends.</source>
        <translation>No se pudo guardar la configuración en «%1» (%2). El archivo conserva su contenido anterior; sus cambios siguen vigentes hasta que termine el programa.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>its folder could not be created</source>
        <translation>no se pudo crear su carpeta</translation>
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
        <translation>Tavrin Calendar: sincronización de sus eventos y alarmas</translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <source>Tavrin Calendar:  Click for Calendar, Double Click for Events.</source>
        <translation>Tavrin Calendar:  clic para el calendario, doble clic para los eventos.</translation>
    </message>
</context>
<context>
    <name>TrayDateIcons</name>
    <message>
        <source>Tavrin Calendar %1 (weekday)</source>
        <translation>Tavrin Calendar %1 (día de la semana)</translation>
    </message>
    <message>
        <source>Tavrin Calendar %1 (month)</source>
        <translation>Tavrin Calendar %1 (mes)</translation>
    </message>
    <message>
        <source>Tavrin Calendar %1 (day)</source>
        <translation>Tavrin Calendar %1 (día)</translation>
    </message>
</context>
<context>
    <name>TrayTipText</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
</context>
<context>
    <name>WaveFileDialog</name>
    <message>
        <source>Select Wave File...</source>
        <translation>Seleccionar archivo WAV...</translation>
    </message>
    <message>
        <source>Wave Files (*.wav)</source>
        <translation>Archivos WAV (*.wav)</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Orvane&apos;s Web</source>
        <translation>Orvane en la Web</translation>
    </message>
    <message>
        <source>Product&apos;s Web</source>
        <translation>El producto en la Web</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>¡Aceptar!</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Buscar &amp;actualizaciones</translation>
    </message>
    <message>
        <source>Send Suggestions To:</source>
        <translation>Envíe sus sugerencias a:</translation>
    </message>
    <message>
        <source>Technical Support:</source>
        <translation>Soporte técnico:</translation>
    </message>
    <message>
        <source>Visit Orvane on the Web:</source>
        <translation>Orvane en la Web:</translation>
    </message>
    <message>
        <source>This program is freeware: use it and pass it on free of charge.</source>
        <translation>Este programa es gratuito: úselo y compártalo sin coste.</translation>
    </message>
    <message>
        <source>Version v%1.%2%3 (Build %4)</source>
        <translation>Versión v%1.%2%3 (compilación %4)</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>%1&apos;s Web</source>
        <translation>%1 en la Web</translation>
    </message>
</context>
<context>
    <name>frmAlarmSet</name>
    <message>
        <source>Daily Alarm Properties</source>
        <translation>Propiedades de la alarma diaria</translation>
    </message>
    <message>
        <source>&amp;Alarm Status</source>
        <translation>&amp;Estado de la alarma</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activada</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Hora</translation>
    </message>
    <message>
        <source>Days Of The Week</source>
        <translation>Días de la semana</translation>
    </message>
    <message>
        <source>S&amp;unday</source>
        <translation>&amp;Domingo</translation>
    </message>
    <message>
        <source>Mo&amp;nday</source>
        <translation>&amp;Lunes</translation>
    </message>
    <message>
        <source>Tu&amp;esday</source>
        <translation>&amp;Martes</translation>
    </message>
    <message>
        <source>&amp;Wednesday</source>
        <translation>M&amp;iércoles</translation>
    </message>
    <message>
        <source>T&amp;hursday</source>
        <translation>&amp;Jueves</translation>
    </message>
    <message>
        <source>&amp;Friday</source>
        <translation>&amp;Viernes</translation>
    </message>
    <message>
        <source>&amp;Saturday</source>
        <translation>&amp;Sábado</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>Me&amp;nsaje</translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation>Sonido de &amp;alarma</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>E&amp;xaminar...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>message</source>
        <translation>mensaje</translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation>ruta del archivo de sonido</translation>
    </message>
</context>
<context>
    <name>frmCalAlarms</name>
    <message>
        <source>Daily Alarm Setup</source>
        <translation>Configuración de alarmas diarias</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Sorry, but only 100 alarms are allowed.</source>
        <translation>Lo sentimos, solo se permiten 100 alarmas.</translation>
    </message>
    <message>
        <source> Your changes to the alarms stay in effect until the program ends; closing the alarm list again tries to save them again.</source>
        <translation> Sus cambios en las alarmas siguen vigentes hasta que termine el programa; al volver a cerrar la lista de alarmas se intenta guardarlos de nuevo.</translation>
    </message>
</context>
<context>
    <name>frmCalendarEntry</name>
    <message>
        <source>a calendar file</source>
        <translation>un archivo de calendario</translation>
    </message>
    <message>
        <source>a calendar feed</source>
        <translation>una fuente de calendario</translation>
    </message>
    <message>
        <source>a CalDAV server</source>
        <translation>un servidor CalDAV</translation>
    </message>
    <message>
        <source>Add Calendar</source>
        <translation>Añadir calendario</translation>
    </message>
    <message>
        <source>Calendar Properties</source>
        <translation>Propiedades del calendario</translation>
    </message>
    <message>
        <source>https://, webcal:// or a file&apos;s path</source>
        <translation>https://, webcal:// o la ruta de un archivo</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>E&amp;xaminar...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>A&amp;ddress:</source>
        <translation>&amp;Dirección:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Usuario:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source>No secret store is available: the password is kept only until the program ends.</source>
        <translation>No hay ningún depósito de claves: la contraseña solo se guarda hasta que se cierre el programa.</translation>
    </message>
    <message>
        <source>Ca&amp;lendars found (tick the ones to show):</source>
        <translation>Ca&amp;lendarios encontrados (marque los que quiera ver):</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>C&amp;olour...</source>
        <translation>C&amp;olor...</translation>
    </message>
    <message>
        <source>&amp;Reminders ring</source>
        <translation>Sonar los &amp;recordatorios</translation>
    </message>
    <message>
        <source> minutes</source>
        <translation> minutos</translation>
    </message>
    <message>
        <source>Refresh &amp;every:</source>
        <translation>Ac&amp;tualizar cada:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Type the address and choose Find.</source>
        <translation>Escriba la dirección y elija «Buscar».</translation>
    </message>
    <message>
        <source>The server asks for a user name and password.</source>
        <translation>El servidor pide usuario y contraseña.</translation>
    </message>
    <message>
        <source>Calendar File</source>
        <translation>Archivo de calendario</translation>
    </message>
    <message>
        <source>iCalendar Files (*.ics);;All Files (*)</source>
        <translation>Archivos iCalendar (*.ics);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Calendar Colour</source>
        <translation>Color del calendario</translation>
    </message>
    <message>
        <source>Looking at the address...</source>
        <translation>Examinando la dirección...</translation>
    </message>
    <message>
        <source>Nothing usable was found there.</source>
        <translation>No se encontró nada utilizable allí.</translation>
    </message>
    <message>
        <source>The server holds no calendar with events.</source>
        <translation>El servidor no tiene ningún calendario con eventos.</translation>
    </message>
    <message>
        <source>Found %1 with %2 calendar(s).</source>
        <translation>Encontrado: %1 con %2 calendario(s).</translation>
    </message>
    <message>
        <source>Found %1.</source>
        <translation>Encontrado: %1.</translation>
    </message>
    <message>
        <source>Calendars found</source>
        <translation>Calendarios encontrados</translation>
    </message>
    <message>
        <source>The chosen colour: %1</source>
        <translation>Color elegido: %1</translation>
    </message>
</context>
<context>
    <name>frmCustomColors</name>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Other Text</source>
        <translation>Otro texto</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Title Background</source>
        <translation>Fondo del título</translation>
    </message>
    <message>
        <source>Customize Calendar Colors</source>
        <translation>Personalizar los colores del calendario</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmEventSet</name>
    <message>
        <source>Event Properties</source>
        <translation>Propiedades del evento</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>&amp;Fecha</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Hora</translation>
    </message>
    <message>
        <source>&amp;Alarm</source>
        <translation>&amp;Alarma</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activada</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>D&amp;escription</source>
        <translation>&amp;Descripción</translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation>&amp;Sonido de alarma</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>E&amp;xaminar...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The %1 is too long to be saved: it takes %2 bytes, and at most %3 can be stored. Please shorten it.</source>
        <translation>Demasiado largo para guardarlo (%1): ocupa %2 bytes y se pueden guardar como máximo %3. Acórtelo, por favor.</translation>
    </message>
    <message>
        <source>description</source>
        <translation>descripción</translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation>ruta del archivo de sonido</translation>
    </message>
    <message>
        <source> Your changes are still in this window: Save tries again, Cancel drops them.</source>
        <translation> Sus cambios siguen en esta ventana: «Guardar» lo intenta de nuevo, «Cancelar» los descarta.</translation>
    </message>
</context>
<context>
    <name>frmEvents</name>
    <message>
        <source> (Alarm)</source>
        <translation> (Alarma)</translation>
    </message>
    <message>
        <source>Events for</source>
        <translation>Eventos del</translation>
    </message>
    <message>
        <source>Events For</source>
        <translation>Eventos del</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Events for %1</source>
        <translation>Eventos del %1</translation>
    </message>
    <message>
        <source>Sorry, but only %1 events are allowed.</source>
        <translation>Lo sentimos, solo se permiten %1 eventos.</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>¿Está seguro?</translation>
    </message>
    <message>
        <source> The event was not deleted.</source>
        <translation> El evento no se eliminó.</translation>
    </message>
</context>
<context>
    <name>frmICalImport</name>
    <message>
        <source>iCalendar Files (*.ics)</source>
        <translation>Archivos iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Import from iCalendar</source>
        <translation>Importar desde iCalendar</translation>
    </message>
    <message>
        <source>Export to iCalendar</source>
        <translation>Exportar a iCalendar</translation>
    </message>
    <message>
        <source>Import from iCalendar: %1</source>
        <translation>Importar desde iCalendar: %1</translation>
    </message>
    <message>
        <source>In &quot;%1&quot;:</source>
        <translation>En «%1»:</translation>
    </message>
    <message>
        <source>%1 yearly event (imported)</source>
        <translation>%1 evento anual (se importa)</translation>
    </message>
    <message>
        <source>%1 yearly events (imported)</source>
        <translation>%1 eventos anuales (se importan)</translation>
    </message>
    <message>
        <source>%1 one-off event</source>
        <translation>%1 evento único</translation>
    </message>
    <message>
        <source>%1 one-off events</source>
        <translation>%1 eventos únicos</translation>
    </message>
    <message>
        <source>%1 item that repeats in another way (skipped)</source>
        <translation>%1 elemento que se repite de otra forma (omitido)</translation>
    </message>
    <message>
        <source>%1 items that repeat in other ways (skipped)</source>
        <translation>%1 elementos que se repiten de otras formas (omitidos)</translation>
    </message>
    <message>
        <source>%1 to-do (skipped)</source>
        <translation>%1 tarea (omitida)</translation>
    </message>
    <message>
        <source>%1 to-dos (skipped)</source>
        <translation>%1 tareas (omitidas)</translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long item (skipped)</source>
        <translation>%1 elemento cancelado, sin fecha, sin texto o demasiado largo (omitido)</translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long items (skipped)</source>
        <translation>%1 elementos cancelados, sin fecha, sin texto o demasiado largos (omitidos)</translation>
    </message>
    <message>
        <source>%1 item had an unknown time zone; its time was taken as local time</source>
        <translation>%1 elemento tenía una zona horaria desconocida; su hora se tomó como hora local</translation>
    </message>
    <message>
        <source>%1 items had an unknown time zone; their times were taken as local times</source>
        <translation>%1 elementos tenían una zona horaria desconocida; sus horas se tomaron como hora local</translation>
    </message>
    <message>
        <source>Also import one-off events (they will repeat every year)</source>
        <translation>Importar también los eventos únicos (se repetirán cada año)</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>Leyendo «%1»...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be imported.
%2
Nothing was changed.</source>
        <translation>No se pudo importar «%1».
%2
No se cambió nada.</translation>
    </message>
    <message>
        <source>Show as &amp;another calendar</source>
        <translation>Mostrar como &amp;otro calendario</translation>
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
        <translation>Otros calendarios</translation>
    </message>
    <message>
        <source>&amp;Calendars shown beside your own events:</source>
        <translation>&amp;Calendarios mostrados junto a sus eventos:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>No secret store is available: passwords are kept only until the program ends.</source>
        <translation>No hay ningún depósito de claves: las contraseñas solo se guardan hasta que se cierre el programa.</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Añadir...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Editar...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>Refresh &amp;Now</source>
        <translation>Actualizar a&amp;hora</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Ce&amp;rrar</translation>
    </message>
    <message>
        <source>Copy from %1</source>
        <translation>Copia de %1</translation>
    </message>
    <message>
        <source>Not refreshed yet</source>
        <translation>Aún sin actualizar</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>Actualizando...</translation>
    </message>
    <message>
        <source>Refreshed %1</source>
        <translation>Actualizado %1</translation>
    </message>
    <message>
        <source>The refresh failed.</source>
        <translation>La actualización falló.</translation>
    </message>
    <message>
        <source> Showing the copy from %1.</source>
        <translation> Se muestra la copia de %1.</translation>
    </message>
    <message>
        <source> (1 item could not be read)</source>
        <translation> (no se pudo leer 1 elemento)</translation>
    </message>
    <message>
        <source> (%1 items could not be read)</source>
        <translation> (no se pudieron leer %1 elementos)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activados</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivados</translation>
    </message>
    <message>
        <source>The settings file could not be written: %1 calendar(s) not added.</source>
        <translation>No se pudo escribir el archivo de configuración: %1 calendario(s) sin añadir.</translation>
    </message>
    <message>
        <source>The settings file could not be written: nothing was changed.</source>
        <translation>No se pudo escribir el archivo de configuración: no se cambió nada.</translation>
    </message>
    <message>
        <source>The settings file could not be written: nothing was removed.</source>
        <translation>No se pudo escribir el archivo de configuración: no se quitó nada.</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>Calendarios</translation>
    </message>
    <message>
        <source>&amp;Sync My Events and Alarms...</source>
        <translation>&amp;Sincronizar mis eventos y alarmas...</translation>
    </message>
    <message>
        <source>Do not sync</source>
        <translation>No sincronizar</translation>
    </message>
    <message>
        <source>Sync My Events and Alarms</source>
        <translation>Sincronizar mis eventos y alarmas</translation>
    </message>
    <message>
        <source>Keep your events and alarms the same as this calendar (on its server):</source>
        <translation>Mantener sus eventos y alarmas iguales a los de este calendario (en su servidor):</translation>
    </message>
    <message>
        <source>The setting could not be saved.</source>
        <translation>No se pudo guardar el ajuste.</translation>
    </message>
</context>
<context>
    <name>frmOtherItem</name>
    <message>
        <source>Calendar:</source>
        <translation>Calendario:</translation>
    </message>
    <message>
        <source>When:</source>
        <translation>Cuándo:</translation>
    </message>
    <message>
        <source>Where:</source>
        <translation>Dónde:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>frmTavCalAlarm</name>
    <message>
        <source>Alarm Information</source>
        <translation>Información de la alarma</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Disable Alarm</source>
        <translation>&amp;Desactivar alarma</translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Posponer</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>This alarm was changed or deleted after it rang, so there is nothing left to disable. Nothing was changed.</source>
        <translation>Esta alarma se cambió o se eliminó después de sonar, así que no queda nada que desactivar. No se cambió nada.</translation>
    </message>
    <message>
        <source> The alarm stays switched off until the program ends.</source>
        <translation> La alarma sigue desactivada hasta que termine el programa.</translation>
    </message>
    <message>
        <source> The event&apos;s alarm stays switched off until the program ends.</source>
        <translation> La alarma del evento sigue desactivada hasta que termine el programa.</translation>
    </message>
    <message>
        <source>Tavrin Calendar Alarm</source>
        <translation>Alarma de Tavrin Calendar</translation>
    </message>
    <message>
        <source>Alarm message</source>
        <translation>Mensaje de la alarma</translation>
    </message>
</context>
<context>
    <name>frmTavCalMenu</name>
    <message>
        <source>Say the Time</source>
        <translation>&amp;Decir la hora</translation>
    </message>
    <message>
        <source>Today&apos;s Events...</source>
        <translation>&amp;Eventos de hoy...</translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation>&amp;Alarmas diarias...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>Exit &amp;&amp; Unload</source>
        <translation>&amp;Salir y descargar</translation>
    </message>
</context>
</TS>
