<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Kivra</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version %s</source>
        <translation>Version %s</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>No service pack installed</source>
        <translation>Kein Service Pack installiert</translation>
    </message>
    <message>
        <source>Available memory: %s (%d%%)</source>
        <translation>Verfügbarer Speicher: %s (%d %%)</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>&amp;Web</source>
        <translation>&amp;Webseite</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Add files</source>
        <translation>Dateien &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add files to process list</source>
        <translation>Dateien zur Verarbeitungsliste hinzufügen</translation>
    </message>
    <message>
        <source>Make thumb page&amp;s</source>
        <translation>Miniaturseiten er&amp;stellen</translation>
    </message>
    <message>
        <source>Produce thumbail image(s) from process list</source>
        <translation>Miniaturbilder aus der Verarbeitungsliste erzeugen</translation>
    </message>
    <message>
        <source>Ma&amp;ke Web gallery</source>
        <translation>&amp;Webgalerie erstellen</translation>
    </message>
    <message>
        <source>Make a Web photo gallery from the profiles in the current process list</source>
        <translation>Eine Web-Fotogalerie mit den Profilen aus der aktuellen Verarbeitungsliste erstellen</translation>
    </message>
    <message>
        <source>&amp;Batch operations</source>
        <translation>S&amp;tapelverarbeitung</translation>
    </message>
    <message>
        <source>&amp;Batch Convert</source>
        <translation>Stapelweise &amp;konvertieren</translation>
    </message>
    <message>
        <source>Batch &amp;Rotate</source>
        <translation>Stapelweise &amp;drehen</translation>
    </message>
    <message>
        <source>Batch rotate all images in the process list</source>
        <translation>Alle Bilder der Verarbeitungsliste stapelweise drehen</translation>
    </message>
    <message>
        <source>Batch &amp;Flip</source>
        <translation>Stapelweise &amp;spiegeln</translation>
    </message>
    <message>
        <source>Flip all images in the process list (either horizontally or vertically)</source>
        <translation>Alle Bilder der Verarbeitungsliste spiegeln (horizontal oder vertikal)</translation>
    </message>
    <message>
        <source>Batch Resi&amp;ze</source>
        <translation>Stapelweise &amp;Größe ändern</translation>
    </message>
    <message>
        <source>Batch resample (resize) all files in the process list</source>
        <translation>Alle Dateien der Verarbeitungsliste stapelweise umrechnen (Größe ändern)</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Terminate the program</source>
        <translation>Das Programm beenden</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove selected item(s) from process list</source>
        <translation>Ausgewählte Einträge aus der Verarbeitungsliste entfernen</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>&amp;Alle entfernen</translation>
    </message>
    <message>
        <source>Clear process list (remove all items)</source>
        <translation>Verarbeitungsliste leeren (alle Einträge entfernen)</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Display/Hide status bar</source>
        <translation>Statusleiste ein-/ausblenden</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>Display/Hide toolbar</source>
        <translation>Werkzeugleiste ein-/ausblenden</translation>
    </message>
    <message>
        <source>T&amp;humbnails</source>
        <translation>&amp;Miniaturbilder</translation>
    </message>
    <message>
        <source>Display/Hide thumbnails of the pictures in the list</source>
        <translation>Miniaturbilder der Bilder in der Liste ein-/ausblenden</translation>
    </message>
    <message>
        <source>&amp;Preview thumb pages</source>
        <translation>&amp;Vorschau der Miniaturseiten</translation>
    </message>
    <message>
        <source>Preview generating thumbnails</source>
        <translation>Vorschau der erzeugten Miniaturen</translation>
    </message>
    <message>
        <source>Thumb pages &amp;Profiles</source>
        <translation>&amp;Profile der Miniaturseiten</translation>
    </message>
    <message>
        <source>Manage output profiles</source>
        <translation>Ausgabeprofile verwalten</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Kivra</translation>
    </message>
    <message>
        <source>Display program information</source>
        <translation>Programminformationen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Kivra examples</source>
        <translation>&amp;Kivra-Beispiele</translation>
    </message>
    <message>
        <source>Shows a few examples of files generated by Kivra</source>
        <translation>Zeigt einige Beispiele für Dateien, die Kivra erzeugt hat</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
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
        <source>&amp;Look And Feel</source>
        <translation>&amp;Erscheinungsbild</translation>
    </message>
    <message>
        <source>&amp;Flat</source>
        <translation>&amp;Flach</translation>
    </message>
    <message>
        <source>Flat style</source>
        <translation>Flacher Stil</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>DotNet style</source>
        <translation>DotNet-Stil</translation>
    </message>
    <message>
        <source>&amp;Ultra flat</source>
        <translation>&amp;Ultraflach</translation>
    </message>
    <message>
        <source>Ultra flat (DotNet) style</source>
        <translation>Ultraflacher Stil (DotNet)</translation>
    </message>
    <message>
        <source>&amp;Office 11</source>
        <translation>&amp;Office 11</translation>
    </message>
    <message>
        <source>Office 2003 style</source>
        <translation>Office-2003-Stil</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>What&apos;s this</source>
        <translation>Direkthilfe</translation>
    </message>
    <message>
        <source>T&amp;utorials</source>
        <translation>&amp;Anleitungen</translation>
    </message>
    <message>
        <source>See Kivra&apos;s tutorials</source>
        <translation>Die Anleitungen zu Kivra ansehen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>=%d Files (%0.0f K)</source>
        <translation>=%d Dateien (%0.0f K)</translation>
    </message>
    <message>
        <source>= %d Files (%0.1f MB)</source>
        <translation>= %d Dateien (%0.1f MB)</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Make thumb pages</source>
        <translation>Miniaturseiten erstellen</translation>
    </message>
    <message>
        <source>&amp;Paper (PDF):</source>
        <translation>&amp;Papier (PDF):</translation>
    </message>
    <message>
        <source>Page size at 96 dpi</source>
        <translation>Seitengröße bei 96 dpi</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>US-Letter</translation>
    </message>
    <message>
        <source>The folder %s does not exist. Choose an existing folder.</source>
        <translation>Der Ordner %s existiert nicht. Wählen Sie einen vorhandenen Ordner.</translation>
    </message>
    <message>
        <source>The help page %s could not be found. Please check the installation of Kivra.</source>
        <translation>Die Hilfeseite %s wurde nicht gefunden. Bitte prüfen Sie die Installation von Kivra.</translation>
    </message>
    <message>
        <source>The help page %s could not be opened in a web browser.</source>
        <translation>Die Hilfeseite %s konnte nicht im Webbrowser geöffnet werden.</translation>
    </message>
    <message>
        <source>Batch process</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Rotate Options</source>
        <translation>&amp;Drehoptionen</translation>
    </message>
    <message>
        <source>&amp;Flip Options</source>
        <translation>&amp;Spiegeloptionen</translation>
    </message>
    <message>
        <source>Resi&amp;ze Options</source>
        <translation>&amp;Größenoptionen</translation>
    </message>
    <message>
        <source>Output &amp;Folder</source>
        <translation>Ausgabe&amp;ordner</translation>
    </message>
    <message>
        <source>Specify path where to save output files (click on right button or press Alt-Down to browse folders)</source>
        <translation>Ordner für die Ausgabedateien angeben (zum Durchsuchen der Ordner auf die rechte Schaltfläche klicken oder Alt+Unten drücken)</translation>
    </message>
    <message>
        <source>Output for&amp;mat</source>
        <translation>Ausgabe&amp;format</translation>
    </message>
    <message>
        <source>Choose output image format</source>
        <translation>Bildformat der Ausgabe wählen</translation>
    </message>
    <message>
        <source>&amp;Output quality (for JPEG)</source>
        <translation>Ausgabe&amp;qualität (für JPEG)</translation>
    </message>
    <message>
        <source>&amp;Angle</source>
        <translation>&amp;Winkel</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>&amp;Flip</source>
        <translation>Sp&amp;iegeln</translation>
    </message>
    <message>
        <source>H&amp;orizontal</source>
        <translation>H&amp;orizontal</translation>
    </message>
    <message>
        <source>&amp;Vertical</source>
        <translation>&amp;Vertikal</translation>
    </message>
    <message>
        <source>Resize image by ampouont of percentage (rage is 5 to 400%)</source>
        <translation>Bildgröße um einen Prozentsatz ändern (Bereich 5 bis 400 %)</translation>
    </message>
    <message>
        <source>Me&amp;thod</source>
        <translation>&amp;Methode</translation>
    </message>
    <message>
        <source>&amp;Resize filter</source>
        <translation>Ska&amp;lierungsfilter</translation>
    </message>
    <message>
        <source>Invalid Directory Specified</source>
        <translation>Ungültiger Ordner angegeben</translation>
    </message>
    <message>
        <source>%s doesn&apos;t exist. It will be automatically created.</source>
        <translation>%s existiert nicht. Der Ordner wird automatisch angelegt.</translation>
    </message>
    <message>
        <source>Copy of %s to %s failed with WIN32 error code %d</source>
        <translation>Kopieren von %s nach %s ist mit WIN32-Fehlercode %d fehlgeschlagen</translation>
    </message>
    <message>
        <source>Could not make %s: a page of %d x %d pixels is too large</source>
        <translation>%s konnte nicht erstellt werden: eine Seite mit %d x %d Pixeln ist zu groß</translation>
    </message>
    <message>
        <source>Could not save %s. Changes were discarded!</source>
        <translation>%s konnte nicht gespeichert werden. Die Änderungen wurden verworfen!</translation>
    </message>
    <message>
        <source>Could not read %s. The file was skipped!</source>
        <translation>%s konnte nicht gelesen werden. Die Datei wurde übersprungen!</translation>
    </message>
    <message>
        <source>%s would be %d x %d pixels. The file was skipped!</source>
        <translation>%s hätte %d x %d Pixel. Die Datei wurde übersprungen!</translation>
    </message>
    <message>
        <source>Could not change %s. The file was skipped!</source>
        <translation>%s konnte nicht geändert werden. Die Datei wurde übersprungen!</translation>
    </message>
    <message>
        <source>Could not read %d of the %d pages of %s. Those pages were skipped!</source>
        <translation>%d der %d Seiten von %s konnten nicht gelesen werden. Diese Seiten wurden übersprungen!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Accept changes and return</source>
        <translation>Änderungen übernehmen und zurückkehren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel (discard changes)</source>
        <translation>Abbrechen (Änderungen verwerfen)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Add a new profile</source>
        <translation>Neues Profil hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected profile</source>
        <translation>Ausgewähltes Profil bearbeiten</translation>
    </message>
    <message>
        <source>Remove selected profile</source>
        <translation>Ausgewähltes Profil entfernen</translation>
    </message>
    <message>
        <source>Update current entry</source>
        <translation>Aktuellen Eintrag übernehmen</translation>
    </message>
    <message>
        <source>Discard changes to current entry</source>
        <translation>Änderungen am aktuellen Eintrag verwerfen</translation>
    </message>
    <message>
        <source>You must supply a name for this profile</source>
        <translation>Sie müssen einen Namen für dieses Profil angeben</translation>
    </message>
    <message>
        <source>First, select a profile to delete</source>
        <translation>Wählen Sie zuerst ein Profil zum Löschen aus</translation>
    </message>
    <message>
        <source>First, select a profile to set as active</source>
        <translation>Wählen Sie zuerst das Profil aus, das aktiv werden soll</translation>
    </message>
    <message>
        <source>You must have at least one profile</source>
        <translation>Es muss mindestens ein Profil vorhanden sein</translation>
    </message>
    <message>
        <source>Do you really want to discard changes?</source>
        <translation>Möchten Sie die Änderungen wirklich verwerfen?</translation>
    </message>
    <message>
        <source>Do you really want to delete profile %s?</source>
        <translation>Möchten Sie das Profil %s wirklich löschen?</translation>
    </message>
    <message>
        <source>&amp;By percentage</source>
        <translation>In Pro&amp;zent</translation>
    </message>
    <message>
        <source>B&amp;y Width/Height</source>
        <translation>Nach Breite/&amp;Höhe</translation>
    </message>
    <message>
        <source>How to resize the images</source>
        <translation>Wie die Bildgröße geändert wird</translation>
    </message>
    <message>
        <source>P&amp;ercentage</source>
        <translation>Proz&amp;entsatz</translation>
    </message>
    <message>
        <source>&amp;Width/Height</source>
        <translation>&amp;Breite/Höhe</translation>
    </message>
    <message>
        <source>Resize image by specified height or width (range 16-16384)</source>
        <translation>Bildgröße auf die angegebene Höhe oder Breite ändern (Bereich 16-16384)</translation>
    </message>
    <message>
        <source>All image files</source>
        <translation>Alle Bilddateien</translation>
    </message>
    <message>
        <source>All files (*.*)|*.*|</source>
        <translation>Alle Dateien (*.*)|*.*|</translation>
    </message>
    <message>
        <source>Box 1st order B-SpLine</source>
        <translation>Box (B-Spline 1. Ordnung)</translation>
    </message>
    <message>
        <source>Bilinear Resampling</source>
        <translation>Bilineare Interpolation</translation>
    </message>
    <message>
        <source>Bicubic Resampling</source>
        <translation>Bikubische Interpolation</translation>
    </message>
    <message>
        <source>Mitchell and Netravali&apos;s two-param cubic</source>
        <translation>Kubisch nach Mitchell und Netravali (zwei Parameter)</translation>
    </message>
    <message>
        <source>Catmull-Rom Spline</source>
        <translation>Catmull-Rom-Spline</translation>
    </message>
    <message>
        <source>Lanczos-windowed sinc filter</source>
        <translation>Sinc-Filter mit Lanczos-Fenster</translation>
    </message>
    <message>
        <source>Create %s</source>
        <translation>%s wird erstellt</translation>
    </message>
    <message>
        <source>Processing %s</source>
        <translation>%s wird verarbeitet</translation>
    </message>
    <message>
        <source>Tiling image with %s</source>
        <translation>Bild wird mit %s gekachelt</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Thumbnail profiles manager</source>
        <translation>Verwaltung der Miniaturprofile</translation>
    </message>
    <message>
        <source>&amp;Profiles</source>
        <translation>&amp;Profile</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Aktivieren</translation>
    </message>
    <message>
        <source>Set this profile as active</source>
        <translation>Dieses Profil aktivieren</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Über&amp;nehmen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>Page titles</source>
        <translation>Seitentitel</translation>
    </message>
    <message>
        <source>Resample method</source>
        <translation>Umrechnungsmethode</translation>
    </message>
    <message>
        <source>Pro&amp;file name</source>
        <translation>Pro&amp;filname</translation>
    </message>
    <message>
        <source>Name of current profile (28 chars max)</source>
        <translation>Name des aktuellen Profils (höchstens 28 Zeichen)</translation>
    </message>
    <message>
        <source>Output size</source>
        <translation>Ausgabegröße</translation>
    </message>
    <message>
        <source>Size in pixels of output images containing thumbnails</source>
        <translation>Größe der Ausgabebilder mit den Miniaturen in Pixeln</translation>
    </message>
    <message>
        <source>&amp;640x480</source>
        <translation>&amp;640x480</translation>
    </message>
    <message>
        <source>&amp;800x600</source>
        <translation>&amp;800x600</translation>
    </message>
    <message>
        <source>&amp;1024x768</source>
        <translation>&amp;1024x768</translation>
    </message>
    <message>
        <source>1&amp;280x960</source>
        <translation>1&amp;280x960</translation>
    </message>
    <message>
        <source>128&amp;0x1024</source>
        <translation>128&amp;0x1024</translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation>Ben&amp;utzerdefiniert</translation>
    </message>
    <message>
        <source>Custom sizes</source>
        <translation>Eigene Größen</translation>
    </message>
    <message>
        <source>&amp;Width</source>
        <translation>B&amp;reite</translation>
    </message>
    <message>
        <source>Custom output image width</source>
        <translation>Eigene Breite des Ausgabebildes</translation>
    </message>
    <message>
        <source>Hei&amp;ght</source>
        <translation>H&amp;öhe</translation>
    </message>
    <message>
        <source>Custom output image height</source>
        <translation>Eigene Höhe des Ausgabebildes</translation>
    </message>
    <message>
        <source>Other sizes</source>
        <translation>Weitere Größen</translation>
    </message>
    <message>
        <source>R&amp;ows</source>
        <translation>&amp;Zeilen</translation>
    </message>
    <message>
        <source>How many rows to include into output</source>
        <translation>Wie viele Zeilen die Ausgabe enthält</translation>
    </message>
    <message>
        <source>&amp;Columns</source>
        <translation>&amp;Spalten</translation>
    </message>
    <message>
        <source>How many columns to include into output</source>
        <translation>Wie viele Spalten die Ausgabe enthält</translation>
    </message>
    <message>
        <source>&amp;Space</source>
        <translation>Abs&amp;tand</translation>
    </message>
    <message>
        <source>Space in pixels between each thumbnail</source>
        <translation>Abstand zwischen den Miniaturen in Pixeln</translation>
    </message>
    <message>
        <source>Bac&amp;kground color</source>
        <translation>Hinter&amp;grundfarbe</translation>
    </message>
    <message>
        <source>Background color to paint thumb page with</source>
        <translation>Hintergrundfarbe der Miniaturseite</translation>
    </message>
    <message>
        <source>&amp;Bordered</source>
        <translation>&amp;Mit Rahmen</translation>
    </message>
    <message>
        <source>Thumbnails are surrounded by a border</source>
        <translation>Die Miniaturen erhalten einen Rahmen</translation>
    </message>
    <message>
        <source>Ti&amp;led</source>
        <translation>Ge&amp;kachelt</translation>
    </message>
    <message>
        <source>Output image is tiled by a wallpaper</source>
        <translation>Das Ausgabebild wird mit einem Hintergrundbild gekachelt</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>Kache&amp;l</translation>
    </message>
    <message>
        <source>Path to tile image (click on right button to browse folders)</source>
        <translation>Pfad zum Kachelbild (zum Durchsuchen der Ordner auf die rechte Schaltfläche klicken)</translation>
    </message>
    <message>
        <source>Browse for folders (can also press Alt-Down)</source>
        <translation>Ordner durchsuchen (auch mit Alt+Unten)</translation>
    </message>
    <message>
        <source>Output quality</source>
        <translation>Ausgabequalität</translation>
    </message>
    <message>
        <source>Top of Page</source>
        <translation>Seitenkopf</translation>
    </message>
    <message>
        <source>Bottom of Page</source>
        <translation>Seitenfuß</translation>
    </message>
    <message>
        <source>Top &amp;Left</source>
        <translation>Oben &amp;links</translation>
    </message>
    <message>
        <source>&amp;Top Center</source>
        <translation>Oben &amp;Mitte</translation>
    </message>
    <message>
        <source>Top Ri&amp;ght</source>
        <translation>Oben &amp;rechts</translation>
    </message>
    <message>
        <source>&amp;Bottom Left</source>
        <translation>&amp;Unten links</translation>
    </message>
    <message>
        <source>Bottom Ce&amp;nter</source>
        <translation>Unten M&amp;itte</translation>
    </message>
    <message>
        <source>Botto&amp;m Right</source>
        <translation>Unten rech&amp;ts</translation>
    </message>
    <message>
        <source>What to write in the top left side of the page</source>
        <translation>Was oben links auf die Seite geschrieben wird</translation>
    </message>
    <message>
        <source>What to write in the top center side of the page</source>
        <translation>Was oben in der Mitte auf die Seite geschrieben wird</translation>
    </message>
    <message>
        <source>What to write in the top right side of the page</source>
        <translation>Was oben rechts auf die Seite geschrieben wird</translation>
    </message>
    <message>
        <source>What to write in the bottom left side of the page</source>
        <translation>Was unten links auf die Seite geschrieben wird</translation>
    </message>
    <message>
        <source>What to write in the bottom center side of the page</source>
        <translation>Was unten in der Mitte auf die Seite geschrieben wird</translation>
    </message>
    <message>
        <source>What to write in the bottom right side of the page</source>
        <translation>Was unten rechts auf die Seite geschrieben wird</translation>
    </message>
    <message>
        <source>Macros</source>
        <translation>Makros</translation>
    </message>
    <message>
        <source>$D = insert date</source>
        <translation>$D = Datum einfügen</translation>
    </message>
    <message>
        <source>$T = insert time</source>
        <translation>$T = Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>$P = insert page number</source>
        <translation>$P = Seitennummer einfügen</translation>
    </message>
    <message>
        <source>$N = insert pages count</source>
        <translation>$N = Seitenanzahl einfügen</translation>
    </message>
    <message>
        <source>$F = insert file name</source>
        <translation>$F = Dateiname einfügen</translation>
    </message>
    <message>
        <source>$A = insert thumbs count</source>
        <translation>$A = Anzahl der Miniaturen einfügen</translation>
    </message>
    <message>
        <source>$$ = insert $</source>
        <translation>$$ = $ einfügen</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>Width field must not be zero</source>
        <translation>Das Feld Breite darf nicht null sein</translation>
    </message>
    <message>
        <source>Height field must not be zero</source>
        <translation>Das Feld Höhe darf nicht null sein</translation>
    </message>
    <message>
        <source>Rows field must not be zero</source>
        <translation>Das Feld Zeilen darf nicht null sein</translation>
    </message>
    <message>
        <source>Columns field must not be zero</source>
        <translation>Das Feld Spalten darf nicht null sein</translation>
    </message>
    <message>
        <source>Space field must not be zero</source>
        <translation>Das Feld Abstand darf nicht null sein</translation>
    </message>
    <message>
        <source>First, select a profile to edit</source>
        <translation>Wählen Sie zuerst ein Profil zum Bearbeiten aus</translation>
    </message>
    <message>
        <source>Resa&amp;mple filter</source>
        <translation>&amp;Umrechnungsfilter</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Resampled</source>
        <translation>Umgerechnet</translation>
    </message>
    <message>
        <source>Cannot create %s - Error Code %d</source>
        <translation>%s kann nicht erstellt werden – Fehlercode %d</translation>
    </message>
    <message>
        <source>Cannot write to %s - Error Code %d</source>
        <translation>In %s kann nicht geschrieben werden – Fehlercode %d</translation>
    </message>
    <message>
        <source>%s: %s (at byte %lld)</source>
        <translation>%s: %s (bei Byte %lld)</translation>
    </message>
    <message>
        <source>%s holds no profile</source>
        <translation>%s enthält kein Profil</translation>
    </message>
    <message>
        <source>There is no profile at index %d</source>
        <translation>An Index %d gibt es kein Profil</translation>
    </message>
    <message>
        <source>%s has no Profiles element</source>
        <translation>%s hat kein Profiles-Element</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid integer value (%s.%s)</source>
        <translation>„%s“ ist kein gültiger Ganzzahlwert (%s.%s)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Creation procedure is still in progress. Do you want to abort it?</source>
        <translation>Der Erstellungsvorgang läuft noch. Möchten Sie ihn abbrechen?</translation>
    </message>
    <message>
        <source>The job ended unexpectedly: %s</source>
        <translation>Der Auftrag wurde unerwartet beendet: %s</translation>
    </message>
    <message>
        <source>Could not load %s. Image tile will not be drawn</source>
        <translation>%s konnte nicht geladen werden. Die Bildkachel wird nicht gezeichnet</translation>
    </message>
    <message>
        <source>Could not find %s on disc. Image tile will not be drawn</source>
        <translation>%s wurde auf dem Datenträger nicht gefunden. Die Bildkachel wird nicht gezeichnet</translation>
    </message>
    <message>
        <source>Could not make a thumbnail of %s. Its cell stays empty</source>
        <translation>Von %s konnte keine Miniatur erstellt werden. Die Zelle bleibt leer</translation>
    </message>
    <message>
        <source>Could not find %s on disc. Its cell stays empty</source>
        <translation>%s wurde auf dem Datenträger nicht gefunden. Die Zelle bleibt leer</translation>
    </message>
    <message>
        <source>Windows Bitmap (*.bmp)</source>
        <translation>Windows-Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Graphics Interchange Format (*.gif)</source>
        <translation>GIF-Bild (*.gif)</translation>
    </message>
    <message>
        <source>JPEF - JFIF Compliant (*.jpg)</source>
        <translation>JPEG-Bild, JFIF-konform (*.jpg)</translation>
    </message>
    <message>
        <source>Portable Network Graphics (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>TrueVision Targa (*.tga)</source>
        <translation>TrueVision-Targa-Bild (*.tga)</translation>
    </message>
    <message>
        <source>Tagged Image File Format (*.tif)</source>
        <translation>TIFF-Bild (*.tif)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>%s, page %d</source>
        <translation>%s, Seite %d</translation>
    </message>
    <message>
        <source>Web Creation</source>
        <translation>Webgalerie erstellen</translation>
    </message>
    <message>
        <source>Pro&amp;files</source>
        <translation>Pro&amp;file</translation>
    </message>
    <message>
        <source>Select the profile you want to use here and click on the Make button to start</source>
        <translation>Wählen Sie hier das gewünschte Profil aus und klicken Sie zum Starten auf „Erstellen“</translation>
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
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Make Web Photo Gallery</source>
        <translation>Web-Fotogalerie erstellen</translation>
    </message>
    <message>
        <source>General Options</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Navigation Text</source>
        <translation>Navigationstext</translation>
    </message>
    <message>
        <source>Small Buttons</source>
        <translation>Kleine Schaltflächen</translation>
    </message>
    <message>
        <source>Large Buttons</source>
        <translation>Große Schaltflächen</translation>
    </message>
    <message>
        <source>Image Options</source>
        <translation>Bildoptionen</translation>
    </message>
    <message>
        <source>Heading/Footing</source>
        <translation>Kopf-/Fußzeile</translation>
    </message>
    <message>
        <source>Profile N&amp;ame</source>
        <translation>Profil&amp;name</translation>
    </message>
    <message>
        <source>Name of current Web gallery creation profile</source>
        <translation>Name des aktuellen Webgalerie-Profils</translation>
    </message>
    <message>
        <source>&amp;Page Title</source>
        <translation>Seiten&amp;titel</translation>
    </message>
    <message>
        <source>The title that will appear on the browser system bar. Leave blank for default</source>
        <translation>Der Titel, der in der Titelleiste des Browsers erscheint. Für den Standardtitel leer lassen</translation>
    </message>
    <message>
        <source>Gallery &amp;Kind</source>
        <translation>Galerie&amp;art</translation>
    </message>
    <message>
        <source>&amp;Default (simple)</source>
        <translation>&amp;Standard (einfach)</translation>
    </message>
    <message>
        <source>C&amp;oppermine Photo Gallery style</source>
        <translation>Im Stil der C&amp;oppermine Photo Gallery</translation>
    </message>
    <message>
        <source>&amp;Modern (responsive)</source>
        <translation>&amp;Modern (responsiv)</translation>
    </message>
    <message>
        <source>Generate a simple Web gallery or a CPG style Web gallery</source>
        <translation>Eine einfache Webgalerie oder eine Webgalerie im CPG-Stil erzeugen</translation>
    </message>
    <message>
        <source>Colo&amp;r scheme (CSS)</source>
        <translation>&amp;Farbschema (CSS)</translation>
    </message>
    <message>
        <source>&amp;Use default CSS</source>
        <translation>Standard-CSS &amp;verwenden</translation>
    </message>
    <message>
        <source>Auto generate my CSS style for colors and fonts</source>
        <translation>Den CSS-Stil für Farben und Schriften automatisch erzeugen</translation>
    </message>
    <message>
        <source>U&amp;se a custom CSS</source>
        <translation>&amp;Eigenes CSS verwenden</translation>
    </message>
    <message>
        <source>Uses a custom CSS found on the WEB</source>
        <translation>Verwendet ein eigenes CSS aus dem Web</translation>
    </message>
    <message>
        <source>&amp;Url path</source>
        <translation>&amp;URL-Pfad</translation>
    </message>
    <message>
        <source>Path or web address of the custom style sheet</source>
        <translation>Pfad oder Webadresse des eigenen Stylesheets</translation>
    </message>
    <message>
        <source>Generate &amp;Zip file</source>
        <translation>&amp;ZIP-Datei erzeugen</translation>
    </message>
    <message>
        <source>Also generate a ZIP file for Web users to download</source>
        <translation>Zusätzlich eine ZIP-Datei zum Herunterladen erzeugen</translation>
    </message>
    <message>
        <source>Generate Slidesho&amp;w</source>
        <translation>&amp;Diashow erzeugen</translation>
    </message>
    <message>
        <source>Generate additional HTML files for slide showing</source>
        <translation>Zusätzliche HTML-Dateien für die Diashow erzeugen</translation>
    </message>
    <message>
        <source>Lin&amp;k to top-page</source>
        <translation>&amp;Link zur Startseite</translation>
    </message>
    <message>
        <source>If you call the Web gallery from a main page insert that page&apos;s URL here</source>
        <translation>Wenn die Webgalerie von einer Hauptseite aus aufgerufen wird, hier die URL dieser Seite eintragen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Tooltip</source>
        <translation>Kurzinfo</translation>
    </message>
    <message>
        <source>&amp;Top Page</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>&amp;First Page</source>
        <translation>&amp;Erste Seite</translation>
    </message>
    <message>
        <source>&amp;Previous Page</source>
        <translation>&amp;Vorherige Seite</translation>
    </message>
    <message>
        <source>&amp;Next Page</source>
        <translation>&amp;Nächste Seite</translation>
    </message>
    <message>
        <source>&amp;Last Page</source>
        <translation>&amp;Letzte Seite</translation>
    </message>
    <message>
        <source>Slidesho&amp;w</source>
        <translation>&amp;Diashow</translation>
    </message>
    <message>
        <source>&amp;Zip</source>
        <translation>&amp;ZIP</translation>
    </message>
    <message>
        <source>Top Page Text (will be placed below top page image)</source>
        <translation>Text für die Startseite (steht unter dem Bild der Startseite)</translation>
    </message>
    <message>
        <source>First Page Text (will be placed below first page image)</source>
        <translation>Text für die erste Seite (steht unter dem Bild der ersten Seite)</translation>
    </message>
    <message>
        <source>Previous Page Text (will be placed below previous page image)</source>
        <translation>Text für die vorherige Seite (steht unter dem Bild der vorherigen Seite)</translation>
    </message>
    <message>
        <source>Next Page Text (will be placed below next page image)</source>
        <translation>Text für die nächste Seite (steht unter dem Bild der nächsten Seite)</translation>
    </message>
    <message>
        <source>Last Page Text (will be placed below last page image)</source>
        <translation>Text für die letzte Seite (steht unter dem Bild der letzten Seite)</translation>
    </message>
    <message>
        <source>Slideshow Page Text (will be placed below slideshow page image)</source>
        <translation>Text für die Diashow (steht unter dem Bild der Diashow)</translation>
    </message>
    <message>
        <source>Dowload Zip Text (will be placed below dowload zip image)</source>
        <translation>Text für den ZIP-Download (steht unter dem Bild des ZIP-Downloads)</translation>
    </message>
    <message>
        <source>Top Page Tooltip (will be placed in the &quot;alt&quot; parameter)</source>
        <translation>Kurzinfo für die Startseite (steht im Parameter &quot;alt&quot;)</translation>
    </message>
    <message>
        <source>First Page Tooltip (will be placed in the &quot;alt&quot; parameter)</source>
        <translation>Kurzinfo für die erste Seite (steht im Parameter &quot;alt&quot;)</translation>
    </message>
    <message>
        <source>Previous Page Tooltip (will be placed in the &quot;alt&quot; parameter)</source>
        <translation>Kurzinfo für die vorherige Seite (steht im Parameter &quot;alt&quot;)</translation>
    </message>
    <message>
        <source>Next Page Tooltip (will be placed in the &quot;alt&quot; parameter)</source>
        <translation>Kurzinfo für die nächste Seite (steht im Parameter &quot;alt&quot;)</translation>
    </message>
    <message>
        <source>Last Page Tooltip (will be placed in the &quot;alt&quot; parameter)</source>
        <translation>Kurzinfo für die letzte Seite (steht im Parameter &quot;alt&quot;)</translation>
    </message>
    <message>
        <source>Slideshow Page Tooltip (will be placed in the &quot;alt&quot; parameter)</source>
        <translation>Kurzinfo für die Diashow (steht im Parameter &quot;alt&quot;)</translation>
    </message>
    <message>
        <source>Zip Tooltip (will be placed in the &quot;alt&quot; parameter)</source>
        <translation>Kurzinfo für den ZIP-Download (steht im Parameter &quot;alt&quot;)</translation>
    </message>
    <message>
        <source>&amp;Use default small buttons</source>
        <translation>Kleine &amp;Standardschaltflächen verwenden</translation>
    </message>
    <message>
        <source>Use default small navigation buttons</source>
        <translation>Die kleinen Standard-Navigationsschaltflächen verwenden</translation>
    </message>
    <message>
        <source>&amp;Use default large buttons</source>
        <translation>Große &amp;Standardschaltflächen verwenden</translation>
    </message>
    <message>
        <source>Use default large navigation buttons</source>
        <translation>Die großen Standard-Navigationsschaltflächen verwenden</translation>
    </message>
    <message>
        <source>&amp;Top page</source>
        <translation>S&amp;tartseite</translation>
    </message>
    <message>
        <source>F&amp;irst page</source>
        <translation>&amp;Erste Seite</translation>
    </message>
    <message>
        <source>Pr&amp;evious page</source>
        <translation>&amp;Vorherige Seite</translation>
    </message>
    <message>
        <source>Ne&amp;xt page</source>
        <translation>&amp;Nächste Seite</translation>
    </message>
    <message>
        <source>&amp;Last page</source>
        <translation>&amp;Letzte Seite</translation>
    </message>
    <message>
        <source>&amp;Zip File</source>
        <translation>&amp;ZIP-Datei</translation>
    </message>
    <message>
        <source>Path or web address of a custom picture for this button</source>
        <translation>Pfad oder Webadresse eines eigenen Bildes für diese Schaltfläche</translation>
    </message>
    <message>
        <source>Reshrin&amp;k destination images</source>
        <translation>Zielbilder ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Reshrink destination images during web gallery creation</source>
        <translation>Die Zielbilder beim Erstellen der Webgalerie verkleinern</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Methode</translation>
    </message>
    <message>
        <source>Resize image by amount of percentage (range is 5 to 100%)</source>
        <translation>Bildgröße um einen Prozentsatz ändern (Bereich 5 bis 100 %)</translation>
    </message>
    <message>
        <source>Re&amp;size Filter</source>
        <translation>&amp;Skalierungsfilter</translation>
    </message>
    <message>
        <source>How to resize images</source>
        <translation>Wie die Bildgröße geändert wird</translation>
    </message>
    <message>
        <source>C&amp;onvert destination images</source>
        <translation>Zielbilder &amp;umwandeln</translation>
    </message>
    <message>
        <source>Convert destination images to WEB safe formats</source>
        <translation>Die Zielbilder in webtaugliche Formate umwandeln</translation>
    </message>
    <message>
        <source>Destination format</source>
        <translation>Zielformat</translation>
    </message>
    <message>
        <source>Choose the format of the destination images</source>
        <translation>Das Format der Zielbilder wählen</translation>
    </message>
    <message>
        <source>&amp;Use custom header and  footer</source>
        <translation>&amp;Eigene Kopf- und Fußzeile verwenden</translation>
    </message>
    <message>
        <source>C&amp;ustom header</source>
        <translation>Eigene &amp;Kopfzeile</translation>
    </message>
    <message>
        <source>Type the HTML code for your custom header here or paste from clipboard</source>
        <translation>Den HTML-Code der eigenen Kopfzeile hier eingeben oder aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Cu&amp;stom footer</source>
        <translation>Eigene F&amp;ußzeile</translation>
    </message>
    <message>
        <source>Type the HTML code for your custom footer here or paste from clipboard</source>
        <translation>Den HTML-Code der eigenen Fußzeile hier eingeben oder aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>One of the fields in the %s buttons page is empty
%s buttons will be used for this profile</source>
        <translation>Eines der Felder auf der Seite „%s Schaltflächen“ ist leer
Für dieses Profil werden die Standardschaltflächen („%s Schaltflächen“) verwendet</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Kleine</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Große</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Cannot write to %s - %s</source>
        <translation>In %s kann nicht geschrieben werden – %s</translation>
    </message>
    <message>
        <source>Not enough memory to allocate for file buffer</source>
        <translation>Nicht genügend Speicher für den Dateipuffer</translation>
    </message>
    <message>
        <source>Can&apos;t create file %s</source>
        <translation>Die Datei %s kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Can&apos;t open file %s</source>
        <translation>Die Datei %s kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>File read error</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>File write error</source>
        <translation>Fehler beim Schreiben der Datei</translation>
    </message>
    <message>
        <source><byte value="xd"/>Windows error code: %d)<byte value="xd"/>(%s)</source>
        <translation><byte value="xd"/>Windows-Fehlercode: %d)<byte value="xd"/>(%s)</translation>
    </message>
    <message>
        <source>Bad origin specified</source>
        <translation>Ungültiger Bezugspunkt angegeben</translation>
    </message>
    <message>
        <source>Cannot position the file to fill the buffer</source>
        <translation>Die Datei kann zum Füllen des Puffers nicht positioniert werden</translation>
    </message>
    <message>
        <source>Cannot position the file to flush the buffer</source>
        <translation>Die Datei kann zum Leeren des Puffers nicht positioniert werden</translation>
    </message>
    <message>
        <source>Index out of range.</source>
        <translation>Index außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <source>Cannot read %s: %s (at byte %lld)</source>
        <translation>%s kann nicht gelesen werden: %s (bei Byte %lld)</translation>
    </message>
    <message>
        <source>Cannot read %s: the document element is not %s</source>
        <translation>%s kann nicht gelesen werden: Das Dokumentelement ist nicht %s</translation>
    </message>
    <message>
        <source>Copying and converting source images</source>
        <translation>Quellbilder werden kopiert und umgewandelt</translation>
    </message>
    <message>
        <source>Creating slides for slideshow</source>
        <translation>Folien für die Diashow werden erstellt</translation>
    </message>
    <message>
        <source>Creating ZIP file</source>
        <translation>ZIP-Datei wird erstellt</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>show the image libraries&apos; own messages on stderr, each led by the library&apos;s name (they are never part of the report); before or after the command</source>
        <translation>die eigenen Meldungen der Bildbibliotheken auf stderr zeigen, jede mit dem Namen der Bibliothek davor (sie gehören nie zum Bericht); vor oder nach dem Befehl</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>diese Hilfe zeigen</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>cannot create the output folder &apos;%s&apos;: %s</source>
        <translation>der Ausgabeordner „%s“ kann nicht angelegt werden: %s</translation>
    </message>
    <message>
        <source>Every picture is written into the output folder under its lower-case name with
