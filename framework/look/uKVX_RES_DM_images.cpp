/*
 * Fills the resource module's three image lists and its separate pictures. List entries come from
 * the desktop's icon theme, with the widget style's standard icon standing in for a name the theme
 * lacks; the separate pictures are SVG files from the program's resources, drawn once into pixmaps
 * of fixed size. loadImages runs from the module's constructor and sends its tables through fill
 * and its files through picture. Both need the QApplication to exist already, because style icons
 * and pixmaps depend on it. Windows ask for list entries by number, so the order of the table rows
 * is part of the contract.
 */
#include "look/uKVX_RES_DM.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <initializer_list>

namespace {

// A picture of the icon theme by its name, or the style's standard one where
// the theme has none.
struct ThemeIcon {
    // Points at a string literal in the tables, so nothing has to be freed. It is read as Latin-1,
    // so names must keep to that character set.
    const char* name;
    // Used only when the theme has no icon of that name. Several rows may share one fallback, as
    // lock and unlock do with the shield, so it is the name that tells such rows apart.
    QStyle::StandardPixmap fallback;
};

// Adds to whatever the list already holds, so calling it twice on one list would add the pictures
// a second time instead of replacing them. loadImages calls it once for each list, which keeps the
// numbers beside the rows true.
void fill(ImageList& list, std::initializer_list<ThemeIcon> icons)
{
    // Goes through the rows in the order written, and the row numbers count from 0 in that order.
    // A row put in before number 12 of the first list would turn document-edit into 13, and
    // windows asking for 12 would get the new picture. New rows therefore belong at the end, and a
    // picture that is no longer wanted should be replaced in place, not removed.
    for (const ThemeIcon& i : icons) {
        const QIcon themed = QIcon::fromTheme(QLatin1String(i.name));
        // The choice is made row by row, so one list can mix theme icons and style icons. It is
        // also made only once, at loading: a row that fell back to the style's icon is not looked
        // up again if the theme changes later. Either way one icon is added for the row, so a name
        // missing from the theme does not shift the numbers after it.
        list.add(themed.isNull() ? QApplication::style()->standardIcon(i.fallback) : themed);
    }
}

// One of the framework's own pictures, drawn at its design size.
QPixmap picture(const char* file, QSize size)
{
    // The size is in real pixels, width first. No device pixel ratio is set, so the picture also
    // takes this many layout units, and a high-density screen has to enlarge it.
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, and the SVG paints only its own shapes. Without this
    // the area around them could show leftover memory instead of the window behind.
    pixmap.fill(Qt::transparent);
    // The name is given without folder or ending: dialog_1 becomes :/images/dialog_1.svg, which
    // must be compiled into the program's resources. If the file can't be loaded the renderer
    // draws nothing, and the caller still gets a pixmap of the requested size, fully transparent
    // and not null. A misspelt name therefore shows as an empty space, not as an error the caller
    // could test for.
    QSvgRenderer renderer(QStringLiteral(":/images/%1.svg").arg(QLatin1String(file)));
    QPainter painter(&pixmap);
    // Given no target rectangle, the drawing is fitted to the whole pixmap. The size asked for
    // should have the proportions of the file, or the picture comes out stretched.
    renderer.render(&painter);
    return pixmap;
}

} // namespace

