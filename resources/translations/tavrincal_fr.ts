<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AlarmText</name>
    <message>
        <source>Su </source>
        <translation>di </translation>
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
        <translation>me </translation>
    </message>
    <message>
        <source>Th </source>
        <translation>je </translation>
    </message>
    <message>
        <source>F </source>
        <translation>ve </translation>
    </message>
    <message>
        <source>Sa </source>
        <translation>sa </translation>
    </message>
    <message>
        <source> on </source>
        <translation> le </translation>
    </message>
    <message>
        <source>(No Sound)</source>
        <translation>(Sans son)</translation>
    </message>
    <message>
        <source> (Disabled)</source>
        <translation> (Désactivée)</translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation>%1 jour</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 jours</translation>
    </message>
    <message>
        <source>%1 hour</source>
        <translation>%1 heure</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 heures</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>Due at %1, %2 late</source>
        <translation>Prévue à %1, %2 de retard</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1 : %2, %3</translation>
    </message>
</context>
<context>
    <name>CalendarGrid</name>
    <message>
        <source>Locked Calendar Scrolling (Click to Change)</source>
        <translation>Défilement des calendriers lié (cliquer pour changer)</translation>
    </message>
    <message>
        <source>Independent Calendar Scrolling (Click to Change)</source>
        <translation>Défilement des calendriers indépendant (cliquer pour changer)</translation>
    </message>
    <message>
        <source>Double Click on a Day to View Events</source>
        <translation>Double-cliquez sur un jour pour voir ses événements</translation>
    </message>
    <message>
        <source>Click here to goto Today</source>
        <translation>Cliquez ici pour revenir à aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Go to today</source>
        <translation>Aller à aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Lock calendar scrolling</source>
        <translation>Lier le défilement des calendriers</translation>
    </message>
</context>
<context>
    <name>CalendarMenus</name>
    <message>
        <source>&amp;Main</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Say The Time</source>
        <translation>&amp;Dire l&apos;heure</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>&amp;Réduire</translation>
    </message>
    <message>
        <source>Exit &amp;&amp; &amp;Unload</source>
        <translation>&amp;Quitter &amp;&amp; décharger</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Export to iCalendar...</source>
        <translation>&amp;Exporter vers iCalendar...</translation>
    </message>
    <message>
        <source>&amp;Import from iCalendar...</source>
        <translation>&amp;Importer depuis iCalendar...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Show Day Of Week</source>
        <translation>Afficher le &amp;jour de la semaine</translation>
    </message>
    <message>
        <source>Show Date</source>
        <translation>Afficher la &amp;date</translation>
    </message>
    <message>
        <source>Tray Icon Set</source>
        <translation>Jeu d&apos;icônes de la &amp;zone de notification</translation>
    </message>
    <message>
        <source>Black Standard</source>
        <translation>&amp;Noir standard</translation>
    </message>
    <message>
        <source>White Standard</source>
        <translation>&amp;Blanc standard</translation>
    </message>
    <message>
        <source>Custom ()</source>
        <translation>&amp;Personnalisé ()</translation>
    </message>
    <message>
        <source>&amp;Reverse Icon Order</source>
        <translation>&amp;Inverser l&apos;ordre des icônes</translation>
    </message>
    <message>
        <source>Set Calendar Display Options...</source>
        <translation>&amp;Options d&apos;affichage du calendrier...</translation>
    </message>
    <message>
        <source>Show &amp;Week Numbers</source>
        <translation>Afficher les numéros de &amp;semaine</translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation>&amp;Formats</translation>
    </message>
    <message>
        <source>&amp;Desktop&apos;s Language and Formats</source>
        <translation>Langue et formats du &amp;bureau</translation>
    </message>
    <message>
        <source>&amp;US Formats in English</source>
        <translation>Formats &amp;américains en anglais</translation>
    </message>
    <message>
        <source>&amp;24-Hour Clock</source>
        <translation>Horloge sur &amp;24 heures</translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation>&amp;Alarmes quotidiennes...</translation>
    </message>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation>&amp;Carillon horaire</translation>
    </message>
    <message>
        <source>Other &amp;Calendars...</source>
        <translation>A&amp;utres calendriers...</translation>
    </message>