the format&apos;s extension; a name that is taken gets a prefix (00000001-,
00000002-, ...), also when another job writes into the same folder meanwhile.
</source>
        <translation>Jedes Bild wird unter seinem Namen in Kleinbuchstaben mit der Endung des
Formats in den Ausgabeordner geschrieben; ein vergebener Name erhält ein Präfix
(00000001-, 00000002-, ...), auch wenn ein anderer Auftrag währenddessen in
denselben Ordner schreibt.
</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>output folder, created with its parents when missing (required)</source>
        <translation>Ausgabeordner, wird samt übergeordneten Ordnern angelegt, wenn er fehlt (erforderlich)</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>ENDUNG</translation>
    </message>
    <message>
        <source>output format by extension (jpg or jpeg, tif or tiff, ...), by name (pgmraw) or by id, as &apos;kivra-cli formats&apos; lists them (default jpg)</source>
        <translation>Ausgabeformat nach Endung (jpg oder jpeg, tif oder tiff, ...), nach Name (pgmraw) oder nach Nummer, wie „kivra-cli formats“ sie auflistet (Standard: jpg)</translation>
    </message>
    <message>
        <source>JPEG and WebP quality 0..100, 0 the writer&apos;s default, WebP lossless at 100 (default 80)</source>
        <translation>JPEG- und WebP-Qualität 0..100, 0 die Voreinstellung des Schreibers, WebP verlustfrei bei 100 (Standard: 80)</translation>
    </message>
    <message>
        <source>unknown output format &apos;%s&apos;; valid extensions: %s</source>
        <translation>unbekanntes Ausgabeformat „%s“; gültige Endungen: %s</translation>
    </message>
    <message>
        <source>an output folder is needed (-o FOLDER)</source>
        <translation>ein Ausgabeordner wird benötigt (-o ORDNER)</translation>
    </message>
    <message>
        <source>the image library cannot write JPEG files</source>
        <translation>die Bildbibliothek kann keine JPEG-Dateien schreiben</translation>
    </message>
    <message>
        <source>an angle is needed (--angle DEGREES)</source>
        <translation>ein Winkel wird benötigt (--angle GRAD)</translation>
    </message>
    <message>
        <source>--angle must be a number from -360 to 360 with at most one decimal, not &apos;%s&apos;</source>
        <translation>--angle muss eine Zahl von -360 bis 360 mit höchstens einer Nachkommastelle sein, nicht „%s“</translation>
    </message>
    <message>
        <source>choose one of --vertical and --horizontal</source>
        <translation>wählen Sie nur eines von --vertical und --horizontal</translation>
    </message>
    <message>
        <source>give exactly one of --percent P and --longest L</source>
        <translation>geben Sie genau eines von --percent P und --longest L an</translation>
    </message>
    <message>
        <source>Resample filters (--filter N):
