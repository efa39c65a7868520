<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Calibration</name>
    <message>
        <source>Total A/D failure. The card may not be installed, or it may be installed at a different base address.</source>
        <translation>Totaler A/D-Ausfall. Die Karte ist vielleicht nicht eingebaut oder unter einer anderen Basisadresse eingebaut.</translation>
    </message>
    <message>
        <source>Total A/D failure</source>
        <translation>Totaler A/D-Ausfall</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>CardCheck</name>
    <message>
        <source>%1: not available from this driver library.</source>
        <translation>%1: bei dieser Treiberbibliothek nicht verfügbar.</translation>
    </message>
    <message>
        <source>%1 card</source>
        <translation>%1 Karte</translation>
    </message>
    <message>
        <source>%1 cards</source>
        <translation>%1 Karten</translation>
    </message>
    <message>
        <source>it is missing</source>
        <translation>sie fehlt</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>it does not hold what it should</source>
        <translation>sie enthält nicht, was sie enthalten sollte</translation>
    </message>
    <message>
        <source>it is not a regular file (a link or a device stands in its place)</source>
        <translation>sie ist keine gewöhnliche Datei (ein Link oder ein Gerät steht an ihrer Stelle)</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>sie kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Run the program as a user who may read %1.</source>
        <translation>Starten Sie das Programm als ein Benutzer, der %1 lesen darf.</translation>
    </message>
    <message>
        <source>Check %1 in the PCI tree, or reseat the card.</source>
        <translation>Prüfen Sie %1 im PCI-Baum, oder setzen Sie die Karte neu ein.</translation>
    </message>
    <message>
        <source>The driver library %1 could not be loaded: %2.</source>
        <translation>Die Treiberbibliothek %1 konnte nicht geladen werden: %2.</translation>
    </message>
    <message>
        <source>Install %1 where the program finds it (its lib folder or LD_LIBRARY_PATH).</source>
        <translation>Installieren Sie %1 dort, wo das Programm sie findet (in seinem lib-Ordner oder über LD_LIBRARY_PATH).</translation>
    </message>
    <message>
        <source>The driver library %1 lacks %2 of its %3 entry points: %4.</source>
        <translation>Der Treiberbibliothek %1 fehlen %2 ihrer %3 Einsprungpunkte: %4.</translation>
    </message>
    <message>
        <source>Install the %1 that came with this program.</source>
        <translation>Installieren Sie die %1, die mit diesem Programm geliefert wurde.</translation>
    </message>
    <message>
        <source>The driver library %1 is loaded, with all %2 entry points.</source>
        <translation>Die Treiberbibliothek %1 ist geladen, mit allen %2 Einsprungpunkten.</translation>
    </message>
    <message>
        <source>The PCI tree</source>
        <translation>Der PCI-Baum</translation>
    </message>
    <message>
        <source>Mount sysfs, or set KOBRIX_PCI_SYSFS to a folder shaped like /sys/bus/pci.</source>
        <translation>Hängen Sie sysfs ein, oder setzen Sie KOBRIX_PCI_SYSFS auf einen Ordner, der wie /sys/bus/pci aufgebaut ist.</translation>
    </message>
    <message>
        <source>The PCI tree %1 can be read.</source>
        <translation>Der PCI-Baum %1 kann gelesen werden.</translation>
    </message>
    <message>
        <source>The PCI tree %1 does not exist.</source>
        <translation>Der PCI-Baum %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The PCI tree %1 is not a folder.</source>
        <translation>Der PCI-Baum %1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>The PCI tree %1 has no devices folder.</source>
        <translation>Der PCI-Baum %1 hat keinen Ordner devices.</translation>
    </message>
    <message>
        <source>The PCI tree %1 cannot be read: permission denied.</source>
        <translation>Der PCI-Baum %1 kann nicht gelesen werden: Zugriff verweigert.</translation>
    </message>
    <message>
        <source>The PCI tree %1 cannot be read as a PCI tree.</source>
        <translation>Der PCI-Baum %1 kann nicht als PCI-Baum gelesen werden.</translation>
    </message>
    <message>
        <source>vendor ID %1</source>
        <translation>Hersteller-ID %1</translation>
    </message>
    <message>
        <source>the maker&apos;s vendor ID</source>
        <translation>der Hersteller-ID des Herstellers</translation>
    </message>
    <message>
        <source>The maker&apos;s cards on the bus</source>
        <translation>Die Karten des Herstellers am Bus</translation>
    </message>
    <message>
        <source>KOBRIX_VENDOR_ID is not a vendor ID, so no card is counted.</source>
        <translation>KOBRIX_VENDOR_ID ist keine Hersteller-ID, daher wird keine Karte gezählt.</translation>
    </message>
    <message>
        <source>Set KOBRIX_VENDOR_ID to 1 to 4 hexadecimal digits, or unset it.</source>
        <translation>Setzen Sie KOBRIX_VENDOR_ID auf 1 bis 4 Hexadezimalziffern, oder entfernen Sie die Variable.</translation>
    </message>
    <message>
        <source>The maker&apos;s cards on the bus: not available, as the PCI tree cannot be read.</source>
        <translation>Die Karten des Herstellers am Bus: nicht verfügbar, da der PCI-Baum nicht gelesen werden kann.</translation>
    </message>
    <message>
        <source>No card with %1 is on the bus.</source>
        <translation>Am Bus ist keine Karte mit %1.</translation>
    </message>
    <message>
        <source>Seat the card firmly in a PCI slot, and check that KOBRIX_VENDOR_ID (if set) is the maker&apos;s vendor ID.</source>
        <translation>Setzen Sie die Karte fest in einen PCI-Steckplatz, und prüfen Sie, dass KOBRIX_VENDOR_ID (falls gesetzt) die Hersteller-ID des Herstellers ist.</translation>
    </message>
    <message>
        <source>%1 with %2 on the bus.</source>
        <translation>%1 mit %2 am Bus.</translation>
    </message>
    <message>
        <source>%1 device folder</source>
        <translation>%1 Geräteordner</translation>
    </message>
    <message>
        <source>%1 device folders</source>
        <translation>%1 Geräteordner</translation>
    </message>
    <message>
        <source>%1 of the PCI tree could not be read, so a card there is not counted.</source>
        <translation>%1 des PCI-Baums konnten nicht gelesen werden; eine Karte dort wird daher nicht gezählt.</translation>
    </message>
    <message>
        <source>Run the program as a user who may read the folders under %1/devices and their vendor files.</source>
        <translation>Starten Sie das Programm als ein Benutzer, der die Ordner unter %1/devices und ihre vendor-Dateien lesen darf.</translation>
    </message>
    <message>
        <source>%1 of the PCI tree has no vendor ID that can be read, so a card there is not counted: %2 is missing, is not a file, or does not hold a vendor ID.</source>
        <translation>%1 des PCI-Baums hat keine lesbare Hersteller-ID; eine Karte dort wird daher nicht gezählt: %2 fehlt, ist keine Datei oder enthält keine Hersteller-ID.</translation>
    </message>
    <message>
        <source>%1 of the PCI tree have no vendor ID that can be read, so a card there is not counted: the first, %2 is missing, is not a file, or does not hold a vendor ID.</source>
        <translation>%1 des PCI-Baums haben keine lesbare Hersteller-ID; eine Karte dort wird daher nicht gezählt: beim ersten fehlt %2, ist keine Datei oder enthält keine Hersteller-ID.</translation>
    </message>
    <message>
        <source>Check %1: the kernel writes it as 0x and 4 hexadecimal digits. If KOBRIX_PCI_SYSFS names a copy of the tree, copy it again.</source>
        <translation>Prüfen Sie %1: Der Kernel schreibt sie als 0x und 4 Hexadezimalziffern. Wenn KOBRIX_PCI_SYSFS eine Kopie des Baums nennt, kopieren Sie ihn erneut.</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Steckplatz %1</translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation>Karte %1</translation>
    </message>
    <message>
        <source>the card&apos;s %1 file</source>
        <translation>die Datei %1 der Karte</translation>
    </message>
    <message>
        <source>%1, its device ID</source>
        <translation>%1, seine Geräte-ID</translation>
    </message>
    <message>
        <source>%1: the device ID cannot be read: %2.</source>
        <translation>%1: Die Geräte-ID kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1: device %2, model %3.</source>
        <translation>%1: Gerät %2, Modell %3.</translation>
    </message>
    <message>
        <source>%1: device %2, another model; only %3 cards are listed.</source>
        <translation>%1: Gerät %2, ein anderes Modell; nur %3-Karten werden aufgeführt.</translation>
    </message>
    <message>
        <source>I/O range</source>
        <translation>I/O-Bereich</translation>
    </message>
    <message>
        <source>memory range</source>
        <translation>Speicherbereich</translation>
    </message>
    <message>
        <source>Let the firmware assign the card&apos;s resources (its setup screen), or move the card to another slot.</source>
        <translation>Lassen Sie die Firmware die Ressourcen der Karte zuweisen (in ihrem Setup), oder stecken Sie die Karte in einen anderen Steckplatz.</translation>
    </message>
    <message>
        <source>Its base address</source>
        <translation>Ihre Basisadresse</translation>
    </message>
    <message>
        <source>Has an I/O range at %1.</source>
        <translation>Hat einen I/O-Bereich bei %1.</translation>
    </message>
    <message>
        <source>Has no I/O range, only a memory range at %1: a working %2 card decodes I/O ports, so this one is damaged or is another device with the same IDs.</source>
        <translation>Hat keinen I/O-Bereich, nur einen Speicherbereich bei %1: Eine funktionierende %2-Karte dekodiert I/O-Ports, daher ist diese beschädigt oder ein anderes Gerät mit denselben IDs.</translation>
    </message>
    <message>
        <source>Reseat the card or try another slot; if it still shows no I/O range, ask the maker&apos;s technical support (Help &gt; Technical Support).</source>
        <translation>Setzen Sie die Karte neu ein oder versuchen Sie einen anderen Steckplatz; zeigt sie dann noch immer keinen I/O-Bereich, fragen Sie den technischen Support des Herstellers (Hilfe &gt; Technischer Support).</translation>
    </message>
    <message>
        <source>Has neither an I/O range nor a memory range in use, so it is not listed.</source>
        <translation>Hat weder einen I/O-Bereich noch einen Speicherbereich in Gebrauch und wird daher nicht aufgeführt.</translation>
    </message>
    <message>
        <source>Its %1 is not assigned, so it is not listed.</source>
        <translation>Ihr %1 ist nicht zugewiesen; sie wird daher nicht aufgeführt.</translation>
    </message>
    <message>
        <source>Its %1 starts above 32 bits, which the driver library cannot report, so it is not listed.</source>
        <translation>Ihr %1 beginnt oberhalb von 32 Bit, was die Treiberbibliothek nicht melden kann; sie wird daher nicht aufgeführt.</translation>
    </message>
    <message>
        <source>Have the firmware place the card&apos;s memory below 4 GiB, or move the card to another slot.</source>
        <translation>Lassen Sie die Firmware den Speicher der Karte unterhalb von 4 GiB legen, oder stecken Sie die Karte in einen anderen Steckplatz.</translation>
    </message>
    <message>
        <source>Its resource file cannot be read: %1, so it is not listed.</source>
        <translation>Ihre Datei resource kann nicht gelesen werden: %1; sie wird daher nicht aufgeführt.</translation>
    </message>
    <message>
        <source>Whether it is enabled</source>
        <translation>Ob sie aktiviert ist</translation>
    </message>
    <message>
        <source>Whether it is enabled cannot be read: %1.</source>
        <translation>Ob sie aktiviert ist, kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>Is not enabled by the kernel.</source>
        <translation>Ist vom Kernel nicht aktiviert.</translation>
    </message>
    <message>
        <source>As root, write 1 to %1 (or load a driver that enables it).</source>
        <translation>Schreiben Sie als root eine 1 nach %1 (oder laden Sie einen Treiber, der sie aktiviert).</translation>
    </message>
    <message>
        <source>Is enabled by the kernel.</source>
        <translation>Ist vom Kernel aktiviert.</translation>
    </message>
    <message>
        <source>Its kernel driver</source>
        <translation>Ihr Kerneltreiber</translation>
    </message>
    <message>
        <source>Kernel driver %1 is bound to it.</source>
        <translation>Der Kerneltreiber %1 ist an sie gebunden.</translation>
    </message>
    <message>
        <source>No kernel driver is bound to it; none is needed.</source>
        <translation>Kein Kerneltreiber ist an sie gebunden; es wird keiner gebraucht.</translation>
    </message>
    <message>
        <source>Its kernel driver cannot be read: the driver link leads to no driver.</source>
        <translation>Ihr Kerneltreiber kann nicht gelesen werden: Der Link driver führt zu keinem Treiber.</translation>
    </message>
    <message>
        <source>Check %1 in the PCI tree.</source>
        <translation>Prüfen Sie %1 im PCI-Baum.</translation>
    </message>
    <message>
        <source>%1: %2; and %3 more</source>
        <translation>%1: %2; und %3 weitere</translation>
    </message>
    <message>
        <source>then press Rescan</source>
        <translation>dann klicken Sie auf „Neu suchen“</translation>
    </message>
    <message>
        <source>then run the check again</source>
        <translation>dann führen Sie die Prüfung erneut aus</translation>
    </message>
    <message>
        <source>The installed-card list shows %1, for the failed checks above.</source>
        <translation>Die Liste der eingebauten Karten zeigt „%1“, wegen der fehlgeschlagenen Prüfungen oben.</translation>
    </message>
    <message>
        <source>Fix the first failed check above, %1.</source>
        <translation>Beheben Sie die erste fehlgeschlagene Prüfung oben, %1.</translation>
    </message>
    <message>
        <source>Seat a %1 card firmly in a PCI slot, %2.</source>
        <translation>Setzen Sie eine %1-Karte fest in einen PCI-Steckplatz, %2.</translation>
    </message>
    <message>
        <source>The installed-card list shows %1: no %2 card is on the bus, only %3 of another model.</source>
        <translation>Die Liste der eingebauten Karten zeigt „%1“: Am Bus ist keine %2-Karte, nur %3 eines anderen Modells.</translation>
    </message>
    <message>
        <source>Cards of other models are not listed.</source>
        <translation>Karten anderer Modelle werden nicht aufgeführt.</translation>
    </message>
    <message>
        <source>The installed-card list shows %1: none of the cards the driver library counts is described as a %2 card.</source>
        <translation>Die Liste der eingebauten Karten zeigt „%1“: Keine der Karten, die die Treiberbibliothek zählt, wird als %2-Karte beschrieben.</translation>
    </message>
    <message>
        <source>The installed-card list</source>
        <translation>Die Liste der eingebauten Karten</translation>
    </message>
    <message>
        <source>The installed-card list shows %1.</source>
        <translation>Die Liste der eingebauten Karten zeigt %1.</translation>
    </message>
    <message>
        <source>The PCI tree has changed since: listed now, it would show %1.</source>
        <translation>Der PCI-Baum hat sich seitdem geändert: Jetzt aufgelistet, zeigte sie %1.</translation>
    </message>
    <message>
        <source>Press Rescan to list the cards again.</source>
        <translation>Klicken Sie auf „Neu suchen“, um die Karten neu aufzulisten.</translation>
    </message>
    <message>
        <source>Run the check again.</source>
        <translation>Führen Sie die Prüfung erneut aus.</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Why is my card not listed?</source>
        <translation>Warum wird meine Karte nicht aufgeführt?</translation>
    </message>
    <message>
        <source>What to do: %1</source>
        <translation>Was tun: %1</translation>
    </message>