// Called once, from the constructor's body, when the three lists already exist with their 16 x 16
// size and KVX_RES_DM is already set. The pixmap members are null until the second half of this
// method gives them their pictures, so code that needs one has to run after it. The order of the
// three fill calls doesn't matter, as each works on its own list; the order of rows within a call
// does.
void TKVX_RES_DM::loadImages()
{
    using S = QStyle;
    // The numbers are what windows ask for: 0 close, 3/4 find next/previous,
    // 6 search, 12 edit, 14 refresh, 15 menu, 18 filter, 22 settings, 27 procedures,
    // 29 clipboard, 36 calendar, 44 print, 55 more, 67 export, 77 tools and so on.
    fill(ImageList_icob, {
                             {"window-close", S::SP_DialogCloseButton},                // 0
                             {"dialog-ok-apply", S::SP_DialogApplyButton},             // 1
                             {"dialog-cancel", S::SP_DialogCancelButton},              // 2
                             {"go-down-search", S::SP_ArrowDown},                      // 3
                             {"go-up-search", S::SP_ArrowUp},                          // 4
                             {"edit-clear", S::SP_LineEditClearButton},                // 5
                             {"edit-find", S::SP_FileDialogContentsView},              // 6
                             {"view-list-details", S::SP_FileDialogDetailedView},      // 7
                             {"edit-delete", S::SP_TrashIcon},                         // 8
                             {"go-next", S::SP_ArrowRight},                            // 9
                             {"go-previous", S::SP_ArrowLeft},                         // 10
                             {"dialog-warning", S::SP_MessageBoxWarning},              // 11
                             {"document-edit", S::SP_FileDialogDetailedView},          // 12
                             {"document-new", S::SP_FileIcon},                         // 13
                             {"view-refresh", S::SP_BrowserReload},                    // 14
                             {"application-menu", S::SP_TitleBarMenuButton},           // 15
                             {"insert-image", S::SP_DesktopIcon},                      // 16
                             {"view-right-close", S::SP_ArrowLeft},                    // 17
                             {"view-filter", S::SP_FileDialogListView},                // 18
                             {"list-add", S::SP_FileDialogNewFolder},                  // 19
                             {"document-save", S::SP_DialogSaveButton},                // 20
                             {"document-save-as", S::SP_DialogSaveButton},             // 21
                             {"configure", S::SP_FileDialogInfoView},                  // 22
                             {"user-identity", S::SP_DirHomeIcon},                     // 23
                             {"system-lock-screen", S::SP_VistaShield},                // 24
                             {"help-contents", S::SP_DialogHelpButton},                // 25
                             {"help-about", S::SP_MessageBoxInformation},              // 26
                             {"documentation", S::SP_FileDialogContentsView},          // 27
                             {"view-sort-ascending", S::SP_ArrowUp},                   // 28
                             {"edit-copy", S::SP_FileLinkIcon},                        // 29
                             {"edit-paste", S::SP_FileIcon},                           // 30
                             {"edit-cut", S::SP_FileIcon},                             // 31
                             {"edit-undo", S::SP_ArrowBack},                           // 32
                             {"document-properties", S::SP_FileDialogInfoView},        // 33
                             {"mail-send", S::SP_ArrowForward},                        // 34
                             {"dialog-messages", S::SP_MessageBoxInformation},         // 35
                             {"view-calendar", S::SP_FileDialogDetailedView},          // 36
                             {"view-calendar-week", S::SP_FileDialogListView},         // 37
                             {"folder", S::SP_DirIcon},                                // 38
                             {"folder-open", S::SP_DirOpenIcon},                       // 39
                             {"go-up", S::SP_ArrowUp},                                 // 40
                             {"go-down", S::SP_ArrowDown},                             // 41
                             {"collapse-all", S::SP_TitleBarShadeButton},              // 42
                             {"zoom-fit-width", S::SP_TitleBarMaxButton},              // 43
                             {"document-print", S::SP_FileIcon},                       // 44
                             {"document-print-preview", S::SP_FileDialogContentsView}, // 45
                             {"list-remove", S::SP_DialogDiscardButton},               // 46
                             {"document-open", S::SP_DialogOpenButton},                // 47
                             {"flag", S::SP_MessageBoxWarning},                        // 48
                             {"view-sort-descending", S::SP_ArrowDown},                // 49
                             {"go-first", S::SP_MediaSkipBackward},                    // 50
                             {"go-last", S::SP_MediaSkipForward},                      // 51
                             {"lock", S::SP_VistaShield},                              // 52
                             {"unlock", S::SP_VistaShield},                            // 53
                             {"mail-message-new", S::SP_FileIcon},                     // 54
                             {"overflow-menu", S::SP_TitleBarMenuButton},              // 55
                             {"edit-select-all", S::SP_FileDialogListView},            // 56
                             {"view-list-tree", S::SP_FileDialogDetailedView},         // 57
                             {"bookmark-new", S::SP_FileIcon},                         // 58
                             {"emblem-important", S::SP_MessageBoxWarning},            // 59
                             {"appointment-new", S::SP_FileIcon},                      // 60
                             {"dialog-information", S::SP_MessageBoxInformation},      // 61
                             {"dialog-question", S::SP_MessageBoxQuestion},            // 62
                             {"dialog-error", S::SP_MessageBoxCritical},               // 63
                             {"view-statistics", S::SP_FileDialogDetailedView},        // 64
                             {"office-chart-bar", S::SP_FileDialogDetailedView},       // 65
                             {"application-pdf", S::SP_FileIcon},                      // 66
                             {"document-export", S::SP_DialogSaveButton},              // 67
                             {"window-minimize", S::SP_TitleBarMinButton},             // 68
                             {"window-maximize", S::SP_TitleBarMaxButton},             // 69
                             {"network-connect", S::SP_DriveNetIcon},                  // 70
                             {"view-barcode", S::SP_FileDialogListView},               // 71
                             {"zoom-fit-best", S::SP_TitleBarNormalButton},            // 72
                             {"zoom-original", S::SP_TitleBarNormalButton},            // 73
                             {"zoom-in", S::SP_ArrowUp},                               // 74
                             {"zoom-out", S::SP_ArrowDown},                            // 75
                             {"view-pages-overview", S::SP_FileDialogContentsView},    // 76
                             {"tools", S::SP_ComputerIcon},                            // 77
                         });
    // Glow buttons: 3 copy, 18 cut, 19 paste, 20/21 undo/redo, 22-28 text formats.
    fill(ImageList_sico, {
                             {"window-close", S::SP_DialogCloseButton},           // 0
                             {"list-add", S::SP_FileDialogNewFolder},             // 1
                             {"document-edit", S::SP_FileDialogDetailedView},     // 2
                             {"edit-copy", S::SP_FileLinkIcon},                   // 3
                             {"edit-delete", S::SP_TrashIcon},                    // 4
                             {"view-refresh", S::SP_BrowserReload},               // 5
                             {"edit-find", S::SP_FileDialogContentsView},         // 6
                             {"document-print", S::SP_FileIcon},                  // 7
                             {"document-save", S::SP_DialogSaveButton},           // 8
                             {"document-open", S::SP_DialogOpenButton},           // 9
                             {"go-previous", S::SP_ArrowLeft},                    // 10
                             {"go-next", S::SP_ArrowRight},                       // 11
                             {"go-up", S::SP_ArrowUp},                            // 12
                             {"go-down", S::SP_ArrowDown},                        // 13
                             {"zoom-in", S::SP_ArrowUp},                          // 14
                             {"zoom-out", S::SP_ArrowDown},                       // 15
                             {"configure", S::SP_FileDialogInfoView},             // 16
                             {"help-contents", S::SP_DialogHelpButton},           // 17
                             {"edit-cut", S::SP_FileIcon},                        // 18
                             {"edit-paste", S::SP_FileIcon},                      // 19
                             {"edit-undo", S::SP_ArrowBack},                      // 20
                             {"edit-redo", S::SP_ArrowForward},                   // 21
                             {"format-text-bold", S::SP_FileIcon},                // 22
                             {"format-text-italic", S::SP_FileIcon},              // 23
                             {"format-text-underline", S::SP_FileIcon},           // 24
                             {"format-justify-left", S::SP_FileIcon},             // 25
                             {"format-justify-right", S::SP_FileIcon},            // 26
                             {"format-justify-center", S::SP_FileIcon},           // 27
                             {"format-list-unordered", S::SP_FileDialogListView}, // 28
                         });
    // "imgx0" .. "imgx9" of message texts; 3 marks a missing entry of a form.
    fill(ImageList_info_box, {
                                 {"dialog-information", S::SP_MessageBoxInformation}, // 0
                                 {"dialog-ok", S::SP_DialogApplyButton},              // 1
                                 {"dialog-question", S::SP_MessageBoxQuestion},       // 2
                                 {"dialog-warning", S::SP_MessageBoxWarning},         // 3
                                 {"dialog-error", S::SP_MessageBoxCritical},          // 4
                                 {"rating", S::SP_DialogYesButton},                   // 5
                                 {"arrow-right", S::SP_ArrowRight},                   // 6
                                 {"clock", S::SP_BrowserReload},                      // 7
                                 {"im-user", S::SP_DirHomeIcon},                      // 8
                                 {"object-locked", S::SP_VistaShield},                // 9
                             });

    // Shared by the seven dialog pictures, so that they can take each other's place in a dialog
    // without moving its layout. A change here changes all seven together.
    const QSize dialogSize(48, 48);
    // Member number and file number go together from 1 to 7. The file names are plain strings that
    // the compiler can't check against the members, so a swapped pair would show only on screen,
    // for instance as a question picture on a warning. This first member is spelled Imaged1,
    // unlike the six after it, which matters when searching for its uses.
    Imaged1 = picture("dialog_1", dialogSize); // information
    ImageD2 = picture("dialog_2", dialogSize); // note
    ImageD3 = picture("dialog_3", dialogSize); // warning
    ImageD4 = picture("dialog_4", dialogSize); // stop
    ImageD5 = picture("dialog_5", dialogSize); // question
    ImageD6 = picture("dialog_6", dialogSize); // question on red
    ImageD7 = picture("dialog_7", dialogSize); // done
    // Narrow and tall: 12 is the width and 117 the height. Both handles have the same size, so
    // switching between them does not shift what stands beside them.
    Image_b_close = picture("side_grid_close", QSize(12, 117));
    Image_b_open = picture("side_grid_open", QSize(12, 117));
    // The one wide picture here, 87 across and 23 high; turning the two numbers round would
    // squeeze the drawing into an upright strip.
    image_sql_connect = picture("database", QSize(87, 23));
    // Both arrows share one size, so a button can change from one to the other without changing
    // its own. They are separate drawings, not one picture turned over, so a new look has to be
    // made in both files.
    Image_up = picture("arrow_up", QSize(24, 24));
    Image_dn = picture("arrow_down", QSize(24, 24));
}