</source>
        <translation>Skalierungsfilter (--filter N):
</translation>
    </message>
    <message>
        <source>write pictures in another format</source>
        <translation>Bilder in ein anderes Format schreiben</translation>
    </message>
    <message>
        <source>Usage: kivra-cli convert -o FOLDER [-f EXT] [-q Q] [OPTIONS] FILES AND
                         FOLDERS...

Writes every picture in the output format. A picture already in that format
is copied byte for byte; an icon gives one file per page, in one folder per
page size.
</source>
        <translation>Aufruf: kivra-cli convert -o ORDNER [-f ENDUNG] [-q Q] [OPTIONEN] DATEIEN UND
                          ORDNER...

Schreibt jedes Bild im Ausgabeformat. Ein Bild, das schon in diesem Format
vorliegt, wird Byte für Byte kopiert; ein Icon ergibt eine Datei je Seite, in
einem Ordner je Seitengröße.
</translation>
    </message>
    <message>
        <source>turn pictures by an angle</source>
        <translation>Bilder um einen Winkel drehen</translation>
    </message>
    <message>
        <source>Usage: kivra-cli rotate --angle DEGREES -o FOLDER [-f EXT] [-q Q] [OPTIONS]
                        FILES...

Turns every picture by the angle and writes it in the output format.
</source>
        <translation>Aufruf: kivra-cli rotate --angle GRAD -o ORDNER [-f ENDUNG] [-q Q] [OPTIONEN]
                         DATEIEN...

