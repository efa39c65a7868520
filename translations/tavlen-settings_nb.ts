<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb_NO">
<context>
    <name>Calibration</name>
    <message>
        <source>Total A/D failure. The card may not be installed, or it may be installed at a different base address.</source>
        <translation>Total A/D-feil. Kortet er kanskje ikke installert, eller det er installert på en annen baseadresse.</translation>
    </message>
    <message>
        <source>Total A/D failure</source>
        <translation>Total A/D-feil</translation>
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
        <translation>%1: ikke tilgjengelig fra dette driverbiblioteket.</translation>
    </message>
    <message>
        <source>%1 card</source>
        <translation>%1 kort</translation>
    </message>
    <message>
        <source>%1 cards</source>
        <translation>%1 kort</translation>
    </message>
    <message>
        <source>it is missing</source>
        <translation>den mangler</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>tilgang nektet</translation>
    </message>
    <message>
        <source>it does not hold what it should</source>
        <translation>den inneholder ikke det den skal</translation>
    </message>
    <message>
        <source>it is not a regular file (a link or a device stands in its place)</source>
        <translation>den er ikke en vanlig fil (en lenke eller en enhet står i stedet)</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>den kan ikke leses</translation>
    </message>
    <message>
        <source>Run the program as a user who may read %1.</source>
        <translation>Kjør programmet som en bruker som har lov til å lese %1.</translation>
    </message>
    <message>
        <source>Check %1 in the PCI tree, or reseat the card.</source>
        <translation>Kontroller %1 i PCI-treet, eller sett kortet inn på nytt.</translation>
    </message>
    <message>
        <source>The driver library %1 could not be loaded: %2.</source>
        <translation>Driverbiblioteket %1 kunne ikke lastes: %2.</translation>
    </message>
    <message>
        <source>Install %1 where the program finds it (its lib folder or LD_LIBRARY_PATH).</source>
        <translation>Installer %1 der programmet finner det (i lib-mappen eller via LD_LIBRARY_PATH).</translation>
    </message>
    <message>
        <source>The driver library %1 lacks %2 of its %3 entry points: %4.</source>
        <translation>Driverbiblioteket %1 mangler %2 av sine %3 inngangspunkter: %4.</translation>
    </message>
    <message>
        <source>Install the %1 that came with this program.</source>
        <translation>Installer %1 som fulgte med dette programmet.</translation>
    </message>
    <message>
        <source>The driver library %1 is loaded, with all %2 entry points.</source>
        <translation>Driverbiblioteket %1 er lastet, med alle %2 inngangspunkter.</translation>
    </message>
    <message>
        <source>The PCI tree</source>
        <translation>PCI-treet</translation>
    </message>
    <message>
        <source>Mount sysfs, or set KOBRIX_PCI_SYSFS to a folder shaped like /sys/bus/pci.</source>
        <translation>Monter sysfs, eller sett KOBRIX_PCI_SYSFS til en mappe som er bygd opp som /sys/bus/pci.</translation>
    </message>
    <message>
        <source>The PCI tree %1 can be read.</source>
        <translation>PCI-treet %1 kan leses.</translation>
    </message>
    <message>
        <source>The PCI tree %1 does not exist.</source>
        <translation>PCI-treet %1 finnes ikke.</translation>
    </message>
    <message>
        <source>The PCI tree %1 is not a folder.</source>
        <translation>PCI-treet %1 er ikke en mappe.</translation>
    </message>
    <message>
        <source>The PCI tree %1 has no devices folder.</source>
        <translation>PCI-treet %1 har ingen devices-mappe.</translation>
    </message>
    <message>
        <source>The PCI tree %1 cannot be read: permission denied.</source>
        <translation>PCI-treet %1 kan ikke leses: tilgang nektet.</translation>
    </message>
    <message>
        <source>The PCI tree %1 cannot be read as a PCI tree.</source>
        <translation>PCI-treet %1 kan ikke leses som et PCI-tre.</translation>
    </message>
    <message>
        <source>vendor ID %1</source>
        <translation>produsent-ID %1</translation>
    </message>
    <message>
        <source>the maker&apos;s vendor ID</source>
        <translation>produsentens produsent-ID</translation>
    </message>
    <message>
        <source>The maker&apos;s cards on the bus</source>
        <translation>Produsentens kort på bussen</translation>
    </message>
    <message>
        <source>KOBRIX_VENDOR_ID is not a vendor ID, so no card is counted.</source>
        <translation>KOBRIX_VENDOR_ID er ikke en produsent-ID, så ingen kort telles.</translation>
    </message>
    <message>
        <source>Set KOBRIX_VENDOR_ID to 1 to 4 hexadecimal digits, or unset it.</source>
        <translation>Sett KOBRIX_VENDOR_ID til 1 til 4 heksadesimale sifre, eller fjern variabelen.</translation>
    </message>
    <message>
        <source>The maker&apos;s cards on the bus: not available, as the PCI tree cannot be read.</source>
        <translation>Produsentens kort på bussen: ikke tilgjengelig, fordi PCI-treet ikke kan leses.</translation>
    </message>
    <message>
        <source>No card with %1 is on the bus.</source>
        <translation>Det finnes ikke noe kort med %1 på bussen.</translation>
    </message>
    <message>
        <source>Seat the card firmly in a PCI slot, and check that KOBRIX_VENDOR_ID (if set) is the maker&apos;s vendor ID.</source>
        <translation>Sett kortet godt fast i et PCI-spor, og kontroller at KOBRIX_VENDOR_ID (hvis satt) er produsentens produsent-ID.</translation>
    </message>
    <message>
        <source>%1 with %2 on the bus.</source>
        <translation>%1 med %2 på bussen.</translation>
    </message>
    <message>
        <source>%1 device folder</source>
        <translation>%1 enhetsmappe</translation>
    </message>
    <message>
        <source>%1 device folders</source>
        <translation>%1 enhetsmapper</translation>
    </message>
    <message>
        <source>%1 of the PCI tree could not be read, so a card there is not counted.</source>
        <translation>%1 i PCI-treet kunne ikke leses, så et kort der telles ikke.</translation>
    </message>
    <message>
        <source>Run the program as a user who may read the folders under %1/devices and their vendor files.</source>
        <translation>Kjør programmet som en bruker som har lov til å lese mappene under %1/devices og vendor-filene deres.</translation>
    </message>
    <message>
        <source>%1 of the PCI tree has no vendor ID that can be read, so a card there is not counted: %2 is missing, is not a file, or does not hold a vendor ID.</source>
        <translation>%1 i PCI-treet har ingen produsent-ID som kan leses, så et kort der telles ikke: %2 mangler, er ikke en fil eller inneholder ingen produsent-ID.</translation>
    </message>
    <message>
        <source>%1 of the PCI tree have no vendor ID that can be read, so a card there is not counted: the first, %2 is missing, is not a file, or does not hold a vendor ID.</source>
        <translation>%1 i PCI-treet har ingen produsent-ID som kan leses, så et kort der telles ikke: i den første mangler %2, er ikke en fil eller inneholder ingen produsent-ID.</translation>
    </message>
    <message>
        <source>Check %1: the kernel writes it as 0x and 4 hexadecimal digits. If KOBRIX_PCI_SYSFS names a copy of the tree, copy it again.</source>
        <translation>Kontroller %1: kjernen skriver den som 0x og 4 heksadesimale sifre. Hvis KOBRIX_PCI_SYSFS peker på en kopi av treet, kopier det på nytt.</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Spor %1</translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation>Kort %1</translation>
    </message>
    <message>
        <source>the card&apos;s %1 file</source>
        <translation>kortets %1-fil</translation>
    </message>
    <message>
        <source>%1, its device ID</source>
        <translation>%1, enhets-ID-en</translation>
    </message>
    <message>
        <source>%1: the device ID cannot be read: %2.</source>
        <translation>%1: enhets-ID-en kan ikke leses: %2.</translation>
    </message>
    <message>
        <source>%1: device %2, model %3.</source>
        <translation>%1: enhet %2, modell %3.</translation>
    </message>
    <message>
        <source>%1: device %2, another model; only %3 cards are listed.</source>
        <translation>%1: enhet %2, en annen modell; bare %3-kort vises.</translation>
    </message>
    <message>
        <source>I/O range</source>
        <translation>I/O-område</translation>
    </message>
    <message>
        <source>memory range</source>
        <translation>minneområde</translation>
    </message>
    <message>
        <source>Let the firmware assign the card&apos;s resources (its setup screen), or move the card to another slot.</source>
        <translation>La fastvaren tildele kortets ressurser (i oppsettsbildet), eller flytt kortet til et annet spor.</translation>
    </message>
    <message>
        <source>Its base address</source>
        <translation>Baseadressen</translation>
    </message>
    <message>
        <source>Has an I/O range at %1.</source>
        <translation>Har et I/O-område på %1.</translation>
    </message>
    <message>
        <source>Has no I/O range, only a memory range at %1: a working %2 card decodes I/O ports, so this one is damaged or is another device with the same IDs.</source>
        <translation>Har ikke noe I/O-område, bare et minneområde på %1: et fungerende %2-kort dekoder I/O-porter, så dette er skadet eller en annen enhet med de samme ID-ene.</translation>
    </message>
    <message>
        <source>Reseat the card or try another slot; if it still shows no I/O range, ask the maker&apos;s technical support (Help &gt; Technical Support).</source>
        <translation>Sett kortet inn på nytt eller prøv et annet spor; viser det fortsatt ikke noe I/O-område, spør produsentens tekniske støtte (Hjelp &gt; Teknisk støtte).</translation>
    </message>
    <message>
        <source>Has neither an I/O range nor a memory range in use, so it is not listed.</source>
        <translation>Har verken et I/O-område eller et minneområde i bruk, så det vises ikke.</translation>
    </message>
    <message>
        <source>Its %1 is not assigned, so it is not listed.</source>
        <translation>Kortets %1 er ikke tildelt, så det vises ikke.</translation>
    </message>
    <message>
        <source>Its %1 starts above 32 bits, which the driver library cannot report, so it is not listed.</source>
        <translation>Kortets %1 starter over 32 bit, noe driverbiblioteket ikke kan rapportere, så det vises ikke.</translation>
    </message>
    <message>
        <source>Have the firmware place the card&apos;s memory below 4 GiB, or move the card to another slot.</source>
        <translation>La fastvaren legge kortets minne under 4 GiB, eller flytt kortet til et annet spor.</translation>
    </message>
    <message>
        <source>Its resource file cannot be read: %1, so it is not listed.</source>
        <translation>Ressursfilen kan ikke leses: %1, så kortet vises ikke.</translation>
    </message>
    <message>
        <source>Whether it is enabled</source>
        <translation>Om det er aktivert</translation>
    </message>
    <message>
        <source>Whether it is enabled cannot be read: %1.</source>
        <translation>Om det er aktivert, kan ikke leses: %1.</translation>
    </message>
    <message>
        <source>Is not enabled by the kernel.</source>
        <translation>Er ikke aktivert av kjernen.</translation>
    </message>
    <message>
        <source>As root, write 1 to %1 (or load a driver that enables it).</source>
        <translation>Skriv 1 til %1 som root (eller last inn en driver som aktiverer det).</translation>
    </message>
    <message>
        <source>Is enabled by the kernel.</source>
        <translation>Er aktivert av kjernen.</translation>
    </message>
    <message>
        <source>Its kernel driver</source>
        <translation>Kjernedriveren</translation>
    </message>
    <message>
        <source>Kernel driver %1 is bound to it.</source>
        <translation>Kjernedriveren %1 er bundet til det.</translation>
    </message>
    <message>
        <source>No kernel driver is bound to it; none is needed.</source>
        <translation>Ingen kjernedriver er bundet til det; det trengs ingen.</translation>
    </message>
    <message>
        <source>Its kernel driver cannot be read: the driver link leads to no driver.</source>
        <translation>Kjernedriveren kan ikke leses: driver-lenken fører ikke til noen driver.</translation>
    </message>
    <message>
        <source>Check %1 in the PCI tree.</source>
        <translation>Kontroller %1 i PCI-treet.</translation>
    </message>
    <message>
        <source>%1: %2; and %3 more</source>
        <translation>%1: %2; og %3 til</translation>
    </message>
    <message>
        <source>then press Rescan</source>
        <translation>og trykk deretter på «Søk på nytt»</translation>
    </message>
    <message>
        <source>then run the check again</source>
        <translation>og kjør deretter kontrollen på nytt</translation>
    </message>
    <message>
        <source>The installed-card list shows %1, for the failed checks above.</source>
        <translation>Listen over installerte kort viser «%1», på grunn av de mislykkede kontrollene ovenfor.</translation>
    </message>
    <message>
        <source>Fix the first failed check above, %1.</source>
        <translation>Rett opp den første mislykkede kontrollen ovenfor, %1.</translation>
    </message>
    <message>
        <source>Seat a %1 card firmly in a PCI slot, %2.</source>
        <translation>Sett et %1-kort godt fast i et PCI-spor, %2.</translation>
    </message>
    <message>
        <source>The installed-card list shows %1: no %2 card is on the bus, only %3 of another model.</source>
        <translation>Listen over installerte kort viser «%1»: det er ikke noe %2-kort på bussen, bare %3 av en annen modell.</translation>
    </message>
    <message>
        <source>Cards of other models are not listed.</source>
        <translation>Kort av andre modeller vises ikke.</translation>
    </message>
    <message>
        <source>The installed-card list shows %1: none of the cards the driver library counts is described as a %2 card.</source>
        <translation>Listen over installerte kort viser «%1»: ingen av kortene driverbiblioteket teller, beskrives som et %2-kort.</translation>
    </message>
    <message>
        <source>The installed-card list</source>
        <translation>Listen over installerte kort</translation>
    </message>
    <message>
        <source>The installed-card list shows %1.</source>
        <translation>Listen over installerte kort viser %1.</translation>
    </message>
    <message>
        <source>The PCI tree has changed since: listed now, it would show %1.</source>
        <translation>PCI-treet har endret seg siden: listet nå ville den vist %1.</translation>
    </message>
    <message>
        <source>Press Rescan to list the cards again.</source>
        <translation>Trykk på «Søk på nytt» for å liste kortene på nytt.</translation>
    </message>
    <message>
        <source>Run the check again.</source>
        <translation>Kjør kontrollen på nytt.</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>bestått</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>MISLYKTES</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>ikke tilgjengelig</translation>
    </message>
    <message>
        <source>note</source>
        <translation>merknad</translation>
    </message>
    <message>
        <source>Why is my card not listed?</source>
        <translation>Hvorfor vises ikke kortet mitt?</translation>
    </message>
    <message>
        <source>What to do: %1</source>
        <translation>Hva du gjør: %1</translation>
    </message>
