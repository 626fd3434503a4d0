/*
 * Opens the framework's standard dialogs on request and turns each outcome into a plain value.
 * Message and question boxes go through _makeDBox and _LShowModal, and the date pickers through
 * _pickDate and _pickRange, which leave their outcome in DT_Return. Many other calls pass straight
 * on to the kvx_windows functions. The timed message window and the splash are made on first use
 * and kept until the application quits. Fields such as dialog_touch, use_Layer and msg_small_font
 * are read during the call, so a caller sets them beforehand.
 */
#include "dialogs/uKVX_D.h"

#include "core/uKVX_CORE.h"
#include "dialogs/UK_dialog_link.h"
#include "dialogs/calendars/uKVX_D_DTF.h"
#include "dialogs/calendars/uKVX_D_TimeSec.h"
#include "dialogs/calendars/uKVX_D_WEEK.h"
#include "dialogs/calendars/uKVX_D_YEAR.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "dialogs/maintenance/uKVX_D_SU_BOX.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "dialogs/messages/uKVX_D_SPLASH.h"
#include "util/FormatSettings.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>
#include <tuple>

namespace {

// The windows kept for the whole run belong to the application: they go when it quits.
template <typename Window> Window* makeKeptWindow()
{
    // The window has no parent, so the connection to aboutToQuit is what frees it. The application
    // object must exist by now, because qApp is the sender.
    auto* window = new Window();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    return window;
}

} // namespace

TKVX_Dialog::TKVX_Dialog(TKVXCore& owner) : m_owner(owner)
{
    RegisterDialogForComponents();
}

TKVX_Dialog::DBoxAnswer TKVX_Dialog::_makeDBox(quint8 styl, const QString& text)
{
    // The box lives only for this call, so its tag and text are copied into the returned struct.
    // The answer comes from these two fields; the result of _LShowModal is not used.
    TKVX_D_DBOX box;
    box.dset.styl = styl;
    box.dset.big_size = dialog_touch;
    box.dset.tbody = text;
    box.Build();
    _LShowModal(box);
    return {box.Tag, box.resultStr};
}

int TKVX_Dialog::_LShowModal(QDialog& f)
{
    // The null parent makes ShowLayerModal lay the veil over the active window. Any value other
    // than 1 or 2 shows the dialog without a veil.
    switch (use_Layer) {
    case 1:
        return dialog_tool->ShowLayerModal(&f, 0xC0C0C0, nullptr);
    case 2:
        return dialog_tool->ShowLayerModal(&f, 0x0000FF, nullptr);
    default:
        return f.exec();
    }
}

void TKVX_Dialog::OK_Info(const QString& I)
{
    _makeDBox(1, I);
}

void TKVX_Dialog::OK_Note(const QString& I)
{
    _makeDBox(2, I);
}

void TKVX_Dialog::OK_Warning(const QString& I)
{
    _makeDBox(3, I);
}

void TKVX_Dialog::OK_Stop(const QString& I)
{
    _makeDBox(4, I);
}

bool TKVX_Dialog::YesNo(const QString& Q, bool Red)
{
    // Only a positive tag means yes, so a box closed with a tag of 0 or less counts as a refusal.
    return _makeDBox(Red ? 6 : 5, Q).Tag > 0;
}

bool TKVX_Dialog::YesNoB(const QString& Q, bool Red)
{
    // _makeDBox reads dialog_touch when it builds the box, so the flag is raised just for this
    // question and then put back to the caller's setting.
    const bool touch = dialog_touch;
    dialog_touch = true;
    const bool yes = YesNo(Q, Red);
    dialog_touch = touch;
    return yes;
}

QString TKVX_Dialog::InfoBox(const QString& I)
{
    return_anchor = _makeDBox(7, I).resultStr;
    return return_anchor;
}

void TKVX_Dialog::MSG_Info(const QString& msg, int atime)
{
    MSG_Show(msg, 0, atime);
}

void TKVX_Dialog::MSG_Note(const QString& msg, int atime)
{
    MSG_Show(msg, 1, atime);
}