</context>
<context>
    <name>ChimeMenu</name>
    <message>
        <source>&amp;Hourly Chime</source>
        <translation>&amp;Carillon horaire</translation>
    </message>
    <message>
        <source>&amp;Dinky Chime</source>
        <translation>Carillon &amp;Dinky</translation>
    </message>
    <message>
        <source>&amp;Westminster Chime</source>
        <translation>Carillon de &amp;Westminster</translation>
    </message>
    <message>
        <source>&amp;Grandfather Clock Chime</source>
        <translation>Carillon d&apos;&amp;horloge comtoise</translation>
    </message>
    <message>
        <source>&amp;Voice Chime</source>
        <translation>&amp;Voix</translation>
    </message>
    <message>
        <source>&amp;Custom...</source>
        <translation>P&amp;ersonnalisé...</translation>
    </message>
    <message>
        <source>No Chime</source>
        <translation>&amp;Pas de carillon</translation>
    </message>
    <message>
        <source>&amp;Custom... (%1)</source>
        <translation>P&amp;ersonnalisé... (%1)</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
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
        <translation>Vos événements et alarmes ne sont pas synchronisés.</translation>
    </message>
    <message>
        <source>Sync failed: %1 Your changes wait and go out when the server answers.</source>
        <translation>La synchronisation a échoué : %1 Vos modifications sont en attente et seront envoyées dès que le serveur répondra.</translation>
    </message>
    <message>
        <source>Synced at %1.</source>
        <translation>Synchronisé à %1.</translation>
    </message>
    <message>
        <source>Not synced yet.</source>
        <translation>Pas encore synchronisé.</translation>
    </message>
    <message>
        <source> %1 items of the server did not fit (at most %2 events and %3 alarms) and stay there.</source>
        <translation> %1 éléments du serveur n&apos;ont pas trouvé de place (au plus %2 événements et %3 alarmes) et y restent.</translation>
    </message>
    <message>
        <source> %1 items of other programs stay on the server as they are.</source>
        <translation> %1 éléments d&apos;autres programmes restent tels quels sur le serveur.</translation>
    </message>
    <message>
        <source>The sync journal could not be read: %1.</source>
        <translation>Le journal de synchronisation n&apos;a pas pu être lu : %1.</translation>
    </message>
    <message>
        <source>The sync journal could not be saved: %1.</source>
        <translation>Le journal de synchronisation n&apos;a pas pu être enregistré : %1.</translation>
    </message>
    <message>
        <source>The events or alarms file cannot be saved now; nothing was synced.</source>
        <translation>Le fichier des événements ou des alarmes ne peut pas être enregistré pour le moment ; rien n&apos;a été synchronisé.</translation>
    </message>
    <message>
        <source>The server&apos;s list of changes could not be read.</source>
        <translation>La liste des modifications du serveur n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>The server&apos;s items could not be read.</source>
        <translation>Les éléments du serveur n&apos;ont pas pu être lus.</translation>
    </message>
</context>
<context>
    <name>FileResult</name>
    <message>
        <source>&amp;Keep What Was Read</source>
        <translation>&amp;Garder ce qui a été lu</translation>
    </message>
    <message>
        <source>&amp;Leave File Alone</source>
        <translation>&amp;Laisser le fichier tel quel</translation>
    </message>
</context>
<context>
    <name>ICalImport</name>
    <message>
        <source>The file could not be opened: %1.</source>
        <translation>Le fichier n&apos;a pas pu être ouvert : %1.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>Le fichier n&apos;a pas pu être lu : %1.</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>il dépasse %1 Mio</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>Ce n&apos;est pas un fichier iCalendar.</translation>
    </message>
    <message>
        <source>The iCalendar data in this file could not be read.</source>
        <translation>Les données iCalendar de ce fichier n&apos;ont pas pu être lues.</translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation>

Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>1 event was imported.</source>
        <translation>1 événement a été importé.</translation>
    </message>
    <message>
        <source>%1 events were imported.</source>
        <translation>%1 événements ont été importés.</translation>
    </message>
    <message>
        <source>
%1 already present and not added again.</source>
        <translation>
%1 déjà présents et non ajoutés une seconde fois.</translation>
    </message>
    <message>
        <source>
%1 could not be added: the calendar holds at most %2 events.</source>
        <translation>
%1 n&apos;ont pas pu être ajoutés : le calendrier contient au plus %2 événements.</translation>
    </message>