</context>
<context>
    <name>CardList</name>
    <message>
        <source>and %1 more card not examined</source>
        <translation>og %1 kort til som ikke er undersøkt</translation>
    </message>
    <message>
        <source>and %1 more cards not examined</source>
        <translation>og %1 kort til som ikke er undersøkt</translation>
    </message>
    <message>
        <source>No Card Found</source>
        <translation>Fant ikke noe kort</translation>
    </message>
</context>
<context>
    <name>CheckForm</name>
    <message>
        <source>What to do: %1</source>
        <translation>Hva du gjør: %1</translation>
    </message>
    <message>
        <source>Why is my card not listed?</source>
        <translation>Hvorfor vises ikke kortet mitt?</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopier</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Søk på nytt</translation>
    </message>
    <message>
        <source>Each check is marked passed, FAILED, not available or note; a failed check says what to do.</source>
        <translation>Hver kontroll er merket bestått, MISLYKTES, ikke tilgjengelig eller merknad; en mislykket kontroll sier hva du skal gjøre.</translation>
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
        <translation>kan ikke starte vindussystemet «%1»</translation>
    </message>
    <message>
        <source>no X display (DISPLAY is not set)</source>
        <translation>ingen X-skjerm (DISPLAY er ikke satt)</translation>
    </message>
    <message>
        <source>cannot open the X display &quot;%1&quot;</source>
        <translation>kan ikke åpne X-skjermen «%1»</translation>
    </message>
    <message>
        <source>%1in the source folder, ./run starts a virtual display when there is none</source>
        <translation>%1i kildemappen starter ./run en virtuell skjerm når det ikke finnes noen</translation>
    </message>
    <message>
        <source>the connection to the display was lost</source>
        <translation>forbindelsen til skjermen ble brutt</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>that name belongs to a folder or other non-file</source>
        <translation>det navnet tilhører en mappe eller noe annet enn en fil</translation>
    </message>
    <message>
        <source>no free name for a temporary file in that folder</source>
        <translation>ingen ledig navn for en midlertidig fil i den mappen</translation>
    </message>
    <message>
        <source>the file is not open</source>
        <translation>filen er ikke åpen</translation>
    </message>