Dreht jedes Bild um den Winkel und schreibt es im Ausgabeformat.
</translation>
    </message>
    <message>
        <source>DEGREES</source>
        <translation>GRAD</translation>
    </message>
    <message>
        <source>-360..360 with at most one decimal, counter-clockwise; 0 converts only</source>
        <translation>-360..360 mit höchstens einer Nachkommastelle, gegen den Uhrzeigersinn; 0 wandelt nur um</translation>
    </message>
    <message>
        <source>mirror pictures</source>
        <translation>Bilder spiegeln</translation>
    </message>
    <message>
        <source>Usage: kivra-cli flip [--horizontal|--vertical] -o FOLDER [-f EXT] [-q Q]
                      [OPTIONS] FILES...

Mirrors every picture and writes it in the output format.
</source>
        <translation>Aufruf: kivra-cli flip [--horizontal|--vertical] -o ORDNER [-f ENDUNG] [-q Q]
                       [OPTIONEN] DATEIEN...

Spiegelt jedes Bild und schreibt es im Ausgabeformat.
</translation>
    </message>
    <message>
        <source>left to right (default)</source>
        <translation>von links nach rechts (Standard)</translation>
    </message>
    <message>
        <source>top to bottom</source>
        <translation>von oben nach unten</translation>
    </message>
    <message>
        <source>scale pictures by a percentage or to a longest side</source>
        <translation>Bilder um einen Prozentsatz oder auf eine längste Seite skalieren</translation>
    </message>
    <message>
        <source>Usage: kivra-cli resize (--percent P | --longest L) [--filter N] -o FOLDER
                        [-f EXT] [-q Q] [OPTIONS] FILES...

