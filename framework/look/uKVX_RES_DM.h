#pragma once

#include "look/ImageList.h"
#include "look/StatusBarStyler.h"

#include <QObject>
#include <QPixmap>
#include <QStringList>

class QAction;
class QMenu;
class QPlainTextEdit;

// The shared resources of every window: image lists, pictures, status-bar
// stylers, the memo styler and the memo pop-up with its text actions. Never
// shown; made once, on first need, and owned by the application object.
class TKVX_RES_DM : public QObject {
    Q_OBJECT
public:
    explicit TKVX_RES_DM(QObject* owner);
    ~TKVX_RES_DM() override;

    ImageList ImageList_icob;     // tab and menu images, gradient-button glyphs
    ImageList ImageList_sico;     // glow-button images
    ImageList ImageList_info_box; // pictures of the information boxes' HTML labels

    // The dialog pictures by number, 48 x 48.
    QPixmap Imaged1, ImageD2, ImageD3, ImageD4, ImageD5, ImageD6, ImageD7;
    QPixmap Image_b_close, Image_b_open; // side-grid handles, 12 x 117
    QPixmap image_sql_connect;           // the database picture, 87 x 23
    QPixmap Image_up, Image_dn;          // arrows for gradient buttons, 24 x 24

    StatusBarStyler AdvOfficeStatusBarOfficeStyler1{StatusBarStyler::Style::Whidbey};
    StatusBarStyler AdvOfficeStatusBarOfficeStyler2{StatusBarStyler::Style::Office2010Black};

    // The shared styler and the memo pop-up; web links recognised when use_link.
    void AdvMemoSet(QPlainTextEdit* aMemo, bool use_link);
    // The shared styler and no memo pop-up.
    void AdvMemoSetOnlyStyle(QPlainTextEdit* aMemo, bool use_link);
    // One text action of the memo pop-up by its tag; unknown tags do nothing.
    void ADVMEMOEdit(quint8 nr, QPlainTextEdit* aMemo);

    // The memo pop-up for aMemo, opened by a right click on a memo of AdvMemoSet:
    // its items in order, each with its tag; the menu belongs to the memo and
    // goes when it closes.
    QMenu* AdvPopupMenu_For_Memo(QPlainTextEdit* aMemo);

private slots:
    void memoContextMenuRequested(const QPoint& pos);

private:
    void loadImages();
    void initMemoMenu();
    void tekstzeschowka2Click(QAction* item);

    QStringList m_memoCaptions; // by position, separators included
};

// The resource module, empty until ResDM() first makes it.
extern TKVX_RES_DM* KVX_RES_DM;

// The resource module, made now when it does not exist yet.
TKVX_RES_DM* ResDM();