</context>
<context>
    <name>MonthCalendar</name>
    <message>
        <source>Week %1</source>
        <translation>Semaine %1</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mois précédent</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mois suivant</translation>
    </message>
    <message>
        <source>%1, today</source>
        <translation>%1, aujourd&apos;hui</translation>
    </message>
    <message>
        <source>%1, has events</source>
        <translation>%1, avec des événements</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>month name, year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Calendar %1, %2</source>
        <translation>Calendrier %1, %2</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>Tavrin Calendar is running, but this desktop has no notification area (system tray) for its date icons. The calendar lives in a panel&apos;s notification area; on GNOME, the AppIndicator extension provides one. Until there is one, start Tavrin Calendar again from the applications menu to show its calendar window.</source>
        <translation>Tavrin Calendar est lancé, mais ce bureau n&apos;a pas de zone de notification (barre d&apos;état système) pour ses icônes de date. Le calendrier vit dans la zone de notification d&apos;un tableau de bord ; sous GNOME, l&apos;extension AppIndicator en fournit une. En attendant, relancez Tavrin Calendar depuis le menu des applications pour afficher sa fenêtre de calendrier.</translation>
    </message>
    <message>
        <source>Tavrin Calendar has no notification area</source>
        <translation>Tavrin Calendar n&apos;a pas de zone de notification</translation>
    </message>
</context>
<context>
    <name>OtherCalendars</name>
    <message>
        <source>Addresses starting with &quot;%1:&quot; cannot be read.</source>
        <translation>Les adresses commençant par « %1: » ne peuvent pas être lues.</translation>
    </message>
    <message>
        <source>The server holds no calendars with events for this user.</source>
        <translation>Le serveur ne contient aucun calendrier avec des événements pour cet utilisateur.</translation>
    </message>
    <message>
        <source>No calendars were found at this address.</source>
        <translation>Aucun calendrier n&apos;a été trouvé à cette adresse.</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>Ce n&apos;est pas un fichier iCalendar.</translation>
    </message>
    <message>
        <source>The calendar is larger than 50 MB.</source>
        <translation>Le calendrier dépasse 50 Mo.</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>Le fichier n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>The file could not be read: it is not there.</source>
        <translation>Le fichier n&apos;a pas pu être lu : il n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The file could not be read: it is not a regular file.</source>
        <translation>Le fichier n&apos;a pas pu être lu : ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>Le fichier n&apos;a pas pu être lu : %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>La réponse du serveur n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>No answer within 30 seconds.</source>
        <translation>Aucune réponse en 30 secondes.</translation>
    </message>
    <message>
        <source>Too many redirections (a redirect loop).</source>
        <translation>Trop de redirections (une boucle de redirection).</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused: %1.</source>
        <translation>Le certificat du serveur a été refusé : %1.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Arrêté.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Le serveur n&apos;a pas pu être joint.</translation>
    </message>
    <message>
        <source>Wrong user name or password (HTTP 401).</source>
        <translation>Nom d&apos;utilisateur ou mot de passe incorrect (HTTP 401).</translation>
    </message>
    <message>
        <source>The server asks for a user name and password (HTTP 401).</source>
        <translation>Le serveur demande un nom d&apos;utilisateur et un mot de passe (HTTP 401).</translation>
    </message>
    <message>
        <source>Wrong user name or password, or no access to this calendar (HTTP 403).</source>
        <translation>Nom d&apos;utilisateur ou mot de passe incorrect, ou pas d&apos;accès à ce calendrier (HTTP 403).</translation>
    </message>
    <message>
        <source>The calendar was not found (HTTP %1).</source>
        <translation>Le calendrier est introuvable (HTTP %1).</translation>
    </message>
    <message>
        <source>The server failed (HTTP %1).</source>
        <translation>Le serveur a échoué (HTTP %1).</translation>
    </message>
    <message>
        <source>The server answered HTTP %1.</source>
        <translation>Le serveur a répondu HTTP %1.</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS</source>
        <translation>Le serveur a redirigé vers une adresse sans TLS</translation>
    </message>
    <message>
        <source>The program&apos;s network plugin could not be loaded</source>
        <translation>Le module réseau du programme n&apos;a pas pu être chargé</translation>
    </message>
</context>
<context>
    <name>OtherItemText</name>
    <message>
        <source>all day</source>
        <translation>toute la journée</translation>
    </message>