Scales every picture and writes it in the output format.
</source>
        <translation>Aufruf: kivra-cli resize (--percent P | --longest L) [--filter N] -o ORDNER
                         [-f ENDUNG] [-q Q] [OPTIONEN] DATEIEN...

Skaliert jedes Bild und schreibt es im Ausgabeformat.
</translation>
    </message>
    <message>
        <source>scale both sides to P percent, 5..500</source>
        <translation>beide Seiten auf P Prozent skalieren, 5..500</translation>
    </message>
    <message>
        <source>make the longer side L pixels, 16..16384</source>
        <translation>die längere Seite auf L Pixel bringen, 16..16384</translation>
    </message>
    <message>
        <source>resample filter, as listed below (default 2)</source>
        <translation>Skalierungsfilter, wie unten aufgelistet (Standard: 2)</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Endung</translation>
    </message>
    <message>
        <source>Output formats (written at 8 bits per pixel):
</source>
        <translation>Ausgabeformate (mit 8 Bit pro Pixel geschrieben):
</translation>
    </message>
    <message>
        <source>
Readable formats:
</source>
        <translation>
Lesbare Formate:
</translation>
    </message>
    <message>
        <source>Extensions</source>
        <translation>Endungen</translation>
    </message>
    <message>
        <source>takes no arguments, got &apos;%s&apos;</source>
        <translation>nimmt keine Argumente, erhielt „%s“</translation>
    </message>
    <message>
        <source>list the output formats and the readable formats</source>
        <translation>die Ausgabeformate und die lesbaren Formate auflisten</translation>
    </message>
    <message>
        <source>Usage: kivra-cli formats [--json]

