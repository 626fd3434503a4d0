/*
 * Builds a column of numbered filter controls on a host panel and tells the owning window when one
 * of them changes. The window first fills cfg through the Add calls, then Fire walks the items in
 * number order and makeItem creates the controls in ob, moving the shared y down as it goes. User
 * input ends in changed(), which raises OnChange unless change_lock is set; buttons and combo
 * boxes raise OnActionEvent before that. Save writes under the same keys that makeItem reads, so a
 * state survives until the next opening.
 */
#include "editors/uKVXC_filtry.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Left = 10;
// With Left this ends at 10 + 270 = 280, which leaves a right margin of 10 in the panel's width of
// 290.
constexpr int ItemWidth = 270;
constexpr int ToolHeight = 20;
constexpr TColor BaseColor = 0xE6FBFF;
constexpr TColor ToolColor = 0xD5E9EC;
constexpr TColor CheckBoxColor = 0x0000FF; // red
constexpr TColor EditNoRows = 0x8A8AFF;    // light red
// Items 1..19 can be offered in the current-row filter menu.
constexpr int MenuItems = 19;

// The per-user settings file; none before the start pass made it.
IniFile* settings()
{
    // Callers take nullptr as "no saved state": makeItem keeps the declared defaults and Save
    // writes nothing.
    return KVX && KVX->CFG ? KVX->CFG->A.AppLIniFile.get() : nullptr;
}

// Joins prefix and item number, so "mft" and 7 give "mft7". The number is part of the key, so
// renumbering a window's items detaches them from the states already saved.
QString key(const char* prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// The combo style's border, red or black, also while the mouse is over it.
void setComboBorder(QComboBox* cb, bool red)
{
    static const char* const property = "plainStyleSheet";
    // The first call keeps the combo's own style sheet in a property, and later calls build on
    // that copy. Without it each red call would append its rule again and black could not be
    // restored.
    if (!cb->property(property).isValid()) cb->setProperty(property, cb->styleSheet());
    const QString plain = cb->property(property).toString();
    cb->setStyleSheet(red ? plain + u"\nQComboBox, QComboBox:hover { border-color: #ff0000; }"_s : plain);
}

} // namespace

TKVXC_Filtry::TKVXC_Filtry(Panel* p) : QObject(p), p_base(p)
{
    p->resize(290, p->height());
    p->setCaption(QString());
    p->setFrameStyle(QFrame::NoFrame);
    // Without this the panel would not paint the Window colour set below.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, ToQColor(BaseColor));
    p->setPalette(pal);
    // A default for the filters made by AddMultiFiltrDict, which sets no width; AddMultiFiltr
    // overwrites it with bwidth.
    for (int n = 1; n <= Items; ++n)
        cfg[size_t(n)].mf_button_width = 55;
    p_tool = KVX->VCL->CreatePanel(p, alTop, ToolColor, QString());
    // The strip takes the top 20 pixels and y starts at 30, so the first row stands 10 below it.
    p_tool->setFixedHeight(ToolHeight);
}

// Only records the declaration, like the other Add calls; the control appears in Fire. The index
// is not checked, so nr must lie in 1..30, and entry 0 is never built. Declare before Fire: reset
// goes by mode and uses the matching control without testing it.
void TKVXC_Filtry::AddCheckBox(int nr, const QString& aCaption, bool adefault, bool saveToIni)
{
    Tkf_cfg& c = cfg[size_t(nr)];
    c.mode = 1;
    c.caption = slangf(aCaption);
    c.cb_default = adefault;
    c.cb_ini = saveToIni;
}

// Mode 0 sends a click straight to OnActionEvent, where the window supplies the value. Nothing of
// this filter is saved.
void TKVXC_Filtry::AddMultiFiltr(int nr, const QString& bCaption, int bwidth)
{
    Tkf_cfg& c = cfg[size_t(nr)];
    c.mode = 2;
    c.mf_mode = 0;
    c.mf_dic = 0;
    c.mf_ini = false;
    c.caption = slangf(bCaption);
    c.mf_button_width = bwidth;
}