</context>
<context>
    <name>RecordCodec</name>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 alarms; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the alarms made in this session cannot be saved.</source>
        <translation>Le fichier « %1 » contient plus de %2 alarmes ; seules les %2 premières ont été chargées. Il est laissé tel quel et ne sera pas écrasé : les modifications des alarmes faites pendant cette session ne peuvent pas être enregistrées.</translation>
    </message>
    <message>
        <source>message</source>
        <translation>message</translation>
    </message>
    <message>
        <source>sound file name</source>
        <translation>nom du fichier son</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds more than %2 events; only the first %2 were loaded. It is left as it is and will not be overwritten: changes to the events made in this session cannot be saved.</source>
        <translation>Le fichier « %1 » contient plus de %2 événements ; seuls les %2 premiers ont été chargés. Il est laissé tel quel et ne sera pas écrasé : les modifications des événements faites pendant cette session ne peuvent pas être enregistrées.</translation>
    </message>
    <message>
        <source>description</source>
        <translation>description</translation>
    </message>
    <message>
        <source>alarms</source>
        <translation>alarmes</translation>
    </message>
    <message>
        <source>alarm</source>
        <translation>alarme</translation>
    </message>
    <message>
        <source>events</source>
        <translation>événements</translation>
    </message>
    <message>
        <source>event</source>
        <translation>événement</translation>
    </message>
    <message>
        <source>The %1 is too long: it takes %2 bytes, and at most %3 bytes can be stored. Please shorten it.</source>
        <translation>Trop long (%1) : %2 octets, alors qu&apos;au plus %3 octets peuvent être enregistrés. Veuillez le raccourcir.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the %2 of %3 %4 takes %5 bytes, and at most %6 bytes can be stored. Please shorten it.</source>
        <translation>Enregistrement des %1 impossible : le champ « %2 » de %3 %4 fait %5 octets, alors qu&apos;au plus %6 octets peuvent être enregistrés. Veuillez le raccourcir.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be created (%2). Changes to the %3 cannot be saved.</source>
        <translation>Le fichier « %1 » n&apos;a pas pu être créé (%2). Les modifications des %3 ne peuvent pas être enregistrées.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read (%2). It is left as it is and will not be overwritten: changes to the %3 made in this session cannot be saved. Check the file, then start the program again.</source>
        <translation>Le fichier « %1 » n&apos;a pas pu être lu (%2). Il est laissé tel quel et ne sera pas écrasé : les modifications des %3 faites pendant cette session ne peuvent pas être enregistrées. Vérifiez le fichier, puis relancez le programme.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; could not be read when it was loaded, so it is not overwritten.</source>
        <translation>Enregistrement des %1 impossible : le fichier « %2 » n&apos;a pas pu être lu au chargement, il n&apos;est donc pas écrasé.</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>son dossier n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>The %1 could not be saved to &quot;%2&quot; (%3). The file keeps its previous contents.</source>
        <translation>Impossible d&apos;enregistrer les données (%1) dans « %2 » (%3). Le fichier garde son contenu précédent.</translation>
    </message>
    <message>
        <source>there are too many copies of that day</source>
        <translation>il y a trop de copies de ce jour</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: no %2 could be read from it. </source>
        <translation>Le fichier « %1 » est endommagé : impossible d&apos;y lire des %2. </translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: %2 could be read before the damage. </source>
        <translation>Le fichier « %1 » est endommagé : lecture réussie de %2 avant la partie endommagée. </translation>
    </message>
    <message>
        <source>A copy of it could not be made (%1), so it is left as it is and will not be overwritten: changes to the %2 made in this session cannot be saved.</source>
        <translation>Sa copie n&apos;a pas pu être faite (%1) ; il est donc laissé tel quel et ne sera pas écrasé : les modifications des %2 faites pendant cette session ne peuvent pas être enregistrées.</translation>
    </message>
    <message>
        <source>A copy of the whole file is kept as &quot;%1&quot;. The file is left as it is and will not be overwritten: changes to the %2 cannot be saved until you choose.

&quot;Keep What Was Read&quot; starts a fresh file with %3. &quot;Leave File Alone&quot; keeps the file as it is, and changes to the %2 made in this session are not saved.</source>
        <translation>Une copie du fichier entier est gardée sous « %1 ». Le fichier est laissé tel quel et ne sera pas écrasé : les modifications des %2 ne peuvent pas être enregistrées tant que vous n&apos;avez pas choisi.