Lists the output formats (id, extension, description) that the batch and
thumb page commands can write, then every format the program can read.
</source>
        <translation>Aufruf: kivra-cli formats [--json]

Listet die Ausgabeformate (Nummer, Endung, Beschreibung), die die Stapel- und
Miniaturseiten-Befehle schreiben können, dann jedes Format, das das Programm
lesen kann.
</translation>
    </message>
    <message>
        <source>web_profiles.xml holds no web profile</source>
        <translation>web_profiles.xml enthält kein Webprofil</translation>
    </message>
    <message>
        <source>no web profile named &apos;%s&apos;; web profiles: %s</source>
        <translation>kein Webprofil namens „%s“; Webprofile: %s</translation>
    </message>
    <message>
        <source>a gallery folder is needed (-o FOLDER)</source>
        <translation>ein Galerieordner wird benötigt (-o ORDNER)</translation>
    </message>
    <message>
        <source>cannot create the gallery folder &apos;%s&apos;: %s</source>
        <translation>der Galerieordner „%s“ kann nicht angelegt werden: %s</translation>
    </message>
    <message>
        <source>make a web gallery with a web profile</source>
        <translation>eine Webgalerie mit einem Webprofil erstellen</translation>
    </message>
    <message>
        <source>gallery folder, created with its parents when missing (required)</source>
        <translation>Galerieordner, wird samt übergeordneten Ordnern angelegt, wenn er fehlt (erforderlich)</translation>
    </message>
    <message>
        <source>WEBPROFILE</source>
        <translation>WEBPROFIL</translation>
    </message>
    <message>
        <source>web profile by name (default: the first of web_profiles.xml; &apos;kivra-cli profiles&apos; lists them)</source>
        <translation>Webprofil nach Name (Standard: das erste aus web_profiles.xml; „kivra-cli profiles“ listet sie auf)</translation>
    </message>
    <message>
        <source>Thumb page profiles (%s):
</source>
        <translation>Profile der Miniaturseiten (%s):
</translation>
    </message>
    <message>
        <source>%d x %d, %d rows x %d columns, space %d, quality %d, %s</source>
        <translation>%d x %d, %d Zeilen x %d Spalten, Abstand %d, Qualität %d, %s</translation>
    </message>
    <message>
        <source>, bordered</source>
        <translation>, mit Rahmen</translation>
    </message>
    <message>
        <source>, tiled</source>
        <translation>, gekachelt</translation>
    </message>
    <message>
        <source>(* active: used when no profile is named)
</source>
        <translation>(* aktiv: wird verwendet, wenn kein Profil genannt ist)
</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>einfach</translation>
    </message>
    <message>
        <source>album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>modern</source>
        <translation>modern</translation>
    </message>
    <message>
        <source>, slideshow</source>
        <translation>, Diashow</translation>
    </message>
    <message>
        <source>, converted to %s</source>
        <translation>, umgewandelt in %s</translation>
    </message>
    <message>
        <source>, scaled to %d%%</source>
        <translation>, skaliert auf %d %%</translation>
    </message>
    <message>
        <source>, longest side %d px</source>
        <translation>, längste Seite %d px</translation>
    </message>
    <message>
        <source>Web profiles (%s):
</source>
        <translation>Webprofile (%s):
</translation>
    </message>
    <message>
        <source>(* used when no web profile is named)
</source>
        <translation>(* wird verwendet, wenn kein Webprofil genannt ist)
</translation>
    </message>
    <message>
        <source>unknown kind &apos;%s&apos;; kinds: %s</source>
        <translation>unbekannte Art „%s“; Arten: %s</translation>
    </message>
    <message>
        <source>takes at most one KIND</source>
        <translation>nimmt höchstens eine ART</translation>
    </message>
    <message>
        <source>list the profiles, the active one first and marked</source>
        <translation>die Profile auflisten, das aktive zuerst und markiert</translation>
    </message>
    <message>
        <source>Usage: kivra-cli profiles [--json] [KIND]

