#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QString>

class QWidget;

// Every colour and style sheet of the screens, named by what it is for.
// The bands are ours and stay fixed (navy with white text) whatever the desktop theme; text and marks
// drawn on the window are read against the application's palette, so a dark theme keeps them readable:
// under a light palette they are exactly the colours below, under a dark one their lightness is mirrored.
// Pictures drawn in code (splash, log-in banner, tutorial slides) and the printed page keep their own.
namespace Palette {

// The bands: fixed.
QColor navy();                        // the band across the top of a dialog drawn on white
QColor brandBlue();                   // the blue of our mark; the caption band over the Quadrix account list
QColor gold();                        // the accent: the top edge of the bottom panels, keyboard focus on the tutorial
QColor onNavy();                      // text, links and captions on every band
QColor captionShadow();               // the shadow copy of the bottom panels' captions
QLinearGradient topStrip(int height); // the register windows' top strip, top to bottom
QColor topStripEdge();                // its bottom line
QLinearGradient bottomPanel(int height);             // the bottom panels with shadowed captions, top to bottom
QLinearGradient contactsFoot(int width, int height); // the contacts window's foot banner, diagonal
QColor contactsFootEdge();
QLinearGradient dashboardBanner(int width, int height); // the Corvanta picture on the dashboard, diagonal
QColor photoMatte();                                    // around a contact's photo, where the picture leaves room
QColor tutorialGround();                                // the grey the tutorial's slides stand on
QColor liftShadow();                                    // one ring of the soft shadow under the tutorial's slides

// On the window: follow the application's palette.
QColor sheet();          // the white ground of the dialogs and windows drawn as a sheet of paper
// Draws a window as such a sheet: the field's ground and the field's text of the palette in force, as roles, so
// its texts and ground always come as one pair from the same palette, even when the palette changes later.
void makeSheet(QWidget *window);
QColor headingText();    // a section's title
QColor dimmedText();     // a row that will not be taken (a statement line already imported)
QColor emptyFrameLine(); // the outline of the photo frame while it has no photo
QColor photoLink();      // the contact card's own link ("Clique aqui para selecionar uma foto")
QColor trayMark();       // the dot on the tray watcher's icon while a bill is due today or overdue
QColor trayMarkEdge();   // the ring around that dot, so it shows on any panel
QColor holidayText();    // a bank holiday on the calendar (weekends are red, busy days bold)

// Style sheets.
QString flatToolbarStyle();         // tool buttons without a frame, outlined under the pointer
QString stripTitleStyle();          // the title on the top strip
QString stripLinkStyle();           // a link on the top strip, underlined under the pointer or the focus
QString underlinedStripLinkStyle(); // a link on the contacts window's strip, always underlined
QString bandLinkStyle();            // a link on the dashboard's header band
QString captionBandStyle();         // a caption shown as a band over the list it names
QString linkStyle();                // a link inside a dialog: underlined text
QString boldLinkStyle();            // the same, bold (the sections of the dashboard's search)
QString titleLinkStyle();           // the same, as a title (the dashboard's bills of the day)
QString bareButtonStyle();          // a button that shows only what it holds
QString photoLinkStyle();           // the bare button under the contact card's link, tinted on focus
QString photoLinkTextStyle();       // the caption of that link
QString headingStyle();             // a section's title, its font set by the screen
QString boldHeadingStyle();         // a section's title in bold
QString dashboardHeadingStyle();    // a section's title on the dashboard
QString sectionRuleStyle();         // the line under a section's title
QString noteStyle();                // a small explanation beside a field
QString errorNoteStyle();           // what is wrong with what was typed
QString checkedNoteStyle();         // what was read and checked
QString warningNoteStyle();         // what will be left out
QString placeholderStyle();         // a box showing what to type, grey and italic
QString typingStyle();              // the same box once typing starts
QString passwordStyle();            // a password box showing asterisks
QString dashboardHeaderStyle(const QString &objectName); // the dashboard's header band and its labels
QString dashboardNameStyle();                            // the user's name on it
QString dashboardLinesStyle();                           // the lines of the bills of the day
QString iconChipStyle();                                 // an icon on a white chip, on a band
QString sidePanelStyle(const QString &objectName);       // the dashboard's right-hand panel
QString searchPanelStyle(const QString &objectName);     // the dashboard's search results
QString previewStyle();                                  // the picture chooser's dark preview box

} // namespace Palette