</context>
<context>
    <name>CardList</name>
    <message>
        <source>and %1 more card not examined</source>
        <translation>und %1 weitere Karte nicht untersucht</translation>
    </message>
    <message>
        <source>and %1 more cards not examined</source>
        <translation>und %1 weitere Karten nicht untersucht</translation>
    </message>
    <message>
        <source>No Card Found</source>
        <translation>Keine Karte gefunden</translation>
    </message>
</context>
<context>
    <name>CheckForm</name>
    <message>
        <source>What to do: %1</source>
        <translation>Was tun: %1</translation>
    </message>
    <message>
        <source>Why is my card not listed?</source>
        <translation>Warum wird meine Karte nicht aufgeführt?</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Neu suchen</translation>
    </message>
    <message>
        <source>Each check is marked passed, FAILED, not available or note; a failed check says what to do.</source>
        <translation>Jede Prüfung ist als bestanden, FEHLGESCHLAGEN, nicht verfügbar oder Hinweis markiert; eine fehlgeschlagene Prüfung sagt, was zu tun ist.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>cannot start the window system &quot;%1&quot;</source>
        <translation>das Fenstersystem „%1“ kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>no X display (DISPLAY is not set)</source>
        <translation>keine X-Anzeige (DISPLAY ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>cannot open the X display &quot;%1&quot;</source>
        <translation>die X-Anzeige „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>%1in the source folder, ./run starts a virtual display when there is none</source>
        <translation>%1im Quellordner startet ./run eine virtuelle Anzeige, wenn es keine gibt</translation>
    </message>
    <message>
        <source>the connection to the display was lost</source>
        <translation>die Verbindung zur Anzeige ging verloren</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>that name belongs to a folder or other non-file</source>
        <translation>dieser Name gehört zu einem Ordner oder zu etwas anderem als einer Datei</translation>
    </message>
    <message>
        <source>no free name for a temporary file in that folder</source>
        <translation>kein freier Name für eine temporäre Datei in diesem Ordner</translation>
    </message>
    <message>
        <source>the file is not open</source>
        <translation>die Datei ist nicht geöffnet</translation>
    </message>
</context>
<context>
    <name>HelpForm</name>
    <message>
        <source>Instructions for Settings utility</source>
        <translation>Anleitung zum Einstellprogramm</translation>
    </message>
    <message>
        <source>How to use this program</source>
        <translation>So benutzen Sie dieses Programm</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>HighlightPopup</name>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>Jumpers</name>
    <message>
        <source>%1 jumper: %2</source>
        <translation>Jumper %1: %2</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>%1 jumper, closed</source>
        <translation>Jumper %1, geschlossen</translation>
    </message>
    <message>
        <source>%1 jumper, open</source>
        <translation>Jumper %1, offen</translation>
    </message>
</context>
<context>
    <name>LampRow</name>
    <message>
        <source>%1: not read</source>
        <translation>%1: nicht gelesen</translation>
    </message>
    <message>
        <source>all lines high</source>
        <translation>alle Leitungen High</translation>
    </message>
    <message>
        <source>all lines low</source>
        <translation>alle Leitungen Low</translation>
    </message>
    <message>
        <source>line %1 low, the others high</source>
        <translation>Leitung %1 Low, die übrigen High</translation>
    </message>
    <message>
        <source>lines %1 low, the others high</source>
        <translation>Leitungen %1 Low, die übrigen High</translation>
    </message>
</context>
<context>
    <name>LineVerdicts</name>
    <message>
        <source>high</source>
        <translation>High</translation>
    </message>
    <message>
        <source>low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>undefiniert</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>chip %1 port %2</source>
        <translation>Chip %1 Port %2</translation>
    </message>
    <message>
        <source>chip %1 ports %2</source>
        <translation>Chip %1 Ports %2</translation>
    </message>
    <message>
        <source>the pull jumper of %1 (%2 on the photograph)</source>
        <translation>den Pull-Jumper von %1 (%2 auf dem Foto)</translation>
    </message>
    <message>
        <source>the pull jumpers of %1 (%2 on the photograph)</source>
        <translation>die Pull-Jumper von %1 (%2 auf dem Foto)</translation>
    </message>
    <message>
        <source>Help &gt; &quot;Why is my card not listed?&quot; shows it on the card&apos;s &quot;enabled&quot; line</source>
        <translation>Hilfe &gt; „Warum wird meine Karte nicht aufgeführt?“ zeigt es in der Zeile „aktiviert“ der Karte</translation>
    </message>
    <message>
        <source>tavlen-settings --check shows it on the card&apos;s &quot;enabled&quot; line</source>
        <translation>tavlen-settings --check zeigt es in der Zeile „aktiviert“ der Karte</translation>
    </message>
    <message>
        <source>the kernel has not turned on the card&apos;s I/O decoding</source>
        <translation>der Kernel hat die I/O-Dekodierung der Karte nicht eingeschaltet</translation>
    </message>
    <message>
        <source>whether the kernel has turned on the card&apos;s I/O decoding is not known (%1)</source>
        <translation>ob der Kernel die I/O-Dekodierung der Karte eingeschaltet hat, ist nicht bekannt (%1)</translation>
    </message>
    <message>
        <source>No verdict: %1, so these readings mean nothing: a card that does not decode reads all lines high on most PCs. %2.</source>
        <translation>Kein Urteil: %1, daher sagen diese Werte nichts: Eine Karte, die nicht dekodiert, liest auf den meisten PCs alle Leitungen als High. %2.</translation>
    </message>
    <message>
        <source>%1 rests %2, as %3 expects</source>
        <translation>%1 liegt auf %2, wie %3 es erwartet</translation>
    </message>
    <message>
        <source>%1 rests %2; %3 expects %4: check %5</source>
        <translation>%1 liegt auf %2; %3 erwartet %4: prüfen Sie %5</translation>
    </message>
    <message>
        <source>%1 rests %2; %3 expects %4: check what is connected to it</source>
        <translation>%1 liegt auf %2; %3 erwartet %4: prüfen Sie, was daran angeschlossen ist</translation>
    </message>
    <message>
        <source>%1 has line %2 %3; %4 expects all %5: check what is connected to it</source>
        <translation>%1 hat Leitung %2 auf %3; %4 erwartet alle auf %5: prüfen Sie, was daran angeschlossen ist</translation>
    </message>
    <message>
        <source>%1 has lines %2 %3; %4 expects all %5: check what is connected to them</source>
        <translation>%1 hat Leitungen %2 auf %3; %4 erwartet alle auf %5: prüfen Sie, was daran angeschlossen ist</translation>
    </message>
    <message>
        <source>All %1 lines rest %2, as %3 expects; a card that does not answer reads the same</source>
        <translation>Alle %1 Leitungen liegen auf %2, wie %3 es erwartet; eine Karte, die nicht antwortet, liest dasselbe</translation>
    </message>
    <message>
        <source>All %1 lines rest %2, as %3 expects</source>
        <translation>Alle %1 Leitungen liegen auf %2, wie %3 es erwartet</translation>
    </message>
    <message>
        <source>All %1 lines rest %2; %3 expects %4: check %5</source>
        <translation>Alle %1 Leitungen liegen auf %2; %3 erwartet %4: prüfen Sie %5</translation>
    </message>
    <message>
        <source>check %1</source>
        <translation>prüfen Sie %1</translation>
    </message>
    <message>
        <source>port %1 of chip %2</source>
        <translation>Port %1 von Chip %2</translation>
    </message>
    <message>
        <source>check what is connected to %1</source>
        <translation>prüfen Sie, was an %1 angeschlossen ist</translation>
    </message>
    <message>
        <source>, and </source>
        <translation>, und </translation>
    </message>
    <message>
        <source>%1 of %2 lines rest %3; %4 expects %5: %6</source>
        <translation>%1 von %2 Leitungen liegen auf %3; %4 erwartet %5: %6</translation>
    </message>
    <message>
        <source>Port %1 of chip %2</source>
        <translation>Port %1 von Chip %2</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>gemischt</translation>
    </message>
    <message>
        <source>The card has no ports to read</source>
        <translation>Die Karte hat keine Ports zum Lesen</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Nicht gelesen</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Nicht gelesen: %1</translation>
    </message>
    <message>
        <source>The card could not be read: %1</source>
        <translation>Die Karte konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 reads %2; levels are undefined with %3</source>
        <translation>%1 liest %2; mit %3 sind die Pegel undefiniert</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>(and %1 more)</source>
        <translation>(und %1 weitere)</translation>
    </message>
    <message>
        <source>Levels are undefined with %1; nothing to check</source>
        <translation>Mit %1 sind die Pegel undefiniert; nichts zu prüfen</translation>
    </message>
    <message>
        <source>A port that another program set as an output reads back its own output. The jumper numbers are those printed on the photograph&apos;s board; no document of the card maps ports to jumpers, so check the printing on yours.</source>
        <translation>Ein Port, den ein anderes Programm als Ausgang gesetzt hat, liest seine eigene Ausgabe zurück. Die Jumper-Nummern sind die auf der Platine des Fotos aufgedruckten; kein Dokument der Karte ordnet Ports den Jumpern zu, prüfen Sie also den Aufdruck auf Ihrer.</translation>
    </message>
</context>
<context>
    <name>LinesForm</name>
    <message>
        <source>Check Installed %1 Card</source>
        <translation>Eingebaute %1-Karte prüfen</translation>
    </message>
    <message>
        <source>Read %1, every %2 ms while this window is open</source>
        <translation>Gelesen %1, alle %2 ms, solange dieses Fenster offen ist</translation>
    </message>
    <message>
        <source>Nothing could be read; trying again every %1 ms while this window is open</source>
        <translation>Nichts konnte gelesen werden; neuer Versuch alle %1 ms, solange dieses Fenster offen ist</translation>
    </message>
    <message>
        <source>Nothing read</source>
        <translation>Nichts gelesen</translation>
    </message>
    <message>
        <source>%1: no card is listed, so there are no lines to read. Help &gt; &quot;Why is my card not listed?&quot; says why.</source>
        <translation>%1: Keine Karte ist aufgeführt, daher gibt es keine Leitungen zu lesen. Hilfe &gt; „Warum wird meine Karte nicht aufgeführt?“ sagt, warum.</translation>
    </message>
    <message>
        <source>Reading stopped after an error; close the window and open it again to read again</source>
        <translation>Lesen nach einem Fehler angehalten; schließen Sie das Fenster und öffnen Sie es erneut, um wieder zu lesen</translation>
    </message>
    <message>
        <source>Chip %1 port %2 (%3)</source>
        <translation>Chip %1 Port %2 (%3)</translation>
    </message>
</context>
<context>
    <name>PCIForm</name>
    <message>
        <source>%1 Cards installed</source>
        <translation>Eingebaute %1-Karten</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Neu suchen</translation>
    </message>
</context>
<context>
    <name>PortCheck</name>
    <message>
        <source>%1 is not a regular file (a link or a device stands in its place), so it was not opened</source>
        <translation>%1 ist keine gewöhnliche Datei (ein Link oder ein Gerät steht an ihrer Stelle) und wurde daher nicht geöffnet</translation>
    </message>
    <message>
        <source>%1 is not there, so the ports cannot be read</source>
        <translation>%1 ist nicht vorhanden, daher können die Ports nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 ends before offset %2</source>
        <translation>%1 endet vor Offset %2</translation>
    </message>
    <message>
        <source>offset %1 lies outside the card&apos;s I/O range</source>
        <translation>Offset %1 liegt außerhalb des I/O-Bereichs der Karte</translation>
    </message>
    <message>
        <source>the card shows a memory range and no I/O range: a working card of this model decodes I/O ports, so this one is damaged or is another device with the same IDs. Reseat it or try another slot; if it still shows no I/O range, ask the maker&apos;s technical support</source>
        <translation>die Karte zeigt einen Speicherbereich und keinen I/O-Bereich: Eine funktionierende Karte dieses Modells dekodiert I/O-Ports, daher ist diese beschädigt oder ein anderes Gerät mit denselben IDs. Setzen Sie sie neu ein oder versuchen Sie einen anderen Steckplatz; zeigt sie dann noch immer keinen I/O-Bereich, fragen Sie den technischen Support des Herstellers</translation>
    </message>
    <message>
        <source>the card has no assigned I/O range</source>
        <translation>der Karte ist kein I/O-Bereich zugewiesen</translation>
    </message>
    <message>
        <source>the card is no longer where the list found it; list the cards again (Rescan)</source>
        <translation>die Karte ist nicht mehr dort, wo die Liste sie fand; listen Sie die Karten neu auf (Neu suchen)</translation>
    </message>
    <message>
        <source>the driver library ran out of memory</source>
        <translation>der Treiberbibliothek ging der Speicher aus</translation>
    </message>
    <message>
        <source>%1 could not be read</source>
        <translation>%1 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the driver library cannot read ports</source>
        <translation>die Treiberbibliothek kann keine Ports lesen</translation>
    </message>
    <message>
        <source>the driver library could not read offset %1 and gives no reason</source>
        <translation>die Treiberbibliothek konnte Offset %1 nicht lesen und nennt keinen Grund</translation>
    </message>
    <message>
        <source>the driver library cannot say</source>
        <translation>die Treiberbibliothek kann es nicht sagen</translation>
    </message>
    <message>
        <source>its enable file may not be read</source>
        <translation>ihre Datei enable darf nicht gelesen werden</translation>
    </message>
    <message>
        <source>it has no enable file</source>
        <translation>sie hat keine Datei enable</translation>
    </message>
    <message>
        <source>its enable file cannot be read</source>
        <translation>ihre Datei enable kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>card %1</source>
        <translation>Karte %1</translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>Steckplatz %1</translation>
    </message>
    <message>
        <source>device %1</source>
        <translation>Gerät %1</translation>
    </message>
    <message>
        <source>permission to read %1 is denied. Members of the group %2 may read it: add yourself with &quot;%3&quot;, then log out and in again (a new group counts from the next login). Without the tavlen-settings package, read the lines as root: sudo tavlen-settings --lines</source>
        <translation>das Lesen von %1 ist nicht erlaubt. Mitglieder der Gruppe %2 dürfen es lesen: Fügen Sie sich mit „%3“ hinzu, melden Sie sich dann ab und wieder an (eine neue Gruppe gilt ab der nächsten Anmeldung). Ohne das Paket tavlen-settings lesen Sie die Leitungen als root: sudo tavlen-settings --lines</translation>
    </message>
    <message>
        <source>this is no longer the card that was listed (%1): the cards have changed since; list them again (Rescan)</source>
        <translation>dies ist nicht mehr die Karte, die aufgeführt wurde (%1): Die Karten haben sich seitdem geändert; listen Sie sie neu auf (Neu suchen)</translation>
    </message>
    <message>
        <source>the card was not looked at</source>
        <translation>die Karte wurde nicht angesehen</translation>
    </message>
    <message>
        <source>No card is listed, so no lines were read. tavlen-settings --check says why.</source>
        <translation>Keine Karte ist aufgeführt, daher wurden keine Leitungen gelesen. tavlen-settings --check sagt, warum.</translation>
    </message>
    <message>
        <source>, read %1</source>
        <translation>, gelesen %1</translation>
    </message>
    <message>
        <source>, not read</source>
        <translation>, nicht gelesen</translation>
    </message>
    <message>
        <source>chip %1 port %2 (%3)</source>
        <translation>Chip %1 Port %2 (%3)</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <source>not read: %1</source>
        <translation>nicht gelesen: %1</translation>
    </message>
    <message>
        <source>not judged</source>
        <translation>nicht beurteilt</translation>
    </message>
    <message>
        <source>agrees with no setting</source>
        <translation>passt zu keiner Einstellung</translation>
    </message>
    <message>
        <source>agrees with %1</source>
        <translation>passt zu %1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>This card, lines read %1: %2.</source>
        <translation>Diese Karte, Leitungen gelesen %1: %2.</translation>
    </message>
    <message>
        <source>The card in slot %1, lines read %2: %3.</source>
        <translation>Die Karte in Steckplatz %1, Leitungen gelesen %2: %3.</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>the PDF writer could not start</source>
        <translation>der PDF-Schreiber konnte nicht starten</translation>
    </message>
    <message>
        <source>no document was begun</source>
        <translation>es wurde kein Dokument begonnen</translation>
    </message>
    <message>
        <source>the PDF writer could not finish the document</source>
        <translation>der PDF-Schreiber konnte das Dokument nicht abschließen</translation>
    </message>
    <message>
        <source>the PDF writer could not finish the file</source>
        <translation>der PDF-Schreiber konnte die Datei nicht abschließen</translation>
    </message>
    <message>
        <source>the printing system gave no reason</source>
        <translation>das Drucksystem nannte keinen Grund</translation>
    </message>
    <message>
        <source>no printer was chosen</source>
        <translation>es wurde kein Drucker gewählt</translation>
    </message>
    <message>
        <source>none of the pages asked for is in the document</source>
        <translation>keine der gewünschten Seiten ist im Dokument</translation>
    </message>
    <message>
        <source>the printing system has no printer of that name now</source>
        <translation>das Drucksystem hat jetzt keinen Drucker dieses Namens</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Usage: tavlen-settings [--cards | --check | --lines] [--json]
       tavlen-settings --help | --version

Without options, shows the settings of the Tavlen card on the desktop.

  --cards    list the installed Tavlen cards, one a line, as the card
             window does; status 0 when one is found, 1 when none is
  --check    print the &quot;Why is my card not listed?&quot; checklist; status 0
             when no check failed, 1 when one did
  --lines    read the input lines of each listed card once (read-only; on
             a real machine only root may) and say which pull setting
             they agree with; status 0 when every listed card was read,
             1 when none is listed or a read failed
  --json     with --cards, --check or --lines: print the same as JSON
  --help     print this help (whatever else is given)
  --version  print the version (whatever else is given)

None of --cards, --check and --lines needs a display. KOBRIX_PCI_SYSFS and
KOBRIX_VENDOR_ID steer the driver library as they do for the windows.
Status 2: the command line was not understood.
</source>
        <translation>Aufruf: tavlen-settings [--cards | --check | --lines] [--json]
        tavlen-settings --help | --version

Ohne Optionen zeigt es die Einstellungen der Tavlen-Karte auf dem Desktop.

  --cards    die eingebauten Tavlen-Karten auflisten, eine pro Zeile, wie
             das Kartenfenster; Status 0, wenn eine gefunden wird, 1, wenn
             keine
  --check    die Prüfliste „Warum wird meine Karte nicht aufgeführt?“
             ausgeben; Status 0, wenn keine Prüfung fehlschlug, 1, wenn doch
  --lines    die Eingangsleitungen jeder aufgeführten Karte einmal lesen (nur
             lesend; auf einem echten Rechner darf das nur root) und sagen,
             zu welcher Pull-Einstellung sie passen; Status 0, wenn jede
             aufgeführte Karte gelesen wurde, 1, wenn keine aufgeführt ist
             oder ein Lesen fehlschlug
  --json     mit --cards, --check oder --lines: dasselbe als JSON ausgeben
  --help     diese Hilfe ausgeben (was immer sonst angegeben ist)
  --version  die Version ausgeben (was immer sonst angegeben ist)

Keine von --cards, --check und --lines braucht eine Anzeige. KOBRIX_PCI_SYSFS
und KOBRIX_VENDOR_ID steuern die Treiberbibliothek wie bei den Fenstern.
Status 2: Die Befehlszeile wurde nicht verstanden.
</translation>
    </message>
    <message>
        <source>%1 cannot go with another report option</source>
        <translation>%1 kann nicht mit einer anderen Berichtsoption zusammen stehen</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--json goes with --cards, --check or --lines</source>
        <translation>--json gehört zu --cards, --check oder --lines</translation>
    </message>
    <message>
        <source>start Tavlen Settings from a desktop&apos;s application menu, or over SSH connect with ssh -X to bring the display along; without a display, tavlen-settings --cards, --check and --lines print the card list, the checklist and the card&apos;s input lines</source>
        <translation>starten Sie Tavlen Settings aus dem Anwendungsmenü eines Desktops, oder verbinden Sie sich über SSH mit ssh -X, um die Anzeige mitzunehmen; ohne Anzeige geben tavlen-settings --cards, --check und --lines die Kartenliste, die Prüfliste und die Eingangsleitungen der Karte aus</translation>
    </message>
    <message>
        <source>%1; see tavlen-settings --help</source>
        <translation>%1; siehe tavlen-settings --help</translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>%1, saved %2 (continued)</source>
        <translation>%1, gespeichert %2 (Fortsetzung)</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Installed cards</source>
        <translation>Eingebaute Karten</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Gespeichert %1</translation>
    </message>
    <message>
        <source>Where the settings are on the card</source>
        <translation>Wo die Einstellungen auf der Karte sind</translation>
    </message>
    <message>
        <source>none chosen in the list</source>
        <translation>keine in der Liste gewählt</translation>
    </message>
    <message>
        <source>Setting: %1</source>
        <translation>Einstellung: %1</translation>
    </message>
    <message>
        <source>the sheet needs paper at least as large as A4 or Letter, upright, and %1 (%2 x %3 mm) is smaller</source>
        <translation>das Blatt braucht Papier mindestens so groß wie A4 oder Letter, hochkant, und %1 (%2 x %3 mm) ist kleiner</translation>
    </message>
    <message>
        <source>the paper chosen</source>
        <translation>das gewählte Papier</translation>
    </message>
</context>
<context>
    <name>SetupSupporter</name>
    <message>
        <source>%1 Series Settings</source>
        <translation>Einstellungen der %1-Serie</translation>
    </message>
    <message>
        <source>%1 Settings</source>
        <translation>%1-Einstellungen</translation>
    </message>
    <message>
        <source>%1 Series Settings Program</source>
        <translation>Einstellprogramm der %1-Serie</translation>
    </message>
    <message>
        <source>%1 Settings Program</source>
        <translation>%1-Einstellprogramm</translation>
    </message>
    <message>
        <source>No %1 Series Card Found</source>
        <translation>Keine Karte der %1-Serie gefunden</translation>
    </message>
    <message>
        <source>Display %1 Cards Installed</source>
        <translation>Eingebaute %1-Karten &amp;anzeigen</translation>
    </message>
    <message>
        <source>%1 %2 Series Settings Program</source>
        <translation>Einstellprogramm der %1 %2-Serie</translation>
    </message>
    <message>
        <source>%1 %2 Settings Program</source>
        <translation>%1 %2-Einstellprogramm</translation>
    </message>
    <message>
        <source>This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.</source>
        <translation>Dieses Programm hilft Ihnen, die Options-Jumper und Einstellungen dieses Produkts einzurichten. Halten Sie das Produkt bereit, wenn Sie dieses Programm zum ersten Mal benutzen.</translation>
    </message>
    <message>
        <source>{\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.</source>
        <translation>{\cf1\fs24\b Gelbe Kreise} geben Auskunft über das Einstellen von Jumpern und Schaltern.</translation>
    </message>
    <message>
        <source>{\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional features of the product family.</source>
        <translation>{\cf2\fs24\b Blaue Kreise} dienen nur zur Information. Sie geben Auskunft über Standard- und Zusatzfunktionen der Produktfamilie.</translation>
    </message>
    <message>
        <source>{\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the {\cf3 calibration circles}.</source>
        <translation>{\cf3\fs24\b Rote Kreise} behandeln die Kalibrierung und Einstellungen, für die das Gerät tatsächlich angesteuert werden muss. Starten Sie dieses Einstellprogramm erneut, sobald die Karte eingebaut ist. Wiederholen Sie die {\cf1 Einrichtungskreise} (mit denselben Einstellungen), um dieses Programm einzurichten, und führen Sie dann die {\cf3 Kalibrierkreise} aus.</translation>
    </message>
    <message>
        <source>Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.</source>
        <translation>Fahren Sie mit der Maus über die markierten Kreise, um Fenster zu {\cf1 Einrichtung}, {\cf2 Funktionen} und {\cf3 Kalibrierung} zu sehen. Klicken Sie auf einen Kreis, damit sein Fenster geöffnet bleibt. Sie können so viele dieser Fenster gleichzeitig geöffnet haben, wie Sie möchten.</translation>
    </message>
    <message>
        <source>{\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.</source>
        <translation>{\fs32\b Hinweis:} Setzen Sie die Jumper für jede Optionsgruppe \emdash  die Einstellungen werden für jeden Port gleich vorgenommen; dieses Programm zeigt die Einrichtung nur einmal, Sie müssen sie aber für jede Optionsgruppe Ihres Geräts vornehmen.</translation>
    </message>
    <message>
        <source>To see a list of %1 cards installed, click &quot;%2&quot; under the File menu.</source>
        <translation>Um eine Liste der eingebauten %1-Karten zu sehen, klicken Sie im Menü Datei auf „%2“.</translation>
    </message>
    <message>
        <source>There are several ways to get technical support. First and fastest is to skim the relevant sections of the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. You can call us %2 for any of your product questions.</source>
        <translation>Es gibt mehrere Wege zu technischem Support. Der erste und schnellste ist, die passenden Abschnitte des Handbuchs durchzusehen. Manche Fragen brauchen jedoch persönliche Hilfe, und %1 steht bereit, diese Hilfe zu geben. Sie können uns bei allen Fragen zu unseren Produkten %2 anrufen.</translation>
    </message>
    <message>
        <source>In order to provide the best and fastest support possible, we ask that you be at your computer when you call, and have the %1 product manual and Software Master CD at hand.</source>
        <translation>Damit wir Ihnen so gut und schnell wie möglich helfen können, bitten wir Sie, beim Anruf an Ihrem Computer zu sein und das %1-Produkthandbuch und die Software-Master-CD bereitzuhalten.</translation>
    </message>
    <message>
        <source>Help &gt; Why is my card not listed? says why.</source>
        <translation>Hilfe &gt; Warum wird meine Karte nicht aufgeführt? sagt, warum.</translation>
    </message>
    <message>
        <source>No %1 Found</source>
        <translation>Keine %1-Karte gefunden</translation>
    </message>
</context>
<context>
    <name>SupportWindows</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Save Setup Sheet</source>
        <translation>Einrichtungsblatt speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Print Setup Sheet</source>
        <translation>Einrichtungsblatt drucken</translation>
    </message>
    <message>
        <source>The setup sheet was saved to &quot;%1&quot;, on %2 paper.</source>
        <translation>Das Einrichtungsblatt wurde unter „%1“ gespeichert, auf Papier %2.</translation>
    </message>
    <message>
        <source>The setup sheet could not be saved to &quot;%1&quot;: %2.</source>
        <translation>Das Einrichtungsblatt konnte nicht unter „%1“ gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The file already there was left as it was.</source>
        <translation>Die schon vorhandene Datei blieb, wie sie war.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed to the file &quot;%1&quot;: %2.</source>
        <translation>Das Einrichtungsblatt konnte nicht in die Datei „%1“ gedruckt werden: %2.</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed on &quot;%1&quot;: %2.</source>
        <translation>Das Einrichtungsblatt konnte nicht auf „%1“ gedruckt werden: %2.</translation>
    </message>
    <message>
        <source>Nothing of it was left to print.</source>
        <translation>Nichts davon blieb zum Drucken übrig.</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Kalibrierung</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>&amp;Pull Down/Up</source>
        <translation>&amp;Pull-down/-up</translation>
    </message>
    <message>
        <source>&amp;High Level</source>
        <translation>&amp;High-Pegel</translation>
    </message>
    <message>
        <source>These jumpers set the voltage level used for a logic high.</source>
        <translation>Diese Jumper legen die Spannung für ein logisches High fest.</translation>
    </message>
    <message>
        <source>1.8V</source>
        <translation>1,8V</translation>
    </message>
    <message>
        <source>2.5V</source>
        <translation>2,5V</translation>
    </message>
    <message>
        <source>3.3V</source>
        <translation>3,3V</translation>
    </message>
    <message>
        <source>5V</source>
        <translation>5V</translation>
    </message>
    <message>
        <source>High 5V</source>
        <translation>High 5V</translation>
    </message>
    <message>
        <source>High 3.3V</source>
        <translation>High 3,3V</translation>
    </message>
    <message>
        <source>High 2.5V</source>
        <translation>High 2,5V</translation>
    </message>
    <message>
        <source>High 1.8V</source>
        <translation>High 1,8V</translation>
    </message>
    <message>
        <source>Each digital port(A, B, CHi, CLo) can be pulled up or down, or left floating, when in input mode or tristated. For pull-ups (most common), install these jumpers in the UP position. For pull-downs, install these jumpers in the DN position. For neither, remove these jumpers.</source>
        <translation>Jeder digitale Port (A, B, CHi, CLo) kann im Eingangsmodus oder hochohmig (Tristate) nach oben oder unten gezogen oder offen gelassen werden. Für Pull-ups (am häufigsten) stecken Sie diese Jumper in die Stellung UP. Für Pull-downs stecken Sie sie in die Stellung DN. Für keins von beiden entfernen Sie diese Jumper.</translation>
    </message>
    <message>
        <source>Pull<byte value="xd"/>
Dn / Up</source>
        <translation>Pull<byte value="xd"/>
Dn / Up</translation>
    </message>
    <message>
        <source>Pull Up</source>
        <translation>Pull-up</translation>
    </message>
    <message>
        <source>Pull Down</source>
        <translation>Pull-down</translation>
    </message>
    <message>
        <source>Floating</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Save Setup &amp;Sheet...</source>
        <translation>Einrichtungsblatt &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Print Setup Sheet...</source>
        <translation>Einrichtungsblatt &amp;drucken...</translation>
    </message>
    <message>
        <source>Check &amp;Installed Card...</source>
        <translation>Eingebaute Karte &amp;prüfen...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>H&amp;ow to use this program</source>
        <translation>So &amp;benutzen Sie dieses Programm</translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <translation>&amp;Technischer Support</translation>
    </message>
    <message>
        <source>&amp;Why is my card not listed?</source>
        <translation>&amp;Warum wird meine Karte nicht aufgeführt?</translation>
    </message>
    <message>
        <source>between 8 am and 5 pm Pacific Time at 1-800-555-0147</source>
        <translation>zwischen 8 und 17 Uhr pazifischer Zeit unter +1-800-555-0147</translation>
    </message>
</context>
<context>
    <name>TavlenCard</name>
    <message>
        <source>Base Address: %1</source>
        <translation>Basisadresse: %1</translation>
    </message>
</context>
<context>
    <name>TechForm</name>
    <message>
        <source>Technical Support</source>
        <translation>Technischer Support</translation>
    </message>
</context>
</TS>