Lists the profiles of every kind (thumbs: thumb page profiles, gallery: web
profiles), or of one KIND, the active one first and marked with &apos;*&apos;.
</source>
        <translation>Aufruf: kivra-cli profiles [--json] [ART]

Listet die Profile jeder Art (thumbs: Profile der Miniaturseiten, gallery:
Webprofile) oder einer ART auf, das aktive zuerst und mit „*“ markiert.
</translation>
    </message>
    <message>
        <source>Usage: kivra-cli thumbs -o OUTPUT_BASE [-f EXT] [--paper PAPER] [-p PROFILE]
                        [OPTIONS] FILES AND FOLDERS...

Makes thumb pages: the pictures as thumbnails with their names, in rows and
columns on numbered pages, laid out by a thumb page profile.
</source>
        <translation>Aufruf: kivra-cli thumbs -o AUSGABEBASIS [-f ENDUNG] [--paper PAPIER]
                         [-p PROFIL] [OPTIONEN] DATEIEN UND ORDNER...

Erstellt Miniaturseiten: die Bilder als Miniaturen mit ihren Namen, in Zeilen
und Spalten auf nummerierten Seiten, angeordnet nach einem Profil der
Miniaturseiten.
</translation>
    </message>
    <message>
        <source>Folders contribute their readable pictures in natural name order (img2 before
img10).
</source>
        <translation>Ordner tragen ihre lesbaren Bilder in natürlicher Namensfolge bei (img2 vor
img10).
</translation>
    </message>
    <message>
        <source>unknown page format &apos;%s&apos;; valid: bmp, gif, jpg, png, tga, tif, pdf</source>
        <translation>unbekanntes Seitenformat „%s“; gültig: bmp, gif, jpg, png, tga, tif, pdf</translation>
    </message>
    <message>
        <source>--paper applies to pdf pages only (-f pdf)</source>
        <translation>--paper gilt nur für pdf-Seiten (-f pdf)</translation>
    </message>
    <message>
        <source>unknown paper &apos;%s&apos;; valid: a4, letter</source>
        <translation>unbekanntes Papier „%s“; gültig: a4, letter</translation>
    </message>
    <message>
        <source>no thumb page profile named &apos;%s&apos;; profiles: %s</source>
        <translation>kein Profil der Miniaturseiten namens „%s“; Profile: %s</translation>
    </message>
    <message>
        <source>an output folder and base name are needed (-o OUTPUT_BASE)</source>
        <translation>Ausgabeordner und Basisname werden benötigt (-o AUSGABEBASIS)</translation>
    </message>
    <message>
        <source>make thumb pages (contact sheets) with a thumb page profile</source>
        <translation>Miniaturseiten (Kontaktabzüge) nach einem Profil erstellen</translation>
    </message>
    <message>
        <source>OUTPUT_BASE</source>
        <translation>AUSGABEBASIS</translation>
    </message>
    <message>
        <source>folder and base name of the pages: out/sheet gives out/sheet-01.jpg, out/sheet-02.jpg, ... (required); the folder is created with its parents when missing</source>
        <translation>Ordner und Basisname der Seiten: out/sheet ergibt out/sheet-01.jpg, out/sheet-02.jpg, ... (erforderlich); der Ordner wird samt übergeordneten Ordnern angelegt, wenn er fehlt</translation>
    </message>
    <message>
        <source>bmp, gif, jpg, png, tga, tif or pdf, or their other names (jpeg, tiff, targa ...) (default jpg); pdf makes one document OUTPUT_BASE.pdf with a page per thumb page</source>
        <translation>bmp, gif, jpg, png, tga, tif oder pdf oder ihre anderen Namen (jpeg, tiff, targa ...) (Standard: jpg); pdf ergibt ein Dokument AUSGABEBASIS.pdf mit einer Seite je Miniaturseite</translation>
    </message>
    <message>
        <source>PAPER</source>
        <translation>PAPIER</translation>
    </message>
    <message>
        <source>pdf only: a4 or letter fits each page on that paper with 10 mm margins (default: the page&apos;s pixel size at 96 dpi)</source>
        <translation>nur pdf: a4 oder letter passt jede Seite mit 10 mm Rand auf dieses Papier ein (Standard: die Pixelgröße der Seite bei 96 dpi)</translation>
    </message>
    <message>
        <source>PROFILE</source>
        <translation>PROFIL</translation>
    </message>
    <message>
        <source>thumb page profile by name (default: the active one; &apos;kivra-cli profiles&apos; lists them)</source>
        <translation>Profil der Miniaturseiten nach Name (Standard: das aktive; „kivra-cli profiles“ listet sie auf)</translation>
    </message>
    <message>
        <source>unknown option &apos;%s&apos;</source>
        <translation>unbekannte Option „%s“</translation>
    </message>
    <message>
        <source>--%s must be a whole number from %d to %d, not &apos;%s&apos;</source>
        <translation>--%s muss eine ganze Zahl von %d bis %d sein, nicht „%s“</translation>
    </message>
    <message>
        <source>--%s must be a number from %d to %d, not &apos;%s&apos;</source>
        <translation>--%s muss eine Zahl von %d bis %d sein, nicht „%s“</translation>
    </message>
    <message>
        <source>cannot read the file list &apos;%s&apos;: %s</source>
        <translation>die Dateiliste „%s“ kann nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <source>not a picture in a format kivra-cli can read</source>
        <translation>kein Bild in einem Format, das kivra-cli lesen kann</translation>
    </message>
    <message>
        <source>folders contribute the pictures of their subfolders too, folder by folder in natural order; links to folders are followed, and a folder reached twice is taken once</source>
        <translation>Ordner tragen auch die Bilder ihrer Unterordner bei, Ordner für Ordner in natürlicher Reihenfolge; Verknüpfungen zu Ordnern wird gefolgt, und ein zweimal erreichter Ordner wird nur einmal genommen</translation>
    </message>
    <message>
        <source>LIST</source>
        <translation>LISTE</translation>
    </message>
    <message>
        <source>also take the files and folders named in LIST, one a line, after those given as arguments; &apos;-&apos; reads standard input</source>
        <translation>auch die in LISTE genannten Dateien und Ordner nehmen, einen je Zeile, nach denen, die als Argumente angegeben sind; „-“ liest die Standardeingabe</translation>
    </message>
    <message>
        <source>names in LIST end with a NUL byte instead of a line end (as &apos;find -print0&apos; writes them), so any name can be listed</source>
        <translation>Namen in LISTE enden mit einem NUL-Byte statt eines Zeilenendes (wie „find -print0“ sie schreibt), so lässt sich jeder Name aufführen</translation>
    </message>
    <message>
        <source>print error rows only: no other rows, no progress bar</source>
        <translation>nur Fehlerzeilen ausgeben: keine anderen Zeilen, kein Fortschrittsbalken</translation>
    </message>
    <message>
        <source>no files or folders given</source>
        <translation>keine Dateien oder Ordner angegeben</translation>
    </message>
    <message>
        <source>-0 applies to --files-from lists</source>
        <translation>-0 gilt nur für Listen von --files-from</translation>
    </message>
    <message>
        <source>write error: %s</source>
        <translation>Schreibfehler: %s</translation>
    </message>
    <message>
        <source>no pictures found in the files and folders given</source>
        <translation>in den angegebenen Dateien und Ordnern wurden keine Bilder gefunden</translation>
    </message>
    <message>
        <source>print the list as one JSON object, for programs (keys stay stable)</source>
        <translation>die Liste als ein JSON-Objekt ausgeben, für Programme (die Schlüssel bleiben stabil)</translation>
    </message>
    <message>
        <source>show this help (or &apos;kivra-cli COMMAND --help&apos;)</source>
        <translation>diese Hilfe zeigen (oder „kivra-cli BEFEHL --help“)</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version zeigen</translation>
    </message>
    <message>
        <source>Usage: kivra-cli [OPTIONS] COMMAND [COMMAND OPTIONS] [FILES AND FOLDERS...]

</source>
        <translation>Aufruf: kivra-cli [OPTIONEN] BEFEHL [BEFEHLSOPTIONEN] [DATEIEN UND ORDNER...]

</translation>
    </message>
    <message>
        <source>Makes thumb pages, web galleries and batch conversions without a window.

</source>
        <translation>Erstellt Miniaturseiten, Webgalerien und Stapelumwandlungen ohne Fenster.

</translation>
    </message>
    <message>
        <source>Commands:
</source>
        <translation>Befehle:
</translation>
    </message>
    <message>
        <source>Exit status: 0 every named input produced its output, 1 a named file gave no picture,
the job reported errors or was aborted, 2 usage error. Error rows go to stderr.
</source>
        <translation>Exit-Status: 0 jede genannte Eingabe ergab ihre Ausgabe, 1 eine genannte Datei
ergab kein Bild, der Auftrag meldete Fehler oder wurde abgebrochen,
2 Aufruffehler. Fehlerzeilen gehen nach stderr.
</translation>
    </message>
    <message>
        <source>no command given; try &apos;kivra-cli --help&apos;</source>
        <translation>kein Befehl angegeben; siehe „kivra-cli --help“</translation>
    </message>
    <message>
        <source>unknown command &apos;%s&apos;; try &apos;kivra-cli --help&apos;</source>
        <translation>unbekannter Befehl „%s“; siehe „kivra-cli --help“</translation>
    </message>
    <message>
        <source>%s; try &apos;kivra-cli --help&apos;</source>
        <translation>%s; siehe „kivra-cli --help“</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsienrot</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Geldgrün</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Creme</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Mittelgrau</translation>
    </message>
    <message>
        <source>Scroll Bar</source>
        <translation>Bildlaufleiste</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Desktophintergrund</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Aktive Titelleiste</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Inaktive Titelleiste</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Fensterrahmen</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Menütext</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Fenstertext</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Titelleistentext</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Aktiver Rahmen</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Inaktiver Rahmen</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Anwendungshintergrund</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Markierter Text</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Schaltflächenschatten</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Grauer Text</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Schaltflächentext</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Text inaktiver Titelleiste</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Schaltflächenlicht</translation>
    </message>
    <message>
        <source>3D Dark Shadow</source>
        <translation>Dunkler 3D-Schatten</translation>
    </message>
    <message>
        <source>3D Light</source>
        <translation>Helles 3D-Element</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>Infotext</translation>
    </message>
    <message>
        <source>Info Background</source>
        <translation>Infohintergrund</translation>
    </message>
    <message>
        <source>Hot Light</source>
        <translation>Hot-Track-Element</translation>
    </message>
    <message>
        <source>Gradient Active Caption</source>
        <translation>Verlauf aktive Titelleiste</translation>
    </message>
    <message>
        <source>Gradient Inactive Caption</source>
        <translation>Verlauf inaktive Titelleiste</translation>
    </message>
    <message>
        <source>Menu Highlight</source>
        <translation>Menümarkierung</translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>The profiles have been changed. Do you want to save your changes?</source>
        <translation>Die Profile wurden geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Free software under the %s; there is no warranty.</source>
        <translation>Freie Software unter der %s; ohne jede Gewährleistung.</translation>
    </message>
    <message>
        <source>Report bugs at %s</source>
        <translation>Fehler bitte melden unter %s</translation>
    </message>
    <message>
        <source>Cannot create %s: %s. The built-in default profiles are used.</source>
        <translation>%s kann nicht angelegt werden: %s. Die eingebauten Standardprofile werden verwendet.</translation>
    </message>
    <message>
        <source>Usage: kivra-cli gallery -o FOLDER [-p WEBPROFILE] [OPTIONS] FILES AND
                         FOLDERS...

Makes a web gallery: a copy and a thumbnail of every picture in FOLDER/images,
index pages (index1.html, ...), slideshow pages, buttons, style sheet and a ZIP
archive, as the web profile asks. The profile&apos;s gallery kind (simple, album or
modern: HTML5 pages for phones and desktops) is shown by
&apos;kivra-cli profiles gallery&apos;.

The published pictures leave out the camera location (GPS) unless the web
profile keeps it or --keep-location is given, and always the serial numbers
of camera and lens and the owner&apos;s name; thumbnails carry no metadata.
</source>
        <translation>Aufruf: kivra-cli gallery -o ORDNER [-p WEBPROFIL] [OPTIONEN] DATEIEN UND
                          ORDNER...

Erstellt eine Webgalerie: eine Kopie und eine Miniatur jedes Bildes in
ORDNER/images, Indexseiten (index1.html, ...), Diashow-Seiten, Schaltflächen,
Stylesheet und ein ZIP-Archiv, wie es das Webprofil verlangt. Die Galerieart
des Profils (einfach, Album oder modern: HTML5-Seiten für Telefone und
Desktops) zeigt „kivra-cli profiles gallery“.

Die veröffentlichten Bilder enthalten den Aufnahmeort (GPS) nur, wenn das
Webprofil ihn behält oder --keep-location angegeben ist, und nie die
Seriennummern von Kamera und Objektiv oder den Namen des Besitzers; Miniaturen
tragen keine Metadaten.
</translation>
    </message>
    <message>
        <source>keep the camera location (GPS) in the published pictures, whatever the web profile says</source>
        <translation>den Aufnahmeort (GPS) in den veröffentlichten Bildern behalten, was auch immer das Webprofil sagt</translation>
    </message>
    <message>
        <source>Keep camera location (GPS) in published pictures</source>
        <translation>Aufnahmeort (GPS) in veröffentlichten Bildern behalten</translation>
    </message>
    <message>
        <source>Leave the GPS position that the camera stored in the gallery&apos;s pictures, where anyone who opens the gallery can read where each photograph was taken</source>
        <translation>Die von der Kamera gespeicherte GPS-Position in den Bildern der Galerie lassen, wo jeder, der die Galerie öffnet, lesen kann, wo jedes Foto aufgenommen wurde</translation>
    </message>
    <message>
        <source>%s was left out: the camera location (GPS) or serial numbers in it could not be removed</source>
        <translation>%s wurde weggelassen: Aufnahmeort (GPS) oder Seriennummern darin ließen sich nicht entfernen</translation>
    </message>
    <message>
        <source>%s was not added: there is no such file or folder</source>
        <translation>%s wurde nicht hinzugefügt: Diese Datei oder diesen Ordner gibt es nicht</translation>
    </message>
    <message>
        <source>%s was not added: it is not a picture Kivra can read</source>
        <translation>%s wurde nicht hinzugefügt: Es ist kein Bild, das Kivra lesen kann</translation>
    </message>
    <message>
        <source>%s was not added: the folder cannot be read (%s)</source>
        <translation>%s wurde nicht hinzugefügt: Der Ordner kann nicht gelesen werden (%s)</translation>
    </message>
    <message>
        <source>%s (and %d more not added)</source>
        <translation>%s (und %d weitere nicht hinzugefügt)</translation>
    </message>
    <message>
        <source>The folder %s holds an earlier gallery. Replace it?

Only what a gallery writes there is removed: its index and slide pages, images, graphics, style sheet and ZIP archive. Other files stay.</source>
        <translation>Der Ordner %s enthält eine frühere Galerie. Soll sie ersetzt werden?

Entfernt wird nur, was eine Galerie dort schreibt: ihre Index- und Diaseiten, Bilder, Grafiken, Stilvorlage und ZIP-Archiv. Andere Dateien bleiben.</translation>
    </message>
    <message>
        <source>Removing the earlier gallery</source>
        <translation>Die frühere Galerie wird entfernt</translation>
    </message>
    <message>
        <source>Could not remove %s of the earlier gallery</source>
        <translation>%s der früheren Galerie konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>Angle in degrees (-360 to 360)</source>
        <translation>Winkel in Grad (-360 bis 360)</translation>
    </message>
    <message>
        <source>Elapsed %s</source>
        <translation>Vergangen: %s</translation>
    </message>
    <message>
        <source>Elapsed %s, about %s left</source>
        <translation>Vergangen: %s, noch etwa %s</translation>
    </message>
    <message>
        <source>Finished in %s</source>
        <translation>Fertig nach %s</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%d files made, %d skipped</source>
        <translation>%d Dateien erstellt, %d übersprungen</translation>
    </message>
    <message>
        <source>Open &amp;folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Open &amp;gallery</source>
        <translation>&amp;Galerie öffnen</translation>
    </message>
    <message>
        <source>%s could not be opened.</source>
        <translation>%s konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>make N pictures at once, on N threads (default: one for each core this process may use); 1 makes them one after the other on a single thread. The files come out the same either way</source>
        <translation>N Bilder zugleich erstellen, auf N Threads (Vorgabe: einer für jeden Kern, den dieser Prozess nutzen darf); 1 erstellt sie nacheinander auf einem einzigen Thread. Die Dateien werden so oder so gleich</translation>
    </message>
</context>
</TS>
