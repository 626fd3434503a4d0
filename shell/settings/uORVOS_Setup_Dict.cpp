#include "settings/uORVOS_Setup_Dict.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A column is as wide as its longest dictionary name needs, at least this:
// four columns fit a 1024 x 768 screen.
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 24;

// The dictionaries shown in two levels: the button's number opens its upper
// list and the entries under each upper entry.
struct TwoLevel {
    int tag;
    quint8 upper;
    quint8 lower;
};
constexpr TwoLevel kTwoLevel[] = {
    {1, 16, 1}, // categories and the failure kinds of each
    {6, 5, 6},  // departments and their locations
};

// A button of the board: a dictionary's (nr) or one of the window's own.
struct Item {
    Item(int dictionary) : nr(dictionary) {}
    Item(const QString& text, TXiButton* TORVOS_Setup_Dict::*button) : caption(text), own(button) {}

    int nr = 0;
    QString caption;
    TXiButton* TORVOS_Setup_Dict::*own = nullptr;
};

// One group of a column: its label and its buttons, top to bottom.
struct Group {
    int column;
    QString label;
    std::vector<Item> items;
};

// The board column by column. Dictionary 32 stands twice; 36, 37, 39 and 44
// have no button.
// clang-format off
const Group kBoard[] = {
    {0, u"Kluczowe słowniki^L1608"_s,
     {{16}, {5}, {u"Definicje typów wyposazenia^L443"_s, &TORVOS_Setup_Dict::XiButton2}}},
    {0, u"Słowniki dla definicji typu^L1609"_s,
     {{3}, {1}, {2}, {25}, {28}, {u"Słownik czynności dla przeglądów"_s, &TORVOS_Setup_Dict::XiButton_sc}}},
    {1, u"Wyposażenie^L248"_s, {{8}, {6}, {7}, {24}, {10}, {11}, {12}, {26}, {30}, {38}}},
    {2, u"Ryzyko^L227"_s, {{14}, {15}, {22}, {23}}},
    {2, u"Części i narzędzia^L329"_s, {{17}, {18}, {13}, {29}}},
    {2, u"TPM"_s, {{41}, {42}, {43}, {45}, {46}}},
    {3, u"Any"_s, {{40}, {20}, {21}, {27}, {31}, {32}, {9}, {19}, {32}, {35}, {34}}},
};
// clang-format on

} // namespace

TORVOS_Setup_Dict_Windows& SetupDictAssetWindows()
{
    static TORVOS_Setup_Dict_Windows windows;
    return windows;
}

TORVOS_Setup_Dict::TORVOS_Setup_Dict(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"Słowniki"_s);
    auto* window = new QVBoxLayout(this);
    auto* board = new QHBoxLayout;
    window->addLayout(board, 1);

    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i] = new Panel(this);
        columns[i]->setObjectName(u"Column%1"_s.arg(i + 1));
        auto* lines = new QVBoxLayout(columns[i]);
        lines->setSpacing(3);
        board->addWidget(columns[i]);
    }
    for (const Group& g : kBoard) {
        Panel* c = columns[size_t(g.column)];
        auto* lines = static_cast<QVBoxLayout*>(c->layout());
        if (lines->count() > 0) lines->addSpacing(8);
        auto* label = new QLabel(g.label, c);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        lines->addWidget(label);
        for (const Item& item : g.items) {
            auto* b = new TXiButton(c);
            b->setText(item.nr ? u"--"_s : item.caption);
            b->setAutoDefault(false);
            b->setFixedHeight(kButtonHeight);
            SetTag(b, item.nr);
            lines->addWidget(b);
            if (item.own)
                this->*item.own = b;
            else
                connect(b, &TXiButton::clicked, this, &TORVOS_Setup_Dict::XiButton3Click);
        }
    }
    // The rest of each column stays empty; the spacer keeps the column at least
    // as wide as a button, the buttons as wide as their names need.
    for (Panel* c : columns)
        static_cast<QVBoxLayout*>(c->layout())
            ->addSpacerItem(new QSpacerItem(kButtonWidth, 0, QSizePolicy::Fixed, QSizePolicy::Expanding));
    XiButton2->setObjectName(u"XiButton2"_s);
    XiButton_sc->setObjectName(u"XiButton_sc"_s);

    auto* bottom = new Panel(this);
    bottom->setObjectName(u"Panel1"_s);
    auto* bar = new QHBoxLayout(bottom);
    bar->addStretch();
    XiButton1 = new TXiButton(bottom);
    XiButton1->setObjectName(u"XiButton1"_s);
    XiButton1->setText(u"OK"_s);
    XiButton1->setFixedWidth(100);
    bar->addWidget(XiButton1);
    window->addWidget(bottom);

    connect(XiButton1, &TXiButton::clicked, this, &QDialog::accept);
    connect(XiButton2, &TXiButton::clicked, this, &TORVOS_Setup_Dict::XiButton2Click);
    connect(XiButton_sc, &TXiButton::clicked, this, &TORVOS_Setup_Dict::XiButton_scClick);
    FormCreate();
}

void TORVOS_Setup_Dict::FormCreate()
{
    KVX->LANG->FormCaptions(this);
    for (TXiButton* b : findChildren<TXiButton*>()) {
        b->setLeftA(true);
        if (const int nr = GetTag(b)) b->setText(KVX->DIC->dict(nr).wname);
    }
    // The names may carry phrase markers of their own.
    KVX->LANG->FormCaptions(this);
    const TORVOS_Setup_Dict_Windows& asset = SetupDictAssetWindows();
    XiButton2->setEnabled(bool(asset.objectTypes));
    XiButton_sc->setEnabled(bool(asset.taskTemplates));
}

void TORVOS_Setup_Dict::XiButton3Click()
{
    const int nr = GetTag(sender());
    for (const TwoLevel& t : kTwoLevel)
        if (t.tag == nr) {
            KVX->DIC->GetFrazaDD(t.upper, t.lower);
            return;
        }
    KVX->DIC->GetFraza(quint8(nr));
}

void TORVOS_Setup_Dict::XiButton2Click()
{
    if (const auto& open = SetupDictAssetWindows().objectTypes) open();
}

void TORVOS_Setup_Dict::XiButton_scClick()
{
    if (const auto& open = SetupDictAssetWindows().taskTemplates) open(parentWidget());
}

void ShowDictionaryBoard(QWidget* owner)
{
    TORVOS_Setup_Dict board(owner);
    board.exec();
}
