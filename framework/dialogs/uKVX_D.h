#pragma once

#include "dialogs/messages/uKVX_D_Help.h"
#include "dialogs/uKVX_D_Windows.h"
#include "util/DateTimeValue.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class ImageList;
class QDialog;
class QWidget;
class TKVXCore;

// Results of the date and period pickers, read by the caller after the call.
struct TD_DTReturn {
    TDateTime startdt;
    TDateTime stopdt;
    bool abort = false; // the last period picker was cancelled
    bool d_zero = false;
};

// Every standard dialog of the system, reached as KVX->D. Each operation makes
// its window, shows it, reads the answer, frees the window and returns a plain
// value; a cancelled dialog gives back the start value. Texts shown in message
// boxes are mini-HTML.
class TKVX_Dialog {
public:
    // Made by the framework root, whose settings and tray icon it uses.
    explicit TKVX_Dialog(TKVXCore& owner);

    // Message and question boxes (modal).
    void OK_Info(const QString& I);
    void OK_Note(const QString& I);
    void OK_Warning(const QString& I);
    void OK_Stop(const QString& I);
    // True when the answer was yes; red when Red.
    bool YesNo(const QString& Q, bool Red);
    // YesNo in the large, touch-screen size.
    bool YesNoB(const QString& Q, bool Red);
    // "OK", "ANULUJ", the clicked link's target in upper case, or empty when the
    // box was closed otherwise; also kept in return_anchor.
    QString InfoBox(const QString& I);

    // Timed messages: atime ticks of 500 ms, in styles 0, 1, 2 or any of 0..3.
    void MSG_Info(const QString& msg, int atime);
    void MSG_Note(const QString& msg, int atime);
    void MSG_Warning(const QString& msg, int atime);
    void MSG_Show(const QString& msg, quint8 styl, int atime);

    // A balloon of the tray icon for zTime ms; nothing without a tray icon.
    void Balon(const QString& aName, const QString& aBody, int zTime);

    // Shows the splash; with asInfo the information window, which a second call
    // closes.
    void SplashShow(bool asInfo);
    // Closes the splash a few ticks of 10 ms from now.
    void SplashStartHide();
    // A time-stamped line of the start-up log.
    void SplashMemo(const QString& txt);
    void SplashBmp(const QImage& bmp);

    // Gives the field editor its calculator and date pickers.
    void RegisterDialogForComponents();

    // Pop-up choice menus.
    void TagPUAdd(TTagPUPTable& itable, const QString& aname, int ico, bool ienable);
    int TagPopUpEx(const TTagPUPTable& itable, const ImageList* il);
    int TagPopUp(const QStringList& aItemNames);

    // Date, time and period pickers.
    // A date or a date with its time; sdate when cancelled. DT_Return.abort
    // tells which; when confirmed, DT_Return.startdt holds the answer.
    TDateTime GetDate(const QString& wn, TDateTime sdate);
    TDateTime GetDateTime(const QString& wn, TDateTime sdate);
    // A range of dates (or of dates with times): true with DT_Return's startdt
    // and stopdt set; abort := not confirmed.
    bool GetDateZ(const QString& wn, TDateTime startDT, TDateTime stopDT);
    bool GetDateTimeZ(const QString& wn, TDateTime startDT, TDateTime stopDT);
    // A day (a range when aSelect) of aYear, in DT_Return: startdt and stopdt
    // (0 without a range), both 0 when cancelled; abort := not confirmed.
    bool GetFromYear(int aYear, bool aSelect);
    // A day of the current year, 0 when cancelled.
    TDateTime GetDateFromYear(const QString& aCaption);
    // The day chosen in the week calendar; dt when cancelled.
    TDateTime GetWeek(TDateTime dt);
    // A span typed as days, hours and minutes, in seconds; StartSec when cancelled.
    int DGMToSec(const QString& aCaption, int StartSec);
    void DTReset(); // does nothing

    // Calculators captioned wn: the result, aStartValue when cancelled. MiniCalc
    // is the small one for the mouse, the others the large one for touch screens
    // and the keyboard; bigCalcInt rounds halves to the even neighbour.
    double MiniCalc(const QString& wn, double aStartValue);
    double bigCalcFloat(const QString& wn, double aStartValue);
    int bigCalcInt(const QString& wn, int aStartValue);

    // Small input and viewer windows.
    QString GetText(const QString& StartValue, const QString& caption, int len, bool symbol);
    QString GetPassword();
    QString GetNewPassword(const QString& prompt = QString());
    QString GetTouchKey(const QString& aName, bool aspassword);
    QString GetBarCode(const QString& aCaption);
    // Works on check_list_set.
    bool CheckList(int aWidth, int aHeight);
    QString GetFolder(const QString& aDirectory, const QString& aCaption, const QString& aTitle);
    bool IniEditor(const QString& aCaption, const QString& file_name);
    QString StringListEdit(const QString& nazwa, const QString& s, bool styler, int awidth, int aheight);
    void StringListView(const QString& nazwa, const QStringList& s);
    void TextFileView(const QString& nazwa, const QString& path);
    void BigStringView(const QString& nazwa, const QString& txt, bool styler);
    QString SListToHtml(const QStringList& sl);

    // Help card nr (not modal); block nr of the quick-help file
    // CFG->S.FastHelpFileKP in an information box (aCaption is not used).
    void FHelpShow(int nr);
    void FastHelpKP(int nr, const QString& aCaption);

    // Shows the structure-update script ascript in the update box (which keeps
    // its own title) and runs it on the main database's tool query when the user
    // says so: true when it was run, false when the box was closed without running.
    bool StructureUpdateBox(const QString& ascript, const QString& aname);

    TD_DTReturn DT_Return;
    Tcheck_list_set check_list_set;
    bool dialog_touch = false;     // large message boxes and password windows
    quint8 use_Layer = 0;          // message boxes over no veil (0), a grey (1) or a red (2) one
    QString return_anchor;         // the answer of the last InfoBox
    bool touch_key_pass = false;   // the next on-screen keyboard masks its text
    QPointer<QWidget> master_form; // the main window, once it is built
    QStringList splash_memo;       // the start-up log
    bool msg_small_font = false;   // the next timed message in font size 9

    // The numbered help pages.
    std::unique_ptr<THtmlHelp> HHelp = std::make_unique<THtmlHelp>();

private:
    // What the user answered in a message box: its tag and answer text.
    struct DBoxAnswer {
        int Tag = 0;
        QString resultStr;
    };
    // Shows one message box of style styl and gives back the answer.
    DBoxAnswer _makeDBox(quint8 styl, const QString& text);
    int _LShowModal(QDialog& f);
    TDateTime _pickDate(const QString& wn, TDateTime sdate, bool onlyDate);
    bool _pickRange(const QString& wn, TDateTime startDT, TDateTime stopDT, bool onlyDate);

    TKVXCore& m_owner;
};

// The field editor's dialog functions: the start value when cancelled.
int FCB_GetInteger(const QString& n, int min, int max, int v);
double FCB_GetFloat(const QString& n, double min, double max, double v);
TDateTime FCB_GetDate(const QString& n, TDateTime d);
TDateTime FCB_GetDateTime(const QString& n, TDateTime dt);