void TKVX_Dialog::MSG_Warning(const QString& msg, int atime)
{
    MSG_Show(msg, 2, atime);
}

void TKVX_Dialog::MSG_Show(const QString& msg, quint8 styl, int atime)
{
    if (!KVX_D_MSG) KVX_D_MSG = makeKeptWindow<TKVX_D_MSG>();
    KVX_D_MSG->ShowTimed(msg, styl, atime, msg_small_font, master_form);
    // The small font holds for one message only; a caller sets the flag again before each message
    // that needs it.
    msg_small_font = false;
}

void TKVX_Dialog::Balon(const QString& aName, const QString& aBody, int zTime)
{
    if (QSystemTrayIcon* tray = m_owner.KVX_TrayIcon)
        tray->showMessage(aName, aBody, QSystemTrayIcon::Information, zTime);
}

void TKVX_Dialog::SplashShow(bool asInfo)
{
    const TKVX_Config& cfg = *m_owner.CFG;
    // The setting suppresses only the start-up splash; the information window still opens.
    if (!asInfo && cfg.A.dbg_lock_splash) return;
    if (!KVX_D_SPLASH) {
        KVX_D_SPLASH = makeKeptWindow<TKVX_D_SPLASH>();
        // Connected where the window is made, so showing it again does not add a second
        // connection. The log is read when it is asked for and so includes lines added after the
        // window was made.
        QObject::connect(KVX_D_SPLASH, &TKVX_D_SPLASH::logRequested, KVX_D_SPLASH,
                         [this] { KVX_D_SPLASH->ShowLog(splash_memo); });
    }
    const QString bmp = MojKatalog() + QStringLiteral("spld.bin");
    // The file is read only while the window has no picture, so one already set through SplashBmp
    // stays. The format is named because the .bin suffix does not tell it. After a failed load the
    // next call tries again.
    if (KVX_D_SPLASH->picture().isNull() && QFileInfo::exists(bmp)) {
        QImage picture;
        if (picture.load(bmp, "BMP")) KVX_D_SPLASH->SetPicture(picture);
    }
    // A window made just above is not visible yet, so the first information call goes on to show
    // it and only a later one closes it.
    if (asInfo && KVX_D_SPLASH->isVisible()) {
        KVX_D_SPLASH->close();
        return;
    }
    KVX_D_SPLASH->Configure(asInfo, cfg.V);
    if (asInfo) mySystem->FormCenter(KVX_D_SPLASH, -1);
    KVX_D_SPLASH->show();
}

void TKVX_Dialog::SplashStartHide()
{
    if (KVX_D_SPLASH) KVX_D_SPLASH->Timer1->start();
}

void TKVX_Dialog::SplashMemo(const QString& txt)
{
    const QString line =
        QTime::currentTime().toString(FormatSettings.LongTimeFormat) + QLatin1Char(' ') + txt;
    // The line is kept even when no splash exists, so that ShowLog can present it later; a visible
    // splash also gets it at once.
    splash_memo << line;
    if (KVX_D_SPLASH && KVX_D_SPLASH->isVisible()) {
        KVX_D_SPLASH->Memo1->appendPlainText(line);
        KVX_D_SPLASH->Memo1->setFocus();
    }
}

void TKVX_Dialog::SplashBmp(const QImage& bmp)
{
    // Without a splash window the picture is dropped, so this has an effect only after SplashShow
    // has made one.
    if (KVX_D_SPLASH) KVX_D_SPLASH->SetPicture(bmp);
}

void TKVX_Dialog::RegisterDialogForComponents()
{
    // These are plain functions, which carry no object, so they find their way back to the dialogs
    // through the global KVX.
    fget_integer_pointer = FCB_GetInteger;
    fget_float_pointer = FCB_GetFloat;
    fget_date_pointer = FCB_GetDate;
    fget_datetime_pointer = FCB_GetDateTime;
}