« Garder ce qui a été lu » crée un nouveau fichier %3. « Laisser le fichier tel quel » le garde tel quel, et les modifications des %2 faites pendant cette session ne sont pas enregistrées.</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>sans aucun élément (%1)</translation>
    </message>
    <message>
        <source>the %1 read</source>
        <translation>avec les éléments lus (%1)</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; is damaged, so it is not overwritten</source>
        <translation>Enregistrement des %1 impossible : le fichier « %2 » est endommagé, il n&apos;est donc pas écrasé</translation>
    </message>
    <message>
        <source> until you choose &quot;Keep What Was Read&quot; in the message about it (shown at start-up)</source>
        <translation> tant que vous n&apos;avez pas choisi « Garder ce qui a été lu » dans le message à son sujet (affiché au démarrage)</translation>
    </message>
    <message>
        <source>. Your changes are kept until the program ends.</source>
        <translation>. Vos modifications sont gardées jusqu&apos;à la fin du programme.</translation>
    </message>
    <message>
        <source>The %1 were not saved: the file &quot;%2&quot; holds more %1 than were loaded, so it is not overwritten. Your changes are kept until the program ends.</source>
        <translation>Enregistrement des %1 impossible : le fichier « %2 » contient plus de %1 qu&apos;il n&apos;en a été chargé, il n&apos;est donc pas écrasé. Vos modifications sont gardées jusqu&apos;à la fin du programme.</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file could not be written in full</source>
        <translation>le fichier n&apos;a pas pu être écrit en entier</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings could not be saved to &quot;%1&quot; (%2). The file keeps its previous contents; your changes stay in effect until the program ends.</source>
        <translation>Les réglages n&apos;ont pas pu être enregistrés dans « %1 » (%2). Le fichier garde son contenu précédent ; vos modifications restent en vigueur jusqu&apos;à la fin du programme.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>its folder could not be created</source>
        <translation>son dossier n&apos;a pas pu être créé</translation>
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
        <translation>Tavrin Calendar : %1</translation>
    </message>
    <message>
        <source>Tavrin Calendar: sync of your events and alarms</source>
        <translation>Tavrin Calendar : synchronisation de vos événements et alarmes</translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <source>Tavrin Calendar:  Click for Calendar, Double Click for Events.</source>
        <translation>Tavrin Calendar :  clic pour le calendrier, double-clic pour les événements.</translation>
    </message>
</context>
<context>
    <name>TrayDateIcons</name>
    <message>
        <source>Tavrin Calendar %1 (weekday)</source>
        <translation>Tavrin Calendar %1 (jour de la semaine)</translation>
    </message>
    <message>
        <source>Tavrin Calendar %1 (month)</source>
        <translation>Tavrin Calendar %1 (mois)</translation>
    </message>
    <message>
        <source>Tavrin Calendar %1 (day)</source>
        <translation>Tavrin Calendar %1 (jour)</translation>
    </message>
</context>
<context>
    <name>TrayTipText</name>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
</context>
<context>
    <name>WaveFileDialog</name>
    <message>
        <source>Select Wave File...</source>
        <translation>Choisir un fichier WAV...</translation>
    </message>
    <message>
        <source>Wave Files (*.wav)</source>
        <translation>Fichiers WAV (*.wav)</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Orvane&apos;s Web</source>
        <translation>Orvane sur le Web</translation>
    </message>
    <message>
        <source>Product&apos;s Web</source>
        <translation>Le produit sur le Web</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>OK !</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Rechercher des &amp;mises à jour</translation>
    </message>
    <message>
        <source>Send Suggestions To:</source>
        <translation>Envoyez vos suggestions à :</translation>
    </message>
    <message>
        <source>Technical Support:</source>
        <translation>Assistance technique :</translation>
    </message>
    <message>
        <source>Visit Orvane on the Web:</source>
        <translation>Orvane sur le Web :</translation>
    </message>
    <message>
        <source>This program is freeware: use it and pass it on free of charge.</source>
        <translation>Ce programme est un gratuiciel : utilisez-le et diffusez-le gratuitement.</translation>
    </message>
    <message>
        <source>Version v%1.%2%3 (Build %4)</source>
        <translation>Version v%1.%2%3 (build %4)</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>%1&apos;s Web</source>
        <translation>%1 sur le Web</translation>
    </message>
</context>
<context>
    <name>frmAlarmSet</name>
    <message>
        <source>Daily Alarm Properties</source>
        <translation>Propriétés de l&apos;alarme quotidienne</translation>
    </message>
    <message>
        <source>&amp;Alarm Status</source>
        <translation>É&amp;tat de l&apos;alarme</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activée</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Heure</translation>
    </message>
    <message>
        <source>Days Of The Week</source>
        <translation>Jours de la semaine</translation>
    </message>
    <message>
        <source>S&amp;unday</source>
        <translation>&amp;Dimanche</translation>
    </message>
    <message>
        <source>Mo&amp;nday</source>
        <translation>&amp;Lundi</translation>
    </message>
    <message>
        <source>Tu&amp;esday</source>
        <translation>&amp;Mardi</translation>
    </message>
    <message>
        <source>&amp;Wednesday</source>
        <translation>Me&amp;rcredi</translation>
    </message>
    <message>
        <source>T&amp;hursday</source>
        <translation>&amp;Jeudi</translation>
    </message>
    <message>
        <source>&amp;Friday</source>
        <translation>&amp;Vendredi</translation>
    </message>
    <message>
        <source>&amp;Saturday</source>
        <translation>&amp;Samedi</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>Messa&amp;ge</translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation>S&amp;on de l&apos;alarme</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>É&amp;couter</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>E&amp;nregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>message</source>
        <translation>message</translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation>chemin du fichier son</translation>
    </message>