// Mode 1 makes wireFilter open dictionary nr_dic before the window hears of the click.
void TKVXC_Filtry::AddMultiFiltrDict(int nr, int nr_dic, const QString& bCaption, bool saveToIni)
{
    Tkf_cfg& c = cfg[size_t(nr)];
    c.mode = 2;
    c.mf_mode = 1;
    c.mf_dic = nr_dic;
    c.mf_ini = saveToIni;
    c.caption = slangf(bCaption);
}

// adefault is the index of an entry, counted from 0; reset returns to it.
void TKVXC_Filtry::AddComboBox(int nr, const QString& cstr, int adefault, bool, bool saveToIni)
{
    Tkf_cfg& c = cfg[size_t(nr)];
    c.mode = 3;
    c.combotext = cstr;
    c.combodefault = adefault;
    c.combo_save = saveToIni;
}

// For item mcy_nr, Fire replaces default_mode with 1 when the "start MC" box was saved as checked.
void TKVXC_Filtry::AddTimeSelector(int nr, int amode, int default_mode, const QString& bCaption)
{
    Tkf_cfg& c = cfg[size_t(nr)];
    c.mode = 4;
    c.time_mode = amode;
    c.time_default_mode = default_mode;
    c.caption = slangf(bCaption);
}

void TKVXC_Filtry::AddMultiEdit(int nr)
{
    cfg[size_t(nr)].mode = 6;
}

void TKVXC_Filtry::AddLabel(int nr, int addY, const QString& bCaption)
{
    Tkf_cfg& c = cfg[size_t(nr)];
    c.mode = 7;
    c.caption = slangf(bCaption);
    c.addy = addY;
}

// Changes of this selector go to OnChangeAT, not through changed(), so neither OnChange nor
// change_lock applies to them. It overwrites rmd and alabel of entry 30, so item 30 should not be
// declared as a period selector or a label.
void TKVXC_Filtry::AddExTimeSelector(const QString& aCaption, int deltaY, int amode, int start_mode,
                                     TNotifyEvent OnChAT)
{
    ex_time_sel = true;
    ex_time_sel_deltay = deltaY;
    OnChangeAT = std::move(OnChAT);
    ex_time_sel_caption = slangf(aCaption);
    ex_time_sel_start_mode = start_mode;
    ex_time_sel_mode = amode;
}

// FF_Menu reads field_id as a whole number and field_name as text from the list's row. The item
// must also be a one-value filter numbered 1..19 to be offered there.
void TKVXC_Filtry::SetFF(int nr, const QString& field_id, const QString& field_name)
{
    Tkf_cfg& c = cfg[size_t(nr)];
    c.FF_use = true;
    c.FF_field_id = field_id;
    c.FF_field_name = field_name;
}

// Call it after AddComboBox, which would overwrite the text, and before Fire, which splits it into
// entries. string_list keeps its content, so clear it before gathering entries for another combo.
void TKVXC_Filtry::SLtoCombo(int nr)
{
    cfg[size_t(nr)].combotext = TmyStr::CommaText(string_list);
}

void TKVXC_Filtry::Fire()
{
    const IniFile* ini = ini_section.isEmpty() ? nullptr : settings();

    fbutton_reset = KVX->VCL->CreateXIButton(p_tool, csNeoRose, 40, 18, 22, 10, alRight, QString());
    fbutton_reset->setToolTip(slang(167));
    fbutton_reset->setFocusPolicy(Qt::NoFocus);
    connect(fbutton_reset, &QPushButton::clicked, this, &TKVXC_Filtry::reset);
    // This block has to run before the items are built, because makeItem passes time_default_mode
    // to the selector's constructor. State 1 starts that selector at the current month.
    if (use_mcy_selector) {
        fcheck_mcy = new QCheckBox(u"start MC"_s, p_tool);
        // As large as its caption, centred in the strip.
        fcheck_mcy->resize(fcheck_mcy->sizeHint());
        fcheck_mcy->move(10, std::max(0, (ToolHeight - fcheck_mcy->height()) / 2));
        fcheck_mcy->setToolTip(slang(168));
        fcheck_mcy->setChecked(ini && ini->readBool(ini_section, u"smc"_s, false));
        // Takes effect at the next opening of the window.
        if (fcheck_mcy->isChecked()) cfg[size_t(mcy_nr)].time_default_mode = 1;
    }

    // The distance between rows: with 30, filters declared one after another stand at 30, 60 and
    // 90.
    const int spb = small_break ? 24 : 30;
    for (int n = 1; n <= Items; ++n)
        makeItem(n, spb);

    if (ex_time_sel) {
        Tkf_object& o = ob[Items];
        y += ex_time_sel_deltay;
        o.alabel = newLabel(ex_time_sel_caption, Left, y);
        y += 16;
        o.rmd = new TKFRMD(p_base, ex_time_sel_mode, Left, y, ex_time_sel_start_mode);
        // Assigned after construction, so building the selector and setting its start state report
        // nothing.
        o.rmd->onChange = [this](QObject* sender) {
            if (OnChangeAT) OnChangeAT(sender);
        };
    }
}