void TKVX_Dialog::TagPUAdd(TTagPUPTable& itable, const QString& aname, int ico, bool ienable)
{
    // The kvx_windows:: prefix is needed here and in the similar methods below: without it the
    // name would find the member itself, which would call itself without end.
    kvx_windows::TagPUAdd(itable, aname, ico, ienable);
}

int TKVX_Dialog::TagPopUpEx(const TTagPUPTable& itable, const ImageList* il)
{
    return kvx_windows::TagPopUpEx(itable, il);
}

int TKVX_Dialog::TagPopUp(const QStringList& aItemNames)
{
    return kvx_windows::TagPopUp(aItemNames);
}

TDateTime TKVX_Dialog::GetDate(const QString& wn, TDateTime sdate)
{
    return _pickDate(wn, sdate, true);
}

TDateTime TKVX_Dialog::GetDateTime(const QString& wn, TDateTime sdate)
{
    return _pickDate(wn, sdate, false);
}

TDateTime TKVX_Dialog::_pickDate(const QString& wn, TDateTime sdate, bool onlyDate)
{
    const std::optional<TDateTime> chosen = kvx_windows::GetDate(wn, sdate, onlyDate);
    // On cancel only abort changes: startdt keeps the answer of an earlier pick. A single date
    // never touches stopdt.
    DT_Return.abort = !chosen;
    if (!chosen) return sdate;
    DT_Return.startdt = *chosen;
    return *chosen;
}

bool TKVX_Dialog::GetDateZ(const QString& wn, TDateTime startDT, TDateTime stopDT)
{
    return _pickRange(wn, startDT, stopDT, true);
}

bool TKVX_Dialog::GetDateTimeZ(const QString& wn, TDateTime startDT, TDateTime stopDT)
{
    return _pickRange(wn, startDT, stopDT, false);
}

bool TKVX_Dialog::_pickRange(const QString& wn, TDateTime startDT, TDateTime stopDT, bool onlyDate)
{
    const auto chosen = kvx_windows::GetDateRange(wn, startDT, stopDT, onlyDate);
    DT_Return.abort = !chosen;
    // A cancelled range leaves the previous startdt and stopdt in place, so they belong to this
    // call only when it returns true.
    if (chosen) std::tie(DT_Return.startdt, DT_Return.stopdt) = *chosen;
    return bool(chosen);
}

bool TKVX_Dialog::GetFromYear(int aYear, bool aSelect)
{
    const auto chosen = kvx_windows::GetFromYear(QString::number(aYear), aYear, aSelect);
    DT_Return.abort = !chosen;
    // Unlike _pickRange, a cancel here overwrites both dates with empty values, so no earlier
    // period remains.
    std::tie(DT_Return.startdt, DT_Return.stopdt) = chosen.value_or(std::pair<TDateTime, TDateTime>());
    return bool(chosen);
}

TDateTime TKVX_Dialog::GetDateFromYear(const QString& aCaption)
{
    const auto chosen = kvx_windows::GetFromYear(aCaption, QDate::currentDate().year(), false);
    // Only the first date of the pair is used, and DT_Return is left alone, so an earlier period
    // stays readable.
    return chosen ? chosen->first : TDateTime();
}

TDateTime TKVX_Dialog::GetWeek(TDateTime dt)
{
    return kvx_windows::GetWeek(dt);
}

int TKVX_Dialog::DGMToSec(const QString& aCaption, int StartSec)
{
    return kvx_windows::DGMToSec(aCaption, StartSec);
}

// Kept for the callers: there is nothing to reset.
void TKVX_Dialog::DTReset() {}

double TKVX_Dialog::MiniCalc(const QString& wn, double aStartValue)
{
    return kvx_windows::MiniCalc(wn, aStartValue);
}

double TKVX_Dialog::bigCalcFloat(const QString& wn, double aStartValue)
{
    return kvx_windows::bigCalcFloat(wn, aStartValue);
}

int TKVX_Dialog::bigCalcInt(const QString& wn, int aStartValue)
{
    // The int passes through the calculator as a double, which holds every 32-bit value exactly;
    // only the result needs converting.
    return CalcResultToInt(kvx_windows::bigCalcFloat(wn, aStartValue));
}