</context>
<context>
    <name>frmCalAlarms</name>
    <message>
        <source>Daily Alarm Setup</source>
        <translation>Configuration des alarmes quotidiennes</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Sorry, but only 100 alarms are allowed.</source>
        <translation>Désolé, seules 100 alarmes sont possibles.</translation>
    </message>
    <message>
        <source> Your changes to the alarms stay in effect until the program ends; closing the alarm list again tries to save them again.</source>
        <translation> Vos modifications des alarmes restent en vigueur jusqu&apos;à la fin du programme ; refermer la liste des alarmes tente à nouveau de les enregistrer.</translation>
    </message>
</context>
<context>
    <name>frmCalendarEntry</name>
    <message>
        <source>a calendar file</source>
        <translation>un fichier de calendrier</translation>
    </message>
    <message>
        <source>a calendar feed</source>
        <translation>un flux de calendrier</translation>
    </message>
    <message>
        <source>a CalDAV server</source>
        <translation>un serveur CalDAV</translation>
    </message>
    <message>
        <source>Add Calendar</source>
        <translation>Ajouter un calendrier</translation>
    </message>
    <message>
        <source>Calendar Properties</source>
        <translation>Propriétés du calendrier</translation>
    </message>
    <message>
        <source>https://, webcal:// or a file&apos;s path</source>
        <translation>https://, webcal:// ou le chemin d&apos;un fichier</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>A&amp;ddress:</source>
        <translation>A&amp;dresse :</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d&apos;&amp;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe :</translation>
    </message>
    <message>
        <source>No secret store is available: the password is kept only until the program ends.</source>
        <translation>Aucun trousseau n&apos;est disponible : le mot de passe n&apos;est conservé que jusqu&apos;à la fin du programme.</translation>
    </message>
    <message>
        <source>Ca&amp;lendars found (tick the ones to show):</source>
        <translation>&amp;Calendriers trouvés (cochez ceux à afficher) :</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>C&amp;olour...</source>
        <translation>C&amp;ouleur...</translation>
    </message>
    <message>
        <source>&amp;Reminders ring</source>
        <translation>&amp;Sonner les rappels</translation>
    </message>
    <message>
        <source> minutes</source>
        <translation> minutes</translation>
    </message>
    <message>
        <source>Refresh &amp;every:</source>
        <translation>Actualiser &amp;toutes les :</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Type the address and choose Find.</source>
        <translation>Saisissez l&apos;adresse et choisissez « Rechercher ».</translation>
    </message>
    <message>
        <source>The server asks for a user name and password.</source>
        <translation>Le serveur demande un nom d&apos;utilisateur et un mot de passe.</translation>
    </message>
    <message>
        <source>Calendar File</source>
        <translation>Fichier de calendrier</translation>
    </message>
    <message>
        <source>iCalendar Files (*.ics);;All Files (*)</source>
        <translation>Fichiers iCalendar (*.ics);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Calendar Colour</source>
        <translation>Couleur du calendrier</translation>
    </message>
    <message>
        <source>Looking at the address...</source>
        <translation>Examen de l&apos;adresse...</translation>
    </message>
    <message>
        <source>Nothing usable was found there.</source>
        <translation>Rien d&apos;utilisable n&apos;a été trouvé à cet endroit.</translation>
    </message>
    <message>
        <source>The server holds no calendar with events.</source>
        <translation>Le serveur ne contient aucun calendrier avec des événements.</translation>
    </message>
    <message>
        <source>Found %1 with %2 calendar(s).</source>
        <translation>Trouvé : %1 avec %2 calendrier(s).</translation>
    </message>
    <message>
        <source>Found %1.</source>
        <translation>Trouvé : %1.</translation>
    </message>
    <message>
        <source>Calendars found</source>
        <translation>Calendriers trouvés</translation>
    </message>
    <message>
        <source>The chosen colour: %1</source>
        <translation>Couleur choisie : %1</translation>
    </message>