void TKVXC_Filtry::makeItem(int n, int spb)
{
    const Tkf_cfg& c = cfg[size_t(n)];
    Tkf_object& o = ob[size_t(n)];
    const IniFile* ini = ini_section.isEmpty() ? nullptr : settings();
    switch (c.mode) {
    case 1: {
        o.cb = new QCheckBox(c.caption, p_base);
        // An inline box beside the row above takes only its caption's width,
        // so it stays within the panel.
        if (c.cb_inline) {
            // y already stands below the previous row, hence the step back. After a filter at 60,
            // y is 90 and the box lands at 90 - 30 + 5 = 65, five lower than the filter. After a
            // check box at 30, y is 55 and the box lands at 30, level with it. y is not moved.
            o.cb->move(130, y - spb + 5);
            o.cb->resize(o.cb->sizeHint());
        } else {
            o.cb->move(Left, y);
            // A long caption may take the panel's width up to its right margin.
            o.cb->resize(std::clamp(o.cb->sizeHint().width(), 250, 290 - Left), o.cb->sizeHint().height());
            y += spb - 5;
        }
        QPalette pal = o.cb->palette();
        pal.setColor(QPalette::Window, ToQColor(CheckBoxColor));
        o.cb->setPalette(pal);
        // The saved state counts only for an item declared with cb_ini; a key not yet written
        // gives the declared default.
        o.cb->setChecked(c.cb_ini && ini ? ini->readBool(ini_section, key("b", n), c.cb_default)
                                         : c.cb_default);
        // clicked comes from the user only, so setChecked here and in reset raises no change.
        connect(o.cb, &QCheckBox::clicked, this, &TKVXC_Filtry::changed);
        break;
    }
    case 2:
        o.mf = new TMultiFiltr(p_base);
        o.mf->setGeometry(Left, y, ItemWidth, o.mf->height());
        o.mf->write_ffcaption(c.caption);
        o.mf->write_fb1width(c.mf_button_width);
        SetTag(o.mf, n);
        y += spb;
        // Text and id are stored as a pair: the text is what the filter shows, the id is what
        // FilterId hands to the window. An id of 0 means an empty filter.
        if (c.mf_ini && ini)
            o.mf->set_filtr(ini->readString(ini_section, key("mft", n)),
                            ini->readInteger(ini_section, key("mfi", n), 0));
        wireFilter(n);
        break;
    case 3: {
        o.combo = FilterComboBox(p_base, Left, y, ItemWidth);
        o.combo->addItems(TmyStr::FromCommaText(c.combotext));
        o.combo->setMaxVisibleItems(20);
        o.combo->setCurrentIndex(c.combodefault);
        SetTag(o.combo, n);
        if (c.combo_save && ini) {
            // A saved index that names no entry is ignored.
            const int saved = ini->readInteger(ini_section, key("mfcmb", n), c.combodefault);
            if (saved >= 0 && saved < o.combo->count()) o.combo->setCurrentIndex(saved);
            setComboBorder(o.combo, o.combo->currentIndex() != c.combodefault);
        }
        // activated is not raised by setCurrentIndex, so restoring and resetting stay silent. It
        // does come when the user picks the current entry again, and that counts as a change.
        connect(o.combo, &QComboBox::activated, this, [this, n] { comboChosen(n); });
        y += spb;
        break;
    }
    case 4:
        // A period selector takes 5 + 50 = 55 in height whatever the row distance, since its
        // interval text stands under the lists.
        y += 5;
        o.rmd = new TKFRMD(p_base, c.time_mode, Left, y, c.time_default_mode);
        o.rmd->onChange = [this](QObject*) { changed(); };
        y += 50;
        break;
    case 6:
        o.me = new TMultiEdit(p_base);
        o.me->setGeometry(Left, y, ItemWidth, TMultiEdit::FieldHeight);
        SetTag(o.me, n);
        o.me->changemode(meString);
        connect(o.me, &TMultiEdit::OnButtonClick, this, [this, n] { action(n, false); });
        y += spb;
        break;
    case 7:
        y += c.addy;
        o.alabel = newLabel(c.caption, Left, y);
        y += spb;
        break;
    case 8: {
        o.alabel = newLabel(c.caption, Left, y + 6);
        o.edit = new QLineEdit(p_base);
        o.edit->setFrame(false);
        // The edit spans 140 to 252 and the X button 252 to 277, within the items' right edge of
        // 280.
        o.edit->setGeometry(140, y, 112, o.edit->sizeHint().height());
        // textChanged also follows clear(), so the X button needs no call of changed() itself.
        connect(o.edit, &QLineEdit::textChanged, this, &TKVXC_Filtry::changed);
        o.button_res = new TXiButton(p_base);
        o.button_res->setGeometry(o.edit->x() + o.edit->width(), y, 25, o.edit->height());
        o.button_res->setColorScheme(csNeoRose);
        o.button_res->setText(u"X"_s);
        o.button_res->setFocusPolicy(Qt::NoFocus);
        SetTag(o.button_res, n);
        QLineEdit* edit = o.edit;
        connect(o.button_res, &QPushButton::clicked, this, [this, edit] {
            if (!change_lock) edit->clear();
        });
        y += spb;
        break;
    }
    default:
        break;
    }
}

