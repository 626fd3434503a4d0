/*
 * Builds the find box and carries out its filter, its search and the jump to a found record,
 * working on slot 1 of DSA. Typing restarts xtimer, and filterTimer turns the text into a row
 * filter. One-record mode is the pair id_1r and id_1r_mode: both are set before dvaReload is
 * raised, so that the window can read them when it loads the list, and HidePanel1R clears them in
 * the same order. buildFindBox must come first, because the other methods use its widgets without
 * a null check.
 */
#include "core/uKVX_CORE.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "dialogs/uKVX_D.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataView_parts.h"
#include "lists/uKVXC_dataobject.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"
#include "util/IniFile.h"
#include "util/uKVXL_ean.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

// The find box: an in-memory filter and a search over the fetched rows (typed
// text never reaches SQL), the found-record buttons and the one-record mode.

using namespace Qt::StringLiterals;

namespace {

// A TColor keeps red in its lowest byte, as kRed shows, so 0xE0FAFF is red FF, green FA and blue
// E0.
constexpr TColor kFindBoxColor = 0xE0FAFF;
constexpr TColor kFilterColor = 0xEBFF8A;
constexpr TColor kRed = 0x0000FF;
constexpr int kInputTop = 19;
constexpr int kLabelTop = 2;
constexpr int kSecondRowTop = 48;
constexpr int kButtonHeight = 21;

QLabel* label(QWidget* parent, const QString& text, int left, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, kLabelTop);
    l->adjustSize();
    return l;
}

} // namespace