</context>
<context>
    <name>HelpForm</name>
    <message>
        <source>Instructions for Settings utility</source>
        <translation>Veiledning for innstillingsprogrammet</translation>
    </message>
    <message>
        <source>How to use this program</source>
        <translation>Slik bruker du dette programmet</translation>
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
        <translation>Forrige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Neste</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Ferdig</translation>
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
        <translation>Åpen</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ned</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Opp</translation>
    </message>
    <message>
        <source>%1 jumper, closed</source>
        <translation>Jumper %1, lukket</translation>
    </message>
    <message>
        <source>%1 jumper, open</source>
        <translation>Jumper %1, åpen</translation>
    </message>
</context>
<context>
    <name>LampRow</name>
    <message>
        <source>%1: not read</source>
        <translation>%1: ikke lest</translation>
    </message>
    <message>
        <source>all lines high</source>
        <translation>alle linjer høye</translation>
    </message>
    <message>
        <source>all lines low</source>
        <translation>alle linjer lave</translation>
    </message>
    <message>
        <source>line %1 low, the others high</source>
        <translation>linje %1 lav, de andre høye</translation>
    </message>
    <message>
        <source>lines %1 low, the others high</source>
        <translation>linjene %1 lave, de andre høye</translation>
    </message>
</context>
<context>
    <name>LineVerdicts</name>
    <message>
        <source>high</source>
        <translation>høyt</translation>
    </message>
    <message>
        <source>low</source>
        <translation>lavt</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>udefinert</translation>
    </message>
    <message>
        <source> and </source>
        <translation> og </translation>
    </message>
    <message>
        <source>chip %1 port %2</source>
        <translation>brikke %1 port %2</translation>
    </message>
    <message>
        <source>chip %1 ports %2</source>
        <translation>brikke %1 porter %2</translation>
    </message>
    <message>
        <source>the pull jumper of %1 (%2 on the photograph)</source>
        <translation>pull-jumperen for %1 (%2 på bildet)</translation>
    </message>
    <message>
        <source>the pull jumpers of %1 (%2 on the photograph)</source>
        <translation>pull-jumperne for %1 (%2 på bildet)</translation>
    </message>
    <message>
        <source>Help &gt; &quot;Why is my card not listed?&quot; shows it on the card&apos;s &quot;enabled&quot; line</source>
        <translation>Hjelp &gt; «Hvorfor vises ikke kortet mitt?» viser det på kortets «aktivert»-linje</translation>
    </message>
    <message>
        <source>tavlen-settings --check shows it on the card&apos;s &quot;enabled&quot; line</source>
        <translation>tavlen-settings --check viser det på kortets «aktivert»-linje</translation>
    </message>
    <message>
        <source>the kernel has not turned on the card&apos;s I/O decoding</source>
        <translation>kjernen har ikke slått på kortets I/O-dekoding</translation>
    </message>
    <message>
        <source>whether the kernel has turned on the card&apos;s I/O decoding is not known (%1)</source>
        <translation>det er ikke kjent om kjernen har slått på kortets I/O-dekoding (%1)</translation>
    </message>
    <message>
        <source>No verdict: %1, so these readings mean nothing: a card that does not decode reads all lines high on most PCs. %2.</source>
        <translation>Ingen vurdering: %1, så disse avlesningene betyr ingenting: et kort som ikke dekoder, leser alle linjer som høye på de fleste PC-er. %2.</translation>
    </message>
    <message>
        <source>%1 rests %2, as %3 expects</source>
        <translation>%1 ligger på %2 nivå, slik %3 forventer</translation>
    </message>
    <message>
        <source>%1 rests %2; %3 expects %4: check %5</source>
        <translation>%1 ligger på %2 nivå; %3 forventer %4 nivå: kontroller %5</translation>
    </message>
    <message>
        <source>%1 rests %2; %3 expects %4: check what is connected to it</source>
        <translation>%1 ligger på %2 nivå; %3 forventer %4 nivå: kontroller hva som er koblet til den</translation>
    </message>
    <message>
        <source>%1 has line %2 %3; %4 expects all %5: check what is connected to it</source>
        <translation>%1 har linje %2 på %3 nivå; %4 forventer alle på %5 nivå: kontroller hva som er koblet til den</translation>
    </message>
    <message>
        <source>%1 has lines %2 %3; %4 expects all %5: check what is connected to them</source>
        <translation>%1 har linjene %2 på %3 nivå; %4 forventer alle på %5 nivå: kontroller hva som er koblet til dem</translation>
    </message>
    <message>
        <source>All %1 lines rest %2, as %3 expects; a card that does not answer reads the same</source>
        <translation>Alle %1 linjer ligger på %2 nivå, slik %3 forventer; et kort som ikke svarer, leser det samme</translation>
    </message>
    <message>
        <source>All %1 lines rest %2, as %3 expects</source>
        <translation>Alle %1 linjer ligger på %2 nivå, slik %3 forventer</translation>
    </message>
    <message>
        <source>All %1 lines rest %2; %3 expects %4: check %5</source>
        <translation>Alle %1 linjer ligger på %2 nivå; %3 forventer %4 nivå: kontroller %5</translation>
    </message>
    <message>
        <source>check %1</source>
        <translation>kontroller %1</translation>
    </message>
    <message>
        <source>port %1 of chip %2</source>
        <translation>port %1 på brikke %2</translation>
    </message>
    <message>
        <source>check what is connected to %1</source>
        <translation>kontroller hva som er koblet til %1</translation>
    </message>
    <message>
        <source>, and </source>
        <translation>, og </translation>
    </message>
    <message>
        <source>%1 of %2 lines rest %3; %4 expects %5: %6</source>
        <translation>%1 av %2 linjer ligger på %3 nivå; %4 forventer %5 nivå: %6</translation>
    </message>
    <message>
        <source>Port %1 of chip %2</source>
        <translation>Port %1 på brikke %2</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>blandet</translation>
    </message>
    <message>
        <source>The card has no ports to read</source>
        <translation>Kortet har ingen porter å lese</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Ikke lest</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Ikke lest: %1</translation>
    </message>
    <message>
        <source>The card could not be read: %1</source>
        <translation>Kortet kunne ikke leses: %1</translation>
    </message>
    <message>
        <source>%1 reads %2; levels are undefined with %3</source>
        <translation>%1 leser %2; nivåene er udefinerte med %3</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 kunne ikke leses: %2</translation>
    </message>
    <message>
        <source>(and %1 more)</source>
        <translation>(og %1 til)</translation>
    </message>
    <message>
        <source>Levels are undefined with %1; nothing to check</source>
        <translation>Nivåene er udefinerte med %1; ingenting å kontrollere</translation>
    </message>
    <message>
        <source>A port that another program set as an output reads back its own output. The jumper numbers are those printed on the photograph&apos;s board; no document of the card maps ports to jumpers, so check the printing on yours.</source>
        <translation>En port som et annet program har satt som utgang, leser tilbake sin egen utgang. Jumpernumrene er de som er trykt på kortet på bildet; ingen dokumentasjon for kortet knytter porter til jumpere, så kontroller trykket på ditt eget.</translation>
    </message>