</context>
<context>
    <name>frmCustomColors</name>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Other Text</source>
        <translation>Autre texte</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Title Background</source>
        <translation>Arrière-plan du titre</translation>
    </message>
    <message>
        <source>Customize Calendar Colors</source>
        <translation>Personnaliser les couleurs du calendrier</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmEventSet</name>
    <message>
        <source>Event Properties</source>
        <translation>Propriétés de l&apos;événement</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>&amp;Date</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Heure</translation>
    </message>
    <message>
        <source>&amp;Alarm</source>
        <translation>&amp;Alarme</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activée</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>D&amp;escription</source>
        <translation>D&amp;escription</translation>
    </message>
    <message>
        <source>Alarm S&amp;ound</source>
        <translation>S&amp;on de l&apos;alarme</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>É&amp;couter</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>E&amp;nregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The %1 is too long to be saved: it takes %2 bytes, and at most %3 can be stored. Please shorten it.</source>
        <translation>Trop long pour être enregistré (%1) : %2 octets, alors qu&apos;au plus %3 peuvent être enregistrés. Veuillez le raccourcir.</translation>
    </message>
    <message>
        <source>description</source>
        <translation>description</translation>
    </message>
    <message>
        <source>sound file path</source>
        <translation>chemin du fichier son</translation>
    </message>
    <message>
        <source> Your changes are still in this window: Save tries again, Cancel drops them.</source>
        <translation> Vos modifications sont toujours dans cette fenêtre : « Enregistrer » réessaie, « Annuler » les abandonne.</translation>
    </message>
</context>
<context>
    <name>frmEvents</name>
    <message>
        <source> (Alarm)</source>
        <translation> (Alarme)</translation>
    </message>
    <message>
        <source>Events for</source>
        <translation>Événements du</translation>
    </message>
    <message>
        <source>Events For</source>
        <translation>Événements du</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Events for %1</source>
        <translation>Événements du %1</translation>
    </message>
    <message>
        <source>Sorry, but only %1 events are allowed.</source>
        <translation>Désolé, seuls %1 événements sont possibles.</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source> The event was not deleted.</source>
        <translation> L&apos;événement n&apos;a pas été supprimé.</translation>
    </message>
</context>
<context>
    <name>frmICalImport</name>
    <message>
        <source>iCalendar Files (*.ics)</source>
        <translation>Fichiers iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Import from iCalendar</source>
        <translation>Importer depuis iCalendar</translation>
    </message>
    <message>
        <source>Export to iCalendar</source>
        <translation>Exporter vers iCalendar</translation>
    </message>
    <message>
        <source>Import from iCalendar: %1</source>
        <translation>Importer depuis iCalendar : %1</translation>
    </message>
    <message>
        <source>In &quot;%1&quot;:</source>
        <translation>Dans « %1 » :</translation>
    </message>
    <message>
        <source>%1 yearly event (imported)</source>
        <translation>%1 événement annuel (importé)</translation>
    </message>
    <message>
        <source>%1 yearly events (imported)</source>
        <translation>%1 événements annuels (importés)</translation>
    </message>
    <message>
        <source>%1 one-off event</source>
        <translation>%1 événement ponctuel</translation>
    </message>
    <message>
        <source>%1 one-off events</source>
        <translation>%1 événements ponctuels</translation>
    </message>
    <message>
        <source>%1 item that repeats in another way (skipped)</source>
        <translation>%1 élément répété d&apos;une autre façon (ignoré)</translation>
    </message>
    <message>
        <source>%1 items that repeat in other ways (skipped)</source>
        <translation>%1 éléments répétés d&apos;autres façons (ignorés)</translation>
    </message>
    <message>
        <source>%1 to-do (skipped)</source>
        <translation>%1 tâche (ignorée)</translation>
    </message>
    <message>
        <source>%1 to-dos (skipped)</source>
        <translation>%1 tâches (ignorées)</translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long item (skipped)</source>
        <translation>%1 élément annulé, sans date, sans texte ou trop long (ignoré)</translation>
    </message>
    <message>
        <source>%1 cancelled, undated, textless or over-long items (skipped)</source>
        <translation>%1 éléments annulés, sans date, sans texte ou trop longs (ignorés)</translation>
    </message>
    <message>
        <source>%1 item had an unknown time zone; its time was taken as local time</source>
        <translation>%1 élément avait un fuseau horaire inconnu ; son heure a été prise comme heure locale</translation>
    </message>
    <message>
        <source>%1 items had an unknown time zone; their times were taken as local times</source>
        <translation>%1 éléments avaient un fuseau horaire inconnu ; leurs heures ont été prises comme heures locales</translation>
    </message>
    <message>
        <source>Also import one-off events (they will repeat every year)</source>
        <translation>Importer aussi les événements ponctuels (ils se répéteront chaque année)</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>Lecture de « %1 »...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be imported.
%2
Nothing was changed.</source>
        <translation>« %1 » n&apos;a pas pu être importé.