QLabel* TKVXC_Filtry::newLabel(const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, p_base);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void TKVXC_Filtry::wireFilter(int n)
{
    TMultiFiltr* mf = ob[size_t(n)].mf;
    connect(mf, &TMultiFiltr::OnB1Click, this, [this, n, mf] {
        const Tkf_cfg& c = cfg[size_t(n)];
        if (c.mf_mode == 1) {
            KVX->DIC->ToMultiFiltr(c.mf_dic, mf);
            // Only whether the filter is on is tested, not whether it is new: a filter left off
            // raises nothing, while one that still holds its old value is reported and reloads the
            // list.
            if (!mf->filtr_on()) return;
        }
        action(n, false);
    });
    connect(mf, &TMultiFiltr::OnB2Click, this, [this, n] { action(n, true); });
}

void TKVXC_Filtry::comboChosen(int n)
{
    QComboBox* combo = ob[size_t(n)].combo;
    // Runs before the border is set and OnChange is raised, so both go by the entry as the
    // window's handler leaves it.
    if (OnActionEvent) OnActionEvent(n, false);
    setComboBorder(combo, combo->currentIndex() != 0);
    changed();
}

// OnActionEvent comes first so that the window can put a value into the item, for instance through
// DicToMF, before OnChange makes it read the filters. The lock holds back OnChange only.
void TKVXC_Filtry::action(int n, bool xev)
{
    if (OnActionEvent) OnActionEvent(n, xev);
    changed();
}

void TKVXC_Filtry::changed()
{
    if (!change_lock && OnChange) OnChange(nullptr);
}

// Puts items back to their declared defaults, not to the saved states. Period selectors and
// multi-edits keep their values, and OnActionEvent is not raised.
void TKVXC_Filtry::reset()
{
    // Clearing a text-search edit raises textChanged. With three filled edits the window would
    // reload three times before the final report; the lock leaves just that one.
    change_lock = true;
    for (int n = 1; n <= Items; ++n) {
        const Tkf_cfg& c = cfg[size_t(n)];
        const Tkf_object& o = ob[size_t(n)];
        switch (c.mode) {
        case 1:
            o.cb->setChecked(c.cb_default);
            break;
        case 2:
            o.mf->reset_filtr();
            break;
        case 3:
            o.combo->setCurrentIndex(c.combodefault);
            setComboBorder(o.combo, false);
            break;
        case 8:
            o.edit->clear();
            break;
        default:
            break;
        }
    }
    // Has to be released before changed(), which would otherwise drop the report.
    change_lock = false;
    changed();
}