</context>
<context>
    <name>LinesForm</name>
    <message>
        <source>Check Installed %1 Card</source>
        <translation>Kontroller installert %1-kort</translation>
    </message>
    <message>
        <source>Read %1, every %2 ms while this window is open</source>
        <translation>Lest %1, hvert %2. ms mens dette vinduet er åpent</translation>
    </message>
    <message>
        <source>Nothing could be read; trying again every %1 ms while this window is open</source>
        <translation>Ingenting kunne leses; prøver igjen hvert %1. ms mens dette vinduet er åpent</translation>
    </message>
    <message>
        <source>Nothing read</source>
        <translation>Ingenting lest</translation>
    </message>
    <message>
        <source>%1: no card is listed, so there are no lines to read. Help &gt; &quot;Why is my card not listed?&quot; says why.</source>
        <translation>%1: ingen kort er listet, så det er ingen linjer å lese. Hjelp &gt; «Hvorfor vises ikke kortet mitt?» forteller hvorfor.</translation>
    </message>
    <message>
        <source>Reading stopped after an error; close the window and open it again to read again</source>
        <translation>Lesingen stoppet etter en feil; lukk vinduet og åpne det igjen for å lese på nytt</translation>
    </message>
    <message>
        <source>Chip %1 port %2 (%3)</source>
        <translation>Brikke %1 port %2 (%3)</translation>
    </message>