void TKVXC_DataView::buildFindBox()
{
    fpanel_findBox = new Panel(cfg.base_panel);
    fpanel_findBox->setObjectName(u"fpanel_findBox"_s);
    fpanel_findBox->setFixedHeight(75);
    fpanel_findBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    dataview::fill(fpanel_findBox, kFindBoxColor);
    fpanel_findBox->hide();
    QWidget* box = fpanel_findBox;

    const auto button = [this, box](const QString& caption, TColorScheme scheme, int image, int tag,
                                    const QRect& at, const char* name) {
        auto* b = KVX->VCL->CreateXIButton(box, scheme, at.width(), image, tag, 0, alNone, caption);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, Enter typed in one of the edits would otherwise press an auto-default
        // button.
        b->setAutoDefault(false);
        // The designed place; the width may have grown to what the caption needs.
        b->setGeometry(QRect(at.topLeft(), QSize(b->width(), at.height())));
        return b;
    };

    ffb_localfiltr_edit_label = label(box, KVX->LANG->fraza(163), 10, "ffb_localfiltr_edit_label");
    ffb_localfiltr_edit = new QLineEdit(box);
    ffb_localfiltr_edit->setObjectName(u"ffb_localfiltr_edit"_s);
    ffb_localfiltr_edit->setGeometry(10, kInputTop, 140, kButtonHeight);
    dataview::paint(ffb_localfiltr_edit, QPalette::Base, kFilterColor);
    // Starting a running timer begins its interval again, so a quick run of keystrokes leads to
    // one filtering after the last of them.
    connect(ffb_localfiltr_edit, &QLineEdit::textChanged, xtimer, qOverload<>(&QTimer::start));
    ffb_localfiltr_buttonR = button(QString(), csNeoRose, -1, 0, QRect(151, kInputTop, 20, kButtonHeight),
                                    "ffb_localfiltr_buttonR");
    // Clearing a filled edit emits textChanged, so the filter is lifted by the same route as typed
    // text.
    connect(ffb_localfiltr_buttonR, &QPushButton::clicked, ffb_localfiltr_edit, &QLineEdit::clear);

    ffb_find_label = label(box, KVX->LANG->fraza(160), 240, "ffb_find_label");
    ffb_find_combobox = new QComboBox(box);
    ffb_find_combobox->setObjectName(u"ffb_find_combobox"_s);
    KVX->VCL->AdvComboBoxStyle(ffb_find_combobox);
    ffb_find_combobox->setGeometry(240, kInputTop, 150, kButtonHeight);

    ffb_find_label2 = label(box, KVX->LANG->fraza(162), 400, "ffb_find_label2");
    ffb_find_edit = new QLineEdit(box);
    ffb_find_edit->setObjectName(u"ffb_find_edit"_s);
    ffb_find_edit->setGeometry(400, kInputTop, 140, kButtonHeight);

    ffb_button_find_next = button(KVX->LANG->fraza(6), csNeoDesert, 3, 0,
                                  QRect(545, kInputTop, 80, kButtonHeight), "ffb_button_find_next");
    // Placed from the real edge of the next button, which a long caption may have widened. At the
    // designed 80 pixels its right() is 545 + 80 - 1 = 624, so this one starts at 630.
    ffb_button_find_prior =
        button(KVX->LANG->fraza(7), csNeoDesert, 4, 1,
               QRect(ffb_button_find_next->geometry().right() + 6, kInputTop, 80, kButtonHeight),
               "ffb_button_find_prior");
    connect(ffb_button_find_next, &QPushButton::clicked, this, [this] { searchClick(true); });
    connect(ffb_button_find_prior, &QPushButton::clicked, this, [this] { searchClick(false); });

    ffb_button_sf =
        button(u"SF"_s, csNeoDesert, 6, 0, QRect(10, kSecondRowTop, 60, kButtonHeight), "ffb_button_sf");
    ffb_button_sf1r =
        button(u"SF1R"_s, csNeoDesert, 6, 1, QRect(80, kSecondRowTop, 60, kButtonHeight), "ffb_button_sf1r");
    // Both need a found record and stay off until SetSFID receives an id other than 0.
    ffb_button_sf->setEnabled(false);
    ffb_button_sf1r->setEnabled(false);
    QList<TXiButton*> second{ffb_button_sf, ffb_button_sf1r};
    if (cfg.show_button_barcode) {
        ffb_button_sf_barcode = button(u"BARCODE"_s, csNeoDesert, 71, 2,
                                       QRect(150, kSecondRowTop, 90, kButtonHeight), "ffb_button_sf_barcode");
        second << ffb_button_sf_barcode;
    }
    if (cfg.show_button_ID) {
        ffb_button_sf_id = button(u"ID"_s, csNeoDesert, 6, 3, QRect(250, kSecondRowTop, 40, kButtonHeight),
                                  "ffb_button_sf_id");
        second << ffb_button_sf_id;
    }
    // The tags 0 to 3 given above select the branch in foundButtonClick, so the two must change
    // together.
    for (TXiButton* b : second)
        connect(b, &QPushButton::clicked, this, [this, b] { foundButtonClick(GetTag(b)); });
}

void TKVXC_DataView::takeOverFindLists()
{
    const TKVXC_DataObject& m = *cfg.DataO;
    // An empty list in the data object keeps the filter fields the view already has.
    if (!m.localFilterFields.isEmpty()) {
        localFilterFields = m.localFilterFields;
        ffb_localfiltr_edit->setToolTip(m.localFilterHint);
    }
    ffb_find_combobox->clear();
    // searchClick uses the position in this box as an index into localFindFields, so names and
    // fields must stay in the same order.
    ffb_find_combobox->addItems(m.localFindFieldsName);
    int index = 0;
    QString text;
    if (!cfg.ini_section.isEmpty()) {
        if (const IniFile* ini = dataview::settings()) {
            index = ini->readInteger(cfg.ini_section, u"findcb"_s, 0);
            text = ini->readString(cfg.ini_section, u"findtxt"_s);
        }
    }
    // The stored index may come from a longer column list: 5 with three columns left falls back to
    // 0. An empty box gets -1, which searchClick ignores.
    if (index < 0 || index >= ffb_find_combobox->count()) index = 0;
    ffb_find_combobox->setCurrentIndex(ffb_find_combobox->count() > 0 ? index : -1);
    ffb_find_edit->setText(text);
}