QString TKVX_Dialog::GetText(const QString& StartValue, const QString& caption, int len, bool symbol)
{
    return kvx_windows::GetText(StartValue, caption, len, symbol);
}

QString TKVX_Dialog::GetPassword()
{
    return kvx_windows::GetPassword(dialog_touch);
}

QString TKVX_Dialog::GetNewPassword(const QString& prompt)
{
    return kvx_windows::GetNewPassword(prompt);
}

QString TKVX_Dialog::GetTouchKey(const QString& aName, bool aspassword)
{
    return kvx_windows::GetTouchKey(aName, aspassword, touch_key_pass);
}

QString TKVX_Dialog::GetBarCode(const QString& aCaption)
{
    return kvx_windows::GetBarCode(aCaption);
}

bool TKVX_Dialog::CheckList(int aWidth, int aHeight)
{
    return kvx_windows::CheckList(check_list_set, aWidth, aHeight);
}

QString TKVX_Dialog::GetFolder(const QString& aDirectory, const QString& aCaption, const QString& aTitle)
{
    return kvx_windows::GetFolder(aDirectory, aCaption, aTitle);
}

bool TKVX_Dialog::IniEditor(const QString& aCaption, const QString& file_name)
{
    return kvx_windows::IniEditor(aCaption, file_name);
}

QString TKVX_Dialog::StringListEdit(const QString& nazwa, const QString& s, bool styler, int awidth,
                                    int aheight)
{
    return kvx_windows::StringListEdit(nazwa, s, styler, awidth, aheight);
}

void TKVX_Dialog::StringListView(const QString& nazwa, const QStringList& s)
{
    kvx_windows::StringListView(nazwa, s);
}

void TKVX_Dialog::TextFileView(const QString& nazwa, const QString& path)
{
    kvx_windows::TextFileView(nazwa, path);
}

void TKVX_Dialog::BigStringView(const QString& nazwa, const QString& txt, bool styler)
{
    kvx_windows::BigStringView(nazwa, txt, styler);
}

QString TKVX_Dialog::SListToHtml(const QStringList& sl)
{
    return kvx_windows::SListToHtml(sl);
}

void TKVX_Dialog::FHelpShow(int nr)
{
    kvx_windows::FHelpShow(nr);
}

void TKVX_Dialog::FastHelpKP(int nr, const QString&)
{
    // While CFG is null an empty file name is passed on, so the settings are not read through a
    // null pointer.
    kvx_windows::FastHelpKP(nr, m_owner.CFG ? m_owner.CFG->S.FastHelpFileKP : QString());
}

bool TKVX_Dialog::StructureUpdateBox(const QString& ascript, const QString&)
{
    fb::Query* q = m_owner.DB->TOOLIBQ.get();
    // Without a tool query the box is never opened, so false can also mean that the user was not
    // asked.
    if (!q) return false;
    // The box works on the query by reference; the query must stay alive until exec returns.
    TKVX_D_SU_BOX box(*q);
    box.scriptMemo()->setPlainText(ascript);
    box.exec();
    // Tag 10 is the one value reported as a run; any other way of closing gives false.
    return box.Tag == 10;
}

int FCB_GetInteger(const QString& n, int, int, int v)
{
    // Before KVX is set the start value comes back, just as after a cancel. The other FCB_
    // functions follow the same rule.
    return KVX ? CalcResultToInt(KVX->D->MiniCalc(n, v)) : v;
}

double FCB_GetFloat(const QString& n, double, double, double v)
{
    return KVX ? KVX->D->MiniCalc(n, v) : v;
}

TDateTime FCB_GetDate(const QString& n, TDateTime d)
{
    // This goes through the member function, so a pick made in a field editor also overwrites
    // DT_Return.
    return KVX ? KVX->D->GetDate(n, d) : d;
}

TDateTime FCB_GetDateTime(const QString& n, TDateTime dt)
{
    return KVX ? KVX->D->GetDateTime(n, dt) : dt;
}