</context>
<context>
    <name>PCIForm</name>
    <message>
        <source>%1 Cards installed</source>
        <translation>Installerte %1-kort</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Søk på nytt</translation>
    </message>
</context>
<context>
    <name>PortCheck</name>
    <message>
        <source>%1 is not a regular file (a link or a device stands in its place), so it was not opened</source>
        <translation>%1 er ikke en vanlig fil (en lenke eller en enhet står i stedet), så den ble ikke åpnet</translation>
    </message>
    <message>
        <source>%1 is not there, so the ports cannot be read</source>
        <translation>%1 finnes ikke, så portene kan ikke leses</translation>
    </message>
    <message>
        <source>%1 ends before offset %2</source>
        <translation>%1 slutter før forskyvning %2</translation>
    </message>
    <message>
        <source>offset %1 lies outside the card&apos;s I/O range</source>
        <translation>forskyvning %1 ligger utenfor kortets I/O-område</translation>
    </message>
    <message>
        <source>the card shows a memory range and no I/O range: a working card of this model decodes I/O ports, so this one is damaged or is another device with the same IDs. Reseat it or try another slot; if it still shows no I/O range, ask the maker&apos;s technical support</source>
        <translation>kortet viser et minneområde og ikke noe I/O-område: et fungerende kort av denne modellen dekoder I/O-porter, så dette er skadet eller en annen enhet med de samme ID-ene. Sett det inn på nytt eller prøv et annet spor; viser det fortsatt ikke noe I/O-område, spør produsentens tekniske støtte</translation>
    </message>
    <message>
        <source>the card has no assigned I/O range</source>
        <translation>kortet har ikke fått tildelt noe I/O-område</translation>
    </message>
    <message>
        <source>the card is no longer where the list found it; list the cards again (Rescan)</source>
        <translation>kortet er ikke lenger der listen fant det; list kortene på nytt (Søk på nytt)</translation>
    </message>
    <message>
        <source>the driver library ran out of memory</source>
        <translation>driverbiblioteket gikk tom for minne</translation>
    </message>
    <message>
        <source>%1 could not be read</source>
        <translation>%1 kunne ikke leses</translation>
    </message>
    <message>
        <source>the driver library cannot read ports</source>
        <translation>driverbiblioteket kan ikke lese porter</translation>
    </message>
    <message>
        <source>the driver library could not read offset %1 and gives no reason</source>
        <translation>driverbiblioteket kunne ikke lese forskyvning %1 og oppgir ingen grunn</translation>
    </message>
    <message>
        <source>the driver library cannot say</source>
        <translation>driverbiblioteket kan ikke si det</translation>
    </message>
    <message>
        <source>its enable file may not be read</source>
        <translation>enable-filen kan ikke leses uten tilgang</translation>
    </message>
    <message>
        <source>it has no enable file</source>
        <translation>det har ingen enable-fil</translation>
    </message>
    <message>
        <source>its enable file cannot be read</source>
        <translation>enable-filen kan ikke leses</translation>
    </message>
    <message>
        <source>card %1</source>
        <translation>kort %1</translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>spor %1</translation>
    </message>
    <message>
        <source>device %1</source>
        <translation>enhet %1</translation>
    </message>
    <message>
        <source>permission to read %1 is denied. Members of the group %2 may read it: add yourself with &quot;%3&quot;, then log out and in again (a new group counts from the next login). Without the tavlen-settings package, read the lines as root: sudo tavlen-settings --lines</source>
        <translation>tilgang til å lese %1 er nektet. Medlemmer av gruppen %2 kan lese den: legg deg selv til med «%3», logg deretter ut og inn igjen (en ny gruppe gjelder fra neste innlogging). Uten pakken tavlen-settings leser du linjene som root: sudo tavlen-settings --lines</translation>
    </message>
    <message>
        <source>this is no longer the card that was listed (%1): the cards have changed since; list them again (Rescan)</source>
        <translation>dette er ikke lenger kortet som ble listet (%1): kortene har endret seg siden; list dem på nytt (Søk på nytt)</translation>
    </message>
    <message>
        <source>the card was not looked at</source>
        <translation>kortet ble ikke undersøkt</translation>
    </message>
    <message>
        <source>No card is listed, so no lines were read. tavlen-settings --check says why.</source>
        <translation>Ingen kort er listet, så ingen linjer ble lest. tavlen-settings --check forteller hvorfor.</translation>
    </message>
    <message>
        <source>, read %1</source>
        <translation>, lest %1</translation>
    </message>
    <message>
        <source>, not read</source>
        <translation>, ikke lest</translation>
    </message>
    <message>
        <source>chip %1 port %2 (%3)</source>
        <translation>brikke %1 port %2 (%3)</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>ikke lest</translation>
    </message>
    <message>
        <source>not read: %1</source>
        <translation>ikke lest: %1</translation>
    </message>
    <message>
        <source>not judged</source>
        <translation>ikke vurdert</translation>
    </message>
    <message>
        <source>agrees with no setting</source>
        <translation>stemmer ikke med noen innstilling</translation>
    </message>
    <message>
        <source>agrees with %1</source>
        <translation>stemmer med %1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Merk: %1</translation>
    </message>
    <message>
        <source>This card, lines read %1: %2.</source>
        <translation>Dette kortet, linjer lest %1: %2.</translation>
    </message>
    <message>
        <source>The card in slot %1, lines read %2: %3.</source>
        <translation>Kortet i spor %1, linjer lest %2: %3.</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>the PDF writer could not start</source>
        <translation>PDF-skriveren kunne ikke starte</translation>
    </message>
    <message>
        <source>no document was begun</source>
        <translation>ingen dokument ble påbegynt</translation>
    </message>
    <message>
        <source>the PDF writer could not finish the document</source>
        <translation>PDF-skriveren kunne ikke fullføre dokumentet</translation>
    </message>
    <message>
        <source>the PDF writer could not finish the file</source>
        <translation>PDF-skriveren kunne ikke fullføre filen</translation>
    </message>
    <message>
        <source>the printing system gave no reason</source>
        <translation>utskriftssystemet oppga ingen grunn</translation>
    </message>
    <message>
        <source>no printer was chosen</source>
        <translation>ingen skriver ble valgt</translation>
    </message>
    <message>
        <source>none of the pages asked for is in the document</source>
        <translation>ingen av de ønskede sidene finnes i dokumentet</translation>
    </message>
    <message>
        <source>the printing system has no printer of that name now</source>
        <translation>utskriftssystemet har ingen skriver med det navnet nå</translation>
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
        <translation>Bruk: tavlen-settings [--cards | --check | --lines] [--json]
      tavlen-settings --help | --version