void TKVXC_DataView::toggleFindBox()
{
    // isHidden tells the panel's own state, even while the window around it is not on screen;
    // isVisible would be false then.
    const bool open = fpanel_findBox->isHidden();
    fpanel_findBox->setVisible(open);
    fbutton_findbox->setColorScheme(open ? csNeoRose : csNeoSky);
    // Cleared on opening and on closing, so that a closed box leaves no filter text behind.
    ffb_localfiltr_edit->clear();
    if (open)
        ffb_localfiltr_edit->setFocus();
    else
        dbgrid->setFocus();
    const QColor title = open ? ToQColor(kFilterColor) : QColor();
    for (const QString& field : localFilterFields)
        dbgrid->changeColumn(field, [title](TXColumn& c) { c.Title.Color = title; });
}

void TKVXC_DataView::ShowFindBox()
{
    if (fpanel_findBox->isHidden()) toggleFindBox();
}

void TKVXC_DataView::HideFindBox()
{
    if (!fpanel_findBox->isHidden()) toggleFindBox();
}

void TKVXC_DataView::filterTimer()
{
    // The timer repeats by default, so it is stopped here to filter once per pause in typing.
    xtimer->stop();
    DSA->ExtFiltr(1, ffb_localfiltr_edit->text(), localFilterFields);
    // Asked after ExtFiltr because the colour reports its result: red when the filter leaves no
    // row.
    dataview::paint(ffb_localfiltr_edit, QPalette::Base, DSA->NoVisibleRecord(1) ? kRed : clWhite);
}

void TKVXC_DataView::searchClick(bool next)
{
    const int column = ffb_find_combobox->currentIndex();
    const QStringList& fields = cfg.DataO->localFindFields;
    // No search without a text or a column that has a field behind it.
    if (ffb_find_edit->text().isEmpty() || column < 0 || column >= fields.size()) return;
    DSA->ExtFind(1, next, ffb_find_edit->text(), fields[column], 0);
}

void TKVXC_DataView::SetSFID(int value)
{
    fsf_id = value;
    ffb_button_sf->setEnabled(value != 0);
    ffb_button_sf1r->setEnabled(value != 0);
}

void TKVXC_DataView::foundButtonClick(int tag)
{
    switch (tag) {
    case 0:
        DSA->LocateId(1, fsf_id);
        break;
    case 1:
        // Unlike case 0, which only moves to the row in the loaded list, this reloads the list for
        // the one record.
        id_1r_mode = true;
        id_1r = fsf_id;
        raise(dvaReload);
        fpanel_1r->show();
        break;
    case 2:
        raise(dvaBarCode);
        break;
    case 3:
        raise(dvaSearchId);
        break;
    default:
        break;
    }
}

void TKVXC_DataView::FindWith1R(int id)
{
    id_1r_mode = true;
    id_1r = id;
    raise(dvaReload);
    fpanel_1r->show();
    // Closing an open box also clears its filter text, which could otherwise hide the one record.
    HideFindBox();
}

// After false, last_bar_code tells the cases apart: empty means that no code was entered, filled
// means that the code is no valid EAN-13 or leads to no record of the table. The caller can then
// use the code itself.
bool TKVXC_DataView::FindREan(const QString& table)
{
    last_bar_code.clear();
    const QString code = KVX->D->GetBarCode(u"BARCODE"_s);
    if (code.isEmpty()) return false;
    last_bar_code = code;
    TCode_Ean ean;
    if (!ean.EAN13Validator(code)) return false;
    const int id = ean.Ean13IDEncode(code);
    // The id is checked before the mode changes, so a failed search leaves the list as it was.
    if (id < 0 || !DSA->IsIdInTable(1, id, table)) return false;
    FindWith1R(id);
    return true;
}

bool TKVXC_DataView::FindRId(const QString& table)
{
    const int id = CalcResultToInt(KVX->D->MiniCalc(QString(), 0));
    if (id < 0 || !DSA->IsIdInTable(1, id, table)) return false;
    FindWith1R(id);
    return true;
}

void TKVXC_DataView::HidePanel1R()
{
    fpanel_1r->hide();
    id_1r = 0;
    id_1r_mode = false;
    raise(dvaReload);
}

bool TKVXC_DataView::Panel1RVisible() const
{
    return fpanel_1r && !fpanel_1r->isHidden();
}
