#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class ImageList;

// One column of the data grid: which field it shows and how.
struct TXColumn {
    enum TCheckBoxStyle { cbStandard, cbFlat };
    // A tick, or a filled box as list markers are drawn.
    enum TCheckBoxKind { ckCheck, cbBox };

    struct TTitle {
        QString Caption;
        // Invalid: the button face of the style, the colour a title starts with.
        QColor Color;
        // A click on the title toggles the sort marker (and the order).
        bool AutoToggle = false;
        // The title acts as a button.
        bool Button = false;
    };

    QString FieldName;
    TTitle Title;
    int WidthBase = 64;
    int Width = 64;
    int WidthMin = -1; // -1: no limit
    int WidthMax = -1; // -1: no limit
    bool ReadOnly = false;
    QColor Color;     // cell background; invalid: the grid's
    QColor FontColor; // invalid: the grid's
    bool Bold = false;
    bool CheckBox = false;
    QString CheckBoxValues; // "ticked;clear"
    TCheckBoxStyle CheckBoxStyle = cbStandard;
    TCheckBoxKind CheckBoxKind = ckCheck;
    const ImageList* Images = nullptr; // the field's integer value picks the picture
    QStringList PickList;              // stored values ...
    QStringList PickText;              // ... and the texts shown for them
    Qt::Alignment Alignment;           // none: the field's own
    bool Visible = true;
    int ExpandCols = 0; // following columns that fold into this one
    bool Expanded = true;
};