Uten valg vises innstillingene for Tavlen-kortet på skrivebordet.

  --cards    list de installerte Tavlen-kortene, ett per linje, slik
             kortvinduet gjør; status 0 når ett blir funnet, 1 når ingen
  --check    skriv ut sjekklisten «Hvorfor vises ikke kortet mitt?»;
             status 0 når ingen kontroll mislyktes, 1 når en gjorde det
  --lines    les inngangslinjene til hvert listet kort én gang (bare lesing;
             på en ekte maskin kan bare root gjøre det) og si hvilken
             pull-innstilling de stemmer med; status 0 når hvert listet kort
             ble lest, 1 når ingen er listet eller en lesing mislyktes
  --json     med --cards, --check eller --lines: skriv ut det samme som JSON
  --help     skriv ut denne hjelpen (uansett hva annet som er gitt)
  --version  skriv ut versjonen (uansett hva annet som er gitt)

Ingen av --cards, --check og --lines trenger en skjerm. KOBRIX_PCI_SYSFS og
KOBRIX_VENDOR_ID styrer driverbiblioteket slik de gjør for vinduene.
Status 2: kommandolinjen ble ikke forstått.
</translation>
    </message>
    <message>
        <source>%1 cannot go with another report option</source>
        <translation>%1 kan ikke brukes sammen med et annet rapportvalg</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>ukjent valg &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>uventet argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--json goes with --cards, --check or --lines</source>
        <translation>--json hører sammen med --cards, --check eller --lines</translation>
    </message>
    <message>
        <source>start Tavlen Settings from a desktop&apos;s application menu, or over SSH connect with ssh -X to bring the display along; without a display, tavlen-settings --cards, --check and --lines print the card list, the checklist and the card&apos;s input lines</source>
        <translation>start Tavlen Settings fra programmenyen på et skrivebord, eller koble til over SSH med ssh -X for å ta med skjermen; uten skjerm skriver tavlen-settings --cards, --check og --lines ut kortlisten, sjekklisten og kortets inngangslinjer</translation>
    </message>
    <message>
        <source>%1; see tavlen-settings --help</source>
        <translation>%1; se tavlen-settings --help</translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>%1, saved %2 (continued)</source>
        <translation>%1, lagret %2 (fortsatt)</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Side %1 av %2</translation>
    </message>
    <message>
        <source>Installed cards</source>
        <translation>Installerte kort</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Lagret %1</translation>
    </message>
    <message>
        <source>Where the settings are on the card</source>
        <translation>Hvor innstillingene er på kortet</translation>
    </message>
    <message>
        <source>none chosen in the list</source>
        <translation>ingen valgt i listen</translation>
    </message>
    <message>
        <source>Setting: %1</source>
        <translation>Innstilling: %1</translation>
    </message>
    <message>
        <source>the sheet needs paper at least as large as A4 or Letter, upright, and %1 (%2 x %3 mm) is smaller</source>
        <translation>arket trenger papir minst like stort som A4 eller Letter, stående, og %1 (%2 x %3 mm) er mindre</translation>
    </message>
    <message>
        <source>the paper chosen</source>
        <translation>det valgte papiret</translation>
    </message>