void TKVXC_Filtry::Save()
{
    IniFile* ini = settings();
    if (ini_section.isEmpty() || !ini) return;
    for (int n = 1; n <= Items; ++n) {
        const Tkf_cfg& c = cfg[size_t(n)];
        const Tkf_object& o = ob[size_t(n)];
        // The pointer tests let Save run before Fire has built the controls; such items are
        // skipped and their stored states stay.
        if (c.mode == 1 && c.cb_ini && o.cb) {
            ini->writeBool(ini_section, key("b", n), o.cb->isChecked());
        } else if (c.mode == 2 && c.mf_ini && o.mf) {
            ini->writeString(ini_section, key("mft", n), o.mf->filtr_txt());
            ini->writeInteger(ini_section, key("mfi", n), o.mf->idd);
        } else if (c.mode == 3 && c.combo_save && o.combo) {
            ini->writeInteger(ini_section, key("mfcmb", n), o.combo->currentIndex());
        }
    }
    if (use_mcy_selector && fcheck_mcy) ini->writeBool(ini_section, u"smc"_s, fcheck_mcy->isChecked());
}

void TKVXC_Filtry::FF_Menu(const fb::DataSet& DS)
{
    TTagPUPTable table;
    // Maps a menu slot back to its item, since items that are not offered take no slot: with items
    // 3 and 7 offered, slot 0 is item 3 and slot 1 is item 7.
    std::array<int, TTagPUPTable::Slots> itemOfSlot{};
    for (int n = 1; n <= MenuItems; ++n) {
        // Only a built one-value filter can take the row's value.
        if (!cfg[size_t(n)].FF_use || !ob[size_t(n)].mf) continue;
        itemOfSlot[size_t(table.idx)] = n;
        KVX->D->TagPUAdd(table, slang(158) + u" "_s + cfg[size_t(n)].caption, 18, true);
    }
    if (table.idx == 0) return;
    const int slot = KVX->D->TagPopUpEx(table, nullptr);
    // A negative slot means nothing was chosen.
    if (slot < 0) return;
    const int n = itemOfSlot[size_t(slot)];
    const Tkf_cfg& c = cfg[size_t(n)];
    const int id = int(DS.field(c.FF_field_id).asInteger());
    // An id of 0 would stand for an empty filter, so a row without a value leaves the present
    // filter alone.
    if (id == 0) return;
    ob[size_t(n)].mf->set_filtr(DS.field(c.FF_field_name).asString(), id);
    changed();
}

// Raises no change itself. Called from OnActionEvent it needs none, as action() reports
// afterwards; from elsewhere the caller must see to the reload.
void TKVXC_Filtry::DicToMF(int nr)
{
    const TDicReturn& ret = KVX->DIC->RET;
    if (TMultiFiltr* mf = ob[size_t(nr)].mf; mf && ret.Return_id != 0)
        mf->set_filtr(ret.Return_Field, ret.Return_id);
}

void TKVXC_Filtry::TestEditFiltr(int recno)
{
    for (int n = 1; n <= Items; ++n) {
        QLineEdit* edit = ob[size_t(n)].edit;
        if (cfg[size_t(n)].mode != 8 || !edit) continue;
        QPalette pal = edit->palette();
        // An empty edit stays white even with no rows, because it narrows nothing.
        pal.setColor(QPalette::Base, ToQColor(recno == 0 && !edit->text().isEmpty() ? EditNoRows : clWhite));
        edit->setPalette(pal);
    }
}

bool TKVXC_Filtry::Ticked(int nr) const
{
    const QCheckBox* box = ob[size_t(nr)].cb;
    return box && box->isChecked();
}

int TKVXC_Filtry::ComboIndex(int nr) const
{
    const QComboBox* combo = ob[size_t(nr)].combo;
    return combo ? combo->currentIndex() : 0;
}

// 0 stands both for an empty filter and for an item that has no filter control.
int TKVXC_Filtry::FilterId(int nr) const
{
    const TMultiFiltr* mf = ob[size_t(nr)].mf;
    return mf ? mf->idd : 0;
}

QString TKVXC_Filtry::SearchText(int nr) const
{
    const QLineEdit* edit = ob[size_t(nr)].edit;
    return edit ? edit->text() : QString();
}