%2
Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>Show as &amp;another calendar</source>
        <translation>Afficher comme &amp;autre calendrier</translation>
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
        <translation>Autres calendriers</translation>
    </message>
    <message>
        <source>&amp;Calendars shown beside your own events:</source>
        <translation>&amp;Calendriers affichés à côté de vos événements :</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Rappels</translation>
    </message>
    <message>
        <source>No secret store is available: passwords are kept only until the program ends.</source>
        <translation>Aucun trousseau n&apos;est disponible : les mots de passe ne sont conservés que jusqu&apos;à la fin du programme.</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Ajouter...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Refresh &amp;Now</source>
        <translation>Ac&amp;tualiser maintenant</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Copy from %1</source>
        <translation>Copie de %1</translation>
    </message>
    <message>
        <source>Not refreshed yet</source>
        <translation>Pas encore actualisé</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>Actualisation...</translation>
    </message>
    <message>
        <source>Refreshed %1</source>
        <translation>Actualisé %1</translation>
    </message>
    <message>
        <source>The refresh failed.</source>
        <translation>L&apos;actualisation a échoué.</translation>
    </message>
    <message>
        <source> Showing the copy from %1.</source>
        <translation> La copie de %1 est affichée.</translation>
    </message>
    <message>
        <source> (1 item could not be read)</source>
        <translation> (1 élément n&apos;a pas pu être lu)</translation>
    </message>
    <message>
        <source> (%1 items could not be read)</source>
        <translation> (%1 éléments n&apos;ont pas pu être lus)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activés</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivés</translation>
    </message>
    <message>
        <source>The settings file could not be written: %1 calendar(s) not added.</source>
        <translation>Le fichier de paramètres n&apos;a pas pu être écrit : %1 calendrier(s) non ajouté(s).</translation>
    </message>
    <message>
        <source>The settings file could not be written: nothing was changed.</source>
        <translation>Le fichier de paramètres n&apos;a pas pu être écrit : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The settings file could not be written: nothing was removed.</source>
        <translation>Le fichier de paramètres n&apos;a pas pu être écrit : rien n&apos;a été supprimé.</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>Calendriers</translation>
    </message>
    <message>
        <source>&amp;Sync My Events and Alarms...</source>
        <translation>S&amp;ynchroniser mes événements et alarmes...</translation>
    </message>
    <message>
        <source>Do not sync</source>
        <translation>Ne pas synchroniser</translation>
    </message>
    <message>
        <source>Sync My Events and Alarms</source>
        <translation>Synchroniser mes événements et alarmes</translation>
    </message>
    <message>
        <source>Keep your events and alarms the same as this calendar (on its server):</source>
        <translation>Garder vos événements et alarmes identiques à ce calendrier (sur son serveur) :</translation>
    </message>
    <message>
        <source>The setting could not be saved.</source>
        <translation>Le réglage n&apos;a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>frmOtherItem</name>
    <message>
        <source>Calendar:</source>
        <translation>Calendrier :</translation>
    </message>
    <message>
        <source>When:</source>
        <translation>Quand :</translation>
    </message>
    <message>
        <source>Where:</source>
        <translation>Où :</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>frmTavCalAlarm</name>
    <message>
        <source>Alarm Information</source>
        <translation>Informations sur l&apos;alarme</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Disable Alarm</source>
        <translation>&amp;Désactiver l&apos;alarme</translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Rappel</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>This alarm was changed or deleted after it rang, so there is nothing left to disable. Nothing was changed.</source>
        <translation>Cette alarme a été modifiée ou supprimée après avoir sonné : il n&apos;y a plus rien à désactiver. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source> The alarm stays switched off until the program ends.</source>
        <translation> L&apos;alarme reste désactivée jusqu&apos;à la fin du programme.</translation>
    </message>
    <message>
        <source> The event&apos;s alarm stays switched off until the program ends.</source>
        <translation> L&apos;alarme de l&apos;événement reste désactivée jusqu&apos;à la fin du programme.</translation>
    </message>
    <message>
        <source>Tavrin Calendar Alarm</source>
        <translation>Alarme de Tavrin Calendar</translation>
    </message>
    <message>
        <source>Alarm message</source>
        <translation>Message de l&apos;alarme</translation>
    </message>
</context>
<context>
    <name>frmTavCalMenu</name>
    <message>
        <source>Say the Time</source>
        <translation>&amp;Dire l&apos;heure</translation>
    </message>
    <message>
        <source>Today&apos;s Events...</source>
        <translation>Événements du &amp;jour...</translation>
    </message>
    <message>
        <source>Daily Alarms...</source>
        <translation>&amp;Alarmes quotidiennes...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>Exit &amp;&amp; Unload</source>
        <translation>&amp;Quitter &amp;&amp; décharger</translation>
    </message>
</context>
</TS>