</context>
<context>
    <name>SetupSupporter</name>
    <message>
        <source>%1 Series Settings</source>
        <translation>Innstillinger for %1-serien</translation>
    </message>
    <message>
        <source>%1 Settings</source>
        <translation>%1-innstillinger</translation>
    </message>
    <message>
        <source>%1 Series Settings Program</source>
        <translation>Innstillingsprogram for %1-serien</translation>
    </message>
    <message>
        <source>%1 Settings Program</source>
        <translation>%1-innstillingsprogram</translation>
    </message>
    <message>
        <source>No %1 Series Card Found</source>
        <translation>Fant ikke noe kort i %1-serien</translation>
    </message>
    <message>
        <source>Display %1 Cards Installed</source>
        <translation>&amp;Vis installerte %1-kort</translation>
    </message>
    <message>
        <source>%1 %2 Series Settings Program</source>
        <translation>Innstillingsprogram for %1 %2-serien</translation>
    </message>
    <message>
        <source>%1 %2 Settings Program</source>
        <translation>%1 %2-innstillingsprogram</translation>
    </message>
    <message>
        <source>This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.</source>
        <translation>Dette programmet hjelper deg med å stille inn jumperne og innstillingene som hører til dette produktet. Ha produktet for hånden første gang du bruker programmet.</translation>
    </message>
    <message>
        <source>{\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.</source>
        <translation>{\cf1\fs24\b Gule sirkler} gir informasjon om innstilling av jumpere og brytere.</translation>
    </message>
    <message>
        <source>{\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional features of the product family.</source>
        <translation>{\cf2\fs24\b Blå sirkler} er bare til informasjon. De gir informasjon om standard- og tilleggsfunksjoner i produktfamilien.</translation>
    </message>
    <message>
        <source>{\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the {\cf3 calibration circles}.</source>
        <translation>{\cf3\fs24\b Røde sirkler} tar seg av kalibrering og innstillinger som krever at maskinvaren faktisk styres. Kjør dette innstillingsprogrammet igjen når kortet er installert. Gjenta {\cf1 oppsettssirklene} (med de samme innstillingene) for å stille inn programmet, og utfør deretter {\cf3 kalibreringssirklene}.</translation>
    </message>
    <message>
        <source>Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.</source>
        <translation>Hold musen over de markerte sirklene for å se vinduer om {\cf1 oppsett}, {\cf2 funksjoner} og {\cf3 kalibrering}. Klikk på en sirkel for at vinduet skal bli stående på skjermen. Du kan ha så mange av disse vinduene åpne samtidig som du vil.</translation>
    </message>
    <message>
        <source>{\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.</source>
        <translation>{\fs32\b Merk:} Husk å sette jumperne for hver valggruppe \emdash  innstillingene for hver port gjøres på samme måte; dette programmet viser oppsettet bare én gang, men du må gjøre det for hver valggruppe på enheten.</translation>
    </message>
    <message>
        <source>To see a list of %1 cards installed, click &quot;%2&quot; under the File menu.</source>
        <translation>For å se en liste over installerte %1-kort, klikk på «%2» i Fil-menyen.</translation>
    </message>
    <message>
        <source>There are several ways to get technical support. First and fastest is to skim the relevant sections of the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. You can call us %2 for any of your product questions.</source>
        <translation>Det finnes flere måter å få teknisk støtte på. Det første og raskeste er å se gjennom de aktuelle delene av håndboken. Noen spørsmål krever likevel personlig hjelp, og %1 står klar til å gi den hjelpen. Du kan ringe oss %2 med alle spørsmål om produktene.</translation>
    </message>
    <message>
        <source>In order to provide the best and fastest support possible, we ask that you be at your computer when you call, and have the %1 product manual and Software Master CD at hand.</source>
        <translation>For at vi skal kunne gi best mulig og raskest mulig støtte, ber vi deg sitte ved datamaskinen når du ringer, og ha %1-produkthåndboken og Software Master-CD-en for hånden.</translation>
    </message>
    <message>
        <source>Help &gt; Why is my card not listed? says why.</source>
        <translation>Hjelp &gt; Hvorfor vises ikke kortet mitt? forteller hvorfor.</translation>
    </message>
    <message>
        <source>No %1 Found</source>
        <translation>Fant ikke noe %1-kort</translation>
    </message>
</context>
<context>
    <name>SupportWindows</name>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Save Setup Sheet</source>
        <translation>Lagre oppsettsark</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-filer (*.pdf)</translation>
    </message>
    <message>
        <source>Print Setup Sheet</source>
        <translation>Skriv ut oppsettsark</translation>
    </message>
    <message>
        <source>The setup sheet was saved to &quot;%1&quot;, on %2 paper.</source>
        <translation>Oppsettsarket ble lagret i «%1», på %2-papir.</translation>
    </message>
    <message>
        <source>The setup sheet could not be saved to &quot;%1&quot;: %2.</source>
        <translation>Oppsettsarket kunne ikke lagres i «%1»: %2.</translation>
    </message>
    <message>
        <source>The file already there was left as it was.</source>
        <translation>Filen som allerede var der, ble latt være som den var.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Ingenting ble skrevet.</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed to the file &quot;%1&quot;: %2.</source>
        <translation>Oppsettsarket kunne ikke skrives ut til filen «%1»: %2.</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed on &quot;%1&quot;: %2.</source>
        <translation>Oppsettsarket kunne ikke skrives ut på «%1»: %2.</translation>
    </message>
    <message>
        <source>Nothing of it was left to print.</source>
        <translation>Ingenting av det ble liggende igjen for utskrift.</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Kalibrering</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Alternativer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hjelp</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Innstillinger</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fil</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Oppsett</translation>
    </message>
    <message>
        <source>&amp;Pull Down/Up</source>
        <translation>&amp;Pull-down/-up</translation>
    </message>
    <message>
        <source>&amp;High Level</source>
        <translation>&amp;Høyt nivå</translation>
    </message>
    <message>
        <source>These jumpers set the voltage level used for a logic high.</source>
        <translation>Disse jumperne bestemmer spenningen som brukes for logisk høy.</translation>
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
        <translation>Høy 5V</translation>
    </message>
    <message>
        <source>High 3.3V</source>
        <translation>Høy 3,3V</translation>
    </message>
    <message>
        <source>High 2.5V</source>
        <translation>Høy 2,5V</translation>
    </message>
    <message>
        <source>High 1.8V</source>
        <translation>Høy 1,8V</translation>
    </message>
    <message>
        <source>Each digital port(A, B, CHi, CLo) can be pulled up or down, or left floating, when in input mode or tristated. For pull-ups (most common), install these jumpers in the UP position. For pull-downs, install these jumpers in the DN position. For neither, remove these jumpers.</source>
        <translation>Hver digital port (A, B, CHi, CLo) kan trekkes opp eller ned, eller la flyte, i inngangsmodus eller tristate. For pull-up (vanligst) setter du disse jumperne i stillingen UP. For pull-down setter du dem i stillingen DN. For ingen av delene fjerner du disse jumperne.</translation>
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
        <translation>Flytende</translation>
    </message>
    <message>
        <source>Save Setup &amp;Sheet...</source>
        <translation>&amp;Lagre oppsettsark...</translation>
    </message>
    <message>
        <source>&amp;Print Setup Sheet...</source>
        <translation>&amp;Skriv ut oppsettsark...</translation>
    </message>
    <message>
        <source>Check &amp;Installed Card...</source>
        <translation>&amp;Kontroller installert kort...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Avslutt</translation>
    </message>
    <message>
        <source>H&amp;ow to use this program</source>
        <translation>&amp;Slik bruker du dette programmet</translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <translation>&amp;Teknisk støtte</translation>
    </message>
    <message>
        <source>&amp;Why is my card not listed?</source>
        <translation>&amp;Hvorfor vises ikke kortet mitt?</translation>
    </message>
    <message>
        <source>between 8 am and 5 pm Pacific Time at 1-800-555-0147</source>
        <translation>mellom kl. 8 og 17 stillehavstid på +1-800-555-0147</translation>
    </message>
</context>
<context>
    <name>TavlenCard</name>
    <message>
        <source>Base Address: %1</source>
        <translation>Baseadresse: %1</translation>
    </message>
</context>
<context>
    <name>TechForm</name>
    <message>
        <source>Technical Support</source>
        <translation>Teknisk støtte</translation>
    </message>
</context>
</TS>
